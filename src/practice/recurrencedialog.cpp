/*
 * Asks for a number of weeks and a set of weekdays, and hands them to a function supplied by the
 * caller, which does the copying. The constructor creates the widgets and wires the two buttons.
 * OK checks the week count first and the ticked days second, and calls the function only when both
 * pass; what it returns becomes the text of a closing message. Each press reads the widgets
 * afresh, so a refused entry can be corrected and tried again.
 */
#include "practice/recurrencedialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/prompts.h"
#include "foundation/trace.h"
#include "practice/practicerecurrence.h"

namespace corvane {

RecurrenceDialog::RecurrenceDialog(Repeat repeat, QWidget* parent)
    : QDialog(parent), repeat_(std::move(repeat)) {
    setObjectName(QStringLiteral("dlgRecur"));
    setWindowTitle(QStringLiteral("Recurrence Criteria"));

    recurEveryCaption = new QLabel(QStringLiteral("Recur every"), this);
    recurEveryCaption->setObjectName(QStringLiteral("Label1"));
    txtWeeks = new QLineEdit(QStringLiteral("1"), this);
    txtWeeks->setObjectName(QStringLiteral("txtWeeks"));
    txtWeeks->setMaxLength(6);
    // Six zeros match the six characters allowed by setMaxLength, so the two go together.
    txtWeeks->setFixedWidth(txtWeeks->fontMetrics().horizontalAdvance(QStringLiteral("000000")) +
                            16);
    weeksOnCaption = new QLabel(QStringLiteral("week(s) on:"), this);
    weeksOnCaption->setObjectName(QStringLiteral("Label2"));
    recurEveryCaption->setBuddy(txtWeeks);

    auto* weeks = new QHBoxLayout;
    weeks->addWidget(recurEveryCaption);
    weeks->addWidget(txtWeeks);
    weeks->addWidget(weeksOnCaption);
    weeks->addStretch(1);

    // Sunday to Saturday in two columns, as a week reads on the calendar.
    static const char* const names[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    auto* days = new QGridLayout;
    days->setHorizontalSpacing(24);
    // The grid fills downwards, four days to a column: Wednesday (i = 3) is row 3 of column 0,
    // Thursday (i = 4) is row 0 of column 1. The index is also the day's place in the array given
    // to repeat_, so Sunday has to stay 0.
    for (int i = 0; i < 7; ++i) {
        chkDay[i] = new QCheckBox(QLatin1String(names[i]), this);
        chkDay[i]->setObjectName(QStringLiteral("chkDay%1").arg(i));
        days->addWidget(chkDay[i], i % 4, i / 4);
    }

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(weeks);
    outer->addSpacing(6);
    outer->addLayout(days);
    outer->addSpacing(10);
    outer->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

void RecurrenceDialog::OKButton_Click() {
    Traced(QStringLiteral("OKButton_Click"), QString(), [&] {
        // Entries that make no copy are told; the dialog stays open for them.
        const std::optional<int> weeks = ParseRecurrenceWeeks(txtWeeks->text());
        // The empty optional is tested before it is read. A parsed 0 or negative number is refused
        // as well, because repeat_ is promised 1 or more.
        if (!weeks || *weeks < 1) {
            prompts().message(windowTitle(),
                              QStringLiteral("Enter the number of weeks as a number from 1 to "
                                             "%1.")
                                  .arg(MaxRecurrenceWeeks),
                              MsgIcon::Warning, MsgButtons::Ok, this);
            txtWeeks->setFocus();
            txtWeeks->selectAll();
            return;
        }
        std::array<bool, 7> ticked{};
        bool any = false;
        // The assignment on the right runs first and stores the tick; its value is then or-ed into
        // any, so all seven days are read.
        for (int i = 0; i < 7; ++i) any |= ticked[i] = chkDay[i]->isChecked();
        if (!any) {
            prompts().message(windowTitle(),
                              QStringLiteral("Tick the days of the week on which the session "
                                             "recurs."),
                              MsgIcon::Warning, MsgButtons::Ok, this);
            return;
        }
        // One OK makes the copies once: the dialog closes before anything
        // else can press it again, then tells what was made.
        OKButton->setEnabled(false);
        // Runs before accept(): if it throws, the closing and the message are both skipped.
        const RecurrenceResult made = repeat_(*weeks, ticked);
        accept();
        // Owned by the parent, since accept() has already hidden this dialog.
        prompts().message(windowTitle(), RecurrenceResultText(made), MsgIcon::Information,
                          MsgButtons::Ok, parentWidget());
    });
    // A failure leaves the dialog open to try again.
    if (isVisible()) OKButton->setEnabled(true);
}

void RecurrenceDialog::CancelButton_Click() {
    Traced(QStringLiteral("CancelButton_Click"), QString(), [&] { reject(); });
}

}  // namespace corvane
