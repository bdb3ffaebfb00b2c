// The statistics dialog and the blank statistics sheet behind the main
// window's commands.
#include "game/statdialog.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/registrations.h"
#include "reports/statsheet.h"

namespace corvane {

void RegisterStatsCommands() {
    RegisterOpener(Effect::GameStatistics,
                   [](const CommandCall& c) { ShowStatDialog(c.parent, c.selection); });
    RegisterOpener(Effect::PrintStatSheet, [](const CommandCall& c) {
        PrintStatSheet(c.selection, c.command.preview, c.parent);
    });
}

}  // namespace corvane
