// The schedule's commands as the main window runs them: registered once, and
// each acting on the team and node it was chosen for.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimeEdit>

#include "../mainwindow/mainformtest.h"
#include "fixture.h"
#include "foundation/dataaccess.h"
#include "foundation/scriptedprompts.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/registrations.h"
#include "modal.h"
#include "quietmainview.h"
#include "schedule/clock.h"
#include "schedule/monthschedulewindow.h"
#include "schedule/newdatadialog.h"
#include "schedule/opponentdialog.h"
#include "testenv.h"

using namespace corvane;

namespace {

// A main window whose tree has a selected node.
class SelectedNode : public test::QuietMainView {
public:
    QString key, text;
    QStringList calls;
    bool NodeExists(const QString& k) const override { return k == key || k.startsWith("Team"); }
    QString NodeText(const QString&) const override { return text; }
    QString SelectedNodeKey() const override { return key; }
    QString SelectedNodeText() const override { return text; }
    void ClearTeamNodes() override { calls << "Clear"; }
    void AddSchedule(qint16 t) override { calls << QStringLiteral("Schedule%1").arg(t); }
};

int games(int team, int game) {
    QSqlQuery q =
        Exec("SELECT COUNT(*) FROM Schedule WHERE TeamNo = ? AND GameNo = ?", {team, game});
    return q.next() ? q.value(0).toInt() : -1;
}

}  // namespace

class TstScheduleCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;

    static void run(const QString& item, const OpenedFor& sel) {
        const MenuItem* m = FindMenuItem(item);
        QVERIFY(m);
        const Opener* open = FindOpener(m->command.effect);
        QVERIFY(open);
        (*open)(CommandCall{m->command, nullptr, sel});
    }
    static OpenedFor teamOne(qint16 game = 0) {
        OpenedFor s;
        s.TeamNo = 1;
        s.GameNo = game;
        s.Team.TeamNo = 1;
        s.Team.StartDate = QDate(2026, 9, 1);
        return s;
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        test::Fixture::standard();
        ClearOpeners();
        RegisterAllCommands();
        App.CurrentTeamNo = 1;
    }
    void cleanup() {
        ClearOpeners();
        db.reset();
    }

    void registered_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("Team > Opponent List") << "DataSetOpponents";
        QTest::newRow("Team > Schedule New Game") << "DataSetSchedule";
        QTest::newRow("Team > Practice Schedule") << "DataSetPractice";
        QTest::newRow("team pop-up Opponents List") << "TeamSetOpponents";
        QTest::newRow("team pop-up Schedule New Game") << "TeamSetSchedule";
        QTest::newRow("Game > Reschedule Game") << "GameReschedule";
        QTest::newRow("Game > Delete Game") << "GameDelGame";
        QTest::newRow("game pop-up Reschedule Game") << "TreeReschedGame";
        QTest::newRow("game pop-up Delete Game") << "TreeDelGame";
    }
    void registered() {
        QFETCH(QString, item);
        const MenuItem* m = FindMenuItem(item);
        QVERIFY(m);
        QVERIFY(FindOpener(m->command.effect));
    }

    void toolbarButtons() {
        for (const ToolButtonSpec& b : ToolbarButtons())
            if (b.key == "TeamOpponent" || b.key == "TeamSchedule")
                QVERIFY(FindOpener(b.command.effect));
    }

    void scheduleNewGameThroughTheDialog() {
        ScopedToday today(QDate(2026, 8, 20));
        SelectedNode main;
        test::WhenModal<NewDataDialog>([](NewDataDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Add New Game to Schedule"));
            QCOMPARE(d->GameDate->date(), QDate(2026, 9, 22));  // game 4: three weeks on
            d->OpList->setCurrentIndex(1);
            d->Gametime->setTime(QTime(14, 5));
            QTest::mouseClick(d->AddBtn, Qt::LeftButton);
        });
        run("TeamSetSchedule", teamOne());
        QCOMPARE(GetDBValue("Schedule", {{"TeamNo", 1}, {"GameNo", 4}}, "GameTime").toString(),
                 QStringLiteral("02:05 PM"));
        QCOMPARE(main.calls, QStringList({"Clear", "Schedule1"}));
    }

    void rescheduleTheSelectedRound() {
        // The round node of tournament 2, round 2, against opponent 3.
        test::Fixture::game(1, 2002, 3, QDate(2026, 10, 2));
        SelectedNode main;
        main.key = "R2002T1";
        main.text = "Tigers";
        test::WhenModal<NewDataDialog>([](NewDataDialog* d) {
            QCOMPARE(d->GameDate->date(), QDate(2026, 10, 2));
            d->GameDate->setDate(QDate(2026, 10, 9));
            QTest::mouseClick(d->AddBtn, Qt::LeftButton);
        });
        run("TreeReschedGame", teamOne(2002));
        QCOMPARE(GetDBValue("Schedule", {{"TeamNo", 1}, {"GameNo", 2002}}, "RescheduleDate"),
                 QVariant(QDate(2026, 10, 9)));
        QVERIFY(GetDBValue("Schedule", {{"TeamNo", 1}, {"GameNo", 3}}, "RescheduleDate").isNull() ||
                GetDBValue("Schedule", {{"TeamNo", 1}, {"GameNo", 3}}, "RescheduleDate")
                    .toString()
                    .isEmpty());
    }

    void deleteTheSelectedGame() {
        SelectedNode main;
        main.key = "G2T1";
        main.text = "Tigers";
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer::Yes);
        run("GameDelGame", teamOne(2));
        QCOMPARE(prompts.lastText(),
                 QStringLiteral("Are you sure you would like to delete the game with Tigers?"));
        QCOMPARE(games(1, 2), 0);
        QCOMPARE(games(1, 3), 1);
    }

    void withNoNodeSelectedTheChosenGame() {
        SelectedNode main;  // a rebuild left no node selected
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer::Yes);
        run("GameDelGame", teamOne(3));
        QCOMPARE(games(1, 3), 0);
        // A tournament entry (a multiple of 100) is no single game.
        run("GameDelGame", teamOne(1000));
        QCOMPARE(prompts.asked.size(), 1);
    }

    // On the real main window: the game's node goes, a rescheduled game shows
    // its new date, and a deleted current game is chosen no more.
    void onTheMainWindow() {
        MainWindow* f = test::OpenMainForm(1);
        f->SelectNode("G2T1");
        f->TeamTree_NodeClick("G2T1");
        QCOMPARE(App.CurrentGameNo, qint16(2));
        test::WhenModal<NewDataDialog>([](NewDataDialog* d) {
            d->GameDate->setDate(QDate(2026, 9, 13));
            d->Gametime->setTime(QTime(15, 0));
            QTest::mouseClick(d->AddBtn, Qt::LeftButton);
        });
        run("TreeReschedGame", CurrentSelection());
        QVERIFY(f->NodeExists("rDate2T1"));
        QVERIFY2(f->NodeText("rDate2T1").endsWith(" at 03:00 PM"),
                 qPrintable(f->NodeText("rDate2T1")));

        f->SelectNode("G2T1");
        f->TeamTree_NodeClick("G2T1");
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer::Yes);
        run("TreeDelGame", CurrentSelection());
        QCOMPARE(prompts.lastText(),
                 QStringLiteral("Are you sure you would like to delete the game with Tigers?"));
        QVERIFY(!f->NodeExists("G2T1"));
        QVERIFY(f->NodeExists("G1T1"));
        QVERIFY(f->NodeExists("G3T1"));
        QCOMPARE(App.CurrentGameNo, qint16(0));
        QCOMPARE(App.TeamNumberOfGames, qint16(3));
        test::CloseMainForm();
    }

    void opponentsAndCalendar() {
        test::WhenModal<OpponentDialog>([](OpponentDialog* d) {
            QCOMPARE(d->OpponentList->count(), 3);
            QTest::mouseClick(d->CloseBtn, Qt::LeftButton);
        });
        run("DataSetOpponents", teamOne());
        run("DataSetPractice", teamOne());
        MonthScheduleWindow* w = MonthScheduleWindow::instance();
        QVERIFY(w);
        QCOMPARE(w->teamNo(), qint16(1));
        QVERIFY(w->isVisible());
        w->close();
        QTRY_VERIFY(!MonthScheduleWindow::instance());
    }
};

QTEST_MAIN(TstScheduleCommands)
#include "tst_schedulecommands.moc"
