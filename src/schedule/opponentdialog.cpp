/*
 * Edits one team's opponents in memory and hands the whole list to be saved on OK. Form_Load reads
 * them into entries_, and the list shows them in the same order, so a row number is also an index
 * into entries_. A click copies an entry into the boxes and remembers it in chosen_; Add/Modify
 * then writes the boxes back to that entry, or appends a new one when none is chosen. Until
 * OKButton_Click runs, the changes live in entries_ alone.
 */
#include "schedule/opponentdialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "foundation/database/schema.h"
#include "foundation/database/storedrows.h"
#include "foundation/dirtywindow.h"
#include "foundation/errors.h"
#include "foundation/prompts.h"
#include "foundation/qtformwidgets.h"
#include "foundation/trace.h"

namespace corvane {

OpponentDialog::OpponentDialog(qint16 teamNo, QWidget* parent) : QDialog(parent), teamNo_(teamNo) {
    setObjectName(QStringLiteral("frmOpponent"));
    setWindowTitle(QStringLiteral("Opponent Information"));

    OpponentList = new QListWidget(this);
    OpponentList->setObjectName(QStringLiteral("OpponentList"));
    OpponentList->setMinimumSize(201, 238);  // 3015 x 3570 twips
    opponentsCaption = NamedLabel(this, "Label6", QStringLiteral("Opponents List"), OpponentList);
    chkUs = new QCheckBox(QStringLiteral("Our Team"), this);
    chkUs->setObjectName(QStringLiteral("chkUs"));
    txtOppNo = new QLineEdit(this);
    txtOppNo->setObjectName(QStringLiteral("txtOppNo"));
    // The length does not keep the number in range: 99999 still fits. AddMod_Click makes that
    // check.
    txtOppNo->setMaxLength(8);
    txtOppNo->setMaximumWidth(60);
    txtOppName = NamedEdit(this, "txtOppName",
                           TextWidth(QStringLiteral("Opponent"), QStringLiteral("OpponentName")));
    txtOppCoach = NamedEdit(this, "txtOppCoach",
                            TextWidth(QStringLiteral("Opponent"), QStringLiteral("OpponentCoach")));
    txtOppPhone =
        NamedEdit(this, "txtOppPhone",
                  TextWidth(QStringLiteral("Opponent"), QStringLiteral("OpponentCoachPhone")));
    txtOppColor = NamedEdit(this, "txtOppColor",
                            TextWidth(QStringLiteral("Opponent"), QStringLiteral("OpponentColor")));
    for (QLineEdit* e : {txtOppName, txtOppCoach, txtOppPhone, txtOppColor})
        e->setMinimumWidth(161);
    AddMod = NamedButton(this, "AddMod", QStringLiteral("Add/Modify"));
    CloseBtn = NamedButton(this, "CloseBtn", QStringLiteral("Close"));
    OKButton = NamedButton(this, "OKButton", QStringLiteral("OK"));

    auto* edit = new QGridLayout;
    edit->addWidget(chkUs, 0, 0, 1, 2);
    edit->addWidget(NamedLabel(this, "Label1", QStringLiteral("Team Number:"), txtOppNo), 1, 0);
    edit->addWidget(txtOppNo, 1, 1, Qt::AlignLeft);
    AddUnderCaption(edit, 2, "Label5", QStringLiteral("Team Name:"), txtOppName);
    AddUnderCaption(edit, 4, "Label4", QStringLiteral("Coach:"), txtOppCoach);
    AddUnderCaption(edit, 6, "Label3", QStringLiteral("Coach Phone No.:"), txtOppPhone);
    AddUnderCaption(edit, 8, "Label2", QStringLiteral("Jersey Color"), txtOppColor);
    LayOutListEditor(this, opponentsCaption, OpponentList, edit, 12, AddMod, CloseBtn, OKButton);
    // The list on the left first, then the boxes beside it from the top, then
    // the buttons from left to right.
    SetTabOrder({OpponentList, chkUs, txtOppNo, txtOppName, txtOppCoach, txtOppPhone, txtOppColor,
                 AddMod, CloseBtn, OKButton});

    connect(OpponentList, &QListWidget::itemClicked, this, [this] { OpponentList_Click(); });
    // Enter on a line chooses it as a click does. Nothing is chosen on
    // opening: "Add/Modify" then adds a new entry.
    connect(OpponentList, &QListWidget::itemActivated, this, [this] { OpponentList_Click(); });
    // clicked comes from the user and not from setChecked, so showing an entry or clearing the
    // boxes does not start chkUs_Click.
    connect(chkUs, &QCheckBox::clicked, this, [this] { chkUs_Click(); });
    connect(AddMod, &QPushButton::clicked, this, [this] { AddMod_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtn_Click(); });
    Form_Load();
    txtOppNo->setFocus();
}

// loaded_ is set after the entries have been read, and OKButton_Click saves only when it is set. A
// failed read therefore cannot lead to an empty list being saved over the stored opponents.
void OpponentDialog::Form_Load() {
    Traced(QStringLiteral("Form_Load"), QString(), [&] {
        changed_ = false;
        StoredRows stored;
        entries_ = LoadOpponentEntries(teamNo_, &stored);
        ResetOppList();
        loaded_ = true;
        ReportLeftOutRows(stored, windowTitle(), parentWidget());
    });
}

// Rebuilds every line in the order of entries_, which OpponentList_Click depends on. The blocker
// keeps the list's signals quiet while its rows come and go.
void OpponentDialog::ResetOppList() {
    Traced(QStringLiteral("ResetOppList"), QString(), [&] {
        const QSignalBlocker quiet(OpponentList);
        OpponentList->clear();
        for (const OpponentEntry& e : entries_) OpponentList->addItem(OpponentLine(e));
    });
}

// Leaves chosen_ alone; a caller that wants the next Add/Modify to append has to reset it too, as
// AddMod_Click does.
void OpponentDialog::clearBoxes() {
    for (QLineEdit* e : {txtOppNo, txtOppName, txtOppCoach, txtOppPhone, txtOppColor}) e->clear();
    const QSignalBlocker quiet(chkUs);
    chkUs->setChecked(false);
}

void OpponentDialog::OpponentList_Click() {
    Traced(QStringLiteral("OpponentList_Click"), QString(), [&] {
        const int i = OpponentList->currentRow();
        // Without a current row there is no entry to show, and the boxes and chosen_ stay as they
        // are.
        if (i < 0 || i >= entries_.size()) return;
        // While this is set chkUs_Click does nothing, so the stored values of an own-team entry
        // are not replaced by the team's current details.
        loadingEntry_ = true;
        const OpponentEntry& e = entries_[i];
        txtOppNo->setText(QString::number(e.Number));
        // An own-team entry carries a one-character mark before its name. The box shows the name
        // without it and the check box stands for it; AddMod_Click puts the mark back.
        txtOppName->setText(e.isUs() ? e.Name.mid(1) : e.Name);
        chkUs->setChecked(e.isUs());
        txtOppCoach->setText(e.Coach);
        txtOppPhone->setText(e.Phone);
        txtOppColor->setText(e.Color);
        // From here on Add/Modify replaces this entry instead of adding one.
        chosen_ = i;
        loadingEntry_ = false;
    });
}

// Ticking the box fills in the team's own details except the number, which the user still gives.
// Unticking it, or finding no details, leaves the boxes as they are.
void OpponentDialog::chkUs_Click() {
    Traced(QStringLiteral("chkUs_Click"), QString(), [&] {
        if (loadingEntry_ || !chkUs->isChecked()) return;
        const std::optional<OwnTeamDetails> own = ReadOwnTeamDetails(teamNo_);
        if (!own) return;
        txtOppName->setText(own->Name);
        txtOppCoach->setText(own->Coach);
        txtOppPhone->setText(own->Phone);
        txtOppColor->setText(own->Color);
    });
}

// Checks the number, then its uniqueness, and only then touches entries_. Either refusal returns
// with the boxes and chosen_ unchanged, so the user can correct the number and press the button
// again.
void OpponentDialog::AddMod_Click() {
    Traced(QStringLiteral("AddMod_Click"), QString(), [&] {
        // The number is checked before anything changes: a text that is no
        // number, or one below 0, is refused with a plain word.
        qint16 number = 0;
        // The error is caught here and turned into -1, so that text such as "abc" gets the same
        // message as a negative number and not an error report.
        try {
            number = OpponentNumberFromText(txtOppNo->text());
        } catch (const CvError&) {
            number = -1;
        }
        if (number < 0) {
            MsgBox(QStringLiteral("\"%1\" is not a team number. Enter a whole number from 0 to "
                                  "32767.")
                       .arg(txtOppNo->text().trimmed()),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Invalid Data"));
            txtOppNo->setFocus();
            return;
        }
        changed_ = true;
        // chosen_ is passed along so that an entry under change does not clash with itself:
        // opponent 7 can get a new coach and stay number 7.
        const int other = EntryWithNumber(entries_, number, chosen_);
        if (other >= 0) {
            // Games, statistics and brackets name opponents by number: two
            // entries under one number would make them name either.
            MsgBox(QStringLiteral("The number %1 is already used by %2. Give each opponent a "
                                  "number of its own.")
                       .arg(number)
                       .arg(entries_[other].Name),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Duplicate Number"));
            return;
        }
        OpponentEntry e;
        e.Number = number;
        e.Name = chkUs->isChecked() ? OpponentUsMark + txtOppName->text() : txtOppName->text();
        e.Coach = txtOppCoach->text();
        e.Phone = txtOppPhone->text();
        e.Color = txtOppColor->text();
        // With three entries, chosen_ = 1 replaces the second, while chosen_ = -1 appends a
        // fourth.
        if (chosen_ >= 0 && chosen_ < entries_.size())
            entries_[chosen_] = e;
        else
            entries_ << e;
        // Without this reset the next new opponent would overwrite the entry just changed.
        chosen_ = -1;
        clearBoxes();
        ResetOppList();
    });
}

// accept() comes after the save in the same block, so an error while saving skips it and the
// dialog stays open with its entries.
void OpponentDialog::OKButton_Click() {
    Traced(QStringLiteral("OKButton_Click"), QString(), [&] {
        if (loaded_) SaveOpponentEntries(teamNo_, entries_);
        accept();
    });
}

// Saving from the question runs OKButton_Click, so it keeps the same loaded_ test and the same
// order of saving before closing.
void OpponentDialog::CloseBtn_Click() {
    Traced(QStringLiteral("CloseBtn_Click"), QString(), [&] {
        CloseAskingToSave(this, changed_,
                          QStringLiteral("Changes have been made, Do you want to save them?"),
                          QStringLiteral("Save Data"), [this] { OKButton_Click(); });
    });
}

// Returns nothing to the caller, since the dialog saves its own changes before exec() ends.
void ShowOpponentList(qint16 teamNo, QWidget* parent) {
    OpponentDialog dlg(teamNo, parent);
    dlg.exec();
}

}  // namespace corvane
