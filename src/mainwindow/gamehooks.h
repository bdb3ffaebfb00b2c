#pragma once
// The statistics dialog that a double click on a player opens. The game
// subsystem installs it when its dialog is built; until then a double click
// with a game chosen opens nothing.
#include <QtGlobal>

namespace corvane {

using StatDialogOpener = void (*)();

void SetStatDialogOpener(StatDialogOpener opener);

// Shows the statistics dialog modally, when one is installed.
void OpenStatDialog();

}  // namespace corvane
