#include "foundation/database/dataaccess.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>
#include <charconv>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "foundation/database/schema.h"
#include "foundation/errors.h"
#include "foundation/prompts.h"
#include "foundation/trace.h"
#include "version.h"

namespace corvane {

namespace {

QString checkedOp(const QString& op) {
    static const QStringList ops{"=", "<>", "<", ">", "<=", ">="};
    if (!ops.contains(op)) CV_RAISE(Err::InvalidName, QStringLiteral("Invalid operator: ") + op);
    return op;
}

// " WHERE [A] = ? AND [B] < ?" with its values, names checked.
QString whereSql(const QString& table, const Where& where, QVariantList& binds) {
    if (where.empty()) return QString();
    QStringList parts;
    for (const Cond& c : where) {
        parts << QStringLiteral("[%1] %2 ?").arg(CheckedColumn(table, c.field), checkedOp(c.op));
        binds << ToDb(c.value);
    }
    return QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

// The connections opened read-only.
QSet<QString>& readOnlyConnections() {
    static QSet<QString> names;
    return names;
}

// What a connection opened read-write knows of its file: where it was and
// which file it was. Before every commit the path must still lead to that
// file (it was not moved, deleted or renamed over) and the file must still
// hold its id (no other file was copied over it in place); otherwise the
// commit is refused, and nothing is written into the file that is there now.
struct OpenedFile {
    QString path;
    QByteArray encodedPath;
    sqlite3_file* file = nullptr;  // SQLite's own handle on the file
    quint32 id = 0;
    dev_t device = 0;
    ino_t inode = 0;
    enum class Change { None, Gone, Replaced };
    Change change = Change::None;  // why the last commit was refused
};

// Per connection name; an entry lives as long as its connection.
std::unordered_map<QString, std::unique_ptr<OpenedFile>>& openedFiles() {
    static std::unordered_map<QString, std::unique_ptr<OpenedFile>> files;
    return files;
}

OpenedFile* openedFile(const QSqlDatabase& db) {
    const auto it = openedFiles().find(db.connectionName());
    return it == openedFiles().end() ? nullptr : it->second.get();
}

// The file of a connection: the path it was opened with.
QString databasePath(const QSqlDatabase& db) {
    if (const OpenedFile* f = openedFile(db)) return f->path;
    const QUrl url(db.databaseName());
    return url.isLocalFile() ? url.toLocalFile() : db.databaseName();
}

[[noreturn]] void raiseSql(const QSqlError& e, const QSqlDatabase& db) {
    bool ok = false;
    const int n = e.nativeErrorCode().toInt(&ok);
    const QString title = QLatin1String(version::Title);
    auto gone = [&] {
        CV_RAISE(Err::DatabaseGone,
                 QStringLiteral("This change cannot be saved: the database file \"%1\" was moved "
                                "or deleted after %2 opened it.\rPut the file back where it was, "
                                "or end %2 and open the database where it is now.")
                     .arg(QDir::toNativeSeparators(databasePath(db)), title));
    };
    if (ok && n == SQLITE_CONSTRAINT_COMMITHOOK) {
        const OpenedFile* f = openedFile(db);
        if (f && f->change == OpenedFile::Change::Gone) gone();
        if (f && f->change == OpenedFile::Change::Replaced)
            CV_RAISE(Err::DatabaseReplaced,
                     QStringLiteral("This change cannot be saved: another file was copied over the "
                                    "database file \"%1\" after %2 opened it, and the change was "
                                    "not saved into that file.\rEnd %2 and start it again to work "
                                    "with the file that is there now.")
                         .arg(QDir::toNativeSeparators(databasePath(db)), title));
    }
    // SQLite finds a file moved, deleted or renamed over when a change
    // begins.
    if (ok && n == SQLITE_READONLY_DBMOVED) gone();
    // A file or folder made read-only after the file was opened read-write:
    // SQLite cannot make the journal that a change needs.
    if (ok && ((n & 0xff) == SQLITE_READONLY || (n & 0xff) == SQLITE_CANTOPEN) && db.isValid() &&
        !readOnlyConnections().contains(db.connectionName())) {
        const QString path = databasePath(db);
        if (QFileInfo::exists(path) && !DatabaseFileWritable(path))
            CV_RAISE(Err::ReadOnlyDatabase,
                     ReadOnlyFileSentence(path) +
                         QStringLiteral("\rThis change cannot be saved until the file and its "
                                        "folder can be written."));
    }
    // The change is rolled back whole, so none of it is in the file.
    if (ok && (n & 0xff) == SQLITE_FULL)
        CV_RAISE(Err::DiskFull,
                 QStringLiteral("The disk is full, so this change was not saved: nothing of it "
                                "was written to the database file \"%1\".\rMake room on the disk, "
                                "then save again.")
                     .arg(QDir::toNativeSeparators(databasePath(db))));
    if (ok && (n & 0xff) == SQLITE_READONLY)
        CV_RAISE(Err::ReadOnlyDatabase,
                 QStringLiteral("This change cannot be saved: the database file is read-only, so "
                                "it was opened for viewing only."));
    throw CvError(ok && n != 0 ? n : Err::DatabaseError,
                  e.text().trimmed().isEmpty() ? QStringLiteral("Database error") : e.text());
}

// Rejects a value that its column cannot hold.
void checkType(const QString& table, const QString& column, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return;
    const ColumnDef* c = FindColumn(table, column);
    auto mismatch = [&] {
        CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch: ") + column);
    };
    switch (c->type) {
        case ColType::Integer:
        case ColType::AutoNumber:
        case ColType::Boolean:
        case ColType::Single: {
            if (v.metaType().id() == QMetaType::Bool) return;
            bool ok = false;
            v.toString().trimmed().toDouble(&ok);
            if (!ok) mismatch();
            return;
        }
        case ColType::DateTime: {
            const int id = v.metaType().id();
            if (id == QMetaType::QDate || id == QMetaType::QDateTime || id == QMetaType::QTime)
                return;
            const QVariant parsed = FromDb(table, column, v.toString());
            if (v.toString().isEmpty() || parsed.metaType().id() == QMetaType::QString) mismatch();
            return;
        }
        default:
            return;
    }
}

// Statements prepared once per connection, for ExecCached. Each statement
// lives on the heap and stays where it is however many join the cache: a
// caller may hold one while it runs others.
using StatementCache = std::unordered_map<QString, std::unique_ptr<QSqlQuery>>;
std::unordered_map<QString, StatementCache>& preparedStatements() {
    static std::unordered_map<QString, StatementCache> cache;
    return cache;
}

// Open transactions and savepoints per connection: the outermost one is a
// transaction, every one inside it a savepoint.
struct TransactionLevel {
    int depth = 0;
    int savepoints = 0;  // savepoint names handed out, for unique names
};
QHash<QString, TransactionLevel>& transactionLevels() {
    static QHash<QString, TransactionLevel> levels;
    return levels;
}

void execControl(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql)) raiseSql(q.lastError(), db);
}

// Names compared as people sort them: in the user's language, capitals and
// small letters alike, accents after the plain letter.
int compareNames(void*, int lenA, const void* a, int lenB, const void* b) {
    // Made again when the program's locale changes.
    thread_local QLocale madeFor;
    thread_local std::optional<QCollator> collator;
    const QLocale current;
    if (!collator || madeFor != current) {
        // Without a language set ("C"), the common order of the letters.
        const QLocale locale =
            current.language() == QLocale::C ? QLocale(QLocale::English) : current;
        collator.emplace(locale);
        collator->setCaseSensitivity(Qt::CaseInsensitive);
        collator->setNumericMode(false);
        collator->setIgnorePunctuation(false);
        madeFor = current;
    }
    const QStringView x(static_cast<const char16_t*>(a), lenA / 2);
    const QStringView y(static_cast<const char16_t*>(b), lenB / 2);
    const int r = collator->compare(x, y);
    if (r != 0) return r < 0 ? -1 : 1;
    // Equal to the collator: a fixed order still, so a sort is repeatable.
    return x.compare(y, Qt::CaseSensitive) < 0 ? -1 : (x == y ? 0 : 1);
}

sqlite3* sqliteHandle(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        CV_RAISE(Err::DatabaseError, QStringLiteral("The database driver is not SQLite."));
    return *static_cast<sqlite3* const*>(handle.constData());
}

void registerCollation(QSqlDatabase& db) {
    sqlite3* h = sqliteHandle(db);
    if (!h || sqlite3_create_collation_v2(h, NameCollation, SQLITE_UTF16_ALIGNED, nullptr,
                                          compareNames, nullptr) != SQLITE_OK)
        CV_RAISE(Err::DatabaseError, QStringLiteral("The name order could not be set up."));
}

// The id the file keeps in its header (SQLite's application id); 0 for a
// file made before files kept one.
quint32 fileId(QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA application_id")) || !q.next()) return 0;
    return static_cast<quint32>(q.value(0).toLongLong());
}

// A file without an id gets one of its own, a random number. A file that
// cannot be written keeps none.
void giveFileId(QSqlDatabase& db) {
    if (fileId(db) != 0) return;
    quint32 id = 0;
    while (id == 0) id = QRandomGenerator::global()->generate() & 0x7fffffffu;
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA application_id = %1").arg(id));
}

// The id as the file on disk holds it now (big-endian at offset 68 of the
// header), read through SQLite's own handle: a second handle on the file,
// once closed, would drop SQLite's locks on it.
bool idOnDisk(sqlite3_file* file, quint32& id) {
    unsigned char b[4] = {};
    const int rc = file->pMethods->xRead(file, b, 4, 68);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return false;  // a short file reads as 0
    id = (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
    return true;
}

// SQLite's commit hook: a non-zero answer turns the commit into a rollback.
// Runs no statement, as a commit hook must not.
int checkFileBeforeCommit(void* arg) {
    auto* f = static_cast<OpenedFile*>(arg);
    f->change = OpenedFile::Change::None;
    struct stat st {};
    if (::stat(f->encodedPath.constData(), &st) != 0 || st.st_dev != f->device ||
        st.st_ino != f->inode) {
        f->change = OpenedFile::Change::Gone;
        return 1;
    }
    // A file that cannot be read is left to SQLite, which reports its own error.
    quint32 id = 0;
    if (idOnDisk(f->file, id) && id != f->id) {
        f->change = OpenedFile::Change::Replaced;
        return 1;
    }
    return 0;
}

// From now on every commit on the connection first checks that its file is
// still the one opened.
void watchFile(QSqlDatabase& db, const QString& path) {
    auto f = std::make_unique<OpenedFile>();
    f->path = QFileInfo(path).absoluteFilePath();
    f->encodedPath = QFile::encodeName(f->path);
    struct stat st {};
    sqlite3* h = sqliteHandle(db);
    if (::stat(f->encodedPath.constData(), &st) != 0 || !h ||
        sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &f->file) != SQLITE_OK ||
        !f->file || !f->file->pMethods)
        CV_RAISE(Err::DatabaseError,
                 QStringLiteral("The database file could not be looked at: ") + path);
    f->device = st.st_dev;
    f->inode = st.st_ino;
    f->id = fileId(db);
    sqlite3_commit_hook(h, checkFileBeforeCommit, f.get());
    openedFiles()[db.connectionName()] = std::move(f);
}

// A single-precision number as the column holds it: the shortest decimal
// that reads back as the same float (25.1, not 25.100000381469727).
QVariant singleValue(const QVariant& stored) {
    bool ok = false;
    const double d = stored.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return stored;
    const float f = static_cast<float>(d);
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    if (res.ec != std::errc()) return stored;
    return QString::fromLatin1(buf, res.ptr - buf).toDouble();
}

}  // namespace

QSqlQuery& ExecCached(const QString& sql, const QVariantList& binds, QSqlDatabase db) {
    if (!db.isOpen()) CV_RAISE(Err::DatabaseError, QStringLiteral("The database is not open."));
    StatementCache& perConnection = preparedStatements()[db.connectionName()];
    auto it = perConnection.find(sql);
    if (it == perConnection.end()) {
        auto q = std::make_unique<QSqlQuery>(db);
        q->setForwardOnly(true);
        if (!q->prepare(sql)) raiseSql(q->lastError(), db);
        it = perConnection.emplace(sql, std::move(q)).first;
    }
    QSqlQuery& q = *it->second;
    for (int i = 0; i < binds.size(); ++i) q.bindValue(i, ToDb(binds[i]));
    if (!q.exec()) {
        const QSqlError e = q.lastError();
        q.finish();
        raiseSql(e, db);
    }
    return q;
}

int OpenTransactions(QSqlDatabase db) {
    return transactionLevels().value(db.connectionName()).depth;
}

QString WhereText(const Where& where) {
    QStringList parts;
    for (const Cond& c : where) parts << c.field + ' ' + c.op + ' ' + DisplayText(c.value);
    return parts.join(QStringLiteral(" AND "));
}

namespace {

// Opens the file as the connection with the program's name order; no schema
// changes.
QSqlDatabase openConnection(const QString& path, const QString& name,
                            DbAccess access = DbAccess::ReadWrite) {
    if (path.isEmpty() || !QFile::exists(path))
        CV_RAISE(Err::FileNotFound, QStringLiteral("Database file not found: ") + path);
    if (QSqlDatabase::contains(name)) CloseDatabase(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // mode=rw opens an existing file and never creates one; mode=ro never
    // writes to it, nor makes a journal beside it.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    QUrl url = QUrl::fromLocalFile(path);
    url.setQuery(access == DbAccess::ReadOnly ? QStringLiteral("mode=ro")
                                              : QStringLiteral("mode=rw"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    if (!db.open()) {
        const QSqlError e = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        raiseSql(e, QSqlDatabase());
    }
    QSqlQuery q(db);
    // Checked: a file that is not a database fails here rather than later.
    if (!q.exec(QStringLiteral("PRAGMA schema_version"))) {
        const QSqlError e = q.lastError();
        q = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        raiseSql(e, QSqlDatabase());
    }
    q = QSqlQuery();
    try {
        registerCollation(db);
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw;
    }
    if (access == DbAccess::ReadOnly) readOnlyConnections().insert(name);
    return db;
}

// Whether this user may write path, and it is not marked read-only for
// everyone.
bool writable(const QByteArray& path, int how) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    return ::access(path.constData(), how) == 0;
}

}  // namespace

QString ReadOnlyFileSentence(const QString& path) {
    return QStringLiteral(
               "The database file \"%1\" is read-only: the file or its folder cannot be "
               "changed.")
        .arg(QDir::toNativeSeparators(path));
}

bool DatabaseFileWritable(const QString& path) {
    const QFileInfo fi(path);
    return writable(QFile::encodeName(fi.absoluteFilePath()), W_OK) &&
           writable(QFile::encodeName(fi.absolutePath()), W_OK | X_OK);
}

bool IsReadOnly(QSqlDatabase db) {
    return readOnlyConnections().contains(db.connectionName());
}

QSqlDatabase OpenDatabase(const QString& path, const QString& name, DbAccess access) {
    QSqlDatabase db = openConnection(path, name, access);
    try {
        if (access == DbAccess::ReadWrite) {
            UpgradeSchema(db);
            giveFileId(db);
            watchFile(db, path);
        } else if (FileSchemaVersion(db) < SchemaVersion())
            CV_RAISE(Err::ReadOnlyDatabase,
                     QStringLiteral("The database file %1 was made by an earlier version of this "
                                    "program and must be brought up to date, but it is read-only.")
                         .arg(path));
    } catch (...) {
        db = QSqlDatabase();
        CloseDatabase(name);
        throw;
    }
    return db;
}

QSqlDatabase CreateDatabase(const QString& path, const QString& name) {
    if (QFile::exists(path))
        CV_RAISE(Err::FileAlreadyExists, QStringLiteral("File already exists: ") + path);
    {
        // Readable by its owner only, from its first byte; SQLite gives its
        // journal the same rights.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            CV_RAISE(Err::PathNotFound, QStringLiteral("Cannot create file: ") + path);
    }
    try {
        QSqlDatabase db = openConnection(path, name);
        CreateSchema(db);
        giveFileId(db);
        watchFile(db, path);
        return db;
    } catch (...) {
        CloseDatabase(name);
        QFile::remove(path);
        throw;
    }
}

void CloseDatabase(const QString& name) {
    preparedStatements().erase(name);
    readOnlyConnections().remove(name);
    transactionLevels().remove(name);
    if (!QSqlDatabase::contains(name)) {
        openedFiles().erase(name);
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // Only now: the commit hook of the connection uses it.
    openedFiles().erase(name);
}

QSqlQuery Exec(const QString& sql, const QVariantList& binds, QSqlDatabase db) {
    if (!db.isOpen()) CV_RAISE(Err::DatabaseError, QStringLiteral("The database is not open."));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) raiseSql(q.lastError(), db);
    for (const QVariant& b : binds) q.addBindValue(ToDb(b));
    if (!q.exec()) raiseSql(q.lastError(), db);
    return q;
}

QVariant ToDb(const QVariant& v) {
    if (!v.isValid()) return QVariant(QMetaType(QMetaType::QString));
    switch (v.metaType().id()) {
        case QMetaType::Bool:
            return v.toBool() ? 1 : 0;
        case QMetaType::QDate:
            return v.isNull() ? QVariant(QMetaType(QMetaType::QString))
                              : QVariant(v.toDate().toString(Qt::ISODate));
        case QMetaType::QTime:
            return v.isNull() ? QVariant(QMetaType(QMetaType::QString))
                              : QVariant(v.toTime().toString(QStringLiteral("HH:mm:ss")));
        case QMetaType::QDateTime: {
            if (v.isNull()) return QVariant(QMetaType(QMetaType::QString));
            const QDateTime dt = v.toDateTime();
            return dt.date().toString(Qt::ISODate) + 'T' +
                   dt.time().toString(QStringLiteral("HH:mm:ss"));
        }
        default:
            return v;
    }
}

QVariant FromDb(const QString& table, const QString& column, const QVariant& stored) {
    const ColumnDef* c = FindColumn(table, column);
    // A flag is never missing: one that was never set reads as false, as a
    // yes/no column always did.
    if (c && c->type == ColType::Boolean) return !stored.isNull() && stored.toLongLong() != 0;
    if (stored.isNull() || !c) return stored;
    if (c->type == ColType::Single) return singleValue(stored);
    if (c->type == ColType::DateTime) {
        const QString s = stored.toString();
        if (s.isEmpty()) return QVariant(QMetaType(QMetaType::QDate));
        if (s.size() == 10) {
            const QDate d = QDate::fromString(s, Qt::ISODate);
            if (d.isValid()) return d;
        } else if (s.contains('T')) {
            const QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
            if (dt.isValid()) return dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
        } else {
            const QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
            if (t.isValid()) return t;
        }
    }
    return stored;
}

Transaction::Transaction(QSqlDatabase db) : db_(db) {
    if (!db_.isOpen()) CV_RAISE(Err::DatabaseError, QStringLiteral("The database is not open."));
    TransactionLevel& level = transactionLevels()[db_.connectionName()];
    if (level.depth == 0) {
        execControl(db_, QStringLiteral("BEGIN"));
    } else {
        savepoint_ = QStringLiteral("cv_save_%1").arg(++level.savepoints);
        execControl(db_, QStringLiteral("SAVEPOINT ") + savepoint_);
    }
    ++level.depth;
    ++OpenTransactionCount;
    open_ = true;
}

Transaction::~Transaction() {
    if (open_) rollback();
}

void Transaction::close() {
    open_ = false;
    --OpenTransactionCount;
    TransactionLevel& level = transactionLevels()[db_.connectionName()];
    if (--level.depth == 0) level.savepoints = 0;
}

void Transaction::rollback() {
    if (!open_) return;
    QSqlQuery q(db_);
    if (savepoint_.isEmpty()) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        q.exec(QStringLiteral("ROLLBACK TO ") + savepoint_);
        q.exec(QStringLiteral("RELEASE ") + savepoint_);
    }
    close();
}

void Transaction::commit() {
    if (!open_) CV_RAISE(Err::DatabaseError, QStringLiteral("The transaction is not open."));
    QSqlQuery q(db_);
    if (!q.exec(savepoint_.isEmpty() ? QStringLiteral("COMMIT")
                                     : QStringLiteral("RELEASE ") + savepoint_)) {
        // Nothing of the save stays: a commit that did not happen is undone
        // and reported.
        const QSqlError e = q.lastError();
        q = QSqlQuery();
        rollback();
        raiseSql(e, db_);
    }
    close();
}

WriteBatch::WriteBatch(QSqlDatabase db) : db_(db) {
    if (!db_.isOpen()) return;
    TransactionLevel& level = transactionLevels()[db_.connectionName()];
    if (level.depth > 0) return;  // joins the open transaction
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("BEGIN"))) return;  // every write then stands alone
    ++level.depth;
    owns_ = true;
}

void WriteBatch::release() {
    owns_ = false;
    TransactionLevel& level = transactionLevels()[db_.connectionName()];
    if (--level.depth == 0) level.savepoints = 0;
}

void WriteBatch::commit() {
    if (!owns_) return;
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError e = q.lastError();
        q.exec(QStringLiteral("ROLLBACK"));
        q = QSqlQuery();
        release();
        raiseSql(e, db_);
    }
    release();
}

WriteBatch::~WriteBatch() {
    if (!owns_) return;
    // Left without commit(): the writes are kept all the same. A commit that
    // fails here is reported on its own, unless an error on its way out will
    // be reported anyway.
    const bool unwinding = std::uncaught_exceptions() > 0;
    try {
        commit();
    } catch (...) {
        if (!unwinding) ReportException(QStringLiteral("WriteBatch"), std::current_exception());
    }
}

QVariant GetDBValue(const QString& tableName, const Where& where, const QString& fieldName,
                    QSqlDatabase conStr) {
    const QString table = CheckedTable(tableName);
    const QString field = CheckedColumn(table, fieldName);
    QVariantList binds;
    const QString sql = QStringLiteral("SELECT [%1] FROM [%2]").arg(field, table) +
                        whereSql(table, where, binds) + QStringLiteral(" ORDER BY rowid LIMIT 1");
    QSqlQuery& q = ExecCached(sql, binds, conStr);
    const QVariant value = q.next() ? FromDb(table, field, q.value(0)) : QVariant();
    q.finish();
    return value;
}

std::optional<QVariantMap> ReadRow(const QString& tableName, const Where& where,
                                   QSqlDatabase conStr) {
    const QString table = CheckedTable(tableName);
    QVariantList binds;
    const QString sql = QStringLiteral("SELECT * FROM [%1]").arg(table) +
                        whereSql(table, where, binds) + QStringLiteral(" ORDER BY rowid LIMIT 1");
    QSqlQuery q = Exec(sql, binds, conStr);
    if (!q.next()) return std::nullopt;
    const QSqlRecord rec = q.record();
    QVariantMap row;
    for (int i = 0; i < rec.count(); ++i) {
        const ColumnDef* c = FindColumn(table, rec.fieldName(i));
        if (!c) continue;  // a column the program does not know
        const QString name = QLatin1String(c->name);
        row.insert(name, FromDb(table, name, q.value(i)));
    }
    return row;
}

QString GetDBData(const QString& tableName, const Where& where, const QString& fieldName,
                  QSqlDatabase conStr) {
    return Traced(QStringLiteral("GetDBData"),
                  TraceParams({{"TableName", tableName},
                               {"WhereClause", WhereText(where)},
                               {"FieldName", fieldName},
                               {"ConStr", conStr.databaseName()}}),
                  [&] { return DisplayText(GetDBValue(tableName, where, fieldName, conStr)); });
}

void PutDBData(const QString& tableName, const Where& where, const QString& fieldName,
               const QVariant& strValue, QSqlDatabase conStr) {
    Traced(QStringLiteral("PutDBData"),
           TraceParams({{"TableName", tableName},
                        {"WhereClause", WhereText(where)},
                        {"FieldName", fieldName},
                        {"strValue", strValue},
                        {"ConStr", conStr.databaseName()}}),
           [&] {
               const QString table = CheckedTable(tableName);
               const QString field = CheckedColumn(table, fieldName);
               checkType(table, field, strValue);
               CheckFits(table, field, strValue);
               QVariantList binds{strValue};
               const QString sql = QStringLiteral(
                                       "UPDATE [%1] SET [%2] = ? WHERE rowid = "
                                       "(SELECT rowid FROM [%1]")
                                       .arg(table, field) +
                                   whereSql(table, where, binds) +
                                   QStringLiteral(" ORDER BY rowid LIMIT 1)");
               QSqlQuery q = Exec(sql, binds, conStr);
               if (q.numRowsAffected() == 0) {
                   prompts().message(QStringLiteral("Failed Update"),
                                     fieldName + QStringLiteral(" in ") + tableName +
                                         QStringLiteral(" was not updated with ") +
                                         DisplayText(strValue),
                                     MsgIcon::Critical, MsgButtons::Ok);
               }
           });
}

qint16 NextNumber(const QString& tableName, const QString& keyField, const Where& where,
                  QSqlDatabase conStr, qint16 startValue) {
    const QString table = CheckedTable(tableName);
    const QString key = CheckedColumn(table, keyField);
    QVariantList binds;
    const QString sql = QStringLiteral("SELECT MAX([%1]) FROM [%2]").arg(key, table) +
                        whereSql(table, where, binds);
    QSqlQuery q = Exec(sql, binds, conStr);
    qint64 highest = startValue;
    if (q.next() && !q.value(0).isNull())
        highest = std::max<qint64>(q.value(0).toLongLong(), startValue);
    if (highest + 1 > 32767) CV_RAISE(Err::Overflow, QStringLiteral("Overflow"));
    return static_cast<qint16>(highest + 1);
}

void SaveFields(const QString& tableName, const Where& key, QVariantMap fields,
                const QVariantMap& newRowFields, QSqlDatabase db) {
    const QString table = CheckedTable(tableName);
    QVariantList keyBinds;
    const QString where = whereSql(table, key, keyBinds);
    QSqlQuery found =
        Exec(QStringLiteral("SELECT count(*) FROM [%1]").arg(table) + where, keyBinds, db);
    found.next();
    QStringList cols;
    QVariantList binds;
    if (found.value(0).toLongLong() > 0) {
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            cols << QStringLiteral("[%1] = ?").arg(CheckedColumn(table, it.key()));
            binds << it.value();
        }
        binds << keyBinds;
        Exec(QStringLiteral("UPDATE [%1] SET %2").arg(table, cols.join(", ")) + where, binds, db);
        return;
    }
    for (const Cond& c : key) fields.insert(c.field, c.value);
    fields.insert(newRowFields);
    QStringList marks;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        cols << QStringLiteral("[%1]").arg(CheckedColumn(table, it.key()));
        marks << QStringLiteral("?");
        binds << it.value();
    }
    Exec(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
             .arg(table, cols.join(", "), marks.join(", ")),
         binds, db);
}

QVariant RowValue(const QString& table, const QVariantMap& row, const QString& column) {
    return row.value(CheckedColumn(table, column));
}

QString NameOrder(const QString& column) {
    return column + QStringLiteral(" COLLATE ") + QLatin1String(NameCollation);
}

void CheckFits(const QString& table, const QString& column, const QVariant& value) {
    const int width = TextWidth(table, column);
    if (width <= 0 || !value.isValid() || value.isNull()) return;
    const qsizetype length = value.toString().size();
    if (length <= width) return;
    CV_RAISE(Err::FieldTooSmall,
             QStringLiteral("%1 holds at most %2 characters; the text given has %3.")
                 .arg(column)
                 .arg(width)
                 .arg(length));
}

}  // namespace corvane
