/*
 * Fills the command registry by calling the registration functions of the ten subsystems one after
 * another.
 */
#include "app/registrations.h"

#include "game/qtlineupcommands.h"
#include "game/qtstatscommands.h"
#include "mainwindow/qtmainwindowcommands.h"
#include "messages/qtmessagecommands.h"
#include "players/qtplayercommands.h"
#include "practice/qtpracticecommands.h"
#include "reports/qtreportcommands.h"
#include "schedule/qtschedulecommands.h"
#include "schedule/tournament/qttournamentcommands.h"
#include "teams/qtteamcommands.h"

namespace corvane {

// One line per subsystem: its Register...Commands() from its gui layer.
void RegisterAllCommands() {
    // Registering an effect again replaces its opener, so if two subsystems claimed the same
    // effect, the later call here would win.
    RegisterMainWindowCommands();
    RegisterTeamCommands();
    RegisterStatsCommands();
    RegisterReportCommands();
    RegisterLineupCommands();
    RegisterPracticeCommands();
    RegisterScheduleCommands();
    RegisterPlayerCommands();
    RegisterMessageCommands();
    RegisterTournamentCommands();
}

}  // namespace corvane
