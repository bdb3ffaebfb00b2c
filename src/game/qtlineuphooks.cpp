// What the line-up window hands on to the main window.
#include "foundation/mainview.h"
#include "game/lineupwindow.h"

namespace corvane {

void ShowLineupSaved() {
    if (MainView* view = TheMainView()) view->showChosenGame(OpenedFor{});
}

}  // namespace corvane
