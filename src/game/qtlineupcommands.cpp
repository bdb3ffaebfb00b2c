// The game subsystem's commands: the line-up window and the captains window.
#include "game/qtlineupcommands.h"
#include "commands/commandregistry.h"
#include "game/captainsdialog.h"
#include "game/lineupwindow.h"

namespace corvane {

// The line-up window (Game > Game Lineup, the game pop-up's Game Lineup, the
// toolbar's Line-Up) and the captains window (Team > Captains, View Captains).
void RegisterLineupCommands() {
    RegisterOpener(Effect::LineUp, [](const CommandCall& call) {
        LineupWindow::Open(call.selection, call.parent);
    });
    RegisterOpener(Effect::Captains, [](const CommandCall& call) {
        CaptainsDialog dlg(call.selection, call.parent);
        dlg.exec();
    });
}

}  // namespace corvane
