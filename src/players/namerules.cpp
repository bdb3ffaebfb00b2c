/*
 * Works out display names, ages and the age cut-off from the values passed in; the one outside
 * setting is NameDisplayOption, read when Makename gets no format. The variant inputs are
 * converted first, and a value that does not convert raises a type mismatch instead of giving a
 * made-up result.
 */
#include "players/namerules.h"

#include "foundation/database/dataaccess.h"
#include "foundation/textvalues.h"
#include "foundation/trace.h"

namespace corvane {

namespace {

// Text is read from its first 10 characters as an ISO date, so "2010-05-01 00:00" gives 1 May
// 2010. CalculateAge handles null before calling this.
QDate AsDate(const QVariant& v) {
    switch (v.metaType().id()) {
        case QMetaType::QDate:
            return v.toDate();
        case QMetaType::QDateTime:
            return v.toDateTime().date();
        case QMetaType::QString: {
            const QString s = v.toString().trimmed();
            QDate d = QDate::fromString(s.left(10), Qt::ISODate);
            if (d.isValid()) return d;
            break;
        }
        default:
            break;
    }
    CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
}

}  // namespace

QString Makename(const QVariant& lcNickname, const QString& lcLastName, const QString& lcFirstName,
                 const std::optional<QVariant>& format) {
    QString params = lcNickname.isNull() ? QString()
                                         : QStringLiteral("lcNickname:= ") + lcNickname.toString() +
                                               QStringLiteral(" ;");
    params += QStringLiteral("lcLastName:= ") + lcLastName + QStringLiteral(" ;") +
              QStringLiteral("lcFirstName:= ") + lcFirstName;
    return Traced("Makename", params, [&]() -> QString {
        int fmt = App.NameDisplayOption;
        // The format is converted before the nickname is looked at, so an unusable format raises
        // even when a nickname would have been returned.
        if (format) {
            bool ok = false;
            const double d = format->toDouble(&ok);
            if (!ok) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
            fmt = ToInt16(d);
        }
        if (!lcNickname.isNull() && !lcNickname.toString().isEmpty()) return lcNickname.toString();
        switch (fmt) {
            case 0:
                return lcLastName + QStringLiteral(", ") + lcFirstName;
            case 1:
                return lcLastName + QStringLiteral(", ") + lcFirstName.left(1);
            case 2:
                return lcFirstName + QLatin1Char(' ') + lcLastName.left(1) + QLatin1Char('.');
            default:
                return QString();
        }
    });
}

qint16 CalculateAge(const QVariant& varBirthDate, const QDate& today) {
    return Traced("CalculateAge", TraceParams({{"varBirthDate", varBirthDate}}), [&]() -> qint16 {
        if (varBirthDate.isNull()) return 0;
        const QDate born = AsDate(varBirthDate);
        // The difference of the years is one too high until the birthday has come: born 15 June
        // 2010, on 14 June 2024 it gives 14, and the test below takes it to 13.
        int age = today.year() - born.year();
        // This year's birthday; a day the month lacks rolls into the next month.
        QDate birthday(today.year(), born.month(), 1);
        // Counting days from the first of the month avoids building an invalid date: for 29
        // February in 2023, 1 February plus 28 days is 1 March.
        birthday = birthday.addDays(born.day() - 1);
        if (today < birthday) --age;
        return ToInt16(age);
    });
}

bool CheckAge(const QDateTime& lcBDate, const QDateTime& lcSeason) {
    return Traced("CheckAge", TraceParams({{"lcBDate", lcBDate}, {"lcSeason", lcSeason}}),
                  [&]() -> bool { return !(lcBDate < lcSeason); });
}

// Both dates are set to midnight, so equal dates compare as the same moment and pass.
bool CheckAge(const QDate& lcBDate, const QDate& lcSeason) {
    return CheckAge(QDateTime(lcBDate, QTime(0, 0)), QDateTime(lcSeason, QTime(0, 0)));
}

QString ListName(const QString& name) {
    return CutText(name, ListNameLength);
}

}  // namespace corvane
