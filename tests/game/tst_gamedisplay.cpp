// The game view of the main window: the game table and team totals it is
// given to paint, status panels, command states and the game's opponent for
// each kind of selection.
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTest>

#include "game/gamefuncs.h"
#include "gamedata.h"
#include "gametables.h"
#include "gamewindow.h"
#include "injectfailure.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

namespace {
// MainGrid columns
enum {
    Play = 1,
    Shots = 2,
    Goals = 3,
    Steals = 4,
    Assists = 5,
    Sog = 7,
    GoalsIn = 8,
    Blocks = 9,
    OverShot = 10,
    Qtrs = 11,
    Avail = 12
};
}  // namespace

class TstGameDisplay : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ScopedScriptedPrompts> prompts;
    std::unique_ptr<test::GameWindow> view;  // the main window
    OpenedFor on;                            // the selection shown
    QList<qint16> players;                   // the player grid's rows
    GameShown shown;                         // what the last SelectGame answered

    // The standard team loaded: six players in the grid, its three games in
    // the tree, its point values set.
    void loadStandardTeam() {
        test::Fixture::standard();
        view = std::make_unique<test::GameWindow>();
        players = {1, 2, 3, 4, 5, 6};
        on = OpenedFor{};
        on.TeamNo = 1;
        on.OpponentNo = 7;
        on.Team.TeamNo = 1;
        on.Team.NumberOfGames = 3;
        on.Team.WinPoints = 3;
        on.Team.TiePoints = 1;
        on.Team.LossPoints = 0;
    }
    // Games added to the schedule after the tree was built: the tree shows
    // them once it is built again.
    void rebuildTree() { test::BuildTeamTree(view->tree); }
    // Team 1 plays tournament t of `rounds` rounds against the Lions; its
    // games are scheduled and in the tree, not yet played.
    void tournament(int t, int rounds) {
        Exec("UPDATE Teams SET TournamentPlay = 1 WHERE TeamNo = 1");
        test::Fixture::tournament(1, t, "Fall Cup", rounds, QDate(2026, 10, 3));
        for (int r = 1; r <= rounds; ++r) test::playedGame(1, t * 1000 + r, 0, 0, 99, false);
        rebuildTree();
    }
    // The game chosen, and the tree's selected node (none for an empty key).
    void chooseGame(int gameNo, const QString& key) {
        on.GameNo = qint16(gameNo);
        view->selectNode(key);
    }
    // Selects the game as the main window does.
    void select() { shown = view->show(on, players); }
    QString panel(int index) const { return view->panel(index); }
    bool singleGame() const { return shown.Commands && shown.Commands->SingleGame; }
    bool sendResults() const { return shown.Commands && shown.Commands->SendResults; }
    // The text of a MainGrid column in the player's row.
    QString cell(qint16 playerNo, int col) const {
        return test::TableCell(shown.Table, playerNo, col);
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        prompts = std::make_unique<ScopedScriptedPrompts>();
        loadStandardTeam();
    }
    void cleanup() {
        view.reset();
        prompts.reset();
        db.reset();
    }

    void teamViewAfterLoading() {
        on.GameNo = 0;
        select();
        QCOMPARE(prompts->asked.size(), 0);
        QCOMPARE(panel(1), QString("Opponent: "));
        QCOMPARE(panel(2), QString("Score: "));
        QCOMPARE(panel(3), QString("Record: 1 - 1 - 0"));
        QCOMPARE(panel(4), QString("Point Total:3"));
        QVERIFY(shown.Commands);
        QVERIFY(!singleGame());
        QVERIFY(!sendResults());
        QCOMPARE(shown.OpponentNo, std::optional<qint16>(0));
        // John: 3 + 2 of 4 + 4 periods, two goals
        QCOMPARE(cell(1, Play), QString("62%"));
        QCOMPARE(cell(1, Shots), QString());
        QCOMPARE(cell(1, Goals), QString("2"));
        QCOMPARE(cell(1, Qtrs), QString("5"));
        QCOMPARE(cell(1, Avail), QString("8"));
        QCOMPARE(cell(6, GoalsIn), QString("1"));
        QCOMPARE(shown.Table.Totals, QStringList({"0", "2", "0", "0", "0", "1", "0", "0"}));
        QCOMPARE(test::value("Player", {{"TeamNo", 1}, {"PlayerNo", 1}}, "PlayTime").toInt(), 62);
    }

    void teamViewCountsTournamentGames() {
        test::Fixture::stat(1, 1001, 1, {{"Shots", 5}, {"Goals", 1}, {"QtrPlayed", 4}});
        on.GameNo = 0;
        select();
        QCOMPARE(cell(1, Shots), QString("5"));
        QCOMPARE(cell(1, Goals), QString("3"));
        QCOMPARE(cell(1, Play), QString("75%"));  // 9 of 12
        QCOMPARE(cell(1, Avail), QString("12"));
        QCOMPARE(shown.Table.Totals.value(0), QString("5"));
        QCOMPARE(shown.Table.Totals.value(1), QString("3"));
    }

    void singleGameView_data() {
        QTest::addColumn<QString>("sendTo");
        QTest::addColumn<bool>("sendResults");
        QTest::newRow("with an address for results") << "results@example.org" << true;
        QTest::newRow("without one") << "" << false;
    }
    void singleGameView() {
        QFETCH(QString, sendTo);
        QFETCH(bool, sendResults);
        Exec("UPDATE Teams SET EmailSendTo = ? WHERE TeamNo = 1", {sendTo});
        test::Fixture::player(1, 7, "Late", "Kid");
        players << 7;
        Exec(
            "UPDATE GameStat SET QtrAvailable = '0;0;0;0', QtrPlayed = 0 "
            "WHERE GameNo = 1 AND PlayerNo = 2");
        chooseGame(1, "G1T1");
        select();
        QCOMPARE(prompts->asked.size(), 0);
        QCOMPARE(panel(1), QString("Opponent: Lions"));
        QCOMPARE(panel(2), QString("Score: 2-0"));
        QCOMPARE(panel(3), QString("Record: 1 - 1 - 0"));
        QVERIFY(singleGame());
        QCOMPARE(this->sendResults(), sendResults);
        QCOMPARE(shown.OpponentNo, std::optional<qint16>(2));
        QCOMPARE(cell(1, Play), QString("75%"));
        QCOMPARE(cell(1, Goals), QString("2"));
        QCOMPARE(cell(1, Qtrs), QString("3"));
        QCOMPARE(cell(1, Avail), QString("4"));
        // shots 0 and nothing available: an empty column 2, "0" periods available
        QCOMPARE(cell(2, Shots), QString());
        QCOMPARE(cell(2, Qtrs), QString());
        QCOMPARE(cell(2, Avail), QString("0"));
        // a player without a row in the game: no statistics, adds nothing
        for (int col : {Shots, Goals, Steals, Assists, Sog, GoalsIn, Blocks, OverShot, Qtrs, Avail})
            QCOMPARE(cell(7, col), QString());
        QCOMPARE(shown.Table.Totals, QStringList({"0", "2", "0", "0", "0", "0", "0", "0"}));
    }

    // A player without a row shows his share up to the chosen game, not a
    // share left over from the view before.
    void playerWithoutARowShowsHisShareUpToTheGame() {
        Exec("DELETE FROM GameStat WHERE GameNo = 2 AND PlayerNo = 3");
        on.GameNo = 0;
        select();
        QCOMPARE(cell(3, Play), QString("75%"));
        chooseGame(2, "G2T1");
        select();
        QCOMPARE(panel(2), QString("Score: 0-1"));
        QCOMPARE(cell(3, Play), QString("75%"));  // 3 of 4, game 1
        QCOMPARE(cell(3, Qtrs), QString());
        Exec("UPDATE GameStat SET QtrPlayed = 1 WHERE GameNo = 1 AND PlayerNo = 3");
        select();
        QCOMPARE(cell(3, Play), QString("25%"));
    }

    void tournamentAsAWhole() {
        tournament(3, 2);
        test::gameStats(1, 3001, 2, 1);
        test::gameStats(1, 3002, 0, 0);
        Exec("UPDATE GameStat SET Shots = 4, QtrPlayed = 2 WHERE PlayerNo = 1 AND GameNo > 3000");
        on.TournamentNo = 3;
        on.TournamentRounds = 2;
        chooseGame(3000, "E1T3");
        select();
        QCOMPARE(panel(1), QString("Opponent: "));
        QCOMPARE(panel(3), QString("Record: 1 - 0 - 1"));
        QCOMPARE(panel(4), QString("Point Total:4"));
        QVERIFY(shown.Commands);
        QVERIFY(!singleGame());
        QCOMPARE(cell(1, Shots), QString("8"));
        QCOMPARE(cell(1, Goals), QString("2"));
        QCOMPARE(cell(1, Play), QString("50%"));
        QCOMPARE(cell(3, Play), QString("0%"));  // no tournament rows
        QCOMPARE(cell(3, Qtrs), QString());
        QCOMPARE(shown.Table.Totals.value(0), QString("8"));
        QCOMPARE(shown.Table.Totals.value(5), QString("1"));
    }

    void tournamentGame() {
        tournament(3, 1);
        test::gameStats(1, 3001, 2, 1);
        on.TournamentNo = 3;
        on.TournamentRounds = 1;
        chooseGame(3001, "R3001T1");
        select();
        QCOMPARE(panel(1), QString("Opponent: Lions"));
        QCOMPARE(panel(2), QString("Score: 2-1"));
        QCOMPARE(view->tree.Image("R3001T1"), QString("won"));
        QVERIFY(singleGame());
        QCOMPARE(shown.OpponentNo, std::optional<qint16>(2));
        QCOMPARE(cell(1, Goals), QString("2"));
        QCOMPARE(cell(2, GoalsIn), QString("1"));
    }

    // A tournament game's value that cannot be read names the game by its
    // round, as everywhere else.
    void unreadableTournamentStatisticNamesTheRound() {
        tournament(3, 1);
        test::gameStats(1, 3001, 2, 1);
        Exec("UPDATE GameStat SET Shots = 40000 WHERE GameNo = 3001 AND PlayerNo = 2");
        on.TournamentNo = 3;
        on.TournamentRounds = 1;
        chooseGame(3001, "R3001T1");
        select();
        QCOMPARE(prompts->asked.size(), 0);
        QCOMPARE(cell(2, Shots), QString());
        QCOMPARE(shown.Unreadable,
                 QStringList{"Hawks, Round 1 against Lions, Ana Garcia: Shots 40000"});
    }

    // Game numbers 100, 200 ... stand for no single game.
    void hundredIsNoSingleGame() {
        test::playedGame(1, 100, 3, 0, 99, false);
        rebuildTree();
        test::gameStats(1, 100, 3, 0);
        chooseGame(100, "G100T1");
        select();
        QCOMPARE(panel(1), QString("Opponent: "));
        QVERIFY(shown.Commands);
        QVERIFY(!singleGame());
        QCOMPARE(cell(1, Goals), QString("3"));   // game 100's own row
        QCOMPARE(cell(1, Play), QString("42%"));  // games 1, 2 and 100: 5 of 12
    }

    void noSelectedNodeIsReported() {
        chooseGame(1, QString());
        select();
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY(prompts->asked[0].text.contains("SelectGame"));
        QVERIFY(prompts->asked[0].text.contains("No game is selected in the tree."));
        // nothing scored or painted, not even the opponent
        QCOMPARE(view->view.records.size(), 0);
        QCOMPARE(panel(1), QString());
        QCOMPARE(panel(2), QString());
        QVERIFY(shown.Table.Rows.isEmpty());
        QVERIFY(shown.Table.Totals.isEmpty());
        QCOMPARE(shown.OpponentNo, std::nullopt);
    }

    // A statistic of the chosen game that cannot be read is shown empty,
    // adds nothing to the totals and is named (team, game, player, column,
    // value); the refresh goes on with every other row and shows no error.
    // A goal count that cannot be read also leaves the game without its score.
    void unreadableStatisticIsShownEmpty_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("score");  // panel 2
        QTest::addColumn<QString>("totals");
        const QVariant null(QMetaType::fromType<qlonglong>());
        const QString all = "0 2 0 0 0 0 0 0";
        QTest::newRow("assists NULL") << "Assists" << int(Assists) << null << "Assists (empty)"
                                      << "Score: 2-0" << all;
        QTest::newRow("shots 40000") << "Shots" << int(Shots) << QVariant(40000) << "Shots 40000"
                                     << "Score: 2-0" << all;
        QTest::newRow("shots -40000") << "Shots" << int(Shots) << QVariant(-40000) << "Shots -40000"
                                      << "Score: 2-0" << all;
        QTest::newRow("shots a word")
            << "Shots" << int(Shots) << QVariant("many") << "Shots \"many\""
            << "Score: 2-0" << all;
        QTest::newRow("goals 1e300")
            << "Goals" << int(Goals) << QVariant(1e300) << "Goals 1.0000000000000001e+300"
            << "Score: "
            << "0 2 0 0 0 0 0 0";
        QTest::newRow("goals NULL") << "Goals" << int(Goals) << null << "Goals (empty)"
                                    << "Score: " << all;
        QTest::newRow("periods played NULL")
            << "QtrPlayed" << int(Qtrs) << null << "QtrPlayed (empty)"
            << "Score: 2-0" << all;
        QTest::newRow("periods available NULL")
            << "QtrAvailable" << int(Avail) << null << "QtrAvailable (empty)"
            << "Score: 2-0" << all;
        QTest::newRow("periods available not a list")
            << "QtrAvailable" << int(Avail) << QVariant("1;x;0") << "QtrAvailable \"1;x;0\""
            << "Score: 2-0" << all;
    }
    void unreadableStatisticIsShownEmpty() {
        QFETCH(QString, field);
        QFETCH(int, column);
        QFETCH(QVariant, stored);
        QFETCH(QString, named);
        QFETCH(QString, score);
        QFETCH(QString, totals);
        Exec(QString("UPDATE GameStat SET [%1] = ? WHERE GameNo = 1 AND PlayerNo = 3").arg(field),
             {stored});
        chooseGame(1, "G1T1");
        select();
        QCOMPARE(prompts->asked.size(), 0);
        QCOMPARE(shown.Table.Rows.size(), 6);
        QCOMPARE(cell(3, column), QString());
        QCOMPARE(cell(4, Qtrs), QString("3"));  // rows after it are shown
        QCOMPARE(shown.Table.Totals.join(' '), totals);
        QCOMPARE(shown.OpponentNo, std::optional<qint16>(2));
        QCOMPARE(panel(2), score);
        QCOMPARE(shown.Unreadable,
                 QStringList{"Hawks, game 1 against Lions, Liam O'Brien: " + named});
        // The team view names it the same way.
        chooseGame(0, QString());
        select();
        QCOMPARE(prompts->asked.size(), 0);
        QCOMPARE(shown.Table.Rows.size(), 6);
        QCOMPARE(shown.Unreadable,
                 QStringList{"Hawks, game 1 against Lions, Liam O'Brien: " + named});
    }

    // Periods played or available that add up beyond 16 bits leave the
    // player's share empty and his stored share as it was; they are named
    // once and every other share is shown.
    void periodsPastSixteenBitsLeaveTheShareEmpty_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("stored");
        QStringList ones;
        for (int i = 0; i < 20000; ++i) ones << "1";
        QTest::newRow("played") << "QtrPlayed" << QVariant(20000);
        QTest::newRow("available") << "QtrAvailable" << QVariant(ones.join(';'));
    }
    void periodsPastSixteenBitsLeaveTheShareEmpty() {
        QFETCH(QString, field);
        QFETCH(QVariant, stored);
        Exec("UPDATE Player SET PlayTime = 7 WHERE TeamNo = 1 AND PlayerNo = 1");
        Exec(QString("UPDATE GameStat SET [%1] = ? WHERE PlayerNo = 1 AND GameNo IN (1, 2)")
                 .arg(field),
             {stored});
        const QString named = "Hawks, John Smith: " + field + " add up to 40000";
        for (const int gameNo : {2, 0}) {
            chooseGame(gameNo, gameNo ? "G2T1" : QString());
            select();
            QCOMPARE(prompts->asked.size(), 0);
            QCOMPARE(shown.Table.Rows.size(), 6);
            QCOMPARE(cell(1, Play), QString());
            QVERIFY(!cell(2, Play).isEmpty());
            QCOMPARE(shown.Unreadable, QStringList{named});
            QCOMPARE(test::value("Player", {{"TeamNo", 1}, {"PlayerNo", 1}}, "PlayTime").toInt(),
                     7);
        }
    }

    // The shares written back when a game is shown are all or nothing: a
    // failure leaves every stored share as it was and is reported once.
    void playTimeWrittenAllOrNothing_data() { CORVANE_INJECTED_ROWS(); }
    void playTimeWrittenAllOrNothing() {
        QFETCH(test::Injected, injected);
        Exec("UPDATE Player SET PlayTime = 7 WHERE TeamNo = 1");
        chooseGame(1, "G1T1");
        {
            test::InjectedFailure failure(injected, "Player", "UPDATE");
            select();
        }
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY2(prompts->asked[0].text.contains("has occurred in SelectGame"),
                 qPrintable(prompts->asked[0].text));
        QSqlQuery q = Exec("SELECT count(*) FROM Player WHERE TeamNo = 1 AND PlayTime = 7");
        q.next();
        QCOMPARE(q.value(0).toInt(), 6);
        QVERIFY(CallStack.isEmpty());
        QCOMPARE(OpenTransactions(), 0);
        select();  // the failure gone: every share is written
        QCOMPARE(prompts->asked.size(), 1);
        q = Exec("SELECT count(*) FROM Player WHERE TeamNo = 1 AND PlayTime = 7");
        q.next();
        QCOMPARE(q.value(0).toInt(), 0);
    }

    // The one empty row of a team without players stands for nobody: it
    // shows no share ("0%") and no statistics.
    void teamWithoutPlayers() {
        players = {0};
        on.TeamNo = 2;
        on.GameNo = 0;
        test::countUpdates("Player");
        select();
        QCOMPARE(prompts->asked.size(), 0);
        QVERIFY(shown.Table.Rows.isEmpty());
        QCOMPARE(shown.Table.Totals, QStringList(8, "0"));
        QCOMPARE(test::updates(), 0);
    }

    // A second click on the same game changes nothing, so it writes nothing.
    void repeatedClickWritesOnlyWhatChanged() {
        chooseGame(1, "G1T1");
        select();
        const GameTable first = shown.Table;
        test::countUpdates("Player");
        Exec(
            "CREATE TEMP TRIGGER CountSchedule AFTER UPDATE ON main.Schedule "
            "BEGIN UPDATE UpdateCount SET n = n + 1; END");
        test::NodeWrites writes(view->tree);
        select();
        QCOMPARE(shown.Table.Rows, first.Rows);  // the window has nothing to redraw
        QCOMPARE(writes.keys(), QStringList());
        QCOMPARE(test::updates(), 0);
        QCOMPARE(panel(2), QString("Score: 2-0"));
        Exec("UPDATE GameStat SET Shots = 2 WHERE GameNo = 1 AND PlayerNo = 4");
        select();
        int changed = 0;
        for (int r = 0; r < first.Rows.size(); ++r)
            for (int k = 0; k < first.Rows[r].Texts.size(); ++k)
                changed += first.Rows[r].Texts[k] != shown.Table.Rows[r].Texts[k];
        QCOMPARE(changed, 1);
        QCOMPARE(cell(4, Shots), QString("2"));
        QCOMPARE(shown.Table.Totals.value(0), QString("2"));
    }

    // Nothing paints the record (an empty painter): the game is scored all
    // the same.
    void withoutAWindowTheGameIsStillScored() {
        view.reset();
        on.GameNo = 2;
        players.clear();  // no window, no player grid
        Exec("UPDATE Schedule SET Result = 99 WHERE GameNo = 2");
        shown = SelectGame(on, players, QString("Tigers"), {});
        QCOMPARE(prompts->asked.size(), 0);
        QCOMPARE(shown.OpponentNo, std::optional<qint16>(3));
        QCOMPARE(test::value("Schedule", {{"TeamNo", 1}, {"GameNo", 2}}, "Result").toInt(), 2);
    }

    // A club-sized season: a game click stays well inside 10 ms.
    void clubSizedClickIsQuick() {
        for (int p = 7; p <= 20; ++p) {
            test::Fixture::player(1, p, "Player", QString::number(p));
            players << qint16(p);
        }
        Exec("DELETE FROM GameStat");
        for (int g = 4; g <= 30; ++g)
            test::Fixture::game(1, g, 2, QDate(2026, 9, 1).addDays(g), {{"Result", 99}});
        rebuildTree();
        for (int g = 1; g <= 30; ++g)
            for (int p = 1; p <= 20; ++p)
                test::Fixture::stat(1, g, p, {{"Goals", p % 3}, {"QtrPlayed", 2}});
        chooseGame(12, "G12T1");
        Exec("UPDATE Schedule SET Result = 99 WHERE GameNo = 3");
        select();  // the first click scores the season
        QElapsedTimer timer;
        timer.start();
        select();
        const qint64 ms = timer.elapsed();
        qInfo("second click on a game of 20 players and 30 games: %lld ms", ms);
        QVERIFY2(ms < 200, qPrintable(QString::number(ms) + " ms"));  // only gross slips
        QCOMPARE(prompts->asked.size(), 0);
        QCOMPARE(panel(3), QString("Record: 30 - 0 - 0"));
    }
};

QTEST_MAIN(TstGameDisplay)
#include "tst_gamedisplay.moc"
