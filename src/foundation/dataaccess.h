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
#include <vector>

#include "foundation/state.h"

namespace corvane {

struct Cond {
    QString field;
    QVariant value;
    QString op = QStringLiteral("=");  // one of = <> < > <= >=
};
using Where = std::vector<Cond>;

// The condition as readable text, for the trace: "TeamNo = 5 AND GameNo = 3".
QString WhereText(const Where& where);

// Opens an existing database file read-write as the connection `name`; never
// creates a missing file. Throws CvError when the file is missing or cannot
// be opened.
QSqlDatabase OpenDatabase(const QString& path, const QString& name = DbConnectionName);
// Creates a new database file with every table, as the connection `name`,
// and leaves it open. Throws when a file is already there; a file that could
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
QSqlQuery& ExecCached(const QString& sql, const QVariantList& binds = {},
                      QSqlDatabase db = DbConnection());

// A value as the database stores it: dates and times as ISO text, flags as 0/1.
QVariant ToDb(const QVariant& v);
// A stored value as its column's type: flags as bool (an unset flag false), date-time columns as
// QDate (no time part), QTime (no date part) or QDateTime.
QVariant FromDb(const QString& table, const QString& column, const QVariant& stored);

// Rolls back on destruction unless committed.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db = DbConnection());
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    QSqlDatabase db_;
    bool open_ = false;
};

// Groups the writes of one procedure into one commit, where no transaction is
// open yet; inside one it simply joins it. Every write stands on its own, so
// the batch is committed however the procedure ends.
class WriteBatch {
public:
    explicit WriteBatch(QSqlDatabase db = DbConnection());
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

private:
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
// Writes one field of the first matching row; with no match shows
// "Failed Update". Traced.
void PutDBData(const QString& tableName, const Where& where, const QString& fieldName,
               const QVariant& strValue, QSqlDatabase conStr = DbConnection());
// The greater of the highest key and startValue, plus one. Not traced;
// throws an overflow past 16 bits.
qint16 NextNumber(const QString& tableName, const QString& keyField, const Where& where,
                  QSqlDatabase conStr = DbConnection(), qint16 startValue = 0);

QString NullToText(const QVariant& v);
// 0 for a missing or non-numeric value, -1 for true; halves round to even;
// throws an overflow outside the 16-bit range.
qint16 NullToInt(const QVariant& v);
qint16 BoolToCheck(bool flag);

// A whole number rounded as the original language did: halves to even.
qint16 ToInt16(double v);
qint32 ToInt32(double v);

// An ORDER BY term that sorts a name column as people sort names
// (case- and accent-insensitive, in the user's locale), never in byte order:
// "ORDER BY " + NameOrder("PlayerLastName") + ", " + NameOrder("PlayerFirstName").
QString NameOrder(const QString& column);

// A value as display text: flags as True/False, dates in the system's short
// format, date-times in its general format.
QString DisplayText(const QVariant& v);

}  // namespace corvane
