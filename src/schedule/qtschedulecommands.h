#pragma once
#include <optional>

#include "schedule/gamecommands.h"

namespace corvane {

// Registers the openers of the schedule: the month calendar, the opponents and the game commands.
void RegisterScheduleCommands();

// Builds the branch a game or tournament command returned again in the main
// window's tree (MainView::AddBranch); nothing without a branch or a main
// window.
void ShowBranch(const std::optional<BranchRebuild>& branch);
// The text of the main window tree's node `key`, for a command to name what
// it acts on; none for an empty key, without a main window, or when its
// tree holds no such node.
std::optional<QString> ChosenNodeText(const QString& key);

}  // namespace corvane
