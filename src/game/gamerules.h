#pragma once
// The scoring and play-time rules that the game view, the line-up window, the
// statistics dialog and the printouts share. They work without a window: the
// caller paints what they return.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "foundation/openedfor.h"

namespace corvane {

// True when the game has a result: its stored Schedule Result is a number
// above 0 (99 "entered", 1 won, 2 lost, 3 tied). Game 0 is always true.
bool CheckGameStatus(qint16 lcTeamNo, qint16 lcGameNo);

// The number of available periods in an availability list such as "1;1;0;1":
// the entries equal to 1. An entry that is not a number is reported and the
// count of the entries before it is returned.
qint16 CountQtrs(const QString& QtrStr);
// The periods available in a stored list as CountQtrs counts them, or nothing
// where it has no value or CountQtrs would fail.
std::optional<qint16> ReadQtrs(const QVariant& stored);

// A player's statistics summed over the games counted for a selection. CalculatePlayTime adds into
// them and never resets them.
struct PlayTimeTotals {
    qint16 Shots = 0;
    qint16 Goals = 0;
    qint16 Blocks = 0;
    qint16 Assists = 0;
    qint16 ShotOnGoal = 0;
    qint16 GoalsScored = 0;
    qint16 GoalsBlocked = 0;
    qint16 OverShot = 0;
    qint16 QtrPlayed = 0;
    qint16 QtrAvailable = 0;
    // Bit k set: the k-th total above (Shots first) added up beyond 16 bits;
    // it is left 0 and shown empty.
    unsigned TooLarge = 0;
    // The periods played or available added up beyond 16 bits: the share
    // is 0, shown empty and not stored.
    bool ShareUnknown = false;
};

// The player's play-time share in percent (periods played over periods
// available, halves to even) for the team, game and tournament a window was
// opened on; also stored as the player's PlayTime. With `totals`, the
// statistics of the games of the selection are added into them. With
// `unreadable`, a count that cannot be read (game::ReadCount) counts as 0 and
// is named there (game::UnreadableStatLine); without it, it is an error.
qint16 CalculatePlayTime(const OpenedFor& on, qint16 lcPlyrNo, PlayTimeTotals* totals = nullptr,
                         QStringList* unreadable = nullptr);

}  // namespace corvane
