/*
 * Draws the bracket and answers which label lies under a point, both from the same layout
 * rectangles and visibility flags. The layout says where things stand, the bracket what they show;
 * a key must be in both to be drawn or hit. DrawBracket paints from back to front: canvas,
 * headings, lines, slots, then game labels. The hit tests keep that order by asking for a game
 * before a slot, so a change to one must be matched in the other.
 */
#include "schedule/tournament/bracketdraw.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace corvane {

namespace {

constexpr double LineWidth = 15;  // one pixel on the screen
constexpr double TextPad = 45;    // between a label's edge and its text
// Leaves 100 twips of the gap free, so a long caption stops short of the column before.
constexpr double GameOverflow = BracketMetrics::Gap - 100;

void drawSlot(QPainter& p, const QRectF& r, const QString& caption, bool highlighted,
              const BracketDrawOptions& o) {
    p.setPen(Qt::NoPen);
    p.setBrush(highlighted ? o.Highlight : o.SlotFill);
    p.drawRect(r);
    QPen border(o.Ink);
    border.setWidthF(LineWidth);
    border.setJoinStyle(Qt::MiterJoin);
    p.setPen(border);
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the outline moves in by 7.5 twips to keep the full 15
    // inside the slot's rectangle.
    const double h = LineWidth / 2;
    p.drawRect(r.adjusted(h, h, -h, -h));
    if (caption.isEmpty()) return;
    const QRectF text = r.adjusted(TextPad, 0, -TextPad, 0);
    p.setPen(highlighted ? o.HighlightText : o.Ink);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(p.font()).elidedText(caption, Qt::ElideRight, text.width()));
}

// A game's caption stands right-aligned in its label and may run on to the
// left into the free gap before the column (no line crosses a game label's
// height there), in a slightly smaller font than the slots'.
void drawGame(QPainter& p, const QRectF& r, const QString& caption, const BracketDrawOptions& o) {
    if (caption.isEmpty()) return;
    const QRectF text = r.adjusted(-GameOverflow, 0, -TextPad, 0);
    // The smaller font must not leak into the next label drawn with this painter.
    p.save();
    QFont f = p.font();
    f.setPixelSize(150);
    p.setFont(f);
    p.setPen(o.Ink);
    p.drawText(text, Qt::AlignRight | Qt::AlignVCenter,
               QFontMetricsF(f).elidedText(caption, Qt::ElideRight, text.width()));
    p.restore();
}

}  // namespace

QFont BracketFont() {
    QFont f;
    // The painter's units are twips, so a pixel size of 165 comes out as 165 / 15 = 11 screen
    // pixels.
    f.setPixelSize(165);  // about 8 points on a 96-dpi screen
    return f;
}

double BracketTextWidth(const QString& text) {
    // Uses the font DrawBracket sets, so that measured and drawn headings agree.
    return QFontMetricsF(BracketFont()).horizontalAdvance(text);
}

void DrawBracket(QPainter& p, const Bracket& bracket, const BracketLayout& layout,
                 const BracketDrawOptions& o) {
    p.save();
    p.setFont(BracketFont());
    if (o.Canvas.isValid()) p.fillRect(QRectF(QPointF(0, 0), QSizeF(layout.Canvas)), o.Canvas);

    p.setPen(o.Ink);
    const double lineHeight = QFontMetricsF(p.font()).height();
    // The padding and TextDontClip keep a heading whole even if its drawn width differs slightly
    // from the measured one.
    for (const BracketHeading& h : layout.Headings)
        p.drawText(QRectF(h.TopLeft, QSizeF(BracketTextWidth(h.Text) + TextPad, lineHeight)),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, h.Text);

    QPen line(o.Ink);
    line.setWidthF(LineWidth);
    // Flat caps end each line exactly at its endpoint instead of half a line width beyond.
    line.setCapStyle(Qt::FlatCap);
    p.setPen(line);
    p.drawLines(layout.Lines);

    for (auto it = layout.Slots.cbegin(); it != layout.Slots.cend(); ++it) {
        // Slot raises for an unknown index, so layout entries the bracket lacks are passed over;
        // the games below do the same.
        if (!bracket.IsSlot(it.key())) continue;
        const BracketSlot& s = bracket.Slot(it.key());
        if (!s.Visible) continue;
        drawSlot(p, QRectF(it.value()), s.Caption, it.key() == o.HighlightedSlot, o);
    }
    for (auto it = layout.Games.cbegin(); it != layout.Games.cend(); ++it) {
        if (!bracket.IsGame(it.key())) continue;
        const BracketGame& g = bracket.Game(it.key());
        if (!g.Visible) continue;
        drawGame(p, QRectF(it.value()), g.Caption, o);
    }
    p.restore();
}

int BracketGameAt(const Bracket& bracket, const BracketLayout& layout, const QPointF& twips) {
    for (auto it = layout.Games.cbegin(); it != layout.Games.cend(); ++it)
        if (QRectF(it.value()).contains(twips) && bracket.IsGame(it.key()) &&
            bracket.Game(it.key()).Visible)
            return it.key();
    // 0 can mean no hit because slot numbers start at 1, so no label has that index.
    return 0;
}

int BracketSlotAt(const Bracket& bracket, const BracketLayout& layout, const QPointF& twips) {
    // A hidden game label is not reported, so the slot beneath it can still be hit.
    if (BracketGameAt(bracket, layout, twips)) return 0;
    for (auto it = layout.Slots.cbegin(); it != layout.Slots.cend(); ++it)
        if (QRectF(it.value()).contains(twips) && bracket.IsSlot(it.key()) &&
            bracket.Slot(it.key()).Visible)
            return it.key();
    return 0;
}

QPoint HoverBoxPlace(const QRect& label, const QPoint& pointer, const QSize& box,
                     const QPoint& scroll, const QSize& viewport) {
    // The pointer is relative to the label, so the label's corner is added. With x = 1200, a box
    // 1935 wide would reach 1300 + 1935 = 3235; in an unscrolled view of 3000 it flips to 1200 -
    // 100 - 1935 = -835, which is raised to 0.
    const int x = label.left() + pointer.x();
    const int y = label.top() + pointer.y();
    int left = x + 100;
    if (left + box.width() > scroll.x() + viewport.width()) left = x - 100 - box.width();
    int top = y + 250;
    if (top + box.height() > scroll.y() + viewport.height()) top = y - 100 - box.height();
    // Never off the canvas's top or left edge.
    return QPoint(std::max(left, 0), std::max(top, 0));
}

}  // namespace corvane
