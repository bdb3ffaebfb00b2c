/*
 * Holds the menus, toolbar buttons and print list as constant data, with the lookups that go with
 * them. Small helpers each fill in one entry, buildMenus strings the menu entries together, and
 * the public functions build their list on first use and then hand out the same one. Names tie the
 * parts together: FindMenuItem searches by them, TreePopupFor answers one for a tree node, and the
 * action name functions put a prefix before toolbar and print keys.
 */
#include "commands/commandtable.h"

namespace corvane {

namespace {

// A menu item with a command; traced under its own handler name.
MenuItem item(const QString& name, const QString& caption, int depth, Effect effect,
              EnableGroup group = EnableGroup::Always, Check check = Check::None) {
    // The braces fill the fields by position, so a field inserted into the middle of MenuItem or
    // Command would shift the values here and in the other helpers.
    MenuItem m{name, caption, ItemKind::Command, depth, false, group, {}};
    // The trace name is derived from the item's name: DataSetPractice is traced as
    // DataSetPractice_Click, so renaming an item also changes its trace entry.
    m.command = Command{effect, check, false, {name + "_Click"}};
    return m;
}
// A menu item whose command passes through the given handlers only.
MenuItem via(const QString& name, const QString& caption, int depth, Effect effect,
             const QStringList& traced, EnableGroup group = EnableGroup::Always,
             Check check = Check::None) {
    // An empty list is allowed and means that the command leaves no trace entry. The helper is
    // also for items that share a handler with another item and so cannot use their own name.
    MenuItem m{name, caption, ItemKind::Command, depth, false, group, {}};
    m.command = Command{effect, check, false, traced};
    return m;
}
// A preview and its printed twin are two items with the same effect; only this flag tells the
// opener which one was chosen.
MenuItem printout(const QString& name, const QString& caption, int depth, Effect effect,
                  bool preview, EnableGroup group = EnableGroup::Always,
                  Check check = Check::None) {
    MenuItem m = item(name, caption, depth, effect, group, check);
    m.command.preview = preview;
    return m;
}
// Works on its own copy of the item, so it can wrap any other helper. It sets the starting state
// only; the group still decides what switches the item on later.
MenuItem disabled(MenuItem m) {
    m.startsDisabled = true;
    return m;
}
// Separators carry names too, so FindMenuItem can find them. Their command stays at
// Effect::Nothing.
MenuItem line(const QString& name, int depth = 0) {
    return MenuItem{name, "-", ItemKind::Separator, depth, false, EnableGroup::Always, {}};
}
// Opens a submenu without listing its contents: the entries that follow with a greater depth
// belong to it, until one comes at the same depth or less.
MenuItem sub(const QString& name, const QString& caption, int depth = 0,
             EnableGroup group = EnableGroup::Always) {
    return MenuItem{name, caption, ItemKind::Submenu, depth, false, group, {}};
}

// The order matters twice: it is the order on screen, and it decides which submenu an entry falls
// into. Moving an entry without its neighbours can therefore put it under another heading.
QList<MenuSpec> buildMenus() {
    using E = Effect;
    using G = EnableGroup;
    // Named so that the entries without a handler stand out in the tables below.
    const QStringList untraced;
    QList<MenuSpec> m;
    m << MenuSpec{"FileMnu",
                  "File",
                  false,
                  {
                      via("FileCheckUpdates", "Check for Updates", 0, E::UpdateCheck, untraced),
                      line("FileLine1"),
                      via("FileExit", "Exit", 0, E::Exit, untraced),
                  }};
    // The nesting can be read from the depths. The roster submenu at depth 1 takes the two formats
    // at depth 2, and the schedule printout at depth 1 then falls back into the preview submenu.
    // The two roster formats also check for a chosen team, which the other printouts here do not.
    // Of the tournament entries only adding has the TournamentPlay group itself; modifying and
    // deleting depend on their submenu, which has it.
    m << MenuSpec{"DataMnu",
                  "Team",
                  false,
                  {
                      via("DataSetOpponents", "Opponent List", 0, E::OpponentList,
                          {"DataSetOpponents_Click", "SetOpponents"}),
                      via("DataSetSchedule", "Schedule New Game", 0, E::ScheduleGame,
                          {"DataSetSchedule_Click", "TeamSetSchedule_Click"}),
                      sub("DataTournamentMnu", "Tournament", 0, G::TournamentPlay),
                      item("DataSetTournament", "Add New", 1, E::AddTournament, G::TournamentPlay),
                      item("DataModTournament", "Modify Selected", 1, E::ModifyTournament),
                      item("DataDelTournament", "Delete Selected", 1, E::DeleteTournament),
                      line("DataLine1"),
                      item("DataSetPractice", "Practice Schedule", 0, E::MonthCalendar),
                      item("DataPracticeDrills", "Practice Drills", 0, E::DrillBook),
                      line("DataLine3"),
                      item("DataEditTeam", "Team Information", 0, E::TeamEditor),
                      item("mTeamCaptain", "Captains", 0, E::Captains),
                      item("ViewFees", "Fee Management", 0, E::Fees, G::FeesManaged),
                      line("DataLine4"),
                      sub("ViewMnu", "View"),
                      item("mTeamRoster", "Roster", 1, E::Roster),
                      item("mDataStandings", "Standings", 1, E::Standings, G::TeamWebsite),
                      sub("mTeamPreviewMnu", "Print Preview"),
                      printout("FilePreviewTeam", "Team Stats", 1, E::PrintTeamStats, true),
                      sub("filepreviewroster", "Roster", 1),
                      printout("filePreviewRosterOfficial", "Official Format", 2,
                               E::PrintOfficialRoster, true, G::Always, Check::TeamChosenQuietly),
                      printout("filepreviewrosterhandout", "Handout Format", 2,
                               E::PrintHandoutRoster, true, G::Always, Check::TeamChosenQuietly),
                      printout("FilePreviewschedule", "Schedule", 1, E::PrintSchedule, true),
                      sub("mTeamPrintMnu", "Print"),
                      printout("FilePrintTeam", "Team Stats", 1, E::PrintTeamStats, false),
                      sub("fileprintroster", "Roster", 1),
                      printout("filePrintRosterOfficial", "Official Format", 2,
                               E::PrintOfficialRoster, false, G::Always, Check::TeamChosenQuietly),
                      printout("fileprintrosterhandout", "Handout Format", 2, E::PrintHandoutRoster,
                               false, G::Always, Check::TeamChosenQuietly),
                      printout("FilePrintschedule", "Schedule", 1, E::PrintSchedule, false),
                  }};
    // Rescheduling and deleting are traced under the names of the tree pop-up's items, because
    // both ways in share one handler. The line-up entry does not start disabled, so its GameChosen
    // check is what answers when no game is selected.
    m << MenuSpec{
        "GameMnu",
        "Game",
        false,
        {
            item("DataSetupGame", "Game Lineup", 0, E::LineUp, G::SingleGame, Check::GameChosen),
            disabled(item("mGameNotes", "Game Notes", 0, E::GameNotes, G::SingleGame)),
            line("GameLine2"),
            sub("mGamePreviewMnu", "Print Preview"),
            disabled(printout("FilePreviewSheet", "Stat Sheet", 1, E::PrintStatSheet, true,
                              G::SingleGame, Check::GameChosenQuietly)),
            sub("mGamePrintMnu", "Print"),
            disabled(printout("FilePrintSheet", "Stat Sheet", 1, E::PrintStatSheet, false,
                              G::SingleGame, Check::GameChosenQuietly)),
            line("GameLine3"),
            disabled(item("mGameSendResults", "Send Results", 0, E::SendResults, G::SendResults)),
            line("GameLine4"),
            via("GameReschedule", "Reschedule Game", 0, E::RescheduleGame,
                {"TreeReschedGame_Click"}, G::SingleGame),
            via("GameDelGame", "Delete Game", 0, E::DeleteGame, {"TreeDelGame_Click"},
                G::SingleGame),
        }};
    // The statistics entry needs a player and a game, so it starts disabled and is checked once
    // more when chosen. The printouts need only a player.
    m << MenuSpec{"PlayerMnu",
                  "Player",
                  false,
                  {
                      item("PlayerRoster", "Roster", 0, E::PlayerEditor),
                      disabled(item("DataUpdatePlayer", "Update Player Stats", 0, E::GameStatistics,
                                    G::PlayerAndGame, Check::StatsGameChosen)),
                      line("mPlayerLine2"),
                      sub("FilePreviewMnu", "Print Preview"),
                      printout("FilePreviewPlayer", "Player Stats", 1, E::PrintPlayerStats, true,
                               G::PlayerChosen),
                      printout("FilePreviewNotes", "Player Notes", 1, E::PrintPlayerNotes, true,
                               G::PlayerChosen),
                      sub("FilePrintMnu", "Print"),
                      printout("FilePrintPlayer", "Player Stats", 1, E::PrintPlayerStats, false,
                               G::PlayerChosen),
                      printout("FilePrintNotes", "Player Notes", 1, E::PrintPlayerNotes, false,
                               G::PlayerChosen),
                  }};
    m << MenuSpec{"ToolsMnu", "Tools", false, {item("ToolsCfg", "Configuration", 0, E::Options)}};
    m << MenuSpec{"HelpMnu",
                  "Help",
                  false,
                  {
                      item("HelpMain", "Contents...", 0, E::HelpContents),
                      item("HelpIndex", "Index", 0, E::HelpIndex),
                      item("HelpSearch", "Search", 0, E::HelpSearch),
                      line("HelpLine1"),
                      item("HelpAbout", "About", 0, E::About),
                  }};

    // Has the same effect, group and check as DataUpdatePlayer in the Player menu, so a change to
    // one belongs in the other too.
    m << MenuSpec{"GridMnu",
                  "GridMenu",
                  true,
                  {
                      disabled(item("GrdUpdatePlayer", "Update Player Stats", 0, E::GameStatistics,
                                    G::PlayerAndGame, Check::StatsGameChosen)),
                  }};
    // Repeats commands of the Team menu under names of its own, since a lookup by name could not
    // tell two equal names apart. Adding a tournament is traced through two handlers, the tree's
    // first and then the menu bar's.
    m << MenuSpec{
        "TreeTeamMnu",
        "TreeTeamMenu",
        true,
        {
            via("TeamSetOpponents", "Opponents List", 0, E::OpponentList,
                {"TeamSetOpponents_Click", "SetOpponents"}),
            item("TeamSetSchedule", "Schedule New Game", 0, E::ScheduleGame),
            via("TeamAddTourny", "Add New Tournament", 0, E::AddTournament,
                {"TeamSetTournament_Click", "DataSetTournament_Click"}, G::TournamentPlay),
            line("TeamLine1"),
            item("TeamModTeams", "Team Information", 0, E::TeamEditor),
            line("TeamLine2"),
            sub("TeamPrintMnu", "Print"),
            printout("TeamPrintStats", "Team Stats", 1, E::PrintTeamStats, false),
            line("TeamLine3"),
            item("TeamRoster", "View Roster", 0, E::Roster),
            item("TeamCaptains", "View Captains", 0, E::Captains),
        }};
    // Modifying and deleting are traced under the Team menu's handlers alone, while adding passes
    // through the tree's handler first, as it does in the team pop-up.
    m << MenuSpec{
        "TreeTournyMnu",
        "TreeTournyMnu",
        true,
        {
            item("Tourney", "Tournament Bracket", 0, E::TournamentBracket),
            via("TeamSetTournament", "Add New Tournament", 0, E::AddTournament,
                {"TeamSetTournament_Click", "DataSetTournament_Click"}, G::TournamentPlay),
            via("TeamModTournament", "Modify Selected", 0, E::ModifyTournament,
                {"DataModTournament_Click"}),
            line("TreeTournyMnuLine1"),
            via("TeamDelTournament", "Delete Selected", 0, E::DeleteTournament,
                {"DataDelTournament_Click"}),
        }};
    // The line-up entry is in the Always group, so nothing greys it out; its check asks for a game
    // and then for players, one test more than the Game menu makes. Rescheduling and deleting are
    // ungrouped here too, unlike their twins in the Game menu.
    m << MenuSpec{
        "TreeGameMnu",
        "TreeGameMnu",
        true,
        {
            via("TreeGameTourny", "Tournament Bracket", 0, E::TournamentBracket, {"Tourney_Click"}),
            item("GameLineup", "Game Lineup", 0, E::LineUp, G::Always, Check::GameChosenAndPlayers),
            item("GameNotes", "Game Notes", 0, E::GameNotes, G::SingleGame),
            line("TreeGameLine1"),
            item("GameSendResults", "Send Game Results", 0, E::SendResults, G::SendResults),
            // No command behind it: a game's result comes from its statistics.
            via("GameNYP", "Set as Not Yet Played", 0, E::Nothing, untraced),
            line("TreeGameLine2"),
            item("TreeReschedGame", "Reschedule Game", 0, E::RescheduleGame),
            item("TreeDelGame", "Delete Game", 0, E::DeleteGame),
        }};
    return m;
}

// Toolbar commands make no check of their own, so the group is the only guard this table gives
// them. The default trace is the handler shared by the whole toolbar; a button that passes through
// a further handler lists both.
ToolButtonSpec button(const QString& key, const QString& tip, int picture, Effect effect,
                      EnableGroup group = EnableGroup::Always,
                      QStringList traced = {"MainTB_ButtonClick"}) {
    return ToolButtonSpec{
        key, tip, picture, ButtonStyle::Button, group, Command{effect, Check::None, false, traced}};
}
// Has no key, so it cannot be told from the other separators by name.
ToolButtonSpec separator() {
    return ToolButtonSpec{{}, {}, 0, ButtonStyle::Separator, EnableGroup::Always, {}};
}

// Preview is off for the whole print list; preview pages are reached through the menus.
DropDownEntry entry(const QString& text, const QString& key, Effect effect,
                    EnableGroup group = EnableGroup::Always) {
    return DropDownEntry{text, key, group,
                         Command{effect, Check::None, false, {"MainTB_ButtonMenuClick"}}};
}

}  // namespace

// A local static is built once, on the first call, and stays constant. Pointers and references
// into it, such as those from FindMenuItem, therefore hold until the program ends.
const QList<MenuSpec>& CommandMenus() {
    static const QList<MenuSpec> menus = buildMenus();
    return menus;
}

const QList<ToolButtonSpec>& ToolbarButtons() {
    using E = Effect;
    using G = EnableGroup;
    // The third value is the picture number for ToolbarPicturePath, counted from 1 and independent
    // of the position. A key may equal a menu item's name and still do something else: TeamRoster
    // opens the player editor here but the roster in the team pop-up.
    static const QList<ToolButtonSpec> buttons{
        button("GblTeam", "Team Setup", 6, E::TeamEditor),
        button("TeamRoster", "Team Roster", 5, E::PlayerEditor),
        button("TeamOpponent", "Opponents", 11, E::OpponentList),
        button("TeamSchedule", "Team Schedule", 12, E::MonthCalendar),
        button("TeamTournament", "Tournament Bracket", 7, E::TournamentBracket, G::TournamentNode),
        button("TeamStandings", "Team Standings (Web-Site)", 3, E::Standings, G::TeamWebsite,
               {"MainTB_ButtonClick", "mDataStandings_Click"}),
        separator(),
        button("GameLineUp", "View/Modify Line-up for Selected Game", 8, E::LineUp, G::SingleGame),
        button("GameNotes", "Notes for Selected Game", 1, E::GameNotes, G::SingleGame),
        button("GameStats", "Enter Game Statistics", 2, E::GameStatistics, G::SingleGame),
        separator(),
        button("GblConfiguration", "Applications Options", 4, E::Options),
        // Pressing the face of "Print" runs nothing; only its list prints.
        ToolButtonSpec{"Print",
                       {},
                       9,
                       ButtonStyle::DropDown,
                       G::Always,
                       Command{E::Nothing, Check::None, false, {"MainTB_ButtonClick"}}},
        separator(),
        button("GblMessages", "Send Email to entire team", 13, E::Messages),
    };
    return buttons;
}

const QList<DropDownEntry>& PrintEntries() {
    using E = Effect;
    using G = EnableGroup;
    // Entries differ in what they need: the team printouts are always on, the stat sheet wants a
    // single game, and the last two want a player. The roster entry prints the handout format; the
    // official one is found only in the menus.
    static const QList<DropDownEntry> entries{
        entry("Team Statistics", "TeamPrintStat", E::PrintTeamStats),
        entry("Roster", "TeamPrintRoster", E::PrintHandoutRoster),
        entry("Schedule", "TeamPrintSchedule", E::PrintSchedule),
        DropDownEntry{"-", {}, G::Always, {}},
        entry("Blank Stat Sheet", "GamePrintStatSheet", E::PrintStatSheet, G::SingleGame),
        DropDownEntry{"-", {}, G::Always, {}},
        entry("Player Statistics", "PlayerPrintStats", E::PrintPlayerStats, G::PlayerChosen),
        entry("Player Notes", "PlayerPrintNotes", E::PrintPlayerNotes, G::PlayerChosen),
    };
    return entries;
}

// Compares names with case, and the table mixes styles such as FilePreviewTeam and
// filepreviewroster, so a name must be spelled exactly as listed. The first match wins, which
// means a repeated name would hide the later item. Toolbar buttons are not searched.
const MenuItem* FindMenuItem(const QString& name) {
    for (const MenuSpec& menu : CommandMenus())
        for (const MenuItem& it : menu.items)
            if (it.name == name) return &it;
    return nullptr;
}

QString ToolbarPicturePath(int picture) {
    // The position in this array is the picture number less one, so new files belong at the end,
    // and the upper limit below has to grow with them.
    static const char* const files[] = {
        "tb01-notes",    "tb02-chart",    "tb03-globe", "tb04-tools",   "tb05-roster",
        "tb06-ballboot", "tb07-bracket",  "tb08-field", "tb09-printer", "tb10-players",
        "tb11-tackle",   "tb12-calendar", "tb13-mail",
    };
    // Checked before the array is read. Picture 0, which separators carry, gives an empty path.
    if (picture < 1 || picture > 13) return {};
    // Picture 6 reads entry 5 and gives :/icons/tb06-ballboot.svg.
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(files[picture - 1]));
}

// The prefix keeps the two kinds of names apart: the key GameNotes becomes MainTB_GameNotes, while
// the menu item stays GameNotes.
QString ToolbarActionName(const QString& key) {
    return QStringLiteral("MainTB_") + key;
}
QString PrintEntryActionName(const QString& key) {
    return QStringLiteral("MainTB_Print_") + key;
}

// Decides by the start of the key alone, with case. The answers must match the names given to the
// pop-ups in buildMenus.
QString TreePopupFor(const QString& nodeKey) {
    // The whole word is required here, so another key that merely begins with T gets no pop-up.
    if (nodeKey.startsWith(QLatin1String("Team"))) return QStringLiteral("TreeTeamMnu");
    if (nodeKey.startsWith(QLatin1Char('G')) || nodeKey.startsWith(QLatin1Char('R')))
        return QStringLiteral("TreeGameMnu");
    // For example, a key of E12 gives TreeTournyMnu.
    if (nodeKey.startsWith(QLatin1Char('E'))) return QStringLiteral("TreeTournyMnu");
    return {};
}

}  // namespace corvane
