// Repeating a practice session on weekdays of the following weeks.
#include "practice/practicerecurrence.h"

#include <QLocale>
#include <cmath>

#include "foundation/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/trace.h"
#include "practice/practicesession.h"

namespace corvane {

std::optional<int> ParseRecurrenceWeeks(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    const double whole = std::nearbyint(v);  // halves to even
    if (whole < 0 || whole > MaxRecurrenceWeeks) return std::nullopt;
    return static_cast<int>(whole);
}

QList<QDate> RecurrenceDates(const QDate& sessionDate, int weeks, const std::array<bool, 7>& days) {
    QList<QDate> out;
    if (!sessionDate.isValid()) return out;
    // The Sunday on or before the session's day.
    const QDate weekStart = sessionDate.addDays(-(sessionDate.dayOfWeek() % 7));
    for (int w = 1; w <= weeks; ++w)
        for (int i = 0; i < 7; ++i)
            if (days[i]) out << weekStart.addDays(7 * w + i);
    return out;
}

RecurrenceResult RepeatPracticeSession(qint16 teamNo, qint32 practiceId, const QDate& sessionDate,
                                       int weeks, const std::array<bool, 7>& days,
                                       QSqlDatabase db) {
    if (practiceId == 0)
        CV_RAISE(Err::OperationFailed, QStringLiteral("Save the session before you repeat it."));
    RecurrenceResult result;
    for (const QDate& day : RecurrenceDates(sessionDate, weeks, days)) {
        bool done = false;
        Traced(QStringLiteral("CopyPracticeSession"),
               QStringLiteral("PID:= %1 ;newDate:= %2")
                   .arg(practiceId)
                   .arg(QLocale::system().toString(day, QLocale::ShortFormat)),
               [&] {
                   const qint32 id = CopyPracticeSession(teamNo, practiceId, day, db);
                   if (id != 0) result.copies << id;
                   done = true;
               });
        if (!done) ++result.failed;
    }
    return result;
}

}  // namespace corvane
