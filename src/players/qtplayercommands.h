#pragma once

namespace corvane {

// Registers the openers of the player editor, the roster and the player
// notes printout with the main window's commands.
void RegisterPlayerCommands();

}  // namespace corvane
