/*
 * Reads DrillBook first and DrillData second, turning each broken rule into one text and carrying
 * on, so a single run can report many problems. The first pass keeps the drill numbers, which the
 * second needs to spot diagram rows without a drill. The second pass collects figure and line
 * numbers per drill, and the closing loops test those for gaps. Only a failed query ends the check
 * early.
 */
#include "practice/drillcheck.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "foundation/database/schema.h"

namespace corvane {

namespace {

// Edges count as inside. A figure 365 wide at x = 4690 ends at 5055 and passes, while x = 4691
// fails; a bare point may lie at 5055 itself.
bool inside(qint64 x, qint64 y, qint64 w = 0, qint64 h = 0) {
    return x >= 0 && y >= 0 && x + w <= DrillFieldWidth && y + h <= DrillFieldHeight;
}

}  // namespace

QStringList CheckDrillBook(QSqlDatabase db, bool systemDrills) {
    QStringList problems;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QMap<qint64, QString> drills;
    if (!q.exec(QStringLiteral("SELECT * FROM DrillBook ORDER BY DrillID")))
        return {QStringLiteral("DrillBook cannot be read: ") + q.lastError().text()};
    while (q.next()) {
        const QSqlRecord r = q.record();
        const qint64 id = r.value("DrillID").toLongLong();
        const QString name = r.value("DrillName").toString();
        const QString at = QStringLiteral("Drill %1 (%2): ").arg(id).arg(name);
        // The name map doubles as the set of numbers seen, so this test must come before the
        // insert.
        if (drills.contains(id)) problems << at + QStringLiteral("number used twice");
        drills.insert(id, name);
        if (systemDrills && (id < 1 || id > 999))
            problems << at + QStringLiteral("not numbered 1 to 999");
        if (name.trimmed().isEmpty()) problems << at + QStringLiteral("no name");
        for (const char* col : {"Description", "Discipline", "Explanation"})
            if (r.value(col).isNull() || r.value(col).toString().trimmed().isEmpty())
                problems << at + QStringLiteral("empty ") + QLatin1String(col);
        for (int i = 0; i < r.count(); ++i) {
            const int width = TextWidth(QStringLiteral("DrillBook"), r.fieldName(i));
            if (width > 0 && r.value(i).toString().size() > width)
                problems << at + r.fieldName(i) + QStringLiteral(" longer than %1").arg(width);
        }
        // A null has to be caught on its own, since toInt() would read it as 0, a valid type.
        const QVariant type = r.value("DrillType");
        if (type.isNull() || (type.toInt() != 0 && type.toInt() != 1))
            problems << at + QStringLiteral("DrillType is not 0 or 1");
    }

    QMap<qint64, QList<qint64>> figures, lines;
    // Figures sort before lines because the comparison gives 0 for them and 1 for the rest. Kinds
    // 2 to 4 share one run of numbers, so they must not be sorted by kind.
    if (!q.exec(QStringLiteral("SELECT * FROM DrillData ORDER BY DrillID, GnomeType > 1, "
                               "FieldGnomeNo")))
        return problems << QStringLiteral("DrillData cannot be read: ") + q.lastError().text();
    while (q.next()) {
        const QSqlRecord r = q.record();
        const qint64 id = r.value("DrillID").toLongLong();
        const qint64 type = r.value("GnomeType").toLongLong();
        const qint64 no = r.value("FieldGnomeNo").toLongLong();
        const QString at = QStringLiteral("Drill %1, %2 %3: ")
                               .arg(id)
                               .arg(type == 1 ? QStringLiteral("figure") : QStringLiteral("line"))
                               .arg(no);
        if (!drills.contains(id)) problems << at + QStringLiteral("no such drill");
        auto n = [&](const char* c) { return r.value(c).toLongLong(); };
        if (type == 1) {
            figures[id] << no;
            if (r.value("BaseGnomeNo").isNull() || n("BaseGnomeNo") < 0 || n("BaseGnomeNo") > 8)
                problems << at + QStringLiteral("BaseGnomeNo is not 0 to 8");
            if (!inside(n("GnomeXPos"), n("GnomeYPos"), DrillFigureSize, DrillFigureSize))
                problems << at + QStringLiteral("outside the field");
        } else if (type >= 2 && type <= 4) {
            lines[id] << no;
            // A point has no size here, and the middle point matters only for a curve (type 4).
            if (!inside(n("X1"), n("Y1")) || !inside(n("X2"), n("Y2")) ||
                (type == 4 && !inside(n("MX"), n("MY"))))
                problems << at + QStringLiteral("outside the field");
            if (r.value("PassType").isNull() || n("PassType") < 0 || n("PassType") > 2)
                problems << at + QStringLiteral("PassType is not 0 to 2");
        } else {
            problems << at + QStringLiteral("GnomeType is not 1 to 4");
        }
    }
    // Relies on the query's ascending order. Numbers 1, 2, 4 fail at i = 2, where 3 is expected,
    // and 1, 1 fails at i = 1; the break keeps it to one text per drill.
    for (auto it = figures.cbegin(); it != figures.cend(); ++it)
        for (qsizetype i = 0; i < it.value().size(); ++i)
            if (it.value()[i] != i + 1) {
                problems << QStringLiteral("Drill %1: figures not numbered 1 to n").arg(it.key());
                break;
            }
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        for (qsizetype i = 0; i < it.value().size(); ++i)
            if (it.value()[i] != i) {
                problems << QStringLiteral("Drill %1: lines not numbered 0 to m - 1").arg(it.key());
                break;
            }
    // Lines alone do not satisfy this rule: the drill needs at least one row of type 1.
    for (auto it = drills.cbegin(); it != drills.cend(); ++it)
        if (systemDrills && !figures.contains(it.key()))
            problems << QStringLiteral("Drill %1 (%2): no figures").arg(it.key()).arg(it.value());
    return problems;
}

}  // namespace corvane
