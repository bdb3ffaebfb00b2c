#pragma once
// Building the tree of teams: one node per visible team, under it the
// team's regular games with their details, then its tournaments with a node
// per round. Each builder scores what it built and paints the results into
// the tree; none of them changes the selection or the status bar.
#include <QtGlobal>
#include <optional>

#include "foundation/openedfor.h"
#include "game/record.h"

namespace corvane {

class TreeNodes;

// Rebuilds the whole tree; no node is selected afterwards. True when it holds
// a team.
bool SetTeamTabs(TreeNodes& tree);
// Adds the regular games of team (numbers below 1000 with a known opponent)
// under its team node, then scores them; their record, or nothing when it
// could not be scored.
std::optional<BlockRecord> AddSchedule(TreeNodes& tree, const OpenedFor& team);
// Removes every child of the team's node. Not traced.
void ClearTeamNodes(TreeNodes& tree, qint16 lcTeamNo);
// Adds the tournaments of team with their rounds, score and time nodes, and
// scores each tournament.
void AddTourney(TreeNodes& tree, const OpenedFor& team);
// The pictures and score texts of a scored block, on the nodes that do not
// show them yet. A node the tree lacks raises CvError.
void PaintRecord(TreeNodes& tree, const BlockRecord& record);
// Adds the time node of every round of one tournament. Not traced.
void AddTourneyGames(TreeNodes& tree, qint16 lcTeamNo, qint16 lcTournamentNo);

}  // namespace corvane
