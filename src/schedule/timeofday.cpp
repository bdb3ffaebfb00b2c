#include "schedule/timeofday.h"

#include <QRegularExpression>

namespace corvane {

QString TimeOfDayText(const QTime& time) {
    if (!time.isValid()) return QString();
    const int h12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h12, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QTime ParseTimeOfDay(const QString& text) {
    // Hours, minutes, optional seconds, optional AM/PM (any case, with or
    // without a blank). Read by hand: QTime::fromString takes the AM/PM
    // text of the C locale only and no other spelling.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp])?\\.?\\s*[Mm]?\\.?\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return QTime();
    int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    const int sec = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString ap = m.captured(4).toUpper();
    if (!ap.isEmpty()) {
        if (h < 1 || h > 12) return QTime();
        if (ap == QLatin1String("A"))
            h = h == 12 ? 0 : h;
        else
            h = h == 12 ? 12 : h + 12;
    }
    return QTime(h, min, sec);
}

}  // namespace corvane
