#pragma once
// A three-page job drawn through the print frame, as a printout would draw it:
// titles, a table, wrapped text. Each page names itself.
#include <pwd.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMarginsF>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include "foundation/print/printdraw.h"
#include "foundation/print/printersurface.h"
#include "foundation/print/printframe.h"

namespace printtest {

inline const QStringList PageTitles{"Roster of the Falcons", "Season Schedule",
                                    "Coach Notes for Saturday"};

inline bool DrawSampleJob(bool preview, int pages = 3, qint16 orientation = 1) {
    using namespace corvane;
    if (!SetPrinter(orientation, nullptr, preview)) return false;
    PrintFrameState& f = PrintFrame;
    for (int n = 1; n <= pages; ++n) {
        if (n > 1) NextPage();
        const QString title = PageTitles.value(n - 1, QStringLiteral("Extra Page %1").arg(n));
        PrintAt(title, 16, f.PageMidX, f.PageTop + 200, 1, 2);
        f.ColPos = {f.PageLeft + 200, f.PageLeft + 3000, f.PageLeft + 6000, f.PageLeft + 8000};
        double y = f.PageTop + 1200;
        PrintAt(QStringLiteral("Player"), 10, f.PageLeft + 230, y - 260, 0, 4);
        for (int row = 1; row <= 4; ++row) {
            y += 300;
            PrintInColumn(QStringLiteral("Player %1-%2").arg(n).arg(row), 0, 0, y);
            PrintInColumn(row * 10 + n, 1, 1, y);
            PrintInColumn(QStringLiteral("%1 goals").arg(row), 2, 2, y);
            DrawTableLines(true, 0, y, 3, 0);
        }
        DrawTableLines(false, 0, f.PageTop + 1200, 3, 1200);
        MultiLinePrint(
            QStringLiteral("Page %1 of the sample: a long remark that wraps over several "
                           "lines of the page, to show where the words break.\r\n"
                           "Second paragraph.")
                .arg(n),
            3000, f.PageLeft + 200, y + 400, 200);
        PrintAt(QStringLiteral("Page %1").arg(n), 8, f.PageRight - 200, f.PageBottom - 300, 2);
    }
    EndPrintJob();
    return true;
}

// The paper the geometry tests assume, whatever the default printer has:
// US Letter, portrait, quarter-inch (18 pt) margins.
inline void UseLetterPaper(corvane::QtPrintBackend& backend) {
    backend.printer().setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                                QMarginsF(18, 18, 18, 18), QPageLayout::Point));
}

// The private CUPS server of the print tests (printqueue.sh), when this run
// has one: its folder, else empty.
inline QString PrintQueueDir() {
    const QString dir = qEnvironmentVariable("CORVANE_TEST_PRINT_QUEUE");
    if (dir.isEmpty() || !QFile::exists(dir + QStringLiteral("/ready"))) return {};
    return dir;
}

// Waits until the queue has no job left and answers the PDF file that
// cups-pdf wrote for a job titled title (in ~/PDF of the user who printed),
// or empty after 60 seconds.
inline QString WaitForQueuePdf(const QString& title) {
    const passwd* pw = getpwuid(getuid());
    const QDir out(QString::fromLocal8Bit(pw ? pw->pw_dir : "/root") + QStringLiteral("/PDF"));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
        lpstat.waitForFinished(10000);
        const bool idle = lpstat.readAllStandardOutput().trimmed().isEmpty();
        const QStringList files = out.entryList({title + QStringLiteral("*.pdf")}, QDir::Files);
        if (idle && !files.isEmpty()) return out.filePath(files.first());
        QThread::msleep(200);
    }
    return {};
}

// pdftotext of one page of a PDF file.
inline QString PdfPageText(const QString& pdf, int page) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A line of pdfinfo, e.g. "Pages" or "Page size".
inline QString PdfInfo(const QString& pdf, const QString& key) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(key + ':')) return line.mid(key.length() + 1).trimmed();
    return {};
}

}  // namespace printtest
