// The statistics dialog behind the main window's command, and the line-up
// window's line-up sheet.
#include "foundation/trace.h"
#include "game/lineupsheet.h"
#include "game/lineupwindow.h"
#include "game/statdialog.h"
#include "commands/commandregistry.h"
#include "game/qtstatscommands.h"

namespace corvane {

void RegisterStatsCommands() {
    RegisterOpener(Effect::GameStatistics,
                   [](const CommandCall& c) { ShowStatDialog(c.parent, c.selection); });
    // The line-up window's Print and Preview entries of the line-up.
    LineupHooks& hooks = TheLineupHooks();
    hooks.lineupSheet = [](bool preview, QWidget* owner, const LineupModel& lineup) {
        bool read = false;
        LineupSheetData sheet;
        Traced(QStringLiteral("GamePrintSetupSub"), TraceParams({{"lcIsPreview", preview}}), [&] {
            sheet = LineupSheetFromModel(lineup);
            read = true;
        });
        if (read) PrintLineupSheet(sheet, preview, owner);
    };
}

}  // namespace corvane
