#include "mainwindow/registrations.h"

#include "mainwindow/commandregistry.h"
#include "players/qtplayercommands.h"

namespace corvane {

// One line per subsystem: its Register...Commands() from its gui layer.
void RegisterAllCommands() {
    RegisterPlayerCommands();
}

}  // namespace corvane
