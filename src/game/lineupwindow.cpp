// The line-up window: shows the model of one game and hands it the coach's
// gestures. Drags are made of the window's own mouse events (press, move,
// release on the grid and the field), read wherever they arrive and placed
// by their screen position.
#include "game/lineupwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "foundation/database/dataaccess.h"
#include "foundation/dirtywindow.h"
#include "foundation/mainview.h"
#include "foundation/prompts.h"
#include "foundation/qtplacement.h"
#include "foundation/qtsingleinstance.h"
#include "foundation/trace.h"
#include "game/captainsdialog.h"
#include "game/lineupfieldwidget.h"
#include "version.h"

namespace corvane {

namespace {

// Background of a period cell in which the player may not play. refreshRow is its one user, and it
// paints the cell back with an empty brush once the player is available again.
const QColor kUnavailable(Qt::yellow);  // &H0000FFFF

// The trace text for handlers that take a period's number.
QString idx(int i) {
    return TraceParams({{"Index", i}});
}

}  // namespace

LineupWindow* LineupWindow::existing() {
    return SingleInstance<LineupWindow>::existing();
}

// Shows the one line-up window, building and loading it when there is none. `made` is set just
// before the factory hands over a loaded window, so it stays false both when a window was already
// there and when the load was refused. In those two cases w is returned as it came, without the
// warning about stored rows and without the first save.
LineupWindow* LineupWindow::Open(const OpenedFor& game, QWidget* parent) {
    bool made = false;
    LineupWindow* w = SingleInstance<LineupWindow>::showOne(
        [&]() -> LineupWindow* {
            auto* fresh = new LineupWindow(parent);
            QString title, refusal;
            const bool ok = Traced(QStringLiteral("Form_Load"), QString(),
                                   [&] { return fresh->loadGame(game, &title, &refusal); });
            if (!ok) {
                // The load can end false with no text in refusal; then nothing is told here and
                // the window just does not open.
                if (!refusal.isEmpty())
                    MsgBox(refusal, MsgIcon::Critical, MsgButtons::Ok, title, parent);
                // Deleted by hand, because WA_DeleteOnClose acts on a close and this window never
                // gets one.
                delete fresh;
                return nullptr;
            }
            // Whole on the screen, centred on the window it was opened from.
            PlaceOnScreen(fresh, parent);
            made = true;
            return fresh;
        },
        [](LineupWindow*) {});
    if (!made) return w;
    if (!w->model_.problems().isEmpty()) {
        MsgBox(QStringLiteral("Some of this game's stored line-up could not be shown:\n\n") +
                   w->model_.problems().join(QStringLiteral("\n")),
               MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Game Lineup"), w);
    }
    // Opening saves at once: every listed player gets his statistics row.
    // A read-only database is only looked at, and a line-up whose stored
    // rows could not all be shown is saved only when the coach saves it.
    if (!IsReadOnly() && w->model_.problems().isEmpty()) w->GameSave_Click();
    return w;
}

// Builds the widgets with nothing in them; loadGame fills them from the model. Until a period is
// chosen the big field stands at period 0, and presses on it do nothing.
LineupWindow::LineupWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("GameSetup"));
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Game Lineup"));
    buildUi();
    buildMenus();
}

// A window destroyed in the middle of a drag has to take back the closed-hand cursor. Override
// cursors belong to the whole application and stack, so one left behind would stay over every
// other window.
LineupWindow::~LineupWindow() {
    if (drag_ != Drag::None) QApplication::restoreOverrideCursor();
    SingleInstance<LineupWindow>::release(this);
}

// Lays out the thumbnails, the big field and the grid from left to right. The field widgets all
// get a pointer to the same model_, so a change to the model shows after an update() of the
// widgets, with nothing copied into them.
void LineupWindow::buildUi() {
    auto* central = new QWidget(this);
    auto* outer = new QHBoxLayout(central);
    outer->setSpacing(12);

    // The four thumbnails, two by two.
    auto* thumbs = new QGridLayout;
    thumbs->setHorizontalSpacing(8);
    thumbs->setVerticalSpacing(4);
    // All four periods get a label and a thumbnail, whatever the team plays; loadGame hides the
    // surplus ones. The arrays are indexed by period number, so index 0 is left out.
    for (int q = 1; q <= lineup::Periods; ++q) {
        lblQtr[q] = new QLabel(QStringLiteral("Period %1").arg(q), central);
        lblQtr[q]->setObjectName(QStringLiteral("lblQtr%1").arg(q));
        Qtr1Pic[q] = new LineupFieldWidget(LineupSurface::Thumbnail, q, central);
        Qtr1Pic[q]->setObjectName(QStringLiteral("Qtr1Pic%1").arg(q));
        Qtr1Pic[q]->setModel(&model_);
        Qtr1Pic[q]->setCursor(Qt::PointingHandCursor);
        Qtr1Pic[q]->setToolTipSource([this, q](QPointF t) { return thumbTipAt(q, t); });
        // The markers take their own clicks: a click on one chooses nothing.
        connect(Qtr1Pic[q], &LineupFieldWidget::clicked, this, [this](int p, QPointF t) {
            if (thumbTipAt(p, t).isEmpty()) Qtr1Pic_Click(p);
        });
        // Each thumbnail takes two layout rows, its label above its picture. Period 3 gives r = 2
        // / 2 * 2 = 2 and c = 0, so its label is in row 2 and its picture in row 3; period 4 gives
        // the same rows in column 1. Rows 0 to 3 are then in use, and the stretch on row 4 pushes
        // them to the top.
        const int r = (q - 1) / 2 * 2, c = (q - 1) % 2;
        thumbs->addWidget(lblQtr[q], r, c);
        thumbs->addWidget(Qtr1Pic[q], r + 1, c);
    }
    thumbs->setRowStretch(4, 1);
    outer->addLayout(thumbs);

    // The field of the period shown.
    auto* middle = new QVBoxLayout;
    CurrentQtr = new QLabel(central);
    CurrentQtr->setObjectName(QStringLiteral("CurrentQtr"));
    CurrentQtr->setAlignment(Qt::AlignCenter);
    QFont big = CurrentQtr->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    CurrentQtr->setFont(big);
    MainField = new LineupFieldWidget(LineupSurface::Field, 0, central);
    MainField->setObjectName(QStringLiteral("MainField"));
    MainField->setModel(&model_);
    MainField->setToolTipSource([this](QPointF t) { return tipAt(t); });
    // Presses, moves and releases on the field go through eventFilter before the widget sees them.
    MainField->installEventFilter(this);
    middle->addWidget(CurrentQtr);
    middle->addWidget(MainField);
    middle->addStretch(1);
    outer->addLayout(middle);

    // The player grid, its note and the Save button.
    auto* right = new QVBoxLayout;
    PlayerGrid = new QTableWidget(0, Cols, central);
    PlayerGrid->setObjectName(QStringLiteral("PlayerGrid"));
    PlayerGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A run of neighbouring cells can be selected, which is how the coach marks a player for
    // several periods at once; selectedPeriodColumns reads that run.
    PlayerGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    PlayerGrid->verticalHeader()->hide();
    PlayerGrid->horizontalHeader()->setHighlightSections(false);
    PlayerGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    PlayerGrid->setWordWrap(false);
    PlayerGrid->verticalHeader()->setDefaultSectionSize(PlayerGrid->fontMetrics().height() + 6);
    // The filter sits on the viewport because a table's mouse events arrive there and not at the
    // table itself. eventFilter compares with the same object.
    PlayerGrid->viewport()->installEventFilter(this);
    PlayerGrid->setMouseTracking(false);
    PlayerGridNote = new QLabel(central);
    PlayerGridNote->setObjectName(QStringLiteral("PlayerGridNote"));
    PlayerGridNote->setStyleSheet(QStringLiteral("color: red;"));
    // An empty label would take no height, so one line is reserved; otherwise the grid would
    // shrink each time a note appears.
    PlayerGridNote->setMinimumHeight(PlayerGridNote->fontMetrics().height());
    SaveBtn = new QPushButton(QStringLiteral("Save"), central);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    SaveBtn->setEnabled(false);
    connect(SaveBtn, &QPushButton::clicked, this, [this] {
        Traced(QStringLiteral("SaveBtn_Click"), QString(), [&] { GameSave_Click(); });
    });
    right->addWidget(PlayerGrid, 1);
    right->addWidget(PlayerGridNote);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SaveBtn);
    right->addLayout(buttons);
    outer->addLayout(right, 1);

    setCentralWidget(central);
}

// ---- Opening -----------------------------------------------------------------

bool LineupWindow::loadGame(const OpenedFor& game, QString* title, QString* refusal) {
    // Everything below reads the model, so the load comes first. When it fails, title and refusal
    // go back to Open for the message and the widgets stay unfilled.
    if (!model_.load(game, title, refusal)) return false;
    const int periods = model_.periods();
    for (int q = 1; q <= lineup::Periods; ++q) {
        const bool shown = q <= periods;
        Qtr1Pic[q]->setVisible(shown);
        lblQtr[q]->setVisible(shown);
    }
    fillGrid();

    // The caption names the game as the tree does: the game node's text.
    QString name;
    if (MainView* view = TheMainView()) {
        // Game 12 of team 3 gives "12T3", so the node must have the key "G12T3" or "R12T3". A tree
        // standing on some other node is not used for the caption, and the opponent's name then
        // comes from the database.
        const QString suffix = QString::number(game.GameNo) + "T" + QString::number(game.TeamNo);
        const std::optional<TreeNode> node = view->Node();
        if (node && (node->key == "G" + suffix || node->key == "R" + suffix)) name = node->text;
    }
    if (name.isEmpty())
        name = GetDBValue(QStringLiteral("Opponent"),
                          {{"TeamNo", game.TeamNo}, {"OpponentNo", model_.opponentNo()}},
                          QStringLiteral("OpponentName"))
                   .toString();
    setWindowTitle(QStringLiteral("Lineup for ") + name);
    return true;
}

// Builds the grid anew: one row per player in the model's order, an empty row, then Totals. With
// 15 players these are rows 0 to 14, row 15 and row 16. totalsRow counts on this layout, and a
// column number from 1 to 4 is also the period's number.
void LineupWindow::fillGrid() {
    const auto& players = model_.players();
    const int n = int(players.size());
    PlayerGrid->clear();
    PlayerGrid->setRowCount(n + 2);
    PlayerGrid->setColumnCount(Cols);
    PlayerGrid->setHorizontalHeaderLabels({QStringLiteral("Player"), QStringLiteral("Prd1"),
                                           QStringLiteral("Prd2"), QStringLiteral("Prd3"),
                                           QStringLiteral("Prd4"), QStringLiteral("PT"),
                                           QStringLiteral("QP")});
    PlayerGrid->horizontalHeaderItem(NameCol)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QBrush face = palette().button();
    for (int r = 0; r < n + 2; ++r) {
        // The two last rows carry player number 0, which the mouse and menu handlers take as "no
        // player here". The test on r also keeps the index inside the players.
        const qint16 no = r < n ? players[size_t(r)].PlayerNo : 0;
        for (int c = 0; c < Cols; ++c) {
            auto* item = new QTableWidgetItem;
            item->setData(Qt::UserRole, int(no));
            item->setTextAlignment(c == NameCol ? Qt::AlignLeft | Qt::AlignVCenter
                                                : Qt::AlignCenter);
            // Names and Totals are shaded like a heading; row n, the empty one, is left plain.
            if (c == NameCol && r != n) item->setBackground(face);
            PlayerGrid->setItem(r, c, item);
        }
    }
    PlayerGrid->item(n + 1, NameCol)->setText(QStringLiteral("Totals"));
    // The rows can be refreshed only now: refreshRow and refreshTotals write into the cells
    // without testing for them, so every item has to exist.
    for (const auto& p : players) refreshRow(p.PlayerNo);
    refreshTotals();

    // Widths: room for the longest name and for "100%".
    const QFontMetrics fm = PlayerGrid->fontMetrics();
    // The 1000 twips are the least width, as on the printed sheet; a longer name widens the
    // column, with 16 pixels to spare.
    int nameWidth = qRound(1000 / LineupFieldWidget::TwipsPerPixel);
    for (const auto& p : players)
        nameWidth = std::max(nameWidth, fm.horizontalAdvance(model_.nameCell(p.PlayerNo)) + 16);
    PlayerGrid->setColumnWidth(NameCol, nameWidth);
    const int narrow = std::max(qRound(400 / LineupFieldWidget::TwipsPerPixel),
                                fm.horizontalAdvance(QStringLiteral("Prd4")) + 12);
    // Columns of periods the team does not play are hidden rather than left out, so that PT and QP
    // keep their column numbers and period q stays in column q.
    for (int q = 1; q <= lineup::Periods; ++q) {
        PlayerGrid->setColumnWidth(q, narrow);
        PlayerGrid->setColumnHidden(q, q > model_.periods());
    }
    PlayerGrid->setColumnWidth(PtCol, std::max(narrow, fm.horizontalAdvance("100%") + 12));
    PlayerGrid->setColumnWidth(QpCol, narrow);
    // The least width of the grid is the sum of the columns still visible and the frame, so hidden
    // periods make the window narrower.
    int width = PlayerGrid->frameWidth() * 2;
    for (int c = 0; c < Cols; ++c)
        if (!PlayerGrid->isColumnHidden(c)) width += PlayerGrid->columnWidth(c);
    // Up to 25 rows show at once; a longer list scrolls.
    // The heading, the players, the empty row and Totals: up to 22 players
    // show at once, a longer list scrolls.
    const int rowH = PlayerGrid->verticalHeader()->defaultSectionSize();
    // Ten players give 12 rows of height, 22 or more give 24; the 2 stands for the empty row and
    // Totals. Beyond 22 the scroll bar appears, and its width is added below so that it does not
    // cover the last column.
    PlayerGrid->setMinimumHeight(PlayerGrid->horizontalHeader()->sizeHint().height() +
                                 rowH * (std::min(n, 22) + 2) + PlayerGrid->frameWidth() * 2);
    if (n > 22) width += PlayerGrid->verticalScrollBar()->sizeHint().width();
    PlayerGrid->setMinimumWidth(width);
}

// Must agree with the row order of fillGrid: the players, one empty row, then Totals.
int LineupWindow::totalsRow() const {
    return int(model_.players().size()) + 1;
}

// Writes one player's row again from the model. A player without a row is passed over. The totals
// and the drawings are not touched, so a caller that changed who is on the field refreshes those
// as well.
void LineupWindow::refreshRow(qint16 playerNo) {
    const int r = gridRowOf(playerNo);
    if (r < 0) return;
    PlayerGrid->item(r, NameCol)->setText(model_.nameCell(playerNo));
    for (int q = 1; q <= lineup::Periods; ++q) {
        QTableWidgetItem* cell = PlayerGrid->item(r, q);
        cell->setText(model_.isPlaced(q, playerNo) ? QStringLiteral("X") : QString());
        // Yellow is kept to the periods the team plays. The empty brush in the other case matters
        // too: it removes the yellow of a player made available again.
        const bool yellow = q <= model_.periods() && !model_.available(q, playerNo);
        cell->setBackground(yellow ? QBrush(kUnavailable) : QBrush());
    }
    PlayerGrid->item(r, PtCol)->setText(model_.ptText(playerNo));
    PlayerGrid->item(r, QpCol)->setText(model_.qpText(playerNo));
}

// Fills the period columns only; PT and QP have no total and stay empty.
void LineupWindow::refreshTotals() {
    const int t = totalsRow();
    for (int q = 1; q <= lineup::Periods; ++q)
        PlayerGrid->item(t, q)->setText(QString::number(model_.total(q)));
}

// update() only asks for a repaint, so calling this after several changes in a row costs little.
void LineupWindow::refreshDrawings() {
    MainField->update();
    for (int q = 1; q <= lineup::Periods; ++q) Qtr1Pic[q]->update();
}

// Two flags are set: the model's own, which closeEvent asks before it lets the window go, and the
// window's, which goes through SetDirty together with the Save button.
void LineupWindow::markEdited() {
    model_.setDirty(true);
    SetDirty(this, true, SaveBtn);
}

// Highlights a whole row while the name cell stays the current one. The current cell is set first,
// since setting it also changes the selection; the range is selected after that and leaves the
// current cell where it is. A row of -1, for a player not in the grid, changes nothing.
void LineupWindow::selectRow(int row) {
    if (row < 0) return;
    PlayerGrid->setCurrentCell(row, NameCol);
    PlayerGrid->clearSelection();
    PlayerGrid->setRangeSelected(QTableWidgetSelectionRange(row, 0, row, Cols - 1), true);
}

// Gives 0 when no row is current, since item() then finds no cell, and also on the empty row and
// on Totals. The menu commands test for this 0 before they act.
qint16 LineupWindow::currentRowPlayer() const {
    const QTableWidgetItem* item = PlayerGrid->item(PlayerGrid->currentRow(), NameCol);
    return item ? qint16(item->data(Qt::UserRole).toInt()) : 0;
}

// The columns from the current cell to the right end of the selected range that holds it. With the
// current cell in column 2 and columns 2 to 4 selected in its row, the result is 2, 3, 4; with no
// such range it is the current column alone. Ranges elsewhere in the grid do not count.
QList<int> LineupWindow::selectedPeriodColumns() const {
    const int row = PlayerGrid->currentRow();
    const int cur = PlayerGrid->currentColumn();
    int end = cur;
    for (const auto& range : PlayerGrid->selectedRanges())
        if (range.topRow() <= row && row <= range.bottomRow() && range.leftColumn() <= cur &&
            cur <= range.rightColumn())
            end = std::max(end, range.rightColumn());
    QList<int> cols;
    for (int c = cur; c <= end; ++c) cols << c;
    return cols;
}

// From twips on the field to pixels of the field widget, then to pixels of this window.
QPoint LineupWindow::fieldPoint(double x, double y) const {
    return MainField->mapTo(this, MainField->fromTwips(QPointF(x, y))).toPoint();
}

// ---- Saving, deleting, closing -------------------------------------------------

void LineupWindow::GameSave_Click() {
    Traced(QStringLiteral("GameSave_Click"), QString(), [&] {
        // The order matters: a save that throws never reaches SetDirty, so the window still counts
        // as edited and the changes can be saved again.
        model_.save();
        SetDirty(this, false, SaveBtn);
        ShowLineupSaved();
    });
}

void LineupWindow::GameDelete_Click() {
    Traced(QStringLiteral("GameDelete_Click"), QString(), [&] { model_.deleteSetup(); });
}

// The close goes through only if the traced block reaches closing_ = true. Answering No leads
// there too and gives up the changes; leaving the block earlier keeps the window open.
void LineupWindow::closeEvent(QCloseEvent* e) {
    Traced(QStringLiteral("Form_QueryUnload"), TraceParams({{"Cancel", 0}, {"UnloadMode", 0}}),
           [&] {
               if (model_.dirty()) {
                   const MsgAnswer a = MsgBox(
                       QStringLiteral("Data has been change, do you want to save it?"),
                       MsgIcon::Question, MsgButtons::YesNo, QLatin1String(version::Title), this);
                   if (a == MsgAnswer::Yes) {
                       // GameSave_Click returns nothing, so whether it worked is read from the
                       // model's dirty flag afterwards.
                       GameSave_Click();
                       // A save that failed keeps the window and what it holds.
                       if (model_.dirty()) return;
                   }
               }
               closing_ = true;
               ShowLineupSaved();
           });
    if (!closing_) {
        e->ignore();
        return;
    }
    e->accept();
}

// ---- Periods -------------------------------------------------------------------

void LineupWindow::Qtr1Pic_Click(int index) {
    Traced(QStringLiteral("Qtr1Pic_Click"), idx(index), [&] {
        if (index < 1 || index > model_.periods()) return;
        CurrentQtr->setText(lblQtr[index]->text());
        // A period cannot be copied into itself, so its own command is switched off while it is
        // shown.
        for (int q = 1; q <= lineup::Periods; ++q) CopyFromQ[q]->setEnabled(q != index);
        model_.showPeriod(index);
        MainField->setPeriod(index);
        refreshDrawings();
    });
}

// The empty first name lets the period's number serve as the index; a number outside 1 to 4 gives
// an empty text.
QString LineupWindow::periodName(int period) {
    const char* names[] = {"", "1st Period", "2nd Period", "3rd Period", "4th Period"};
    return period >= 1 && period <= lineup::Periods ? QLatin1String(names[period]) : QString();
}

// Copies period `index` into the period shown, which loses the players it had. A current period of
// 0 means that none is chosen yet, so there is nothing to copy into.
void LineupWindow::CopyFromQ_Click(int index) {
    Traced(QStringLiteral("CopyFromQ_Click"), idx(index), [&] {
        const int shown = model_.currentPeriod();
        if (shown == 0 || index < 1 || index > lineup::Periods || index == shown) return;
        // The players of the period shown would go: asked first.
        const int placed = model_.total(shown);
        // An empty target loses nothing and is filled without a question.
        if (placed > 0) {
            const QString players =
                placed == 1 ? QStringLiteral("1 player") : QStringLiteral("%1 players").arg(placed);
            // The texts take their names in different order. With period 2 shown holding 5 players
            // and period 1 chosen, an empty period 1 gives "The 1st Period has no players ...
            // takes the 5 players of the 2nd Period off", while a filled one gives "The 2nd Period
            // already has 5 players ... Copying from the 1st Period".
            const QString what =
                model_.total(index) == 0
                    ? QStringLiteral(
                          "The %1 has no players on the field. Copying it takes the "
                          "%2 of the %3 off the field.")
                          .arg(periodName(index), players, periodName(shown))
                    : QStringLiteral(
                          "The %1 already has %2 on the field. Copying from the %3 "
                          "replaces them.")
                          .arg(periodName(shown), players, periodName(index));
            // arg() binds to the literal and not to the joined text, so the finished sentence in
            // `what` is not searched for place marks again. No is the default answer, as Enter
            // would otherwise throw the placed players away.
            if (MsgBox(what + QStringLiteral("\r\rDo you want to copy the %1 into the %2?")
                                  .arg(periodName(index), periodName(shown)),
                       MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("Copy Period"), this,
                       MsgDefault::No) != MsgAnswer::Yes)
                return;
        }
        // The number of players that found no place is kept until the end, so that the grid and
        // the fields already show the result when the message opens.
        const int refused = model_.copyPeriod(index);
        // The last player copied becomes the current player.
        for (int place = lineup::Icons; place >= 1; --place) {
            // Places are searched from the highest down, and playerAt gives 0 for a free one, so
            // the first hit is the highest place in use.
            if (const qint16 who = model_.playerAt(model_.currentPeriod(), place)) {
                handOnPlayer(who);
                selectRow(gridRowOf(who));
                break;
            }
        }
        // All rows are refreshed, because players who left the period change as well as those who
        // came in.
        for (const auto& p : model_.players()) refreshRow(p.PlayerNo);
        refreshTotals();
        refreshDrawings();
        markEdited();
        if (refused > 0)
            MsgBox(QStringLiteral("All players have been placed."), MsgIcon::Information,
                   MsgButtons::Ok, QStringLiteral("Player Placement"), this);
    });
}

// ---- The player pop-up -------------------------------------------------------------

void LineupWindow::PopupPlayerMenu(const QPoint& globalPos) {
    const qint16 p = currentRowPlayer();
    if (p == 0) return;  // the empty row and the Totals row offer nothing
    const int col = PlayerGrid->currentColumn();
    const bool period = col >= 1 && col <= model_.periods();
    notAvailableAction->setEnabled(period);
    availableAction->setEnabled(period);
    captainAction->setEnabled(!period);
    // The star at the front of the name cell is the captain mark, so the text offers the opposite
    // of what is set now.
    captainAction->setText(model_.nameCell(p).startsWith(QLatin1Char('*'))
                               ? QStringLiteral("Unmark as Captain")
                               : QStringLiteral("Mark as Captain"));
    historyAction->setEnabled(true);
    playerMenu->popup(globalPos);
}

void LineupWindow::markAvailable() {
    Traced(QStringLiteral("NAA_Click"), QString(), [&] {
        const qint16 p = currentRowPlayer();
        if (p == 0) return;
        model_.setAvailable(p, selectedPeriodColumns(), true);
        refreshRow(p);
        markEdited();
    });
}

// Beyond what markAvailable does, this renews the totals and the drawings, which show who is
// placed in each period.
void LineupWindow::markNotAvailable() {
    Traced(QStringLiteral("NANA_Click"), QString(), [&] {
        const qint16 p = currentRowPlayer();
        if (p == 0) return;
        model_.setAvailable(p, selectedPeriodColumns(), false);
        refreshRow(p);
        refreshTotals();
        refreshDrawings();
        markEdited();
    });
}

void LineupWindow::toggleCaptain() {
    Traced(QStringLiteral("NACaptain_Click"), QString(), [&] {
        const qint16 p = currentRowPlayer();
        if (p == 0) return;
        PlayerGrid->setCurrentCell(PlayerGrid->currentRow(), NameCol);
        model_.toggleCaptain(p);
        refreshRow(p);
    });
}

void LineupWindow::showPlayTimeHistory() {
    Traced(QStringLiteral("NAPTHistory_Click"), QString(), [&] {
        const qint16 p = currentRowPlayer();
        if (p == 0) return;
        MsgBox(model_.playTimeHistory(p), MsgIcon::None, MsgButtons::Ok,
               QStringLiteral("Play Time History for: ") + model_.placement(1, p).PlayerName, this);
    });
}

void LineupWindow::GameCaptainHistory_Click() {
    Traced(QStringLiteral("GameCaptainHistory_Click"), QString(), [&] {
        CaptainsDialog dlg(model_.openedFor(), this);
        dlg.exec();
    });
}

// ---- The field -----------------------------------------------------------------------

int LineupWindow::iconAt(const QPointF& t) const {
    const int q = model_.currentPeriod();
    for (int place = lineup::Icons; place >= 1; --place) {  // the icon drawn last is on top
        const qint16 who = model_.playerAt(q, place);
        if (who == 0) continue;
        const LineupPlacement& r = model_.placement(q, who);
        if (LineupIconRect(r.XPos, r.YPos).contains(t)) return place;
    }
    return 0;
}

// Whether a drop at t would land on a player already there, on his icon or on his name. An icon
// being moved passes its own place as ignorePlace, or it could not be shifted by less than its own
// size. Places start at 1, so 0 leaves none out.
bool LineupWindow::onIconOrLabel(const QPointF& t, int ignorePlace) const {
    const int q = model_.currentPeriod();
    for (int place = 1; place <= lineup::Icons; ++place) {
        if (place == ignorePlace) continue;
        const qint16 who = model_.playerAt(q, place);
        if (who == 0) continue;
        const LineupPlacement& r = model_.placement(q, who);
        if (LineupIconRect(r.XPos, r.YPos).contains(t) ||
            LineupLabelRect(r.PlayerName, r.XPos, r.YPos).contains(t))
            return true;
    }
    return false;
}

QString LineupWindow::tipAt(const QPointF& t) const {
    const int place = iconAt(t);
    if (place == 0) return QString();
    return model_.placement(model_.currentPeriod(), model_.playerAt(model_.currentPeriod(), place))
        .PlayerName;
}

// Works on any period, not just the one shown, because each thumbnail asks for its own. The icon
// positions are converted by MarkerPos, as a thumbnail shows small markers in place of icons. The
// click handler uses the same answer to tell a marker from bare field.
QString LineupWindow::thumbTipAt(int period, const QPointF& t) const {
    for (int place = lineup::Icons; place >= 1; --place) {
        const qint16 who = model_.playerAt(period, place);
        if (who == 0) continue;
        const LineupPlacement& r = model_.placement(period, who);
        if (QRectF(MarkerPos(r.XPos), MarkerPos(r.YPos), lineup::MarkerSize, lineup::MarkerSize)
                .contains(t))
            return r.PlayerName;
    }
    return QString();
}

// ---- Drags -----------------------------------------------------------------------------

bool LineupWindow::eventFilter(QObject* watched, QEvent* e) {
    const bool grid = watched == PlayerGrid->viewport();
    const bool field = watched == MainField;
    if (!grid && !field) return QMainWindow::eventFilter(watched, e);
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        // Qt sends a double click in place of the second press, so it is handled as a press; a
        // quick second grab would otherwise be lost.
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(e);
            // Another button pressed during a drag is swallowed, so it can neither start a second
            // drag nor open the menu.
            if (drag_ != Drag::None) return true;
            return grid ? gridPress(m) : fieldPress(m);
        }
        case QEvent::MouseMove:
            if (drag_ == Drag::None) return false;
            dragMove(fieldLocal(watched, static_cast<QMouseEvent*>(e)));
            return true;
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(e);
            // Only the left button ends a drag; letting go of another one leaves it running.
            if (drag_ != Drag::None && m->button() == Qt::LeftButton) {
                dragRelease(fieldLocal(watched, m), m->globalPosition());
                return true;
            }
            if (grid) PlayerGridNote->clear();
            // A player who may not play in the period, let go over the field.
            const qint16 refused = std::exchange(refusedPlayer_, 0);
            const bool noPeriod = std::exchange(pressedWithoutPeriod_, false);
            if ((refused != 0 || noPeriod) && m->button() == Qt::LeftButton &&
                QRectF(MainField->rect()).contains(fieldLocal(watched, m))) {
                PlayerGridNote->clear();
                if (refused != 0)
                    TellNotAvailable(refused);
                else
                    TellChoosePeriod();
            }
            return false;
        }
        default:
            return false;
    }
}

// Decides what a press on the grid means. False leaves the press to the table, which then does its
// usual selecting: that covers the area below the rows, the period columns and the rows without a
// player. A left press on a name is taken over here and may begin a drag.
bool LineupWindow::gridPress(QMouseEvent* e) {
    const QModelIndex index = PlayerGrid->indexAt(e->position().toPoint());
    if (!index.isValid()) return false;
    const qint16 p = qint16(PlayerGrid->item(index.row(), NameCol)->data(Qt::UserRole).toInt());
    if (e->button() == Qt::RightButton) {
        if (p == 0) return true;  // no commands on the empty and Totals rows
        // A right click inside the selection leaves it as it is, so that a command can work on
        // several periods at once. Outside it, the clicked cell becomes the current one first,
        // since the commands act on the current row.
        if (!PlayerGrid->selectionModel()->isSelected(index))
            PlayerGrid->setCurrentCell(index.row(), index.column());
        PopupPlayerMenu(e->globalPosition().toPoint());
        return true;
    }
    if (e->button() != Qt::LeftButton || index.column() != NameCol || p == 0) return false;
    PlayerGrid->setCurrentCell(index.row(), index.column());
    return Traced(
        QStringLiteral("PlayerGrid_MouseDown"),
        TraceParams(
            {{"Button", 1}, {"Shift", 0}, {"X", e->position().x()}, {"Y", e->position().y()}}),
        [&] {
            handOnPlayer(p);
            // The model decides whether the player may be dragged into the current period. In the
            // three other cases no drag starts and a note appears under the grid, which goes at
            // the next release.
            switch (model_.checkPress(p)) {
                case LineupModel::PressCheck::Drag:
                    drag_ = Drag::FromGrid;
                    dragPlayer_ = p;
                    QApplication::setOverrideCursor(Qt::ClosedHandCursor);
                    break;
                case LineupModel::PressCheck::NoPeriod:
                    PlayerGridNote->setText(QStringLiteral("No Period Selected"));
                    // Only remembered here; the full message waits until the mouse is let go over
                    // the field, which shows that the coach meant to place the player. A plain
                    // click on a name brings no message box.
                    pressedWithoutPeriod_ = true;
                    break;
                case LineupModel::PressCheck::NotAvailable:
                    PlayerGridNote->setText(QStringLiteral("Player Not Available"));
                    refusedPlayer_ = p;
                    break;
                case LineupModel::PressCheck::AlreadySelected:
                    PlayerGridNote->setText(QStringLiteral("Player already selected"));
                    // The player is on the field already, so his icon is framed and his row
                    // selected to show where he stands.
                    model_.frameIcon(model_.placement(model_.currentPeriod(), p).PlaceNo);
                    selectRow(gridRowOf(p));
                    refreshDrawings();
                    break;
            }
            return true;
        });
}

// A player without a row is called "This player". As arg() works on the literal alone, a percent
// sign in a name is left as it is.
void LineupWindow::TellNotAvailable(qint16 playerNo) {
    const int row = gridRowOf(playerNo);
    const QTableWidgetItem* name = row >= 0 ? PlayerGrid->item(row, NameCol) : nullptr;
    const QString who = name ? name->text() : QStringLiteral("This player");
    MsgBox(who + QStringLiteral(" is marked NOT available for period %1, so cannot be placed "
                                "on the field in it.\n\nTo place this player, first right-click "
                                "the player's cell of that period and choose Available.")
                     .arg(model_.currentPeriod()),
           MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Player Not Available"), this);
}

void LineupWindow::TellChoosePeriod() {
    MsgBox(QStringLiteral("Choose a period first: click the small field of a period to show it "
                          "on the big field, then drag the players onto it."),
           MsgIcon::Information, MsgButtons::Ok, QStringLiteral("No Period Selected"), this);
}

// Starts moving an icon. The result is true in every case, so the field widget handles no press
// itself. Without a chosen period, or beside the icons, nothing else happens.
bool LineupWindow::fieldPress(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || model_.currentPeriod() == 0) return true;
    const int place = iconAt(MainField->toTwips(e->position()));
    if (place == 0) return true;
    Traced(QStringLiteral("plyr1_MouseDown"),
           TraceParams({{"Index", place}, {"Button", 1}, {"Shift", 0}}), [&] {
               const qint16 who = model_.playerAt(model_.currentPeriod(), place);
               model_.frameIcon(place);
               handOnPlayer(who);
               model_.hideFieldFrame();
               selectRow(gridRowOf(who));
               drag_ = Drag::Icon;
               dragPlayer_ = who;
               dragPlace_ = place;
               QApplication::setOverrideCursor(Qt::ClosedHandCursor);
               // The icon is not drawn at its old place while it is on the move; dragMove tells
               // the field where to show it instead. endDrag shows it again by setting the hidden
               // place to 0.
               MainField->setHiddenPlace(place);
               refreshDrawings();
           });
    return true;
}

// The mouse position in pixels of the field widget, whichever of the two objects got the event. It
// may lie outside the widget, even below zero, so callers compare it with the field's rectangle.
QPointF LineupWindow::fieldLocal(QObject* watched, QMouseEvent* e) const {
    // Events on the field keep their fractions of a pixel; others are placed
    // by their screen position.
    if (watched == MainField) return e->position();
    return MainField->mapFromGlobal(e->globalPosition());
}

void LineupWindow::dragMove(const QPointF& local) {
    if (QRectF(MainField->rect()).contains(local))
        MainField->setDragAt(MainField->toTwips(local));
    else
        MainField->setDragAt(std::nullopt);
}

// Ends a drag in one of three ways: on a free spot of the field the player is placed or moved, on
// the grid an icon's player leaves the period, and elsewhere nothing changes. A spot taken by
// another icon or name counts as elsewhere.
void LineupWindow::dragRelease(const QPointF& local, const QPointF& globalPos) {
    const bool inField = QRectF(MainField->rect()).contains(local);
    const bool inGrid = PlayerGrid->rect().contains(PlayerGrid->mapFromGlobal(globalPos).toPoint());
    const QPointF t = MainField->toTwips(local);
    // Copied before endDrag, which sets all three back. endDrag itself comes before the drop so
    // that the closed hand is gone when a message box opens.
    const Drag kind = drag_;
    const qint16 who = dragPlayer_;
    const int place = dragPlace_;
    endDrag();
    if (inField && !onIconOrLabel(t, kind == Drag::Icon ? place : 0)) {
        Traced(QStringLiteral("MainField_DragDrop"),
               TraceParams({{"Source", kind == Drag::Icon ? "plyr1" : "PlayerGrid"},
                            {"X", t.x()},
                            {"Y", t.y()}}),
               [&] {
                   markEdited();
                   if (kind == Drag::Icon) {
                       model_.moveIcon(place, t.x(), t.y());
                   } else if (model_.dropFromGrid(who, t.x(), t.y()) ==
                              LineupModel::DropResult::NoFreeIcon) {
                       MsgBox(QStringLiteral("All players have been placed."), MsgIcon::Information,
                              MsgButtons::Ok, QStringLiteral("Player Placement"), this);
                   }
                   refreshRow(who);
                   refreshTotals();
               });
    } else if (inGrid) {
        PlayerGridNote->clear();
        // A player dragged from the grid and let go on it again was never placed, so there is
        // nothing to take back.
        if (kind == Drag::Icon) {
            Traced(QStringLiteral("PlayerGrid_DragDrop"),
                   TraceParams({{"Source", "plyr1"}, {"X", local.x()}, {"Y", local.y()}}), [&] {
                       model_.removePlayer(model_.currentPeriod(), who);
                       markEdited();
                       refreshRow(who);
                       refreshTotals();
                   });
        }
    }
    // Anywhere else the icon goes back where it stood.
    refreshDrawings();
}

// Puts everything a drag has set back to rest, in the window and in the field. The cursor is
// restored only if a drag was running, since each start pushes one override cursor and each end
// must pop exactly that one.
void LineupWindow::endDrag() {
    if (drag_ != Drag::None) QApplication::restoreOverrideCursor();
    drag_ = Drag::None;
    dragPlayer_ = 0;
    dragPlace_ = 0;
    MainField->setHiddenPlace(0);
    MainField->setDragAt(std::nullopt);
}

}  // namespace corvane
