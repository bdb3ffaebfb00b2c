#pragma once

namespace corvane {

// Registers the openers of every subsystem's windows and commands with the
// main window's command set. Called once at start-up, before the main window
// builds its menus.
void RegisterAllCommands();

// Each subsystem's share, from its gui layer.
void RegisterMainWindowCommands();  // src/mainwindow/qtmainwindowcommands.cpp
void RegisterTeamCommands();        // src/teams/qtteamcommands.cpp
void RegisterReportCommands();      // src/reports/qtreportcommands.cpp
void RegisterLineupCommands();      // src/game/qtlineupcommands.cpp
void RegisterScheduleCommands();    // src/schedule/qtschedulecommands.cpp
void RegisterPlayerCommands();      // src/players/qtplayercommands.cpp

}  // namespace corvane
