/*
 * Reads, adds, copies, changes and removes drills, each a row in DrillBook with its diagram rows
 * in DrillData under the same DrillID. Functions that write check text widths first where they
 * take texts, then do their work in one Transaction whose commit is the last step, so a raise on
 * the way never reaches it. Reading is strict about the columns a drill cannot do without, and
 * adding a drill fills those columns so that the new row can be loaded again.
 */
#include "practice/drillbook.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "foundation/database/dataaccess.h"
#include "foundation/database/schema.h"
#include "foundation/errors.h"
#include "practice/drilldiagramrows.h"

namespace corvane {

namespace {

QString Text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// A text longer than its column is refused, never cut.
void CheckWidth(const QString& column, const QString& value) {
    // A width of 0 or less means no limit is known and the text passes. With a width of 50, 50
    // characters pass and 51 are refused; size() counts UTF-16 units, so a character outside the
    // basic plane counts as two.
    const int width = TextWidth(QStringLiteral("DrillBook"), column);
    if (width > 0 && value.size() > width)
        CV_RAISE(Err::Overflow, QStringLiteral("%1 holds at most %2 characters; this one has %3")
                                    .arg(column)
                                    .arg(width)
                                    .arg(value.size()));
}

}  // namespace

QList<DrillListEntry> ListDrills(qint16 drillTypeFilter, QSqlDatabase db) {
    QList<DrillListEntry> out;
    // DrillID breaks ties, so drills of the same name keep a fixed order from one listing to the
    // next.
    const QString order = QStringLiteral(" ORDER BY ") + NameOrder(QStringLiteral("DrillName")) +
                          QStringLiteral(", DrillID");
    // BothTypes drops the WHERE clause altogether, so it also lists rows whose DrillType is NULL,
    // which no single type matches.
    QSqlQuery q =
        drillTypeFilter == BothTypes
            ? Exec(QStringLiteral("SELECT DrillID, DrillName FROM DrillBook") + order, {}, db)
            : Exec(QStringLiteral("SELECT DrillID, DrillName FROM DrillBook WHERE DrillType = ?") +
                       order,
                   {drillTypeFilter}, db);
    while (q.next()) out.append({q.value(0).toInt(), Text(q.value(1))});
    return out;
}

std::optional<DrillRecord> LoadDrill(qint32 drillId, QSqlDatabase db) {
    QSqlQuery q = Exec(QStringLiteral("SELECT DrillID, DrillName, Description, Discipline, "
                                      "Explanation, Development, DrillType, Stage FROM DrillBook "
                                      "WHERE DrillID = ?"),
                       {drillId}, db);
    // An unknown number is an ordinary answer, returned as nullopt; a row that exists but is
    // incomplete raises instead.
    if (!q.next()) return std::nullopt;
    // Positions in the SELECT above: Description, Discipline, Explanation and DrillType. Name,
    // Development and Stage may be NULL and are read as empty texts. A change to the column order
    // must be carried over here and to the reads below.
    for (int i : {2, 3, 4, 6})
        if (q.value(i).isNull())
            CV_RAISE(Err::InvalidUseOfNull,
                     QStringLiteral("Invalid use of Null (%1 of drill %2 is missing)")
                         .arg(q.record().fieldName(i))
                         .arg(drillId));
    bool ok = false;
    // toInt gives 0 for a value that is no number, so ok is tested as well as the type itself.
    const int type = q.value(6).toInt(&ok);
    if (!ok || (type != Techniques && type != Tactics))
        CV_RAISE(Err::OperationFailed,
                 QStringLiteral("Invalid procedure call or argument (drill %1 has type %2)")
                     .arg(drillId)
                     .arg(q.value(6).toString()));
    DrillRecord r;
    r.DrillID = q.value(0).toInt();
    r.DrillName = Text(q.value(1));
    r.Description = Text(q.value(2));
    r.Discipline = Text(q.value(3));
    r.Explanation = Text(q.value(4));
    r.Development = Text(q.value(5));
    r.DrillType = static_cast<qint16>(type);
    r.Stage = Text(q.value(7));
    return r;
}

// AddNewDrill and CopyDrill call this inside their own transaction, so that picking the number and
// inserting its row belong together.
qint32 NewDrillNumber(QSqlDatabase db) {
    return NextNumber(QStringLiteral("DrillBook"), QStringLiteral("DrillID"), {}, db, 1000);
}

// The same limit CheckWidth applies to names, where 0 or less stands for no limit.
int MaxDrillNameLength() {
    return TextWidth(QStringLiteral("DrillBook"), QStringLiteral("DrillName"));
}

qint32 AddNewDrill(const QString& name, qint16 drillType, QSqlDatabase db) {
    CheckWidth(QStringLiteral("DrillName"), name);
    Transaction t(db);
    const qint32 id = NewDrillNumber(db);
    // Empty texts rather than NULL, because LoadDrill raises on a NULL Description, Explanation or
    // Discipline. Stage is not set here; LoadDrill accepts it as NULL.
    Exec(QStringLiteral("INSERT INTO DrillBook (DrillID, DrillName, DrillType, Description, "
                        "Explanation, Discipline, Development) VALUES (?, ?, ?, '', '', '', '')"),
         {id, name, drillType}, db);
    t.commit();
    return id;
}

qint32 CopyDrill(qint32 sourceId, const QString& name, QSqlDatabase db) {
    CheckWidth(QStringLiteral("DrillName"), name);
    Transaction t(db);
    const qint32 id = NewDrillNumber(db);
    // The INSERT ... SELECT below would add no row and report no error for a missing source, and
    // the returned number would then belong to no drill.
    QSqlQuery has =
        Exec(QStringLiteral("SELECT count(*) FROM DrillBook WHERE DrillID = ?"), {sourceId}, db);
    if (!has.next() || has.value(0).toInt() == 0)
        CV_RAISE(Err::InvalidUseOfNull,
                 QStringLiteral("Drill %1 is not in the drill book").arg(sourceId));
    // Only the number and the name are new; the other columns are taken over as they stand, NULLs
    // included.
    Exec(QStringLiteral("INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, "
                        "Explanation, Development, DrillType, Stage) SELECT ?, ?, Description, "
                        "Discipline, Explanation, Development, DrillType, Stage FROM DrillBook "
                        "WHERE DrillID = ?"),
         {id, name, sourceId}, db);
    // Ordered by rowid so the copied diagram rows are inserted in the order of the source's. A
    // drill without a diagram simply copies none.
    Exec(QStringLiteral("INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, "
                        "GnomeXPos, GnomeYPos, X1, Y1, X2, Y2, MX, MY, PassType) SELECT ?, "
                        "GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos, X1, Y1, X2, "
                        "Y2, MX, MY, PassType FROM DrillData WHERE DrillID = ? ORDER BY rowid"),
         {id, sourceId}, db);
    t.commit();
    return id;
}

void RemoveDrill(qint32 drillId, QSqlDatabase db) {
    Transaction t(db);
    // Book row and diagram go in one transaction, so neither is left without the other.
    // PracticeDrill is not touched: sessions keep their reference to the number, which
    // SessionsUsingDrill can count beforehand. An unknown number deletes nothing and raises
    // nothing.
    Exec(QStringLiteral("DELETE FROM DrillBook WHERE DrillID = ?"), {drillId}, db);
    Exec(QStringLiteral("DELETE FROM DrillData WHERE DrillID = ?"), {drillId}, db);
    t.commit();
}

// Counts sessions, not agenda rows: a drill placed twice in one session and once in another gives
// 2.
int SessionsUsingDrill(qint32 drillId, QSqlDatabase db) {
    QSqlQuery q = Exec(QStringLiteral("SELECT count(DISTINCT PracticeID) FROM PracticeDrill "
                                      "WHERE DrillID = ?"),
                       {drillId}, db);
    return q.next() ? q.value(0).toInt() : 0;
}

void UpdateDrill(const DrillRecord& drill, const DrillDiagram& diagram, QSqlDatabase db) {
    // Refused before the transaction opens, so neither the texts nor the diagram of such a drill
    // is touched.
    if (IsSystemDrill(drill.DrillID))
        CV_RAISE(
            Err::OperationFailed,
            QStringLiteral("Drill %1 ships with the program and is not saved").arg(drill.DrillID));
    // DrillName is not among the columns updated below, so a changed name in the record is not
    // saved here.
    CheckWidth(QStringLiteral("Description"), drill.Description);
    CheckWidth(QStringLiteral("Discipline"), drill.Discipline);
    CheckWidth(QStringLiteral("Stage"), drill.Stage);
    Transaction t(db);
    QSqlQuery q = Exec(QStringLiteral("UPDATE DrillBook SET Description = ?, Discipline = ?, "
                                      "Stage = ?, DrillType = ?, Explanation = ?, "
                                      "Development = ? WHERE DrillID = ?"),
                       {drill.Description, drill.Discipline, drill.Stage, drill.DrillType,
                        drill.Explanation, drill.Development, drill.DrillID},
                       db);
    // No row matched means the drill is gone from the book; raising here keeps WriteDiagramRows
    // from storing a diagram under a number without a book row.
    if (q.numRowsAffected() != 1)
        CV_RAISE(Err::InvalidUseOfNull,
                 QStringLiteral("Drill %1 is not in the drill book").arg(drill.DrillID));
    // Shares the transaction with the UPDATE, so texts and diagram are committed together.
    WriteDiagramRows(drill.DrillID, diagram, db);
    t.commit();
}

}  // namespace corvane
