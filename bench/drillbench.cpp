/*
 * Times five uses of the drill book on the live dialog and the print code, and returns each set of
 * samples with its target. One dialog stays open for both the switching and the drag, so the drag
 * works on whichever drill was selected last. The long drill is stored only for its own
 * measurement and deleted straight after it.
 */
#include "drillbench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include "foundation/database/dataaccess.h"
#include "foundation/database/drillbookcopy.h"
#include "foundation/print/previewwindow.h"
#include "foundation/print/printframe.h"
#include "practice/drillfieldwidget.h"
#include "practice/drillmaintdialog.h"
#include "practice/drillprint.h"

namespace corvane::bench {

QList<DrillTiming> TimeDrillBook(int runs, const QString& baseDrillBook) {
    QSqlQuery n = Exec(QStringLiteral("SELECT count(*) FROM DrillBook"));
    if (n.next() && n.value(0).toInt() == 0)
        CopyDrillBook(baseDrillBook, DbConnection(), DrillCopy::Everything);

    // The dialog is local to the lambda, so its destruction counts in the sample too.
    const auto open = Time(runs, [](int) {
        DrillMaintDialog d;
        d.show();
        QApplication::processEvents();
    });

    DrillMaintDialog dlg;
    dlg.show();
    QApplication::processEvents();
    // Calling the timer's handler directly loads the drill without waiting for the timer, and
    // repaint() paints at once, so the drawing falls inside the sample.
    auto select = [&](qint32 id) {
        dlg.DrillList->setCurrentIndex(dlg.DrillList->findData(id));
        dlg.DrillSwitchTmr_Timer();
        dlg.PracticeField->repaint();
    };
    // The two busiest drills of the base book.
    const auto switching = Time(runs, [&](int i) { select(i % 2 ? 240 : 260); });

    // The runs above end on 240 or 260 depending on their number (10 runs end on 240), so the
    // drill is fixed here.
    select(260);
    DrillFieldEditor& e = dlg.field();
    // One drag stays open across all the samples; each call moves it on, from (500, 400) to (560,
    // 430) and so forth, so no two frames are alike.
    e.beginFigureMove(1);
    const auto drag = Time(runs * 4, [&](int i) {
        e.dragTo(QPointF(500 + 60 * i, 400 + 30 * i), true);
        dlg.PracticeField->repaint();
    });
    e.cancelDrag();

    const auto print = Time(runs, [](int) {
        SetPrinter(1, nullptr, true);
        PrintDrill(260, PrintFrame.PageLeft, PrintFrame.PageTop);
        EndPrintJob();
    });

    // A drill whose procedure is 20,000 characters of ordinary words: its
    // texts go on over several pages.
    QSqlQuery top = Exec(QStringLiteral("SELECT COALESCE(MAX(DrillID), 0) + 1 FROM DrillBook"));
    // One above the highest number in use cannot clash with a stored drill; an empty table gives
    // 1.
    const qint16 longId = static_cast<qint16>(top.next() ? top.value(0).toInt() : 30000);
    QString procedure;
    for (int i = 1; procedure.size() < 20000; ++i)
        procedure += QStringLiteral("Pass %1 to the winger and move into space, ").arg(i);
    // The loop stops at the first length of 20,000 or more, so the surplus is cut.
    procedure.truncate(20000);
    Exec(QStringLiteral("INSERT INTO DrillBook (DrillID, DrillName, Description, Explanation, "
                        "Development, DrillType) VALUES (?, 'Long Procedure', 'Passing.', ?, "
                        "'Timing.', 0)"),
         {longId, procedure});
    const auto printLong = Time(runs, [&](int) {
        SetPrinter(1, nullptr, true);
        PrintDrill(longId, PrintFrame.PageLeft, PrintFrame.PageTop);
        EndPrintJob();
    });
    Exec(QStringLiteral("DELETE FROM DrillBook WHERE DrillID = ?"), {longId});
    if (PreviewWindow* w = PreviewWindow::existing()) w->close();

    return {{"drill book window on the base book", open, 40},
            {"switching between two drills", switching, 40},
            {"redrawing the drill field in a drag", drag, 8},
            {"one drill printed to preview", print, 100},
            {"20,000-character drill to preview", printLong, 200}};
}

}  // namespace corvane::bench
