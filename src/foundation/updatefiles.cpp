/*
 * Compares versions, checks detached signatures and replaces the shipped drills from a downloaded
 * SQLite book. For the replacement, ReplaceShippedDrills opens the book on a connection of its own
 * and runs copyTable for DrillBook and then DrillData within one transaction. knownColumns decides
 * which columns take part. A failure raises an error before commit() is reached, and
 * BookConnection removes the book's connection on each way out.
 */
#include "foundation/updatefiles.h"

#include <sodium.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "foundation/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/schema.h"

namespace corvane {

bool IsNewerVersion(const QString& versionText, int major, int minor, int revision) {
    // Trimming also removes the carriage return of a file with Windows line ends.
    const QString firstLine = versionText.section(QLatin1Char('\n'), 0, 0).trimmed();
    const QStringList parts = firstLine.split(QLatin1Char('.'));
    // An empty text splits into one part, so it raises an error and is not taken for an old
    // version.
    if (parts.size() != 4) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
    int p[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        p[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
    }
    if (p[0] != major) return p[0] > major;
    if (p[1] != minor) return p[1] > minor;
    return p[3] > revision;
}

bool VerifyFileSignature(const QString& file, const QString& sigFile, const QByteArray& publicKey) {
    if (sodium_init() < 0 || publicKey.size() != crypto_sign_PUBLICKEYBYTES) return false;
    QFile f(file), s(sigFile);
    if (!f.open(QIODevice::ReadOnly) || !s.open(QIODevice::ReadOnly)) return false;
    // One byte more than a signature is asked for, so a file that is too long yields 65 bytes and
    // is refused, not cut to fit.
    const QByteArray signature = s.read(crypto_sign_BYTES + 1);
    if (signature.size() != crypto_sign_BYTES) return false;
    // The detached check takes the message as one buffer, so the whole file is held in memory.
    const QByteArray content = f.readAll();
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char*>(signature.constData()),
               reinterpret_cast<const unsigned char*>(content.constData()),
               static_cast<unsigned long long>(content.size()),
               reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

namespace {

const QString kBookConnection = QStringLiteral("corvane_downloaded_drills");

// Closes and forgets the book's connection however the copy ends.
struct BookConnection {
    // The inner block ends the local handle before removeDatabase, which Qt requires to be called
    // with no handle or query of that connection left. The false argument fetches the connection
    // without opening it.
    ~BookConnection() {
        {
            QSqlDatabase db = QSqlDatabase::database(kBookConnection, false);
            if (db.isValid()) db.close();
        }
        QSqlDatabase::removeDatabase(kBookConnection);
    }
};

[[noreturn]] void raiseSql(const QString& what, const QSqlError& e) {
    CV_RAISE(Err::DatabaseError, what + QStringLiteral(": ") + e.text());
}

// Columns of the book's table that the program's table has too, spelled as
// the schema spells them.
QStringList knownColumns(QSqlDatabase book, const QString& table) {
    // Qt gives an empty record for a table that does not exist.
    const QSqlRecord rec = book.record(table);
    if (rec.isEmpty())
        CV_RAISE(Err::InvalidName,
                 QStringLiteral("The downloaded drill book has no table %1").arg(table));
    QStringList cols;
    // Column names cannot be bound as parameters and go into the SQL text, so just names found in
    // the schema get through.
    for (int i = 0; i < rec.count(); ++i)
        if (FindColumn(table, rec.fieldName(i))) cols << CheckedColumn(table, rec.fieldName(i));
    // Both statements of the copy filter on DrillID. The comparison is case-sensitive, which works
    // because the names now have the schema's spelling.
    if (!cols.contains(QStringLiteral("DrillID")))
        CV_RAISE(Err::InvalidName,
                 QStringLiteral("The downloaded drill book's %1 has no DrillID").arg(table));
    return cols;
}

// Copies one table's shipped rows; returns how many were copied.
int copyTable(QSqlDatabase book, const QString& table) {
    // Comes before the DELETE, so an unsuitable table is refused while its present rows are still
    // there.
    const QStringList cols = knownColumns(book, table);
    Exec(QStringLiteral("DELETE FROM %1 WHERE DrillID < 1000").arg(table));

    QSqlQuery read(book);
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT %1 FROM %2 WHERE DrillID < 1000")
                       .arg(cols.join(QStringLiteral(", ")), table)))
        raiseSql(QStringLiteral("Reading the downloaded %1").arg(table), read.lastError());

    QStringList marks;
    // One placeholder per column: three columns give "?, ?, ?".
    for (qsizetype i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    QSqlQuery write(DbConnection());
    if (!write.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))))
        raiseSql(QStringLiteral("Adding to %1").arg(table), write.lastError());
    int copied = 0;
    while (read.next()) {
        // SELECT and INSERT use the same column list, so index i means the same column in both.
        for (int i = 0; i < cols.size(); ++i) write.bindValue(i, read.value(i));
        if (!write.exec()) raiseSql(QStringLiteral("Adding to %1").arg(table), write.lastError());
        ++copied;
    }
    // next() returns false at the end and also on an error; without this test a broken read would
    // pass for a complete copy.
    if (read.lastError().isValid())
        raiseSql(QStringLiteral("Reading the downloaded %1").arg(table), read.lastError());
    return copied;
}

}  // namespace

qint32 ReplaceShippedDrills(const QString& bookPath) {
    // Declared before the book handle so that it is destroyed after it, when the connection is
    // free to be removed.
    BookConnection guard;
    QSqlDatabase book = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kBookConnection);
    book.setDatabaseName(bookPath);
    // Read-only mode also keeps SQLite from creating an empty database when the path does not
    // exist. The timeout is in milliseconds.
    book.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=15000"));
    if (!book.open())
        raiseSql(QStringLiteral("Opening the downloaded drill book"), book.lastError());

    // Counted before the copy deletes these rows. With 120 old rows and 118 copied the result is
    // -2; DrillData rows do not enter into it.
    QSqlQuery count = Exec(QStringLiteral("SELECT COUNT(*) FROM DrillBook WHERE DrillID < 1000"));
    const qint32 oldCount = count.next() ? count.value(0).toInt() : 0;
    Transaction t;
    const int books = copyTable(book, QStringLiteral("DrillBook"));
    copyTable(book, QStringLiteral("DrillData"));
    t.commit();
    return books - oldCount;
}

}  // namespace corvane
