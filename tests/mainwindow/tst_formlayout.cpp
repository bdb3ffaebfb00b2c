// The main window's arrangement in twips: totals placed when it is created,
// the sizing to the team, and the splitter bars.
#include <QTest>

#include "mainwindow/formlayout.h"

using namespace corvane;

namespace {
// Takes the widths from the same table that columnsAddUp sums to 8270, so the totals expected
// after SetFormSize rest on that table too.
QList<int> DesignWidths() {
    QList<int> w;
    for (const GridColumn& c : MainGridColumns) w << c.width;
    return w;
}
// Gives a layout with the totals and the toolbar offset placed but not yet sized to a team; tests
// that need grid sizes call SetFormSize on it themselves. The default height of 600 is what
// setFormSize later expects as the top of VerticalSep.
MainFormLayout Loaded(int toolbarHeight = 600) {
    MainFormLayout l;
    l.PlaceTotals();
    l.PlaceUnderToolbar(toolbarHeight);
    return l;
}
}  // namespace

// Each test builds its own layout, so none depends on another having run. Plain copies of the
// layout serve as the "before" state to compare with.
class TstFormLayout : public QObject {
    Q_OBJECT

private slots:
    // The sizing tests expect 8374 and 8624, which are 104 and 354 more than this sum. A changed
    // column width has to be carried through to those numbers.
    void columnsAddUp() {
        int sum = 0;
        for (const GridColumn& c : MainGridColumns) sum += c.width;
        QCOMPARE(sum, 8270);
        QCOMPARE(int(PlayerDataColumns.size()), 12);
    }

    void totalsPlaced() {
        MainFormLayout l = Loaded();
        // Two groups of four, each stepping by 795: 4000 to 6385, then 7300 to 9685. The second
        // group starts 3300 right of the first rather than one step after it.
        const int lefts[8] = {4000, 4795, 5590, 6385, 7300, 8095, 8890, 9685};
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(l.Totlbl[i].left, lefts[i]);
            QCOMPARE(l.totlablevalue[i].left, lefts[i]);
        }
    }

    void totalsFollowCaptionWidths() {
        MainFormLayout l;
        // The width must be set before PlaceTotals, which reads it. Caption 2 then lands at 5790
        // instead of 5590.
        l.Totlbl[1].width = 995;  // a wider caption pushes the later ones of its group
        l.PlaceTotals();
        QCOMPARE(l.Totlbl[2].left, 4000 + 795 + 995);
        QCOMPARE(l.Totlbl[3].left, 4000 + 795 + 995 + 795);
        QCOMPARE(l.Totlbl[4].left, 7300);  // the second group still starts 3300 right
    }

    // Tree and grid both start 100 below the toolbar: 585 + 100 = 685.
    void underToolbar() {
        MainFormLayout l = Loaded(585);
        QCOMPARE(l.TeamTree.top, 685);
        QCOMPARE(l.MainGrid.top, 685);
    }

    void setFormSize_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("rowsShown");
        QTest::addColumn<int>("widthSum");
        QTest::addColumn<int>("windowWidth");
        // The window is 3350 wider than the columns in every row here: 8374 + 3350 = 11724.
        QTest::newRow("one player") << 1 << 1 << 8374 << 11724;
        QTest::newRow("eleven players") << 11 << 11 << 8374 << 11724;
        // The twelfth player is the first beyond the 11 rows shown: the height stays as it is and
        // the width grows by 250.
        QTest::newRow("twelve players") << 12 << 11 << 8624 << 11974;
        QTest::newRow("thirty players") << 30 << 11 << 8624 << 11974;
    }
    void setFormSize() {
        QFETCH(int, players);
        QFETCH(int, rowsShown);
        QFETCH(int, widthSum);
        QFETCH(int, windowWidth);
        MainFormLayout l = Loaded();
        const int r = 240;
        const WindowChrome chrome{900, 60, 375};
        l.SetFormSize(qint16(players), r, r, DesignWidths(), chrome);
        QCOMPARE(l.columnWidthSum, widthSum);
        QCOMPARE(l.MainGrid.width, widthSum);
        QCOMPARE(l.PlayerDataGrid.width, widthSum);
        QCOMPARE(l.HorizontalSep.width, widthSum);
        QCOMPARE(l.windowWidth, windowWidth);
        QCOMPARE(l.MainTB.width, windowWidth - 100);
        // One row more than the players shown, plus 100: eleven players give 240 * 12 + 100 =
        // 2980, and thirty give the same.
        QCOMPARE(l.MainGrid.height, r * (rowsShown + 1) + 100);
        QCOMPARE(l.PlayerDataGrid.height, r * (rowsShown + 1) + 100);
        QCOMPARE(l.lblPlayer.top, l.MainGrid.bottom() + 100);
        QCOMPARE(l.HorizontalSep.top, l.MainGrid.bottom() + 50);
        QCOMPARE(l.PlayerDataGrid.top, l.lblPlayer.bottom());
        QCOMPARE(l.TeamTree.height, l.PlayerDataGrid.bottom() - l.MainGrid.top);
        QCOMPARE(l.VerticalSep.height, l.TeamTree.height);
        QCOMPARE(l.VerticalSep.top, 600);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(l.Totlbl[i].top, l.PlayerDataGrid.bottom() + 250);
            QCOMPARE(l.totlablevalue[i].top, l.Totlbl[i].bottom());
        }
        QCOMPARE(l.teamTotalsCaption.top, l.totlablevalue[0].top);
        QCOMPARE(l.windowHeight, l.Totlbl[0].bottom() + 1500);
        // The three chrome values come off the window height, so the status bar starts 1335 above
        // the bottom.
        QCOMPARE(l.MainStatus.top, l.windowHeight - 900 - 60 - 375);
        QCOMPARE(l.MainGif.top, l.TeamTree.bottom() + 100);
        // The picture takes what height is left between the tree and the status bar.
        QCOMPARE(l.MainGif.bottom(), l.MainStatus.top);
    }

    void horizontalBar() {
        MainFormLayout l = Loaded();
        l.SetFormSize(5, 240, 240, DesignWidths(), {});  // grids 1540 high
        const MainFormLayout before = l;
        QVERIFY(l.MoveHorizontalSep(1, 300));
        QCOMPARE(l.MainGrid.height, before.MainGrid.height + 300);
        QCOMPARE(l.PlayerDataGrid.height, before.PlayerDataGrid.height - 300);
        QCOMPARE(l.PlayerDataGrid.top, before.PlayerDataGrid.top + 300);
        QCOMPARE(l.lblPlayer.top, before.lblPlayer.top + 300);
        QCOMPARE(l.HorizontalSep.top, before.HorizontalSep.top + 300);
        // The bar only shifts height from one grid to the other, so what lies below them and the
        // window stay put.
        QCOMPARE(l.Totlbl[0].top, before.Totlbl[0].top);
        QCOMPARE(l.windowHeight, before.windowHeight);
        // Leaving exactly 500 is refused as a whole.
        const MainFormLayout moved = l;
        // The lower grid is now 1240 high, so the limit is 740: moving by 740 is refused, while
        // 739 leaves 501 and is accepted.
        const int toLimit = l.PlayerDataGrid.height - 500;
        QVERIFY(!l.MoveHorizontalSep(1, toLimit));
        QCOMPARE(l.MainGrid, moved.MainGrid);
        QVERIFY(l.MoveHorizontalSep(1, toLimit - 1));
        // A move of -10 would leave both grids above 500, so only the button can be the reason for
        // the refusal.
        QVERIFY(!l.MoveHorizontalSep(2, -10));
        QVERIFY(!l.MoveHorizontalSep(3, -10));
        // The upper grid has the same limit: this move would leave it exactly 500.
        QVERIFY(!l.MoveHorizontalSep(1, -(l.MainGrid.height - 500)));
    }

    void verticalBar_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("d");
        QTest::addColumn<bool>("moves");
        QTest::newRow("right 600") << 1 << 600 << true;
        QTest::newRow("left 500") << 1 << -500 << true;
        // The tree starts 2655 wide, so a move of -1905 leaves exactly 750 and is refused, while
        // -1904 in the next row is accepted.
        QTest::newRow("tree exactly 750") << 1 << 750 - 2655 << false;
        QTest::newRow("tree 751") << 1 << 751 - 2655 << true;
        QTest::newRow("grid exactly 2500") << 1 << 8374 - 2500 << false;
        QTest::newRow("right button") << 2 << 100 << false;
    }
    void verticalBar() {
        QFETCH(int, button);
        QFETCH(int, d);
        QFETCH(bool, moves);
        MainFormLayout l = Loaded();
        l.SetFormSize(6, 240, 240, DesignWidths(), {});
        const MainFormLayout before = l;
        QCOMPARE(l.MoveVerticalSep(button, d), moves);
        // A refused move is expected to shift by 0, so the same comparisons also prove that
        // nothing moved.
        const int shift = moves ? d : 0;
        QCOMPARE(l.VerticalSep.left, before.VerticalSep.left + shift);
        QCOMPARE(l.TeamTree.width, before.TeamTree.width + shift);
        QCOMPARE(l.MainGrid.left, before.MainGrid.left + shift);
        // The grid gives up on the left what the tree gains, which keeps its right edge and the
        // window width unchanged.
        QCOMPARE(l.MainGrid.width, before.MainGrid.width - shift);
        QCOMPARE(l.PlayerDataGrid.left, before.PlayerDataGrid.left + shift);
        QCOMPARE(l.lblPlayer.left, before.lblPlayer.left + shift);
        QCOMPARE(l.HorizontalSep.width, before.HorizontalSep.width - shift);
        QCOMPARE(l.windowWidth, before.windowWidth);
    }

    // The dragged tree width outlasts the next SetFormSize, while the grid returns to 8374. The
    // window therefore grows from 11724 to 12324.
    void verticalDragWidensNextLayout() {
        MainFormLayout l = Loaded();
        l.SetFormSize(6, 240, 240, DesignWidths(), {});
        const int width = l.windowWidth;
        QVERIFY(l.MoveVerticalSep(1, 600));
        l.SetFormSize(6, 240, 240, DesignWidths(), {});
        QCOMPARE(l.windowWidth, width + 600);
        QCOMPARE(l.MainGrid.width, 8374);
        QCOMPARE(l.TeamTree.width, 2655 + 600);
    }

    // Unlike the tree width, the split between the grids is worked out afresh: 1980 and 1580 after
    // the drag, then 1780 each again.
    void horizontalDragLastsUntilNextLayout() {
        MainFormLayout l = Loaded();
        l.SetFormSize(6, 240, 240, DesignWidths(), {});
        const MainFormLayout laidOut = l;
        QVERIFY(l.MoveHorizontalSep(1, 200));
        l.SetFormSize(6, 240, 240, DesignWidths(), {});
        QCOMPARE(l.MainGrid, laidOut.MainGrid);
        QCOMPARE(l.PlayerDataGrid, laidOut.PlayerDataGrid);
    }
};

// The layout is plain arithmetic on integers, so the tests run without a GUI application or a
// display.
QTEST_GUILESS_MAIN(TstFormLayout)
#include "tst_formlayout.moc"
