#pragma once
// The main window's commands as data: the menu bar, the four pop-up menus,
// the toolbar MainTB and the drop-down list of its "Print" button, and for
// every item what it does when chosen. The widgets are built from this table
// (qtcommands.h); the commands are run by RunCommand (commandrunner.h).
#include <QList>
#include <QString>
#include <QStringList>

namespace corvane {

// What a command opens or runs.
enum class Effect {
    Nothing,            // "Set as Not Yet Played"
    TeamEditor,         // TeamInfo, modal
    PlayerEditor,       // PlayerInfo, modal
    OpponentList,       // frmOpponent, modal
    MonthCalendar,      // frmMonthSchedule, modeless
    DrillBook,          // dlgDrillMaint, modal
    TournamentBracket,  // Tournament, modeless, then BuildTourney and FillTourney
    Standings,          // the team's standings web page
    LineUp,             // GameSetup, modeless
    GameNotes,          // OpenGameNotes
    GameStatistics,     // StatDialog, modal
    SendResults,        // SendResults
    Captains,           // frmCaptain, modal
    Roster,             // dlgRoster, modal
    Fees,               // dlgMoney, modal
    Options,            // cfgDialog, modal
    Messages,           // frmNoteList, modeless
    About,              // frmAbout, modal
    UpdateCheck,        // CheckUpdates, modal
    Exit,               // the main window's close routine
    HelpContents,
    HelpIndex,
    HelpSearch,
    ScheduleGame,      // TeamSetSchedule_Click
    AddTournament,     // DataSetTournament_Click
    ModifyTournament,  // DataModTournament_Click
    DeleteTournament,  // DataDelTournament_Click
    RescheduleGame,    // TreeReschedGame_Click
    DeleteGame,        // TreeDelGame_Click
    PrintTeamStats,    // FilePrintTeamSub
    PrintOfficialRoster,
    PrintHandoutRoster,
    PrintSchedule,
    PrintStatSheet,    // with the main window as owner
    PrintPlayerStats,  // FilePrintPlayerSub
    PrintPlayerNotes,  // FilePrintNotesSub
    // Not in any menu: what one window hands to another, run through the
    // openers as the commands are.
    LineupPlayerTaken,  // the line-up window's player becomes the main window's current one
    PracticePlanner,    // frmPractice, on the day or practice double-clicked in the calendar
};

// The test a command makes before its effect.
enum class Check {
    None,
    GameChosen,            // "No Game Chosen" unless the selection's GameNo > 0
    GameChosenAndPlayers,  // GameChosen, then "No Players" unless the team has players
    StatsGameChosen,       // "No Game Selected" unless a single game is chosen
    TeamChosenQuietly,     // nothing happens unless the selection's TeamNo > 0
    GameChosenQuietly,     // nothing happens unless the selection's GameNo > 0
};

// Which selection switches an item on. Items of the same group are switched
// together by the procedure that changes that part of the selection.
enum class EnableGroup {
    Always,          // never switched
    SingleGame,      // SelectGame: a single game chosen
    SendResults,     // SelectGame (the team has a result address); the game pop-up
    PlayerChosen,    // EnablePlayerMenus / DisablePlayerMenus
    PlayerAndGame,   // EnablePlayerMenus while a single game is chosen
    TournamentPlay,  // LoadTeam: the team plays tournaments
    TournamentNode,  // LoadTeam as TournamentPlay, then the node click
    TeamWebsite,     // LoadTeam: the team has a standings address
    FeesManaged,     // LoadTeam: shown (not enabled) while the team's fees are managed
};

struct Command {
    Effect effect = Effect::Nothing;
    Check check = Check::None;
    bool preview = false;  // printouts: true draws preview pages
    // The handlers the command passes through, outermost first; each
    // registers with the call trace. Empty for the handlers that trace nothing.
    QStringList traced;
};

enum class ItemKind { Command, Separator, Submenu };

// One entry of a menu. depth 0 hangs in the menu itself, depth 1 in the
// submenu above it, depth 2 in a submenu of that.
struct MenuItem {
    QString name;  // objectName
    QString caption;
    ItemKind kind = ItemKind::Command;
    int depth = 0;
    bool startsDisabled = false;
    EnableGroup group = EnableGroup::Always;
    Command command;
};

struct MenuSpec {
    QString name;
    QString caption;
    bool popup = false;  // shown only at the mouse, never in the menu bar
    QList<MenuItem> items;
};

enum class ButtonStyle { Button, Separator, DropDown };

struct ToolButtonSpec {
    QString key;  // empty for a separator
    QString toolTip;
    int picture = 0;  // entry of TBImages, 1 to 13; 0 for none
    ButtonStyle style = ButtonStyle::Button;
    EnableGroup group = EnableGroup::Always;
    Command command;
};

struct DropDownEntry {
    QString text;  // "-" for a separator line
    QString key;
    EnableGroup group = EnableGroup::Always;
    Command command;
};

// The six menus of the menu bar followed by the four pop-up menus.
const QList<MenuSpec>& CommandMenus();
// The fifteen places of MainTB, in order.
const QList<ToolButtonSpec>& ToolbarButtons();
// The drop-down list of the "Print" button.
const QList<DropDownEntry>& PrintEntries();

// The item of any menu with that objectName, or nullptr.
const MenuItem* FindMenuItem(const QString& name);

// The pictures of TBImages, 1 to 13: the resource path of each.
QString ToolbarPicturePath(int picture);

// The objectName of the QAction of a toolbar button and of a drop-down
// entry: "MainTB_" followed by the key, and "MainTB_Print_" followed by the
// key (a button's key can be the name of a menu item too).
QString ToolbarActionName(const QString& key);
QString PrintEntryActionName(const QString& key);

// The pop-up menu that a right click on the tree shows for the selected
// node's key (TreeTeamMnu, TreeTournyMnu, TreeGameMnu), or empty for a
// detail node.
QString TreePopupFor(const QString& nodeKey);

}  // namespace corvane
