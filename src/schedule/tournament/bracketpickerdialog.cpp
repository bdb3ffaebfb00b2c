/*
 * Lists a team's opponents and passes the chosen one to a callback, one slot at a time. The list
 * is filled once, during construction; the owner sets the slot and onChosen before showing the
 * picker. Accepting hands over slot, caption and number and then hides the dialog, while
 * dismissing it ends in reject, which sets the flag that cancelled() reports.
 */
#include "schedule/tournament/bracketpickerdialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/errors.h"
#include "foundation/trace.h"
#include "schedule/opponentlist.h"

namespace corvane {

namespace {

// The list shows name and coach as one text, so the bare name is kept under its own role, beside
// the number in Qt::UserRole.
constexpr int CaptionRole = Qt::UserRole + 1;

}  // namespace

BracketPickerDialog::BracketPickerDialog(qint16 teamNo, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOppList"));
    setWindowTitle(QStringLiteral("Opponent List"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    OppList = new QListWidget(this);
    OppList->setObjectName(QStringLiteral("OppList"));
    OppList->setMinimumSize(249, 251);  // 3735 x 3765 twips
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Otherwise Cancel would become the default button on gaining focus, and Enter would press it
    // instead of OK.
    CancelButton->setAutoDefault(false);
    for (QPushButton* b : {OKButton, CancelButton}) b->setMinimumWidth(81);  // 1215 twips

    auto* v = new QVBoxLayout(this);
    v->addWidget(OppList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CancelButton);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    v->addLayout(buttons);
    setTabOrder(OppList, CancelButton);  // the buttons from left to right
    setTabOrder(CancelButton, OKButton);

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(OppList, &QListWidget::itemDoubleClicked, this, [this] {
        Traced(QStringLiteral("OppList_DblClick"), QString(), [&] { OKButton_Click(); });
    });
    Form_Load(teamNo);
}

void BracketPickerDialog::Form_Load(qint16 teamNo) {
    Traced(QStringLiteral("Form_Load"), QString(), [&] {
        // Entries added before a failure stay.
        for (const OpponentEntry& e : LoadOpponentEntries(teamNo)) {
            auto* item = new QListWidgetItem(e.Name + QStringLiteral(":  ") + e.Coach, OppList);
            item->setData(Qt::UserRole, int(e.Number));
            item->setData(CaptionRole, e.Name);
        }
        // Starts with no choice made, so OK cannot silently take the first row.
        OppList->setCurrentRow(-1);
    });
}

void BracketPickerDialog::OKButton_Click() {
    Traced(QStringLiteral("OKButton_Click"), QString(), [&] {
        // The picker is reused between slots, so a cancel from an earlier showing must not linger.
        cancelled_ = false;
        const QListWidgetItem* item = OppList->currentItem();
        // An item can be current without being selected, so both are checked. Raising here skips
        // onChosen and done, which leaves the picker open.
        if (!item || !item->isSelected())
            CV_RAISE(Err::OperationFailed,
                     QStringLiteral("Choose a team from the list, or Cancel to stop."));
        // The caption is the opponent's name as stored, with the mark of the
        // own team: a name holding ":" keeps all of it.
        const QString caption = item->data(CaptionRole).toString();
        const qint16 number = qint16(item->data(Qt::UserRole).toInt());
        if (onChosen) onChosen(slot_, caption, number);
        // Hidden, not closed: the list and the choice stay for the next slot.
        done(QDialog::Accepted);
    });
}

void BracketPickerDialog::CancelButton_Click() {
    Traced(QStringLiteral("CancelButton_Click"), QString(), [&] { reject(); });
}

// QDialog also calls this for Escape and the close box, so setting the flag here covers them as
// well as the Cancel button.
void BracketPickerDialog::reject() {
    cancelled_ = true;
    QDialog::reject();
}

}  // namespace corvane
