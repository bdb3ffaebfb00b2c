#include "schedule/gametag.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <QTime>

#include "foundation/errors.h"

namespace corvane {

namespace {

QDate ParseTagDate(const QString& s) {
    const QString t = s.trimmed();
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid()) d = QLocale::system().toDate(t, QLocale::ShortFormat);
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("M/d/yyyy"));
    return d;
}

QTime ParseTagTime(const QString& s) {
    const QString t = s.trimmed();
    for (const char* f : {"HH:mm", "HH:mm:ss", "h:mm AP", "h:mm:ss AP", "h:mmAP"}) {
        QTime tm = QTime::fromString(t, QLatin1String(f));
        if (tm.isValid()) return tm;
    }
    return QLocale::system().toTime(t, QLocale::ShortFormat);
}

}  // namespace

QString GameTagCaption(const QString& tag) {
    if (tag == QLatin1String("Game Time") || tag == QLatin1String(";;"))
        return QStringLiteral("Game Time");
    const QStringList parts = tag.split(QLatin1Char(';'));
    if (parts.size() < 3) CV_RAISE(9, QStringLiteral("Subscript out of range"));
    const QLocale loc = QLocale::system();

    QString date;
    if (!parts[0].isEmpty()) {
        const QDate d = ParseTagDate(parts[0]);
        date = d.isValid() ? loc.monthName(d.month(), QLocale::ShortFormat) + QLatin1Char(' ') +
                                 QString::number(d.day())
                           : parts[0];
    }
    QString time;
    if (!parts[1].isEmpty()) {
        const QTime tm = ParseTagTime(parts[1]);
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
