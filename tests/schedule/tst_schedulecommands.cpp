// The schedule's commands as the main window runs them: registered once, and
// each acting on the team and node it was chosen for.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimeEdit>

#include "../mainwindow/mainformtest.h"
#include "app/registrations.h"
#include "commands/commandregistry.h"
#include "fixture.h"
#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "mainwindow/keyedtreewidget.h"
#include "modal.h"
#include "recordingmainview.h"
#include "schedule/monthschedulewindow.h"
#include "schedule/newdatadialog.h"
#include "schedule/opponentdialog.h"
#include "schedule/tournament/bracket.h"
#include "schedule/tournament/bracketstore.h"
#include "schedule/tournament/bracketwindow.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

namespace {

// The recording main window over a real tree that holds team 1's node and
// under it the node `key` named `text`, selected when `selected`.
struct MainTree {
    KeyedTreeWidget tree;
    test::RecordingMainView main{&tree};
    explicit MainTree(const QString& key = QString(), const QString& text = QString(),
                      bool selected = true) {
        tree.AddNode(QString(), "Team1", "Hawks", "1");
        if (key.isEmpty()) return;
        tree.AddNode("Team1", key, text, "nyp");
        if (selected) tree.Select(key);
    }
};

int games(int team, int game) {
    QSqlQuery q =
        Exec("SELECT COUNT(*) FROM Schedule WHERE TeamNo = ? AND GameNo = ?", {team, game});
    return q.next() ? q.value(0).toInt() : -1;
}

}  // namespace

class TstScheduleCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;

    static void run(const QString& item, const OpenedFor& sel) {
        const MenuItem* m = FindMenuItem(item);
        QVERIFY(m);
        const Opener* open = FindOpener(m->command.effect);
        QVERIFY(open);
        (*open)(CommandCall{m->command, nullptr, sel});
    }
    // Games 1 (won) and 2 (lost) of the season; tournament 1, its one round
    // lost 0-1.
    static void seasonAndCup() {
        Exec("UPDATE Teams SET TournamentPlay = 1 WHERE TeamNo = 1");
        test::Fixture::tournament(1, 1, "Cup", 1, QDate(2026, 10, 3));
        test::Fixture::game(1, 1001, 3, QDate(2026, 10, 3), {{"Result", 99}});
        for (int p = 1; p <= 6; ++p)
            test::Fixture::stat(1, 1001, p, {{"GoalsScored", p == 6 ? 1 : 0}, {"QtrPlayed", 2}});
    }
    static OpenedFor teamOne(qint16 game = 0) {
        OpenedFor s;
        s.TeamNo = 1;
        s.GameNo = game;
        s.Team.TeamNo = 1;
        s.Team.StartDate = QDate(2026, 9, 1);
        return s;
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        test::Fixture::standard();
        ClearOpeners();
        RegisterAllCommands();
    }
    void cleanup() {
        ClearOpeners();
        db.reset();
    }

    void registered_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("Team > Opponent List") << "DataSetOpponents";
        QTest::newRow("Team > Schedule New Game") << "DataSetSchedule";
        QTest::newRow("Team > Practice Schedule") << "DataSetPractice";
        QTest::newRow("team pop-up Opponents List") << "TeamSetOpponents";
        QTest::newRow("team pop-up Schedule New Game") << "TeamSetSchedule";
        QTest::newRow("Game > Reschedule Game") << "GameReschedule";
        QTest::newRow("Game > Delete Game") << "GameDelGame";
        QTest::newRow("game pop-up Reschedule Game") << "TreeReschedGame";
        QTest::newRow("game pop-up Delete Game") << "TreeDelGame";
    }
    void registered() {
        QFETCH(QString, item);
        const MenuItem* m = FindMenuItem(item);
        QVERIFY(m);
        QVERIFY(FindOpener(m->command.effect));
    }

    void toolbarButtons() {
        for (const ToolButtonSpec& b : ToolbarButtons())
            if (b.key == "TeamOpponent" || b.key == "TeamSchedule")
                QVERIFY(FindOpener(b.command.effect));
    }

    void scheduleNewGameThroughTheDialog() {
        ScopedToday today(QDate(2026, 8, 20));
        MainTree main;
        test::WhenModal<NewDataDialog>([](NewDataDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Add New Game to Schedule"));
            QCOMPARE(d->GameDate->date(), QDate(2026, 9, 22));  // game 4: three weeks on
            d->OpList->setCurrentIndex(1);
            d->Gametime->setTime(QTime(14, 5));
            QTest::mouseClick(d->AddBtn, Qt::LeftButton);
        });
        run("TeamSetSchedule", teamOne());
        QCOMPARE(GetDBValue("Schedule", {{"TeamNo", 1}, {"GameNo", 4}}, "GameTime").toString(),
                 QStringLiteral("02:05 PM"));
        // The main window builds the team's branch again with its new count.
        QCOMPARE(main.main.calls, QStringList{"AddBranch T1 G4 0"});
    }

    void rescheduleTheSelectedRound() {
        // The round node of tournament 2, round 2, against opponent 3.
        test::Fixture::game(1, 2002, 3, QDate(2026, 10, 2));
        MainTree main("R2002T1", "Tigers");
        test::WhenModal<NewDataDialog>([](NewDataDialog* d) {
            QCOMPARE(d->GameDate->date(), QDate(2026, 10, 2));
            d->GameDate->setDate(QDate(2026, 10, 9));
            QTest::mouseClick(d->AddBtn, Qt::LeftButton);
        });
        run("TreeReschedGame", teamOne(2002));
        QCOMPARE(GetDBValue("Schedule", {{"TeamNo", 1}, {"GameNo", 2002}}, "RescheduleDate"),
                 QVariant(QDate(2026, 10, 9)));
        QVERIFY(GetDBValue("Schedule", {{"TeamNo", 1}, {"GameNo", 3}}, "RescheduleDate").isNull() ||
                GetDBValue("Schedule", {{"TeamNo", 1}, {"GameNo", 3}}, "RescheduleDate")
                    .toString()
                    .isEmpty());
        QCOMPARE(main.main.calls, QStringList{"AddBranch T1 G0 0"});
    }

    void deleteTheSelectedGame() {
        MainTree main("G2T1", "Tigers");
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer::Yes);
        run("GameDelGame", teamOne(2));
        QCOMPARE(prompts.lastText(),
                 QStringLiteral("Are you sure you would like to delete the game with Tigers?"));
        QCOMPARE(games(1, 2), 0);
        QCOMPARE(games(1, 3), 1);
        // Game 2 went; the count is the highest game left.
        QCOMPARE(main.main.calls, QStringList{"AddBranch T1 G3 2"});
    }

    // With no node selected (a rebuild of the tree leaves none), the game
    // chosen before is the one asked about and deleted, named by its node:
    // a round's node for a tournament game. Without such a node nothing is
    // deleted and the coach is told.
    void withNoNodeSelected_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<QString>("shownNode");  // the node the tree holds
        QTest::addColumn<QString>("question");   // empty: "No Game Chosen"
        QTest::addColumn<QString>("branch");     // the main window's rebuild
        QTest::newRow("regular game") << 3 << "G3T1"
                                      << "Are you sure you would like to delete the game with "
                                         "Lions?"
                                      << "AddBranch T1 G2 3";
        QTest::newRow("tournament game") << 2002 << "R2002T1"
                                         << "Are you sure you would like to delete the game "
                                            "with Lions?"
                                         << "AddBranch T1 G3 2002";
        QTest::newRow("tournament game, no node") << 2002 << "G2002T1"
                                                  << ""
                                                  << "";
        QTest::newRow("game no longer shown") << 3 << ""
                                              << ""
                                              << "";
        QTest::newRow("tournament entry") << 1000 << "E1T1"
                                          << ""
                                          << "";
        QTest::newRow("no game") << 0 << ""
                                 << ""
                                 << "";
    }
    void withNoNodeSelected() {
        QFETCH(int, game);
        QFETCH(QString, shownNode);
        QFETCH(QString, question);
        QFETCH(QString, branch);
        test::Fixture::game(1, 2002, 3, QDate(2026, 10, 2));
        test::Fixture::stat(1, 2002, 1);
        test::Fixture::stat(1, 3, 1);
        MainTree main(shownNode, "Lions", false);  // nothing selected
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer::Yes);
        run("GameDelGame", teamOne(qint16(game)));
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(main.main.callsOf("AddBranch"),
                 branch.isEmpty() ? QStringList() : QStringList{branch});
        if (question.isEmpty()) {
            QCOMPARE(prompts.lastTitle(), QStringLiteral("No Game Chosen"));
            QCOMPARE(games(1, 3), 1);
            QCOMPARE(games(1, 2002), 1);
            QSqlQuery q =
                Exec("SELECT COUNT(*) FROM GameStat WHERE TeamNo = 1 AND GameNo IN (3, 2002)");
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 2);
            return;
        }
        QCOMPARE(prompts.lastText(), question);
        QCOMPARE(games(1, game), 0);
        QCOMPARE(games(1, game == 3 ? 2002 : 3), 1);  // the other game stays
    }

    // The tournament commands on the tree's chosen node: the delete asks by
    // the stored name, or by the node's text for a tournament stored without
    // one; the add and the delete have the main window build the team's
    // branch again (the add choosing the new tournament's node).
    void tournamentCommandsOnTheChosenNode_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("question");
        QTest::newRow("stored name") << "Cup"
                                     << "Are you sure you want to delete Cup?";
        QTest::newRow("stored without a name") << ""
                                               << "Are you sure you want to delete Old Cup?";
    }
    void tournamentCommandsOnTheChosenNode() {
        QFETCH(QString, stored);
        QFETCH(QString, question);
        test::Fixture::tournament(1, 2, stored, 2, QDate(2026, 10, 3));
        MainTree main("E1T2", "Old Cup");
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer::Yes);
        run("TeamDelTournament", teamOne());
        QCOMPARE(prompts.lastTitle(), QStringLiteral("Confirm Delete"));
        QCOMPARE(prompts.lastText(), question);
        QSqlQuery q = Exec("SELECT COUNT(*) FROM TournamentInfo WHERE TeamNo = 1");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QCOMPARE(main.main.calls, QStringList{"AddBranch T1 G0 2000"});

        main.main.calls.clear();
        test::WhenModal<NewDataDialog>([](NewDataDialog* d) {
            QCOMPARE(d->TournyName->text(), QStringLiteral("Tournament1"));
            QTest::mouseClick(d->AddBtn, Qt::LeftButton);
        });
        run("DataSetTournament", teamOne());
        QCOMPARE(main.main.calls, QStringList{"AddBranch T1 G0 0 E1T1"});
    }

    // On the real main window: the game's node goes, a rescheduled game shows
    // its new date, and a deleted current game is chosen no more.
    void onTheMainWindow() {
        MainWindow* f = test::OpenMainForm(1);
        f->SelectNode("G2T1");
        f->TeamTree_NodeClick("G2T1");
        QCOMPARE(f->selection().GameNo, qint16(2));
        test::WhenModal<NewDataDialog>([](NewDataDialog* d) {
            d->GameDate->setDate(QDate(2026, 9, 13));
            d->Gametime->setTime(QTime(15, 0));
            QTest::mouseClick(d->AddBtn, Qt::LeftButton);
        });
        run("TreeReschedGame", f->selection());
        QVERIFY(f->NodeExists("rDate2T1"));
        QVERIFY2(f->NodeText("rDate2T1").endsWith(" at 03:00 PM"),
                 qPrintable(f->NodeText("rDate2T1")));

        f->SelectNode("G2T1");
        f->TeamTree_NodeClick("G2T1");
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer::Yes);
        run("TreeDelGame", f->selection());
        QCOMPARE(prompts.lastText(),
                 QStringLiteral("Are you sure you would like to delete the game with Tigers?"));
        QVERIFY(!f->NodeExists("G2T1"));
        QVERIFY(f->NodeExists("G1T1"));
        QVERIFY(f->NodeExists("G3T1"));
        QCOMPARE(f->selection().GameNo, qint16(0));
        QCOMPARE(f->selection().Team.NumberOfGames, qint16(3));
        test::CloseMainForm();
    }

    // A team that plays tournaments: after each game command the status bar
    // shows the record and point total of the node still chosen, the
    // season's for a game, the tournament's for a tournament, never the
    // last tournament rebuilt.
    void statusBarKeepsTheSeason_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("chosen");  // the node chosen before the command
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("points");
        QTest::newRow("schedule new game") << "TeamSetSchedule"
                                           << "G2T1"
                                           << "Record: 1 - 1 - 0"
                                           << "Point Total:3";
        QTest::newRow("schedule new game, tournament chosen") << "TeamSetSchedule"
                                                              << "E1T1"
                                                              << "Record: 0 - 1 - 0"
                                                              << "Point Total:0";
        QTest::newRow("reschedule") << "TreeReschedGame"
                                    << "G2T1"
                                    << "Record: 1 - 1 - 0"
                                    << "Point Total:3";
        QTest::newRow("delete the lost game") << "TreeDelGame"
                                              << "G2T1"
                                              << "Record: 1 - 0 - 0"
                                              << "Point Total:3";
    }
    void statusBarKeepsTheSeason() {
        QFETCH(QString, command);
        QFETCH(QString, chosen);
        QFETCH(QString, record);
        QFETCH(QString, points);
        seasonAndCup();
        MainWindow* f = test::OpenMainForm(1);
        f->SelectNode(chosen);
        f->TeamTree_NodeClick(chosen);
        QCOMPARE(f->StatusPanelText(3), chosen == "E1T1" ? QStringLiteral("Record: 0 - 1 - 0")
                                                         : QStringLiteral("Record: 1 - 1 - 0"));
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer::Yes);
        if (command != "TreeDelGame")
            test::WhenModal<NewDataDialog>([](NewDataDialog* d) {
                d->OpList->setCurrentIndex(1);
                QTest::mouseClick(d->AddBtn, Qt::LeftButton);
            });
        run(command, f->selection());
        QVERIFY(f->NodeExists("E1T1"));  // the tournaments were added again
        QCOMPARE(f->StatusPanelText(3), record);
        QCOMPARE(f->StatusPanelText(4), points);
        // The block shown is the chosen node's (the team's for a game deleted).
        QCOMPARE(f->SelectedNodeKey(), command == "TreeDelGame" ? QString("Team1") : chosen);
        QCOMPARE(f->selection().TournamentNo, qint16(chosen == "E1T1" ? 1 : 0));
        test::CloseMainForm();
    }

    // A bracket saved from the window opened on tournament 1 scores the
    // tournament's round; the status bar shows the record of the block the
    // main window shows: the season's once the coach has chosen the team,
    // the tournament's while the tournament is chosen.
    void bracketSaveShowsTheChosenBlock_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("points");
        QTest::newRow("team chosen since") << "Team1"
                                           << "Record: 1 - 1 - 0"
                                           << "Point Total:3";
        QTest::newRow("tournament still chosen") << "E1T1"
                                                 << "Record: 0 - 1 - 0"
                                                 << "Point Total:0";
    }
    void bracketSaveShowsTheChosenBlock() {
        QFETCH(QString, chosen);
        QFETCH(QString, record);
        QFETCH(QString, points);
        seasonAndCup();
        MainWindow* f = test::OpenMainForm(1);
        f->SelectNode("E1T1");
        f->TeamTree_NodeClick("E1T1");
        const OpenedFor opened = f->selection();  // as the bracket window opens
        QCOMPARE(opened.TournamentNo, qint16(1));
        f->SelectNode(chosen);
        f->TeamTree_NodeClick(chosen);
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer::Yes);
        Bracket b(1);
        b.SetTeam(1, "*Hawks", "1");
        b.SetTeam(2, "Tigers", "3");
        b.SetGameTag(1, "2026-10-03;10:00 AM;Park");
        QVERIFY(SaveTourneyToMainView(b, opened));
        QCOMPARE(f->NodeText("Score1001T1"), QStringLiteral("Score: 0-1"));
        QCOMPARE(f->TeamTree()->Image("R1001T1"), QStringLiteral("lost"));
        QCOMPARE(f->StatusPanelText(3), record);
        QCOMPARE(f->StatusPanelText(4), points);
        test::CloseMainForm();
    }

    void opponentsAndCalendar() {
        test::WhenModal<OpponentDialog>([](OpponentDialog* d) {
            QCOMPARE(d->OpponentList->count(), 3);
            QTest::mouseClick(d->CloseBtn, Qt::LeftButton);
        });
        run("DataSetOpponents", teamOne());
        run("DataSetPractice", teamOne());
        MonthScheduleWindow* w = MonthScheduleWindow::existing();
        QVERIFY(w);
        QCOMPARE(w->teamNo(), qint16(1));
        QVERIFY(w->isVisible());
        w->close();
        QTRY_VERIFY(!MonthScheduleWindow::existing());
    }
};

QTEST_MAIN(TstScheduleCommands)
#include "tst_schedulecommands.moc"
