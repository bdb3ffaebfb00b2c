#include "schedule/gametag.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <QTime>

#include "foundation/errors.h"
#include "foundation/timeofday.h"

namespace corvane {

QString GameTagText(const QDate& date, const QTime& time, const QString& field) {
    return (date.isValid() ? date.toString(Qt::ISODate) : QString()) + QLatin1Char(';') +
           TimeOfDayText(time) + QLatin1Char(';') + field;
}

QString GameTagCaption(const QString& tag) {
    if (tag == QLatin1String("Game Time") || tag == QLatin1String(";;"))
        return QStringLiteral("Game Time");
    const QStringList parts = tag.split(QLatin1Char(';'));
    if (parts.size() < 3) CV_RAISE(9, QStringLiteral("Subscript out of range"));
    const QLocale loc;

    QString date;
    if (!parts[0].isEmpty()) {
        const QDate d = ParseDateText(parts[0]);
        date = d.isValid() ? loc.monthName(d.month(), QLocale::ShortFormat) + QLatin1Char(' ') +
                                 QString::number(d.day())
                           : parts[0];
    }
    QString time;
    if (!parts[1].isEmpty()) {
        const QTime tm = ParseTimeOfDay(parts[1]);
        if (tm.isValid()) {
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

}  // namespace corvane
