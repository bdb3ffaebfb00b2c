/*
 * Runs the editor for one team's players: a list to choose from, pages for the player and both
 * parents, and a part that folds out with improvement items and copying to other teams. Choosing a
 * player clears the boxes, fills them from the database and takes a snapshot; changes are found by
 * comparing with it and by the "(Dirty)" mark in the title, which stands for items not yet
 * updated. Changing player, adding one and closing all pass through leaveShownPlayer. A player
 * number without a list entry means a new player not stored yet, and setCommands enables the
 * controls accordingly.
 */
#include "players/playerinfodialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/database/dataaccess.h"
#include "foundation/database/schema.h"
#include "foundation/dirtywindow.h"
#include "foundation/mainview.h"
#include "foundation/print/previewwindow.h"
#include "foundation/prompts.h"
#include "foundation/qtformwidgets.h"
#include "foundation/qtsingleinstance.h"
#include "foundation/textvalues.h"
#include "foundation/trace.h"
#include "players/namerules.h"
#include "players/playerlistdialog.h"
#include "players/playernotesprint.h"
#include "players/playerpageswidget.h"

namespace corvane {

namespace {

// A twip length as pixels on a 96-dpi screen.
constexpr int px(int twips) {
    // 1440 twips to the inch over 96 pixels gives 15: 3015 becomes 201, and 500 becomes 33 with
    // the remainder dropped.
    return twips / 15;
}

}  // namespace

PlayerInfoDialog* PlayerInfoDialog::existing() {
    return SingleInstance<PlayerInfoDialog>::existing();
}

// Builds the controls first, then the tab order and the connections, and loads last, because
// clearing and filling touch controls from both parts of the window.
PlayerInfoDialog::PlayerInfoDialog(const OpenedFor& openedFor, QWidget* parent)
    : QDialog(parent), openedFor_(openedFor) {
    SingleInstance<PlayerInfoDialog>::adopt(this);
    setObjectName("PlayerInfo");
    setWindowTitle(QStringLiteral("Player Information"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    menuBar = new QMenuBar(this);
    PlayerMnu = menuBar->addMenu(QStringLiteral("Player"));
    PlayerMnu->setObjectName("PlayerMnu");
    PlayerAdd = PlayerMnu->addAction(QStringLiteral("Add Player"));
    PlayerAdd->setObjectName("PlayerAdd");
    PlayerDelete = PlayerMnu->addAction(QStringLiteral("Delete Player"));
    PlayerDelete->setObjectName("PlayerDelete");
    PlayerMnu->addSeparator();
    PlayerImport = PlayerMnu->addAction(QStringLiteral("Import Player"));
    PlayerImport->setObjectName("PlayerImport");

    // The left part: list, pages, Close and Save.
    auto* left = new QWidget(this);
    CPlayer = new QComboBox(left);
    CPlayer->setObjectName("CPlayer");
    CPlayer->setMinimumWidth(px(3015));
    // A long name does not widen the window; the list opens as wide as it needs.
    CPlayer->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CPlayer->setMaxVisibleItems(20);
    OpenBtn = new QPushButton(QStringLiteral("More >"), left);
    OpenBtn->setObjectName("OpenBtn");
    // The tag holds the state of the fold-out part and is what isWide() reads: "Open" while the
    // part is hidden, "Close" while it shows. The caption can be reworded freely.
    OpenBtn->setProperty("tag", QStringLiteral("Open"));
    PlyrTab = new QTabBar(left);
    PlyrTab->setObjectName("PlyrTab");
    // The tab's index is passed on unchanged as the page index, so this order must match the order
    // of the pages.
    for (const char* t : {"Player", "Mother", "Father"}) PlyrTab->addTab(QLatin1String(t));
    pages = new PlayerPagesWidget(left);
    CancelButton = new QPushButton(QStringLiteral("Close"), left);
    CancelButton->setObjectName("CancelButton");
    OKButton = new QPushButton(QStringLiteral("Save"), left);
    OKButton->setObjectName("OKButton");
    // Otherwise Enter in one of the text boxes could press a button of the dialog.
    for (QPushButton* b : {CancelButton, OKButton, OpenBtn}) b->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(CPlayer, 1);
    top->addSpacing(px(1200));
    top->addWidget(OpenBtn);
    auto* tabFrame = new QVBoxLayout;
    tabFrame->setSpacing(0);
    tabFrame->addWidget(PlyrTab);
    tabFrame->addWidget(pages);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CancelButton);
    buttons->addStretch(2);
    buttons->addWidget(OKButton);
    buttons->addStretch(1);
    auto* lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->addLayout(top);
    lv->addLayout(tabFrame, 1);
    lv->addLayout(buttons);

    // Has to come before the tab order and the connections below, since it creates the item and
    // copy controls they use.
    rightPart = buildRightPart();
    // The items never make the window taller than its left part.
    rightPart->setFixedHeight(std::max(left->sizeHint().height(), rightPart->sizeHint().height()));
    auto* h = new QHBoxLayout;
    h->addWidget(left);
    h->addWidget(rightPart);
    auto* v = new QVBoxLayout(this);
    v->setMenuBar(menuBar);
    v->addLayout(h);
    v->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog: no resizing

    // Keyboard order: the boxes as they stand, left to right and top to
    // bottom, on each page; then Close and Save; then the items.
    QList<QWidget*> order{CPlayer,
                          OpenBtn,
                          PlyrTab,
                          pages->txtJerseyNo,
                          pages->txtPlayerNickName,
                          pages->txtPlayerLastName,
                          pages->txtPlayerFirstName,
                          pages->txtAddress,
                          pages->txtCity,
                          pages->txtState,
                          pages->txtZip,
                          pages->ctlBirthDate,
                          pages->txtPhone,
                          pages->txtAltPhone,
                          pages->txtEmail};
    // The position boxes stand in two rows: front line, full back, goalie;
    // half back, sweeper.
    for (int i : {FrontLine, FullBack, Goalie, HalfBack, Sweeper}) order << pages->ChkPos[i];
    // The two parent pages hold the same controls, so one order serves both, mother first.
    for (const ParentControls* c : {&pages->mom, &pages->dad})
        order << QList<QWidget*>{c->LastName, c->FirstName, c->SameAdd, c->Address,  c->City,
                                 c->State,    c->Zip,       c->Phone,   c->AltPhone, c->Email};
    order << QList<QWidget*>{CancelButton, OKButton,  AddBtn,        RemoveBtn,  NoteList, UpBtn,
                             DownBtn,      UpdateBtn, PrintNotesBtn, PreviewBtn, TeamList, CopyBtn};
    SetTabOrder(order);

    connect(PlyrTab, &QTabBar::currentChanged, this,
            [this](int i) { Traced("PlyrTab_Click", QString(), [&] { showPage(i); }); });
    // This signal also comes when code sets the index, not only when the coach chooses. Methods
    // that move the index without wanting a load therefore block the combo's signals around it.
    connect(CPlayer, &QComboBox::currentIndexChanged, this,
            [this](int index) { CPlayer_Change(index); });
    connect(OpenBtn, &QPushButton::clicked, this, [this] { OpenBtn_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(PlayerAdd, &QAction::triggered, this, [this] { PlayerAdd_Click(); });
    connect(PlayerDelete, &QAction::triggered, this, [this] { PlayerDelete_Click(); });
    connect(PlayerImport, &QAction::triggered, this, [this] { PlayerImport_Click(); });
    // clicked comes from the user alone, unlike toggled, so setting the box while a record loads
    // does not copy an address.
    connect(pages->mom.SameAdd, &QCheckBox::clicked, this,
            [this] { sameAdd_Click(pages->mom, QStringLiteral("chkMomSameAdd_Click")); });
    connect(pages->dad.SameAdd, &QCheckBox::clicked, this,
            [this] { sameAdd_Click(pages->dad, QStringLiteral("chkDadSameAdd_Click")); });
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtn_Click(); });
    connect(RemoveBtn, &QPushButton::clicked, this, [this] { RemoveBtn_Click(); });
    connect(UpBtn, &QToolButton::clicked, this, [this] { UpBtn_Click(); });
    connect(DownBtn, &QToolButton::clicked, this, [this] { DownBtn_Click(); });
    connect(UpdateBtn, &QPushButton::clicked, this, [this] { UpdateBtn_Click(); });
    connect(PrintNotesBtn, &QPushButton::clicked, this, [this] { PrintNotesBtn_Click(); });
    connect(PreviewBtn, &QPushButton::clicked, this, [this] { PreviewBtn_Click(); });
    connect(CopyBtn, &QPushButton::clicked, this, [this] { CopyBtn_Click(); });
    connect(NoteList, &QListWidget::currentRowChanged, this, [this] { NoteList_Click(); });
    // itemChanged reports text, data and tick changes alike. movingNotes_ filters out the changes
    // made while code adds or swaps items, and LoadingPlayer those made during a load; what is
    // left is a tick by the coach, which waits for Update.
    connect(NoteList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (movingNotes_) return;
        Traced("NoteList_ItemCheck", TraceParams({{"Item", NoteList->row(item)}}), [&] {
            if (!LoadingPlayer) SetDirty(this, true, UpdateBtn);
        });
    });

    // The first page is shown explicitly, because the tab bar already stands on tab 0 and setting
    // it again emits no signal. Clearing before the list is filled gives isChanged() a snapshot to
    // compare with from the start.
    Traced("Form_Load", QString(), [&] {
        rightPart->hide();
        PlyrTab->setCurrentIndex(0);
        showPage(0);
        ClearPlayerInfo();
        GenPlayerList(0);
        PlayerAdded = false;
    });
}

// Gives up the place taken by adopt() in the constructor, so existing() does not hand out a
// destroyed window.
PlayerInfoDialog::~PlayerInfoDialog() {
    SingleInstance<PlayerInfoDialog>::release(this);
}

// Creates the fold-out part and sets the member pointers to its controls as it goes. The caller
// gets the container, which it hides and shows as a whole.
QWidget* PlayerInfoDialog::buildRightPart() {
    auto* w = new QWidget(this);
    w->setObjectName("rightPart");
    auto* itemsCaption = new QLabel(QStringLiteral("Items to work on"), w);
    AddBtn = new QPushButton(QStringLiteral("Add"), w);
    AddBtn->setObjectName("AddBtn");
    RemoveBtn = new QPushButton(QStringLiteral("Remove"), w);
    RemoveBtn->setObjectName("RemoveBtn");
    NoteList = new QListWidget(w);
    NoteList->setObjectName("NoteList");
    NoteList->setMinimumWidth(px(3975));
    NoteList->setFixedHeight(px(1860));
    UpBtn = new QToolButton(w);
    UpBtn->setObjectName("UpBtn");
    UpBtn->setArrowType(Qt::UpArrow);
    UpBtn->setToolTip(QStringLiteral("Move the item up"));
    // Both arrows and Update start greyed, as no item is chosen and nothing waits; setCommands and
    // NoteList_Click enable them later.
    UpBtn->setEnabled(false);
    DownBtn = new QToolButton(w);
    DownBtn->setObjectName("DownBtn");
    DownBtn->setArrowType(Qt::DownArrow);
    DownBtn->setToolTip(QStringLiteral("Move the item down"));
    DownBtn->setEnabled(false);
    for (QToolButton* b : {UpBtn, DownBtn}) b->setFixedSize(px(375), px(375));
    UpdateBtn = new QPushButton(QStringLiteral("Update"), w);
    UpdateBtn->setObjectName("UpdateBtn");
    UpdateBtn->setEnabled(false);
    PrintNotesBtn = new QPushButton(QStringLiteral("Print"), w);
    PrintNotesBtn->setObjectName("PrintNotesBtn");
    PreviewBtn = new QPushButton(QStringLiteral("Print Preview"), w);
    PreviewBtn->setObjectName("PreviewBtn");
    auto* copyCaption = new QLabel(QStringLiteral("Copy Player to:"), w);
    TeamList = new QListWidget(w);
    TeamList->setObjectName("TeamList");
    TeamList->setMinimumWidth(px(3615));
    TeamList->setFixedHeight(px(1035));
    CopyBtn = new QPushButton(QStringLiteral("Copy"), w);
    CopyBtn->setObjectName("CopyBtn");
    for (QPushButton* b : {AddBtn, RemoveBtn, UpdateBtn, PrintNotesBtn, PreviewBtn, CopyBtn})
        b->setAutoDefault(false);

    auto* head = new QHBoxLayout;
    head->addWidget(itemsCaption);
    head->addStretch(1);
    head->addWidget(AddBtn);
    head->addWidget(RemoveBtn);
    auto* arrows = new QVBoxLayout;
    arrows->addSpacing(px(300));
    arrows->addWidget(UpBtn);
    arrows->addWidget(DownBtn);
    arrows->addStretch(1);
    auto* list = new QHBoxLayout;
    list->addWidget(NoteList, 1);
    list->addLayout(arrows);
    auto* printButtons = new QVBoxLayout;
    printButtons->addWidget(PrintNotesBtn);
    printButtons->addWidget(PreviewBtn);
    auto* itemButtons = new QHBoxLayout;
    itemButtons->addStretch(1);
    itemButtons->addWidget(UpdateBtn, 0, Qt::AlignTop);
    itemButtons->addStretch(1);
    itemButtons->addLayout(printButtons);
    itemButtons->addSpacing(px(500));
    auto* copyRow = new QHBoxLayout;
    copyRow->addStretch(1);
    copyRow->addWidget(CopyBtn);
    copyRow->addStretch(1);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(px(200), 0, 0, 0);
    v->addSpacing(px(300));
    v->addLayout(head);
    v->addLayout(list);
    v->addLayout(itemButtons);
    v->addStretch(1);
    v->addWidget(copyCaption);
    v->addWidget(TeamList);
    v->addLayout(copyRow);
    return w;
}

void PlayerInfoDialog::showPage(int page) {
    pages->setCurrentIndex(page);
}

bool PlayerInfoDialog::isWide() const {
    return OpenBtn->property("tag").toString() == QLatin1String("Close");
}

void PlayerInfoDialog::OpenBtn_Click() {
    Traced("OpenBtn_Click", QString(), [&] {
        const int before = width();
        const bool widen = !isWide();
        // Read before shift_ is set again below: shrinking has to move back by the distance of the
        // last widening.
        const int backBy = shift_;
        rightPart->setVisible(widen);
        OpenBtn->setProperty("tag", widen ? QStringLiteral("Close") : QStringLiteral("Open"));
        OpenBtn->setText(widen ? QStringLiteral("< Less") : QStringLiteral("More >"));
        // The layout has to settle here, as the next step needs the new width().
        adjustSize();
        // The window grows to both sides alike, and shrinks back to where it was.
        shift_ = widen ? (width() - before) / 2 : 0;
        // From 300 to 580 pixels the shift is 140: the window moves 140 to the left when it opens
        // and the same 140 to the right when it folds. The distance is remembered, not a position,
        // so a window dragged in between stays near where it was put.
        move(widen ? x() - shift_ : x() + backBy, y());
    });
}

// --- The player list and loading -------------------------------------------

void PlayerInfoDialog::GenPlayerList(qint16 lcLoadPlyrNo) {
    // Refills the list from the database and loads the player asked for if he is in it. Without
    // such a player the boxes are left alone, which lets the list be renewed around text being
    // typed.
    Traced("GenPlayerList", TraceParams({{"lcLoadPlyrNo", lcLoadPlyrNo}}), [&] {
        QList<std::pair<QString, int>> entries;
        for (const PlayerListEntry& p : PlayerListEntries(openedFor_.TeamNo))
            entries.append({ListName(p.text), p.playerNo});
        // A stored player on screen keeps his entry when no other is asked
        // for; he is not loaded again, so what was typed stays.
        const std::optional<qint16> kept =
            CPlayer->currentIndex() >= 0 ? playerNo_ : std::optional<qint16>();
        const bool chosen = RefillNumberedList(CPlayer, entries, lcLoadPlyrNo);
        // Signals are blocked because CPlayer_Change would load the player again. A kept player
        // who has been deleted is not found, findData gives -1, and the combo ends with no entry;
        // PlayerDelete_Click tests for that.
        if (!chosen && kept) {
            const QSignalBlocker block(CPlayer);
            CPlayer->setCurrentIndex(CPlayer->findData(*kept));
        }
        // Set before the load, so that the next CPlayer_Change compares with the entry now in the
        // combo.
        listIndex_ = CPlayer->currentIndex();
        if (chosen) CPlayer_Click();
        setCommands();
    });
}

void PlayerInfoDialog::CPlayer_Change(int index) {
    // The combo has already moved when this runs, while listIndex_ still names the entry whose
    // data is in the boxes. For a new player it is -1, so choosing an entry then counts as leaving
    // him.
    if (index >= 0 && index != listIndex_ && isChanged()) {
        // The list shows the player whose changes are asked about, and is
        // saved with, until the coach has answered.
        const QVariant wanted = CPlayer->itemData(index);
        {
            const QSignalBlocker block(CPlayer);
            CPlayer->setCurrentIndex(listIndex_);
        }
        // Stays false when the question is cancelled or saving fails. The combo is already back on
        // the old entry by then, so returning is enough to stay with that player.
        bool go = false;
        Traced("CPlayer_Click", QString(), [&] { go = leaveShownPlayer(); });
        if (!go) return;
        // A save of a new player has filled the list anew.
        const QSignalBlocker block(CPlayer);
        // The entry is looked up by number, not by its old position: a stored new player listed
        // above it would move it from index 4 to 5.
        CPlayer->setCurrentIndex(CPlayer->findData(wanted));
    }
    listIndex_ = CPlayer->currentIndex();
    CPlayer_Click();
}

// Clearing comes first because FillPlayerInfo appends to the item list, and the last player's
// items would remain. It also leaves empty boxes, not the previous player's data, if no record is
// found. setCommands runs last, as it reads the filled list.
void PlayerInfoDialog::CPlayer_Click() {
    Traced("CPlayer_Click", QString(), [&] {
        if (CPlayer->currentIndex() < 0) return;
        ClearPlayerInfo();
        FillPlayerInfo();
        setCommands();
    });
}

// Puts LoadingPlayer back to what it was rather than to false: ClearPlayerInfo calls this in the
// middle of its own loading, and so does FillPlayerInfo, and that must not end early.
void PlayerInfoDialog::setRecord(const PlayerRecord& r) {
    const bool wasLoading = LoadingPlayer;
    LoadingPlayer = true;
    playerNo_ = TextToInt16(r.playerNo);
    pages->setRecord(r);
    LoadingPlayer = wasLoading;
}

// The pages hold what is typed; the number is kept apart in playerNo_ and joined here, so a record
// read for saving names its player.
PlayerRecord PlayerInfoDialog::record() const {
    PlayerRecord r = pages->record();
    if (playerNo_) r.playerNo = QString::number(*playerNo_);
    return r;
}

// The rows are returned in their order on screen, so moving an item changes what is stored. Each
// item's number travels in its user data, since the text alone need not be unique.
QList<NoteItem> PlayerInfoDialog::noteItems() const {
    QList<NoteItem> out;
    for (int i = 0; i < NoteList->count(); ++i) {
        const QListWidgetItem* item = NoteList->item(i);
        out.append(
            {item->data(Qt::UserRole).toInt(), item->text(), item->checkState() == Qt::Checked});
    }
    return out;
}

// The snapshot is taken at the end, so emptied boxes count as unchanged and a later choice of
// player brings no question.
void PlayerInfoDialog::ClearPlayerInfo() {
    LoadingPlayer = true;
    Traced("ClearPlayerInfo", QString(), [&] {
        setRecord(ClearedPlayerRecord());
        pages->lblAge->clear();
        NoteList->clear();
        TeamList->clear();
    });
    LoadingPlayer = false;
    markShown();
}

// Must follow a load, a clear or a successful save. If it were left out, isChanged() would compare
// with the earlier contents and the coach would be asked about changes he did not make or has
// already saved.
void PlayerInfoDialog::markShown() {
    shown_ = record();
}

// Two states are told apart. A player with a number can be typed in and saved, even if he is new;
// items, printing and copying need an entry in the list, because they work on a player already
// stored.
void PlayerInfoDialog::setCommands() {
    const bool shown = playerNo_.has_value();
    const bool stored = CPlayer->currentIndex() >= 0;
    pages->setEnabled(shown);
    OKButton->setEnabled(shown);
    for (QWidget* w : std::initializer_list<QWidget*>{AddBtn, RemoveBtn, NoteList, PrintNotesBtn,
                                                      PreviewBtn, TeamList, CopyBtn})
        w->setEnabled(stored);
    // The arrows follow the chosen item, Update the changes waiting.
    const int row = stored ? NoteList->currentRow() : -1;
    // With three items, row 0 allows only down, row 2 only up and row 1 both. With no choice the
    // row is -1 and both are greyed.
    UpBtn->setEnabled(row > 0);
    DownBtn->setEnabled(row >= 0 && row < NoteList->count() - 1);
    UpdateBtn->setEnabled(stored && windowTitle().contains(QStringLiteral("(Dirty)")));
}

// Looks in two places, because item order and ticks are not part of the record: the title's mark
// covers those, and the snapshot covers the boxes.
bool PlayerInfoDialog::isChanged() const {
    if (windowTitle().contains(QStringLiteral("(Dirty)"))) return true;
    // The hidden number is set by the program, not typed.
    PlayerRecord now = record();
    // PlayerAdd_Click sets the new number after the snapshot was taken, and without this line an
    // untouched new player would count as changed.
    now.playerNo = shown_.playerNo;
    return now != shown_;
}

// Answers whether the boxes may now be emptied or the window closed. False keeps the player on
// screen, either because the coach cancelled or because something could not be saved.
bool PlayerInfoDialog::leaveShownPlayer() {
    if (!isChanged()) return true;
    const QString last = pages->txtPlayerLastName->text().trimmed();
    const QString first = pages->txtPlayerFirstName->text().trimmed();
    // Builds the name from the boxes, as a new player has no list entry to take it from: "Smith"
    // and "John" give "Smith, John", one name alone stands without the comma, and two empty boxes
    // give "this player".
    const QString who = last.isEmpty() && first.isEmpty() ? QStringLiteral("this player")
                        : first.isEmpty()                 ? ListName(last)
                        : last.isEmpty()                  ? ListName(first)
                                         : ListName(last + QStringLiteral(", ") + first);
    const MsgAnswer a = AskToSaveChanges(this, who);
    if (a == MsgAnswer::Cancel) return false;
    const bool itemsWaiting = windowTitle().contains(QStringLiteral("(Dirty)"));
    if (a == MsgAnswer::No) {
        // The items' new order and ticks are dropped with the rest.
        if (itemsWaiting) SetDirty(this, false, UpdateBtn);
        // The typed text is still in the boxes here; the callers replace it or close the window.
        return true;
    }
    // Items are stored before the player. UpdateBtn_Click takes the mark away as its last step, so
    // a mark that is still there means the update did not finish, and leaving stops.
    if (itemsWaiting) {
        UpdateBtn_Click();
        if (windowTitle().contains(QStringLiteral("(Dirty)"))) return false;  // reported
    }
    // OKButton_Click just returns on an empty last name. Here the coach is on the way out and
    // needs to hear why the window or player stays.
    if (pages->txtPlayerLastName->text().isEmpty()) {
        prompts().message(QLatin1String(InvalidDataTitle),
                          QStringLiteral("The player has no last name. Enter it and save "
                                         "again, or close without saving."),
                          MsgIcon::Critical, MsgButtons::Ok, this);
        return false;
    }
    return storePlayer();
}

// Escape arrives here, and so does close() by way of QDialog's close event. A dialog still visible
// afterwards has its close event ignored, so not calling the base method keeps the window open.
void PlayerInfoDialog::reject() {
    bool leave = false;
    Traced("Form_QueryUnload", QString(), [&] { leave = leaveShownPlayer(); });
    if (leave) QDialog::reject();
}

// Expects boxes and lists already cleared. LoadingPlayer covers the whole fill, and the snapshot
// is taken only when everything is in place.
void PlayerInfoDialog::FillPlayerInfo() {
    LoadingPlayer = true;
    Traced("FillPlayerInfo", QString(), [&] {
        const qint16 playerNo = selectedPlayerNo();
        // Set from the list even before the record is read, so the number agrees with the chosen
        // entry when no record comes back.
        playerNo_ = playerNo;
        if (const auto r = LoadPlayerRecord(openedFor_.TeamNo, playerNo)) {
            setRecord(*r);
            pages->showAge();
        }
        for (const NoteItem& n : LoadNoteItems(openedFor_.TeamNo, playerNo)) {
            // The item gets its number and tick before it joins the list; an item outside a list
            // emits no itemChanged.
            auto* item = new QListWidgetItem(n.note);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setData(Qt::UserRole, n.noteId);
            item->setCheckState(n.checked ? Qt::Checked : Qt::Unchecked);
            NoteList->addItem(item);
        }
        FillTeamList(playerNo);
        if (NoteList->currentRow() == 0) UpBtn->setEnabled(false);
    });
    LoadingPlayer = false;
    markShown();
}

// The team number goes into the item's user data, where CopyBtn_Click finds it; the caption is for
// reading only.
void PlayerInfoDialog::FillTeamList(qint16 lcPlayerNo) {
    Traced("FillTeamList", TraceParams({{"lcPlayerNo", lcPlayerNo}}), [&] {
        TeamList->clear();
        for (const CopyTarget& t : CopyTargets(openedFor_.TeamNo, lcPlayerNo)) {
            auto* item = new QListWidgetItem(t.caption, TeamList);
            item->setData(Qt::UserRole, static_cast<int>(t.teamNo));
        }
    });
}

// Takes the number from the list, not from playerNo_: a new player has a number but no entry, and
// work that needs a stored player must stop here with an error.
qint16 PlayerInfoDialog::selectedPlayerNo() const {
    if (CPlayer->currentIndex() < 0)
        CV_RAISE(Err::OperationFailed,
                 QStringLiteral("No player is chosen. Choose a player in the list first."));
    return static_cast<qint16>(CPlayer->currentData().toInt());
}

// --- Saving ------------------------------------------------------------------

void PlayerInfoDialog::sameAdd_Click(ParentControls& c, const QString& name) {
    Traced(name, QString(), [&] {
        if (LoadingPlayer) return;
        const bool same = c.SameAdd->isChecked();
        // The address comes from the boxes as they are now, so one just typed and not yet saved is
        // copied too. Unticking keeps the copied text and only opens the boxes, so the coach can
        // change part of it.
        if (same) {
            ParentData p = pages->parentData(c);
            CopyPlayerAddress(record(), p);
            pages->setParentData(c, p);
        } else {
            for (QLineEdit* b : c.addressBoxes()) b->setEnabled(true);
        }
        // In the tab order this box lies beyond the address boxes, which need no typing after a
        // copy.
        c.AltPhone->setFocus();
    });
}

// An empty last name stores nothing. PlayerAdd_Click relies on this: when the prompt for the last
// name is cancelled, the new player stays on screen unsaved. Answering No about the items skips
// their update but still goes on to save the player.
void PlayerInfoDialog::OKButton_Click() {
    Traced("OKButton_Click", QString(), [&] {
        if (pages->txtPlayerLastName->text().isEmpty()) return;
        if (windowTitle().contains(QStringLiteral("(Dirty)")) &&
            prompts().message(QStringLiteral("Update information"),
                              QStringLiteral("Notes have been changed, but not updated. Do you "
                                             "want to update it now?"),
                              MsgIcon::None, MsgButtons::YesNo, this) == MsgAnswer::Yes)
            UpdateBtn_Click();
        storePlayer();
    });
}

// Shared by the Save button and leaveShownPlayer. The record is checked before anything is
// written, so a problem leaves the database as it was and the typed text in the boxes.
bool PlayerInfoDialog::storePlayer() {
    const PlayerRecord r = record();
    if (const auto problem = PlayerRecordProblem(r)) {
        prompts().message(QLatin1String(InvalidDataTitle), *problem, MsgIcon::Critical,
                          MsgButtons::Ok, this);
        return false;
    }
    const qint16 saved = SavePlayerRecord(openedFor_.TeamNo, r, noteItems());
    // From here the saved contents are the ones to compare with, so isChanged() no longer reports
    // them.
    markShown();
    // No entry means the player was new. The list is filled again with his number, which gives him
    // an entry, loads him and enables the item controls; a player already listed needs none of
    // this.
    if (CPlayer->currentIndex() < 0) GenPlayerList(saved);
    return true;
}

void PlayerInfoDialog::CancelButton_Click() {
    Traced("CancelButton_Click", QString(), [&] {
        // The main window loads its team again only if Add was used in this editor. close() still
        // passes through reject(), so the coach may yet stay here.
        if (PlayerAdded)
            if (MainView* main = TheMainView()) main->LoadTeam(openedFor_.TeamNo);
        close();
    });
}

// --- Adding, deleting, copying -------------------------------------------------

void PlayerInfoDialog::PlayerAdd_Click() {
    Traced("PlayerAdd_Click", QString(), [&] {
        // Without a team the new player would belong to none and never show.
        if (openedFor_.TeamNo <= 0) {
            prompts().message(QLatin1String(InvalidDataTitle),
                              QStringLiteral("No team is chosen. Choose a team in the main "
                                             "window before you add players."),
                              MsgIcon::Critical, MsgButtons::Ok, this);
            return;
        }
        const std::optional<qint16> number = NewPlayerNumber(openedFor_.TeamNo);
        if (!number) {
            prompts().message(QLatin1String(InvalidDataTitle),
                              QStringLiteral("This team has no free player number left: the "
                                             "highest, 32767, is taken. No player was added."),
                              MsgIcon::Critical, MsgButtons::Ok, this);
            return;
        }
        // The new player empties the boxes: what was typed is saved first,
        // or dropped, as the coach answers.
        if (!leaveShownPlayer()) return;
        // Set before the names are asked for, so the main window loads its team again on Close
        // even when the player is stored later with the Save button.
        PlayerAdded = true;
        ClearPlayerInfo();
        {
            const QSignalBlocker block(CPlayer);
            // No entry is how the rest of the class knows a player not stored yet: setCommands
            // greys the items, selectedPlayerNo raises, and storePlayer refills the list after
            // saving.
            CPlayer->setCurrentIndex(-1);
        }
        listIndex_ = -1;
        // Must follow ClearPlayerInfo, whose cleared record sets playerNo_ as well, and come
        // before setCommands, which opens the boxes only for a player with a number.
        playerNo_ = *number;
        setCommands();
        PlyrTab->setCurrentIndex(0);
        const QString title = QStringLiteral("Player Name");
        const QString last =
            prompts()
                .input(title, QStringLiteral("Enter the new player's LAST name."), QString(), this)
                .value_or(QString());
        const QString first =
            prompts()
                .input(title, QStringLiteral("Enter the new player's FIRST name."), QString(), this)
                .value_or(QString());
        pages->txtPlayerLastName->setText(last.left(pages->txtPlayerLastName->maxLength()));
        pages->txtPlayerFirstName->setText(first.left(pages->txtPlayerFirstName->maxLength()));
        // Saves through the button's own path, so the same checks apply to the names just entered.
        OKButton_Click();
    });
}

void PlayerInfoDialog::PlayerDelete_Click() {
    Traced("PlayerDelete_Click", QString(), [&] {
        const std::optional<qint16> playerNo = playerNo_;
        if (!playerNo) return;  // no player shown
        // No is the default, so Enter pressed in haste deletes nothing, and any answer other than
        // Yes ends here.
        if (prompts().message(QStringLiteral("Confirm Delete"),
                              QStringLiteral("Are you sure you want to delete ") +
                                  CPlayer->currentText() + QStringLiteral("?"),
                              MsgIcon::None, MsgButtons::YesNo, this,
                              MsgDefault::No) != MsgAnswer::Yes)
            return;
        // The player shown afterwards: the next entry, or the one before the last.
        qint16 showNext = -1;
        // With three entries, index 0 leads to 1 and index 2, the last, back to 1. A new player
        // has index -1 and leads to entry 0. With a single entry showNext stays -1, as no
        // neighbour is left.
        if (CPlayer->count() > 1) {
            const int selected = CPlayer->currentIndex();
            const int neighbour = selected < 0                       ? 0
                                  : selected == CPlayer->count() - 1 ? selected - 1
                                                                     : selected + 1;
            // The neighbour's number is taken now, because positions shift once the list is
            // refilled.
            showNext = static_cast<qint16>(CPlayer->itemData(neighbour).toInt());
        }
        // The row has to be gone before GenPlayerList reads the players, or the deleted one would
        // be listed again.
        DeletePlayer(openedFor_.TeamNo, *playerNo);
        GenPlayerList(showNext);
        // With no player left the editor is emptied, so a later Save cannot
        // bring the deleted one back.
        if (CPlayer->currentIndex() < 0) {
            ClearPlayerInfo();
            setCommands();
        }
        if (MainView* main = TheMainView()) main->LoadTeam(openedFor_.TeamNo);
    });
}

void PlayerInfoDialog::PlayerImport_Click() {
    Traced("PlayerImport_Click", QString(), [&] {
        PlayerListDialog dialog(openedFor_.TeamNo, this);
        dialog.exec();
    });
}

void PlayerInfoDialog::CopyBtn_Click() {
    Traced("CopyBtn_Click", QString(), [&] {
        QListWidgetItem* target = TeamList->currentItem();
        // A list can have a current item that is not selected, and a copy should go only to a team
        // the coach sees highlighted.
        if (!target || !target->isSelected()) return;
        const qint16 playerNo = selectedPlayerNo();
        CopyPlayer(playerNo, openedFor_.TeamNo,
                   static_cast<qint16>(target->data(Qt::UserRole).toInt()));
        // The targets are worked out anew for this player, so the list reflects the copy just
        // made.
        FillTeamList(playerNo);
    });
}

// --- Improvement items -------------------------------------------------------

void PlayerInfoDialog::AddBtn_Click() {
    Traced("AddBtn_Click", QString(), [&] {
        // The box takes no more than the item's column holds, on one line.
        const QString answer =
            prompts()
                .inputLine(QStringLiteral("Improvement Item"),
                           QStringLiteral("Enter the item that needs improvement."), QString(),
                           TextWidth("PlayerNotes", "Note"), this)
                .value_or(QString());
        // A cancelled prompt and an empty answer both arrive as empty text and add nothing.
        if (answer.isEmpty()) return;
        const qint16 playerNo = selectedPlayerNo();
        // Stored at once, after the items there are; nothing waits for Update.
        const qint32 id = AddNoteItem(openedFor_.TeamNo, playerNo, answer);
        auto* item = new QListWidgetItem(SingleLine(answer));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setData(Qt::UserRole, id);
        // The item is already stored with its number, so the change handler is kept quiet and does
        // not mark it as waiting for Update.
        movingNotes_ = true;
        item->setCheckState(Qt::Unchecked);
        NoteList->addItem(item);
        movingNotes_ = false;
    });
}

void PlayerInfoDialog::RemoveBtn_Click() {
    Traced("RemoveBtn_Click", QString(), [&] {
        QListWidgetItem* item = NoteList->currentItem();
        if (!item || !item->isSelected()) return;
        const qint16 playerNo = selectedPlayerNo();
        // The database comes first: if the removal raises, the item is still in the list and can
        // be tried again.
        RemoveNoteItem(openedFor_.TeamNo, playerNo,
                       static_cast<qint32>(item->data(Qt::UserRole).toInt()));
        {
            const QSignalBlocker block(NoteList);
            // takeItem gives up the list's ownership, so the item has to be deleted here. Signals
            // are blocked because the list picks another current row as it loses one, and
            // NoteList_Click would follow.
            delete NoteList->takeItem(NoteList->row(item));
            // Dropping the choice means a second click on Remove does not delete the neighbour by
            // accident.
            NoteList->setCurrentRow(-1);
        }
    });
}

// Exchanges the contents of two rows and leaves the item objects where they are. Text, number and
// tick have to move together, or an item would be stored under another's number. Those setters
// emit itemChanged, which movingNotes_ silences; the callers mark the change themselves.
void PlayerInfoDialog::swapNotes(int a, int b) {
    movingNotes_ = true;
    QListWidgetItem* x = NoteList->item(a);
    QListWidgetItem* y = NoteList->item(b);
    const QString text = x->text();
    const QVariant id = x->data(Qt::UserRole);
    const Qt::CheckState state = x->checkState();
    x->setText(y->text());
    x->setData(Qt::UserRole, y->data(Qt::UserRole));
    x->setCheckState(y->checkState());
    y->setText(text);
    y->setData(Qt::UserRole, id);
    y->setCheckState(state);
    movingNotes_ = false;
    // The choice follows the moved item: with A, B, C and C moved up, the rows read A, C, B and
    // row 1 is current. A further click moves the same item on, and the row change lets
    // NoteList_Click set the arrows.
    NoteList->setCurrentRow(b);
}

void PlayerInfoDialog::UpBtn_Click() {
    Traced("UpBtn_Click", QString(), [&] {
        const int row = NoteList->currentRow();
        if (row < 0)
            CV_RAISE(Err::OperationFailed, QStringLiteral("No improvement item is chosen."));
        if (row == 0) return;
        swapNotes(row, row - 1);
        if (row - 1 == 0) UpBtn->setEnabled(false);
        // So far the order has changed on screen only; the mark keeps it waiting until
        // UpdateBtn_Click stores it.
        SetDirty(this, true, UpdateBtn);
    });
}

void PlayerInfoDialog::DownBtn_Click() {
    Traced("DownBtn_Click", QString(), [&] {
        const int row = NoteList->currentRow();
        if (row < 0)
            CV_RAISE(Err::OperationFailed, QStringLiteral("No improvement item is chosen."));
        // The last row has nothing below it to swap with: with three items, row 2 ends here and
        // nothing is marked.
        if (row >= NoteList->count() - 1) return;
        swapNotes(row, row + 1);
        SetDirty(this, true, UpdateBtn);
    });
}

void PlayerInfoDialog::NoteList_Click() {
    Traced("NoteList_Click", QString(), [&] {
        const int row = NoteList->currentRow();
        // Clearing the list or dropping the choice reports row -1; the arrows are then left to
        // setCommands.
        if (row < 0) return;
        UpBtn->setEnabled(row > 0);
        DownBtn->setEnabled(row < NoteList->count() - 1);
    });
}

void PlayerInfoDialog::UpdateBtn_Click() {
    Traced("UpdateBtn_Click", QString(), [&] {
        UpdateNoteItems(openedFor_.TeamNo, selectedPlayerNo(), noteItems());
        // Comes after the write, so an update that raises keeps the mark and the changes are still
        // asked about on leaving.
        SetDirty(this, false, UpdateBtn);
    });
}

void PlayerInfoDialog::printNotes(bool preview) {
    // Greyed while no stored player is chosen: there is nothing to print.
    if (CPlayer->currentIndex() < 0) return;
    // The job carries this window along with the team and the text selected in the main window;
    // print and preview use the same job and differ only in the flag.
    const NotesJob job{openedFor_.TeamNo, SelectedNodeText(TheMainView()), this};
    PrintPlayerNotes(job, selectedPlayerNo(), preview);
}

void PlayerInfoDialog::PrintNotesBtn_Click() {
    Traced("PrintNotesBtn_Click", QString(), [&] { printNotes(false); });
}

void PlayerInfoDialog::PreviewBtn_Click() {
    Traced("PreviewBtn_Click", QString(), [&] {
        printNotes(true);
        // The editor is modal: the preview goes over it as a modal window of
        // its own, or the coach could not page through it before closing
        // the editor.
        PreviewWindow* preview = PreviewWindow::existing();
        // A preview that is hidden or already modal is left alone, and so is one opened while this
        // editor is not modal, as nothing blocks it then.
        if (preview && preview->isVisible() && isModal() &&
            preview->windowModality() == Qt::NonModal) {
            // Qt applies a changed modality only when a window is shown, so it has to be hidden
            // first and shown again.
            preview->hide();
            preview->setWindowModality(Qt::ApplicationModal);
            preview->show();
        }
    });
}

// exec() returns once the editor is closed, and leaving this function destroys it. The destructor
// then frees the single-instance place for the next call.
void PlayerInfoDialog::Open(const OpenedFor& openedFor, QWidget* parent) {
    PlayerInfoDialog editor(openedFor, parent);
    editor.exec();
}

}  // namespace corvane
