#pragma once

namespace corvane {

// Registers the openers of the team editor, the fees and the team's web page.
void RegisterTeamCommands();

}  // namespace corvane
