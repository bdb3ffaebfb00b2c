#pragma once
// Database access shared by every subsystem: the connection, statements with
// bound values, the one-field read and write helpers, the next free key
// number and the value conversions.
//
// Conditions are lists of (column, value[, operator]) joined by AND; values
// are always bound, and table and column names are checked against the schema.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "foundation/state.h"
#include "foundation/textvalues.h"

namespace corvane {

struct Cond {
    QString field;
    QVariant value;
    QString op = QStringLiteral("=");  // one of = <> < > <= >=
};
using Where = std::vector<Cond>;

// The condition as readable text, for the trace: "TeamNo = 5 AND GameNo = 3".
QString WhereText(const Where& where);

enum class DbAccess { ReadWrite, ReadOnly };

// Opens an existing database file as the connection `name`; never creates a
// missing file. Read-only, nothing is ever written to the file (not even a
// schema upgrade) and every write fails with Err::ReadOnlyDatabase. Throws
// CvError when the file is missing or cannot be opened, or when a read-only
// file would need an upgrade first.
//
// Read-write, a file without an id (SQLite's application id) gets one, and
// every commit first checks that the file is still the one opened: a file
// moved, deleted or renamed over fails the write with Err::DatabaseGone, a
// file that another was copied over in place with Err::DatabaseReplaced, and
// nothing is written into the file that is there now. A file or folder made
// read-only meanwhile fails it with Err::ReadOnlyDatabase, naming the file.
QSqlDatabase OpenDatabase(const QString& path, const QString& name = DbConnectionName,
                          DbAccess access = DbAccess::ReadWrite);
// Whether the program may change the database file: this user can write the
// file and its folder (where SQLite keeps its journal), and neither is marked
// read-only (no write permission for anyone), which is respected even by a
// user who could override it.
bool DatabaseFileWritable(const QString& path);
// "The database file "…" is read-only: the file or its folder cannot be
// changed."
QString ReadOnlyFileSentence(const QString& path);
// True when the connection was opened read-only. Writes that only bring
// stored results up to date with what is shown are skipped then.
bool IsReadOnly(QSqlDatabase db = DbConnection());
// Creates a new database file with every table and its own id, as the
// connection `name`, and leaves it open (checked before each commit as
// OpenDatabase does). Throws when a file is already there; a file that could
// not be made whole is removed again.
QSqlDatabase CreateDatabase(const QString& path, const QString& name = DbConnectionName);
void CloseDatabase(const QString& name = DbConnectionName);

// Runs one statement with bound values; throws CvError with the driver's text
// when it fails.
QSqlQuery Exec(const QString& sql, const QVariantList& binds = {},
               QSqlDatabase db = DbConnection());

// The same, with the statement prepared once per connection and reused: for
// a statement that is read to its end (or finished) before the same
// statement runs again, as in a loop over rows that runs no other copy of it.
// The query handed out stays valid while other statements are cached; a
// failed run throws and leaves the statement finished.
QSqlQuery& ExecCached(const QString& sql, const QVariantList& binds = {},
                      QSqlDatabase db = DbConnection());

// A value as the database stores it: dates and times as ISO text, flags as 0/1.
QVariant ToDb(const QVariant& v);
// A stored value as its column's type: flags as bool (an unset flag false), date-time columns as
// QDate (no time part), QTime (no date part) or QDateTime, single-precision
// numbers as the column holds them (25.1, not 25.100000381469727).
QVariant FromDb(const QString& table, const QString& column, const QVariant& stored);

// All-or-nothing: rolls back on destruction unless committed. The outermost
// one on a connection is a transaction; one opened inside another (or inside
// a WriteBatch) is a savepoint of it, so a save can call other saves. While
// one is open, traced procedures let their errors through (see Traced), so
// the failure reaches the save, which rolls back and is reported once.
// commit() throws CvError when the commit fails, after undoing the save.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db = DbConnection());
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    void rollback();
    void close();
    QSqlDatabase db_;
    QString savepoint_;  // empty for the outermost
    bool open_ = false;
};

// Transactions and savepoints open on the connection, with a WriteBatch that
// began its own transaction.
int OpenTransactions(QSqlDatabase db = DbConnection());

// Groups the writes of one procedure into one commit, where no transaction is
// open yet; inside one it simply joins it. Every write stands on its own, so
// the batch is committed however the procedure ends. commit() commits now and
// throws CvError when that fails (the batch's writes are then undone); a batch
// left without commit() commits on destruction and reports a failure there.
class WriteBatch {
public:
    explicit WriteBatch(QSqlDatabase db = DbConnection());
    ~WriteBatch();
    void commit();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

private:
    void release();
    QSqlDatabase db_;
    bool owns_ = false;
};

// One field of the first matching row (the lowest rowid) as display text;
// empty when no row matches or the field is empty. Traced.
QString GetDBData(const QString& tableName, const Where& where, const QString& fieldName,
                  QSqlDatabase conStr = DbConnection());
// The same value with its column's type (FromDb); null when nothing matches.
// Not traced: errors reach the caller.
QVariant GetDBValue(const QString& tableName, const Where& where, const QString& fieldName,
                    QSqlDatabase conStr = DbConnection());
// The first matching row (the lowest rowid), every column with its column's
// type (FromDb), keyed by the schema's spelling; nullopt when none matches.
std::optional<QVariantMap> ReadRow(const QString& tableName, const Where& where,
                                   QSqlDatabase conStr = DbConnection());
// Writes one field of the first matching row; with no match shows
// "Failed Update". A text longer than its column is refused (CheckFits).
// Traced.
void PutDBData(const QString& tableName, const Where& where, const QString& fieldName,
               const QVariant& strValue, QSqlDatabase conStr = DbConnection());
// The greater of the highest key and startValue, plus one. Not traced;
// throws an overflow past 16 bits.
qint16 NextNumber(const QString& tableName, const QString& keyField, const Where& where,
                  QSqlDatabase conStr = DbConnection(), qint16 startValue = 0);

// Writes `fields` to the row of `tableName` that `key` (conditions of "=")
// names: an UPDATE of just those fields when the row is there, else an
// INSERT of the key's fields, `fields` and `newRowFields` (which win over
// `fields`). Values are bound as they are; names are checked. Not traced.
void SaveFields(const QString& tableName, const Where& key, QVariantMap fields,
                const QVariantMap& newRowFields = {}, QSqlDatabase db = DbConnection());

QString NullToText(const QVariant& v);
// 0 for a missing or non-numeric value, -1 for true; halves round to even;
// throws an overflow outside the 16-bit range.
qint16 NullToInt(const QVariant& v);
qint16 BoolToCheck(bool flag);

// One column of a row that ReadRow gave, its name checked against the schema
// (CvError(Err::InvalidName) for a name outside it).
QVariant RowValue(const QString& table, const QVariantMap& row, const QString& column);

// A text member of a record's part and the column that stores it, named
// after the prefix the part is stored under ("Mom" + "LastName",
// "TeamCoach2" + "Phone"): one list serves both the load and the save.
template <class Part>
struct TextColumn {
    const char* column;
    QString Part::*member;
};

// Each listed member read from its column of `row`; a missing value is the
// empty text.
template <class Part, std::size_t N>
void ReadTextColumns(const QString& table, const QVariantMap& row, const QString& prefix,
                     const TextColumn<Part> (&columns)[N], Part& part) {
    for (const TextColumn<Part>& c : columns)
        part.*c.member = NullToText(RowValue(table, row, prefix + QLatin1String(c.column)));
}

// Each listed member put into `fields` under its column's name, as it stands.
template <class Part, std::size_t N>
void WriteTextColumns(const QString& prefix, const TextColumn<Part> (&columns)[N], const Part& part,
                      QVariantMap& fields) {
    for (const TextColumn<Part>& c : columns)
        fields.insert(prefix + QLatin1String(c.column), part.*c.member);
}

// A whole number rounded as the older files were written: halves to even.
qint16 ToInt16(double v);
qint32 ToInt32(double v);
// The same rounding as ToInt16, with nothing where the whole number is beyond
// 16 bits (or no number).
std::optional<qint16> RoundedInt16(double v);

// The collation every connection of the program knows: names as people sort
// them (capitals and small letters alike, accents after the plain letter, in
// the user's locale).
inline constexpr const char* NameCollation = "CVNAME";

// An ORDER BY term that sorts a name column as people sort names
// (case-insensitive and accent-aware, in the user's locale), never in byte
// order: "ORDER BY " + NameOrder("PlayerLastName") + ", " + NameOrder("PlayerFirstName").
QString NameOrder(const QString& column);

// Throws CvError(Err::FieldTooSmall) naming the column and its width when a
// text is longer than its column holds. Every save of a text calls it (or
// PutDBData, which does).
void CheckFits(const QString& table, const QString& column, const QVariant& value);

// A whole number in the 16-bit range, or CvError(Err::Overflow).
qint16 CheckedInt16(qint64 n);

// A value as display text: flags as True/False, dates in the system's short
// format, date-times in its general format.
QString DisplayText(const QVariant& v);

}  // namespace corvane
