#include "messages/notelistwindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/database/dataaccess.h"
#include "foundation/prompts.h"
#include "foundation/qtsingleinstance.h"
#include "foundation/trace.h"
#include "messages/noteeditorwindow.h"
#include "messages/printmessage.h"
#include "messages/sendnote.h"
#include "messages/sendprogresswindow.h"
#include "messages/teamnotes.h"
#include "messages/texteditorwindow.h"

namespace corvane {

namespace {
// Twips as pixels at the usual 15 twips per pixel.
int px(int twips) {
    return twips / 15;
}
const QStringList kHeaders{QStringLiteral("Date"), QStringLiteral("Subject"),
                           QStringLiteral("Date Sent"), QStringLiteral("Email")};

// The width of the widest date and time the list can show in the user's
// format: every month, a morning and an evening hour, two-digit days and
// times, each digit at the width of the widest one.
int widestDateText(const QFontMetrics& fm) {
    QChar wideDigit = QLatin1Char('0');
    for (char c = '0'; c <= '9'; ++c)
        if (fm.horizontalAdvance(QLatin1Char(c)) > fm.horizontalAdvance(wideDigit))
            wideDigit = QLatin1Char(c);
    int widest = 0;
    for (int month = 1; month <= 12; ++month)
        for (const QTime t : {QTime(10, 58, 58), QTime(22, 58, 58)}) {
            QString text = DisplayText(QDateTime(QDate(2000, month, 28), t));
            for (QChar& c : text)
                if (c.isDigit()) c = wideDigit;
            widest = std::max(widest, fm.horizontalAdvance(text));
        }
    return widest;
}
}  // namespace

NoteListWindow::NoteListWindow(const OpenedFor& openedFor, QWidget* parent)
    : QDialog(parent), opened_(openedFor) {
    setObjectName("frmNoteList");
    setWindowTitle(QStringLiteral("Messages"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    NoteGrid = new QTableWidget(1, 4, this);
    NoteGrid->setObjectName("NoteGrid");
    NoteGrid->setHorizontalHeaderLabels(kHeaders);
    NoteGrid->verticalHeader()->setVisible(false);
    NoteGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    NoteGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    NoteGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    NoteGrid->setWordWrap(false);
    NoteGrid->setTabKeyNavigation(false);  // Tab leaves the list; the arrows move in it
    DelMsgBtn = new QPushButton(QStringLiteral("Delete Message"), this);
    DelMsgBtn->setObjectName("DelMsgBtn");
    OKButton = new QPushButton(QStringLiteral("New Message"), this);
    OKButton->setObjectName("OKButton");
    SendBtn = new QPushButton(QStringLiteral("Send Selected"), this);
    SendBtn->setObjectName("SendBtn");
    CancelButton = new QPushButton(QStringLiteral("Close"), this);
    CancelButton->setObjectName("CancelButton");
    for (QPushButton* b : {DelMsgBtn, OKButton, SendBtn, CancelButton}) b->setAutoDefault(false);
    MsgProgBar = new QProgressBar(this);
    MsgProgBar->setObjectName("MsgProgBar");
    MsgProgBar->setRange(0, 100);
    MsgProgBar->setFormat(QStringLiteral("Sending... %p%"));
    MsgProgBar->setTextVisible(true);
    MsgProgBar->setVisible(false);
    MsgProgBar->setFixedWidth(px(4095));
    StopSendBtn = new QPushButton(QStringLiteral("Cancel"), this);
    StopSendBtn->setObjectName("StopSendBtn");
    StopSendBtn->setAutoDefault(false);
    StopSendBtn->setVisible(false);
    // The bar's row keeps its room while the bar is hidden, so that the list
    // and the buttons stay where they are when a send starts and ends.
    for (QWidget* w : {static_cast<QWidget*>(MsgProgBar), static_cast<QWidget*>(StopSendBtn)}) {
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
    }

    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(DelMsgBtn);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    buttons->addWidget(SendBtn);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(MsgProgBar);
    bar->addWidget(StopSendBtn);
    bar->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(NoteGrid, 1);
    v->addLayout(buttons);
    v->addLayout(bar);

    // Tab order as the window reads: Delete above the list, the list, then
    // the buttons below it from left to right.
    setTabOrder(DelMsgBtn, NoteGrid);
    setTabOrder(NoteGrid, CancelButton);
    setTabOrder(CancelButton, SendBtn);
    setTabOrder(SendBtn, OKButton);
    setTabOrder(OKButton, StopSendBtn);

    connect(NoteGrid, &QTableWidget::cellClicked, this, [this] { NoteGrid_Click(); });
    connect(NoteGrid, &QTableWidget::cellDoubleClicked, this, [this] { NoteGrid_DblClick(); });
    connect(NoteGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        NoteGrid->setCurrentCell(-1, -1);
        NoteGrid_Click();
    });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(SendBtn, &QPushButton::clicked, this, [this] { SendBtn_Click(); });
    connect(DelMsgBtn, &QPushButton::clicked, this, [this] { DelMsgBtn_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(StopSendBtn, &QPushButton::clicked, this, [this] { reject(); });
    Form_Load();
}

NoteListWindow::~NoteListWindow() {
    SingleInstance<NoteListWindow>::release(this);
}

NoteListWindow* NoteListWindow::existing() {
    return SingleInstance<NoteListWindow>::existing();
}

NoteListWindow* NoteListWindow::Open(const OpenedFor& openedFor, QWidget* parent) {
    return SingleInstance<NoteListWindow>::showOne(
        [&] { return new NoteListWindow(openedFor, parent); },
        [&](NoteListWindow* w) {
            if (w->opened_.TeamNo == openedFor.TeamNo || w->sending_) return;
            w->opened_ = openedFor;
            w->FillNoteList();
            w->NoteGrid->setCurrentCell(-1, -1);
            w->SendBtn->setEnabled(false);
        });
}

void NoteListWindow::Form_Load() {
    Traced("Form_Load", QString(), [&] {
        const int widths[4] = {1440, 2880, 1440, 720};
        for (int c = 0; c < 4; ++c) NoteGrid->setColumnWidth(c, px(widths[c]));
        // The date columns hold any date and time of the user's format whole
        // from the start, so that no refresh has to widen them (and with them
        // the window).
        const int margin =
            2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, NoteGrid) + 1) + 4;
        const int dateWidth = std::max(px(1440), widestDateText(NoteGrid->fontMetrics()) + margin);
        for (const int c : {0, 2}) NoteGrid->setColumnWidth(c, dateWidth);
        NoteGrid->horizontalHeader()->setStretchLastSection(true);
        NoteGrid->setMinimumHeight(px(2895));
        // The grid is as wide as its columns plus a scroll bar; the window
        // follows. The last column stretches over the room left.
        int total = 0;
        for (int c = 0; c < 3; ++c) total += NoteGrid->columnWidth(c);
        total += std::max(px(720), NoteGrid->horizontalHeader()->sectionSizeHint(3));
        NoteGrid->setMinimumWidth(total + 2 * NoteGrid->frameWidth() +
                                  NoteGrid->verticalScrollBar()->sizeHint().width() + 2);
        FillNoteList();
        NoteGrid->setCurrentCell(-1, -1);
        SendBtn->setEnabled(false);
    });
}

void NoteListWindow::FillNoteList() {
    Traced("FillNoteList", QString(), [&] {
        const int keepRow = NoteGrid->currentRow();
        const QList<TeamNote> notes = LoadTeamNotes(opened_.TeamNo);
        NoteGrid->clearContents();
        NoteGrid->setRowCount(std::max<qsizetype>(1, notes.size()));
        for (int c = 0; c < 4; ++c) NoteGrid->setItem(0, c, new QTableWidgetItem);
        NoteGrid->item(0, 0)->setData(Qt::UserRole, 0);
        for (int r = 0; r < notes.size(); ++r) {
            const TeamNote& n = notes[r];
            const QStringList cells{DisplayText(n.DateWritten), n.Subject, DisplayText(n.DateSent),
                                    n.IsEmail ? QStringLiteral("True") : QStringLiteral("False")};
            for (int c = 0; c < 4; ++c) {
                auto* item = new QTableWidgetItem(cells[c]);
                if (c == 1) item->setToolTip(n.Subject);
                NoteGrid->setItem(r, c, item);
            }
            NoteGrid->item(r, 0)->setData(Qt::UserRole, n.NoteID);
        }
        // The columns and the window keep their widths (set at load).
        if (keepRow >= 0 && keepRow < NoteGrid->rowCount()) NoteGrid->setCurrentCell(keepRow, 0);
    });
}

qint32 NoteListWindow::currentNoteId() const {
    const int row = NoteGrid->currentRow();
    const QTableWidgetItem* it = row >= 0 ? NoteGrid->item(row, 0) : nullptr;
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

QString NoteListWindow::currentCell(int column) const {
    const int row = NoteGrid->currentRow();
    if (row < 0) return kHeaders.value(column);  // the header row is current
    const QTableWidgetItem* it = NoteGrid->item(row, column);
    return it ? it->text() : QString();
}

void NoteListWindow::NoteGrid_Click() {
    Traced("NoteGrid_Click", QString(), [&] {
        const bool email = currentCell(3) == QLatin1String("True");
        SendBtn->setProperty("Tag", email ? QStringLiteral("Email") : QStringLiteral("Note"));
        SendBtn->setText(email ? QStringLiteral("Send Selected")
                               : QStringLiteral("Print Selected"));
        SendBtn->setEnabled(true);
    });
}

void NoteListWindow::NoteGrid_DblClick() {
    Traced("NoteGrid_DblClick", QString(), [&] {
        const qint32 noteId = currentNoteId();
        NoteEditorWindow* editor = NoteEditorWindow::load(opened_, parentWidget());
        // The note open already is only brought forward, with what was typed
        // in it; another one takes the editor's place once its changes are
        // saved or let go.
        if (!editor->holds(opened_.TeamNo, noteId) || !editor->isChanged()) {
            // Read before the question, so a note no longer stored asks
            // nothing; saving the other note leaves this one as it was read.
            const std::optional<TeamNote> note = LoadTeamNote(opened_.TeamNo, noteId);
            if (note && editor->mayDropChanges()) editor->showNote(opened_, *note);
        }
        editor->show();
        editor->raise();
        editor->activateWindow();
    });
}

void NoteListWindow::OKButton_Click() {
    Traced("OKButton_Click", QString(), [&] {
        NoteEditorWindow* editor = NoteEditorWindow::load(opened_, parentWidget());
        editor->show();
        editor->raise();
        editor->activateWindow();
    });
}

void NoteListWindow::setBusy(bool busy) {
    sending_ = busy;
    for (QWidget* w :
         std::initializer_list<QWidget*>{NoteGrid, DelMsgBtn, OKButton, SendBtn, CancelButton})
        w->setEnabled(!busy);
}

void NoteListWindow::SendBtn_Click() {
    Traced("SendBtn_Click", QString(), [&] {
        const qint16 noteId = CheckedInt16(currentNoteId());
        if (SendBtn->property("Tag").toString() != QLatin1String("Email")) {
            PrintMessage(opened_.TeamNo, noteId, this);
            return;
        }
        MsgProgBar->setFormat(QStringLiteral("Sending... %p%"));
        MsgProgBar->setValue(0);
        MsgProgBar->setVisible(true);
        stopRequested_ = false;
        StopSendBtn->setEnabled(true);
        StopSendBtn->setVisible(true);
        repaint();
        setBusy(true);
        QPointer<NoteListWindow> self(this);
        SendHooks hooks;
        hooks.parent = this;
        hooks.progress = [self](int value) {
            if (!self) return;
            self->MsgProgBar->setValue(std::min(value, 100));
            self->repaint();
        };
        hooks.showLog = [parent = parentWidget()](const QString& path) {
            TextEditorWindow::showFile(path, parent);
        };
        hooks.stopRequested = [self] { return self && self->stopRequested_; };
        // The bar tells how the send ended before any message about it.
        auto showEnd = [self](bool sent) {
            if (!self) return;
            self->StopSendBtn->setVisible(false);
            if (sent) {
                self->MsgProgBar->setValue(100);
            } else {
                self->MsgProgBar->setFormat(NotSentText());
                self->MsgProgBar->setValue(0);
            }
            self->repaint();
        };
        hooks.finished = showEnd;
        hooks.showExchange = [self](const QString& title, const QString& exchange) {
            MailExchangeWindow::showModal(title, exchange, self);
        };
        const bool sent = SendMessage(opened_, noteId, hooks);
        if (!self) return;
        showEnd(sent);
        setBusy(false);
        SendBtn->setEnabled(true);
        FillNoteList();
        repaint();
        // The full bar stays a moment, then goes.
        QTimer::singleShot(2000, this, [this] {
            if (!sending_) MsgProgBar->setVisible(false);
        });
    });
}

void NoteListWindow::DelMsgBtn_Click() {
    Traced("DelMsgBtn_Click", QString(), [&] {
        const MsgAnswer a =
            MsgBox(QStringLiteral("Are you sure you want to delete the message ") + currentCell(1),
                   MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("Confirm Delete?"), this,
                   MsgDefault::No);
        if (a == MsgAnswer::Yes) DeleteTeamNote(opened_.TeamNo, currentNoteId());
        FillNoteList();
    });
}

void NoteListWindow::CancelButton_Click() {
    close();
}

void NoteListWindow::closeEvent(QCloseEvent* event) {
    // A send under way finishes first: its result is stamped on this list.
    if (sending_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void NoteListWindow::reject() {
    // Escape, or Cancel beside the bar, while a send goes: the send stops
    // and the window stays until it has ended.
    if (sending_) {
        if (!stopRequested_) {
            stopRequested_ = true;
            StopSendBtn->setEnabled(false);
        }
        return;
    }
    QDialog::reject();
}

}  // namespace corvane
