/*
 * Times the schedule editor on team 1 and the month calendar on team 2. The calendar's games and
 * practices are written in a transaction that is not committed, so it has to outlive every
 * calendar window here. The current date is pinned to the month they lie in, and a last window
 * checks that all of them appear.
 */
#include "schedulebench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextStream>

#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "schedule/monthschedulewindow.h"
#include "schedule/scheduledialog.h"
#include "scriptedprompts.h"

namespace corvane::bench {

QList<ScheduleRow> ScheduleBenchRows(int runs) {
    ScopedScriptedPrompts quiet;
    QList<ScheduleRow> rows;

    // The schedule editor on a team of 30 games.
    ScheduleRow editor{"schedule editor opened, 30 games", {}, 40};
    for (int i = 0; i < runs; ++i)
        editor.samples << timed([] {
            ScheduleDialog w(1);
            w.show();
            QApplication::processEvents();
        });

    // A month of team 2 with 10 games and 8 practices, on days of their own,
    // written for the measurement and taken back afterwards.
    Transaction t;
    const QDate first(2024, 6, 1);
    // Games fall on 1, 4 and so on to 28 June, practices on 2, 5 and so on to 23 June, so no day
    // holds both. The game numbers start at 900, clear of the 30 games already there.
    for (int g = 0; g < 10; ++g)
        Exec(
            "INSERT INTO Schedule (TeamNo, GameNo, OpponentNo, GameDate, GameTime, FieldName, "
            "Result) VALUES (2, ?, 2, ?, '10:00 AM', 'Field 2', 99)",
            {900 + g, first.addDays(g * 3)});
    for (int p = 0; p < 8; ++p)
        Exec(
            "INSERT INTO Practice (TeamNo, PracticeDate, StartTime, EndTime, TimeSegment, "
            "TeamMeeting) VALUES (2, ?, '18:00:00', '19:30:00', 15, 0)",
            {first.addDays(p * 3 + 1)});
    // Must be in force before a calendar is built.
    ScopedToday today(QDate(2024, 6, 12));
    ScheduleRow open{"calendar opened, 10 games, 8 practices", {}, 40};
    for (int i = 0; i < runs; ++i)
        open.samples << timed([] {
            MonthScheduleWindow w(2);
            w.show();
            QApplication::processEvents();
        });
    ScheduleRow scroll{"calendar, one week scrolled", {}, 15};
    {
        MonthScheduleWindow w(2);
        w.show();
        QApplication::processEvents();
        // The value alternates between 1 and 0, since setting a scroll bar to the value it already
        // has does nothing. The window is built once, outside the samples.
        for (int i = 0; i < runs; ++i)
            scroll.samples << timed([&] {
                w.WeekScroll->setValue(i % 2 ? 0 : 1);
                QApplication::processEvents();
            });
        // Five weeks of seven days; with another grid the figures would not be comparable.
        if (w.content().Cells.size() != 35) std::abort();
    }
    int entries = 0;
    {
        // A fresh window, because the scrolled one may have been left a week further on.
        MonthScheduleWindow w(2);
        for (const MonthCell& c : w.content().Cells) entries += !c.Key.isEmpty();
    }
    // A wrong count is only reported; the timings are still returned.
    if (entries != 18 || !quiet.asked.isEmpty())
        QTextStream(stderr) << "corvane_bench: the calendar's month shows " << entries
                            << " entries (18 expected), " << quiet.asked.size()
                            << " questions asked\n";
    rows << open << scroll << editor;
    return rows;
}

}  // namespace corvane::bench
