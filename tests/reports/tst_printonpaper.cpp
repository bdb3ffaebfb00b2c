// Printouts on paper: where they stand on the sheet (as in the preview,
// centred on the printable area, on any paper), a printer that fails while
// turning a page (reported once, and the printout stops), and a printer
// queue that rejects the job (the coach is told).
#include <pwd.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "chosen.h"
#include "fixture.h"
#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/print/previewwindow.h"
#include "foundation/print/printdraw.h"
#include "game/lineupsheet.h"
#include "messages/printmessage.h"
#include "pdfprinting.h"
#include "players/playernotesprint.h"
#include "practice/agendaprint.h"
#include "practice/practicesession.h"
#include "reports/reports.h"
#include "reports/statsheet.h"
#include "samplejob.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

namespace {

const QDate Wednesday(2026, 9, 9);

// One word of a PDF page with its box in points (y downward).
struct Word {
    QString text;
    QRectF box;
};

QList<Word> PdfWords(const QString& pdf, int page) {
    QProcess p;
    p.start("pdftotext",
            {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<Word> words;
    for (auto m = re.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        const double x0 = w.captured(1).toDouble(), y0 = w.captured(2).toDouble();
        const double x1 = w.captured(3).toDouble(), y1 = w.captured(4).toDouble();
        QString text = w.captured(5);
        text.replace("&amp;", "&")
            .replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&quot;", "\"");
        words.append({text, QRectF(QPointF(x0, y0), QPointF(x1, y1))});
    }
    return words;
}

// The box of the words of text standing together on one line (the first
// such line from the top, or from the bottom when last).
QRectF Phrase(const QList<Word>& words, const QString& text, bool last = false) {
    const QStringList parts = text.split(' ', Qt::SkipEmptyParts);
    QRectF found;
    for (int i = 0; i + parts.size() <= words.size(); ++i) {
        bool all = true;
        for (int k = 0; k < parts.size() && all; ++k)
            all = words[i + k].text == parts[k] &&
                  qAbs(words[i + k].box.top() - words[i].box.top()) < 1;
        if (!all) continue;
        QRectF box = words[i].box;
        for (int k = 1; k < parts.size(); ++k) box |= words[i + k].box;
        if (found.isNull() || (last && box.top() > found.top()) ||
            (!last && box.top() < found.top()))
            found = box;
    }
    return found;
}

// Paper for the printouts: its size and the printable area inside it, in points.
struct Paper {
    QPageSize size;
    QMarginsF margins;  // left, top, right, bottom
    QRectF printable() const {
        const QSizeF s = size.size(QPageSize::Point);
        return QRectF(QPointF(margins.left(), margins.top()),
                      QPointF(s.width() - margins.right(), s.height() - margins.bottom()));
    }
};

QString Describe(const QRectF& r) {
    return QString("(%1, %2)-(%3, %4)")
        .arg(r.left(), 0, 'f', 1)
        .arg(r.top(), 0, 'f', 1)
        .arg(r.right(), 0, 'f', 1)
        .arg(r.bottom(), 0, 'f', 1);
}

int ErrorBoxes(const ScriptedPrompts& prompts) {
    int n = 0;
    for (const auto& a : prompts.asked)
        if (a.title == "Error") ++n;
    return n;
}

// The CUPS tools answer in the C locale, so their words can be looked for in
// every locale the suite runs in.
QString RunCups(const QString& program, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C");
    env.insert("LANG", "C");
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

}  // namespace

class TstPrintOnPaper : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ScopedScriptedPrompts> asked;
    qint16 chosenPlayer = 0;  // the player chosen in the main window; 0 is none

    OpenedFor game3() const {
        OpenedFor on = test::Chosen(1, 3, chosenPlayer);
        on.Team.Periods = 4;
        on.Team.NumberOfPlayers = 8;
        on.OpponentNo = 2;
        return on;
    }
    void notes(int playerNo, int items) {
        for (int i = 1; i <= items; ++i)
            Fixture::row("PlayerNotes", {{"TeamNo", 1},
                                         {"PlayerNo", playerNo},
                                         {"Priority", i},
                                         {"Note", QString("Keep the ball close, item %1").arg(i)},
                                         {"Checked", i % 2}});
    }
    void manyPlayers(int upTo) {
        for (int p = 7; p <= upTo; ++p)
            Fixture::player(1, p, QString("Player%1").arg(p), QString("Kid%1").arg(p));
    }

    // The printout a row names, on the printer.
    void print(const QString& which) {
        const NotesJob job{1, QStringLiteral("Hawks Autumnseason"), nullptr};
        if (which == "notes") {
            FilePrintNotesSub(job, false);
        } else if (which == "one player's notes") {
            PrintPlayerNotes(job, 1, false);
        } else if (which == "statistics sheet") {
            PrintStatSheet(game3(), false, nullptr);
        } else if (which == "line-up sheet") {
            GamePrintSetupSub(game3(), false, nullptr);
        } else if (which == "player statistics") {
            // With a player chosen, only that one; else all of them.
            asked->answer(chosenPlayer > 0 ? MsgAnswer::No : MsgAnswer::Yes);
            FilePrintPlayerSub(game3(), false, nullptr, QStringLiteral("Hawks Autumnseason"),
                               nullptr);
        } else if (which == "official roster") {
            PrintOfficialRoster(game3(), false, nullptr);
        } else if (which == "note") {
            Fixture::row("TeamNotes",
                         {{"TeamNo", 1},
                          {"Subject", "Long note"},
                          {"Note", QStringList(120, "A line of the coach's note.").join("\r\n")},
                          {"DateWritten", "2026-09-01 18:00:00"},
                          {"IsEmail", false}});
            const qint16 id =
                qint16(GetDBValue("TeamNotes", {{"Subject", "Long note"}}, "NoteID").toInt());
            PrintMessage(1, id);
        } else if (which == "agenda") {
            for (int i = 1; i <= 4; ++i) Fixture::drill(1000 + i, QString("Drill %1").arg(i));
            PracticeSession s = NewPracticeSession(1, Wednesday);
            for (int i = 1; i <= 4; ++i) PlaceDrill(s, i, 1000 + i);
            PrintPracticeAgenda(s, false);
        } else {
            QFAIL(qPrintable("no printout " + which));
        }
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        chosenPlayer = 0;
        PrintFrame = PrintFrameState{};
        db = std::make_unique<test::TestDatabase>();
        asked = std::make_unique<ScopedScriptedPrompts>();
        Fixture::standard();
        for (int p : {1, 2, 3, 4}) Fixture::stat(1, 3, p, {{"QtrAvailable", "1;1;1;1"}});
    }
    void cleanup() {
        if (PreviewWindow* w = PreviewWindow::existing()) w->close();
        QApplication::processEvents();
        SetPrintBackend(nullptr);
        asked.reset();
        db.reset();
    }

    // A printer that fails while turning to a new page: the job is dropped,
    // the coach is told once, and the printout stops there (no box for
    // each later line it would have drawn), whichever printout it is.
    void failedPageTurnIsReportedOnce_data() {
        QTest::addColumn<QString>("printout");
        for (const char* p : {"player statistics", "official roster", "notes", "one player's notes",
                              "note", "line-up sheet", "agenda"})
            QTest::newRow(p) << QString(p);
    }
    void failedPageTurnIsReportedOnce() {
        QFETCH(QString, printout);
        manyPlayers(20);  // the roster needs a second page
        for (int p = 1; p <= 4; ++p) notes(p, 14);
        notes(1, 40);
        test::PdfPrinting printing(test::TestDir() + "/failed.pdf");
        {
            test::FailingPrinter failing(printing.backend, test::FailingPrinter::At::NewSheet);
            print(printout);
        }
        QCOMPARE(ErrorBoxes(*asked), 1);
        QVERIFY(asked->lastText().contains("NextPage"));
        QVERIFY(asked->lastText().contains("out of paper"));
        QVERIFY2(!QFile::exists(printing.pdf) || test::PdfPages(printing.pdf) == 0,
                 "a half-printed job came out");
        if (printout == "note")  // not printed, so not marked sent
            QVERIFY(GetDBValue("TeamNotes", {{"Subject", "Long note"}}, "DateSent").isNull());

        // The next job prints whole, with no further box.
        asked->clear();
        SetPrintBackend(&printing.backend);
        QFile::remove(printing.pdf);
        if (printout == "note") Exec("DELETE FROM TeamNotes");
        if (printout == "agenda") Exec("DELETE FROM DrillBook WHERE DrillID > 1000");
        print(printout);
        QCOMPARE(ErrorBoxes(*asked), 0);
        QVERIFY(test::PdfPages(printing.pdf) >= 2);
    }

    // On paper each printout stands where the preview shows it: the title
    // centred on the printable area at its top, the footer on its lower
    // edge from its left to its right end, on paper whose margins differ
    // side to side as well as on even ones.
    void placedOnThePrintableArea_data() {
        QTest::addColumn<QString>("paperName");
        QTest::addColumn<QString>("printout");
        for (const char* paper : {"Letter", "A4"})
            for (const char* p :
                 {"notes", "statistics sheet", "line-up sheet", "player statistics"})
                QTest::newRow(qPrintable(QString(paper) + ", " + p))
                    << QString(paper) << QString(p);
    }
    void placedOnThePrintableArea() {
        const ScopedToday today(QDate(2025, 11, 4));
        QFETCH(QString, paperName);
        QFETCH(QString, printout);
        // Letter with even quarter-inch margins; A4 with margins that differ
        // on every side.
        const Paper paper = paperName == "Letter"
                                ? Paper{QPageSize(QPageSize::Letter), QMarginsF(18, 18, 18, 18)}
                                : Paper{QPageSize(QPageSize::A4), QMarginsF(12, 14, 40, 30)};
        notes(1, 3);
        Exec(
            "UPDATE Player SET PlayerLastName = 'Haddad-Montgomery', PlayerFirstName = "
            "'Yasmir' WHERE TeamNo = 1 AND PlayerNo = 2");
        test::PdfPrinting printing(test::TestDir() + "/placed.pdf");
        printing.backend.printer().setPageLayout(
            QPageLayout(paper.size, QPageLayout::Portrait, paper.margins, QPageLayout::Point));
        if (printout == "player statistics") chosenPlayer = 1;  // his page alone
        print(printout);
        QCOMPARE(ErrorBoxes(*asked), 0);
        const QRectF area = paper.printable();
        const QString shot =
            test::ShotsDir("paper") +
            QString(QTest::currentDataTag()).replace(QRegularExpression("\\W+"), "-");

        QString title, right;
        if (printout == "notes") {
            title = "Notes for Hawks Autumnseason";
            right = "Hawks Autumnseason";
        } else if (printout == "player statistics") {
            title = "Statistics for Smith, John";
            right = "Hawks Autumnseason";
        } else {
            title = printout == "line-up sheet" ? QString() : QString("Stats for Lions");
            right = "Lions";
        }
        const QString date = QLocale::system().toString(
            printout == "notes" || printout == "player statistics" ? QDate(2025, 11, 4)
                                                                   : QDate(2026, 9, 19),
            QLocale::LongFormat);
        const int pages = printout == "line-up sheet" ? 2 : 1;
        for (int page = 1; page <= pages; ++page) {
            test::PdfPageImage(printing.pdf, page, shot + "-" + QString::number(page));
            const QList<Word> words = PdfWords(printing.pdf, page);
            QVERIFY2(!words.isEmpty(), "no text on the page");
            // Nothing runs off the printable area.
            for (const Word& w : words)
                QVERIFY2(w.box.left() >= area.left() - 1 && w.box.right() <= area.right() + 1 &&
                             w.box.top() >= area.top() - 1 && w.box.bottom() <= area.bottom() + 1,
                         qPrintable(QString("page %1: \"%2\" at %3, printable %4")
                                        .arg(page)
                                        .arg(w.text, Describe(w.box), Describe(area))));
            const QRectF left = Phrase(words, date, true);
            const QRectF end = Phrase(words, right, true);
            QVERIFY2(!left.isNull(), qPrintable("no date footer on page " + QString::number(page)));
            QVERIFY2(!end.isNull(), qPrintable("no right footer on page " + QString::number(page)));
            const QString where = "footer " + Describe(left) + " .. " + Describe(end) +
                                  ", printable " + Describe(area);
            // The footer starts at the left edge and ends at the right edge of
            // the printable area, and stands on its lower edge.
            QVERIFY2(qAbs(left.left() - area.left()) < 2, qPrintable(where));
            QVERIFY2(qAbs(end.right() - area.right()) < 2, qPrintable(where));
            QVERIFY2(end.bottom() <= area.bottom() + 0.5 && end.bottom() > area.bottom() - 6,
                     qPrintable(where));
            QVERIFY2(qAbs(left.bottom() - end.bottom()) < 1, qPrintable(where));
            if (!title.isEmpty()) {
                const QRectF t = Phrase(words, title);
                QVERIFY2(!t.isNull(), qPrintable(title));
                const QString at = "title " + Describe(t) + ", printable " + Describe(area);
                QVERIFY2(qAbs(t.center().x() - area.center().x()) < 1.5, qPrintable(at));
                QVERIFY2(t.top() >= area.top() - 0.5 && t.top() < area.top() + 8, qPrintable(at));
            }
        }
        if (printout == "statistics sheet") {
            // The table is centred too: its columns run 5130 twips (256.5
            // points) either side of the middle, the first heading centred
            // in the first column (63 points wide), "Assists" in the last
            // (90 points).
            const QList<Word> words = PdfWords(printing.pdf, 1);
            const QRectF first = Phrase(words, "Plyr No.");
            const QRectF last = Phrase(words, "Assists");
            const double mid = area.center().x();
            const QString at = "Plyr No. " + Describe(first) + ", Assists " + Describe(last) +
                               ", printable " + Describe(area);
            QVERIFY2(qAbs(first.center().x() - (mid - 256.5 + 31.5)) < 1.5, qPrintable(at));
            QVERIFY2(qAbs(last.center().x() - (mid + 256.5 - 45)) < 1.5, qPrintable(at));
        }
        if (printout == "line-up sheet") {
            // Page 2: a long name stays in its column, clear of the periods.
            const QList<Word> words = PdfWords(printing.pdf, 2);
            const QRectF prd1 = Phrase(words, "Prd1");
            const QRectF name = Phrase(words, "Haddad-Montgomery, Yasmir");
            QVERIFY2(!name.isNull(), "the long name is not on page 2");
            QVERIFY2(name.right() < prd1.left() - 2,
                     qPrintable("name " + Describe(name) + ", Prd1 " + Describe(prd1)));
        }
    }

    // Through the real queue (cups-pdf, A4): the footer of the notes, both
    // sheets and the player statistics on the printable area of the paper
    // the queue prints on.
    void placedThroughTheQueue_data() {
        QTest::addColumn<QString>("printout");
        for (const char* p : {"notes", "statistics sheet", "line-up sheet"})
            QTest::newRow(p) << QString(p);
    }
    void placedThroughTheQueue() {
        QFETCH(QString, printout);
        if (printtest::PrintQueueDir().isEmpty())
            QSKIP("no CUPS queue in this run (printqueue.sh needs root and cups-pdf)");
        notes(1, 3);
        QtPrintBackend real;
        SetPrintBackend(&real);
        const QString title = QString("corvane-placed-%1-%2")
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(QString(printout).replace(' ', '-'));
        QRectF area;
        QSizeF sheet;
        real.printerDialog = [&](QPrinter& printer, QWidget*) {
            printer.setDocName(title);
            const QPageLayout l = printer.pageLayout();
            area = l.paintRect(QPageLayout::Point);
            sheet = l.fullRectPoints().size();
            return printer.outputFormat() == QPrinter::NativeFormat;
        };
        print(printout);
        SetPrintBackend(nullptr);
        QCOMPARE(ErrorBoxes(*asked), 0);
        const QString out = printtest::WaitForQueuePdf(title);
        QVERIFY2(!out.isEmpty(), "cups-pdf wrote no file");
        QFile::copy(out, test::ShotsDir("paper") + title + ".pdf");
        const QString size = printtest::PdfInfo(out, "Page size");
        QVERIFY2(size.contains("A4"), qPrintable(size));
        const QString right = printout == "notes" ? "Hawks Autumnseason" : "Lions";
        for (int page = 1; page <= (printout == "line-up sheet" ? 2 : 1); ++page) {
            const QList<Word> words = PdfWords(out, page);
            const QRectF end = Phrase(words, right, true);
            QVERIFY2(!end.isNull(), qPrintable("no right footer on page " + QString::number(page)));
            const QString where = "footer " + Describe(end) + ", printable " + Describe(area) +
                                  " of " + QString::number(sheet.width());
            QVERIFY2(qAbs(end.right() - area.right()) < 2, qPrintable(where));
            QVERIFY2(end.bottom() <= area.bottom() + 0.5 && end.bottom() > area.bottom() - 6,
                     qPrintable(where));
            if (printout != "line-up sheet") {
                const QRectF t = Phrase(words, printout == "notes" ? "Notes for Hawks Autumnseason"
                                                                   : "Stats for Lions");
                QVERIFY2(qAbs(t.center().x() - area.center().x()) < 1.5,
                         qPrintable("title " + Describe(t) + ", printable " + Describe(area)));
            }
        }
        QFile::remove(out);
    }

    // A queue on A4 whose printable area is uneven (left 14, top 12, right
    // 22, bottom 54 points of the portrait sheet): every printout, portrait
    // or landscape, stays inside that area of the sheet that comes out,
    // however the queue turns a landscape page onto it.
    void unevenQueueMargins_data() {
        QTest::addColumn<QString>("printout");
        QTest::newRow("official roster, landscape") << "official roster";
        QTest::newRow("statistics sheet, portrait") << "statistics sheet";
        QTest::newRow("line-up sheet, portrait") << "line-up sheet";
    }
    void unevenQueueMargins() {
        QFETCH(QString, printout);
        if (printtest::PrintQueueDir().isEmpty())
            QSKIP("no CUPS queue in this run (printqueue.sh needs root and cups-pdf)");
        const QRectF area(QPointF(14, 12), QPointF(595 - 22, 842 - 54));
        QFile source("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        QVERIFY(source.open(QIODevice::ReadOnly));
        QString ppd = QString::fromLatin1(source.readAll());
        const QString full = "*ImageableArea A4/A4: \"0 0 595 842\"";
        QVERIFY(ppd.contains(full));
        ppd.replace(full, "*ImageableArea A4/A4: \"14 54 573 830\"");
        const QString ppdPath = test::TestDir() + "/uneven.ppd";
        QFile out(ppdPath);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(ppd.toLatin1());
        out.close();
        const QString queue = QString("Uneven%1").arg(QCoreApplication::applicationPid());
        const QString added = RunCups(
            "lpadmin", {"-p", queue, "-v", "cups-pdf:/", "-E", "-P", ppdPath, "-o", "PageSize=A4",
                        "-o", "media=A4", "-o", "pdftops-renderer-default=pdftocairo"});
        struct Remove {
            QString queue;
            ~Remove() { RunCups("lpadmin", {"-x", queue}); }
        } remove{queue};
        QVERIFY2(RunCups("lpstat", {"-a", queue}).contains("accepting"), qPrintable(added));

        manyPlayers(8);
        Exec(
            "UPDATE Player SET PlayerLastName = 'Haddad-Montgomery', PlayerFirstName = "
            "'Yasmir', Address = '1200 Riverside Avenue North' WHERE TeamNo = 1 AND PlayerNo = 2");
        QtPrintBackend real;
        SetPrintBackend(&real);
        const QString title = QString("corvane-uneven-%1-%2")
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(QString(printout).replace(' ', '-'));
        real.printerDialog = [&](QPrinter& printer, QWidget*) {
            printer.setPrinterName(queue);
            printer.setDocName(title);
            return printer.outputFormat() == QPrinter::NativeFormat;
        };
        print(printout);
        SetPrintBackend(nullptr);
        QCOMPARE(ErrorBoxes(*asked), 0);
        const QString pdf = printtest::WaitForQueuePdf(title);
        QVERIFY2(!pdf.isEmpty(), "cups-pdf wrote no file");
        QFile::copy(pdf, test::ShotsDir("paper") + title + ".pdf");
        const QString size = printtest::PdfInfo(pdf, "Page size");
        QVERIFY2(size.startsWith("595"), qPrintable(size));  // the portrait sheet
        const int pages = printtest::PdfInfo(pdf, "Pages").toInt();
        QVERIFY(pages >= 1);
        for (int page = 1; page <= pages; ++page) {
            test::PdfPageImage(pdf, page,
                               test::ShotsDir("paper") + title + "-" + QString::number(page));
            const QList<Word> words = PdfWords(pdf, page);
            QVERIFY2(!words.isEmpty(), "no text on the page");
            QRectF ink;
            for (const Word& w : words) {
                ink |= w.box;
                QVERIFY2(w.box.left() >= area.left() - 1 && w.box.right() <= area.right() + 1 &&
                             w.box.top() >= area.top() - 1 && w.box.bottom() <= area.bottom() + 1,
                         qPrintable(QString("page %1: \"%2\" at %3, printable %4")
                                        .arg(page)
                                        .arg(w.text, Describe(w.box), Describe(area))));
            }
            // The roster's line numbers stand on the left edge of its
            // printable area: the sheet's lower edge of it, not a band below.
            if (printout == "official roster")
                QVERIFY2(qAbs(ink.bottom() - area.bottom()) < 3,
                         qPrintable("text " + Describe(ink) + ", printable " + Describe(area)));
        }
        QFile::remove(pdf);
    }

    // A stopped queue (cupsdisable) takes the job and keeps it: the coach is
    // told that the printer is stopped and the job waits; started again, the
    // queue prints it.
    void stoppedQueueIsReported() {
        if (printtest::PrintQueueDir().isEmpty())
            QSKIP("no CUPS queue in this run (printqueue.sh needs root and cups-pdf)");
        const QString queue = QString("Stopped%1").arg(QCoreApplication::applicationPid());
        QString out =
            RunCups("lpadmin", {"-p", queue, "-v", "cups-pdf:/", "-E", "-P",
                                "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd", "-o", "PageSize=A4",
                                "-o", "pdftops-renderer-default=pdftocairo"});
        struct Remove {
            QString queue;
            ~Remove() {
                RunCups("cancel", {"-a", queue});
                RunCups("lpadmin", {"-x", queue});
            }
        } remove{queue};
        out += RunCups("cupsdisable", {"-r", "Toner being replaced", queue});
        QVERIFY2(RunCups("lpstat", {"-p", queue}).contains("disabled"), qPrintable(out));

        QtPrintBackend real;
        SetPrintBackend(&real);
        const QString title = QString("corvane-stopped-%1").arg(QCoreApplication::applicationPid());
        real.printerDialog = [&](QPrinter& printer, QWidget*) {
            printer.setPrinterName(queue);
            printer.setDocName(title);
            return printer.outputFormat() == QPrinter::NativeFormat;
        };
        PrintStatSheet(game3(), false, nullptr);
        QCOMPARE(ErrorBoxes(*asked), 0);
        QCOMPARE(asked->asked.size(), 1);
        const QString said = asked->lastText();
        QCOMPARE(asked->lastTitle(), QString("Printer Stopped"));
        QVERIFY2(said.contains(queue) && said.contains("is stopped") && said.contains("waiting"),
                 qPrintable(said));
        QVERIFY2(said.contains("Toner being replaced"), qPrintable(said));
        QVERIFY2(RunCups("lpstat", {"-o", queue}).contains(queue), "the job is not in the queue");

        // Started again: the waiting job prints.
        RunCups("cupsenable", {queue});
        const QString pdf = printtest::WaitForQueuePdf(title);
        QVERIFY2(!pdf.isEmpty(), "the job did not print when the queue was started");
        QFile::remove(pdf);

        // A running queue says nothing.
        asked->clear();
        PrintStatSheet(game3(), false, nullptr);
        QVERIFY2(asked->asked.isEmpty(), qPrintable(asked->lastText()));
        const QString again = printtest::WaitForQueuePdf(title);
        QVERIFY(!again.isEmpty());
        QFile::remove(again);
        SetPrintBackend(nullptr);
    }

    // A queue that rejects jobs (cupsreject): the coach is told, once, that
    // nothing was printed; the same queue accepting again prints.
    void rejectingQueueIsReported() {
        const QString dir = printtest::PrintQueueDir();
        if (dir.isEmpty())
            QSKIP("no CUPS queue in this run (printqueue.sh needs root and cups-pdf)");
        const QString queue = QString("Refusing%1").arg(QCoreApplication::applicationPid());
        QString out =
            RunCups("lpadmin", {"-p", queue, "-v", "cups-pdf:/", "-E", "-P",
                                "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd", "-o", "PageSize=A4",
                                "-o", "pdftops-renderer-default=pdftocairo"});
        struct Remove {
            QString queue;
            ~Remove() { RunCups("lpadmin", {"-x", queue}); }
        } remove{queue};
        out += RunCups("cupsreject", {"-r", "Paper jam being cleared", queue});
        QVERIFY2(RunCups("lpstat", {"-a", queue}).contains("not accepting"), qPrintable(out));

        QtPrintBackend real;
        SetPrintBackend(&real);
        const QString title =
            QString("corvane-rejected-%1").arg(QCoreApplication::applicationPid());
        real.printerDialog = [&](QPrinter& printer, QWidget*) {
            printer.setPrinterName(queue);
            printer.setDocName(title);
            return printer.outputFormat() == QPrinter::NativeFormat;
        };
        PrintStatSheet(game3(), false, nullptr);
        QCOMPARE(ErrorBoxes(*asked), 1);
        QVERIFY2(asked->lastText().contains(queue), qPrintable(asked->lastText()));
        QVERIFY2(asked->lastText().contains("Nothing was printed"), qPrintable(asked->lastText()));

        // Accepting again: printed, and nothing said.
        asked->clear();
        RunCups("cupsaccept", {queue});
        PrintStatSheet(game3(), false, nullptr);
        QCOMPARE(ErrorBoxes(*asked), 0);
        const QString pdf = printtest::WaitForQueuePdf(title);
        QVERIFY2(!pdf.isEmpty(), "the accepting queue printed nothing");
        QFile::remove(pdf);

        // A queue that goes away while the job is drawn: CUPS refuses the
        // job it is sent, and the job's end says so.
        QVERIFY(SetPrinter(1, nullptr, false));
        PrintAt("Half a sheet", 12, PrintFrame.PageLeft, PrintFrame.PageTop, 0);
        RunCups("lpadmin", {"-x", queue});
        try {
            EndPrintJob();
            QFAIL("the end of a job that no queue took raised nothing");
        } catch (const CvError& e) {
            QVERIFY2(e.description().contains("did not take the print job") &&
                         e.description().contains("Nothing was printed"),
                     qPrintable(e.description()));
        }
    }
};

QTEST_MAIN(TstPrintOnPaper)
#include "tst_printonpaper.moc"
