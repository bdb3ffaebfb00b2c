// The blank game statistics sheet: both tables, the footer, preview and PDF.
#include <sys/stat.h>
#include <QApplication>
#include <QLocale>
#include <QTest>

#include "chosen.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/print/previewwindow.h"
#include "foundation/print/printersurface.h"
#include "game/lineupsheet.h"
#include "pdfprinting.h"
#include "reports/statsheet.h"
#include "samplejob.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

// Each test prints or previews the statistics sheet over a freshly filled database and then reads
// the result back: text, page count and file mode from the PDF, or the preview window itself.
// init() builds the database, the scripted prompts and the standard fixture, in that order, and
// cleanup() takes them down again after every test and data row. Messages that come up are
// gathered in asked, so a test can prove that a run was silent or complained exactly once.
class TstStatSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ScopedScriptedPrompts> asked;

    // Both numbers are narrowed to 16 bits, so they must stay below 32768. Tournament 0 is used
    // for the games outside a tournament.
    OpenedFor game(int gameNo, int tournamentNo = 0) {
        OpenedFor on = test::Chosen(1, qint16(gameNo));
        on.TournamentNo = qint16(tournamentNo);
        return on;
    }
    // Returns the text of page 1 only, which is why the page count is checked first. The file is
    // named after the test, so two sheets printed in one test need two names.
    QString print(const OpenedFor& on, const QString& name) {
        test::PdfPrinting printing(test::TestDir() + "/" + name + ".pdf");
        PrintStatSheet(on, false, nullptr);
        // QCOMPARE leaves the enclosing function with a bare return, which a function returning
        // QString cannot contain. Inside the lambda it only leaves the lambda: the test is marked
        // as failed and the text is still returned.
        [&] { QCOMPARE(test::PdfPages(printing.pdf), 1); }();
        return test::PdfText(printing.pdf, 1);
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    // The database has to exist before the fixture and the update can write to it. Since it is
    // made anew each time, a test may delete players or rename a table without disturbing the next
    // one.
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        asked = std::make_unique<ScopedScriptedPrompts>();
        Fixture::standard();
        Exec("UPDATE Player SET Nickname = 'Ace' WHERE TeamNo = 1 AND PlayerNo = 3");
    }
    // QtTest also runs this after a failed check, so a preview left open by a test is closed here.
    // The window goes, and its pending events are handled, while the prompts and the database
    // still exist.
    void cleanup() {
        if (PreviewWindow* w = PreviewWindow::existing()) w->close();
        QApplication::processEvents();
        asked.reset();
        db.reset();
    }

    void withGoalies() {
        // The fifth flag makes a goalie, whatever the others are.
        Exec("UPDATE Player SET Position = '1;1;1;1;1' WHERE TeamNo = 1 AND PlayerNo = 6");
        Exec("UPDATE Player SET Position = '0;0;0;0;1' WHERE TeamNo = 1 AND PlayerNo = 2");
        // The counterpart of the two players above: every flag but the fifth is set, and that must
        // not make a goalie.
        Exec("UPDATE Player SET Position = '1;1;1;1;0' WHERE TeamNo = 1 AND PlayerNo = 4");
        Exec("UPDATE Player SET Position = NULL WHERE TeamNo = 1 AND PlayerNo = 5");
        const QString text = print(game(3), "goalies");
        QVERIFY2(text.contains("Stats for Lions"), qPrintable(text));
        for (const char* h :
             {"Plyr No.", "Player Name", "Blocks/Steals", "Shot On Goal", "Goals Scored", "Assists",
              "Goalie No.", "Shots Missed", "Goals Blocked"})
            QVERIFY2(text.contains(h), h);
        // Names in the "John S." form whatever the setting; a nickname alone.
        QVERIFY(text.contains("John S."));
        QVERIFY(text.contains("Ace"));
        // The nickname replaces the name and is not printed beside it.
        QVERIFY(!text.contains("Liam"));
        // A goalie is listed with the other players and once more in the goalie table, so the name
        // occurs twice; a player who is no goalie occurs once.
        QCOMPARE(text.count("Jonas M."), 2);  // both tables
        QCOMPARE(text.count("Ana G."), 2);
        QCOMPARE(text.count("Minh N."), 1);
        QCOMPARE(text.count("Ada O."), 1);
        // Jersey order in the goalie table: Ana (2) before Jonas (6).
        const QString goalies = text.mid(text.indexOf("Goalie No."));
        // Both names also stand in the first table, so the order is looked up only in the text
        // from the goalie heading on.
        QVERIFY(goalies.indexOf("Ana G.") < goalies.indexOf("Jonas M."));
        const QString date = QLocale().toString(QDate(2026, 9, 19), QLocale::LongFormat);
        QVERIFY2(text.contains(date), qPrintable(text));
        QVERIFY(!text.contains("(Tournament)"));
        QCOMPARE(asked->asked.size(), 0);
    }

    // The fixture's positions stay as they are here. The goalie table then keeps its heading but
    // has no rows, so Jonas M. drops from two mentions to one.
    void withoutGoalies() {
        const QString text = print(game(3), "nogoalies");
        QVERIFY(text.contains("Goalie No."));
        QCOMPARE(text.count("Jonas M."), 1);
        // The goalie heading is the last row: nothing but the footer after it.
        const QString after = text.mid(text.indexOf("Goals Scored", text.indexOf("Goalie No.")));
        // The inner search starts at the goalie table because "Goals Scored" heads a column in the
        // first table too. If the heading were missing, indexOf would give -1 and mid the whole
        // text, and the names of the first table would fail this check.
        QVERIFY2(!after.contains(" S.") && !after.contains(" M."), qPrintable(after));
    }

    // With no players at all both tables go, headings included, yet one page with the title is
    // still printed.
    void noPlayers() {
        Exec("DELETE FROM Player WHERE TeamNo = 1");
        const QString text = print(game(3), "noplayers");
        QVERIFY(text.contains("Stats for Lions"));
        QVERIFY(!text.contains("Plyr No."));
        QVERIFY(!text.contains("Goalie No."));
    }

    void tournamentFooter() {
        Fixture::tournament(1, 1, "Harvest Cup", 2, QDate(2026, 10, 3));
        Fixture::game(1, 1001, 3, QDate(2026, 10, 3));
        const QString text = print(game(1001, 1), "cup");
        QVERIFY2(text.contains("Stats for Tigers"), qPrintable(text));
        QVERIFY(text.contains("Tigers (Tournament)"));
        QVERIFY(text.contains(QLocale().toString(QDate(2026, 10, 3), QLocale::LongFormat)));
        // A round without an opponent yet is named as the tree names it.
        const QString round = print(game(1002, 1), "round");
        QVERIFY2(round.contains("Stats for Round2"), qPrintable(round));
        QVERIFY(round.contains("Round2 (Tournament)"));
    }

    // A PDF in the folder the coach chose is his alone under the usual
    // umask, whether the file is new or was there before.
    void pdfIsTheCoachsAlone_data() {
        QTest::addColumn<bool>("there");
        QTest::newRow("new file") << false;
        QTest::newRow("file there before") << true;
    }
    void pdfIsTheCoachsAlone() {
        QFETCH(bool, there);
        // The mask belongs to the whole process. With 022 an ordinary new file gets 0644, so a
        // mode of 0600 can only come from the printing itself.
        const mode_t before = umask(022);
        test::PdfPrinting printing(test::TestDir() + "/owner-only.pdf");
        if (there) {
            QFile f(printing.pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            // Makes sure the existing file really starts out readable by others; otherwise the
            // second row would prove nothing.
            QCOMPARE(test::FileMode(printing.pdf), 0644);
        }
        PrintStatSheet(game(3), false, nullptr);
        // The old mask is put back ahead of the checks below, because a failing QCOMPARE returns
        // at once.
        umask(before);
        QCOMPARE(test::PdfPages(printing.pdf), 1);
        QCOMPARE(test::FileMode(printing.pdf), 0600);
        QCOMPARE(asked->asked.size(), 0);
    }

    void cancelledDialogPrintsNothing() {
        test::PdfPrinting printing(test::TestDir() + "/cancel.pdf");
        printing.cancel = true;
        PrintStatSheet(game(3), false, nullptr);
        // Shows that printing got as far as the dialog, so the absent file is due to the
        // cancelling.
        QCOMPARE(printing.dialogs, 1);
        QVERIFY(!QFile::exists(printing.pdf));
        QCOMPARE(asked->asked.size(), 0);
    }

    // A failure part-way is reported once and prints nothing.
    void failurePrintsNothing_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("printer fails at the end") << "printer";
        QTest::newRow("player table unreadable") << "database";
    }
    void failurePrintsNothing() {
        QFETCH(QString, failure);
        test::PdfPrinting printing(test::TestDir() + "/fail.pdf");
        // Stays null in the database case, where the printer works and the renamed table makes the
        // reading fail.
        std::unique_ptr<test::FailingPrinter> failing;
        if (failure == "printer")
            failing = std::make_unique<test::FailingPrinter>(printing.backend,
                                                             test::FailingPrinter::At::End);
        else
            Exec("ALTER TABLE Player RENAME TO PlayerGone");
        PrintStatSheet(game(3), false, nullptr);
        failing.reset();
        QCOMPARE(asked->asked.size(), 1);
        QVERIFY(asked->lastText().contains("PrintStatSheet"));
        // Either outcome will do: no file at all, or a file without a single page.
        QVERIFY2(!QFile::exists(printing.pdf) || test::PdfPages(printing.pdf) == 0,
                 "a half-printed sheet came out");
    }

    // Both sheets once through the real printer queue (cups-pdf), and a
    // line-up sheet whose printer fails on its second page: nothing of that
    // job comes out of the queue.
    void throughTheQueue() {
        if (printtest::PrintQueueDir().isEmpty())
            QSKIP("no CUPS queue in this run (printqueue.sh needs root and cups-pdf)");
        QtPrintBackend real;
        // Declared after real and so destroyed before it: the backend is unset while the object
        // still exists, even when a check returns early.
        struct Unset {
            ~Unset() { SetPrintBackend(nullptr); }
        } unset;
        SetPrintBackend(&real);
        QString title;
        int dialogs = 0;
        // Takes the place of the print dialog. The title is captured by reference, so each job
        // carries the name assigned just before it, and the result is true only for a printer with
        // native output, not one writing a PDF itself.
        real.printerDialog = [&](QPrinter& printer, QWidget*) {
            ++dialogs;
            printer.setDocName(title);
            return printer.outputFormat() == QPrinter::NativeFormat;
        };
        // The process number keeps the titles apart from those of another run, since finished
        // files are found by title.
        const QString pid = QString::number(QCoreApplication::applicationPid());

        title = "corvane-statsheet-" + pid;
        PrintStatSheet(game(3), false, nullptr);
        QString out = printtest::WaitForQueuePdf(title);
        QVERIFY(!out.isEmpty());
        QCOMPARE(printtest::PdfInfo(out, "Pages"), QString("1"));
        QVERIFY(printtest::PdfPageText(out, 1).contains("Stats for Lions"));
        QFile::remove(out);

        OpenedFor on = game(3);
        // Four periods and eight players make the line-up sheet two pages long, which the failure
        // on a new sheet further down depends on.
        on.Team.Periods = 4;
        on.Team.NumberOfPlayers = 8;
        title = "corvane-lineupsheet-" + pid;
        GamePrintSetupSub(on, false, nullptr);
        out = printtest::WaitForQueuePdf(title);
        QVERIFY(!out.isEmpty());
        QCOMPARE(printtest::PdfInfo(out, "Pages"), QString("2"));
        QVERIFY(printtest::PdfPageText(out, 1).contains("Line-up vs. Lions"));
        QVERIFY(printtest::PdfPageText(out, 2).contains("Totals"));
        QFile::remove(out);
        QCOMPARE(asked->asked.size(), 0);

        title = "corvane-lineupfailed-" + pid;
        {
            test::FailingPrinter failing(real, test::FailingPrinter::At::NewSheet);
            GamePrintSetupSub(on, false, nullptr);
        }
        QCOMPARE(asked->asked.size(), 1);
        QTest::qWait(3000);  // what the queue would have received by now
        // Waits until lpstat lists no more jobs, at most 50 rounds with 200 ms between them, so
        // that a late job cannot turn up after the folder has been looked at.
        for (int i = 0; i < 50; ++i) {
            QProcess lpstat;
            lpstat.start("lpstat", {"-o"});
            lpstat.waitForFinished(10000);
            if (lpstat.readAllStandardOutput().trimmed().isEmpty()) break;
            QTest::qWait(200);
        }
        const passwd* pw = getpwuid(getuid());
        const QDir outDir(QString::fromLocal8Bit(pw ? pw->pw_dir : "/root") + "/PDF");
        QVERIFY2(outDir.entryList({title + "*"}, QDir::Files).isEmpty(),
                 "a job that failed half-way came out of the queue");
        // One dialog for each of the three jobs, so the failing one also got past its dialog
        // before it broke off.
        QCOMPARE(dialogs, 3);
    }

    void preview() {
        Exec("UPDATE Player SET Position = '0;0;0;0;1' WHERE TeamNo = 1 AND PlayerNo = 6");
        // Adds twelve players, numbers 7 to 18, to show that a long list still fits on one page.
        for (int p = 7; p <= 18; ++p)
            Fixture::player(1, p, QString("Player%1").arg(p), QString("Kid%1").arg(p));
        test::PdfPrinting printing(test::TestDir() + "/unused.pdf");
        PrintStatSheet(game(3), true, nullptr);
        PreviewWindow* w = PreviewWindow::existing();
        QVERIFY(w);
        QCOMPARE(w->pageCount(), 1);
        // A preview must not ask for a printer.
        QCOMPARE(printing.dialogs, 0);
        w->resize(1100, 1000);
        // Lets the resized window lay itself out and paint before the picture is taken.
        QApplication::processEvents();
        w->grab().save(test::ShotsDir("stats") + "statsheet-preview.png");
        // and once on paper, to look at
        PrintStatSheet(game(3), false, nullptr);
        test::PdfPageImage(printing.pdf, 1, test::ShotsDir("stats") + "statsheet-page");
    }
};

QTEST_MAIN(TstStatSheet)
#include "tst_statsheet.moc"
