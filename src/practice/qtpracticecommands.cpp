#include "practice/qtpracticecommands.h"

#include "mainwindow/commandregistry.h"
#include "practice/drillmaintdialog.h"

namespace corvane {

void RegisterPracticeCommands() {
    RegisterOpener(Effect::DrillBook, [](const CommandCall& call) { ShowDrillBook(call.parent); });
}

}  // namespace corvane
