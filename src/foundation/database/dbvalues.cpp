// The value conversions of the database access: stored values to numbers
// and display text and back.
#include <QLocale>
#include <cmath>

#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/timeofday.h"

namespace corvane {

QString NullToText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    return DisplayText(v);
}

std::optional<qint16> RoundedInt16(double v) {
    // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    const double r = std::nearbyint(v);
    // The range is tested after rounding, so 32767.4 still fits while 32767.5 becomes 32768 and
    // gives nothing. Written as a negated test, it also turns away NaN, which fails both
    // comparisons.
    if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
    return static_cast<qint16>(r);
}

qint16 ToInt16(double v) {
    const std::optional<qint16> n = RoundedInt16(v);
    if (!n) CV_RAISE(Err::Overflow, QStringLiteral("Overflow"));
    return *n;
}

qint32 ToInt32(double v) {
    const double r = std::nearbyint(v);
    // Checked before the cast, because casting a double beyond the integer's range is undefined;
    // NaN ends up here as well.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        CV_RAISE(Err::Overflow, QStringLiteral("Overflow"));
    return static_cast<qint32>(r);
}

qint16 NullToInt(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0;
    // Flags are taken out first, since as a number true would come out as 1, not -1.
    if (v.metaType().id() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    bool ok = false;
    double d = 0;
    switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
            d = v.toDouble(&ok);
            break;
        default: {
            const QString s = v.toString().trimmed();
            d = s.toDouble(&ok);
            // The plain form with a decimal point is tried first, so "2.5" reads alike under every
            // locale; "2,5" counts only where the system's locale accepts it.
            if (!ok) d = QLocale::system().toDouble(s, &ok);
        }
    }
    // Text that is no number gives 0, but a number out of range, such as "40000", throws in
    // ToInt16.
    if (!ok) return 0;
    return ToInt16(d);
}

qint16 BoolToCheck(bool flag) {
    // True is 1 here, unlike the -1 of NullToInt.
    return flag ? 1 : 0;
}

QString DisplayText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    // The user's locale, or the one a test sets as the default.
    const QLocale loc;
    switch (v.metaType().id()) {
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::QDate:
            return loc.toString(v.toDate(), QLocale::ShortFormat);
        case QMetaType::QTime:
            return TimeOfDayText(v.toTime());  // Qt's long form would add the zone
        case QMetaType::QDateTime:
            return loc.toString(v.toDateTime(), QLocale::ShortFormat);
        default:
            return v.toString();
    }
}

qint16 CheckedInt16(qint64 n) {
    if (n < -32768 || n > 32767) CV_RAISE(Err::Overflow, QStringLiteral("Overflow"));
    return static_cast<qint16>(n);
}

}  // namespace corvane
