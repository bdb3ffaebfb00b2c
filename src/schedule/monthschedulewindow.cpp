/*
 * Shows one team's calendar and leads from its days to the practice planner or the game editor.
 * Drawing goes through SetMonthGrid, which sets the two lists to the month on show, fetches the
 * content and fills the table's items. monthViewBase_ is the fixed starting month, and the scroll
 * bar's value is the number of weeks from it. While listClicksOff_ is set, changes the code makes
 * to the scroll bar do not start another drawing. After an edit the same weeks are read again.
 */
#include "schedule/monthschedulewindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "commands/commandregistry.h"
#include "foundation/clock.h"
#include "foundation/prompts.h"
#include "foundation/qtplacement.h"
#include "foundation/qtsingleinstance.h"
#include "foundation/trace.h"
#include "practice/practicelink.h"
#include "schedule/gamecommands.h"
#include "schedule/scheduledialog.h"

namespace corvane {

namespace {

// Sunday comes first because column c shows cell c of each week in MonthGridContent. The names are
// fixed English, while the month names follow the system locale.
const char* const DayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};

// The grid, its header row and five week rows: 8295 x 4575 twips, a little
// larger so that a day's number and the three lines of its entry fit.
constexpr int GridWidth = 630;
// 630 splits into 7 columns of 90, and 370 less the 20 of the header into 5 rows of 70. Sizes that
// leave a remainder would leave a strip without cells.
constexpr int GridHeight = 370;
constexpr int HeaderHeight = 20;

}  // namespace

MonthScheduleWindow::MonthScheduleWindow(qint16 teamNo, QWidget* parent)
    : QWidget(parent, Qt::Window), teamNo_(teamNo) {
    setObjectName(QStringLiteral("frmMonthSchedule"));
    setWindowTitle(QStringLiteral("Month Schedule"));
    // Closing deletes the window, so code that may run after a close must hold it through a
    // QPointer.
    setAttribute(Qt::WA_DeleteOnClose);

    lstMonth = new QComboBox(this);
    lstMonth->setObjectName(QStringLiteral("lstMonth"));
    lstMonth->setMinimumWidth(97);
    lstYear = new QComboBox(this);
    lstYear->setObjectName(QStringLiteral("lstYear"));
    ReturnBtn = new QPushButton(QStringLiteral("Return"), this);
    ReturnBtn->setObjectName(QStringLiteral("ReturnBtn"));
    ReturnBtn->setAutoDefault(false);
    MonthGrid = new QTableWidget(MonthGridWeeks, 7, this);
    MonthGrid->setObjectName(QStringLiteral("MonthGrid"));
    MonthGrid->verticalHeader()->setVisible(false);
    MonthGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MonthGrid->setTabKeyNavigation(false);  // Tab leaves the month; the arrows move in it
    MonthGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The table always shows its five weeks whole; other weeks come from WeekScroll, which changes
    // the content instead of moving the table.
    MonthGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MonthGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MonthGrid->setWordWrap(true);
    MonthGrid->setTextElideMode(Qt::ElideRight);
    MonthGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MonthGrid->horizontalHeader()->setFixedHeight(HeaderHeight);
    MonthGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The fixed size includes the frame, so the frame is added on both sides to leave the cells
    // their full space.
    MonthGrid->setFixedSize(GridWidth + 2 * MonthGrid->frameWidth(),
                            GridHeight + 2 * MonthGrid->frameWidth());
    WeekScroll = new QScrollBar(Qt::Vertical, this);
    WeekScroll->setObjectName(QStringLiteral("WeekScroll"));
    WeekScroll->setFixedHeight(MonthGrid->height());

    auto* g = new QGridLayout(this);
    g->addWidget(lstMonth, 0, 0);
    g->addWidget(lstYear, 0, 1);
    g->addWidget(ReturnBtn, 0, 2, Qt::AlignLeft);
    g->setColumnStretch(3, 1);
    g->addWidget(MonthGrid, 1, 0, 1, 4);
    g->addWidget(WeekScroll, 1, 4);
    g->setHorizontalSpacing(6);
    g->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(MonthGrid, lstMonth);
    setTabOrder(lstMonth, lstYear);
    setTabOrder(lstYear, WeekScroll);
    setTabOrder(WeekScroll, ReturnBtn);

    // activated comes only from the user's choice, not from setCurrentIndex, so CheckRange can set
    // the lists without a redraw. Choosing the month already shown also counts, and brings back
    // its first weeks after scrolling.
    connect(lstMonth, &QComboBox::activated, this, [this] { listChosen("lstMonth_Click"); });
    connect(lstYear, &QComboBox::activated, this, [this] { listChosen("lstYear_Click"); });
    // Unlike activated, valueChanged also follows a setValue in code, which is why
    // WeekScroll_Change tests listClicksOff_.
    connect(WeekScroll, &QScrollBar::valueChanged, this, [this] { WeekScroll_Change(); });
    connect(ReturnBtn, &QPushButton::clicked, this, [this] { ReturnBtn_Click(); });
    // The table counts rows from 0, the handler and MonthGridContent::cell count weeks from 1.
    connect(MonthGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { MonthGrid_DblClick(row + 1, column); });
    // Comes last because it fills and draws the widgets made above. The first drawing therefore
    // happens before the window is shown.
    Form_Load();
}

MonthScheduleWindow* MonthScheduleWindow::existing() {
    return SingleInstance<MonthScheduleWindow>::existing();
}

MonthScheduleWindow* MonthScheduleWindow::Open(qint16 teamNo, QWidget* parent) {
    return SingleInstance<MonthScheduleWindow>::showOne(
        [&] {
            auto* w = new MonthScheduleWindow(teamNo, parent);
            // Whole on the screen, centred on the window it was opened from.
            PlaceOnScreen(w, parent);
            return w;
        },
        [&](MonthScheduleWindow* w) {
            // A calendar already showing this team keeps the weeks it is on; only another team
            // starts it afresh.
            if (w->teamNo_ != teamNo) w->rebind(teamNo);
        });
}

void MonthScheduleWindow::rebind(qint16 teamNo) {
    // Set first, since OpenOnSeason picks the month and reads the entries by it. The told
    // conflicts are forgotten, so coming back to a team tells its conflicts again.
    teamNo_ = teamNo;
    toldConflicts_.clear();
    ClearMonthGrid();
    OpenOnSeason();
}

void MonthScheduleWindow::OpenOnSeason() {
    // Form_Load calls this with the flag already set and rebind without, so the former value is
    // put back instead of false.
    const bool wasOff = listClicksOff_;
    listClicksOff_ = true;
    const QDate today = Today();
    monthViewBase_ = OpeningMonth(teamNo_, today);
    {
        const QSignalBlocker quietYear(lstYear);
        lstYear->clear();
        // Two years before the earlier and three after the later of the two: opening in 2025 with
        // today in 2026 lists 2023 to 2029.
        const int from = std::min(today.year(), monthViewBase_.year()) - 2;
        const int to = std::max(today.year(), monthViewBase_.year()) + 3;
        for (int y = from; y <= to; ++y) lstYear->addItem(QString::number(y), y);
    }
    // A list choice may have widened the range for the former team; this sets it back to 52 weeks
    // each way.
    WeekScroll->setRange(-52, 52);
    WeekScroll->setValue(0);
    // The scroll bar was muted above, so the weeks must be drawn here.
    SetMonthGrid(monthViewBase_);
    listClicksOff_ = wasOff;
}

void MonthScheduleWindow::TellConflicts() {
    QList<QDate> days;
    bool news = false;
    for (int i = 0; i < content_.Conflicts.size(); ++i) {
        const QDate& day = content_.Conflicts[i];
        days << day;
        const QString told =
            day.toString(Qt::ISODate) + QLatin1Char('/') + content_.ConflictKeys.value(i);
        // The key joins day and entry, such as "2026-07-05/T2P40", so a second entry left out on
        // the same day is news of its own. One new conflict is enough to show the message, which
        // then lists all the conflict days on show.
        if (!toldConflicts_.contains(told)) {
            toldConflicts_.insert(told);
            news = true;
        }
    }
    if (!news) return;
    // During the first drawing the window is not yet visible, so the message belongs to the parent
    // instead.
    prompts().message(QStringLiteral("Schedule Conflict"), ConflictText(days), MsgIcon::Warning,
                      MsgButtons::Ok, isVisible() ? this : parentWidget());
}

void MonthScheduleWindow::Form_Load() {
    Traced(QStringLiteral("Form_Load"), QString(), [&] {
        listClicksOff_ = true;
        const int columnWidth = GridWidth / 7;
        for (int c = 0; c < 7; ++c) MonthGrid->setColumnWidth(c, columnWidth);
        const int rowHeight = (GridHeight - HeaderHeight) / MonthGridWeeks;
        for (int w = 0; w < MonthGridWeeks; ++w) MonthGrid->setRowHeight(w, rowHeight);

        const QLocale loc = QLocale::system();
        // Months are added in order, so month m stands at index m - 1; CheckRange relies on that.
        for (int m = 1; m <= 12; ++m) lstMonth->addItem(loc.standaloneMonthName(m), m);
        ClearMonthGrid();
        WeekScroll->setSingleStep(1);
        WeekScroll->setPageStep(4);
        OpenOnSeason();
        listClicksOff_ = false;
    });
}

void MonthScheduleWindow::ClearMonthGrid() {
    Traced(QStringLiteral("ClearMonthGrid"), QString(), [&] {
        QStringList names;
        for (const char* n : DayNames) names << QLatin1String(n);
        MonthGrid->setHorizontalHeaderLabels(names);
        // Deletes the items but keeps the headers; SetMonthGrid makes new items where it finds
        // none.
        MonthGrid->clearContents();
    });
}

void MonthScheduleWindow::SetMonthGrid(const QDate& week1Date) {
    Traced(QStringLiteral("SetMonthGrid"),
           QStringLiteral("Week1Date:= ") +
               QLocale::system().toString(week1Date, QLocale::ShortFormat),
           [&] {
               // Gets the same Sunday that MonthDays works out, so the lists and the grid agree on
               // the month.
               CheckRange(FirstShownDay(week1Date));
               // After a failed read this still holds the days and whatever was placed, and the
               // drawing below goes on with it.
               content_ = FillSchedule(teamNo_, week1Date);
               const QBrush face = palette().button();
               const QBrush base = palette().base();
               for (int d = 0; d < MonthGridDays; ++d) {
                   const MonthCell& cell = content_.Cells[d];
                   QTableWidgetItem* item = MonthGrid->item(d / 7, d % 7);
                   // Items are made on the first drawing or after a clear and belong to the table;
                   // later drawings only change them.
                   if (!item) {
                       item = new QTableWidgetItem;
                       item->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
                       MonthGrid->setItem(d / 7, d % 7, item);
                   }
                   item->setText(cell.Text());
                   // The first line is the day number, so a day without an entry gets no hover
                   // text. An entry repeats its whole text there, as a long line may be cut in the
                   // cell.
                   item->setToolTip(cell.Lines.size() > 1 ? cell.Text() : QString());
                   item->setBackground(cell.InMonth ? base : face);
                   item->setData(Qt::UserRole, cell.Key);
               }
               // The planner's day comes from the double-clicked cell; a redraw
               // leaves the current cell on week 5, Saturday.
               MonthGrid->setCurrentCell(MonthGridWeeks - 1, 6, QItemSelectionModel::NoUpdate);
               MonthGrid->clearSelection();
               // Told after the cells are filled, so the calendar behind the message already shows
               // the new weeks.
               TellConflicts();
           });
}

int MonthScheduleWindow::CheckRange(const QDate& weekDayOne) {
    return Traced(
        QStringLiteral("CheckRange"),
        QStringLiteral("WeekDayone:= ") +
            QLocale::system().toString(weekDayOne, QLocale::ShortFormat),
        [&] {
            // The same middle day MonthDays uses; another offset would let the lists name a
            // different month from the one drawn in the base colour.
            const QDate middle = weekDayOne.addDays(MonthGridDays / 2);
            const QSignalBlocker quietYear(lstYear);
            const QSignalBlocker quietMonth(lstMonth);
            int y = lstYear->findData(middle.year());
            if (y < 0) {
                // Weeks scrolled on from a chosen month can reach
                // beyond the years listed: the year on show joins
                // the list in its place.
                y = 0;
                while (y < lstYear->count() && lstYear->itemData(y).toInt() < middle.year()) ++y;
                lstYear->insertItem(y, QString::number(middle.year()), middle.year());
            }
            lstYear->setCurrentIndex(y);
            lstMonth->setCurrentIndex(middle.month() - 1);
            return middle.month();
        });
}

// Serves both lists, since either choice needs the year and the month together; handler is only
// the name for the trace.
void MonthScheduleWindow::listChosen(const char* handler) {
    Traced(QLatin1String(handler), QString(), [&] {
        if (listClicksOff_ || lstMonth->currentIndex() < 0 || lstYear->currentIndex() < 0) return;
        const QDate first(lstYear->currentData().toInt(), lstMonth->currentData().toInt(), 1);
        // The scroll bar keeps counting weeks from the month the window was
        // opened on, so "Return" goes back there and a scroll step moves one
        // week from the chosen month.
        const int weeks = int(FirstShownDay(monthViewBase_).daysTo(FirstShownDay(first)) / 7);
        listClicksOff_ = true;
        // The range must be widened before the value is set, as a scroll bar cuts a value to its
        // range. For 9 weeks it becomes -52 to 61, leaving at least 52 weeks either side of the
        // chosen month.
        WeekScroll->setRange(std::min(-52, weeks - 52), std::max(52, weeks + 52));
        WeekScroll->setValue(weeks);
        listClicksOff_ = false;
        // Draws from the chosen month's first day, as the muted scroll bar did not.
        SetMonthGrid(first);
    });
}

void MonthScheduleWindow::WeekScroll_Change() {
    Traced(QStringLiteral("WeekScroll_Change"), QString(), [&] {
        if (listClicksOff_) return;  // a list choice draws its own weeks
        listClicksOff_ = true;
        // With the calendar opened on 1 July 2026, a value of -1 gives 24 June, shown from Sunday
        // 21 June.
        SetMonthGrid(monthViewBase_.addDays(7 * WeekScroll->value()));
        listClicksOff_ = false;
    });
}

void MonthScheduleWindow::ReturnBtn_Click() {
    // The redraw comes from valueChanged, so nothing is drawn when the value is already 0.
    Traced(QStringLiteral("ReturnBtn_Click"), QString(), [&] { WeekScroll->setValue(0); });
}

void MonthScheduleWindow::Redraw() {
    ClearMonthGrid();
    // FirstDay is already a Sunday, so the same five weeks come back; the starting month serves
    // when nothing has been drawn yet.
    SetMonthGrid(content_.FirstDay.isValid() ? content_.FirstDay : monthViewBase_);
}

void MonthScheduleWindow::MonthGrid_DblClick(int week, int column) {
    Traced(QStringLiteral("MonthGrid_DblClick"), QString(), [&] {
        // MonthGridContent::cell does no range check, so week and column must be within the grid
        // before it is called.
        if (week < 1 || week > MonthGridWeeks || column < 0 || column > 6) return;
        MonthGrid->setCurrentCell(week - 1, column);
        const MonthCell& cell = content_.cell(week, column);
        const QString key = cell.Key;
        // The planner may call redraw after the calendar was closed; the QPointer is then null and
        // the call does nothing.
        QPointer<MonthScheduleWindow> self(this);
        auto redraw = [self] {
            if (self) self->Redraw();
        };
        // An empty day goes to the planner too, with the day and an empty key; only a game's key
        // goes past this block.
        if (key.isEmpty() || key.contains(QLatin1Char('P'))) {
            // The planner belongs to the window that opened the calendar.
            const Command planner{Effect::PracticePlanner, Check::None, false, {}};
            const PracticeRequest asked{teamNo_, cell.Day, key, redraw};
            OpenedFor team;
            team.TeamNo = teamNo_;
            RunOpener(
                {planner, parentWidget() ? parentWidget()->window() : nullptr, team, 0, &asked});
            return;
        }
        const int gameNo = GameNoOfCellKey(key);
        // A tournament game is edited in its bracket, not in the schedule.
        if (!IsRegularGame(gameNo)) return;
        // Kept before the editor opens, so the drawing afterwards shows the same weeks whatever
        // happens to content_ meanwhile.
        const QDate shown = content_.FirstDay;
        // On the heap: closing the program while the editor is open takes the
        // calendar, and the editor with it, away under this call.
        QPointer<ScheduleDialog> editor = new ScheduleDialog(teamNo_, this);
        // If the game cannot be chosen, the editor is not run, but it is still deleted and the
        // calendar is read again.
        if (editor->chooseGame(gameNo)) {
            editor->ScheduleList_Click();
            editor->exec();
        }
        // If the editor went away with the calendar, the pointer is null and delete does nothing;
        // self is null then too, and the drawing is skipped.
        delete editor.data();
        if (self) SetMonthGrid(shown);
    });
}

}  // namespace corvane
