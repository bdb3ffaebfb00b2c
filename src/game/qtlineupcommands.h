#pragma once

namespace corvane {

// Registers the openers of the line-up window (Game > Game Lineup, the game
// pop-up's Game Lineup, the toolbar's Line-Up) and of the captains window
// (Team > Captains, View Captains).
void RegisterLineupCommands();

}  // namespace corvane
