#include "practice/linegeometry.h"

#include <cmath>

#include "foundation/printpage.h"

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
    if (x1 == x2 || y1 == y2) return std::nullopt;
    double theta = 0;
    if (x1 > x2 && y1 < y2)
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

std::optional<ArcLineShape> ArcLineFor(float x1, float y1, float x2, float y2, float Mx, float My) {
    if (Mx <= -1) return std::nullopt;
    ArcLineShape a;
    a.cx = (x1 + x2) / 2;
    a.cy = (y1 + y2) / 2;
    a.r = static_cast<float>(
              std::sqrt(double(x1 - x2) * double(x1 - x2) + double(y1 - y2) * double(y1 - y2))) /
          2;
    if (!(a.r > 0)) return std::nullopt;
    const double cx = a.cx, cy = a.cy;
    if (x1 == x2) {
        // Upright chord: bulge toward the middle point, through both ends.
        const double out = std::fabs(double(Mx) - cx);
        if (out == 0) {
            a.kind = ArcLineShape::Straight;
            return a;
        }
        a.start = Mx > cx ? ThreeQuarters : Quarter;
        a.end = Mx > cx ? Quarter : ThreeQuarters;
        a.aspect = a.r / out;
        a.r = static_cast<float>(std::max<double>(a.r, out));
        return a;
    }
    if (x1 > cx && y1 > cy) {
        a.start = Full - std::atan((y1 - cy) / (x1 - cx));
        a.end = Half - std::atan((cy - y2) / (cx - x2));
    } else if (x1 > cx && y1 < cy) {
        a.start = std::atan((y2 - cy) / (cx - x2));
        a.end = std::atan((cy - y1) / (x1 - cx)) + Half;
    } else if (x1 < cx && y1 > cy) {
        a.start = std::atan((y1 - cy) / (cx - x1));
        a.end = std::atan((y2 - cy) / (cx - x2)) + Half;
    } else {
        a.start = Full - std::atan((y2 - cy) / (x2 - cx));
        a.end = Half - std::atan((cy - y1) / (cx - x1));
    }
    a.aspect = std::sqrt((Mx - cx) * (Mx - cx) + (My - cy) * (My - cy)) / a.r;
    return a;
}

void DrawArrowHead(PrintPage& page, float x1, float y1, float x2, float y2) {
    const auto head = ArrowHeadFor(x1, y1, x2, y2);
    if (!head) return;
    page.DrawWidth = 2;
    // A negative angle draws the radius too: the head is a sector.
    page.Arc(x2, y2, 100, -head->theta1, -head->theta2);
    page.Arc(x2, y2, 75, -head->theta1, -head->theta2);
}

void DrawArcLine(PrintPage& page, float x1, float y1, float x2, float y2, float Mx, float My,
                 const QColor& color) {
    const auto arc = ArcLineFor(x1, y1, x2, y2, Mx, My);
    if (!arc) return;
    if (arc->kind == ArcLineShape::Straight) {
        page.Line(x1, y1, x2, y2, color);
        return;
    }
    // An aspect of 0 (the middle point at the centre) flattens the curve
    // onto its chord.
    if (!(arc->aspect > 0)) {
        page.Line(x1, y1, x2, y2, color);
        return;
    }
    page.Arc(arc->cx, arc->cy, arc->r, arc->start, arc->end, arc->aspect, color);
}

}  // namespace corvane
