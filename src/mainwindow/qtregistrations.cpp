#include "mainwindow/registrations.h"

#include "mainwindow/commandregistry.h"
#include "schedule/qtschedulecommands.h"

namespace corvane {

// One line per subsystem: its Register...Commands() from its gui layer.
void RegisterAllCommands() {
    RegisterScheduleCommands();
}

}  // namespace corvane
