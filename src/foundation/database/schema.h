#pragma once
// The sixteen tables of the database, every column in creation order with its
// type and text width. The one description of the data: it creates a new
// database, checks table and column names that code passes to the helpers,
// and gives the editors the widths of their text boxes.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvane {

enum class ColType { Integer, Text, Memo, DateTime, Boolean, Single, AutoNumber };

struct ColumnDef {
    const char* name;
    ColType type;
    int width = 0;  // text columns: at most this many characters
};

struct TableDef {
    const char* name;
    std::vector<ColumnDef> columns;
};

const std::vector<TableDef>& Schema();

// Case-insensitive look-ups; nullptr when the schema has no such name.
const TableDef* FindTable(const QString& table);
const ColumnDef* FindColumn(const QString& table, const QString& column);
// The table's or column's name as the schema spells it; throws
// CvError(Err::InvalidName) for a name outside the schema.
QString CheckedTable(const QString& table);
QString CheckedColumn(const QString& table, const QString& column);
// The width of a text column, 0 for other columns.
int TextWidth(const QString& table, const QString& column);

// The CREATE TABLE statements, in creation order.
QStringList SchemaStatements();
// The indexes on the columns that rows are found by. They only make look-ups
// fast: a database without them holds the same data.
QStringList IndexStatements();
// Creates every table in one transaction, as the newest version: either all
// sixteen exist afterwards or none does. Throws CvError on failure.
void CreateSchema(QSqlDatabase db);

// The database's version is kept in PRAGMA user_version. A file made before
// the program kept one is version 0; step N brings version N-1 to N.
struct SchemaStep {
    const char* what;  // for the message when it fails
    QStringList statements;
};
// The newest version: the number of steps.
int SchemaVersion();
// The version of an open file.
int FileSchemaVersion(QSqlDatabase db);
// Runs the steps a file lacks, each in its own transaction with its version;
// throws CvError naming the step when one fails (the file stays at the
// version before it).
void UpgradeSchema(QSqlDatabase db);

}  // namespace corvane
