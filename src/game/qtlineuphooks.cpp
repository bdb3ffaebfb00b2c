// What the line-up window hands on to the main window.
#include "mainwindow/mainview.h"
#include "game/lineupwindow.h"

namespace corvane {

LineupHooks& TheLineupHooks() {
    static LineupHooks hooks;
    return hooks;
}

void ChooseLineupPlayer(qint16 playerNo) {
    if (TheLineupHooks().playerChosen) TheLineupHooks().playerChosen(playerNo);
}

void ShowLineupSaved() {
    if (MainView* view = TheMainView()) view->showChosenGame(OpenedFor{});
}

}  // namespace corvane
