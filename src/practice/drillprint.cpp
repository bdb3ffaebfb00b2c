#include "practice/drillprint.h"

#include <QSqlQuery>
#include <cmath>

#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/print/printdraw.h"
#include "foundation/print/printframe.h"
#include "foundation/trace.h"
#include "practice/drilldrawing.h"

namespace corvane {

PrintedDrill PrintDrill(qint16 lcDrillID, float lcOffX, float lcOffY) {
    PrintedDrill printed;
    Traced(QStringLiteral("PrintDrill"),
           TraceParams({{"lcDrillID", lcDrillID}, {"lcOffX", lcOffX}, {"lcOffY", lcOffY}}), [&] {
               PrintPage& page = CurrentPrintPage();
               int skipped = 0;
               const DrillDiagram diagram = LoadDiagram(lcDrillID, &skipped);
               if (skipped > 0)
                   LogMessage(QStringLiteral("PrintDrill: %1 row(s) of the diagram of drill %2 "
                                             "are out of range and were left out")
                                  .arg(skipped)
                                  .arg(lcDrillID));
               double y = DrawDiagram(page, diagram, lcOffX, lcOffY, DiagramMedium::Paper);
               printed.bottom = y;
               if (!PrintFrame.PrintToPrinter) printBackend().preview().refresh();

               QSqlQuery q = Exec(QStringLiteral("SELECT DrillName, Description, Explanation, "
                                                 "Development FROM DrillBook WHERE DrillID = ?"),
                                  {lcDrillID});
               if (!q.next()) return;
               if (q.value(0).isNull())
                   CV_RAISE(
                       Err::InvalidUseOfNull,
                       QStringLiteral("Invalid use of Null (drill %1 has no name)").arg(lcDrillID));
               const double right = std::nearbyint(
                   lcOffX == PrintFrame.PageMidX ? PrintFrame.PageRight : PrintFrame.PageMidX);
               const double width = right - lcOffX;
               const auto rowH = static_cast<qint16>(std::nearbyint(page.TextHeight("H") + 30));
               const PrintFrameState& f = PrintFrame;
               // A heading that would run past the printable box goes to the
               // top of a new page, with the text below it. False when the
               // job has stopped.
               auto room = [&] {
                   if (f.PageBottom <= f.PageTop || y <= f.PageTop || y + rowH <= f.PageBottom)
                       return true;
                   NextPage();
                   if (!PrintJobOpen()) return false;
                   ++printed.pagesTurned;
                   y = f.PageTop;
                   return true;
               };
               if (!room()) return;
               PrintAt(q.value(0).toString(), 8, lcOffX, y, 0, 1);
               y += rowH;
               const struct {
                   const char* heading;
                   int column;
               } parts[] = {{"Purpose:", 1}, {"Description:", 2}, {"Development:", 3}};
               for (const auto& part : parts) {
                   if (!room()) return;
                   PrintAt(QLatin1String(part.heading), 8, lcOffX, y, 0, 6);
                   y += rowH;
                   qint16 turned = 0;
                   y = MultiLinePrint(NullToText(q.value(part.column)), width, lcOffX, y, rowH,
                                      &turned);
                   printed.pagesTurned += turned;
                   printed.bottom = y;
                   if (turned > 0 && !PrintJobOpen()) return;
               }
           });
    return printed;
}

}  // namespace corvane
