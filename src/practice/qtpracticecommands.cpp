#include "practice/qtpracticecommands.h"

#include "commands/commandregistry.h"
#include "practice/drillmaintdialog.h"
#include "practice/plannerwindow.h"
#include "practice/practicelink.h"

namespace corvane {

void RegisterPracticeCommands() {
    RegisterOpener(Effect::DrillBook, [](const CommandCall& call) { ShowDrillBook(call.parent); });
    // The month calendar's double-click on a practice or an empty day. The
    // planner belongs to the window that opened the calendar (the call's
    // parent), not to the calendar: it stays open when the calendar is closed.
    RegisterOpener(Effect::PracticePlanner, [](const CommandCall& call) {
        if (call.practice) PlannerWindow::Open(*call.practice, call.parent);
    });
}

}  // namespace corvane
