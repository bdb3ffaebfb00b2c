// The node the tree of teams highlights is the one the main window works on:
// reached with the keyboard it is chosen as a click chooses it, and a
// rebuild of the tree (a game command, the schedule editor, the team editor)
// keeps the open nodes, the highlighted node and the choice it stands for.
#include <QTest>

#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/treekeys.h"
#include "mainformtest.h"
#include "mainwindow/keyedtreewidget.h"
#include "schedule/gamecommands.h"
#include "schedule/qtschedulecommands.h"
#include "schedule/scheduledialog.h"
#include "scriptedprompts.h"
#include "teams/teaminfodialog.h"
#include "testenv.h"
#include "treefixture.h"

using namespace corvane;
using test::TreeFixture;

namespace {

// What the window shows for its choice.
struct Shown {
    qint16 team = 0, game = 0, tournament = 0, rounds = 0;
    int gridRows = 0;
    QStringList panels;
    bool operator==(const Shown&) const = default;
};

QString describe(const Shown& s) {
    return QString("team %1 game %2 tournament %3/%4 rows %5 [%6]")
        .arg(s.team)
        .arg(s.game)
        .arg(s.tournament)
        .arg(s.rounds)
        .arg(s.gridRows)
        .arg(s.panels.join(" | "));
}

}  // namespace

class TstTreeChoice : public QObject {
    Q_OBJECT

    MainWindow* f = nullptr;

    Shown shown() const {
        const OpenedFor on = f->selection();
        Shown s{on.TeamNo, on.GameNo, on.TournamentNo, on.TournamentRounds, f->MainGridRows(), {}};
        for (int i = 1; i <= 5; ++i) s.panels << f->StatusPanelText(i);
        return s;
    }
    void click(const QString& key) {
        QTest::mouseClick(f->TeamTree()->viewport(), Qt::LeftButton, {}, test::NodePoint(f, key));
    }
    void open() {
        f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }
    // The window's choice when the node is clicked, with the window as it is.
    Shown clicked(const QString& key) {
        click(key);
        return shown();
    }

private slots:
    void initTestCase() {
        test::InitTestEnvironment();
        RegisterAllCommands();
    }
    void init() { test::ResetState(); }
    void cleanup() {
        test::CloseMainForm();
        f = nullptr;
    }

    // From the node clicked first, the tree's own keys move the highlight;
    // the node reached is chosen: grids, status bar and the commands' choice.
    void keyboardChooses_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("expand");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("reached");
        QTest::addColumn<QString>("chooses");  // the node whose click it equals
        // The Comets (team 2) start first in the season, then the Hawks.
        QTest::newRow("down to the next team")
            << "Team2" << QStringList{} << int(Qt::Key_Down) << "Team1"
            << "Team1";
        QTest::newRow("end") << "Team2" << QStringList{} << int(Qt::Key_End) << "Team1"
                             << "Team1";
        QTest::newRow("page down") << "Team2" << QStringList{} << int(Qt::Key_PageDown) << "Team1"
                                   << "Team1";
        QTest::newRow("home from a game") << "G2T1" << QStringList{} << int(Qt::Key_Home) << "Team2"
                                          << "Team2";
        QTest::newRow("down into the first game")
            << "Team1" << QStringList{"Team1"} << int(Qt::Key_Down) << "G1T1"
            << "G1T1";
        QTest::newRow("up to the game before")
            << "G3T1" << QStringList{} << int(Qt::Key_Up) << "G2T1"
            << "G2T1";
        QTest::newRow("down to a tournament")
            << "E1T1" << QStringList{} << int(Qt::Key_Down) << "E1T2"
            << "E1T2";
        QTest::newRow("down to a round")
            << "E1T2" << QStringList{"E1T2"} << int(Qt::Key_Down) << "R2001T1"
            << "R2001T1";
        QTest::newRow("left to the team") << "G2T1" << QStringList{} << int(Qt::Key_Left) << "Team1"
                                          << "Team1";
        // A detail stands for its game, as its click does.
        QTest::newRow("up onto a detail")
            << "G2T1" << QStringList{"G1T1"} << int(Qt::Key_Up) << "Score1T1"
            << "G1T1";
    }
    void keyboardChooses() {
        QFETCH(QString, start);
        QFETCH(QStringList, expand);
        QFETCH(int, key);
        QFETCH(QString, reached);
        QFETCH(QString, chooses);
        test::TestDatabase db;
        TreeFixture();
        ScopedScriptedPrompts p;
        open();
        // What a click on the node shows, from the same start.
        click(start);
        const Shown expected = clicked(chooses);
        click(start);
        const Shown before = shown();
        QVERIFY(!(before == expected));
        KeyedTreeWidget* tree = f->TeamTree();
        for (const QString& k : expand) tree->Item(k)->setExpanded(true);
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key(key));
        QCOMPARE(KeyedTreeWidget::KeyOf(tree->currentItem()), reached);
        const Shown after = shown();
        QVERIFY2(after == expected, qPrintable(describe(after) + " <> " + describe(expected)));
        // The commands open on it: the node a game command names is its game.
        QCOMPARE(f->Node()->key, chooses);
        QCOMPARE(p.asked.size(), 0);
    }

    // A game command rebuilds the team's branch: the open nodes, the
    // highlighted node and its choice stay, tournament included, and the
    // status bar shows that node's record.
    void gameCommandKeepsTheChoice_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("reschedule");
        for (const char* node : {"R2001T1", "E1T2", "G2T1", "Team1"}) {
            QTest::newRow(qPrintable(QString(node) + ", new game")) << QString(node) << false;
            QTest::newRow(qPrintable(QString(node) + ", reschedule")) << QString(node) << true;
        }
    }
    void gameCommandKeepsTheChoice() {
        QFETCH(QString, node);
        QFETCH(bool, reschedule);
        test::TestDatabase db;
        TreeFixture();
        ScopedScriptedPrompts p;
        open();
        const Shown expected = clicked(node);
        f->TeamTree()->Item("Team1")->setExpanded(true);
        f->TeamTree()->Item("G1T1")->setExpanded(true);
        const GameEntryAsker ask = [](const GameEntryRequest& r) {
            GameEntry e;
            e.OpponentNo = r.OpponentNo ? r.OpponentNo : 3;
            e.Date = QDate(2026, 11, 7);
            e.Time = "10:00 AM";
            e.Field = "Park 4";
            return std::optional<GameEntry>(e);
        };
        // The command's branch built again, as the command's opener does.
        if (reschedule) {
            // The game rescheduled is game 3; the coach's node stays.
            OpenedFor sel = f->selection();
            ShowBranch(RescheduleSelectedGame(sel, "G3T1", ask));
        } else {
            ShowBranch(ScheduleNewGame(f->selection(), ask));
        }
        QCOMPARE(f->SelectedNodeKey(), node);
        QVERIFY(f->TeamTree()->Item("G1T1")->isExpanded());
        const Shown after = shown();
        QVERIFY2(after == expected, qPrintable(describe(after) + " <> " + describe(expected)));
        // A second click on the node changes nothing.
        QVERIFY(clicked(node) == expected);
        QCOMPARE(p.asked.size(), 0);
    }

    // The schedule editor's OK and the team editor's Save rebuild the whole
    // tree: open nodes, the highlighted node and its choice stay.
    void wholeRebuildKeepsTheChoice_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("teamEditor");
        for (const char* node : {"R2001T1", "E1T2", "G2T1", "Team1", "Team2"}) {
            QTest::newRow(qPrintable(QString(node) + ", schedule editor"))
                << QString(node) << false;
            QTest::newRow(qPrintable(QString(node) + ", team editor")) << QString(node) << true;
        }
    }
    void wholeRebuildKeepsTheChoice() {
        QFETCH(QString, node);
        QFETCH(bool, teamEditor);
        test::TestDatabase db;
        TreeFixture();
        // Everything the team editor needs before it saves.
        Exec(
            "UPDATE Teams SET Season = 'Fall 2026', AgeDivision = 'U10', JerseyColor = 'Red', "
            "ShortsColor = 'Black', TeamCoach1 = 'Pat Lee', TeamCoach1Phone = '555-0101', "
            "NumberOfPlayers = COALESCE(NumberOfPlayers, 11), Periods = COALESCE(Periods, 4)");
        ScopedScriptedPrompts p;
        open();
        f->TeamTree()->Item("Team1")->setExpanded(true);
        f->TeamTree()->Item("G1T1")->setExpanded(true);
        f->TeamTree()->Item("E1T2")->setExpanded(true);
        const Shown expected = clicked(node);
        if (teamEditor) {
            TeamInfoDialog editor(f->selection(), f);
            editor.OKButton_Click();
        } else {
            ScheduleDialog editor(f->selection().TeamNo, f);
            editor.OKButton_Click();
        }
        QCOMPARE(f->SelectedNodeKey(), node);
        for (const char* open : {"Team1", "G1T1", "E1T2"})
            QVERIFY2(f->TeamTree()->Item(open)->isExpanded(), open);
        QVERIFY(!f->TeamTree()->Item("G2T1")->isExpanded());
        const Shown after = shown();
        QVERIFY2(after == expected, qPrintable(describe(after) + " <> " + describe(expected)));
        QVERIFY2(p.asked.isEmpty(), qPrintable(p.lastTitle() + ": " + p.lastText()));
    }
};

QTEST_MAIN(TstTreeChoice)
#include "tst_treechoice.moc"
