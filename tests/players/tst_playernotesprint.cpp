// The player notes printout: one player from the editor and a whole team
// from the main window's command, printed to PDF and read back, in preview,
// with page breaks, with nothing to print, and once through a real printer
// queue (CUPS with cups-pdf).
#include <signal.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QTest>
#include <cmath>

#include "app/registrations.h"
#include "chosen.h"
#include "commands/commandregistry.h"
#include "fixture.h"
#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "foundation/print/previewwindow.h"
#include "foundation/print/printersurface.h"
#include "foundation/print/printframe.h"
#include "pdfprinting.h"
#include "players/playernotesprint.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;
using test::PdfPages;
using test::PdfText;

namespace {

QString run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(30000);
    if (exitCode) *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

void note(int team, int player, int id, const QString& text, int priority, bool checked = false) {
    Fixture::row("PlayerNotes", {{"TeamNo", team},
                                 {"PlayerNo", player},
                                 {"NoteID", id},
                                 {"Note", text},
                                 {"Priority", priority},
                                 {"Checked", checked}});
}

const QString Node = QStringLiteral("Hawks (U10B-Fall 2026)");

}  // namespace

class TstPlayerNotesPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ScopedScriptedPrompts> asked;
    std::unique_ptr<QtPrintBackend> backend;
    QString pdf;
    int dialogs = 0;

    NotesJob job() const { return NotesJob{1, Node, nullptr}; }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        PrintFrame = PrintFrameState{};
        db = std::make_unique<test::TestDatabase>();
        Fixture::standard();
        asked = std::make_unique<ScopedScriptedPrompts>();
        backend = std::make_unique<QtPrintBackend>();
        SetPrintBackend(backend.get());
        pdf = test::TestDir() + "/notes.pdf";
        QFile::remove(pdf);
        dialogs = 0;
        backend->printerDialog = [this](QPrinter& printer, QWidget*) {
            ++dialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
            return true;
        };
    }
    void cleanup() {
        if (PreviewWindow* w = PreviewWindow::existing()) w->close();
        QApplication::processEvents();
        SetPrintBackend(nullptr);
        backend.reset();
        asked.reset();
        db.reset();
    }

    void onePlayer() {
        const ScopedToday today(QDate(2025, 11, 4));
        note(1, 2, 1, "first touch", 2);
        note(1, 2, 2, "weak foot", 0, true);
        note(1, 2, 3, "heading", 1);
        PrintPlayerNotes(job(), 2, false);
        QCOMPARE(dialogs, 1);
        QCOMPARE(PdfPages(pdf), 1);
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains("Notes for " + Node), qPrintable(text));
        QVERIFY(text.contains("Ana Garcia"));
        QVERIFY(text.contains(QRegularExpression("Priority\\s+Note\\s+Status")));
        // Stored order and numbers; the done item carries its X.
        QVERIFY(text.contains(QRegularExpression("0\\s+weak foot\\s+X")));
        QVERIFY(text.contains(QRegularExpression("1\\s+heading\\s*\\n")));
        QVERIFY(text.indexOf("weak foot") < text.indexOf("heading"));
        QVERIFY(text.indexOf("heading") < text.indexOf("first touch"));
        QVERIFY(text.contains(QLocale::system().toString(QDate(2025, 11, 4), QLocale::LongFormat)));
        QVERIFY(asked->asked.isEmpty());
        QVERIFY(run("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", pdf,
                                 test::ShotsDir("players") + "notes-one"})
                    .isEmpty());
    }

    // The main window's Player > Print > Player Notes, through the opener
    // the players register, on the team the command was chosen for.
    void throughTheCommand() {
        ClearOpeners();
        QVERIFY(!FindOpener(Effect::PrintPlayerNotes));
        RegisterAllCommands();
        QVERIFY(FindOpener(Effect::PlayerEditor));
        QVERIFY(FindOpener(Effect::Roster));
        const Opener* print = FindOpener(Effect::PrintPlayerNotes);
        QVERIFY(print);
        note(2, 1, 1, "throw-ins", 0);
        note(1, 1, 1, "not this team", 0);
        OpenedFor chosen = test::Chosen(2);
        Command command;
        command.effect = Effect::PrintPlayerNotes;
        command.preview = false;
        const OpenedFor selection = chosen;
        chosen = test::Chosen(1);  // the coach clicked elsewhere meanwhile
        (*print)(CommandCall{command, nullptr, selection});
        QCOMPARE(dialogs, 1);
        const QString text = PdfText(pdf);
        QVERIFY(text.contains("Mia Rossi"));
        QVERIFY(text.contains("throw-ins"));
        QVERIFY(!text.contains("not this team"));
        ClearOpeners();
    }

    // A note as long as its column holds wraps inside its row: every word is
    // printed and none runs over the status column.
    void longNoteWraps() {
        QStringList words;
        for (int i = 1; words.join(' ').size() < 240; ++i) words << QString("word%1").arg(i);
        const QString longNote = words.join(' ');
        note(1, 2, 1, longNote, 0, true);
        note(1, 2, 2, "short one", 1);
        PrintPlayerNotes(job(), 2, false);
        const QString text = PdfText(pdf);
        QString plain = text;
        plain.replace(QRegularExpression("\\s+"), " ");
        for (const QString& w : words) QVERIFY2(plain.contains(w + ' '), qPrintable(w));
        // Each printed line ends well before the page's right part, except
        // the heading and footer; the X stays alone in its column.
        QVERIFY(text.contains(QRegularExpression("0\\s+word1 .*\\s+X\\n")));
        QVERIFY(text.indexOf(words.last()) < text.indexOf("short one"));
        run("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", pdf,
                         test::ShotsDir("players") + "notes-long"});
    }

    void nothingToPrintOpensNothing() {
        PrintPlayerNotes(job(), 2, false);
        PrintPlayerNotes(job(), 2, true);
        FilePrintNotesSub(job(), false);
        FilePrintNotesSub(job(), true);
        QCOMPARE(dialogs, 0);
        QVERIFY(!PreviewWindow::existing() || !PreviewWindow::existing()->isVisible());
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(asked->asked.isEmpty());
    }

    void wholeTeam() {
        // Ana (2), Liam (3) and John (1) have items: blocks in last-name order.
        note(1, 1, 1, "shooting", 0);
        note(1, 2, 1, "first touch", 0);
        note(1, 2, 2, "weak foot", 1, true);
        note(1, 3, 1, "positioning", 0);
        FilePrintNotesSub(job(), false);
        QCOMPARE(dialogs, 1);
        QCOMPARE(PdfPages(pdf), 1);
        const QString text = PdfText(pdf);
        QCOMPARE(text.count("Notes for "), 1);
        const int ana = text.indexOf("Ana Garcia");
        const int liam = text.indexOf("Liam O'Brien");
        const int john = text.indexOf("John Smith");
        QVERIFY(ana >= 0 && liam > ana && john > liam);
        QVERIFY(!text.contains("Minh Nguyen"));
    }

    // A block that does not fit below the one before starts a new page with
    // the title; a block longer than a page goes on over the next one.
    void pageBreaks() {
        const ScopedToday today(QDate(2025, 11, 4));
        for (int i = 0; i < 12; ++i) note(1, 2, i + 1, QString("Ana item %1").arg(i), i);
        for (int i = 0; i < 16; ++i) note(1, 3, i + 1, QString("Liam item %1").arg(i), i);
        for (int i = 0; i < 40; ++i) note(1, 1, i + 1, QString("John item %1").arg(i), i);
        FilePrintNotesSub(job(), false);
        const int pages = PdfPages(pdf);
        QCOMPARE(pages, 4);
        const QString p1 = PdfText(pdf, 1), p2 = PdfText(pdf, 2), p3 = PdfText(pdf, 3),
                      p4 = PdfText(pdf, 4);
        QVERIFY(p1.contains("Ana item 11") && !p1.contains("Liam O'Brien"));
        QVERIFY(p2.contains("Notes for ") && p2.contains("Liam item 0") &&
                p2.contains("Liam item 15"));
        QVERIFY(!p2.contains("John Smith"));
        QVERIFY(p3.contains("John Smith") && p3.contains("John item 0"));
        QVERIFY(p4.contains("John Smith") && p4.contains("John item 39"));
        // Nothing runs into the footer: the last row stands above the date.
        const QString date = QLocale::system().toString(QDate(2025, 11, 4), QLocale::LongFormat);
        for (const QString& page : {p1, p2, p3, p4}) {
            QVERIFY(page.contains(date));
            QVERIFY(page.lastIndexOf("item") < page.lastIndexOf(date));
        }
        QVERIFY(run("pdftoppm", {"-png", "-r", "50", pdf, test::ShotsDir("players") + "notes-team"})
                    .isEmpty());
    }

    void preview() {
        note(1, 2, 1, "first touch", 0);
        PrintPlayerNotes(job(), 2, true);
        QCOMPARE(dialogs, 0);
        QVERIFY(PreviewWindow::existing());
        QCOMPARE(PrintFrame.PrintPages.size(), 3);  // page 1 between the two empty ends
        PreviewWindow::existing()->grab().save(test::ShotsDir("players") + "notes-preview.png");
    }

    // Through a real printer queue: cupsd with the cups-pdf driver, started
    // and stopped here, the PDF read from where the queue writes it.
    void throughCupsQueue() {
        // Runs in the second run of this program, against the tests' private
        // CUPS server (tests/print/printqueue.sh), never a system scheduler.
        if (qEnvironmentVariableIsEmpty("CORVANE_TEST_PRINT_QUEUE"))
            QSKIP("runs against the tests' print queue (tst_playernotesprint_cups)");
        if (run("id", {"-u"}).trimmed() != "0") QSKIP("cupsd needs root to start; not root here");
        if (!QFile::exists("/usr/lib/cups/backend/cups-pdf"))
            QSKIP("printer-driver-cups-pdf is not installed");
        int rc = 0;
        run("lpstat", {"-r"}, &rc);
        QProcess cupsd;
        qint64 cupsdPid = 0;
        const bool ownScheduler = rc != 0;
        const QString queue = "CorvaneNotesTest";
        auto stop = qScopeGuard([&] {
            run("lpadmin", {"-x", queue});
            if (ownScheduler && cupsdPid > 0) {
                ::kill(static_cast<pid_t>(cupsdPid), SIGTERM);
                for (int i = 0; i < 50 && ::kill(static_cast<pid_t>(cupsdPid), 0) == 0; ++i)
                    QTest::qWait(100);
            }
        });
        if (ownScheduler) {
            // The scheduler runs as a system service would, not in the
            // test's private home.
            QProcessEnvironment env;
            env.insert("PATH", qEnvironmentVariable("PATH"));
            env.insert("HOME", "/root");
            cupsd.setProcessEnvironment(env);
            cupsd.setProgram("cupsd");
            cupsd.setArguments({"-f"});
            cupsd.setStandardInputFile(QProcess::nullDevice());
            cupsd.setStandardOutputFile(QProcess::nullDevice());
            cupsd.setStandardErrorFile(QProcess::nullDevice());
            QVERIFY(cupsd.startDetached(&cupsdPid));
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 15000) {
                run("lpstat", {"-r"}, &rc);
                if (rc == 0) break;
                QTest::qWait(200);
            }
            QCOMPARE(rc, 0);
        }
        QString said;
        for (int attempt = 0; attempt < 20; ++attempt) {
            said = run("lpadmin",
                       {"-p", queue, "-v", "cups-pdf:/", "-E", "-P",
                        "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd"},
                       &rc);
            if (rc == 0) break;
            QTest::qWait(500);  // the scheduler may still be starting
        }
        QVERIFY2(rc == 0, qPrintable(said));
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);

        note(1, 2, 1, "first touch", 0);
        note(1, 2, 2, "weak foot", 1, true);
        SetPrintBackend(nullptr);
        backend = std::make_unique<QtPrintBackend>();
        SetPrintBackend(backend.get());
        // The job's own title names the file cups-pdf writes, so another
        // test's printout in the same folder is never taken for this one.
        const QString title = QString("corvane-notes-%1").arg(QCoreApplication::applicationPid());
        backend->printerDialog = [&](QPrinter& printer, QWidget*) {
            printer.setPrinterName(queue);
            printer.setDocName(title);
            return printer.isValid() && printer.printerName() == queue;
        };
        FilePrintNotesSub(job(), false);
        QVERIFY2(asked->asked.isEmpty(), qPrintable(asked->lastText()));

        // Wait for the queue to empty and the PDF to appear.
        QString written;
        QElapsedTimer t;
        t.start();
        while (written.isEmpty() && t.elapsed() < 60000) {
            QTest::qWait(300);
            if (!run("lpstat", {"-o", queue}).trimmed().isEmpty()) continue;
            for (const QString& dir : {QString("/root/PDF"), QString("/var/spool/cups-pdf")}) {
                QDirIterator it(dir, {title + "*.pdf"}, QDir::Files, QDirIterator::Subdirectories);
                while (it.hasNext()) {
                    const QFileInfo f(it.next());
                    if (f.lastModified() >= started && f.size() > 0) written = f.filePath();
                }
            }
        }
        QVERIFY2(!written.isEmpty(), "the queue wrote no PDF");
        QCOMPARE(PdfPages(written), 1);
        // The queue's PDF went through Ghostscript, whose fonts carry no text
        // mapping, so pdftotext cannot read it: it is compared, as pictures,
        // with the same job printed straight to a PDF file on the same paper.
        backend->printerDialog = [&](QPrinter& printer, QWidget*) {
            const QPageLayout layout = printer.pageLayout();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageLayout(layout);
            return true;
        };
        FilePrintNotesSub(job(), false);
        QVERIFY(PdfText(pdf).contains("Ana Garcia"));
        const QString shots = test::ShotsDir("players");
        run("pdftoppm", {"-png", "-gray", "-r", "40", "-singlefile", written, shots + "cups"});
        run("pdftoppm", {"-png", "-gray", "-r", "40", "-singlefile", pdf, shots + "direct"});
        const QImage viaQueue(shots + "cups.png"), direct(shots + "direct.png");
        QVERIFY(!viaQueue.isNull() && !direct.isNull());
        QCOMPARE(viaQueue.size(), direct.size());
        // Ink per block of 8 x 8 pixels, so that a rule half a pixel apart
        // counts alike; the two pages must agree block for block.
        auto blocks = [](const QImage& img) {
            QList<double> ink;
            for (int by = 0; by + 8 <= img.height(); by += 8)
                for (int bx = 0; bx + 8 <= img.width(); bx += 8) {
                    double sum = 0;
                    for (int y = by; y < by + 8; ++y)
                        for (int x = bx; x < bx + 8; ++x) sum += 255 - qGray(img.pixel(x, y));
                    ink << sum;
                }
            return ink;
        };
        const QList<double> a = blocks(direct), b = blocks(viaQueue);
        double ma = 0, mb = 0;
        for (int i = 0; i < a.size(); ++i) {
            ma += a[i] / a.size();
            mb += b[i] / b.size();
        }
        double sab = 0, saa = 0, sbb = 0;
        for (int i = 0; i < a.size(); ++i) {
            sab += (a[i] - ma) * (b[i] - mb);
            saa += (a[i] - ma) * (a[i] - ma);
            sbb += (b[i] - mb) * (b[i] - mb);
        }
        const double correlation = sab / std::sqrt(saa * sbb);
        QVERIFY(ma > 1);  // a page with text and rules on it
        QVERIFY2(correlation > 0.9, qPrintable(QString::number(correlation)));
        QFile::copy(written, test::ShotsDir("players") + "notes-cups.pdf");
        QFile::remove(written);
    }
};

QTEST_MAIN(TstPlayerNotesPrint)
#include "tst_playernotesprint.moc"
