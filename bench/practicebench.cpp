/*
 * Measures saving, repeating and printing a practice of team 17. A stored session is loaded, its
 * agenda is rebuilt in memory and then saved. The repeat is given only the session's number and
 * date, so it has to follow the save. The printing works on a copy with a shorter agenda that is
 * never saved.
 */
#include "practicebench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include "foundation/database/dataaccess.h"
#include "foundation/database/drillbookcopy.h"
#include "foundation/print/previewwindow.h"
#include "practice/agendaprint.h"
#include "practice/drillbook.h"
#include "practice/practicerecurrence.h"
#include "practice/practicesession.h"

namespace corvane::bench {

QList<PracticeTiming> TimePractices(int runs, const QString& baseDrillBook) {
    QSqlQuery n = Exec(QStringLiteral("SELECT count(*) FROM DrillBook"));
    if (n.next() && n.value(0).toInt() == 0)
        CopyDrillBook(baseDrillBook, DbConnection(), DrillCopy::Everything);
    // Ends the open read, so that it does not linger while later statements write.
    n.finish();
    const QList<DrillListEntry> drills = ListDrills(BothTypes);

    // A 90-minute session of team 17 in twelve rows: six segments of 15
    // minutes, each split once, with drills, a teaching moment and coaches.
    const qint16 team = 17;
    QSqlQuery first =
        Exec(QStringLiteral("SELECT min(PracticeID) FROM Practice WHERE TeamNo = ?"), {team});
    // min() returns a row even when the team has no practice, with a null that turns into 0. The
    // load below needs a real session, so the team must have at least one.
    first.next();
    const qint32 id = first.value(0).toInt();
    first.finish();
    PracticeSession s = *LoadPracticeSession(team, id);
    ClearPracticeList(s);
    SetPracticeTime(s);
    // From the bottom up, because a split pushes the rows below it down. Starting at row 1 would
    // move the second segment to row 3.
    for (int r = 6; r >= 1; --r) SplitAgendaRow(s, r);
    for (int r = 1; r <= s.Rows.size(); ++r) {
        // PlaceDrill counts rows from 1 and Rows from 0, so row 5, the teaching moment, is Rows[4]
        // below.
        PlaceDrill(s, r, r == 5 ? TeachingMomentID : drills[r % drills.size()].DrillID);
        s.Rows[r - 1].Coach = r % 2 ? QStringLiteral("All Coaches") : QStringLiteral("Coach 17");
    }
    s.Rows[4].Description = QStringLiteral("Talk about spacing and width.");

    const auto save = Time(runs, [&](int) { SavePracticeSession(s); });

    std::array<bool, 7> days{};
    days[1] = days[4] = true;  // Monday and Thursday
    QList<double> recur;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const RecurrenceResult r =
            RepeatPracticeSession(team, s.PracticeID, s.PracticeDate, 2, days);
        recur << t.nsecsElapsed() / 1e6;
        // Deleted after the time is taken, so each run finds the calendar as the first one did and
        // the clean-up is not measured.
        for (qint32 copy : r.copies) DeletePracticeSession(team, copy);
    }

    // Six drills with their diagrams: page one with the agenda and three,
    // page two with three.
    PracticeSession six = s;
    ClearPracticeList(six);
    SetPracticeTime(six);
    // Steps of three pick the entries 3, 6 and so on to 18, all different in a book of more than
    // 18 drills.
    for (int r = 1; r <= 6; ++r) PlaceDrill(six, r, drills[r * 3 % drills.size()].DrillID);
    const auto print = Time(runs, [&](int) { PrintPracticeAgenda(six, true); });
    if (PreviewWindow* w = PreviewWindow::existing()) w->close();
    QApplication::processEvents();

    return {{"practice: Save, 12 agenda rows", save, 30},
            {"practice: 2-week recurrence on 2 weekdays", recur, 100},
            {"practice: agenda with 6 drills to preview", print, 300}};
}

}  // namespace corvane::bench
