#pragma once

namespace corvane {

// Registers the openers of the player editor, the roster and the players' notes printout.
void RegisterPlayerCommands();

}  // namespace corvane
