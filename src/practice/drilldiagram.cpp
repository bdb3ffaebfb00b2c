/*
 * Moves a drill's diagram between DrillData rows and the two lists in memory. Loading sorts by the
 * stored number and then drops it, so a list position is the only number a figure or line has from
 * there on. Saving derives fresh numbers from those positions, which closes gaps left by rows that
 * loading skipped. The row writer opens no transaction, so that a larger save can include it in
 * its own.
 */
#include "practice/drilldiagram.h"

#include <QSqlQuery>
#include <QVariant>
#include <cmath>

#include "foundation/database/dataaccess.h"
#include "practice/drilldiagramrows.h"

namespace corvane {

// nearbyint rounds halves to even in the default rounding mode: 504.5 gives 504, where std::round
// would give 505.
int GridCellWidth(double fieldWidth) {
    return static_cast<int>(std::nearbyint(fieldWidth / GridColumns));
}

int GridCellHeight(double fieldHeight) {
    return static_cast<int>(std::nearbyint(fieldHeight / GridRows));
}

namespace {

// A whole number from a stored value; false when it is missing or not a number.
bool WholeNumber(const QVariant& v, double& out) {
    // A missing value is turned away before the conversion so that it cannot pass for a stored 0.
    if (!v.isValid() || v.isNull()) return false;
    bool ok = false;
    out = v.toDouble(&ok);
    // Only finiteness is tested, so a fraction passes and callers check for one where it matters.
    return ok && std::isfinite(out);
}

}  // namespace

// Rows 1, 2 and 4 load as figures[0] to figures[2], so the figure stored as 4 becomes figure 3.
DrillDiagram LoadDiagram(qint32 drillId, int* skipped, QSqlDatabase db) {
    DrillDiagram d;
    int bad = 0;
    QSqlQuery f = Exec(QStringLiteral("SELECT BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos "
                                      "FROM DrillData WHERE DrillID = ? AND GnomeType = 1 "
                                      "ORDER BY FieldGnomeNo ASC"),
                       {drillId}, db);
    while (f.next()) {
        double base = 0, number = 0, x = 0, y = 0;
        // The palette index must stay below FigureCount because it later indexes the picture
        // table. Positions are not limited to the field here.
        if (!WholeNumber(f.value(0), base) || !WholeNumber(f.value(1), number) ||
            !WholeNumber(f.value(2), x) || !WholeNumber(f.value(3), y) || base < 0 ||
            base >= FigureCount || number < 1 || number > 32767) {
            ++bad;
            continue;
        }
        d.figures.append({static_cast<int>(base), static_cast<float>(x), static_cast<float>(y)});
    }
    // Kinds above 4 are let in on purpose, so that the loop can reject and count them. With the
    // figure query and the count at the end, each GnomeType falls under exactly one filter and no
    // row is counted twice.
    QSqlQuery l = Exec(QStringLiteral("SELECT GnomeType, PassType, X1, Y1, X2, Y2, MX, MY, "
                                      "FieldGnomeNo FROM DrillData WHERE DrillID = ? AND "
                                      "GnomeType > 1 ORDER BY FieldGnomeNo ASC"),
                       {drillId}, db);
    while (l.next()) {
        // Slots follow the column order of the query: 0 kind, 1 pass type, 2 to 5 the end points,
        // 6 and 7 the middle point, 8 the line number.
        double v[9] = {};
        bool ok = true;
        for (int i = 0; i < 9; ++i) {
            // MX and MY may be missing on rectangles and straight lines.
            if (!WholeNumber(l.value(i), v[i])) {
                if (i == 6 || i == 7)
                    v[i] = 0;
                else
                    ok = false;
            }
        }
        const bool kindOk = v[0] == RectangleLine || v[0] == StraightLine || v[0] == CurveLine;
        // The floor test stops a value such as 1.5, which is in range but would be cut to 1 by the
        // cast below.
        const bool passOk = v[1] >= 0 && v[1] <= 2 && std::floor(v[1]) == v[1];
        if (!ok || !kindOk || !passOk || v[8] < 0 || v[8] > 32767) {
            ++bad;
            continue;
        }
        DrillLine line;
        line.LineKind = static_cast<qint16>(v[0]);
        line.PassType = static_cast<qint16>(v[1]);
        line.x1 = static_cast<float>(v[2]);
        line.y1 = static_cast<float>(v[3]);
        line.x2 = static_cast<float>(v[4]);
        line.y2 = static_cast<float>(v[5]);
        line.Mx = static_cast<float>(v[6]);
        line.My = static_cast<float>(v[7]);
        d.lines.append(line);
    }
    // Rows of a kind the diagram has no use for (GnomeType 0 or below).
    QSqlQuery other = Exec(QStringLiteral("SELECT count(*) FROM DrillData WHERE DrillID = ? AND "
                                          "(GnomeType IS NULL OR GnomeType < 1)"),
                           {drillId}, db);
    if (other.next()) bad += other.value(0).toInt();
    if (skipped) *skipped = bad;
    return d;
}

// Deletes before it inserts, so the caller must hold an open transaction; otherwise a failure part
// way would leave the drill with only some of its rows.
void WriteDiagramRows(qint32 drillId, const DrillDiagram& diagram, QSqlDatabase db) {
    Exec(QStringLiteral("DELETE FROM DrillData WHERE DrillID = ?"), {drillId}, db);
    const QString figureSql = QStringLiteral(
        "INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, "
        "GnomeYPos) VALUES (?, 1, ?, ?, ?, ?)");
    for (qsizetype k = 0; k < diagram.figures.size(); ++k) {
        const DrillFigure& f = diagram.figures[k];
        // Stored positions are whole twips, so a figure at 817.5 comes back as 818 and a reloaded
        // diagram may differ slightly from the one saved.
        Exec(figureSql, {drillId, f.base, static_cast<int>(k + 1), ToInt32(f.left), ToInt32(f.top)},
             db);
    }
    const QString lineSql = QStringLiteral(
        "INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, "
        "PassType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Lines count from 0 and figures from 1. The two runs overlap, and GnomeType tells them apart.
    for (qsizetype i = 0; i < diagram.lines.size(); ++i) {
        const DrillLine& l = diagram.lines[i];
        Exec(lineSql,
             {drillId, l.LineKind, static_cast<int>(i), ToInt32(l.x1), ToInt32(l.y1), ToInt32(l.x2),
              ToInt32(l.y2), ToInt32(l.Mx), ToInt32(l.My), l.PassType},
             db);
    }
}

void SaveDiagram(qint32 drillId, const DrillDiagram& diagram, QSqlDatabase db) {
    Transaction t(db);
    WriteDiagramRows(drillId, diagram, db);
    // Reached only when every row was written; an error thrown earlier skips the commit.
    t.commit();
}

}  // namespace corvane
