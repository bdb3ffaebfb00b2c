#pragma once
// Data helpers of the game tests, on top of the shared fixture.
#include <QDate>
#include <QSqlQuery>

#include "chosen.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"

namespace corvane::test {

// The players' rows of a game against opponent 2 that sum to the given
// goals: player 1 scores every goal for, player 2 keeps goal for every goal
// against.
inline void gameStats(int teamNo, int gameNo, int goalsFor, int goalsAgainst) {
    Fixture::stat(teamNo, gameNo, 1, {{"Goals", goalsFor}, {"Opponent", 2}});
    Fixture::stat(teamNo, gameNo, 2, {{"GoalsScored", goalsAgainst}, {"Opponent", 2}});
}

// A scheduled game against opponent 2 with the rows of gameStats. `result`
// null leaves the result empty; `withStats` false adds no rows.
inline void playedGame(int teamNo, int gameNo, int goalsFor, int goalsAgainst,
                       const QVariant& result, bool withStats = true) {
    Fixture::game(teamNo, gameNo, 2, QDate(2026, 9, 5).addDays(gameNo % 1000 * 7),
                  {{"Result", result}});
    if (withStats) gameStats(teamNo, gameNo, goalsFor, goalsAgainst);
}

// Counts the UPDATE statements that reach a table from now on.
inline void countUpdates(const QString& table) {
    Exec("CREATE TEMP TABLE IF NOT EXISTS UpdateCount (n INTEGER)");
    Exec("DELETE FROM UpdateCount");
    Exec("INSERT INTO UpdateCount VALUES (0)");
    Exec(QString("CREATE TEMP TRIGGER IF NOT EXISTS Count%1 AFTER UPDATE ON main.[%1] "
                 "BEGIN UPDATE UpdateCount SET n = n + 1; END")
             .arg(table));
}
inline int updates() {
    QSqlQuery q = Exec("SELECT n FROM UpdateCount");
    return q.next() ? q.value(0).toInt() : -1;
}
inline void resetUpdates() {
    Exec("UPDATE UpdateCount SET n = 0");
}

inline QVariant value(const QString& table, const Where& where, const QString& field) {
    return GetDBValue(table, where, field);
}

// Game 3 of team 1 of the shared fixture (not yet played, against the
// Lions) as the main window hands it on: 4 periods of 8 players, 3 games.
inline OpenedFor Game3Chosen() {
    OpenedFor on = Chosen(1, 3);
    on.OpponentNo = 2;
    on.Team.Periods = 4;
    on.Team.NumberOfPlayers = 8;
    on.Team.NumberOfGames = 3;
    return on;
}

}  // namespace corvane::test
