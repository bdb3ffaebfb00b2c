/*
 * Builds one dialog that holds a frame of boxes for each kind of entry and shows the frame of the
 * current mode. The constructor makes all the widgets, fills in the defaults and ends in mode
 * None, so a caller has to choose a mode before showing the dialog. AddBtn_Click checks the boxes
 * of that mode, copies them into answer_ and sets accepted_ before it closes the dialog.
 * AskGameEntry shows the full order: construct, set the mode, preset the boxes, run, test
 * wasAccepted(), then read the answer.
 */
#include "schedule/newdatadialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "foundation/clock.h"
#include "foundation/database/schema.h"
#include "foundation/errors.h"
#include "foundation/prompts.h"
#include "foundation/qtformwidgets.h"
#include "foundation/qtplacement.h"
#include "foundation/timeofday.h"
#include "foundation/trace.h"
#include "schedule/qtpickers.h"

namespace corvane {

namespace {

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& title) {
    auto* f = new QGroupBox(title, parent);
    f->setObjectName(QLatin1String(name));
    return f;
}

}  // namespace

NewDataDialog::NewDataDialog(qint16 teamNo, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNewData"));
    setWindowTitle(QStringLiteral("New Data"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    TournyFrame = makeFrame(this, "TournyFrame", QStringLiteral("Tournament Information"));
    TournyName =
        NamedEdit(TournyFrame, "TournyName",
                  TextWidth(QStringLiteral("TournamentInfo"), QStringLiteral("TournamentName")));
    TournyTeams = new QComboBox(TournyFrame);
    TournyTeams->setObjectName(QStringLiteral("TournyTeams"));
    // The box is editable, but NoInsert keeps typed text from becoming an item. AddBtn_Click
    // relies on this when it compares the text with the items.
    TournyTeams->setEditable(true);
    TournyTeams->setInsertPolicy(QComboBox::NoInsert);
    TournyStartDate = MakeDatePicker(TournyFrame, QStringLiteral("TournyStartDate"));
    auto* tf = new QFormLayout(TournyFrame);
    tf->addRow(QStringLiteral("Name:"), TournyName);
    tf->addRow(QStringLiteral("Bracket Config.:"), TournyTeams);
    tf->addRow(QStringLiteral("Start Date"), TournyStartDate);

    GameFrame = makeFrame(this, "GameFrame", QStringLiteral("Game Schedule Information"));
    OpList = new QComboBox(GameFrame);
    OpList->setObjectName(QStringLiteral("OpList"));
    // The width follows this fixed count of characters and not the longest opponent, so a long
    // name does not widen the dialog.
    OpList->setMinimumContentsLength(20);
    OpList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    GameDate = MakeDatePicker(GameFrame, QStringLiteral("GameDate"));
    Gametime = MakeTimePicker(GameFrame, QStringLiteral("Gametime"));
    GameField = NamedEdit(GameFrame, "GameField",
                          TextWidth(QStringLiteral("Schedule"), QStringLiteral("FieldName")));
    auto* gf = new QFormLayout(GameFrame);
    gf->addRow(QStringLiteral("Opponent:"), OpList);
    gf->addRow(QStringLiteral("Date:"), GameDate);
    gf->addRow(QStringLiteral("Time:"), Gametime);
    gf->addRow(QStringLiteral("Field:"), GameField);

    TournyGameFrame = makeFrame(this, "TournyGameFrame", QStringLiteral("Tournament Game Details"));
    TGameDate = MakeDatePicker(TournyGameFrame, QStringLiteral("TGameDate"));
    TGameTime = MakeTimePicker(TournyGameFrame, QStringLiteral("TGameTime"));
    // A bracket game keeps "date;time;field" in one column: what is left of
    // it after the date and the time is the field's.
    txtField = NamedEdit(TournyGameFrame, "txtField",
                         TextWidth(QStringLiteral("Tournament"), QStringLiteral("Time")) - 20);
    auto* tg = new QFormLayout(TournyGameFrame);
    tg->addRow(QStringLiteral("Date:"), TGameDate);
    tg->addRow(QStringLiteral("Time:"), TGameTime);
    tg->addRow(QStringLiteral("Field:"), txtField);

    AddBtn = new QPushButton(QStringLiteral("OK"), this);
    AddBtn->setObjectName(QStringLiteral("AddBtn"));
    AddBtn->setDefault(true);
    AddBtn->setMinimumWidth(81);  // 1215 twips

    // A common minimum width keeps the dialog from becoming very narrow in a mode with short
    // boxes.
    for (QGroupBox* f : {TournyFrame, GameFrame, TournyGameFrame}) f->setMinimumWidth(280);
    auto* v = new QVBoxLayout(this);
    v->addWidget(TournyFrame);
    v->addWidget(GameFrame);
    v->addWidget(TournyGameFrame);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(AddBtn);
    b->addStretch();
    v->addLayout(b);
    // An empty spacer whose width changeEvent sets to make room for the title. The layout owns it
    // once it is added; titleRoom_ is kept just to resize it.
    titleRoom_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    v->addItem(titleRoom_);
    // The dialog keeps to the size its layout asks for. It shrinks or grows as setMode hides and
    // shows frames, and the user cannot resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);

    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtn_Click(); });
    // Both calls need the widgets and the layout made above. An error while the opponents are read
    // leaves the constructor, so no dialog comes into being.
    Form_Load(teamNo);
    setMode(NewDataMode::None);
}

// Sets the spacer to the title's width less the side margins, which the layout adds again. With a
// title width of 300 and margins of 11 on each side the spacer gets 278. The null test matters
// because the constructor sets a title before the spacer and the layout exist.
void NewDataDialog::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() != QEvent::WindowTitleChange || !titleRoom_ || !layout()) return;
    const QMargins m = layout()->contentsMargins();
    titleRoom_->changeSize(TitleWidth(this) - m.left() - m.right(), 0, QSizePolicy::Fixed,
                           QSizePolicy::Fixed);
    // Resizing a spacer does not tell the layout, which would go on using its stored size without
    // this.
    layout()->invalidate();
}

void NewDataDialog::Form_Load(qint16 teamNo) {
    // The number of rounds travels as item data, and AddBtn_Click reads it back from there, so the
    // text can change without touching the answer.
    for (const BracketSize& s : BracketSizes()) TournyTeams->addItem(s.Text, int(s.Rounds));
    // BracketSizes() runs from small to large, so the last item is the largest.
    TournyTeams->setCurrentIndex(TournyTeams->count() - 1);
    // The day is read once, so the three date boxes start on the same day even around midnight.
    const QDate today = Today();
    TournyStartDate->setDate(today);
    GameDate->setDate(today);
    Gametime->setTime(QTime(12, 0));
    TGameDate->setDate(today);
    TGameTime->setTime(QTime(12, 0));
    // Errors here reach the caller, whose handler reports them.
    for (const OpponentChoice& c : OpponentChoices(teamNo))
        OpList->addItem(c.Text, int(c.OpponentNo));
    // A combo box selects its first item by itself when it is filled. Clearing that makes the
    // coach choose, and lets AddBtn_Click tell a missing opponent by the index -1.
    OpList->setCurrentIndex(-1);
}

// Changes visibility and mode_ but no box, so values set before or after this call are kept. None
// hides all three frames.
void NewDataDialog::setMode(NewDataMode mode) {
    mode_ = mode;
    TournyFrame->setVisible(mode == NewDataMode::Tournament);
    GameFrame->setVisible(mode == NewDataMode::Game);
    TournyGameFrame->setVisible(mode == NewDataMode::TGame);
}

// findData gives -1 for a number that is not in the list, so an unknown opponent also leaves
// nothing chosen.
void NewDataDialog::chooseOpponent(qint16 opponentNo) {
    OpList->setCurrentIndex(opponentNo == 0 ? -1 : OpList->findData(int(opponentNo)));
}

// Ends in one of three ways: accepted, rejected, or still open. A break without accepted_ leads to
// reject(), and stay or failed keeps the dialog open. In each mode accepted_ is set after the last
// field is written, so an accepted answer is complete.
void NewDataDialog::AddBtn_Click() {
    bool failed = true;
    bool stay = false;
    Traced(QStringLiteral("AddBtn_Click"), QString(), [&] {
        NewDataValues& out = answer_;
        switch (mode_) {
            case NewDataMode::Tournament: {
                if (TournyName->text().isEmpty()) {
                    MsgBox(QStringLiteral("You must supply a tournament name."), MsgIcon::Critical,
                           MsgButtons::Ok, QStringLiteral("Missing Tournament Name"));
                    break;
                }
                const int width =
                    TextWidth(QStringLiteral("TournamentInfo"), QStringLiteral("TournamentName"));
                if (TournyName->text().size() > width) {
                    MsgBox(QStringLiteral("A tournament name can have at most %1 characters. "
                                          "Please shorten it.")
                               .arg(width),
                           MsgIcon::Critical, MsgButtons::Ok,
                           QStringLiteral("Tournament Name Too Long"));
                    stay = true;  // the coach shortens it here
                    break;
                }
                // Typing into the box can leave currentIndex on the item chosen before, so the
                // index alone proves nothing. With "From 5 to 8 Teams" chosen and "6" typed over
                // it, the index may still be 2 while the texts differ.
                const int i = TournyTeams->currentIndex();
                // Text typed into the box chooses no size.
                if (i < 0 || TournyTeams->currentText() != TournyTeams->itemText(i))
                    CV_RAISE(Err::InvalidUseOfNull,
                             QStringLiteral("Invalid use of Null: choose a bracket size "
                                            "from the list."));
                out.NewDataNumber = qint16(TournyTeams->itemData(i).toInt());
                out.NewDataName = TournyName->text();
                out.NewDataDate = TournyStartDate->date();
                accepted_ = true;
                break;
            }
            case NewDataMode::Game:
                if (OpList->currentIndex() < 0) {
                    MsgBox(QStringLiteral("You must supply an opponent."), MsgIcon::Critical,
                           MsgButtons::Ok, QStringLiteral("Missing Opponent"));
                    break;
                }
                out.NewDataNumber = qint16(OpList->currentData().toInt());
                out.NewDataDate = GameDate->date();
                out.NewDataTimeValue = Gametime->time();
                out.NewDataTime = TimeOfDayText(Gametime->time());
                out.NewDataField = GameField->text();
                accepted_ = true;
                break;
            case NewDataMode::TGame:
                out.NewDataDate = TGameDate->date();
                out.NewDataTimeValue = TGameTime->time();
                out.NewDataTime = TimeOfDayText(TGameTime->time());
                out.NewDataField = txtField->text();
                accepted_ = true;
                break;
            case NewDataMode::None:
                break;
        }
        // Reached by every break above but not by an exception, which is how an error is told from
        // a refused entry.
        failed = false;
    });
    // An error, or a name to shorten, keeps the dialog open; a refused entry
    // closes it unaccepted.
    if (failed || stay) return;
    if (accepted_)
        accept();
    else
        reject();
}

// Runs the dialog on the stack, so the entry is built from its answer before the dialog goes out
// of scope. Closing the window by its title bar leaves accepted_ false and gives nullopt, as a
// refused entry does.
std::optional<GameEntry> AskGameEntry(const GameEntryRequest& request, QWidget* parent) {
    NewDataDialog dlg(request.TeamNo, parent);
    dlg.setMode(NewDataMode::Game);
    dlg.setWindowTitle(request.Caption);
    if (request.Date.isValid()) dlg.GameDate->setDate(request.Date);
    // A time that does not parse to a valid one leaves the 12:00 from Form_Load in place, as an
    // invalid date leaves today.
    const QTime time = ParseTimeOfDay(request.Time);
    if (time.isValid()) dlg.Gametime->setTime(time);
    dlg.GameField->setText(request.Field);
    dlg.chooseOpponent(request.OpponentNo);
    dlg.exec();
    if (!dlg.wasAccepted()) return std::nullopt;
    const NewDataValues& v = dlg.answer();
    return GameEntry{v.NewDataNumber, v.NewDataDate, v.NewDataTime, v.NewDataField};
}

}  // namespace corvane
