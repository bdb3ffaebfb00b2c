// The schedule editor: slot k holds game k; a filled empty slot becomes a
// game with a number no other game has; saving keeps each game's result and
// reschedule fields and touches no other row; a failed save writes nothing.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include "fixture.h"
#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "game/gameday.h"
#include "injectfailure.h"
#include "recordingmainview.h"
#include "schedule/monthgrid.h"
#include "schedule/scheduledialog.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

namespace {

// Renders the widget to a PNG for viewing by eye. The name is appended straight to the folder, so
// ShotsDir has to return a path ending in a separator, and a picture that can't be written does
// not fail the test.
void shot(QWidget* w, const QString& name) {
    w->grab().save(test::ShotsDir("schedule") + name + ".png");
}

// Reads a row's four cells: slot number, opponent name, date and time. The row index counts from
// 0, so row 3 is slot 4. item() is dereferenced unchecked, so an empty slot must still have an
// item with empty text in each cell.
QStringList row(const ScheduleDialog& w, int r) {
    QStringList out;
    for (int c = 0; c < 4; ++c) out << w.ScheduleList->item(r, c)->text();
    return out;
}

// One string per stored game of the team, with the columns in table order joined by '|'. The index
// is a position and not a game number: with game 2 missing, entry 1 would be game 3. Tournament
// games, numbered from 1001 in these tests, sort after the regular ones.
QStringList scheduleRows(int team) {
    QStringList out;
    QSqlQuery q = Exec("SELECT * FROM Schedule WHERE TeamNo = ? ORDER BY GameNo", {team});
    while (q.next()) {
        QStringList cells;
        // A NULL reads as an empty string, so these rows can't tell NULL from empty text. A game
        // without a reschedule ends in two empty cells, as in "Field 9|1||".
        for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
        out << cells.join('|');
    }
    return out;
}

}  // namespace

// init() gives each test, and each data row, a new database with the standard fixture, in which
// team 1 has games 1 to 3: against Lions (2), Tigers (3) and Lions again. Tests may therefore
// change tables, add triggers or drop rows without undoing it.
class TstScheduleEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    // Declared after the database so that it is also destroyed first, the order cleanup() follows.
    std::unique_ptr<ScopedToday> today;

    // Chooses a slot by a real click, so the table's own selection handling runs. The click goes
    // to the viewport because visualItemRect() answers in viewport coordinates. The row counts
    // from 0 while chosenSlot() counts from 1: clicking row 1 chooses slot 2.
    static void clickRow(ScheduleDialog& w, int r) {
        const QRect rect = w.ScheduleList->visualItemRect(w.ScheduleList->item(r, 1));
        QTest::mouseClick(w.ScheduleList->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Types the number key by key, so the dialog reacts as it does to a user. The box is emptied
    // first, or "1" typed into a box holding "3" would not read "1". An empty number just leaves
    // the box empty.
    static void setOpponent(ScheduleDialog& w, const QString& no) {
        w.txtOppNo->setEditText(QString());
        QTest::keyClicks(w.txtOppNo->lineEdit(), no);
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        test::Fixture::standard();
        // Pins the current day, which an empty slot offers as its date; with the real clock that
        // check would fail on other days.
        today = std::make_unique<ScopedToday>(QDate(2026, 8, 20));
    }
    void cleanup() {
        today.reset();
        db.reset();
    }

    void slotsOfATeam() {
        // Five slots for three stored games leave rows 3 and 4 to be shown empty.
        Exec("UPDATE Teams SET NumberOfGames = 5 WHERE TeamNo = 1");
        test::Fixture::game(1, 1001, 3, QDate(2026, 10, 3));  // a tournament game: no slot
        ScheduleDialog w(1);
        QCOMPARE(w.windowTitle(), QStringLiteral("Game Schedule"));
        QCOMPARE(w.ScheduleList->rowCount(), 5);
        // The expected date is formatted with the same system locale as the list, so the test
        // passes whatever the machine's date format. The time text is fixed in AM/PM form.
        const QLocale loc = QLocale::system();
        QCOMPARE(row(w, 0),
                 QStringList({"1", "Lions", loc.toString(QDate(2026, 9, 5), QLocale::ShortFormat),
                              "10:00 AM"}));
        QCOMPARE(row(w, 3), QStringList({"4", "", "", ""}));
        QCOMPARE(row(w, 4), QStringList({"5", "", "", ""}));
        // Every opponent's number, the own team's among them.
        QStringList numbers;
        for (int i = 0; i < w.txtOppNo->count(); ++i) numbers << w.txtOppNo->itemText(i);
        QCOMPARE(numbers, QStringList({"1", "2", "3"}));

        clickRow(w, 1);
        QCOMPARE(w.chosenSlot(), 2);
        QCOMPARE(w.txtOppNo->currentText(), QStringLiteral("3"));
        QCOMPARE(w.txtOppName->text(), QStringLiteral("Tigers"));
        QCOMPARE(w.txtOppCoach->text(), QStringLiteral("Coach Tigers"));
        QCOMPARE(w.ctlGameDate->date(), QDate(2026, 9, 12));
        QCOMPARE(w.ctlGameTime->time(), QTime(10, 0));
        QCOMPARE(w.txtFieldName->text(), QStringLiteral("Field 1"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        shot(&w, "schedule-editor");

        // An empty slot: today, midnight, empty boxes.
        clickRow(w, 3);
        QCOMPARE(w.ctlGameDate->date(), QDate(2026, 8, 20));
        QCOMPARE(w.ctlGameTime->time(), QTime(0, 0));
        QVERIFY(w.txtOppNo->currentText().isEmpty());
        QVERIFY(w.txtOppName->text().isEmpty());
        QVERIFY(w.txtFieldName->text().isEmpty());
    }

    void fillAnEmptySlotAndSave() {
        Exec("UPDATE Teams SET NumberOfGames = 5 WHERE TeamNo = 1");
        // Game 1 won, game 2 rescheduled; a tournament game beside them.
        Exec(
            "UPDATE Schedule SET RescheduleDate = '2026-09-13', RescheduleTime = '03:00 PM', "
            "GameTime = '9:05 AM' WHERE TeamNo = 1 AND GameNo = 2");
        test::Fixture::game(1, 1001, 3, QDate(2026, 10, 3), {{"Result", 3}});
        // Game 1001 sorts last. Its whole row is kept to show after the save that no column of it
        // changed.
        const QString cup = scheduleRows(1).last();
        // Not passed to the dialog, yet it records the call the save makes, so it has to be alive
        // when OK is clicked.
        test::RecordingMainView tabs;
        ScheduleDialog w(1);
        clickRow(w, 3);
        setOpponent(w, "1");  // the own team's entry can be chosen
        QCOMPARE(w.txtOppName->text(), QStringLiteral("Hawks"));
        w.ctlGameDate->setDate(QDate(2026, 9, 26));
        w.ctlGameTime->setTime(QTime(14, 5));
        // The quotes must reach the database unchanged, as the stored row below shows.
        w.txtFieldName->setText("Riverside \"B\"");
        QTest::mouseClick(w.AddMod, Qt::LeftButton);
        QCOMPARE(row(w, 3).mid(0, 2), QStringList({"4", "Hawks"}));
        QCOMPARE(row(w, 3).value(3), QStringLiteral("02:05 PM"));
        // The edit area is reset, the slot stays chosen.
        QVERIFY(w.txtOppNo->currentText().isEmpty());
        QCOMPARE(w.chosenSlot(), 4);
        // Game 1 gets a new field.
        clickRow(w, 0);
        w.txtFieldName->setText("Field 9");
        QTest::mouseClick(w.AddMod, Qt::LeftButton);
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(tabs.calls, QStringList{"SetTeamTabs"});  // the tree is built again

        const QStringList rows = scheduleRows(1);
        // Three regular games, the new game 4 and the tournament game. Slot 5 was never filled and
        // gets no row.
        QCOMPARE(rows.size(), 5);
        // TeamNo|GameNo|OpponentNo|GameDate|GameTime|FieldName|Result|RescheduleDate|RescheduleTime
        QCOMPARE(rows[0], QStringLiteral("1|1|2|2026-09-05|10:00 AM|Field 9|1||"));
        // A rescheduled game keeps the day and time it was entered with.
        QCOMPARE(rows[1], QStringLiteral("1|2|3|2026-09-12|9:05 AM|Field 1|2|2026-09-13|03:00 PM"));
        // The new game has no result yet: the three bars at the end stand before an empty Result,
        // RescheduleDate and RescheduleTime.
        QCOMPARE(rows[3], QStringLiteral("1|4|1|2026-09-26|02:05 PM|Riverside \"B\"|||"));
        QCOMPARE(rows[4], cup);
    }

    // A rescheduled game is shown and edited on the day it is now played:
    // the editor changes that day, and the calendar, the tree and the
    // printouts follow it.
    void aRescheduledGameIsEditedOnItsNewDay() {
        Exec("UPDATE Teams SET NumberOfGames = 4 WHERE TeamNo = 1");
        // Entered for 9 March at 10:00 AM and moved to 16 March at 03:00 PM; the different days
        // and times show which pair the editor reads and writes.
        test::Fixture::game(1, 4, 3, QDate(2027, 3, 9),
                            {{"GameTime", "10:00 AM"},
                             {"RescheduleDate", QDate(2027, 3, 16)},
                             {"RescheduleTime", "03:00 PM"}});
        test::RecordingMainView tabs;
        ScheduleDialog w(1);
        QCOMPARE(row(w, 3).value(2),
                 QLocale::system().toString(QDate(2027, 3, 16), QLocale::ShortFormat));
        QCOMPARE(row(w, 3).value(3), QStringLiteral("03:00 PM"));
        clickRow(w, 3);
        QCOMPARE(w.ctlGameDate->date(), QDate(2027, 3, 16));
        QCOMPARE(w.ctlGameTime->time(), QTime(15, 0));
        w.show();
        w.grab().save(test::ShotsDir("schedule") + "rescheduled-game.png");
        w.ctlGameDate->setDate(QDate(2027, 3, 23));
        QTest::mouseClick(w.AddMod, Qt::LeftButton);
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        // The move to the 23rd lands in RescheduleDate, while GameDate stays on the 9th. The time
        // was not touched and stays 03:00 PM.
        QCOMPARE(scheduleRows(1).value(3),
                 QStringLiteral("1|4|3|2027-03-09|10:00 AM|Field 1|0|2027-03-23|03:00 PM"));
        // A second dialog reads the game from the database, not from the first one's memory.
        ScheduleDialog again(1);
        QCOMPARE(again.ScheduleList->item(3, 2)->text(),
                 QLocale::system().toString(QDate(2027, 3, 23), QLocale::ShortFormat));
        // The calendar stands it on the 23rd, and nowhere else.
        const MonthGridContent g = BuildMonthGrid(1, QDate(2027, 3, 1));
        // Collects each day that carries the game, so one left standing on the 9th or 16th would
        // make the list longer and fail the comparison.
        QStringList days;
        for (const MonthCell& c : g.Cells)
            if (c.Key == QStringLiteral("T1G4")) days << c.Day.toString(Qt::ISODate);
        QCOMPARE(days, QStringList{"2027-03-23"});
        // The line-up sheet and the blank statistics sheet date it so.
        QCOMPARE(ReadGameDay(1, 4).Date, QDate(2027, 3, 23));
    }

    void gapsKeepTheirNumbers() {
        // Game 2 deleted: slot 2 is empty and becomes game 2; game 3 stays 3.
        Exec("DELETE FROM Schedule WHERE TeamNo = 1 AND GameNo = 2");
        // The list grows to the highest regular game number, so this gives seven rows, with slots
        // 4 to 6 empty.
        test::Fixture::game(1, 7, 3, QDate(2026, 10, 24));  // above the game count
        ScheduleDialog w(1);
        QCOMPARE(w.ScheduleList->rowCount(), 7);
        QCOMPARE(row(w, 1), QStringList({"2", "", "", ""}));
        QCOMPARE(row(w, 2).mid(0, 2), QStringList({"3", "Lions"}));
        QCOMPARE(row(w, 6).mid(0, 2), QStringList({"7", "Tigers"}));
        clickRow(w, 1);
        setOpponent(w, "3");
        QTest::mouseClick(w.AddMod, Qt::LeftButton);
        // The slot has its number as soon as the entry is applied, before anything is saved.
        QCOMPARE(w.scheduleSlots()[1].GameNo, qint16(2));
        w.OKButton_Click();
        QSqlQuery q =
            Exec("SELECT GameNo, OpponentNo FROM Schedule WHERE TeamNo = 1 ORDER BY GameNo");
        QStringList games;
        while (q.next()) games << q.value(0).toString() + ":" + q.value(1).toString();
        QCOMPARE(games, QStringList({"1:2", "2:3", "3:2", "7:3"}));
    }

    // A game count that cannot be used opens the schedule with its games.
    void unusableGameCount_data() {
        QTest::addColumn<QVariant>("count");
        // Cut down to 16 bits, 70000 would become 4464 and open thousands of empty slots.
        QTest::newRow("past 16 bits") << QVariant(70000);
        QTest::newRow("text") << QVariant("many");
        QTest::newRow("none") << QVariant();
    }
    void unusableGameCount() {
        QFETCH(QVariant, count);
        QSqlQuery q(DbConnection());
        q.prepare("UPDATE Teams SET NumberOfGames = ? WHERE TeamNo = 1");
        q.addBindValue(count);
        QVERIFY(q.exec());
        // Set up before the dialog is built, so that a question asked while it opens is recorded
        // too.
        ScopedScriptedPrompts prompts;
        ScheduleDialog w(1);
        QVERIFY(prompts.asked.isEmpty());
        // With no usable count, the stored games alone decide the number of rows.
        QCOMPARE(w.ScheduleList->rowCount(), 3);
        QCOMPARE(row(w, 2).mid(0, 2), QStringList({"3", "Lions"}));
    }

    void noGames() {
        test::Fixture::team(3, "Owls");
        ScheduleDialog w(3);
        QCOMPARE(w.ScheduleList->rowCount(), 0);
        QCOMPARE(w.ScheduleList->horizontalHeader()->count(), 4);
        QCOMPARE(w.txtOppNo->count(), 0);
        ScopedScriptedPrompts prompts;
        QTest::mouseClick(w.AddMod, Qt::LeftButton);  // no slot chosen: nothing changes
        QVERIFY(prompts.asked.isEmpty());
        // The answer has to be queued before the click, since the question is asked while the
        // click is being handled.
        prompts.answer(MsgAnswer::No);
        QTest::mouseClick(w.CloseBtn, Qt::LeftButton);  // but it counts as a change
        QCOMPARE(prompts.lastTitle(), QStringLiteral("Save Data?"));
        QCOMPARE(prompts.lastText(),
                 QStringLiteral("Data has been changed. Do you want to Save the changes?"));
    }

    void badOpponentNumbers_data() {
        QTest::addColumn<QString>("number");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        // Team 1's opponents are 1, 2 and 3, so 9 is a proper number that matches none of them.
        QTest::newRow("nobody's") << "9";
    }
    void badOpponentNumbers() {
        QFETCH(QString, number);
        ScheduleDialog w(1);
        clickRow(w, 0);
        ScopedScriptedPrompts prompts;
        setOpponent(w, number);
        QVERIFY(prompts.asked.isEmpty());  // typing is not interrupted
        // The name of the last valid opponent stays while the typed number is unusable; the number
        // is judged when the entry is applied.
        QCOMPARE(w.txtOppName->text(), QStringLiteral("Lions"));
        QTest::mouseClick(w.AddMod, Qt::LeftButton);
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.lastTitle(), QStringLiteral("Error"));
        QCOMPARE(w.scheduleSlots()[0].OpponentNo, qint16(2));
    }

    void aFailedSaveWritesNothing() {
        Exec("UPDATE Teams SET NumberOfGames = 4 WHERE TeamNo = 1");
        // The trigger stops inserts but not updates: the change to game 1 is an update and goes
        // through, then the new game 4 fails. This tests the rollback of a save that is already
        // half done.
        Exec(
            "CREATE TRIGGER injected BEFORE INSERT ON Schedule BEGIN "
            "SELECT RAISE(ABORT, 'injected failure'); END");
        const QStringList before = scheduleRows(1);
        ScheduleDialog w(1);
        w.show();
        clickRow(w, 0);
        w.txtFieldName->setText("Changed");
        QTest::mouseClick(w.AddMod, Qt::LeftButton);
        clickRow(w, 3);
        setOpponent(w, "2");
        QTest::mouseClick(w.AddMod, Qt::LeftButton);
        ScopedScriptedPrompts prompts;
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QCOMPARE(prompts.asked.size(), 1);
        QVERIFY(prompts.lastText().contains("injected failure"));
        QCOMPARE(scheduleRows(1), before);  // game 1's change was rolled back too
        QVERIFY(w.isVisible());
        // The dialog stays open with the new game still in its slot, so the coach's entries are
        // not lost.
        QCOMPARE(w.scheduleSlots()[3].GameNo, qint16(4));
    }

    void everyKindOfFailure_data() { CORVANE_INJECTED_ROWS(); }
    void everyKindOfFailure() {
        QFETCH(test::Injected, injected);
        const QStringList before = scheduleRows(1);
        ScheduleDialog w(1);
        w.show();
        // Game 3 is already stored, so saving it issues the UPDATE that the injected failure is
        // aimed at.
        clickRow(w, 2);
        w.txtFieldName->setText("Changed");
        QTest::mouseClick(w.AddMod, Qt::LeftButton);
        ScopedScriptedPrompts prompts;
        {
            // Kept in its own block so that the failure is lifted before the rows are read again
            // for the comparison.
            test::InjectedFailure failure(injected, "Schedule", "UPDATE");
            QTest::mouseClick(w.OKButton, Qt::LeftButton);
        }
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(scheduleRows(1), before);
        QVERIFY(w.isVisible());
    }

    // The editor saves to the team it was opened for, and to no other.
    void boundToItsTeam() {
        // Team 2 gets a game 1 as well: a save that matched rows by game number alone would change
        // it.
        test::Fixture::game(2, 1, 1, QDate(2026, 9, 5));
        const QStringList other = scheduleRows(2);
        ScheduleDialog w(1);
        clickRow(w, 0);
        w.txtFieldName->setText("Moved");
        QTest::mouseClick(w.AddMod, Qt::LeftButton);
        w.OKButton_Click();
        QCOMPARE(scheduleRows(2), other);
        QVERIFY(scheduleRows(1)[0].contains("|Moved|"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstScheduleEditor)
#include "tst_scheduleeditor.moc"
