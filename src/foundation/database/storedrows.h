#pragma once
// Reading keys from stored rows that may hold anything: a file edited by
// another tool can put 3.5, 40000, a word or nothing where a whole number
// belongs. A reader takes such a row as bad: it leaves the row out, keeps it
// stored as it is, and says so once for the whole list. A save replaces only
// the rows its reader took in, so a row left out is never written over or
// deleted.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "foundation/state.h"

class QWidget;

namespace corvane {

// A stored value as a whole number from min to max; nothing for a fraction,
// a number out of range, a text that is no whole number, or NULL. A text
// holding a whole number ("12") is read as that number.
std::optional<int> StoredWholeNumber(const QVariant& stored, int min, int max);
// The same for a 16-bit key.
std::optional<qint16> StoredInt16(const QVariant& stored, qint16 min = -32768, qint16 max = 32767);

// How a stored value reads in a message: the number or text as stored,
// "(empty)" for NULL.
QString StoredValueText(const QVariant& stored);

// What a reader made of a table's rows: the rows it took in (by rowid) and
// a line for each row it left out.
class StoredRows {
public:
    void take(qint64 rowid) { taken_ << rowid; }
    // A row left out: "Opponent row with OpponentNo 40000 (Hawks)".
    void leaveOut(const QString& table, const QString& column, const QVariant& stored,
                  const QString& which = QString());
    const QList<qint64>& taken() const { return taken_; }
    const QStringList& leftOut() const { return leftOut_; }
    bool whole() const { return leftOut_.isEmpty(); }
    void clear() {
        taken_.clear();
        leftOut_.clear();
    }
    // The one message naming every row left out; empty when none was.
    QString message() const;

private:
    QList<qint64> taken_;
    QStringList leftOut_;
};

// A row's 16-bit key from min up, as StoredInt16 reads it; when it is none,
// the row is noted in `rows` (when given) as left out, with `which` naming it.
std::optional<qint16> StoredKey(const QVariant& stored, StoredRows* rows, const QString& table,
                                const QString& column, const QString& which = QString(),
                                qint16 min = -32768);

// The message for a list of left-out lines (StoredRows::message()).
QString LeftOutRowsMessage(const QStringList& leftOut);

// Shows the message once, as a warning titled `title`, when rows were left
// out; returns whether it did.
bool ReportLeftOutRows(const StoredRows& rows, const QString& title, QWidget* parent = nullptr);

// Deletes the rows of `table` (a name from the code) with those rowids, in
// the caller's transaction.
void DeleteTakenRows(const QString& table, const QList<qint64>& rowids,
                     QSqlDatabase db = DbConnection());

}  // namespace corvane
