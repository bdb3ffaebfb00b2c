#pragma once
// The schedule editor's model: the team's regular games as numbered slots,
// slot k holding game k, the team's opponents, and the save that writes the
// slots' games back.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "schedule/opponentlist.h"

namespace corvane {

class StoredRows;

struct ScheduleSlot {
    qint16 GameNo = 0;  // 0: the slot holds no game
    qint16 OpponentNo = 0;
    // The day and time the game is played: a rescheduled game's new ones.
    QDate GameDate;
    QString GameTime;  // as stored
    QString FieldName;
    // The game was rescheduled: its day and time are its RescheduleDate and
    // RescheduleTime, and the editor changes those.
    bool Rescheduled = false;
    // The stored row the slot was read from; 0 for a game added here.
    qint64 RowId = 0;
    bool isFilled() const { return GameNo > 0; }
};

// The team's opponents by number, without the own team's mark. A row whose
// OpponentNo is no whole 16-bit number is left out and named in `stored`.
QList<OpponentEntry> LoadScheduleOpponents(qint16 teamNo, StoredRows* stored = nullptr);
// The first opponent with that number, or nothing.
std::optional<OpponentEntry> FindScheduleOpponent(const QList<OpponentEntry>& opponents,
                                                  qint16 opponentNo);

// One slot per game number from 1 to the team's game count, or to its
// highest regular game number where that is higher; slot k holds game k, or
// is empty when the team has no game k. A filled empty slot becomes game k,
// a number no other game of the team has. A row whose GameNo is not a whole
// number from 1 to 999, or whose OpponentNo is no whole 16-bit number, is
// left out (named in `stored`) and never changed by the save.
QList<ScheduleSlot> LoadScheduleSlots(qint16 teamNo, qint16 numberOfGames,
                                      StoredRows* stored = nullptr);

// Writes every filled slot's game in one transaction: the row it was read
// from is updated and keeps its Result; a game added here (or whose row has
// gone) gets a new row with the reschedule fields empty; the day and
// time go to RescheduleDate and RescheduleTime for a rescheduled game
// (GameDate and GameTime keep the ones it was entered with), else to
// GameDate and GameTime; the time is written "02:05 PM". No other row
// changes. On a failure nothing is written.
void SaveScheduleSlots(qint16 teamNo, const QList<ScheduleSlot>& slotList);

// The team's game count as its Teams row holds it.
qint16 ReadNumberOfGames(qint16 teamNo);

}  // namespace corvane
