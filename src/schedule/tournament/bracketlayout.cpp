/*
 * Works out the geometry of a bracket as plain numbers and draws nothing. Two helpers turn a
 * column and a 1-based position into a slot's left and top; slots, game labels, headings and
 * connectors are all placed from them, so they line up. The same pass over the columns grows the
 * canvas around the slots, and the scroll ranges and size limits are then taken from the final
 * canvas.
 */
#include "schedule/tournament/bracketlayout.h"

#include <cmath>

#include "schedule/tournament/bracket.h"

namespace corvane {

using namespace BracketMetrics;

namespace {

// Halves to the even neighbour, as every rounding of the layout.
int roundEven(double v) {
    return int(std::nearbyint(v));
}

int slotLeft(int column) {
    return (Gap + SlotWidth) * column + Gap;
}
// The spacing doubles with each column, which centres a slot between the two that feed it: column
// 0 slots 1 and 2 start at 375 and 875, column 1 slot 1 at 625.
int slotTop(int column, int slot) {
    const int step = 1 << column;
    return step * SlotPitch * (slot - 1) + step * (SlotPitch / 2) + 125;
}

}  // namespace

BracketLayout BuildTourney(int noTiers, const TextWidthFn& textWidth, QSize canvas,
                           QSize viewport) {
    BracketLayout out;
    out.Rounds = noTiers;
    out.Canvas = canvas;
    const int n = noTiers;
    // Outside this range no slot is placed, but the canvas, scroll and size values below are still
    // filled in.
    if (n >= 0 && n <= MaxLayoutRounds) {
        // The winner's column first, as the labels are made.
        for (int r = n; r >= 0; --r) {
            if (r > 0) {
                BracketHeading h;
                h.Round = r;
                h.Text = QStringLiteral("Round %1").arg(r);
                h.Centre = slotLeft(r - 1) + SlotWidth / 2.0;
                const double width = textWidth ? textWidth(h.Text) : 0.0;
                h.TopLeft = QPointF(h.Centre - width / 2.0, 0);
                out.Headings << h;
            }
            const int count = 1 << (n - r);
            for (int s = 1; s <= count; ++s) {
                const QRect slot(slotLeft(r), slotTop(r, s), SlotWidth, SlotHeight);
                out.Slots.insert(SlotIndex(r, s), slot);
                if (s % 2 == 0 && r < n) {
                    const int above = slotTop(r, s - 1);
                    // The game is keyed by the odd, upper slot of its pair and sits halfway
                    // between the two.
                    out.Games.insert(
                        SlotIndex(r, s - 1),
                        QRect(slot.left(), (above + slot.top()) / 2, SlotWidth, SlotHeight));
                }
                const int right = slot.left() + SlotWidth;
                const int bottom = slot.top() + SlotHeight;
                if (right + CanvasMargin > out.Canvas.width()) {
                    out.Canvas.setWidth(right + CanvasMargin);
                    out.HScroll.Enabled = true;
                }
                if (bottom + CanvasMargin > out.Canvas.height()) {
                    out.Canvas.setHeight(bottom + CanvasMargin);
                    out.VScroll.Enabled = true;
                }
                const double mid = slot.top() + SlotHeight / 2.0;
                if (r < n) {
                    out.Lines << QLineF(right, mid, right + Stub, mid);
                    if (s % 2 == 0) {
                        const double upperMid = slotTop(r, s - 1) + SlotHeight / 2.0;
                        // Stub is half of Gap, so this line also meets the next column's left
                        // stub: 2195 + 250 and 2695 - 250 are both 2445.
                        out.Lines << QLineF(right + Stub, mid, right + Stub, upperMid);
                    }
                }
                if (r > 0) out.Lines << QLineF(slot.left(), mid, slot.left() - Stub, mid);
            }
        }
    }
    // The scroll bars cover what the viewport cannot show.
    const int overW = out.Canvas.width() - viewport.width();
    const int overH = out.Canvas.height() - viewport.height();
    out.HScroll.Enabled = overW > 0;
    out.VScroll.Enabled = overH > 0;
    if (overW > 0) {
        out.HScroll.Maximum = overW;
        out.HScroll.LargeStep = roundEven(2.0 * SlotWidth);
        out.HScroll.SmallStep = roundEven(SlotWidth / 2.0);
    }
    if (overH > 0) {
        out.VScroll.Maximum = overH;
        // Four rounds on the design sizes make the canvas 8230 high and overH 1855, so 927.5
        // becomes 928 and, below, 185.5 becomes 186.
        out.VScroll.LargeStep = roundEven(overH / 2.0);
        out.VScroll.SmallStep = roundEven(overH / 10.0);
    }
    out.MaxWidth = out.Canvas.width() + ViewportLeft + VScrollWidth + MaxWidthMargin;
    out.MaxHeight = out.Canvas.height() + ViewportTop + SaveButtonHeight + MaxHeightMargin;
    return out;
}

}  // namespace corvane
