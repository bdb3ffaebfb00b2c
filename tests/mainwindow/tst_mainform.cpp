// The main window itself: what it holds when it is created, the layout it
// applies, team loading, the status panels, the player items and closing.
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "commands/commandregistry.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/settings.h"
#include "foundation/database/treekeys.h"
#include "foundation/errors.h"
#include "mainformtest.h"
#include "mainwindow/qtcommands.h"
#include "scriptedprompts.h"
#include "teams/teaminfodialog.h"
#include "teams/teampageswidget.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

class TstMainForm : public QObject {
    Q_OBJECT

    MainWindow* f = nullptr;
    QLabel* label(const QString& name) { return f->findChild<QLabel*>(name); }
    QAction* item(const QString& name) { return f->findChild<QAction*>(name); }
    std::optional<bool> asked(EnableGroup group) { return f->Commands()->groupRequested(group); }
    // Selects the node and runs its click, as a click on it does.
    void chooseNode(const QString& key) {
        f->SelectNode(key);
        f->TeamTree_NodeClick(key);
    }

private slots:
    void initTestCase() {
        test::InitTestEnvironment();
        RegisterAllCommands();  // as the program does at start-up
    }
    void init() { test::ResetState(); }
    void cleanup() {
        test::CloseMainForm();
        f = nullptr;
    }

    void createdWindow() {
        test::TestDatabase db;
        Fixture::standard();
        ScopedScriptedPrompts p;
        f = MainWindow::instance();
        QCOMPARE(f->objectName(), QString("MainForm"));
        QCOMPARE(f->windowTitle(), QString("Corvane"));
        QCOMPARE(TheMainView(), static_cast<MainView*>(f));
        QCOMPARE(MainWindow::instance(), f);  // one instance
        // The pop-up menus are kept out of the menu bar.
        QStringList bar;
        for (QAction* a : f->menuBar()->actions())
            if (a->isVisible()) bar << a->objectName();
        QCOMPARE(bar, (QStringList{"FileMnu", "DataMnu", "GameMnu", "PlayerMnu", "ToolsMnu",
                                   "HelpMnu"}));
        for (const char* name : {"GridMnu", "TreeTeamMnu", "TreeGameMnu", "TreeTournyMnu"})
            QVERIFY(f->PopupMenu(name) != nullptr);
        // Grid headers and widths.
        QCOMPARE(f->MainGridText(0, 0), QString("Player"));
        QCOMPARE(f->MainGridText(0, 10), QString("OverShot"));
        QCOMPARE(f->MainGridText(0, 6), QString());
        QCOMPARE(f->PlayerDataText(0, 5), QString("Blks/Stls"));
        QCOMPARE(f->MainGrid()->columnWidth(0), f->Px(1700));
        QCOMPARE(f->MainGrid()->columnWidth(6), f->Px(80));
        QCOMPARE(f->PlayerDataGrid()->columnWidth(1), f->Px(620));
        // Totals side by side, each value under its caption.
        const int lefts[8] = {4000, 4795, 5590, 6385, 7300, 8095, 8890, 9685};
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(f->Layout().Totlbl[i].left, lefts[i]);
            QCOMPARE(label(QString("totlablevalue%1").arg(i))->x(), f->Px(lefts[i]));
            // Each caption whole, over its value.
            QLabel* caption = label(QString("Totlbl%1").arg(i));
            QLabel* value = label(QString("totlablevalue%1").arg(i));
            QCOMPARE(caption->x(), value->x());
            const QRect text = caption->fontMetrics().boundingRect(
                QRect(0, 0, caption->width(), 1000), Qt::TextWordWrap | Qt::AlignHCenter,
                caption->text());
            QVERIFY2(text.width() <= caption->width() && text.height() <= caption->height(),
                     qPrintable(caption->text()));
            QVERIFY(caption->geometry().bottom() <= value->y());  // twips rounded to pixels
        }
        QCOMPARE(label("Totlbl4")->text(), QString("Shots on Goal"));
        QCOMPARE(label("Label1")->text(), QString("Team Totals:"));
        // The window's toolbar is the command set's, with its Print list.
        QCOMPARE(f->findChildren<QToolBar*>().size(), 1);
        QVERIFY(f->findChild<QToolButton*>("MainTB_PrintButton"));
        QVERIFY(f->PrintEntry("GamePrintStatSheet"));
        QCOMPARE(f->PrintEntry("GamePrintStatSheet")->objectName(),
                 QString("MainTB_Print_GamePrintStatSheet"));
        // Initial states: what this program opens is enabled; the items that
        // start disabled and those whose windows are not built are not.
        for (const char* name : {"DataEditTeam", "TeamModTeams", "ToolsCfg", "HelpAbout",
                                 "FileCheckUpdates", "FileExit", "HelpMain"})
            QVERIFY2(item(name)->isEnabled(), name);
        for (const char* name : {"mGameNotes", "FilePreviewSheet", "FilePrintSheet",
                                 "mGameSendResults", "DataUpdatePlayer", "GrdUpdatePlayer"})
            QVERIFY2(!item(name)->isEnabled(), name);
        QCOMPARE(p.asked.size(), 0);  // a never-set logo opens quietly
    }

    void logo() {
        test::TestDatabase db;
        Fixture::standard();
        ScopedScriptedPrompts p;
        const QString gif = test::TestDir() + "/logo.png";
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        QVERIFY(img.save(gif));
        CreateRegKey(DefaultSettingsKeyPath);
        SetRegSetting(DefaultSettingsKeyPath, "TeamLogo", gif);
        f = test::OpenMainForm();
        auto* logo = label("MainGif");
        QVERIFY(logo->movie() || !logo->pixmap().isNull());
        f->ShowTeamLogo(test::TestDir() + "/missing.gif");
        QVERIFY(!logo->movie());
        QVERIFY(logo->pixmap().isNull());
        QCOMPARE(p.asked.size(), 0);
        SetRegSetting(DefaultSettingsKeyPath, "TeamLogo", "0");
    }

    void statusPanels() {
        test::TestDatabase db;
        ScopedScriptedPrompts p;
        f = MainWindow::instance();
        QCOMPARE(f->StatusPanelCount(), 1);
        f->ConfigureMainStatus();
        QCOMPARE(f->StatusPanelCount(), 5);
        const QStringList texts{"Opponent:", "Score:", "Record: 0 - 0 - 0", "Point Total: 0",
                                "Players: "};
        const QStringList tips{"", "Score of Selected Game", "Win/Loss Record",
                               "Point Total for Standings", "Player Count"};
        const QList<QLabel*> panels = f->statusBar()->findChildren<QLabel*>();
        for (int i = 1; i <= 5; ++i) {
            QCOMPARE(f->StatusPanelText(i), texts[i - 1]);
            auto* panel = f->statusBar()->findChild<QLabel*>(QString("MainStatusPanel%1").arg(i));
            QVERIFY(panel);
            QCOMPARE(panel->toolTip(), tips[i - 1]);
        }
        QCOMPARE(f->statusBar()->findChild<QLabel*>("MainStatusPanel1")->width(), f->Px(2880));
        QCOMPARE(f->statusBar()->findChild<QLabel*>("MainStatusPanel2")->width(), f->Px(2160));
        f->UpdateStatusBar(4, "Point Total:11");
        QCOMPARE(f->StatusPanelText(4), QString("Point Total:11"));
        QCOMPARE(p.asked.size(), 0);
        f->UpdateStatusBar(6, "nowhere");
        QCOMPARE(p.asked.size(), 1);
        QVERIFY(p.asked[0].text.contains("UpdateStatusBar"));
        QVERIFY(CallStack.isEmpty());
    }

    void loadTeam() {
        test::TestDatabase db;
        Fixture::standard();
        Exec(
            "UPDATE Teams SET PointValue = '3;1;0;9', ManageFees = 1, WebSite = "
            "'http://x.example', "
            "TournamentPlay = 1 WHERE TeamNo = 1");
        Exec("UPDATE Player SET BirthDate = '2016-07-31' WHERE TeamNo = 1 AND PlayerNo = 3");
        Exec("UPDATE Player SET AmountPaid = 40 WHERE TeamNo = 1 AND PlayerNo = 2");
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        QCOMPARE(GetRegSetting(DefaultSettingsKeyPath, "TeamTabNo"), QString("1"));
        QCOMPARE(f->selection().TeamNo, qint16(1));
        QCOMPARE(f->selection().Team.WinPoints, qint16(3));
        QCOMPARE(f->selection().Team.TiePoints, qint16(1));
        QCOMPARE(f->selection().Team.LossPoints, qint16(0));
        QCOMPARE(f->selection().Team.NumberOfGames, qint16(3));
        QCOMPARE(f->selection().Team.Periods, qint16(4));
        QCOMPARE(f->MainGridRows(), 7);
        QCOMPARE(f->MainGridText(1, 0), QString("Garcia,Ana (2)"));
        QCOMPARE(f->MainGridRowData(1), 2);
        QCOMPARE(f->MainGridText(6, 0), QString("Smith,John (1)"));
        QCOMPARE(f->MainGridRowData(6), 1);
        QCOMPARE(f->MainGridCellColor(1, 0), f->palette().button().color());  // paid
        QCOMPARE(f->MainGridCellColor(4, 0),
                 QColor(255, 0, 0));  // O'Brien, born before the cut-off
        QCOMPARE(f->MainGridCellColor(6, 0), QColor(0, 255, 0));  // Smith, nothing paid
        QCOMPARE(f->StatusPanelText(5), QString("Player Count: 6"));
        QVERIFY(item("ViewFees")->isVisible());
        QVERIFY(item("mDataStandings")->isEnabled());
        QVERIFY(f->ToolbarButton("TeamStandings")->isEnabled());
        // The tournament submenu is asked for; it stays greyed while none of
        // its entries can run.
        QCOMPARE(item("DataTournamentMnu")->isEnabled(),
                 item("DataSetTournament")->isEnabled() || item("DataModTournament")->isEnabled());
        QCOMPARE(asked(EnableGroup::TournamentPlay), true);
        QCOMPARE(asked(EnableGroup::TournamentNode), true);
        QCOMPARE(f->selection().GameNo, qint16(0));
        QCOMPARE(f->selection().PlayerNo, qint16(0));
        QCOMPARE(asked(EnableGroup::PlayerChosen), false);
        QCOMPARE(asked(EnableGroup::PlayerAndGame), false);
        // Sized for six players.
        const int r = f->GridRowHeight();
        QCOMPARE(f->Layout().MainGrid.height, r * 7 + 100);
        QCOMPARE(f->MainGrid()->height(), f->Px(r * 7 + 100));
        // The designed widths, each column widened where its heading needs it.
        QVERIFY(f->Layout().columnWidthSum >= 8374);

        // Team 2: no fees, no web site, no tournaments, two players.
        f->LoadTeam(2);
        QCOMPARE(f->selection().TeamNo, qint16(2));
        QCOMPARE(f->selection().Team.WinPoints, qint16(2));
        QVERIFY(!item("ViewFees")->isVisible());
        QVERIFY(!item("mDataStandings")->isEnabled());
        QVERIFY(!f->ToolbarButton("TeamStandings")->isEnabled());
        QVERIFY(!item("DataTournamentMnu")->isEnabled());
        QCOMPARE(asked(EnableGroup::TournamentPlay), false);
        QCOMPARE(asked(EnableGroup::TournamentNode), false);
        QCOMPARE(f->MainGridRows(), 3);
        QCOMPARE(f->MainGridCellColor(1, 0), f->palette().button().color());
        QCOMPARE(f->StatusPanelText(5), QString("Player Count: 2"));
        QCOMPARE(GetRegSetting(DefaultSettingsKeyPath, "TeamTabNo"), QString("2"));

        // A team without a Teams row is no error: the settings stay, the
        // setting names it all the same.
        f->LoadTeam(9);
        QCOMPARE(f->selection().TeamNo, qint16(9));
        QCOMPARE(f->selection().Team.WinPoints, qint16(2));
        QCOMPARE(f->MainGridRows(), 2);
        QCOMPARE(f->StatusPanelText(5), QString("Player Count: 0"));
        QCOMPARE(GetRegSetting(DefaultSettingsKeyPath, "TeamTabNo"), QString("9"));
        QCOMPARE(p.asked.size(), 0);
    }

    void loadTeamWithoutPlayers() {
        test::TestDatabase db;
        Fixture::team(3, "Owls");
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(3);
        QCOMPARE(f->MainGridRows(), 2);
        QCOMPARE(f->MainGridRowData(1), 0);
        QCOMPARE(f->MainGridText(1, 0), QString());
        QCOMPARE(f->StatusPanelText(5), QString("Player Count: 0"));
        QCOMPARE(f->RowsLaidOut(), qint16(11));
        // The empty row stands for nobody: no share, no statistics.
        for (int c = 1; c < f->MainGrid()->columnCount(); ++c)
            QVERIFY2(f->MainGridText(1, c).isEmpty(), qPrintable(f->MainGridText(1, c)));
        // A click on the empty row still chooses "player 0" and the player items.
        // (Player 5, chosen in the line-up window, is chosen before the click.)
        const Command taken{Effect::LineupPlayerTaken, Check::None, false, {}};
        CommandCall fromLineup{taken, nullptr, f->selection()};
        fromLineup.selection.PlayerNo = 5;
        QVERIFY(RunOpener(fromLineup));
        QCOMPARE(f->selection().PlayerNo, qint16(5));
        f->MainGrid()->setCurrentCell(0, 0);
        f->MainGrid_Click();
        QCOMPARE(f->selection().PlayerNo, qint16(0));
        QCOMPARE(asked(EnableGroup::PlayerChosen), true);
    }

    // Points stored before the editor checked them do not keep the team from
    // loading: it loads with a win 2, a tie 1 and a loss 0, and the coach is
    // told once which team to mend.
    void badPointsStillLoadTheTeam_data() {
        QTest::addColumn<QString>("pointValue");
        QTest::newRow("two point values") << "3;1";
        QTest::newRow("point value not a number") << "a;b;c";
    }
    void badPointsStillLoadTheTeam() {
        QFETCH(QString, pointValue);
        test::TestDatabase db;
        Fixture::standard();
        Fixture::team(3, "Owls",
                      {{"PointValue", pointValue}, {"Periods", 2}, {"NumberOfGames", 9}});
        Fixture::player(3, 1, "Zed", "Zoe");
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        chooseNode(GameNodeKey(2, 1));
        QCOMPARE(f->selection().GameNo, qint16(2));
        p.clear();
        f->LoadTeam(3);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Team Points"));
        QCOMPARE(p.asked[0].text,
                 "The points for a win, tie and loss stored for team 3 (\"" + pointValue +
                     "\") are not whole numbers.\rA win counts 2, a tie 1 and a loss 0 until they "
                     "are corrected in Team Information.");
        QCOMPARE(f->selection().TeamNo, qint16(3));
        QCOMPARE(f->selection().GameNo, qint16(0));
        QCOMPARE(f->selection().Team.NumberOfGames, qint16(9));
        QCOMPARE(f->selection().Team.Periods, qint16(2));
        QCOMPARE(f->selection().Team.WinPoints, qint16(2));
        QCOMPARE(f->selection().Team.TiePoints, qint16(1));
        QCOMPARE(f->selection().Team.LossPoints, qint16(0));
        QCOMPARE(f->MainGridRows(), 2);
        QCOMPARE(f->StatusPanelText(5), QString("Player Count: 1"));
        // told once, not at every load
        f->LoadTeam(3);
        QCOMPARE(p.asked.size(), 1);
    }

    // A team that cannot load at all (its row cannot be read) leaves the team
    // before shown. A setting that cannot be used no longer stops the load
    // (tests/teams/tst_badteamsettings).
    void badTeamKeepsTheTeamBefore() {
        test::TestDatabase db;
        Fixture::standard();
        Fixture::team(3, "Owls", {{"Periods", 2}, {"NumberOfGames", 9}});
        Fixture::player(3, 1, "Zed", "Zoe");
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        chooseNode(GameNodeKey(2, 1));
        QCOMPARE(f->selection().GameNo, qint16(2));
        p.clear();
        Exec("ALTER TABLE Teams RENAME TO TeamsGone");
        f->LoadTeam(3);
        QCOMPARE(p.asked.size(), 1);
        QVERIFY(p.asked[0].text.contains("LoadTeam"));
        QCOMPARE(f->selection().TeamNo, qint16(1));
        // nothing of team 3 was taken over
        QCOMPARE(f->selection().Team.NumberOfGames, qint16(3));
        QCOMPARE(f->selection().Team.Periods, qint16(4));
        QCOMPARE(f->selection().GameNo, qint16(2));
        QCOMPARE(f->MainGridRows(), 7);
        QCOMPARE(f->StatusPanelText(5), QString("Player Count: 6"));
    }

    void playerWithoutBirthDateIsListed() {
        test::TestDatabase db;
        Fixture::team(1, "Hawks");
        Fixture::player(1, 1, "Adams", "Al");
        Fixture::player(1, 2, "Baker", "Bo", {{"BirthDate", QVariant()}});
        Fixture::player(1, 3, "Cole", "Cy", {{"BirthDate", QDate(2015, 1, 1)}});
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        QCOMPARE(f->MainGridRows(), 4);
        QCOMPARE(f->MainGridText(2, 0), QString("Baker,Bo (2)"));
        QCOMPARE(f->MainGridCellColor(2, 0), f->palette().button().color());
        QCOMPARE(f->MainGridCellColor(3, 0), QColor(255, 0, 0));
        QCOMPARE(f->selection().PlayerNo, qint16(0));
        for (const auto& a : p.asked) QVERIFY2(!a.text.contains("LoadTeam"), qPrintable(a.text));
    }

    void playerMenus_data() {
        QTest::addColumn<int>("gameNo");
        QTest::addColumn<bool>("update");
        QTest::newRow("team view") << 0 << false;
        QTest::newRow("single game") << 3 << true;
        QTest::newRow("tournament") << 2000 << false;
        QTest::newRow("tournament round") << 2001 << true;
    }
    void playerMenus() {
        QFETCH(int, gameNo);
        QFETCH(bool, update);
        test::TestDatabase db;
        Fixture::standard();
        // Team 1 plays tournament 2 (game 2000), its rounds games 2001 on.
        Exec("UPDATE Teams SET TournamentPlay = 1 WHERE TeamNo = 1");
        Fixture::tournament(1, 2, "Fall Cup", 4, QDate(2026, 10, 3));
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        // The team, game, tournament or round is chosen in the tree.
        chooseNode(gameNo == 0     ? TeamNodeKey(1)
                   : gameNo < 1000 ? GameNodeKey(gameNo, 1)
                   : gameNo % 1000 ? RoundNodeKey(gameNo, 1)
                                   : TournamentNodeKey(1, gameNo / 1000));
        QCOMPARE(f->selection().GameNo, qint16(gameNo));
        // The statistics dialog follows a chosen player of a single game
        // (or tournament round); the player printouts follow the chosen player.
        const QStringList items{"DataUpdatePlayer", "GrdUpdatePlayer"};
        const QStringList notes{
            "FilePreviewNotes",  "FilePrintNotes",  "MainTB_Print_PlayerPrintNotes",
            "FilePreviewPlayer", "FilePrintPlayer", "MainTB_Print_PlayerPrintStats"};
        f->EnablePlayerMenus();
        QCOMPARE(asked(EnableGroup::PlayerAndGame), update);
        QCOMPARE(asked(EnableGroup::PlayerChosen), true);
        for (const QString& n : items) QVERIFY2(item(n)->isEnabled() == update, qPrintable(n));
        for (const QString& n : notes) QVERIFY2(item(n)->isEnabled(), qPrintable(n));
        f->DisablePlayerMenus();
        QCOMPARE(asked(EnableGroup::PlayerAndGame), false);
        QCOMPARE(asked(EnableGroup::PlayerChosen), false);
        for (const QString& n : items + notes) QVERIFY2(!item(n)->isEnabled(), qPrintable(n));
    }

    void gameCommands_data() {
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("send");
        QTest::addColumn<bool>("sendAsked");
        QTest::newRow("single game, results sent") << true << true << true;
        QTest::newRow("single game, no result address") << true << false << false;
        QTest::newRow("no single game") << false << true << false;
    }
    void gameCommands() {
        QFETCH(bool, single);
        QFETCH(bool, send);
        QFETCH(bool, sendAsked);
        test::TestDatabase db;
        Fixture::standard();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->EnableGameCommands(single, send);
        QCOMPARE(asked(EnableGroup::SingleGame), single);
        QCOMPARE(asked(EnableGroup::SendResults), sendAsked);
        // The line-up, rescheduling, deleting, the game notes, the statistics
        // dialog and the blank statistics sheet follow the single game, the
        // result e-mail the result address.
        for (const char* name :
             {"DataSetupGame", "MainTB_GameLineUp", "GameReschedule", "GameDelGame", "mGameNotes",
              "MainTB_GameNotes", "FilePreviewSheet", "FilePrintSheet", "MainTB_GameStats",
              "MainTB_Print_GamePrintStatSheet"})
            QVERIFY2(item(name)->isEnabled() == single, name);
        QCOMPARE(item("mGameSendResults")->isEnabled(), sendAsked);
    }

    void gridsThroughTheView() {
        test::TestDatabase db;
        Fixture::standard();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        // A game table goes to the rows of its players, found by PlayerNo.
        const int row = 1;  // Garcia, player 2, in grid row 1
        QCOMPARE(f->MainGridRowData(row), 2);
        QStringList texts(int(GameTableColumns.size()));
        texts[2] = "4";  // column 3, goals
        GameTable table{{GameTableRow{2, texts}}, QStringList(8, "0")};
        table.Totals[7] = "12";
        int writes = 0;
        connect(f->MainGrid()->model(), &QAbstractItemModel::dataChanged, f, [&] { ++writes; });
        f->showGameTable(table);
        QCOMPARE(f->MainGridText(row, 3), QString("4"));
        QCOMPARE(label("totlablevalue7")->text(), QString("12"));
        QVERIFY(writes > 0);
        // Shown again, it redraws nothing; a table that stopped before its
        // end leaves the other rows and the totals as they were.
        writes = 0;
        f->showGameTable(table);
        QCOMPARE(writes, 0);
        texts[2] = "5";
        f->showGameTable(GameTable{{GameTableRow{2, texts}}, {}});
        QCOMPARE(writes, 1);
        QCOMPARE(f->MainGridText(row, 3), QString("5"));
        QCOMPARE(label("totlablevalue7")->text(), QString("12"));
        QCOMPARE(f->MainGridText(2, 3), QString());
        // A player's history under his label; a separator on white, a
        // shorter listing after it keeping nothing of it.
        QStringList line(HistoryColumns), separator(HistoryColumns);
        line[0] = "Lions";
        line[1] = "3";
        separator[0] = "Tournament";
        f->showPlayerHistory("Smith, John",
                             {HistoryLine{separator, true}, HistoryLine{line}, HistoryLine{line}});
        QCOMPARE(label("lblPlayer")->text(), QString("Smith, John"));
        QCOMPARE(f->PlayerDataGrid()->rowCount(), 3);
        QCOMPARE(f->PlayerDataText(1, 0), QString("Tournament"));
        QCOMPARE(f->PlayerDataText(1, 1), QString());
        QCOMPARE(f->PlayerDataGrid()->item(0, 0)->background().color(), HistorySeparatorColor);
        f->showPlayerHistory("Garcia, Ana", {HistoryLine{line}});
        QCOMPARE(f->PlayerDataGrid()->rowCount(), 1);
        QCOMPARE(f->PlayerDataText(1, 0), QString("Lions"));
        QCOMPARE(f->PlayerDataText(1, 1), QString("3"));
        QCOMPARE(f->PlayerDataGrid()->item(0, 0)->background().style(), Qt::NoBrush);
        f->showPlayerHistory("Garcia, Ana", {});  // no game: one empty line
        QCOMPARE(f->PlayerDataGrid()->rowCount(), 1);
        QCOMPARE(f->PlayerDataText(1, 0), QString());
        QCOMPARE(f->PlayerDataText(1, 1), QString());
        // A click on a player's row shows his games under his name as the
        // grid shows it.
        f->MainGrid()->setCurrentCell(row - 1, 0);
        f->MainGrid_Click();
        QCOMPARE(label("lblPlayer")->text(), f->MainGridText(row, 0));
        QCOMPARE(label("lblPlayer")->text(), QString("Garcia,Ana (2)"));
        // Loading a team clears the label and the game rows.
        f->LoadTeam(1);
        QCOMPARE(label("lblPlayer")->text(), QString());
        QCOMPARE(f->PlayerDataGrid()->rowCount(), 1);
        QCOMPARE(f->PlayerDataText(1, 0), QString());
    }

    void splitterBars() {
        test::TestDatabase db;
        Fixture::standard();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        auto* bar = f->findChild<QWidget*>("VerticalSep");
        const int gridLeft = f->Layout().MainGrid.left;
        const int gridX = f->MainGrid()->x();
        const int treeW = f->TeamTree()->width();
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(1, 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(41, 5), bar->mapToGlobal(QPointF(41, 5)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(41, 5));
        QCOMPARE(f->Layout().MainGrid.left, gridLeft + f->Tw(41));
        QVERIFY(f->MainGrid()->x() > gridX);
        QVERIFY(f->TeamTree()->width() > treeW);
        // A move with the right button does nothing.
        const auto before = f->Layout().MainGrid;
        QMouseEvent right(QEvent::MouseMove, QPointF(41, 5), bar->mapToGlobal(QPointF(41, 5)),
                          Qt::NoButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &right);
        QCOMPARE(f->Layout().MainGrid, before);
    }

    void closeTakesEveryWindow() {
        test::TestDatabase db;
        Fixture::standard();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        // A window that keeps its work, and one that goes when asked.
        struct Stubborn : QWidget {
            int asked = 0;
            bool keep = true;
            void closeEvent(QCloseEvent* e) override {
                ++asked;
                if (keep) e->ignore();
            }
        };
        auto* stubborn = new Stubborn;
        stubborn->show();
        QPointer<QWidget> other = new QWidget;
        other->setAttribute(Qt::WA_DeleteOnClose);
        other->show();
        QAction* exit = item("FileExit");
        QVERIFY(exit->isEnabled());
        // It stops the exit: the main window and the stubborn one stay open.
        exit->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(MainWindow::exists());
        QVERIFY(f->isVisible());
        QCOMPARE(TheMainView(), static_cast<MainView*>(f));
        QCOMPARE(stubborn->asked, 1);
        QVERIFY(stubborn->isVisible());
        // The close box stops the same way.
        QVERIFY(!f->close());
        QCOMPARE(stubborn->asked, 2);
        QVERIFY(MainWindow::exists());
        QVERIFY(stubborn->isVisible());
        // Once it lets go, everything goes.
        stubborn->keep = false;
        exit->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!MainWindow::exists());
        QCOMPARE(TheMainView(), nullptr);
        QVERIFY(other.isNull());
        QCOMPARE(stubborn->asked, 3);
        QVERIFY(!stubborn->isVisible());
        delete stubborn;
        bool traced = false;
        for (const auto& a : p.asked) traced |= a.text.contains("Form_QueryUnload");
        QVERIFY(!traced);
    }

    // The coach resizes or maximises the window: the grids take the width,
    // share the height with the tree, and the totals follow the bottom edge.
    void growsWithTheWindow_data() {
        QTest::addColumn<int>("dw");
        QTest::addColumn<int>("dh");
        QTest::addColumn<bool>("maximise");
        QTest::newRow("larger") << 300 << 200 << false;
        QTest::newRow("wider only") << 250 << 0 << false;
        QTest::newRow("taller only") << 0 << 180 << false;
        QTest::newRow("smaller") << -50 << -50 << false;
        QTest::newRow("maximised") << 0 << 0 << true;
    }
    void growsWithTheWindow() {
        QFETCH(int, dw);
        QFETCH(int, dh);
        QFETCH(bool, maximise);
        test::TestDatabase db;
        Fixture::standard();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Room to grow and to shrink on the small test screen.
        f->resize(f->minimumSize() + QSize(60, 60));
        QCoreApplication::processEvents();
        struct Shape {
            QRect grid, data, tree, total, value, label1, logo;
        };
        auto shape = [&] {
            return Shape{f->MainGrid()->geometry(),           f->PlayerDataGrid()->geometry(),
                         f->TeamTree()->geometry(),           label("Totlbl0")->geometry(),
                         label("totlablevalue0")->geometry(), label("Label1")->geometry(),
                         label("MainGif")->geometry()};
        };
        const Shape before = shape();
        const QSize sizeBefore = f->size();
        if (maximise) {
            f->showMaximized();
            QTRY_VERIFY(f->isMaximized() && f->size() != sizeBefore);
            dw = f->width() - sizeBefore.width();
            dh = f->height() - sizeBefore.height();
            QVERIFY(dw > 0 || dh > 0);
        } else {
            f->resize(sizeBefore + QSize(dw, dh));
        }
        QCoreApplication::processEvents();
        const Shape after = shape();
        auto near = [](int a, int b) { return qAbs(a - b) <= 2; };
        QVERIFY2(near(after.grid.width() - before.grid.width(), dw), "player grid width");
        QVERIFY2(near(after.data.width() - before.data.width(), dw), "game rows width");
        QVERIFY2(near(after.grid.height() + after.data.height() -
                          (before.grid.height() + before.data.height()),
                      dh),
                 "the grids share the height");
        QVERIFY2(qAbs(after.grid.height() - before.grid.height() -
                      (after.data.height() - before.data.height())) <= 2,
                 "each grid takes half");
        QVERIFY2(near(after.tree.height() - before.tree.height(), dh), "tree height");
        QCOMPARE(after.tree.width(), before.tree.width());
        QVERIFY2(near(after.total.y() - before.total.y(), dh), "totals follow the bottom edge");
        QVERIFY2(near(after.value.y() - before.value.y(), dh), "values under their captions");
        QVERIFY2(near(after.label1.y() - before.label1.y(), dh), "Team Totals follows");
        QCOMPARE(after.grid.x(), before.grid.x());
        // Nothing leaves the window: the logo ends above the status bar.
        QVERIFY(after.logo.bottom() < f->centralWidget()->height());
        QVERIFY(after.value.bottom() < f->centralWidget()->height());
        QVERIFY(after.grid.right() < f->centralWidget()->width());

        // Another team keeps the coach's size and fills it.
        const QSize coachSize = f->size();
        f->LoadTeam(2);
        QCoreApplication::processEvents();
        QCOMPARE(f->size(), coachSize);
        QVERIFY(near(f->MainGrid()->width(), after.grid.width()));
        QCOMPARE(p.asked.size(), 0);
    }

    // At the size it opens with, no heading, caption or panel text is cut
    // in the fonts the program is shipped with.
    void nothingCutAtOpening() {
        test::TestDatabase db;
        Fixture::standard();
        Fixture::team(3, "Thunder U10",
                      {{"AgeDivision", "U10"}, {"Sex", "B"}, {"Season", "Fall 2025"}});
        Fixture::team(4, "Riverside Wanderers Premier",
                      {{"AgeDivision", "U14"}, {"Sex", "G"}, {"Season", "Spring 2026"}});
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCOMPARE(f->height() <= f->screen()->availableGeometry().height(), true);
        for (QTableWidget* grid : {f->MainGrid(), f->PlayerDataGrid()}) {
            QHeaderView* header = grid->horizontalHeader();
            const QFontMetrics fm(header->font());
            const int margin =
                2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QString text = grid->horizontalHeaderItem(c)->text();
                QVERIFY2(fm.horizontalAdvance(text) + margin <= grid->columnWidth(c),
                         qPrintable(grid->objectName() + ": " + text));
            }
        }
        // Every team caption whole in the tree, without scrolling.
        KeyedTreeWidget* tree = f->TeamTree();
        QVERIFY(tree->topLevelItemCount() >= 4);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = tree->topLevelItem(i);
            const QRect r = tree->visualItemRect(item);
            const int textRight = r.left() + tree->iconSize().width() +
                                  tree->fontMetrics().horizontalAdvance(item->text(0));
            QVERIFY2(textRight <= tree->viewport()->width(), qPrintable(item->text(0)));
        }
        QCOMPARE(tree->horizontalScrollBar()->maximum(), 0);
        // The labels and the status panels hold their texts.
        for (QLabel* l : f->findChildren<QLabel*>()) {
            if (l->text().isEmpty() || l->wordWrap() || !l->isVisible()) continue;
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width(),
                     qPrintable(l->objectName() + ": " + l->text()));
        }
    }

    // With no team to show (none yet, or the remembered one deleted) the
    // window opens at its full size, not as a strip of toolbar.
    void noTeamOpensTheWholeWindow() {
        test::TestDatabase db;
        Fixture::standard();
        ScopedScriptedPrompts p;
        App.SettingsKeyPath = QLatin1String(DefaultSettingsKeyPath);
        f = MainWindow::instance();
        f->ConfigureMainStatus();
        f->SetTeamTabs();
        f->ChooseTeam(9);  // remembered, since deleted: no node to load
        QCOMPARE(f->selection().TeamNo, qint16(9));
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCOMPARE(f->selection().TeamNo, qint16(0));  // no team chosen
        QCOMPARE(f->Commands()->groupRequested(EnableGroup::TeamWebsite), false);
        QCOMPARE(f->RowsLaidOut(), qint16(11));
        const int row = f->MainGrid()->verticalHeader()->defaultSectionSize();
        QVERIFY2(f->height() > 300 && f->width() > 600,
                 qPrintable(QString("%1 x %2").arg(f->width()).arg(f->height())));
        QVERIFY(f->MainGrid()->height() >= row * 5);
        QVERIFY(f->PlayerDataGrid()->height() >= row * 5);
        QVERIFY(f->TeamTree()->height() > f->MainGrid()->height());
        QCOMPARE(f->MainGridText(1, 0), QString());
        QCOMPARE(p.asked.size(), 0);
    }

    // The team editor deletes the team the main window shows: the window
    // moves on to the team the editor shows next, and shows no team when
    // the last one goes.
    void deletingTheShownTeam() {
        test::TestDatabase db;
        Fixture::standard();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(2);
        QCOMPARE(f->MainGridRows(), 3);
        {
            TeamInfoDialog editor(f->selection(), f);
            QCOMPARE(editor.lblTeamNo->text(), QString("2"));
            editor.TeamDelete->trigger();  // Yes, the first button
        }
        QCOMPARE(f->selection().TeamNo, qint16(1));
        QCOMPARE(f->SelectedNodeKey(), QString("Team1"));
        QVERIFY(!f->NodeExists("Team2"));
        QCOMPARE(f->MainGridRows(), 7);  // team 1's six players
        QCOMPARE(f->MainGridText(6, 0), QString("Smith,John (1)"));
        QCOMPARE(GetRegSetting(DefaultSettingsKeyPath, "TeamTabNo"), QString("1"));
        {
            TeamInfoDialog editor(f->selection(), f);
            editor.TeamDelete->trigger();
        }
        QCOMPARE(f->selection().TeamNo, qint16(0));
        QCOMPARE(f->SelectedNodeKey(), QString());
        QCOMPARE(f->MainGridRows(), 2);
        QCOMPARE(f->MainGridText(1, 0), QString());
        QCOMPARE(f->MainGridRowData(1), 0);
        QCOMPARE(f->StatusPanelText(5), QString("Player Count: 0"));
        for (int i = 0; i < 8; ++i) QCOMPARE(f->TeamTotal(i), QString());
        QCOMPARE(p.asked.size(), 2);  // the two questions, nothing else
    }

    // Once shown, the window keeps its size whatever team is loaded: the
    // grids take the room the window has; no resize on the way either.
    void keepsItsSizeWhileLoading() {
        test::TestDatabase db;
        Fixture::standard();
        for (int i = 7; i <= 16; ++i)
            Fixture::player(1, i, QString("Extra%1").arg(i), "Kid");  // 16 players
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCoreApplication::processEvents();
        const QSize opened = f->size();
        struct Sizes : QObject {
            QList<QSize> seen;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Resize) seen << static_cast<QResizeEvent*>(e)->size();
                return false;
            }
        } sizes;
        f->installEventFilter(&sizes);
        for (qint16 team : {qint16(2), qint16(1), qint16(2), qint16(1)}) {
            f->SelectNode(TeamNodeKey(team));
            f->TeamTree_NodeClick(TeamNodeKey(team));
            for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
            QCOMPARE(f->selection().TeamNo, team);
            QCOMPARE(f->size(), opened);
            // The grids fill the window: the totals under the game rows, and
            // nothing past the status bar.
            QVERIFY(label("Totlbl0")->y() > f->PlayerDataGrid()->geometry().bottom());
            QVERIFY(label("totlablevalue0")->geometry().bottom() < f->centralWidget()->height());
            QVERIFY(f->PlayerDataGrid()->height() > 0 && f->MainGrid()->height() > 0);
        }
        f->removeEventFilter(&sizes);
        QVERIFY2(sizes.seen.isEmpty(), qPrintable(QString("%1 resizes, first to %2x%3")
                                                      .arg(sizes.seen.size())
                                                      .arg(sizes.seen.value(0).width())
                                                      .arg(sizes.seen.value(0).height())));
        QCOMPARE(p.asked.size(), 0);
    }

    // A long opponent's name ends short of the score panel beside it.
    void opponentPanelClipped() {
        test::TestDatabase db;
        Fixture::standard();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        const QString text =
            "Opponent: Riverside Wanderers Premier Academy Under Twelve Girls Blue";
        f->UpdateStatusBar(1, text);
        QCOMPARE(f->StatusPanelText(1), text);  // the whole text is kept
        QLabel* panel = label("MainStatusPanel1");
        QVERIFY(panel->fontMetrics().horizontalAdvance(text) > panel->width());
        const QImage img = panel->grab().toImage();
        // The last columns of the panel show no ink of the text.
        const QRgb back = img.pixel(img.width() - 1, img.height() / 2);
        const int gap = qMax(2, panel->fontMetrics().horizontalAdvance(' ') - 1);
        for (int x = img.width() - gap; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                QVERIFY2(img.pixel(x, y) == back,
                         qPrintable(QString("ink at %1,%2").arg(x).arg(y)));
        // The start of the text is shown.
        bool ink = false;
        for (int x = 0; x < img.width() / 4 && !ink; ++x)
            for (int y = 0; y < img.height() && !ink; ++y) ink = img.pixel(x, y) != back;
        QVERIFY(ink);
        QVERIFY(f->grab().save(test::ShotsDir("mainwindow") + "mainform-long-opponent.png"));
        QCOMPARE(p.asked.size(), 0);
    }

    void screenshot() {
        test::TestDatabase db;
        Fixture::standard();
        Exec("UPDATE Teams SET ManageFees = 1 WHERE TeamNo = 1");
        Exec("UPDATE Player SET BirthDate = '2016-07-31' WHERE TeamNo = 1 AND PlayerNo = 3");
        Exec("UPDATE Player SET AmountPaid = 40 WHERE TeamNo = 1 AND PlayerNo <> 6");
        ScopedScriptedPrompts p;
        const QString logo = test::TestDir() + "/crest.png";
        QImage img(120, 60, QImage::Format_ARGB32);
        img.fill(QColor(20, 60, 140));
        QVERIFY(img.save(logo));
        CreateRegKey(DefaultSettingsKeyPath);
        SetRegSetting(DefaultSettingsKeyPath, "TeamLogo", logo);
        f = test::OpenMainForm(1);
        SetRegSetting(DefaultSettingsKeyPath, "TeamLogo", "0");
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QStringList totals;
        for (int i = 0; i < 8; ++i) totals << QString::number(i + 1);
        f->showGameTable(GameTable{{}, totals});
        f->UpdateStatusBar(3, "Record: 1 - 1 - 0");
        f->TeamTree()->expandAll();
        QVERIFY(f->grab().save(test::ShotsDir("mainwindow") + "mainform.png"));
        // The captions, a two-line one too, lie between the player's rows
        // and the values.
        for (int i = 0; i < 8; ++i) {
            QLabel* caption = label(QString("Totlbl%1").arg(i));
            QVERIFY(caption->y() > f->PlayerDataGrid()->geometry().bottom());
            QVERIFY(caption->geometry().bottom() <= label(QString("totlablevalue%1").arg(i))->y());
        }
        QVERIFY(label("Totlbl4")->height() > label("Totlbl3")->height());  // "Shots on Goal"
        // The status bar lies under the totals, the logo above it.
        auto* gif = label("MainGif");
        QVERIFY(gif->geometry().bottom() <= f->centralWidget()->height());
        QVERIFY(label("totlablevalue0")->geometry().bottom() < f->centralWidget()->height());
    }
};

QTEST_MAIN(TstMainForm)
#include "tst_mainform.moc"
