/*
 * Copies the drill tables of a separate SQLite file into an open database, over a second,
 * read-only connection with a fixed name. CopyDrillBook opens that connection and one transaction
 * on the target, then runs copyTable for DrillBook and for DrillData. Each run works out the
 * columns both sides share, clears the rows to be replaced if asked to, and inserts the book's
 * rows one by one. Errors leave as exceptions, which roll the target back and close the book.
 */
#include "foundation/database/drillbookcopy.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/database/schema.h"

namespace corvane {

namespace {

const QString kBookConnection = QStringLiteral("corvane_drillbook");

// Closes and forgets the book's connection however the copy ends.
struct BookConnection {
    ~BookConnection() { CloseDatabase(kBookConnection); }
};

[[noreturn]] void raiseSql(const QString& what, const QSqlError& e) {
    CV_RAISE(Err::DatabaseError, what + QStringLiteral(": ") + e.text());
}

QSqlDatabase openBook(const QString& path) {
    if (!QFileInfo(path).isFile())
        CV_RAISE(Err::FileNotFound, QStringLiteral("File not found: ") + path);
    // The name is fixed, so a connection left under it has to go before it is added again.
    CloseDatabase(kBookConnection);
    QSqlDatabase book = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kBookConnection);
    book.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=15000"));
    book.setDatabaseName(path);
    if (!book.open()) raiseSql(QStringLiteral("Opening the drill book"), book.lastError());
    return book;
}

// Columns of the book's table that the program's table has too, spelled as
// the schema spells them.
QStringList knownColumns(QSqlDatabase book, const QString& table) {
    const QSqlRecord rec = book.record(table);
    if (rec.isEmpty())
        CV_RAISE(Err::InvalidName, QStringLiteral("The drill book has no table %1").arg(table));
    QStringList cols;
    // A column the schema lacks is skipped, so a book with extra columns can still be copied.
    for (int i = 0; i < rec.count(); ++i)
        if (FindColumn(table, rec.fieldName(i))) cols << CheckedColumn(table, rec.fieldName(i));
    // The case-sensitive search works because the list holds the schema's spelling, not the
    // book's.
    if (!cols.contains(QStringLiteral("DrillID")))
        CV_RAISE(Err::InvalidName, QStringLiteral("The drill book's %1 has no DrillID").arg(table));
    return cols;
}

// Copies one table; returns how many rows were copied.
int copyTable(QSqlDatabase book, QSqlDatabase target, const QString& table, DrillCopy what) {
    const QStringList cols = knownColumns(book, table);
    // The same condition limits both the delete and the read, so no drill numbered 1000 or above
    // is removed or brought in.
    const QString shippedOnly =
        what == DrillCopy::ShippedOnly ? QStringLiteral(" WHERE DrillID < 1000") : QString();
    // Must come before the inserts, or it would delete the rows just copied.
    if (what == DrillCopy::ShippedOnly)
        Exec(QStringLiteral("DELETE FROM [%1] WHERE DrillID < 1000").arg(table), {}, target);

    QSqlQuery read(book);
    read.setForwardOnly(true);
    if (!read.exec(
            QStringLiteral("SELECT %1 FROM [%2]").arg(cols.join(QStringLiteral(", ")), table) +
            shippedOnly))
        raiseSql(QStringLiteral("Reading the drill book's %1").arg(table), read.lastError());

    QStringList marks;
    // One placeholder per column: three columns give "?, ?, ?".
    for (qsizetype i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    QSqlQuery write(target);
    if (!write.prepare(
            QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))))
        raiseSql(QStringLiteral("Adding to %1").arg(table), write.lastError());
    int copied = 0;
    while (read.next()) {
        // Positions match because the SELECT and the INSERT are built from the same column list.
        for (int i = 0; i < cols.size(); ++i) write.bindValue(i, read.value(i));
        if (!write.exec()) raiseSql(QStringLiteral("Adding to %1").arg(table), write.lastError());
        ++copied;
    }
    // next() also returns false when reading fails, so without this check a table read half way
    // would be committed as whole.
    if (read.lastError().isValid())
        raiseSql(QStringLiteral("Reading the drill book's %1").arg(table), read.lastError());
    return copied;
}

}  // namespace

int CopyDrillBook(const QString& bookPath, QSqlDatabase target, DrillCopy what) {
    // Declared first so that it is destroyed last, after the transaction has ended and the local
    // handle to the book is gone.
    BookConnection guard;
    QSqlDatabase book = openBook(bookPath);
    // One transaction: the drills are copied whole or not at all.
    Transaction t(target);
    const int drills = copyTable(book, target, QStringLiteral("DrillBook"), what);
    // A failure here also undoes the DrillBook rows already written, since the commit has not run
    // yet.
    copyTable(book, target, QStringLiteral("DrillData"), what);
    t.commit();
    return drills;
}

}  // namespace corvane
