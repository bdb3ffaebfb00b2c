#pragma once
// A drill of the drill book printed on the current page of a print job: its
// diagram with its origin at (lcOffX, lcOffY), then its name and three headed
// texts below the diagram's lowest point. Starts no job and ends none; texts
// that run past the bottom of the printable box go on at the top of new pages,
// at the same x.
#include <QString>
#include <QtGlobal>
#include <array>
#include <exception>

#include "practice/drilldiagram.h"

namespace corvane {

// Where a printed drill ended: the y below its texts, on the page turned to
// last when pagesTurned is above 0.
struct PrintedDrill {
    double bottom = 0;
    int pagesTurned = 0;
};

// What a printed drill shows, as read from the drill book. A read that failed
// is kept, not thrown: drawing tells it at the step where it stops the drill
// (a failed diagram before anything is drawn, failed texts below the drawn
// diagram), and what was read after it is left empty.
struct DrillPrintout {
    qint16 DrillID = 0;
    DrillDiagram Diagram;
    int SkippedRows = 0;  // diagram rows out of range, left out
    std::exception_ptr DiagramFailure;
    // The drill's row of the book: its texts are printed only when found.
    bool Found = false;
    bool NameIsNull = false;
    QString Name;
    // Under "Purpose:", "Description:" and "Development:" (the columns
    // Description, Explanation and Development).
    std::array<QString, 3> Texts;
    std::exception_ptr TextsFailure;
};

DrillPrintout ReadDrillPrintout(qint16 lcDrillID);

// Draws a drill read before; reads nothing. Traced as "PrintDrill" with the
// drill's number and position: a kept read failure, or a drill without a
// name, is reported there and ends this drill only.
PrintedDrill DrawDrill(const DrillPrintout& drill, float lcOffX, float lcOffY);

// Reads the drill and draws it.
PrintedDrill PrintDrill(qint16 lcDrillID, float lcOffX, float lcOffY);

}  // namespace corvane
