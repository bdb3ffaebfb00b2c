#pragma once
// Building the tree of teams: one node per visible team, under it the
// team's regular games with their details, then its tournaments with a node
// per round. Each builder scores what it built with GetRecord.
#include <QtGlobal>

namespace corvane {

class TreeNodes;

// Rebuilds the whole tree; no node is selected afterwards.
void SetTeamTabs(TreeNodes& tree);
// Adds the team's regular games (numbers below 1000 with a known opponent)
// under its team node, then scores them.
void AddSchedule(TreeNodes& tree, qint16 lcTeamNo);
// Removes every child of the current team's node. Not traced.
void ClearTeamNodes(TreeNodes& tree);
// Reads the current team's schedule and changes nothing.
void SetGameTabs();
// Adds the team's tournaments with their rounds, score and time nodes.
void AddTourney(TreeNodes& tree, qint16 lcTeamNo);
// Adds the time node of every round of one tournament. Not traced.
void AddTourneyGames(TreeNodes& tree, qint16 lcTeamNo, qint16 lcTournamentNo);

}  // namespace corvane
