#pragma once
// Where everything of a bracket stands on the bracket window's canvas, in
// twips: the slot labels, the game labels, the round headings, the
// connector lines, the canvas size, the scroll bars' ranges and steps and
// the window's size limits. The window, its drawing and the printer all
// place the bracket from this one layout (BuildTourney).
#include <QLineF>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

namespace corvane {

namespace BracketMetrics {
inline constexpr int Gap = 500;           // G: between two columns, and the left margin
inline constexpr int SlotWidth = 1695;    // W: every slot and game label
inline constexpr int SlotHeight = 255;    // H
inline constexpr int SlotPitch = 500;     // between two slots of column 0
inline constexpr int CanvasMargin = 100;  // right of and below the outermost slot
inline constexpr int Stub = 250;          // G / 2: each horizontal connector
inline constexpr int MinWindowPixels = 500;
inline constexpr int MaxWidthMargin = 300;
inline constexpr int MaxHeightMargin = 1500;
// The window's design: the canvas TournyScreen, the viewport Picture1 and
// what stands around it.
inline constexpr QSize DesignCanvas{9255, 6375};
inline constexpr QSize DesignViewport{9375, 6375};
inline constexpr int ViewportLeft = 120;
inline constexpr int ViewportTop = 240;
inline constexpr int VScrollWidth = 255;
inline constexpr int SaveButtonHeight = 375;
// Out of view: where the template labels and the idle hover box lie.
inline constexpr int OutOfView = -20000;
}  // namespace BracketMetrics

// One round heading, "Round r", centred over column r - 1 at top 0.
struct BracketHeading {
    int Round = 0;
    QString Text;
    double Centre = 0;  // the column's middle
    QPointF TopLeft;    // Centre less half the text's width, 0
    bool operator==(const BracketHeading&) const = default;
};

// One scroll bar: enabled when the canvas is larger than the viewport that
// way; Maximum the canvas less the viewport; LargeStep and SmallStep.
struct BracketScroll {
    bool Enabled = false;
    int Maximum = 0;
    int LargeStep = 0;
    int SmallStep = 0;
    bool operator==(const BracketScroll&) const = default;
};

struct BracketLayout {
    int Rounds = 0;
    QMap<int, QRect> Slots;          // by BracketSlotIndex
    QMap<int, QRect> Games;          // by the game's index
    QList<BracketHeading> Headings;  // in the order written: round N first
    // Connectors at the height of a slot's middle (top + H / 2): for every
    // slot of a column below N its right stub and, for an even slot, the
    // vertical line closing the pair; for every slot of a column above 0
    // its left stub. In the order drawn.
    QList<QLineF> Lines;
    QSize Canvas;  // grows to hold every slot with CanvasMargin; never shrinks
    BracketScroll HScroll;
    BracketScroll VScroll;
    // The window's size limits: the minimum in pixels, the maximum in twips
    // (the canvas with the viewport's place, the scroll bar and the button
    // around it).
    int MinWidthPixels = BracketMetrics::MinWindowPixels;
    int MinHeightPixels = BracketMetrics::MinWindowPixels;
    qint32 MaxWidth = 0;
    qint32 MaxHeight = 0;
};

// The width of a heading's text in twips, in the canvas's font.
using TextWidthFn = std::function<double(const QString& text)>;

// BuildTourney: the layout of an empty bracket of noTiers rounds on a
// canvas that starts at `canvas` and is seen through `viewport`. 0 rounds
// gives the single slot 1; a negative number nothing. Without textWidth the
// headings are measured as 0 wide (their TopLeft is the column's middle).
BracketLayout BuildTourney(int noTiers, const TextWidthFn& textWidth = {},
                           QSize canvas = BracketMetrics::DesignCanvas,
                           QSize viewport = BracketMetrics::DesignViewport);

}  // namespace corvane
