#pragma once
// The game statistics of one player in one game, as the statistics dialog
// shows and saves them. Everything works on the team and game a window was
// opened for (OpenedFor), never on the selection as it stands later.
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "foundation/openedfor.h"

namespace corvane {

// The eight counts in the order of the dialog's boxes: the four field boxes,
// then the keeper's shots on goal, missed shots, blocks and goals let in.
enum StatBox {
    BoxBlocks,
    BoxSOG,
    BoxGoals,
    BoxAssists,
    BoxGSOG,
    BoxOverShot,
    BoxGoalsBlocked,
    BoxGoalsScored,
    StatBoxCount
};
// The GameStat column each box shows and saves.
extern const std::array<const char*, StatBoxCount> StatBoxFields;

struct StatPlayer {
    qint16 PlayerNo = 0;
    QString Name;  // display name
};

// The team's players by jersey number (equal numbers next to each other, in
// the order they were added).
QList<StatPlayer> StatDialogPlayers(const OpenedFor& on);

// What the dialog shows of a player in the game.
struct PlayerGameStats {
    bool IsGoalie = false;                      // the last character of Position is "1"
    QString QtrsAvailable;                      // CountQtrs of QtrAvailable ("0" without a row)
    QString QtrsPlayed;                         // QtrPlayed as stored; empty without a row
    std::array<qint32, StatBoxCount> Values{};  // a field player's keeper counts stay 0
};
PlayerGameStats ReadPlayerGameStats(const OpenedFor& on, qint16 playerNo);

// A box's text as the count it stands for: a whole number 0..32767 (blanks
// around it allowed), else nothing.
std::optional<qint16> StatValue(const QString& text);

// The keeper's shots on goal: missed shots + blocks + goals let in, or
// "Err" when one of them is not a count or the sum leaves the 16-bit range.
QString GoalieShotsText(const QString& overShot, const QString& blocked, const QString& scored);

// Writes the player's GameStat row of the game (a new row gets no periods
// played, every period of the team available and no captain, as the line-up
// writes it) and marks the game's result as entered (99). All or nothing:
// throws CvError and writes nothing when any step fails. A game without a
// Schedule row is told "Failed Update"; the statistics are saved.
void SaveGameStat(const OpenedFor& on, qint16 playerNo,
                  const std::array<qint16, StatBoxCount>& values);

// The text of a game as the tree names it: the opponent's name, or
// "Round" and the round of a tournament game without an opponent yet.
QString GameOpponentText(const OpenedFor& on);

}  // namespace corvane
