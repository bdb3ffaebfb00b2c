/*
 * Shows a team's regular games as numbered rows and lets one game at a time be edited beside them.
 * Form_Load fills opponents_ and slotList_, and ResetSchedList draws the table from them. A click
 * on a row records its number in chosen_ and copies the slot into the edit boxes; "Add/Modify"
 * copies the boxes back into that slot and redraws. Nothing reaches the database until
 * OKButton_Click saves the whole slotList_, which closing the window can also lead to when
 * something was changed.
 */
#include "schedule/scheduledialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>

#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/schema.h"
#include "foundation/database/storedrows.h"
#include "foundation/dirtywindow.h"
#include "foundation/errors.h"
#include "foundation/mainview.h"
#include "foundation/prompts.h"
#include "foundation/qtformwidgets.h"
#include "foundation/textvalues.h"
#include "foundation/timeofday.h"
#include "foundation/trace.h"
#include "schedule/gamecommands.h"
#include "schedule/opponentlist.h"
#include "schedule/qtpickers.h"

namespace corvane {

namespace {

// The values are table column indexes, so their order must match the header labels and the cells
// built in ResetSchedList.
enum Column { ColNo, ColOpponent, ColDate, ColTime };

}  // namespace

ScheduleDialog::ScheduleDialog(qint16 teamNo, QWidget* parent) : QDialog(parent), teamNo_(teamNo) {
    setObjectName(QStringLiteral("frmSchedule"));
    setWindowTitle(QStringLiteral("Game Schedule"));

    ScheduleList = new QTableWidget(0, 4, this);
    ScheduleList->setObjectName(QStringLiteral("ScheduleList"));
    ScheduleList->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Opponent"),
                                             QStringLiteral("Date"), QStringLiteral("Time")});
    ScheduleList->verticalHeader()->setVisible(false);
    ScheduleList->verticalHeader()->setDefaultSectionSize(20);
    ScheduleList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ScheduleList->setSelectionBehavior(QAbstractItemView::SelectRows);
    ScheduleList->setSelectionMode(QAbstractItemView::SingleSelection);
    ScheduleList->setFixedSize(300, 233);  // 3975 x 3495 twips, room for the dates
    ScheduleList->setColumnWidth(ColNo, 30);
    // The number column's 30 pixels and three columns of 86 make 288 of the list's 300.
    for (int c = ColOpponent; c <= ColTime; ++c) ScheduleList->setColumnWidth(c, 86);
    scheduleCaption = NamedLabel(this, "Label7", QStringLiteral("Game Schedule"), ScheduleList);

    txtOppNo = new QComboBox(this);
    txtOppNo->setObjectName(QStringLiteral("txtOppNo"));
    txtOppNo->setEditable(true);
    // Without this, pressing Enter on a typed number would add it to the drop-down, which is meant
    // to offer the opponents' numbers alone.
    txtOppNo->setInsertPolicy(QComboBox::NoInsert);
    txtOppNo->setFixedWidth(60);
    txtOppName = new QLineEdit(this);
    txtOppName->setObjectName(QStringLiteral("txtOppName"));
    txtOppCoach = new QLineEdit(this);
    txtOppCoach->setObjectName(QStringLiteral("txtOppCoach"));
    ctlGameDate = MakeDatePicker(this, QStringLiteral("ctlGameDate"));
    ctlGameTime = MakeTimePicker(this, QStringLiteral("ctlGameTime"));
    txtFieldName = new QLineEdit(this);
    txtFieldName->setObjectName(QStringLiteral("txtFieldName"));
    txtFieldName->setMaxLength(TextWidth(QStringLiteral("Schedule"), QStringLiteral("FieldName")));
    for (QLineEdit* e : {txtOppName, txtOppCoach, txtFieldName}) e->setMinimumWidth(161);
    AddMod = NamedButton(this, "AddMod", QStringLiteral("Add/Modify"));
    CloseBtn = NamedButton(this, "CloseBtn", QStringLiteral("Close"));
    OKButton = NamedButton(this, "OKButton", QStringLiteral("OK"));

    auto* edit = new QGridLayout;
    edit->addWidget(NamedLabel(this, "Label1", QStringLiteral("Team Number:"), txtOppNo), 0, 0);
    edit->addWidget(txtOppNo, 0, 1, Qt::AlignLeft);
    AddUnderCaption(edit, 1, "Label5", QStringLiteral("Team Name:"), txtOppName);
    AddUnderCaption(edit, 3, "Label4", QStringLiteral("Coach:"), txtOppCoach);
    edit->addWidget(NamedLabel(this, "Label3", QStringLiteral("Game Date:"), ctlGameDate), 5, 0);
    edit->addWidget(ctlGameDate, 5, 1);
    edit->addWidget(NamedLabel(this, "Label2", QStringLiteral("Game Time:"), ctlGameTime), 6, 0);
    edit->addWidget(ctlGameTime, 6, 1);
    AddUnderCaption(edit, 7, "Label6", QStringLiteral("Field"), txtFieldName);
    LayOutListEditor(this, scheduleCaption, ScheduleList, edit, 8, AddMod, CloseBtn, OKButton);
    // The list on the left first, then the boxes beside it from the top, then
    // the buttons from left to right. Tab leaves the list (the arrows move in it).
    ScheduleList->setTabKeyNavigation(false);
    SetTabOrder({ScheduleList, txtOppNo, txtOppName, txtOppCoach, ctlGameDate, ctlGameTime,
                 txtFieldName, AddMod, CloseBtn, OKButton});

    // This signal comes from the mouse only; making a row current from code, as chooseGame does,
    // does not load its slot.
    connect(ScheduleList, &QTableWidget::cellClicked, this, [this] { ScheduleList_Click(); });
    // Picking a number from the drop-down changes the edit text as well, so typing and picking
    // both arrive here.
    connect(txtOppNo, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) txtOppNo_Change();
    });
    connect(AddMod, &QPushButton::clicked, this, [this] { AddMod_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtn_Click(); });
    // Comes last because it fills the widgets created above and uses the window title in its
    // report.
    Form_Load();
}

void ScheduleDialog::Form_Load() {
    Traced(QStringLiteral("Form_Load"), QString(), [&] {
        changed_ = false;
        StoredRows stored;
        // The opponents must be there before ResetSchedList runs, which looks up their names. Both
        // loads note the rows they leave out in the same `stored`, so the coach gets one report at
        // the end.
        opponents_ = LoadScheduleOpponents(teamNo_, &stored);
        {
            // The first item added to an empty combo box becomes its current one. The blocker
            // keeps that from running txtOppNo_Change and filling in the first opponent; the two
            // calls after the loop empty the box again.
            const QSignalBlocker quiet(txtOppNo);
            for (const OpponentEntry& o : opponents_) txtOppNo->addItem(QString::number(o.Number));
            txtOppNo->setCurrentIndex(-1);
            txtOppNo->setEditText(QString());
        }
        slotList_ = LoadScheduleSlots(teamNo_, ReadNumberOfGames(teamNo_), &stored);
        ResetSchedList();
        resetEditArea();
        ReportLeftOutRows(stored, windowTitle(), parentWidget());
    });
}

void ScheduleDialog::ResetSchedList() {
    Traced(QStringLiteral("ResetSchedList"), QString(), [&] {
        const int current = ScheduleList->currentRow();
        ScheduleList->setRowCount(slotList_.size());
        const QLocale loc = QLocale::system();
        for (int k = 1; k <= slotList_.size(); ++k) {
            const ScheduleSlot& s = slotList_[k - 1];
            QStringList cells{QString::number(k), QString(), QString(), QString()};
            // An empty slot shows its number and three blank cells. A filled one is shown even
            // when its opponent number is 0 or matches nobody; the name cell is then blank.
            if (s.OpponentNo > 0 || s.isFilled()) {
                const auto opp = FindScheduleOpponent(opponents_, s.OpponentNo);
                cells[ColOpponent] = opp ? opp->Name : QString();
                cells[ColDate] = loc.toString(s.GameDate, QLocale::ShortFormat);
                const QTime t = ParseTimeOfDay(s.GameTime);
                // A stored time that cannot be parsed is shown as it stands, so the coach still
                // sees what the row holds.
                cells[ColTime] = t.isValid() ? TimeOfDayText(t) : s.GameTime;
            }
            for (int c = 0; c < 4; ++c) {
                // The table takes ownership of the item and deletes the one it replaces, so
                // redrawing leaks nothing.
                auto* item = new QTableWidgetItem(cells[c]);
                if (c == ColNo) item->setTextAlignment(Qt::AlignCenter);
                ScheduleList->setItem(k - 1, c, item);
            }
        }
        // Selects the row that was current before the redraw, provided the list still reaches that
        // far.
        if (current >= 0 && current < slotList_.size()) ScheduleList->selectRow(current);
    });
}

// Leaves chosen_ alone: after a click on an empty slot the boxes are blank, but "Add/Modify" must
// still know which slot to fill.
void ScheduleDialog::resetEditArea() {
    ctlGameDate->setDate(Today());
    ctlGameTime->setTime(QTime(0, 0));  // 12:00 AM
    {
        const QSignalBlocker quiet(txtOppNo);
        txtOppNo->setCurrentIndex(-1);
        txtOppNo->setEditText(QString());
    }
    txtOppName->clear();
    txtOppCoach->clear();
    txtFieldName->clear();
}

// Game 5 is row 4. This only moves the table's selection; chosen_ and the edit boxes follow when
// ScheduleList_Click is called.
bool ScheduleDialog::chooseGame(int gameNo) {
    if (gameNo < 1 || gameNo > slotList_.size()) return false;
    ScheduleList->setCurrentCell(gameNo - 1, ColNo);
    ScheduleList->selectRow(gameNo - 1);
    return true;
}

void ScheduleDialog::ScheduleList_Click() {
    Traced(QStringLiteral("ScheduleList_Click"), QString(), [&] {
        const int row = ScheduleList->currentRow();
        if (row < 0 || row >= slotList_.size()) return;
        const int k = row + 1;
        // Set before the test for an empty slot, since that is how a new game gets its number: row
        // 4 gives 5, and "Add/Modify" then makes slotList_[4] game 5.
        chosen_ = k;
        const ScheduleSlot& s = slotList_[k - 1];
        if (!s.isFilled()) {
            resetEditArea();
            return;
        }
        // The pickers cannot show "no value", so a missing date appears as today and an unreadable
        // time as 12:00 AM.
        ctlGameDate->setDate(s.GameDate.isValid() ? s.GameDate : Today());
        const QTime t = ParseTimeOfDay(s.GameTime);
        ctlGameTime->setTime(t.isValid() ? t : QTime(0, 0));
        // Changing this text triggers txtOppNo_Change, which fills in the opponent's name and
        // coach; that is why they are not set here.
        txtOppNo->setEditText(QString::number(s.OpponentNo));
        txtFieldName->setText(s.FieldName);
    });
}

void ScheduleDialog::txtOppNo_Change() {
    Traced(QStringLiteral("txtOppNo_Change"), QString(), [&] {
        // Typing on: a number not yet whole or of no opponent leaves the name
        // and coach; "Add/Modify" reports a number it cannot use.
        const std::optional<qint16> number = TextToInt16(txtOppNo->currentText());
        if (!number) return;
        const auto opp = FindScheduleOpponent(opponents_, *number);
        if (!opp) return;
        // These two boxes are for display: AddMod_Click stores the number alone, and the table
        // looks the name up from it.
        txtOppName->setText(opp->Name);
        txtOppCoach->setText(opp->Coach);
    });
}

void ScheduleDialog::AddMod_Click() {
    Traced(QStringLiteral("AddMod_Click"), QString(), [&] {
        changed_ = true;
        if (chosen_ <= 0 || chosen_ > slotList_.size()) return;
        // Both this conversion and the lookup below can raise, and both come before the first
        // write to the slot, so a refused number leaves the game as it was.
        const qint16 opponentNo = OpponentNumberFromText(txtOppNo->currentText());
        // A game whose opponent is not in the list would drop out of the tree.
        if (!FindScheduleOpponent(opponents_, opponentNo))
            CV_RAISE(Err::OperationFailed,
                     QStringLiteral("There is no opponent with the number %1.").arg(opponentNo));
        ScheduleSlot& s = slotList_[chosen_ - 1];
        // An empty slot k becomes game k, a number no game of the team has.
        if (!s.isFilled()) s.GameNo = qint16(chosen_);
        // RowId and Rescheduled are deliberately not touched. The save needs them to update the
        // same row and, for a rescheduled game, to put this date and time into the reschedule
        // columns.
        s.OpponentNo = opponentNo;
        s.GameDate = ctlGameDate->date();
        s.GameTime = TimeOfDayText(ctlGameTime->time());
        s.FieldName = txtFieldName->text();
        ResetSchedList();
        resetEditArea();
    });
}

void ScheduleDialog::OKButton_Click() {
    Traced(QStringLiteral("OKButton_Click"), QString(), [&] {
        // If the save raises, accept() is not reached and the edits stay in the window. The main
        // window is told only once the games are stored.
        SaveScheduleSlots(teamNo_, slotList_);
        accept();
        if (MainView* view = TheMainView()) {
            view->SetTeamTabs();
        }
    });
}

void ScheduleDialog::CloseBtn_Click() {
    Traced(QStringLiteral("CloseBtn_Click"), QString(), [&] {
        // Saving from the question goes through OKButton_Click, so it takes the same steps as the
        // button.
        CloseAskingToSave(this, changed_,
                          QStringLiteral("Data has been changed. Do you want to Save the changes?"),
                          QStringLiteral("Save Data?"), [this] { OKButton_Click(); });
    });
}

}  // namespace corvane
