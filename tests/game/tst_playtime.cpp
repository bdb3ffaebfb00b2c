// Play-time shares and the count of available periods.
#include <QTest>

#include "game/gamerules.h"
#include "gamedata.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

namespace {

// Reads the share as text from team 1's row only, so a test with a second team has to query that
// team's player itself.
QString storedPlayTime(int playerNo) {
    return DisplayText(test::value("Player", {{"TeamNo", 1}, {"PlayerNo", playerNo}}, "PlayTime"));
}

// A row of player 1 in a game: periods played, availability and shots.
void row(int gameNo, int played, const QString& avail, int shots = 0) {
    // Goals is 1 in a row with shots and 0 otherwise, and OverShot is 2 in each row. A summed
    // OverShot therefore shows how many rows were added: 12 means six rows.
    test::Fixture::stat(1, gameNo, 1,
                        {{"QtrPlayed", played},
                         {"QtrAvailable", avail},
                         {"Shots", shots},
                         {"Goals", shots > 0 ? 1 : 0},
                         {"OverShot", 2}});
}

}  // namespace

// Each test writes GameStat rows, calls CalculatePlayTime and checks up to four results: the
// returned share, the share stored in Player, the totals added for the caller and the prompts
// raised. QTest runs init and cleanup around every data row, so no rows or prompts carry over.
class TstPlayTime : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    // Collects the messages raised during a test, so that an error can be counted and its text
    // read.
    std::unique_ptr<ScopedScriptedPrompts> prompts;
    OpenedFor on;  // the team, tournament and game computed on

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        prompts = std::make_unique<ScopedScriptedPrompts>();
        test::Fixture::team(1, "Hawks");
        // The stored share starts at 55, so a test can tell a share that was written from one left
        // alone.
        test::Fixture::player(1, 1, "Smith", "John", {{"PlayTime", 55}});
        // QTest uses one object for all tests, so the selection has to be cleared here. Left with
        // only a team set, it stands for the team view, which takes in every game.
        on = OpenedFor{};
        on.TeamNo = 1;
    }
    void cleanup() {
        prompts.reset();
        db.reset();
    }

    void countQtrs_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("reported");
        QTest::newRow("1;1;0;1") << "1;1;0;1" << 3 << false;
        QTest::newRow("empty") << "" << 0 << false;
        // Only entries equal to 1 are counted. A 2 is still a readable number, so it is skipped
        // without a report.
        QTest::newRow("2 is not available") << "2;1" << 1 << false;
        QTest::newRow("all out") << "0;0;0;0" << 0 << false;
        QTest::newRow("eight periods") << "1;1;1;1;1;1;1;1" << 8 << false;
        // Counting stops at the first unreadable entry and keeps the count so far: the 1 after the
        // gap is not added, which gives 1 and not 2.
        QTest::newRow("empty entry") << "1;;1" << 1 << true;
        QTest::newRow("trailing separator") << "1;1;" << 2 << true;
        QTest::newRow("letter") << "1;x;1" << 1 << true;
        // Entries are compared as numbers, not as text, so a leading space, a decimal, an exponent
        // or a leading zero still makes a 1.
        QTest::newRow("written as numbers") << " 1;1.0;1e0;01" << 4 << false;
        QTest::newRow("a digit of another script") << QString::fromUtf8("1;\u0661") << 1 << true;
    }
    void countQtrs() {
        QFETCH(QString, list);
        QFETCH(int, count);
        QFETCH(bool, reported);
        QCOMPARE(int(CountQtrs(list)), count);
        QCOMPARE(prompts->asked.size(), reported ? 1 : 0);
        // The size check above returns from the test on failure, so asked[0] exists here. The
        // message must quote the whole list, not just the bad entry.
        if (reported) QVERIFY(prompts->asked[0].text.contains("QtrStr:= " + list));
    }

    // Periods played over periods available, halves to the even neighbour.
    void shareRoundsHalvesToEven_data() {
        QTest::addColumn<int>("played");
        QTest::addColumn<QString>("avail");
        QTest::addColumn<int>("share");
        const QString eight = "1;1;1;1;1;1;1;1";
        // 1/8 is 12.5 and goes down to 12, while 3/8 is 37.5 and goes up to 38. Rounding halves
        // always up would give 13 here and 63 for 5 of 8.
        QTest::newRow("1 of 8") << 1 << eight << 12;
        QTest::newRow("3 of 8") << 3 << eight << 38;
        QTest::newRow("5 of 8") << 5 << eight << 62;
        QTest::newRow("7 of 8") << 7 << eight << 88;
        QTest::newRow("2 of 3") << 2 << "1;1;1" << 67;
        QTest::newRow("5 of 5") << 5 << "1;1;1;1;1" << 100;
        // With no period available there is nothing to divide by; the share is 0, it is stored,
        // and no prompt appears.
        QTest::newRow("nothing available") << 2 << "0;0;0;0" << 0;
    }
    void shareRoundsHalvesToEven() {
        QFETCH(int, played);
        QFETCH(QString, avail);
        QFETCH(int, share);
        row(1, played, avail);
        QCOMPARE(int(CalculatePlayTime(on, 1)), share);
        QCOMPARE(storedPlayTime(1), QString::number(share));
        QCOMPARE(prompts->asked.size(), 0);
    }

    // Which rows count for the share and which are added into the totals.
    // Player 1 plays 1 of 4 in game 1, 1 of 4 in game 2 (3 shots), 2 of 2 in
    // game 5 (4 shots), 4 of 4 in tournament game 1001 (5 shots), 3 of 4 in
    // tournament game 1002, 1 of 4 in tournament 2's game 2001 (6 shots).
    void selectionDecidesTheRows_data() {
        QTest::addColumn<int>("tournament");
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("share");
        QTest::addColumn<int>("shots");
        QTest::addColumn<int>("qtrPlayed");
        QTest::addColumn<int>("qtrAvailable");
        QTest::addColumn<int>("overShot");
        QTest::newRow("team: every game, tournaments too")
            << 0 << 0 << 55 << 18 << 12 << 22 << 12;  // 12/22
        // The share runs over games 1 and 2, 2 of 8 periods, but the totals take game 2 alone.
        QTest::newRow("regular game 2: games up to 2, totals of 2")
            << 0 << 2 << 25 << 3 << 1 << 4 << 2;
        // Games 1, 2 and 5 give 4 of 10 periods. The tournament games have higher numbers and stay
        // out.
        QTest::newRow("regular game 5: games up to 5") << 0 << 5 << 40 << 4 << 2 << 2 << 2;
        // The share still comes from games 1 and 2, while the totals stay at zero because game 3
        // has no row to add.
        QTest::newRow("regular game 3 without a row") << 0 << 3 << 25 << 0 << 0 << 0 << 0;
        // Game number 1000 selects the whole tournament: 7 of 8 periods is 87.5, rounded to the
        // even 88, and both games go into the totals.
        QTest::newRow("tournament 1 as a whole") << 1 << 1000 << 88 << 5 << 7 << 8 << 4;
        QTest::newRow("tournament 1, game 1001") << 1 << 1001 << 100 << 5 << 4 << 4 << 2;
        // As with regular games, the share includes the earlier game 1001, but the totals hold
        // game 1002 only.
        QTest::newRow("tournament 1, game 1002") << 1 << 1002 << 88 << 0 << 3 << 4 << 2;
        QTest::newRow("tournament 2 as a whole") << 2 << 2000 << 25 << 6 << 1 << 4 << 2;
    }
    void selectionDecidesTheRows() {
        QFETCH(int, tournament);
        QFETCH(int, game);
        QFETCH(int, share);
        QFETCH(int, shots);
        QFETCH(int, qtrPlayed);
        QFETCH(int, qtrAvailable);
        QFETCH(int, overShot);
        row(1, 1, "1;1;1;1");
        row(2, 1, "1;1;1;1", 3);
        row(5, 2, "1;0;1;0", 4);
        row(1001, 4, "1;1;1;1", 5);
        row(1002, 3, "1;1;1;1");
        row(2001, 1, "1;1;1;1", 6);
        // Player 2's row is in game 2, so its 9 shots would show up in the totals if the rows were
        // not filtered by player.
        test::Fixture::stat(1, 2, 2, {{"QtrPlayed", 4}, {"Shots", 9}});  // another player
        on.TournamentNo = qint16(tournament);
        on.GameNo = qint16(game);

        PlayTimeTotals t;
        QCOMPARE(int(CalculatePlayTime(on, 1, &t)), share);
        QCOMPARE(int(t.Shots), shots);
        QCOMPARE(int(t.QtrPlayed), qtrPlayed);
        QCOMPARE(int(t.QtrAvailable), qtrAvailable);
        QCOMPARE(int(t.OverShot), overShot);
        QCOMPARE(storedPlayTime(1), QString::number(share));
    }

    // 2 of 4 in regular games, 4 of 4 in a tournament game: the team view counts both.
    void teamViewCountsTournamentGames() {
        row(1, 1, "1;1;0;0", 1);
        row(2, 1, "0;0;1;1", 1);
        row(3001, 4, "1;1;1;1", 2);
        PlayTimeTotals t;
        QCOMPARE(int(CalculatePlayTime(on, 1, &t)), 75);  // 6 of 8
        QCOMPARE(int(t.Shots), 4);
        QCOMPARE(int(t.Goals), 3);
    }

    // The caller must start with cleared totals, since each call adds to what is there: 10 and 3
    // shots make 13, 1 and 2 periods make 3.
    void totalsAreAddedToNotReset() {
        row(1, 2, "1;1;1;1", 3);
        PlayTimeTotals t;
        t.Shots = 10;
        t.QtrPlayed = 1;
        CalculatePlayTime(on, 1, &t);
        QCOMPARE(int(t.Shots), 13);
        QCOMPARE(int(t.QtrPlayed), 3);
    }

    void noRowsGiveZero_data() {
        QTest::addColumn<int>("playerNo");
        QTest::addColumn<QString>("stored");
        // Having no rows counts as a share of 0, which replaces the stored 55.
        QTest::newRow("player without games") << 1 << "0";
        // Player 0 yields 0 without a prompt, and player 1's stored 55 stays as it was.
        QTest::newRow("empty grid row, player 0") << 0 << "55";
    }
    void noRowsGiveZero() {
        QFETCH(int, playerNo);
        QFETCH(QString, stored);
        PlayTimeTotals t;
        t.Shots = 4;
        QCOMPARE(int(CalculatePlayTime(on, qint16(playerNo), &t)), 0);
        QCOMPARE(int(t.Shots), 4);
        QCOMPARE(storedPlayTime(1), stored);
        QCOMPARE(prompts->asked.size(), 0);
    }

    void missingValueIsReportedAndNotStored_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("periods played") << "QtrPlayed";
        QTest::newRow("availability") << "QtrAvailable";
        QTest::newRow("an added statistic") << "Assists";
    }
    void missingValueIsReportedAndNotStored() {
        QFETCH(QString, field);
        row(1, 2, "1;1;1;1");
        // The update has no WHERE clause, which is enough here because the table holds a single
        // row.
        Exec(QString("UPDATE GameStat SET [%1] = NULL").arg(field));
        PlayTimeTotals t;
        // The returned 0 looks the same as a real share of 0; the prompt and the untouched 55 are
        // what mark the failure.
        QCOMPARE(int(CalculatePlayTime(on, 1, &t)), 0);
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY(prompts->asked[0].text.contains("CalculatePlayTime"));
        QCOMPARE(storedPlayTime(1), QString("55"));
    }

    // A game click recomputes every share; an unchanged share is not rewritten.
    void unchangedShareIsNotRewritten() {
        row(1, 2, "1;1;1;1");
        // Counting has to begin before the first call, which changes 55 to 50 and makes the one
        // expected update.
        test::countUpdates("Player");
        QCOMPARE(int(CalculatePlayTime(on, 1)), 50);
        QCOMPARE(test::updates(), 1);
        QCOMPARE(int(CalculatePlayTime(on, 1)), 50);
        QCOMPARE(test::updates(), 1);
    }

    // A window computes on the game it was opened on, whatever the tree
    // selects afterwards: only that team's player is written.
    void shareOfTheGameOpenedOn() {
        test::Fixture::team(2, "Owls");
        test::Fixture::player(2, 1, "Jones", "Ann", {{"PlayTime", 10}});
        row(1, 3, "1;1;1;1");
        row(2, 1, "1;1;1;1");
        test::Fixture::stat(2, 1, 1, {{"QtrPlayed", 4}, {"QtrAvailable", "1;1;1;1"}});
        on.GameNo = 1;
        const OpenedFor opened = on;
        OpenedFor owls;  // the coach clicks another team
        owls.TeamNo = 2;
        owls.GameNo = 1;
        // 3 of 4 periods in game 1. Counting game 2 as well would give 4 of 8, or 50.
        QCOMPARE(int(CalculatePlayTime(opened, 1)), 75);  // game 1 of team 1 only
        QCOMPARE(storedPlayTime(1), QString("75"));
        QCOMPARE(DisplayText(test::value("Player", {{"TeamNo", 2}, {"PlayerNo", 1}}, "PlayTime")),
                 QString("10"));
        // The other team's share is its own.
        QCOMPARE(int(CalculatePlayTime(owls, 1)), 100);
        // Both teams have a player 1, so the write must match the team as well as the player
        // number.
        QCOMPARE(storedPlayTime(1), QString("75"));
        QCOMPARE(prompts->asked.size(), 0);
    }

    void playerWithoutPlayerRowIsReported() {
        test::Fixture::stat(1, 1, 9, {{"QtrPlayed", 1}});
        // The share is computed from the game row and returned even though there is no Player row
        // to store it in; only the failed write is reported.
        QCOMPARE(int(CalculatePlayTime(on, 9)), 25);
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].title, QString("Failed Update"));
    }
};

QTEST_MAIN(TstPlayTime)
#include "tst_playtime.moc"
