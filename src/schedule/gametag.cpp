/*
 * Turns a date, a time and a field name into one text joined by ";" and reads such texts back for
 * display. Writing uses one fixed form, while reading goes through GameTagDate and GameTagTime,
 * which also take older forms. The caption and the hover text show a part they cannot read as it
 * stands. The field checks keep ";" out of a name, so that a written tag splits into three parts
 * again.
 */
#include "schedule/gametag.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>

#include "foundation/errors.h"
#include "foundation/prompts.h"
#include "foundation/timeofday.h"

namespace corvane {

// 5 July 2026, 14:05 and "North" give "2026-07-05;02:05 PM;North". The field is joined unchecked:
// a ";" in it would start a fourth part, which the readers drop.
QString GameTagText(const QDate& date, const QTime& time, const QString& field) {
    return (date.isValid() ? date.toString(Qt::ISODate) : QString()) + QLatin1Char(';') +
           TimeOfDayText(time) + QLatin1Char(';') + field;
}

QString GameTagCaption(const QString& tag) {
    // Tested before the split, because "Game Time" holds no ";" and would raise the subscript
    // error below.
    if (tag == QLatin1String("Game Time") || tag == QLatin1String(";;"))
        return QStringLiteral("Game Time");
    const QStringList parts = tag.split(QLatin1Char(';'));
    // Must come before parts[1] and parts[2] are read, as indexing a QStringList past its end
    // raises no error of its own.
    if (parts.size() < 3)
        CV_RAISE(Err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    const QLocale loc;

    QString date;
    if (!parts[0].isEmpty()) {
        const QDate d = GameTagDate(parts[0]);
        date = d.isValid() ? loc.monthName(d.month(), QLocale::ShortFormat) + QLatin1Char(' ') +
                                 QString::number(d.day())
                           : parts[0];
    }
    QString time;
    if (!parts[1].isEmpty()) {
        const QTime tm = ParseTimeOfDay(parts[1]);
        if (tm.isValid()) {
            // Hours 0 and 12 both leave 0 and are shown as 12; 14:05 becomes "02:05" with the PM
            // text.
            const int h12 = tm.hour() % 12 == 0 ? 12 : tm.hour() % 12;
            time = QStringLiteral("%1:%2%3")
                       .arg(h12, 2, 10, QLatin1Char('0'))
                       .arg(tm.minute(), 2, 10, QLatin1Char('0'))
                       .arg(tm.hour() < 12 ? loc.amText() : loc.pmText());
        } else {
            time = parts[1];
        }
    }
    return date + QStringLiteral(" - ") + time + QLatin1Char(' ') + parts[2];
}

GameTagParts SplitGameTag(const QString& tag) {
    const QStringList parts = (tag.isEmpty() ? QStringLiteral(";;") : tag).split(QLatin1Char(';'));
    GameTagParts out;
    out.Parts = int(parts.size());
    // value() gives an empty string past the end, so a short tag raises nothing here; Parts tells
    // the caller that it was short.
    out.Date = parts.value(0);
    out.Time = parts.value(1);
    out.Field = parts.value(2);
    return out;
}

bool IsReadableGameTag(const QString& tag) {
    return tag.isEmpty() || tag == QLatin1String("Game Time") || tag.count(QLatin1Char(';')) >= 2;
}

QDate GameTagDate(const QString& datePart) {
    const QString text = datePart.trimmed();
    if (text.isEmpty()) return {};
    // Written today: the ISO date.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // A text of this shape is decided here: if it is no real date, the result is invalid and no
    // locale form is tried.
    if (iso.match(text).hasMatch()) return ParseDateText(text);
    // An older tag holds the short date of the coach's locale ("7/5/2026",
    // "05.07.2026"), read with four-digit years, where the locale's own form
    // would put a two-digit year in the wrong century.
    const QLocale loc;
    QString format = loc.dateFormat(QLocale::ShortFormat);
    // "M/d/yy" becomes "M/d/yyyy". Without the test above, a format that already has "yyyy" would
    // grow to eight letters.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    // Tried before the month-first forms, so that "05/07/2026" is 5 July where the locale writes
    // the day first.
    const QDate d = loc.toDate(text, format);
    if (d.isValid()) return d;
    // "7/5/26" and the month-first forms of older files.
    if (const QDate us = ParseDateText(text); us.isValid()) return us;
    // A two-digit year of the locale's form: 1930 to 2029.
    const QDate two = loc.toDate(text, QLocale::ShortFormat);
    // Qt reads a two-digit year as 19xx: 26 comes back as 1926 and is moved to 2026, while 30
    // stays 1930.
    return two.isValid() && two.year() < 1930 ? two.addYears(100) : two;
}

QTime GameTagTime(const QString& timePart) {
    return timePart.trimmed().isEmpty() ? QTime() : ParseTimeOfDay(timePart.trimmed());
}

QString GameTagHoverText(const QString& tag) {
    const GameTagParts p = SplitGameTag(tag);
    const QLocale loc;
    QString date;
    if (!p.Date.isEmpty()) {
        const QDate d = GameTagDate(p.Date);
        date = d.isValid()
                   ? loc.monthName(d.month()) + QLatin1Char(' ') + QString::number(d.day()) +
                         QStringLiteral(", ") + QString::number(d.year())
                   : p.Date;
    }
    QString time;
    if (!p.Time.isEmpty()) {
        const QTime tm = GameTagTime(p.Time);
        if (tm.isValid()) {
            const int h12 = tm.hour() % 12 == 0 ? 12 : tm.hour() % 12;
            time = QStringLiteral("%1:%2 %3")
                       .arg(h12, 2, 10, QLatin1Char('0'))
                       .arg(tm.minute(), 2, 10, QLatin1Char('0'))
                       .arg(tm.hour() < 12 ? loc.amText() : loc.pmText());
        } else {
            time = p.Time;
        }
    }
    return QStringLiteral("Date: ") + date + QStringLiteral("\r\nTime: ") + time +
           QStringLiteral("\r\nField: ") + p.Field + QStringLiteral("\r\n(Double-Click to Modify)");
}

QString GameFieldProblem(const QString& field) {
    if (field.contains(QLatin1Char(';')))
        return QStringLiteral("A field name cannot contain \";\".");
    // Counts UTF-16 units: 30 pass, 31 are refused. An empty name passes both tests.
    if (field.size() > MaxGameFieldLength)
        return QStringLiteral("A field name can have at most %1 characters.")
            .arg(MaxGameFieldLength);
    return QString();
}

bool AcceptGameField(const QString& field) {
    const QString problem = GameFieldProblem(field);
    if (problem.isEmpty()) return true;
    MsgBox(problem, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Invalid Field Name"));
    return false;
}

}  // namespace corvane
