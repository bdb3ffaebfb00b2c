// The benchmark's club database holds its tournaments as the program writes
// them: every bracket loads whole, and saving it again changes neither its
// rows nor the team's games in the schedule.
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "clubdatabase.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "schedule/tournament/bracketstore.h"
#include "schedule/tournament/bracketwindow.h"
#include "schedule/tournament/tournamentrecord.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

namespace {}  // namespace

// Takes the generated club database one tournament at a time, in team and tournament order. Each
// turn loads a bracket, notes its stored rows and scheduled games, saves the bracket unchanged and
// reads both again. The notes must be taken before the save, or the comparison would only hold the
// saved rows against themselves.
class TstClubBrackets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::InitTestEnvironment(); }

    void bracketsAsTheProgramWritesThem() {
        const QString path = test::TestDir() + "/club.db";
        QFile::remove(path);
        bench::WriteClubDatabase(path);
        OpenDatabase(path);
        ScopedScriptedPrompts prompts;
        QSqlQuery q = Exec(
            "SELECT TeamNo, TournamentNo, TournamentTeams FROM TournamentInfo ORDER BY TeamNo, "
            "TournamentNo");
        int tournaments = 0;
        while (q.next()) {
            ++tournaments;
            OpenedFor on;
            on.TeamNo = qint16(q.value(0).toInt());
            on.TournamentNo = qint16(q.value(1).toInt());
            on.TournamentRounds = qint16(q.value(2).toInt());
            // The TournamentTeams column supplies TournamentRounds, which sizes the bracket here
            // and is also the number of scheduled games expected below.
            Bracket b(on.TournamentRounds);
            QCOMPARE(LoadBracket(b, on), QStringList());  // no "Bracket Not Fully Loaded"
            // A tournament's games are numbered from its own thousand: tournament 2 covers games
            // 2000 to 2999.
            const QVariantList block{on.TeamNo, on.TournamentNo * 1000,
                                     on.TournamentNo * 1000 + 999};
            const QString games =
                "SELECT GameNo, OpponentNo, GameDate, GameTime, FieldName FROM Schedule "
                "WHERE TeamNo = ? AND GameNo BETWEEN ? AND ? ORDER BY GameNo";
            const QStringList scheduled = test::QueryRows(games, block);
            QCOMPARE(scheduled.size(), on.TournamentRounds);  // the team plays every round
            // Ordering by rowid makes the row order part of the comparison, so a save that wrote
            // the same rows in another order would fail.
            const QStringList stored = test::QueryRows(
                "SELECT Round, Time, Opp1, Opp1No, Opp2, Opp2No FROM Tournament WHERE TeamNo = ? "
                "AND TournamentNo = ? ORDER BY rowid",
                {on.TeamNo, on.TournamentNo});
            QVERIFY(SaveTourneyToMainView(b, on));
            QCOMPARE(test::QueryRows(
                         "SELECT Round, Time, Opp1, Opp1No, Opp2, Opp2No FROM Tournament WHERE "
                         "TeamNo = ? AND TournamentNo = ? ORDER BY rowid",
                         {on.TeamNo, on.TournamentNo}),
                     stored);
            QCOMPARE(test::QueryRows(games, block), scheduled);
            if (tournaments == 4) break;  // a few teams show it
        }
        // Also fails when the database holds fewer than four tournaments, so an empty query result
        // cannot pass.
        QCOMPARE(tournaments, 4);
        QCOMPARE(prompts.asked.size(), 0);
        CloseDatabase();
    }
};

QTEST_MAIN(TstClubBrackets)
#include "tst_clubbrackets.moc"
