// The report commands of the main window: the Team and Player menus' Print
// and Print Preview items, the toolbar's Print list and the team pop-up's
// Print > Team Stats. Each calls its report with the command's preview flag,
// for the selection as it stood when the command was chosen, with the main
// window as the owner the printer dialog opens over.
#include <QWidget>

#include "commands/commandregistry.h"
#include "foundation/mainview.h"
#include "reports/qtreportcommands.h"
#include "reports/reports.h"
#include "reports/statsheet.h"

namespace corvane {

namespace {

QWidget* Owner(const CommandCall& c) {
    return c.parent ? c.parent->window() : nullptr;
}

}  // namespace

void RegisterReportCommands() {
    RegisterOpener(Effect::PrintTeamStats, [](const CommandCall& c) {
        FilePrintTeamSub(c.selection, c.command.preview, Owner(c), SelectedNodeText(TheMainView()));
    });
    RegisterOpener(Effect::PrintPlayerStats, [](const CommandCall& c) {
        FilePrintPlayerSub(c.selection, c.command.preview, Owner(c),
                           SelectedNodeText(TheMainView()), c.parent);
    });
    RegisterOpener(Effect::PrintSchedule, [](const CommandCall& c) {
        PrintSchedule(c.selection, c.command.preview, Owner(c));
    });
    RegisterOpener(Effect::PrintOfficialRoster, [](const CommandCall& c) {
        PrintOfficialRoster(c.selection, c.command.preview, Owner(c));
    });
    RegisterOpener(Effect::PrintHandoutRoster, [](const CommandCall& c) {
        PrintHandoutRoster(c.selection, c.command.preview, Owner(c));
    });
    // The blank statistics sheet, from the main window and from the line-up
    // window's Print and Preview entries.
    RegisterOpener(Effect::PrintStatSheet, [](const CommandCall& c) {
        PrintStatSheet(c.selection, c.command.preview, c.parent);
    });
}

}  // namespace corvane
