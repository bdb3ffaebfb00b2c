#pragma once

namespace corvane {

// Registers the openers of the player editor, the roster and the captains.
void RegisterPlayerCommands();

}  // namespace corvane
