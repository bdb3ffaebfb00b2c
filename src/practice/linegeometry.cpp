#include "practice/linegeometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "foundation/print/printpage.h"

namespace corvane {

namespace {

// The rounded values the angles are built from, kept as the drawings of the
// shipped drills were made with them.
constexpr double Quarter = 1.57;
constexpr double Half = 3.14;
constexpr double ThreeQuarters = 4.71;
constexpr double Full = 6.28;
constexpr double HeadHalfOpening = 0.52;

double IntoRange(double a) {
    if (a > Full) a -= Full;
    if (a < 0) a += Full;
    return a;
}

}  // namespace

std::optional<ArrowHeadAngles> ArrowHeadFor(float x1, float y1, float x2, float y2) {
    if (x1 == x2 && y1 == y2) return std::nullopt;
    double theta = 0;
    if (y1 == y2)
        theta = x1 > x2 ? 0 : Half;  // back toward the start: right or left
    else if (x1 == x2)
        theta = y1 < y2 ? Quarter : ThreeQuarters;  // up or down (y grows downward)
    else if (x1 > x2 && y1 < y2)
        theta = std::atan(double(y2 - y1) / double(x1 - x2));
    else if (x1 < x2 && y1 < y2)
        theta = std::atan(double(x2 - x1) / double(y2 - y1)) + Quarter;
    else if (x1 < x2 && y1 > y2)
        theta = std::atan(double(y1 - y2) / double(x2 - x1)) + Half;
    else
        theta = std::atan(double(x1 - x2) / double(y1 - y2)) + ThreeQuarters;
    return ArrowHeadAngles{theta, IntoRange(theta - HeadHalfOpening),
                           IntoRange(theta + HeadHalfOpening)};
}

double CurveShape::lowestY() const {
    double lowest = std::max(start.y(), end.y());
    // y(t) of the curve has its turning point where its derivative is 0.
    const double d = start.y() - 2 * control.y() + end.y();
    if (d != 0) {
        const double t = (start.y() - control.y()) / d;
        if (t > 0 && t < 1) {
            const double u = 1 - t;
            lowest =
                std::max(lowest, u * u * start.y() + 2 * u * t * control.y() + t * t * end.y());
        }
    }
    return lowest;
}

QPointF CurveShape::towardEnd() const {
    return control == end ? start : control;
}

std::optional<CurveShape> CurveFor(float x1, float y1, float x2, float y2, float Mx, float My) {
    if (Mx <= -1) return std::nullopt;
    if (x1 == x2 && y1 == y2) return std::nullopt;
    const QPointF a(x1, y1), b(x2, y2), m(Mx, My);
    // At its middle (t = 1/2) the curve stands at (a + 2c + b) / 4, which is
    // the middle point for this control point.
    return CurveShape{a, 2 * m - (a + b) / 2, b};
}

double ArrowHeadLowestY(float x1, float y1, float x2, float y2) {
    const auto head = ArrowHeadFor(x1, y1, x2, y2);
    if (!head) return y2;
    return std::max({double(y2), y2 - ArrowHeadLength * std::sin(head->theta1),
                     y2 - ArrowHeadLength * std::sin(head->theta2)});
}

void DrawArrowHead(PrintPage& page, float x1, float y1, float x2, float y2) {
    const auto head = ArrowHeadFor(x1, y1, x2, y2);
    if (!head) return;
    page.DrawWidth = 2;
    page.DrawStyle = 0;
    const auto side = [&](double angle) {
        return QPointF(x2 + ArrowHeadLength * std::cos(angle),
                       y2 - ArrowHeadLength * std::sin(angle));
    };
    const QPolygonF shape{QPointF(x2, y2), side(head->theta1), side(head->theta2)};
    QPainter& p = page.painter();
    p.setBrush(p.pen().color());
    p.drawPolygon(shape);
    p.setBrush(Qt::NoBrush);
}

void DrawArcLine(PrintPage& page, float x1, float y1, float x2, float y2, float Mx, float My,
                 const QColor& color) {
    const auto curve = CurveFor(x1, y1, x2, y2, Mx, My);
    if (!curve) return;
    QPainterPath path(curve->start);
    path.quadTo(curve->control, curve->end);
    QPainter& p = page.painter();
    QPen pen = p.pen();
    pen.setColor(color);
    p.setPen(pen);
    p.drawPath(path);
}

}  // namespace corvane
