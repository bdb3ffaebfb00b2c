/*
 * The constructor shortens the busy timeout and then, by kind, caps the file size, creates a
 * trigger or opens a transaction on a second connection. The destructor branches on the same
 * stored kind to undo it and sets the timeout to 5000. The trigger's name is fixed, so only one
 * trigger failure can exist at a time.
 */
#include "injectfailure.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include "foundation/database/dataaccess.h"
#include "foundation/database/schema.h"
#include "foundation/errors.h"

namespace corvane::test {

InjectedFailure::InjectedFailure(Injected kind, const QString& table, const QString& op)
    : kind_(kind) {
    QSqlDatabase main = DbConnection();
    Exec(QStringLiteral("PRAGMA busy_timeout = 50"));
    if (kind_ == Injected::DiskFull) {
        // No free page is left inside the file, and it may not grow.
        Exec(QStringLiteral("VACUUM"));
        QSqlQuery pages = Exec(QStringLiteral("PRAGMA page_count"));
        pages.next();
        // With 40 pages in use the cap is 40: a write that fits into existing pages still
        // succeeds.
        Exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages.value(0).toLongLong()));
        return;
    }
    if (kind_ == Injected::Trigger) {
        // ABORT undoes the failing statement but leaves an open transaction open, so the code
        // under test must still roll back. The trigger fires per row: an UPDATE or DELETE that
        // matches none passes.
        Exec(QStringLiteral("CREATE TRIGGER injected_failure BEFORE %1 ON [%2] "
                            "BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                 .arg(op, CheckedTable(table)));
        return;
    }
    // The main connection must not hold a read open itself.
    other_ = QStringLiteral("injected_") + QUuid::createUuid().toString(QUuid::Id128);
    const QString path = QUrl(main.databaseName()).toLocalFile();
    QSqlDatabase other = OpenDatabase(path, other_);
    QSqlQuery q(other);
    q.exec(QStringLiteral("PRAGMA busy_timeout = 50"));
    const QString begin = kind_ == Injected::WriteLock   ? QStringLiteral("BEGIN IMMEDIATE")
                          : kind_ == Injected::Exclusive ? QStringLiteral("BEGIN EXCLUSIVE")
                                                         : QStringLiteral("BEGIN");
    if (!q.exec(begin)) throw CvError(Err::DatabaseError, q.lastError().text());
    // A read inside the transaction keeps a shared lock until it ends.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM [%1]").arg(CheckedTable(table))) || !q.next())
        throw CvError(Err::DatabaseError, q.lastError().text());
}

InjectedFailure::~InjectedFailure() {
    if (kind_ == Injected::DiskFull) {
        Exec(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    } else if (kind_ == Injected::Trigger) {
        Exec(QStringLiteral("DROP TRIGGER IF EXISTS injected_failure"));
    } else {
        {
            // The handle and its query must be gone before the connection is closed by name, hence
            // the inner block. Passing false avoids reopening the connection.
            QSqlDatabase other = QSqlDatabase::database(other_, false);
            QSqlQuery q(other);
            q.exec(QStringLiteral("ROLLBACK"));
        }
        CloseDatabase(other_);
    }
    Exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
}

}  // namespace corvane::test
