/*
 * Reads times and dates kept as text and writes times back in a stored form and a shown form.
 * ParseTimeOfDay feeds both rewriting functions, which hand back the original text when it yields
 * an invalid time. Seconds survive parsing but neither written form carries them. Dates are only
 * read here, with ISO tried before the slash form.
 */
#include "foundation/timeofday.h"

#include <QRegularExpression>

namespace corvane {

QString TimeOfDayText(const QTime& t) {
    if (!t.isValid()) return QString();
    // Hours 0 and 12 both leave remainder 0 and are written as 12; 13 becomes 1.
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h12, 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString ShownTimeOfDay(const QTime& t) {
    if (!t.isValid()) return QString();
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h12)
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString ShownTimeOfDayText(const QString& text) {
    const QTime t = ParseTimeOfDay(text);
    return t.isValid() ? ShownTimeOfDay(t) : text;
}

QTime ParseTimeOfDay(const QString& text) {
    // Hours, minutes, optional seconds, an optional AM/PM mark, and anything
    // after a blank (the zone of Qt's long form) is ignored.
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,2})[:.](\\d{2})(?:[:.](\\d{2}))?\\s*"
                       "(?:(AM|PM|A\\.M\\.|P\\.M\\.)(?=\\s|$))?(?:\\s+\\S.*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    // The mark needs a blank or the end after it, so "2:05 PMX" is read as 02:05 followed by
    // ignored text, while "2:05PMX" does not match at all.
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return QTime();
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString mark = m.captured(4).toUpper();
    if (!mark.isEmpty()) {
        if (hour > 12) return QTime();
        // Twelve counts as zero before the PM shift: "12:30 AM" gives 0:30 and "12:30 PM" gives
        // 12:30. With a mark, hours above 12 were already refused, so "14:05 PM" is invalid.
        if (hour == 12) hour = 0;
        if (mark.startsWith(QLatin1Char('P'))) hour += 12;
    }
    return QTime(hour, minute, second);  // invalid when out of range
}

QString NormalTimeOfDayText(const QString& text) {
    const QTime t = ParseTimeOfDay(text);
    return t.isValid() ? TimeOfDayText(t) : text;
}

QDate ParseDateText(const QString& text) {
    const QString s = text.trimmed();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ].*)?$"));
    if (const QRegularExpressionMatch m = iso.match(s); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    static const QRegularExpression us(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4}|\\d{2})(?:\\s.*)?$"));
    if (const QRegularExpressionMatch m = us.match(s); m.hasMatch()) {
        int year = m.captured(3).toInt();
        // Only a two-digit year is shifted: "29" becomes 2029 and "30" becomes 1930.
        if (m.captured(3).size() == 2) year += year < 30 ? 2000 : 1900;
        // The month is captured first, so "9/5/26" is 5 September 2026; an impossible day or month
        // gives an invalid date.
        return QDate(year, m.captured(1).toInt(), m.captured(2).toInt());
    }
    return QDate();
}

}  // namespace corvane
