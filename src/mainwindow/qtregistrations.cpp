#include "mainwindow/registrations.h"

#include "mainwindow/commandregistry.h"
#include "messages/qtmessagecommands.h"

namespace corvane {

// One line per subsystem: its Register...Commands() from its gui layer.
void RegisterAllCommands() {
    RegisterMainWindowCommands();
    RegisterTeamCommands();
    RegisterMessageCommands();
}

}  // namespace corvane
