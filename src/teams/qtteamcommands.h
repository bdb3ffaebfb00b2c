#pragma once

namespace corvane {

// Registers the openers of the team editor and the fees.
void RegisterTeamCommands();

}  // namespace corvane
