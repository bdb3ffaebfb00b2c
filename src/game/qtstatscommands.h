#pragma once

namespace corvane {

// Registers the opener of the game statistics dialog.
void RegisterStatsCommands();

}  // namespace corvane
