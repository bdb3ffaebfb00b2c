/*
 * Runs the window in which a coach plans one training session. A request is loaded into session_,
 * which the agenda grid reads through its address, so it is assigned over in place and stays the
 * one copy that is shown. Clicks, picked times and splits change session_ first and then have the
 * grid show its rows again; Update saves a copy and takes it over only when the save succeeded.
 * Handlers run inside Traced, which reports an error and comes back, so callers learn the outcome
 * from flags such as dirty_ instead of from an exception. IsLoading is set while the boxes are
 * filled, so that filling them does not count as an edit.
 */
#include "practice/plannerwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "foundation/database/dataaccess.h"
#include "foundation/database/storedrows.h"
#include "foundation/dirtywindow.h"
#include "foundation/errors.h"
#include "foundation/prompts.h"
#include "foundation/qtplacement.h"
#include "foundation/qtsingleinstance.h"
#include "foundation/timeofday.h"
#include "foundation/trace.h"
#include "practice/agendagridwidget.h"
#include "practice/agendaprint.h"
#include "practice/drillbook.h"
#include "practice/drillmaintdialog.h"
#include "practice/practicerecurrence.h"
#include "practice/recurrencedialog.h"

namespace corvane {

namespace {

const QString kCaption = QStringLiteral("Training Session Planning");

// The time lists show a time of day as everywhere else: "6:00 PM".
QString timeBoxText(const QTime& t) {
    return ShownTimeOfDay(t);
}

// Puts text into an editable box, selecting the list entry it equals.
void setBoxText(QComboBox* box, const QString& text) {
    // For a text that is not in the list findText gives -1, and setting that index empties the
    // edit line. The text is therefore put in last; the other way round a time outside the list
    // would vanish from the box.
    const int i = box->findText(text);
    box->setCurrentIndex(i);
    box->setEditText(text);
}

// A list of the drill book whose keys and mouse the planner watches.
QListWidget* newDrillList(const QString& name, QWidget* parent) {
    // The keys and the mouse are not handled here: buildUi installs the window as event filter on
    // the list and on its viewport.
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

}  // namespace

// ---- opening -------------------------------------------------------------------

PlannerWindow* PlannerWindow::existing() {
    return SingleInstance<PlannerWindow>::existing();
}

// The first function runs when no planner is open yet, the second when one is. A request that
// cannot be loaded deletes the new window before it is ever shown and gives nullptr, so callers
// must allow for that.
PlannerWindow* PlannerWindow::Open(const PracticeRequest& request, QWidget* parent) {
    return SingleInstance<PlannerWindow>::showOne(
        [&]() -> PlannerWindow* {
            auto* w = new PlannerWindow(parent);
            if (!w->loadRequest(request)) {
                delete w;
                return nullptr;
            }
            // Whole on the screen, centred on the window it was opened from.
            PlaceOnScreen(w, parent);
            return w;
        },
        [&](PlannerWindow* w) { w->reopen(request); });
}

void PlannerWindow::reopen(const PracticeRequest& request) {
    // A request for what is already on the screen loads nothing, so the coach's unsaved edits stay
    // and no question is asked.
    if (shows(request)) {
        // The calendar that asked is the one to redraw from now on.
        if (request.Redraw) redraw_ = request.Redraw;
        return;
    }
    // Another session or day: what the coach changed in the shown one is
    // saved to that one, or dropped, before the other is loaded.
    // Cancel keeps the shown one, with its changes.
    if (dirty_) {
        const MsgAnswer a = AskToSaveChanges(this, sessionName());
        if (a == MsgAnswer::Cancel) return;
        // UpdateBtn_Click returns nothing. It clears dirty_ only after the save went through, so a
        // box that cannot be read, a failed save and a No to its own question about the agenda all
        // leave dirty_ set and stop the switch.
        if (a == MsgAnswer::Yes) {
            UpdateBtn_Click();
            // A save that failed keeps the shown session and its edits.
            if (dirty_) return;
        }
    }
    loadRequest(request);
}

// The window deletes itself once a close is accepted, so pointers to it must not be kept past
// that. The font is fetched before buildUi because the grid is constructed with it. session_ holds
// no loaded session until loadRequest has run.
PlannerWindow::PlannerWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmPractice"));
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    font_ = ScreenAgendaFont();
    buildUi();
    buildMenus();
}

// Gives up the place as the single planner, so that the next Open builds a new window instead of
// using a deleted one.
PlannerWindow::~PlannerWindow() {
    SingleInstance<PlannerWindow>::release(this);
}

// Takes the date from the label, so the question about saving names the session on the screen and
// not the one just asked for.
QString PlannerWindow::sessionName() const {
    return QStringLiteral("the training session of %1").arg(lblPracticeDate->text());
}

// A stored session is recognised by its team and number alone, whatever day the request names. A
// request without a number matches only a session that has never been stored, PracticeID 0, on the
// same day; with session 12 of that day shown, such a request does not match and a new session is
// loaded.
bool PlannerWindow::shows(const PracticeRequest& request) const {
    if (request.TeamNo != session_.TeamNo) return false;
    const qint32 id = PracticeIdOfKey(request.PracticeKey);
    if (id > 0) return id == session_.PracticeID;
    return session_.PracticeID == 0 && request.Day == session_.PracticeDate;
}

// Loads the requested session and fills the whole window from it. Nothing shown is touched until
// the session has been read, so a session that is gone, or a read that fails, leaves the window as
// it was. The result is true once the window is filled, even if warnings about the stored data
// follow.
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
        // From here to the reset below, both the window and the grid know that changes come from
        // loading and not from the coach. Open editors are hidden first, as they belong to rows
        // about to be replaced.
        IsLoading = true;
        PracticeList->setLoading(true);
        PracticeList->hideEditors();
        // FillCoachList reads the team from for_, so for_ has to be set before the lists are
        // filled.
        for_ = OpenedFor{};
        for_.TeamNo = request.TeamNo;
        for_.PracticeNo = qint16(id);
        session_ = *s;
        redraw_ = request.Redraw;
        FillDrillList();
        FillCoachList();
        showHeader();
        PracticeList->showRows();
        PracticeList->startOver();
        // Cleared after all the filling, so that anything marked as edited on the way does not
        // leave a freshly opened session dirty. layoutAgreed_ goes back to false too: a consent
        // given for the previous session must not count for this one.
        dirty_ = false;
        layoutAgreed_ = false;
        SetDirty(this, false, UpdateBtn);
        IsLoading = false;
        PracticeList->setLoading(false);
        loaded = true;
        // The two warnings come after the flags are reset, so while a message box waits the window
        // is already in its normal state.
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
    // Repeated outside the traced block, since an error in the middle of loading skips the resets
    // there. Left set, IsLoading would make the time boxes and the Team Meeting box ignore the
    // coach from then on.
    IsLoading = false;
    PracticeList->setLoading(false);
    return loaded;
}

// ---- building the window ------------------------------------------------------

void PlannerWindow::buildUi() {
    auto* central = new QWidget(this);
    auto* outer = new QHBoxLayout(central);
    outer->setSpacing(12);

    // The drill lists at the left: Techniques above, Tactics below.
    auto* lists = new QVBoxLayout;
    techniquesLabel = new QLabel(QStringLiteral("Techniques"), central);
    techniquesLabel->setObjectName(QStringLiteral("Label5"));
    techniquesList = newDrillList(QStringLiteral("DrillList"), central);
    tacticsLabel = new QLabel(QStringLiteral("Tactics"), central);
    tacticsLabel->setObjectName(QStringLiteral("Label6"));
    tacticsList = newDrillList(QStringLiteral("DrillList1"), central);
    techniquesLabel->setBuddy(techniquesList);
    tacticsLabel->setBuddy(tacticsList);
    lists->addWidget(techniquesLabel);
    lists->addWidget(techniquesList, 1);
    lists->addSpacing(6);
    lists->addWidget(tacticsLabel);
    lists->addWidget(tacticsList, 1);
    outer->addLayout(lists);

    auto* right = new QVBoxLayout;
    // The header: date, times, segment, team meeting.
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    dateLabel = new QLabel(QStringLiteral("Date:"), central);
    dateLabel->setObjectName(QStringLiteral("Label4"));
    lblPracticeDate = new QLabel(QStringLiteral("date"), central);
    lblPracticeDate->setObjectName(QStringLiteral("lblPracticeDate"));
    QFont bold = lblPracticeDate->font();
    bold.setBold(true);
    lblPracticeDate->setFont(bold);
    // Builds the box for a start or end time. The coach may type a time that is not offered;
    // NoInsert keeps such a text out of the list, so the choices remain those of TimeChoices.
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
    startTimeLabel = new QLabel(QStringLiteral("Start Time:"), central);
    startTimeLabel->setObjectName(QStringLiteral("Label1"));
    StartTime = timeBox(QStringLiteral("StartTime"));
    endTimeLabel = new QLabel(QStringLiteral("End Time:"), central);
    endTimeLabel->setObjectName(QStringLiteral("Label2"));
    EndTime = timeBox(QStringLiteral("EndTime"));
    timeSegmentLabel = new QLabel(QStringLiteral("Time Segment"), central);
    timeSegmentLabel->setObjectName(QStringLiteral("Label3"));
    TimeSegment = new QComboBox(central);
    TimeSegment->setObjectName(QStringLiteral("TimeSegment"));
    TimeSegment->setEditable(true);
    TimeSegment->setInsertPolicy(QComboBox::NoInsert);
    TimeSegment->lineEdit()->setMaxLength(5);
    TimeSegment->addItems(TimeSegmentChoices());
    TimeSegment->setMinimumContentsLength(3);
    startTimeLabel->setBuddy(StartTime);
    endTimeLabel->setBuddy(EndTime);
    timeSegmentLabel->setBuddy(TimeSegment);
    chkTeamMeeting = new QCheckBox(QStringLiteral("Team Meeting"), central);
    chkTeamMeeting->setObjectName(QStringLiteral("chkTeamMeeting"));
    header->addWidget(dateLabel);
    header->addWidget(lblPracticeDate);
    header->addSpacing(12);
    header->addWidget(startTimeLabel);
    header->addWidget(StartTime);
    header->addSpacing(6);
    header->addWidget(endTimeLabel);
    header->addWidget(EndTime);
    header->addSpacing(6);
    header->addWidget(timeSegmentLabel);
    header->addWidget(TimeSegment);
    header->addSpacing(12);
    header->addWidget(chkTeamMeeting);
    header->addStretch(1);
    right->addLayout(header);

    // The agenda grid; its editors lie over its cells.
    PracticeList = new AgendaGridWidget(&session_, font_, central);
    right->addWidget(PracticeList, 1);
    // Only a starting width, one scaled agenda column wide; FillDrillList widens both lists when a
    // drill name needs more.
    const int listWidth = PracticeList->twipsToPixels(2055 * AgendaGridWidget::Scale);
    techniquesList->setFixedWidth(listWidth);
    tacticsList->setFixedWidth(listWidth);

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

    // Both the list and its viewport are watched because Qt sends key presses to the list itself
    // and mouse presses to its viewport.
    techniquesList->installEventFilter(this);
    techniquesList->viewport()->installEventFilter(this);
    tacticsList->installEventFilter(this);
    tacticsList->viewport()->installEventFilter(this);

    // The order Tab walks: the drill lists on the left from the top, the
    // session's times above the agenda, the agenda, then the buttons.
    setTabOrder(techniquesList, tacticsList);
    setTabOrder(tacticsList, StartTime);
    setTabOrder(StartTime, EndTime);
    setTabOrder(EndTime, TimeSegment);
    setTabOrder(TimeSegment, chkTeamMeeting);
    setTabOrder(chkTeamMeeting, PracticeList);
    setTabOrder(PracticeList, UpdateBtn);
    setTabOrder(UpdateBtn, DrillBtn);
    setTabOrder(DrillBtn, CloseBtn);

    connect(PracticeList, &AgendaGridWidget::edited, this, [this] { markEdited(); });
    // Undo Split is switched on or off each time just before the menu opens, because whether it
    // applies depends on the row the grid stands on at that moment.
    connect(PracticeList, &AgendaGridWidget::timeMenuRequested, this, [this](const QPoint& at) {
        SessionUnsplit->setEnabled(IsSplitRow(session_, PracticeList->Row()));
        Timemnu->popup(at);
    });
    connect(techniquesList, &QListWidget::itemClicked, this,
            [this] { DrillList_Click(techniquesList); });
    connect(tacticsList, &QListWidget::itemClicked, this, [this] { DrillList_Click(tacticsList); });
    connect(chkTeamMeeting, &QCheckBox::clicked, this, [this] { chkTeamMeeting_Click(); });
    // activated comes only from a choice of the user, not from setCurrentIndex, so showHeader can
    // fill the boxes without laying out the rows again.
    connect(StartTime, &QComboBox::activated, this, [this] { StartTime_Click(); });
    connect(EndTime, &QComboBox::activated, this, [this] { EndTime_Click(); });
    connect(TimeSegment, &QComboBox::activated, this, [this] { TimeSegment_Click(); });
    for (QComboBox* box : {StartTime, EndTime, TimeSegment}) {
        // A time typed and confirmed with Enter is taken as picked (see
        // eventFilter).
        box->lineEdit()->installEventFilter(this);
        // Typing only marks the session as edited. The rows keep the old times until Enter, a pick
        // from the list or Update reads the boxes, since a half-typed time could not be read.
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
    // Makes one menu entry with its object name and connects it with this window as context, so
    // the handler is dropped together with the window.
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

    // This menu is not in the menu bar. It pops up where the grid asks for it, and its entries act
    // on the grid's current row.
    Timemnu = new QMenu(QStringLiteral("Time"), this);
    Timemnu->setObjectName(QStringLiteral("Timemnu"));
    SessionSplit = add(Timemnu, QStringLiteral("SessionSplit"), QStringLiteral("Split Team"),
                       [this] { SessionSplit_Click(); });
    SessionUnsplit = add(Timemnu, QStringLiteral("SessionUnsplit"), QStringLiteral("Undo Split"),
                         [this] { SessionUnsplit_Click(); });
}

// ---- showing the session ------------------------------------------------------

void PlannerWindow::showHeader() {
    // The old value is put back at the end instead of false, because loadRequest calls this while
    // it is still loading and needs the flag to stay set.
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

// ---- the lists ----------------------------------------------------------------------

void PlannerWindow::FillDrillList() {
    Traced(QStringLiteral("FillDrillList"), QString(), [&] {
        for (QListWidget* list : {techniquesList, tacticsList}) {
            list->clear();
            const QList<DrillListEntry> drills = ListDrills(list == techniquesList ? 0 : 1);
            // A type without drills keeps a wholly empty list, without the entries for an empty
            // row and a teaching moment.
            if (drills.isEmpty()) continue;
            auto add = [list](const QString& text, qint32 id) {
                // Created with the list as parent, the item adds itself at the end. Its id is kept
                // under UserRole, where DrillList_Click finds it; the two special entries carry
                // their own ids and so take the same path as a drill.
                auto* item = new QListWidgetItem(text, list);
                item->setData(Qt::UserRole, id);
            };
            add(QStringLiteral("<Empty>"), EmptyRowID);
            add(QLatin1String(TeachingMomentText), TeachingMomentID);
            for (const DrillListEntry& d : drills) add(d.DrillName, d.DrillID);
        }
        // Wide enough for the longest drill name, so that no name is cut.
        int width = PracticeList->twipsToPixels(2055 * AgendaGridWidget::Scale);
        // Both lists get the width of the wider one. Frame and scroll bar are added to the text
        // width, so that a scroll bar that appears does not cover the end of a name. If the column
        // measures 200, the frame 1 and the scroll bar 17, the list needs 200 + 2 + 17 + 8 = 227
        // pixels.
        for (QListWidget* list : {techniquesList, tacticsList})
            width = std::max(width, list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                                        list->verticalScrollBar()->sizeHint().width() + 8);
        techniquesList->setFixedWidth(width);
        tacticsList->setFixedWidth(width);
    });
}

void PlannerWindow::FillCoachList() {
    Traced(QStringLiteral("FillCoachList"), QString(), [&] {
        QComboBox* coaches = PracticeList->CoachList;
        coaches->clear();
        coaches->addItem(QStringLiteral("All Coaches"));
        const std::optional<QVariantMap> team =
            ReadRow(QStringLiteral("Teams"), Where{{QStringLiteral("TeamNo"), for_.TeamNo}});
        // Without a row for the team the box offers "All Coaches" and nothing else.
        if (!team) return;
        coaches->addItem(team->value(QStringLiteral("TeamCoach1")).toString());
        // The first coach is added even when blank, the second and third only when filled in. With
        // only the third set, the box holds "All Coaches", a blank entry and that coach.
        for (const char* field : {"TeamCoach2", "TeamCoach3"}) {
            const QString coach = team->value(QLatin1String(field)).toString();
            if (!coach.isEmpty()) coaches->addItem(coach);
        }
        // Adding to an empty combo box makes its first entry current; this leaves no coach chosen
        // until one is set.
        coaches->setCurrentIndex(-1);
    });
}

// Puts the clicked entry into the grid's current row. Also called by eventFilter when a key has
// moved the selection of the Tactics list.
void PlannerWindow::DrillList_Click(QListWidget* list) {
    Traced(list == techniquesList ? QStringLiteral("DrillList_Click")
                                  : QStringLiteral("DrillList1_Click"),
           QString(), [&] {
               QListWidgetItem* item = list->currentItem();
               const int row = PracticeList->Row();
               // Nothing is placed while the grid's IsKeyMove is set, when no entry is current, or
               // when the grid stands above its first session row. The session is then not marked
               // as edited either.
               if (PracticeList->IsKeyMove || !item || row < 1) return;
               PlaceDrill(row, PracticeList->Col(), item->data(Qt::UserRole).toInt());
               markEdited();
               PracticeList->viewport()->update();
           });
}

void PlannerWindow::PlaceDrill(int lcRow, int lcCol, qint32 lcPID) {
    Traced(QStringLiteral("PlaceDrill"),
           QStringLiteral("lcRow:= %1 ;lcCol:= %2 ;lcPID:= %3").arg(lcRow).arg(lcCol).arg(lcPID),
           [&] {
               // Rows count from 1. With 10 rows, 1 to 10 are accepted, while 0 and 11 are ignored
               // without a message.
               if (lcRow < 1 || lcRow > session_.Rows.size()) return;
               // The namespace is written out because this method hides the free function of the
               // same name. The free function changes the session; the grid is then told the row,
               // the id and whether the drill was found.
               const bool found = corvane::PlaceDrill(session_, lcRow, lcPID);
               PracticeList->drillPlaced(lcRow, lcPID, found);
           });
}

// ---- events ----------------------------------------------------------------------------

bool PlannerWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (watched == techniquesList)
            return PracticeList->listKeyDown(QStringLiteral("DrillList_KeyDown"), key);
        // Enter in a time box is used up here, so it takes effect once, through the same handler
        // as a pick from the list.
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
        if (watched == tacticsList && !forwardingKey_) {
            // The Tactics list has no key rule: the list handles the key, and
            // when that moved its selection, the drill it landed on is picked.
            QListWidgetItem* before = tacticsList->currentItem();
            // sendEvent passes through this filter again. With the flag set, that second pass goes
            // on to the list; without it the key would be forwarded forever. True is returned
            // afterwards because the list has already had the key.
            forwardingKey_ = true;
            QCoreApplication::sendEvent(tacticsList, e);
            forwardingKey_ = false;
            // Compared with the item before the key, so a key that moves nothing, such as Down on
            // the last entry, does not place the same drill again.
            if (tacticsList->currentItem() != before) DrillList_Click(tacticsList);
            return true;
        }
    }
    // DrillList_Click places nothing while IsKeyMove is set. The press arrives before itemClicked,
    // which follows on release, so a real click always finds the flag cleared.
    if (e->type() == QEvent::MouseButtonPress) {
        if (watched == techniquesList->viewport() || watched == tacticsList->viewport())
            PracticeList->IsKeyMove = false;
    }
    return QMainWindow::eventFilter(watched, e);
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
    const std::optional<qint16> segment = ParseTimeSegment(TimeSegment->currentText());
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
        // All three boxes are read, whichever one was picked, so times typed earlier in the others
        // take effect too. One unreadable box stops the step before any row has changed.
        const PracticeSession boxes = headerFromBoxes();
        // The time rows are laid out anew for the new times.
        ChangeSessionTimes(session_, boxes.StartTime, boxes.EndTime, boxes.TimeSegment);
        // Writes the times back in the form the window uses, so that a time typed in another way
        // is shown like "6:00 PM".
        showHeader();
        PracticeList->showRows();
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
        PracticeList->hideEditors();
        const bool meeting = chkTeamMeeting->isChecked();
        // Asked before anything is changed, and only when the switch would cost agenda entries. No
        // is the default button, so a hasty Enter loses nothing.
        if (SwitchLayoutClearsAgenda(session_)) {
            const MsgAnswer a = MsgBox(
                QStringLiteral("Changing this scheduled event will clear the set agenda, Do you "
                               "want to continue?"),
                MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("Clear Agenda"), this,
                MsgDefault::No);
            if (a != MsgAnswer::Yes) {
                // The box has already flipped when the click arrives; on No it is turned back, to
                // agree with session_, which still has the old layout.
                const QSignalBlocker block(chkTeamMeeting);
                chkTeamMeeting->setChecked(!meeting);
                return;
            }
        }
        SetTeamMeeting(session_, meeting);
        // The coach has now chosen this layout, so UpdateBtn_Click need not ask again about
        // converting stored rows.
        layoutAgreed_ = true;
        PracticeList->showRows();
    });
}

// ---- saving, deleting, copies, printing ------------------------------------------------

void PlannerWindow::markEdited() {
    dirty_ = true;
    SetDirty(this, true, UpdateBtn);
}

void PlannerWindow::redrawCalendar() {
    // The callback comes from the request and may be empty when whoever opened the planner has
    // nothing to redraw.
    if (redraw_) redraw_();
}

// Saves the session with the times now in the boxes. Every way out before the end, be it an
// unreadable time, a No or a failed save, leaves session_ and dirty_ as they were, and that is how
// reopen and closeEvent recognise that nothing was saved.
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
            // Counts the rows whose content this save would convert or drop. With 0 nothing is
            // asked; with 3 the question names 3, and anything but Yes leaves the database
            // unchanged.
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
                           QStringLiteral("Clear Agenda"), this, MsgDefault::No) != MsgAnswer::Yes)
                    return;
            }
        }
        // Throws when it fails, and then none of the lines below run. It works on next, so what it
        // sets there, such as the number of the session, reaches the window through the assignment
        // to session_.
        SavePracticeSession(next);
        // The consent was for this one save; a later save that would convert rows asks again
        // unless the layout has been switched once more.
        layoutAgreed_ = false;
        session_ = next;
        for_.PracticeNo = qint16(session_.PracticeID);
        dirty_ = false;
        SetDirty(this, false, UpdateBtn);
        // Only changed times give next other rows than the grid shows, so otherwise the grid is
        // left alone.
        if (timesChanged) {
            showHeader();
            PracticeList->showRows();
        }
        redrawCalendar();
    });
}

void PlannerWindow::SessionUpdate_Click() {
    Traced(QStringLiteral("SessionUpdate_Click"), QString(), [&] { UpdateBtn_Click(); });
}

void PlannerWindow::SessionDelete_Click() {
    Traced(QStringLiteral("SessionDelete_Click"), QString(), [&] {
        // A session that was never stored has nothing to delete, and the window stays open.
        if (session_.PracticeID == 0) return;
        const MsgAnswer a =
            MsgBox(QStringLiteral("Are you sure you want to delete this Training Session from the "
                                  "database?"),
                   MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("Delete Session"), this,
                   MsgDefault::No);
        if (a != MsgAnswer::Yes) return;
        DeletePracticeSession(session_.TeamNo, session_.PracticeID);
        redrawCalendar();
        // Without this, closeEvent would ask to save the edits of the session just deleted, and a
        // Yes would try to store it again. If the deletion fails, this line is not reached and the
        // window stays with its edits.
        dirty_ = false;
        close();
    });
}

void PlannerWindow::SessionRecurrence_Click() {
    Traced(QStringLiteral("SessionRecurrence_Click"), QString(), [&] {
        const qint16 teamNo = session_.TeamNo;
        const qint32 id = session_.PracticeID;
        const QDate day = session_.PracticeDate;
        // The planner deletes itself on closing, so the function given to the dialog holds copies
        // of the keys and a guarded pointer that turns null with the window. It can then still
        // repeat the session and merely leaves out the redraw.
        QPointer<PlannerWindow> self(this);
        RecurrenceDialog dlg(
            [teamNo, id, day, self](int weeks, const std::array<bool, 7>& days) {
                // Gets the keys of the session, not session_ itself, so edits that have not been
                // saved are not handed over.
                const RecurrenceResult made = RepeatPracticeSession(teamNo, id, day, weeks, days);
                if (self) self->redrawCalendar();
                return made;
            },
            this);
        dlg.exec();
    });
}

// Preview and print both take session_ as it stands, with placed drills and splits that are not
// saved yet. A time typed but not confirmed is still only in its box and does not appear.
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
        const int row = PracticeList->Row();
        // Row 0 and below are not rows of the agenda, so there is nothing to split.
        if (row < 1) return;
        SplitAgendaRow(session_, row);
        PracticeList->showRows();
    });
}

void PlannerWindow::SessionUnsplit_Click() {
    Traced(QStringLiteral("SessionUnsplit_Click"), QString(), [&] {
        const int row = PracticeList->Row();
        if (row < 1) return;
        UndoAgendaSplit(session_, row);
        PracticeList->showRows();
    });
}

void PlannerWindow::DrillBtn_Click() {
    Traced(QStringLiteral("DrillBtn_Click"), QString(), [&] {
        // An open editor is put away before the modal drill book opens. ShowDrillBook returns only
        // when that window is closed, so the lists are refilled from the finished changes.
        PracticeList->hideEditors();
        ShowDrillBook(this);
        // Drills added there can be placed now, removed ones no longer.
        FillDrillList();
    });
}

void PlannerWindow::CloseBtn_Click() {
    Traced(QStringLiteral("CloseBtn_Click"), QString(), [&] { close(); });
}

// Every way of closing ends here: the Close button, the close box and a deletion. leave starts as
// true, so a session without edits closes without a question. Accepting the event also destroys
// the window.
void PlannerWindow::closeEvent(QCloseEvent* e) {
    bool leave = true;
    Traced(QStringLiteral("Form_QueryUnload"), QString(), [&] {
        if (!dirty_) return;
        const MsgAnswer a = AskToSaveChanges(this, sessionName());
        if (a == MsgAnswer::Cancel) {
            leave = false;
        } else if (a == MsgAnswer::Yes) {
            // Reads dirty_ afterwards, as reopen does: still set means that the save did not
            // happen, and the window stays open.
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
