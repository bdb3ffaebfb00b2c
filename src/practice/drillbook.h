#pragma once
// The drill book: one DrillBook row per drill. Drills below 1000 ship with
// the program and are never saved by the drill book window; the coach's own
// are numbered from 1001. Every write here runs in one transaction and lets
// its errors reach the caller (CvError).
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "foundation/state.h"
#include "practice/drilldiagram.h"

namespace corvane {

inline constexpr qint32 FirstUserDrill = 1001;
inline bool IsSystemDrill(qint32 drillId) {
    return drillId < 1000;
}

// Drill types (DrillType) and the list filter that also shows both.
enum DrillTypes : qint16 { Techniques = 0, Tactics = 1, BothTypes = 2 };

struct DrillRecord {
    qint32 DrillID = 0;
    QString DrillName;
    QString Description;  // "Purpose"
    QString Discipline;
    QString Explanation;  // "Procedure"
    QString Development;  // "Coaching Points"
    qint16 DrillType = Techniques;
    QString Stage;
    bool operator==(const DrillRecord&) const = default;
};

struct DrillListEntry {
    qint32 DrillID = 0;
    QString DrillName;
};

// The drills of one type (Techniques, Tactics) or of both, sorted by name as
// people sort names.
QList<DrillListEntry> ListDrills(qint16 drillTypeFilter, QSqlDatabase db = DbConnection());

// A drill's row; nullopt when there is none. Throws CvError when its
// Description, Discipline, Explanation or DrillType is missing or its type is
// neither 0 nor 1 (the window cannot show it). A missing Stage or Development
// reads as the empty text.
std::optional<DrillRecord> LoadDrill(qint32 drillId, QSqlDatabase db = DbConnection());

// The number of a new drill: the highest number plus one when that is above
// 1000, else 1001. Throws an overflow past 32767.
qint32 NewDrillNumber(QSqlDatabase db = DbConnection());

// The longest drill name the book holds.
int MaxDrillNameLength();

// Adds an empty drill of the given type; answers its number.
qint32 AddNewDrill(const QString& name, qint16 drillType, QSqlDatabase db = DbConnection());
// Copies a drill's stored row and diagram under a new number and name;
// answers the new number. Throws when the source has no row.
qint32 CopyDrill(qint32 sourceId, const QString& name, QSqlDatabase db = DbConnection());
// Removes a drill's row and diagram.
void RemoveDrill(qint32 drillId, QSqlDatabase db = DbConnection());
// How many practice sessions have the drill on their agenda.
int SessionsUsingDrill(qint32 drillId, QSqlDatabase db = DbConnection());

// Saves a coach's drill: its texts and type (never its number or name) and
// its whole diagram, all or nothing. Refuses a shipped drill or a drill
// without a row (CvError), writing nothing.
void UpdateDrill(const DrillRecord& drill, const DrillDiagram& diagram,
                 QSqlDatabase db = DbConnection());

}  // namespace corvane
