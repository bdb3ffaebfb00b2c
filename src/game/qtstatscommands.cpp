// The statistics dialog behind the main window's command.
#include "game/qtstatscommands.h"
#include "commands/commandregistry.h"
#include "game/statdialog.h"

namespace corvane {

void RegisterStatsCommands() {
    RegisterOpener(Effect::GameStatistics, [](const CommandCall& c) {
        ShowStatDialog(c.parent, c.selection, c.presetPlayerNo);
    });
}

}  // namespace corvane
