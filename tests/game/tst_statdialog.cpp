// The game statistics dialog: choosing a player, entering counts, the
// keeper's shots on goal, the keyboard, checking and saving.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTest>

#include "chosen.h"
#include "commands/commandregistry.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "game/gamefuncs.h"
#include "game/qtstatscommands.h"
#include "game/statdialog.h"
#include "gamewindow.h"
#include "injectfailure.h"
#include "reports/qtreportcommands.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

namespace {

QVariantMap statRow(int team, int game, int player) {
    return ReadRow("GameStat", {{"TeamNo", team}, {"GameNo", game}, {"PlayerNo", player}})
        .value_or(QVariantMap());
}
int rowCount(const QString& table) {
    QSqlQuery q = Exec("SELECT COUNT(*) FROM " + table);
    q.next();
    return q.value(0).toInt();
}
// Types text into a box as the coach would: focus, select-all, type.
void typeInto(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}
QWidget* focused() {
    return QApplication::focusWidget();
}

}  // namespace

class TstStatDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ScopedScriptedPrompts> asked;
    std::unique_ptr<test::GameWindow> view;  // the main window

    // Team 1 "Hawks" (4 periods), game 3 against the Lions not yet played;
    // player 6 (Müller) is a keeper. The main window has it chosen.
    OpenedFor game3() {
        OpenedFor on = test::Chosen(1, 3);
        on.Team.Periods = 4;
        on.OpponentNo = 2;
        on.Team.WinPoints = 3;
        on.Team.TiePoints = 1;
        view->chosen = on;
        view->selectNode("G3T1");
        return on;
    }

    std::unique_ptr<StatDialog> open(qint16 preset = 0) {
        auto d = std::make_unique<StatDialog>(game3(), preset);
        d->show();
        d->activateWindow();
        QApplication::setActiveWindow(d.get());
        QTest::qWaitForWindowActive(d.get());
        return d;
    }
    void choose(StatDialog& d, int playerNo) {
        d.CPName->setCurrentIndex(d.CPName->findData(playerNo));
        d.CPName_Click();
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        asked = std::make_unique<ScopedScriptedPrompts>();
        Fixture::standard();
        Exec("UPDATE Player SET Position = '0;0;0;0;1' WHERE TeamNo = 1 AND PlayerNo = 6");
        view = std::make_unique<test::GameWindow>();
        view->players = {1};
    }
    void cleanup() {
        view.reset();
        asked.reset();
        db.reset();
    }

    void listsPlayersByJerseyAndPresets() {
        Exec("UPDATE Player SET JerseyNo = 9 WHERE TeamNo = 1 AND PlayerNo IN (2, 5)");
        auto none = open(0);
        QCOMPARE(none->CPName->count(), 6);
        QCOMPARE(none->CPName->currentIndex(), -1);
        QCOMPARE(none->lblQA->text(), QString());
        QCOMPARE(none->txtBlocks->text(), QString());
        // Equal jersey numbers stand next to each other, at the end.
        QCOMPARE(none->CPName->itemData(4).toInt(), 2);
        QCOMPARE(none->CPName->itemData(5).toInt(), 5);
        QCOMPARE(none->CPName->itemText(0), QString("Smith, John"));

        auto preset = open(4);
        QCOMPARE(preset->shownPlayer(), qint16(4));
        QCOMPARE(preset->lblQP->text(), QString());  // no row in game 3
        auto stranger = open(42);                    // not on the team: the first entry
        QCOMPARE(stranger->CPName->currentIndex(), 0);
    }

    // A name of 100,000 characters: the dialog opens at once and lists the
    // name shortened.
    void longNameOpensQuickly() {
        Exec("UPDATE Player SET PlayerLastName = ? WHERE TeamNo = 1 AND PlayerNo = 3",
             {QString("Long").repeated(25000)});
        QElapsedTimer t;
        t.start();
        auto d = open(3);
        QApplication::processEvents();
        QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
        const QString entry = d->CPName->currentText();
        QVERIFY2(entry.size() <= 100, qPrintable(QString::number(entry.size())));
        QVERIFY(entry.startsWith("LongLong"));
        QCOMPARE(d->shownPlayer(), qint16(3));
    }

    void playerWithoutRow() {
        auto d = open(0);
        choose(*d, 1);
        QCOMPARE(d->lblQA->text(), QString("0"));
        QCOMPARE(d->lblQA->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(d->lblQP->text(), QString());
        for (QLineEdit* b : d->boxes) QCOMPARE(b->text(), QString("0"));
        QVERIFY(!d->PicGoalie->isEnabled());
        QVERIFY(!d->txtGSOG->isEnabled());
        // A player with a row shows it; a field player's keeper counts stay 0.
        Exec(
            "UPDATE GameStat SET Shots = 4, Blocks = 2, Assists = 1, OverShot = 7 "
            "WHERE TeamNo = 1 AND GameNo = 1 AND PlayerNo = 1");
        OpenedFor g1 = view->chosen;
        g1.GameNo = 1;
        StatDialog onGame1(g1, 1);
        QCOMPARE(onGame1.lblQA->text(), QString("4"));
        QCOMPARE(onGame1.lblQP->text(), QString("3"));
        QCOMPARE(onGame1.txtSOG->text(), QString("4"));
        QCOMPARE(onGame1.txtGoals->text(), QString("2"));
        QCOMPARE(onGame1.txtBlocks->text(), QString("2"));
        QCOMPARE(onGame1.txtAssists->text(), QString("1"));
        QCOMPARE(onGame1.txtOverShot->text(), QString("0"));
    }

    // The keeper's shots on goal are the sum of the other three: 2, 3, 1 gives 6.
    void keeperSumAndSave() {
        auto d = open(6);
        QVERIFY(d->PicGoalie->isEnabled());
        QVERIFY(d->txtOverShot->isEnabled());
        QVERIFY(!d->txtGSOG->isEnabled());
        typeInto(d->txtOverShot, "2");
        typeInto(d->txtGoalsBlocked, "3");
        typeInto(d->txtGoalsScored, "1");
        QCOMPARE(d->txtGSOG->text(), QString("6"));
        typeInto(d->txtGoalsBlocked, "x");
        QCOMPARE(d->txtGSOG->text(), QString("Err"));
        typeInto(d->txtGoalsBlocked, "3");
        d->CPName->setFocus();  // leaving the last box marks the dialog edited
        QVERIFY(d->OKButton->isEnabled());
        QVERIFY(d->windowTitle().endsWith(" (Dirty)"));
        d->OKButton->click();
        const QVariantMap r = statRow(1, 3, 6);
        QCOMPARE(r.value("ShotOnGoal").toInt(), 6);
        QCOMPARE(r.value("OverShot").toInt(), 2);
        QCOMPARE(r.value("GoalsBlocked").toInt(), 3);
        QCOMPARE(r.value("GoalsScored").toInt(), 1);
        QCOMPARE(asked->asked.size(), 0);
        QVERIFY(!d->OKButton->isEnabled());
        QCOMPARE(d->windowTitle(), QString("Game Statistics"));
        QCOMPARE(focused(), d->CPName);
    }

    // Each box saves into its own column and shows it again: a distinct
    // count in every box of a keeper, read back from the row and the dialog.
    void boxToField() {
        auto d = open(6);
        const QList<std::pair<QLineEdit*, QString>> boxes{{d->txtBlocks, "Blocks"},
                                                          {d->txtSOG, "Shots"},
                                                          {d->txtGoals, "Goals"},
                                                          {d->txtAssists, "Assists"},
                                                          {d->txtOverShot, "OverShot"},
                                                          {d->txtGoalsBlocked, "GoalsBlocked"},
                                                          {d->txtGoalsScored, "GoalsScored"}};
        for (int i = 0; i < boxes.size(); ++i) typeInto(boxes[i].first, QString::number(11 + i));
        d->CPName->setFocus();
        d->OKButton->click();
        QCOMPARE(asked->asked.size(), 0);
        const QVariantMap r = statRow(1, 3, 6);
        for (int i = 0; i < boxes.size(); ++i) QCOMPARE(r.value(boxes[i].second).toInt(), 11 + i);
        QCOMPARE(r.value("ShotOnGoal").toInt(), 15 + 16 + 17);
        d.reset();
        auto again = open(6);
        const QList<QLineEdit*> shown{
            again->txtBlocks,   again->txtSOG,          again->txtGoals,      again->txtAssists,
            again->txtOverShot, again->txtGoalsBlocked, again->txtGoalsScored};
        for (int i = 0; i < shown.size(); ++i) QCOMPARE(shown[i]->text(), QString::number(11 + i));
        QCOMPARE(again->txtGSOG->text(), QString("48"));
    }

    // A new row looks like one the line-up wrote: the game view reads it
    // without an error, and the result 99 is worked out at once. The keeper's
    // goals let in are the opponent's goals.
    void saveWorksOutTheResult_data() {
        QTest::addColumn<QString>("goals");
        QTest::addColumn<QString>("against");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("record");
        QTest::newRow("won 3-0") << "3"
                                 << "0" << 1 << "won"
                                 << "Record: 2 - 1 - 0";
        QTest::newRow("lost 1-2") << "1"
                                  << "2" << 2 << "lost"
                                  << "Record: 1 - 2 - 0";
        QTest::newRow("tied 2-2") << "2"
                                  << "2" << 3 << "tied"
                                  << "Record: 1 - 1 - 1";
    }
    void saveWorksOutTheResult() {
        QFETCH(QString, goals);
        QFETCH(QString, against);
        QFETCH(int, result);
        QFETCH(QString, image);
        QFETCH(QString, record);
        auto d = open(1);
        typeInto(d->txtGoals, goals);
        d->txtAssists->setFocus();
        d->OKButton->click();
        const QVariantMap r = statRow(1, 3, 1);
        QCOMPARE(r.value("Goals").toString(), goals);
        QCOMPARE(r.value("QtrPlayed").toInt(), 0);
        QVERIFY(!r.value("QtrPlayed").isNull());
        QCOMPARE(r.value("QtrAvailable").toString(), QString("1;1;1;1"));
        QCOMPARE(r.value("Captain").toBool(), false);
        QCOMPARE(r.value("Opponent").toInt(), 2);
        QCOMPARE(r.value("ShotOnGoal").toInt(), 0);
        choose(*d, 6);  // the keeper, no row yet
        typeInto(d->txtGoalsScored, against);
        d->CPName->setFocus();
        d->OKButton->click();
        QCOMPARE(GetDBValue("Schedule", {{"TeamNo", 1}, {"GameNo", 3}}, "Result").toInt(), result);
        const QString score = QString("Score: %1-%2").arg(goals, against);
        QCOMPARE(view->tree.Text("Score3T1"), score);
        QCOMPARE(view->tree.Image("G3T1"), image);
        QCOMPARE(view->panel(3), record);
        QCOMPARE(view->panel(2), score);
        QCOMPARE(asked->asked.size(), 0);   // no error box
        QCOMPARE(view->cell(1, 3), goals);  // the main grid shows the goals
        QVERIFY(view->reselections() > 0);  // the main window shows the game again
    }

    // Enter moves down the enabled boxes to Save; Close is never reached.
    void enterMovesToSave_data() {
        QTest::addColumn<int>("player");
        QTest::addColumn<QStringList>("path");
        QTest::newRow("field player")
            << 1 << QStringList{"txtBlocks", "txtSOG", "txtGoals", "txtAssists", "OKButton"};
        QTest::newRow("keeper") << 6
                                << QStringList{"txtBlocks",      "txtSOG",      "txtGoals",
                                               "txtAssists",     "txtOverShot", "txtGoalsBlocked",
                                               "txtGoalsScored", "OKButton"};
    }
    void enterMovesToSave() {
        QFETCH(int, player);
        QFETCH(QStringList, path);
        auto d = open(player);
        d->txtBlocks->setFocus(Qt::TabFocusReason);
        QCOMPARE(focused()->objectName(), path.first());
        QTest::keyClicks(focused(), "1");  // a change, so Save is enabled on leaving
        for (int i = 1; i < path.size(); ++i) {
            QTest::keyClick(focused(), Qt::Key_Return);
            QCOMPARE(focused()->objectName(), path[i]);
        }
        QVERIFY(d->OKButton->isEnabled());
        // Without a change Enter runs past Save (disabled) and Close to the list.
        auto clean = open(player);
        clean->txtBlocks->setFocus(Qt::TabFocusReason);
        for (int i = 1; i < path.size(); ++i) QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(focused(), clean->CPName);
        QVERIFY(!clean->OKButton->isEnabled());
    }

    // After a change in the last enabled box, Enter or Tab goes on to Save,
    // not past it to the player list: the change counts before the move.
    void changeInTheLastBoxThenSave_data() {
        QTest::addColumn<int>("player");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("key");
        QTest::newRow("field player, Enter") << 1 << "txtAssists" << int(Qt::Key_Return);
        QTest::newRow("field player, Tab") << 1 << "txtAssists" << int(Qt::Key_Tab);
        QTest::newRow("keeper, Enter") << 6 << "txtGoalsScored" << int(Qt::Key_Return);
        QTest::newRow("keeper, Tab") << 6 << "txtGoalsScored" << int(Qt::Key_Tab);
    }
    void changeInTheLastBoxThenSave() {
        QFETCH(int, player);
        QFETCH(QString, last);
        QFETCH(int, key);
        auto d = open(player);
        auto* box = d->findChild<QLineEdit*>(last);
        QVERIFY(box);
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, "4");
        QVERIFY(!d->OKButton->isEnabled());  // typing alone does not enable Save
        QTest::keyClick(box, Qt::Key(key));
        QCOMPARE(focused(), d->OKButton);
        QVERIFY(d->OKButton->isEnabled());
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(asked->asked.size(), 0);
        const QString field = player == 6 ? "GoalsScored" : "Assists";
        QCOMPARE(statRow(1, 3, player).value(field).toInt(), 4);
        QCOMPARE(focused(), d->CPName);
    }

    // A keeper's row stored with shots on goal that are not the sum of the
    // other three shows and saves the sum, also when the three are 0.
    void keeperStoredShotsOnGoal_data() {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("9 over 0, 0, 0") << QVariantMap{{"ShotOnGoal", 9},
                                                       {"OverShot", 0},
                                                       {"GoalsBlocked", 0},
                                                       {"GoalsScored", 0}}
                                        << "0";
        QTest::newRow("9 over 1, 2, 3") << QVariantMap{{"ShotOnGoal", 9},
                                                       {"OverShot", 1},
                                                       {"GoalsBlocked", 2},
                                                       {"GoalsScored", 3}}
                                        << "6";
    }
    void keeperStoredShotsOnGoal() {
        QFETCH(QVariantMap, stored);
        QFETCH(QString, shown);
        Fixture::stat(1, 3, 6, stored);
        auto d = open(6);
        QCOMPARE(d->txtGSOG->text(), shown);
        typeInto(d->txtBlocks, "1");
        d->CPName->setFocus();
        d->OKButton->click();
        QCOMPARE(asked->asked.size(), 0);
        QCOMPARE(statRow(1, 3, 6).value("ShotOnGoal").toString(), shown);
        // A field player chosen after the keeper shows no keeper counts.
        choose(*d, 1);
        QCOMPARE(d->txtGSOG->text(), QString("0"));
    }

    void leavingABox() {
        auto d = open(1);
        d->txtSOG->setFocus(Qt::TabFocusReason);
        QCOMPARE(d->txtSOG->selectedText(), QString("0"));
        d->txtSOG->clear();
        d->txtGoals->setFocus();
        QCOMPARE(d->txtSOG->text(), QString("0"));  // back to 0, and nothing changed
        QVERIFY(!d->OKButton->isEnabled());
        d->txtSOG->setFocus();
        d->txtSOG->setText("05");
        d->txtGoals->setFocus();
        QVERIFY(d->OKButton->isEnabled());  // "05" is not "0"
    }

    void refusedValues_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString numeric = "Check the values. All values must be numeric";
        const QString positive = "Check the values. All values must be 0 or more";
        QTest::newRow("letters") << "abc" << numeric;
        QTest::newRow("half") << "2.5" << numeric;
        QTest::newRow("negative") << "-1" << positive;
        QTest::newRow("minus five") << "-5" << positive;
        QTest::newRow("too big") << "32768" << numeric;
        QTest::newRow("exponent") << "1e3" << numeric;
    }
    void refusedValues() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        auto d = open(1);
        const int before = rowCount("GameStat");
        d->txtAssists->setFocus(Qt::TabFocusReason);
        d->txtAssists->setText(text);
        d->CPName->setFocus();
        QVERIFY(d->OKButton->isEnabled());
        d->OKButton->click();
        QCOMPARE(asked->asked.size(), 1);
        QCOMPARE(asked->lastTitle(), QString("Corvane"));
        QCOMPARE(asked->lastText(), message);
        QCOMPARE(asked->asked.last().icon, MsgIcon::Critical);
        QCOMPARE(rowCount("GameStat"), before);
        QCOMPARE(GetDBValue("Schedule", {{"TeamNo", 1}, {"GameNo", 3}}, "Result").toInt(), 0);
        QCOMPARE(d->txtAssists->text(), text);  // what the coach typed stays
        QVERIFY(StatValue("32767").has_value());
        QVERIFY(StatValue(" 12 ").has_value());
    }

    void saveWithoutPlayer() {
        auto d = open(0);
        d->txtGoals->setFocus(Qt::TabFocusReason);
        d->txtAssists->setFocus(Qt::TabFocusReason);  // "" became "0": edited
        QVERIFY(d->OKButton->isEnabled());
        d->OKButton->click();
        QCOMPARE(asked->asked.size(), 1);
        QCOMPARE(asked->lastTitle(), QString("No Player Chosen"));
        QCOMPARE(asked->lastText(), QString("Choose the player whose statistics you entered."));
        QCOMPARE(rowCount("GameStat"), 12);
        QCOMPARE(GetDBValue("Schedule", {{"TeamNo", 1}, {"GameNo", 3}}, "Result").toInt(), 0);
    }

    // A failing write saves nothing at all: neither the row nor the result.
    void failedSaveWritesNothing_data() { CORVANE_INJECTED_ROWS(); }
    void failedSaveWritesNothing() {
        QFETCH(test::Injected, injected);
        auto d = open(2);
        typeInto(d->txtGoals, "2");
        d->txtAssists->setFocus();
        {
            test::InjectedFailure fail(injected, "Schedule", "UPDATE");
            d->OKButton->click();
        }
        QCOMPARE(statRow(1, 3, 2), QVariantMap());
        QCOMPARE(GetDBValue("Schedule", {{"TeamNo", 1}, {"GameNo", 3}}, "Result").toInt(), 0);
        QCOMPARE(asked->asked.size(), 1);  // the error box, once
        QVERIFY(asked->lastText().contains("OKButton_Click"));
        QVERIFY(d->OKButton->isEnabled());  // still edited, the text still there
        QCOMPARE(d->txtGoals->text(), QString("2"));
    }

    // The dialog writes the game it was opened for, whatever the selection
    // has become.
    void staysWithItsGame() {
        auto d = open(1);
        view->chosen = test::Chosen(2);  // the coach has clicked team 2
        typeInto(d->txtGoals, "1");
        d->txtAssists->setFocus();
        d->OKButton->click();
        QCOMPARE(statRow(1, 3, 1).value("Goals").toInt(), 1);
        QSqlQuery q = Exec("SELECT COUNT(*) FROM GameStat WHERE TeamNo = 2");
        q.next();
        QCOMPARE(q.value(0).toInt(), 0);
        QCOMPARE(GetDBValue("Schedule", {{"TeamNo", 1}, {"GameNo", 3}}, "Result").toInt(), 1);
    }

    // The main window's commands reach the dialog through the registry.
    void registered() {
        ClearOpeners();
        RegisterStatsCommands();
        RegisterReportCommands();
        QVERIFY(FindOpener(Effect::GameStatistics));
        QVERIFY(FindOpener(Effect::PrintStatSheet));
        ClearOpeners();
    }

    void screenshots() {
        auto field = open(1);
        typeInto(field->txtGoals, "2");
        field->txtAssists->setFocus();
        field->grab().save(test::ShotsDir("stats") + "statdialog-field.png");
        auto keeper = open(6);
        typeInto(keeper->txtOverShot, "2");
        typeInto(keeper->txtGoalsBlocked, "3");
        typeInto(keeper->txtGoalsScored, "1");
        keeper->grab().save(test::ShotsDir("stats") + "statdialog-keeper.png");
    }
};

QTEST_MAIN(TstStatDialog)
#include "tst_statdialog.moc"
