#pragma once
// Checks a drill book (the DrillBook and DrillData tables of a database)
// against the rules the drill book window and the printout rely on: drill
// numbers, text widths, types, and diagrams whose figures are numbered 1 to n
// and lines 0 to m - 1, all inside the drill field.
#include <QSqlDatabase>
#include <QStringList>

namespace corvane {

// The drill field in twips, and the size of a placed figure.
inline constexpr int DrillFieldWidth = 5055;
inline constexpr int DrillFieldHeight = 3975;
inline constexpr int DrillFigureSize = 365;

// One text per problem found; empty when the drill book is sound.
// `systemDrills`: every drill must be numbered 1 to 999 and have a diagram.
QStringList CheckDrillBook(QSqlDatabase db, bool systemDrills);

}  // namespace corvane
