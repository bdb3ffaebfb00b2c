// The team windows behind the main window's commands.
#include "teams/qtteamcommands.h"
#include "commands/commandregistry.h"
#include "teams/moneydialog.h"
#include "teams/teaminfodialog.h"

namespace corvane {

void RegisterTeamCommands() {
    RegisterOpener(Effect::TeamEditor,
                   [](const CommandCall& c) { TeamInfoDialog::Open(c.selection, c.parent); });
    RegisterOpener(Effect::Fees,
                   [](const CommandCall& c) { ShowFeeManagement(c.selection, c.parent); });
}

}  // namespace corvane
