// The shipped drill book as built: sound rows for the drill book window, the
// planner and the printout, covering every drill type and discipline the
// drill book offers; and the checks that guard its build.
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "practice/drillcheck.h"
#include "testenv.h"

using namespace corvane;

// Runs the same CheckDrillBook over two kinds of data. The shipped book is opened once, read-only,
// by initTestCase and held in base for the soundness and coverage tests, which query it through
// that connection. The fault tests leave base alone: they fill a scratch database with rows that
// are wrong in a known way and look for a fragment of the expected message. A change to a message
// text or limit in CheckDrillBook therefore has to be matched here.
class TstBaseDrills : public QObject {
    Q_OBJECT
    QSqlDatabase base;

private slots:
    void initTestCase() {
        test::InitTestEnvironment();
        base = QSqlDatabase::addDatabase("QSQLITE", "base");
        // Connect options take effect at open, so this has to come before it. Read-only also stops
        // SQLite from creating a missing file: a wrong path fails the open below instead of giving
        // an empty book.
        base.setConnectOptions("QSQLITE_OPEN_READONLY");
        base.setDatabaseName(CORVANE_BASEDB_FILE);
        QVERIFY(base.open());
    }
    void cleanupTestCase() {
        base.close();
        // Qt wants no live QSqlDatabase copy when a connection is removed, so the member is
        // emptied first.
        base = QSqlDatabase();
        QSqlDatabase::removeDatabase("base");
    }

    void builtDrillBookIsSound() {
        QCOMPARE(CheckDrillBook(base, true), QStringList());
        QSqlQuery q = Exec("SELECT COUNT(*), MAX(DrillID) FROM DrillBook", {}, base);
        QVERIFY(q.next());
        // An aggregate query gives a row even for an empty table, so next() proves nothing about
        // the contents; this lower bound does.
        QVERIFY(q.value(0).toInt() >= 20);
        // Shipped numbers stay below 1000 because 1001 counts as a user drill number and is
        // refused by the check.
        QVERIFY(q.value(1).toInt() < 1000);
        const QStringList tables = base.tables();
        // Compared as sets, so table order is free, but a table too many fails just like a missing
        // one.
        QCOMPARE(QSet<QString>(tables.begin(), tables.end()),
                 (QSet<QString>{"DrillBook", "DrillData"}));
    }

    // Every discipline and stage the drill book offers for a type has drills.
    void coversTypesAndDisciplines_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("disciplines");
        QTest::addColumn<QStringList>("stages");
        // The type number is matched against DrillType, and the texts must equal the stored ones
        // character for character, punctuation included.
        QTest::newRow("Techniques")
            << 0 << QStringList{"Warmup",  "Defending",  "Attacking",
                                "Passing", "Transition", "Conditioning"}
            << QStringList{"Fundamental", "Match Related", "Match Conditions"};
        QTest::newRow("Tactics") << 1 << QStringList{"Attacking", "Defending"}
                                 << QStringList{"Individual (1 v 1)",
                                                "Small Group (2 v 1,2 v 2,3 v 2,3 v 3,etc/)",
                                                "Large Group (6 v 4 through 11 v 11)"};
    }
    void coversTypesAndDisciplines() {
        QFETCH(int, type);
        QFETCH(QStringList, disciplines);
        QFETCH(QStringList, stages);
        // Sets drop the repeats from drills sharing a discipline or stage. The two are collected
        // apart, so a given pairing of discipline and stage may have no drill without failing the
        // test.
        QSet<QString> foundDisciplines, foundStages;
        QSqlQuery q =
            Exec("SELECT Discipline, Stage FROM DrillBook WHERE DrillType = ?", {type}, base);
        while (q.next()) {
            foundDisciplines << q.value(0).toString();
            foundStages << q.value(1).toString();
        }
        // Equality works both ways: a discipline without drills fails, and so does a drill filed
        // under a discipline that is not listed.
        QCOMPARE(foundDisciplines, QSet<QString>(disciplines.begin(), disciplines.end()));
        QCOMPARE(foundStages, QSet<QString>(stages.begin(), stages.end()));
    }

    // The checks that stop a faulty drill book from being built.
    void checkFindsFaults_data() {
        QTest::addColumn<QVariantMap>("book");
        QTest::addColumn<QVariantMap>("figure");
        // A fragment of the message expected from the check; an empty one means that the rows must
        // pass without a complaint.
        QTest::addColumn<QString>("problem");
        const QVariantMap good{{"DrillID", 5},          {"DrillName", "Passing pairs"},
                               {"Description", "Pass"}, {"Discipline", "Passing"},
                               {"Explanation", "Pass"}, {"DrillType", 0}};
        const QVariantMap fig{{"DrillID", 5},      {"GnomeType", 1},   {"BaseGnomeNo", 4},
                              {"FieldGnomeNo", 1}, {"GnomeXPos", 100}, {"GnomeYPos", 100}};
        // Takes the map by value, so good and fig stay as they are and a row differs from the
        // sound pair just where it says.
        auto with = [](QVariantMap m, const QString& k, const QVariant& v) {
            m[k] = v;
            return m;
        };
        QTest::newRow("sound") << good << fig << "";
        // The number changes in both tables; otherwise the figure would belong to no drill and a
        // second fault would come in.
        QTest::newRow("a user drill number")
            << with(good, "DrillID", 1001) << with(fig, "DrillID", 1001) << "1 to 999";
        QTest::newRow("type 2") << with(good, "DrillType", 2) << fig << "DrillType";
        QTest::newRow("no discipline") << with(good, "Discipline", "") << fig << "Discipline";
        // 51 characters, one over the limit of 50.
        QTest::newRow("name too long")
            << with(good, "DrillName", QString(51, 'x')) << fig << "longer than 50";
        QTest::newRow("figure off the field")
            << good << with(fig, "GnomeXPos", 4800) << "outside the field";
        QTest::newRow("unknown figure") << good << with(fig, "BaseGnomeNo", 9) << "BaseGnomeNo";
        // The drill's lone figure has number 2, so the numbering does not start at 1.
        QTest::newRow("figures from 2") << good << with(fig, "FieldGnomeNo", 2) << "1 to n";
        QTest::newRow("figure of no drill") << good << with(fig, "DrillID", 6) << "no such drill";
    }
    void checkFindsFaults() {
        QFETCH(QVariantMap, book);
        QFETCH(QVariantMap, figure);
        QFETCH(QString, problem);
        test::TestDatabase db;
        test::Fixture::row("DrillBook", book);
        test::Fixture::row("DrillData", figure);
        const QStringList found = CheckDrillBook(db.db(), true);
        if (problem.isEmpty()) {
            QCOMPARE(found, QStringList());
        } else {
            // Looks for the fragment anywhere in the joined list, so further messages about the
            // same rows do no harm. The whole list is printed on failure.
            QVERIFY2(!found.isEmpty() && found.join('\n').contains(problem),
                     qPrintable(found.join('\n')));
        }
    }

    void checkFindsBadLines() {
        test::TestDatabase db;
        test::Fixture::row("DrillBook", {{"DrillID", 7},
                                         {"DrillName", "Lines"},
                                         {"Description", "d"},
                                         {"Discipline", "Passing"},
                                         {"Explanation", "e"},
                                         {"DrillType", 1}});
        test::Fixture::row("DrillData", {{"DrillID", 7},
                                         {"GnomeType", 1},
                                         {"BaseGnomeNo", 8},
                                         {"FieldGnomeNo", 1},
                                         {"GnomeXPos", 0},
                                         {"GnomeYPos", 0}});
        // One line with three faults: X2 of 6000 lies off the field, PassType 3 is refused, and
        // the number is 1. Lines count from 0, so with m = 1 the sole number allowed is 0. Finding
        // all three messages below shows that the check goes on after its first fault.
        test::Fixture::row("DrillData", {{"DrillID", 7},
                                         {"GnomeType", 3},
                                         {"FieldGnomeNo", 1},
                                         {"X1", 0},
                                         {"Y1", 0},
                                         {"X2", 6000},
                                         {"Y2", 10},
                                         {"MX", 0},
                                         {"MY", 0},
                                         {"PassType", 3}});
        const QString found = CheckDrillBook(db.db(), true).join('\n');
        QVERIFY2(found.contains("outside the field"), qPrintable(found));
        QVERIFY2(found.contains("PassType"), qPrintable(found));
        QVERIFY2(found.contains("0 to m - 1"), qPrintable(found));
    }
};

QTEST_GUILESS_MAIN(TstBaseDrills)
#include "tst_basedrills.moc"
