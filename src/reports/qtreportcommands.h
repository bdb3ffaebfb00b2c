#pragma once

namespace corvane {

// Registers the openers of the printouts of the main window's Print menu.
void RegisterReportCommands();

}  // namespace corvane
