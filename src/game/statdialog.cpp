/*
 * Shows one player's counts for one game in eight boxes and writes them back. Choosing a player
 * fills the boxes from the stored statistics; Save checks every box, stores the values and then
 * has the game's result worked out again. The boxes, the layout table and the stored values share
 * one index, so their order has to agree throughout. The keeper's shots on goal are not typed but
 * recomputed whenever one of the other three keeper boxes changes. An event filter follows the
 * focus, remembers the text a box held on entry and marks the dialog as changed when it is left
 * with another.
 */
#include "game/statdialog.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "foundation/dirtywindow.h"
#include "foundation/mainview.h"
#include "foundation/prompts.h"
#include "foundation/qtformwidgets.h"
#include "foundation/trace.h"
#include "game/gamefuncs.h"
#include "players/namerules.h"
#include "version.h"

namespace corvane {

namespace {

// Twips to pixels of the screen (15 twips a pixel at 96 dots per inch).
int px(int twips) {
    // The division is done in floating point so that lround gets the fraction: 1215 twips give 81
    // pixels, 285 give 19.
    return static_cast<int>(std::lround(twips / 15.0));
}

// Takes its position and size in twips, relative to the parent, which also owns the label.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height,
              bool right = false) {
    auto* l = new QLabel(text, parent);
    if (right) {
        // Right-aligned captions keep their right edge and get room to the
        // left, so a wider font does not cut them off.
        const int extra = std::min(left, 240);
        // The shift is at most the space there is, so the label never starts left of its parent:
        // left 120 and width 1215 become 0 and 1335, while left 2160 and width 975 become 1920 and
        // 1215. The right edge stays at 1335 and 3135.
        left -= extra;
        width += extra;
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    l->setGeometry(px(left), px(top), px(width), px(height));
    return l;
}

// One box of the form: its object name, its caption, the panel it sits in and its row there,
// counted from 0 at the top.
struct BoxSpec {
    const char* name;
    const char* caption;
    bool goalie;
    int row;
};
// The position in this table is the box's index. The constructor stores each box under it and then
// fetches them by the Box constants, so moving a row without its constant would put a count under
// the wrong caption.
constexpr std::array<BoxSpec, StatBoxCount> kBoxes{{
    {"txtBlocks", "Blocks/Steals:", false, 0},
    {"txtSOG", "Shots on Goal:", false, 1},
    {"txtGoals", "Goals Scored:", false, 2},
    {"txtAssists", "Assists:", false, 3},
    {"txtGSOG", "Shots on Goal", true, 0},
    {"txtOverShot", "Missed Shots:", true, 1},
    {"txtGoalsBlocked", "Blocks:", true, 2},
    {"txtGoalsScored", "Goals Scored:", true, 3},
}};

}  // namespace

StatDialog::StatDialog(const OpenedFor& on, qint16 presetPlayerNo, QWidget* parent)
    : QDialog(parent), on_(on) {
    setObjectName(QStringLiteral("StatDialog"));
    setWindowTitle(QStringLiteral("Game Statistics"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(px(5295), px(4080));
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);

    label(this, QStringLiteral("Player Name:"), 240, 240, 975, 255, true);
    CPName = new QComboBox(this);
    CPName->setObjectName(QStringLiteral("CPName"));
    CPName->setGeometry(px(1320), px(225), px(2415), px(315));
    label(this, QStringLiteral("Qtrs Avail.:"), 240, 600, 975, 255, true);
    lblQA = label(this, QString(), 1440, 600, 495, 255);
    lblQA->setObjectName(QStringLiteral("lblQA"));
    label(this, QStringLiteral("Qtrs Played:"), 2160, 600, 975, 255, true);
    lblQP = label(this, QString(), 3360, 600, 495, 255);
    lblQP->setObjectName(QStringLiteral("lblQP"));
    label(this, QStringLiteral("Field Play"), 240, 1080, 1215, 255);
    label(this, QStringLiteral("Goalie Play"), 2760, 1080, 1215, 255);

    PicField = new QFrame(this);
    PicField->setObjectName(QStringLiteral("PicField"));
    PicField->setFrameShape(QFrame::StyledPanel);
    PicField->setGeometry(px(240), px(1320), px(2295), px(1695));
    PicGoalie = new QFrame(this);
    PicGoalie->setObjectName(QStringLiteral("PicGoalie"));
    PicGoalie->setFrameShape(QFrame::StyledPanel);
    PicGoalie->setGeometry(px(2760), px(1320), px(2295), px(1695));

    for (int b = 0; b < StatBoxCount; ++b) {
        const BoxSpec& s = kBoxes[b];
        QFrame* panel = s.goalie ? PicGoalie : PicField;
        // Rows are 360 twips apart: row 3 has its label at 1200 and its box 15 higher at 1185,
        // which are 80 and 79 pixels.
        const int top = 120 + 360 * s.row;
        label(panel, QLatin1String(s.caption), 120, top, 1215, 255, true);
        auto* box = new QLineEdit(panel);
        box->setObjectName(QLatin1String(s.name));
        box->setGeometry(px(1440), px(top - 15), px(495), px(285));
        // Lets eventFilter see the box's keys and focus changes before the box itself handles
        // them.
        box->installEventFilter(this);
        boxes[b] = box;
    }
    txtBlocks = boxes[BoxBlocks];
    txtSOG = boxes[BoxSOG];
    txtGoals = boxes[BoxGoals];
    txtAssists = boxes[BoxAssists];
    txtGSOG = boxes[BoxGSOG];
    txtOverShot = boxes[BoxOverShot];
    txtGoalsBlocked = boxes[BoxGoalsBlocked];
    txtGoalsScored = boxes[BoxGoalsScored];
    // This box shows a computed sum, so it is never opened for typing. Disabling it by itself
    // matters because enabling the panel later would otherwise enable it too.
    txtGSOG->setEnabled(false);
    PicGoalie->setEnabled(false);

    CancelButton = new QPushButton(QStringLiteral("Close"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(px(960), px(3360), px(1215), px(375));
    // The keyboard never stops on Close: Tab and Enter run past it to Save
    // or back to the player list; only the mouse reaches it.
    CancelButton->setFocusPolicy(Qt::ClickFocus);
    CancelButton->setAutoDefault(false);
    OKButton = new QPushButton(QStringLiteral("Save"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(px(3120), px(3360), px(1215), px(375));
    // Push buttons in a QDialog answer Enter by default. With that off for both buttons, Enter in
    // a box is left to eventFilter, which moves on to the next field instead of saving or closing.
    OKButton->setAutoDefault(false);
    OKButton->setEnabled(false);
    OKButton->installEventFilter(this);

    // Tab order: the list, the four field boxes, the keeper's three, Save.
    SetTabOrder({CPName, txtBlocks, txtSOG, txtGoals, txtAssists, txtOverShot, txtGoalsBlocked,
                 txtGoalsScored, txtGSOG, OKButton});

    // textChanged also fires when the program sets a text, so the sum follows while a player's
    // counts are loaded as well as at each keystroke.
    for (QLineEdit* box : {txtOverShot, txtGoalsBlocked, txtGoalsScored}) {
        connect(box, &QLineEdit::textChanged, this, [this, box] {
            Traced(boxName(box) + QStringLiteral("_Change"), QString(), [&] { UpdateGoalieSum(); });
        });
    }
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, which
    // is why Form_Load calls CPName_Click itself.
    connect(CPName, &QComboBox::activated, this, [this] { CPName_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this,
            [this] { Traced(QStringLiteral("CancelButton_Click"), QString(), [&] { reject(); }); });

    // Comes last because loading a preset player writes into the boxes and labels made above and
    // relies on the connections.
    Form_Load(presetPlayerNo);
}

QString StatDialog::boxName(QLineEdit* box) const {
    return box->objectName();
}

// The number stored with the chosen list entry, or 0 when nothing is chosen; callers take 0 to
// mean no player.
qint16 StatDialog::shownPlayer() const {
    return CPName->currentIndex() < 0 ? 0 : static_cast<qint16>(CPName->currentData().toInt());
}

// Fills the player list. A preset number above 0 selects that player, or the first in the list
// when the number is not there; with 0 nothing is selected and the boxes stay empty until the user
// chooses.
void StatDialog::Form_Load(qint16 presetPlayerNo) {
    Traced(QStringLiteral("Form_Load"), QString(), [&] {
        int remembered = -1;
        for (const StatPlayer& p : StatDialogPlayers(on_)) {
            CPName->addItem(ListName(p.Name), p.PlayerNo);
            // The entry just added is the last one, hence count - 1. Only the first match is kept.
            if (p.PlayerNo == presetPlayerNo && remembered < 0) remembered = CPName->count() - 1;
        }
        // A combo box selects its first entry as soon as one is added, so the selection has to be
        // taken back to show that no player is chosen yet.
        CPName->setCurrentIndex(-1);
        if (presetPlayerNo > 0 && CPName->count() > 0) {
            CPName->setCurrentIndex(remembered < 0 ? 0 : remembered);
            CPName_Click();
        }
    });
}

// Replaces everything on the form with the chosen player's stored figures, and opens the keeper's
// panel only for a goalie.
void StatDialog::CPName_Click() {
    Traced(QStringLiteral("CPName_Click"), QString(), [&] {
        const qint16 playerNo = shownPlayer();
        if (playerNo == 0) return;
        const PlayerGameStats s = ReadPlayerGameStats(on_, playerNo);
        isGoalie_ = s.IsGoalie;
        lblQA->setText(s.QtrsAvailable);
        QPalette pal = lblQA->palette();
        // Red marks a player with no quarters available. Black is set explicitly in the other
        // case, since the label would otherwise keep the red of the player shown before.
        pal.setColor(QPalette::WindowText,
                     s.QtrsAvailable == QLatin1String("0") ? QColor(255, 0, 0) : QColor(Qt::black));
        lblQA->setPalette(pal);
        lblQP->setText(s.QtrsPlayed);
        for (QLineEdit* box : boxes) box->setText(QStringLiteral("0"));
        PicGoalie->setEnabled(isGoalie_);
        for (QLineEdit* box : {txtOverShot, txtGoalsBlocked, txtGoalsScored})
            box->setEnabled(isGoalie_);
        txtGSOG->setEnabled(false);
        // The keeper's boxes are filled in this order, so the shots on goal
        // shown (and saved) are the sum of the other three.
        for (int b : {BoxSOG, BoxGoals, BoxBlocks, BoxAssists, BoxGSOG, BoxGoalsBlocked,
                      BoxOverShot, BoxGoalsScored})
            boxes[b]->setText(QString::number(s.Values[b]));
        // A box set to the text it already held ("0") reports no change, so
        // the sum is worked out here once more: a stored 9 over 0, 0 and 0
        // shows (and saves) 0.
        UpdateGoalieSum();
    });
}

// Passes the raw texts on, because this runs while the user is typing and a box may be empty or
// half filled at that moment.
void StatDialog::UpdateGoalieSum() {
    txtGSOG->setText(
        GoalieShotsText(txtOverShot->text(), txtGoalsBlocked->text(), txtGoalsScored->text()));
}

// Stops at the first box StatValue refuses, so one message appears per attempt. The disabled
// keeper boxes and the computed sum are checked too, since they are all saved.
bool StatDialog::CheckValues() {
    return Traced(QStringLiteral("CheckValues"), QString(), [&] {
        for (QLineEdit* box : boxes) {
            if (!StatValue(box->text())) {
                // A count below 0 is a number: the message says what is wrong.
                bool number = false;
                // Parsed again only to choose the wording: "-3" is a number below 0 and gets the
                // "0 or more" text, while "abc" gets the "numeric" one.
                const double v = box->text().trimmed().toDouble(&number);
                prompts().message(QLatin1String(version::Title),
                                  number && v < 0
                                      ? QStringLiteral("Check the values. All values must be 0 "
                                                       "or more")
                                      : QStringLiteral("Check the values. All values must be "
                                                       "numeric"),
                                  MsgIcon::Critical, MsgButtons::Ok, this);
                return false;
            }
        }
        return true;
    });
}

// The change mark is cleared only at the end, so a refused value, or an error thrown on the way,
// leaves it as it was.
void StatDialog::OKButton_Click() {
    Traced(QStringLiteral("OKButton_Click"), QString(), [&] {
        const qint16 playerNo = shownPlayer();
        if (playerNo == 0) {
            prompts().message(QStringLiteral("No Player Chosen"),
                              QStringLiteral("Choose the player whose statistics you entered."),
                              MsgIcon::Critical, MsgButtons::Ok, this);
            CPName->setFocus();
            return;
        }
        if (!CheckValues()) return;
        std::array<qint16, StatBoxCount> values{};
        // Dereferencing is valid only because CheckValues has just found a value in every box; the
        // two have to stay in this order.
        for (int b = 0; b < StatBoxCount; ++b) values[b] = *StatValue(boxes[b]->text());
        // Must come before the result is worked out, because the record is scored from the goals
        // in the database, not from these boxes. Without a main window GetRecord still stores the
        // result, with an empty painter.
        SaveGameStat(on_, playerNo, values);

        // The main window follows: the game's result is worked out again.
        if (MainView* view = TheMainView())
            view->showChosenGame(on_);
        else
            GetRecord(on_, on_.GameNo, {});
        SetDirty(this, false, OKButton);
        CPName->setFocus();
    });
}

// One remembered text serves all boxes, as only one has the focus at a time. The whole text is
// selected so that typing replaces it.
void StatDialog::EnterTfield(QLineEdit* ctlName) {
    Traced(QStringLiteral("EnterTfield"), TraceParams({{"ctlName", ctlName->objectName()}}), [&] {
        enteredText_ = ctlName->text();
        ctlName->setSelection(0, ctlName->text().size());
    });
}

// An emptied box becomes "0" before the comparison: clearing a "3" counts as a change, clearing a
// "0" does not. It may run twice for one departure, from the key and from the lost focus, with the
// same outcome, since the remembered text is replaced only when the next box is entered. It sets
// the change mark but never clears it.
void StatDialog::ExitTfield(QLineEdit* ctlName) {
    if (ctlName->text().isEmpty()) ctlName->setText(QStringLiteral("0"));
    if (ctlName->text() != enteredText_) SetDirty(this, true, OKButton);
}

// Returning true ends the handling of an event here, which is done only for Enter; Tab and the
// focus events still reach the box.
bool StatDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == OKButton && enter) {
            OKButton->click();
            return true;
        }
        // The box is taken as left before the focus moves on, so that a
        // change enables Save first and Enter (or Tab) after the last box
        // reaches Save rather than running past it to the player list.
        if (box && enter) {
            Traced(box->objectName() + QStringLiteral("_KeyDown"),
                   TraceParams({{"KeyCode", 13}, {"Shift", int(key->modifiers() != 0)}}), [&] {
                       // The computed box has no entered text to compare with, so it is passed
                       // over without being treated as left.
                       if (box != txtGSOG) ExitTfield(box);
                       focusNextChild();
                   });
            return true;
        }
        // Only the check for a change is done here; the key goes on to Qt, which moves the focus.
        if (box && box != txtGSOG && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab))
            ExitTfield(box);
    } else if (box && box != txtGSOG && event->type() == QEvent::FocusIn) {
        Traced(box->objectName() + QStringLiteral("_GotFocus"), QString(), [&] {
            EnterTfield(box);
            // The box handles its focus after this; a mouse press would
            // place the cursor and undo the selection, so select again then.
            QMetaObject::invokeMethod(
                box, [box] { box->setSelection(0, box->text().size()); }, Qt::QueuedConnection);
        });
    } else if (box && box != txtGSOG && event->type() == QEvent::FocusOut) {
        // Catches departures made without a key, such as a mouse click on another field.
        Traced(box->objectName() + QStringLiteral("_LostFocus"), QString(),
               [&] { ExitTfield(box); });
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog lives on the stack and exec runs until it is closed, so the call returns only after
// the user has finished.
void ShowStatDialog(QWidget* parent, const OpenedFor& on, qint16 presetPlayerNo) {
    StatDialog dialog(on, presetPlayerNo, parent);
    dialog.exec();
}

}  // namespace corvane
