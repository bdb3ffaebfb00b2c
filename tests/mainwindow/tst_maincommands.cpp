#include <functional>
// The real main window's commands: which items the selection leaves
// enabled, the windows its menus and toolbar open, the standings page, and
// "Exit" with other windows open.
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/print/previewwindow.h"
#include "foundation/print/printersurface.h"
#include "foundation/update/updatecheck.h"
#include "game/lineupwindow.h"
#include "mainformtest.h"
#include "mainwindow/helpbrowser.h"
#include "mainwindow/qtcommands.h"
#include "schedule/tournament/bracketwindow.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

namespace {

// Every command of the window by objectName: menu and pop-up items, toolbar
// buttons, the entries of the "Print" list.
QStringList AllCommandNames() {
    QStringList names;
    for (const MenuSpec& menu : CommandMenus())
        for (const MenuItem& it : menu.items)
            if (it.kind == ItemKind::Command) names << it.name;
    for (const ToolButtonSpec& b : ToolbarButtons())
        if (b.style != ButtonStyle::Separator) names << ToolbarActionName(b.key);
    for (const DropDownEntry& e : PrintEntries())
        if (e.text != QLatin1String("-")) names << PrintEntryActionName(e.key);
    return names;
}

// The commands this program can run today, whatever is chosen: the team
// editor, fees, the drill book, options, about, update check, exit, help and the two inert
// ones. The standings page joins them for a team with a web address.
const QStringList AlwaysOn{"FileCheckUpdates",   "FileExit",
                           "DataEditTeam",       "ViewFees",
                           "DataPracticeDrills", "ToolsCfg",
                           "HelpMain",           "HelpIndex",
                           "HelpSearch",         "HelpAbout",
                           "TeamModTeams",       "GameNYP",
                           "MainTB_GblTeam",     "MainTB_GblConfiguration",
                           "MainTB_Print",       "MainTB_GblMessages"};
// The game's note file, there while a single game is chosen.
const QStringList GameNotesOn{"mGameNotes", "GameNotes", "MainTB_GameNotes"};
// The game result e-mail, there while the game's team has a result address.
const QStringList SendResultsItems{"mGameSendResults", "GameSendResults"};
const QStringList Standings{"mDataStandings", "MainTB_TeamStandings"};
// The player editor and the roster, on whatever is chosen.
const QStringList Players{"PlayerRoster", "mTeamRoster", "TeamRoster", "MainTB_TeamRoster"};
// The player notes printouts, while a player is chosen.
const QStringList PlayerNotes{"FilePreviewNotes", "FilePrintNotes",
                              "MainTB_Print_PlayerPrintNotes"};
// The team's printouts, on whatever is chosen.
const QStringList TeamReports{"FilePreviewTeam",
                              "filePreviewRosterOfficial",
                              "filepreviewrosterhandout",
                              "FilePreviewschedule",
                              "FilePrintTeam",
                              "filePrintRosterOfficial",
                              "fileprintrosterhandout",
                              "FilePrintschedule",
                              "TeamPrintStats",
                              "MainTB_Print_TeamPrintStat",
                              "MainTB_Print_TeamPrintRoster",
                              "MainTB_Print_TeamPrintSchedule"};
// The player statistics printouts, while a player is chosen.
const QStringList PlayerStats{"FilePreviewPlayer", "FilePrintPlayer",
                              "MainTB_Print_PlayerPrintStats"};
// The line-up and captains windows: always there, and for a single game.
const QStringList LineupAlways{"mTeamCaptain", "TeamCaptains", "GameLineup"};
const QStringList LineupForAGame{"DataSetupGame", "MainTB_GameLineUp"};
// The statistics dialog and the blank statistics sheet: for a single game;
// the dialog from the Player menu and the grid's pop-up once a player is chosen.
const QStringList StatsForAGame{"FilePreviewSheet", "FilePrintSheet", "MainTB_GameStats",
                                "MainTB_Print_GamePrintStatSheet"};
const QStringList StatsForAPlayer{"DataUpdatePlayer", "GrdUpdatePlayer"};
// The opponent list, the calendar and the game commands; the last two of
// the Game menu only while a single game is chosen.
const QStringList ScheduleOn{"DataSetOpponents", "DataSetSchedule",     "DataSetPractice",
                             "TeamSetOpponents", "TeamSetSchedule",     "TreeReschedGame",
                             "TreeDelGame",      "MainTB_TeamOpponent", "MainTB_TeamSchedule"};
const QStringList ScheduleGame{"GameReschedule", "GameDelGame"};
// The tournament commands: modify and delete always (they tell when no
// tournament is chosen), adding while the team plays tournaments; the
// bracket window from the tournament's and the round's pop-up, whatever is
// chosen, and from the toolbar while a tournament or a round is chosen.
const QStringList TournamentsOn{"DataModTournament", "DataDelTournament", "TeamModTournament",
                                "TeamDelTournament", "Tourney",           "TreeGameTourny"};
const QStringList TournamentPlayOn{"DataSetTournament", "TeamAddTourny", "TeamSetTournament"};
const QStringList TournamentNodeOn{"MainTB_TeamTournament"};

// Receives the addresses handed to the browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

}  // namespace

class TstMainCommands : public QObject {
    Q_OBJECT

    MainWindow* f = nullptr;
    UrlCatcher urls_;

    QAction* command(const QString& name) { return f->Commands()->action(name); }
    void click(const QString& key) {
        QTest::mouseClick(f->TeamTree()->viewport(), Qt::LeftButton, {}, test::NodePoint(f, key));
    }
    void clickPlayer(int row) {
        const QRect r = f->MainGrid()->visualItemRect(f->MainGrid()->item(row - 1, 0));
        QTest::mouseClick(f->MainGrid()->viewport(), Qt::LeftButton, {}, r.center());
    }
    QStringList enabledCommands() {
        QStringList on;
        for (const QString& name : AllCommandNames())
            if (command(name)->isEnabled()) on << name;
        on.sort();
        return on;
    }
    // Chooses a menu bar item with the mouse: the menu's title, then the item.
    void chooseFromMenu(const QString& menuName, const QString& itemName) {
        QMenu* menu = f->Commands()->menu(menuName);
        QAction* a = command(itemName);
        QVERIFY(menu && a);
        QMenuBar* bar = f->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    }
    // Closes the next modal window once it shows, noting its class, title
    // and owner.
    struct Seen {
        QString className, title;
        QWidget* owner = nullptr;
    };
    void closeModalWhenShown(Seen* seen) {
        auto* poll = new QTimer(this);
        auto* started = new QElapsedTimer;
        started->start();
        connect(poll, &QTimer::timeout, this, [poll, started, seen] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal && started->elapsed() < 5000) return;
            if (modal) {
                seen->className = modal->metaObject()->className();
                seen->title = modal->windowTitle();
                seen->owner = modal->parentWidget();
                modal->close();
            }
            poll->stop();
            poll->deleteLater();
            delete started;
        });
        poll->start(20);
    }

private slots:
    void initTestCase() {
        test::InitTestEnvironment();
        QDesktopServices::setUrlHandler("http", &urls_, "open");
        QDesktopServices::setUrlHandler("https", &urls_, "open");
    }
    void cleanupTestCase() {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
    }
    void init() {
        test::ResetState();
        urls_.opened.clear();
    }
    void cleanup() {
        test::CloseMainForm();
        if (HelpBrowser::existing()) delete HelpBrowser::existing();
        f = nullptr;
    }

    void createdWindowOwnsPrinterAndUpdaterEnd() {
        test::TestDatabase db;
        Fixture::standard();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        QCOMPARE(InstallQtPrintBackend().mainWindow.data(), static_cast<QWidget*>(f));
        // Once the updater has started the program ends through the close
        // routine: the main window and every other window go.
        f->show();
        HelpBrowser::Open(Effect::HelpContents);
        QVERIFY(UpdateCheck::EndProgram);
        UpdateCheck::EndProgram();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!MainWindow::exists());
        QVERIFY(!HelpBrowser::existing());
        QCOMPARE(p.asked.size(), 0);
    }

    // Exactly the commands that apply and exist are enabled, as the
    // selection moves from the team to a game and a player.
    void enabledAsTheSelectionMoves_data() {
        QTest::addColumn<QString>("webSite");
        QTest::addColumn<bool>("fees");
        QTest::addColumn<bool>("tournaments");
        QTest::newRow("plain team") << "" << false << false;
        QTest::newRow("team with web site, fees and tournaments")
            << "https://league.example.org/u10" << true << true;
    }
    void enabledAsTheSelectionMoves() {
        QFETCH(QString, webSite);
        QFETCH(bool, fees);
        QFETCH(bool, tournaments);
        test::TestDatabase db;
        Fixture::standard();
        Exec("UPDATE Teams SET WebSite = ?, ManageFees = ?, TournamentPlay = ? WHERE TeamNo = 1",
             {webSite, int(fees), int(tournaments)});
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(2);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QStringList expected =
            AlwaysOn + LineupAlways + ScheduleOn + Players + TeamReports + TournamentsOn;
        if (!webSite.isEmpty()) expected << Standings;
        if (tournaments) expected << TournamentPlayOn;
        if (!fees) expected.removeOne("ViewFees");  // a hidden item cannot be chosen
        expected.sort();

        click("Team1");
        QCOMPARE(f->selection().TeamNo, qint16(1));
        QCOMPARE(enabledCommands(), expected);
        QCOMPARE(command("ViewFees")->isVisible(), fees);
        // Asked for with tournament play; greyed while none of its entries runs.
        QCOMPARE(command("DataTournamentMnu")->isEnabled(),
                 tournaments && (command("DataSetTournament")->isEnabled() ||
                                 command("DataModTournament")->isEnabled() ||
                                 command("DataDelTournament")->isEnabled()));
        QCOMPARE(f->Commands()->groupRequested(EnableGroup::SingleGame), false);

        click("G2T1");
        QCOMPARE(f->selection().GameNo, qint16(2));
        QCOMPARE(f->Commands()->groupRequested(EnableGroup::SingleGame), true);
        QCOMPARE(f->Commands()->groupRequested(EnableGroup::TournamentNode), false);
        // Of the game's windows the line-up and the game notes are built;
        // the game can be rescheduled and deleted.
        expected << LineupForAGame << ScheduleGame << GameNotesOn << StatsForAGame;
        expected.sort();
        QCOMPARE(enabledCommands(), expected);

        clickPlayer(1);
        QCOMPARE(f->selection().PlayerNo, qint16(2));  // Garcia
        QCOMPARE(f->Commands()->groupRequested(EnableGroup::PlayerChosen), true);
        QCOMPARE(f->Commands()->groupRequested(EnableGroup::PlayerAndGame), true);
        // the player's notes and statistics print, his game statistics
        expected << PlayerNotes << PlayerStats << StatsForAPlayer;
        expected.sort();
        QCOMPARE(enabledCommands(), expected);

        // Another team: the game and the player are cleared again.
        click("Team2");
        QCOMPARE(f->Commands()->groupRequested(EnableGroup::SingleGame), false);
        QCOMPARE(f->Commands()->groupRequested(EnableGroup::PlayerChosen), false);
        QVERIFY(!command("ViewFees")->isVisible());
        QVERIFY(!command("mDataStandings")->isEnabled());
        QCOMPARE(p.asked.size(), 0);
    }

    // What the menus and the toolbar open, chosen with the mouse.
    void opensItsWindow_data() {
        QTest::addColumn<QString>("menu");  // empty: a toolbar button
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("Team > Team Information") << "DataMnu"
                                                 << "DataEditTeam"
                                                 << "corvane::TeamInfoDialog"
                                                 << "Team Information";
        QTest::newRow("Team > Fee Management") << "DataMnu"
                                               << "ViewFees"
                                               << "corvane::MoneyDialog"
                                               << "Fee Management";
        QTest::newRow("Player > Roster") << "PlayerMnu"
                                         << "PlayerRoster"
                                         << "corvane::PlayerInfoDialog"
                                         << "Player Information";
        QTest::newRow("button Team Roster") << ""
                                            << "TeamRoster"
                                            << "corvane::PlayerInfoDialog"
                                            << "Player Information";
        QTest::newRow("Team > Practice Drills") << "DataMnu"
                                                << "DataPracticeDrills"
                                                << "corvane::DrillMaintDialog"
                                                << "Drill Maintenance";
        QTest::newRow("Tools > Configuration") << "ToolsMnu"
                                               << "ToolsCfg"
                                               << "corvane::OptionsDialog"
                                               << "Configuration";
        QTest::newRow("Help > About") << "HelpMnu"
                                      << "HelpAbout"
                                      << "corvane::AboutBox"
                                      << "About Corvane";
        QTest::newRow("File > Check for Updates") << "FileMnu"
                                                  << "FileCheckUpdates"
                                                  << "corvane::UpdateCheckDialog"
                                                  << "Check For Updates";
        QTest::newRow("button Stats") << ""
                                      << "GameStats"
                                      << "corvane::StatDialog"
                                      << "Game Statistics";
        QTest::newRow("Team > Captains") << "DataMnu"
                                         << "mTeamCaptain"
                                         << "corvane::CaptainsDialog"
                                         << "Team Captains";
        QTest::newRow("button Team Setup") << ""
                                           << "GblTeam"
                                           << "corvane::TeamInfoDialog"
                                           << "Team Information";
        QTest::newRow("button Applications Options") << ""
                                                     << "GblConfiguration"
                                                     << "corvane::OptionsDialog"
                                                     << "Configuration";
    }
    void opensItsWindow() {
        QFETCH(QString, menu);
        QFETCH(QString, name);
        QFETCH(QString, window);
        QFETCH(QString, title);
        test::TestDatabase db;
        Fixture::standard();
        Exec("UPDATE Teams SET ManageFees = 1 WHERE TeamNo = 1");
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        click("G2T1");

        Seen seen;
        closeModalWhenShown(&seen);
        if (menu.isEmpty()) {
            QWidget* button = f->Commands()->toolBar()->widgetForAction(f->ToolbarButton(name));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            chooseFromMenu(menu, name);
        }
        QCOMPARE(seen.className, window);
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.owner, static_cast<QWidget*>(f));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(CallStack.isEmpty());
        QCOMPARE(p.asked.size(), 0);
        // The selection is the window's to read, not the command's to change.
        QCOMPARE(f->selection().TeamNo, qint16(1));
        QCOMPARE(f->selection().GameNo, qint16(2));
        QVERIFY(MainWindow::exists());
    }

    // Game > Game Lineup opens the line-up of the chosen game, modeless. The
    // player the coach presses in its grid becomes the main window's chosen
    // player; a later click in the tree leaves the window on its game.
    void lineupOpensOnTheGame() {
        test::TestDatabase db;
        Fixture::standard();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        click("G2T1");
        chooseFromMenu("GameMnu", "DataSetupGame");
        LineupWindow* w = LineupWindow::existing();
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), static_cast<QWidget*>(f));
        QCOMPARE(w->windowTitle(), QString("Lineup for Tigers"));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(f->selection().PlayerNo, qint16(0));
        for (const qint16 player : {qint16(4), qint16(2)}) {
            const QModelIndex name =
                w->PlayerGrid->model()->index(w->gridRowOf(player), LineupWindow::NameCol);
            const QPoint at = w->PlayerGrid->visualRect(name).center();
            QTest::mousePress(w->PlayerGrid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(w->PlayerGrid->viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(f->selection().PlayerNo, player);
            QCOMPARE(f->selection().GameNo, qint16(2));
        }
        click("G3T1");
        QCOMPARE(w->model().openedFor().GameNo, qint16(2));
        QCOMPARE(p.asked.size(), 0);
        delete w;
    }

    // The toolbar's "Tournament Bracket" on a tournament node opens that
    // tournament's bracket, modeless; after a click on the team node its
    // Save still writes that tournament and leaves the regular games whole.
    void bracketOpensOnTheTournament() {
        test::TestDatabase db;
        Fixture::standard();
        Exec("UPDATE Teams SET TournamentPlay = 1 WHERE TeamNo = 1");
        Fixture::tournament(1, 1, "Summer Cup", 2, QDate(2026, 7, 4));
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        click("E1T1");
        QWidget* button =
            f->Commands()->toolBar()->widgetForAction(f->ToolbarButton("TeamTournament"));
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        BracketWindow* w = BracketWindow::existing();
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), static_cast<QWidget*>(f));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(w->openedFor().TournamentNo, qint16(1));
        QCOMPARE(w->bracket().Rounds(), 2);

        click("Team1");
        QCOMPARE(f->selection().TournamentNo, qint16(0));
        w->TournClearBracket->trigger();
        QVERIFY(w->SaveBtn_Click());
        QSqlQuery q("SELECT COUNT(*) FROM Schedule WHERE TeamNo = 1 AND GameNo < 1000",
                    DbConnection());
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 3);
        QSqlQuery rows("SELECT COUNT(*) FROM Tournament WHERE TeamNo = 1 AND TournamentNo = 1",
                       DbConnection());
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toInt(), 3);
        QCOMPARE(p.asked.size(), 0);
        delete w;
    }

    void standingsFromTheToolbar() {
        test::TestDatabase db;
        Fixture::standard();
        Exec("UPDATE Teams SET WebSite = 'https://league.example.org/u10' WHERE TeamNo = 1");
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QTest::mouseClick(
            f->Commands()->toolBar()->widgetForAction(f->ToolbarButton("TeamStandings")),
            Qt::LeftButton);
        QCOMPARE(urls_.opened, QStringList{"https://league.example.org/u10"});
        QCOMPARE(p.asked.size(), 0);
    }

    // A command whose window is not built never runs, also when reached
    // directly.
    void unavailableCommandsDoNothing() {
        test::TestDatabase db;
        Fixture::standard();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        click("G2T1");
        clickPlayer(1);
        for (const QString& name : AllCommandNames()) {
            if (AlwaysOn.contains(name) || Standings.contains(name) ||
                LineupAlways.contains(name) || LineupForAGame.contains(name) ||
                ScheduleOn.contains(name) || ScheduleGame.contains(name) ||
                Players.contains(name) || PlayerNotes.contains(name) ||
                TeamReports.contains(name) || PlayerStats.contains(name) ||
                GameNotesOn.contains(name) || SendResultsItems.contains(name) ||
                TournamentsOn.contains(name) || TournamentPlayOn.contains(name) ||
                StatsForAGame.contains(name) || StatsForAPlayer.contains(name) ||
                TournamentNodeOn.contains(name))
                continue;
            QAction* a = command(name);
            QVERIFY2(!a->isEnabled(), qPrintable(name));
            a->setEnabled(true);
            QVERIFY2(!a->isEnabled(), qPrintable(name));
            f->Commands()->run(a);
        }
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(p.asked.size(), 0);
        QVERIFY(MainWindow::exists());
    }

    // "Exit" closes the main window with the help window and the preview
    // window, which belong to no window.
    void exitClosesEveryWindow() {
        test::TestDatabase db;
        Fixture::standard();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        chooseFromMenu("HelpMnu", "HelpMain");
        QTRY_VERIFY(HelpBrowser::existing() && HelpBrowser::existing()->isVisible());
        QVERIFY(!HelpBrowser::existing()->parent());
        PreviewWindow::instance().show();
        QVERIFY(PreviewWindow::existing()->isVisible());

        chooseFromMenu("FileMnu", "FileExit");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!MainWindow::exists());
        QCOMPARE(TheMainView(), nullptr);
        QVERIFY(!HelpBrowser::existing());
        QVERIFY(!PreviewWindow::existing());
        QCOMPARE(p.asked.size(), 0);
        f = nullptr;
    }

    // The window with a team, a game and a player chosen and the "Print"
    // list open. The pictures go to CORVANE_SHOTS_DIR, or to a folder in the
    // temporary folder. The picture shows the chosen game highlighted in the
    // tree, the toolbar's buttons drawn and the open list over the window.
    void screenshotWithPrintListOpen() {
        const QString dir = test::ShotsDir("mainwindow");
        test::TestDatabase db;
        Fixture::standard();
        Exec(
            "UPDATE Teams SET WebSite = 'https://league.example.org/u10', ManageFees = 1 "
            "WHERE TeamNo = 1");
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->TeamTree()->expandAll();
        click("G1T1");
        clickPlayer(1);
        const QImage shot = f->grab().toImage();
        QVERIFY(shot.save(dir + "mainform-commands.png"));
        const qreal dpr = shot.devicePixelRatio();
        auto region = [&](QWidget* w, const QRect& r) {
            return QRect(w->mapTo(f, r.topLeft()), r.size());
        };
        auto share = [&](const QRect& r, const std::function<bool(const QColor&)>& counts) {
            int hits = 0, all = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x, ++all)
                    if (counts(shot.pixelColor(QPoint(x, y) * dpr))) ++hits;
            return all ? double(hits) / all : 0.0;
        };
        // The game's row in the tree carries the selection colour.
        KeyedTreeWidget* tree = f->TeamTree();
        const QRect gameRow = region(tree->viewport(), tree->visualItemRect(tree->Item("G1T1")));
        const QColor active = tree->palette().color(QPalette::Active, QPalette::Highlight);
        const QColor inactive = tree->palette().color(QPalette::Inactive, QPalette::Highlight);
        QVERIFY2(
            share(gameRow, [&](const QColor& c) { return c == active || c == inactive; }) > 0.3,
            "the chosen game is not highlighted");
        // Another game's row is not.
        const QRect teamRow = region(tree->viewport(), tree->visualItemRect(tree->Item("G2T1")));
        QVERIFY(share(teamRow, [&](const QColor& c) { return c == active || c == inactive; }) <
                0.05);
        QToolButton* print = f->Commands()->printButton();
        const QColor window = f->palette().color(QPalette::Window);
        QVERIFY2(share(region(print, print->rect()), [&](const QColor& c) { return c != window; }) >
                     0.05,
                 "the Print button is not drawn");

        QMenu* list = print->menu();
        bool shown = false;
        QTimer::singleShot(300, this, [&] {
            shown = list->isVisible() && !list->actions().isEmpty();
            QPixmap whole = f->grab();
            QPainter painter(&whole);
            const QImage listShot = list->grab().toImage();
            // The list carries its entries' text: not a blank rectangle.
            const QColor first = listShot.pixelColor(0, 0);
            int differing = 0;
            for (int y = 0; y < listShot.height(); y += 2)
                for (int x = 0; x < listShot.width(); x += 2)
                    if (listShot.pixelColor(x, y) != first) ++differing;
            shown = shown && differing > 20;
            painter.drawImage(f->mapFromGlobal(list->pos()), listShot);
            painter.end();
            whole.save(dir + "/mainform-print-list.png");
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                QProcess::execute("import", {"-window", "root", dir + "/mainform-xvfb.png"});
            list->close();
        });
        print->showMenu();
        QVERIFY(shown);

        // The Team menu opened from the menu bar.
        QMenu* team = f->Commands()->menu("DataMnu");
        QMenuBar* bar = f->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(team->menuAction()).center());
        QTRY_VERIFY(team->isVisible());
        QTest::qWait(200);
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QProcess::execute("import", {"-window", "root", dir + "/mainform-team-menu.png"});
        team->close();
    }
};

QTEST_MAIN(TstMainCommands)
#include "tst_maincommands.moc"
