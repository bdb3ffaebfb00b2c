#pragma once

namespace corvane {

// Registers the openers of the opponent list, the month calendar and the
// three game commands (add, reschedule, delete) with the main window.
void RegisterScheduleCommands();

}  // namespace corvane
