#pragma once
// The main window's selection: the team, game, player and tournament the
// coach has chosen in the tree, with the chosen team's settings. Commands
// capture it when they are chosen and hand it on as an OpenedFor.
#include "foundation/openedfor.h"

namespace corvane {

// The chosen team's settings.
TeamSettings CurrentTeamSettings();
// The selection and the chosen team's settings, captured now.
OpenedFor CurrentSelection();

}  // namespace corvane
