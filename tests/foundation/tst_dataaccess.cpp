/*
 * Checks how single values are read from and written to the database, how statements are cached,
 * and how transactions and write batches commit, nest and fail. Each test starts on a database of
 * its own and puts in its rows with plain SQL, so that the helpers under test are measured against
 * data they did not write. Errors are followed along both of their paths: a message caught by
 * ScopedScriptedPrompts, or a CvError thrown to the caller. The later tests cover name order, text
 * widths, the next free number, number conversion and the unsaved mark in a window's title.
 */
#include <QApplication>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include "foundation/database/dataaccess.h"
#include "foundation/dirtywindow.h"
#include "foundation/errors.h"
#include "foundation/trace.h"
#include "injectfailure.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

class TstDataAccess : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;

    // The opponent is always 1. Without a result the default QVariant is bound as NULL, which
    // several tests use to tell an untouched row from a written one.
    static void addGame(int team, int game, QVariant result = QVariant()) {
        Exec("INSERT INTO Schedule (TeamNo, GameNo, OpponentNo, Result) VALUES (?, ?, 1, ?)",
             {team, game, result});
    }
    static int tableCount() {
        // SQLite lists its own internal tables in sqlite_master under names starting with sqlite_,
        // so they are left out of the count.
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
        // Created first so that messages are recorded; the check for an empty list further down
        // shows that none of the reads before it reported anything.
        ScopedScriptedPrompts p;
        addGame(1, 3, 2);
        addGame(1, 4);
        Exec("UPDATE Schedule SET GameDate = '2026-09-05' WHERE GameNo = 3");
        Exec("INSERT INTO Opponent (TeamNo, OpponentNo, IsUs) VALUES (1, 1, 1)");
        // The result is stored as a number but comes back as text, so the comparison is with "2".
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}, {"GameNo", 3}}, "Result"), QString("2"));
        // A date as the coach's locale writes it: display text, never stored.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The same stored date gives "9/5/26" or "05.09.26" depending on the default locale at the
        // time of the call, so such text must not be compared with stored dates.
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}, {"GameNo", 3}}, "GameDate"),
                 QString("9/5/26"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}, {"GameNo", 3}}, "GameDate"),
                 QString("05.09.26"));
        QLocale::setDefault(QLocale::system());
        // A yes/no column reads as the word True, not as the stored 1.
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
        // A condition's field name is part of the SQL and cannot be bound like a value, so text
        // that would widen the condition has to be refused as an unknown column.
        QTest::newRow("condition field") << "Teams"
                                         << "TeamName"
                                         << "TeamNo = 1 OR 1";
    }
    void unknownNamesAreReported() {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, condField);
        ScopedScriptedPrompts p;
        // Outside a transaction the failure does not reach the caller: it gets empty text, and the
        // message is the one sign that this was not simply an empty field.
        QCOMPARE(GetDBData(table, {{condField, 1}}, field), QString());
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Error"));
        QVERIFY(p.asked[0].text.contains("has occurred in GetDBData"));
        QVERIFY(p.asked[0].text.contains("with the following parameters:TableName:= " + table));
        PutDBData(table, {{condField, 1}}, field, 5);
        QCOMPARE(p.asked.size(), 2);
        QVERIFY(p.asked[1].text.contains("has occurred in PutDBData"));
        // Both calls failed, yet no entry may stay on the call stack, or later errors would be
        // reported with the wrong trail.
        QVERIFY(CallStack.isEmpty());
    }

    void putDBDataNoMatchFailedUpdate() {
        ScopedScriptedPrompts p;
        // The names are valid but no row matches, so this is not the "Error" of an unknown name:
        // it has its own title and says which value was not stored.
        PutDBData("Schedule", {{"TeamNo", 1}, {"GameNo", 5}}, "Result", 1);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Failed Update"));
        QCOMPARE(p.asked[0].text, QString("Result in Schedule was not updated with 1"));
        QCOMPARE(p.asked[0].icon, MsgIcon::Critical);
    }

    void putDBDataChangesOnlyFirstMatch() {
        ScopedScriptedPrompts p;
        // Two rows equal in each column set here, so just their order of insertion can decide
        // which one is updated.
        addGame(2, 7);
        addGame(2, 7);
        addGame(2, 8);
        PutDBData("Schedule", {{"TeamNo", 2}, {"GameNo", 7}}, "Result", 3);
        // Read in rowid order to match the order of insertion: the first row has the 3, its twin
        // is still NULL, and so is game 8.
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
        // The type is checked before the write. SQLite itself could store a word in a numeric
        // column, where later reads would have to cope with it.
        PutDBData("Schedule", {{"TeamNo", 1}}, "Result", "won");
        QCOMPARE(p.asked.size(), 1);
        QVERIFY(p.asked[0].text.startsWith("Error No. 13 has occurred in PutDBData"));
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}}, "Result"), QString("2"));
    }

    void hostileTextStaysText() {
        ScopedScriptedPrompts p;
        // The quote would end a string literal and the semicolon would start a second statement if
        // the text were pasted into the SQL.
        const QString evil = "O'Brien; DROP TABLE Teams";
        Exec("INSERT INTO Teams (TeamNo, TeamName) VALUES (1, 'x')");
        PutDBData("Teams", {{"TeamNo", 1}}, "TeamName", evil);
        // The text is used as the condition too, so it has to be handled as plain data on the way
        // in and in the search.
        QCOMPARE(GetDBData("Teams", {{"TeamName", evil}}, "TeamName"), evil);
        // As a value this is one piece of text that equals no team number; as SQL it would have
        // matched each team.
        QCOMPARE(GetDBData("Teams", {{"TeamNo", "1 OR 1=1"}}, "TeamName"), QString());
        // The condition finds the team with number 1, so the next number is 2.
        QCOMPARE(NextNumber("Teams", "TeamNo", {{"TeamName", evil}}), qint16(2));
        // The number of tables in the schema, so it has to change when a table is added or
        // removed. A lower count here would mean that the DROP had run.
        QCOMPARE(tableCount(), 16);
        QVERIFY(p.asked.isEmpty());
    }

    void writeBatchCommitsAloneAndJoinsATransaction() {
        ScopedScriptedPrompts p;
        addGame(1, 1, 2);
        {
            // Never committed, so its destructor rolls back. The batch inside ends first and
            // commits, but that cannot make its write permanent while the outer transaction is
            // open.
            Transaction outer;
            {
                WriteBatch batch;  // joins the open transaction
                PutDBData("Schedule", {{"TeamNo", 1}}, "Result", 1);
            }
        }  // the outer transaction rolls back, the batch's write with it
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}}, "Result"), QString("2"));
        {
            // With no transaction around it the batch opens its own, and leaving the block commits
            // it without a call to commit().
            WriteBatch batch;
            PutDBData("Schedule", {{"TeamNo", 1}}, "Result", 3);
        }
        // SQLite refuses to begin a transaction inside another, so success here shows that the
        // batch closed its own; the rollback then ends this trial one.
        QVERIFY(DbConnection().transaction());  // nothing left open
        DbConnection().rollback();
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}}, "Result"), QString("3"));
        QVERIFY(p.asked.isEmpty());
    }

    void cachedStatementTakesNewValues() {
        addGame(1, 1, 1);
        addGame(2, 5, 2);
        const QString sql = "SELECT GameNo FROM Schedule WHERE TeamNo = ?";
        // The second round repeats both calls with statements that have already run, where a value
        // or a position left from the first round would show.
        for (int round = 0; round < 2; ++round) {
            QSqlQuery& a = ExecCached(sql, {1});
            QVERIFY(a.next());
            QCOMPARE(a.value(0).toInt(), 1);
            // The rows are read to the end before the same SQL is run again. Both references can
            // name one cached query, so `a` must not be read once `b` has been fetched.
            QVERIFY(!a.next());
            QSqlQuery& b = ExecCached(sql, {2});
            QVERIFY(b.next());
            QCOMPARE(b.value(0).toInt(), 5);
        }
    }

    // A query held open while other statements join the cache keeps working:
    // the cache never moves a statement it has handed out.
    void cachedStatementOutlivesCacheGrowth() {
        for (int g = 1; g <= 3; ++g) addGame(1, g, g);
        // The reference points into the cache itself. It is read one row far and left open, so it
        // has a position to lose.
        QSqlQuery& held =
            ExecCached("SELECT GameNo FROM Schedule WHERE TeamNo = ? ORDER BY GameNo", {1});
        QVERIFY(held.next());
        QCOMPARE(held.value(0).toInt(), 1);
        // The number is part of the SQL text, so each pass makes a new cache entry, 60 in all,
        // enough to make a growing container move its elements.
        for (int i = 0; i < 60; ++i) {
            QSqlQuery& other = ExecCached(QString("SELECT %1 + GameNo FROM Schedule").arg(i));
            QVERIFY(other.next());
            // Ends the read, so that 60 open cursors do not pile up; the held one stays open on
            // purpose.
            other.finish();
        }
        QVERIFY(held.next());
        QCOMPARE(held.value(0).toInt(), 2);
        QVERIFY(held.next());
        QCOMPARE(held.value(0).toInt(), 3);
        QVERIFY(!held.next());
    }

    // A Transaction opens inside a WriteBatch and inside another Transaction
    // as a savepoint: the inner one rolls back alone, the outer keeps its own.
    void transactionsNest() {
        ScopedScriptedPrompts p;
        addGame(1, 1, 1);
        {
            WriteBatch batch;
            PutDBData("Schedule", {{"TeamNo", 1}}, "Result", 2);
            {
                Transaction outer;
                PutDBData("Schedule", {{"TeamNo", 1}}, "OpponentNo", 5);
                {
                    Transaction inner;
                    // The batch counts as a level of its own, so each of the three open scopes
                    // adds one.
                    QCOMPARE(OpenTransactions(), 3);  // the batch, outer and inner
                    PutDBData("Schedule", {{"TeamNo", 1}}, "FieldName", "North");
                }  // rolled back
                {
                    Transaction kept;
                    // A sibling of the scope just rolled back. Its commit hands the write to the
                    // outer transaction, which must commit in turn, and then the batch, before it
                    // is permanent.
                    PutDBData("Schedule", {{"TeamNo", 1}}, "GameNo", 4);
                    kept.commit();
                }
                outer.commit();
            }
            batch.commit();
        }
        QCOMPARE(OpenTransactions(), 0);
        // Result comes from the batch, OpponentNo from the outer transaction and GameNo from the
        // committed inner one; FieldName is empty because its scope was left without a commit.
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}}, "Result"), QString("2"));
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}}, "OpponentNo"), QString("5"));
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}}, "FieldName"), QString());
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}}, "GameNo"), QString("4"));
        QVERIFY(p.asked.isEmpty());
    }

    // Inside a transaction a traced helper's failure reaches the save, which
    // rolls back and reports it once, under its own name; outside one the
    // helper reports it and returns, as always.
    void helperFailureReachesTheSave() {
        ScopedScriptedPrompts p;
        addGame(1, 1, 1);
        // The lambda is the save. The exception leaves it and destroys the Transaction on the way,
        // so the rollback is done before Traced reports.
        Traced("SaveSomething", QString(), [&] {
            Transaction t;
            PutDBData("Schedule", {{"TeamNo", 1}}, "Result", 2);
            // The throw happens here, so the write of 4 and the commit do not run, and the 2
            // written before is undone: Result ends as the 1 it started with.
            PutDBData("Schedule", {{"TeamNo", 1}}, "Nope", 3);  // no such column
            PutDBData("Schedule", {{"TeamNo", 1}}, "Result", 4);
            t.commit();
        });
        QCOMPARE(p.asked.size(), 1);
        QVERIFY(p.asked[0].text.contains("has occurred in SaveSomething"));
        QVERIFY(p.asked[0].text.contains("Nope"));
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}}, "Result"), QString("1"));
        QVERIFY(CallStack.isEmpty());
        QCOMPARE(OpenTransactions(), 0);
        // The same call with no transaction open: there is no save to undo, so PutDBData reports
        // under its own name and control returns here.
        PutDBData("Schedule", {{"TeamNo", 1}}, "Nope", 3);
        QCOMPARE(p.asked.size(), 2);
        QVERIFY(p.asked[1].text.contains("has occurred in PutDBData"));
    }

    // A commit that fails (another connection is reading the file) undoes the
    // save and throws; a batch's failed commit is reported, not passed over.
    void failedCommitIsReported() {
        ScopedScriptedPrompts p;
        addGame(1, 1, 1);
        {
            // Lives to the end of this block, so the three attempts below all meet the lock, and
            // the check of the stored result comes after it is released.
            test::InjectedFailure reader(test::Injected::ReaderLock, "Schedule", "UPDATE");
            bool thrown = false;
            try {
                Transaction t;
                PutDBData("Schedule", {{"TeamNo", 1}}, "Result", 2);
                t.commit();
            } catch (const CvError&) {
                thrown = true;
            }
            QVERIFY(thrown);
            // A failed commit must also end its transaction, or the next attempt would join it as
            // an inner level.
            QCOMPARE(OpenTransactions(), 0);
            {
                WriteBatch batch;
                PutDBData("Schedule", {{"TeamNo", 1}}, "Result", 3);
                // Called by hand, commit() throws, so the caller can react and no message is
                // shown.
                QVERIFY_THROWS_EXCEPTION(CvError, batch.commit());
            }
            {
                // Here the commit runs in the destructor, which has no caller to throw to, so the
                // failure becomes a message.
                WriteBatch batch;  // left to commit on its way out
                PutDBData("Schedule", {{"TeamNo", 1}}, "Result", 4);
            }
            // One message for three failures: the first two were thrown and are not reported a
            // second time.
            QCOMPARE(p.asked.size(), 1);
            QVERIFY(p.asked[0].text.contains("has occurred in WriteBatch"));
        }
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}}, "Result"), QString("1"));
        // Shows that none of the three failures left a transaction open on the connection.
        QVERIFY(DbConnection().transaction());  // nothing left open
        DbConnection().rollback();
    }

    // Names sort as people expect: capitals and small letters alike, a
    // particle in its place, accents after the plain letter.
    void namesSortAsPeopleExpect_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("names");
        // English and German must give the same order for these names, so each list is tried under
        // both; the Swedish row shows that the locale really decides.
        for (const char* locale : {"en_US", "de_DE"}) {
            const QByteArray l(locale);
            const QString name = QString::fromLatin1(locale);
            QTest::newRow(l + " particle") << name << QStringList{"Adams", "de Vries", "Zimmer"};
            QTest::newRow(l + " accent") << name << QStringList{"Mills", "Müller", "Murphy"};
            QTest::newRow(l + " case") << name << QStringList{"alpha", "Beta", "charlie"};
        }
        // in Swedish ü is a y
        QTest::newRow("sv_SE accent")
            << QString("sv_SE") << QStringList{"Mills", "Murphy", "Müller"};
    }
    void namesSortAsPeopleExpect() {
        QFETCH(QString, locale);
        QFETCH(QStringList, names);
        const QLocale before;
        // Set before the query is built and run, because the name order follows the default
        // locale.
        QLocale::setDefault(QLocale(locale));
        // QCOMPARE returns from the function when it fails, so the old locale is put back by a
        // destructor and not by a last line that might be skipped.
        struct Restore {
            QLocale l;
            ~Restore() { QLocale::setDefault(l); }
        } restore{before};
        // The names go in from last to first, so rows that merely come back as stored give the
        // reverse of the expected list.
        for (int i = names.size() - 1; i >= 0; --i)
            Exec("INSERT INTO Player (TeamNo, PlayerNo, PlayerLastName) VALUES (1, ?, ?)",
                 {i, names[i]});
        QSqlQuery q =
            Exec("SELECT PlayerLastName FROM Player ORDER BY " + NameOrder("PlayerLastName"));
        QStringList got;
        while (q.next()) got << q.value(0).toString();
        QCOMPARE(got, names);
    }

    // A text longer than its column is refused with a message naming the
    // field and its width; nothing is stored.
    void overWideTextRefused() {
        ScopedScriptedPrompts p;
        Exec(
            "INSERT INTO TournamentInfo (TeamNo, TournamentNo, TournamentName) "
            "VALUES (1, 1, 'Cup')");
        // Ten characters too many. The text is refused whole and not cut to 50, as the later read
        // of "Cup" shows.
        PutDBData("TournamentInfo", {{"TeamNo", 1}, {"TournamentNo", 1}}, "TournamentName",
                  QString(60, 'x'));
        QCOMPARE(p.asked.size(), 1);
        QVERIFY2(p.asked[0].text.contains("TournamentName holds at most 50 characters; the text "
                                          "given has 60."),
                 qPrintable(p.asked[0].text));
        QCOMPARE(GetDBData("TournamentInfo", {{"TeamNo", 1}}, "TournamentName"), QString("Cup"));
        // Exactly 50 characters is the longest text allowed, so it is stored and the message count
        // stays at one.
        PutDBData("TournamentInfo", {{"TeamNo", 1}, {"TournamentNo", 1}}, "TournamentName",
                  QString(50, 'y'));
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(GetDBData("TournamentInfo", {{"TeamNo", 1}}, "TournamentName"), QString(50, 'y'));
        // Called directly, the check throws and shows no message.
        QVERIFY_THROWS_EXCEPTION(CvError, CheckFits("Teams", "Sex", QString(51, 'a')));
        // The call passes by not throwing: six digits are not counted as characters.
        CheckFits("Teams", "NumberOfGames", 123456);  // numbers have no width
    }

    // A single-precision column reads back as it holds the value.
    void singleReadsAsStored_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("text");
        // The nearest float to 25.1 is about 25.10000038 as a double. The cast puts that widened
        // value into the row, and the read has to give 25.1 again, not the long tail.
        QTest::newRow("25.1") << double(25.1f) << "25.1";
        QTest::newRow("0.1") << double(0.1f) << "0.1";
        QTest::newRow("whole") << 40.0 << "40";
        QTest::newRow("cents") << double(12.35f) << "12.35";
    }
    void singleReadsAsStored() {
        QFETCH(double, stored);
        QFETCH(QString, text);
        Exec("INSERT INTO Player (TeamNo, PlayerNo, AmountPaid) VALUES (1, 1, ?)", {stored});
        // The text, the single value and the whole row are separate ways to read a field, and they
        // must agree, or a window would show one amount and compare with another.
        QCOMPARE(GetDBData("Player", {{"TeamNo", 1}}, "AmountPaid"), text);
        QCOMPARE(GetDBValue("Player", {{"TeamNo", 1}}, "AmountPaid").toDouble(), text.toDouble());
        QCOMPARE(ReadRow("Player", {{"TeamNo", 1}})->value("AmountPaid").toDouble(),
                 text.toDouble());
    }

    void nextNumber_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty table") << QList<int>{} << 0 << 1;
        QTest::newRow("empty drill book") << QList<int>{} << 1000 << 1001;
        // The highest key, 27, lies below the start of 1000, so the start counts as the highest
        // and the answer is 1001.
        QTest::newRow("shipped drills only") << QList<int>{1, 2, 27} << 1000 << 1001;
        // The highest key decides, not the last one inserted: 1004 gives 1005, and the gap at 1001
        // is not filled.
        QTest::newRow("coach's drills") << QList<int>{5, 1000, 1004, 1002} << 1000 << 1005;
        QTest::newRow("highest plus one") << QList<int>{3, 9, 4} << 0 << 10;
        // 32767 is the largest 16-bit number, so it is still given out; the overflow test below
        // shows what happens after it.
        QTest::newRow("last 16-bit") << QList<int>{32766} << 0 << 32767;
    }
    void nextNumber() {
        QFETCH(QList<int>, keys);
        QFETCH(int, start);
        QFETCH(int, expected);
        for (int k : keys) Exec("INSERT INTO DrillBook (DrillID) VALUES (?)", {k});
        // Asking twice must give the same number. The number is taken only when the caller inserts
        // a row with it, so insert before asking again.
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
        // The conditions leave out game 1001 and the other team's game 9, so the highest left is 3
        // and the answer is 4.
        QCOMPARE(NextNumber("Schedule", "GameNo", {{"TeamNo", 1}, {"GameNo", 1000, "<"}}),
                 qint16(4));
        Exec("INSERT INTO Player (TeamNo, PlayerNo) VALUES (1, 32767)");
        // The number after 32767 does not fit in 16 bits; the call throws instead of wrapping
        // round to a negative key.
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
        // True converts to -1 and not to 1; code that compares the result with 1 would miss it.
        QTest::newRow("true") << QVariant(true) << -1;
        QTest::newRow("false") << QVariant(false) << 0;
        // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. A number
        // held as text is rounded in the same way.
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
        // One past the largest 16-bit value. Unlike letters, which give 0, a number that does not
        // fit is an error, whether it comes as a number or as text.
        QVERIFY_THROWS_EXCEPTION(CvError, NullToInt(QVariant(32768)));
        QVERIFY_THROWS_EXCEPTION(CvError, NullToInt(QVariant("40000")));
        QCOMPARE(NullToText(QVariant()), QString());
        QCOMPARE(NullToText(QVariant(12)), QString("12"));
        // True is 1 here, unlike the -1 that NullToInt gives for the same value, so the two cannot
        // be exchanged.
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
        // The second call must find the mark already there, or the title would end in "(Dirty)
        // (Dirty)". Clearing twice is the same case the other way round.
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
        // Starts disabled, so an enabled button at the end was enabled by SetDirty.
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
        // The window is not shown in this test or in the one before, so isVisible() is false for
        // the button in both; the explicit hide() is what sets this case apart.
        save->hide();
        SetDirty(&w, true, save);
        // A hidden save button means that the user may not save, so the title gets no mark, the
        // button stays disabled and the user is told that changes will be lost.
        QCOMPARE(w.windowTitle(), QString("Game Lineup"));
        QVERIFY(!save->isEnabled());
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Change not possible"));
        QCOMPARE(p.asked[0].text, QString("You are not permitted to update this form.\r"
                                          "Any changes you make will be lost."));
        // The title is the bare word without the " (Dirty)" ending that clearing takes off, and
        // clearing it throws.
        w.setWindowTitle("Dirty");
        QVERIFY_THROWS_EXCEPTION(CvError, SetDirty(&w, false, save));
    }
};

QTEST_MAIN(TstDataAccess)
#include "tst_dataaccess.moc"
