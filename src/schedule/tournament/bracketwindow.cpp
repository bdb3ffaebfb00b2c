// The bracket window: shows its bracket through the canvas and hands the
// coach's presses, moves and double clicks to the bracket model. Every
// database write goes through the store with the window's own tournament.
#include "schedule/tournament/bracketwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeEdit>
#include <algorithm>
#include <cmath>

#include "commands/commandtable.h"
#include "foundation/clock.h"
#include "foundation/database/schema.h"
#include "foundation/database/treekeys.h"
#include "foundation/dirtywindow.h"
#include "foundation/errors.h"
#include "foundation/mainview.h"
#include "foundation/prompts.h"
#include "foundation/qtplacement.h"
#include "foundation/qtsingleinstance.h"
#include "foundation/trace.h"
#include "game/gameday.h"
#include "game/record.h"
#include "schedule/gametag.h"
#include "schedule/newdata.h"
#include "schedule/newdatadialog.h"
#include "schedule/tournament/bracketcanvaswidget.h"
#include "schedule/tournament/bracketpickerdialog.h"
#include "schedule/tournament/bracketstore.h"
#include "schedule/tournament/tournamentgames.h"
#include "schedule/tournament/tournamentrecord.h"

namespace corvane {

namespace {

// Kept as a double so that a division such as 500 / Tpp keeps its fraction until qRound; at 15
// twips to the pixel, which the design size below works out to (9780 / 652), that gives 33.3 and
// then 33.
constexpr double Tpp = BracketCanvasWidget::TwipsPerPixel;

// The client area as designed, 9780 x 7440 twips.
constexpr QSize DesignClient(652, 496);

}  // namespace

BracketWindow* BracketWindow::existing() {
    return SingleInstance<BracketWindow>::existing();
}

// Team and tournament numbers start at 1 here, so zero or less means nothing is chosen; the check
// comes before any window is made or reused, which leaves an open bracket untouched.
BracketWindow* BracketWindow::Open(const OpenedFor& on, QWidget* parent) {
    if (on.TeamNo < 1 || on.TournamentNo < 1) {
        MsgBox(QStringLiteral("Choose a tournament in the tree first."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("No Tournament Chosen"), parent);
        return nullptr;
    }
    // The first callback builds and fills a new window, the second gets the one already open. The
    // new one is loaded before it is placed, because load sets the minimum size that placing has
    // to respect.
    return SingleInstance<BracketWindow>::showOne(
        [&] {
            auto* w = new BracketWindow(parent);
            w->load(on);
            // First shown whole on the screen, centred on the window that
            // opened it.
            PlaceOnScreen(w, parent);
            return w;
        },
        [&](BracketWindow* w) {
            // The rounds count as well as the two numbers: a tournament whose size changed since
            // it was opened is loaded again, while the same tournament at the same size keeps its
            // unsaved edits.
            const bool same = w->on_.TeamNo == on.TeamNo &&
                              w->on_.TournamentNo == on.TournamentNo &&
                              w->on_.TournamentRounds == on.TournamentRounds;
            // Answering No to the question also lets the load go ahead and drops the edits; only a
            // save that was asked for and failed leaves the window on its old bracket.
            if (!same && w->saveBeforeLeaving()) w->load(on);
        });
}

BracketWindow::BracketWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Tournament"));
    setWindowFlag(Qt::Window);
    // Closing destroys the window, and the destructor then gives up the single instance, so
    // pointers to the window must not be kept past its closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tournament Information"));
    setWindowIcon(QIcon(ToolbarPicturePath(7)));
    buildUi();
    buildMenus();
    // A main window's size includes its menu bar, so the bar's height is added to the client area.
    // This has to follow buildMenus, or the hint would not count the menus.
    resize(DesignClient.width(), DesignClient.height() + menuBar()->sizeHint().height());
}

BracketWindow::~BracketWindow() {
    SingleInstance<BracketWindow>::release(this);
}

void BracketWindow::buildUi() {
    auto* central = new QWidget(this);
    auto* g = new QGridLayout(central);
    g->setContentsMargins(8, 16, 8, 8);  // 120 and 240 twips around the viewport

    TournyScreen = new BracketCanvasWidget;
    Picture1 = new QScrollArea(central);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setWidget(TournyScreen);
    // The canvas keeps its own size and the bars get their range from it; a resizable widget could
    // be stretched to fill the viewport instead.
    Picture1->setWidgetResizable(false);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setMinimumSize(100, 100);
    // The bars stand beside the viewport always, usable only while the
    // canvas is larger than the viewport that way.
    Picture1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Picture1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    VScroll1 = Picture1->verticalScrollBar();
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    HScroll1 = Picture1->horizontalScrollBar();
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // Both bars start disabled and follow their range. A canvas 800 pixels wide in a viewport of
    // 650 gives a maximum of 150 and a usable bar; once the canvas fits, the maximum is 0 and the
    // bar is disabled again.
    for (QScrollBar* bar : {VScroll1, HScroll1}) {
        bar->setEnabled(false);
        connect(bar, &QScrollBar::rangeChanged, bar,
                [bar](int, int max) { bar->setEnabled(max > 0); });
        // The hover box belongs to the place the pointer was.
        connect(bar, &QScrollBar::valueChanged, this, [this] { TournyScreen->hideHoverBox(); });
    }

    SaveBtn = new QPushButton(QStringLiteral("Save"), central);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    // The enabled state of this button is also the window's edited flag: isEdited reads it and
    // SetDirty is given the button to switch. Enabling it for another reason would bring up the
    // closing question.
    SaveBtn->setEnabled(false);
    SaveBtn->setMinimumWidth(73);  // 1095 twips
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtn_Click(); });

    g->addWidget(Picture1, 0, 0, 1, 2);
    g->addWidget(SaveBtn, 1, 1);
    g->setColumnStretch(0, 1);
    g->setRowStretch(0, 1);
    setCentralWidget(central);

    // Only right presses do anything. The point is stored before the slot is looked up because
    // Tlbl_MouseDown is passed just the slot and the screen position; slot 0 means the press hit
    // none.
    TournyScreen->onPress = [this](Qt::MouseButton button, QPointF twips, QPoint global) {
        if (button != Qt::RightButton) return;
        pressAt_ = twips;
        const int slot = BracketSlotAt(bracket_, layout_, twips);
        if (slot) Tlbl_MouseDown(slot, global);
    };
    TournyScreen->onDoubleClick = [this](QPointF twips) {
        const int game = BracketGameAt(bracket_, layout_, twips);
        if (game) Glbl_DblClick(game);
    };
    // Game 0 means the pointer is over no game label, and the box of the label it left is taken
    // away.
    TournyScreen->onMove = [this](QPointF twips) {
        const int game = BracketGameAt(bracket_, layout_, twips);
        if (!game) {
            TournyScreen->hideHoverBox();
            return;
        }
        // Turns the canvas point into one within the label, still in twips: a pointer at (1230.4,
        // 615) over a label starting at (1200, 600) gives (30, 15).
        const QPoint at = twips.toPoint() - layout_.Games.value(game).topLeft();
        Glbl_MouseMove(game, at);
    };
}

void BracketWindow::buildMenus() {
    // Returns the action it names, so that adding, naming and storing fit in one expression.
    auto named = [](QAction* a, const char* name) {
        a->setObjectName(QLatin1String(name));
        return a;
    };
    TournMnu = menuBar()->addMenu(QStringLiteral("Tournament"));
    TournMnu->setObjectName(QStringLiteral("TournMnu"));
    TournEnterTeams = named(TournMnu->addAction(QStringLiteral("Enter Teams")), "TournEnterTeams");
    named(TournMnu->addSeparator(), "tournLine1");
    TournClearBracket =
        named(TournMnu->addAction(QStringLiteral("Clear Bracket")), "TournClearBracket");
    named(TournMnu->addSeparator(), "TournLine2");
    TournSave = named(TournMnu->addAction(QStringLiteral("Save")), "TournSave");
    TournExit = named(TournMnu->addAction(QStringLiteral("Exit")), "TournExit");
    connect(TournEnterTeams, &QAction::triggered, this, [this] { TournEnterTeams_Click(); });
    connect(TournClearBracket, &QAction::triggered, this, [this] { TournClearBracket_Click(); });
    connect(TournSave, &QAction::triggered, this, [this] { TournSave_Click(); });
    // Exit takes the same way as the window's own close button, through closeEvent, so unsaved
    // edits are asked about there too.
    connect(TournExit, &QAction::triggered, this, &QWidget::close);

    // This menu is not in the menu bar; Tlbl_MouseDown pops it up on a slot and sets which of its
    // entries can be used.
    TourneyMnu = new QMenu(QStringLiteral("pmnu"), this);
    TourneyMnu->setObjectName(QStringLiteral("TourneyMnu"));
    PopWinner = named(TourneyMnu->addAction(QStringLiteral("Winner")), "PopWinner");
    popClear = named(TourneyMnu->addAction(QStringLiteral("Clear field")), "popClear");
    named(TourneyMnu->addSeparator(), "popLine1");
    popClearBracket =
        named(TourneyMnu->addAction(QStringLiteral("Clear Bracket")), "popClearBracket");
    connect(PopWinner, &QAction::triggered, this, [this] { PopWinner_Click(); });
    connect(popClear, &QAction::triggered, this, [this] { popClear_Click(); });
    connect(popClearBracket, &QAction::triggered, this, [this] { popClearBracket_Click(); });
}

// ---- Opening ---------------------------------------------------------------

void BracketWindow::load(const OpenedFor& on) {
    // Set first, because filling the bracket below and every later read, save and picker work from
    // this copy and not from the caller's selection.
    on_ = on;
    // A kept picker was made for the previous team. Deleting it also clears the QPointer, so the
    // next Enter Teams makes one for the new team.
    if (picker_) delete picker_.data();
    SelectedSlot = 0;
    layout_ =
        Traced(QStringLiteral("BuildTourney"), TraceParams({{"NoTiers", int(on.TournamentRounds)}}),
               [&] { return BuildTourney(on.TournamentRounds, BracketTextWidth); });
    bracket_ = Bracket(on.TournamentRounds);
    // The canvas is given the addresses of the two members, not copies. Later loads and edits
    // change those members in place, and a repaint is enough to show them.
    TournyScreen->setBracket(&bracket_, &layout_);
    HScroll1->setValue(0);
    VScroll1->setValue(0);
    FillTourney(bracket_, on_);
    // Also clears the flag left on when the coach chose not to save the previous bracket; without
    // this the new one would open as edited.
    SetDirty(this, false, SaveBtn);
    updateSizeLimits();
    redraw();
}

QPointF BracketWindow::canvasPoint(const QPointF& twips) const {
    return TournyScreen->fromTwips(twips);
}

BracketPickerDialog* BracketWindow::picker() const {
    return picker_.data();
}

bool BracketWindow::isEdited() const {
    return SaveBtn->isEnabled();
}

void BracketWindow::markEdited() {
    SetDirty(this, true, SaveBtn);
}

// Only schedules a repaint, so several calls in one handler cost one painting, which happens when
// an event loop next runs, a dialog's own loop included.
void BracketWindow::redraw() {
    TournyScreen->update();
}

// The window never grows past the whole canvas with what stands around the
// viewport, nor shrinks below 500 x 500 pixels.
void BracketWindow::updateSizeLimits() {
    // The minimum comes from the layout alone and can be set before the window is shown; the
    // maximum needs measured sizes and waits.
    setMinimumSize(layout_.MinWidthPixels, layout_.MinHeightPixels);
    if (!isVisible()) return;
    // What surrounds the viewport is the window less the viewport. A window of 700 x 560 around a
    // viewport of 640 x 480 leaves 60 x 80, so a canvas of 900 x 700 allows at most 960 x 780. For
    // a small canvas the maximum is raised to the minimum, so the two limits cannot contradict
    // each other.
    const QSize chrome = size() - Picture1->viewport()->size();
    setMaximumSize((chrome + TournyScreen->size()).expandedTo(minimumSize()));
}

void BracketWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // The load before the first showing returned early from updateSizeLimits, so this is where a
    // new window first gets its maximum.
    updateSizeLimits();
}

void BracketWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // A game rescheduled in the main window meanwhile shows its new day.
    if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // Only what is shown changes: a failure leaves the days as they were
    // (the loading reported what it could not read).
    try {
        // The days are refreshed without markEdited, so coming back to the window does not by
        // itself turn Save on.
        ShowPlayedDays(bracket_, on_);
    } catch (const CvError&) {
    }
    redraw();
}

void BracketWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The box was placed for the old viewport size and could now stand outside it.
    TournyScreen->hideHoverBox();
    if (isVisible()) updateSizeLimits();
}

// ---- Closing ---------------------------------------------------------------

bool BracketWindow::saveBeforeLeaving() {
    // True means the caller may go on, either because nothing was edited, the coach declined to
    // save, or the save succeeded. Both closing and switching to another tournament rely on this.
    if (!isEdited()) return true;
    const MsgAnswer a =
        MsgBox(QStringLiteral("Data has not been saved. Do you want to save it before you exit?"),
               MsgIcon::None, MsgButtons::YesNo, QStringLiteral("Save Data"), this);
    if (a != MsgAnswer::Yes) return true;
    // A save that failed keeps the window and what the coach entered.
    return SaveBtn_Click();
}

void BracketWindow::closeEvent(QCloseEvent* e) {
    bool leave = true;
    Traced(QStringLiteral("Form_QueryUnload"), TraceParams({{"Cancel", 0}, {"UnloadMode", 0}}),
           [&] { leave = saveBeforeLeaving(); });
    // Ignoring the event keeps the window open with its edits; accepting it lets the
    // delete-on-close attribute destroy the window.
    if (!leave) {
        e->ignore();
        return;
    }
    if (picker_) delete picker_.data();
    e->accept();
}

// ---- Saving ----------------------------------------------------------------

bool SaveTourneyToMainView(Bracket& b, const OpenedFor& on) {
    // The main view is looked up afresh in each callback and may be null. Without one, no node
    // counts as held.
    const HeldNodes held = [](const QString& key) {
        const MainView* view = TheMainView();
        return view && view->Node(key).has_value();
    };
    // Each round node is named as soon as its text is worked out.
    const NameRound name = [](const RoundText& round) {
        if (MainView* view = TheMainView()) view->SetNodeText(round.Key, round.Text);
    };
    return SaveTourney(b, on, held, name, [&on](const BracketSaveResult& saved) {
        // Scoring is skipped when the save produced no block, or when a main window exists but its
        // tree lacks the tournament's node. With no main window the block is still scored, and the
        // painting callback then does nothing.
        MainView* view = TheMainView();
        // Scored while the tree shows the tournament; a program without a
        // main window stores the results all the same.
        if (!saved.Block || (view && !view->Node(TournamentNodeKey(on.TeamNo, on.TournamentNo))))
            return;
        BlockRecord record;
        ScoreBlock(*saved.Block, record, [](const BlockRecord& r) {
            if (MainView* shown = TheMainView()) shown->ShowRecord(r);
        });
    });
}

bool BracketWindow::SaveBtn_Click() {
    // The tournament may have been deleted, or given another number of
    // rounds, in the tree while its bracket was open: its rows and games are
    // not written back then.
    int rounds = -1;  // none stored, or not readable
    Traced(QStringLiteral("SaveBtn_Click"), QString(), [&] {
        // Reads the tournament as stored now, under the window's own numbers, and not what the
        // main window has selected. If no row comes back, the -1 stays and the save is refused
        // below.
        const std::optional<TournamentInfoRow> stored =
            ReadTournament(on_.TeamNo, on_.TournamentNo);
        if (stored) rounds = stored->Rounds;
    });
    if (rounds < 0) {
        MsgBox(QStringLiteral("This tournament no longer exists, so its bracket cannot be saved."),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Tournament Deleted"), this);
        return false;
    }
    // A bracket opened with 3 rounds is refused once the stored tournament has 4, since its slots
    // and games belong to a bracket of another size.
    if (rounds != on_.TournamentRounds) {
        MsgBox(QStringLiteral("This tournament now has %1 rounds, so this bracket of %2 rounds "
                              "cannot be saved. Open the tournament's bracket again.")
                   .arg(rounds)
                   .arg(on_.TournamentRounds),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Bracket Size Changed"), this);
        return false;
    }
    const bool saved = SaveTourneyToMainView(bracket_, on_);
    // The flag is cleared only after success, so a failed save leaves Save enabled for another try
    // and the closing question in force. The redraw follows either way, because the save gets the
    // bracket by a reference it can change.
    if (saved) SetDirty(this, false, SaveBtn);
    redraw();
    return saved;
}

void BracketWindow::TournSave_Click() {
    Traced(QStringLiteral("TournSave_Click"), QString(), [&] { SaveBtn_Click(); });
}

// ---- Slots -----------------------------------------------------------------

void BracketWindow::Tlbl_MouseDown(int index, const QPoint& global) {
    // The place within the slot is worked out only for the trace; the handling below depends on
    // the slot number alone.
    const QPointF at = pressAt_ - QPointF(layout_.Slots.value(index).topLeft());
    Traced(QStringLiteral("Tlbl_MouseDown"),
           TraceParams({{"Index", index},
                        {"Button", 2},
                        {"Shift", 0},
                        {"X", qRound(at.x())},
                        {"Y", qRound(at.y())}}),
           [&] {
               const BracketSlot& slot = bracket_.Slot(index);
               // Only an empty slot of the first column asks for a name. An empty slot of a later
               // round goes on to the pop-up menu, where just Clear Bracket can be chosen.
               if (slot.Caption.isEmpty() && SlotColumn(index) == 0) {
                   const std::optional<QString> typed = prompts().input(
                       QStringLiteral("Enter Team"),
                       QStringLiteral("Enter the name of the team in this position"), QString(),
                       this);
                   // A cancelled prompt becomes an empty name, and a typed one is cut to the width
                   // of the Opp1 column so that it fits when stored. An empty name never marks the
                   // bracket as edited.
                   const QString name = typed.value_or(QString()).left(
                       TextWidth(QStringLiteral("Tournament"), QStringLiteral("Opp1")));
                   if (bracket_.TypeName(index, name) && !name.isEmpty()) markEdited();
                   redraw();
                   return;
               }
               // Stored before the menu opens, because popup returns at once and the chosen
               // command runs later with no slot of its own to go by.
               SelectedSlot = index;
               const bool filled = !slot.Caption.isEmpty();
               PopWinner->setEnabled(filled);
               popClear->setEnabled(filled);
               popClearBracket->setEnabled(true);
               TourneyMnu->popup(global);
           });
}

void BracketWindow::PopWinner_Click() {
    Traced(QStringLiteral("PopWinner_Click"), QString(), [&] {
        // SelectedSlot is 0 after a load and the command can be called without the menu, so the
        // number is checked before it is used.
        if (bracket_.IsSlot(SelectedSlot)) bracket_.Advance(SelectedSlot);
        markEdited();
        redraw();
    });
}

void BracketWindow::popClear_Click() {
    Traced(QStringLiteral("popClear_Click"), QString(), [&] {
        if (bracket_.IsSlot(SelectedSlot)) bracket_.ClearSlot(SelectedSlot);
        markEdited();
        redraw();
    });
}

void BracketWindow::popClearBracket_Click() {
    Traced(QStringLiteral("popClearBracket_Click"), QString(), [&] {
        // Both Clear Bracket commands end here and ask nothing first; the stored bracket stays as
        // it was until the coach saves.
        bracket_.Clear();
        markEdited();
        redraw();
    });
}

void BracketWindow::TournClearBracket_Click() {
    Traced(QStringLiteral("TournClearBracket_Click"), QString(), [&] { popClearBracket_Click(); });
}

// ---- Enter Teams -----------------------------------------------------------

void BracketWindow::scrollIntoView(int slot) {
    // The slot is converted to canvas pixels, and its centre is kept visible with margins around
    // it. A slot of 150 x 24 pixels gets 79 across and 12 + 33 = 45 up and down, at 15 twips to
    // the pixel.
    const QRect r = TournyScreen->fromTwips(layout_.Slots.value(slot));
    // Half a slot height and 500 twips of room below it, as the coach works
    // down the first round.
    Picture1->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 4,
                            r.height() / 2 + qRound(500 / Tpp));
}

void BracketWindow::TournEnterTeams_Click() {
    TournyScreen->hideHoverBox();
    Traced(QStringLiteral("TournEnterTeams_Click"), QString(), [&] {
        // An empty bracket goes straight to the picker. Otherwise No is the default answer, and
        // choosing it leaves everything unchanged, the edited flag included.
        if (bracket_.HoldsData()) {
            const MsgAnswer a = MsgBox(
                QStringLiteral("This Bracket contains data.\rIf you continue, all data "
                               "will be cleared.\rDo you want to continue?"),
                MsgIcon::None, MsgButtons::YesNo, QStringLiteral("Warning"), this, MsgDefault::No);
            if (a != MsgAnswer::Yes) return;
        }
        // Cleared before the first pick, so cancelling at the first slot still leaves an empty
        // bracket; the stored one remains until a save.
        bracket_.Clear();
        redraw();
        // First-round slots are numbered from 1 without gaps, so the count is also the last slot
        // to fill.
        const int firstRound = bracket_.SlotCount(0);
        for (int s = 1; s <= firstRound; ++s) {
            // One picker serves all slots and is kept once the last is done, so a later Enter
            // Teams uses it again; only cancelling makes the next run build a new one.
            if (!picker_) {
                picker_ = new BracketPickerDialog(on_.TeamNo, this);
                picker_->onChosen = [this](int slot, const QString& caption, qint16 no) {
                    pickerChose(slot, caption, no);
                };
            }
            // The slot is highlighted and scrolled to before exec, which does not return until the
            // dialog closes; the coach sees where the pick will go.
            TournyScreen->setHighlightedSlot(s);
            picker_->setSlot(s);
            scrollIntoView(s);
            picker_->exec();
            TournyScreen->setHighlightedSlot(0);
            // The pointer can be null here, as load and closeEvent delete the picker and the
            // dialog's loop may be running when they do. It is therefore tested before cancelled
            // is called.
            if (!picker_ || picker_->cancelled()) {
                // "Cancel" closes the picker: the next entry reads the list anew.
                if (picker_) picker_->deleteLater();
                // deleteLater leaves the object alive for now, so the pointer is cleared by hand;
                // otherwise the next run could take up a picker about to be deleted.
                picker_ = nullptr;
                break;
            }
        }
        // Reached after a cancel as well as after the last slot, since the bracket was cleared in
        // both cases. It also covers the changes made by pickerChose, which does not mark the edit
        // itself.
        markEdited();
        redraw();
    });
}

void BracketWindow::pickerChose(int slot, const QString& caption, qint16 opponentNo) {
    const PickOutcome outcome = bracket_.Pick(slot, caption, opponentNo);
    // Requested before the time is asked, so the chosen team can appear while the dialog is open.
    redraw();
    if (outcome != PickOutcome::AskGameTime) return;
    const std::optional<GameTime> t = askGameTime(Today(), QTime(12, 0), QString());
    // Closing the dialog without OK keeps the picked team and just sets no date, time or field for
    // the game.
    if (!t) return;
    // The game takes the number one below the slot just filled: a pick in slot 4 that asks for a
    // time sets the tag of game 3.
    bracket_.SetGameTag(slot - 1, GameTagText(t->Date, t->Time, t->Field));
    redraw();
}

// ---- Games -----------------------------------------------------------------

std::optional<BracketWindow::GameTime> BracketWindow::askGameTime(const QDate& date,
                                                                  const QTime& time,
                                                                  QString field) {
    // Working copies that carry the coach's entries from one dialog to the next, so a refused
    // field does not lose the date and time.
    QDate d = date;
    QTime t = time;
    for (;;) {
        NewDataDialog dlg(on_.TeamNo, this);
        dlg.setMode(NewDataMode::TGame);
        dlg.setWindowTitle(QStringLiteral("Set Tournament Game Schedule"));
        dlg.TGameDate->setDate(d);
        dlg.TGameTime->setTime(t);
        dlg.txtField->setText(field);
        dlg.exec();
        if (!dlg.wasAccepted()) return std::nullopt;
        // A reference into the dialog, valid only within this turn of the loop; the values needed
        // for the next turn are copied out below before the dialog is destroyed.
        const NewDataValues& v = dlg.answer();
        // A field that the tag cannot hold is refused and asked again.
        if (AcceptGameField(v.NewDataField))
            return GameTime{v.NewDataDate, v.NewDataTimeValue, v.NewDataTime, v.NewDataField};
        d = v.NewDataDate;
        t = v.NewDataTimeValue;
        field = v.NewDataField;
    }
}

void BracketWindow::Glbl_DblClick(int index) {
    TournyScreen->hideHoverBox();
    // A copy taken before any change, used at the end to tell whether the tag to be saved differs.
    const QString before = bracket_.Game(index).Tag;
    // The own team's game is shown, and moved, on the day it is played.
    const bool own = bracket_.IsOwnGame(index);
    GameDay played;
    if (own)
        Traced(QStringLiteral("Glbl_DblClick"), TraceParams({{"Index", index}}),
               [&] { played = ReadGameDay(on_.TeamNo, OwnGameNumber(on_.TournamentNo, index)); });
    // The dialog starts from the tag as shown, which can differ from the stored one for a
    // rescheduled game. A date or time that cannot be read falls back to today or noon.
    const GameTagParts parts = SplitGameTag(bracket_.ShownTag(index));
    const QDate date = GameTagDate(parts.Date);
    const QTime time = GameTagTime(parts.Time);
    const std::optional<GameTime> t = askGameTime(
        date.isValid() ? date : Today(), time.isValid() ? time : QTime(12, 0), parts.Field);
    if (!t) return;
    const QString shown = GameTagText(t->Date, t->Time, t->Field);
    if (played.Rescheduled) {
        // A rescheduled game keeps the day it was entered with; its new day
        // moves and the field is the game's.
        const GameTagParts was = SplitGameTag(before);
        // With a stored tag of D1;T1;F1 and an entry of D2, T2 and F2, the stored tag becomes
        // D1;T1;F2 while the shown one becomes D2, T2 and F2. The semicolon separates the parts,
        // which is why askGameTime refuses a field containing one.
        bracket_.SetGameTag(index,
                            was.Date + QLatin1Char(';') + was.Time + QLatin1Char(';') + t->Field);
        bracket_.SetPlayedTag(index, shown);
    } else {
        bracket_.SetGameTag(index, shown);
    }
    // Moving only the day or time of a rescheduled game leaves the stored tag equal, so Save is
    // not turned on; the new time goes out through the update below instead.
    if (bracket_.Game(index).Tag != before) markEdited();
    redraw();
    // The own team's game already in the schedule takes the new time at once
    // (one not yet there gets it with the next save).
    if (own)
        Traced(QStringLiteral("Glbl_DblClick"), TraceParams({{"Index", index}}),
               [&] { UpdateOwnGameTime(on_, index, t->Date, t->TimeText, t->Field); });
}

void BracketWindow::Glbl_MouseMove(int index, const QPoint& pointer) {
    bracket_.TouchGameTag(index);
    const QString text = GameTagHoverText(bracket_.ShownTag(index));
    // The box is measured and shown with plain line feeds, so both calls must get this same
    // converted text.
    const QString shown = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QSize box = TournyScreen->hoverBoxSize(shown);
    // Scroll bars and viewport count in pixels but label places are in twips, so both are
    // converted before the box is placed: a bar at 40 becomes 600 at 15 twips to the pixel.
    const QPoint scroll(qRound(HScroll1->value() * Tpp), qRound(VScroll1->value() * Tpp));
    const QSize viewport = Picture1->viewport()->size() * Tpp;
    TournyScreen->showHoverBox(
        shown, HoverBoxPlace(layout_.Games.value(index), pointer, box, scroll, viewport));
}

}  // namespace corvane
