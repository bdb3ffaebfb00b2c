#include <QApplication>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include "foundation/dataaccess.h"
#include "foundation/dirtywindow.h"
#include "foundation/errors.h"
#include "foundation/scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

class TstDataAccess : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;

    static void addGame(int team, int game, QVariant result = QVariant()) {
        Exec("INSERT INTO Schedule (TeamNo, GameNo, OpponentNo, Result) VALUES (?, ?, 1, ?)",
             {team, game, result});
    }
    static int tableCount() {
        QSqlQuery q = Exec(
            "SELECT count(*) FROM sqlite_master WHERE type = 'table' "
            "AND name NOT LIKE 'sqlite_%'");
        q.next();
        return q.value(0).toInt();
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
    }
    void cleanup() { db.reset(); }

    void getDBDataReadsFirstMatchAsText() {
        ScopedScriptedPrompts p;
        addGame(1, 3, 2);
        addGame(1, 4);
        Exec("UPDATE Schedule SET GameDate = '2026-09-05' WHERE GameNo = 3");
        Exec("INSERT INTO Opponent (TeamNo, OpponentNo, IsUs) VALUES (1, 1, 1)");
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}, {"GameNo", 3}}, "Result"), QString("2"));
        // A date as the coach's locale writes it: display text, never stored.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}, {"GameNo", 3}}, "GameDate"),
                 QString("9/5/26"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}, {"GameNo", 3}}, "GameDate"),
                 QString("05.09.26"));
        QLocale::setDefault(QLocale::system());
        QCOMPARE(GetDBData("Opponent", {{"TeamNo", 1}}, "IsUs"), QString("True"));
        // a null field and no matching row both give empty text, silently
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}, {"GameNo", 4}}, "Result"), QString());
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 9}}, "Result"), QString());
        QVERIFY(p.asked.isEmpty());
        // two matches: the earlier row answers
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}, {"GameNo", 1000, "<"}}, "GameNo"),
                 QString("3"));
    }

    void unknownNamesAreReported_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("condField");
        QTest::newRow("table") << "Nope"
                               << "TeamNo"
                               << "TeamNo";
        QTest::newRow("field") << "Teams"
                               << "Nope"
                               << "TeamNo";
        QTest::newRow("condition field") << "Teams"
                                         << "TeamName"
                                         << "TeamNo = 1 OR 1";
    }
    void unknownNamesAreReported() {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, condField);
        ScopedScriptedPrompts p;
        QCOMPARE(GetDBData(table, {{condField, 1}}, field), QString());
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Error"));
        QVERIFY(p.asked[0].text.contains("has occurred in GetDBData"));
        QVERIFY(p.asked[0].text.contains("with the following parameters:TableName:= " + table));
        PutDBData(table, {{condField, 1}}, field, 5);
        QCOMPARE(p.asked.size(), 2);
        QVERIFY(p.asked[1].text.contains("has occurred in PutDBData"));
        QVERIFY(CallStack.isEmpty());
    }

    void putDBDataNoMatchFailedUpdate() {
        ScopedScriptedPrompts p;
        PutDBData("Schedule", {{"TeamNo", 1}, {"GameNo", 5}}, "Result", 1);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Failed Update"));
        QCOMPARE(p.asked[0].text, QString("Result in Schedule was not updated with 1"));
        QCOMPARE(p.asked[0].icon, MsgIcon::Critical);
    }

    void putDBDataChangesOnlyFirstMatch() {
        ScopedScriptedPrompts p;
        addGame(2, 7);
        addGame(2, 7);
        addGame(2, 8);
        PutDBData("Schedule", {{"TeamNo", 2}, {"GameNo", 7}}, "Result", 3);
        QSqlQuery q = Exec("SELECT Result FROM Schedule ORDER BY rowid");
        QVariantList results;
        while (q.next()) results << q.value(0);
        QCOMPARE(results.size(), 3);
        QCOMPARE(results[0].toInt(), 3);
        QVERIFY(results[1].isNull());
        QVERIFY(results[2].isNull());
        QVERIFY(p.asked.isEmpty());
    }

    void putDBDataWrongTypeWritesNothing() {
        ScopedScriptedPrompts p;
        addGame(1, 1, 2);
        PutDBData("Schedule", {{"TeamNo", 1}}, "Result", "won");
        QCOMPARE(p.asked.size(), 1);
        QVERIFY(p.asked[0].text.startsWith("Error No. 13 has occurred in PutDBData"));
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}}, "Result"), QString("2"));
    }

    void hostileTextStaysText() {
        ScopedScriptedPrompts p;
        const QString evil = "O'Brien; DROP TABLE Teams";
        Exec("INSERT INTO Teams (TeamNo, TeamName) VALUES (1, 'x')");
        PutDBData("Teams", {{"TeamNo", 1}}, "TeamName", evil);
        QCOMPARE(GetDBData("Teams", {{"TeamName", evil}}, "TeamName"), evil);
        QCOMPARE(GetDBData("Teams", {{"TeamNo", "1 OR 1=1"}}, "TeamName"), QString());
        QCOMPARE(NextNumber("Teams", "TeamNo", {{"TeamName", evil}}), qint16(2));
        QCOMPARE(tableCount(), 16);
        QVERIFY(p.asked.isEmpty());
    }

    void writeBatchCommitsAloneAndJoinsATransaction() {
        ScopedScriptedPrompts p;
        addGame(1, 1, 2);
        {
            Transaction outer;
            {
                WriteBatch batch;  // joins the open transaction
                PutDBData("Schedule", {{"TeamNo", 1}}, "Result", 1);
            }
        }  // the outer transaction rolls back, the batch's write with it
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}}, "Result"), QString("2"));
        {
            WriteBatch batch;
            PutDBData("Schedule", {{"TeamNo", 1}}, "Result", 3);
        }
        QVERIFY(DbConnection().transaction());  // nothing left open
        DbConnection().rollback();
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}}, "Result"), QString("3"));
        QVERIFY(p.asked.isEmpty());
    }

    void cachedStatementTakesNewValues() {
        addGame(1, 1, 1);
        addGame(2, 5, 2);
        const QString sql = "SELECT GameNo FROM Schedule WHERE TeamNo = ?";
        for (int round = 0; round < 2; ++round) {
            QSqlQuery& a = ExecCached(sql, {1});
            QVERIFY(a.next());
            QCOMPARE(a.value(0).toInt(), 1);
            QVERIFY(!a.next());
            QSqlQuery& b = ExecCached(sql, {2});
            QVERIFY(b.next());
            QCOMPARE(b.value(0).toInt(), 5);
        }
    }

    void nextNumber_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty table") << QList<int>{} << 0 << 1;
        QTest::newRow("empty drill book") << QList<int>{} << 1000 << 1001;
        QTest::newRow("shipped drills only") << QList<int>{1, 2, 27} << 1000 << 1001;
        QTest::newRow("coach's drills") << QList<int>{5, 1000, 1004, 1002} << 1000 << 1005;
        QTest::newRow("highest plus one") << QList<int>{3, 9, 4} << 0 << 10;
        QTest::newRow("last 16-bit") << QList<int>{32766} << 0 << 32767;
    }
    void nextNumber() {
        QFETCH(QList<int>, keys);
        QFETCH(int, start);
        QFETCH(int, expected);
        for (int k : keys) Exec("INSERT INTO DrillBook (DrillID) VALUES (?)", {k});
        QCOMPARE(int(NextNumber("DrillBook", "DrillID", {}, DbConnection(), qint16(start))),
                 expected);
        // nothing reserved
        QCOMPARE(int(NextNumber("DrillBook", "DrillID", {}, DbConnection(), qint16(start))),
                 expected);
    }

    void nextNumberConditionAndOverflow() {
        addGame(1, 3);
        addGame(1, 1001);
        addGame(2, 9);
        QCOMPARE(NextNumber("Schedule", "GameNo", {{"TeamNo", 1}, {"GameNo", 1000, "<"}}),
                 qint16(4));
        Exec("INSERT INTO Player (TeamNo, PlayerNo) VALUES (1, 32767)");
        QVERIFY_THROWS_EXCEPTION(CvError, NextNumber("Player", "PlayerNo", {}));
        QVERIFY_THROWS_EXCEPTION(CvError, NextNumber("Player", "PlayerNo", {{"TeamNo", 1, "OR"}}));
    }

    void nullToInt_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("text 12") << QVariant("12") << 12;
        QTest::newRow("letters") << QVariant("abc") << 0;
        QTest::newRow("empty text") << QVariant("") << 0;
        QTest::newRow("null") << QVariant() << 0;
        QTest::newRow("true") << QVariant(true) << -1;
        QTest::newRow("false") << QVariant(false) << 0;
        QTest::newRow("2.5 to even") << QVariant(2.5) << 2;
        QTest::newRow("3.5 to even") << QVariant(3.5) << 4;
        QTest::newRow("-2.5 to even") << QVariant(-2.5) << -2;
        QTest::newRow("text 2.5") << QVariant("2.5") << 2;
        QTest::newRow("2.6") << QVariant(2.6) << 3;
        QTest::newRow("16-bit low end") << QVariant(-32768) << -32768;
    }
    void nullToInt() {
        QFETCH(QVariant, value);
        QFETCH(int, expected);
        QCOMPARE(int(NullToInt(value)), expected);
    }

    void conversionsOverflowAndText() {
        QVERIFY_THROWS_EXCEPTION(CvError, NullToInt(QVariant(32768)));
        QVERIFY_THROWS_EXCEPTION(CvError, NullToInt(QVariant("40000")));
        QCOMPARE(NullToText(QVariant()), QString());
        QCOMPARE(NullToText(QVariant(12)), QString("12"));
        QCOMPARE(BoolToCheck(true), qint16(1));
        QCOMPARE(BoolToCheck(false), qint16(0));
    }

    void setDirty_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<bool>>("calls");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("saveEnabled");
        QTest::newRow("marked once")
            << "Game Lineup" << QList<bool>{true} << "Game Lineup (Dirty)" << true;
        QTest::newRow("marked twice")
            << "Game Lineup" << QList<bool>{true, true} << "Game Lineup (Dirty)" << true;
        QTest::newRow("marked and cleared")
            << "Game Lineup" << QList<bool>{true, false} << "Game Lineup" << false;
        QTest::newRow("cleared twice")
            << "Game Lineup" << QList<bool>{true, false, false} << "Game Lineup" << false;
    }
    void setDirty() {
        QFETCH(QString, caption);
        QFETCH(QList<bool>, calls);
        QFETCH(QString, expected);
        QFETCH(bool, saveEnabled);
        QWidget w;
        w.setWindowTitle(caption);
        QPushButton* save = new QPushButton("Save", &w);
        save->setEnabled(false);
        for (bool c : calls) SetDirty(&w, c, save);
        QCOMPARE(w.windowTitle(), expected);
        QCOMPARE(save->isEnabled(), saveEnabled);
    }

    void setDirtyHiddenSaveButton() {
        ScopedScriptedPrompts p;
        QWidget w;
        w.setWindowTitle("Game Lineup");
        QPushButton* save = new QPushButton("Save", &w);
        save->setEnabled(false);
        save->hide();
        SetDirty(&w, true, save);
        QCOMPARE(w.windowTitle(), QString("Game Lineup"));
        QVERIFY(!save->isEnabled());
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Change not possible"));
        QCOMPARE(p.asked[0].text, QString("You are not permitted to update this form.\r"
                                          "Any changes you make will be lost."));
        w.setWindowTitle("Dirty");
        QVERIFY_THROWS_EXCEPTION(CvError, SetDirty(&w, false, save));
    }
};

QTEST_MAIN(TstDataAccess)
#include "tst_dataaccess.moc"
