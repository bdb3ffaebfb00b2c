// The printed agenda: a training over two pages with its drills in quarters,
// a team meeting on one page, long texts that wrap and never overprint, and
// once through the real printer queue.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "../print/samplejob.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/drillbookcopy.h"
#include "foundation/print/previewwindow.h"
#include "foundation/print/printersurface.h"
#include "foundation/print/printframe.h"
#include "pdfprinting.h"
#include "practice/agendaprint.h"
#include "practice/drillbook.h"
#include "practice/practicesession.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;
using test::Overprinted;
using test::PdfPages;
using test::PdfText;
using test::WordBox;
using test::WordBoxes;

namespace {

const QDate Wednesday(2026, 9, 9);
void Render(const QString& pdf, const QString& name) {
    QProcess::execute("pdftoppm", {"-png", "-r", "60", pdf, test::ShotsDir("practice") + name});
}

// Ordinary words, numbered so that their order can be read back, of about
// length characters.
QString Words(int length) {
    QString out;
    for (int i = 1; out.size() < length; ++i) out += QStringLiteral("pass%1 and move, ").arg(i);
    return out;
}

}  // namespace

class TestAgendaPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ScopedScriptedPrompts> prompts;
    std::unique_ptr<QtPrintBackend> backend;
    QString pdf;

    // Drills 1 to 4 in rows 1 to 4, each with its own procedure text, which
    // only the drill's diagram prints.
    PracticeSession fourDrills() {
        for (int i = 1; i <= 4; ++i)
            Fixture::drill(1000 + i, QStringLiteral("Drill %1").arg(i), 0,
                           {{"Explanation", QStringLiteral("Procedure %1").arg(i)},
                            {"Description", QStringLiteral("Purpose %1").arg(i)}});
        PracticeSession s = NewPracticeSession(1, Wednesday);
        for (int i = 1; i <= 4; ++i) PlaceDrill(s, i, 1000 + i);
        s.Rows[0].Coach = "Pat Coach";
        return s;
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        prompts = std::make_unique<ScopedScriptedPrompts>();
        PrintFrame = PrintFrameState{};
        backend = std::make_unique<QtPrintBackend>();
        printtest::UseLetterPaper(*backend);
        SetPrintBackend(backend.get());
        pdf = test::TestDir() + "/agenda.pdf";
        QFile::remove(pdf);
        backend->printerDialog = [this](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        Fixture::team(1, "Hawks");
    }
    void cleanup() {
        if (PreviewWindow* w = PreviewWindow::existing()) w->close();
        QApplication::processEvents();
        SetPrintBackend(nullptr);
        backend.reset();
        prompts.reset();
        db.reset();
    }

    // Page 1: the agenda and drills 1 to 3; page 2: drill 4.
    void trainingOnTwoPages() {
        PracticeSession s = fourDrills();
        PrintPracticeAgenda(s, false);
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QCOMPARE(PdfPages(pdf), 2);
        const QString one = PdfText(pdf, 1);
        const QString two = PdfText(pdf, 2);
        for (const char* t : {"Agenda", "6:00 PM", "Drill 1", "Pat Coach", "Purpose 4", "7:15 PM",
                              "Procedure 1", "Procedure 2", "Procedure 3"})
            QVERIFY2(one.contains(QLatin1String(t)), t);
        QVERIFY(!one.contains("Procedure 4"));
        QVERIFY(two.contains("Procedure 4"));
        QVERIFY(!two.contains("Procedure 1"));
        Render(pdf, "agenda-training");
    }

    // With inch-wide margins the agenda reaches into the right half: no
    // drill beside it, two below it, the others on the next page.
    void wideMargins() {
        backend->printer().setPageLayout(
            QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                        QMarginsF(72, 72, 72, 72), QPageLayout::Point));
        PracticeSession s = fourDrills();
        PrintPracticeAgenda(s, false);
        QCOMPARE(PdfPages(pdf), 2);
        const QString one = PdfText(pdf, 1);
        const QString two = PdfText(pdf, 2);
        QVERIFY(one.contains("Procedure 1") && one.contains("Procedure 2"));
        QVERIFY(two.contains("Procedure 3") && two.contains("Procedure 4"));
        // Each agenda line stands alone: no drill text beside it.
        for (const QString& line : one.split('\n'))
            if (line.contains("PM")) QVERIFY2(!line.contains("Procedure"), qPrintable(line));
        Render(pdf, "agenda-wide-margins");
    }

    // Drills are counted as drawn: a teaching moment in row 4 starts no page
    // and leaves no quarter empty; six drills take the three free quarters of
    // page 1 and three of page 2.
    void quartersByDrawnDrill() {
        PracticeSession s = fourDrills();
        Fixture::drill(1005, "Drill 5", 1, {{"Explanation", "Procedure 5"}});
        Fixture::drill(1006, "Drill 6", 1, {{"Explanation", "Procedure 6"}});
        PlaceDrill(s, 4, TeachingMomentID);
        s.Rows[3].Description = "Drink water.";
        PlaceDrill(s, 5, 1004);
        PlaceDrill(s, 6, 1005);
        SplitAgendaRow(s, 6);
        PlaceDrill(s, 7, 1006);
        PrintPracticeAgenda(s, false);
        QCOMPARE(PdfPages(pdf), 2);
        const QString two = PdfText(pdf, 2);
        for (const char* t : {"Procedure 4", "Procedure 5", "Procedure 6"})
            QVERIFY2(two.contains(QLatin1String(t)), t);
        QVERIFY(PdfText(pdf, 1).contains("Drink water."));
    }

    void meetingOnOnePage() {
        PracticeSession s = NewPracticeSession(1, Wednesday);
        SetTeamMeeting(s, true);
        Fixture::drill(1001, "Drill 1", 0, {{"Explanation", "Procedure 1"}});
        s.Rows = {AgendaRow{QTime(), false, 1, "Welcome", "Season goals\r\nFees due Friday"},
                  AgendaRow{QTime(), false, 2, "Tournament", "Bus leaves at 7:00."},
                  AgendaRow{QTime(), false, 1001, "A drill's number", "no diagram here"}};
        PrintPracticeAgenda(s, false);
        QVERIFY(prompts->asked.isEmpty());
        QCOMPARE(PdfPages(pdf), 1);
        const QStringList lines = PdfText(pdf).split('\n', Qt::SkipEmptyParts);
        auto lineOf = [&](const QString& t) {
            for (int i = 0; i < lines.size(); ++i)
                if (lines[i].contains(t)) return i;
            return -1;
        };
        // Each note line on a line of its own, in order, before the next item.
        const int welcome = lineOf("Welcome");
        QVERIFY(welcome >= 0 && lines[welcome].contains(QRegularExpression("^\\s*1\\s")));
        QCOMPARE(lineOf("Season goals"), welcome + 1);
        QCOMPARE(lineOf("Fees due Friday"), welcome + 2);
        QVERIFY(lineOf("Tournament") > welcome + 2);
        QVERIFY(!PdfText(pdf).contains("Procedure 1"));
        Render(pdf, "agenda-meeting");
    }

    // A word wider than the column is cut into lines; a long agenda goes on
    // onto a new page with no row lost, and the drills follow it.
    void longTextsWrapAndContinue() {
        Fixture::drill(1001, "Drill 1", 0, {{"Explanation", "Procedure 1"}});
        PracticeSession s = NewPracticeSession(1, Wednesday);
        const QString word = QString("Supercalifragilistic").repeated(20);
        PlaceDrill(s, 1, TeachingMomentID);
        s.Rows[0].Description = word + " end";
        QString notes;
        for (int i = 1; i <= 120; ++i) notes += QStringLiteral("Note line %1\r\n").arg(i);
        PlaceDrill(s, 2, TeachingMomentID);
        s.Rows[1].Description = notes + "last words";
        PlaceDrill(s, 6, 1001);
        QElapsedTimer t;
        t.start();
        PrintPracticeAgenda(s, false);
        QVERIFY(t.elapsed() < 20000);
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        const QString text = PdfText(pdf);
        QString joined = text;
        joined.remove(QRegularExpression("\\s"));
        QVERIFY(joined.contains(word));  // cut, none of it lost
        for (int i = 1; i <= 120; ++i)
            QVERIFY2(text.contains(QStringLiteral("Note line %1\n").arg(i)) ||
                         text.contains(QStringLiteral("Note line %1 ").arg(i)),
                     qPrintable(QString::number(i)));
        QVERIFY(text.contains("last words"));
        QVERIFY(text.contains("7:15 PM"));
        const int pages = PdfPages(pdf);
        QVERIFY(pages >= 2);
        // The drill is on the agenda's last page, beside it.
        QVERIFY(PdfText(pdf, pages).contains("Procedure 1"));
        QVERIFY(PdfText(pdf, pages).contains("7:15 PM"));
        Render(pdf, "agenda-long");
    }

    // A meeting has no coach column: each item prints whole, every line of
    // it, wrapped across the row.
    void meetingItemsWhole() {
        PracticeSession s = NewPracticeSession(1, Wednesday);
        SetTeamMeeting(s, true);
        const QString travel =
            "Spring tournament travel plan: car pools, the hotel and the meals for every family";
        s.Rows = {
            AgendaRow{QTime(), false, 1, "Fundraising\r\nCar wash on Saturday", "Bring buckets."},
            AgendaRow{QTime(), false, 2, travel, "Forms by Friday."}};
        PrintPracticeAgenda(s, false);
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        const QString text = PdfText(pdf);
        QVERIFY(text.contains("Fundraising"));
        QVERIFY(text.contains("Car wash on Saturday"));
        QString joined = text;
        joined.remove(QRegularExpression("\\s"));
        QString whole = travel;
        whole.remove(QRegularExpression("\\s"));
        QVERIFY2(joined.contains(whole), qPrintable(text));
        const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
        auto lineOf = [&](const QString& t) {
            for (int i = 0; i < lines.size(); ++i)
                if (lines[i].contains(t)) return i;
            return -1;
        };
        QVERIFY(lineOf("Car wash on Saturday") > lineOf("Fundraising"));
        QVERIFY(lineOf("Bring buckets.") > lineOf("Car wash on Saturday"));
        QVERIFY(Overprinted(WordBoxes(pdf)).isEmpty());
        Render(pdf, "agenda-meeting-items");
    }

    // A drill's long procedure goes on onto a new page, whole, and the
    // drills after it take quarters its texts leave free: nothing prints over
    // anything, and nothing below the page.
    void longDrillTextsGoOn_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("row");
        QTest::newRow("5,000 characters, drill beside the agenda") << 5000 << 1;
        QTest::newRow("5,000 characters, drill below the agenda") << 5000 << 2;
        QTest::newRow("1,500 characters, into the quarter below") << 1500 << 1;
        QTest::newRow("20,000 characters") << 20000 << 1;
    }
    void longDrillTextsGoOn() {
        QFETCH(int, length);
        QFETCH(int, row);
        PracticeSession s = fourDrills();
        const QString text = Words(length) + "last words";
        Exec("UPDATE DrillBook SET Explanation = ? WHERE DrillID = ?", {text, 1000 + row});
        QElapsedTimer t;
        t.start();
        PrintPracticeAgenda(s, false);
        QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        const QString all = PdfText(pdf);
        for (int i = 1; i <= 4; ++i)
            if (i != row) QVERIFY(all.contains(QStringLiteral("Procedure %1").arg(i)));
        QVERIFY(all.contains("last words"));
        double height = 0;
        const QList<WordBox> words = WordBoxes(pdf, &height);
        // Every numbered word of the text is there (the agenda beside it
        // shares the printed lines, so the text is read word by word).
        QSet<QString> printed;
        for (const WordBox& w : words) printed.insert(w.word);
        const int count = text.count("pass");
        for (int i = 1; i <= count; ++i)
            QVERIFY2(printed.contains(QStringLiteral("pass%1").arg(i)),
                     qPrintable(QString::number(i)));
        const QStringList over = Overprinted(words);
        QVERIFY2(over.isEmpty(), qPrintable(over.mid(0, 5).join(", ")));
        // (On paper the page stands a margin lower than in the preview, a
        // matter of the print frame: the check is against the paper's edge.)
        for (const WordBox& w : words) QVERIFY2(w.box.bottom() < height, qPrintable(w.word));
        Render(pdf, QStringLiteral("agenda-long-drill-%1-%2").arg(length).arg(row));
    }

    // A drill removed from the book prints its row and no diagram.
    void removedDrill() {
        PracticeSession s = fourDrills();
        Exec("DELETE FROM DrillBook WHERE DrillID = 1002");
        PrintPracticeAgenda(s, false);
        QVERIFY(prompts->asked.isEmpty());
        QCOMPARE(PdfPages(pdf), 1);
        const QString text = PdfText(pdf);
        QVERIFY(text.contains("Procedure 4"));
        QVERIFY(!text.contains("Procedure 2"));
    }

    // Six drills of the shipped book, with their diagrams, on preview pages.
    void preview() {
        CopyDrillBook(CORVANE_BASEDB_FILE, DbConnection(), DrillCopy::Everything);
        PracticeSession s = NewPracticeSession(1, Wednesday);
        const QList<DrillListEntry> drills = ListDrills(BothTypes);
        QVERIFY(drills.size() >= 6);
        for (int i = 0; i < 6; ++i) PlaceDrill(s, i + 1, drills[i].DrillID);
        PrintPracticeAgenda(s, true);
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        PreviewWindow& w = PreviewWindow::instance();
        QCOMPARE(w.pageCount(), 2);
        w.resize(900, 1100);
        QApplication::processEvents();
        QVERIFY(w.grab().save(test::ShotsDir("practice") + "agenda-preview.png"));
    }

    // A failure while the drills are drawn is told where it happens, in row
    // order, and the rest goes on as before: a drill whose diagram or texts
    // cannot be read is told under PrintDrill and the next drill is drawn; a
    // drill book that cannot be read stops the printout, told once, and
    // nothing reaches the printer.
    void failuresWhileDrawing_data() {
        QTest::addColumn<QStringList>("breakIt");
        QTest::addColumn<QStringList>("told");  // procedure | drill | description start
        QTest::addColumn<int>("pages");         // 0: no file printed
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("drill without a name")
            << QStringList{"UPDATE DrillBook SET DrillName = NULL WHERE DrillID = 1002"}
            << QStringList{"PrintDrill|1002|Invalid use of Null (drill 1002 has no name)"} << 2
            << QStringList{"Procedure 1", "Procedure 3", "Procedure 4"};
        QTest::newRow("no diagrams") << QStringList{"ALTER TABLE DrillData RENAME TO Gone"}
                                     << QStringList{"PrintDrill|1001|", "PrintDrill|1002|",
                                                    "PrintDrill|1003|", "PrintDrill|1004|"}
                                     << 2 << QStringList{"Agenda", "Pat Coach"};
        QTest::newRow("texts without a column")
            << QStringList{"ALTER TABLE DrillBook DROP COLUMN Development"}
            << QStringList{"PrintDrill|1001|", "PrintDrill|1002|", "PrintDrill|1003|",
                           "PrintDrill|1004|"}
            << 2 << QStringList{"Agenda", "Pat Coach"};
        QTest::newRow("no drill book")
            << QStringList{"ALTER TABLE DrillBook RENAME TO Gone"}
            << QStringList{"PrintPracticeAgenda||"} << 0 << QStringList{};
    }
    void failuresWhileDrawing() {
        QFETCH(QStringList, breakIt);
        QFETCH(QStringList, told);
        QFETCH(int, pages);
        QFETCH(QStringList, printed);
        PracticeSession s = fourDrills();
        for (const QString& sql : breakIt) Exec(sql);
        PrintPracticeAgenda(s, false);
        QStringList got;
        const QRegularExpression shape(
            "has occurred in (\\w+)\\r.*parameters:(.*)\\r\\rThe error has the following "
            "meaning:\\r(.*)$",
            QRegularExpression::DotMatchesEverythingOption);
        for (const auto& a : prompts->asked) {
            const QRegularExpressionMatch m = shape.match(a.text);
            QVERIFY2(m.hasMatch(), qPrintable(a.text));
            const QRegularExpressionMatch id =
                QRegularExpression("lcDrillID[^0-9]*([0-9]+)").match(m.captured(2));
            QString entry = m.captured(1) + "|" + id.captured(1) + "|";
            for (const QString& t : told)
                if (t.startsWith(entry) && t.size() > entry.size())
                    entry += m.captured(3).left(t.size() - entry.size());
            got << entry;
        }
        QCOMPARE(got, told);
        if (pages == 0) {
            QVERIFY(!QFile::exists(pdf) || PdfPages(pdf) == 0);
            return;
        }
        QCOMPARE(PdfPages(pdf), pages);
        const QString text = PdfText(pdf);
        for (const QString& t : printed) QVERIFY2(text.contains(t), qPrintable(t));
        QVERIFY(!text.contains("Procedure 2"));
    }

    // Drawing reads nothing: what was read before the drill book went prints
    // every drill, with no message.
    void drawnFromWhatWasRead() {
        const AgendaPrintout a = ReadPracticeAgenda(fourDrills());
        Exec("ALTER TABLE DrillBook RENAME TO GoneBook");
        Exec("ALTER TABLE DrillData RENAME TO GoneData");
        QVERIFY(SetPrinter(1, nullptr, false));
        DrawPracticeAgenda(a);
        EndPrintJob();
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QCOMPARE(PdfPages(pdf), 2);
        const QString one = PdfText(pdf, 1);
        for (const char* t : {"Agenda", "Pat Coach", "Procedure 1", "Procedure 2", "Procedure 3"})
            QVERIFY2(one.contains(QLatin1String(t)), t);
        QVERIFY(PdfText(pdf, 2).contains("Procedure 4"));
    }

    void cancelledPrinterDialog() {
        backend->printerDialog = [](QPrinter&, QWidget*) { return false; };
        PrintPracticeAgenda(fourDrills(), false);
        QVERIFY(prompts->asked.isEmpty());
        QVERIFY(!QFile::exists(pdf));
    }

    void throughThePrinterQueue() {
        if (printtest::PrintQueueDir().isEmpty())
            QSKIP("no CUPS queue in this run (tests/print/printqueue.sh needs root and cups-pdf)");
        const QString title = QString("corvane-agenda-%1").arg(QCoreApplication::applicationPid());
        QtPrintBackend real;  // the default printer
        SetPrintBackend(&real);
        real.printerDialog = [&](QPrinter& printer, QWidget*) {
            printer.setDocName(title);
            return printer.outputFormat() == QPrinter::NativeFormat;
        };
        PrintPracticeAgenda(fourDrills(), false);
        SetPrintBackend(backend.get());
        QVERIFY(prompts->asked.isEmpty());
        const QString out = printtest::WaitForQueuePdf(title);
        QVERIFY2(!out.isEmpty(), "cups-pdf wrote no file");
        QCOMPARE(PdfPages(out), 2);
        const QString one = printtest::PdfPageText(out, 1);
        const QString two = printtest::PdfPageText(out, 2);
        QVERIFY2(one.contains("Agenda") && one.contains("Procedure 3"), qPrintable(one));
        QVERIFY2(two.contains("Procedure 4"), qPrintable(two));
        QFile::copy(out, test::ShotsDir("practice") + "agenda-queue.pdf");
        QFile::remove(out);
    }
};

QTEST_MAIN(TestAgendaPrint)
#include "tst_agendaprint.moc"
