// The help window: opened from the Help menu on its contents page, links
// that lead to the pages and back, the index, the search, and no page with a
// link to nowhere.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <memory>

#include "foundation/qtplacement.h"
#include "foundation/qtresources.h"
#include "mainwindow/helpbrowser.h"
#include "mainwindow/qtcommands.h"
#include "recordingopeners.h"
#include "testenv.h"

using namespace corvane;

// Drives the help window through the main window's own menu actions and checks where its links,
// its search and its placing lead. Before each test a plain QMainWindow gets a CommandSet; find
// then fetches an action by name, and after it is triggered HelpBrowser::existing() gives the
// window to look at. Other tests need no window and read the pages as text from the :/help
// resources. The help window is reached through a static function, not a member, so cleanup has to
// delete it or the next test would start with it open.
class TstHelpBrowser : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window_;
    test::RecordingOpeners openers_;

    static QStringList helpPages() {
        InitProgramResources();
        return QDir(":/help").entryList({"*.html"}, QDir::Files, QDir::Name);
    }
    // A page that cannot be opened comes back as an empty string, not as a failure;
    // everyLinkLeadsSomewhere then fails on the missing title tag.
    static QString readPage(const QString& page) {
        QFile f(":/help/" + page);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Clicks the link whose text is linkText in the help window.
    static void clickLink(QTextBrowser* text, const QString& linkText) {
        // The first match from the top counts, and find ignores case by default, so the text of
        // the link must not occur earlier on the page as plain words.
        const QTextCursor found = text->document()->find(linkText);
        // A failed check here returns from this helper only; the calling test goes on to its own
        // next comparison.
        QVERIFY2(!found.isNull(), qPrintable(linkText));
        QTextCursor at(text->document());
        // One character into the match, so that the click lands inside the link and not on its
        // left edge.
        at.setPosition(found.selectionStart() + 1);
        // cursorRect gives viewport coordinates, so the click goes to the viewport and not to the
        // browser widget. Nothing is scrolled here: the link must already be in view.
        const QPoint p = text->cursorRect(at).center();
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, p);
    }
    QAction* find(const QString& name) { return window_->findChild<QAction*>(name); }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        window_ = std::make_unique<QMainWindow>();
        openers_.install();
        new CommandSet(window_.get(), [] { return OpenedFor{}; });
    }
    void cleanup() {
        // existing() has to give null once a window is gone: pagesDescribeTheProgramAsItIs deletes
        // its own before this runs. Deleting null does nothing.
        delete HelpBrowser::existing();
        window_.reset();
    }

    // A new help window opens whole on the screen, centred on the window the
    // coach works in, also when that window sits low on the screen.
    void opensWholeOnTheScreen_data() {
        // Each rectangle is x, y, width, height. The second row has its centre near y 480 and the
        // third near x 800, so on a small screen a help window centred there would hang over the
        // edge unless it is moved back in.
        QTest::addColumn<QRect>("mainWindow");
        QTest::newRow("in the middle") << QRect(120, 100, 560, 400);
        QTest::newRow("low on the screen") << QRect(60, 380, 500, 200);
        QTest::newRow("at the right edge") << QRect(600, 40, 400, 300);
    }
    void opensWholeOnTheScreen() {
        QFETCH(QRect, mainWindow);
        window_->setGeometry(mainWindow);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // Activation is set outright, since showing a window does not promise that it becomes the
        // active one.
        QApplication::setActiveWindow(window_.get());
        find("HelpMain")->trigger();
        HelpBrowser* help = HelpBrowser::existing();
        QVERIFY(help);
        const QRect room = help->screen()->availableGeometry();
        const QRect placed = help->frameGeometry();
        QVERIFY2(room.contains(placed), qPrintable(QString("%1,%2 %3x%4 in %5x%6")
                                                       .arg(placed.x())
                                                       .arg(placed.y())
                                                       .arg(placed.width())
                                                       .arg(placed.height())
                                                       .arg(room.width())
                                                       .arg(room.height())));
        const QPoint centre = window_->frameGeometry().center();
        // The centred position, held inside the screen. With a room from 0 to 799 and a help
        // window 500 wide, a centre at 400 gives 150, while a centre at 750 gives 500 and is cut
        // to 300. The + 1 is there because right() is left + width - 1. qBound needs a window no
        // wider than the room, which the check above has settled.
        const int wantX =
            qBound(room.left(), centre.x() - placed.width() / 2, room.right() + 1 - placed.width());
        // Only the horizontal position is compared, within 8 pixels; the vertical one is held just
        // by the room check.
        QVERIFY2(qAbs(placed.x() - wantX) <= 8, qPrintable(QString::number(placed.x())));
    }

    // The placing itself: a window larger than the screen is made to fit,
    // one over a window at the screen's edge is kept inside, one without a
    // shown parent goes to the middle.
    void placeOnScreen_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("parent");  // empty: none shown
        QTest::newRow("larger than the screen") << QSize(3000, 2000) << QRect();
        QTest::newRow("no parent shown") << QSize(300, 200) << QRect();
        QTest::newRow("parent at the bottom right") << QSize(400, 300) << QRect(700, 500, 200, 150);
        QTest::newRow("parent at the top left") << QSize(400, 300) << QRect(0, 0, 100, 80);
    }
    void placeOnScreen() {
        QFETCH(QSize, size);
        QFETCH(QRect, parent);
        QWidget owner;
        // An empty rectangle leaves owner hidden, and null is passed as the parent further down.
        if (!parent.isEmpty()) {
            owner.setGeometry(parent);
            owner.show();
            QVERIFY(QTest::qWaitForWindowExposed(&owner));
        }
        QWidget w;
        w.resize(size);
        // The size is set before the placing, which depends on it; the frame is measured only
        // after the window is exposed.
        PlaceOnScreen(&w, parent.isEmpty() ? nullptr : &owner);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect room = w.screen()->availableGeometry();
        QVERIFY2(room.contains(w.frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(w.x())
                                .arg(w.y())
                                .arg(w.frameGeometry().width())
                                .arg(w.frameGeometry().height())));
        // A row wider than the screen skips this check: lying inside the room is its whole test.
        if (parent.isEmpty() && size.width() < room.width())
            QVERIFY(qAbs(w.frameGeometry().center().x() - room.center().x()) <= 8);
    }

    // One walk through a single window, where each step starts on the page the last one left:
    // contents, menus, back, index, a place within a page, contents again. A step cannot be moved
    // without changing the ones after it.
    void opensOnContentsAndFollowsLinks() {
        find("HelpMain")->trigger();
        HelpBrowser* help = HelpBrowser::existing();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QTextBrowser* text = help->text();
        QCOMPARE(text->source(), HelpBrowser::ContentsPage());
        QCOMPARE(text->documentTitle(), QString("Corvane Help: Contents"));
        const QString dir = qEnvironmentVariable("CORVANE_SHOT_DIR");
        // A picture is saved only when CORVANE_SHOT_DIR is set, and then a failed save fails the
        // test.
        if (!dir.isEmpty()) QVERIFY(help->grab().save(dir + "/help-contents.png"));

        clickLink(text, "Menus, toolbar and the standings page");
        QCOMPARE(text->source(), QUrl("qrc:/help/menus.html"));
        QVERIFY(text->toPlainText().contains("The standings page"));

        auto* back = help->findChild<QPushButton*>("BackButton");
        QVERIFY(back->isEnabled());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(text->source(), HelpBrowser::ContentsPage());

        clickLink(text, "index");
        QCOMPARE(text->source(), HelpBrowser::IndexPage());
        clickLink(text, "Standings web page");
        // The part after # belongs to the compared address, so an index link to the top of the
        // page would fail here.
        QCOMPARE(text->source(), QUrl("qrc:/help/menus.html#standings"));

        // One window: choosing Contents again brings the same one back on
        // its contents page.
        find("HelpMain")->trigger();
        QCOMPARE(HelpBrowser::existing(), help);
        QCOMPARE(text->source(), HelpBrowser::ContentsPage());
        // existing() gives one pointer and could not show a second window, so the application's
        // top-level widgets are counted.
        int windows = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<HelpBrowser*>(w)) ++windows;
        QCOMPARE(windows, 1);
    }

    void indexAndSearchFromTheMenu() {
        find("HelpIndex")->trigger();
        HelpBrowser* help = HelpBrowser::existing();
        QCOMPARE(help->text()->source(), HelpBrowser::IndexPage());
        // Chosen while the index is showing, so the command must also change the page and not just
        // show the search field.
        find("HelpSearch")->trigger();
        QCOMPARE(help->text()->source(), HelpBrowser::ContentsPage());
        QVERIFY(help->searchField()->isVisible());

        // Typed and sent with Return to go through the field's own handling; the last search below
        // calls search() directly.
        QTest::keyClicks(help->searchField(), "standings browser");
        QTest::keyClick(help->searchField(), Qt::Key_Return);
        // The addresses behind the results are in the HTML, not in the plain text. The page that
        // must be absent shows that the search does not simply list everything.
        const QString found = help->text()->toHtml();
        QVERIFY(found.contains("qrc:/help/menus.html"));
        QVERIFY(!found.contains("qrc:/help/teams.html"));
        clickLink(help->text(), "Menus and toolbar");
        QCOMPARE(help->text()->source(), QUrl("qrc:/help/menus.html"));

        help->search("zzzz");
        QVERIFY(help->text()->toPlainText().contains("No help page holds these words."));
    }

    // Every link of every page leads to a page (and a place) that exists.
    void everyLinkLeadsSomewhere() {
        const QStringList pages = helpPages();
        // With an empty listing the loop below would pass without checking anything; these two
        // names rule that out.
        QVERIFY(pages.contains("index.html"));
        QVERIFY(pages.contains("keywords.html"));
        // Takes what stands between the double quotes. A link written with single quotes or with
        // blanks around the equals sign is not seen.
        const QRegularExpression href("href=\"([^\"]+)\"");
        for (const QString& page : pages) {
            const QString html = readPage(page);
            QVERIFY2(html.contains("<title>"), qPrintable(page));
            if (page != "index.html")
                QVERIFY2(html.contains("href=\"index.html\""), qPrintable(page + ": no way back"));
            for (auto m = href.globalMatch(html); m.hasNext();) {
                const QString target = m.next().captured(1);
                // "menus.html#standings" splits into "menus.html" and "standings"; without a # the
                // anchor is empty and only the file is checked. A bare "#standings" gives an empty
                // file name and fails, so a link within a page must name its page too.
                const QString file = target.section('#', 0, 0);
                const QString anchor = target.section('#', 1);
                QVERIFY2(pages.contains(file), qPrintable(page + " -> " + target));
                if (!anchor.isEmpty())
                    QVERIFY2(readPage(file).contains("id=\"" + anchor + "\""),
                             qPrintable(page + " -> " + target));
            }
        }
    }

    // The pages tell what the program does now: no part is said to be still
    // to come, and the search finds each part's page by its own words.
    void pagesDescribeTheProgramAsItIs_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("page");
        // The words are searched for together, and the page is a bare file name that must be among
        // the results; other pages may be found as well.
        QTest::newRow("players") << "Player Information items to improve"
                                 << "players.html";
        QTest::newRow("statistics") << "Game Statistics assists goalkeeper"
                                    << "players.html";
        QTest::newRow("line-up") << "drag period playing time"
                                 << "lineup.html";
        QTest::newRow("tournaments") << "bracket winner round"
                                     << "tournaments.html";
        QTest::newRow("practices") << "planner drill agenda"
                                   << "practices.html";
        QTest::newRow("e-mail") << "note families Cancel"
                                << "messages.html";
        QTest::newRow("printouts") << "Print Preview roster line-up sheet"
                                   << "printing.html";
        QTest::newRow("system information") << "System Information kernel"
                                            << "options.html";
    }
    void pagesDescribeTheProgramAsItIs() {
        QFETCH(QString, words);
        QFETCH(QString, page);
        for (const QString& p : helpPages()) {
            // Line breaks and runs of blanks become single blanks, so a phrase broken over two
            // lines in the page is still found.
            const QString html = readPage(p).simplified();
            // The last phrase includes its full stop: "stay greyed out until a team is open" is
            // allowed, the same words ending a sentence are not.
            for (const char* stale :
                 {"still to come", "no printouts yet", "until they are added", "stay greyed out."})
                QVERIFY2(!html.contains(stale, Qt::CaseInsensitive), qPrintable(p + ": " + stale));
        }
        HelpBrowser::Open(Effect::HelpSearch);
        HelpBrowser* help = HelpBrowser::existing();
        QVERIFY(help);
        help->search(words);
        QVERIFY2(help->text()->toHtml().contains("qrc:/help/" + page),
                 qPrintable(help->text()->toPlainText()));
        // A failed check above returns before this line, and cleanup then deletes the window.
        delete help;
    }

    // Every page is reachable from the contents.
    void everyPageListed() {
        // Only a direct link on the contents page counts. The quote right after the name means
        // that a link to a place within the page is not enough.
        const QString contents = readPage("index.html");
        for (const QString& page : helpPages())
            if (page != "index.html")
                QVERIFY2(contents.contains("href=\"" + page + "\""), qPrintable(page));
    }
};

QTEST_MAIN(TstHelpBrowser)
#include "tst_helpbrowser.moc"
