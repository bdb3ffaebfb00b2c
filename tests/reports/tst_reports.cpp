// The team's printed reports, printed to PDF files and read back with
// pdftotext, drawn in the preview window, and once through a real queue.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMainWindow>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <memory>

#include "chosen.h"
#include "commands/commandregistry.h"
#include "fixture.h"
#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "foundation/print/previewwindow.h"
#include "foundation/print/printersurface.h"
#include "foundation/print/printframe.h"
#include "foundation/state.h"
#include "mainwindow/qtcommands.h"
#include "pdfprinting.h"
#include "reports/qtreportcommands.h"
#include "reports/reports.h"
#include "samplejob.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

namespace {

// Empty lines are dropped, so an index into the result counts lines with text: garcia + 1 in
// handoutRoster is the next printed line, whatever gap the layout leaves between the two.
QStringList Lines(const QString& text) {
    return text.split('\n', Qt::SkipEmptyParts);
}

// The words of the line holding `key`, empty when none does.
QStringList WordsOfLine(const QString& text, const QString& key) {
    // The first line holding the key wins, so a key must be unique or stand first where it is
    // meant. Runs of spaces collapse to one, so column borders are lost: "Smith, John" comes back
    // as two words, and callers skip them by count.
    for (const QString& line : Lines(text))
        if (line.contains(key)) return line.simplified().split(' ');
    // Comparisons and startsWith() simply fail on the empty list, but first() and last() must not
    // be called on it before a check has shown that the line was found.
    return {};
}

// The -layout switch keeps the cells of one table row on one text line, which WordsOfLine relies
// on. A PDF that is absent or unreadable gives an empty string, so a check that some text is
// missing proves something only beside a check that other text is there.
QString AllPages(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// xMin of each word equal to `word` on page 1, in points.
QList<double> WordLeft(const QString& pdf, const QString& word) {
    // With -bbox pdftotext writes one XML element for each word with its box. Entities are not
    // decoded here, so a word with "&" or "<" in it would have to be passed in its escaped form.
    QProcess p;
    p.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    p.waitForFinished(30000);
    QList<double> out;
    static const QRegularExpression re(R"re(<word xMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    auto it = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        // Whole words only: the X of a ticked box counts, an X inside a longer word does not.
        if (m.captured(2) == word) out << m.captured(1).toDouble();
    }
    return out;
}

// Builds a selection from numbers alone, 0 meaning that nothing of that kind is chosen. The Team
// part keeps its defaults, so a report that prints web addresses shows none until the test sets
// on.Team.Website and on.Team.HomePage.
OpenedFor On(qint16 team, qint16 game = 0, qint16 tournament = 0, qint16 player = 0) {
    OpenedFor on;
    on.TeamNo = team;
    on.GameNo = game;
    on.TournamentNo = tournament;
    on.PlayerNo = player;
    return on;
}

// A preview page drawn on an image at a tenth of a pixel per twip.
QImage Render(const PreviewPage& page) {
    // A twip is 1/1440 inch, so a tenth of a pixel per twip is 144 dots per inch: a Letter page of
    // 12240 by 15840 twips becomes 1224 by 1584 pixels.
    QImage img(int(page.Width / 10), int(page.Height / 10), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // With the painter scaled, the page is played in its own twips, and a position from PrintFrame
    // divided by 10 is the pixel to look at.
    p.scale(0.1, 0.1);
    // play() is not a const method, while the tests hold their pages as const, hence the cast.
    const_cast<PreviewPage&>(page).play(p, false);
    return img;
}

// Tells whether something darker than mid grey stands at a point of an image made by Render. For y
// = 1800 twips it reads pixel rows 179, 180 and 181. The point must lie at least one pixel inside
// the top and bottom edges, as QImage::pixel gives nothing meaningful outside the image.
bool Dark(const QImage& img, double xTwips, double yTwips) {
    // a rule is a few pixels thick: look one pixel either side
    for (int dy = -1; dy <= 1; ++dy)
        if (qGray(img.pixel(int(xTwips / 10), int(yTwips / 10) + dy)) < 128) return true;
    return false;
}

}  // namespace

// Qt Test calls init before and cleanup after every test function and every data row, so each row
// has its own database, backend and prompts. Reports sent to the printer pass through the
// printerDialog hook set in init, which turns them into the file named by pdf. The tests then read
// that file, the preview window or the recorded prompts.
class TstReports : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> db;
    // SetPrintBackend gets only a raw pointer to this object. The fixture stays the owner and has
    // to withdraw the pointer before it destroys the backend.
    std::unique_ptr<QtPrintBackend> backend;
    // Records each message box in asked and gives the answers queued with answer(), so no box
    // waits for a person.
    std::unique_ptr<ScopedScriptedPrompts> prompts;
    QString pdf;
    // How often a report got as far as the printer dialog, cancelled or not. It tells a preview,
    // or a report with nothing to print, from a real print job.
    int dialogs = 0;
    bool userCancels = false;

    // init removes the file, so its existence shows that a job of this test wrote it. A test that
    // prints twice must remove it in between if the second job's output, or its absence, is to
    // count.
    bool printed(int pages) {
        if (!QFile::exists(pdf)) return false;
        return printtest::PdfInfo(pdf, "Pages") == QString::number(pages);
    }
    // Draws page 1 at 60 dots per inch; pdftoppm adds the page number and ".png" to the name. The
    // exit code is not looked at, so a picture that cannot be made does not fail the test.
    void shot(const QString& name) {
        QProcess::execute("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", pdf,
                                       test::ShotsDir("reports") + name});
    }
    // QVERIFY returns from this helper only. A failure here is recorded against the running test,
    // but the caller goes on with its next line.
    void previewShot(const QString& name) {
        PreviewWindow* w = PreviewWindow::existing();
        QVERIFY(w);
        w->resize(900, 1000);
        // Lets the window take its new size and paint before it is grabbed.
        QApplication::processEvents();
        QVERIFY(w->grab().save(test::ShotsDir("reports") + "preview-" + name + ".png"));
    }
    // Adds two games on top of the standard fixture. Smith (player 1) scores 5 and 1 in them and
    // Garcia (player 2) scores 1 in the second, so the tournament's goals are 6 for Smith and 7 in
    // all. Those sums are what teamStatistics expects.
    void addTournament() {
        Fixture::tournament(1, 1, "Spring Cup", 2, QDate(2026, 10, 10));
        Fixture::opponent(1, 4, "Bears");
        Fixture::game(1, 1001, 4, QDate(2026, 10, 10));
        Fixture::game(1, 1002, 2, QDate(2026, 10, 11));
        // Eight entries in QtrAvailable make this a game of eight periods for Smith, of which he
        // played one. It gives the 12% row and the 8 in the sum 4 + 4 + 8 + 4.
        Fixture::stat(1, 1001, 1,
                      {{"Goals", 5}, {"QtrPlayed", 1}, {"QtrAvailable", "1;1;1;1;1;1;1;1"}});
        Fixture::stat(1, 1002, 1, {{"Goals", 1}, {"QtrPlayed", 4}});
        // Garcia has no row for game 1001. That makes her the player whose page has a tournament
        // game but not the tournament's first one.
        Fixture::stat(1, 1002, 2, {{"Goals", 1}, {"QtrPlayed", 4}});
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        // PrintFrame is global and holds the column positions and pages of the last job. Without
        // the reset a test could read what an earlier one left there.
        PrintFrame = PrintFrameState{};
        // The database has to exist before Fixture::standard() writes its teams, players and games
        // into it.
        db = std::make_unique<test::TestDatabase>();
        Fixture::standard();
        prompts = std::make_unique<ScopedScriptedPrompts>();
        backend = std::make_unique<QtPrintBackend>();
        // Fixes the paper, so that page counts and sizes such as 792 x 612 do not depend on the
        // default printer of the machine.
        printtest::UseLetterPaper(*backend);
        SetPrintBackend(backend.get());
        pdf = test::TestDir() + "/report.pdf";
        QFile::remove(pdf);
        dialogs = 0;
        userCancels = false;
        // Stands in for the printer dialog. False means that the user cancelled; true lets the job
        // go on with the printer as changed here, writing to the PDF file.
        backend->printerDialog = [this](QPrinter& printer, QWidget*) {
            // Counted before the cancel check, so cancelled dialogs are in the number too;
            // cancelledDialogPrintsNothing expects five of them.
            ++dialogs;
            if (userCancels) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
    }
    // Runs after a failed check as well, so a test that stopped half-way leaves nothing to the
    // next. The window goes first, then the pointer to the backend is cleared, and only then are
    // the backend and the database destroyed.
    void cleanup() {
        if (PreviewWindow* w = PreviewWindow::existing()) w->close();
        QApplication::processEvents();
        // Has to come before backend.reset(), or the print code would keep a pointer to a
        // destroyed object. It also takes back a local backend that a test had set when one of its
        // checks failed.
        SetPrintBackend(nullptr);
        backend.reset();
        prompts.reset();
        ClearOpeners();
        db.reset();
    }

    // ---- commands ----------------------------------------------------------

    void commandsFollowTheSelection() {
        ClearOpeners();
        // Only the report commands are registered, on a cleared list. That is why the notes
        // commands further down have to stay grey.
        RegisterReportCommands();
        QMainWindow window;
        OpenedFor selected;  // what the window has chosen when a command runs
        // The selection is read through the lambda when a command runs, so assigning to selected
        // later is enough to change what the next trigger() works on.
        auto* commands = new CommandSet(&window, [&selected] { return selected; });
        // findChild gives a null pointer for a name that no action carries, and the calls below
        // use the result directly. The names in the lists must match the object names letter for
        // letter, including their uneven capitals.
        auto find = [&](const char* name) { return window.findChild<QAction*>(name); };
        selected = test::Chosen(1);
        const QStringList always{"FilePreviewTeam",
                                 "FilePrintTeam",
                                 "filePreviewRosterOfficial",
                                 "filepreviewrosterhandout",
                                 "FilePreviewschedule",
                                 "filePrintRosterOfficial",
                                 "fileprintrosterhandout",
                                 "FilePrintschedule",
                                 "TeamPrintStats",
                                 "MainTB_Print_TeamPrintStat",
                                 "MainTB_Print_TeamPrintRoster",
                                 "MainTB_Print_TeamPrintSchedule"};
        const QStringList player{"FilePreviewPlayer", "FilePrintPlayer",
                                 "MainTB_Print_PlayerPrintStats"};
        // The blank statistics sheet follows the single game chosen.
        const QStringList game{"FilePreviewSheet", "FilePrintSheet",
                               "MainTB_Print_GamePrintStatSheet"};
        // Built elsewhere: greyed out whatever is chosen.
        const QStringList notHere{"FilePreviewNotes", "FilePrintNotes",
                                  "MainTB_Print_PlayerPrintNotes"};
        // The second false shows that the actions are greyed out again after they were enabled,
        // not merely that they start grey.
        for (bool chosen : {false, true, false}) {
            commands->setGroupEnabled(EnableGroup::PlayerChosen, chosen);
            commands->setGroupEnabled(EnableGroup::SingleGame, chosen);
            for (const QString& n : always)
                QVERIFY2(find(qPrintable(n))->isEnabled(), qPrintable(n));
            for (const QString& n : player) QCOMPARE(find(qPrintable(n))->isEnabled(), chosen);
            for (const QString& n : game) QCOMPARE(find(qPrintable(n))->isEnabled(), chosen);
            for (const QString& n : notHere)
                QVERIFY2(!find(qPrintable(n))->isEnabled(), qPrintable(n));
        }

        // The toolbar prints; the menu's Print Preview previews.
        find("MainTB_Print_TeamPrintStat")->trigger();
        // One dialog and a one-page file: the toolbar command went to the printer. The count still
        // being 1 after the preview command below shows that a preview opens no dialog.
        QCOMPARE(dialogs, 1);
        QVERIFY(printed(1));
        QVERIFY(!PreviewWindow::existing());
        // Removed so that the check after the preview can tell that the preview wrote no file of
        // its own.
        QFile::remove(pdf);
        find("FilePreviewTeam")->trigger();
        QCOMPARE(dialogs, 1);
        QVERIFY(PreviewWindow::existing());
        QCOMPARE(PreviewWindow::existing()->pageCount(), 1);
        QVERIFY(!QFile::exists(pdf));
        // The rosters need a team; without one nothing happens.
        PreviewWindow::existing()->close();
        // The close has to be worked off first, or existing() could still find the old window and
        // the last check would say nothing about the roster command.
        QApplication::processEvents();
        selected = test::Chosen(0);
        find("filePreviewRosterOfficial")->trigger();
        QVERIFY(!PreviewWindow::existing());
    }

    // ---- team statistics ---------------------------------------------------

    void teamStatistics_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("tournament");
        // A half comes out downwards here and other fractions to the nearest number: 5 of 8 is
        // 62.5 and prints as 62%, 1 of 8 is 12.5 and prints as 12%, but 5 of 12 is 41.67 and
        // prints as 42%. Neither cutting off nor rounding halves up would meet all three.
        QTest::addColumn<QString>("smith");  // play share and the eight figures
        // The totals have no play share. Over the whole team the 9 goals are Smith's 2 + 0 + 5 + 1
        // and Garcia's 1.
        QTest::addColumn<QString>("totals");
        // Team node: every row; Smith played 3 + 2 + 1 + 4 of 4 + 4 + 8 + 4 periods.
        QTest::newRow("team") << 0 << 0 << "50% 0 8 0 0 0 0 0 0"
                              << "0 9 0 0 0 1 0 0";
        // Game 2: its figures alone, play over games 1 and 2 (5 of 8).
        QTest::newRow("game 2") << 2 << 0 << "62% 0 0 0 0 0 0 0 0"
                                << "0 0 0 0 0 1 0 0";
        QTest::newRow("game 1") << 1 << 0 << "75% 0 2 0 0 0 0 0 0"
                                << "0 2 0 0 0 0 0 0";
        // The tournament: its two games (5 of 12 periods).
        QTest::newRow("tournament") << 1000 << 1 << "42% 0 6 0 0 0 0 0 0"
                                    << "0 7 0 0 0 0 0 0";
        // Its first game: 1 of 8 periods.
        QTest::newRow("tournament game 1") << 1001 << 1 << "12% 0 5 0 0 0 0 0 0"
                                           << "0 5 0 0 0 0 0 0";
    }
    // Prints the same team under five selections. The stored games are the same in each row; only
    // the game and tournament numbers passed in decide which of them are summed.
    void teamStatistics() {
        QFETCH(int, game);
        QFETCH(int, tournament);
        QFETCH(QString, smith);
        QFETCH(QString, totals);
        addTournament();
        FilePrintTeamSub(On(1, game, tournament), false, nullptr, "Node Text");
        QCOMPARE(dialogs, 1);
        QVERIFY(printed(1));
        const QString text = AllPages(pdf);
        QVERIFY2(text.contains("Statistics for Node Text"), qPrintable(text));
        QVERIFY(text.contains("On The Field") && text.contains("Goalie"));
        // Shots and Goals stand twice because the columns form two groups, the field and the goal.
        // The order matters, since the figures below are compared by position.
        QCOMPARE(WordsOfLine(text, "Player Name"),
                 QString("Player Name Play Shots Goals Blks/Stls Asts Shots Goals Blocks Over")
                     .split(' '));
        // Three words stand before the play share, two of them the name. What is left is the share
        // and eight figures.
        QCOMPARE(WordsOfLine(text, "Smith, John").mid(3).join(' '), smith);
        QCOMPARE(WordsOfLine(text, "Totals").mid(1).join(' '), totals);
        // What was printed is what is stored.
        const QString share = smith.section('%', 0, 0);
        // Printing also writes the share to the player's row, as the bare number: "50%" on paper
        // is "50" in PlayTime.
        QCOMPARE(GetDBData("Player", {{"TeamNo", 1}, {"PlayerNo", 1}}, "PlayTime"), share);
        // Players in last-name order.
        const int garcia = text.indexOf("Garcia, Ana"), smithAt = text.indexOf("Smith, John");
        // indexOf gives -1 for a missing name. The first half rules that out for Garcia, and the
        // second then rules it out for Smith as well.
        QVERIFY(garcia > 0 && garcia < smithAt);
        if (game == 0) shot("teamstats");
    }

    // One player: the group row, the heading row, the player, an empty row
    // and the totals, ruled at 1800 + 300 r.
    void teamStatisticsOnePlayerRows() {
        // Leaves one player in team 2, so the whole table is five rows and the place of each rule
        // can be worked out.
        Exec("DELETE FROM Player WHERE TeamNo = 2 AND PlayerNo = 2");
        FilePrintTeamSub(On(2), true, nullptr, "Comets");
        QVERIFY(PreviewWindow::existing());
        const PreviewPage& page = *PreviewWindow::existing()->pages().at(0);
        const QImage img = Render(page);
        // The boundaries of the columns as the job just left them, in twips. They must be read
        // after the report has run.
        const QList<double>& c = PrintFrame.ColPos;
        // The middle of column 0 and of column 2. Half-way between two boundaries no vertical rule
        // can be taken for a horizontal one.
        const double name = (c[0] + c[1]) / 2, shots = (c[2] + c[3]) / 2;
        QVERIFY(!Dark(img, name, 1800));  // the group row spans the statistics only
        QVERIFY(Dark(img, shots, 1800));
        // Five rows have six horizontal rules. The top one at 1800 was checked above; these are
        // the other five, from 2100 to 3300, which closes the totals row. At 3600 nothing may
        // follow.
        for (int r = 1; r <= 5; ++r)
            QVERIFY2(Dark(img, name, 1800 + 300 * r), qPrintable(QString::number(r)));
        QVERIFY(!Dark(img, name, 1800 + 300 * 6));
        previewShot("teamstats");
    }

    // The row's number picks the report in the switch below, so the two must be extended together.
    void nothingToPrint_data() {
        QTest::addColumn<int>("report");
        for (int r = 0; r < 5; ++r) QTest::newRow(qPrintable(QString::number(r))) << r;
    }
    // A team without players (or games): no dialog, no window, no message.
    void nothingToPrint() {
        QFETCH(int, report);
        Fixture::team(5, "Empty");
        const OpenedFor on = On(5);
        // The preview and the printer path are both tried in one row, since each would show a
        // mistake in its own way: one opens a window, the other a dialog.
        for (bool preview : {true, false}) {
            switch (report) {
                case 0:
                    FilePrintTeamSub(on, preview, nullptr, "Empty");
                    break;
                case 1:
                    FilePrintPlayerSub(on, preview, nullptr, "Empty");
                    break;
                case 2:
                    PrintSchedule(on, preview, nullptr);
                    break;
                case 3:
                    PrintOfficialRoster(on, preview, nullptr);
                    break;
                case 4:
                    PrintHandoutRoster(on, preview, nullptr);
                    break;
            }
        }
        QCOMPARE(dialogs, 0);
        QVERIFY(!PreviewWindow::existing());
        for (const auto& a : prompts->asked) QVERIFY2(a.title != "Error", qPrintable(a.text));
    }

    // ---- player statistics -------------------------------------------------

    void playerStatisticsAllPlayersOneDocument() {
        // Holds today's date at 4 November 2025 until the end of the test, so the date printed on
        // Smith's page can be compared.
        const ScopedToday today(QDate(2025, 11, 4));
        addTournament();
        Fixture::player(1, 7, "Zeller", "Tom");  // no game rows
        // The question is asked inside the call below, so the answer has to be queued first.
        prompts->answer(MsgAnswer::Yes);
        FilePrintPlayerSub(On(1), false, nullptr, "Hawks");
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].title, QString("Print All Players"));
        QCOMPARE(prompts->asked[0].text, QString("Do you want to print all players? (Yes)"));
        QCOMPARE(prompts->asked[0].buttons, MsgButtons::YesNo);
        QCOMPARE(dialogs, 1);
        QVERIFY(printed(7));
        QString smith, zeller;
        // Pages are found by their title and not by their number, so the order in which the
        // players are printed is not tested here.
        for (int n = 1; n <= 7; ++n) {
            const QString t = printtest::PdfPageText(pdf, n);
            if (t.contains("Statistics for Smith, John")) smith = t;
            if (t.contains("Statistics for Zeller, Tom")) zeller = t;
        }
        QVERIFY(!smith.isEmpty() && !zeller.isEmpty());
        // Regular games, then the tournament under its name, once.
        QCOMPARE(smith.count("Spring Cup"), 1);
        const QStringList lines = Lines(smith);
        // Notes which of the known names each line holds, from the top down. Tournament games have
        // to come after all regular ones, under the tournament's name, so Lions appears once
        // before and once after "Spring Cup".
        QStringList order;
        for (const QString& l : lines)
            for (const char* k : {"Lions", "Tigers", "Spring Cup", "Bears", "Totals"})
                if (l.contains(k)) order << k;
        QCOMPARE(order, QStringList({"Lions", "Tigers", "Spring Cup", "Bears", "Lions", "Totals"}));
        // The first two figures are periods played and periods available: 3 + 2 + 1 + 4 = 10 of 4
        // + 4 + 8 + 4 = 20. The 8 is goals, 2 + 0 + 5 + 1.
        QCOMPARE(WordsOfLine(smith, "Totals").mid(1).join(' '), QString("10 20 0 8 0 0 0 0 0 0"));
        QVERIFY(smith.contains(QLocale().toString(QDate(2025, 11, 4), QLocale::LongFormat)));
        QVERIFY(smith.contains("Hawks"));
        // Without rows: the title only.
        QCOMPARE(zeller.simplified(), QString("Statistics for Zeller, Tom"));
        // Garcia has the tournament's second game only: no heading above it.
        for (int n = 1; n <= 7; ++n) {
            const QString t = printtest::PdfPageText(pdf, n);
            if (t.contains("Statistics for Garcia, Ana")) QVERIFY(!t.contains("Spring Cup"));
        }
        shot("playerstats");
        FilePrintPlayerSub(On(1), true, nullptr, "Hawks");
        QCOMPARE(PreviewWindow::existing()->pageCount(), 7);
        previewShot("playerstats");
    }

    void playerStatisticsQuestion_data() {
        QTest::addColumn<int>("player");
        QTest::addColumn<MsgAnswer>("answer");
        // Yes gives one page for each of the six players of the standard team. With nobody chosen
        // there is no single player to fall back on, so No ends the matter without a job.
        QTest::addColumn<int>("pages");  // -1: no job
        QTest::newRow("chosen, only the player") << 1 << MsgAnswer::No << 1;
        QTest::newRow("chosen, cancel") << 1 << MsgAnswer::Cancel << -1;
        QTest::newRow("chosen, all") << 1 << MsgAnswer::Yes << 6;
        QTest::newRow("none chosen, no") << 0 << MsgAnswer::No << -1;
    }
    void playerStatisticsQuestion() {
        QFETCH(int, player);
        QFETCH(MsgAnswer, answer);
        QFETCH(int, pages);
        prompts->answer(answer);
        FilePrintPlayerSub(On(1, 0, 0, player), false, nullptr, "Hawks");
        // The wording and the third button depend on a chosen player: only then does No mean "just
        // this one", and Cancel is needed to print nothing.
        if (player) {
            QCOMPARE(
                prompts->asked[0].text,
                QString("Do you want to print all players? (Yes)\ror only for Smith, John (No)"));
            QCOMPARE(prompts->asked[0].buttons, MsgButtons::YesNoCancel);
        }
        // The question comes before the printer dialog, so a declined one leaves the count at 0.
        QCOMPARE(dialogs, pages < 0 ? 0 : 1);
        if (pages > 0) {
            QVERIFY(printed(pages));
            if (pages == 1) QVERIFY(AllPages(pdf).contains("Statistics for Smith, John"));
        }
    }

    // ---- schedule ----------------------------------------------------------

    void scheduleHandout() {
        addTournament();
        // Stored with a leading zero and expected as "2:05 PM": times of day are reformatted for
        // the page, while the "TBA" of game 2 is no time and is printed as it stands.
        Exec(
            "UPDATE Schedule SET GameTime = '02:05 PM', FieldName = 'North Field' "
            "WHERE TeamNo = 1 AND GameNo = 1");
        Exec("UPDATE Schedule SET GameTime = 'TBA' WHERE TeamNo = 1 AND GameNo = 2");
        // Same day as game 2.
        Exec("UPDATE Schedule SET GameDate = '2026-09-12' WHERE TeamNo = 1 AND GameNo = 1001");
        // Game 3 was moved from 19 September to 3 October.
        Exec(
            "UPDATE Schedule SET RescheduleDate = '2026-10-03', RescheduleTime = '10:00 AM' "
            "WHERE TeamNo = 1 AND GameNo = 3");
        // The web addresses come from the selection passed in and not from the Teams row, so they
        // are set here and not with an UPDATE.
        OpenedFor on = On(1);
        on.Team.Website = "https://league.example.org";
        on.Team.HomePage = "https://hawks.example.org";
        PrintSchedule(on, false, nullptr);
        QVERIFY(printed(1));
        const QString text = AllPages(pdf);
        QVERIFY2(text.contains("Hawks"), qPrintable(text));
        QVERIFY(text.contains("Fall 2026 (U10B)"));
        QCOMPARE(WordsOfLine(text, "Opponent Name"),
                 QString("Game Opponent Name Date Time Field Score").split(' '));
        const QLocale l;
        auto date = [&](int m, int d) {
            // Dates are expected in the long form of the current locale, so the test holds under
            // other languages too.
            return l.toString(QDate(2026, m, d), QLocale::LongFormat);
        };
        QStringList rows;
        // Keeps the lines that begin with a number followed by more text, which are the game rows;
        // the title, the headings and the lines about web sites begin with words.
        for (const QString& line : Lines(text))
            if (QRegularExpression(R"(^\s*\d+\s+\S)").match(line).hasMatch())
                rows << line.simplified();
        QCOMPARE(rows.size(), 5);
        // The number in front is a running number and not GameNo: game 1001 is printed as 3 and
        // game 1002 as 5. Comparing the whole line also shows that nothing follows the field's
        // name.
        QVERIFY2(rows[0] == "1 Lions " + date(9, 5) + " 2:05 PM North Field", qPrintable(rows[0]));
        QVERIFY2(rows[1] == "2 Tigers " + date(9, 12) + " TBA Field 1", qPrintable(rows[1]));
        QVERIFY2(rows[2].startsWith("3 Bears " + date(9, 12)), qPrintable(rows[2]));
        QVERIFY2(rows[3] == "4 Lions " + date(10, 3) + " 10:00 AM Field 1", qPrintable(rows[3]));
        QVERIFY2(rows[4].startsWith("5 Lions " + date(10, 11)), qPrintable(rows[4]));
        QVERIFY(!text.contains(date(9, 19)));  // the date that no longer holds
        QVERIFY(text.contains("For information about standings and directions to soccer fields,"));
        QVERIFY(text.contains("go to the web-site: https://league.example.org"));
        QVERIFY(text.contains(
            "For General information, go to the web-site: https://hawks.example.org"));
        shot("schedule");
        PrintSchedule(on, true, nullptr);
        previewShot("schedule");
    }

    void scheduleOfThirtyGamesOnePage() {
        // Adds 27 games to the three of the fixture, with opponents 2 and 3 in turn. Each falls on
        // its own day, 20 September plus g days, so a row can be found by its date alone.
        for (int g = 4; g <= 30; ++g) Fixture::game(1, g, 2 + g % 2, QDate(2026, 9, 20).addDays(g));
        PrintSchedule(On(1), false, nullptr);
        QVERIFY(printed(1));
        const QString text = AllPages(pdf);
        // Game 30 falls on 20 October and is the latest, so it must carry the number 30 on the one
        // page. startsWith() on a list compares the whole first word.
        QVERIFY(WordsOfLine(text,
                            QLocale().toString(QDate(2026, 9, 20).addDays(30), QLocale::LongFormat))
                    .startsWith("30"));
        // On(1) sets no web address, so the lines about web sites have to be left out altogether.
        QVERIFY(!text.contains("For information"));
        shot("schedule30");
    }

    // ---- official roster ---------------------------------------------------

    void officialRosterPages_data() {
        QTest::addColumn<int>("players");
        // A page holds 18 players, and a list that fills its last page exactly still gets another
        // one. The count is players / 18 + 1 in whole numbers: 17 gives 1, 18 gives 2, 36 gives 3
        // and 40 gives 3.
        QTest::addColumn<int>("pages");
        QTest::newRow("17") << 17 << 1;
        QTest::newRow("18") << 18 << 2;
        QTest::newRow("19") << 19 << 2;
        QTest::newRow("36") << 36 << 3;
        QTest::newRow("40") << 40 << 3;
    }
    void officialRosterPages() {
        QFETCH(int, players);
        QFETCH(int, pages);
        Fixture::team(3, "Stars", {{"Sex", "G"}, {"TeamCoach2", "Sam Helper"}});
        // Birth dates rise with p, so oldest first is the order of the numbers. The names are
        // padded to two digits so that "Last01" is not found inside "Last10" and its like.
        for (int p = 1; p <= players; ++p)
            Fixture::player(3, p, QString("Last%1").arg(p, 2, 10, QChar('0')), "First",
                            {{"BirthDate", QDate(2016, 1, 1).addDays(p)}, {"JerseyNo", p}});
        PrintOfficialRoster(On(3), false, nullptr);
        QVERIFY(printed(pages));
        QCOMPARE(printtest::PdfInfo(pdf, "Page size"), QString("792 x 612 pts (letter)"));
        for (int n = 1; n <= pages; ++n) {
            const QString t = printtest::PdfPageText(pdf, n);
            QVERIFY(t.contains("Quenmoor YOUTH SOCCER ASSOCIATION, INC."));
            QVERIFY(t.contains("APPROVED THROUGH LINE"));
            QVERIFY(t.contains("Sam Helper"));
            // The last page alone has a line numbered 19; the pages before it end at 18. This is
            // how a full page is told from the closing one.
            const bool last = n == pages;
            // Row numbers, not a date such as "19.01.16" under German.
            QCOMPARE(t.contains(QRegularExpression("(^|\\s)19\\.(?!\\d)")), last);
            QVERIFY(t.contains(QRegularExpression("(^|\\s)18\\.(?!\\d)")));
        }
        // Oldest first, numbered from 1 on every page.
        const QString first = printtest::PdfPageText(pdf, 1);
        // Rows are numbered anew on each page. With 19 players the nineteenth stands on page 2 as
        // "1.", which the next check looks for.
        QVERIFY(WordsOfLine(first, "Last01").startsWith("1."));
        if (players == 19)
            QVERIFY(WordsOfLine(printtest::PdfPageText(pdf, 2), "Last19").startsWith("1."));
        // The girls box is ticked.
        const QList<double> x = WordLeft(pdf, "X");
        // The boys and the girls box are told apart by where the X starts: left of 60 points for
        // boys, right of it for girls. The list must be known not to be empty before first() is
        // called.
        QVERIFY(!x.isEmpty() && x.first() > 60);
        if (players == 17) shot("officialroster");
    }

    void officialRosterBadInput() {
        Fixture::team(3, "Stars", {{"Sex", "B"}});
        // 13 characters with an apostrophe and double quotes, then 242 times x: 255 in all. The
        // quotes would break SQL or text put together by hand.
        const QString longName = QString("O'Neil \"Red\" ") + QString(242, 'x');
        Fixture::player(3, 1, longName, "Ann", {{"BirthDate", QDate(2016, 5, 1)}});
        // A null QVariant stores NULL, so this player has no birth date at all. The player still
        // gets a row, after the one whose date is known.
        Fixture::player(3, 2, "Nobirth", "Bo", {{"BirthDate", QVariant()}});
        PrintOfficialRoster(On(3), false, nullptr);
        QVERIFY(printed(1));
        const QString t = AllPages(pdf);
        QVERIFY(t.contains("O'Neil \"Red\""));
        QVERIFY(WordsOfLine(t, "Nobirth").startsWith("2."));
        // The row ends in 0 when the birth date is missing. The check before this one has already
        // failed on an empty list, so last() has a word to return.
        QCOMPARE(WordsOfLine(t, "Nobirth").last(), QString("0"));
        const QList<double> x = WordLeft(pdf, "X");
        QVERIFY(!x.isEmpty() && x.first() < 60);  // the boys box
        PrintOfficialRoster(On(3), true, nullptr);
        previewShot("officialroster");
    }

    // ---- handout roster ----------------------------------------------------

    void handoutRoster() {
        // The schedule has five parts divided by semicolons, Monday to Friday: "1,from-to" for a
        // day with practice and "0,0" for one without. Here Monday and Wednesday are set, each in
        // a different notation.
        Exec(
            "UPDATE Teams SET TeamPracticeSchedule = ?, TeamCoach1Phone = '555-0101', "
            "TeamCoach1Mobile = '555-0199', TeamCoach1Email = 'pat@example.org' WHERE TeamNo = 1",
            // The team editor's form and the stored form of a time of day:
            // both print as every time of day is shown.
            {"1,6:00:00 PM-7:30:00 PM;0,0;1,05:30 PM-07:00 PM;0,0;0,0"});
        // The mother has the player's last name and the father another. The page is expected to
        // show "Mary/Joe Brown", without repeating Smith.
        Exec(
            "UPDATE Player SET MomFirstName = 'Mary', MomLastName = 'Smith', DadFirstName = "
            "'Joe', DadLastName = 'Brown', PhoneNo = '555-1234', Email = 'smith@example.org' "
            "WHERE TeamNo = 1 AND PlayerNo = 1");
        Exec(
            "UPDATE Player SET MomFirstName = 'Alexandrina', MomLastName = 'Featherstonehaugh', "
            "DadFirstName = 'Bartholomew', DadLastName = 'Montgomery' WHERE TeamNo = 1 AND "
            "PlayerNo = 2");
        // Only one parent is filled in, so the name must stand alone with no "/" before or after
        // it.
        Exec(
            "UPDATE Player SET DadFirstName = 'Ken', DadLastName = 'Nguyen' WHERE TeamNo = 1 "
            "AND PlayerNo = 4");
        PrintHandoutRoster(On(1), false, nullptr);
        QVERIFY(printed(1));
        const QString t = AllPages(pdf);
        QVERIFY2(t.contains("Practice Schedule:"), qPrintable(t));
        QVERIFY(t.contains("Monday: 6:00 PM-7:30 PM"));
        QVERIFY(t.contains("Wednesday: 5:30 PM-7:00 PM"));
        QVERIFY(!t.contains("Tuesday") && !t.contains("No Practices Scheduled"));
        QVERIFY(t.contains("Mary/Joe Brown"));
        // Whole words are compared here, so "/Ken" or "Ken/" would already fail; the next check
        // catches a "/" standing by itself.
        QVERIFY(WordsOfLine(t, "Nguyen, Minh").contains("Ken"));
        QVERIFY(!WordsOfLine(t, "Nguyen, Minh").contains("/"));
        // Too wide for its cell: split after the "/", and each parent wrapped
        // inside the cell, the row grown to hold them.
        const QStringList lines = Lines(t);
        int garcia = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains("Garcia, Ana")) garcia = i;
        QVERIFY(garcia >= 0);
        QString parents;
        // A wrapped cell spreads over several text lines, so the player's line and up to three
        // after it are joined. Words of other columns may fall between the parts of a name, which
        // is why the pattern allows anything there but insists on the order.
        for (int i = garcia; i < garcia + 4 && i < lines.size(); ++i) parents += lines[i] + ' ';
        QVERIFY2(parents.simplified().contains(QRegularExpression(
                     "Alexandrina.*Featherstonehaugh/.*Bartholomew.*Montgomery")),
                 qPrintable(parents));
        // The line after the player's own holds nothing but the rest of the wrapped cell, so it
        // has to begin with one of the names that did not fit on the first.
        QVERIFY(Lines(t)[garcia + 1].simplified().startsWith("Featherstonehaugh/") ||
                Lines(t)[garcia + 1].simplified().startsWith("Bartholomew"));
        QCOMPARE(WordsOfLine(t, "Pat Coach"),
                 QString("Pat Coach 555-0101 555-0199 pat@example.org").split(' '));
        QCOMPARE(WordsOfLine(t, "Alt Phone"), QString("Coaches Phone Alt Phone E-Mail").split(' '));
        shot("handoutroster");
        PrintHandoutRoster(On(1), true, nullptr);
        previewShot("handoutroster");
    }

    // Long texts stay inside their cells: a 255-character opponent name runs
    // over no other column and not off the paper, a pasted line break in a
    // parent's name prints no second line over the next row, and the team's
    // colours on the official roster stand on their blanks, not over their
    // labels.
    void longTextsStayInTheirCells_data() {
        QTest::addColumn<QString>("report");
        QTest::newRow("schedule") << "schedule";
        QTest::newRow("handout roster") << "handout";
        QTest::newRow("official roster") << "official";
        QTest::newRow("player statistics") << "playerstats";
    }
    void longTextsStayInTheirCells() {
        QFETCH(QString, report);
        // The player statistics get a name of 100,000 characters.
        const QString longName = report == "playerstats"
                                     ? QString("Wanderers ").repeated(10000)
                                     : (QString("Wanderers ").repeated(25) + "Athletic").left(255);
        Exec("UPDATE Opponent SET OpponentName = ? WHERE TeamNo = 1 AND OpponentNo = 2",
             {longName});
        // One line break stands inside the mother's first name and one at the end of the father's
        // last name; both have to become plain spacing. The e-mail address is 72 characters
        // without a space, so it cannot be wrapped between words.
        Exec(
            "UPDATE Player SET MomFirstName = 'Mary\r\nAnn', MomLastName = 'Smith', "
            "DadFirstName = 'Joe', DadLastName = 'Brown\r\n', Email = ? "
            "WHERE TeamNo = 1 AND PlayerNo = 1",
            {QString("a").repeated(60) + "@example.org"});
        Exec("UPDATE Player SET Address = ? WHERE TeamNo = 1 AND PlayerNo = 2",
             {QString("Long Street ").repeated(20)});
        // The three colours differ from one another, so that each can be looked for by its own
        // word below. The coach's name is 120 characters long.
        Exec(
            "UPDATE Teams SET League = 'North', Season = 'Fall 2026', JerseyColor = 'Blue', "
            "ShortsColor = 'White', AltColor = 'Yellow', AgeDivision = 'U10', "
            "TeamCoach1 = ? WHERE TeamNo = 1",
            {QString("Pat ").repeated(30)});
        if (report == "schedule")
            PrintSchedule(On(1), false, nullptr);
        else if (report == "handout")
            PrintHandoutRoster(On(1), false, nullptr);
        else if (report == "playerstats") {
            // ... and so does the tournament above the games it played.
            addTournament();
            // "Spring Cup " is 11 characters, so this name is 110,000 long. It tests the
            // tournament's heading line, which is drawn apart from the game rows.
            Exec("UPDATE TournamentInfo SET TournamentName = ? WHERE TeamNo = 1",
                 {QString("Spring Cup ").repeated(10000)});
            prompts->answer(MsgAnswer::No);  // Smith's page alone
            FilePrintPlayerSub(On(1, 0, 0, 1), false, nullptr, "Hawks");
            // This report asks its question in the normal course. It is checked and cleared here
            // so that the test below, which allows no message at all, can serve the four reports
            // alike.
            QCOMPARE(prompts->asked.size(), 1);
            prompts->clear();
        } else
            PrintOfficialRoster(On(1), false, nullptr);
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        double height = 0;
        // The boxes are in points and cover all pages; height receives the height of the page for
        // the check on its lower edge.
        const QList<test::WordBox> words = test::WordBoxes(pdf, &height);
        QVERIFY(!words.isEmpty());
        // The form's blanks are written on, and its tick boxes ticked.
        const QStringList over =
            test::Overprinted(words, [](const QString& w) { return w.contains('_') || w == "X"; });
        QVERIFY2(over.isEmpty(), qPrintable(over.mid(0, 6).join(", ")));
        // The official roster lies on its side, so its right edge is at 792 points; the others are
        // upright Letter pages of 612.
        const double width = report == "official" ? 792 : 612;
        for (const test::WordBox& w : words)
            QVERIFY2(w.box.right() < width - 9 && w.box.bottom() < height, qPrintable(w.word));
        const QString t = AllPages(pdf);
        if (report == "schedule") {
            // The rows keep their dates, times and fields.
            const QString day = QLocale().toString(QDate(2026, 9, 5), QLocale::LongFormat);
            QVERIFY(t.contains(day));
            // The number and the start of the opponent's name come first on the line with the
            // date, so the long name has neither pushed out the number nor moved the date to
            // another line.
            QVERIFY2(WordsOfLine(t, day).mid(0, 2) == QStringList({"1", "Wanderers"}),
                     qPrintable(t));
        } else if (report == "handout") {
            QVERIFY2(t.contains("Mary Ann/Joe Brown"), qPrintable(t));
        } else if (report == "playerstats") {
            // The row of game 1 (against the long name) keeps its figures.
            const QStringList row = WordsOfLine(t, "Wanderers");
            // There have to be more than ten words, the name and ten figures, before sliced() may
            // take the last ten; it must not be given a negative start.
            QVERIFY2(row.size() > 10 && row.first() == "Wanderers", qPrintable(t));
            // Game 1 as stored: 3 of 4 periods played and 2 goals.
            QCOMPARE(row.sliced(row.size() - 10).join(' '), QString("3 4 0 2 0 0 0 0 0 0"));
            QVERIFY2(t.contains("Spring Cup Spring Cup"), qPrintable(t));
        } else {
            // Each colour after its label, on the blank.
            // The rightmost word on the colours' line (the one "SHORTS" is on).
            auto box = [&](const QString& word) {
                // Finds the line of the colours first, then the word within 6 points above or
                // below it. The rightmost hit counts because a label can stand there more than
                // once: JERSEY is paired with the alternative colour, Yellow, while Blue is only
                // checked for being on the line.
                QRectF line;
                for (const test::WordBox& w : words)
                    if (w.page == 1 && w.word == "SHORTS") line = w.box;
                QRectF found;
                for (const test::WordBox& w : words)
                    if (w.page == 1 && w.word == word && w.box.top() < line.bottom() + 6 &&
                        w.box.bottom() > line.top() - 6 &&
                        (found.isNull() || w.box.left() > found.left()))
                        found = w.box;
                return found;
            };
            for (const auto& [label, value] :
                 {std::pair{"SHORTS", "White"}, {"JERSEY", "Yellow"}}) {
                const QRectF l = box(label), v = box(value);
                QVERIFY2(!l.isNull() && !v.isNull(), label);
                // The value must begin to the right of its label and overlap it in height. An
                // exact match in height is not asked for, as the two need not have the same type
                // size.
                QVERIFY2(v.left() > l.right() && v.bottom() > l.top() && v.top() < l.bottom(),
                         value);
            }
            QVERIFY(!box("Blue").isNull());
        }
        shot("long-texts-" + report);
    }

    // The heavy rule under the heading row lies below the headings, never
    // through them: between the headings' lowest ink and the rule's top
    // there is a white line of pixels (the preview page, 1 pixel = 10 twips).
    void headingRuleBelowTheHeadings_data() {
        QTest::addColumn<QString>("report");
        QTest::newRow("schedule") << "schedule";
        QTest::newRow("handout roster") << "handout";
    }
    void headingRuleBelowTheHeadings() {
        QFETCH(QString, report);
        if (report == "schedule")
            PrintSchedule(On(1), true, nullptr);
        else
            PrintHandoutRoster(On(1), true, nullptr);
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        const PrintFrameState& f = PrintFrame;
        // The pages are kept under their numbers, from 1. value() gives an empty pointer for a
        // page that is not there, and the cast then gives null, which the next line catches.
        const auto* page = dynamic_cast<PreviewPage*>(f.PrintPages.value(1).get());
        QVERIFY(page);
        const QImage img = Render(*page);
        img.save(test::ShotsDir("reports") + "heading-rule-" + report + ".png");
        // Inside column 1 ("Opponent Name", "Player Name"), away from its
        // boundaries.
        const int x0 = int(f.ColPos[1] / 10) + 4;
        // With the start of the range also moved in by 4 pixels, the vertical rules at both
        // boundaries stay out of the count.
        const int x1 = int(f.ColPos[2] / 10) - 4;
        // Number of dark pixels of row y inside the column. Grey edges of smoothed letters lighter
        // than 128 do not count as ink.
        auto inkIn = [&](int y) {
            int n = 0;
            for (int x = x0; x < x1; ++x) n += qGray(img.pixel(x, y)) < 128;
            return n;
        };
        // The thickest run of rows dark across the whole column.
        int best = -1, bestRows = 0;
        // Goes down the page one run at a time. A row belongs to a rule when more than nine tenths
        // of it are dark, which text never reaches across a column; the thin rules between the
        // rows lose to the thick one by height.
        for (int y = 0; y < img.height();) {
            int rows = 0;
            while (y + rows < img.height() && inkIn(y + rows) > (x1 - x0) * 9 / 10) ++rows;
            // The strict comparison keeps the uppermost of several runs of equal height.
            if (rows > bestRows) {
                bestRows = rows;
                best = y;
            }
            // Steps past the run just measured, or by one row when there was none, so the loop
            // always moves on.
            y += std::max(1, rows);
        }
        // Three rows are 30 twips, or 1.5 points. The check also makes sure that a rule was found
        // at all, since best is still -1 otherwise.
        QVERIFY(bestRows >= 3);
        // The headings stand just above it: some ink within 25 rows, and a
        // white row between that ink and the rule.
        int ink = 0;
        for (int y = best - 25; y < best; ++y) ink += inkIn(y);
        QVERIFY(ink > 0);
        QCOMPARE(inkIn(best - 1), 0);
    }

    // More rows than a page holds: the table goes on at the top of the next
    // page under its heading row again; nothing stands below the printable
    // area, every row is printed once, and what follows the table comes after
    // its last row.
    void longTablesGoOnToANewPage_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::newRow("schedule, 60 games") << "schedule" << 60 << 2;
        QTest::newRow("schedule, 100 games") << "schedule" << 100 << 3;
        QTest::newRow("handout roster, 60 players") << "handout" << 60 << 2;
    }
    void longTablesGoOnToANewPage() {
        QFETCH(QString, report);
        QFETCH(int, rows);
        QFETCH(int, pages);
        QString heading;
        QStringList keys;  // one word for each row, in order
        OpenedFor on = On(1);
        if (report == "schedule") {
            // The fixture has three games already, so counting from 4 makes rows the total. Only
            // opponents 2 and 3 are used, which the pattern below relies on when it looks for
            // Lions or Tigers.
            for (int g = 4; g <= rows; ++g)
                Fixture::game(1, g, 2 + g % 2, QDate(2026, 9, 20).addDays(g));
            on.Team.Website = "https://league.example.org";
            on.Team.HomePage = "https://hawks.example.org";
            heading = "Opponent Name";
        } else {
            // Six players are there already, so counting from 7 makes rows the total. The padded
            // numbers give each name the same length, so no name can be found inside another when
            // they are counted.
            for (int p = 7; p <= rows; ++p)
                Fixture::player(1, p, QString("Zed%1").arg(p, 3, 10, QChar('0')), "Kid");
            heading = "Player Name";
        }
        if (report == "schedule")
            PrintSchedule(on, false, nullptr);
        else
            PrintHandoutRoster(on, false, nullptr);
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QVERIFY2(printed(pages), qPrintable(printtest::PdfInfo(pdf, "Pages")));
        double height = 0;
        const QList<test::WordBox> words = test::WordBoxes(pdf, &height);
        // The lower margin is 18 points, a quarter of an inch; half a point is allowed for
        // rounding.
        for (const test::WordBox& w : words)
            QVERIFY2(w.box.bottom() <= height - 18 + 0.5,
                     qPrintable(
                         QString("page %1: %2 at %3").arg(w.page).arg(w.word).arg(w.box.bottom())));
        for (int n = 1; n <= pages; ++n) {
            const QString t = printtest::PdfPageText(pdf, n);
            QVERIFY2(t.contains(heading), qPrintable(QString("page %1: no heading row").arg(n)));
        }
        const QString all = AllPages(pdf);
        if (report == "schedule") {
            // Game numbers 1 to rows, each once, in order.
            QList<int> numbers;
            for (const QString& line : Lines(all)) {
                // pdftotext ends each page with a form feed, which lands in front of the first
                // line of the next page. The leading \s* takes it in along with the spaces.
                const auto m = QRegularExpression(R"(^\s*(\d+)\s+(Lions|Tigers)\b)").match(line);
                if (m.hasMatch()) numbers << m.captured(1).toInt();
            }
            // The size is compared first, so the loop below cannot run past the end of the list. A
            // row lost or printed twice at a page break shows up here.
            QCOMPARE(numbers.size(), rows);
            for (int i = 0; i < rows; ++i) QCOMPARE(numbers[i], i + 1);
            const QString last = printtest::PdfPageText(pdf, pages);
            QVERIFY(last.contains("go to the web-site: https://league.example.org"));
            QVERIFY(last.contains("https://hawks.example.org"));
        } else {
            for (int p = 7; p <= rows; ++p)
                QCOMPARE(all.count(QString("Zed%1, Kid").arg(p, 3, 10, QChar('0'))), 1);
            QCOMPARE(all.count("Pat Coach"), 1);
            QVERIFY(printtest::PdfPageText(pdf, pages).contains("Alt Phone"));
        }
        QProcess::execute("pdftoppm", {"-png", "-r", "60", "-f", "2", "-l", "2", pdf,
                                       test::ShotsDir("reports") + "long-" + report});
    }

    void handoutRosterWithoutPractices() {
        // All five weekdays are without practice; the report then prints one sentence in place of
        // an empty list.
        Exec("UPDATE Teams SET TeamPracticeSchedule = '0,0;0,0;0,0;0,0;0,0' WHERE TeamNo = 2");
        PrintHandoutRoster(On(2), false, nullptr);
        QVERIFY(AllPages(pdf).contains("No Practices Scheduled"));
    }

    // ---- failures ----------------------------------------------------------

    void cancelledDialogPrintsNothing() {
        userCancels = true;
        FilePrintTeamSub(On(1), false, nullptr, "Hawks");
        PrintSchedule(On(1), false, nullptr);
        PrintOfficialRoster(On(1), false, nullptr);
        PrintHandoutRoster(On(1), false, nullptr);
        // The player statistics ask their question before they open the dialog, so it needs an
        // answer to get as far as being cancelled.
        prompts->answer(MsgAnswer::Yes);
        FilePrintPlayerSub(On(1), false, nullptr, "Hawks");
        // Each of the five reports opened its dialog once and gave up there, without trying again.
        QCOMPARE(dialogs, 5);
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(prompts->asked.size(), 1);  // only the question, no message
    }

    // The team's row cannot be read once the emblems are on the page: the
    // error is reported and no PDF is left; the next job prints whole.
    void failingHalfWayLeavesNoPdf() {
        // With the table renamed, reading the team fails after the printer dialog has been
        // accepted, so the error meets a job that has already begun.
        Exec("ALTER TABLE Teams RENAME TO TeamsGone");
        PrintOfficialRoster(On(1), false, nullptr);
        QCOMPARE(dialogs, 1);
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].title, QString("Error"));
        QVERIFY(prompts->asked[0].text.contains("PrintOfficialRoster"));
        // The table gets its name back for the second job, which shows that the failed one left
        // the shared print state fit for use.
        Exec("ALTER TABLE TeamsGone RENAME TO Teams");
        FilePrintTeamSub(On(1), false, nullptr, "Hawks");
        QVERIFY(printed(1));
    }

    // ---- the real queue ----------------------------------------------------

    // The schedule on the A4 queue's paper shows the heavy rule under the
    // heading row, and the ball in the team's name, as the preview does.
    void scheduleOnPaperAsInPreview() {
        if (printtest::PrintQueueDir().isEmpty())
            QSKIP("no CUPS queue in this run (printqueue.sh needs root and cups-pdf)");
        Exec(QString::fromUtf8("UPDATE Teams SET TeamName = 'Hawks \u26BD' WHERE TeamNo = 1"));
        // This backend gets no PDF redirection, so the job really goes to CUPS. It is a local
        // object, and the fixture's backend has to be set again before it goes out of scope.
        QtPrintBackend real;
        SetPrintBackend(&real);
        const QString title =
            QString("corvane-schedule-paper-%1").arg(QCoreApplication::applicationPid());
        real.printerDialog = [&](QPrinter& printer, QWidget*) {
            printer.setDocName(title);
            // Goes on only if the printer writes in its native format. A printer set to write a
            // PDF by itself would bypass the queue, so it is treated as a cancelled dialog.
            return printer.outputFormat() == QPrinter::NativeFormat;
        };
        PrintSchedule(On(1), false, nullptr);
        SetPrintBackend(backend.get());
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        const QString out = printtest::WaitForQueuePdf(title);
        QVERIFY2(!out.isEmpty(), "cups-pdf wrote no file");
        QFile::copy(out, test::ShotsDir("reports") + title + ".pdf");
        QVERIFY(AllPages(out).contains("Opponent Name"));
        QVERIFY2(AllPages(out).contains(QString::fromUtf8("Hawks \u26BD")),
                 qPrintable(AllPages(out).left(200)));
        {
            PrintSchedule(On(1), true, nullptr);
            const auto* preview = dynamic_cast<PreviewPage*>(PrintFrame.PrintPages.value(1).get());
            QVERIFY(preview);
            Render(*preview).save(test::ShotsDir("reports") + title + "-preview.png");
        }

        // The rule: rows of pixels dark across the "Opponent Name" column
        // between the headings and the first game, as thick as the preview
        // shows it (10 screen pixels, 7.5 points; 2 pixels a point here).
        const QList<test::WordBox> words = test::WordBoxes(out);
        QRectF heading, first;
        for (const test::WordBox& w : words) {
            // Only the first hit of each word is kept: the heading of the column and the opponent
            // of the first game. The rule has to lie between the two.
            if (w.word == "Opponent" && heading.isNull()) heading = w.box;
            if (w.word == "Lions" && first.isNull()) first = w.box;
        }
        QVERIFY(!heading.isNull() && !first.isNull());
        const QImage page = test::PdfPageImage(out, 1, test::ShotsDir("reports") + title);
        QVERIFY(!page.isNull());
        const double px = 2;  // pixels a point at 144 dots per inch
        const int x0 = int(heading.left() * px), x1 = int(heading.right() * px);
        int ruled = 0;
        for (int y = int(heading.bottom() * px) + 1; y < int(first.top() * px); ++y) {
            int dark = 0;
            for (int x = x0; x < x1; ++x) dark += qGray(page.pixel(x, y)) < 128;
            if (dark > (x1 - x0) * 9 / 10) ++ruled;
        }
        // The full thickness would be 7.5 points times 2, or 15 pixels; 12 leaves room for
        // rounding and smoothed edges.
        QVERIFY2(ruled >= 12, qPrintable(QString("the rule under the heading row is %1 pixels "
                                                 "thick on paper")
                                             .arg(ruled)));
        QFile::remove(out);
    }

    void eachReportThroughTheQueue() {
        if (printtest::PrintQueueDir().isEmpty())
            QSKIP("no CUPS queue in this run (printqueue.sh needs root and cups-pdf)");
        QtPrintBackend real;
        SetPrintBackend(&real);
        // The dialog hook holds a reference to this variable, so it must have its new value before
        // each report is started.
        QString title;
        real.printerDialog = [&](QPrinter& printer, QWidget*) {
            ++dialogs;
            printer.setDocName(title);
            return printer.outputFormat() == QPrinter::NativeFormat;
        };
        struct Case {
            QString name;
            std::function<void()> run;
            QString expect;
        };
        const QList<Case> cases{
            {"teamstats", [] { FilePrintTeamSub(On(1), false, nullptr, "Hawks"); },
             "Statistics for Hawks"},
            {"playerstats",
             [this] {
                 // Queued here and not once at the top, so that the answer is there just when this
                 // report asks its question.
                 prompts->answer(MsgAnswer::Yes);
                 FilePrintPlayerSub(On(1), false, nullptr, "Hawks");
             },
             "Statistics for"},
            {"schedule", [] { PrintSchedule(On(1), false, nullptr); }, "Opponent Name"},
            {"official", [] { PrintOfficialRoster(On(1), false, nullptr); },
             "OFFICIAL TEAM ROSTER"},
            {"handout", [] { PrintHandoutRoster(On(1), false, nullptr); }, "Practice Schedule:"},
        };
        for (const Case& c : cases) {
            title =
                QString("corvane-report-%1-%2").arg(c.name).arg(QCoreApplication::applicationPid());
            c.run();
            const QString out = printtest::WaitForQueuePdf(title);
            // On failure the name of the case is shown, as all five reports share this loop and
            // there are no data rows to tell them apart.
            QVERIFY2(!out.isEmpty(), qPrintable(c.name));
            QFile::copy(out, test::ShotsDir("reports") + "queue-" + c.name + ".pdf");
            const QString text = AllPages(out);
            QVERIFY2(text.contains(c.expect), qPrintable(c.name + ": " + text));
            // One page for each of the six players of the standard team, all in one job.
            if (c.name == "playerstats") QCOMPARE(printtest::PdfInfo(out, "Pages"), QString("6"));
            if (c.name == "official") {
                // Landscape on A4: a wide page, or (as cups-pdf puts it on
                // the sheet) a tall page with the form turned a quarter.
                const QString size = printtest::PdfInfo(out, "Page size");
                QProcess p;
                p.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", out, "-"});
                p.waitForFinished(30000);
                static const QRegularExpression re(
                    R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">Quenmoor</word>)re");
                const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
                QVERIFY(m.hasMatch());
                // A word printed level is wider than high. If the box of this long word is higher
                // than it is wide, the form lies across the sheet.
                const bool turned = m.captured(4).toDouble() - m.captured(2).toDouble() >
                                    m.captured(3).toDouble() - m.captured(1).toDouble();
                QVERIFY2(size.startsWith("842") || turned, qPrintable(size));
            }
            QFile::remove(out);
        }
        // One dialog for each of the five cases. The failing job below adds to the count, so the
        // check has to stand before it.
        QCOMPARE(dialogs, 5);

        // A job failing half-way on the queue: nothing comes out.
        title = QString("corvane-report-failed-%1").arg(QCoreApplication::applicationPid());
        // Makes the official roster fail after its job was begun, this time with a real printer
        // behind it.
        Exec("ALTER TABLE Teams RENAME TO TeamsGone");
        PrintOfficialRoster(On(1), false, nullptr);
        Exec("ALTER TABLE TeamsGone RENAME TO Teams");
        SetPrintBackend(nullptr);
        QTest::qWait(3000);  // what the queue would have received by now
        // Waits until no job is left in any queue, at most 50 rounds with 200 milliseconds between
        // them. Without the wait a file still on its way would be missed, and its absence would
        // prove nothing.
        for (int i = 0; i < 50; ++i) {
            QProcess lpstat;
            lpstat.start("lpstat", {"-o"});
            lpstat.waitForFinished(10000);
            if (lpstat.readAllStandardOutput().trimmed().isEmpty()) break;
            QTest::qWait(200);
        }
        // cups-pdf writes to the PDF folder in the home directory of the user who sent the job.
        // getpwuid may find no entry, and /root is used then.
        const passwd* pw = getpwuid(getuid());
        const QDir outDir(QString::fromLocal8Bit(pw ? pw->pw_dir : "/root") + "/PDF");
        // The pattern with the star finds the job's file whatever is added after its title.
        QVERIFY2(outDir.entryList({title + "*"}, QDir::Files).isEmpty(),
                 "a job that failed half-way came out of the queue");
        SetPrintBackend(backend.get());
    }
};

// Supplies main() with a QApplication, which the windows and painters need. The moc file has to be
// included after the class, because a class with Q_OBJECT in a .cpp file has its generated code
// compiled here.
QTEST_MAIN(TstReports)
#include "tst_reports.moc"
