#pragma once
// The shapes of a diagram's lines: the arrow head at the end of a straight
// line and the curve through a middle point. The angles are computed apart
// from the drawing so that they can be checked on their own; both draw on any
// page (field, preview page, printer sheet) through its arc operation.
#include <QColor>
#include <optional>

namespace corvane {

class PrintPage;

// The directions of an arrow head, radians counterclockwise from +x: theta
// points from the end back toward the start, theta1 and theta2 are its two
// strokes (theta -/+ 0.52, each brought into 0..6.28 once).
struct ArrowHeadAngles {
    double theta = 0;
    double theta1 = 0;
    double theta2 = 0;
};
// None for a horizontal or vertical line or one of zero length.
std::optional<ArrowHeadAngles> ArrowHeadFor(float x1, float y1, float x2, float y2);

// The ellipse arc of a curve: the page's Arc() arguments.
struct ArcLineShape {
    enum Kind { Arc, Straight } kind = Arc;
    float cx = 0, cy = 0, r = 0;
    double start = 0, end = 0, aspect = 1;
};
// The curve on the chord (x1, y1)-(x2, y2) with middle point (Mx, My).
// Centre at the chord's middle, radius half the chord, aspect the middle
// point's distance from the centre over the radius; the half of the ellipse
// above the chord. A chord whose ends share an x value has no "above": the
// curve is then the half ellipse on the middle point's side, through both
// ends, reaching out to the middle point's x (a straight line when the middle
// point lies on the chord's line). None when Mx <= -1 (no middle point yet)
// or the chord has no length.
std::optional<ArcLineShape> ArcLineFor(float x1, float y1, float x2, float y2, float Mx, float My);

// Draws the arrow head at (x2, y2) on page: two strokes of 100 twips joined
// by arcs of radius 100 and 75. Sets the page's line width to 2 (and leaves
// it so) unless the line is horizontal or vertical.
void DrawArrowHead(PrintPage& page, float x1, float y1, float x2, float y2);
// Draws the curve in color with the page's line width and style.
void DrawArcLine(PrintPage& page, float x1, float y1, float x2, float y2, float Mx, float My,
                 const QColor& color);

}  // namespace corvane
