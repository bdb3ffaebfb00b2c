// The game subsystem's commands: the line-up window and the captains window.
#include "game/qtlineupcommands.h"
#include "game/captainsdialog.h"
#include "game/lineupwindow.h"
#include "mainwindow/commandregistry.h"

namespace corvane {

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
