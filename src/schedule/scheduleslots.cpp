/*
 * Turns a team's Schedule rows into a list of slots indexed by game number, and writes the filled
 * slots back row by row. LoadScheduleSlots keeps each row's rowid and whether the game was
 * rescheduled; SaveScheduleSlots relies on both to find the row again and to choose which date
 * columns to write. The opponents come from ReadOpponents, and ReadNumberOfGames supplies the slot
 * count to start from.
 */
#include "schedule/scheduleslots.h"

#include <QSqlQuery>

#include "foundation/database/dataaccess.h"
#include "foundation/database/storedrows.h"
#include "foundation/errors.h"
#include "foundation/timeofday.h"
#include "game/gameday.h"
#include "schedule/gamecommands.h"

namespace corvane {

QList<OpponentEntry> LoadScheduleOpponents(qint16 teamNo, StoredRows* stored) {
    // The names are wanted for display here, so the own team's mark is switched off.
    return ReadOpponents(teamNo, stored, false);
}

std::optional<OpponentEntry> FindScheduleOpponent(const QList<OpponentEntry>& opponents,
                                                  qint16 opponentNo) {
    // Where two opponents share a number, the list as loaded is sorted by name within it, so the
    // first by name is found.
    for (const OpponentEntry& o : opponents)
        if (o.Number == opponentNo) return o;
    return std::nullopt;
}

qint16 ReadNumberOfGames(qint16 teamNo) {
    // A count that cannot be used (past 16 bits, a text) is the schedule's
    // last game, as the team's load takes it.
    const QVariant stored =
        GetDBValue(QStringLiteral("Teams"), {{"TeamNo", teamNo}}, QStringLiteral("NumberOfGames"));
    const std::optional<qint16> games = StoredWholeNumber(stored, 0, MaxNumberOfGames);
    return games ? *games : HighestRegularGame(teamNo);
}

QList<ScheduleSlot> LoadScheduleSlots(qint16 teamNo, qint16 numberOfGames, StoredRows* stored) {
    QList<ScheduleSlot> games;
    QSqlQuery q = Exec(QStringLiteral("SELECT GameNo, OpponentNo, GameDate, GameTime, FieldName, "
                                      "RescheduleDate, RescheduleTime, rowid FROM Schedule WHERE "
                                      "TeamNo = ? AND GameNo >= 1 AND GameNo <= ? "
                                      "ORDER BY GameNo, rowid"),
                       {teamNo, MaxRegularGameNo});
    // This is only the lower limit. With a count of 10 and a stored game 12, the loop raises it to
    // 12, and slot 11 stays empty if there is no such game.
    int count = qBound(0, int(numberOfGames), MaxRegularGameNo);
    while (q.next()) {
        const std::optional<qint16> gameNo = StoredInt16(q.value(0), 1, MaxRegularGameNo);
        const std::optional<qint16> opponentNo = StoredInt16(q.value(1));
        if (!gameNo || !opponentNo) {
            if (stored) {
                // One reason is reported per row, the game number first; only when that is usable
                // can the opponent's entry name the game.
                if (!gameNo)
                    stored->leaveOut(QStringLiteral("Schedule"), QStringLiteral("GameNo"),
                                     q.value(0));
                else
                    stored->leaveOut(QStringLiteral("Schedule"), QStringLiteral("OpponentNo"),
                                     q.value(1), QStringLiteral("game %1").arg(*gameNo));
            }
            continue;
        }
        ScheduleSlot s;
        s.GameNo = *gameNo;
        s.OpponentNo = *opponentNo;
        const GameDay day = PlayedOn(q.value(2), q.value(3), q.value(5), q.value(6));
        s.GameDate = day.Date;
        s.GameTime = day.Time;
        s.Rescheduled = day.Rescheduled;
        s.FieldName = q.value(4).toString();
        s.RowId = q.value(7).toLongLong();
        games << s;
        count = std::max(count, int(s.GameNo));
    }
    // The slots start with GameNo 0, meaning empty. Rows come ordered by GameNo and rowid, so of
    // two rows for one game the lower rowid gets the slot.
    QList<ScheduleSlot> out(count);
    for (const ScheduleSlot& s : games)
        if (!out[s.GameNo - 1].isFilled()) out[s.GameNo - 1] = s;  // a twin row is left alone
    return out;
}

void SaveScheduleSlots(qint16 teamNo, const QList<ScheduleSlot>& slotList) {
    Transaction t;
    for (const ScheduleSlot& s : slotList) {
        // Empty slots are passed over and nothing is deleted here, so an empty slot never removes
        // a game.
        if (!s.isFilled()) continue;
        if (!IsRegularGame(s.GameNo))
            CV_RAISE(Err::Overflow, QStringLiteral("Game numbers run from 1 to 999."));
        CheckFits(QStringLiteral("Schedule"), QStringLiteral("FieldName"), s.FieldName);
        const QString timeText = NormalTimeOfDayText(s.GameTime);
        // Only these fixed column names are put into the SQL text; the values themselves are
        // bound.
        const QString dayColumns = s.Rescheduled
                                       ? QStringLiteral("RescheduleDate = ?, RescheduleTime = ?")
                                       : QStringLiteral("GameDate = ?, GameTime = ?");
        // Only the row the slot shows is written: a row left out while
        // loading is never reached, even when it claims the same game.
        const bool updated =
            s.RowId != 0 &&
            Exec(QStringLiteral("UPDATE Schedule SET OpponentNo = ?, %1, FieldName = ? WHERE "
                                "rowid = ? AND TeamNo = ? AND GameNo = ?")
                     .arg(dayColumns),
                 {s.OpponentNo, s.GameDate, timeText, s.FieldName, s.RowId, teamNo, s.GameNo})
                    .numRowsAffected() > 0;
        // Reached for a new game, whose RowId is 0, or when no row matches any more. Matching team
        // and game along with the rowid keeps a rowid since reused for another game from being
        // overwritten. SQLite counts a matched row even if its values stay the same, so an
        // unchanged game is not inserted twice.
        if (!updated)
            Exec(QStringLiteral("INSERT INTO Schedule (TeamNo, GameNo, OpponentNo, GameDate, "
                                "GameTime, FieldName) VALUES (?, ?, ?, ?, ?, ?)"),
                 {teamNo, s.GameNo, s.OpponentNo, s.GameDate, timeText, s.FieldName});
    }
    t.commit();
}

}  // namespace corvane
