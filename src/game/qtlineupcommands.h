#pragma once

namespace corvane {

// Registers the opener of the line-up window.
void RegisterLineupCommands();

}  // namespace corvane
