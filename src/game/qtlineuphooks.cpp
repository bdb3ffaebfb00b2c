// What the line-up window hands on to the main window.
#include "game/lineupwindow.h"
#include "mainwindow/mainview.h"

namespace corvane {

void ShowLineupSaved() {
    if (MainView* view = TheMainView()) view->showChosenGame(OpenedFor{});
}

}  // namespace corvane
