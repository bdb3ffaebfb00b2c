// Drawing a line-up period on the field, a thumbnail or the printed sheet.
#include "game/lineupdraw.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "game/lineupmodel.h"

namespace corvane {

namespace {

const QColor kGrass(0x3d, 0x8b, 0x3d);
const QColor kGrassStripe(0x43, 0x94, 0x43);
const QColor kShirt(0xc6, 0x28, 0x28);
const QColor kFrame(Qt::yellow);  // &H0000FFFF

// Lines of an upright pitch inside r: touch lines, halfway line, centre
// circle, the two penalty and goal areas and the goals.
void drawPitch(QPainter& p, const QRectF& r, bool print) {
    p.save();
    p.setPen(Qt::NoPen);
    if (print) {
        p.fillRect(r, Qt::white);
    } else {
        p.fillRect(r, kGrass);
        // Ten equal bands, of which the even ones are painted over the base green, giving five
        // lighter stripes.
        const double stripe = r.height() / 10.0;
        for (int i = 0; i < 10; i += 2)
            p.fillRect(QRectF(r.left(), r.top() + i * stripe, r.width(), stripe), kGrassStripe);
    }
    // The larger margin at top and bottom leaves room for the goals, which stand outside the goal
    // lines. For a width of 1000 the inset is 35, the end margin 56 and the goal depth 42.
    const double inset = r.width() * 0.035;
    const QRectF in = r.adjusted(inset, inset * 1.6, -inset, -inset * 1.6);
    QPen line(print ? QColor(0x40, 0x40, 0x40) : QColor(255, 255, 255, 220));
    line.setWidthF(r.width() * 0.008);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    p.drawRect(in);
    const QPointF c = in.center();
    p.drawLine(QPointF(in.left(), c.y()), QPointF(in.right(), c.y()));
    const double radius = in.width() * 0.16;
    p.drawEllipse(c, radius, radius);
    p.setBrush(line.color());
    p.drawEllipse(c, line.widthF() * 1.2, line.widthF() * 1.2);
    // The brush was filled only for the centre spot; left set, it would fill the penalty and goal
    // areas too.
    p.setBrush(Qt::NoBrush);
    for (int end = 0; end < 2; ++end) {
        const double y = end == 0 ? in.top() : in.bottom();
        // Points from the goal line into the pitch: down at the top end, up at the bottom. Taking
        // the smaller y as the rectangle's top keeps its height positive: a bottom line at 1000
        // with a depth of 140 starts at 860.
        const double dir = end == 0 ? 1 : -1;
        const double boxW = in.width() * 0.6, boxD = in.height() * 0.14;
        const double goalW = in.width() * 0.3, goalD = in.height() * 0.05;
        p.drawRect(QRectF(c.x() - boxW / 2, std::min(y, y + dir * boxD), boxW, boxD));
        p.drawRect(QRectF(c.x() - goalW / 2, std::min(y, y + dir * goalD), goalW, goalD));
        const double netW = in.width() * 0.16, netD = inset * 1.2;
        p.fillRect(QRectF(c.x() - netW / 2, std::min(y, y - dir * netD), netW, netD),
                   print ? QColor(0xb0, 0xb0, 0xb0) : QColor(235, 235, 235));
    }
    p.restore();
}

// A shirt filling box, in the team colour, with its place number.
void drawShirt(QPainter& p, const QRectF& box, int number, bool numbered, qreal opacity = 1.0) {
    p.save();
    p.setOpacity(opacity);
    const double w = box.width(), h = box.height();
    const double x = box.left(), y = box.top();
    QPainterPath shirt;
    // All points are fractions of the box, so the shirt scales with it. The outline runs from the
    // left of the collar down the left side, along the hem and up the right; the curve closes the
    // neck.
    shirt.moveTo(x + w * 0.34, y + h * 0.08);
    shirt.lineTo(x + w * 0.08, y + h * 0.22);
    shirt.lineTo(x + w * 0.02, y + h * 0.45);
    shirt.lineTo(x + w * 0.2, y + h * 0.5);
    shirt.lineTo(x + w * 0.22, y + h * 0.94);
    shirt.lineTo(x + w * 0.78, y + h * 0.94);
    shirt.lineTo(x + w * 0.8, y + h * 0.5);
    shirt.lineTo(x + w * 0.98, y + h * 0.45);
    shirt.lineTo(x + w * 0.92, y + h * 0.22);
    shirt.lineTo(x + w * 0.66, y + h * 0.08);
    shirt.quadTo(x + w * 0.5, y + h * 0.22, x + w * 0.34, y + h * 0.08);
    shirt.closeSubpath();
    QPen outline(Qt::white);
    outline.setWidthF(w * 0.05);
    p.setPen(outline);
    p.setBrush(kShirt);
    p.drawPath(shirt);
    if (numbered) {
        QFont f = p.font();
        // The size is cut to a whole number and must stay above 0, so a numbered shirt needs a box
        // at least 3 units high.
        f.setPixelSize(int(h * 0.42));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(x, y + h * 0.3, w, h * 0.6), Qt::AlignCenter, QString::number(number));
    }
    p.restore();
}

void drawFrame(QPainter& p, const QRectF& r, double width) {
    p.save();
    QPen pen(kFrame);
    pen.setWidthF(width);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A pen paints half its width on either side of the line. Moving the line inwards by that half
    // keeps the whole frame inside r: 37.5 units for a width of 75.
    p.drawRect(r.adjusted(width / 2, width / 2, -width / 2, -width / 2));
    p.restore();
}

void drawName(QPainter& p, const QString& name, qint16 xPos, qint16 yPos, bool print) {
    const QRectF r = LineupLabelRect(name, xPos, yPos);
    p.save();
    p.setFont(LineupNameFont());
    // On the printed sheet the name stands directly on white. On screen the backing reaches
    // LabelMargin beyond the text on both sides, the room LineupLabelRect keeps free.
    if (!print) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 225));
        p.drawRoundedRect(r.adjusted(-lineup::LabelMargin, 0, lineup::LabelMargin, 0), 60, 60);
    }
    p.setPen(Qt::black);
    // A name wider than the field is shortened with an ellipsis, not cut.
    const QString shown = QFontMetricsF(p.font()).elidedText(name, Qt::ElideRight, r.width() + 1);
    // The extra unit of width allowed above keeps a name that fits exactly from being shortened
    // through rounding.
    p.drawText(r, Qt::AlignCenter, shown);
    p.restore();
}

}  // namespace

// The sheet shares the field's coordinates; only the thumbnail has its own. Each area starts at
// 0,0, so placing and scaling it is left to the painter's transformation.
QRectF LineupSurfaceRect(LineupSurface surface) {
    if (surface == LineupSurface::Thumbnail)
        return QRectF(0, 0, lineup::ThumbWidth, lineup::ThumbHeight);
    return QRectF(0, 0, lineup::FieldWidth, lineup::FieldHeight);
}

QFont LineupNameFont() {
    QFont f;
    // A pixel size counts in the painter's logical units, so names scale with the field and do not
    // depend on the device's resolution.
    f.setPixelSize(165);  // about 8 points on a 96-dpi screen
    return f;
}

QRectF LineupLabelRect(const QString& name, qint16 xPos, qint16 yPos) {
    // Centred under the icon, but never past the touch lines or the goal
    // line: beside an edge the name moves inwards (above the icon at the
    // bottom), the rounded backing included.
    const double room = lineup::FieldWidth - 2.0 * lineup::LabelMargin;
    // Capping the width at room also keeps the clamp below valid, since its upper bound must not
    // fall under its lower one. At the full width both bounds equal LabelMargin.
    const double w = std::min(QFontMetricsF(LineupNameFont()).horizontalAdvance(name), room);
    double x = xPos + lineup::SpotOffset - w / 2.0;
    x = std::clamp(x, double(lineup::LabelMargin), lineup::FieldWidth - lineup::LabelMargin - w);
    double y = yPos + lineup::IconSize;
    // A label that ends exactly on the field's lower edge still stays below the icon; one unit
    // more moves it above.
    if (y + lineup::LabelHeight > lineup::FieldHeight) y = yPos - lineup::LabelHeight;
    return QRectF(x, std::max(0.0, y), w, lineup::LabelHeight);
}

QRectF LineupIconRect(qint16 xPos, qint16 yPos) {
    return QRectF(xPos, yPos, lineup::IconSize, lineup::IconSize);
}

// Paints from back to front: pitch, then shirts and names, then the field's frame, then the
// dragged shirt. The painter's state is restored at the end, so callers keep their own pen, font
// and hints.
void DrawLineupPeriod(QPainter& p, const LineupModel& m, const LineupDrawOptions& opts) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area = LineupSurfaceRect(opts.surface);
    const bool thumb = opts.surface == LineupSurface::Thumbnail;
    const bool print = opts.surface == LineupSurface::Sheet;
    drawPitch(p, area, print);
    const int q = opts.period;
    // A period outside 1 to Periods draws the pitch without players; a dragged shirt is still
    // drawn.
    if (q >= 1 && q <= lineup::Periods) {
        for (int place = 1; place <= lineup::Icons; ++place) {
            if (place == opts.hiddenPlace) continue;
            const qint16 who = m.playerAt(q, place);
            if (who == 0) continue;
            const LineupPlacement& r = m.placement(q, who);
            if (thumb) {
                // Stored positions are in field units, and MarkerPos converts each coordinate for
                // the thumbnail. Markers carry neither number nor name.
                const QRectF marker(MarkerPos(r.XPos), MarkerPos(r.YPos), lineup::MarkerSize,
                                    lineup::MarkerSize);
                drawShirt(p, marker, place, false);
                // A thumbnail frames the player in whichever period it shows, while the field does
                // so only for the current period and when fieldFrameShown agrees.
                if (opts.frames && who == m.framedPlayer()) {
                    drawFrame(p,
                              QRectF(marker.left() - 20, marker.top() - 20, lineup::ThumbFrameSize,
                                     lineup::ThumbFrameSize),
                              75);
                }
            } else {
                // The sheet prints names alone, at the same positions they have beside the icons
                // on screen.
                if (!print) drawShirt(p, LineupIconRect(r.XPos, r.YPos), place, true);
                drawName(p, r.PlayerName, r.XPos, r.YPos, print);
            }
        }
        // Drawn after the loop so that no neighbouring shirt or name covers the frame.
        if (!thumb && !print && opts.frames && m.fieldFrameShown() && q == m.currentPeriod()) {
            const LineupPlacement& r = m.placement(q, m.framedPlayer());
            // A framed player without a place in this period gets no frame, nor does one whose
            // place is hidden.
            if (r.PlaceNo > 0 && r.PlaceNo != opts.hiddenPlace)
                drawFrame(p, QRectF(r.XPos - 10, r.YPos - 10, lineup::FrameSize, lineup::FrameSize),
                          45);
        }
    }
    if (opts.dragAt && !thumb) {
        // dragAt is the centre of the shirt, whereas stored positions are its top left corner,
        // hence the half icon subtracted. The 0 is never painted because numbering is off.
        const QPointF c = *opts.dragAt;
        drawShirt(p,
                  QRectF(c.x() - lineup::IconSize / 2.0, c.y() - lineup::IconSize / 2.0,
                         lineup::IconSize, lineup::IconSize),
                  0, false, 0.6);
    }
    p.restore();
}

}  // namespace corvane
