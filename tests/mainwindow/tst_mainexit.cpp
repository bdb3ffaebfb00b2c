// Ending the program: File > Exit and the main window's close box close
// every window, each through its own close handling; a window that keeps
// what the coach changed (he answered Cancel, or its save failed) stops the
// exit, and every window is left open.
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

#include "fixture.h"
#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "foundation/mainview.h"
#include "injectfailure.h"
#include "mainformtest.h"
#include "messages/noteeditorwindow.h"
#include "practice/agendagridwidget.h"
#include "practice/plannerwindow.h"
#include "schedule/monthschedulewindow.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

// Makes MsgAnswer storable in a QVariant, which the "answer" column and its QFETCH need. The macro
// has to stand at global scope, hence the full name.
Q_DECLARE_METATYPE(corvane::MsgAnswer)

namespace {

// Counts the rows that hold this drill in this practice. A query that fails gives -1, so it can't
// pass for the 0 or 1 the tests compare with.
int storedDrills(int practiceId, int drillId) {
    QSqlQuery q(DbConnection());
    q.prepare("SELECT COUNT(*) FROM PracticeDrill WHERE PracticeID = ? AND DrillID = ?");
    q.addBindValue(practiceId);
    q.addBindValue(drillId);
    if (!q.exec() || !q.next()) return -1;
    return q.value(0).toInt();
}

}  // namespace

// Each test makes its own database and main window and queues the coach's answers before leaving.
// The checks afterwards look at which windows are left and what the database holds.
class TstMainExit : public QObject {
    Q_OBJECT

    MainWindow* f = nullptr;

    // File > Exit, or the close box.
    void leave(bool closeBox) {
        if (closeBox) {
            f->close();
        } else {
            QAction* exit = f->findChild<QAction*>("FileExit");
            // A failed check here returns from leave() only; the calling test runs on to its own
            // checks.
            QVERIFY(exit && exit->isEnabled());
            exit->trigger();
        }
        // A window released with deleteLater() lives on until its deferred delete is delivered.
        // Delivering those now lets the caller check at once which windows are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The planner opened from the calendar on Tuesday 12 March 2024, with a
    // drill placed in the agenda's second row.
    PlannerWindow* changedPlanner(MonthScheduleWindow* calendar) {
        // Rows and columns count from 0 and weeks start on Sunday: 1 March 2024 is a Friday, so
        // row 0 ends on the 2nd, row 2 runs from the 10th to the 16th, and column 2 is Tuesday the
        // 12th.
        QTableWidgetItem* day = calendar->MonthGrid->item(2, 2);
        const QRect r = calendar->MonthGrid->visualItemRect(day);
        QTest::mouseClick(calendar->MonthGrid->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(calendar->MonthGrid->viewport(), Qt::LeftButton, {}, r.center());
        PlannerWindow* w = PlannerWindow::existing();
        if (!w) return nullptr;
        // The agenda row is clicked before the drill, so the drill has a row to go to.
        QTest::mouseClick(w->PracticeList->viewport(), Qt::LeftButton, {},
                          w->PracticeList->cellRect(2, 1).center());
        const auto found = w->techniquesList->findItems("Dribble Gates", Qt::MatchExactly);
        if (found.isEmpty()) return nullptr;
        // An item scrolled out of view has its rectangle outside the viewport, and the click would
        // miss it.
        w->techniquesList->scrollToItem(found.first());
        QTest::mouseClick(w->techniquesList->viewport(), Qt::LeftButton, {},
                          w->techniquesList->visualItemRect(found.first()).center());
        return w;
    }

private slots:
    void initTestCase() {
        test::InitTestEnvironment();
        RegisterAllCommands();
    }
    void init() { test::ResetState(); }
    void cleanup() {
        // Runs after a failed test too, when changed windows may still be open. Deleting them
        // sends no close event, so no save question comes up now that the test's scripted prompts
        // are gone. They go before the main window, which is closed last.
        if (PlannerWindow* w = PlannerWindow::existing()) delete w;
        if (NoteEditorWindow* w = NoteEditorWindow::existing()) delete w;
        if (MonthScheduleWindow* w = MonthScheduleWindow::existing()) delete w;
        test::CloseMainForm();
        f = nullptr;
    }

    void plannerWithChanges_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<bool>("ends");
        // Both ways out meet the same four cases, eight rows in all. Only a Yes whose save works,
        // or a No, ends the program.
        for (bool box : {false, true}) {
            const QString how = box ? "close box, " : "Exit, ";
            QTest::newRow(qPrintable(how + "cancel")) << box << MsgAnswer::Cancel << false << false;
            QTest::newRow(qPrintable(how + "yes, the save fails"))
                << box << MsgAnswer::Yes << true << false;
            QTest::newRow(qPrintable(how + "yes")) << box << MsgAnswer::Yes << false << true;
            QTest::newRow(qPrintable(how + "no")) << box << MsgAnswer::No << false << true;
        }
    }
    void plannerWithChanges() {
        QFETCH(bool, closeBox);
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, failing);
        QFETCH(bool, ends);
        test::TestDatabase db;
        Fixture::standard();
        Fixture::drill(1001, "Passing Square", 0);
        Fixture::drill(1002, "Dribble Gates", 0);
        const int p12 = Fixture::practice(1, QDate(2024, 3, 12));
        // Fixes today in March 2024, the month in which changedPlanner() looks for its day.
        ScopedToday today(QDate(2024, 3, 15));
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        // The exit may delete these windows. A QPointer then turns null, so the checks below never
        // touch a dead window.
        QPointer<MonthScheduleWindow> calendar = MonthScheduleWindow::Open(1, f);
        QVERIFY(calendar);
        QPointer<PlannerWindow> planner = changedPlanner(calendar);
        QVERIFY(planner);
        // The planner must hold an unsaved change, and nothing may have been asked yet; otherwise
        // the counts below would not speak for the exit alone.
        QVERIFY(planner->windowTitle().endsWith("(Dirty)"));
        QVERIFY(p.asked.isEmpty());

        std::unique_ptr<test::InjectedFailure> failure;
        // Set up only after the fixture and the planner are ready, so that the failing INSERT is
        // met by the save during the exit.
        if (failing)
            failure = std::make_unique<test::InjectedFailure>(test::Injected::Trigger,
                                                              "PracticeDrill", "INSERT");
        // Queued first, because the question is put and answered inside leave().
        p.answer(answer);
        leave(closeBox);
        failure.reset();
        QVERIFY(!p.asked.isEmpty());
        QVERIFY(p.asked[0].text.startsWith("Do you want to save the changes to the training"));
        QCOMPARE(p.asked.size(), failing ? 2 : 1);  // a failed save is reported
        if (ends) {
            QVERIFY(!MainWindow::exists());
            QCOMPARE(TheMainView(), nullptr);
            QVERIFY(planner.isNull() || !planner->isVisible());
            QVERIFY(calendar.isNull() || !calendar->isVisible());
            // Yes has stored the drill once; No has dropped it.
            QCOMPARE(storedDrills(p12, 1002), answer == MsgAnswer::Yes ? 1 : 0);
            return;
        }
        // Nothing ends: the main window and the planner with its changes stay.
        QVERIFY(MainWindow::exists());
        QCOMPARE(TheMainView(), static_cast<MainView*>(f));
        QVERIFY(f->isVisible());
        QVERIFY(planner && planner->isVisible());
        QVERIFY(planner->isDirty());
        QVERIFY(calendar && calendar->isVisible());
        // Holds for the failed save as well as for Cancel: no row of the drill is left behind.
        QCOMPARE(storedDrills(p12, 1002), 0);
        // The main window still works: another Exit asks again, and No ends it.
        p.clear();
        // The failure has been lifted by now and the list of questions is empty again, so the
        // count of 1 below belongs to this second exit alone.
        p.answer(MsgAnswer::No);
        leave(closeBox);
        QCOMPARE(p.asked.size(), 1);
        QVERIFY(!MainWindow::exists());
    }

    // A note being written, Cancel at the question: the exit stops.
    void noteEditorKeepsItsText() {
        test::TestDatabase db;
        Fixture::standard();
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        f->show();
        QPointer<NoteEditorWindow> editor = NoteEditorWindow::load(f->selection(), f);
        QVERIFY(editor);
        editor->show();
        // Text in the subject is enough of a change for the editor to ask when it is closed.
        editor->txtSubject->setText("Snacks rota");
        p.answer(MsgAnswer::Cancel);
        leave(false);
        QCOMPARE(p.asked.size(), 1);
        QVERIFY(MainWindow::exists());
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->txtSubject->text(), QString("Snacks rota"));
    }
};

QTEST_MAIN(TstMainExit)
#include "tst_mainexit.moc"
