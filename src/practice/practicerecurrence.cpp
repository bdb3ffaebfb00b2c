// Repeating a practice session on weekdays of the following weeks.
#include "practice/practicerecurrence.h"

#include <QLocale>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>

#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/trace.h"
#include "practice/practicesession.h"

namespace corvane {

std::optional<int> ParseRecurrenceWeeks(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    const double whole = std::nearbyint(v);  // halves to even
    // The range is tested after rounding, so "-0.5" becomes 0 and is accepted, while "4681.5" goes
    // to the even 4682 and is refused.
    if (whole < 0 || whole > MaxRecurrenceWeeks) return std::nullopt;
    return static_cast<int>(whole);
}

QList<QDate> RecurrenceDates(const QDate& sessionDate, int weeks, const std::array<bool, 7>& days) {
    QList<QDate> out;
    if (!sessionDate.isValid()) return out;
    // The Sunday on or before the session's day.
    const QDate weekStart = sessionDate.addDays(-(sessionDate.dayOfWeek() % 7));
    // dayOfWeek() is 7 for a Sunday and % 7 makes that 0, so a Sunday starts its own week. For a
    // Wednesday session weekStart lies 3 days back; w = 1 and i = 1 then give weekStart + 8, the
    // Monday 5 days after the session. With weeks 0 the list stays empty.
    for (int w = 1; w <= weeks; ++w)
        for (int i = 0; i < 7; ++i)
            if (days[i]) out << weekStart.addDays(7 * w + i);
    return out;
}

// The sentence on copies is always there; skipped days and failures each add a paragraph only when
// there are some. Two failures and nothing else read "No session was made." and then "2 could not
// be made."
QString RecurrenceResultText(const RecurrenceResult& r) {
    const qsizetype n = r.copies.size();
    QString text = n == 0   ? QStringLiteral("No session was made.")
                   : n == 1 ? QStringLiteral("1 session was made.")
                            : QStringLiteral("%1 sessions were made.").arg(n);
    if (!r.skipped.isEmpty()) {
        QStringList days;
        for (const QDate& d : r.skipped) days << QLocale().toString(d, QLocale::ShortFormat);
        text += (r.skipped.size() == 1
                     ? QStringLiteral("\n\nThis day already had the session at its time, so it "
                                      "got no second one: ")
                     : QStringLiteral("\n\nThese %1 days already had the session at its time, "
                                      "so they got no second one: ")
                           .arg(r.skipped.size())) +
                days.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    if (r.failed > 0) text += QStringLiteral("\n\n%1 could not be made.").arg(r.failed);
    return text;
}

RecurrenceResult RepeatPracticeSession(qint16 teamNo, qint32 practiceId, const QDate& sessionDate,
                                       int weeks, const std::array<bool, 7>& days,
                                       QSqlDatabase db) {
    if (practiceId == 0)
        CV_RAISE(Err::OperationFailed, QStringLiteral("Save the session before you repeat it."));
    RecurrenceResult result;
    // The session's start time, read as every reader of the column reads it.
    QTime start;
    {
        QSqlQuery q = Exec(QStringLiteral("SELECT StartTime FROM Practice WHERE TeamNo = ? AND "
                                          "PracticeID = ? ORDER BY rowid LIMIT 1"),
                           {teamNo, practiceId}, db);
        if (q.next()) start = StoredTimeOfDay(q.value(0));
    }
    const auto alreadyThere = [&](const QDate& day) {
        // Compares only the first ten characters of PracticeDate, the length of a yyyy-MM-dd date,
        // so a time stored behind it does not matter. The team may have several sessions that day;
        // one at another start time does not block the copy.
        QSqlQuery q = Exec(QStringLiteral("SELECT StartTime FROM Practice WHERE TeamNo = ? AND "
                                          "substr(PracticeDate, 1, 10) = ?"),
                           {teamNo, day.toString(Qt::ISODate)}, db);
        while (q.next())
            if (StoredTimeOfDay(q.value(0)) == start) return true;
        return false;
    };
    for (const QDate& day : RecurrenceDates(sessionDate, weeks, days)) {
        if (alreadyThere(day)) {
            result.skipped << day;
            continue;
        }
        // Set as the last step inside the traced call: a CopyPracticeSession that throws leaves it
        // false, and the day counts as failed.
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
