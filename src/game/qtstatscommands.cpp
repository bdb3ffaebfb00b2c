// The statistics dialog and the blank statistics sheet behind the main
// window's commands.
#include "foundation/trace.h"
#include "game/lineupsheet.h"
#include "game/lineupwindow.h"
#include "game/statdialog.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/registrations.h"
#include "reports/statsheet.h"

namespace corvane {

void RegisterStatsCommands() {
    RegisterOpener(Effect::GameStatistics, [](const CommandCall& c) {
        ShowStatDialog(c.parent, c.selection, c.presetPlayerNo);
    });
    RegisterOpener(Effect::PrintStatSheet, [](const CommandCall& c) {
        PrintStatSheet(c.selection, c.command.preview, c.parent);
    });
    // The line-up window's Print and Preview entries.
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
    hooks.statSheet = [](bool preview, QWidget* owner, const OpenedFor& game) {
        PrintStatSheet(game, preview, owner);
    };
}

}  // namespace corvane
