#pragma once
// What the main window's handlers use of the game subsystem beyond
// gamefuncs.h: whether a game has a result (for the game pop-up's
// send-results entries) and the statistics dialog that a double click on a
// player opens. The program installs both at start-up; until then a game
// counts as without result and a double click opens nothing.
#include <QtGlobal>

namespace corvane {

using GameStatusCheck = bool (*)(qint16 lcTeamNo, qint16 lcGameNo);
using StatDialogOpener = void (*)();

void SetGameStatusCheck(GameStatusCheck check);
void SetStatDialogOpener(StatDialogOpener opener);

// True when the installed check says the game has a result.
bool GameHasResult(qint16 lcTeamNo, qint16 lcGameNo);
// Shows the statistics dialog modally, when one is installed.
void OpenStatDialog();

}  // namespace corvane
