// The practice planner driven as a coach drives it, opened through the month
// calendar's double-click: bound to its own team and session, the agenda
// grid's editors and lists, saving, deleting, splits, recurrence.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

#include "../schedule/modal.h"
#include "boxonscreen.h"
#include "commands/commandregistry.h"
#include "fixture.h"
#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/drillbookcopy.h"
#include "foundation/print/previewwindow.h"
#include "foundation/print/printersurface.h"
#include "foundation/print/printframe.h"
#include "foundation/qtprompts.h"
#include "injectfailure.h"
#include "pdfprinting.h"
#include "placedonscreen.h"
#include "practice/drillmaintdialog.h"
#include "practice/plannerwindow.h"
#include "practice/practicelink.h"
#include "practice/qtpracticecommands.h"
#include "practice/recurrencedialog.h"
#include "schedule/monthschedulewindow.h"
#include "scriptedprompts.h"
#include "tabwalk.h"
#include "testenv.h"
#include "version.h"

using namespace corvane;
using test::Fixture;
using test::PdfPages;
using test::PdfText;

namespace {

// The session's date as the planner's label shows it: the month named in the
// coach's language ("March 12, 2024", "März 12, 2024").
QString shownDate(const QDate& d) {
    // Month names follow the application's default locale, and the day is padded to two digits, so
    // 5 March 2024 reads "March 05, 2024" in English. The tests build the expected label here
    // instead of spelling it out, so they hold in other languages too.
    return QLocale().monthName(d.month()) +
           QString(" %1, %2").arg(d.day(), 2, 10, QChar('0')).arg(d.year());
}

// Runs a counting query with its values bound in the order of the question marks. A query that
// fails or yields no row gives -1, which no COUNT can return, so a typo in the SQL fails a
// comparison with 0 instead of passing it.
int count(const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(DbConnection());
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec() || !q.next()) return -1;
    return q.value(0).toInt();
}

// Fetches the first column of the first row. When the query fails or finds nothing, the result is
// an invalid QVariant, which reads as 0 through toInt() and as empty text through toString().
// Where the row might be missing, test for that separately with count().
QVariant value(const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(DbConnection());
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec() || !q.next()) return {};
    return q.value(0);
}

// Saves a picture of the widget for a person to look at. The result of save() is not checked, so a
// picture that can't be written does not fail the test.
void shot(QWidget* w, const QString& name) {
    w->grab().save(test::ShotsDir(QStringLiteral("planner")) + name + QStringLiteral(".png"));
}

// Finds an entry by its whole text, since the lists hold drills whose order depends on their
// names. The first match is taken when several share a text, and null comes back when there is
// none. The list keeps ownership of the item.
QListWidgetItem* itemNamed(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

}  // namespace

// QtTest calls the private slots by name: a slot ending in _data fills the table for the test of
// the same name, and init() and cleanup() run around every row of such a table. Each row therefore
// starts from a new database, calendar and prompt script, and no row can depend on an earlier one.
class TstPlannerWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    // Keeps "today" fixed for as long as the object lives.
    std::unique_ptr<ScopedToday> today;
    // Stands in for the message boxes. Answers are queued with answer() and used up in order,
    // while every question or report is added to asked. Tests check the size of asked after each
    // step, so an extra message is noticed as well as a missing one.
    std::unique_ptr<ScopedScriptedPrompts> prompts;
    // The window the planner is opened from. Several tests also read its content() to see that a
    // save or a delete has reached the calendar.
    std::unique_ptr<MonthScheduleWindow> calendar;
    int p12 = 0;  // a training on Tuesday 12 March 2024
    int p14 = 0;  // a team meeting on Thursday 14 March 2024

    // A double-click on a day of the calendar (week 1 starts Sunday 25 Feb).
    void doubleClick(int week, int column) {
        // Weeks are counted from 1 here but grid rows from 0, hence week - 1. Columns run from
        // Sunday as 0: week 3 starts on 10 March, so week 3 with column 2 is Tuesday the 12th.
        QTableWidgetItem* item = calendar->MonthGrid->item(week - 1, column);
        const QRect r = calendar->MonthGrid->visualItemRect(item);
        // A real double-click arrives as press, release, double-click, release. The three calls
        // play that whole sequence, so the grid sees the first click before the double one and is
        // not left with the button held down.
        QTest::mouseClick(calendar->MonthGrid->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(calendar->MonthGrid->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseRelease(calendar->MonthGrid->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Returns the planner that is open after the double-click, or null when there is none, so
    // callers check the pointer before using it. If a planner was already open, this is the same
    // window, now asked to show 12 March.
    PlannerWindow* openTuesday12() {
        doubleClick(3, 2);
        return PlannerWindow::existing();
    }
    // Week 4 starts on 17 March, so column 3 is Wednesday the 20th. The fixture stores no session
    // for that day, which makes this the way to test a session that has no PracticeID yet.
    PlannerWindow* openEmptyWednesday20() {
        doubleClick(4, 3);
        return PlannerWindow::existing();
    }
    // Row numbers are 1-based here, as in Row() and cellRect() of the agenda grid, while columns
    // count from 0 with the time in column 0. Clicking a cell moves the cursor, and the next pick
    // from a drill list goes into that row.
    static void clickCell(PlannerWindow* w, int row, int col) {
        QTest::mouseClick(w->PracticeList->viewport(), Qt::LeftButton, {},
                          w->PracticeList->cellRect(row, col).center());
    }
    // Chooses a list entry with a real mouse click, so the planner's own click handling places the
    // drill. A QVERIFY in a helper leaves only the helper: a missing entry is recorded as a
    // failure, but the calling test runs on.
    static void pick(QListWidget* list, const QString& text) {
        QListWidgetItem* item = itemNamed(list, text);
        QVERIFY2(item, qPrintable(text));
        // An entry scrolled out of view has its rectangle outside the viewport, and a click there
        // would miss it. The scrolling therefore has to come before the rectangle is read.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
    }
    // Reads the text the grid holds, taking the 1-based row down to QTableWidget's 0-based one. A
    // cell without an item counts as empty, so tests can compare it with QString().
    static QString cell(PlannerWindow* w, int row, int col) {
        QTableWidgetItem* item = w->PracticeList->item(row - 1, col);
        return item ? item->text() : QString();
    }
    // Clicking the coach column brings up the one CoachList box over that row, and the choice is
    // then made in its pop-up. With the fixture's team, index 0 is "All Coaches", 1 is "Pat Coach"
    // and 2 is "Sam Second".
    static void pickCoach(PlannerWindow* w, int row, int index) {
        clickCell(w, row, AgendaGridWidget::CoachCol);
        QVERIFY(w->PracticeList->CoachList->isVisible());
        w->PracticeList->CoachList->showPopup();
        QAbstractItemView* view = w->PracticeList->CoachList->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(index, 0)).center());
    }
    // Sends just the press, because the Time column's menu is already up by then. The press also
    // moves the cursor to the row, and that is the row the Split and Unsplit actions work on
    // afterwards.
    static void rightClickTime(PlannerWindow* w, int row) {
        QTest::mousePress(w->PracticeList->viewport(), Qt::RightButton, {},
                          w->PracticeList->cellRect(row, 0).center());
    }

private slots:
    // Runs once, ahead of the first test, whereas init() runs again for every test and data row.
    void initTestCase() { test::InitTestEnvironment(); }
    // Builds the world each test starts from. The order matters: the data has to be stored and the
    // clock and prompts in place before the calendar is made, because it draws from them as soon
    // as it opens.
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        Fixture::standard();
        // Gives the team a second coach, so the coach list has three entries: "All Coaches", "Pat
        // Coach" and this one.
        Exec("UPDATE Teams SET TeamCoach2 = 'Sam Second' WHERE TeamNo = 1");
        // The third argument decides the list a drill appears in: 0 puts it among the techniques,
        // 1 among the tactics. That makes three drills in the first list and two in the second,
        // which the counts in opensFromTheCalendar rely on.
        Fixture::drill(1001, "Passing Square", 0, {{"Description", "Pairs pass in a square."}});
        Fixture::drill(1002, "Dribble Gates", 0, {{"Description", "Dribble through gates."}});
        Fixture::drill(1003, "Shooting Lanes", 0);
        Fixture::drill(1101, "Pressing Shape", 1, {{"Description", "Press as a unit."}});
        Fixture::drill(1102, "Overlap Runs", 1);
        // Stored with the fixture's default times. The planner shows it in quarter hours from 6:00
        // PM to 7:15 PM, six rows, and that six is the starting row count in many of the tests
        // below.
        p12 = Fixture::practice(1, QDate(2024, 3, 12));
        p14 = Fixture::practice(1, QDate(2024, 3, 14), QTime(17, 0), QTime(18, 0), true);
        // The calendar is built without being told a month, so the clock has to be fixed first.
        // The week and column numbers used throughout this class count on it showing March 2024.
        today = std::make_unique<ScopedToday>(QDate(2024, 3, 15));
        prompts = std::make_unique<ScopedScriptedPrompts>();
        RegisterPracticeCommands();
        calendar = std::make_unique<MonthScheduleWindow>(1);
        calendar->show();
    }
    // Takes things down in the reverse order of init(): the windows go while the prompts, the
    // clock and the database they were opened with still exist.
    void cleanup() {
        // Deleting a window sends it no close event, so a planner left with changes by a test goes
        // away without asking whether to save them.
        if (PlannerWindow* w = PlannerWindow::existing()) delete w;
        calendar.reset();
        UnregisterOpener(Effect::PracticePlanner);
        prompts.reset();
        today.reset();
        db.reset();
    }

    // Tab runs down the drill lists on the left, over the session's times
    // above the agenda, into the agenda, then to the buttons.
    void tabOrder() {
        PlannerWindow* w = openTuesday12();
        QVERIFY(w);
        // These are object names in the order Tab reaches them. UpdateBtn is absent because it is
        // disabled while the session is unchanged, and a disabled widget takes no focus.
        const QStringList expected{"DrillList",    "DrillList1",  "StartTime",
                                   "EndTime",      "TimeSegment", "chkTeamMeeting",
                                   "PracticeList", "DrillBtn",    "CloseBtn"};
        // Joining the names into one text makes a failure print both whole orders instead of just
        // the first differing entry.
        QCOMPARE(test::TabWalk(w, expected[0]).join(", "), expected.join(", "));
    }

    void opensFromTheCalendar_data() {
        QTest::addColumn<int>("week");
        QTest::addColumn<int>("column");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("meeting");
        // The texts expected in the first column. A training from 6:00 PM to 7:30 PM in segments
        // of 15 minutes has 90 / 15 = 6 rows, the last starting at 7:15 PM. A meeting numbers its
        // items instead, so an empty one shows a single "1".
        QTest::addColumn<QStringList>("times");
        QTest::newRow("stored training")
            << 3 << 2 << QDate(2024, 3, 12) << false
            << QStringList{"6:00 PM", "6:15 PM", "6:30 PM", "6:45 PM", "7:00 PM", "7:15 PM"};
        QTest::newRow("stored meeting") << 3 << 4 << QDate(2024, 3, 14) << true << QStringList{"1"};
        // Monday: the team's schedule says 6:00 PM to 7:30 PM.
        QTest::newRow("new Monday")
            << 4 << 1 << QDate(2024, 3, 18) << false
            << QStringList{"6:00 PM", "6:15 PM", "6:30 PM", "6:45 PM", "7:00 PM", "7:15 PM"};
    }
    void opensFromTheCalendar() {
        QFETCH(int, week);
        QFETCH(int, column);
        QFETCH(QDate, date);
        QFETCH(bool, meeting);
        QFETCH(QStringList, times);
        doubleClick(week, column);
        PlannerWindow* w = PlannerWindow::existing();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Training Session Planning"));
        QCOMPARE(w->lblPracticeDate->text(), shownDate(date));
        QCOMPARE(w->chkTeamMeeting->isChecked(), meeting);
        // Merely opening a session, stored or new, must not count as a change. Update becomes
        // available with the first edit.
        QCOMPARE(w->UpdateBtn->isEnabled(), false);
        // Collects the rows that are really there, so a missing or surplus row fails the
        // comparison just as a wrong time does.
        QStringList shown;
        for (int r = 1; r <= w->PracticeList->rowCount(); ++r) shown << cell(w, r, 0);
        QCOMPARE(shown, times);
        QCOMPARE(w->techniquesList->count(), 5);  // <Empty>, Teaching Moment, three drills
        // The drills follow the two fixed entries in order of name, not of number: "Dribble Gates"
        // is 1002 yet stands before "Passing Square", which is 1001.
        QCOMPARE(w->techniquesList->item(2)->text(), QStringLiteral("Dribble Gates"));
        // The same two fixed entries, then the two drills stored for the tactics list.
        QCOMPARE(w->tacticsList->count(), 4);
        QStringList coaches;
        for (int i = 0; i < w->PracticeList->CoachList->count(); ++i)
            coaches << w->PracticeList->CoachList->itemText(i);
        QCOMPARE(coaches, QStringList({"All Coaches", "Pat Coach", "Sam Second"}));
        QVERIFY(prompts->asked.isEmpty());
    }

    // A team time off the half hour is shown as it is.
    void offTheHalfHourTeamTime() {
        // 75 minutes from 5:45 PM to 7:00 PM give five rows of 15 minutes, the last at 6:45 PM. It
        // is set before the planner opens, because a day without a stored session takes its times
        // from the team's schedule.
        Exec(
            "UPDATE Teams SET TeamPracticeSchedule = '1,5:45:00 PM-7:00:00 PM;0,0' "
            "WHERE TeamNo = 1");
        doubleClick(4, 1);  // Monday 18 March
        PlannerWindow* w = PlannerWindow::existing();
        QVERIFY(w);
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QCOMPARE(w->StartTime->currentText(), QStringLiteral("5:45 PM"));
        // 5:45 PM is not among the entries of the drop-down, so no entry is selected and the time
        // stands in the edit field alone. Code that reads the start by index would find nothing
        // here; currentText() has it.
        QCOMPARE(w->StartTime->currentIndex(), -1);
        QCOMPARE(w->EndTime->currentText(), QStringLiteral("7:00 PM"));
        QCOMPARE(w->PracticeList->rowCount(), 5);
        QCOMPARE(cell(w, 1, 0), QStringLiteral("5:45 PM"));
        QCOMPARE(cell(w, 5, 0), QStringLiteral("6:45 PM"));
    }

    // Times and segments typed into the header boxes and confirmed with
    // Enter lay the agenda out anew; what is none is reported and changes
    // nothing.
    void typedHeaderValues_data() {
        // The first column is the object name of the box, which the test looks up with findChild.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        // Rows expected after Enter, for a session that starts as 90 minutes in six rows. Only
        // whole segments count: 90 / 7 gives 12, and a start at 6:10 PM leaves 80 / 15, which
        // gives 5. An end before the start still leaves one row. A refused value keeps the six.
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("reported");
        QTest::newRow("segment 7") << "TimeSegment"
                                   << "7" << 12 << false;
        QTest::newRow("segment 0") << "TimeSegment"
                                   << "0" << 6 << true;
        QTest::newRow("segment abc") << "TimeSegment"
                                     << "abc" << 6 << true;
        QTest::newRow("end before the start") << "EndTime"
                                              << "5:00 PM" << 1 << false;
        QTest::newRow("start 6:10 PM") << "StartTime"
                                       << "6:10 PM" << 5 << false;
    }
    void typedHeaderValues() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, rows);
        QFETCH(bool, reported);
        PlannerWindow* w = openTuesday12();
        QVERIFY(w);
        auto* combo = w->findChild<QComboBox*>(box);
        QVERIFY(combo);
        // Selecting the old text first makes the typed characters replace it; otherwise "7" would
        // be added to the "15" already there.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), typed);
        // Typing alone marks the session as changed, before Enter is pressed. The agenda is laid
        // out anew only on confirmation.
        QVERIFY(w->isDirty());
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(w->PracticeList->rowCount(), rows);
        QCOMPARE(prompts->asked.size(), reported ? 1 : 0);
        if (reported) {
            // Saving what the box shows is refused the same way; nothing is
            // written.
            w->UpdateBtn_Click();
            QCOMPARE(prompts->asked.size(), 2);
            QVERIFY(w->isDirty());
            // The stored segment is still the original 15, so the refusal came before anything
            // reached the table.
            QCOMPARE(value("SELECT TimeSegment FROM Practice WHERE PracticeID = ?", {p12}).toInt(),
                     15);
        }
    }

    // A segment picked from the list lays the times out anew and keeps the
    // drills placed so far.
    void pickedSegmentKeepsTheAgenda() {
        // A drill is placed first so that there is something for the new layout to lose.
        PlannerWindow* w = openTuesday12();
        QVERIFY(w);
        clickCell(w, 1, 1);
        pick(w->techniquesList, "Passing Square");
        w->TimeSegment->showPopup();
        QAbstractItemView* view = w->TimeSegment->view();
        // Index 2 is the third entry of the drop-down, "20". The choice is made with the mouse in
        // the pop-up, so the box reports it as a coach's own pick would.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(2, 0)).center());  // "20"
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        // 90 / 20 leaves four whole segments, starting at 6:00, 6:20, 6:40 and 7:00 PM; the last
        // ten minutes get no row. The drill stays in row 1 because rows are kept by position.
        QCOMPARE(w->PracticeList->rowCount(), 4);
        QCOMPARE(cell(w, 4, 0), QStringLiteral("7:00 PM"));
        QCOMPARE(cell(w, 1, 1), QStringLiteral("Passing Square"));
        QVERIFY(w->isDirty());
    }

    // Notes of several thousand characters are kept whole; the row grows
    // as far as a row may.
    void longMeetingNotes() {
        doubleClick(3, 4);
        PlannerWindow* w = PlannerWindow::existing();
        QVERIFY(w);
        // Column 2 holds the notes, and clicking it opens the text editor over the cell.
        clickCell(w, 1, 2);
        QString notes;
        for (int i = 0; i < 120; ++i)
            notes += QStringLiteral("Point %1: be on time and bring water.\n").arg(i + 1);
        // Inserted in one step, as a paste would be. The text stays in the open editor, so the
        // save that follows has to take it from there.
        w->PracticeList->txtEditBox->insertPlainText(notes);
        QVERIFY(w->PracticeList->agendaRowHeight(1) > 1000);
        w->SessionUpdate->trigger();
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        // Line breaks are "\n" in the editor and "\r\n" in the database. Every one of the 120
        // lines ends in a break, the last included, so the comparison also shows that trailing
        // breaks are kept.
        QString stored = notes;
        stored.replace("\n", "\r\n");
        QCOMPARE(
            value("SELECT AgendaNotes FROM PracticeDrill WHERE PracticeID = ? AND RowNo = 1", {p14})
                .toString(),
            stored);
    }

    // The planner opens whole on the screen, centred on the window it was
    // opened from.
    void opensWholeOnTheScreen_data() { test::AddMainWindowPlaces(); }
    void opensWholeOnTheScreen() {
        QFETCH(QRect, mainWindow);
        test::MainWindowAt main(mainWindow);
        QVERIFY(main.exposed());
        // Opened directly instead of through the calendar, so the test can choose the window to be
        // centred on. The request carries the team, the date and the session's key, "T1P" followed
        // by the PracticeID, in the same form as the calendar's cells.
        PlannerWindow* w = PlannerWindow::Open(
            PracticeRequest{1, QDate(2024, 3, 12), QStringLiteral("T1P%1").arg(p12), {}}, &main);
        QVERIFY(w);
        // The placement is measured once the window is really on the screen, because its final
        // position and frame are not known before that.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY2(test::PlacementFault(w, &main).isEmpty(),
                 qPrintable(test::PlacementFault(w, &main)));
        delete w;
    }

    // The planner belongs to the window that opened the calendar: it stays
    // open when the calendar is closed.
    void belongsToTheCalendarsOwner() {
        QMainWindow owner;
        // The fixture's calendar has no owner, so it is replaced by one that has. The guard below
        // is created after the owner and therefore runs before the owner is destroyed, also when a
        // check ends the test early.
        calendar = std::make_unique<MonthScheduleWindow>(1, &owner);
        // Before the owner goes, as the owner would take the calendar along.
        const auto closeCalendar = qScopeGuard([this] { calendar.reset(); });
        owner.show();
        calendar->show();
        // A QPointer turns null when its window is deleted. The checks after the calendar has gone
        // can then tell a closed planner from a living one without touching freed memory.
        QPointer<PlannerWindow> w = openTuesday12();
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), static_cast<QWidget*>(&owner));
        calendar.reset();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        delete w.data();
    }

    // Team Meeting asks before it clears a training's agenda.
    void teamMeetingSwitchAsks() {
        PlannerWindow* w = openTuesday12();
        QVERIFY(w);
        // The answers are used in this order: No for the first click on the box, Yes for the
        // second.
        prompts->answer(MsgAnswer::No).answer(MsgAnswer::Yes);
        QTest::mouseClick(w->chkTeamMeeting, Qt::LeftButton);
        // The question comes although no drill has been placed: switching a training to a meeting
        // asks regardless of how empty its agenda is.
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].title, QStringLiteral("Clear Agenda"));
        QCOMPARE(prompts->asked[0].defaultButton, MsgDefault::No);
        QCOMPARE(prompts->asked[0].text,
                 QStringLiteral("Changing this scheduled event will clear the set agenda, Do you "
                                "want to continue?"));
        // After No the tick is taken back and the six time rows are still there, so the box and
        // the agenda keep agreeing with each other.
        QVERIFY(!w->chkTeamMeeting->isChecked());
        QCOMPARE(w->PracticeList->rowCount(), 6);
        QTest::mouseClick(w->chkTeamMeeting, Qt::LeftButton);
        QVERIFY(w->chkTeamMeeting->isChecked());
        // After Yes the agenda is a single empty item, the second column is renamed and the coach
        // column hidden, since a meeting's items have no coach.
        QCOMPARE(w->PracticeList->rowCount(), 1);
        QCOMPARE(w->PracticeList->horizontalHeaderItem(1)->text(), QStringLiteral("Agenda Item"));
        QVERIFY(w->PracticeList->isColumnHidden(AgendaGridWidget::CoachCol));
        // Back to a training from an empty meeting: no question.
        QTest::mouseClick(w->chkTeamMeeting, Qt::LeftButton);
        QCOMPARE(prompts->asked.size(), 2);
        QCOMPARE(w->PracticeList->rowCount(), 6);
        QCOMPARE(w->PracticeList->horizontalHeaderItem(1)->text(),
                 QStringLiteral("Drill/Evolution"));
    }

    // A stored Team Meeting value that is neither 0 nor 1 opens the session
    // as its stored agenda is, with one warning, and Update keeps every
    // drill and the teaching moment, storing the flag as 0.
    void teamMeetingValueNeitherZeroNorOne_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("-1") << QVariant(-1);
        QTest::newRow("3.5") << QVariant(3.5);
    }
    void teamMeetingValueNeitherZeroNorOne() {
        QFETCH(QVariant, stored);
        // Written straight into the table before the planner opens, because the value is examined
        // when the session is loaded.
        Exec("UPDATE Practice SET TeamMeeting = ? WHERE PracticeID = ?", {stored, p12});
        // One entry for each of the six time rows, so a single lost row would show. The -1 in
        // third place is a teaching moment; its text is kept in the TeachingMoment table under the
        // same RowNo.
        const QList<int> drills{1001, 1002, -1, 1003, 1101, 1102};
        for (int r = 1; r <= 6; ++r)
            Fixture::row("PracticeDrill", {{"TeamNo", 1},
                                           {"PracticeID", p12},
                                           {"RowNo", r},
                                           {"DrillID", drills[r - 1]},
                                           {"Coach", "Pat Coach"},
                                           {"AgendaItem", ""},
                                           {"AgendaNotes", ""},
                                           {"TeamSplit", false}});
        Fixture::row("TeachingMoment", {{"RowNo", 3}, {"PracticeID", p12}, {"Moment", "Water"}});
        // Counts a row only if its drill, its number and its coach are all unchanged. A result of
        // 1 for each row therefore rules out rows that were moved or merged as well as rows that
        // were dropped.
        const QString rows =
            "SELECT COUNT(*) FROM PracticeDrill WHERE PracticeID = ? AND "
            "DrillID = ? AND RowNo = ? AND Coach = 'Pat Coach'";
        PlannerWindow* w = openTuesday12();
        QVERIFY(w);
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->lastText(),
                 QString("The Team Meeting setting of this session holds \"%1\", which is "
                         "neither 0 nor 1. The session is shown as a training, as its stored "
                         "agenda is one; Update stores it so.")
                     .arg(stored.toString()));
        QVERIFY(!w->chkTeamMeeting->isChecked());
        QCOMPARE(cell(w, 1, 1), QStringLiteral("Passing Square"));
        QCOMPARE(cell(w, 3, 2), QStringLiteral("Water"));
        w->SessionUpdate->trigger();
        // The warning was given on loading and is not repeated on saving. The session is shown as
        // a training and its rows are a training's, so nothing has to be converted.
        QCOMPARE(prompts->asked.size(), 1);
        for (int r = 1; r <= 6; ++r) QCOMPARE(count(rows, {p12, drills[r - 1], r}), 1);
        QCOMPARE(value("SELECT Moment FROM TeachingMoment WHERE PracticeID = ?", {p12}).toString(),
                 QStringLiteral("Water"));
        QCOMPARE(value("SELECT TeamMeeting FROM Practice WHERE PracticeID = ?", {p12}).toInt(), 0);
    }

    // Update asks before it turns stored rows of the other kind into rows of
    // the kind shown; No keeps them, Yes converts. A switch the coach has
    // agreed to asks nothing more.
    void updateAsksBeforeConvertingTheAgenda() {
        // Gives the stored meeting rows that belong to a training: a drill in row 1 and a teaching
        // moment in row 2. Both count for the question, which is why its text speaks of 2 rows.
        for (int r : {1, 2})
            Fixture::row("PracticeDrill", {{"TeamNo", 1},
                                           {"PracticeID", p14},
                                           {"RowNo", r},
                                           {"DrillID", r == 1 ? 1001 : -1},
                                           {"TeamSplit", false}});
        Fixture::row("TeachingMoment", {{"RowNo", 2}, {"PracticeID", p14}, {"Moment", "Water"}});
        doubleClick(3, 4);  // the meeting of Thursday 14 March
        PlannerWindow* w = PlannerWindow::existing();
        QVERIFY(w && w->chkTeamMeeting->isChecked());
        QVERIFY(prompts->asked.isEmpty());
        prompts->answer(MsgAnswer::No).answer(MsgAnswer::Yes);
        w->SessionUpdate->trigger();
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->lastTitle(), QStringLiteral("Clear Agenda"));
        QCOMPARE(prompts->asked.last().defaultButton, MsgDefault::No);
        QCOMPARE(prompts->lastText(),
                 QStringLiteral("The stored agenda of this session holds 2 drill or teaching "
                                "moment row(s). Saving it as a team meeting turns them into "
                                "meeting items: their drills and teaching moments are lost. Do "
                                "you want to continue?"));
        // The condition DrillID <> 0 catches drills and teaching moments alike, as the latter are
        // stored with -1. Both are still there after No.
        QCOMPARE(count("SELECT COUNT(*) FROM PracticeDrill WHERE PracticeID = ? AND DrillID <> 0",
                       {p14}),
                 2);
        QCOMPARE(count("SELECT COUNT(*) FROM TeachingMoment WHERE PracticeID = ?", {p14}), 1);
        w->SessionUpdate->trigger();
        QCOMPARE(prompts->asked.size(), 2);
        // After Yes neither row carries a drill any more, and the text in TeachingMoment is gone
        // with them.
        QCOMPARE(count("SELECT COUNT(*) FROM PracticeDrill WHERE PracticeID = ? AND DrillID <> 0",
                       {p14}),
                 0);
        QCOMPARE(count("SELECT COUNT(*) FROM TeachingMoment WHERE PracticeID = ?", {p14}), 0);

        // The training of 12 March switched to a meeting: one question only.
        Fixture::row("PracticeDrill", {{"TeamNo", 1},
                                       {"PracticeID", p12},
                                       {"RowNo", 1},
                                       {"DrillID", 1001},
                                       {"TeamSplit", false}});
        // The same window goes on to the training. It was saved just now, so it has no changes and
        // loading the other session asks nothing: the count of questions goes from 2 to 3 through
        // the switch alone.
        w = openTuesday12();
        prompts->answer(MsgAnswer::Yes);
        QTest::mouseClick(w->chkTeamMeeting, Qt::LeftButton);
        QCOMPARE(prompts->asked.size(), 3);
        w->SessionUpdate->trigger();
        // Update finds a drill stored for what is now a meeting, the very case that was asked
        // about above. The coach has already agreed to lose it when ticking the box, so the count
        // stays at 3.
        QCOMPARE(prompts->asked.size(), 3);
        QCOMPARE(value("SELECT TeamMeeting FROM Practice WHERE PracticeID = ?", {p12}).toInt(), 1);
        // The meeting's one item was left empty, and an empty item is not stored.
        QCOMPARE(count("SELECT COUNT(*) FROM PracticeDrill WHERE PracticeID = ?", {p12}), 0);
    }

    // The planner saves the session of the team it was opened for: what the
    // coach chooses in the main window afterwards never reaches it.
    void savesToItsOwnTeamAfterATeamSwitch_data() {
        QTest::addColumn<bool>("newDay");
        QTest::newRow("stored session") << false;
        QTest::newRow("new day") << true;
    }
    void savesToItsOwnTeamAfterATeamSwitch() {
        QFETCH(bool, newDay);
        // Counted before the save, so the later check is for no change and does not depend on how
        // many sessions the fixture gives team 2.
        const int team2Before = count("SELECT COUNT(*) FROM Practice WHERE TeamNo = 2");
        PlannerWindow* w = newDay ? openEmptyWednesday20() : openTuesday12();
        QVERIFY(w);
        clickCell(w, 1, 1);
        pick(w->techniquesList, "Passing Square");
        QVERIFY(w->UpdateBtn->isEnabled());
        QTest::mouseClick(w->UpdateBtn, Qt::LeftButton);
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QVERIFY(!w->UpdateBtn->isEnabled());
        // For a new day the session has no number until it is stored. It is read back from the
        // window after the save, which shows that the planner has taken over the number the
        // database gave it and can update that row next time.
        const qint32 id = w->session().PracticeID;
        QVERIFY(id > 0);
        if (!newDay) QCOMPARE(id, p12);
        QCOMPARE(count("SELECT COUNT(*) FROM Practice WHERE TeamNo = 2"), team2Before);
        QCOMPARE(count("SELECT COUNT(*) FROM PracticeDrill WHERE TeamNo = 2"), 0);
        QCOMPARE(value("SELECT TeamNo FROM Practice WHERE PracticeID = ?", {id}).toInt(), 1);
        QCOMPARE(value("SELECT PracticeDate FROM Practice WHERE PracticeID = ?", {id}).toString(),
                 newDay ? QStringLiteral("2024-03-20") : QStringLiteral("2024-03-12"));
        QCOMPARE(value("SELECT DrillID FROM PracticeDrill WHERE TeamNo = 1 AND PracticeID = ? "
                       "AND RowNo = 1",
                       {id})
                     .toInt(),
                 1001);
        // The calendar was redrawn with the saved practice in its day.
        const MonthCell& c =
            newDay ? calendar->content().cell(4, 3) : calendar->content().cell(3, 2);
        // content().cell() counts weeks from 1, unlike the rows of MonthGrid. The key is built
        // from the saved PracticeID, so for a new day it can match only once the calendar has been
        // read again.
        QCOMPARE(c.Key, QStringLiteral("T1P%1").arg(id));
        // A second save updates the same session; a segment typed and not
        // confirmed is laid out before it is stored.
        w->TimeSegment->lineEdit()->selectAll();
        // Enter is left out on purpose. The agenda still has its six rows after typing, and the
        // save itself has to confirm the value: 90 / 30 gives three rows, the last at 7:00 PM.
        QTest::keyClicks(w->TimeSegment->lineEdit(), "30");
        QCOMPARE(w->PracticeList->rowCount(), 6);
        w->SessionUpdate->trigger();
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QCOMPARE(w->PracticeList->rowCount(), 3);
        QCOMPARE(cell(w, 3, 0), QStringLiteral("7:00 PM"));
        QCOMPARE(value("SELECT TimeSegment FROM Practice WHERE PracticeID = ?", {id}).toInt(), 30);
        // The fixture's two sessions, and for the new day one more. A second save that inserted
        // again instead of updating would make it one too many.
        QCOMPARE(count("SELECT COUNT(*) FROM Practice WHERE TeamNo = 1"), newDay ? 3 : 2);
    }

    // A double-click on another day while the planner is open: the changes
    // of the shown session are saved to that session or dropped, never
    // written over the other one; the other one is then shown.
    void secondDoubleClickAsksThenLoads_data() {
        // Yes saves and goes on, No drops and goes on, Cancel stays. A Yes whose save fails has to
        // end like Cancel, or the changes would be lost.
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("failing");
        QTest::newRow("yes") << MsgAnswer::Yes << false;
        QTest::newRow("no") << MsgAnswer::No << false;
        QTest::newRow("cancel") << MsgAnswer::Cancel << false;
        QTest::newRow("yes, the save fails") << MsgAnswer::Yes << true;
    }
    void secondDoubleClickAsksThenLoads() {
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, failing);
        PlannerWindow* w = openTuesday12();
        QVERIFY(w);
        clickCell(w, 2, 1);
        pick(w->techniquesList, "Dribble Gates");
        QVERIFY(w->isDirty());
        // Held by pointer because the failure is wanted for one row of the table only. It blocks
        // inserts into PracticeDrill for as long as the object lives, here to the end of the test.
        std::unique_ptr<test::InjectedFailure> failure;
        if (failing)
            failure = std::make_unique<test::InjectedFailure>(test::Injected::Trigger,
                                                              "PracticeDrill", "INSERT");
        // Queued before the double-click, since the question is asked and answered while that
        // click is being handled.
        prompts->answer(answer);
        doubleClick(3, 4);  // the meeting on Thursday 14 March
        QVERIFY(!prompts->asked.isEmpty());
        // The one question of every window that would drop changes.
        QCOMPARE(prompts->asked[0].title, QStringLiteral("Training Session Planning"));
        QCOMPARE(prompts->asked[0].text,
                 QStringLiteral("Do you want to save the changes to the training session of ") +
                     shownDate(QDate(2024, 3, 12)) + "?");
        QCOMPARE(prompts->asked[0].buttons, MsgButtons::YesNoCancel);
        // One planner window is reused for whichever session is shown; the second double-click
        // opens no other.
        QCOMPARE(PlannerWindow::existing(), w);
        // The meeting never gets the training's rows.
        QCOMPARE(count("SELECT COUNT(*) FROM PracticeDrill WHERE PracticeID = ?", {p14}), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM Practice"), 2);
        if (failing || answer == MsgAnswer::Cancel) {
            // Cancel, or a save that failed (reported once): the window keeps
            // the training and its change.
            QCOMPARE(prompts->asked.size(), failing ? 2 : 1);
            QCOMPARE(w->session().PracticeID, p12);
            QCOMPARE(cell(w, 2, 1), QStringLiteral("Dribble Gates"));
            QVERIFY(w->isDirty());
            QCOMPARE(count("SELECT COUNT(*) FROM PracticeDrill WHERE PracticeID = ?", {p12}), 0);
            return;
        }
        QCOMPARE(prompts->asked.size(), 1);
        // The change went to 12 March on Yes and nowhere on No. Together with the check that 14
        // March has no rows, this shows that the save used the session on display and not the one
        // being opened.
        QCOMPARE(count("SELECT COUNT(*) FROM PracticeDrill WHERE PracticeID = ? AND DrillID = 1002",
                       {p12}),
                 answer == MsgAnswer::Yes ? 1 : 0);
        QCOMPARE(w->session().PracticeID, p14);
        QCOMPARE(w->lblPracticeDate->text(), shownDate(QDate(2024, 3, 14)));
        QVERIFY(w->chkTeamMeeting->isChecked());
        QVERIFY(!w->isDirty());
        QVERIFY(!w->windowTitle().contains("Dirty"));
        // Unchanged, the next double-click asks nothing; the shown day is
        // only brought forward.
        doubleClick(4, 3);
        QCOMPARE(prompts->asked.size(), 1);
        // 20 March has no stored session, so the window is recognised by its date here and not by
        // a PracticeID.
        QCOMPARE(w->session().PracticeDate, QDate(2024, 3, 20));
        doubleClick(4, 3);
        QCOMPARE(w->session().PracticeDate, QDate(2024, 3, 20));
        QCOMPARE(prompts->asked.size(), 1);
    }

    // Typing in a meeting's cell marks the row for saving at once: a save
    // from the menu while the editor still has the focus keeps it.
    void meetingRowMarkedOnChange() {
        doubleClick(3, 4);
        PlannerWindow* w = PlannerWindow::existing();
        QVERIFY(w);
        w->activateWindow();
        clickCell(w, 1, 1);
        QVERIFY(w->PracticeList->txtEditBox->isVisible());
        QTest::keyClicks(w->PracticeList->txtEditBox, "Season goals");
        QVERIFY(w->PracticeList->txtEditBox->isVisible());
        // Rows counts from 0, so Rows[0] is the grid's row 1. In a meeting the DrillID of 1 names
        // no drill; it is the mark that the row has content, and it has to be set while typing and
        // not first when the editor is left.
        QCOMPARE(w->session().Rows[0].DrillID, 1);
        QVERIFY(w->isDirty());
        QVERIFY(w->UpdateBtn->isEnabled());
        QCOMPARE(w->windowTitle(), QStringLiteral("Training Session Planning (Dirty)"));
        // Enter walks to the notes, Ctrl+Enter breaks a line, Enter at the
        // end of the agenda adds item 2.
        QTest::keyClick(w->PracticeList->txtEditBox, Qt::Key_Return);
        QCOMPARE(w->PracticeList->Col(), 2);
        QTest::keyClicks(w->PracticeList->txtEditBox, "Win more");
        // Measured with one line of notes, for comparison with the height after the line break.
        const int oneLine = w->PracticeList->agendaRowHeight(1);
        QTest::keyClick(w->PracticeList->txtEditBox, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(w->PracticeList->txtEditBox, "Have fun");
        // The row grows with the second line and does not shrink again.
        QVERIFY(w->PracticeList->agendaRowHeight(1) > oneLine);
        const int twoLines = w->PracticeList->agendaRowHeight(1);
        // Takes off the last letter of "Have fun", giving the row a reason to measure itself
        // again; the height has to stay. The letter is typed back below, as the stored text is
        // compared later.
        QTest::keyClick(w->PracticeList->txtEditBox, Qt::Key_Backspace);
        QCOMPARE(w->PracticeList->agendaRowHeight(1), twoLines);
        QTest::keyClicks(w->PracticeList->txtEditBox, "n");
        // Row 1 was the last row and the notes its last column, so Enter has nowhere to go and
        // makes a new item. The cursor lands in its item column with the editor open, ready for
        // typing.
        QTest::keyClick(w->PracticeList->txtEditBox, Qt::Key_Return);
        QCOMPARE(w->PracticeList->rowCount(), 2);
        QCOMPARE(cell(w, 2, 0), QStringLiteral("2"));
        QCOMPARE(w->PracticeList->Row(), 2);
        QCOMPARE(w->PracticeList->Col(), 1);
        QVERIFY(w->PracticeList->txtEditBox->isVisible());
        QTest::keyClicks(w->PracticeList->txtEditBox, "Snacks");
        shot(w, "meeting");
        // "Snacks" is still in the open editor when the menu action runs. The save has to include
        // it without the editor losing the focus first.
        w->SessionUpdate->trigger();
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QCOMPARE(
            value("SELECT AgendaItem FROM PracticeDrill WHERE PracticeID = ? AND RowNo = 1", {p14})
                .toString(),
            QStringLiteral("Season goals"));
        QCOMPARE(
            value("SELECT AgendaNotes FROM PracticeDrill WHERE PracticeID = ? AND RowNo = 1", {p14})
                .toString(),
            QStringLiteral("Win more\r\nHave fun"));
        QCOMPARE(
            value("SELECT AgendaItem FROM PracticeDrill WHERE PracticeID = ? AND RowNo = 2", {p14})
                .toString(),
            QStringLiteral("Snacks"));
        QVERIFY(!w->isDirty());
    }

    // A key in the Techniques list or the coach list moves the grid's
    // cursor; the next mouse pick still places into the row it reached.
    void listKeyThenMousePick_data() {
        QTest::addColumn<bool>("coachList");
        QTest::newRow("Techniques list") << false;
        QTest::newRow("coach list") << true;
    }
    void listKeyThenMousePick() {
        QFETCH(bool, coachList);
        PlannerWindow* w = openTuesday12();
        QVERIFY(w);
        w->activateWindow();
        clickCell(w, 1, coachList ? AgendaGridWidget::CoachCol : AgendaGridWidget::ItemCol);
        // The two lists have different types; the cast gives the conditional expression the common
        // type QWidget*.
        QWidget* list =
            coachList ? static_cast<QWidget*>(w->PracticeList->CoachList) : w->techniquesList;
        if (coachList) QVERIFY(w->PracticeList->CoachList->isVisible());
        list->setFocus();
        // Down in these lists steps the grid from row 1 to row 2 and chooses nothing. The Tactics
        // list behaves differently, as tacticsArrowKeysPick shows.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(w->PracticeList->Row(), 2);
        // The coach list is shown anew over row 2 and takes the next key.
        QTest::keyClick(
            coachList ? static_cast<QWidget*>(w->PracticeList->CoachList) : w->techniquesList,
            Qt::Key_Down);
        QCOMPARE(w->PracticeList->Row(), 3);
        QVERIFY(!w->isDirty());
        // A row built from its time alone equals one in which nothing has been entered. Comparing
        // whole rows shows that the keys left no drill, coach or note in the rows they passed.
        QCOMPARE(w->session().Rows[0], (AgendaRow{QTime(18, 0)}));
        QCOMPARE(w->session().Rows[1], (AgendaRow{QTime(18, 15)}));
        if (coachList) {
            QVERIFY(w->PracticeList->CoachList->isVisible());
            // With nothing selected, whatever is picked next is a change of the box, also if it is
            // the coach picked last.
            QCOMPARE(w->PracticeList->CoachList->currentIndex(), -1);
            w->PracticeList->CoachList->showPopup();
            QAbstractItemView* view = w->PracticeList->CoachList->view();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(view->model()->index(2, 0)).center());
            // Choosing a coach leaves the cursor on its row, whereas choosing a drill moves it
            // down one.
            QCOMPARE(w->PracticeList->Row(), 3);
            QCOMPARE(w->session().Rows[2].Coach, QStringLiteral("Sam Second"));
            QCOMPARE(cell(w, 3, AgendaGridWidget::CoachCol), QStringLiteral("Sam Second"));
            QCOMPARE(w->session().Rows[0].Coach, QString());
            QCOMPARE(w->session().Rows[1].Coach, QString());
        } else {
            // The list has no current entry after the keys, so the click that follows counts as a
            // fresh choice.
            QCOMPARE(w->techniquesList->currentItem(), nullptr);
            pick(w->techniquesList, "Shooting Lanes");
            QCOMPARE(w->session().Rows[2].DrillID, 1003);
            QCOMPARE(cell(w, 3, 1), QStringLiteral("Shooting Lanes"));
            QCOMPARE(w->session().Rows[0].DrillID, 0);
            QCOMPARE(w->session().Rows[1].DrillID, 0);
            QCOMPARE(w->PracticeList->Row(), 4);
            // A second pick of the same drill fills the next row too.
            pick(w->techniquesList, "Shooting Lanes");
            // A drill stays pickable right after it was picked, so one clicked twice fills two
            // rows. The planner must not wait for the list's selection to change, as it doesn't on
            // the second click.
            QCOMPARE(w->session().Rows[3].DrillID, 1003);
        }
        QVERIFY(w->isDirty());
    }

    // The Tactics list picks with its arrow keys: three Downs fill three rows.
    void tacticsArrowKeysPick() {
        PlannerWindow* w = openTuesday12();
        QVERIFY(w);
        clickCell(w, 1, 1);
        pick(w->tacticsList, "Teaching Moment");
        QCOMPARE(w->session().Rows[0].DrillID, TeachingMomentID);
        // A teaching moment needs text, so the cursor goes to the notes of the same row and opens
        // the editor instead of moving to the next row.
        QCOMPARE(w->PracticeList->Col(), 2);
        QVERIFY(w->PracticeList->txtEditBox->isVisible());
        // Moves to row 2 by hand, as the teaching moment kept the cursor in row 1. The list's
        // current entry is still "Teaching Moment", so the first Down reaches "Overlap Runs" and
        // the second "Pressing Shape". They fill rows 2 and 3, and the cursor ends in row 4.
        clickCell(w, 2, 1);
        w->tacticsList->setFocus();
        QTest::keyClick(w->tacticsList, Qt::Key_Down);
        QTest::keyClick(w->tacticsList, Qt::Key_Down);
        QCOMPARE(w->session().Rows[1].DrillID, 1102);  // Overlap Runs
        QCOMPARE(w->session().Rows[2].DrillID, 1101);  // Pressing Shape
        QCOMPARE(w->PracticeList->Row(), 4);
    }

    // Tabbing into a list picks nothing and moves nothing.
    void tabIntoAListChangesNothing() {
        PlannerWindow* w = openTuesday12();
        QVERIFY(w);
        // Tab moves the focus, and focusWidget() reports it, only in an active window. Without the
        // wait the checks below could run before the window system has activated the planner.
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        clickCell(w, 2, 1);
        w->CloseBtn->setFocus();
        // A copy of the whole session, so the comparison afterwards covers every row and header
        // value and not just the cell under the cursor.
        const PracticeSession before = w->session();
        QTest::keyClick(w->CloseBtn, Qt::Key_Tab);  // round to the first list
        QCOMPARE(QApplication::focusWidget(), w->techniquesList);
        QTest::keyClick(w->techniquesList, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->tacticsList);
        // Shift+Tab goes back into the first list, so a list is also entered from the other side
        // before the session is compared.
        QTest::keyClick(w->tacticsList, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(w->session(), before);
        QCOMPARE(w->PracticeList->Row(), 2);
        QVERIFY(!w->isDirty());
        // A click after it is a pick as ever.
        pick(w->techniquesList, "Passing Square");
        QCOMPARE(w->session().Rows[1].DrillID, 1001);
    }

    // A save that fails is reported once; the window stays open with what
    // the coach typed, and the stored agenda is the old one.
    void failedSaveKeepsTheWindow_data() { CORVANE_INJECTED_ROWS(); }
    void failedSaveKeepsTheWindow() {
        QFETCH(test::Injected, injected);
        // An agenda stored beforehand makes it possible to see whether a failed save has damaged
        // it. Its drill, 1002, differs from the teaching moment that is saved over it.
        Fixture::row("PracticeDrill", {{"TeamNo", 1},
                                       {"PracticeID", p12},
                                       {"RowNo", 1},
                                       {"DrillID", 1002},
                                       {"Coach", "Pat Coach"},
                                       {"TeamSplit", false}});
        PlannerWindow* w = openTuesday12();
        QVERIFY(w);
        QCOMPARE(cell(w, 1, 1), QStringLiteral("Dribble Gates"));
        clickCell(w, 1, 1);
        pick(w->techniquesList, "Teaching Moment");
        QVERIFY(w->PracticeList->txtEditBox->isVisible());
        // The moment starts from the drill's description; the coach replaces it.
        QCOMPARE(w->PracticeList->txtEditBox->toPlainText(),
                 QStringLiteral("Dribble through gates."));
        // Selects the suggested text first, so the typing replaces it and does not add to it.
        QTest::keyClick(w->PracticeList->txtEditBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->PracticeList->txtEditBox, "Heads up when you receive");
        {
            // The inner block ends the failure right after the click. The later attempt runs
            // against the database in working order.
            test::InjectedFailure failure(injected, "PracticeDrill", "INSERT");
            QTest::mouseClick(w->UpdateBtn, Qt::LeftButton);
        }
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].icon, MsgIcon::Critical);
        // The report names the method in which the failure was caught, which tells this message
        // apart from other critical ones.
        QVERIFY(prompts->asked[0].text.contains("UpdateBtn_Click"));
        QCOMPARE(PlannerWindow::existing(), w);
        QVERIFY(w->isVisible());
        QVERIFY(w->isDirty());
        QCOMPARE(cell(w, 1, 2), QStringLiteral("Heads up when you receive"));
        QCOMPARE(w->session().Rows[0].DrillID, TeachingMomentID);
        // The old row is still there and no teaching moment has been written, so the save takes
        // effect as a whole or not at all, although it touches two tables.
        QCOMPARE(value("SELECT DrillID FROM PracticeDrill WHERE PracticeID = ?", {p12}).toInt(),
                 1002);
        QCOMPARE(count("SELECT COUNT(*) FROM TeachingMoment"), 0);
        // Once the database takes it again, the same save goes through.
        w->UpdateBtn_Click();
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(value("SELECT DrillID FROM PracticeDrill WHERE PracticeID = ?", {p12}).toInt(),
                 -1);
        QCOMPARE(value("SELECT Moment FROM TeachingMoment WHERE PracticeID = ?", {p12}).toString(),
                 QStringLiteral("Heads up when you receive"));
    }

    // Closing with changes (caption "(Dirty)") asks first: Yes saves and
    // closes, No drops them and closes, Cancel keeps the window and the
    // changes; a save that fails keeps the window. Unchanged, it just closes.
    void closingWithChangesAsks_data() {
        QTest::addColumn<bool>("closeButton");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("failing");
        // Two ways of closing with three answers each give six rows, named for example "Close,
        // yes" and "close box, no". The failing save is added once, for the Close button.
        for (bool button : {true, false})
            for (const auto& [name, a] :
                 {std::pair{"yes", MsgAnswer::Yes}, std::pair{"no", MsgAnswer::No},
                  std::pair{"cancel", MsgAnswer::Cancel}})
                QTest::newRow(qPrintable(QString(button ? "Close, " : "close box, ") + name))
                    << button << a << false;
        QTest::newRow("Close, yes, the save fails") << true << MsgAnswer::Yes << true;
    }
    void closingWithChangesAsks() {
        QFETCH(bool, closeButton);
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, failing);
        QPointer<PlannerWindow> w = openTuesday12();
        QVERIFY(w);
        // Unchanged: closed without a question.
        QTest::mouseClick(w->CloseBtn, Qt::LeftButton);
        // The window is deleted through the event loop some time after the click, so the check is
        // repeated until the QPointer is null. A plain QVERIFY could look too early.
        QTRY_VERIFY(!w);
        QVERIFY(prompts->asked.isEmpty());
        w = openTuesday12();
        QVERIFY(w);
        clickCell(w, 2, 1);
        pick(w->techniquesList, "Dribble Gates");
        QVERIFY(w->windowTitle().endsWith("(Dirty)"));
        std::unique_ptr<test::InjectedFailure> failure;
        if (failing)
            failure = std::make_unique<test::InjectedFailure>(test::Injected::Trigger,
                                                              "PracticeDrill", "INSERT");
        prompts->answer(answer);
        if (closeButton)
            QTest::mouseClick(w->CloseBtn, Qt::LeftButton);
        else
            w->close();
        QVERIFY(!prompts->asked.isEmpty());
        QCOMPARE(prompts->asked[0].title, QStringLiteral("Training Session Planning"));
        QCOMPARE(prompts->asked[0].text,
                 QStringLiteral("Do you want to save the changes to the training session of ") +
                     shownDate(QDate(2024, 3, 12)) + "?");
        QCOMPARE(prompts->asked[0].buttons, MsgButtons::YesNoCancel);
        // Counted once for all the outcomes, before they branch: 1 is expected only after a Yes
        // that was saved.
        const int stored = count(
            "SELECT COUNT(*) FROM PracticeDrill WHERE PracticeID = ? AND DrillID = 1002", {p12});
        if (failing || answer == MsgAnswer::Cancel) {
            QCOMPARE(prompts->asked.size(), failing ? 2 : 1);
            QVERIFY(w && w->isVisible());
            QVERIFY(w->isDirty());
            QCOMPARE(cell(w, 2, 1), QStringLiteral("Dribble Gates"));
            QCOMPARE(stored, 0);
            if (!failing) shot(w, "training-kept-after-cancel");
            // Empties the record of messages once it has been checked. The window still has its
            // changes at this point and is left for cleanup() to delete.
            prompts->clear();
            return;
        }
        QCOMPARE(prompts->asked.size(), 1);
        QTRY_VERIFY(!w);
        QCOMPARE(stored, answer == MsgAnswer::Yes ? 1 : 0);
    }

    // The question as the coach sees it; Escape answers Cancel and keeps
    // the window with its changes.
    void closeQuestionOnScreen() {
        // The real message boxes take the place of the scripted ones for this test. The guard is
        // created after them and so runs first, putting the scripted prompts back before this
        // object is destroyed.
        QtPrompts qt;
        setPrompts(&qt);
        auto back = qScopeGuard([this] { setPrompts(prompts.get()); });
        QPointer<PlannerWindow> w = openTuesday12();
        QVERIFY(w);
        clickCell(w, 2, 1);
        pick(w->techniquesList, "Dribble Gates");
        QString grabbed;
        // Has to be arranged before close(), because close() does not return while the question is
        // on the screen. The helper then takes a picture, notes the caption and presses Escape.
        test::AnswerBoxOnScreen(test::ShotsDir("planner") + "close-question.png", Qt::Key_Escape,
                                &grabbed);
        w->close();
        // The caption shows that the box really appeared. If it had not, the text would be empty,
        // and a window that stayed open would prove nothing about Escape.
        QCOMPARE(grabbed, QStringLiteral("Training Session Planning"));
        QVERIFY(w && w->isVisible());
        QVERIFY(w->isDirty());
    }

    // Covers the three ways a delete can go: a session that isn't stored, a refusal and an
    // agreement. The drill row stored first is there to show that the agenda goes together with
    // its session.
    void deleteAsksFirst() {
        Fixture::row("PracticeDrill", {{"TeamNo", 1},
                                       {"PracticeID", p12},
                                       {"RowNo", 1},
                                       {"DrillID", 1002},
                                       {"TeamSplit", false}});
        // A session never saved is not asked about.
        PlannerWindow* w = openEmptyWednesday20();
        w->SessionDelete->trigger();
        QVERIFY(prompts->asked.isEmpty());
        QVERIFY(w->isVisible());
        // The empty day had no changes, so the window moves on to 12 March without a question and
        // the count of messages is still 0.
        w = openTuesday12();
        QCOMPARE(w->session().PracticeID, p12);
        prompts->answer(MsgAnswer::No).answer(MsgAnswer::Yes);
        w->SessionDelete->trigger();
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].title, QStringLiteral("Delete Session"));
        QCOMPARE(prompts->asked[0].defaultButton, MsgDefault::No);
        QCOMPARE(prompts->asked[0].text,
                 QStringLiteral("Are you sure you want to delete this Training Session from the "
                                "database?"));
        QCOMPARE(prompts->asked[0].buttons, MsgButtons::YesNo);
        QCOMPARE(count("SELECT COUNT(*) FROM Practice WHERE PracticeID = ?", {p12}), 1);
        QVERIFY(w->isVisible());
        w->SessionDelete->trigger();
        QCOMPARE(prompts->asked.size(), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM Practice WHERE PracticeID = ?", {p12}), 0);
        // No agenda rows are left under the deleted number, and the calendar's cell has lost its
        // key, so a double-click there would start a new session.
        QCOMPARE(count("SELECT COUNT(*) FROM PracticeDrill WHERE PracticeID = ?", {p12}), 0);
        QVERIFY(calendar->content().cell(3, 2).Key.isEmpty());
        QTRY_VERIFY(!PlannerWindow::existing());
    }

    // The Time column's pop-up: "Split Team" inserts a row with the same
    // time; "Undo Split" is offered on such a row only.
    void splitFromTheTimeColumn() {
        PlannerWindow* w = openTuesday12();
        QVERIFY(w);
        // Fills the row to be split, so that the new row can be seen to start empty and the old
        // one to keep its drill.
        clickCell(w, 2, 1);
        pick(w->techniquesList, "Passing Square");  // row 2, the cursor goes to row 3
        rightClickTime(w, 2);
        QVERIFY(w->Timemnu->isVisible());
        // Row 2 is an ordinary row, so there is no split to undo and the action is disabled. The
        // state is worked out each time the menu is opened, as row 3 shows below.
        QVERIFY(!w->SessionUnsplit->isEnabled());
        QCOMPARE(w->PracticeList->Row(), 2);
        // The menu is put away and the action triggered directly; it works on the row to which the
        // right click moved the cursor.
        w->Timemnu->hide();
        w->SessionSplit->trigger();
        QCOMPARE(w->PracticeList->rowCount(), 7);
        // The new row goes in below row 2 with the same 6:15 PM, and the rows after it move down
        // with their times unchanged, so 6:30 PM is now row 4. The session grows by a row, not by
        // a quarter of an hour.
        QCOMPARE(cell(w, 3, 0), cell(w, 2, 0));
        QCOMPARE(cell(w, 3, 0), QStringLiteral("6:15 PM"));
        QCOMPARE(cell(w, 4, 0), QStringLiteral("6:30 PM"));
        QCOMPARE(cell(w, 3, 1), QString());
        rightClickTime(w, 3);
        QVERIFY(w->Timemnu->isVisible());
        QVERIFY(w->SessionUnsplit->isEnabled());
        w->Timemnu->hide();
        clickCell(w, 3, 1);
        pick(w->tacticsList, "Pressing Shape");
        w->activateWindow();
        shot(w, "training-split");
        w->UpdateBtn_Click();
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        // The split is stored on the added row, number 3. That flag is how the planner can know,
        // when the session is opened again, that two rows share one time.
        QCOMPARE(
            value("SELECT TeamSplit FROM PracticeDrill WHERE PracticeID = ? AND RowNo = 3", {p12})
                .toBool(),
            true);
        // A right click elsewhere shows nothing.
        QTest::mousePress(w->PracticeList->viewport(), Qt::RightButton, {},
                          w->PracticeList->cellRect(2, 1).center());
        QVERIFY(!w->Timemnu->isVisible());
        // Undo on the stored split row takes it out of the database.
        rightClickTime(w, 3);
        w->Timemnu->hide();
        w->SessionUnsplit->trigger();
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QCOMPARE(w->PracticeList->rowCount(), 6);
        QCOMPARE(cell(w, 3, 0), QStringLiteral("6:30 PM"));
        // The drill of row 2 is left, while the split row with "Pressing Shape" is gone from the
        // table without a further press of Update.
        QCOMPARE(count("SELECT COUNT(*) FROM PracticeDrill WHERE PracticeID = ?", {p12}), 1);
    }

    // "Drills" shows the drill book; what it added can be placed when it
    // closes, and the rows already placed keep their texts.
    void drillsButtonRefillsTheLists() {
        PlannerWindow* w = openTuesday12();
        QVERIFY(w);
        clickCell(w, 1, 1);
        pick(w->techniquesList, "Dribble Gates");
        bool shown = false;
        // Set up before the click, because the button's handler does not return until the dialog
        // is closed. While the dialog is open, one drill is added and another renamed, as a coach
        // might do there.
        test::WhenModal<DrillMaintDialog>([&](DrillMaintDialog* d) {
            shown = true;
            Fixture::drill(1004, "Rondo Five", 0);
            Exec("UPDATE DrillBook SET DrillName = 'Gates Renamed' WHERE DrillID = 1002");
            d->reject();
        });
        QTest::mouseClick(w->DrillBtn, Qt::LeftButton);
        // Without this check the test could not tell a dialog that never opened from one that did
        // nothing.
        QVERIFY(shown);
        QVERIFY(itemNamed(w->techniquesList, "Rondo Five"));
        QVERIFY(itemNamed(w->techniquesList, "Gates Renamed"));
        // The renamed drill shows its new name in the list, but the row placed earlier keeps the
        // text it was given. Refilling the lists must not rewrite the agenda.
        QCOMPARE(cell(w, 1, 1), QStringLiteral("Dribble Gates"));
        // The first pick moved the cursor to row 2, and refilling the lists has left it there, so
        // the new drill lands in Rows[1].
        pick(w->techniquesList, "Rondo Five");
        QCOMPARE(w->session().Rows[1].DrillID, 1004);
    }

    // The same drill in consecutive rows shows as one block; the cells keep
    // their texts.
    void sameDrillJoinsItsRows() {
        PlannerWindow* w = openTuesday12();
        QVERIFY(w);
        clickCell(w, 2, 1);
        // The first pick fills row 2 and moves the cursor on, so the second fills row 3 with the
        // same drill.
        pick(w->techniquesList, "Passing Square");
        pick(w->techniquesList, "Passing Square");
        QCOMPARE(cell(w, 3, 1), QStringLiteral("Passing Square"));
        // Takes the cursor off the grid, so that neither its highlight nor an open editor colours
        // the pixels examined below.
        w->PracticeList->setCurrentCell(-1, -1);
        const QImage image = w->PracticeList->viewport()->grab().toImage();
        const QRect upper = w->PracticeList->cellRect(2, 1);
        const QRect lower = w->PracticeList->cellRect(3, 1);
        // No line between the two drill cells; a line between the times.
        const int x = upper.center().x();
        const QRgb line = w->PracticeList->palette().color(QPalette::Mid).rgb();
        QVERIFY(image.pixel(x, upper.bottom()) != line);
        QCOMPARE(image.pixel(w->PracticeList->cellRect(2, 0).center().x(), upper.bottom()), line);
        // The text shows once: the lower cell is blank.
        bool inked = false;
        // Takes a pixel near the corner of the lower cell as its background. The scan stays one
        // pixel or more inside the cell, so its borders are not mistaken for text, and stops at
        // the first pixel of another colour.
        const QColor base = image.pixelColor(lower.left() + 2, lower.top() + 2);
        for (int y = lower.top() + 1; y < lower.bottom() - 1 && !inked; ++y)
            for (int px = lower.left() + 1; px < lower.right() - 1 && !inked; ++px)
                inked = image.pixelColor(px, y) != base;
        QVERIFY(!inked);
    }

    // A session never saved has nothing stored to undo a split in, and
    // nothing to repeat: both are reported and change nothing.
    void unsavedSessionUndoAndRecurrence() {
        PlannerWindow* w = openEmptyWednesday20();
        QVERIFY(w);
        // Splitting needs no stored session: the row is added in the window alone. Undoing takes a
        // row out of the database, and there is no session to take it from.
        rightClickTime(w, 2);
        w->Timemnu->hide();
        w->SessionSplit->trigger();
        QCOMPARE(w->PracticeList->rowCount(), 7);
        rightClickTime(w, 3);
        w->Timemnu->hide();
        QVERIFY(w->SessionUnsplit->isEnabled());
        w->SessionUnsplit->trigger();
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY(prompts->asked[0].text.contains("SessionUnsplit_Click"));
        // The split row is still there after the report, so the agenda shown matches what the
        // window holds.
        QCOMPARE(w->PracticeList->rowCount(), 7);
        const int sessions = count("SELECT COUNT(*) FROM Practice");
        // The dialog is filled in correctly, with a day ticked and the weeks left as offered, so
        // what is reported can only be the missing session. It stays open after the report and is
        // closed by reject().
        test::WhenModal<RecurrenceDialog>([&](RecurrenceDialog* d) {
            d->chkDay[1]->setChecked(true);
            QTest::mouseClick(d->OKButton, Qt::LeftButton);
            d->reject();
        });
        w->SessionRecurrence->trigger();
        QCOMPARE(prompts->asked.size(), 2);
        QVERIFY(prompts->asked[1].text.contains("OKButton_Click"));
        QCOMPARE(count("SELECT COUNT(*) FROM Practice"), sessions);
    }

    // Wednesday 13 March, every 2 weeks on Monday and Thursday. Entries that
    // make nothing are told and keep the dialog open; OK closes it and says
    // how many sessions were made, and a second run makes none twice.
    void recurrenceDialogMakesTheCopies() {
        const int p13 = Fixture::practice(1, QDate(2024, 3, 13));
        // The session was added behind the calendar's back. Until it is redrawn, its cell for 13
        // March has no key and the double-click would open an empty day.
        calendar->Redraw();
        doubleClick(3, 3);
        PlannerWindow* w = PlannerWindow::existing();
        QVERIFY(w);
        QCOMPARE(w->session().PracticeID, p13);
        const int before = count("SELECT COUNT(*) FROM Practice");
        QStringList refused;
        bool closedAfterOk = false;
        test::WhenModal<RecurrenceDialog>([&](RecurrenceDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Recurrence Criteria"));
            QCOMPARE(d->txtWeeks->text(), QStringLiteral("1"));
            // Text that is no number, a number below the range and an empty field. Together with
            // the OK without a ticked day they make the four refusals counted after the dialog has
            // closed.
            for (const char* weeks : {"abc", "0", ""}) {
                d->txtWeeks->setText(weeks);
                QTest::mouseClick(d->OKButton, Qt::LeftButton);
            }
            d->txtWeeks->setText("2");
            QTest::mouseClick(d->OKButton, Qt::LeftButton);  // no day ticked
            // Copied here because asked goes on growing with the result message; refused keeps
            // just what was said before the valid entry.
            for (const auto& a : prompts->asked) refused << a.text;
            QVERIFY(d->isVisible());
            QCOMPARE(count("SELECT COUNT(*) FROM Practice"), before);
            // The index is the day of the week with Monday as 1, so 4 is Thursday.
            d->chkDay[1]->setChecked(true);
            d->chkDay[4]->setChecked(true);
            shot(d, "recurrence");
            QTest::keyClick(d->txtWeeks, Qt::Key_Return);
            // Remembered in a variable and checked after the dialog has returned, so a callback
            // that was never called, or that left early at a failed check, also fails the test.
            closedAfterOk = !d->isVisible();
            QTest::keyClick(d, Qt::Key_Return);  // a second Enter does nothing
        });
        w->SessionRecurrence->trigger();
        QVERIFY(closedAfterOk);
        QCOMPARE(refused.size(), 4);
        QCOMPARE(refused[0],
                 QStringLiteral("Enter the number of weeks as a number from 1 to 4681."));
        QCOMPARE(refused[1], refused[0]);
        QCOMPARE(refused[2], refused[0]);
        QCOMPARE(refused[3],
                 QStringLiteral("Tick the days of the week on which the session recurs."));
        // Four refusals and one result. The second Enter on the closed dialog has neither made
        // sessions again nor brought another message.
        QCOMPARE(prompts->asked.size(), 5);
        QCOMPARE(prompts->lastTitle(), QStringLiteral("Recurrence Criteria"));
        QCOMPARE(prompts->lastText(), QStringLiteral("4 sessions were made."));
        // New sessions get higher numbers than the stored ones, so asking for those above the
        // highest known number finds just the copies.
        QSqlQuery q(DbConnection());
        QVERIFY(q.exec("SELECT PracticeDate FROM Practice WHERE PracticeID > " +
                       QString::number(std::max({p12, p13, p14})) + " ORDER BY PracticeDate"));
        QStringList dates;
        while (q.next()) dates << q.value(0).toString();
        // Two weeks with two days each make four copies, in the weeks that start on 17 and 24
        // March. Thursday 14 March is left out although it is later than the 13th: counting begins
        // with the week after the session's own.
        QCOMPARE(dates, QStringList({"2024-03-18", "2024-03-21", "2024-03-25", "2024-03-28"}));
        // The calendar shows the copies of the weeks it shows.
        QVERIFY(calendar->content().cell(4, 1).Key.startsWith("T1P"));

        // The same recurrence once more: every day has the session already.
        test::WhenModal<RecurrenceDialog>([&](RecurrenceDialog* d) {
            // Three weeks take in the four days from before and add Monday 1 April and Thursday 4
            // April. Two sessions are made, so the total is 4 + 2 = 6 above the start, and the
            // four days passed over are listed in the message.
            d->txtWeeks->setText("3");
            d->chkDay[1]->setChecked(true);
            d->chkDay[4]->setChecked(true);
            QTest::mouseClick(d->OKButton, Qt::LeftButton);
        });
        w->SessionRecurrence->trigger();
        QCOMPARE(count("SELECT COUNT(*) FROM Practice"), before + 6);
        QVERIFY2(prompts->lastText().startsWith(
                     "2 sessions were made.\n\nThese 4 days already had the session at its "
                     "time, so they got no second one: "),
                 qPrintable(prompts->lastText()));
    }

    // A training of the base drill book with a split, a teaching moment and
    // coaches, previewed and printed to a PDF file from the Session menu.
    void printsTheAgenda() {
        // Brings in the drills of the base database, because the short ones of the fixture would
        // not fill an agenda of two pages. The names picked below come from there.
        CopyDrillBook(CORVANE_BASEDB_FILE, DbConnection(), DrillCopy::Everything);
        QtPrintBackend backend;
        SetPrintBackend(&backend);
        const QString pdf = test::TestDir() + "/agenda.pdf";
        // A file left by an earlier run could otherwise be read below and hide a print that
        // produced nothing.
        QFile::remove(pdf);
        // Replaces the printer dialog. It directs the output to the PDF file, and returning true
        // stands for the coach pressing the dialog's accept button.
        backend.printerDialog = [&](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        PlannerWindow* w = openTuesday12();
        QVERIFY(w);
        clickCell(w, 1, 1);
        // The two picks fill rows 1 and 2. Splitting row 2 then adds row 3, the tactic goes there,
        // and the cursor moves to row 4 for the teaching moment.
        pick(w->techniquesList, "Dynamic Warm-Up Lines");
        pick(w->techniquesList, "Partner Passing Through Gates");
        rightClickTime(w, 2);
        w->Timemnu->hide();
        w->SessionSplit->trigger();
        clickCell(w, 3, 1);
        pick(w->tacticsList, "2 v 1 Overlap Attack");
        pick(w->techniquesList, "Teaching Moment");
        QTest::keyClick(w->PracticeList->txtEditBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->PracticeList->txtEditBox,
                         "Receive across the body, look up before the ball arrives "
                         "and tell the coach what you saw.");
        // The teaching moment kept the cursor in its notes, so the next row has to be clicked.
        // Rows 5 and 6 get the same game, to be shown as one block, and row 7 gets the cool-down;
        // that fills the six times plus the split.
        clickCell(w, 5, 1);
        pick(w->tacticsList, "4 v 4 Four-Goal Game");
        pick(w->tacticsList, "4 v 4 Four-Goal Game");
        pick(w->techniquesList, "Cool-Down and Stretch Circle");
        // Rows 4 and 7 are left without a coach, so the printed agenda has rows of both sorts.
        pickCoach(w, 1, 0);
        pickCoach(w, 2, 1);
        pickCoach(w, 3, 2);
        pickCoach(w, 5, 1);
        pickCoach(w, 6, 2);
        // Leaves the coach column, so its list box is not lying over the grid in the picture.
        clickCell(w, 7, 0);
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        w->resize(1180, 640);
        // Lets the resize and the repainting happen before the picture is taken.
        QApplication::processEvents();
        shot(w, "training-split");
        QCOMPARE(cell(w, 3, 0), cell(w, 2, 0));

        QCOMPARE(w->SessionPreview->text(), QStringLiteral("Preview Agenda"));
        QCOMPARE(w->SessionPreview->objectName(), QStringLiteral("SessionPreview"));
        w->SessionPreview->trigger();
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        PreviewWindow* preview = PreviewWindow::existing();
        QVERIFY(preview);
        // The agenda has to run over to a second page, so the page break is part of what is
        // previewed.
        QVERIFY(preview->pageCount() >= 2);
        preview->resize(900, 1100);
        QApplication::processEvents();
        shot(preview, "agenda-preview");
        preview->close();
        QApplication::processEvents();
        // The preview leaves the planner as it was.
        QVERIFY(w->isDirty());
        QCOMPARE(w->session().Rows[3].DrillID, TeachingMomentID);

        w->SessionPrint->trigger();
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        // Reads the text back from the file, which shows that the drills, the teaching moment's
        // own words and a coach's name all reached the paper.
        const QString text = PdfText(pdf);
        for (const char* s : {"Agenda", "Dynamic Warm-Up Lines", "2 v 1 Overlap Attack",
                              "Teaching Moment", "Receive across the body", "Sam Second"})
            QVERIFY2(text.contains(QLatin1String(s)), s);
        // Turns the pages into pictures to look at. The result is not checked, so a machine
        // without this tool still passes.
        QProcess::execute("pdftoppm",
                          {"-png", "-r", "50", pdf, test::ShotsDir("planner") + "printed"});
        // The backend is a local object, so the pointer to it is withdrawn before it goes out of
        // scope.
        SetPrintBackend(nullptr);
    }
};

// Supplies main() with a QApplication, which the windows need, and runs the slots of the class.
// The include after it is required because a class with Q_OBJECT is defined in a .cpp file, where
// its generated code has to be compiled in the same place.
QTEST_MAIN(TstPlannerWindow)
#include "tst_plannerwindow.moc"
