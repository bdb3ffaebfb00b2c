/*
 * Reads one drill of the book into memory and prints it on the current page, as two steps that can
 * also run apart. Reading catches a database failure and carries it along; drawing throws it again
 * inside the traced block, where it is reported, so the caller still gets a PrintedDrill back. The
 * position y runs from the foot of the diagram through the name and the three texts, and each
 * heading first makes sure that it fits. Pages are turned in the print job already running.
 */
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

PrintedDrill DrawDrill(const DrillPrintout& drill, float lcOffX, float lcOffY) {
    PrintedDrill printed;
    const qint16 lcDrillID = drill.DrillID;
    Traced(QStringLiteral("PrintDrill"),
           TraceParams({{"lcDrillID", lcDrillID}, {"lcOffX", lcOffX}, {"lcOffY", lcOffY}}), [&] {
               PrintPage& page = CurrentPrintPage();
               // A read that failed is told here, at the step it would have
               // stopped had the drill been read while drawn.
               if (drill.DiagramFailure) std::rethrow_exception(drill.DiagramFailure);
               if (drill.SkippedRows > 0)
                   LogMessage(QStringLiteral("PrintDrill: %1 row(s) of the diagram of drill %2 "
                                             "are out of range and were left out")
                                  .arg(drill.SkippedRows)
                                  .arg(lcDrillID));
               double y = DrawDiagram(page, drill.Diagram, lcOffX, lcOffY, DiagramMedium::Paper);
               // Set before the texts are tried, so that a drill whose texts fail or whose row is
               // not found still reports the foot of its diagram.
               printed.bottom = y;
               if (!PrintFrame.PrintToPrinter) printBackend().preview().refresh();

               if (drill.TextsFailure) std::rethrow_exception(drill.TextsFailure);
               if (!drill.Found) return;
               if (drill.NameIsNull)
                   CV_RAISE(
                       Err::InvalidUseOfNull,
                       QStringLiteral("Invalid use of Null (drill %1 has no name)").arg(lcDrillID));
               // A drill placed at PageMidX gets the column up to PageRight; any other x ends at
               // PageMidX. With PageMidX 6000 and PageRight 11500, lcOffX 6000 and lcOffX 500 both
               // give a width of 5500. The test is for equality, so the right column needs
               // PageMidX itself.
               const double right = std::nearbyint(
                   lcOffX == PrintFrame.PageMidX ? PrintFrame.PageRight : PrintFrame.PageMidX);
               const double width = right - lcOffX;
               const auto rowH = static_cast<qint16>(std::nearbyint(page.TextHeight("H") + 30));
               const PrintFrameState& f = PrintFrame;
               // A heading that would run past the printable box goes to the
               // top of a new page, with the text below it. False when the
               // job has stopped.
               auto room = [&] {
                   // At the very top a new page would give no more room, so the row is printed
                   // there even if it is too high. With PageBottom 15000 and rowH 250, y 14750
                   // still fits and 14751 turns the page.
                   if (f.PageBottom <= f.PageTop || y <= f.PageTop || y + rowH <= f.PageBottom)
                       return true;
                   NextPage();
                   if (!PrintJobOpen()) return false;
                   ++printed.pagesTurned;
                   y = f.PageTop;
                   return true;
               };
               if (!room()) return;
               PrintAt(drill.Name, 8, lcOffX, y, 0, 1);
               y += rowH;
               const char* const headings[] = {"Purpose:", "Description:", "Development:"};
               for (int i = 0; i < 3; ++i) {
                   if (!room()) return;
                   PrintAt(QLatin1String(headings[i]), 8, lcOffX, y, 0, 6);
                   y += rowH;
                   qint16 turned = 0;
                   y = MultiLinePrint(drill.Texts[i], width, lcOffX, y, rowH, &turned);
                   printed.pagesTurned += turned;
                   printed.bottom = y;
                   if (turned > 0 && !PrintJobOpen()) return;
               }
           });
    return printed;
}

DrillPrintout ReadDrillPrintout(qint16 lcDrillID) {
    DrillPrintout d;
    d.DrillID = lcDrillID;
    try {
        d.Diagram = LoadDiagram(lcDrillID, &d.SkippedRows);
    } catch (...) {
        // The texts are not read after this, as drawing stops at this failure before it gets to
        // them.
        d.DiagramFailure = std::current_exception();
        return d;
    }
    try {
        QSqlQuery q = Exec(QStringLiteral("SELECT DrillName, Description, Explanation, "
                                          "Development FROM DrillBook WHERE DrillID = ?"),
                           {lcDrillID});
        if (!q.next()) return d;
        d.Found = true;
        d.NameIsNull = q.value(0).isNull();
        d.Name = q.value(0).toString();
        for (int i = 0; i < 3; ++i) d.Texts[i] = NullToText(q.value(i + 1));
    } catch (...) {
        // The failure may come after the row was found; taking Found back keeps a half-filled row
        // from counting as read.
        d.Found = false;
        d.TextsFailure = std::current_exception();
    }
    return d;
}

PrintedDrill PrintDrill(qint16 lcDrillID, float lcOffX, float lcOffY) {
    return DrawDrill(ReadDrillPrintout(lcDrillID), lcOffX, lcOffY);
}

}  // namespace corvane
