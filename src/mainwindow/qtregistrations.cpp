#include "mainwindow/registrations.h"

#include "mainwindow/commandregistry.h"
#include "messages/qtmessagecommands.h"
#include "practice/qtpracticecommands.h"

namespace corvane {

// One line per subsystem: its Register...Commands() from its gui layer.
void RegisterAllCommands() {
    RegisterMainWindowCommands();
    RegisterTeamCommands();
    RegisterReportCommands();
    RegisterLineupCommands();
    RegisterPracticeCommands();
    RegisterScheduleCommands();
    RegisterPlayerCommands();
    RegisterMessageCommands();
}

}  // namespace corvane
