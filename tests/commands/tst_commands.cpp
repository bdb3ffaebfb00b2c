// The main window's commands built on a plain QMainWindow with a recording
// host: structure, captions, enabled rules, what each command opens or runs,
// its preconditions and their messages, the pop-up menus, the toolbar.
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "chosen.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/treekeys.h"
#include "foundation/trace.h"
#include "mainwindow/helpbrowser.h"
#include "mainwindow/qtcommands.h"
#include "recordingopeners.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using G = EnableGroup;

// Lets an EnableGroup sit in a QVariant, the form in which the test tables below hand their column
// values to QFETCH. The macro specialises a Qt template, so it stands at global scope and ahead of
// the first table that uses the type.
Q_DECLARE_METATYPE(corvane::EnableGroup)

// Receives the web addresses that the program hands to the browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Runs parallel to traces: traces[i] is the handler chain that was on the call stack when
    // opened[i] arrived. Both lists are cleared together in init().
    QStringList opened;
    QStringList traces;
public slots:
    // Called by name: initTestCase() registers the string "open" with QDesktopServices. Renaming
    // this slot or changing its QUrl parameter breaks the link at run time, without a compile
    // error. The trace is taken here, while the command's handler is still running; afterwards the
    // call stack would be empty.
    void open(const QUrl& url) {
        opened << url.toString();
        traces << test::TraceNow();
    }
};

// Each test function, and each row of a table, runs between init() and cleanup(), so it gets a
// fresh database, a fresh window and a fresh command set. A test sets chosen_, triggers an action,
// and then compares what the recording openers, the scripted prompts or the URL catcher have
// noted. Functions ending in _data fill the table for the test with the same name.
class TstCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> db_;
    // Owns the window under test. Actions, menus and buttons are looked up as children of it, so
    // pointers to them are good only until the next reset or rebuild.
    std::unique_ptr<QMainWindow> window_;
    // Lives as long as the test object, not as long as one test, so init() has to empty its lists
    // and take back its fail switch.
    test::RecordingOpeners openers_;
    // Belongs to the current window_ and is not deleted here. Code that replaces window_ must
    // assign this again, as build() does.
    CommandSet* commands_ = nullptr;
    // The receiver of the process-wide URL handlers, which is why cleanupTestCase() removes those
    // handlers while this object still exists.
    UrlCatcher urls_;
    // What the coach has chosen: the commands run on it.
    OpenedFor chosen_;

    // Gives the command set a function, not a value: chosen_ is copied when the function is
    // called. A test can therefore build the window first and set chosen_ later, just before it
    // triggers an action.
    CommandSet* commandsOn(QMainWindow* window) {
        return new CommandSet(window, [this] { return chosen_; });
    }
    // Creates the window and its commands with recording openers in place. Effects listed in
    // missing get no opener, which makes their commands unavailable. The new window is constructed
    // before the assignment destroys the old one, so tests that build a second time call
    // window_.reset() first and never have two windows alive.
    void build(const QSet<Effect>& missing = {}) {
        openers_.install(missing);
        window_ = std::make_unique<QMainWindow>();
        commands_ = commandsOn(window_.get());
    }
    // Searches the whole window, submenus and toolbar included, and returns null for an unknown
    // name. A menu and its action share one object name; asking for a QAction here gives the
    // action, while findChild<QMenu*> with the same name gives the menu.
    QAction* find(const QString& name) { return window_->findChild<QAction*>(name); }
    // The items of a menu as "Name,Name,Sub[Name,Name]".
    static QString layout(QMenu* menu) {
        // Works by recursion, one level for each submenu. Separators are listed by their object
        // names too, so a lost or moved line shows up as a difference. The team pop-up, for
        // example, contains "TeamLine2,TeamPrintMnu[TeamPrintStats],TeamLine3".
        QStringList out;
        for (QAction* a : menu->actions()) {
            QString s = a->objectName();
            if (a->menu()) s += "[" + layout(a->menu()) + "]";
            out << s;
        }
        return out.join(',');
    }

private slots:
    // Runs once, before the first init(). The URL handlers are set for the whole process, so the
    // standings commands reach urls_ and no real browser starts during the tests.
    void initTestCase() {
        test::InitTestEnvironment();
        QDesktopServices::setUrlHandler("http", &urls_, "open");
        QDesktopServices::setUrlHandler("https", &urls_, "open");
    }
    // Runs once, after the last test. The handlers must go before urls_ does, or Qt would keep
    // pointing at a destroyed receiver.
    void cleanupTestCase() {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        // The help browser has no parent, so destroying window_ does not remove it. It is still
        // here when a test stopped between opening and closing it.
        if (HelpBrowser::existing()) delete HelpBrowser::existing();
    }
    // The order matters: the fixture and the UPDATE need an open database, and the window is built
    // last, when data, recorders and selection are all in their starting state.
    void init() {
        test::ResetState();
        chosen_ = OpenedFor{};
        db_ = std::make_unique<test::TestDatabase>();
        test::Fixture::standard();
        // Gives team 1 the address that the standings rows of everyCommand_data() expect. The two
        // texts must stay the same.
        Exec("UPDATE Teams SET WebSite = ? WHERE TeamNo = 1", {"https://league.example.org/u10"});
        openers_.clear();
        openers_.fail = false;
        urls_.opened.clear();
        urls_.traces.clear();
        build();
    }
    // Runs after each test, also after a failed one. The window goes first, so that nothing in it
    // is left working on a database that has already been closed.
    void cleanup() {
        window_.reset();
        db_.reset();
    }

    // Compares captions and object names separately because they differ: the menu shown as "Team"
    // is named "DataMnu". actions() returns them in display order, so the order is tested as well.
    void menuBarHoldsSixMenusInOrder() {
        QStringList titles, names;
        for (QAction* a : window_->menuBar()->actions()) {
            titles << a->text();
            names << a->objectName();
        }
        QCOMPARE(titles, QStringList({"File", "Team", "Game", "Player", "Tools", "Help"}));
        QCOMPARE(names, QStringList(
                            {"FileMnu", "DataMnu", "GameMnu", "PlayerMnu", "ToolsMnu", "HelpMnu"}));
    }

    // One row for each menu: its object name, its title, and its items in the notation of
    // layout(). The pop-up menus are listed too, although they are not in the menu bar. Adding,
    // removing or moving an item or a separator means changing the text here.
    void menuLayout_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("items");
        QTest::newRow("File") << "FileMnu"
                              << "File"
                              << "FileCheckUpdates,FileLine1,FileExit";
        QTest::newRow("Team")
            << "DataMnu"
            << "Team"
            << "DataSetOpponents,DataSetSchedule,"
               "DataTournamentMnu[DataSetTournament,DataModTournament,DataDelTournament],"
               "DataLine1,DataSetPractice,DataPracticeDrills,DataLine3,DataEditTeam,"
               "mTeamCaptain,ViewFees,DataLine4,ViewMnu[mTeamRoster,mDataStandings],"
               "mTeamPreviewMnu[FilePreviewTeam,filepreviewroster[filePreviewRosterOfficial,"
               "filepreviewrosterhandout],FilePreviewschedule],"
               "mTeamPrintMnu[FilePrintTeam,fileprintroster[filePrintRosterOfficial,"
               "fileprintrosterhandout],FilePrintschedule]";
        QTest::newRow("Game") << "GameMnu"
                              << "Game"
                              << "DataSetupGame,mGameNotes,GameLine2,"
                                 "mGamePreviewMnu[FilePreviewSheet],mGamePrintMnu[FilePrintSheet],"
                                 "GameLine3,mGameSendResults,GameLine4,GameReschedule,GameDelGame";
        QTest::newRow("Player") << "PlayerMnu"
                                << "Player"
                                << "PlayerRoster,DataUpdatePlayer,mPlayerLine2,"
                                   "FilePreviewMnu[FilePreviewPlayer,FilePreviewNotes],"
                                   "FilePrintMnu[FilePrintPlayer,FilePrintNotes]";
        QTest::newRow("Tools") << "ToolsMnu"
                               << "Tools"
                               << "ToolsCfg";
        QTest::newRow("Help") << "HelpMnu"
                              << "Help"
                              << "HelpMain,HelpIndex,HelpSearch,HelpLine1,HelpAbout";
        QTest::newRow("grid pop-up") << "GridMnu"
                                     << "GridMenu"
                                     << "GrdUpdatePlayer";
        QTest::newRow("team pop-up")
            << "TreeTeamMnu"
            << "TreeTeamMenu"
            << "TeamSetOpponents,TeamSetSchedule,TeamAddTourny,TeamLine1,TeamModTeams,"
               "TeamLine2,TeamPrintMnu[TeamPrintStats],TeamLine3,TeamRoster,TeamCaptains";
        QTest::newRow("tournament pop-up")
            << "TreeTournyMnu"
            << "TreeTournyMnu"
            << "Tourney,TeamSetTournament,TeamModTournament,TreeTournyMnuLine1,TeamDelTournament";
        QTest::newRow("game pop-up")
            << "TreeGameMnu"
            << "TreeGameMnu"
            << "TreeGameTourny,GameLineup,GameNotes,TreeGameLine1,GameSendResults,GameNYP,"
               "TreeGameLine2,TreeReschedGame,TreeDelGame";
    }
    // Looks the menu up in the window rather than in the menu bar, because the pop-up menus are
    // found only that way.
    void menuLayout() {
        QFETCH(QString, menu);
        QFETCH(QString, title);
        QFETCH(QString, items);
        QMenu* m = window_->findChild<QMenu*>(menu);
        QVERIFY(m);
        QCOMPARE(m->title(), title);
        QCOMPARE(layout(m), items);
        // The name decides what is expected: menus beginning with "Grid" or "Tree" must be missing
        // from the menu bar, the others must be in it. "TreeGameMnu" gives popup true, so
        // contains() has to return false. A new pop-up needs one of these two beginnings.
        const bool popup = menu.startsWith("Grid") || menu.startsWith("Tree");
        QCOMPARE(window_->menuBar()->actions().contains(m->menuAction()), !popup);
        // Separators are lines; nothing has a key or an access-key marker.
        for (QAction* a : m->findChildren<QAction*>()) {
            // findChildren() searches at every depth, so entries of submenus are covered too.
            // QVERIFY2 adds the object name to the failure, since the row alone tells only which
            // menu was being checked.
            QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->objectName()));
            QVERIFY2(!a->text().contains('&'), qPrintable(a->objectName()));
            QVERIFY(a->isVisible());
            QVERIFY(!a->isChecked());
        }
    }

    // Every command: its caption, whether it starts disabled, which
    // selection switches it, and what it opens or runs under which handlers.
    void everyCommand_data() {
        // The runs column has four forms: "open:" with a web address, "help:" with a help page,
        // the text that the recording opener notes, or nothing for a command that does nothing.
        // The trace column is the expected call stack, outermost handler first, with ">" between
        // the levels.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("startsDisabled");
        QTest::addColumn<EnableGroup>("group");
        QTest::addColumn<QString>("runs");
        QTest::addColumn<QString>("trace");
        const QString site = "open:https://league.example.org/u10";
        // Uses the object name as the tag of the row as well, so a failure names the command and a
        // single command can be run from the command line.
        auto row = [](const QString& name, const QString& caption, bool off, G group,
                      const QString& runs, const QString& trace) {
            QTest::newRow(qPrintable(name)) << name << caption << off << group << runs << trace;
        };
        // Builds the expected trace of a toolbar button: tb("GblTeam") gives
        // "MainTB_ButtonClick(Button:= GblTeam)". All buttons share one handler, so the key is
        // what tells them apart.
        auto tb = [](const QString& key) { return "MainTB_ButtonClick(Button:= " + key + ")"; };
        // The same for entries of the Print list, which run under a different handler:
        // pe("TeamPrintStat") gives "MainTB_ButtonMenuClick(ButtonMenu:= TeamPrintStat)".
        auto pe = [](const QString& key) {
            return "MainTB_ButtonMenuClick(ButtonMenu:= " + key + ")";
        };
        // File
        row("FileCheckUpdates", "Check for Updates", false, G::Always, "CheckUpdates", "");
        // An empty trace beside a command that does run something means that the opener is reached
        // with no handler on the call stack. This holds for the update check and for Exit.
        row("FileExit", "Exit", false, G::Always, "Close", "");
        // Team
        row("DataSetOpponents", "Opponent List", false, G::Always, "Opponents",
            "DataSetOpponents_Click>SetOpponents");
        // Two levels: this menu item passes through the handler of the pop-up's item.
        // TeamSetSchedule in the pop-up reaches the same opener with only the inner level.
        row("DataSetSchedule", "Schedule New Game", false, G::Always, "ScheduleNewGame",
            "DataSetSchedule_Click>TeamSetSchedule_Click");
        row("DataSetTournament", "Add New", false, G::TournamentPlay, "AddTournament",
            "DataSetTournament_Click");
        row("DataModTournament", "Modify Selected", false, G::Always, "ModifyTournament",
            "DataModTournament_Click");
        row("DataDelTournament", "Delete Selected", false, G::Always, "DeleteTournament",
            "DataDelTournament_Click");
        row("DataSetPractice", "Practice Schedule", false, G::Always, "MonthSchedule",
            "DataSetPractice_Click");
        row("DataPracticeDrills", "Practice Drills", false, G::Always, "DrillMaint",
            "DataPracticeDrills_Click");
        row("DataEditTeam", "Team Information", false, G::Always, "TeamInfo", "DataEditTeam_Click");
        row("mTeamCaptain", "Captains", false, G::Always, "Captains", "mTeamCaptain_Click");
        // The fees group differs from the others: switching it off hides the command instead of
        // greying it. everyCommand() tests visibility for this group.
        row("ViewFees", "Fee Management", false, G::FeesManaged, "Fees", "ViewFees_Click");
        row("mTeamRoster", "Roster", false, G::Always, "Roster", "mTeamRoster_Click");
        // No opener takes part here. The command hands the team's web address to the desktop, so
        // the result is looked for in urls_.
        row("mDataStandings", "Standings", false, G::TeamWebsite, site, "mDataStandings_Click");
        row("FilePreviewTeam", "Team Stats", false, G::Always, "Print TeamStats preview",
            "FilePreviewTeam_Click");
        row("filePreviewRosterOfficial", "Official Format", false, G::Always,
            "Print OfficialRoster preview", "filePreviewRosterOfficial_Click");
        row("filepreviewrosterhandout", "Handout Format", false, G::Always,
            "Print HandoutRoster preview", "filepreviewrosterhandout_Click");
        row("FilePreviewschedule", "Schedule", false, G::Always, "Print Schedule preview",
            "FilePreviewschedule_Click");
        row("FilePrintTeam", "Team Stats", false, G::Always, "Print TeamStats print",
            "FilePrintTeam_Click");
        row("filePrintRosterOfficial", "Official Format", false, G::Always,
            "Print OfficialRoster print", "filePrintRosterOfficial_Click");
        row("fileprintrosterhandout", "Handout Format", false, G::Always,
            "Print HandoutRoster print", "fileprintrosterhandout_Click");
        row("FilePrintschedule", "Schedule", false, G::Always, "Print Schedule print",
            "FilePrintschedule_Click");
        // Game
        row("DataSetupGame", "Game Lineup", false, G::SingleGame, "GameSetup",
            "DataSetupGame_Click");
        // The starting state belongs to the command, not to its group: this item starts disabled,
        // while DataSetupGame in the same group starts enabled.
        row("mGameNotes", "Game Notes", true, G::SingleGame, "GameNotes", "mGameNotes_Click");
        row("FilePreviewSheet", "Stat Sheet", true, G::SingleGame, "Print StatSheet preview",
            "FilePreviewSheet_Click");
        row("FilePrintSheet", "Stat Sheet", true, G::SingleGame, "Print StatSheet print",
            "FilePrintSheet_Click");
        row("mGameSendResults", "Send Results", true, G::SendResults, "SendResults",
            "mGameSendResults_Click");
        // Reschedule and delete in the Game menu run under the handlers of the tree's pop-up menu,
        // so their traces begin with "Tree" although the items do not.
        row("GameReschedule", "Reschedule Game", false, G::SingleGame, "RescheduleGame",
            "TreeReschedGame_Click");
        row("GameDelGame", "Delete Game", false, G::SingleGame, "DeleteGame", "TreeDelGame_Click");
        // Player
        row("PlayerRoster", "Roster", false, G::Always, "PlayerInfo", "PlayerRoster_Click");
        row("DataUpdatePlayer", "Update Player Stats", true, G::PlayerAndGame, "StatDialog",
            "DataUpdatePlayer_Click");
        row("FilePreviewPlayer", "Player Stats", false, G::PlayerChosen,
            "Print PlayerStats preview", "FilePreviewPlayer_Click");
        row("FilePreviewNotes", "Player Notes", false, G::PlayerChosen, "Print PlayerNotes preview",
            "FilePreviewNotes_Click");
        row("FilePrintPlayer", "Player Stats", false, G::PlayerChosen, "Print PlayerStats print",
            "FilePrintPlayer_Click");
        row("FilePrintNotes", "Player Notes", false, G::PlayerChosen, "Print PlayerNotes print",
            "FilePrintNotes_Click");
        // Tools, Help
        row("ToolsCfg", "Configuration", false, G::Always, "Options", "ToolsCfg_Click");
        // For help rows the trace column is not compared; everyCommand() looks at the page that is
        // shown. Contents and Search both lead to the index page, only Index leads to the
        // keywords.
        row("HelpMain", "Contents...", false, G::Always, "help:qrc:/help/index.html", "");
        row("HelpIndex", "Index", false, G::Always, "help:qrc:/help/keywords.html", "");
        row("HelpSearch", "Search", false, G::Always, "help:qrc:/help/index.html", "");
        row("HelpAbout", "About", false, G::Always, "About", "HelpAbout_Click");
        // Pop-up menus
        row("GrdUpdatePlayer", "Update Player Stats", true, G::PlayerAndGame, "StatDialog",
            "GrdUpdatePlayer_Click");
        row("TeamSetOpponents", "Opponents List", false, G::Always, "Opponents",
            "TeamSetOpponents_Click>SetOpponents");
        row("TeamSetSchedule", "Schedule New Game", false, G::Always, "ScheduleNewGame",
            "TeamSetSchedule_Click");
        row("TeamAddTourny", "Add New Tournament", false, G::TournamentPlay, "AddTournament",
            "TeamSetTournament_Click>DataSetTournament_Click");
        row("TeamModTeams", "Team Information", false, G::Always, "TeamInfo", "TeamModTeams_Click");
        row("TeamPrintStats", "Team Stats", false, G::Always, "Print TeamStats print",
            "TeamPrintStats_Click");
        row("TeamRoster", "View Roster", false, G::Always, "Roster", "TeamRoster_Click");
        row("TeamCaptains", "View Captains", false, G::Always, "Captains", "TeamCaptains_Click");
        row("Tourney", "Tournament Bracket", false, G::Always, "Tournament 2 1", "Tourney_Click");
        row("TeamSetTournament", "Add New Tournament", false, G::TournamentPlay, "AddTournament",
            "TeamSetTournament_Click>DataSetTournament_Click");
        row("TeamModTournament", "Modify Selected", false, G::Always, "ModifyTournament",
            "DataModTournament_Click");
        row("TeamDelTournament", "Delete Selected", false, G::Always, "DeleteTournament",
            "DataDelTournament_Click");
        row("TreeGameTourny", "Tournament Bracket", false, G::Always, "Tournament 2 1",
            "Tourney_Click");
        row("GameLineup", "Game Lineup", false, G::Always, "GameSetup", "GameLineup_Click");
        // The pop-up's item starts enabled, unlike mGameNotes in the Game menu, though both belong
        // to the same group and open the same window.
        row("GameNotes", "Game Notes", false, G::SingleGame, "GameNotes", "GameNotes_Click");
        row("GameSendResults", "Send Game Results", false, G::SendResults, "SendResults",
            "GameSendResults_Click");
        // Enabled, yet it neither opens nor records anything. Empty text in both columns pins that
        // down.
        row("GameNYP", "Set as Not Yet Played", false, G::Always, "", "");
        row("TreeReschedGame", "Reschedule Game", false, G::Always, "RescheduleGame",
            "TreeReschedGame_Click");
        row("TreeDelGame", "Delete Game", false, G::Always, "DeleteGame", "TreeDelGame_Click");
        // Toolbar: the caption is the tool tip
        row("MainTB_GblTeam", "Team Setup", false, G::Always, "TeamInfo", tb("GblTeam"));
        row("MainTB_TeamRoster", "Team Roster", false, G::Always, "PlayerInfo", tb("TeamRoster"));
        row("MainTB_TeamOpponent", "Opponents", false, G::Always, "Opponents", tb("TeamOpponent"));
        row("MainTB_TeamSchedule", "Team Schedule", false, G::Always, "MonthSchedule",
            tb("TeamSchedule"));
        row("MainTB_TeamTournament", "Tournament Bracket", false, G::TournamentNode,
            "Tournament 2 1", tb("TeamTournament"));
        row("MainTB_TeamStandings", "Team Standings (Web-Site)", false, G::TeamWebsite, site,
            tb("TeamStandings") + ">mDataStandings_Click");
        row("MainTB_GameLineUp", "View/Modify Line-up for Selected Game", false, G::SingleGame,
            "GameSetup", tb("GameLineUp"));
        row("MainTB_GameNotes", "Notes for Selected Game", false, G::SingleGame, "GameNotes",
            tb("GameNotes"));
        row("MainTB_GameStats", "Enter Game Statistics", false, G::SingleGame, "StatDialog",
            tb("GameStats"));
        row("MainTB_GblConfiguration", "Applications Options", false, G::Always, "Options",
            tb("GblConfiguration"));
        // The face of the button does nothing; only its list prints. QAction::toolTip() falls back
        // to the action's text when no tip is set, so an empty caption here means that the text is
        // empty too.
        row("MainTB_Print", "", false, G::Always, "", "");
        row("MainTB_GblMessages", "Send Email to entire team", false, G::Always, "NoteList",
            tb("GblMessages"));
        // The drop-down list of "Print": always printed, never previewed
        row("MainTB_Print_TeamPrintStat", "Team Statistics", false, G::Always,
            "Print TeamStats print", pe("TeamPrintStat"));
        // The list offers one roster only, and it is the handout format. The official format is
        // reached through the Team menu.
        row("MainTB_Print_TeamPrintRoster", "Roster", false, G::Always, "Print HandoutRoster print",
            pe("TeamPrintRoster"));
        row("MainTB_Print_TeamPrintSchedule", "Schedule", false, G::Always, "Print Schedule print",
            pe("TeamPrintSchedule"));
        row("MainTB_Print_GamePrintStatSheet", "Blank Stat Sheet", false, G::SingleGame,
            "Print StatSheet print", pe("GamePrintStatSheet"));
        row("MainTB_Print_PlayerPrintStats", "Player Statistics", false, G::PlayerChosen,
            "Print PlayerStats print", pe("PlayerPrintStats"));
        row("MainTB_Print_PlayerPrintNotes", "Player Notes", false, G::PlayerChosen,
            "Print PlayerNotes print", pe("PlayerPrintNotes"));
    }
    // Goes through one command in four stages: caption and first state, independence from other
    // groups, obedience to its own group, and finally a real run whose effect is compared. The
    // stages build on each other, since the group is switched on again before the run.
    void everyCommand() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, startsDisabled);
        QFETCH(EnableGroup, group);
        QFETCH(QString, runs);
        QFETCH(QString, trace);

        QAction* a = find(name);
        QVERIFY2(a, qPrintable(name));
        // Toolbar buttons show their caption as a tool tip, while entries of the Print list are
        // ordinary menu items with a text. The underscore at the end of "MainTB_Print_" separates
        // them: "MainTB_Print" itself still counts as a button.
        QCOMPARE(name.startsWith("MainTB_") && !name.startsWith("MainTB_Print_") ? a->toolTip()
                                                                                 : a->text(),
                 caption);
        QVERIFY(a->shortcut().isEmpty());
        QCOMPARE(a->isEnabled(), !startsDisabled);

        // Only its own group switches it.
        const QList<G> groups{G::SingleGame,    G::SendResults,    G::PlayerChosen,
                              G::PlayerAndGame, G::TournamentPlay, G::TournamentNode,
                              G::TeamWebsite,   G::FeesManaged};
        // Switches off each group except the command's own. For a command in Always, which is not
        // in the list, this means all eight, and it must still keep its first state.
        for (G other : groups) {
            if (other == group) continue;
            commands_->setGroupEnabled(other, false);
        }
        QCOMPARE(a->isEnabled(), !startsDisabled);
        QVERIFY(a->isVisible());
        if (group != G::Always) {
            commands_->setGroupEnabled(group, false);
            // FeesManaged is tested by visibility and the other groups by the enabled state. Both
            // must be true again after the group is switched back on, also for commands that
            // started disabled.
            QCOMPARE(group == G::FeesManaged ? a->isVisible() : a->isEnabled(), false);
            commands_->setGroupEnabled(group, true);
            QVERIFY(a->isEnabled() && a->isVisible());
        }

        // Run it with a team, one of its games and its players chosen.
        a->setEnabled(true);
        // Set after the window was built, which works because the command set asks for the
        // selection through a function.
        chosen_ = test::Chosen(1, 2);
        chosen_.TournamentRounds = 2;
        // Catches message boxes for as long as it is in scope, so an unexpected one is counted in
        // asked instead of waiting for a click.
        ScopedScriptedPrompts prompts;
        a->trigger();
        QCOMPARE(prompts.asked.size(), 0);
        // Each handler must take its entry off the call stack on the way out. An entry left behind
        // would turn up in the trace of the next command.
        QVERIFY(CallStack.isEmpty());
        if (runs.startsWith("open:")) {
            // Both prefixes, "open:" and "help:", have five characters, so mid(5) leaves the bare
            // address: "help:qrc:/help/index.html" becomes "qrc:/help/index.html".
            QCOMPARE(urls_.opened, QStringList{runs.mid(5)});
            QCOMPARE(urls_.traces, QStringList{trace});
            QVERIFY(openers_.calls.isEmpty());
        } else if (runs.startsWith("help:")) {
            HelpBrowser* help = HelpBrowser::existing();
            QVERIFY(help && help->isVisible());
            QCOMPARE(help->text()->source().toString(), runs.mid(5));
            QVERIFY(help->parent() == nullptr);  // belongs to no window
            help->close();
            // Closing need not remove the browser at once. QTRY_VERIFY keeps the event loop
            // running while it waits, so a deferred deletion can take place.
            QTRY_VERIFY(!HelpBrowser::existing());
        } else {
            // When nothing should run, the expected value is an empty list. QStringList{runs}
            // would then be a list holding one empty string, which is not equal to it.
            QCOMPARE(openers_.calls, runs.isEmpty() ? QStringList{} : QStringList{runs});
            QCOMPARE(openers_.traces, runs.isEmpty() ? QStringList{} : QStringList{trace});
            QVERIFY(urls_.opened.isEmpty());
        }
    }

    // The tests that commands make first, with their messages.
    void preconditions_data() {
        // In these rows an empty runs means that the command must stop, and an empty title means
        // that it must do so without a message. Both empty is thus a silent refusal. A players
        // value of 0 removes the team's players; any other number leaves the fixture as it is.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("teamNo");
        QTest::addColumn<int>("gameNo");
        QTest::addColumn<int>("players");
        QTest::addColumn<QString>("runs");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString chosen = "Select the game that you want to setup.";
        const QString stats = "Select the game in which to add statistics.";
        QTest::newRow("Game Lineup, no game") << "DataSetupGame" << 1 << 0 << 3 << ""
                                              << "No Game Chosen" << chosen;
        // The Game menu's item checks for a game but not for players. The pop-up's item below
        // checks both, so the same situation, game 2 without players, opens the window here and
        // gives a message there.
        QTest::newRow("Game Lineup, no players: opens")
            << "DataSetupGame" << 1 << 2 << 0 << "GameSetup"
            << ""
            << "";
        QTest::newRow("pop-up Game Lineup, no game") << "GameLineup" << 1 << 0 << 3 << ""
                                                     << "No Game Chosen" << chosen;
        QTest::newRow("pop-up Game Lineup, no players") << "GameLineup" << 1 << 2 << 0 << ""
                                                        << "No Players"
                                                        << "There are no players to line up.";
        // The toolbar button makes neither check: with no game and no players it still calls the
        // opener. The opener therefore has to cope with a selection whose game number is 0.
        QTest::newRow("line-up button, no game: no test")
            << "MainTB_GameLineUp" << 1 << 0 << 0 << "GameSetup"
            << ""
            << "";
        QTest::newRow("Update Player Stats, no game") << "DataUpdatePlayer" << 1 << 0 << 3 << ""
                                                      << "No Game Selected" << stats;
        QTest::newRow("grid Update Player Stats, no game") << "GrdUpdatePlayer" << 1 << 0 << 3 << ""
                                                           << "No Game Selected" << stats;
        // A tournament as a whole is no single game: no statistics row for
        // game 2000.
        QTest::newRow("Update Player Stats, tournament as a whole")
            << "DataUpdatePlayer" << 1 << 2000 << 3 << ""
            << "No Game Selected" << stats;
        // The counterpart to the row above: with 2001 instead of 2000 the command passes its check
        // and opens the statistics window without a message.
        QTest::newRow("Update Player Stats, a tournament's game")
            << "DataUpdatePlayer" << 1 << 2001 << 3 << "StatDialog"
            << ""
            << "";
        QTest::newRow("statistics button, no game: no test")
            << "MainTB_GameStats" << 1 << 0 << 3 << "StatDialog"
            << ""
            << "";
        // The four roster items give up without a word when no team is chosen, unlike the line-up
        // and statistics items, which explain themselves.
        QTest::newRow("official roster preview, no team")
            << "filePreviewRosterOfficial" << 0 << 0 << 3 << ""
            << ""
            << "";
        QTest::newRow("official roster print, no team")
            << "filePrintRosterOfficial" << 0 << 0 << 3 << ""
            << ""
            << "";
        QTest::newRow("handout roster preview, no team")
            << "filepreviewrosterhandout" << 0 << 0 << 3 << ""
            << ""
            << "";
        QTest::newRow("handout roster print, no team")
            << "fileprintrosterhandout" << 0 << 0 << 3 << ""
            << ""
            << "";
        // Team 0 stops the menu's handout roster but not this entry, although both use the same
        // opener. The check belongs to the menu handler, not to the printout.
        QTest::newRow("Print button's roster, no team: no test")
            << "MainTB_Print_TeamPrintRoster" << 0 << 0 << 3 << "Print HandoutRoster print"
            << ""
            << "";
        QTest::newRow("stat sheet preview, no game") << "FilePreviewSheet" << 1 << 0 << 3 << ""
                                                     << ""
                                                     << "";
        QTest::newRow("stat sheet print, no game") << "FilePrintSheet" << 1 << 0 << 3 << ""
                                                   << ""
                                                   << "";
        // The same difference for the stat sheet: the menu items need a game, the entry in the
        // Print list does not.
        QTest::newRow("Print button's stat sheet, no game: no test")
            << "MainTB_Print_GamePrintStatSheet" << 1 << 0 << 3 << "Print StatSheet print"
            << ""
            << "";
        QTest::newRow("face of the Print button") << "MainTB_Print" << 1 << 2 << 3 << ""
                                                  << ""
                                                  << "";
    }
    // Runs the command under the selection of the row and compares the openers first, then the
    // message. A wrong run is thus reported even when the message is right.
    void preconditions() {
        QFETCH(QString, name);
        QFETCH(int, teamNo);
        QFETCH(int, gameNo);
        QFETCH(int, players);
        QFETCH(QString, runs);
        QFETCH(QString, title);
        QFETCH(QString, text);
        chosen_ = test::Chosen(qint16(teamNo), qint16(gameNo));
        // Empties the team in the database, so that the check for players meets a real team with
        // nobody in it.
        if (players == 0) Exec("DELETE FROM Player WHERE TeamNo = ?", {teamNo});
        QAction* a = find(name);
        QVERIFY(a);
        // Several of these commands start disabled, and triggering a disabled QAction does
        // nothing. Without this line a row such as "stat sheet print, no game" would pass without
        // its check ever being reached.
        a->setEnabled(true);
        ScopedScriptedPrompts prompts;
        a->trigger();
        QCOMPARE(openers_.calls, runs.isEmpty() ? QStringList{} : QStringList{runs});
        // An empty title ends the test here, because there is no message to compare. It still
        // requires that none was shown.
        if (title.isEmpty()) {
            QCOMPARE(prompts.asked.size(), 0);
            return;
        }
        // Exactly one message: a command that went on after the first refusal could add a second.
        // The size is also checked before asked[0] is read.
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.asked[0].title, title);
        QCOMPARE(prompts.asked[0].text, text);
        QCOMPARE(prompts.asked[0].icon, MsgIcon::Critical);
        QCOMPARE(prompts.asked[0].buttons, MsgButtons::Ok);
    }

    // A command with no opener registered stays disabled, whatever switches
    // it on, and never runs; registering one enables it as last asked, and
    // running it hands the opener the command, the window and the selection
    // as it stood when the command was chosen.
    void commandFollowsItsOpener_data() {
        // The rows cover a menu item, a toolbar button, an entry of the Print list and a pop-up
        // item, with groups and without. The first two share one effect, so a single registration
        // has to serve both kinds of control.
        QTest::addColumn<QString>("name");
        QTest::addColumn<Effect>("effect");
        QTest::addColumn<EnableGroup>("group");
        QTest::newRow("line-up item") << "DataSetupGame" << Effect::LineUp << G::SingleGame;
        QTest::newRow("line-up button") << "MainTB_GameLineUp" << Effect::LineUp << G::SingleGame;
        QTest::newRow("team editor") << "DataEditTeam" << Effect::TeamEditor << G::Always;
        QTest::newRow("print entry")
            << "MainTB_Print_PlayerPrintStats" << Effect::PrintPlayerStats << G::PlayerChosen;
        QTest::newRow("tournament")
            << "TeamSetTournament" << Effect::AddTournament << G::TournamentPlay;
    }
    void commandFollowsItsOpener() {
        QFETCH(QString, name);
        QFETCH(Effect, effect);
        QFETCH(EnableGroup, group);
        // Drops the window from init() before build() puts another set of openers in place, this
        // time without the effect under test.
        window_.reset();
        build({effect});
        QAction* a = find(name);
        QVERIFY(!a->isEnabled());
        commands_->setGroupEnabled(group, true);
        QVERIFY(!a->isEnabled());
        // Goes past the groups and switches the action on directly. The command set must undo even
        // this as long as there is no opener.
        a->setEnabled(true);
        QVERIFY(!a->isEnabled());
        chosen_ = test::Chosen(1, 2);
        // run() is called without going through the QAction, whose disabled state would have
        // blocked trigger() anyway. It shows that run() itself refuses a command with no opener.
        commands_->run(a);  // even when reached another way
        a->trigger();
        QVERIFY(openers_.calls.isEmpty());
        // The rest is untouched.
        QVERIFY(find("ToolsCfg")->isEnabled());

        // Registered: enabled as its group was last switched.
        if (group != G::Always) commands_->setGroupEnabled(group, false);
        // Keeps copies of what the opener received, so that it can be compared after the call has
        // ended.
        struct Call {
            Effect effect;
            QWidget* parent;
            OpenedFor selection;
        };
        QList<Call> calls;
        const auto opener = [&](const CommandCall& c) {
            // The copy is made before chosen_ changes. After the first call chosen_ stands at team
            // 3, which is why the test puts it back to team 1 further down.
            calls << Call{c.command.effect, c.parent, c.selection};
            // The coach clicks elsewhere while the window is open.
            chosen_.TeamNo = 3;
            chosen_.Team.TeamNo = 3;
        };
        RegisterOpener(effect, opener);
        // Registering updates a window that already exists. A command in a real group stays
        // disabled, since its group was switched off just before; one in Always comes on at once.
        QCOMPARE(a->isEnabled(), group == G::Always);
        if (group != G::Always) commands_->setGroupEnabled(group, true);
        QVERIFY(a->isEnabled());
        // Changed immediately before the trigger. The opener must see player 4 together with team
        // 1 and game 2, so the selection cannot have been stored when the window was built.
        chosen_.PlayerNo = 4;
        a->trigger();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].effect, effect);
        QCOMPARE(calls[0].parent, static_cast<QWidget*>(window_.get()));
        QCOMPARE(calls[0].selection.TeamNo, qint16(1));
        QCOMPARE(calls[0].selection.GameNo, qint16(2));
        QCOMPARE(calls[0].selection.PlayerNo, qint16(4));
        QCOMPARE(openers_.calls, QStringList{});  // the new opener replaced the recording one

        // Unregistered again: greyed out and inert.
        UnregisterOpener(effect);
        // Taking the opener away acts on the open window too. The size of calls stays at 1 after
        // the next run(), which shows that the former opener is not called again.
        QVERIFY(!a->isEnabled());
        chosen_.TeamNo = 1;
        chosen_.Team.TeamNo = 1;
        commands_->run(a);
        QCOMPARE(calls.size(), 1);
        RegisterOpener(effect, opener);
        // The group was on when the opener went away, and that state is remembered: no further
        // call to setGroupEnabled() is needed.
        QVERIFY(a->isEnabled());
    }

    // Disabled while unavailable stays disabled once an opener comes, when
    // it was switched off in between.
    void switchedOffWhileUnavailableStaysOff() {
        // Starts over with a window in which nothing can send results, while the other openers are
        // present.
        window_.reset();
        build({Effect::SendResults});
        QAction* item = find("GameSendResults");
        // The function stands for the question whether the game has a result. Answering false
        // switches the send item off while it is unavailable anyway, and this must be remembered
        // until the opener arrives.
        commands_->prepareTreePopup(GameNodeKey(2, 1), TeamNodeKey(1), [] { return false; });
        RegisterOpener(Effect::SendResults, [](const CommandCall&) {});
        QVERIFY(!item->isEnabled());
        // The same node with a result switches the item on, so it was the missing result that held
        // it back and not the registration.
        commands_->prepareTreePopup(GameNodeKey(2, 1), TeamNodeKey(1), [] { return true; });
        QVERIFY(item->isEnabled());
    }

    // A submenu, or the toolbar's Print button with its list, whose entries
    // are all greyed is greyed itself; one entry back makes it available.
    void containersFollowTheirEntries_data() {
        // For submenus the action and the menu have the same name. The toolbar's Print has three
        // names: MainTB_Print for the action, MainTB_PrintMenu for its list and MainTB_PrintButton
        // for the widget.
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Team > Print") << "mTeamPrintMnu"
                                      << "mTeamPrintMnu";
        QTest::newRow("Team > Print Preview") << "mTeamPreviewMnu"
                                              << "mTeamPreviewMnu";
        QTest::newRow("Game > Print") << "mGamePrintMnu"
                                      << "mGamePrintMnu";
        QTest::newRow("Game > Print Preview") << "mGamePreviewMnu"
                                              << "mGamePreviewMnu";
        QTest::newRow("Player > Print") << "FilePrintMnu"
                                        << "FilePrintMnu";
        QTest::newRow("Player > Print Preview") << "FilePreviewMnu"
                                                << "FilePreviewMnu";
        QTest::newRow("Team > Tournament") << "DataTournamentMnu"
                                           << "DataTournamentMnu";
        QTest::newRow("toolbar Print") << "MainTB_Print"
                                       << "MainTB_PrintMenu";
    }
    void containersFollowTheirEntries() {
        QFETCH(QString, container);
        QFETCH(QString, menu);
        // Needed for the tournament row: with this group off, the submenu stays grey whatever its
        // entries say, and the first check on the holder would fail.
        commands_->setGroupEnabled(EnableGroup::TournamentPlay, true);
        QAction* holder = find(container);
        QVERIFY(holder);
        // The commands of the menu, those of its own submenus included.
        std::function<QList<QAction*>(QMenu*)> leaves = [&](QMenu* m) {
            QList<QAction*> out;
            for (QAction* a : m->actions()) {
                if (a->isSeparator()) continue;
                if (a->menu())
                    out += leaves(a->menu());
                else
                    out << a;
            }
            return out;
        };
        // Only real commands are collected, not the submenus that hold them. Team > Print gives
        // four: FilePrintTeam, filePrintRosterOfficial, fileprintrosterhandout and
        // FilePrintschedule. An empty list would let the loops below pass without testing
        // anything, hence the next check.
        const QList<QAction*> entries = leaves(commands_->menu(menu));
        QVERIFY(!entries.isEmpty());
        // All on, then all off: the container must follow in both directions, including the
        // entries that sit one submenu deeper.
        for (QAction* a : entries) a->setEnabled(true);
        QVERIFY(holder->isEnabled());
        for (QAction* a : entries) a->setEnabled(false);
        QVERIFY(!holder->isEnabled());
        if (container == "MainTB_Print") {
            // The button is a widget of its own beside the action, so its state is checked as
            // well.
            auto* button = window_->findChild<QToolButton*>("MainTB_PrintButton");
            QVERIFY(!button->isEnabled());
        }
        entries.last()->setEnabled(true);  // the innermost, in a submenu of its own
        QVERIFY(holder->isEnabled());
        entries.last()->setEnabled(false);
        QVERIFY(!holder->isEnabled());
    }

    // As the coach chooses: no player chosen greys the player printouts'
    // submenus; a team without tournaments greys the tournament submenu
    // whatever its entries.
    void containersFollowTheSelection() {
        // Both entries of each player submenu belong to PlayerChosen, so switching that one group
        // off leaves nothing to choose and the submenu goes grey by itself.
        commands_->setGroupEnabled(EnableGroup::PlayerChosen, false);
        QVERIFY(!find("FilePrintMnu")->isEnabled());
        QVERIFY(!find("FilePreviewMnu")->isEnabled());
        commands_->setGroupEnabled(EnableGroup::PlayerChosen, true);
        QVERIFY(find("FilePrintMnu")->isEnabled());
        QVERIFY(find("FilePreviewMnu")->isEnabled());
        // Modify and Delete in this submenu belong to Always and stay enabled. The submenu must go
        // grey all the same, so it follows the group directly and not only its entries.
        commands_->setGroupEnabled(EnableGroup::TournamentPlay, false);
        QVERIFY(!find("DataTournamentMnu")->isEnabled());
        commands_->setGroupEnabled(EnableGroup::TournamentPlay, true);
        QVERIFY(find("DataTournamentMnu")->isEnabled());
        // The Print list keeps the button while a team printout can run.
        QVERIFY(find("MainTB_Print")->isEnabled());
    }

    // The help and standings commands are handled here and never depend on
    // another window.
    void ownCommandsAlwaysAvailable() {
        // build() cannot be used here, because it would install the recording openers. The window
        // is made by hand after all openers have been cleared.
        window_.reset();
        ClearOpeners();
        window_ = std::make_unique<QMainWindow>();
        commands_ = commandsOn(window_.get());
        for (const char* name : {"HelpMain", "HelpIndex", "HelpSearch", "mDataStandings", "GameNYP",
                                 "MainTB_TeamStandings"})
            QVERIFY2(find(name)->isEnabled(), name);
        // Exit needs an opener like any other window command, so it is unavailable here, in
        // contrast to the help items.
        QVERIFY(!find("FileExit")->isEnabled());
        QVERIFY(!find("DataEditTeam")->isEnabled());
    }

    // Makes the recording opener fail, then expects one message titled "Error" that names the
    // handler in which it happened. The call stack must be empty afterwards, or later traces would
    // carry a stale entry. init() also resets the fail switch, so a failure in this test does not
    // spread to the next.
    void errorInsideCommandIsReportedUnderItsHandler() {
        openers_.fail = true;
        ScopedScriptedPrompts prompts;
        find("DataEditTeam")->trigger();
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.asked[0].title, QString("Error"));
        QVERIFY(prompts.asked[0].text.contains("DataEditTeam_Click"));
        QVERIFY(CallStack.isEmpty());
        // The program carries on: the next command runs.
        openers_.fail = false;
        find("ToolsCfg")->trigger();
        QCOMPARE(openers_.calls.last(), QString("Options"));
    }

    void treePopups_data() {
        // An empty menu name means that the node has no pop-up. The last three columns are the
        // states expected afterwards: the bracket item's visibility, then the send item of the
        // pop-up and that of the Game menu.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("parentKey");
        QTest::addColumn<bool>("hasResult");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("bracketShown");
        QTest::addColumn<bool>("popupSend");
        QTest::addColumn<bool>("menuSend");
        // Only a game node sets the send items; otherwise they keep their
        // first states (the pop-up's enabled, the Game menu's disabled).
        QTest::newRow("team") << "Team1"
                              << "" << true << "TreeTeamMnu" << true << true << false;
        QTest::newRow("tournament") << "E1T2"
                                    << "Team1" << true << "TreeTournyMnu" << true << true << false;
        // Only the two game rows hide the bracket item and set both send items according to the
        // result. The round below shares TreeGameMnu, but keeps the bracket item and ignores the
        // missing result.
        QTest::newRow("game with result")
            << "G2T1"
            << "Team1" << true << "TreeGameMnu" << false << true << true;
        QTest::newRow("game without result")
            << "G3T1"
            << "Team1" << false << "TreeGameMnu" << false << false << false;
        QTest::newRow("round") << "R2001T1"
                               << "E1T2" << false << "TreeGameMnu" << true << true << false;
        QTest::newRow("detail") << "Field2T1"
                                << "G2T1" << true << "" << true << true << false;
        QTest::newRow("score detail") << "Score2T1"
                                      << "G2T1" << false << "" << true << true << false;
    }
    // Each row starts from the fresh window of init(), so the states read at the end come from
    // this single call or are the first states.
    void treePopups() {
        QFETCH(QString, key);
        QFETCH(QString, parentKey);
        QFETCH(bool, hasResult);
        QFETCH(QString, menu);
        QFETCH(bool, bracketShown);
        QFETCH(bool, popupSend);
        QFETCH(bool, menuSend);
        QMenu* m = commands_->prepareTreePopup(key, parentKey, [&] { return hasResult; });
        // prepareTreePopup() returns null for nodes without a menu, such as "Field2T1". That is
        // turned into an empty name to match the table.
        QCOMPARE(m ? m->objectName() : QString(), menu);
        QCOMPARE(find("TreeGameTourny")->isVisible(), bracketShown);
        QCOMPARE(find("GameSendResults")->isEnabled(), popupSend);
        QCOMPARE(find("mGameSendResults")->isEnabled(), menuSend);
    }

    // The two calls must come in this order. The game node hides the bracket item and enables
    // sending; the round node must show the bracket item again but leave sending enabled, although
    // its own answer about a result is false.
    void roundKeepsSendResultsState() {
        commands_->prepareTreePopup("G2T1", "Team1", [] { return true; });
        commands_->prepareTreePopup("R1001T1", "E1T1", [] { return false; });
        QVERIFY(find("GameSendResults")->isEnabled());
        QVERIFY(find("TreeGameTourny")->isVisible());
    }

    // Reads each button's key from the data of its default action and writes a separator as "|",
    // which makes the whole toolbar one comparable line.
    void toolbarLayout() {
        QToolBar* tb = window_->findChild<QToolBar*>("MainTB");
        QVERIFY(tb);
        QStringList places;
        for (QAction* a : tb->actions()) {
            if (a->isSeparator())
                places << "|";
            else if (auto* w = qobject_cast<QToolButton*>(tb->widgetForAction(a)))
                places << w->defaultAction()->data().toString();
        }
        QCOMPARE(places.join(' '),
                 QString("GblTeam TeamRoster TeamOpponent TeamSchedule TeamTournament "
                         "TeamStandings | GameLineUp GameNotes GameStats | GblConfiguration "
                         "Print | GblMessages"));
        QCOMPARE(tb->iconSize(), QSize(32, 32));
        QCOMPARE(tb->toolButtonStyle(), Qt::ToolButtonIconOnly);

        QToolButton* print = commands_->printButton();
        // In this mode the arrow opens the list while the face stays a button of its own, which
        // the "face of the Print button" row relies on.
        QCOMPARE(print->popupMode(), QToolButton::MenuButtonPopup);
        QStringList entries;
        for (QAction* a : print->menu()->actions())
            entries << (a->isSeparator() ? "-" : a->text() + "=" + a->data().toString());
        // Each entry is written as text and key, for example "Roster=TeamPrintRoster", so that a
        // caption attached to the wrong key is noticed.
        QCOMPARE(entries,
                 QStringList(
                     {"Team Statistics=TeamPrintStat", "Roster=TeamPrintRoster",
                      "Schedule=TeamPrintSchedule", "-", "Blank Stat Sheet=GamePrintStatSheet", "-",
                      "Player Statistics=PlayerPrintStats", "Player Notes=PlayerPrintNotes"}));
    }

    // Pairs each button key with the name of its picture file, without folder or extension.
    void toolbarPictures_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("file");
        QTest::newRow("GblTeam") << "GblTeam"
                                 << "tb06-ballboot";
        QTest::newRow("TeamRoster") << "TeamRoster"
                                    << "tb05-roster";
        QTest::newRow("TeamOpponent") << "TeamOpponent"
                                      << "tb11-tackle";
        QTest::newRow("TeamSchedule") << "TeamSchedule"
                                      << "tb12-calendar";
        QTest::newRow("TeamTournament") << "TeamTournament"
                                        << "tb07-bracket";
        QTest::newRow("TeamStandings") << "TeamStandings"
                                       << "tb03-globe";
        QTest::newRow("GameLineUp") << "GameLineUp"
                                    << "tb08-field";
        QTest::newRow("GameNotes") << "GameNotes"
                                   << "tb01-notes";
        QTest::newRow("GameStats") << "GameStats"
                                   << "tb02-chart";
        QTest::newRow("GblConfiguration") << "GblConfiguration"
                                          << "tb04-tools";
        QTest::newRow("Print") << "Print"
                               << "tb09-printer";
        QTest::newRow("GblMessages") << "GblMessages"
                                     << "tb13-mail";
    }
    void toolbarPictures() {
        QFETCH(QString, key);
        QFETCH(QString, file);
        // button() takes the bare key, without the "MainTB_" that begins the object names.
        const QIcon icon = commands_->button(key)->icon();
        const QImage img = icon.pixmap(32, 32).toImage();
        QCOMPARE(img.size(), QSize(32, 32));
        // Drawn, not blank: the picture has several colours.
        QSet<QRgb> colours;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) colours.insert(img.pixel(x, y));
        // A blank or single-coloured picture would give one entry in the set. Four or more
        // distinct pixel values are taken as a sign that something was really drawn.
        QVERIFY2(colours.size() > 3, qPrintable(key));
        // A path beginning with ":" is looked up in the compiled resources. For TeamRoster it is
        // ":/icons/tb05-roster.svg".
        QVERIFY(QFile::exists(":/icons/" + file + ".svg"));
    }

    // The window with a team and a game chosen and the "Print" list open.
    void screenshotWithPrintListOpen() {
        // Needs no delete: setCentralWidget() below hands the tree to the window, and the tree
        // owns its items.
        auto* tree = new QTreeWidget;
        tree->setHeaderHidden(true);
        auto* team = new QTreeWidgetItem(tree, {"Hawks (U10 Boys-Fall 2026)"});
        auto* game = new QTreeWidgetItem(team, {"Rovers"});
        new QTreeWidgetItem(team, {"Lions"});
        team->setExpanded(true);
        tree->setCurrentItem(game);
        window_->setCentralWidget(tree);
        window_->statusBar()->showMessage("Opponent: Rovers    Score: 3-1    Record: 1 - 1 - 0");
        chosen_ = test::Chosen(1, 2);
        // The groups are set by hand to match a chosen game with no player and no tournament. This
        // leaves the list with both enabled and greyed entries, which the end of the test checks.
        commands_->setGroupEnabled(G::SingleGame, true);
        commands_->setGroupEnabled(G::PlayerChosen, false);
        commands_->setGroupEnabled(G::TournamentNode, false);
        window_->resize(760, 360);
        window_->show();
        // The window must really be on the screen before the list opens, since the picture is
        // composed from screen positions.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));

        QImage shot;
        bool listShown = false;
        QMenu* list = commands_->printButton()->menu();
        // showMenu() further down does not return until the list is closed, so the picture has to
        // be taken from inside by a timer that is started beforehand. The captured local variables
        // are still alive then, because the function is waiting in showMenu().
        QTimer::singleShot(200, this, [&] {
            listShown = list->isVisible();
            QPixmap whole = window_->grab();
            QPainter p(&whole);
            // The list is a window of its own and is missing from the grab of the main window, so
            // it is painted in. With the window at (100, 50) and the list at (500, 90), it lands
            // at (400, 40).
            p.drawPixmap(list->pos() - window_->geometry().topLeft(), list->grab());
            // The painter must be finished with the pixmap before the pixmap is converted to an
            // image.
            p.end();
            shot = whole.toImage();
            // Under Xvfb, also the whole screen as the user sees it.
            const QString dir = qEnvironmentVariable("CORVANE_SHOT_DIR");
            if (!dir.isEmpty() && QGuiApplication::platformName() == QLatin1String("xcb"))
                QProcess::execute("import", {"-window", "root", dir + "/commands-xvfb.png"});
            // Ends the wait in showMenu(). Without it the test would hang with the list open.
            list->close();
        });
        commands_->printButton()->showMenu();
        // Checked here and not in the timer's function, where a failing QVERIFY would return only
        // from that function and the test would go on.
        QVERIFY(listShown);
        QVERIFY(!shot.isNull());
        QVERIFY(!find("MainTB_Print_PlayerPrintStats")->isEnabled());
        QVERIFY(find("MainTB_Print_GamePrintStatSheet")->isEnabled());
        const QString dir = qEnvironmentVariable("CORVANE_SHOT_DIR");
        // The picture is written only when the variable names a folder; otherwise the checks above
        // are the whole test.
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(shot.save(dir + "/commands-print-list.png"));
        }
    }
};

// Supplies main() with an application object and runs the slots of TstCommands. The moc file is
// included after it because the classes with Q_OBJECT are defined in this source file and not in a
// header.
QTEST_MAIN(TstCommands)
#include "tst_commands.moc"
