#pragma once
// Small helpers the reports share.
#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include "foundation/print/printpage.h"

namespace corvane::reportdetail {

// A stored value as text, null as the empty text.
QString Text(const QSqlQuery& q, const char* field);
// A stored date (ISO text) as a date; invalid when missing.
QDate StoredDate(const QVariant& v);
// The system's long and short date texts; empty for an invalid date.
QString LongDateText(const QDate& d);
QString ShortDateText(const QDate& d);
// A stored time of day as the handout prints it ("2:05 PM"); a text that is
// no time is printed as stored.
QString HandoutTime(const QString& stored);
// Prints text on the page with its top left corner at (x, y).
void TextAt(PrintPage& page, const QString& text, double x, double y);
// The heavy rule under a table's heading row, from x1 to x2, width pixels of
// the screen thick (the same on paper as in the preview): it lies wholly
// below the row line y, so it never cuts through the headings standing on
// that line. The page's line width is left as it was.
void HeavyRuleBelow(PrintPage& page, double x1, double x2, double y, int width = 10);

}  // namespace corvane::reportdetail
