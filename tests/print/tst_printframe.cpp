/*
 * Runs print jobs through the global PrintFrame and checks three results: the frame's own state,
 * the preview window and the PDF that comes out. A job starts with SetPrinter, moves on with
 * NextPage and closes with EndPrintJob, called directly or through DrawSampleJob. Before each test
 * a fresh backend is installed whose printer dialog is a lambda, so no real dialog opens and
 * printed pages land in one known file. Tests steer that lambda through fixture members set before
 * the job starts, and read back afterwards what it recorded.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QProcess>
#include <QTest>

#include "foundation/errors.h"
#include "foundation/print/previewwindow.h"
#include "foundation/print/printersurface.h"
#include "foundation/print/printframe.h"
#include "samplejob.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

class TstPrintFrame : public QObject {
    Q_OBJECT

    std::unique_ptr<QtPrintBackend> backend;
    // Output path shared by the dialog lambda and the checks; init() deletes the file, so its
    // existence proves that the current test printed.
    QString pdf;
    int dialogs = 0;
    // Written only when the dialog runs, so read it after a job that went through the dialog.
    QPageLayout::Orientation dialogOrientation = QPageLayout::Portrait;
    // Empty means the user leaves the orientation as the dialog presented it.
    std::optional<QPageLayout::Orientation> userPicks;
    bool userCancels = false;

    // A failing check here returns from this helper only. The test is marked as failed, but its
    // remaining lines still run.
    void expectPdf(int pages) {
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(printtest::PdfInfo(pdf, "Pages"), QString::number(pages));
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    // Qt Test calls this before every test function and every data row. jobLeftOpenIsAbandoned
    // also calls it by hand, to get a new backend with its dialog in the middle of a test.
    void init() {
        test::ResetState();
        // The frame is global and would otherwise carry pages and counters from one test into the
        // next.
        PrintFrame = PrintFrameState{};
        backend = std::make_unique<QtPrintBackend>();
        printtest::UseLetterPaper(*backend);
        // Only a raw pointer is handed over; the fixture keeps ownership and must keep the object
        // alive while it is installed.
        SetPrintBackend(backend.get());
        pdf = test::TestDir() + "/job.pdf";
        QFile::remove(pdf);
        dialogs = 0;
        userPicks.reset();
        userCancels = false;
        // The printer dialog answered as a user would: print to a PDF file.
        backend->printerDialog = [this](QPrinter& printer, QWidget*) {
            ++dialogs;
            // Read before userPicks is applied below, so it holds the preset that the program gave
            // the dialog, not the user's choice.
            dialogOrientation = printer.pageLayout().orientation();
            // A cancelled dialog still counts in dialogs, but leaves the printer's format, file
            // name and orientation untouched.
            if (userCancels) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            if (userPicks) printer.setPageOrientation(*userPicks);
            return true;
        };
    }
    // Closes the window and handles the pending events while the backend is still installed, then
    // uninstalls it.
    void cleanup() {
        if (PreviewWindow* w = PreviewWindow::existing()) w->close();
        QApplication::processEvents();
        SetPrintBackend(nullptr);
    }

    void previewGeometry_data() {
        QTest::addColumn<int>("orientation");
        // Units are 1440 to the inch, so Letter is 12240 x 15840 and a quarter-inch margin is 360.
        // The right edge is 12240 - 360 = 11880. The middle is half the printable width, 11520 / 2
        // = 5760, and not the midpoint between left and right, which would be 6120. The page in
        // the next column is the paper plus 360 each way: 12600 x 16200.
        QTest::addColumn<QList<double>>("box");  // left, right, top, bottom, midX, midY
        QTest::addColumn<QSizeF>("page");
        QTest::newRow("portrait") << 1 << QList<double>{360, 11880, 360, 15480, 5760, 7560}
                                  << QSizeF(12600, 16200);
        QTest::newRow("landscape")
            << 2 << QList<double>{360, 15480, 360, 11880, 7560, 5760} << QSizeF(16200, 12600);
        QTest::newRow("any other value is portrait")
            << 0 << QList<double>{360, 11880, 360, 15480, 5760, 7560} << QSizeF(12600, 16200);
    }
    void previewGeometry() {
        QFETCH(int, orientation);
        QFETCH(QList<double>, box);
        QFETCH(QSizeF, page);
        // US Letter with quarter-inch margins, as set for the tests.
        const PaperSizes s = backend->portraitSizes();
        QCOMPARE(s.Width, 12240);
        QCOMPARE(s.Height, 15840);
        QCOMPARE(s.ScaleWidth, 11520.0);
        QCOMPARE(s.ScaleHeight, 15120.0);

        // The third argument asks for a preview. The frame must then hold the box for the
        // requested orientation, although the backend's sizes above are the portrait ones.
        QVERIFY(SetPrinter(orientation, nullptr, true));
        const PrintFrameState& f = PrintFrame;
        QCOMPARE((QList<double>{f.PageLeft, f.PageRight, f.PageTop, f.PageBottom, f.PageMidX,
                                f.PageMidY}),
                 box);
        QCOMPARE(f.PrintToPrinter, false);
        QCOMPARE(f.CurrentPage, qint16(1));
        QCOMPARE(f.BitmapScale, qint16(1));
        // Preview pages are stored from index 1: slot 0 stays empty and one empty slot follows the
        // last page. One page therefore gives a size of 3, and NextPage fills slot 2 and grows the
        // list to 4.
        QCOMPARE(f.PrintPages.size(), 3);
        QVERIFY(!f.PrintPages[0] && f.PrintPages[1] && !f.PrintPages[2]);
        QCOMPARE(QSizeF(f.PrintPages[1]->Width, f.PrintPages[1]->Height), page);
        NextPage();
        QCOMPARE(f.CurrentPage, qint16(2));
        QCOMPARE(f.PrintPages.size(), 4);
        QCOMPARE(QSizeF(f.PrintPages[2]->Width, f.PrintPages[2]->Height), page);
        EndPrintJob();
        // Ending a preview goes back to the first page, from 2 to 1 here.
        QCOMPARE(f.CurrentPage, qint16(1));
        QCOMPARE(dialogs, 0);  // a preview asks nothing
    }

    // The program's printer starts as the default printer, with its paper;
    // with no printer at all it prints PDF files on US Letter.
    void defaultPrinterAndPaper() {
        // This backend is neither installed nor given Letter paper by UseLetterPaper, so it shows
        // what the constructor picks by itself.
        QtPrintBackend fresh;
        const PaperSizes s = fresh.portraitSizes();
        if (printtest::PrintQueueDir().isEmpty()) {
            QCOMPARE(fresh.printer().outputFormat(), QPrinter::PdfFormat);
            QCOMPARE(
                (QList<double>{double(s.Width), double(s.Height), s.ScaleWidth, s.ScaleHeight}),
                (QList<double>{12240, 15840, 11520, 15120}));
        } else {
            QCOMPARE(fresh.printer().outputFormat(), QPrinter::NativeFormat);
            QCOMPARE(fresh.printer().printerName(), QString("PDF"));
            QCOMPARE(fresh.printer().pageLayout().pageSize().id(), QPageSize::A4);
            // 210 x 297 mm, as the queue's driver rounds them to points
            QVERIFY2(qAbs(s.Width - 11906) <= 10, qPrintable(QString::number(s.Width)));
            QVERIFY2(qAbs(s.Height - 16838) <= 10, qPrintable(QString::number(s.Height)));
            // The margins depend on the queue's driver, so only their plausible range is checked.
            QVERIFY(s.ScaleWidth > 0 && s.ScaleWidth <= s.Width);
            QVERIFY(s.ScaleHeight > 0 && s.ScaleHeight <= s.Height);
        }
    }

    // A printout that fails part-way leaves its job open. The next job, a
    // backend that goes away, and the end of the program must not touch the
    // job's printer after it is gone.
    void jobLeftOpenIsAbandoned_data() {
        QTest::addColumn<QString>("then");
        QTest::newRow("next job on the same printer") << "next job";
        QTest::newRow("backend replaced") << "backend replaced";
        QTest::newRow("backend removed") << "backend removed";
    }
    void jobLeftOpenIsAbandoned() {
        QFETCH(QString, then);
        // No EndPrintJob follows, which is what leaves this job open.
        QVERIFY(SetPrinter(1, nullptr));
        PrintAt("Half a roster", 12, PrintFrame.PageLeft, PrintFrame.PageTop, 0);
        // A weak pointer watches the sheet without keeping it alive, so expired() shows whether
        // the frame has released it.
        std::weak_ptr<PrintPage> sheet = PrintFrame.PrintPages[0];
        if (then == "backend replaced" || then == "backend removed") {
            // The new backend is built before the old one is destroyed, and building it does not
            // install it. The current backend is therefore null afterwards, not the new object.
            backend = std::make_unique<QtPrintBackend>();  // the old one is freed
            QCOMPARE(CurrentPrintBackend(), nullptr);
            QVERIFY(sheet.expired());  // the frame let go of the sheet
            // Without a backend these calls throw, unlike SetPrinter, which reports the error and
            // answers false (see failedStartAnswersFalse).
            QVERIFY_THROWS_EXCEPTION(CvError, CurrentPrintPage());
            QVERIFY_THROWS_EXCEPTION(CvError, EndPrintJob());
            if (then == "backend removed") return;
            init();  // a new backend with its dialog stub
        }
        // Clears whatever the abandoned job may have written, so the page count below belongs to
        // the next job alone.
        QFile::remove(pdf);
        QVERIFY(printtest::DrawSampleJob(false, 2));
        // For the row that keeps its backend this is the first proof that starting a new job drops
        // the old sheet.
        QVERIFY(sheet.expired());
        expectPdf(2);
        QVERIFY(printtest::PdfPageText(pdf, 1).contains(printtest::PageTitles[0]));
    }

    // Once through the real queue: the default printer (cups-pdf) writes the
    // job as a PDF file on A4 paper.
    void printsThroughTheQueue() {
        if (printtest::PrintQueueDir().isEmpty())
            QSKIP("no CUPS queue in this run (printqueue.sh needs root and cups-pdf)");
        // The process id makes the title differ between runs, so the wait below can find this
        // run's file by name.
        const QString title = QString("corvane-test-%1").arg(QCoreApplication::applicationPid());
        QtPrintBackend real;  // the default printer, its own paper
        SetPrintBackend(&real);
        real.printerDialog = [&](QPrinter& printer, QWidget*) {
            ++dialogs;
            printer.setDocName(title);
            // Answering false for a PDF-format printer cancels the job, so the test fails at once
            // instead of waiting for a queue that was never used.
            return printer.outputFormat() == QPrinter::NativeFormat;
        };
        QVERIFY(printtest::DrawSampleJob(false, 1));
        QCOMPARE(dialogs, 1);
        // The backend is a local variable, so it is uninstalled before it goes out of scope.
        SetPrintBackend(nullptr);

        const QString out = printtest::WaitForQueuePdf(title);
        QVERIFY2(!out.isEmpty(), "cups-pdf wrote no file");
        const QString text = printtest::PdfPageText(out, 1);
        QVERIFY2(text.contains(printtest::PageTitles[0]), qPrintable(text));
        QVERIFY(text.contains("Player 1-4"));
        QVERIFY(text.contains("Page 1 of the sample"));
        QCOMPARE(printtest::PdfInfo(out, "Pages"), QString("1"));
        QVERIFY2(printtest::PdfInfo(out, "Page size").contains("A4"),
                 qPrintable(printtest::PdfInfo(out, "Page size")));
        QFile::copy(out, test::ShotsDir("print") + "queue.pdf");
        QFile::remove(out);
    }

    // The expected values are quality / 300 rounded half to even. 450 gives 1.5 and becomes 2,
    // while 750 gives 2.5 and also becomes 2, where rounding half up would give 3. The negative
    // codes land just below zero and round to 0.
    void bitmapScale_data() {
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("scale");
        QTest::newRow("300") << 300 << 1;
        QTest::newRow("450, half to even") << 450 << 2;
        QTest::newRow("600") << 600 << 2;
        QTest::newRow("750, half to even") << 750 << 2;
        QTest::newRow("1200") << 1200 << 4;
        QTest::newRow("coarse code -1") << -1 << 0;
        QTest::newRow("coarse code -4") << -4 << 0;
    }
    void bitmapScale() {
        QFETCH(int, quality);
        QFETCH(int, scale);
        QCOMPARE(int(BitmapScaleFor(quality)), scale);
    }

    void printerJobGeometry() {
        QVERIFY(SetPrinter(1, nullptr));  // IsPreview omitted: the printer, with the dialog
        QCOMPARE(dialogs, 1);
        const PrintFrameState& f = PrintFrame;
        QCOMPARE(f.PrintToPrinter, true);
        QCOMPARE((QList<double>{f.PageLeft, f.PageRight, f.PageTop, f.PageBottom, f.PageMidX,
                                f.PageMidY}),
                 (QList<double>{360, 11880, 360, 15480, 5760, 7560}));
        QCOMPARE(f.BitmapScale, BitmapScaleFor(backend->printer().resolution()));
        // A printer job keeps only its current sheet, in slot 0, with slot 1 empty. CurrentPage
        // stays 0 through NextPage and EndPrintJob, unlike in a preview.
        QCOMPARE(f.PrintPages.size(), 2);
        QVERIFY(f.PrintPages[0] && !f.PrintPages[1]);
        QCOMPARE(f.PrintPages[0]->DrawWidth, 3);
        QCOMPARE(f.CurrentPage, qint16(0));
        NextPage();
        QCOMPARE(f.CurrentPage, qint16(0));
        EndPrintJob();
        QCOMPARE(f.CurrentPage, qint16(0));
        // Both sheets count although nothing was drawn: one from SetPrinter and one from NextPage.
        expectPdf(2);
        QVERIFY(PreviewWindow::existing() == nullptr);
    }

    void cancelledDialogStartsNoJob() {
        ScopedScriptedPrompts prompts;
        userCancels = true;
        QVERIFY(!SetPrinter(1, nullptr, false));
        // The frame is already in printer mode with its two slots when the user cancels; only the
        // sheet is absent.
        QCOMPARE(PrintFrame.PrintToPrinter, true);
        QCOMPARE(PrintFrame.CurrentPage, qint16(0));
        QCOMPARE(PrintFrame.PrintPages.size(), 2);
        QVERIFY(!PrintFrame.PrintPages[0] && !PrintFrame.PrintPages[1]);
        // Cancelling and failing both answer false, and only the recorded prompts tell them apart.
        QVERIFY(prompts.asked.isEmpty());  // not an error
        QVERIFY(!QFile::exists(pdf));
    }

    // SetPrinter answers False after an error that it reported.
    void failedStartAnswersFalse_data() {
        QTest::addColumn<bool>("preview");
        QTest::newRow("preview") << true;
        QTest::newRow("printer") << false;
    }
    void failedStartAnswersFalse() {
        QFETCH(bool, preview);
        ScopedScriptedPrompts prompts;
        // Takes away the backend that init() installed, so either kind of job fails at its start.
        SetPrintBackend(nullptr);
        QVERIFY(!SetPrinter(1, nullptr, preview));
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.asked[0].title, QString("Error"));
        QVERIFY(prompts.lastText().contains("SetPrinter"));
    }

    void printerThatCannotOpenIsReported() {
        ScopedScriptedPrompts prompts;
        // The user accepts this dialog, but the file's folder does not exist, so the failure comes
        // when the printer is opened.
        backend->printerDialog = [](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName("/nonexistent-folder/job.pdf");
            return true;
        };
        QVERIFY(!SetPrinter(1, nullptr, false));
        QCOMPARE(prompts.asked.size(), 1);
        QVERIFY(prompts.lastText().contains("SetPrinter"));
        // value(0) gives null for an empty slot and for an empty list, so the check does not
        // depend on the list's length.
        QVERIFY(!PrintFrame.PrintPages.value(0));
    }

    // A preview takes the program's printer as a portrait sheet, whatever
    // orientation the last printer job had.
    void previewAfterLandscapePrinterJob() {
        userPicks = QPageLayout::Landscape;
        QVERIFY(printtest::DrawSampleJob(false, 1, 1));
        QVERIFY(SetPrinter(1, nullptr, true));
        // If the landscape job's orientation carried over, the width here would be 16200.
        QCOMPARE(PrintFrame.PrintPages[1]->Width, 12600.0);
        QCOMPARE(PrintFrame.PrintPages[1]->Height, 16200.0);
        QCOMPARE(PrintFrame.PageRight, 11880.0);
        EndPrintJob();
    }

    // The orientation chosen in the printer dialog is the one printed.
    void dialogOrientationIsPrinted_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("picked");  // 0: kept as preset
        // pdfinfo gives points, at 20 units each: 12240 / 20 = 612 and 15840 / 20 = 792.
        QTest::addColumn<QString>("pageSize");
        QTest::addColumn<QList<double>>("box");
        const QList<double> portrait{360, 11880, 360, 15480};
        const QList<double> landscape{360, 15480, 360, 11880};
        QTest::newRow("portrait kept") << 1 << 0 << "612 x 792 pts (letter)" << portrait;
        QTest::newRow("landscape kept") << 2 << 0 << "792 x 612 pts (letter)" << landscape;
        QTest::newRow("portrait asked, landscape picked")
            << 1 << 2 << "792 x 612 pts (letter)" << landscape;
        QTest::newRow("landscape asked, portrait picked")
            << 2 << 1 << "612 x 792 pts (letter)" << portrait;
    }
    void dialogOrientationIsPrinted() {
        QFETCH(int, asked);
        QFETCH(int, picked);
        QFETCH(QString, pageSize);
        QFETCH(QList<double>, box);
        if (picked) userPicks = picked == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
        QVERIFY(printtest::DrawSampleJob(false, 1, asked));
        // The dialog came up preset to the caller's orientation.
        QCOMPARE(dialogOrientation, asked == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        const PrintFrameState& f = PrintFrame;
        // The box has to follow the dialog's answer, not the caller's request. With portrait asked
        // and landscape picked, the right edge is 15480 instead of 11880.
        QCOMPARE((QList<double>{f.PageLeft, f.PageRight, f.PageTop, f.PageBottom}), box);
        QCOMPARE(printtest::PdfInfo(pdf, "Page size"), pageSize);
    }

    // Each page's text lands on its own page of the PDF file.
    void threePageJobToPdf() {
        QVERIFY(printtest::DrawSampleJob(false));
        expectPdf(3);
        for (int n = 1; n <= 3; ++n) {
            const QString text = printtest::PdfPageText(pdf, n);
            // Looks for all three titles on each page, so text that leaks onto a neighbouring page
            // fails as surely as text that is missing.
            for (int other = 1; other <= 3; ++other) {
                const QString title = printtest::PageTitles[other - 1];
                QCOMPARE(text.contains(title), other == n);
                QCOMPARE(text.contains(QString("Player %1-1").arg(other)), other == n);
            }
            QVERIFY2(text.contains(QString("Page %1 of the sample").arg(n)), qPrintable(text));
            QVERIFY(text.contains("Second paragraph."));
            QVERIFY(text.contains(QString("%1 goals").arg(4)));
        }
        // Renders the pages as images for viewing. The exit code is ignored, so a missing pdftoppm
        // does not fail the test.
        QProcess::execute("pdftoppm", {"-png", "-r", "60", pdf, test::ShotsDir("print") + "job"});
    }

    // A new preview job replaces the pages of the one on display.
    void newPreviewReplacesPages() {
        QVERIFY(printtest::DrawSampleJob(true, 3));
        PreviewWindow* window = PreviewWindow::existing();
        QVERIFY(window);
        QCOMPARE(window->pageCount(), 3);
        QVERIFY(printtest::DrawSampleJob(true, 1, 2));
        QCOMPARE(PreviewWindow::existing(), window);  // one instance
        QCOMPARE(window->pageCount(), 1);
        QCOMPARE(window->lblTotalPages->text(), QString("of 1"));
        QCOMPARE(window->txtCurrentPage->text(), QString("1"));
        QCOMPARE(window->pagePosition(1), QPointF(0, 0));
        // The window shows the frame's own page object, so its first page is the frame's slot 1.
        QCOMPARE(window->pages().first(), PrintFrame.PrintPages[1]);
        QCOMPARE(window->pages().first()->Width, 16200.0);
        // The list was rebuilt for one page: an empty slot, the page and an empty slot. Three old
        // pages would have left 5.
        QCOMPARE(PrintFrame.PrintPages.size(), 3);
    }

    // The preview's Print button prints the job on display through the dialog.
    void previewPrintButtonPrints() {
        QVERIFY(printtest::DrawSampleJob(true, 2, 2));
        PreviewWindow* window = PreviewWindow::existing();
        QVERIFY(window);
        // The click is delivered synchronously, so the whole print job has finished when this
        // returns.
        QTest::mouseClick(window->PrintBtn, Qt::LeftButton);
        QCOMPARE(dialogs, 1);
        QCOMPARE(dialogOrientation, QPageLayout::Landscape);
        expectPdf(2);
        QVERIFY(printtest::PdfPageText(pdf, 1).contains(printtest::PageTitles[0]));
        QVERIFY(printtest::PdfPageText(pdf, 2).contains(printtest::PageTitles[1]));
        QVERIFY(!printtest::PdfPageText(pdf, 1).contains(printtest::PageTitles[1]));
        QCOMPARE(printtest::PdfInfo(pdf, "Page size"), QString("792 x 612 pts (letter)"));
        // The preview job stays as it was.
        QCOMPARE(PrintFrame.PrintToPrinter, false);
        // Printing through SetPrinter would leave 0 here, so 1 shows that the reprint did not
        // disturb the preview's frame.
        QCOMPARE(PrintFrame.CurrentPage, qint16(1));
        QCOMPARE(window->pageCount(), 2);
        QProcess::execute("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", pdf,
                                       test::ShotsDir("print") + "reprint"});
    }

    void previewPrintCancelledPrintsNothing() {
        QVERIFY(printtest::DrawSampleJob(true, 1));
        userCancels = true;
        QTest::mouseClick(PreviewWindow::existing()->PrintBtn, Qt::LeftButton);
        QCOMPARE(dialogs, 1);
        QVERIFY(!QFile::exists(pdf));
    }

    // "Arial" is Liberation Sans, and a text measures the same on the preview
    // page as on paper.
    void previewAndPaperMeasureAlike() {
        QVERIFY(SetPrinter(1, nullptr, true));
        // Holds its own reference, because the next SetPrinter call replaces the frame's pages.
        std::shared_ptr<PrintPage> preview = PrintFrame.PrintPages[1];
        QVERIFY(SetPrinter(1, nullptr, false));
        std::shared_ptr<PrintPage> paper = PrintFrame.PrintPages[0];
        QCOMPARE(QFontInfo(paper->font()).family(), QString("Liberation Sans"));
        for (double size : {8.0, 10.0, 16.0}) {
            for (bool bold : {false, true}) {
                preview->FontSize = paper->FontSize = size;
                preview->FontBold = paper->FontBold = bold;
                const QString text = "Falcons U-12 line-up, Saturday 10:30 (Field 4)";
                const double w = preview->TextWidth(text);
                // Size times 20 is the font size in page units, 200 for 10 points. The text must
                // be wider than that, so two zero widths cannot pass as equal.
                QVERIFY(w > size * 20);
                // Widths may differ by less than one unit, a twentieth of a point, while heights
                // must match exactly.
                QVERIFY2(qAbs(w - paper->TextWidth(text)) < 1.0,
                         qPrintable(QString("%1 vs %2").arg(w).arg(paper->TextWidth(text))));
                QCOMPARE(preview->TextHeight(text), paper->TextHeight(text));
            }
        }
        // Ends the printer job, which is the one still open; the preview was replaced by it.
        EndPrintJob();
    }
};

// Supplies main() with a QApplication. The moc include must follow because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(TstPrintFrame)
#include "tst_printframe.moc"
