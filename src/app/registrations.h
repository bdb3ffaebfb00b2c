#pragma once

namespace corvane {

// Registers the openers of every subsystem's windows and commands with the
// main window's command set. Called once at start-up, before the main window
// builds its menus. This is the one place that knows every subsystem: none
// of them includes another's registration.
void RegisterAllCommands();

}  // namespace corvane
