#pragma once

namespace corvane {

// Registers the openers of every subsystem's windows and commands with the
// main window's command set. Called once at start-up, before the main window
// builds its menus.
void RegisterAllCommands();

}  // namespace corvane
