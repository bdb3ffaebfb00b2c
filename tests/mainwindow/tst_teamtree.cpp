// The tree of teams built from the database, and the selection made by
// clicking it and the player grid in the real window.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "commands/commandregistry.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "mainformtest.h"
#include "mainwindow/keyedtreewidget.h"
#include "mainwindow/qtcommands.h"
#include "mainwindow/qttreepaint.h"
#include "schedule/gametag.h"
#include "scriptedprompts.h"
#include "testenv.h"
#include "treefixture.h"

using namespace corvane;
using test::Fixture;
using test::TreeFixture;

namespace {

QStringList Children(MainWindow* f, const QString& key) {
    QStringList keys;
    f->TeamTree()->ChildCount(key);  // a team's games are added when first asked for
    QTreeWidgetItem* item = f->TeamTree()->Item(key);
    for (int i = 0; i < item->childCount(); ++i) keys << KeyedTreeWidget::KeyOf(item->child(i));
    return keys;
}

int statDialogPlayer = -1;
QWidget* statDialogParent = nullptr;
qint16 statDialogGame = 0;
void RecordStatDialog(const CommandCall& call) {
    statDialogPlayer = call.presetPlayerNo;
    statDialogParent = call.parent;
    statDialogGame = call.selection.GameNo;
}

}  // namespace

class TstTeamTree : public QObject {
    Q_OBJECT

    MainWindow* f = nullptr;
    // The main window with its status bar, then the tree, as the start-up
    // builds them.
    KeyedTreeWidget* showTree() {
        f = MainWindow::instance();
        f->ConfigureMainStatus();
        f->SetTeamTabs();
        return f->TeamTree();
    }
    QAction* item(const QString& name) { return f->findChild<QAction*>(name); }
    void click(const QString& key) {
        QTest::mouseClick(f->TeamTree()->viewport(), Qt::LeftButton, {}, test::NodePoint(f, key));
    }
    void rightClick(const QString& key) {
        QTest::mousePress(f->TeamTree()->viewport(), Qt::RightButton, {}, test::NodePoint(f, key));
        QTest::mouseRelease(f->TeamTree()->viewport(), Qt::RightButton, {},
                            test::NodePoint(f, key));
    }
    QPoint cell(int row) {  // a data row of the player grid (1..)
        return f->MainGrid()->visualItemRect(f->MainGrid()->item(row - 1, 0)).center();
    }
    QString visiblePopup() {
        for (const char* n : {"TreeTeamMnu", "TreeTournyMnu", "TreeGameMnu", "GridMnu"})
            if (f->PopupMenu(n)->isVisible()) return n;
        return {};
    }
    void hidePopups() {
        for (const char* n : {"TreeTeamMnu", "TreeTournyMnu", "TreeGameMnu", "GridMnu"})
            f->PopupMenu(n)->hide();
    }

private slots:
    void initTestCase() {
        test::InitTestEnvironment();
        RegisterAllCommands();  // as the program does at start-up
    }
    void init() {
        test::ResetState();
        RegisterAllCommands();
    }
    void cleanup() {
        test::CloseMainForm();
        f = nullptr;
        QLocale::setDefault(QLocale::system());
    }

    void builtTree() {
        test::TestDatabase db;
        TreeFixture();
        ScopedScriptedPrompts p;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        f = MainWindow::instance();
        f->ConfigureMainStatus();  // as the start-up does before the tree is filled
        f->ChooseTeam(2);          // the team used last, not loaded yet
        const OpenedFor before = f->selection();
        f->SetTeamTabs();
        // Building the tree chooses nothing and takes no team's settings.
        QCOMPARE(f->selection().TeamNo, qint16(2));
        QCOMPARE(f->selection().Team.NumberOfGames, before.Team.NumberOfGames);
        QCOMPARE(f->selection().Team.Periods, before.Team.Periods);
        QCOMPARE(f->selection().Team.NumberOfPlayers, before.Team.NumberOfPlayers);
        QCOMPARE(f->selection().TournamentNo, qint16(0));
        QCOMPARE(f->selection().TournamentRounds, qint16(0));
        QCOMPARE(f->SelectedNodeKey(), QString());
        KeyedTreeWidget* t = f->TeamTree();
        QCOMPARE(t->topLevelItemCount(), 2);  // Ghosts is not visible
        QCOMPARE(KeyedTreeWidget::KeyOf(t->topLevelItem(0)), QString("Team2"));  // earlier start
        QCOMPARE(Children(f, "Team1"),
                 (QStringList{"G1T1", "G2T1", "G3T1", "G4T1", "E1T1", "E1T2"}));
        QCOMPARE(Children(f, "G1T1"), (QStringList{"Date1T1", "Field1T1", "OppCoach1T1",
                                                   "OppCoachNo1T1", "OppColor1T1", "Score1T1"}));
        QCOMPARE(Children(f, "G4T1"), (QStringList{"Date4T1", "rDate4T1", "Field4T1", "OppCoach4T1",
                                                   "OppCoachNo4T1", "OppColor4T1", "Score4T1"}));
        QCOMPARE(Children(f, "E1T1"), (QStringList{"R1001T1", "R1002T1"}));
        QCOMPARE(Children(f, "E1T2"), (QStringList{"R2001T1", "R2002T1", "R2003T1", "R2004T1"}));
        QCOMPARE(Children(f, "R2003T1"), (QStringList{"Score2003T1", "Time2003T1"}));
        QCOMPARE(Children(f, "Team2"), QStringList());
        QVERIFY(!t->Exists("G5T1"));
        QVERIFY(!t->Exists("G2001T1"));

        QCOMPARE(f->NodeText("Team1"), QString("Hawks (U10B-Fall 2026)"));
        QCOMPARE(t->Tag("Team1").toInt(), 1);
        QCOMPARE(t->Image("Team1"), QString("1"));
        QCOMPARE(f->NodeText("G2T1"), QString("Tigers"));
        QCOMPARE(t->Tag("G2T1").toInt(), 2);
        QCOMPARE(t->Image("G3T1"), QString("nyp"));  // not played: no scoring touches it
        QCOMPARE(f->NodeText("Date1T1"), QString("Date:Saturday, September 5, 2026 at 10:00 AM"));
        // An older time form with Qt's zone shows in the stored form.
        QCOMPARE(f->NodeText("rDate4T1"),
                 QString("Rescheduled Date:Saturday, October 10, 2026 at 11:00 AM"));
        QCOMPARE(f->NodeText("Field1T1"), QString("Field: Field 1"));
        QCOMPARE(f->NodeText("OppCoach1T1"), QString("Coach: Coach Lions"));
        QCOMPARE(f->NodeText("OppCoachNo1T1"), QString("Phone: 555-0100"));
        QCOMPARE(f->NodeText("OppColor1T1"), QString("Color: Blue"));
        QCOMPARE(f->NodeText("Score3T1"), QString("Score: "));
        QCOMPARE(t->Image("Field1T1"), QString("3"));

        QCOMPARE(f->NodeText("E1T2"), QString("Fall Cup"));
        QCOMPARE(t->Tag("E1T2").toInt(), 1);
        QCOMPARE(f->NodeText("R2001T1"), QString("Lions"));
        QCOMPARE(t->Tag("R2001T1").toString(), QString("2"));
        QCOMPARE(f->NodeText("R2002T1"), QString("Round2"));
        QCOMPARE(t->Tag("R2002T1").toInt(), -1);
        QCOMPARE(t->Image("R2002T1"), QString("nyp"));
        QCOMPARE(f->NodeText("Score2001T1"), QString("Score:"));
        QCOMPARE(t->Image("Score2001T1"), QString("Scoreboard"));
        QCOMPARE(t->Image("Time2001T1"), QString("Clock"));
        // The own team's path through the bracket: games 7, 103, 201, 301.
        QCOMPARE(f->NodeText("Time2001T1"), GameTagCaption("2026-10-03;10:00 AM;Field 1"));
        QCOMPARE(f->NodeText("Time2002T1"), GameTagCaption("2026-10-03;13:30;Park 2"));
        QCOMPARE(f->NodeText("Time2003T1"), QString("Game Time"));
        QCOMPARE(f->NodeText("Time2004T1"), GameTagCaption("2026-10-04;10:00;Main"));
        // Without bracket rows the path starts at game 0: "Game Time".
        QCOMPARE(f->NodeText("Time1001T1"), QString("Game Time"));

        QCOMPARE(p.asked.size(), 0);
    }

    void teamRebuiltInPlace() {
        test::TestDatabase db;
        TreeFixture();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        const QStringList before = f->TeamTree()->Keys();
        f->SelectNode("Field2T1");
        KeyedTreeWidget& tree = *f->TeamTree();
        ClearTeamNodes(tree, 1);
        QCOMPARE(tree.ChildCount("Team1"), 0);
        QVERIFY(f->NodeExists("Team1"));
        QCOMPARE(f->SelectedNodeKey(), QString());  // the selected node went with its game
        OpenedFor team;
        team.TeamNo = 1;
        team.Team.TournamentPlay = true;
        const TeamBranch branch = ReadTeamBranch(team);
        AddSchedule(tree, team, branch.Schedule);
        AddTourney(tree, team, branch.Tournaments);
        QCOMPARE(tree.Keys(), before);
        QCOMPARE(p.asked.size(), 0);
        // Adding the same games again meets their keys: the error is
        // reported and the tree keeps what it had.
        AddSchedule(tree, team, branch.Schedule);
        QCOMPARE(p.asked.size(), 1);
        QVERIFY(p.asked[0].text.contains("AddSchedule"));
        QCOMPARE(f->TeamTree()->Keys(), before);
    }

    void tournamentPastThirtyTwo() {
        test::TestDatabase db;
        TreeFixture();
        Fixture::tournament(1, 33, "Too Far", 1, QDate(2026, 11, 1));
        Fixture::tournament(1, 34, "Further", 1, QDate(2026, 11, 2));
        ScopedScriptedPrompts p;
        f = MainWindow::instance();
        f->ConfigureMainStatus();  // as the start-up does before the tree is filled
        f->SetTeamTabs();
        QVERIFY(f->NodeExists("R33001T1"));
        QVERIFY(!f->NodeExists("Time33001T1"));
        QVERIFY(!f->NodeExists("E1T34"));
        QCOMPARE(p.asked.size(), 1);
        QVERIFY(p.asked[0].text.contains("AddTourney"));
        // The failed branch leaves the current tournament as it found it.
        QCOMPARE(f->selection().TournamentNo, qint16(0));
    }

    // A team's games are added, and scored, when the coach first opens the
    // team; the current team's record and tournament stay as they were.
    void teamGamesAddedWhenOpened() {
        test::TestDatabase db;
        TreeFixture();
        Exec("UPDATE Schedule SET Result = 1 WHERE TeamNo = 1 AND GameNo = 2");  // it was lost
        // Team 2 plays a tournament of three rounds: the one chosen.
        Exec("UPDATE Teams SET TournamentPlay = 1 WHERE TeamNo = 2");
        Fixture::tournament(2, 7, "Spring Cup", 3, QDate(2026, 8, 8));
        ScopedScriptedPrompts p;
        KeyedTreeWidget* t = showTree();
        f->SelectNode(TournamentNodeKey(2, 7));
        f->TeamTree_NodeClick(TournamentNodeKey(2, 7));
        QTreeWidgetItem* hawks = t->Item("Team1");
        QCOMPARE(hawks->childCount(), 0);
        QCOMPARE(hawks->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        const Where game2{{"TeamNo", 1}, {"GameNo", 2}};
        QCOMPARE(GetDBData("Schedule", game2, "Result"), QString("1"));

        f->UpdateStatusBar(3, "Record: 9 - 9 - 9");
        f->UpdateStatusBar(4, "Point Total:99");
        const OpenedFor chosen = f->selection();
        QCOMPARE(chosen.TeamNo, qint16(2));
        QCOMPARE(chosen.TournamentNo, qint16(7));
        QCOMPARE(chosen.TournamentRounds, qint16(3));
        t->expandItem(hawks);
        QCOMPARE(hawks->childCount(), 6);
        QCOMPARE(hawks->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
        QCOMPARE(t->Image("G1T1"), QString("won"));
        QCOMPARE(t->Image("G2T1"), QString("lost"));
        QCOMPARE(f->NodeText("Score2T1"), QString("Score: 0-1"));
        QCOMPARE(GetDBData("Schedule", game2, "Result"), QString("2"));
        QCOMPARE(f->StatusPanelText(3), QString("Record: 9 - 9 - 9"));
        QCOMPARE(f->StatusPanelText(4), QString("Point Total:99"));
        QCOMPARE(f->selection().TeamNo, qint16(2));
        QCOMPARE(f->selection().TournamentNo, qint16(7));
        QCOMPARE(f->selection().TournamentRounds, qint16(3));
        QCOMPARE(f->selection().Team.NumberOfGames, chosen.Team.NumberOfGames);
        QCOMPARE(p.asked.size(), 0);
    }

    // Asking for a node adds the games of its team alone; loading a team
    // scores it without adding them.
    void askedNodeAddsItsTeam() {
        test::TestDatabase db;
        TreeFixture();
        ScopedScriptedPrompts p;
        KeyedTreeWidget* t = showTree();
        click("Team1");
        QCOMPARE(f->selection().TeamNo, qint16(1));
        QCOMPARE(f->StatusPanelText(3), QString("Record: 1 - 1 - 0"));
        QVERIFY(t->Deferred("Team1"));

        QVERIFY(t->Exists("Time2003T1"));  // deep in a tournament's bracket
        QVERIFY(!t->Deferred("Team1"));
        QVERIFY(t->Deferred("Team2"));
        QCOMPARE(t->Image("G2T1"), QString("lost"));
        QVERIFY(!t->Exists("G1T2"));  // Comets have no games: opened, and nothing found
        QVERIFY(!t->Deferred("Team2"));
        QVERIFY(!t->Exists("G1T9"));  // no such team
        QCOMPARE(p.asked.size(), 0);
    }

    // Nodes added to or removed from a team not yet opened come after, or
    // go with, its games as they would have had they been added at once.
    void editsOfUnopenedTeam() {
        test::TestDatabase db;
        TreeFixture();
        ScopedScriptedPrompts p;
        KeyedTreeWidget* t = showTree();
        t->AddNode("Team1", "G9T1", "Owls", TreeImage::NotYetPlayed);
        QCOMPARE(Children(f, "Team1"),
                 (QStringList{"G1T1", "G2T1", "G3T1", "G4T1", "E1T1", "E1T2", "G9T1"}));

        f->SetTeamTabs();
        QVERIFY_THROWS_EXCEPTION(CvError, t->AddNode("Team1", "G1T1", "Again", "nyp"));

        f->SetTeamTabs();
        t->RemoveChildren("Team1");
        QCOMPARE(t->Item("Team1")->childCount(), 0);
        QVERIFY(!t->Deferred("Team1"));
        QVERIFY(!t->Exists("G1T1"));
        QCOMPARE(t->Item("Team1")->childIndicatorPolicy(),
                 QTreeWidgetItem::DontShowIndicatorWhenChildless);

        f->SetTeamTabs();
        const QStringList keys = t->Keys();  // every node, opened or not
        QVERIFY(keys.contains("Time2003T1"));
        QCOMPARE(keys.indexOf("Team2"), 0);
        // Two teams; the Hawks' four games and two tournaments; six details a
        // game and a rescheduled date; six rounds, each with a score and a time.
        QCOMPARE(keys.size(), 2 + 6 + 4 * 6 + 1 + 6 * 3);
        QCOMPARE(p.asked.size(), 0);
    }

    void clicks() {
        test::TestDatabase db;
        TreeFixture();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // The toolbar's "Tournament Bracket" follows the node clicked: on
        // for tournament and round nodes only.
        auto bracket = [this] {
            const bool on =
                f->Commands()->groupRequested(EnableGroup::TournamentNode).value_or(true);
            return on == f->ToolbarButton("TeamTournament")->isEnabled() && on;
        };

        click("G2T1");
        QCOMPARE(f->selection().TeamNo, qint16(1));
        QCOMPARE(f->selection().GameNo, qint16(2));
        QCOMPARE(f->selection().TournamentNo, qint16(0));
        QVERIFY(!bracket());

        click("Field3T1");  // a detail chooses its game
        QCOMPARE(f->SelectedNodeKey(), QString("G3T1"));
        QCOMPARE(f->selection().GameNo, qint16(3));

        click("E1T2");
        QCOMPARE(f->selection().TournamentNo, qint16(2));
        QCOMPARE(f->selection().TournamentRounds, qint16(4));
        QCOMPARE(f->selection().GameNo, qint16(2000));
        QVERIFY(bracket());

        click("Time2002T1");  // a round's detail chooses the round
        QCOMPARE(f->SelectedNodeKey(), QString("R2002T1"));
        QCOMPARE(f->selection().GameNo, qint16(2002));
        QCOMPARE(f->selection().TournamentNo, qint16(2));

        click("R1001T1");
        QCOMPARE(f->selection().GameNo, qint16(1001));
        QCOMPARE(f->selection().TournamentNo, qint16(1));
        QCOMPARE(f->selection().TournamentRounds, qint16(2));
        QVERIFY(bracket());

        click("Team2");  // another team: loaded, no tournament
        QCOMPARE(f->selection().TeamNo, qint16(2));
        QCOMPARE(f->selection().GameNo, qint16(0));
        QCOMPARE(f->selection().TournamentNo, qint16(0));
        QCOMPARE(f->MainGridRows(), 3);
        QCOMPARE(f->StatusPanelText(5), QString("Player Count: 2"));
        QVERIFY(!bracket());

        click("G1T1");  // a game of another team loads that team first
        QCOMPARE(f->selection().TeamNo, qint16(1));
        QCOMPARE(f->selection().GameNo, qint16(1));
        QCOMPARE(f->MainGridRows(), 7);
        QCOMPARE(f->selection().Team.WinPoints, qint16(3));

        click("Team1");  // the current team again: the team view
        QCOMPARE(f->selection().GameNo, qint16(0));
        QCOMPARE(p.asked.size(), 0);
    }

    void tournamentWithoutRounds() {
        test::TestDatabase db;
        TreeFixture();
        Exec("UPDATE TournamentInfo SET TournamentTeams = NULL WHERE TournamentNo = 1");
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        click("G2T1");
        click("E1T1");
        QCOMPARE(f->selection().TournamentNo, qint16(1));
        QCOMPARE(f->selection().GameNo, qint16(2));
        QVERIFY(!p.asked.isEmpty());
        QVERIFY(p.asked.last().text.contains("TeamTree_NodeClick"));
    }

    // A setting that cannot be used does not keep the game from showing: the
    // coach is told once which team and setting.
    void gameOfATeamWithBadSettings() {
        test::TestDatabase db;
        TreeFixture();
        Fixture::opponent(2, 2, "Wolves");
        Fixture::game(2, 1, 2, QDate(2026, 9, 6));
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        click("G2T1");
        Exec("UPDATE Teams SET Periods = NULL WHERE TeamNo = 2");
        p.clear();
        click("G1T2");
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Invalid Data"));
        QVERIFY(p.asked[0].text.contains("Periods/Game:"));
        QCOMPARE(f->selection().TeamNo, qint16(2));
        QCOMPARE(f->selection().GameNo, qint16(1));
        QCOMPARE(f->selection().Team.Periods, qint16(4));
        // points that are not whole numbers do not keep the game from showing
        click("G2T1");
        Exec("UPDATE Teams SET Periods = 4, PointValue = '2;1' WHERE TeamNo = 2");
        p.clear();
        click("G1T2");
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Team Points"));
        QCOMPARE(f->selection().TeamNo, qint16(2));
        QCOMPARE(f->selection().GameNo, qint16(1));
    }

    void popups() {
        test::TestDatabase db;
        TreeFixture();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));

        // Without its opener registered, sending results stays disabled. A
        // game with a result asks for it, so it comes on as soon as the
        // opener is registered.
        UnregisterOpener(Effect::SendResults);
        click("G1T1");  // won
        QSignalSpy sendSwitched(item("GameSendResults"), &QAction::enabledChanged);
        QSignalSpy menuSendSwitched(item("mGameSendResults"), &QAction::enabledChanged);
        rightClick("G1T1");
        QCOMPARE(f->SelectedNodeKey(), QString("G1T1"));
        QCOMPARE(f->selection().GameNo, qint16(1));
        QCOMPARE(visiblePopup(), QString("TreeGameMnu"));
        QVERIFY(!item("TreeGameTourny")->isVisible());
        QCOMPARE(sendSwitched.size(), 0);
        QCOMPARE(menuSendSwitched.size(), 0);
        QVERIFY(!item("GameSendResults")->isEnabled());
        QVERIFY(!item("mGameSendResults")->isEnabled());
        hidePopups();
        RegisterOpener(Effect::SendResults, [](const CommandCall&) {});
        QVERIFY(item("GameSendResults")->isEnabled());
        QVERIFY(item("mGameSendResults")->isEnabled());
        UnregisterOpener(Effect::SendResults);
        QVERIFY(!item("GameSendResults")->isEnabled());

        // The menu follows the node under the pointer, not the one chosen
        // before: game 3 is chosen first.
        click("G1T1");
        rightClick("G3T1");  // not played yet
        QCOMPARE(f->SelectedNodeKey(), QString("G3T1"));
        QCOMPARE(f->selection().GameNo, qint16(3));
        QCOMPARE(visiblePopup(), QString("TreeGameMnu"));
        hidePopups();
        sendSwitched.clear();
        menuSendSwitched.clear();
        rightClick("G3T1");
        QCOMPARE(sendSwitched.size(), 0);
        QCOMPARE(menuSendSwitched.size(), 0);
        QVERIFY(!item("GameSendResults")->isEnabled());
        hidePopups();

        click("R2001T1");
        rightClick("R2001T1");
        QCOMPARE(visiblePopup(), QString("TreeGameMnu"));
        QVERIFY(item("TreeGameTourny")->isVisible());
        hidePopups();

        click("E1T2");
        rightClick("E1T2");
        QCOMPARE(visiblePopup(), QString("TreeTournyMnu"));
        hidePopups();

        click("Team1");
        rightClick("Team1");
        QCOMPARE(visiblePopup(), QString("TreeTeamMnu"));
        hidePopups();

        // A detail node hands the press on to its game, whose menu opens.
        click("Team1");
        rightClick("Field1T1");
        QCOMPARE(f->SelectedNodeKey(), QString("G1T1"));
        QCOMPARE(f->selection().GameNo, qint16(1));
        QCOMPARE(visiblePopup(), QString("TreeGameMnu"));
        hidePopups();
        QCOMPARE(p.asked.size(), 0);

        f->SetTeamTabs();  // a rebuild keeps the node selected
        QCOMPARE(f->SelectedNodeKey(), QString("G1T1"));
        QCOMPARE(f->selection().GameNo, qint16(1));
        f->TeamTree()->clearSelection();  // nothing selected
        QCOMPARE(f->SelectedNodeKey(), QString());
        rightClick("Team1");
        QCOMPARE(f->SelectedNodeKey(), QString("Team1"));
        QCOMPARE(visiblePopup(), QString("TreeTeamMnu"));
        hidePopups();
        QCOMPARE(p.asked.size(), 0);  // no error

        // Beside every node: no menu, no error, the selection stays.
        QTreeWidget* tree = f->TeamTree();
        tree->collapseAll();  // room below the last node
        const QPoint below(5, tree->viewport()->height() - 2);
        QVERIFY(!tree->itemAt(below));
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, below);
        QCOMPARE(visiblePopup(), QString());
        QCOMPARE(f->SelectedNodeKey(), QString("Team1"));
        QCOMPARE(p.asked.size(), 0);
    }

    // The coach right-clicks one game while another is chosen and picks
    // Delete Game: the question names the game under the pointer, and
    // answering No keeps it.
    void deleteFromPopupOfAnotherGame() {
        test::TestDatabase db;
        TreeFixture();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        click("G1T1");
        const QString other = f->TeamTree()->Text("G2T1");
        QVERIFY(other != f->TeamTree()->Text("G1T1"));
        rightClick("G2T1");
        QCOMPARE(visiblePopup(), QString("TreeGameMnu"));
        p.answer(MsgAnswer::No);
        item("GameDelGame")->trigger();
        hidePopups();
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].text,
                 "Are you sure you would like to delete the game with " + other + "?");
        QVERIFY(f->NodeExists("G2T1"));
    }

    // A game deleted under an opened team while an opponent has a long
    // name: the window keeps its width, the team stays open, and the team's
    // node is selected in place of the game that went.
    void deleteKeepsTheWindowAndTheTree() {
        test::TestDatabase db;
        TreeFixture();
        Fixture::opponent(1, 6, "Riverside Wanderers Football Club Under Eleven Premier Academy");
        Fixture::game(1, 6, 6, QDate(2026, 10, 17));
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        KeyedTreeWidget* tree = f->TeamTree();
        tree->Item("Team1")->setExpanded(true);
        tree->Item("G1T1")->setExpanded(true);
        QApplication::processEvents();
        const int width = f->width();
        const int treeWidth = tree->width();
        click("G3T1");
        rightClick("G3T1");
        p.answer(MsgAnswer::Yes);
        item("GameDelGame")->trigger();
        hidePopups();
        QApplication::processEvents();
        QCOMPARE(p.asked.size(), 1);
        QVERIFY(!f->NodeExists("G3T1"));
        QCOMPARE(f->width(), width);
        QCOMPARE(tree->width(), treeWidth);
        QVERIFY(tree->Item("Team1")->isExpanded());
        QVERIFY(tree->Item("G1T1")->isExpanded());
        QCOMPARE(f->SelectedNodeKey(), QString("Team1"));
        QCOMPARE(f->selection().GameNo, qint16(0));
        f->grab().save(test::ShotsDir("mainwindow") + "tree-after-delete.png");
    }

    // A team's games stand in the order they are played: a rescheduled game
    // on its new day.
    void gamesInTheOrderTheyArePlayed() {
        test::TestDatabase db;
        Fixture::standard();
        Exec("UPDATE Schedule SET RescheduleDate = '2026-09-26' WHERE TeamNo = 1 AND GameNo = 1");
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        QCOMPARE(Children(f, "Team1"), (QStringList{"G2T1", "G3T1", "G1T1"}));
        QCOMPARE(p.asked.size(), 0);
    }

    // "Update Player Stats" (the Player menu's and the grid pop-up's) with a
    // player chosen on a game, after another node is clicked: on only while
    // that node is a single game.
    void updatePlayerStatsFollowsTheGame_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("the tournament") << "E1T2" << false;
        QTest::newRow("the team") << "Team1" << false;
        QTest::newRow("another game") << "G2T1" << true;
        QTest::newRow("a tournament's game") << "R2001T1" << true;
    }
    void updatePlayerStatsFollowsTheGame() {
        QFETCH(QString, key);
        QFETCH(bool, enabled);
        test::TestDatabase db;
        TreeFixture();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        click("G1T1");
        QTest::mouseClick(f->MainGrid()->viewport(), Qt::LeftButton, {}, cell(2));
        QVERIFY(item("DataUpdatePlayer")->isEnabled());
        f->TeamTree()->ChildCount("E1T2");  // the tournament's rounds shown
        click(key);
        QCOMPARE(item("DataUpdatePlayer")->isEnabled(), enabled);
        QCOMPARE(item("GrdUpdatePlayer")->isEnabled(), enabled);
        // The player printouts stay with the player.
        QVERIFY(item("FilePreviewPlayer")->isEnabled());
        QCOMPARE(p.asked.size(), 0);
    }

    void renameTournament_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("stored");
        QTest::newRow("tournament renamed") << "E1T2"
                                            << "Autumn Cup" << true << "Autumn Cup";
        QTest::newRow("edit cancelled") << "E1T2"
                                        << "Autumn Cup" << false << "Fall Cup";
        QTest::newRow("same text") << "E1T2"
                                   << "Fall Cup" << true << "Fall Cup";
        QTest::newRow("a game is not stored") << "G1T1"
                                              << "Autumn Cup" << true << "Fall Cup";
        // the editor holds no more than the column: 50 characters
        QTest::newRow("over-wide name cut to the column")
            << "E1T2" << QString(60, 'W') << true << QString(50, 'W');
    }
    void renameTournament() {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(bool, confirm);
        QFETCH(QString, stored);
        test::TestDatabase db;
        TreeFixture();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        click(key);
        const QString old = f->NodeText(key);
        QTest::keyClick(f->TeamTree(), Qt::Key_F2);
        auto* editor = f->TeamTree()->findChild<QLineEdit*>();
        QVERIFY(editor);
        const int room = editor->maxLength();
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, confirm ? Qt::Key_Return : Qt::Key_Escape);
        QCoreApplication::processEvents();  // the edit is committed from the event queue
        QCOMPARE(
            GetDBData("TournamentInfo", {{"TeamNo", 1}, {"TournamentNo", 2}}, "TournamentName"),
            stored);
        QCOMPARE(f->NodeText(key), confirm ? typed.left(room) : old);
        if (key.startsWith('E')) QCOMPARE(room, 50);
        QCOMPARE(p.asked.size(), 0);
    }

    void playerGrid() {
        test::TestDatabase db;
        TreeFixture();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        // In place of the statistics dialog (the form registers the real one).
        RegisterOpener(Effect::GameStatistics, &RecordStatDialog);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QWidget* grid = f->MainGrid()->viewport();

        QTest::mouseClick(grid, Qt::LeftButton, {}, cell(3));  // Nguyen, player 4
        QCOMPARE(f->selection().PlayerNo, qint16(4));
        // The player items are asked on; "Update Player Stats" not, as no
        // game is chosen.
        QCOMPARE(f->Commands()->groupRequested(EnableGroup::PlayerChosen), true);
        QCOMPARE(f->Commands()->groupRequested(EnableGroup::PlayerAndGame), false);
        QVERIFY(item("FilePreviewPlayer")->isEnabled());

        QTest::mouseClick(grid, Qt::RightButton, {}, cell(5));  // the menu acts on the last click
        QCOMPARE(f->selection().PlayerNo, qint16(4));
        QCOMPARE(visiblePopup(), QString("GridMnu"));
        hidePopups();

        statDialogPlayer = -1;
        QTest::mouseDClick(grid, Qt::LeftButton, {}, cell(3));
        QCOMPARE(statDialogPlayer, -1);
        QCOMPARE(p.lastTitle(), QString("No Game Selected"));
        QCOMPARE(p.lastText(), QString("Select the game in which to add statistics."));
        QCOMPARE(p.asked.last().icon, MsgIcon::Critical);
        QCOMPARE(p.asked.last().parent, static_cast<QWidget*>(f));  // over the main window

        click("G1T1");
        QTest::mouseClick(grid, Qt::LeftButton, {}, cell(1));
        QCOMPARE(f->Commands()->groupRequested(EnableGroup::PlayerAndGame), true);
        QVERIFY(item("DataUpdatePlayer")->isEnabled());
        QVERIFY(item("GrdUpdatePlayer")->isEnabled());
        p.clear();
        QTest::mouseDClick(grid, Qt::LeftButton, {}, cell(1));  // Garcia, player 2
        QCOMPARE(statDialogPlayer, 2);
        QCOMPARE(statDialogParent, static_cast<QWidget*>(f));
        QCOMPARE(statDialogGame, f->selection().GameNo);
        QCOMPARE(p.asked.size(), 0);
        // Only the double click starts the dialog on its player.
        item("DataUpdatePlayer")->trigger();
        QCOMPARE(statDialogPlayer, 0);
        QCOMPARE(p.asked.size(), 0);

        click("Team2");  // another team: no player, no player items
        QCOMPARE(f->selection().PlayerNo, qint16(0));
        QCOMPARE(f->Commands()->groupRequested(EnableGroup::PlayerChosen), false);
        QCOMPARE(f->Commands()->groupRequested(EnableGroup::PlayerAndGame), false);
    }

    // One stored value the game view cannot read gives one message per team
    // load, naming the team, game and player (or schedule row), not a box at
    // every click; its game shows without its score, the others as ever.
    void unreadableValueSaidOncePerLoad_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("named");   // in the message
        QTest::addColumn<QString>("score1");  // panel 2 with game 1 chosen
        const QVariant null(QMetaType::fromType<qlonglong>());
        const QString goals = "Hawks, game 1 against Lions, John Smith: Goals ";
        QTest::newRow("goals NULL") << "GameStat"
                                    << "Goals" << null << goals + "(empty)"
                                    << "Score: ";
        QTest::newRow("goals 40000") << "GameStat"
                                     << "Goals" << QVariant(40000) << goals + "40000"
                                     << "Score: ";
        QTest::newRow("goals -40000") << "GameStat"
                                      << "Goals" << QVariant(-40000) << goals + "-40000"
                                      << "Score: ";
        QTest::newRow("goals 1e300")
            << "GameStat"
            << "Goals" << QVariant(1e300) << goals + "1.0000000000000001e+300"
            << "Score: ";
        QTest::newRow("goals a word") << "GameStat"
                                      << "Goals" << QVariant("two") << goals + "\"two\""
                                      << "Score: ";
        QTest::newRow("goals let in 40000")
            << "GameStat"
            << "GoalsScored" << QVariant(40000)
            << "Hawks, game 1 against Lions, John Smith: GoalsScored 40000"
            << "Score: ";
        QTest::newRow("shots 40000")
            << "GameStat"
            << "Shots" << QVariant(40000) << "Hawks, game 1 against Lions, John Smith: Shots 40000"
            << "Score: 2-0";
        QTest::newRow("shots NULL")
            << "GameStat"
            << "Shots" << null << "Hawks, game 1 against Lions, John Smith: Shots (empty)"
            << "Score: 2-0";
        QTest::newRow("shots a word") << "GameStat"
                                      << "Shots" << QVariant("many")
                                      << "Hawks, game 1 against Lions, John Smith: Shots \"many\""
                                      << "Score: 2-0";
        QTest::newRow("periods available NULL")
            << "GameStat"
            << "QtrAvailable" << null
            << "Hawks, game 1 against Lions, John Smith: QtrAvailable (empty)"
            << "Score: 2-0";
        QTest::newRow("periods available not a list")
            << "GameStat"
            << "QtrAvailable" << QVariant("1;x;1")
            << "Hawks, game 1 against Lions, John Smith: QtrAvailable \"1;x;1\""
            << "Score: 2-0";
        QTest::newRow("schedule opponent a word")
            << "Schedule"
            << "OpponentNo" << QVariant("x") << "Hawks, game 1: schedule OpponentNo \"x\""
            << "";
        QTest::newRow("schedule opponent 2.5")
            << "Schedule"
            << "OpponentNo" << QVariant(2.5) << "Hawks, game 1: schedule OpponentNo 2.5"
            << "";
        QTest::newRow("schedule game a word")
            << "Schedule"
            << "GameNo" << QVariant("one") << "Hawks: schedule GameNo \"one\""
            << "";
        QTest::newRow("schedule game 40000")
            << "Schedule"
            << "GameNo" << QVariant(40000) << "Hawks: schedule GameNo 40000"
            << "";
    }
    void unreadableValueSaidOncePerLoad() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, named);
        QFETCH(QString, score1);
        test::TestDatabase db;
        TreeFixture();
        const QString where = table == "GameStat" ? "TeamNo = 1 AND GameNo = 1 AND PlayerNo = 1"
                                                  : "TeamNo = 1 AND GameNo = 1";
        Exec(QString("UPDATE %1 SET %2 = ? WHERE %3").arg(table, column, where), {value});
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Said once, at the load, whichever nodes are clicked after it.
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Unreadable Statistics"));
        QCOMPARE(p.asked[0].icon, MsgIcon::Warning);
        QVERIFY2(p.asked[0].text.contains(named), qPrintable(p.said()));
        const bool gameShown = f->NodeExists("G1T1");
        QCOMPARE(gameShown, !score1.isEmpty());
        for (int round = 0; round < 2; ++round) {
            if (gameShown) {
                click("G1T1");
                QCOMPARE(f->selection().GameNo, qint16(1));
                QCOMPARE(f->StatusPanelText(2), score1);
            }
            click("G2T1");
            QCOMPARE(f->StatusPanelText(2), QString("Score: 0-1"));  // the rest as ever
            click("G3T1");
            click("Field2T1");
            click("Team1");
            click("E1T2");
        }
        QVERIFY2(p.asked.size() == 1, qPrintable(p.said()));
        // Another team's load says nothing; the team loaded again says it once more.
        click("Team2");
        QCOMPARE(p.asked.size(), 1);
        click("Team1");
        QVERIFY2(p.asked.size() == 2, qPrintable(p.said()));
        QCOMPARE(p.asked[1].text, p.asked[0].text);
        for (const auto& a : p.asked) QVERIFY2(a.title != "Error", qPrintable(p.said()));
    }

    // Values each readable that still cannot be shown as they stand: a game
    // whose opponent is not in the team's list (it has no node), goals that
    // add up beyond a score. Said once per load; the game stays without a
    // score where it cannot be scored, and no error comes at later clicks.
    void wholeValuesSaidOncePerLoad_data() {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("score1");  // panel 2 with game 1 chosen
        QTest::addColumn<QString>("total");   // the Goals team total shown for game 1
        QTest::newRow("opponent not in the list")
            << QStringList{"INSERT INTO GameStat (TeamNo, GameNo, PlayerNo, Shots, Goals, "
                           "Blocks, Assists, ShotOnGoal, GoalsScored, GoalsBlocked, OverShot, "
                           "QtrPlayed, QtrAvailable) "
                           "VALUES (1, 5, 1, 0, 1, 0, 0, 0, 0, 0, 0, 2, '1;1;1;1')",
                           "UPDATE Schedule SET Result = 99 WHERE TeamNo = 1 AND GameNo = 5"}
            << "Hawks, game 5: schedule OpponentNo 99 (no such opponent)"
            << "Score: 2-0" << "2";
        QTest::newRow("goals past 16 bits")
            << QStringList{"UPDATE GameStat SET Goals = 20000 WHERE TeamNo = 1 AND GameNo = 1 "
                           "AND PlayerNo IN (1, 2)"}
            << "Hawks, game 1 against Lions: Goals add up to 40000"
            << "Score: " << "";
        QTest::newRow("goals let in past 16 bits")
            << QStringList{"UPDATE GameStat SET GoalsScored = -20000 WHERE TeamNo = 1 AND "
                           "GameNo = 1 AND PlayerNo IN (1, 2)"}
            << "Hawks, game 1 against Lions: GoalsScored add up to -40000"
            << "Score: " << "2";
        // A player's goals over the season: game 1 as it stands, the team
        // view without that total.
        QTest::newRow("a player's goals past 16 bits over the games")
            << QStringList{"UPDATE GameStat SET Goals = 20000 WHERE TeamNo = 1 AND GameNo = 1 "
                           "AND PlayerNo = 1",
                           "INSERT INTO GameStat (TeamNo, GameNo, PlayerNo, Shots, Goals, "
                           "Blocks, Assists, ShotOnGoal, GoalsScored, GoalsBlocked, OverShot, "
                           "QtrPlayed, QtrAvailable) "
                           "VALUES (1, 3, 1, 0, 20000, 0, 0, 0, 0, 0, 0, 2, '1;1;1;1')"}
            << "Hawks, John Smith: Goals add up to 40000"
            << "Score: 20000-0" << "20000";
    }
    void wholeValuesSaidOncePerLoad() {
        QFETCH(QStringList, setup);
        QFETCH(QString, named);
        QFETCH(QString, score1);
        QFETCH(QString, total);
        test::TestDatabase db;
        TreeFixture();
        for (const QString& sql : setup) Exec(sql);
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QVERIFY2(p.asked.size() == 1, qPrintable(p.said()));
        QCOMPARE(p.asked[0].title, QString("Unreadable Statistics"));
        QVERIFY2(p.asked[0].text.contains(named), qPrintable(p.said()));
        QVERIFY(!f->NodeExists("G5T1"));
        for (int round = 0; round < 2; ++round) {
            click("G1T1");
            QCOMPARE(f->StatusPanelText(2), score1);
            QCOMPARE(f->findChild<QLabel*>("totlablevalue1")->text(), total);
            click("G2T1");
            QCOMPARE(f->StatusPanelText(2), QString("Score: 0-1"));
            click("Field2T1");
            click("Team1");
            if (named.startsWith("Hawks, John Smith")) QCOMPARE(f->TeamTotal(1), QString());
            click("E1T2");
        }
        QVERIFY2(p.asked.size() == 1, qPrintable(p.said()));
        click("Team2");
        click("Team1");
        QVERIFY2(p.asked.size() == 2, qPrintable(p.said()));
        QCOMPARE(p.asked[1].text, p.asked[0].text);
    }

    // A click in the player grid lists the player's games with a value that
    // cannot be read as an empty cell; the value is said once per load, with
    // the game view's, never at each click.
    void playerHistoryUnreadableSaidOncePerLoad_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("cell");
        const QVariant null(QMetaType::fromType<qlonglong>());
        QTest::newRow("goals NULL") << "Goals" << null << 4;
        QTest::newRow("goals 40000") << "Goals" << QVariant(40000) << 4;
        QTest::newRow("shots a word") << "Shots" << QVariant("many") << 3;
        QTest::newRow("periods 1e300") << "QtrPlayed" << QVariant(1e300) << 1;
        QTest::newRow("periods available not a list") << "QtrAvailable" << QVariant("1;x;1") << 2;
    }
    void playerHistoryUnreadableSaidOncePerLoad() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(int, cell);
        test::TestDatabase db;
        TreeFixture();
        Exec(QString("UPDATE GameStat SET %1 = ? WHERE TeamNo = 1 AND GameNo = 1 AND PlayerNo = 1")
                 .arg(column),
             {value});
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        int row = 0;
        for (int r = 1; r < f->MainGridRows(); ++r)
            if (f->MainGridRowData(r) == 1) row = r;
        QVERIFY(row > 0);
        const qsizetype atLoad = p.asked.size();
        QVERIFY2(atLoad <= 1, qPrintable(p.said()));
        for (int round = 0; round < 3; ++round) {
            f->MainGrid()->setCurrentCell(row - 1, 0);
            f->MainGrid_Click();
            QCOMPARE(f->PlayerDataGrid()->rowCount(), 2);  // games 1 and 2
            QCOMPARE(f->PlayerDataText(1, cell), QString());
            click("G2T1");
        }
        // Said at most once since the load, naming the player's game.
        QVERIFY2(p.asked.size() == 1, qPrintable(p.said()));
        QCOMPARE(p.asked[0].title, QString("Unreadable Statistics"));
        QVERIFY2(p.asked[0].text.contains("Hawks, game 1 against Lions, John Smith: " + column),
                 qPrintable(p.said()));
    }

    // A team whose number is no team number (past 16 bits, empty, text, a
    // fraction, 0) is left out with one message naming it; every other team
    // is in the tree and can be chosen.
    void teamNumberPastSixteenBits_data() {
        QTest::addColumn<QVariant>("teamNo");
        QTest::addColumn<QString>("named");
        QTest::newRow("40000") << QVariant(40000) << "Teams row with TeamNo 40000 (Owls";
        QTest::newRow("-40000") << QVariant(-40000) << "Teams row with TeamNo -40000 (Owls";
        QTest::newRow("1e300") << QVariant(1e300)
                               << "Teams row with TeamNo 1.0000000000000001e+300 (Owls";
        // Numbers that once read as another: NULL and text as team 0, a
        // fraction rounded onto team 2, whose node the tree then refused.
        QTest::newRow("NULL") << QVariant() << "Teams row with TeamNo (empty) (Owls";
        QTest::newRow("text") << QVariant("abc") << "Teams row with TeamNo \"abc\" (Owls";
        QTest::newRow("2.4") << QVariant(2.4) << "Teams row with TeamNo 2.3999999999999999 (Owls";
        QTest::newRow("0") << QVariant(0) << "Teams row with TeamNo 0 (Owls";
    }
    void teamNumberPastSixteenBits() {
        QFETCH(QVariant, teamNo);
        QFETCH(QString, named);
        test::TestDatabase db;
        TreeFixture();
        // The bad team starts first: every team after it in the list counts.
        Fixture::team(9, "Owls", {{"StartDate", "2020-01-01"}});
        Exec("UPDATE Teams SET TeamNo = ? WHERE TeamNo = 9", {teamNo});
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].icon, MsgIcon::Warning);
        QVERIFY2(p.asked[0].text.contains(named), qPrintable(p.asked[0].text));
        KeyedTreeWidget* t = f->TeamTree();
        QCOMPARE(t->topLevelItemCount(), 2);
        QVERIFY(f->NodeExists("Team1"));
        QVERIFY(f->NodeExists("Team2"));
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        click("G2T1");
        QCOMPARE(f->selection().GameNo, qint16(2));
        click("Team2");
        QCOMPARE(f->selection().TeamNo, qint16(2));
        QCOMPARE(p.asked.size(), 1);
        // The tree built again (a team saved, the options closed) says
        // nothing more of the same row; the team is still left out.
        for (int rebuild = 0; rebuild < 2; ++rebuild) {
            f->SetTeamTabs();
            QCOMPARE(f->TeamTree()->topLevelItemCount(), 2);
        }
        QCOMPARE(p.asked.size(), 1);
    }

    // An opponent's name of 100,000 characters: the tree shows its start
    // with an ellipsis, at once; a name of ordinary length shows whole.
    void longOpponentNameInTheTree() {
        test::TestDatabase db;
        TreeFixture();
        const QString name = QString("Lions of the North ").repeated(5300).left(100000);
        const QString fair = QString("x").repeated(255);
        Exec("UPDATE Opponent SET OpponentName = ? WHERE TeamNo = 1 AND OpponentNo = 2", {name});
        Exec("UPDATE Opponent SET OpponentName = ? WHERE TeamNo = 1 AND OpponentNo = 3", {fair});
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Each step laid the whole name out: about a second for these.
        QElapsedTimer clock;
        clock.start();
        click("G1T1");
        click("G3T1");
        click("R2001T1");
        f->TeamTree()->resizeColumnToContents(0);
        f->grab();
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
        const QString shown = f->NodeText("G1T1");
        QCOMPARE(shown, name.left(254) + QChar(0x2026));
        QCOMPARE(f->NodeText("R2001T1"), shown);
        QCOMPARE(f->NodeText("G2T1"), fair);  // whole
        QCOMPARE(f->StatusPanelText(1), "Opponent: " + shown);
        QCOMPARE(p.asked.size(), 0);
        f->grab().save(test::ShotsDir("tree") + "long-opponent-name.png");
    }
};

QTEST_MAIN(TstTeamTree)
#include "tst_teamtree.moc"
