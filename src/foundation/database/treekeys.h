#pragma once
// Keys and texts of the tree of teams: every node carries a key that says
// what it stands for ("Team5", "G12T5", "Date12T5", "E5T2", "R2001T5",
// "Score2001T5", "Time2001T5"); the selection reads team, game and
// tournament numbers back out of it.
#include <QList>
#include <QString>

namespace corvane {

enum class NodeKind { Team, Game, Tournament, Round, Detail };

// Detail prefixes under a game node, in the order the details are added.
inline constexpr const char* DetailPrefixes[] = {"Date",       "rDate",    "Field", "OppCoach",
                                                 "OppCoachNo", "OppColor", "Score"};

QString TeamNodeKey(int teamNo);
QString GameNodeKey(int gameNo, int teamNo);
QString DetailNodeKey(const QString& prefix, int gameNo, int teamNo);
QString TournamentNodeKey(int teamNo, int tournamentNo);
// Round r of tournament T has the game number T * 1000 + r.
QString RoundNodeKey(int roundGameNo, int teamNo);
QString RoundScoreKey(int roundGameNo, int teamNo);
QString RoundTimeKey(int roundGameNo, int teamNo);

// Raises the tree's error for a key given twice (Err::KeyNotUnique): the
// tree's own, and that of a branch read with a key it already holds.
[[noreturn]] void RaiseKeyNotUnique();

// The kind by the key's leading letters, compared with case: "Team", "G",
// "E", "R"; anything else is a detail.
NodeKind NodeKindOf(const QString& key);

// The characters from the second up to the separator (the first "T" after
// the first character) as a 16-bit number: the game number of a game or
// round key, the team number of a tournament key.
qint16 KeyLeadNumber(const QString& key);
// The number after the separator: the team number of a game or round key,
// the tournament number of a tournament key.
qint16 KeyTailNumber(const QString& key);

// The key of the team node a node belongs to ("Team5" for "G12T5",
// "E5T2" and "Team5" itself); empty for a key of no team.
QString OwningTeamKey(const QString& key);

// The most characters a node's in-place edit may hold: a tournament's name
// fits its column; 0 (no limit) for the others, which are not renamed.
int TreeLabelWidth(const QString& key);

// The team's display text: name, " (", age division, sex, "-", season, ")".
QString TeamCaption(const QString& name, const QString& ageDivision, const QString& sex,
                    const QString& season);

// The bracket games the own team plays, round by round, if it wins every
// earlier round: the first-round game, then for column i the game that the
// winner of the previous game plays.
QList<int> BracketPath(int firstRoundGame, int rounds);

}  // namespace corvane
