#pragma once
// A team's tournaments (TournamentInfo rows) and the three tournament
// commands of the main window: add, modify and delete. The commands ask for
// the tournament through an asker, which the program answers with the entry
// dialog in mode "Tournament" and tests with a script.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "foundation/openedfor.h"
#include "schedule/gamecommands.h"

namespace corvane {

struct TournamentInfoRow {
    qint16 TournamentNo = 0;
    QString Name;
    qint16 Rounds = 0;  // TournamentTeams: 1 to 4
    QDate StartDate;
    bool operator==(const TournamentInfoRow&) const = default;
};

std::optional<TournamentInfoRow> ReadTournament(qint16 teamNo, qint16 tournamentNo);
// The team's tournaments by number.
QList<TournamentInfoRow> TeamTournaments(qint16 teamNo);
// The highest tournament number plus one (1 for a team without any).
qint16 NextTournamentNumber(qint16 teamNo);

// Adds the row; refuses (CvError, nothing written) a number outside 1 to
// 32, an empty name or one longer than its 50 characters, rounds outside
// 1 to 4.
void AddTournamentRow(qint16 teamNo, const TournamentInfoRow& row);
// Rewrites name, rounds and start date of row.TournamentNo; the same checks.
// False when the team has no such tournament.
bool ModifyTournamentRow(qint16 teamNo, const TournamentInfoRow& row);
// Removes the tournament with everything that belongs to it, all or
// nothing: its TournamentInfo row, its bracket (Tournament rows), the
// Schedule, GameStat, GameSetup and GameNotes rows of its block of games and
// their note files.
void DeleteTournament(qint16 teamNo, qint16 tournamentNo);

// What a bracket of fewer rounds takes from tournament t: the number of its
// stored bracket games that have no place in it, and the own team's games
// (by number) that it no longer holds, with whatever they hold.
struct BracketShrink {
    int BracketGames = 0;
    QList<int> Games;
};
BracketShrink WhatSmallerBracketRemoves(qint16 teamNo, qint16 tournamentNo, int rounds);
// Rewrites the tournament's row with its fewer rounds and removes what
// `shrink` names (the bracket rows that do not fit, the games with their
// Schedule, GameStat, GameSetup and GameNotes rows and note files), all or
// nothing.
void ShrinkTournament(qint16 teamNo, const TournamentInfoRow& row, const BracketShrink& shrink);

// The tournament a node of the tree stands for: a tournament node's own, a
// round node's (or a round's detail node's) tournament; 0 for any other
// node or a node of another team than teamNo.
qint16 TournamentOfNode(const QString& nodeKey, qint16 teamNo);

// What the entry dialog is opened with, in its mode "Tournament".
struct TournamentEntryRequest {
    qint16 TeamNo = 0;
    QString Caption;
    QString Name;
    qint16 Rounds = 0;  // 0, or a size the list lacks: the largest
    QDate StartDate;    // invalid: today
};
struct TournamentEntry {
    QString Name;
    qint16 Rounds = 0;
    QDate StartDate;
};
// Shows the dialog; nothing when it was not accepted.
using TournamentEntryAsker =
    std::function<std::optional<TournamentEntry>(const TournamentEntryRequest&)>;

// The three commands. Each works on sel's team and raises its errors to the
// caller (the command's traced handler) with nothing written. Each returns
// that team's branch of the tree to build again, or nothing when it changed
// nothing.
//
// DataSetTournament_Click: proposes "Tournament" and the next number, adds
// the row; the branch chooses the new tournament's node. Past tournament
// 32 it tells "Too Many Tournaments" and adds nothing.
std::optional<BranchRebuild> AddNewTournament(const OpenedFor& sel,
                                              const TournamentEntryAsker& ask);
// DataModTournament_Click: the tournament of the chosen node (a tournament
// node, or a round node's tournament), shown with its stored name, size and
// start date; any other node: "No Tournament Chosen". Fewer rounds that
// remove bracket games or games of the team are named in a question
// ("Smaller Bracket"): Yes changes the tournament and removes them together,
// No changes nothing. The branch chooses the tournament's node.
std::optional<BranchRebuild> ModifySelectedTournament(const OpenedFor& sel, const QString& nodeKey,
                                                      const TournamentEntryAsker& ask);
// DataDelTournament_Click: the tournament of a tournament node only (on a
// round node, or any other, "No Tournament Chosen" and nothing deleted);
// asks "Are you sure you want to delete " + the tournament's name + "?"
// ("Confirm Delete", Yes/No) and deletes it with everything that belongs to
// it. A tournament stored without a name is named by nodeText, the text of
// its node in the tree (none when the tree does not hold it: "Tournament"
// and its number). The branch names the tournament gone (its number times
// 1000).
std::optional<BranchRebuild> DeleteSelectedTournament(const OpenedFor& sel, const QString& nodeKey,
                                                      const std::optional<QString>& nodeText);

}  // namespace corvane
