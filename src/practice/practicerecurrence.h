#pragma once
// Repeating a practice session on weekdays of the weeks after its own.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

#include "foundation/state.h"

namespace corvane {

// The most weeks one recurrence makes copies for.
inline constexpr int MaxRecurrenceWeeks = 4681;

// The weeks typed into the dialog: a number rounded to a whole one (halves
// to even, "2.5" gives 2); nullopt for text that is no number ("abc", "").
// A number above MaxRecurrenceWeeks or below 0 is refused too.
std::optional<int> ParseRecurrenceWeeks(const QString& text);

// The days of the copies: for each of the `weeks` weeks after the week
// (Sunday to Saturday) of sessionDate, each ticked weekday (days[0] Sunday to
// days[6] Saturday), in order. The session's own week gets none.
QList<QDate> RecurrenceDates(const QDate& sessionDate, int weeks, const std::array<bool, 7>& days);

struct RecurrenceResult {
    QList<qint32> copies;  // the new PracticeIDs, in date order
    QList<QDate> skipped;  // days that already had a session of the team at its start time
    int failed = 0;        // copies that failed (each reported once)
};

// What the dialog tells after the copies: how many sessions were made, and
// the days left out because they already had the session.
QString RecurrenceResultText(const RecurrenceResult& r);

// Copies the team's stored session to every recurrence date, each copy in its
// own transaction; a failed copy is reported (traced "CopyPracticeSession")
// and leaves nothing, and the others go on. A day on which the team already
// has a session starting at the session's start time gets no second one (a
// recurrence run twice makes nothing twice). Nothing for a session never
// saved (practiceId 0): throws CvError then.
RecurrenceResult RepeatPracticeSession(qint16 teamNo, qint32 practiceId, const QDate& sessionDate,
                                       int weeks, const std::array<bool, 7>& days,
                                       QSqlDatabase db = DbConnection());

}  // namespace corvane
