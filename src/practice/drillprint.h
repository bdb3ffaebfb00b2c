#pragma once
// A drill of the drill book printed on the current page of a print job: its
// diagram with its origin at (lcOffX, lcOffY), then its name and three headed
// texts below the diagram's lowest point. Starts no job and ends none; texts
// that run past the bottom of the printable box go on at the top of new pages,
// at the same x.
#include <QtGlobal>

namespace corvane {

// Where a printed drill ended: the y below its texts, on the page turned to
// last when pagesTurned is above 0.
struct PrintedDrill {
    double bottom = 0;
    int pagesTurned = 0;
};

PrintedDrill PrintDrill(qint16 lcDrillID, float lcOffX, float lcOffY);

}  // namespace corvane
