// The opponent list: entries under the coach's numbers, the own team's mark,
// renumbering, halves to even, and a save that is all or nothing.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "injectfailure.h"
#include "schedule/opponentdialog.h"
#include "schedule/scheduledialog.h"
#include "schedule/tournament/bracketpickerdialog.h"
#include "scriptedprompts.h"
#include "tabwalk.h"
#include "testenv.h"

using namespace corvane;

namespace {

// Gives the lines as the window shows them, from top to bottom, which need not be the order of
// their numbers.
QStringList lines(const OpponentDialog& w) {
    QStringList out;
    for (int i = 0; i < w.OpponentList->count(); ++i) out << w.OpponentList->item(i)->text();
    return out;
}

// Gives the team's stored rows in the order they were written, as
// number|name|coach|phone|colour|own team, with 1 or 0 at the end. An empty column leaves nothing
// between its bars, as in "2|Hornets||||1".
QStringList storedRows(int team) {
    QStringList out;
    QSqlQuery q = Exec(
        "SELECT OpponentNo, OpponentName, OpponentCoach, OpponentCoachPhone, "
        "OpponentColor, IsUs FROM Opponent WHERE TeamNo = ? ORDER BY rowid",
        {team});
    // The six values go in with one arg() call, so a percent sign inside a value is not taken for
    // a place marker.
    while (q.next())
        out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toString(), q.value(5).toString());
    return out;
}

// Clears first because choosing a line fills the boxes and the keys would be added to that text.
// With an empty text the box is simply left empty.
void type(QLineEdit* e, const QString& text) {
    e->clear();
    QTest::keyClicks(e, text);
}

void shot(QWidget* w, const QString& name) {
    w->grab().save(test::ShotsDir("schedule") + name + ".png");
}

}  // namespace

// The tests work the window as a coach would: choose a line or none, fill the boxes, press
// "Add/Modify", then OK or Close. They compare the lines shown with the rows stored, since changes
// stay in the window until it saves.
class TstOpponents : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;

    // The row is the position in the list from 0, not the opponent's number, and it must exist.
    // The click goes to the viewport because that is the widget that takes the mouse in a list,
    // and visualItemRect() is in its coordinates.
    static void clickLine(OpponentDialog& w, int row) {
        const QRect r = w.OpponentList->visualItemRect(w.OpponentList->item(row));
        QTest::mouseClick(w.OpponentList->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Presses "Add/Modify" with these values, so it adds an entry when no line is chosen and
    // changes the chosen line otherwise. Phone and colour are not typed and stay as the boxes have
    // them.
    static void addEntry(OpponentDialog& w, const QString& no, const QString& name,
                         const QString& coach, bool us = false) {
        // A click toggles the box, so it is made only when the state differs. It comes before the
        // typing because checking the box copies the team's own data into the boxes and would
        // overwrite what was typed.
        if (us != w.chkUs->isChecked()) QTest::mouseClick(w.chkUs, Qt::LeftButton);
        type(w.txtOppNo, no);
        type(w.txtOppName, name);
        type(w.txtOppCoach, coach);
        QTest::mouseClick(w.AddMod, Qt::LeftButton);
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    // The standard rows give team 1 three opponents, numbered 1 to 3 with its own team first; the
    // row positions used in the tests rest on that.
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        test::Fixture::standard();
    }
    void cleanup() { db.reset(); }

    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The mark for a refusal lies
    // outside the range of qint16, so it can't be mistaken for a result; 40000 is refused because
    // that range ends at 32767.
    void numbersFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");  // -99999: refused
        QTest::newRow("plain") << "4" << 4;
        QTest::newRow("blanks around") << " 12 " << 12;
        QTest::newRow("two and a half") << "2.5" << 2;
        QTest::newRow("three and a half") << "3.5" << 4;
        QTest::newRow("negative") << "-3" << -3;
        QTest::newRow("letters") << "abc" << -99999;
        QTest::newRow("empty") << "" << -99999;
        QTest::newRow("too big") << "40000" << -99999;
    }
    // A negative number passes here. It is the window that refuses it, as
    // badNumbersKeepEverything() shows.
    void numbersFromText() {
        QFETCH(QString, text);
        QFETCH(int, number);
        if (number == -99999) {
            QVERIFY_THROWS_EXCEPTION(CvError, OpponentNumberFromText(text));
        } else {
            QCOMPARE(OpponentNumberFromText(text), qint16(number));
        }
    }

    // The brackets stay when there is no coach, and the star is part of the name passed in, not
    // something added here.
    void listLines() {
        QCOMPARE(OpponentLine({4, "*Hawks", "Pat Coach", "", ""}),
                 QStringLiteral("4 - *Hawks  (Pat Coach)"));
        QCOMPARE(OpponentLine({12, "Lions", "", "", ""}), QStringLiteral("12 - Lions  ()"));
    }

    void opensWithTheStoredList() {
        OpponentDialog w(1);
        QCOMPARE(w.windowTitle(), QStringLiteral("Opponent Information"));
        QCOMPARE(lines(w), QStringList({"1 - *Hawks  ()", "2 - Lions  (Coach Lions)",
                                        "3 - Tigers  (Coach Tigers)"}));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Nothing is chosen on opening: "Add/Modify" adds a new entry.
        QVERIFY(w.txtOppNo->text().isEmpty());
        // An unchecked box and empty boxes show that no line was taken as chosen, though the list
        // has lines.
        QVERIFY(!w.chkUs->isChecked());
        QVERIFY(w.txtOppNo->hasFocus());
        shot(&w, "opponents-opened");
        clickLine(w, 0);
        // The line reads "*Hawks" but the box holds the bare name; the mark has moved to the check
        // box.
        QCOMPARE(w.txtOppName->text(), QStringLiteral("Hawks"));
        QVERIFY(w.chkUs->isChecked());
        shot(&w, "opponents");
    }

    // The list windows: Tab runs from the list on the left through the boxes
    // beside it from the top, then the buttons from left to right.
    void tabOrder_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("opponents")
            << "opponents"
            << QStringList{"OpponentList", "chkUs",       "txtOppNo", "txtOppName", "txtOppCoach",
                           "txtOppPhone",  "txtOppColor", "AddMod",   "CloseBtn",   "OKButton"};
        QTest::newRow("schedule") << "schedule"
                                  << QStringList{"ScheduleList", "txtOppNo",    "txtOppName",
                                                 "txtOppCoach",  "ctlGameDate", "ctlGameTime",
                                                 "txtFieldName", "AddMod",      "CloseBtn",
                                                 "OKButton"};
        QTest::newRow("bracket opponent")
            << "picker" << QStringList{"OppList", "CancelButton", "OKButton"};
    }
    // The walk starts at the first expected name, so that entry must be the widget where the order
    // begins.
    void tabOrder() {
        QFETCH(QString, window);
        QFETCH(QStringList, expected);
        // The window names here must match the table's, since any other name would leave the
        // pointer null for the walk below.
        std::unique_ptr<QDialog> w;
        if (window == "opponents") w = std::make_unique<OpponentDialog>(1);
        if (window == "schedule") w = std::make_unique<ScheduleDialog>(1);
        if (window == "picker") w = std::make_unique<BracketPickerDialog>(1);
        // Joined into one string, so a mismatch prints both orders in full.
        QCOMPARE(test::TabWalk(w.get(), expected[0]).join(", "), expected.join(", "));
    }

    void ourTeamAndSaving() {
        // A team without opponents.
        test::Fixture::team(3, "Owls",
                            {{"TeamCoach1", "Pat Coach"},
                             {"TeamCoach1Phone", "555-0199"},
                             {"JerseyColor", "Gold"}});
        OpponentDialog w(3);
        QVERIFY(lines(w).isEmpty());
        // Checking the box fills in the team's name, first coach, that coach's phone and the
        // jersey colour. The number is left empty because the coach has to give it.
        QTest::mouseClick(w.chkUs, Qt::LeftButton);
        QCOMPARE(w.txtOppName->text(), QStringLiteral("Owls"));
        QCOMPARE(w.txtOppCoach->text(), QStringLiteral("Pat Coach"));
        QCOMPARE(w.txtOppPhone->text(), QStringLiteral("555-0199"));
        QCOMPARE(w.txtOppColor->text(), QStringLiteral("Gold"));
        QVERIFY(w.txtOppNo->text().isEmpty());
        type(w.txtOppNo, "4");
        QTest::mouseClick(w.AddMod, Qt::LeftButton);
        QCOMPARE(lines(w), QStringList({"4 - *Owls  (Pat Coach)"}));
        // After a successful add the check box and boxes are cleared, ready for another entry. A
        // refused add keeps them.
        QVERIFY(!w.chkUs->isChecked());
        QVERIFY(w.txtOppName->text().isEmpty());
        // A leading "*" typed by hand marks the own team too.
        addEntry(w, "2", "*Hornets", "");
        ScopedScriptedPrompts prompts;
        addEntry(w, "2.5", "Bees", "Kim");  // halves to even: 2, taken by Hornets
        QCOMPARE(prompts.lastTitle(), QStringLiteral("Duplicate Number"));
        QCOMPARE(prompts.lastText(), QStringLiteral("The number 2 is already used by *Hornets. "
                                                    "Give each opponent a number of its own."));
        addEntry(w, "3.5", "Wasps", "Kim");  // 4, taken by Owls
        // Both attempts were refused with a message of their own, and neither changed the list.
        QCOMPARE(prompts.asked.size(), 2);
        QCOMPARE(lines(w).size(), 2);
        addEntry(w, "6", "Wasps", "Kim");
        QCOMPARE(lines(w),
                 QStringList({"4 - *Owls  (Pat Coach)", "2 - *Hornets  ()", "6 - Wasps  (Kim)"}));
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // Rows are stored in the order of the list, so 4 comes before 2. The star is taken off the
        // name and kept as the flag: "*Hornets" becomes "Hornets" with 1. Two entries may carry
        // the mark at once.
        QCOMPARE(storedRows(3), QStringList({"4|Owls|Pat Coach|555-0199|Gold|1", "2|Hornets||||1",
                                             "6|Wasps|Kim|||0"}));
        // Reopened: in number order, with the marks.
        OpponentDialog again(3);
        QCOMPARE(lines(again),
                 QStringList({"2 - *Hornets  ()", "4 - *Owls  (Pat Coach)", "6 - Wasps  (Kim)"}));
        // Choosing the own team's line checks the box without copying the team over it.
        Exec("UPDATE Teams SET TeamName = 'Renamed' WHERE TeamNo = 3");
        // Row 1 is now Owls, since the reopened list is sorted by number. The team was renamed
        // just before, so a fresh copy would put "Renamed" into the name box.
        clickLine(again, 1);
        QCOMPARE(again.txtOppName->text(), QStringLiteral("Owls"));
        QVERIFY(again.chkUs->isChecked());
        QCOMPARE(again.txtOppCoach->text(), QStringLiteral("Pat Coach"));
    }

    // The game is stored against opponent 3, the one that gets a new number below.
    void renumbering() {
        test::Fixture::game(1, 4, 3, QDate(2026, 9, 26));
        OpponentDialog w(1);
        clickLine(w, 2);  // 3 - Tigers
        QCOMPARE(w.txtOppNo->text(), QStringLiteral("3"));
        // The line is still chosen, so this changes Tigers from 3 to 7 in place and the list keeps
        // its three lines.
        type(w.txtOppNo, "7");
        QTest::mouseClick(w.AddMod, Qt::LeftButton);
        QCOMPARE(lines(w).value(2), QStringLiteral("7 - Tigers  (Coach Tigers)"));
        QCOMPARE(lines(w).size(), 3);
        w.OKButton_Click();
        // Phone and colour were not touched in the boxes and must come through the change and the
        // save as they were.
        QCOMPARE(storedRows(1).value(2), QStringLiteral("7|Tigers|Coach Tigers|555-0100|Blue|0"));
        // Games keep the number they stored.
        QCOMPARE(GetDBValue("Schedule", {{"TeamNo", 1}, {"GameNo", 4}}, "OpponentNo").toInt(), 3);
        // A line keeps its own number when it is modified.
        OpponentDialog again(1);
        // Only the coach changes here, so the number 2 is compared against the list while the line
        // itself holds it. The check for duplicates has to leave the chosen line out.
        clickLine(again, 1);
        type(again.txtOppCoach, "New Coach");
        ScopedScriptedPrompts prompts;
        QTest::mouseClick(again.AddMod, Qt::LeftButton);
        QVERIFY(prompts.asked.isEmpty());
        QCOMPARE(lines(again).value(1), QStringLiteral("2 - Lions  (New Coach)"));
    }

    // "3abc" must not pass as 3. "-3" is a number but lies below the allowed 0, and "99999" lies
    // above 32767. "2" is valid in itself but belongs to Lions.
    void badNumbersKeepEverything_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("title");
        QTest::newRow("letters") << "abc"
                                 << "Invalid Data";
        QTest::newRow("empty") << ""
                               << "Invalid Data";
        QTest::newRow("too big") << "99999"
                                 << "Invalid Data";
        QTest::newRow("negative") << "-3"
                                  << "Invalid Data";
        QTest::newRow("letters after a number") << "3abc"
                                                << "Invalid Data";
        QTest::newRow("duplicate") << "2"
                                   << "Duplicate Number";
    }
    void badNumbersKeepEverything() {
        QFETCH(QString, number);
        QFETCH(QString, title);
        OpponentDialog w(1);
        clickLine(w, 2);
        // Taken after the line is chosen and before the number is typed, so it is the list that a
        // refusal must leave as it was.
        const QStringList before = lines(w);
        ScopedScriptedPrompts prompts;
        type(w.txtOppNo, number);
        QTest::mouseClick(w.AddMod, Qt::LeftButton);
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.lastTitle(), title);
        // The message quotes the text just as typed, so an empty box gives a pair of quotes with
        // nothing between them.
        if (title == "Invalid Data")
            QCOMPARE(prompts.lastText(),
                     QString("\"%1\" is not a team number. Enter a whole number from 0 to 32767.")
                         .arg(number));
        QCOMPARE(lines(w), before);
        // The boxes keep what was entered, the bad number included, so the coach corrects one box
        // instead of starting over.
        QCOMPARE(w.txtOppName->text(), QStringLiteral("Tigers"));
        QCOMPARE(w.txtOppNo->text(), number);
        // The chosen line is still the one changed next.
        type(w.txtOppNo, "9");
        QTest::mouseClick(w.AddMod, Qt::LeftButton);
        // Row 2 itself has changed, so the refusal did not turn the next press into an add.
        QCOMPARE(lines(w).value(2), QStringLiteral("9 - Tigers  (Coach Tigers)"));
    }

    void longNamesWithQuotes() {
        // The piece is 15 characters long, so 20 copies give 300 and the cut at 255 falls after
        // exactly 17. The name therefore ends in a blank, which must survive the save along with
        // both kinds of quotes.
        const QString name = QString("O'Neil \"Hawks\" ").repeated(20).left(255);
        OpponentDialog w(1);
        QCOMPARE(w.txtOppName->maxLength(), 255);
        w.txtOppNo->setText("8");
        // A line edit cuts text beyond its maximum length, so the added word must be gone from the
        // box.
        w.txtOppName->setText(name + "overflow");
        QCOMPARE(w.txtOppName->text(), name);
        QTest::mouseClick(w.AddMod, Qt::LeftButton);
        w.OKButton_Click();
        QCOMPARE(
            GetDBValue("Opponent", {{"TeamNo", 1}, {"OpponentNo", 8}}, "OpponentName").toString(),
            name);
        // The own team's mark is no part of the width.
        OpponentDialog again(1);
        // Row 3 is the new entry with number 8, after the standard 1 to 3.
        clickLine(again, 3);
        // Comes before the name is set, because checking the box puts the team's own name there.
        QTest::mouseClick(again.chkUs, Qt::LeftButton);
        again.txtOppName->setText(name);
        QTest::mouseClick(again.AddMod, Qt::LeftButton);
        again.OKButton_Click();
        // With a star in front the name would be 256 characters, one more than the box allows; the
        // mark is stored as a flag instead.
        QCOMPARE(GetDBValue("Opponent", {{"TeamNo", 1}, {"OpponentNo", 8}}, "IsUs").toBool(), true);
    }

    // In the first row the answer is not used, because no question may be asked when nothing was
    // changed.
    void closing_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("answer");  // MsgAnswer
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("saved");
        QTest::newRow("only lines chosen") << false << int(MsgAnswer::Yes) << false << false;
        QTest::newRow("changed, saved") << true << int(MsgAnswer::Yes) << true << true;
        QTest::newRow("changed, dropped") << true << int(MsgAnswer::No) << true << false;
    }
    void closing() {
        QFETCH(bool, edit);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, saved);
        OpponentDialog w(1);
        // Choosing a line fills the boxes, but that alone must not count as a change.
        clickLine(w, 1);
        if (edit) addEntry(w, "5", "Bears", "Lou");
        ScopedScriptedPrompts prompts;
        // Given before the click, since the question is asked and answered while Close is being
        // handled.
        prompts.answer(MsgAnswer(answer));
        QTest::mouseClick(w.CloseBtn, Qt::LeftButton);
        QCOMPARE(prompts.asked.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(prompts.lastTitle(), QStringLiteral("Save Data"));
            QCOMPARE(prompts.lastText(),
                     QStringLiteral("Changes have been made, Do you want to save them?"));
            QCOMPARE(prompts.asked[0].buttons, MsgButtons::YesNo);
        }
        QVERIFY(!w.isVisible());
        // The chosen line was changed into Bears.
        QCOMPARE(storedRows(1).value(1).startsWith("5|Bears|Lou|"), saved);
    }

    void aFailedSaveKeepsTheOldRowsAndTheWindow() {
        const QStringList before = storedRows(1);
        // The trigger fires only for number 5, which is added last. Entries 1 to 3 come before it
        // in the list, so a save that stopped there without undoing its work would show up in the
        // stored rows.
        Exec(
            "CREATE TRIGGER injected BEFORE INSERT ON Opponent WHEN NEW.OpponentNo = 5 BEGIN "
            "SELECT RAISE(ABORT, 'injected failure'); END");
        OpponentDialog w(1);
        // Shown first, so that the visibility check after the failure really tells whether OK left
        // the window open.
        w.show();
        addEntry(w, "5", "Bears", "Lou");
        ScopedScriptedPrompts prompts;
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.lastTitle(), QStringLiteral("Error"));
        QVERIFY(prompts.lastText().contains("OKButton_Click"));
        QCOMPARE(storedRows(1), before);
        QVERIFY(w.isVisible());
        // The new entry is still in the list, so nothing has to be typed again before the second
        // OK.
        QCOMPARE(lines(w).size(), 4);
        // Once the fault is gone, OK writes every entry.
        Exec("DROP TRIGGER injected");
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QCOMPARE(storedRows(1).size(), 4);
    }

    void everyKindOfFailure_data() { CORVANE_INJECTED_ROWS(); }
    // Runs the failed save again for the kinds of failure listed in the table. The outcome must be
    // the same: one error message, the old rows, and the window open with its four lines.
    void everyKindOfFailure() {
        QFETCH(test::Injected, injected);
        const QStringList before = storedRows(1);
        OpponentDialog w(1);
        w.show();
        addEntry(w, "5", "Bears", "Lou");
        ScopedScriptedPrompts prompts;
        {
            // The inner block ends the life of this object right after the click, before the
            // stored rows are read back.
            test::InjectedFailure failure(injected, "Opponent", "INSERT");
            QTest::mouseClick(w.OKButton, Qt::LeftButton);
        }
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.lastTitle(), QStringLiteral("Error"));
        QCOMPARE(storedRows(1), before);
        QVERIFY(w.isVisible());
        QCOMPARE(lines(w).size(), 4);
    }

    // The list saves to the team it was opened for, and to no other.
    void boundToItsTeam() {
        OpponentDialog w(1);
        addEntry(w, "5", "Bears", "Lou");
        w.OKButton_Click();
        QCOMPARE(storedRows(1).size(), 4);
        // Team 2 keeps the one row it had from the start, so the save neither removed nor added
        // anything there.
        QCOMPARE(storedRows(2), QStringList({"1|Comets||555-0100|Blue|1"}));
    }
};

QTEST_MAIN(TstOpponents)
#include "tst_opponents.moc"
