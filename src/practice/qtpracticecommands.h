#pragma once

namespace corvane {

// Registers the openers of the practice and drill windows: Team > Practice
// Drills opens the drill book.
void RegisterPracticeCommands();

}  // namespace corvane
