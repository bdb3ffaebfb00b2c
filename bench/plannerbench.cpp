#include "plannerbench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include "foundation/database/dataaccess.h"
#include "practice/drillbook.h"
#include "practice/plannerwindow.h"
#include "practice/practicesession.h"

namespace corvane::bench {

namespace {

// 6:00 PM to 7:30 PM in segments of 10 minutes: nine time rows, three of
// them split, every row with a drill of the book or a teaching moment.
qint32 TwelveRowSession(qint16 teamNo) {
    PracticeSession s = NewPracticeSession(teamNo, QDate(2026, 9, 8));
    s.StartTime = QTime(18, 0);
    s.EndTime = QTime(19, 30);
    s.TimeSegment = 10;
    ClearPracticeList(s);
    SetPracticeTime(s);
    for (int row : {2, 5, 8}) SplitAgendaRow(s, row);
    const QList<DrillListEntry> drills = ListDrills(0);
    for (int r = 1; r <= s.Rows.size(); ++r) {
        if (r == 4) {
            PlaceDrill(s, r, TeachingMomentID);
            s.Rows[r - 1].Description = QStringLiteral("Heads up before the ball arrives.");
        } else if (!drills.isEmpty()) {
            PlaceDrill(s, r, drills[(r * 7) % drills.size()].DrillID);
        }
        s.Rows[r - 1].Coach = QStringLiteral("All Coaches");
    }
    SavePracticeSession(s);
    return s.PracticeID;
}

}  // namespace

QList<PlannerTiming> TimePlanner(int runs, qint16 teamNo) {
    const qint32 id = TwelveRowSession(teamNo);
    const PracticeRequest request{
        teamNo, QDate(2026, 9, 8), QStringLiteral("T%1P%2").arg(teamNo).arg(id), {}};
    auto once = [&] {
        PlannerWindow* w = PlannerWindow::Open(request);
        if (w) w->repaint();
        QApplication::processEvents();
        delete w;
    };
    once();  // the first window builds what Qt keeps for the later ones
    const auto open = Time(runs, [&](int) { once(); });
    return {{QStringLiteral("planner: open a 90-min session of 12 rows"), open, 40}};
}

}  // namespace corvane::bench
