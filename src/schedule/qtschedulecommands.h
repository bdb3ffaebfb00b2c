#pragma once

namespace corvane {

// Registers the openers of the schedule: the month calendar, the opponents and the game commands.
void RegisterScheduleCommands();

}  // namespace corvane
