#pragma once

namespace corvane {

// Registers the main window's own commands: options, about box, update check, Exit.
void RegisterMainWindowCommands();

}  // namespace corvane
