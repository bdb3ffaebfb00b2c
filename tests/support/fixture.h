#pragma once
// The one fixture builder of the tests: a few teams with players, opponents,
// games and a tournament, written straight into the test database. Each test
// states only what it changes.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantMap>

namespace corvane::test {

struct Fixture {
    // A team row with sensible settings; `fields` overrides any column.
    static void team(int teamNo, const QString& name, const QVariantMap& fields = {});
    static void player(int teamNo, int playerNo, const QString& last, const QString& first,
                       const QVariantMap& fields = {});
    static void opponent(int teamNo, int opponentNo, const QString& name, bool isUs = false);
    static void game(int teamNo, int gameNo, int opponentNo, const QDate& date,
                     const QVariantMap& fields = {});
    // One GameStat row; `fields` sets the statistics.
    static void stat(int teamNo, int gameNo, int playerNo, const QVariantMap& fields = {});
    static void tournament(int teamNo, int tournamentNo, const QString& name, int rounds,
                           const QDate& start);
    // A drill of the drill book with its texts filled in; `fields` overrides.
    static void drill(int drillId, const QString& name, int drillType = 0,
                      const QVariantMap& fields = {});
    // One practice session on day from start to end; its PracticeID.
    static int practice(int teamNo, const QDate& day, const QTime& start = QTime(18, 0),
                        const QTime& end = QTime(19, 30), bool teamMeeting = false);
    // Inserts one row of any table from column values.
    static void row(const QString& table, const QVariantMap& values);

    // Two teams: team 1 "Hawks" (U10 boys, 4 periods, 8 on the field) with
    // six players, three opponents (one of them the team itself) and three
    // games, the first two played; team 2 "Comets" with two players.
    static void standard();
};

// The rows a query gives, each as its values joined by '|'.
QStringList QueryRows(const QString& sql, const QVariantList& binds = {});

}  // namespace corvane::test
