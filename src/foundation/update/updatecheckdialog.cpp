/*
 * Builds the fixed-size window from which a check for updates is started and cancelled, and
 * mirrors the state of an UpdateCheck object in it. Signals from check_ lead to showCheckList and
 * showBusy, and showCheckList reads the lines, the current line and the outcome back from that
 * object. Clicks go the other way, to Check() and Cancel(). When Cancel() answers false the window
 * stays open, and CheckAborttmr asks StillExecuting() at intervals until the window may close.
 */
#include "foundation/update/updatecheckdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/trace.h"
#include "foundation/update/updatecheck.h"
#include "foundation/update/updatesettings.h"

namespace corvane {

// The order matters at the end: check_ must exist before showCheckList reads it, and the size is
// fixed last, when the widgets are laid out and the list is filled.
UpdateCheckDialog::UpdateCheckDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CheckUpdates"));
    setWindowTitle(QStringLiteral("Check For Updates"));
    // CustomizeWindowHint drops the default title bar set, so the frame gets just the title and
    // the close button named here.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowIcon(QIcon());

    introLabel = new QLabel(
        QStringLiteral("By clicking the \"Check\" button, Corvane will check the ") +
        MakerWebSiteName() +
        QStringLiteral(" web-site for updates to Corvane as well as Training Drills. (only "
                       "system training drills will be updated. any drill that you have added "
                       "will not be affected)"));
    introLabel->setObjectName(QStringLiteral("Label1"));
    introLabel->setWordWrap(true);
    introLabel->setMinimumWidth(281);  // 4215 twips

    OKButton = new QPushButton(QStringLiteral("Check"));
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelBtn = new QPushButton(QStringLiteral("Cancel"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setCheckable(true);  // stays pressed once clicked
    CancelBtn->setCursor(Qt::ArrowCursor);
    // Push buttons in a QDialog are auto-default, so Enter in the list would press one of them.
    // With that off, a button is pressed by the mouse or by Space.
    for (QPushButton* b : {OKButton, CancelBtn}) {
        b->setAutoDefault(false);
        b->setFixedWidth(81);  // 1215 twips
    }

    CheckList = new QListWidget;
    CheckList->setObjectName(QStringLiteral("CheckList"));
    // A twip is 1/15 pixel at 96 dpi, so 960 twips are 64 pixels of content. The fixed height
    // includes the frame, which is therefore added for both edges.
    CheckList->setFixedHeight(64 + 2 * CheckList->frameWidth());  // 960 twips
    CheckList->setMinimumWidth(385);                              // 5775 twips

    lblCancel = new QLabel(QStringLiteral("Cancel is pending"));
    lblCancel->setObjectName(QStringLiteral("lblCancel"));
    QFont f = lblCancel->font();
    f.setBold(true);
    lblCancel->setFont(f);
    lblCancel->setStyleSheet(QStringLiteral("color: red"));
    // A hidden widget takes no room in a layout, so this label and the outcome label do not count
    // in the first size hint.
    lblCancel->setVisible(false);

    lblOutcome = new QLabel;
    lblOutcome->setObjectName(QStringLiteral("lblOutcome"));
    lblOutcome->setWordWrap(true);
    lblOutcome->setVisible(false);

    // Repeats every three seconds once started; CancelBtn_Click starts it.
    CheckAborttmr = new QTimer(this);
    CheckAborttmr->setObjectName(QStringLiteral("CheckAborttmr"));
    CheckAborttmr->setInterval(3000);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    auto* head = new QHBoxLayout;
    head->addWidget(introLabel, 1);
    head->addSpacing(20);
    head->addLayout(buttons);
    // Installing this layout on the window also makes the window the parent, and so the owner, of
    // the widgets created above without one.
    auto* top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addWidget(CheckList);
    top->addWidget(lblOutcome);
    top->addWidget(lblCancel);

    // The two buttons on the right from the top, then the list below them.
    setTabOrder(OKButton, CancelBtn);
    setTabOrder(CancelBtn, CheckList);

    check_ = new UpdateCheck(this);
    connect(check_, &UpdateCheck::CheckListChanged, this, &UpdateCheckDialog::showCheckList);
    connect(check_, &UpdateCheck::BusyChanged, this, &UpdateCheckDialog::showBusy);
    // Just the caption changes: a click on "Close" still runs CancelBtn_Click.
    connect(check_, &UpdateCheck::Finished, this,
            [this] { CancelBtn->setText(QStringLiteral("Close")); });
    connect(check_, &UpdateCheck::CloseRequested, this, &QDialog::reject);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtn_Click(); });
    connect(CheckAborttmr, &QTimer::timeout, this, [this] { CheckAborttmr_Timer(); });
    showCheckList();
    setFixedSize(sizeHint().expandedTo(QSize(402, 179)));  // 6030 x 2685 twips
}

UpdateCheckDialog::~UpdateCheckDialog() = default;

// exec() blocks until the window closes; the window and its child check_ are then destroyed on
// return.
void UpdateCheckDialog::ShowModal(QWidget* parent) {
    UpdateCheckDialog window(parent);
    window.exec();
}

void UpdateCheckDialog::showCheckList() {
    const auto& lines = check_->CheckList();
    // Rows are appended up to the number of lines, and later calls rewrite them in place. Passing
    // the list to the item's constructor appends the item and gives the list ownership.
    while (CheckList->count() < lines.size()) {
        auto* item = new QListWidgetItem(CheckList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
    for (int i = 0; i < lines.size(); ++i) {
        QListWidgetItem* item = CheckList->item(i);
        item->setText(lines[i].text);
        item->setToolTip(lines[i].text);
        item->setCheckState(lines[i].ticked ? Qt::Checked : Qt::Unchecked);
        // A step that failed stays unticked, in red.
        item->setForeground(lines[i].failed ? QBrush(Qt::red) : QBrush());
    }
    // setCurrentRow also selects the row, so the selection has to be cleared after it.
    CheckList->setCurrentRow(check_->CurrentLine());
    const QString outcome = check_->Outcome();
    // The failed line is read in its red, not under the selection.
    if (!outcome.isEmpty()) CheckList->clearSelection();
    // The second test catches a label whose visibility does not fit its text. An empty outcome
    // with a hidden label compares true with false, so nothing is laid out again.
    if (outcome != lblOutcome->text() || outcome.isEmpty() == lblOutcome->isVisible()) {
        lblOutcome->setText(outcome);
        lblOutcome->setVisible(!outcome.isEmpty());
        // The window has a fixed size: it grows by the sentence's lines.
        if (layout()) {
            // Recalculates the layout at once, so that sizeHint() already counts the label just
            // shown or hidden. The window can grow here but does not shrink.
            layout()->activate();
            setFixedSize(size().expandedTo(sizeHint()));
        }
    }
}

// The busy pointer over the window while a check runs; the Cancel button
// keeps the arrow.
void UpdateCheckDialog::showBusy(bool busy) {
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void UpdateCheckDialog::OKButton_Click() {
    check_->Check();
}

void UpdateCheckDialog::CancelBtn_Click() {
    Traced("CancelBtn_Click", QString(), [&] {
        lblCancel->setVisible(true);
        // The button is checkable, so a second click would release it; this presses it in again.
        CancelBtn->setChecked(true);
        // True closes the window at once. Otherwise the timer takes over, and a further click
        // starts its three seconds afresh.
        if (check_->Cancel())
            reject();
        else
            CheckAborttmr->start();
    });
}

// While work still runs nothing happens and the next timeout asks again, so the window may close
// up to about three seconds after the work has ended.
void UpdateCheckDialog::CheckAborttmr_Timer() {
    Traced("CheckAborttmr_Timer", QString(), [&] {
        if (!check_->StillExecuting()) reject();
    });
}

}  // namespace corvane
