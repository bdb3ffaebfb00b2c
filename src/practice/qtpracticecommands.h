#pragma once

namespace corvane {

// Registers the openers of the practice and drill windows: Team > Practice
// Drills opens the drill book, and the month calendar's double-click on a
// practice or an empty day opens the practice planner.
void RegisterPracticeCommands();

}  // namespace corvane
