#include "foundation/database/databasefile.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include "foundation/database/dataaccess.h"
#include "foundation/database/schema.h"

namespace corvane {

namespace {

enum class TableCheck { AllTables, NotAll, UnfinishedSave };

// Opens the file on its own connection (read-only, or read-write without
// ever creating it) and looks for every table of the schema.
TableCheck checkTables(const QString& path, bool readOnly) {
    const QString name = QStringLiteral("corvane_check_") + QUuid::createUuid().toString();
    TableCheck result = TableCheck::NotAll;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        QUrl url = QUrl::fromLocalFile(path);
        url.setQuery(readOnly ? QStringLiteral("mode=ro") : QStringLiteral("mode=rw"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
                QStringList tables;
                while (q.next()) tables << q.value(0).toString().toLower();
                bool all = !tables.isEmpty();
                for (const TableDef& t : Schema())
                    if (!tables.contains(QString::fromLatin1(t.name).toLower())) all = false;
                if (all) result = TableCheck::AllTables;
            } else if (q.lastError().nativeErrorCode().toInt() == SQLITE_READONLY_ROLLBACK) {
                // A hot journal, which a read-only connection cannot roll back.
                result = TableCheck::UnfinishedSave;
            }
            q = QSqlQuery();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

}  // namespace

QString DatabaseJournalPath(const QString& path) {
    return path + QStringLiteral("-journal");
}

DatabaseFileCheck CheckDatabaseFile(const QString& path) {
    const QFileInfo fi(path);
    if (path.trimmed().isEmpty() || !fi.isFile() || !fi.isReadable())
        return DatabaseFileCheck::NotProgramDatabase;
    const QString file = fi.absoluteFilePath();
    TableCheck tables = checkTables(file, true);
    if (tables == TableCheck::UnfinishedSave) {
        if (!DatabaseFileWritable(file)) return DatabaseFileCheck::UnfinishedSaveReadOnly;
        // The first read on a read-write connection rolls the journal back:
        // the file is as it was before the save that was cut off.
        checkTables(file, false);
        tables = checkTables(file, true);
        if (tables == TableCheck::UnfinishedSave) return DatabaseFileCheck::UnfinishedSaveReadOnly;
    }
    return tables == TableCheck::AllTables ? DatabaseFileCheck::ProgramDatabase
                                           : DatabaseFileCheck::NotProgramDatabase;
}

bool IsProgramDatabase(const QString& path) {
    return CheckDatabaseFile(path) == DatabaseFileCheck::ProgramDatabase;
}

}  // namespace corvane
