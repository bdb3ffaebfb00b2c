#pragma once

namespace corvane {

// Registers the opener of the game statistics dialog and the line-up window's line-up sheet.
void RegisterStatsCommands();

}  // namespace corvane
