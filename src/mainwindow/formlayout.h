#pragma once
// The main window's arrangement in twips: every control's place as the
// window is designed, the placing of the team totals when it is created, the
// sizing to the current team and the two splitter bars. The window converts
// the result to pixels once, where it applies it.
#include <QList>
#include <QString>
#include <array>

namespace corvane {

struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
    int bottom() const { return top + height; }
    int right() const { return left + width; }
    bool operator==(const TwipRect&) const = default;
};

struct GridColumn {
    const char* header;
    int width;  // twips
};

// The player grid's and the game rows' columns; the empty headers are the
// narrow spacers between the two groups of statistics.
extern const std::array<GridColumn, 13> MainGridColumns;
extern const std::array<GridColumn, 12> PlayerDataColumns;
// Captions of the team totals, by index.
extern const std::array<const char*, 8> TotalCaptions;

// What lies outside the client area and what the platform gives the window:
// title bar, menu bar and borders above and below the client area, and the
// status bar's height, all in twips.
struct WindowChrome {
    int aboveClient = 0;
    int belowClient = 0;
    int statusHeight = 375;
};

struct MainFormLayout {
    TwipRect MainTB{0, 0, 9600, 600};
    TwipRect TeamTree{120, 720, 2655, 5295};
    TwipRect VerticalSep{2880, 600, 30, 5535};
    TwipRect MainGrid{3000, 720, 9075, 2895};
    TwipRect HorizontalSep{3000, 3600, 4935, 30};
    TwipRect lblPlayer{3000, 3720, 3015, 255};
    TwipRect PlayerDataGrid{3000, 3960, 9075, 2895};
    std::array<TwipRect, 8> Totlbl;
    std::array<TwipRect, 8> totlablevalue;
    TwipRect teamTotalsCaption{2700, 6120, 1215, 255};  // "Team Totals:" (Label1)
    TwipRect MainGif{600, 6000, 1935, 735};
    TwipRect MainStatus{0, 6705, 9600, 375};
    // The window's outer size (borders, title and menu bar included).
    int windowWidth = 9600;
    int windowHeight = 7080;
    // Working values of the last sizing, kept for the tests and the window.
    int columnWidthSum = 0;
    bool moreRowsThanShown = false;

    MainFormLayout();

    // The totals placed side by side from 4000, the second group 3300 right of
    // the first caption, each value under its caption.
    void PlaceTotals();
    // The tree and the player grid start 100 twips under the toolbar.
    void PlaceUnderToolbar(int toolbarHeight);
    // Sizes grids, tree, totals, logo and window for numOfRows player rows
    // (at most 11 shown); r1 and r2 are the grids' row heights and
    // columnWidths the player grid's column widths, all in twips.
    void SetFormSize(qint16 numOfRows, int r1, int r2, const QList<int>& columnWidths,
                     const WindowChrome& chrome);
    // The splitter bars: button is the set of pressed buttons (1 = left
    // only), d the pointer's distance from the bar's top (horizontal bar) or
    // left edge (vertical bar). Answers whether anything moved.
    bool MoveHorizontalSep(int button, int d);
    bool MoveVerticalSep(int button, int d);

    // The window made dw twips wider and dh twips taller than laid out (the
    // coach resized or maximised it): the grids take the width, the two grids
    // share the height and the tree follows them; the totals and the logo
    // move down with the bottom edge. Negative values give the room back.
    void Stretch(int dw, int dh);
    // The tree made d twips wider before the window is sized, moving the
    // grids right by as much (a caption longer than the designed tree).
    void WidenTree(int d);
    // The smallest window that keeps the player grid wider than it may be
    // dragged and each grid gridHeight high, with the current tree, in twips.
    int MinimumWindowWidth() const;
    int MinimumWindowHeight(int gridHeight) const;
};

}  // namespace corvane
