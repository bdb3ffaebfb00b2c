/*
 * Paints a diagram onto a page, lines first and figures over them, and works out how far down the
 * drawing reaches. The medium picks the picture set, the colour removed from it and the colour of
 * rectangles; the geometry is the same for both. Pictures are rendered on first use and then kept
 * for later calls. The page's pen is shared state, so each line sets its own before drawing, and
 * the drawing functions leave it solid at width 1.
 */
#include "practice/drilldrawing.h"

#include <QHash>
#include <QImageReader>
#include <algorithm>

#include "practice/linegeometry.h"

// Stays outside the namespace because Q_INIT_RESOURCE declares a function that must be global;
// inside corvane it would not link.
static void initDrillFigures() {
    Q_INIT_RESOURCE(drills);
}

namespace corvane {

namespace {

// The tooltip text and the two picture names, both without the .svg ending that FigureImageName
// adds.
struct FigureInfo {
    const char* name;
    const char* screen;
    const char* print;
};

// The order must match FigurePalette, since a figure's stored index picks its entry directly.
constexpr FigureInfo Figures[FigureCount] = {
    {"Standing Attacker", "OffenseST", "pOffenseST"},
    {"Left Running/Kicking Attacker", "OffenseRL", "pOffenseRL"},
    {"Right Running/Kicking Attacker", "OffenseRR", "pOffenseRR"},
    {"Flag", "flag", "pFlag"},
    {"Cone", "cone", "pCone"},
    {"Standing Defender", "DefenseST", "pDefenseST"},
    {"Left Running/Kicking Defender", "DefenseRL", "pDefenseRL"},
    {"Right Running/Kicking Defender", "DefenseRR", "pDefenseRR"},
    {"Soccer Ball", "Ball", "pBall"},
};

// Pictures are drawn from their vector source at this many pixels a side:
// sharp on the field at any screen scale and on paper (about 180 dots per
// inch at the figure's quarter inch).
constexpr int PictureSide = 64;

}  // namespace

QString FigureName(int base) {
    if (base < 0 || base >= FigureCount) return {};
    return QLatin1String(Figures[base].name);
}

QString FigureImageName(int base, DiagramMedium medium) {
    if (base < 0 || base >= FigureCount) return {};
    return QLatin1String(medium == DiagramMedium::Field ? Figures[base].screen
                                                        : Figures[base].print) +
           QStringLiteral(".svg");
}

// Works on a converted copy, so the caller's image stays as it was. ARGB32 keeps colours
// unmultiplied by alpha, which the exact comparison needs.
QImage WithTransparentColor(const QImage& image, QRgb key) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    // Only fully opaque pixels of exactly this colour match; a smoothed edge pixel one shade off
    // stays.
    const QRgb opaqueKey = key | 0xff000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] == opaqueKey) line[x] = 0;
    }
    return out;
}

QImage FigureImage(int base, DiagramMedium medium) {
    if (base < 0 || base >= FigureCount) return {};
    // Shared by all callers without a lock, so calls must not overlap on different threads.
    static QHash<int, QImage> made;
    // Two keys per figure: index 3 gives 6 for the field and 7 for paper, and index 4 starts at 8.
    const int key = base * 2 + (medium == DiagramMedium::Paper ? 1 : 0);
    auto it = made.constFind(key);
    if (it != made.constEnd()) return *it;
    // The static makes this run once, and it has to come before the first read from :/drills/.
    static const bool resources = (initDrillFigures(), true);
    Q_UNUSED(resources);
    QImageReader reader(QStringLiteral(":/drills/") + FigureImageName(base, medium));
    // Set before read(), so that a vector picture is rendered at this size and not enlarged
    // afterwards.
    reader.setScaledSize(QSize(PictureSide, PictureSide));
    const QImage read = reader.read();
    QImage image;
    if (!read.isNull())
        image = WithTransparentColor(
            read, medium == DiagramMedium::Field ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    // A null image is kept too, so a picture that could not be read is not tried again.
    made.insert(key, image);
    return image;
}

void SetLinePen(PrintPage& page, int width, int passType) {
    page.DrawWidth = width;
    page.DrawStyle = width > 1 ? 0 : passType;
}

double DrawDiagram(PrintPage& page, const DrillDiagram& diagram, double offX, double offY,
                   DiagramMedium medium, int hide) {
    // Starting at offY makes an empty diagram answer its own top edge.
    double lowest = offY;
    const QColor black(0, 0, 0);
    for (const DrillLine& l : diagram.lines) {
        const float x1 = l.x1 + offX, y1 = l.y1 + offY, x2 = l.x2 + offX, y2 = l.y2 + offY;
        switch (l.LineKind) {
            case RectangleLine:
                SetLinePen(page, 1, l.PassType);
                page.Box(x1, y1, x2, y2,
                         medium == DiagramMedium::Field ? QColor(255, 255, 255) : black);
                break;
            case StraightLine:
                SetLinePen(page, l.PassType == DottedPass ? 1 : 2, l.PassType);
                page.Line(x1, y1, x2, y2, black);
                // DrawArrowHead is given no colour, so the page's is set first.
                page.ForeColor = black;
                DrawArrowHead(page, x1, y1, x2, y2);
                // The head of a level line reaches below both of its ends, so the end points alone
                // would not do.
                lowest = std::max(lowest, ArrowHeadLowestY(x1, y1, x2, y2));
                break;
            case CurveLine: {
                SetLinePen(page, 1, l.PassType);
                DrawArcLine(page, x1, y1, x2, y2, l.Mx + offX, l.My + offY, black);
                // A curve shows its direction too: the head points along the
                // curve where it ends.
                if (const auto c = CurveFor(x1, y1, x2, y2, l.Mx + offX, l.My + offY)) {
                    page.ForeColor = black;
                    const QPointF from = c->towardEnd();
                    DrawArrowHead(page, float(from.x()), float(from.y()), x2, y2);
                    lowest = std::max({lowest, c->lowestY(),
                                       ArrowHeadLowestY(float(from.x()), float(from.y()), x2, y2)});
                }
                break;
            }
            default:
                // Goes on to the next line, not merely out of the switch, so an unknown kind does
                // not count towards lowest.
                continue;
        }
        lowest = std::max({lowest, double(y1), double(y2)});
    }
    for (qsizetype k = 0; k < diagram.figures.size(); ++k) {
        // k + 1 is at least 1, so hide = 0 skips nothing. A hidden figure does not count towards
        // lowest either.
        if (k + 1 == hide) continue;
        const DrillFigure& f = diagram.figures[k];
        const double x = f.left + offX, y = f.top + offY;
        page.Picture(x, y, FigureSize, FigureSize, FigureImage(f.base, medium));
        lowest = std::max(lowest, y + FigureSize);
    }
    // The last line may have left another width or style behind.
    SetLinePen(page, 1, 0);
    return lowest;
}

void DrawGridLines(PrintPage& page, double width, double height, int cellWidth, int cellHeight) {
    SetLinePen(page, 1, 0);
    const QColor black(0, 0, 0);
    // Starts at one cell, so no line is drawn at 0. With cells of 506 the lines run from 506 to
    // 5060, the last one 5 twips past a width of 5055.
    for (int k = 1; k <= GridColumns; ++k)
        page.Line(k * cellWidth, 0, k * cellWidth, height, black);
    for (int k = 1; k <= GridRows; ++k) page.Line(0, k * cellHeight, width, k * cellHeight, black);
}

}  // namespace corvane
