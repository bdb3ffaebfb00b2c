#pragma once
// The shapes of a diagram's lines: the arrow head that shows which way a line
// runs, and the curve through a middle point. The angles and points are
// computed apart from the drawing so that they can be checked on their own;
// both draw on any page (field, preview page, printer sheet).
#include <QColor>
#include <QPointF>
#include <optional>

namespace corvane {

class PrintPage;

// The directions of an arrow head, radians counterclockwise from +x (y up as
// seen): theta points from the end back toward the start, theta1 and theta2
// are its two sides (theta -/+ 0.52, each brought into 0..6.28 once).
struct ArrowHeadAngles {
    double theta = 0;
    double theta1 = 0;
    double theta2 = 0;
};
// The head of the line from (x1, y1) to (x2, y2), at (x2, y2); a horizontal
// or vertical line has one too. None for a line of zero length.
std::optional<ArrowHeadAngles> ArrowHeadFor(float x1, float y1, float x2, float y2);
// How far the sides of a head reach back from its tip, in twips.
inline constexpr double ArrowHeadLength = 170;

// The curve on the chord (x1, y1)-(x2, y2) with the middle point (Mx, My)
// the coach clicked: a smooth curve from one end to the other that passes
// through the middle point, so it bends toward it on whichever side of the
// chord it lies (a quadratic Bezier curve whose control point is twice the
// middle point less the chord's middle). A middle point on the chord gives
// the chord itself.
struct CurveShape {
    QPointF start, control, end;
    // The lowest point the curve reaches (the greatest y).
    double lowestY() const;
    // The point the curve leaves toward its end: the head at the end points
    // along the curve from here.
    QPointF towardEnd() const;
};
// None when Mx <= -1 (no middle point yet) or the chord has no length.
std::optional<CurveShape> CurveFor(float x1, float y1, float x2, float y2, float Mx, float My);

// The lowest point (the greatest y) of the head at (x2, y2); y2 for a line of
// no length.
double ArrowHeadLowestY(float x1, float y1, float x2, float y2);
// Draws the arrow head at (x2, y2) on page: a filled head whose sides reach
// ArrowHeadLength back at -/+0.52 rad around the line. Heads are always
// solid, at width 2: sets the page's line width to 2 and its style to solid
// (and leaves them so), unless the line has no length.
void DrawArrowHead(PrintPage& page, float x1, float y1, float x2, float y2);
// Draws the curve in color with the page's line width and style.
void DrawArcLine(PrintPage& page, float x1, float y1, float x2, float y2, float Mx, float My,
                 const QColor& color);

}  // namespace corvane
