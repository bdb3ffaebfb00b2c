// The month calendar with the clock fixed: the lists and cells of the month
// on show, the week scroll's steps, the lists, the conflict message, and what
// a double-click opens: the schedule editor on a game, the practice planner
// (through its interface) on a practice or an empty day, nothing on a
// tournament game.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "commands/commandregistry.h"
#include "fixture.h"
#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "modal.h"
#include "placedonscreen.h"
#include "practice/practicelink.h"
#include "recordingmainview.h"
#include "schedule/monthschedulewindow.h"
#include "schedule/scheduledialog.h"
#include "scriptedprompts.h"
#include "tabwalk.h"
#include "testenv.h"

using namespace corvane;

namespace {

void shot(QWidget* w, const QString& name) {
    w->grab().save(test::ShotsDir("schedule") + name + ".png");
}

QString cellText(const MonthScheduleWindow& w, int week, int column) {
    return w.MonthGrid->item(week - 1, column)->text();
}

}  // namespace

class TstMonthCalendar : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ScopedToday> today;
    QList<PracticeRequest> planned;

    void doubleClick(MonthScheduleWindow& w, int week, int column) {
        QTableWidgetItem* item = w.MonthGrid->item(week - 1, column);
        const QRect r = w.MonthGrid->visualItemRect(item);
        // As a real double-click arrives: a click, then the second press.
        QTest::mouseClick(w.MonthGrid->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(w.MonthGrid->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseRelease(w.MonthGrid->viewport(), Qt::LeftButton, {}, r.center());
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        test::Fixture::standard();
        today = std::make_unique<ScopedToday>(QDate(2024, 3, 15));
        planned.clear();
        UnregisterOpener(Effect::PracticePlanner);
    }
    void cleanup() {
        UnregisterOpener(Effect::PracticePlanner);
        today.reset();
        db.reset();
    }

    // Tab leaves the month for the month and year lists and the button;
    // the arrow keys move from day to day.
    void tabLeavesTheMonth() {
        MonthScheduleWindow w(1);
        const QStringList expected{"MonthGrid", "lstMonth", "lstYear", "ReturnBtn"};
        QCOMPARE(test::TabWalk(&w, expected[0]).join(", "), expected.join(", "));
    }

    void loadsOnTodaysMonth() {
        MonthScheduleWindow w(1);
        QCOMPARE(w.windowTitle(), QStringLiteral("Month Schedule"));
        QCOMPARE(w.lstMonth->count(), 12);
        QCOMPARE(w.lstMonth->currentIndex(), 2);
        QCOMPARE(w.lstMonth->currentText(), QLocale::system().standaloneMonthName(3));
        QStringList years;
        for (int i = 0; i < w.lstYear->count(); ++i) years << w.lstYear->itemText(i);
        QCOMPARE(years, QStringList({"2022", "2023", "2024", "2025", "2026", "2027"}));
        QCOMPARE(w.lstYear->currentText(), QStringLiteral("2024"));
        QCOMPARE(w.monthViewBase(), QDate(2024, 3, 1));
        QStringList days;
        for (int c = 0; c < 7; ++c) days << w.MonthGrid->horizontalHeaderItem(c)->text();
        QCOMPARE(days, QStringList({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
                                    "Friday", "Saturday"}));
        // Sunday 25 February to Saturday 30 March; February greyed.
        QCOMPARE(w.content().FirstDay, QDate(2024, 2, 25));
        QCOMPARE(cellText(w, 1, 0), QStringLiteral("25"));
        QCOMPARE(cellText(w, 1, 5), QStringLiteral("1"));
        QCOMPARE(cellText(w, 5, 6), QStringLiteral("30"));
        const QColor face = w.palette().button().color();
        for (int c = 0; c < 7; ++c)
            QCOMPARE(w.MonthGrid->item(0, c)->background().color() == face, c < 5);
        QCOMPARE(w.WeekScroll->minimum(), -52);
        QCOMPARE(w.WeekScroll->maximum(), 52);
        QCOMPARE(w.WeekScroll->pageStep(), 4);
        QCOMPARE(w.WeekScroll->value(), 0);
    }

    void weekScroll_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::newRow("one week down") << 1 << QDate(2024, 3, 3) << "3"
                                       << "2024";
        QTest::newRow("five weeks down") << 5 << QDate(2024, 3, 31) << "4"
                                         << "2024";
        // Twelve days of February, twenty-three of March: March on show.
        QTest::newRow("one week up") << -1 << QDate(2024, 2, 18) << "3"
                                     << "2024";
        QTest::newRow("a page up") << -4 << QDate(2024, 1, 28) << "2"
                                   << "2024";
        QTest::newRow("the last step") << 52 << QDate(2025, 2, 23) << "3"
                                       << "2025";
        QTest::newRow("a year back") << -52 << QDate(2023, 2, 26) << "3"
                                     << "2023";
        // From Sunday 22 December: ten days of December, then January to
        // Saturday 25 January.
        QTest::newRow("into January") << 43 << QDate(2024, 12, 22) << "1"
                                      << "2025";
    }
    void weekScroll() {
        QFETCH(int, value);
        QFETCH(QDate, first);
        QFETCH(QString, month);
        QFETCH(QString, year);
        MonthScheduleWindow w(1);
        w.WeekScroll->setValue(value);
        QCOMPARE(w.content().FirstDay, first);
        QCOMPARE(w.lstMonth->currentData().toString(), month);
        QCOMPARE(w.lstYear->currentText(), year);
        QCOMPARE(cellText(w, 1, 0), QString::number(first.day()));
        // The days of the month on show are white, the others greyed.
        const QColor face = w.palette().button().color();
        for (int d = 0; d < MonthGridDays; ++d)
            QCOMPARE(w.MonthGrid->item(d / 7, d % 7)->background().color() == face,
                     first.addDays(d).month() != month.toInt());
        // "Return" goes back to the month the window was opened on.
        QTest::mouseClick(w.ReturnBtn, Qt::LeftButton);
        QCOMPARE(w.WeekScroll->value(), 0);
        QCOMPARE(w.content().FirstDay, QDate(2024, 2, 25));
    }

    void scrollSteps() {
        MonthScheduleWindow w(1);
        w.WeekScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(w.content().FirstDay, QDate(2024, 3, 3));
        w.WeekScroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(w.content().FirstDay, QDate(2024, 3, 31));
        QCOMPARE(w.lstMonth->currentIndex(), 3);
        w.WeekScroll->setValue(60);
        QCOMPARE(w.WeekScroll->value(), 52);
    }

    void listsChooseAMonth() {
        MonthScheduleWindow w(1);
        w.lstYear->setCurrentIndex(w.lstYear->findText("2026"));
        emit w.lstYear->activated(w.lstYear->currentIndex());
        // March 2026 begins on a Sunday.
        QCOMPARE(w.content().FirstDay, QDate(2026, 3, 1));
        QCOMPARE(w.lstMonth->currentIndex(), 2);
        // The scroll bar counts on from the month the window was opened on:
        // one step shows the next week, "Return" the opening month.
        QCOMPARE(w.WeekScroll->value(), 105);
        w.WeekScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(w.content().FirstDay, QDate(2026, 3, 8));
        w.lstMonth->setCurrentIndex(6);
        emit w.lstMonth->activated(6);
        QCOMPARE(w.content().FirstDay, QDate(2026, 6, 28));  // 1 July 2026 is a Wednesday
        QCOMPARE(w.lstMonth->currentIndex(), 6);
        // Scrolled on past the last year listed: that year joins the list.
        w.lstYear->setCurrentIndex(w.lstYear->findText("2027"));
        emit w.lstYear->activated(w.lstYear->currentIndex());
        w.WeekScroll->setValue(w.WeekScroll->value() + 30);
        QCOMPARE(w.lstYear->currentText(), QStringLiteral("2028"));
        QCOMPARE(w.lstYear->itemText(w.lstYear->count() - 1), QStringLiteral("2028"));
        QTest::mouseClick(w.ReturnBtn, Qt::LeftButton);
        QCOMPARE(w.content().FirstDay, QDate(2024, 2, 25));
        QCOMPARE(w.lstYear->currentText(), QStringLiteral("2024"));
    }

    void gamesPracticesAndConflicts() {
        test::Fixture::game(1, 11, 2, QDate(2024, 3, 9), {{"GameTime", "02:05 PM"}});
        test::Fixture::game(1, 1001, 3, QDate(2024, 3, 16));
        test::Fixture::game(1, 12, 3, QDate(2024, 3, 20));
        const int p1 = test::Fixture::practice(1, QDate(2024, 3, 12));
        test::Fixture::practice(1, QDate(2024, 3, 14), QTime(17, 0), QTime(18, 0), true);
        test::Fixture::practice(1, QDate(2024, 3, 20));  // the day of game 12
        ScopedScriptedPrompts prompts;
        MonthScheduleWindow w(1);
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.lastTitle(), QStringLiteral("Schedule Conflict"));
        QCOMPARE(prompts.asked[0].icon, MsgIcon::Warning);
        QCOMPARE(prompts.lastText(),
                 QStringLiteral("There is a conflict on ") +
                     QLocale::system().toString(QDate(2024, 3, 20), QLocale::ShortFormat));
        QCOMPARE(cellText(w, 2, 6), QStringLiteral("9\nLions\n02:05 PM\nField 1"));
        QCOMPARE(w.MonthGrid->item(1, 6)->data(Qt::UserRole).toString(), QStringLiteral("T1G11"));
        QCOMPARE(w.content().cell(3, 2).Key, QStringLiteral("T1P%1").arg(p1));
        QVERIFY(cellText(w, 3, 4).startsWith("14\nTeam Meeting\n"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        shot(&w, "calendar");
        // A conflict told once is not told again: not on a redraw (as after
        // a planner Update), not when scrolled away and back.
        w.Redraw();
        w.WeekScroll->setValue(1);
        w.WeekScroll->setValue(8);
        w.WeekScroll->setValue(0);
        QCOMPARE(prompts.asked.size(), 1);
    }

    // Several days in conflict make one notice listing them; the games of one
    // tournament day are no conflict; a new conflict is told, with the days
    // on show.
    void oneNoticeForTheDays() {
        test::Fixture::game(1, 11, 2, QDate(2024, 3, 9));
        test::Fixture::game(1, 12, 3, QDate(2024, 3, 9));
        test::Fixture::game(1, 13, 3, QDate(2024, 3, 20));
        test::Fixture::practice(1, QDate(2024, 3, 20));
        test::Fixture::practice(1, QDate(2024, 3, 20));
        test::Fixture::game(1, 1001, 3, QDate(2024, 3, 16));
        test::Fixture::game(1, 1002, 2, QDate(2024, 3, 16));
        test::Fixture::game(1, 1003, 2, QDate(2024, 3, 16));
        ScopedScriptedPrompts prompts;
        MonthScheduleWindow w(1);
        const auto shortDate = [](const QDate& d) {
            return QLocale::system().toString(d, QLocale::ShortFormat);
        };
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.asked[0].title, QStringLiteral("Schedule Conflict"));
        QCOMPARE(prompts.asked[0].text, "There are conflicts on these days:\n" +
                                            shortDate(QDate(2024, 3, 9)) + "\n" +
                                            shortDate(QDate(2024, 3, 20)));
        QCOMPARE(w.content().cell(3, 6).Key, QStringLiteral("T1G1001"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        shot(&w, "calendar-conflicts");

        // The planner adds a practice on the 12th, then the calendar redraws.
        test::Fixture::practice(1, QDate(2024, 3, 12));
        test::Fixture::practice(1, QDate(2024, 3, 12));
        w.Redraw();
        QCOMPARE(prompts.asked.size(), 2);
        QCOMPARE(prompts.asked[1].text,
                 "There are conflicts on these days:\n" + shortDate(QDate(2024, 3, 9)) + "\n" +
                     shortDate(QDate(2024, 3, 12)) + "\n" + shortDate(QDate(2024, 3, 20)));
        w.Redraw();
        QCOMPARE(prompts.asked.size(), 2);
    }

    // A season gone by: the calendar opens on the month of the team's last
    // game or practice, and the year list holds that year.
    void opensOnASeasonGoneBy_data() {
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QDate>("opened");
        QTest::newRow("years back") << QDate(2019, 10, 12) << QDate(2019, 10, 1);
        QTest::newRow("last month") << QDate(2024, 2, 24) << QDate(2024, 2, 1);
        QTest::newRow("this month, before today") << QDate(2024, 3, 2) << QDate(2024, 3, 1);
        QTest::newRow("games to come") << QDate(2024, 4, 6) << QDate(2024, 3, 1);
    }
    void opensOnASeasonGoneBy() {
        QFETCH(QDate, last);
        QFETCH(QDate, opened);
        Exec("DELETE FROM Schedule WHERE TeamNo = 1");
        test::Fixture::game(1, 1, 2, last.addDays(-21));
        test::Fixture::game(1, 2, 3, last.addDays(-35),
                            {{"RescheduleDate", last}, {"RescheduleTime", "09:00 AM"}});
        test::Fixture::practice(1, last.addDays(-3));
        MonthScheduleWindow w(1);
        QCOMPARE(w.monthViewBase(), opened);
        QCOMPARE(w.lstMonth->currentIndex(), opened.month() - 1);
        QCOMPARE(w.lstYear->currentText(), QString::number(opened.year()));
        QCOMPARE(w.lstYear->itemText(0), QString::number(std::min(opened.year(), 2024) - 2));
        QVERIFY(w.content().FirstDay <= last);
        // "Return" comes back to that month.
        w.WeekScroll->setValue(5);
        QTest::mouseClick(w.ReturnBtn, Qt::LeftButton);
        QCOMPARE(w.content().FirstDay, FirstShownDay(opened));
        if (last.year() == 2019) {
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            shot(&w, "calendar-season-gone-by");
        }
    }

    void doubleClicksHandTheKeysToThePlanner() {
        const int p1 = test::Fixture::practice(1, QDate(2024, 3, 12));
        test::Fixture::game(1, 1001, 3, QDate(2024, 3, 16));
        RegisterOpener(Effect::PracticePlanner,
                       [this](const CommandCall& c) { planned << *c.practice; });
        MonthScheduleWindow w(1);
        w.show();
        doubleClick(w, 3, 2);  // the practice on Tuesday 12 March
        QCOMPARE(planned.size(), 1);
        QCOMPARE(planned[0].TeamNo, qint16(1));
        QCOMPARE(planned[0].Day, QDate(2024, 3, 12));
        QCOMPARE(planned[0].PracticeKey, QStringLiteral("T1P%1").arg(p1));
        QCOMPARE(PracticeIdOfKey(planned[0].PracticeKey), p1);
        doubleClick(w, 4, 3);  // an empty Wednesday, 20 March
        QCOMPARE(planned.size(), 2);
        QCOMPARE(planned[1].Day, QDate(2024, 3, 20));
        QVERIFY(planned[1].PracticeKey.isEmpty());
        QCOMPARE(w.MonthGrid->currentRow(), 3);
        QCOMPARE(w.MonthGrid->currentColumn(), 3);
        // A tournament game opens nothing and raises nothing.
        ScopedScriptedPrompts prompts;
        doubleClick(w, 3, 6);
        QCOMPARE(planned.size(), 2);
        QVERIFY(prompts.asked.isEmpty());

        // The planner saves a practice on the empty day and asks for a redraw.
        test::Fixture::practice(1, QDate(2024, 3, 20));
        planned[1].Redraw();
        QVERIFY(w.content().cell(4, 3).Key.startsWith("T1P"));
        QCOMPARE(w.MonthGrid->currentRow(), 4);  // week 5, Saturday after a redraw
        QCOMPARE(w.MonthGrid->currentColumn(), 6);
    }

    void withoutAPlannerNothingHappens() {
        test::Fixture::practice(1, QDate(2024, 3, 12));
        MonthScheduleWindow w(1);
        w.show();
        ScopedScriptedPrompts prompts;
        doubleClick(w, 3, 2);
        doubleClick(w, 4, 3);
        QVERIFY(prompts.asked.isEmpty());
        QVERIFY(!FindOpener(Effect::PracticePlanner));
    }

    void aGameOpensTheScheduleEditor() {
        Exec("UPDATE Schedule SET GameDate = '2024-03-09' WHERE TeamNo = 1 AND GameNo = 2");
        test::RecordingMainView main;
        MonthScheduleWindow w(1);
        w.show();
        w.WeekScroll->setValue(-1);
        test::WhenModal<ScheduleDialog>([](ScheduleDialog* d) {
            QCOMPARE(d->chosenSlot(), 2);
            QCOMPARE(d->ScheduleList->currentRow(), 1);
            QCOMPARE(d->txtOppName->text(), QStringLiteral("Tigers"));
            shot(d, "schedule-editor-from-calendar");
            // Moved a week on.
            d->ctlGameDate->setDate(QDate(2024, 3, 2));
            QTest::mouseClick(d->AddMod, Qt::LeftButton);
            QTest::mouseClick(d->OKButton, Qt::LeftButton);
        });
        doubleClick(w, 3, 6);  // Saturday 9 March, in the weeks from 18 February
        // The same weeks, redrawn with the game on its new day.
        QCOMPARE(w.content().FirstDay, QDate(2024, 2, 18));
        QVERIFY(w.content().cell(3, 6).Key.isEmpty());
        QCOMPARE(w.content().cell(2, 6).Key, QStringLiteral("T1G2"));
        // The editor's OK builds the main window's tree again.
        QCOMPARE(main.calls, QStringList{"SetTeamTabs"});
    }

    // The one calendar opens whole on the screen, centred on the main window.
    void opensWholeOnTheScreen_data() { test::AddMainWindowPlaces(); }
    void opensWholeOnTheScreen() {
        QFETCH(QRect, mainWindow);
        test::MainWindowAt main(mainWindow);
        QVERIFY(main.exposed());
        MonthScheduleWindow* w = MonthScheduleWindow::Open(1, &main);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY2(test::PlacementFault(w, &main).isEmpty(),
                 qPrintable(test::PlacementFault(w, &main)));
        shot(w, "calendar-placed");
        w->close();
        QTRY_VERIFY(MonthScheduleWindow::existing() == nullptr);
    }

    // The calendar shows the team it was opened for; opened for another
    // team, the one calendar moves to it.
    void boundToItsTeam() {
        test::Fixture::game(1, 11, 2, QDate(2024, 3, 9));
        test::Fixture::game(2, 1, 1, QDate(2024, 3, 10));
        MonthScheduleWindow w(1);
        w.Redraw();  // drawn again: still its own team's month
        QCOMPARE(w.content().cell(2, 6).Key, QStringLiteral("T1G11"));
        QVERIFY(w.content().cell(3, 0).Key.isEmpty());
        // Opened again for team 2: the one calendar shows team 2.
        MonthScheduleWindow* one = MonthScheduleWindow::Open(1);
        QCOMPARE(MonthScheduleWindow::Open(2), one);
        QCOMPARE(one->teamNo(), qint16(2));
        QCOMPARE(one->content().cell(3, 0).Key, QStringLiteral("T2G1"));
        one->close();
        QTRY_VERIFY(MonthScheduleWindow::existing() == nullptr);
    }
};

QTEST_MAIN(TstMonthCalendar)
#include "tst_monthcalendar.moc"
