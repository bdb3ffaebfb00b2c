/*
 * Decides whether a file is one of the program's databases by opening it read-only and comparing
 * its table names with the schema, ignoring case.
 */
#include "foundation/databasefile.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QStringList>
#include <QUuid>

#include "foundation/schema.h"

namespace corvane {

bool IsProgramDatabase(const QString& path) {
    const QFileInfo fi(path);
    if (path.trimmed().isEmpty() || !fi.isFile() || !fi.isReadable()) return false;
    // A fresh name for each call keeps addDatabase from replacing a connection already registered
    // under it.
    const QString name = QStringLiteral("corvane_check_") + QUuid::createUuid().toString();
    bool ok = false;
    {
        // The enclosing block ends db's life before removeDatabase, which expects the connection
        // to be no longer in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(fi.absoluteFilePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QStringList tables = db.tables();
            for (QString& t : tables) t = t.toLower();
            ok = !tables.isEmpty();
            for (const TableDef& t : Schema())
                if (!tables.contains(QString::fromLatin1(t.name).toLower())) ok = false;
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

}  // namespace corvane
