/*
 * Reads number columns from rows whose cells may hold another type than the schema says, since
 * SQLite does not enforce it. A cell that does not fit gives no value instead of a rounded or
 * clamped one. StoredKey notes such a row in a StoredRows list, which ReportLeftOutRows can show
 * in one warning; the rows themselves are not altered. DeleteTakenRows removes rows by the rowids
 * it is given.
 */
#include "foundation/database/storedrows.h"

#include <QSqlQuery>
#include <cmath>

#include "foundation/database/dataaccess.h"
#include "foundation/prompts.h"
#include "foundation/database/schema.h"

namespace corvane {

std::optional<int> StoredWholeNumber(const QVariant& stored, int min, int max) {
    if (!stored.isValid() || stored.isNull()) return std::nullopt;
    double d = 0;
    switch (stored.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short: {
            // The range test is done in 64 bits before narrowing: 4294967297 cast straight to int
            // would become 1.
            const qint64 n = stored.toLongLong();
            if (n < min || n > max) return std::nullopt;
            return int(n);
        }
        case QMetaType::UInt:
        case QMetaType::ULongLong: {
            const quint64 n = stored.toULongLong();
            // A negative bound cast to unsigned would turn huge, so the signs are tested before
            // each cast.
            if (max < 0 || n > quint64(max) || (min > 0 && n < quint64(min))) return std::nullopt;
            return int(n);
        }
        case QMetaType::Double:
        case QMetaType::Float:
            d = stored.toDouble();
            break;
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            bool ok = false;
            d = stored.toString().trimmed().toDouble(&ok);  // C form, as stored
            if (!ok) return std::nullopt;
            break;
        }
        default:
            return std::nullopt;
    }
    // Whole values pass, so "12.0" gives 12 and "12.5" nothing. The test must come before the
    // cast, which is undefined for NaN or a number outside int.
    if (!std::isfinite(d) || std::trunc(d) != d || d < min || d > max) return std::nullopt;
    return int(d);
}

std::optional<qint16> StoredInt16(const QVariant& stored, qint16 min, qint16 max) {
    const std::optional<int> n = StoredWholeNumber(stored, min, max);
    if (!n) return std::nullopt;
    return qint16(*n);
}

QString StoredValueText(const QVariant& stored) {
    if (!stored.isValid() || stored.isNull()) return QStringLiteral("(empty)");
    switch (stored.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float:
            // Seventeen digits are enough to tell any two doubles apart.
            return QString::number(stored.toDouble(), 'g', 17);
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return QLatin1Char('"') + stored.toString() + QLatin1Char('"');
        default:
            return stored.toString();
    }
}

std::optional<qint16> StoredKey(const QVariant& stored, StoredRows* rows, const QString& table,
                                const QString& column, const QString& which, qint16 min) {
    const std::optional<qint16> key = StoredInt16(stored, min);
    // Without a rows list the unreadable key is dropped unrecorded.
    if (!key && rows) rows->leaveOut(table, column, stored, which);
    return key;
}

void StoredRows::leaveOut(const QString& table, const QString& column, const QVariant& stored,
                          const QString& which) {
    QString line = QStringLiteral("%1 row with %2 %3").arg(table, column, StoredValueText(stored));
    if (!which.isEmpty()) line += QStringLiteral(" (%1)").arg(which);
    leftOut_ << line;
}

QString LeftOutRowsMessage(const QStringList& leftOut) {
    if (leftOut.isEmpty()) return QString();
    return QStringLiteral(
               "Some stored rows could not be read and were left out. They stay "
               "stored as they are; saving here does not change them:\n\n") +
           leftOut.join(QLatin1Char('\n'));
}

QString StoredRows::message() const {
    return LeftOutRowsMessage(leftOut_);
}

bool ReportLeftOutRows(const StoredRows& rows, const QString& title, QWidget* parent) {
    if (rows.whole()) return false;
    MsgBox(rows.message(), MsgIcon::Warning, MsgButtons::Ok, title, parent);
    return true;
}

void DeleteTakenRows(const QString& table, const QList<qint64>& rowids, QSqlDatabase db) {
    // CheckedTable raises for an unknown table before any row is deleted. No transaction is opened
    // here, so a caller needing all or nothing must hold one.
    const QString sql = QStringLiteral("DELETE FROM [%1] WHERE rowid = ?").arg(CheckedTable(table));
    for (qint64 id : rowids) ExecCached(sql, {id}, db).finish();
}

}  // namespace corvane
