/*
 * Computes the main window's geometry as plain rectangles, without touching a widget. SetFormSize
 * lays everything out from the top down, using the top and left of the player grid as they stand,
 * so PlaceUnderToolbar and WidenTree belong before it. Stretch and the two splitter moves then
 * shift the result by a difference. A new SetFormSize sets the sizes afresh, so an earlier Stretch
 * has to be applied again after it.
 */
#include "mainwindow/formlayout.h"

#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"

namespace corvane {

const std::array<GridColumn, 13> MainGridColumns{{{"Player", 1700},
                                                  {"Play", 610},
                                                  {"Shots", 610},
                                                  {"Goals", 610},
                                                  {"Steals", 610},
                                                  {"Assists", 610},
                                                  {"", 80},
                                                  {"SOG", 610},
                                                  {"Goals", 610},
                                                  {"Blocks", 610},
                                                  {"OverShot", 610},
                                                  {"Qtrs", 500},
                                                  {"Avail", 500}}};

const std::array<GridColumn, 12> PlayerDataColumns{{{"Opponent", 1700},
                                                    {"Qtrs", 620},
                                                    {"Avail", 620},
                                                    {"Shots", 620},
                                                    {"Goals", 620},
                                                    {"Blks/Stls", 620},
                                                    {"Assists", 620},
                                                    {"", 80},
                                                    {"SOG", 620},
                                                    {"GA", 620},
                                                    {"Blocks", 620},
                                                    {"OverShot", 620}}};

const std::array<const char*, 8> TotalCaptions{"Shots",         "Goals", "Steals", "Assists",
                                               "Shots on Goal", "Goals", "Blocks", "OverShot"};

namespace {
constexpr int MaxRowsShown = 11;
constexpr int GridMargin = 100;
constexpr int LabelGap = 100;
constexpr int SepGap = 50;
constexpr int TotalsGap = 250;
constexpr int BelowTotals = 1500;
constexpr int ColumnExtra = 8;
constexpr int ScrollBarAllowance = 250;
constexpr int RightMargin = 350;
constexpr int ToolbarShorter = 100;
constexpr int LogoGap = 100;
constexpr int MinGridHeight = 500;
constexpr int MinTreeWidth = 750;
constexpr int MinGridWidth = 2500;

// Adds in int and narrows afterwards, so that CheckedInt16 sees the true sum before it is cut to
// 16 bits.
qint16 Sum16(int a, int b) {
    const int s = a + b;
    return CheckedInt16(s);
}
}  // namespace

MainFormLayout::MainFormLayout() {
    const int designLefts[8] = {1440, 2205, 3000, 3795, 5100, 5895, 6720, 7500};
    for (int i = 0; i < 8; ++i) {
        Totlbl[i] = {designLefts[i], 5880, 795, 255};
        totlablevalue[i] = {designLefts[i], 6120, 795, 255};
    }
}

// With the designed width of 795 the first group stands at 4000, 4795, 5590 and 6385 and the
// second at 7300, 8095, 8890 and 9685. Each place builds on the one before, so the loops must run
// upwards.
void MainFormLayout::PlaceTotals() {
    for (int i = 0; i <= 3; ++i) {
        Totlbl[i].left = i == 0 ? 4000 : Totlbl[i - 1].left + Totlbl[i - 1].width;
        totlablevalue[i].left = Totlbl[i].left;
    }
    for (int i = 4; i <= 7; ++i) {
        Totlbl[i].left = i == 4 ? Totlbl[0].left + 3300 : Totlbl[i - 1].left + Totlbl[i - 1].width;
        totlablevalue[i].left = Totlbl[i].left;
    }
}

void MainFormLayout::PlaceUnderToolbar(int toolbarHeight) {
    MainTB.height = toolbarHeight;
    TeamTree.top = MainTB.top + MainTB.height + 100;
    MainGrid.top = TeamTree.top;
}

void MainFormLayout::SetFormSize(qint16 numOfRows, int r1, int r2, const QList<int>& columnWidths,
                                 const WindowChrome& chrome) {
    int n = numOfRows;
    moreRowsThanShown = false;
    if (n > MaxRowsShown) {
        n = MaxRowsShown;
        moreRowsThanShown = true;
    }
    // One row is added to the player rows. With 14 players and r1 of 240, n is 11 and the height
    // 240 * 12 + 100 = 2980.
    MainGrid.height = r1 * (n + 1) + GridMargin;
    lblPlayer.top = MainGrid.bottom() + LabelGap;
    HorizontalSep.top = MainGrid.bottom() + SepGap;
    PlayerDataGrid.top = lblPlayer.bottom();
    PlayerDataGrid.height = r2 * (n + 1) + GridMargin;
    // The tree shares its top with the player grid, so this height ends it level with the lower
    // grid.
    TeamTree.height = PlayerDataGrid.bottom() - MainGrid.top;
    VerticalSep.height = TeamTree.height;
    for (int i = 0; i < 8; ++i) {
        Totlbl[i].top = PlayerDataGrid.bottom() + TotalsGap;
        totlablevalue[i].top = Totlbl[i].bottom();
    }
    teamTotalsCaption.top = totlablevalue[0].top;
    windowHeight = Totlbl[0].bottom() + BelowTotals;

    qint16 w = 0;
    // With the 13 designed widths, which add up to 8270, and 8 more for each column, w becomes
    // 8374; the scroll bar allowance makes it 8624.
    for (int width : columnWidths) w = Sum16(w, width + ColumnExtra);
    if (moreRowsThanShown) w = Sum16(w, ScrollBarAllowance);
    columnWidthSum = w;
    MainGrid.width = w;
    HorizontalSep.width = MainGrid.width;
    PlayerDataGrid.width = w;
    // The tree's share counts through the grid's left edge: 3000 + 8374 + 350 gives a window 11724
    // wide.
    windowWidth = MainGrid.left + MainGrid.width + RightMargin;
    MainTB.width = windowWidth - ToolbarShorter;

    // The status bar follows the window's new height along the bottom edge.
    const int clientHeight = windowHeight - chrome.aboveClient - chrome.belowClient;
    MainStatus = {0, clientHeight - chrome.statusHeight, windowWidth, chrome.statusHeight};
    // The logo fills the gap between tree and status bar, so the status bar has to be placed
    // first.
    MainGif.top = TeamTree.bottom() + LogoGap;
    MainGif.height = MainStatus.top - MainGif.top;
}

// What one grid gains the other loses, so the lower edge and the totals stay put. A move that
// would leave a grid at 500 or less is refused whole, not cut short: from 2895, a d of -2394 is
// taken and -2395 is not.
bool MainFormLayout::MoveHorizontalSep(int button, int d) {
    if (button != 1) return false;
    if (!(MainGrid.height + d > MinGridHeight && PlayerDataGrid.height - d > MinGridHeight))
        return false;
    HorizontalSep.top += d;
    MainGrid.height += d;
    PlayerDataGrid.top += d;
    PlayerDataGrid.height -= d;
    lblPlayer.top += d;
    return true;
}

// Tree and grids trade width, so the right edge does not move. The tree must stay above 750 and
// the player grid above 2500.
bool MainFormLayout::MoveVerticalSep(int button, int d) {
    if (button != 1) return false;
    if (!(TeamTree.width + d > MinTreeWidth && MainGrid.width - d > MinGridWidth)) return false;
    VerticalSep.left += d;
    TeamTree.width += d;
    MainGrid.left += d;
    MainGrid.width -= d;
    PlayerDataGrid.left += d;
    PlayerDataGrid.width -= d;
    lblPlayer.left += d;
    HorizontalSep.left += d;
    HorizontalSep.width -= d;
    return true;
}

void MainFormLayout::Stretch(int dw, int dh) {
    windowWidth += dw;
    windowHeight += dh;
    MainTB.width += dw;
    MainStatus.width += dw;
    MainGrid.width += dw;
    PlayerDataGrid.width += dw;
    HorizontalSep.width += dw;

    // The upper grid takes half of the height (rounded down), the lower one
    // the rest, so that growing and shrinking by the same amount come back
    // to the same place.
    const int upper = dh >= 0 ? dh / 2 : -((-dh + 1) / 2);
    MainGrid.height += upper;
    HorizontalSep.top += upper;
    lblPlayer.top += upper;
    PlayerDataGrid.top += upper;
    PlayerDataGrid.height += dh - upper;
    TeamTree.height += dh;
    VerticalSep.height += dh;
    for (int i = 0; i < 8; ++i) {
        Totlbl[i].top += dh;
        totlablevalue[i].top += dh;
    }
    teamTotalsCaption.top += dh;
    MainGif.top += dh;
    MainStatus.top += dh;
}

// The grids keep their widths here; SetFormSize later takes the new left edge into the window's
// width.
void MainFormLayout::WidenTree(int d) {
    if (d <= 0) return;
    VerticalSep.left += d;
    TeamTree.width += d;
    MainGrid.left += d;
    PlayerDataGrid.left += d;
    lblPlayer.left += d;
    HorizontalSep.left += d;
}

// The extra 1 matters because MoveVerticalSep wants more than 2500: with a window of 8350 and a
// grid of 5000 the answer is 5851, which leaves the grid 2501.
int MainFormLayout::MinimumWindowWidth() const {
    return windowWidth - (MainGrid.width - MinGridWidth) + 1;
}

int MainFormLayout::MinimumWindowHeight(int gridHeight) const {
    // At least 501, for the same strict test in MoveHorizontalSep. The surplus of both grids over
    // gridHeight then comes off the window.
    gridHeight = qMax(gridHeight, MinGridHeight + 1);
    return windowHeight - (MainGrid.height - gridHeight) - (PlayerDataGrid.height - gridHeight);
}

}  // namespace corvane
