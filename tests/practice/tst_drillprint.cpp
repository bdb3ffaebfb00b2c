// The printed drill: every drill of the base book on preview pages without an
// error box, the texts of a drill in a PDF file, the start of the texts below
// the lowest figure as drawn, and the diagram as it lands on the page.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "../print/samplejob.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/drillbookcopy.h"
#include "foundation/print/previewwindow.h"
#include "foundation/print/printersurface.h"
#include "foundation/print/printframe.h"
#include "pdfprinting.h"
#include "practice/drillbook.h"
#include "practice/drilldrawing.h"
#include "practice/drillprint.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;
using test::PdfPages;
using test::PdfText;

namespace {

// Ordinary words, numbered so that their order can be read back, of about
// length characters.
QString Words(int length) {
    QString out;
    for (int i = 1; out.size() < length; ++i) out += QStringLiteral("pass%1 and move, ").arg(i);
    return out;
}

// The words of the PDF (pdftotext -bbox): the lowest bottom of any, as a
// share of the page's height, and the leftmost start on pages after the
// first, as a share of the page's width.
struct WordSpan {
    double lowest = 0;
    double leftmostLater = 1;
};
WordSpan PrintedWords(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"});
    p.waitForFinished(60000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(QStringLiteral(
        "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"|<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" "
        "xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\""));
    WordSpan span;
    double width = 612, height = 792;
    int page = 0;
    for (auto it = tag.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++page;
            width = m.captured(1).toDouble();
            height = m.captured(2).toDouble();
            continue;
        }
        span.lowest = std::max(span.lowest, m.captured(4).toDouble() / height);
        if (page > 1)
            span.leftmostLater = std::min(span.leftmostLater, m.captured(3).toDouble() / width);
    }
    return span;
}

}  // namespace

class TestDrillPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ScopedScriptedPrompts> prompts;
    std::unique_ptr<QtPrintBackend> backend;
    QString pdf;

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        prompts = std::make_unique<ScopedScriptedPrompts>();
        PrintFrame = PrintFrameState{};
        backend = std::make_unique<QtPrintBackend>();
        SetPrintBackend(backend.get());
        pdf = test::TestDir() + "/drill.pdf";
        QFile::remove(pdf);
        backend->printerDialog = [this](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        CopyDrillBook(CORVANE_BASEDB_FILE, DbConnection(), DrillCopy::Everything);
    }
    void cleanup() {
        if (PreviewWindow* w = PreviewWindow::existing()) w->close();
        QApplication::processEvents();
        SetPrintBackend(nullptr);
        backend.reset();
        prompts.reset();
        db.reset();
    }

    // Four drills to a page, as the agenda places them.
    void everyBaseDrillPrints() {
        QVERIFY(SetPrinter(1, nullptr, true));
        QList<qint32> ids;
        for (const auto& d : ListDrills(BothTypes)) ids << d.DrillID;
        QVERIFY(ids.size() >= 28);
        const PrintFrameState& f = PrintFrame;
        for (int i = 0; i < ids.size(); ++i) {
            if (i > 0 && i % 2 == 0) NextPage();
            PrintDrill(qint16(ids[i]), i % 2 ? f.PageMidX : f.PageLeft, f.PageTop);
        }
        EndPrintJob();
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QCOMPARE(PreviewWindow::instance().pageCount(), (ids.size() + 1) / 2);
    }

    void previewShowsTheDrill() {
        QVERIFY(SetPrinter(1, nullptr, true));
        PrintDrill(180, PrintFrame.PageLeft, PrintFrame.PageTop);
        PrintDrill(240, PrintFrame.PageMidX, PrintFrame.PageTop);
        EndPrintJob();
        QVERIFY(prompts->asked.isEmpty());
        PreviewWindow& w = PreviewWindow::instance();
        w.resize(900, 1000);
        QApplication::processEvents();
        QVERIFY(w.grab().save(test::ShotsDir("drills") + "preview.png"));
    }

    void pdfHoldsTheTexts() {
        Fixture::drill(
            1001, "Give and Go on the Wing", Tactics,
            {{"Description", "Beat a defender with a quick one-two."},
             {"Explanation", QString("Line up in pairs.\r\nPass and run.\r\n").repeated(10)},
             {"Development", "Timing of the run."}});
        SaveDiagram(1001, {{{0, 300, 300}, {SoccerBall, 700, 400}},
                           {{StraightLine, RunLine, 500, 500, 2500, 1500, 0, 0},
                            {CurveLine, DottedPass, 500, 2000, 3000, 2000, 1750, 1500}}});
        QVERIFY(SetPrinter(1, nullptr, false));
        PrintDrill(1001, PrintFrame.PageLeft, PrintFrame.PageTop);
        PrintDrill(120, PrintFrame.PageMidX, PrintFrame.PageTop);
        EndPrintJob();
        QVERIFY(prompts->asked.isEmpty());
        const QString text = PdfText(pdf);
        for (const char* s : {"Give and Go on the Wing", "Purpose:", "Description:", "Development:",
                              "Beat a defender", "Timing of the run.", "Crossing and Finishing"})
            QVERIFY2(text.contains(QLatin1String(s)), s);
        QCOMPARE(text.count("Pass and run."), 10);
        QProcess::execute("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", pdf,
                                       test::ShotsDir("drills") + "printed"});
    }

    // A drill with long texts prints in a moment, whole: the texts go on at
    // the top of new pages, none of them below the printable box.
    void longTextsGoOnToNewPages_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("20,000 characters of words, procedure")
            << "Explanation" << Words(20000) + "last words";
        QTest::newRow("20,000 characters of words, coaching points")
            << "Development" << Words(20000) + "last words";
        QTest::newRow("8,000 characters without a blank")
            << "Explanation" << QString("Supercalifragilistic").repeated(400) + " last words";
        QTest::newRow("line breaks")
            << "Description" << QString("Line up in pairs.\r\n").repeated(400) + "last words";
    }
    void longTextsGoOnToNewPages() {
        QFETCH(QString, column);
        QFETCH(QString, text);
        Fixture::drill(1001, "Long Drill", Tactics, {{column, text}});
        QElapsedTimer t;
        t.start();
        QVERIFY(SetPrinter(1, nullptr, false));
        const PrintedDrill printed = PrintDrill(1001, PrintFrame.PageMidX, PrintFrame.PageTop);
        EndPrintJob();
        QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        const int pages = PdfPages(pdf);
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        QCOMPARE(printed.pagesTurned, pages - 1);
        QString joined = PdfText(pdf);
        joined.remove(QRegularExpression("\\s"));
        QString whole = text;
        whole.remove(QRegularExpression("\\s"));
        QVERIFY(joined.contains(whole));
        QVERIFY(PdfText(pdf, pages).contains("last words"));
        // Nothing in the bottom margin or below the paper; the texts stay in
        // the drill's own column, from PageMidX rightward, on the pages they
        // go on to (the paper shows what the preview shows: PageMidX from
        // the paper's left edge, which is PageLeft + PageRight wide).
        const WordSpan span = PrintedWords(pdf);
        QVERIFY2(span.lowest < 0.99, qPrintable(QString::number(span.lowest)));
        const double drillColumn =
            PrintFrame.PageMidX / (PrintFrame.PageLeft + PrintFrame.PageRight);
        QVERIFY2(span.leftmostLater > drillColumn - 0.002 && drillColumn > 0.45,
                 qPrintable(QString("%1, column at %2").arg(span.leftmostLater).arg(drillColumn)));
        QProcess::execute("pdftoppm", {"-png", "-r", "40", "-f", "1", "-l", "2", pdf,
                                       test::ShotsDir("drills") + "long-" +
                                           QString(QTest::currentDataTag()).left(12)});
    }

    // Once through the real printer queue (the print tests' cups-pdf queue):
    // the drill reaches paper with its name and headings.
    void throughThePrinterQueue() {
        if (printtest::PrintQueueDir().isEmpty())
            QSKIP("no CUPS queue in this run (tests/print/printqueue.sh needs root and cups-pdf)");
        const QString title = QString("corvane-drill-%1").arg(QCoreApplication::applicationPid());
        QtPrintBackend real;  // the default printer
        SetPrintBackend(&real);
        real.printerDialog = [&](QPrinter& printer, QWidget*) {
            printer.setDocName(title);
            return printer.outputFormat() == QPrinter::NativeFormat;
        };
        QVERIFY(SetPrinter(1, nullptr, false));
        PrintDrill(120, PrintFrame.PageLeft, PrintFrame.PageTop);
        EndPrintJob();
        SetPrintBackend(backend.get());
        QVERIFY(prompts->asked.isEmpty());
        const QString out = printtest::WaitForQueuePdf(title);
        QVERIFY2(!out.isEmpty(), "cups-pdf wrote no file");
        const QString text = printtest::PdfPageText(out, 1);
        for (const char* s : {"Crossing and Finishing", "Purpose:", "Description:", "Development:"})
            QVERIFY2(text.contains(QLatin1String(s)), qPrintable(text));
        QFile::copy(out, test::ShotsDir("drills") + "queue.pdf");
        QFile::remove(out);
    }

    // The texts start below the lowest figure as it is drawn, and a drill
    // without a diagram starts them at the origin.
    void textsStartBelowTheLowestFigure_data() {
        QTest::addColumn<DrillDiagram>("diagram");
        QTest::addColumn<double>("lowest");
        QTest::newRow("no diagram") << DrillDiagram{} << 1000.0;
        QTest::newRow("a figure at 3000")
            << DrillDiagram{{{0, 100, 3000}, {4, 100, 200}}, {}} << 1000 + 3000 + FigureSize;
        QTest::newRow("a line lower than the figures")
            << DrillDiagram{{{0, 100, 100}}, {{StraightLine, RunLine, 0, 0, 2000, 3900, 0, 0}}}
            << 1000 + 3900.0;
        // A curve bends toward its middle point: below its chord it reaches
        // down to it.
        QTest::newRow("a curve below its chord reaches its middle point")
            << DrillDiagram{{}, {{CurveLine, RunLine, 0, 2000, 2000, 2000, 1000, 3500}}}
            << 1000 + 3500.0;
        // A head's side reaches below its horizontal line.
        QTest::newRow("a head below its line")
            << DrillDiagram{{}, {{StraightLine, RunLine, 0, 3000, 2000, 3000, 0, 0}}}
            << 1000 + 3000 - 170 * std::sin(3.14 + 0.52);
        QTest::newRow("a curve above its chord is bound by its ends")
            << DrillDiagram{{}, {{CurveLine, RunLine, 0, 2000, 2000, 2500, 1000, 500}}}
            << 1000 + 2500.0;
    }
    void textsStartBelowTheLowestFigure() {
        QFETCH(DrillDiagram, diagram);
        QFETCH(double, lowest);
        QImage img(800, 600, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.scale(0.1, 0.1);
        PainterPage page(p, 10);
        QCOMPARE(DrawDiagram(page, diagram, 500, 1000, DiagramMedium::Paper), lowest);
    }

    // On paper rectangles are black; figures keep the page under their
    // transparent colour.
    void paperDrawing() {
        DrillDiagram d{{{SoccerBall, 1000, 1000}},
                       {{RectangleLine, RunLine, 200, 200, 600, 600, 0, 0},
                        {StraightLine, RunLine, 3000, 500, 4000, 500, 0, 0}}};
        QImage img(500, 300, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            p.scale(0.1, 0.1);
            PainterPage page(p, 10);
            DrawDiagram(page, d, 0, 0, DiagramMedium::Paper);
        }
        QVERIFY(qGray(img.pixel(40, 20)) < 100);                 // the rectangle's top side
        QCOMPARE(img.pixelColor(40, 40), QColor(Qt::white));     // inside it
        QCOMPARE(img.pixelColor(101, 101), QColor(Qt::white));   // the ball's corner
        QVERIFY(img.pixelColor(118, 118) != QColor(Qt::white));  // the ball
        // A horizontal line has no head.
        QCOMPARE(img.pixelColor(395, 45), QColor(Qt::white));
    }

    void figurePicturesAreTheProgramsOwn() {
        for (int i = 0; i < FigureCount; ++i) {
            for (DiagramMedium m : {DiagramMedium::Field, DiagramMedium::Paper}) {
                const QImage img = FigureImage(i, m);
                QVERIFY2(!img.isNull(), qPrintable(FigureImageName(i, m)));
                QVERIFY(img.hasAlphaChannel());
                QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
                int drawn = 0;
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x) drawn += qAlpha(img.pixel(x, y)) > 0;
                QVERIFY(drawn > img.width() * img.height() / 10);
            }
        }
        QCOMPARE(FigureImageName(3, DiagramMedium::Paper), QString("pFlag.svg"));
        QVERIFY(FigureImage(9, DiagramMedium::Field).isNull());
        // The transparent colour: white on the field's pictures, pure black
        // on paper's.
        QImage two(2, 1, QImage::Format_RGB32);
        two.setPixel(0, 0, qRgb(0, 0, 0));
        two.setPixel(1, 0, qRgb(1, 0, 0));
        const QImage keyed = WithTransparentColor(two, qRgb(0, 0, 0));
        QCOMPARE(qAlpha(keyed.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(keyed.pixel(1, 0)), 255);
    }
};

QTEST_MAIN(TestDrillPrint)
#include "tst_drillprint.moc"
