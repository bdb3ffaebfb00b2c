#pragma once
// The main window's tree of teams filled from the values the tree builders
// read (mainwindow/treebuild.h): the nodes added in the order given, each
// block scored once its nodes are in and its pictures and scores painted. A
// part whose reading stopped on an error raises it after its nodes, as
// adding each node while reading would have. None of these changes the
// selection or the status bar.
#include <QtGlobal>
#include <optional>

#include "game/record.h"
#include "mainwindow/treebuild.h"

namespace corvane {

class TreeNodes;

// Rebuilds the whole tree; no node is selected afterwards. A team's games are
// added, and scored, when its node is first expanded or a key under it is
// asked for. True when the tree holds a team.
bool SetTeamTabs(TreeNodes& tree);
// Adds the team's regular games (the branch's Schedule) under its node, then
// scores them; their record, or nothing when it could not be scored.
std::optional<BlockRecord> AddSchedule(TreeNodes& tree, const OpenedFor& team,
                                       const BlockPart& schedule);
// Adds each tournament (the branch's Tournaments) with its rounds and score
// nodes, scores it, then adds its rounds' time nodes.
void AddTourney(TreeNodes& tree, const OpenedFor& team, const QList<BlockPart>& tournaments);
// Removes every child of the team's node. Not traced.
void ClearTeamNodes(TreeNodes& tree, qint16 lcTeamNo);
// The pictures and score texts of a scored block, on the nodes that do not
// show them yet. A node the tree lacks raises CvError.
void PaintRecord(TreeNodes& tree, const BlockRecord& record);

}  // namespace corvane
