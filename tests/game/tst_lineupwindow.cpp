// The line-up window driven as a coach drives it: presses, moves and
// releases at twip-exact points of the field, the grid's pop-up, periods and
// copies, the close question, and what the window shows.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

#include "chosen.h"
#include "commands/commandregistry.h"
#include "game/captainsdialog.h"
#include "game/lineupdraw.h"
#include "game/lineupfieldwidget.h"
#include "game/lineupwindow.h"
#include "game/qtlineupcommands.h"
#include "gamedata.h"
#include "injectfailure.h"
#include "placedonscreen.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

namespace {

// A mouse event at a point given in fractions of a pixel, so that a point
// of the field can be hit to the twip.
void mouse(QWidget* w, QEvent::Type type, const QPointF& local, Qt::MouseButton button,
           Qt::MouseButtons held) {
    QMouseEvent e(type, local, w->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QPointF twips(LineupWindow* w, double x, double y) {
    return w->MainField->fromTwips({x, y});
}

QPointF cellCentre(LineupWindow* w, int row, int col) {
    return QRectF(w->PlayerGrid->visualRect(w->PlayerGrid->model()->index(row, col))).center();
}

void pressName(LineupWindow* w, qint16 player, Qt::MouseButton button = Qt::LeftButton) {
    mouse(w->PlayerGrid->viewport(), QEvent::MouseButtonPress,
          cellCentre(w, w->gridRowOf(player), 0), button, button);
}

// A player dragged from his name onto the field, let go at (x, y) twips.
void dragFromGrid(LineupWindow* w, qint16 player, double x, double y) {
    pressName(w, player);
    mouse(w->MainField, QEvent::MouseMove, twips(w, x - 300, y - 300), Qt::NoButton,
          Qt::LeftButton);
    mouse(w->MainField, QEvent::MouseMove, twips(w, x, y), Qt::NoButton, Qt::LeftButton);
    mouse(w->MainField, QEvent::MouseButtonRelease, twips(w, x, y), Qt::LeftButton, Qt::NoButton);
}

// The icon of a placed player pressed, then let go at a point of `target`.
void dragIcon(LineupWindow* w, qint16 player, QWidget* target, const QPointF& local) {
    const LineupPlacement& r = w->model().placement(w->model().currentPeriod(), player);
    const QPointF on = twips(w, r.XPos + 270, r.YPos + 270);
    mouse(w->MainField, QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
    mouse(target, QEvent::MouseMove, local, Qt::NoButton, Qt::LeftButton);
    mouse(target, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
}

QString cell(LineupWindow* w, int row, int col) {
    return w->PlayerGrid->item(row, col)->text();
}

int setupRowCount(int teamNo, int gameNo) {
    QSqlQuery q =
        Exec("SELECT COUNT(*) FROM GameSetup WHERE TeamNo = ? AND GameNo = ?", {teamNo, gameNo});
    q.next();
    return q.value(0).toInt();
}

}  // namespace

class TstLineupWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ScopedScriptedPrompts> prompts;

    LineupWindow* open(OpenedFor g = test::Game3Chosen()) {
        LineupWindow* w = LineupWindow::Open(g);
        if (w) w->resize(w->sizeHint());
        return w;
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        prompts = std::make_unique<ScopedScriptedPrompts>();
        Fixture::standard();
    }
    void cleanup() {
        if (LineupWindow* w = LineupWindow::existing()) {
            w->model().setDirty(false);
            delete w;
        }
        ClearOpeners();
        prompts.reset();
        db.reset();
    }

    // Opening lists the players, saves at once and leaves the window clean;
    // showing it again only brings it forward.
    void opening() {
        LineupWindow* w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Lineup for Lions"));
        QVERIFY(!w->SaveBtn->isEnabled());
        QCOMPARE(w->PlayerGrid->rowCount(), 8);
        QCOMPARE(cell(w, 0, 0), QString("Garcia, Ana"));
        QCOMPARE(cell(w, 7, 0), QString("Totals"));
        QCOMPARE(cell(w, 5, LineupWindow::PtCol), QString("42%"));
        QCOMPARE(cell(w, 5, LineupWindow::QpCol), QString("0"));
        QSqlQuery q = Exec("SELECT COUNT(*) FROM GameStat WHERE TeamNo = 1 AND GameNo = 3");
        q.next();
        QCOMPARE(q.value(0).toInt(), 6);
        for (int k = 1; k <= 4; ++k) QVERIFY(!w->CopyFromQ[k]->isEnabled());
        QVERIFY(!w->GameGameNotes->isEnabled());
        QVERIFY(!w->GamePrintStatSheet->isEnabled());
        QVERIFY(w->GamePreviewLineup->isEnabled());
        QCOMPARE(LineupWindow::Open(test::Game3Chosen()), w);
        QVERIFY(prompts->asked.isEmpty());
    }

    // The notes and the stat sheet switch on when their openers are
    // registered, and get the window's own game and the preview flag.
    void openersSwitchEntriesOn() {
        OpenedFor notesFor;
        QWidget* notesOver = nullptr;
        bool previewed = false;
        RegisterOpener(Effect::GameNotes, [&](const CommandCall& c) {
            notesFor = c.selection;
            notesOver = c.parent;
        });
        RegisterOpener(Effect::PrintStatSheet,
                       [&](const CommandCall& c) { previewed = c.command.preview; });
        OpenedFor chosen = test::Game3Chosen();
        LineupWindow* w = open(chosen);
        QVERIFY(w->GameGameNotes->isEnabled() && w->GamePreviewStatSheet->isEnabled());
        chosen.GameNo = 2;  // the coach has chosen another game
        w->GameGameNotes->trigger();
        QCOMPARE(notesFor.GameNo, qint16(3));
        QCOMPARE(notesFor.TeamNo, qint16(1));
        QCOMPARE(notesOver, w);
        w->GamePreviewStatSheet->trigger();
        QVERIFY(previewed);
        w->GamePrintStatSheet->trigger();
        QVERIFY(!previewed);
    }

    // A two-period team shows two thumbnails and two period columns.
    void twoPeriodTeam() {
        Fixture::game(2, 1, 1, QDate(2026, 9, 6));
        OpenedFor on = test::Chosen(2, 1);
        on.Team.Periods = 2;
        on.Team.NumberOfPlayers = 11;
        LineupWindow* w = open(on);
        QVERIFY(w);
        QVERIFY(!w->Qtr1Pic[3]->isVisibleTo(w) && !w->Qtr1Pic[4]->isVisibleTo(w));
        QVERIFY(w->Qtr1Pic[2]->isVisibleTo(w));
        QVERIFY(w->PlayerGrid->isColumnHidden(3) && !w->PlayerGrid->isColumnHidden(2));
        QCOMPARE(
            test::value("GameStat", {{"TeamNo", 2}, {"GameNo", 1}, {"PlayerNo", 1}}, "QtrAvailable")
                .toString(),
            QString("1;1"));
    }

    // Stored data the window cannot show: one report, the rest opens.
    void badDataReportedOnce() {
        Fixture::stat(1, 3, 1, {{"QtrAvailable", "1;0;1;1;1"}, {"Opponent", 2}});
        Fixture::row("GameSetup", {{"TeamNo", 1},
                                   {"GameNo", 3},
                                   {"PlayerNo", 2},
                                   {"QtrNo", 1},
                                   {"PlaceNo", 0},
                                   {"XPos", 302},
                                   {"YPos", 145}});
        Fixture::row("GameSetup", {{"TeamNo", 1},
                                   {"GameNo", 3},
                                   {"PlayerNo", 3},
                                   {"QtrNo", 1},
                                   {"PlaceNo", 4},
                                   {"XPos", 874},
                                   {"YPos", 145}});
        LineupWindow* w = open();
        QVERIFY(w);
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->lastTitle(), QString("Game Lineup"));
        QCOMPARE(prompts->asked.last().icon, MsgIcon::Warning);
        QVERIFY(prompts->lastText().contains("Smith, John"));
        QVERIFY(prompts->lastText().contains("Garcia, Ana"));
        QVERIFY(w->model().isPlaced(1, 3));
        QCOMPARE(cell(w, w->gridRowOf(3), 1), QString("X"));
        QCOMPARE(w->PlayerGrid->item(w->gridRowOf(1), 2)->background().color(), QColor(Qt::yellow));
    }

    // Refused openings write nothing and say why.
    void refusedOpening() {
        OpenedFor g = test::Game3Chosen();
        g.Team.Periods = 6;
        QVERIFY(!open(g));
        QCOMPARE(prompts->lastTitle(), QString("Game Lineup"));
        QVERIFY(prompts->lastText().startsWith("This team plays 6 periods a game."));
        QVERIFY(!LineupWindow::existing());
        QSqlQuery q = Exec("SELECT COUNT(*) FROM GameStat WHERE TeamNo = 1 AND GameNo = 3");
        q.next();
        QCOMPARE(q.value(0).toInt(), 0);
    }

    void dragSnaps_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("xPos");
        QTest::addColumn<int>("yPos");
        QTest::newRow("X 286") << 286.0 << 830.0 << -270 << 560;
        QTest::newRow("X 858") << 858.0 << 207.0 << 874 << -270;
        QTest::newRow("right edge") << 3434.0 << 5984.0 << 3162 << 5540;
    }
    void dragSnaps() {
        LineupWindow* w = open();
        QTest::mouseClick(w->Qtr1Pic[1], Qt::LeftButton);
        QCOMPARE(w->model().currentPeriod(), 1);
        QCOMPARE(w->CurrentQtr->text(), QString("Period 1"));
        QFETCH(double, x);
        QFETCH(double, y);
        dragFromGrid(w, 1, x, y);
        const LineupPlacement& r = w->model().placement(1, 1);
        QCOMPARE(int(r.PlaceNo), 1);
        QFETCH(int, xPos);
        QCOMPARE(int(r.XPos), xPos);
        QFETCH(int, yPos);
        QCOMPARE(int(r.YPos), yPos);
        const int row = w->gridRowOf(1);
        QCOMPARE(cell(w, row, 1), QString("X"));
        QCOMPARE(cell(w, row, LineupWindow::QpCol), QString("1"));
        QCOMPARE(cell(w, row, LineupWindow::PtCol), QString("50%"));  // 6 of 12
        QCOMPARE(cell(w, w->totalsRow(), 1), QString("1"));
        QVERIFY(w->SaveBtn->isEnabled());
        QVERIFY(w->windowTitle().endsWith(" (Dirty)"));
    }

    // The team's limit of players on the field, and its message.
    void placementLimit() {
        OpenedFor g = test::Game3Chosen();
        g.Team.NumberOfPlayers = 2;
        LineupWindow* w = open(g);
        w->Qtr1Pic_Click(2);
        dragFromGrid(w, 1, 600, 600);
        dragFromGrid(w, 2, 1800, 600);
        QVERIFY(prompts->asked.isEmpty());
        dragFromGrid(w, 3, 1200, 2000);
        QCOMPARE(prompts->lastTitle(), QString("Player Placement"));
        QCOMPARE(prompts->lastText(), QString("All players have been placed."));
        QCOMPARE(prompts->asked.last().icon, MsgIcon::Information);
        QVERIFY(!w->model().isPlaced(2, 3));
        QCOMPARE(cell(w, w->totalsRow(), 2), QString("2"));
    }

    // Moving an icon within the period, dropping it on the grid, and letting
    // it go anywhere else.
    void iconMovesAndRemoval() {
        LineupWindow* w = open();
        w->Qtr1Pic_Click(1);
        dragFromGrid(w, 4, 600, 600);
        dragFromGrid(w, 5, 1800, 600);
        const int row = w->gridRowOf(4);
        // Within the period: a new spot, same counts.
        dragIcon(w, 4, w->MainField, twips(w, 2400, 3000));
        QCOMPARE(int(w->model().placement(1, 4).XPos), 2018);
        QCOMPARE(int(w->model().placement(1, 4).YPos), 2635);
        QCOMPARE(int(w->model().placement(1, 4).PlaceNo), 1);
        QCOMPARE(cell(w, row, LineupWindow::QpCol), QString("1"));
        QCOMPARE(cell(w, w->totalsRow(), 1), QString("2"));
        QCOMPARE(w->MainField->hiddenPlace(), 0);
        // Let go on another icon: nothing happens.
        dragIcon(w, 4, w->MainField, twips(w, 1800 + 10, 600 + 10));
        QCOMPARE(int(w->model().placement(1, 4).XPos), 2018);
        // A name dragged onto an icon is not dropped on the field.
        dragFromGrid(w, 6, 1800 + 10, 600 + 10);
        QVERIFY(!w->model().isPlaced(1, 6));
        // Let go off the field and off the grid: the icon goes back.
        dragIcon(w, 4, w->MainField, QPointF(-40, 30));
        QVERIFY(w->model().isPlaced(1, 4));
        QCOMPARE(int(w->model().placement(1, 4).XPos), 2018);
        QCOMPARE(w->MainField->hiddenPlace(), 0);
        // Dropped on the grid: he is off the period.
        dragIcon(w, 4, w->PlayerGrid->viewport(), cellCentre(w, 2, 3));
        QVERIFY(!w->model().isPlaced(1, 4));
        QCOMPARE(cell(w, row, 1), QString());
        QCOMPARE(cell(w, row, LineupWindow::QpCol), QString("0"));
        QCOMPARE(cell(w, w->totalsRow(), 1), QString("1"));
        QCOMPARE(w->model().playerAt(1, 1), qint16(0));
    }

    void pressNotes_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<bool>("unavailable");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<QString>("note");
        QTest::newRow("no period") << 0 << false << false << "No Period Selected";
        QTest::newRow("not available") << 2 << true << false << "Player Not Available";
        QTest::newRow("already selected") << 2 << false << true << "Player already selected";
    }
    // The red note shows while the button is held, and goes on release.
    void pressNotes() {
        LineupWindow* w = open();
        QFETCH(int, period);
        if (period) w->Qtr1Pic_Click(period);
        QFETCH(bool, placed);
        if (placed) dragFromGrid(w, 2, 1200, 1200);
        QFETCH(bool, unavailable);
        if (unavailable) w->model().setAvailable(2, {2}, false);
        pressName(w, 2);
        QFETCH(QString, note);
        QCOMPARE(w->PlayerGridNote->text(), note);
        mouse(w->PlayerGrid->viewport(), QEvent::MouseButtonRelease,
              cellCentre(w, w->gridRowOf(2), 0), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(w->PlayerGridNote->text(), QString());
    }

    // A drag onto the field before a period is shown places nobody and
    // says what to do; a plain click on the name asks nothing.
    void dragBeforeAPeriodSaysChooseOne() {
        LineupWindow* w = open();
        QCOMPARE(w->model().currentPeriod(), 0);
        dragFromGrid(w, 2, 1200, 1200);
        QVERIFY(!w->model().isPlaced(1, 2));
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].title, QString("No Period Selected"));
        QVERIFY2(prompts->asked[0].text.startsWith("Choose a period first"),
                 qPrintable(prompts->asked[0].text));
        pressName(w, 2);
        mouse(w->PlayerGrid->viewport(), QEvent::MouseButtonRelease,
              cellCentre(w, w->gridRowOf(2), 0), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(prompts->asked.size(), 1);
        // With a period shown, the same drag places him.
        w->Qtr1Pic_Click(1);
        dragFromGrid(w, 2, 1200, 1200);
        QVERIFY(w->model().isPlaced(1, 2));
        QCOMPARE(prompts->asked.size(), 1);
    }

    // A player not available in the period shown, dragged onto the field:
    // not placed, and the coach is told why. A plain click on the name asks
    // nothing.
    void notAvailableDragSaysWhy() {
        LineupWindow* w = open();
        w->Qtr1Pic_Click(2);
        w->model().setAvailable(2, {2}, false);
        const QString name = cell(w, w->gridRowOf(2), 0);
        dragFromGrid(w, 2, 1200, 1200);
        QVERIFY(!w->model().isPlaced(2, 2));
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].title, QString("Player Not Available"));
        QVERIFY2(prompts->asked[0].text.startsWith(
                     name + " is marked NOT available for period 2, so cannot be placed"),
                 qPrintable(prompts->asked[0].text));
        QCOMPARE(w->PlayerGridNote->text(), QString());
        pressName(w, 2);
        mouse(w->PlayerGrid->viewport(), QEvent::MouseButtonRelease,
              cellCentre(w, w->gridRowOf(2), 0), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(prompts->asked.size(), 1);
        // Available again: the same drag places the player.
        w->model().setAvailable(2, {2}, true);
        dragFromGrid(w, 2, 1200, 1200);
        QVERIFY(w->model().isPlaced(2, 2));
        QCOMPARE(prompts->asked.size(), 1);
        // Names by the touch lines and the goal line, as the coach sees them.
        dragFromGrid(w, 3, 60, 3000);
        dragFromGrid(w, 4, 3380, 5900);
        dragFromGrid(w, 5, 3380, 1500);
        QApplication::processEvents();
        QVERIFY(w->MainField->grab().save(test::ShotsDir("game") + "lineup-edge-names.png"));
        QVERIFY(w->grab().save(test::ShotsDir("game") + "lineup-window.png"));
    }

    // A name under an icon by a touch line or the goal line stays whole on
    // the field, backing included, and clear of its icon.
    void namesStayOnTheField_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("left touch line") << "Garcia-Fernandez, Anabel" << 16 << 1800;
        QTest::newRow("right touch line")
            << "Garcia-Fernandez, Anabel" << lineup::FieldWidth - lineup::IconSize - 16 << 1800;
        QTest::newRow("goal line, corner")
            << "Okonkwo-Whitfield, Maximilian" << lineup::FieldWidth - lineup::IconSize
            << lineup::FieldHeight - lineup::IconSize;
        QTest::newRow("top left corner") << "Lee, Jo" << 0 << 0;
        QTest::newRow("wider than the field")
            << QString("Wolfeschlegelsteinhausenbergerdorff, Hubert Blaine Charles") << 1400
            << 2000;
    }
    void namesStayOnTheField() {
        QFETCH(QString, name);
        QFETCH(int, x);
        QFETCH(int, y);
        const QRectF r = LineupLabelRect(name, qint16(x), qint16(y));
        const QRectF backing = r.adjusted(-lineup::LabelMargin, 0, lineup::LabelMargin, 0);
        QVERIFY2(LineupSurfaceRect(LineupSurface::Field).contains(backing),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(backing.x())
                                .arg(backing.y())
                                .arg(backing.width())
                                .arg(backing.height())));
        QVERIFY(!r.intersects(LineupIconRect(qint16(x), qint16(y))));
        QVERIFY(r.width() > 0);
    }

    // The pop-up: which entries a cell offers, and none on the empty and
    // Totals rows.
    void popupEntries() {
        Exec("UPDATE GameStat SET Captain = 1 WHERE TeamNo = 1 AND GameNo = 2 AND PlayerNo = 2");
        Fixture::stat(1, 3, 2, {{"Captain", true}, {"Opponent", 2}});
        LineupWindow* w = open();
        const int row = w->gridRowOf(2);
        mouse(w->PlayerGrid->viewport(), QEvent::MouseButtonPress, cellCentre(w, row, 2),
              Qt::RightButton, Qt::RightButton);
        QVERIFY(w->playerMenu->isVisible());
        QVERIFY(w->availableAction->isEnabled() && w->notAvailableAction->isEnabled() &&
                !w->captainAction->isEnabled());
        QVERIFY(w->historyAction->isEnabled());
        w->playerMenu->hide();
        mouse(w->PlayerGrid->viewport(), QEvent::MouseButtonPress, cellCentre(w, row, 0),
              Qt::RightButton, Qt::RightButton);
        QVERIFY(w->captainAction->isEnabled() && !w->availableAction->isEnabled());
        QCOMPARE(w->captainAction->text(), QString("Unmark as Captain"));
        w->playerMenu->hide();
        for (int r : {w->totalsRow() - 1, w->totalsRow()}) {
            mouse(w->PlayerGrid->viewport(), QEvent::MouseButtonPress, cellCentre(w, r, 1),
                  Qt::RightButton, Qt::RightButton);
            QVERIFY(!w->playerMenu->isVisible());
        }
    }

    // NOT available on periods 2 to 4 of a player placed in 1 and 3.
    void notAvailableOnARange() {
        LineupWindow* w = open();
        w->Qtr1Pic_Click(1);
        dragFromGrid(w, 4, 600, 600);
        w->Qtr1Pic_Click(3);
        dragFromGrid(w, 4, 600, 600);
        w->model().setDirty(false);
        const int row = w->gridRowOf(4);
        w->PlayerGrid->setCurrentCell(row, 2);
        w->PlayerGrid->setRangeSelected(QTableWidgetSelectionRange(row, 2, row, 4), true);
        w->notAvailableAction->trigger();
        QCOMPARE(
            test::value("GameStat", {{"TeamNo", 1}, {"GameNo", 3}, {"PlayerNo", 4}}, "QtrAvailable")
                .toString(),
            QString("1;0;0;0"));
        QCOMPARE(cell(w, row, 1), QString("X"));
        QCOMPARE(cell(w, row, 3), QString());
        QCOMPARE(cell(w, row, LineupWindow::QpCol), QString("1"));
        for (int c = 2; c <= 4; ++c)
            QCOMPARE(w->PlayerGrid->item(row, c)->background().color(), QColor(Qt::yellow));
        QCOMPARE(w->PlayerGrid->item(row, 1)->background().style(), Qt::NoBrush);
        QVERIFY(w->model().dirty());
        // Available again on period 3 only.
        w->PlayerGrid->clearSelection();
        w->PlayerGrid->setCurrentCell(row, 3);
        w->availableAction->trigger();
        QCOMPARE(
            test::value("GameStat", {{"TeamNo", 1}, {"GameNo", 3}, {"PlayerNo", 4}}, "QtrAvailable")
                .toString(),
            QString("1;0;1;0"));
        QCOMPARE(w->PlayerGrid->item(row, 3)->background().style(), Qt::NoBrush);
    }

    void captainAndHistory() {
        LineupWindow* w = open();
        const int row = w->gridRowOf(3);
        w->PlayerGrid->setCurrentCell(row, LineupWindow::PtCol);
        w->captainAction->trigger();
        QCOMPARE(cell(w, row, 0), QString("*O'Brien, Liam"));
        QVERIFY(!w->SaveBtn->isEnabled());
        QCOMPARE(w->PlayerGrid->currentColumn(), 0);
        QVERIFY(test::value("GameStat", {{"TeamNo", 1}, {"GameNo", 3}, {"PlayerNo", 3}}, "Captain")
                    .toBool());
        w->captainAction->trigger();
        QCOMPARE(cell(w, row, 0), QString("O'Brien, Liam"));
        QVERIFY(!test::value("GameStat", {{"TeamNo", 1}, {"GameNo", 3}, {"PlayerNo", 3}}, "Captain")
                     .toBool());
        w->historyAction->trigger();
        QCOMPARE(prompts->lastTitle(), QString("Play Time History for: O'Brien, Liam"));
        QCOMPARE(prompts->lastText(), QString("3-2-0"));
        QCOMPARE(prompts->asked.last().icon, MsgIcon::None);
    }

    // Copy needs a period shown; the entry of the period shown is off.
    void copyMenu() {
        LineupWindow* w = open();
        w->CopyFromQ_Click(1);  // nothing shown: nothing happens
        QVERIFY(!w->model().dirty());
        w->Qtr1Pic_Click(1);
        dragFromGrid(w, 1, 600, 600);
        dragFromGrid(w, 2, 1800, 2000);
        w->Qtr1Pic_Click(2);
        QVERIFY(!w->CopyFromQ[2]->isEnabled());
        QVERIFY(w->CopyFromQ[1]->isEnabled() && w->CopyFromQ[3]->isEnabled() &&
                w->CopyFromQ[4]->isEnabled());
        // A click on a marker of a thumbnail does not choose its period.
        const LineupPlacement& m1 = w->model().placement(1, 1);
        QTest::mouseClick(w->Qtr1Pic[1], Qt::LeftButton, {},
                          w->Qtr1Pic[1]
                              ->fromTwips({MarkerPos(m1.XPos) + 150.0, MarkerPos(m1.YPos) + 150.0})
                              .toPoint());
        QCOMPARE(w->model().currentPeriod(), 2);
        w->CopyFromQ[1]->trigger();
        QCOMPARE(int(w->model().placement(2, 2).XPos), int(w->model().placement(1, 2).XPos));
        QCOMPARE(int(w->model().placement(2, 2).YPos), int(w->model().placement(1, 2).YPos));
        QCOMPARE(cell(w, w->gridRowOf(2), LineupWindow::QpCol), QString("2"));
        QCOMPARE(cell(w, w->totalsRow(), 2), QString("2"));
    }

    // The entries name the period they copy from. A copy that would take
    // players off the period shown (replacing them, or emptying it from an
    // empty period) asks first; No leaves everything as it was.
    void copyAsksBeforeTakingPlayersOff_data() {
        QTest::addColumn<int>("source");  // 1 holds two players, 3 none
        QTest::addColumn<int>("shownPlayers");
        QTest::addColumn<QString>("question");  // empty: none asked
        QTest::addColumn<MsgAnswer>("answer");
        const QString empties =
            "The 3rd Period has no players on the field. Copying it takes the 2 players of the "
            "2nd Period off the field.\r\rDo you want to copy the 3rd Period into the 2nd "
            "Period?";
        const QString replaces =
            "The 2nd Period already has 1 player on the field. Copying from the 1st Period "
            "replaces them.\r\rDo you want to copy the 1st Period into the 2nd Period?";
        QTest::newRow("into an empty period") << 1 << 0 << QString() << MsgAnswer::Yes;
        QTest::newRow("empty into empty") << 3 << 0 << QString() << MsgAnswer::Yes;
        QTest::newRow("from an empty period, no") << 3 << 2 << empties << MsgAnswer::No;
        QTest::newRow("from an empty period, yes") << 3 << 2 << empties << MsgAnswer::Yes;
        QTest::newRow("replacing, no") << 1 << 1 << replaces << MsgAnswer::No;
        QTest::newRow("replacing, yes") << 1 << 1 << replaces << MsgAnswer::Yes;
    }
    void copyAsksBeforeTakingPlayersOff() {
        QFETCH(int, source);
        QFETCH(int, shownPlayers);
        QFETCH(QString, question);
        QFETCH(MsgAnswer, answer);
        LineupWindow* w = open();
        for (int q = 1; q <= 4; ++q)
            QCOMPARE(w->CopyFromQ[q]->text(),
                     QString("Copy from %1").arg(LineupWindow::periodName(q)));
        QCOMPARE(w->CopyFromQ[2]->text(), QString("Copy from 2nd Period"));
        if (shownPlayers == 0 && source == 1) {
            w->Qtr1Pic_Click(3);
            w->CopyMnu->popup(w->mapToGlobal(QPoint(40, 20)));
            QVERIFY(QTest::qWaitForWindowExposed(w->CopyMnu));
            w->CopyMnu->grab().save(test::ShotsDir("lineup") + "copy-menu.png");
            w->CopyMnu->hide();
        }
        w->Qtr1Pic_Click(1);
        dragFromGrid(w, 1, 600, 600);
        dragFromGrid(w, 2, 1800, 2000);
        w->Qtr1Pic_Click(2);
        const qint16 onTwo[] = {3, 4};
        for (int i = 0; i < shownPlayers; ++i) dragFromGrid(w, onTwo[i], 900 + 900 * i, 1200);
        QCOMPARE(w->model().total(2), shownPlayers);
        if (!question.isEmpty()) prompts->answer(answer);
        w->CopyFromQ[source]->trigger();
        QCOMPARE(prompts->asked.size(), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty()) {
            QCOMPARE(prompts->lastTitle(), QString("Copy Period"));
            QCOMPARE(prompts->lastText(), question);
            QCOMPARE(prompts->asked.last().buttons, MsgButtons::YesNo);
            QCOMPARE(prompts->asked.last().defaultButton, MsgDefault::No);
        }
        const bool copied = question.isEmpty() || answer == MsgAnswer::Yes;
        QCOMPARE(w->model().total(2), copied ? w->model().total(source) : shownPlayers);
        for (qint16 p : {1, 2}) QCOMPARE(w->model().isPlaced(2, p), copied && source == 1);
        for (int i = 0; i < shownPlayers; ++i) QCOMPARE(w->model().isPlaced(2, onTwo[i]), !copied);
        QCOMPARE(cell(w, w->totalsRow(), 2), QString::number(w->model().total(2)));
    }

    void closing_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rows");
        QTest::newRow("clean: no question") << false << -1 << 0;
        QTest::newRow("edited, No") << true << int(MsgAnswer::No) << 0;
        QTest::newRow("edited, Yes") << true << int(MsgAnswer::Yes) << 1;
    }
    void closing() {
        LineupWindow* w = open();
        QFETCH(int, answer);
        QFETCH(bool, edit);
        if (edit) {
            w->Qtr1Pic_Click(1);
            dragFromGrid(w, 1, 600, 600);
        }
        if (answer >= 0) prompts->answer(MsgAnswer(answer));
        QPointer<LineupWindow> alive(w);
        QVERIFY(w->close());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        QCOMPARE(prompts->asked.size(), answer >= 0 ? 1 : 0);
        if (answer >= 0) {
            QCOMPARE(prompts->lastText(), QString("Data has been change, do you want to save it?"));
            QCOMPARE(prompts->lastTitle(), QString("Corvane"));
            QCOMPARE(prompts->asked.last().buttons, MsgButtons::YesNo);
        }
        QFETCH(int, rows);
        QCOMPARE(setupRowCount(1, 3), rows);
    }

    // A save that fails is reported once and leaves the window open, edited,
    // with the old rows in the database.
    void failedSave() {
        LineupWindow* w = open();
        w->Qtr1Pic_Click(1);
        dragFromGrid(w, 1, 600, 600);
        w->SaveBtn->click();
        QCOMPARE(setupRowCount(1, 3), 1);
        Exec(
            "CREATE TRIGGER Injected BEFORE INSERT ON GameSetup WHEN NEW.PlayerNo = 2 "
            "BEGIN SELECT RAISE(ABORT, 'injected'); END");
        dragFromGrid(w, 2, 1800, 600);
        prompts->clear();
        w->SaveBtn->click();
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked.first().icon, MsgIcon::Critical);
        QVERIFY(w->SaveBtn->isEnabled());
        QCOMPARE(setupRowCount(1, 3), 1);
        // Closing asks; Yes fails again and the window stays with the line-up.
        prompts->clear();
        prompts->answer(MsgAnswer::Yes);
        QVERIFY(!w->close());
        QVERIFY(w->model().isPlaced(1, 2));
    }

    // Every kind of failure while saving: one report under the save's name,
    // the window still edited, the old rows in place; then the save goes
    // through.
    void injectedFailures_data() { CORVANE_INJECTED_ROWS(); }
    void injectedFailures() {
        QFETCH(test::Injected, injected);
        LineupWindow* w = open();
        w->Qtr1Pic_Click(1);
        dragFromGrid(w, 1, 600, 600);
        w->SaveBtn->click();
        QCOMPARE(setupRowCount(1, 3), 1);
        dragFromGrid(w, 2, 1800, 600);
        prompts->clear();
        {
            test::InjectedFailure failure(injected, "GameSetup", "INSERT");
            w->SaveBtn->click();
        }
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked.first().icon, MsgIcon::Critical);
        QVERIFY(w->SaveBtn->isEnabled());
        QCOMPARE(setupRowCount(1, 3), 1);
        QCOMPARE(
            test::value("GameStat", {{"TeamNo", 1}, {"GameNo", 3}, {"PlayerNo", 2}}, "QtrPlayed")
                .toInt(),
            0);
        w->SaveBtn->click();
        QVERIFY(!w->SaveBtn->isEnabled());
        QCOMPARE(setupRowCount(1, 3), 2);
    }

    // Opened on game 3 of team 1, the coach clicks team 2: the window still
    // saves game 3 of team 1, and nothing of team 2.
    void boundToItsGame() {
        Fixture::game(2, 3, 1, QDate(2026, 9, 20));
        OpenedFor chosen = test::Game3Chosen();
        LineupWindow* w = open(chosen);
        chosen = test::Chosen(2, 3);
        chosen.OpponentNo = 1;
        chosen.Team.Periods = 2;
        w->Qtr1Pic_Click(1);
        dragFromGrid(w, 1, 600, 600);
        w->SaveBtn->click();
        QCOMPARE(setupRowCount(1, 3), 1);
        QCOMPARE(setupRowCount(2, 3), 0);
        QSqlQuery q = Exec("SELECT COUNT(*) FROM GameStat WHERE TeamNo = 2");
        q.next();
        QCOMPARE(q.value(0).toInt(), 0);
        QCOMPARE(
            test::value("GameStat", {{"TeamNo", 1}, {"GameNo", 3}, {"PlayerNo", 1}}, "QtrPlayed")
                .toInt(),
            1);
    }

    // The commands open the windows through the registry.
    void registeredCommands() {
        RegisterLineupCommands();
        QVERIFY(FindOpener(Effect::Captains));
        const Opener* lineUp = FindOpener(Effect::LineUp);
        QVERIFY(lineUp);
        const Command cmd{Effect::LineUp, Check::GameChosen, false, {}};
        (*lineUp)(CommandCall{cmd, nullptr, test::Game3Chosen()});
        QVERIFY(LineupWindow::existing());
        QCOMPARE(LineupWindow::existing()->model().openedFor().GameNo, qint16(3));
    }

    // A squad of 24: the grid shows 22 and scrolls, the window stays whole.
    void bigSquad() {
        for (int p = 7; p <= 24; ++p)
            Fixture::player(1, p, QString("Player%1").arg(p, 2, 10, QChar('0')), "Kid");
        LineupWindow* w = open();
        QApplication::processEvents();
        QVERIFY(w->PlayerGrid->verticalScrollBar()->maximum() > 0);
        const int rows = w->PlayerGrid->rowViewportPosition(22);
        QVERIFY2(rows > 0 && rows < w->PlayerGrid->viewport()->height(),
                 qPrintable(QString::number(rows)));
        const QString dir = test::ShotsDir("game");
        QVERIFY(w->grab().save(dir + "lineup_bigsquad.png"));
    }

    // The window opens whole on the screen, centred on the main window, also
    // when that stands near an edge of the screen.
    void opensWholeOnTheScreen_data() {
        test::AddMainWindowPlaces();
        QTest::newRow("at the top left") << QRect(0, 0, 300, 200);
    }
    void opensWholeOnTheScreen() {
        QFETCH(QRect, mainWindow);
        test::MainWindowAt main(mainWindow);
        QVERIFY(main.exposed());
        LineupWindow* w = LineupWindow::Open(test::Game3Chosen(), &main);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY2(test::PlacementFault(w, &main).isEmpty(),
                 qPrintable(test::PlacementFault(w, &main)));
        // Its layout's size, as far as the screen has room for it.
        const QRect room = w->screen()->availableGeometry();
        QVERIFY(w->width() >= std::min(w->sizeHint().width(), room.width() - 8));
        QVERIFY(w->height() >= std::min(w->sizeHint().height(), room.height() - 32));
        w->model().setDirty(false);
        delete w;
    }

    // What the coach sees: players in two periods, a player out of two
    // periods, the thumbnails; the field drawn where the model says.
    void looksRight() {
        Fixture::stat(1, 3, 6, {{"QtrAvailable", "1;1;0;0"}, {"Opponent", 2}});
        Exec("UPDATE Player SET Nickname = 'Jo' WHERE TeamNo = 1 AND PlayerNo = 6");
        LineupWindow* w = open();
        w->Qtr1Pic_Click(1);
        const double spots[][2] = {{1716, 700},  {700, 2100},  {2700, 2100},
                                   {1716, 3300}, {1000, 4600}, {2500, 4600}};
        const qint16 order[] = {2, 6, 4, 3, 5, 1};
        for (int i = 0; i < 6; ++i) dragFromGrid(w, order[i], spots[i][0], spots[i][1]);
        w->Qtr1Pic_Click(2);
        for (int i = 0; i < 4; ++i) dragFromGrid(w, order[5 - i], spots[i][0], spots[i][1]);
        pressName(w, 1);  // already on the field: framed, note shown
        QApplication::processEvents();
        const QImage field = w->MainField->grab().toImage();
        const LineupPlacement& r = w->model().placement(2, 1);
        const QColor shirt =
            field.pixelColor(w->MainField->fromTwips({r.XPos + 160.0, r.YPos + 480.0}).toPoint());
        QVERIFY2(shirt.red() > 150 && shirt.green() < 90, qPrintable(shirt.name()));
        const QColor grass = field.pixelColor(w->MainField->fromTwips({200, 1500}).toPoint());
        QVERIFY2(grass.green() > 110 && grass.red() < 90, qPrintable(grass.name()));
        const QImage thumb = w->Qtr1Pic[1]->grab().toImage();
        const LineupPlacement& m = w->model().placement(1, 2);
        const QColor marker =
            thumb.pixelColor(w->Qtr1Pic[1]
                                 ->fromTwips({MarkerPos(m.XPos) + 150.0, MarkerPos(m.YPos) + 230.0})
                                 .toPoint());
        QVERIFY2(marker.red() > 150 && marker.green() < 90, qPrintable(marker.name()));
        const QString dir = test::ShotsDir("game");
        QVERIFY(w->grab().save(dir + "lineup_window.png"));
        QCOMPARE(w->PlayerGrid->item(w->gridRowOf(6), 3)->background().color(), QColor(Qt::yellow));
        QCOMPARE(cell(w, w->gridRowOf(6), 0), QString("Jo"));
    }
};

QTEST_MAIN(TstLineupWindow)
#include "tst_lineupwindow.moc"
