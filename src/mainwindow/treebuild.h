#pragma once
// The tree of teams as values read from the database: one node per visible
// team; under a team its regular games with their details, then its
// tournaments with a node per round and the round's score; under each round
// the time of its bracket game. Reading never touches the tree: the main
// window adds the nodes in the order given and scores each block once its
// nodes are in (mainwindow/qttreepaint.h).
#include <QList>
#include <QString>
#include <QVariant>
#include <exception>
#include <optional>

#include "foundation/database/storedrows.h"
#include "foundation/openedfor.h"

namespace corvane {

// One node: where it goes and what it shows.
struct BranchNode {
    QString ParentKey;  // empty for a team's node
    QString Key;
    QString Text;
    QString Image;          // a picture key (TreeImage)
    QString SelectedImage;  // empty: none of its own
    QVariant Tag;           // not valid: no tag is set

    bool operator==(const BranchNode&) const = default;
};

// Nodes in the order they are added; no key stands twice in a branch. Reading
// stops at its first error, which Stopped keeps: raised once the nodes read
// before it are in the tree, it ends the build where it would have ended had
// each node gone in as soon as it was read.
struct TreePart {
    QList<BranchNode> Nodes;
    std::exception_ptr Stopped;
};

// A block of games under a team, and the block its nodes show: scored once
// they are in the tree. A tournament's time nodes are read after that
// (ReadTourneyGames).
struct BlockPart : TreePart {
    OpenedFor Block;
};

// A team's branch: its regular games, then, for a team that plays
// tournaments, one part per tournament in ascending number. Reading the
// tournaments stops at the first error, in the last part.
struct TeamBranch {
    BlockPart Schedule;
    QList<BlockPart> Tournaments;
};

// A visible team: its node, and what its branch is read for.
struct TeamEntry {
    BranchNode Node;
    OpenedFor Team;  // TeamNo and Team.TournamentPlay
    // The stored game count, when it can be used; otherwise the count is
    // taken from the schedule when the branch is read (BranchTeam).
    std::optional<qint16> NumberOfGames;
};

struct TeamList {
    QList<TeamEntry> Teams;  // by start date
    std::exception_ptr Stopped;
    StoredRows LeftOut;  // the teams whose number could not be read
};

// The visible teams, the earliest start first.
TeamList ReadTeams();
// The team whose branch is read, with its game count: the stored one, or the
// highest regular game of its schedule (as the team's load does).
OpenedFor BranchTeam(const TeamEntry& entry);
// The team's regular games (numbers below 1000 with a known opponent) in the
// order they are played, each with its details; then, when
// team.Team.TournamentPlay is set, its tournaments with their rounds and
// score nodes.
TeamBranch ReadTeamBranch(const OpenedFor& team);
// The time node of every round of one tournament, under its round nodes.
TreePart ReadTourneyGames(qint16 lcTeamNo, qint16 lcTournamentNo);

}  // namespace corvane
