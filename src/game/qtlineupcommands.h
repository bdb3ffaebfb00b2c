#pragma once

namespace corvane {

// Registers the openers of the line-up window and the captains window.
void RegisterLineupCommands();

}  // namespace corvane
