// The printed agenda of a practice session: the rows one below the other in
// the left half of the page, turning to a new page where they run past its
// bottom; then the drills' diagrams, one to a quarter page, first in the
// quarters of the agenda's last page that the agenda leaves free, then four to
// each further page. What it shows is read first (ReadPracticeAgenda), then
// drawn from that value.
#include "practice/agendaprint.h"

#include <QSqlQuery>
#include <algorithm>

#include "foundation/database/dataaccess.h"
#include "foundation/print/printdraw.h"
#include "foundation/print/printframe.h"
#include "foundation/trace.h"
#include "practice/drillprint.h"

namespace corvane {

namespace {

constexpr double LineStep = 200;  // one printed line
constexpr double RowGap = 100;    // below each agenda row

bool drillInBook(qint32 drillId) {
    QSqlQuery& q =
        ExecCached(QStringLiteral("SELECT 1 FROM DrillBook WHERE DrillID = ? LIMIT 1"), {drillId});
    const bool found = q.next();
    q.finish();
    return found;
}

// A drill number the printout draws.
bool printable(qint32 drillId) {
    return drillId > 0 && drillId <= 32767;
}

// Where the printing stands: the line the next text stands on.
struct Cursor {
    double y = 0;
    // Makes room for a line standing on y: on a new page when y lies below
    // the printable box.
    void line() {
        const PrintFrameState& f = PrintFrame;
        if (y > f.PageBottom) {
            NextPage();
            y = f.PageTop + LineStep;
        }
    }
};

}  // namespace

AgendaPrintout ReadPracticeAgenda(const PracticeSession& s) {
    AgendaPrintout a{s.TeamMeeting, s.Rows, {}};
    if (s.TeamMeeting) return a;
    for (int i = 1; i <= s.Rows.size(); ++i) {
        const qint32 id = s.Rows[i - 1].DrillID;
        if (!printable(id)) continue;
        AgendaDrill d;
        d.Row = i;
        d.Drill.DrillID = static_cast<qint16>(id);
        try {
            d.InBook = drillInBook(id);
        } catch (...) {
            d.BookFailure = std::current_exception();
            a.Drills << d;
            break;
        }
        if (d.InBook) d.Drill = ReadDrillPrintout(d.Drill.DrillID);
        a.Drills << d;
    }
    return a;
}

void DrawPracticeAgenda(const AgendaPrintout& a) {
    PrintFrameState& f = PrintFrame;
    f.ColPos = {f.PageLeft, f.PageLeft + 1200, f.PageLeft + 2400, f.PageLeft + 3900,
                f.PageLeft + 5400};
    const double descriptionWidth = f.ColPos[4] - f.ColPos[1];
    PrintAt(QStringLiteral("Agenda"), 10, f.PageMidX / 2, f.PageTop, 1, 0);

    Cursor at{f.PageTop + 600};
    for (int i = 1; i <= a.Rows.size(); ++i) {
        const AgendaRow& r = a.Rows[i - 1];
        const QString first = a.TeamMeeting ? QString::number(i) : AgendaTimeText(r.Time);
        at.line();
        // Each text is cut at its column's end, so none runs into the next.
        PrintInColumn(ClipText(first, f.ColPos[1] - f.ColPos[0] - 60), 0, 0, at.y);
        if (a.TeamMeeting) {
            // A meeting has no coach column: its item takes the whole row,
            // every line of it, wrapped.
            const QStringList item = WrapText(r.Item, descriptionWidth - 60);
            for (int k = 0; k < item.size(); ++k) {
                if (k > 0) {
                    at.y += LineStep;
                    at.line();
                }
                PrintInColumn(item[k], 1, 0, at.y);
            }
        } else {
            PrintInColumn(
                ClipText(r.Item.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')),
                         f.ColPos[3] - f.ColPos[1] - 60),
                1, 0, at.y);
            PrintInColumn(ClipText(r.Coach, f.ColPos[4] - f.ColPos[3] - 30), 3, 0, at.y);
        }
        at.y += LineStep;
        for (const QString& text : WrapText(r.Description, descriptionWidth)) {
            at.line();
            PrintInColumn(text, 1, 0, at.y);
            at.y += LineStep;
        }
        at.y += RowGap;
    }
    if (a.TeamMeeting) return;

    // The quarters of the agenda's last page beside it, and below it when it
    // ends above the middle of the page; then whole pages of four.
    struct Quarter {
        double x, y;
    };
    const Quarter TL{f.PageLeft, f.PageTop}, TR{f.PageMidX, f.PageTop}, BL{f.PageLeft, f.PageMidY},
        BR{f.PageMidX, f.PageMidY};
    // On paper with wide margins the agenda reaches into the right half.
    const bool besideFree = f.ColPos[4] <= f.PageMidX + 100;
    const bool belowFree = at.y <= f.PageMidY;
    QList<Quarter> free;
    if (besideFree) free << TR;
    if (belowFree) free << BL;
    if (besideFree || belowFree) free << BR;
    for (const AgendaDrill& r : a.Drills) {
        if (r.BookFailure) std::rethrow_exception(r.BookFailure);
        if (!r.InBook) continue;
        if (free.isEmpty()) {
            NextPage();
            if (!PrintJobOpen()) return;
            free = {TL, TR, BL, BR};
        }
        const Quarter q = free.takeFirst();
        const PrintedDrill d = DrawDrill(r.Drill, static_cast<float>(q.x), static_cast<float>(q.y));
        if (d.pagesTurned > 0) {
            // Its texts went on onto a new page, in the same half: the other
            // half of that page is free, and the lower quarter of its own half
            // when the texts end above it.
            if (!PrintJobOpen()) return;
            free.clear();
            for (const Quarter& o : {TL, TR, BL, BR})
                if (o.x != q.x || o.y >= d.bottom) free << o;
        } else {
            // A quarter below it that its texts ran into is taken.
            free.removeIf(
                [&](const Quarter& o) { return o.x == q.x && o.y > q.y && o.y < d.bottom; });
        }
    }
}

void PrintPracticeAgenda(const PracticeSession& s, bool lcPreview, QObject* owner) {
    Traced(QStringLiteral("PrintPracticeAgenda"), TraceParams({{"lcPreview", lcPreview}}), [&] {
        if (!SetPrinter(1, owner, lcPreview)) return;
        PrintJobGuard job;
        DrawPracticeAgenda(ReadPracticeAgenda(s));
        job.end();
    });
}

}  // namespace corvane
