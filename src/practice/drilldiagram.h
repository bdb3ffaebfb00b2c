#pragma once
// A drill's diagram: the figures placed on the drill field and the lines
// drawn on it, in twips of the field (origin top left, y down), with its load
// from and save to the DrillData rows.
#include <QList>
#include <QSqlDatabase>
#include <QStringList>

#include "foundation/state.h"

namespace corvane {

// The drill field and its figures, in twips.
inline constexpr double FieldWidth = 5055;
inline constexpr double FieldHeight = 3975;
inline constexpr double FigureSize = 365;         // a figure placed on the field
inline constexpr double PaletteFigureSize = 395;  // a figure in the palette
inline constexpr int GridColumns = 10;
inline constexpr int GridRows = 10;

// The nine figures of the palette, by their index (DrillData.BaseGnomeNo).
inline constexpr int FigureCount = 9;
enum FigurePalette : int {
    StandingAttacker = 0,
    LeftRunningAttacker = 1,
    RightRunningAttacker = 2,
    Flag = 3,
    Cone = 4,
    StandingDefender = 5,
    LeftRunningDefender = 6,
    RightRunningDefender = 7,
    SoccerBall = 8,
};

// The three kinds of line (DrillData.GnomeType) and their styles.
enum LineKind : qint16 { NoLine = 0, RectangleLine = 2, StraightLine = 3, CurveLine = 4 };
enum PassType : qint16 { RunLine = 0, DashedPass = 1, DottedPass = 2 };

// One placed figure: its palette index and the top-left corner of its
// picture (single precision, as the field holds it; stored as whole twips).
struct DrillFigure {
    int base = 0;
    float left = 0;
    float top = 0;
    bool operator==(const DrillFigure&) const = default;
};

// One line: a rectangle (corners 1 and 2), a straight line from 1 to 2 with
// an arrow head at 2, or a curve from 1 through M to 2.
struct DrillLine {
    qint16 LineKind = 0;
    qint16 PassType = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, Mx = 0, My = 0;
    bool operator==(const DrillLine&) const = default;
};

// Figures in placing order (figure k is figures[k - 1]); lines in drawing
// order (line i is lines[i]).
struct DrillDiagram {
    QList<DrillFigure> figures;
    QList<DrillLine> lines;
    bool operator==(const DrillDiagram&) const = default;
};

// The grid spacing of a field of the given size: its width and height over
// ten, halves to even (506 x 398 for the drill field).
int GridCellWidth(double fieldWidth = FieldWidth);
int GridCellHeight(double fieldHeight = FieldHeight);

// Reads a drill's figure rows (FieldGnomeNo order, numbered 1..n again as they
// come) and line rows (FieldGnomeNo order). A row whose figure number, palette
// index, line kind or pass type is outside its range, or whose values are
// missing, is left out; skipped (if given) counts them. Throws CvError on a
// database failure.
DrillDiagram LoadDiagram(qint32 drillId, int* skipped = nullptr, QSqlDatabase db = DbConnection());

// Rewrites a drill's DrillData rows: deletes them all, then adds the figures
// (FieldGnomeNo 1..n) and the lines (0..m-1), positions rounded halves to
// even. Runs in one transaction (a savepoint inside an open one); throws
// CvError and leaves the old rows when any step fails.
void SaveDiagram(qint32 drillId, const DrillDiagram& diagram, QSqlDatabase db = DbConnection());

}  // namespace corvane
