#pragma once
// Drills copied in from a drill-book file (the shipped base drill book on a
// first run, a downloaded one at an update): its DrillBook and DrillData rows,
// the columns that the program's tables have, in one transaction.
#include <QSqlDatabase>
#include <QString>

namespace corvane {

enum class DrillCopy {
    Everything,   // every row of the book, into a database without drills
    ShippedOnly,  // the book's drills below 1000 replace the target's; the
                  // coach's own drills (1000 and above) stay as they are
};

// Opens the book read-only and copies it into target. Returns the number of
// DrillBook rows copied. Throws CvError when the book cannot be read (a
// missing file, no DrillBook or DrillData table, no DrillID); nothing is
// changed then.
int CopyDrillBook(const QString& bookPath, QSqlDatabase target, DrillCopy what);

}  // namespace corvane
