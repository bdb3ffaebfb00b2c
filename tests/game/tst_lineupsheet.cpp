// The line-up sheet: read from the database for the game it is printed
// for, drawn on two pages, printed to PDF and previewed.
#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include "chosen.h"
#include "commands/commandregistry.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/print/previewwindow.h"
#include "game/lineupsheet.h"
#include "game/lineupwindow.h"
#include "game/qtstatscommands.h"
#include "pdfprinting.h"
#include "reports/qtreportcommands.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

namespace {

void place(int player, int period, int placeNo, int x, int y) {
    Fixture::row("GameSetup", {{"TeamNo", 1},
                               {"GameNo", 3},
                               {"PlayerNo", player},
                               {"QtrNo", period},
                               {"PlaceNo", placeNo},
                               {"XPos", x},
                               {"YPos", y}});
}

}  // namespace

class TstLineupSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ScopedScriptedPrompts> asked;

    // Game 3 of the Hawks against the Lions: Smith on the field in periods 1
    // and 3, Garcia in 1, O'Brien in 2; Nguyen available but never placed;
    // Okafor available in no period; Müller has no row yet (available in all).
    OpenedFor game3() {
        OpenedFor on = test::Chosen(1, 3);
        on.Team.Periods = 4;
        on.Team.NumberOfPlayers = 8;
        on.OpponentNo = 2;
        return on;
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        asked = std::make_unique<ScopedScriptedPrompts>();
        Fixture::standard();
        place(1, 1, 1, 1430, 1930);
        place(1, 3, 2, 1430, 3000);
        place(2, 1, 2, 600, 4000);
        place(3, 2, 1, 2000, 900);
        for (int p : {1, 2, 3, 4}) Fixture::stat(1, 3, p, {{"QtrAvailable", "1;1;1;1"}});
        Fixture::stat(1, 3, 5, {{"QtrAvailable", "0;0;0;0"}});
    }
    void cleanup() {
        if (PreviewWindow* w = PreviewWindow::existing()) w->close();
        QApplication::processEvents();
        asked.reset();
        db.reset();
    }

    void readsTheGame() {
        const LineupSheetData s = ReadLineupSheet(game3());
        QCOMPARE(s.OpponentText, QString("Lions"));
        QCOMPARE(s.GameDate, QDate(2026, 9, 19));
        QCOMPARE(s.Periods, qint16(4));
        QCOMPARE(s.Grid.size(), 1 + 6 + 2);
        const QList<QStringList> expected{
            {"Player", "Prd1", "Prd2", "Prd3", "Prd4", "PT", "QP"},
            // Games 1 and 2 gave everyone 5 periods played of 8 available.
            {"Garcia, Ana", "X", "", "", "", "50%", "1"},
            {"Müller, Jonas", "", "", "", "", "42%", "0"},
            {"Nguyen, Minh", "", "", "", "", "42%", "0"},
            {"O'Brien, Liam", "", "X", "", "", "50%", "1"},
            {"Okafor, Ada", "", "", "", "", "63%", "-"},  // 5 of 8: halves up
            {"Smith, John", "X", "", "X", "", "58%", "2"},
            QStringList(7),
            {"Totals", "2", "1", "1", "0", "", ""}};
        QCOMPARE(s.Grid, expected);
        QVERIFY(s.available(2, 6) && !s.available(1, 5) && s.available(4, 4));
        QCOMPARE(s.Placement[3][1].PlaceNo, qint16(2));
        QCOMPARE(s.Placement[3][1].YPos, qint16(3000));
        QCOMPARE(s.Placement[3][2].PlaceNo, qint16(0));
        QCOMPARE(s.Placement[3][2].PlayerName, QString("Garcia, Ana"));
    }

    // The sheet is for the game it was opened for, whatever the selection is now.
    void staysWithItsGame() {
        OpenedFor chosen = game3();
        const OpenedFor on = chosen;
        chosen = test::Chosen(2);  // the coach has clicked elsewhere
        const LineupSheetData s = ReadLineupSheet(on);
        QCOMPARE(s.OpponentText, QString("Lions"));
        QCOMPARE(s.Grid.value(1).value(0), QString("Garcia, Ana"));
    }

    void captainMarks_data() {
        QTest::addColumn<int>("track");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<QString>("lastRow");
        QTest::newRow("per game") << 0 << "*Garcia, Ana"
                                  << "Smith, John";
        QTest::newRow("season list 1;7") << 1 << "Garcia, Ana"
                                         << "*Smith, John";
    }
    void captainMarks() {
        QFETCH(int, track);
        QFETCH(QString, firstRow);
        QFETCH(QString, lastRow);
        Exec("UPDATE GameStat SET Captain = 1 WHERE GameNo = 3 AND PlayerNo = 2");
        Exec("UPDATE Teams SET SeasonCaptains = '1;7', TrackCaptain = ? WHERE TeamNo = 1", {track});
        OpenedFor on = game3();
        on.Team.TrackCaptain = qint16(track);
        const LineupSheetData s = ReadLineupSheet(on);
        QCOMPARE(s.Grid[1][0], firstRow);
        QCOMPARE(s.Grid[6][0], lastRow);
    }

    // Two pages read back: title, each period, "Reserve", the totals page.
    void printsTwoPages() {
        test::PdfPrinting printing(test::TestDir() + "/lineup.pdf");
        GamePrintSetupSub(game3(), false, nullptr);
        QCOMPARE(asked->asked.size(), 0);
        QCOMPARE(printing.dialogs, 1);
        QCOMPARE(test::PdfPages(printing.pdf), 2);
        const QString one = test::PdfText(printing.pdf, 1);
        QCOMPARE(one.count("Line-up vs. Lions"), 4);
        for (int q = 1; q <= 4; ++q)
            QVERIFY2(one.contains(QString("Period %1").arg(q)), qPrintable(one));
        QCOMPARE(one.count("Reserve"), 4);
        // On the field where placed, on the bench where available, else nowhere.
        QCOMPARE(one.count("Smith, John"), 4);    // field 1 and 3, bench 2 and 4
        QCOMPARE(one.count("Müller, Jonas"), 4);  // the bench of every period
        QCOMPARE(one.count("Okafor, Ada"), 0);
        const QString date = QLocale().toString(QDate(2026, 9, 19), QLocale::LongFormat);
        QVERIFY2(one.contains(date), qPrintable(one));
        const QString two = test::PdfText(printing.pdf, 2);
        QVERIFY(two.contains("Line-up vs. Lions"));
        for (const char* t : {"Totals", "Prd1", "PT", "QP", "63%", "Okafor, Ada"})
            QVERIFY2(two.contains(t), t);
        QVERIFY(two.contains(date));

        // The yellow band: only the rows whose periods played read "0"
        // (Müller and Nguyen, rows 2 and 3), not the heading, not "-".
        const QImage page =
            test::PdfPageImage(printing.pdf, 2, test::ShotsDir("stats") + "lineup-page2");
        QVERIFY(!page.isNull());
        auto at = [&](double twipsX, double twipsY) {
            // 10 twips a pixel; the sheet's positions are the preview page's,
            // from the corner of the paper.
            return page.pixelColor(qRound(twipsX / 10), qRound(twipsY / 10));
        };
        auto banded = [&](int row) {
            const QColor c = at(2440 + 60, 2120 + 250 * row + 40);
            return c.red() > 200 && c.green() > 200 && c.blue() < 80;
        };
        QVERIFY(!banded(0));
        QVERIFY(!banded(1));
        QVERIFY(banded(2));
        QVERIFY(banded(3));
        QVERIFY(!banded(4));
        QVERIFY(!banded(5));  // "-"
        QVERIFY(!banded(6));
        QCOMPARE(at(2440 - 60, 2120 + 250 * 2 + 40), QColor(Qt::white));  // the name stays white
        test::PdfPageImage(printing.pdf, 1, test::ShotsDir("stats") + "lineup-page1");
    }

    // A name of 100,000 characters on the bench of every period and in the
    // table: the sheet comes out at once, the name cut with "..." where it
    // stands, on both pages.
    void hugeNamePrintsAtOnce() {
        const QString huge = "Nguyen" + QString(100000 - 6, 'w');
        Exec("UPDATE Player SET PlayerLastName = ? WHERE TeamNo = 1 AND PlayerLastName = 'Nguyen'",
             {huge});
        test::PdfPrinting printing(test::TestDir() + "/huge.pdf");
        QElapsedTimer clock;
        clock.start();
        GamePrintSetupSub(game3(), false, nullptr);
        const qint64 ms = clock.elapsed();
        QCOMPARE(asked->asked.size(), 0);
        QVERIFY2(ms < 5000, qPrintable(QString("the sheet took %1 ms").arg(ms)));
        QCOMPARE(test::PdfPages(printing.pdf), 2);
        const QString one = test::PdfText(printing.pdf, 1);
        QCOMPARE(one.count(QRegularExpression("Nguyenw+\\.\\.\\.")), 4);
        const QString two = test::PdfText(printing.pdf, 2);
        QVERIFY2(two.contains(QRegularExpression("Nguyenw+\\.\\.\\.")), qPrintable(two));
        QVERIFY(two.contains("Totals"));
    }

    void twoPeriodTeam() {
        Exec("UPDATE Teams SET Periods = 2 WHERE TeamNo = 1");
        OpenedFor on = game3();
        on.Team.Periods = 2;
        test::PdfPrinting printing(test::TestDir() + "/two.pdf");
        GamePrintSetupSub(on, false, nullptr);
        const QString one = test::PdfText(printing.pdf, 1);
        QVERIFY(one.contains("Period 1") && one.contains("Period 2"));
        QVERIFY(!one.contains("Period 3"));
        QVERIFY(!one.contains("Period 4"));
        QCOMPARE(one.count("Reserve"), 2);
    }

    void cancelledDialogPrintsNothing() {
        test::PdfPrinting printing(test::TestDir() + "/cancel.pdf");
        printing.cancel = true;
        GamePrintSetupSub(game3(), false, nullptr);
        QCOMPARE(printing.dialogs, 1);
        QVERIFY(!QFile::exists(printing.pdf));
        QCOMPARE(asked->asked.size(), 0);
        QVERIFY(!PreviewWindow::existing());
    }

    // A printer failing on the second page: the error is reported once and
    // nothing of the job comes out.
    void failingPrinterPrintsNothing() {
        test::PdfPrinting printing(test::TestDir() + "/fail.pdf");
        {
            test::FailingPrinter failing(printing.backend, test::FailingPrinter::At::NewSheet);
            GamePrintSetupSub(game3(), false, nullptr);
        }
        QCOMPARE(asked->asked.size(), 1);
        QVERIFY(asked->lastText().contains("NextPage"));
        QVERIFY(asked->lastText().contains("out of paper"));
        QVERIFY2(!QFile::exists(printing.pdf) || test::PdfPages(printing.pdf) == 0,
                 "a half-printed sheet came out");
        // The next job prints whole.
        SetPrintBackend(&printing.backend);
        GamePrintSetupSub(game3(), false, nullptr);
        QCOMPARE(test::PdfPages(printing.pdf), 2);
    }

    // The line-up window prints what it holds:
    // the same sheet as the stored line-up, an unsaved change shows, and the
    // opponent and date are those of the window's game whatever is selected now.
    void fromTheLineupWindow() {
        RegisterStatsCommands();
        RegisterReportCommands();
        OpenedFor chosen = game3();
        LineupWindow* w = LineupWindow::Open(chosen);
        QVERIFY(w);
        QVERIFY(w->GamePrintLineup->isEnabled());
        QVERIFY(w->GamePreviewStatSheet->isEnabled());
        const LineupSheetData fromWindow = LineupSheetFromModel(w->model());
        const LineupSheetData fromDb = ReadLineupSheet(game3());
        QCOMPARE(fromWindow.Grid, fromDb.Grid);
        QCOMPARE(fromWindow.OpponentText, QString("Lions"));

        w->model().removePlayer(1, 1);  // Smith off period 1, not saved
        QCOMPARE(LineupSheetFromModel(w->model()).Grid[6],
                 QStringList({"Smith, John", "", "", "X", "", "50%", "1"}));
        chosen = test::Chosen(2);  // the coach has clicked elsewhere

        test::PdfPrinting printing(test::TestDir() + "/window.pdf");
        w->GamePrintLineup->trigger();
        QCOMPARE(test::PdfPages(printing.pdf), 2);
        const QString date = QLocale().toString(QDate(2026, 9, 19), QLocale::LongFormat);
        const QString one = test::PdfText(printing.pdf, 1);
        QCOMPARE(one.count("Line-up vs. Lions"), 4);
        QVERIFY2(one.contains(date), qPrintable(one));
        const QString two = test::PdfText(printing.pdf, 2);
        // Period 1 now has Garcia alone.
        QVERIFY2(two.contains(QRegularExpression("Totals\\s+1\\s+1\\s+1\\s+0")), qPrintable(two));

        w->GamePrintStatSheet->trigger();
        const QString sheet = test::PdfText(printing.pdf, 1);
        QVERIFY2(sheet.contains("Stats for Lions"), qPrintable(sheet));
        QVERIFY(sheet.contains(date));
        QVERIFY(sheet.contains("John S."));
        w->GamePreviewStatSheet->trigger();
        QVERIFY(PreviewWindow::existing());
        QCOMPARE(asked->asked.size(), 0);
        w->model().setDirty(false);
        delete w;
        ClearOpeners();
    }

    void preview() {
        test::PdfPrinting printing(test::TestDir() + "/unused.pdf");
        GamePrintSetupSub(game3(), true, nullptr);
        PreviewWindow* w = PreviewWindow::existing();
        QVERIFY(w);
        QCOMPARE(w->pageCount(), 2);
        QCOMPARE(w->lblTotalPages->text(), QString("of 2"));
        QCOMPARE(printing.dialogs, 0);
        w->resize(1100, 1000);
        QApplication::processEvents();
        w->grab().save(test::ShotsDir("stats") + "lineup-preview1.png");
        w->NextBtn->click();
        QApplication::processEvents();
        w->grab().save(test::ShotsDir("stats") + "lineup-preview2.png");
    }
};

QTEST_MAIN(TstLineupSheet)
#include "tst_lineupsheet.moc"
