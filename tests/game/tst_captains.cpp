// The captains window: the season list kept in last-name order, and the
// per-game marks.
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

#include "game/captains.h"
#include "game/captainsdialog.h"
#include "gamedata.h"
#include "scriptedprompts.h"
#include "tabwalk.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

namespace {

// Team 3: players 4 Adams, 11 Baker, 7 Clark and 2 Dunn.
OpenedFor team3(int track) {
    // Writes the team and its players into the open database, so init() must have run, and a test
    // calls it once and reuses the result. The players go in neither by name nor by number, so
    // only a real sort by last name yields 4, 11, 7, 2.
    Fixture::team(3, "Owls", {{"TrackCaptain", track}, {"NumberOfGames", 8}});
    Fixture::player(3, 7, "Clark", "Cy");
    Fixture::player(3, 11, "Baker", "Bo");
    Fixture::player(3, 2, "Dunn", "Di");
    Fixture::player(3, 4, "Adams", "Al");
    OpenedFor o;
    o.TeamNo = 3;
    o.Team.TeamNo = 3;
    o.Team.TrackCaptain = qint16(track);
    o.Team.NumberOfGames = 8;
    return o;
}

// A null value turns into a null QString, which compares equal to "". A test that must tell NULL
// from the empty text has to ask in SQL, as seasonEmptyAndSingle does.
QString season(int teamNo) {
    return test::value("Teams", {{"TeamNo", teamNo}}, "SeasonCaptains").toString();
}

}  // namespace

// Each test function and each data row starts on its own database with the standard fixture. Team
// 3 exists only once the test calls team3().
class TstCaptains : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ScopedScriptedPrompts> prompts;

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        prompts = std::make_unique<ScopedScriptedPrompts>();
        Fixture::standard();
    }
    // Runs after failed tests too. The scripted prompts go before the database, the reverse of the
    // order in which init() made them.
    void cleanup() {
        prompts.reset();
        db.reset();
    }

    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint16>>("numbers");
        QTest::newRow("three") << "4;11;7" << QList<qint16>{4, 11, 7};
        QTest::newRow("one") << "11" << QList<qint16>{11};
        QTest::newRow("empty") << "" << QList<qint16>{};
        // Both the piece that is no number and the empty piece between the two semicolons are
        // dropped, without ending the parse: 4 and 7 remain.
        QTest::newRow("junk skipped") << "4;x;;7" << QList<qint16>{4, 7};
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(QList<qint16>, numbers);
        QCOMPARE(ParseSeasonCaptains(text), numbers);
    }

    // Tab leaves either list for the buttons; the arrow keys move in it.
    void tabLeavesTheList_data() {
        QTest::addColumn<int>("track");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("season") << 1 << QStringList{"PlayerCheck", "CancelButton"};
        QTest::newRow("per game") << 0 << QStringList{"PlayerList", "CancelButton"};
    }
    void tabLeavesTheList() {
        QFETCH(int, track);
        QFETCH(QStringList, expected);
        CaptainsDialog dlg(team3(track));
        // The first expected name is also where the walk starts. Joining the names lets a failure
        // print the whole order at once.
        QCOMPARE(test::TabWalk(&dlg, expected[0]).join(", "), expected.join(", "));
    }

    // Ticked by last name, stored in that order, read back ticked.
    void seasonListRoundTrip() {
        const OpenedFor t = team3(1);
        {
            CaptainsDialog dlg(t);
            // The dialog is not shown yet, so isVisible() would be false for both lists;
            // isVisibleTo() tells which one would appear with it.
            QVERIFY(dlg.PlayerCheck->isVisibleTo(&dlg));
            QVERIFY(!dlg.PlayerList->isVisibleTo(&dlg));
            QCOMPARE(dlg.windowTitle(), QString("Team Captains"));
            QCOMPARE(dlg.PlayerCheck->count(), 4);
            QCOMPARE(dlg.PlayerCheck->item(0)->text(), QString("Adams, Al"));
            // Rows 0 to 2 are Adams 4, Baker 11 and Clark 7, so the stored text must be "4;11;7";
            // sorted by number it would be "4;7;11".
            for (int i : {0, 1, 2}) dlg.PlayerCheck->item(i)->setCheckState(Qt::Checked);
            dlg.show();
            const QString dir = test::ShotsDir("game");
            QVERIFY(dlg.grab().save(dir + "captains_season.png"));
            // This button is the way out that stores the ticks, whatever its name says; reject()
            // further down leaves the stored list alone.
            QTest::mouseClick(dlg.CancelButton, Qt::LeftButton);
        }
        QCOMPARE(season(3), QString("4;11;7"));
        CaptainsDialog again(t);
        QStringList ticked;
        for (int i = 0; i < again.PlayerCheck->count(); ++i)
            if (again.PlayerCheck->item(i)->checkState() == Qt::Checked)
                ticked << again.PlayerCheck->item(i)->text();
        QCOMPARE(ticked, QStringList({"Adams, Al", "Baker, Bo", "Clark, Cy"}));
        // Closed with the close box: the ticks are dropped.
        again.PlayerCheck->item(3)->setCheckState(Qt::Checked);
        again.reject();
        QCOMPARE(season(3), QString("4;11;7"));
    }

    void seasonEmptyAndSingle() {
        const OpenedFor t = team3(1);
        // Stored before the dialog is made, as the ticks are checked right after construction.
        // Number 11 is Baker, row 1 in name order.
        Exec("UPDATE Teams SET SeasonCaptains = '11' WHERE TeamNo = 3");
        {
            CaptainsDialog dlg(t);
            QCOMPARE(dlg.PlayerCheck->item(1)->checkState(), Qt::Checked);
            QCOMPARE(dlg.PlayerCheck->item(0)->checkState(), Qt::Unchecked);
            dlg.PlayerCheck->item(1)->setCheckState(Qt::Unchecked);
            dlg.CancelButton_Click();
        }
        QCOMPARE(season(3), QString(""));
        // None ticked is stored as the empty text, not as a missing value.
        QSqlQuery stored = Exec("SELECT SeasonCaptains IS NULL FROM Teams WHERE TeamNo = 3");
        QVERIFY(stored.next());
        QVERIFY(!stored.value(0).toBool());
        // A team without players lists nothing and stores the empty text.
        Exec("UPDATE Teams SET SeasonCaptains = '4' WHERE TeamNo = 3");
        Exec("DELETE FROM Player WHERE TeamNo = 3");
        CaptainsDialog none(t);
        QCOMPARE(none.PlayerCheck->count(), 0);
        none.CancelButton_Click();
        QCOMPARE(season(3), QString(""));
    }

    // Per game: X where he was captain; a mark in a tournament game or past
    // the season's games is skipped and the list goes on.
    void perGameGrid() {
        const OpenedFor t = team3(0);
        // Player 11 gets marks in games 2 and 5, while his row for game 3 says false and must stay
        // blank. Player 4 has only marks outside the grid, games 1001 and 12 of a season of 8.
        // Player 7's mark in game 8 tests the last column.
        for (int g : {2, 5}) Fixture::stat(3, g, 11, {{"Captain", true}});
        Fixture::stat(3, 3, 11, {{"Captain", false}});
        Fixture::stat(3, 1001, 4, {{"Captain", true}});
        Fixture::stat(3, 12, 4, {{"Captain", true}});
        Fixture::stat(3, 8, 7, {{"Captain", true}});
        CaptainsDialog dlg(t);
        QVERIFY(dlg.PlayerList->isVisibleTo(&dlg));
        QVERIFY(!dlg.PlayerCheck->isVisibleTo(&dlg));
        QCOMPARE(dlg.PlayerList->columnCount(), 9);
        QCOMPARE(dlg.PlayerList->horizontalHeaderItem(0)->text(), QString("Game"));
        QCOMPARE(dlg.PlayerList->horizontalHeaderItem(8)->text(), QString("8"));
        QCOMPARE(dlg.PlayerList->rowCount(), 4);
        // Builds one character per game, since column c holds game c and column 0 the name. A cell
        // without an item gives a dot, so marks in games 2 and 5 read ".X..X...".
        auto marks = [&](int row) {
            QString s;
            for (int c = 1; c <= 8; ++c) {
                const QTableWidgetItem* it = dlg.PlayerList->item(row, c);
                s += it ? it->text() : QString(".");
            }
            return s;
        };
        QCOMPARE(dlg.PlayerList->item(1, 0)->text(), QString("Baker, Bo"));
        QCOMPARE(marks(1), QString(".X..X..."));
        QCOMPARE(marks(0), QString("........"));
        QCOMPARE(marks(2), QString(".......X"));
        // The marks that have no column are passed over without asking or telling the coach
        // anything.
        QVERIFY(prompts->asked.isEmpty());
        dlg.show();
        const QString dir = test::ShotsDir("game");
        QVERIFY(dlg.grab().save(dir + "captains_games.png"));
        dlg.CancelButton_Click();
        QCOMPARE(season(3), QString(""));  // per-game mode stores nothing
    }

    // Every name shows whole, and so does every game's column, however long
    // the names and however many games the season has.
    void namesAndGamesShowWhole_data() {
        QTest::addColumn<int>("track");
        QTest::addColumn<int>("games");
        QTest::newRow("per game, 8 games") << 0 << 8;
        QTest::newRow("per game, 20 games") << 0 << 20;
        QTest::newRow("season list") << 1 << 8;
    }
    void namesAndGamesShowWhole() {
        QFETCH(int, track);
        QFETCH(int, games);
        OpenedFor t = team3(track);
        // Only the settings handed to the dialog change; the Teams row still says 8. The column
        // count checked below must therefore follow what is handed in.
        t.Team.NumberOfGames = qint16(games);
        Fixture::player(3, 12, "Vandermeulen-Oyelaran", "Maximiliana");
        CaptainsDialog dlg(t);
        dlg.show();
        // The sizes below are measured from the laid-out window, so the test waits until it is
        // really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QString shot =
            test::ShotsDir("captains") + QString("whole-%1-%2.png").arg(track).arg(games);
        QVERIFY(dlg.grab().save(shot));
        const QString name = "Vandermeulen-Oyelaran, Maximiliana";
        if (track == 1) {
            QListWidget* list = dlg.PlayerCheck;
            // Stays null when the name is not listed, and the QVERIFY after the loop then ends the
            // test before the item is used.
            QListWidgetItem* item = nullptr;
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text() == name) item = list->item(i);
            QVERIFY(item);
            const QRect r = list->visualItemRect(item);
            // The text starts after the check box, so its end is the row's left edge plus the
            // box's width plus the name's width.
            const int textEnd = r.left() + list->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                                list->fontMetrics().horizontalAdvance(name);
            QVERIFY2(textEnd <= list->viewport()->width(),
                     qPrintable(QString("%1 > %2").arg(textEnd).arg(list->viewport()->width())));
            // A maximum of 0 means there is nothing to scroll to sideways, so no row is wider than
            // the list.
            QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
            return;
        }
        QTableWidget* grid = dlg.PlayerList;
        QCOMPARE(grid->columnCount(), games + 1);
        QVERIFY2(grid->columnWidth(0) >= grid->fontMetrics().horizontalAdvance(name) + 6,
                 qPrintable(QString::number(grid->columnWidth(0))));
        // The last game's column ends inside the visible part of the grid.
        const int lastEnd = grid->columnViewportPosition(games) + grid->columnWidth(games);
        QVERIFY2(lastEnd <= grid->viewport()->width(),
                 qPrintable(QString("%1 > %2").arg(lastEnd).arg(grid->viewport()->width())));
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    }
};

QTEST_MAIN(TstCaptains)
#include "tst_captains.moc"
