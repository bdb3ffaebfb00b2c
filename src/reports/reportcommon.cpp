/*
 * Turns stored database values into the dates and texts that reports print, and places text and
 * heading rules on a page. A date takes two steps, from column value to QDate and from QDate to
 * text; a missing one becomes invalid and then empty, so callers need no test of their own.
 */
#include "reports/reportcommon.h"

#include <algorithm>
#include <cmath>

#include <QLocale>

#include "foundation/database/dataaccess.h"
#include "foundation/timeofday.h"
#include "reports/reports.h"

namespace corvane {

namespace reportdetail {

QString Text(const QSqlQuery& q, const char* field) {
    return NullToText(q.value(QString::fromLatin1(field)));
}

QDate StoredDate(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    return ParseDateText(v.toString());
}

QString LongDateText(const QDate& d) {
    return d.isValid() ? QLocale().toString(d, QLocale::LongFormat) : QString();
}

QString ShortDateText(const QDate& d) {
    return d.isValid() ? QLocale().toString(d, QLocale::ShortFormat) : QString();
}

QString HandoutTime(const QString& stored) {
    const QTime t = ParseTimeOfDay(stored);
    if (!t.isValid()) return stored;
    return QLocale().toString(t, QStringLiteral("h:mm AP"));
}

void TextAt(PrintPage& page, const QString& text, double x, double y) {
    page.CurrentX = x;
    page.CurrentY = y;
    page.Print(text);
}

// The line is drawn half its thickness below y. With width 10 and 15 twips per pixel, DrawWidth is
// 10 and half is 75; at 1.5 twips per pixel DrawWidth is 100 and half is still 75.
void HeavyRuleBelow(PrintPage& page, double x1, double x2, double y, int width) {
    // As thick on paper as in the preview: pixels of the screen (15 twips
    // each), not of the printer, whose pixels are a tenth of that size.
    const double thick = std::max(1, width) * 15.0;
    const int before = page.DrawWidth;
    page.DrawWidth = std::max(1, static_cast<int>(std::lround(thick / page.twipsPerPixel())));
    const double half = page.DrawWidth * page.twipsPerPixel() / 2;
    page.Line(x1, y + half, x2, y + half);
    page.DrawWidth = before;
}

}  // namespace reportdetail
}  // namespace corvane
