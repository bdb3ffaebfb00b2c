#include "practice/qtpracticecommands.h"

#include "mainwindow/commandregistry.h"
#include "mainwindow/mainwindow.h"
#include "practice/drillmaintdialog.h"
#include "practice/plannerwindow.h"
#include "schedule/practicelink.h"

namespace corvane {

void RegisterPracticeCommands() {
    RegisterOpener(Effect::DrillBook, [](const CommandCall& call) { ShowDrillBook(call.parent); });
    // The month calendar's double-click on a practice or an empty day. The
    // planner belongs to the main window, not to the calendar: it stays open
    // when the calendar is closed.
    RegisterPracticePlanner([](const PracticeRequest& request) {
        PlannerWindow::Open(request, MainWindow::exists() ? MainWindow::instance() : nullptr);
    });
}

}  // namespace corvane
