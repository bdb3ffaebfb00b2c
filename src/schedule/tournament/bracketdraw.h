#pragma once
// The bracket as it is drawn, in twips: the round headings, the connector
// lines, the team slots and the game labels, all placed by the bracket's
// layout (BuildTourney). One drawing function serves the window's canvas and
// any page; the hit tests and the hover box's place go with it, so
// that what the coach points at is what was drawn there.
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include "schedule/tournament/bracket.h"
#include "schedule/tournament/bracketlayout.h"

class QPainter;

namespace corvane {

struct BracketDrawOptions {
    // The canvas behind everything; an invalid colour leaves it undrawn.
    QColor Canvas = QColor(0xf0, 0xf0, 0xf0);
    QColor SlotFill = Qt::white;
    QColor Ink = Qt::black;  // slot borders, lines, headings, captions
    // The slot that "Enter Teams" is filling, drawn in the highlight colours.
    int HighlightedSlot = 0;
    QColor Highlight = QColor(0x33, 0x66, 0xcc);
    QColor HighlightText = Qt::white;
};

// The labels' and headings' font, its size in twips (about 8 points).
QFont BracketFont();
// A text's width in twips in BracketFont(): what BuildTourney measures the
// headings with.
double BracketTextWidth(const QString& text);

// Draws the bracket on p, whose coordinates are twips. Hidden slots and game
// labels are not drawn; the lines and headings always are.
void DrawBracket(QPainter& p, const Bracket& bracket, const BracketLayout& layout,
                 const BracketDrawOptions& options = {});

// The shown slot or game label under a point in twips, or 0. Where a game
// label overlaps the slot below it, the game label is hit (it lies on top).
int BracketSlotAt(const Bracket& bracket, const BracketLayout& layout, const QPointF& twips);
int BracketGameAt(const Bracket& bracket, const BracketLayout& layout, const QPointF& twips);

// Where the hover box of size `box` stands, in canvas twips, for the pointer
// at `pointer` within the game label `label`: right of and below the
// pointer, or left of or above it where it would pass the right or bottom
// edge of the part of the canvas in view (from `scroll`, `viewport` large).
QPoint HoverBoxPlace(const QRect& label, const QPoint& pointer, const QSize& box,
                     const QPoint& scroll, const QSize& viewport);

}  // namespace corvane
