#pragma once
// A drill of the drill book printed on the current page of a print job: its
// diagram with its origin at (lcOffX, lcOffY), then its name and three headed
// texts below the diagram's lowest point. Starts and ends no job or page.
#include <QtGlobal>

namespace corvane {

void PrintDrill(qint16 lcDrillID, float lcOffX, float lcOffY);

}  // namespace corvane
