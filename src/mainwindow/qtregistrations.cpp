#include "mainwindow/registrations.h"

#include "mainwindow/commandregistry.h"
#include "practice/qtpracticecommands.h"

namespace corvane {

// One line per subsystem: its Register...Commands() from its gui layer.
void RegisterAllCommands() {
    RegisterMainWindowCommands();
    RegisterTeamCommands();
    RegisterLineupCommands();
    RegisterPracticeCommands();
}

}  // namespace corvane
