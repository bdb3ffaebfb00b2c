#include "practice/plannerwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/dataaccess.h"
#include "foundation/dirtywindow.h"
#include "foundation/errors.h"
#include "foundation/prompts.h"
#include "foundation/qtplacement.h"
#include "foundation/storedrows.h"
#include "foundation/timeofday.h"
#include "foundation/trace.h"
#include "practice/agendaprint.h"
#include "practice/drillbook.h"
#include "practice/drillmaintdialog.h"
#include "practice/practicerecurrence.h"
#include "practice/recurrencedialog.h"
#include "version.h"

namespace corvane {

QPointer<PlannerWindow> PlannerWindow::instance_;

namespace {

const QString kCaption = QStringLiteral("Training Session Planning");

// Column widths in twips: training, then team meeting (0 hides a column).
constexpr std::array<int, PlannerWindow::Cols> kTrainingWidths{1000, 1280, 2300, 1250, 1210};
constexpr std::array<int, PlannerWindow::Cols> kMeetingWidths{500, 2780, 3760, 0, 0};
// The grid is drawn larger than its twips say, so that a description is
// readable on today's screens; the text is measured in the widths shown.
constexpr double kGridScale = 1.5;
// Room the grid's cells leave around their text, in pixels.
constexpr int kCellPadding = 8;

// The editors keep line breaks as "\n"; the cells and the database keep the
// pair (CR LF) the older files hold.
QString toCellText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}
QString toEditorText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

// The time lists show a time of day as everywhere else: "6:00 PM".
QString timeBoxText(const QTime& t) {
    return ShownTimeOfDay(t);
}

// Puts text into an editable box, selecting the list entry it equals.
void setBoxText(QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    box->setCurrentIndex(i);
    box->setEditText(text);
}

// A list of the drill book whose keys and mouse the planner watches.
QListWidget* newDrillList(const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Draws the agenda's cells with their own lines, so that a cell that
// continues the one above (the same drill placed in consecutive rows) shows
// as one block with it: no line between them and the text once, at the top.
class AgendaCellDelegate : public QStyledItemDelegate {
public:
    AgendaCellDelegate(std::function<bool(int row, int col)> continues, QObject* parent)
        : QStyledItemDelegate(parent), continues_(std::move(continues)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row() + 1;
        const int col = index.column();
        if (continues_(row, col)) {
            QStyleOptionViewItem blank = option;
            initStyleOption(&blank, index);
            blank.text.clear();
            const QWidget* w = option.widget;
            QStyle* style = w ? w->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &blank, painter, w);
        } else {
            QStyledItemDelegate::paint(painter, option, index);
        }
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        const QRect r = option.rect;
        painter->drawLine(r.topRight(), r.bottomRight());
        if (!continues_(row + 1, col)) painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }

private:
    std::function<bool(int, int)> continues_;
};

}  // namespace

// ---- opening -------------------------------------------------------------------

PlannerWindow* PlannerWindow::Instance() {
    return instance_.data();
}

PlannerWindow* PlannerWindow::Open(const PracticeRequest& request, QWidget* parent) {
    if (PlannerWindow* w = instance_.data()) {
        if (!w->shows(request)) {
            // Another session or day: what the coach changed in the shown one
            // is saved to that one, or dropped, before the other is loaded.
            if (w->dirty_) {
                const MsgAnswer a =
                    MsgBox(QStringLiteral("Data has been change, do you want to save it?"),
                           MsgIcon::Question, MsgButtons::YesNo, QLatin1String(version::Title), w);
                if (a == MsgAnswer::Yes) {
                    w->UpdateBtn_Click();
                    // A save that failed keeps the shown session and its edits.
                    if (w->dirty_) {
                        w->raise();
                        w->activateWindow();
                        return w;
                    }
                }
            }
            w->loadRequest(request);
        } else if (request.Redraw) {
            // The calendar that asked is the one to redraw from now on.
            w->redraw_ = request.Redraw;
        }
        w->show();
        w->raise();
        w->activateWindow();
        return w;
    }
    auto* w = new PlannerWindow(parent);
    if (!w->loadRequest(request)) {
        delete w;
        return nullptr;
    }
    instance_ = w;
    // Whole on the screen, centred on the window it was opened from.
    PlaceOnScreen(w, parent);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

PlannerWindow::PlannerWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmPractice"));
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    font_ = ScreenAgendaFont();
    buildUi();
    buildMenus();
}

PlannerWindow::~PlannerWindow() {
    if (instance_ == this) instance_ = nullptr;
}

bool PlannerWindow::shows(const PracticeRequest& request) const {
    if (request.TeamNo != session_.TeamNo) return false;
    const qint32 id = PracticeIdOfKey(request.PracticeKey);
    if (id > 0) return id == session_.PracticeID;
    return session_.PracticeID == 0 && request.Day == session_.PracticeDate;
}

bool PlannerWindow::loadRequest(const PracticeRequest& request) {
    bool loaded = false;
    Traced(QStringLiteral("Form_Load"), QString(), [&] {
        const qint32 id = PracticeIdOfKey(request.PracticeKey);
        std::optional<PracticeSession> s;
        if (id > 0) {
            s = LoadPracticeSession(request.TeamNo, id);
            if (!s) {
                MsgBox(QStringLiteral("This practice session is no longer in the database."),
                       MsgIcon::Information, MsgButtons::Ok, kCaption, this);
                return;
            }
        } else {
            s = NewPracticeSession(request.TeamNo, request.Day);
        }
        IsLoading = true;
        hideEditors();
        for_ = OpenedFor{};
        for_.TeamNo = request.TeamNo;
        for_.PracticeNo = qint16(id);
        session_ = *s;
        redraw_ = request.Redraw;
        FillDrillList();
        FillCoachList();
        showHeader();
        showRows();
        setCursor(0, 0);
        EditRow = 0;
        EditCol = 0;
        IsKeyMove = false;
        dirty_ = false;
        layoutAgreed_ = false;
        SetDirty(this, false, UpdateBtn);
        IsLoading = false;
        ready_ = true;
        loaded = true;
        if (!session_.BadTeamMeeting.isEmpty())
            MsgBox(QStringLiteral("The Team Meeting setting of this session holds \"%1\", which "
                                  "is neither 0 nor 1. The session is shown as %2, as its stored "
                                  "agenda is one; Update stores it so.")
                       .arg(session_.BadTeamMeeting, session_.TeamMeeting
                                                         ? QStringLiteral("a team meeting")
                                                         : QStringLiteral("a training")),
                   MsgIcon::Warning, MsgButtons::Ok, kCaption, this);
        if (!session_.LeftOutRows.isEmpty())
            MsgBox(LeftOutRowsMessage(session_.LeftOutRows), MsgIcon::Warning, MsgButtons::Ok,
                   kCaption, this);
    });
    IsLoading = false;
    return loaded;
}

// ---- building the window ------------------------------------------------------

void PlannerWindow::buildUi() {
    auto* central = new QWidget(this);
    auto* outer = new QHBoxLayout(central);
    outer->setSpacing(12);

    // The drill lists at the left: Techniques above, Tactics below.
    auto* lists = new QVBoxLayout;
    Label5 = new QLabel(QStringLiteral("Techniques"), central);
    Label5->setObjectName(QStringLiteral("Label5"));
    DrillList = newDrillList(QStringLiteral("DrillList"), central);
    Label6 = new QLabel(QStringLiteral("Tactics"), central);
    Label6->setObjectName(QStringLiteral("Label6"));
    DrillList1 = newDrillList(QStringLiteral("DrillList1"), central);
    Label5->setBuddy(DrillList);
    Label6->setBuddy(DrillList1);
    const int listWidth = twipsToPixels(2055 * kGridScale);
    DrillList->setFixedWidth(listWidth);
    DrillList1->setFixedWidth(listWidth);
    lists->addWidget(Label5);
    lists->addWidget(DrillList, 1);
    lists->addSpacing(6);
    lists->addWidget(Label6);
    lists->addWidget(DrillList1, 1);
    outer->addLayout(lists);

    auto* right = new QVBoxLayout;
    // The header: date, times, segment, team meeting.
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    Label4 = new QLabel(QStringLiteral("Date:"), central);
    Label4->setObjectName(QStringLiteral("Label4"));
    lblPracticeDate = new QLabel(QStringLiteral("date"), central);
    lblPracticeDate->setObjectName(QStringLiteral("lblPracticeDate"));
    QFont bold = lblPracticeDate->font();
    bold.setBold(true);
    lblPracticeDate->setFont(bold);
    auto timeBox = [&](const QString& name) {
        auto* box = new QComboBox(central);
        box->setObjectName(name);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setMaxLength(11);
        for (const QTime& t : TimeChoices()) box->addItem(timeBoxText(t));
        box->setMaxVisibleItems(12);
        box->setMinimumContentsLength(8);
        return box;
    };
    Label1 = new QLabel(QStringLiteral("Start Time:"), central);
    Label1->setObjectName(QStringLiteral("Label1"));
    StartTime = timeBox(QStringLiteral("StartTime"));
    Label2 = new QLabel(QStringLiteral("End Time:"), central);
    Label2->setObjectName(QStringLiteral("Label2"));
    EndTime = timeBox(QStringLiteral("EndTime"));
    Label3 = new QLabel(QStringLiteral("Time Segment"), central);
    Label3->setObjectName(QStringLiteral("Label3"));
    TimeSegment = new QComboBox(central);
    TimeSegment->setObjectName(QStringLiteral("TimeSegment"));
    TimeSegment->setEditable(true);
    TimeSegment->setInsertPolicy(QComboBox::NoInsert);
    TimeSegment->lineEdit()->setMaxLength(5);
    TimeSegment->addItems(TimeSegmentChoices());
    TimeSegment->setMinimumContentsLength(3);
    Label1->setBuddy(StartTime);
    Label2->setBuddy(EndTime);
    Label3->setBuddy(TimeSegment);
    chkTeamMeeting = new QCheckBox(QStringLiteral("Team Meeting"), central);
    chkTeamMeeting->setObjectName(QStringLiteral("chkTeamMeeting"));
    header->addWidget(Label4);
    header->addWidget(lblPracticeDate);
    header->addSpacing(12);
    header->addWidget(Label1);
    header->addWidget(StartTime);
    header->addSpacing(6);
    header->addWidget(Label2);
    header->addWidget(EndTime);
    header->addSpacing(6);
    header->addWidget(Label3);
    header->addWidget(TimeSegment);
    header->addSpacing(12);
    header->addWidget(chkTeamMeeting);
    header->addStretch(1);
    right->addLayout(header);

    // The agenda grid; its editors lie over its cells.
    PracticeList = new QTableWidget(1, Cols, central);
    PracticeList->setObjectName(QStringLiteral("PracticeList"));
    PracticeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PracticeList->setSelectionMode(QAbstractItemView::SingleSelection);
    PracticeList->setSelectionBehavior(QAbstractItemView::SelectItems);
    PracticeList->setWordWrap(true);
    PracticeList->setTabKeyNavigation(false);
    PracticeList->verticalHeader()->hide();
    PracticeList->horizontalHeader()->setHighlightSections(false);
    PracticeList->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    PracticeList->horizontalHeader()->setStretchLastSection(true);
    PracticeList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    PracticeList->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    PracticeList->viewport()->installEventFilter(this);
    PracticeList->installEventFilter(this);
    // In a training the drill columns join equal cells of consecutive rows.
    PracticeList->setShowGrid(false);
    PracticeList->setItemDelegate(new AgendaCellDelegate(
        [this](int row, int col) {
            if (session_.TeamMeeting || col < ItemCol || col > DisciplineCol) return false;
            if (row < 2 || row > session_.Rows.size()) return false;
            const QString text = cellText(row, col);
            return !text.isEmpty() && text == cellText(row - 1, col);
        },
        PracticeList));
    int gridWidth = 0;
    for (int w : kTrainingWidths) gridWidth += twipsToPixels(w * kGridScale);
    PracticeList->setMinimumWidth(gridWidth +
                                  PracticeList->verticalScrollBar()->sizeHint().width() +
                                  2 * PracticeList->frameWidth() + 2);
    PracticeList->setMinimumHeight(360);
    right->addWidget(PracticeList, 1);

    txtEditBox = new QPlainTextEdit(PracticeList->viewport());
    txtEditBox->setObjectName(QStringLiteral("txtEditBox"));
    txtEditBox->setFrameShape(QFrame::Box);
    txtEditBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtEditBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtEditBox->setTabChangesFocus(true);
    txtEditBox->document()->setDocumentMargin(2);
    txtEditBox->hide();
    txtEditBox->installEventFilter(this);
    CoachList = new QComboBox(PracticeList->viewport());
    CoachList->setObjectName(QStringLiteral("CoachList"));
    CoachList->setEditable(false);
    CoachList->hide();
    CoachList->installEventFilter(this);

    // The buttons
    auto* buttons = new QHBoxLayout;
    UpdateBtn = new QPushButton(QStringLiteral("Update"), central);
    UpdateBtn->setObjectName(QStringLiteral("UpdateBtn"));
    UpdateBtn->setEnabled(false);
    DrillBtn = new QPushButton(QStringLiteral("Drills"), central);
    DrillBtn->setObjectName(QStringLiteral("DrillBtn"));
    CloseBtn = new QPushButton(QStringLiteral("Close"), central);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    buttons->addStretch(1);
    buttons->addWidget(UpdateBtn);
    buttons->addWidget(DrillBtn);
    buttons->addWidget(CloseBtn);
    right->addLayout(buttons);
    outer->addLayout(right, 1);
    setCentralWidget(central);

    DrillList->installEventFilter(this);
    DrillList->viewport()->installEventFilter(this);
    DrillList1->installEventFilter(this);
    DrillList1->viewport()->installEventFilter(this);

    // The order Tab walks: the header, the grid, the lists, the buttons.
    setTabOrder(StartTime, EndTime);
    setTabOrder(EndTime, TimeSegment);
    setTabOrder(TimeSegment, chkTeamMeeting);
    setTabOrder(chkTeamMeeting, PracticeList);
    setTabOrder(PracticeList, DrillList);
    setTabOrder(DrillList, DrillList1);
    setTabOrder(DrillList1, UpdateBtn);
    setTabOrder(UpdateBtn, DrillBtn);
    setTabOrder(DrillBtn, CloseBtn);

    connect(PracticeList, &QTableWidget::currentCellChanged, this,
            [this](int r, int c, int, int) { currentCellChanged(r, c); });
    connect(PracticeList, &QTableWidget::cellClicked, this,
            [this](int r, int c) { PracticeList_Click(r, c); });
    connect(PracticeList->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // practicelist_Scroll: an editor does not travel with its cell.
        if (ready_) hideEditors();
    });
    connect(txtEditBox, &QPlainTextEdit::textChanged, this, [this] { txtEditBox_Change(); });
    connect(CoachList, &QComboBox::activated, this, [this](int i) { CoachList_Click(i); });
    connect(DrillList, &QListWidget::itemClicked, this, [this] { DrillList_Click(DrillList); });
    connect(DrillList1, &QListWidget::itemClicked, this, [this] { DrillList_Click(DrillList1); });
    connect(chkTeamMeeting, &QCheckBox::clicked, this, [this] { chkTeamMeeting_Click(); });
    connect(StartTime, &QComboBox::activated, this, [this] { StartTime_Click(); });
    connect(EndTime, &QComboBox::activated, this, [this] { EndTime_Click(); });
    connect(TimeSegment, &QComboBox::activated, this, [this] { TimeSegment_Click(); });
    for (QComboBox* box : {StartTime, EndTime, TimeSegment}) {
        // A time typed and confirmed with Enter is taken as picked (see
        // eventFilter).
        box->lineEdit()->installEventFilter(this);
        connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (!IsLoading) markEdited();
        });
    }
    connect(UpdateBtn, &QPushButton::clicked, this, [this] { UpdateBtn_Click(); });
    connect(DrillBtn, &QPushButton::clicked, this, [this] { DrillBtn_Click(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtn_Click(); });
}

void PlannerWindow::buildMenus() {
    SessionMnu = menuBar()->addMenu(QStringLiteral("Session"));
    SessionMnu->setObjectName(QStringLiteral("SessionMnu"));
    auto add = [this](QMenu* menu, const QString& name, const QString& caption, auto handler) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    SessionRecurrence = add(SessionMnu, QStringLiteral("SessionRecurrence"),
                            QStringLiteral("Recurrence"), [this] { SessionRecurrence_Click(); });
    SessionDelete = add(SessionMnu, QStringLiteral("SessionDelete"), QStringLiteral("Delete"),
                        [this] { SessionDelete_Click(); });
    SessionMnu->addSeparator();
    SessionPreview = add(SessionMnu, QStringLiteral("SessionPreview"),
                         QStringLiteral("Preview Agenda"), [this] { SessionPreview_Click(); });
    SessionPrint = add(SessionMnu, QStringLiteral("SessionPrint"), QStringLiteral("Print Agenda"),
                       [this] { SessionPrint_Click(); });
    SessionMnu->addSeparator();
    SessionUpdate = add(SessionMnu, QStringLiteral("SessionUpdate"), QStringLiteral("Update"),
                        [this] { SessionUpdate_Click(); });

    Timemnu = new QMenu(QStringLiteral("Time"), this);
    Timemnu->setObjectName(QStringLiteral("Timemnu"));
    SessionSplit = add(Timemnu, QStringLiteral("SessionSplit"), QStringLiteral("Split Team"),
                       [this] { SessionSplit_Click(); });
    SessionUnsplit = add(Timemnu, QStringLiteral("SessionUnsplit"), QStringLiteral("Undo Split"),
                         [this] { SessionUnsplit_Click(); });
}

// ---- showing the session ------------------------------------------------------

double PlannerWindow::colWidthTwips(int col) const {
    const auto& widths = session_.TeamMeeting ? kMeetingWidths : kTrainingWidths;
    return widths[col] * kGridScale;
}

int PlannerWindow::twipsToPixels(double twips) const {
    return int(std::lround(twips * font_.dpi / 1440.0));
}

void PlannerWindow::showHeader() {
    const bool was = IsLoading;
    IsLoading = true;
    // The date is kept as a date; the label only shows it.
    lblPracticeDate->setText(
        session_.PracticeDate.isValid()
            ? QLocale().toString(session_.PracticeDate, QStringLiteral("MMMM dd, yyyy"))
            : QStringLiteral("date"));
    setBoxText(StartTime, timeBoxText(session_.StartTime));
    setBoxText(EndTime, timeBoxText(session_.EndTime));
    setBoxText(TimeSegment, QString::number(session_.TimeSegment));
    chkTeamMeeting->setChecked(session_.TeamMeeting);
    IsLoading = was;
}

void PlannerWindow::applyLayout() {
    static const QStringList training{QStringLiteral("Time"), QStringLiteral("Drill/Evolution"),
                                      QStringLiteral("Description"), QStringLiteral("Discipline"),
                                      QStringLiteral("Coach")};
    static const QStringList meeting{QString(), QStringLiteral("Agenda Item"),
                                     QStringLiteral("Notes"), QString(), QString()};
    PracticeList->setHorizontalHeaderLabels(session_.TeamMeeting ? meeting : training);
    for (int c = 0; c < Cols; ++c) {
        const int px = twipsToPixels(colWidthTwips(c));
        PracticeList->setColumnHidden(c, px == 0);
        if (px > 0) PracticeList->setColumnWidth(c, px);
    }
}

QString PlannerWindow::cellText(int row, int col) const {
    if (row < 1 || row > session_.Rows.size()) return QString();
    const AgendaRow& r = session_.Rows[row - 1];
    switch (col) {
        case TimeCol:
            if (session_.TeamMeeting) return QString::number(row);
            return AgendaTimeText(r.Time);
        case ItemCol:
            return r.Item;
        case DescriptionCol:
            return r.Description;
        case DisciplineCol:
            return r.Discipline;
        case CoachCol:
            return r.Coach;
        default:
            return QString();
    }
}

void PlannerWindow::showRow(int row) {
    for (int c = 0; c < Cols; ++c) {
        QTableWidgetItem* item = PracticeList->item(row - 1, c);
        if (!item) {
            item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            PracticeList->setItem(row - 1, c, item);
        }
        item->setText(toEditorText(cellText(row, c)));
    }
}

void PlannerWindow::fitRow(int row) {
    // As high as its longest text needs in its column: the measured lines of
    // the agenda, or more when the grid wraps a line at a blank.
    int px = PracticeList->verticalHeader()->defaultSectionSize();
    const QFontMetrics fm(PracticeList->font());
    for (int c = ItemCol; c < Cols; ++c) {
        if (PracticeList->isColumnHidden(c)) continue;
        const QString text = cellText(row, c);
        if (text.isEmpty()) continue;
        const double w = colWidthTwips(c);
        const int measured = twipsToPixels(AgendaRowHeight(text, w, font_)) + kCellPadding;
        const int wrapped = fm.boundingRect(QRect(0, 0, twipsToPixels(w) - kCellPadding, 100000),
                                            Qt::TextWordWrap, toEditorText(text))
                                .height() +
                            kCellPadding;
        px = std::max({px, measured, wrapped});
    }
    PracticeList->setRowHeight(row - 1, px);
}

void PlannerWindow::showRows() {
    const bool was = movingCursor_;
    movingCursor_ = true;
    hideEditors();
    applyLayout();
    PracticeList->clearContents();
    PracticeList->setRowCount(int(session_.Rows.size()));
    for (int r = 1; r <= session_.Rows.size(); ++r) {
        showRow(r);
        fitRow(r);
    }
    movingCursor_ = was;
    // The cursor stays where it was as far as the agenda still reaches.
    if (row_ > session_.Rows.size()) row_ = int(session_.Rows.size());
    setCursor(row_, col_);
}

QRect PlannerWindow::cellRect(int row, int col) const {
    if (row < 1 || row > PracticeList->rowCount()) return {};
    return PracticeList->visualRect(PracticeList->model()->index(row - 1, col));
}

int PlannerWindow::rowHeight(int row) const {
    return PracticeList->rowHeight(row - 1);
}

// ---- the grid cursor ------------------------------------------------------------

void PlannerWindow::setCursor(int row, int col) {
    row = std::clamp(row, 0, PracticeList->rowCount());
    col = std::clamp(col, 0, Cols - 1);
    const bool changed = row != row_ || col != col_;
    row_ = row;
    col_ = col;
    const QModelIndex want = row >= 1 ? PracticeList->model()->index(row - 1, col) : QModelIndex();
    if (PracticeList->currentIndex() != want) {
        const bool was = movingCursor_;
        movingCursor_ = true;
        PracticeList->setCurrentIndex(want);
        movingCursor_ = was;
    }
    if (changed && !movingCursor_) PracticeList_EnterCell();
}

void PlannerWindow::currentCellChanged(int tableRow, int tableCol) {
    if (movingCursor_) return;
    // The coach moved the cursor (mouse or the grid's own keys).
    row_ = tableRow >= 0 ? tableRow + 1 : 0;
    if (tableCol >= 0) col_ = tableCol;
    PracticeList_EnterCell();
}

void PlannerWindow::PracticeList_EnterCell() {
    Traced(QStringLiteral("practicelist_EnterCell"), QString(), [&] {
        if (col_ >= 1 && row_ >= 1)
            setEditMode(col_, row_);
        else
            setEditMode(-1, -1);
    });
}

void PlannerWindow::PracticeList_Click(int tableRow, int tableCol) {
    Traced(QStringLiteral("PracticeList_Click"), QString(), [&] {
        if (tableCol >= 1 && tableRow >= 0)
            setEditMode(tableCol, tableRow + 1);
        else
            hideEditors();
    });
}

// ---- the editors ------------------------------------------------------------------

void PlannerWindow::hideEditors() {
    // Hiding the editor that has the focus hands it to the grid, not to
    // whatever comes next in the tab order.
    if (txtEditBox->hasFocus() || CoachList->hasFocus()) PracticeList->setFocus();
    txtEditBox->hide();
    CoachList->hide();
}

void PlannerWindow::setEditMode(int lcColNo, int lcRowNo) {
    Traced(QStringLiteral("setEditMode"),
           QStringLiteral("lcColNo:= %1 ;lcRowNo:= %2").arg(lcColNo).arg(lcRowNo), [&] {
               hideEditors();
               if (lcColNo < 0 || lcRowNo < 0 || lcRowNo > session_.Rows.size()) {
                   EditRow = 0;
                   EditCol = 0;
                   return;
               }
               QWidget* editor = nullptr;
               if (session_.TeamMeeting)
                   editor = txtEditBox;
               else if (lcColNo == DescriptionCol && session_.Rows[lcRowNo - 1].DrillID < 0)
                   editor = txtEditBox;
               else if (lcColNo == CoachCol)
                   editor = CoachList;
               EditRow = row_;
               EditCol = col_;
               if (editor) {
                   const QModelIndex index = PracticeList->model()->index(lcRowNo - 1, lcColNo);
                   PracticeList->scrollTo(index);
                   const QRect r = PracticeList->visualRect(index);
                   if (editor == txtEditBox) {
                       settingEditor_ = true;
                       txtEditBox->setPlainText(toEditorText(cellText(lcRowNo, lcColNo)));
                       txtEditBox->moveCursor(QTextCursor::End);
                       settingEditor_ = false;
                       txtEditBox->setGeometry(r.x(), r.y(), r.width(), r.height() + 1);
                       EnterTfield(txtEditBox);
                   } else {
                       CoachList->setCurrentIndex(-1);
                       CoachList->setGeometry(r.x(), r.y(), r.width(),
                                              std::max(r.height(), CoachList->sizeHint().height()));
                   }
                   editor->show();
                   editor->raise();
                   editor->setFocus();
                   if (editor == CoachList) EnterTfield(CoachList);
               }
           });
}

void PlannerWindow::EnterTfield(QWidget* ctl) {
    const QString text =
        ctl == txtEditBox ? toCellText(txtEditBox->toPlainText()) : CoachList->currentText();
    Traced(QStringLiteral("EnterTfield"), QStringLiteral("ctlName:= ") + text,
           [&] { EditStartText = text; });
}

void PlannerWindow::txtEditBox_Change() {
    if (settingEditor_ || EditRow < 1 || EditRow > session_.Rows.size()) return;
    Traced(QStringLiteral("txtEditBox_Change"), QString(), [&] {
        const QString text = toCellText(txtEditBox->toPlainText());
        AgendaRow& r = session_.Rows[EditRow - 1];
        if (EditCol == ItemCol)
            r.Item = text;
        else if (EditCol == DescriptionCol)
            r.Description = text;
        else
            return;
        if (QTableWidgetItem* item = PracticeList->item(EditRow - 1, EditCol))
            item->setText(toEditorText(text));
        // The row grows line by line with what is typed, never shrinks here.
        const int needed =
            twipsToPixels(AgendaRowHeight(text, colWidthTwips(EditCol), font_)) + kCellPadding;
        const QFontMetrics fm(PracticeList->font());
        const int wrapped =
            fm.boundingRect(
                  QRect(0, 0, twipsToPixels(colWidthTwips(EditCol)) - kCellPadding, 100000),
                  Qt::TextWordWrap, toEditorText(text))
                .height() +
            kCellPadding;
        const int px = std::max(needed, wrapped);
        if (PracticeList->rowHeight(EditRow - 1) < px) PracticeList->setRowHeight(EditRow - 1, px);
        const QRect cell = cellRect(EditRow, EditCol);
        txtEditBox->setGeometry(cell.x(), cell.y(), cell.width(), cell.height() + 1);
        // Marked at once, not when the editor is left: a save by the menu
        // while the editor still has the focus keeps what was typed.
        if (!IsLoading && text != EditStartText) {
            if (session_.TeamMeeting && !text.isEmpty()) r.DrillID = EditRow;
            markEdited();
        }
    });
}

bool PlannerWindow::txtEditBox_KeyDown(QKeyEvent* e) {
    bool handled = false;
    Traced(QStringLiteral("txtEditBox_KeyDown"),
           QStringLiteral("KeyCode:= %1 ;Shift:= %2").arg(e->key()).arg(int(e->modifiers())), [&] {
               const QTextCursor cursor = txtEditBox->textCursor();
               const int caret = cursor.position();
               const int length = int(txtEditBox->toPlainText().size());
               switch (e->key()) {
                   case Qt::Key_Return:
                   case Qt::Key_Enter:
                       if (e->modifiers() & Qt::ControlModifier) {
                           // Ctrl+Enter starts a new line in the cell.
                           txtEditBox->insertPlainText(QStringLiteral("\n"));
                           handled = true;
                           return;
                       }
                       handled = true;
                       MoveTxtBox(1, true);
                       return;
                   case Qt::Key_Left:
                       if (caret == 0 && !cursor.hasSelection()) {
                           handled = true;
                           MoveTxtBox(0, false);
                       }
                       return;
                   case Qt::Key_Up:
                       handled = true;
                       MoveTxtBox(2, false);
                       return;
                   case Qt::Key_Right:
                       if (caret >= length && !cursor.hasSelection()) {
                           handled = true;
                           MoveTxtBox(1, false);
                       }
                       return;
                   case Qt::Key_Down:
                       handled = true;
                       MoveTxtBox(3, false);
                       return;
                   default:
                       return;
               }
           });
    return handled;
}

void PlannerWindow::MoveTxtBox(int lcDirection, bool lcWrap) {
    if (lcDirection < 0 || lcDirection > 3) return;
    PracticeList->setFocus();
    switch (lcDirection) {
        case 0:
            if (col_ > 0) setCol(col_ - 1);
            break;
        case 1:
            if (col_ < 2) {
                setCol(col_ + 1);
            } else if (lcWrap) {
                setCol(1);
                MoveTxtBox(3, false);
            }
            break;
        case 2:
            if (row_ > 0) setRow(row_ - 1);
            break;
        case 3:
            if (row_ < PracticeList->rowCount()) {
                setRow(row_ + 1);
            } else if (session_.TeamMeeting) {
                // The end of a meeting's agenda: a new numbered item.
                session_.Rows.append(AgendaRow{});
                const int r = int(session_.Rows.size());
                PracticeList->setRowCount(r);
                showRow(r);
                fitRow(r);
                const bool was = movingCursor_;
                movingCursor_ = true;
                setCursor(r, col_);
                movingCursor_ = was;
                setEditMode(col_, r);
            }
            break;
    }
}

// ---- the lists ----------------------------------------------------------------------

void PlannerWindow::FillDrillList() {
    Traced(QStringLiteral("FillDrillList"), QString(), [&] {
        for (QListWidget* list : {DrillList, DrillList1}) {
            list->clear();
            const QList<DrillListEntry> drills = ListDrills(list == DrillList ? 0 : 1);
            if (drills.isEmpty()) continue;
            auto add = [list](const QString& text, qint32 id) {
                auto* item = new QListWidgetItem(text, list);
                item->setData(Qt::UserRole, id);
            };
            add(QStringLiteral("<Empty>"), EmptyRowID);
            add(QLatin1String(TeachingMomentText), TeachingMomentID);
            for (const DrillListEntry& d : drills) add(d.DrillName, d.DrillID);
        }
        // Wide enough for the longest drill name, so that no name is cut.
        int width = twipsToPixels(2055 * kGridScale);
        for (QListWidget* list : {DrillList, DrillList1})
            width = std::max(width, list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                                        list->verticalScrollBar()->sizeHint().width() + 8);
        DrillList->setFixedWidth(width);
        DrillList1->setFixedWidth(width);
    });
}

void PlannerWindow::FillCoachList() {
    Traced(QStringLiteral("FillCoachList"), QString(), [&] {
        CoachList->clear();
        CoachList->addItem(QStringLiteral("All Coaches"));
        const std::optional<QVariantMap> team =
            ReadRow(QStringLiteral("Teams"), Where{{QStringLiteral("TeamNo"), for_.TeamNo}});
        if (!team) return;
        CoachList->addItem(team->value(QStringLiteral("TeamCoach1")).toString());
        for (const char* field : {"TeamCoach2", "TeamCoach3"}) {
            const QString coach = team->value(QLatin1String(field)).toString();
            if (!coach.isEmpty()) CoachList->addItem(coach);
        }
        CoachList->setCurrentIndex(-1);
    });
}

void PlannerWindow::DrillList_Click(QListWidget* list) {
    Traced(
        list == DrillList ? QStringLiteral("DrillList_Click") : QStringLiteral("DrillList1_Click"),
        QString(), [&] {
            QListWidgetItem* item = list->currentItem();
            if (IsKeyMove || !item || row_ < 1) return;
            PlaceDrill(row_, col_, item->data(Qt::UserRole).toInt());
            markEdited();
            PracticeList->viewport()->update();
        });
}

void PlannerWindow::PlaceDrill(int lcRow, int lcCol, qint32 lcPID) {
    Traced(QStringLiteral("PlaceDrill"),
           QStringLiteral("lcRow:= %1 ;lcCol:= %2 ;lcPID:= %3").arg(lcRow).arg(lcCol).arg(lcPID),
           [&] {
               if (lcRow < 1 || lcRow > session_.Rows.size()) return;
               const bool found = corvane::PlaceDrill(session_, lcRow, lcPID);
               showRow(lcRow);
               if (lcPID > 0) {
                   if (found) {
                       // The row takes the height of the drill's description,
                       // lower as well as higher.
                       PracticeList->setRowHeight(
                           lcRow - 1, PracticeList->verticalHeader()->defaultSectionSize());
                       fitRow(lcRow);
                   }
                   if (row_ < PracticeList->rowCount()) {
                       setRow(row_ + 1);
                       // The next row shows third, under the two before it.
                       if (row_ >= 3) PracticeList->verticalScrollBar()->setValue(row_ - 3);
                   }
               } else if (lcPID < 0) {
                   // Ready for the moment's text.
                   if (col_ == DescriptionCol)
                       setEditMode(DescriptionCol, row_);
                   else
                       setCol(DescriptionCol);
               } else {
                   fitRow(lcRow);
               }
           });
}

bool PlannerWindow::listKeyDown(const QString& procName, QKeyEvent* e) {
    const int key = e->key();
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Down && key != Qt::Key_Up &&
        key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    Traced(procName, QStringLiteral("KeyCode:= %1 ;Shift:= %2").arg(key).arg(int(e->modifiers())),
           [&] {
               const int caret = txtEditBox->textCursor().position();
               const int length = int(txtEditBox->toPlainText().size());
               if (key == Qt::Key_Left && caret != 0) return;
               if (key == Qt::Key_Right && caret < length) return;
               PracticeList->setFocus();
               IsKeyMove = true;
               switch (key) {
                   case Qt::Key_Return:
                   case Qt::Key_Enter:
                   case Qt::Key_Down:
                       if (row_ < PracticeList->rowCount())
                           setRow(row_ + 1);
                       else
                           IsKeyMove = false;
                       break;
                   case Qt::Key_Up:
                       if (row_ > 0)
                           setRow(row_ - 1);
                       else
                           IsKeyMove = false;
                       break;
                   case Qt::Key_Left:
                       if (col_ > 0)
                           setCol(col_ - 1);
                       else
                           IsKeyMove = false;
                       break;
                   case Qt::Key_Right:
                       if (col_ < Cols - 1)
                           setCol(col_ + 1);
                       else
                           IsKeyMove = false;
                       break;
               }
           });
    // The key moved the grid, not the list: the list's selection stays, so
    // nothing is picked for it, and the next click in a list is a pick again.
    IsKeyMove = false;
    return true;
}

void PlannerWindow::CoachList_Click(int index) {
    Traced(QStringLiteral("CoachList_Click"), QString(), [&] {
        if (index < 0 || row_ < 1 || row_ > session_.Rows.size() || col_ != CoachCol) return;
        session_.Rows[row_ - 1].Coach = CoachList->itemText(index);
        showRow(row_);
        markEdited();
    });
}

// ---- events ----------------------------------------------------------------------------

bool PlannerWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (watched == txtEditBox) return txtEditBox_KeyDown(key);
        if (watched == DrillList) return listKeyDown(QStringLiteral("DrillList_KeyDown"), key);
        if (watched == CoachList) return listKeyDown(QStringLiteral("CoachList_KeyDown"), key);
        if (watched == PracticeList && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            // PracticeList_KeyDown: the grid moves its cursor itself.
            if (ready_) hideEditors();
            return false;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (watched == StartTime->lineEdit() || watched == EndTime->lineEdit() ||
             watched == TimeSegment->lineEdit())) {
            if (watched == StartTime->lineEdit())
                StartTime_Click();
            else if (watched == EndTime->lineEdit())
                EndTime_Click();
            else
                TimeSegment_Click();
            return true;
        }
        if (watched == DrillList1 && !forwardingKey_) {
            // The Tactics list has no key rule: the list handles the key, and
            // when that moved its selection, the drill it landed on is picked.
            QListWidgetItem* before = DrillList1->currentItem();
            forwardingKey_ = true;
            QCoreApplication::sendEvent(DrillList1, e);
            forwardingKey_ = false;
            if (DrillList1->currentItem() != before) DrillList_Click(DrillList1);
            return true;
        }
    }
    if (e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (watched == PracticeList->viewport()) return PracticeList_MouseDown(me);
        if (watched == DrillList->viewport() || watched == DrillList1->viewport())
            IsKeyMove = false;
    }
    return QMainWindow::eventFilter(watched, e);
}

bool PlannerWindow::PracticeList_MouseDown(QMouseEvent* e) {
    if (e->button() != Qt::RightButton || e->buttons() != Qt::RightButton) return false;
    const QPoint at = e->position().toPoint();
    bool shown = false;
    Traced(QStringLiteral("PracticeList_MouseDown"),
           QStringLiteral("Button:= 2 ;Shift:= %1 ;X:= %2 ;Y:= %3")
               .arg(int(e->modifiers()))
               .arg(at.x())
               .arg(at.y()),
           [&] {
               if (PracticeList->columnAt(at.x()) != TimeCol) return;
               const int tableRow = PracticeList->rowAt(at.y());
               if (tableRow < 0) return;
               setRow(tableRow + 1);
               SessionUnsplit->setEnabled(IsSplitRow(session_, row_));
               Timemnu->popup(PracticeList->viewport()->mapToGlobal(at));
               shown = true;
           });
    return shown;
}

// ---- header -------------------------------------------------------------------------------

PracticeSession PlannerWindow::headerFromBoxes() const {
    PracticeSession s = session_;
    const QTime start = ParseTimeOfDay(StartTime->currentText().trimmed());
    if (!start.isValid())
        throw CvError(Err::TypeMismatch,
                      QStringLiteral("The start time \"%1\" is not a time of day.")
                          .arg(StartTime->currentText()));
    const QTime end = ParseTimeOfDay(EndTime->currentText().trimmed());
    if (!end.isValid())
        throw CvError(Err::TypeMismatch, QStringLiteral("The end time \"%1\" is not a time of day.")
                                             .arg(EndTime->currentText()));
    const std::optional<qint16> segment = ParseTimeSegment(TimeSegment->currentText().trimmed());
    if (!segment)
        throw CvError(Err::TypeMismatch,
                      QStringLiteral("The time segment \"%1\" is not a number of minutes.")
                          .arg(TimeSegment->currentText()));
    s.StartTime = start;
    s.EndTime = end;
    s.TimeSegment = *segment;
    return s;
}

void PlannerWindow::timesPicked(const QString& procName) {
    if (IsLoading) return;
    Traced(procName, QString(), [&] {
        const PracticeSession boxes = headerFromBoxes();
        // The time rows are laid out anew for the new times.
        ChangeSessionTimes(session_, boxes.StartTime, boxes.EndTime, boxes.TimeSegment);
        showHeader();
        showRows();
        markEdited();
    });
}

void PlannerWindow::StartTime_Click() {
    timesPicked(QStringLiteral("StartTime_Click"));
}

void PlannerWindow::EndTime_Click() {
    timesPicked(QStringLiteral("EndTime_Click"));
}

void PlannerWindow::TimeSegment_Click() {
    timesPicked(QStringLiteral("TimeSegment_Click"));
}

void PlannerWindow::chkTeamMeeting_Click() {
    if (IsLoading) return;
    Traced(QStringLiteral("chkTeamMeeting_Click"), QString(), [&] {
        hideEditors();
        const bool meeting = chkTeamMeeting->isChecked();
        if (SwitchLayoutClearsAgenda(session_)) {
            const MsgAnswer a = MsgBox(
                QStringLiteral("Changing this scheduled event will clear the set agenda, Do you "
                               "want to continue?"),
                MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("Clear Agenda"), this);
            if (a != MsgAnswer::Yes) {
                const QSignalBlocker block(chkTeamMeeting);
                chkTeamMeeting->setChecked(!meeting);
                return;
            }
        }
        SetTeamMeeting(session_, meeting);
        layoutAgreed_ = true;
        showRows();
    });
}

// ---- saving, deleting, copies, printing ------------------------------------------------

void PlannerWindow::markEdited() {
    dirty_ = true;
    SetDirty(this, true, UpdateBtn);
}

void PlannerWindow::redrawCalendar() {
    if (redraw_) redraw_();
}

void PlannerWindow::UpdateBtn_Click() {
    Traced(QStringLiteral("UpdateBtn_Click"), QString(), [&] {
        // Saved from a copy: a failure leaves the window as the coach left it.
        PracticeSession next = session_;
        const PracticeSession boxes = headerFromBoxes();
        const bool timesChanged = boxes.StartTime != session_.StartTime ||
                                  boxes.EndTime != session_.EndTime ||
                                  boxes.TimeSegment != session_.TimeSegment;
        // Times typed and not yet confirmed: the rows get the times the
        // session will show when it is opened again.
        if (timesChanged)
            ChangeSessionTimes(next, boxes.StartTime, boxes.EndTime, boxes.TimeSegment);
        // Stored rows of the other layout are converted only when the coach
        // says so (a switch already asked).
        if (!layoutAgreed_) {
            if (const int n = AgendaRowsChangedBySave(next); n > 0) {
                const QString text =
                    next.TeamMeeting ? QStringLiteral(
                                           "The stored agenda of this session holds %1 drill or "
                                           "teaching moment row(s). Saving it as a team meeting "
                                           "turns them into meeting items: their drills and "
                                           "teaching moments are lost. Do you want to continue?")
                                     : QStringLiteral(
                                           "The stored agenda of this session holds %1 team "
                                           "meeting item(s). Saving it as a training drops them. "
                                           "Do you want to continue?");
                if (MsgBox(text.arg(n), MsgIcon::Question, MsgButtons::YesNo,
                           QStringLiteral("Clear Agenda"), this) != MsgAnswer::Yes)
                    return;
            }
        }
        SavePracticeSession(next);
        layoutAgreed_ = false;
        session_ = next;
        for_.PracticeNo = qint16(session_.PracticeID);
        dirty_ = false;
        SetDirty(this, false, UpdateBtn);
        if (timesChanged) {
            showHeader();
            showRows();
        }
        redrawCalendar();
    });
}

void PlannerWindow::SessionUpdate_Click() {
    Traced(QStringLiteral("SessionUpdate_Click"), QString(), [&] { UpdateBtn_Click(); });
}

void PlannerWindow::SessionDelete_Click() {
    Traced(QStringLiteral("SessionDelete_Click"), QString(), [&] {
        if (session_.PracticeID == 0) return;
        const MsgAnswer a =
            MsgBox(QStringLiteral("Are you sure you want to delete this Training Session from the "
                                  "database?"),
                   MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("Delete Session"), this);
        if (a != MsgAnswer::Yes) return;
        DeletePracticeSession(session_.TeamNo, session_.PracticeID);
        redrawCalendar();
        dirty_ = false;
        close();
    });
}

void PlannerWindow::SessionRecurrence_Click() {
    Traced(QStringLiteral("SessionRecurrence_Click"), QString(), [&] {
        const qint16 teamNo = session_.TeamNo;
        const qint32 id = session_.PracticeID;
        const QDate day = session_.PracticeDate;
        QPointer<PlannerWindow> self(this);
        RecurrenceDialog dlg(
            [teamNo, id, day, self](int weeks, const std::array<bool, 7>& days) {
                const RecurrenceResult made = RepeatPracticeSession(teamNo, id, day, weeks, days);
                if (self) self->redrawCalendar();
                return made;
            },
            this);
        dlg.exec();
    });
}

void PlannerWindow::SessionPreview_Click() {
    Traced(QStringLiteral("SessionPreview_Click"), QString(),
           [&] { PrintPracticeAgenda(session_, true, this); });
}

void PlannerWindow::SessionPrint_Click() {
    Traced(QStringLiteral("SessionPrint_Click"), QString(),
           [&] { PrintPracticeAgenda(session_, false, this); });
}

void PlannerWindow::SessionSplit_Click() {
    Traced(QStringLiteral("SessionSplit_Click"), QString(), [&] {
        if (row_ < 1) return;
        SplitAgendaRow(session_, row_);
        showRows();
    });
}

void PlannerWindow::SessionUnsplit_Click() {
    Traced(QStringLiteral("SessionUnsplit_Click"), QString(), [&] {
        if (row_ < 1) return;
        UndoAgendaSplit(session_, row_);
        showRows();
    });
}

void PlannerWindow::DrillBtn_Click() {
    Traced(QStringLiteral("DrillBtn_Click"), QString(), [&] {
        hideEditors();
        ShowDrillBook(this);
        // Drills added there can be placed now, removed ones no longer.
        FillDrillList();
    });
}

void PlannerWindow::CloseBtn_Click() {
    Traced(QStringLiteral("CloseBtn_Click"), QString(), [&] { close(); });
}

void PlannerWindow::closeEvent(QCloseEvent* e) {
    bool leave = true;
    Traced(QStringLiteral("Form_QueryUnload"), QString(), [&] {
        if (!dirty_) return;
        const MsgAnswer a = AskToSaveChanges(
            this, QStringLiteral("the training session of %1").arg(lblPracticeDate->text()));
        if (a == MsgAnswer::Cancel) {
            leave = false;
        } else if (a == MsgAnswer::Yes) {
            UpdateBtn_Click();
            // A save that failed has been reported; the window keeps the edits.
            leave = !dirty_;
        }
    });
    if (!leave) {
        e->ignore();
        return;
    }
    e->accept();
}

}  // namespace corvane
