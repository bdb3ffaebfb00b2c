// The drill book's rows: numbering of new drills, diagrams through the
// database, atomic saves, rows out of range, sorting, copies and removal.
#include <QSqlQuery>
#include <QTest>

#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "injectfailure.h"
#include "practice/drillbook.h"
#include "practice/drilldiagram.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

namespace {

// Runs the drill book's functions against a new test database for each test and checks the result
// twice: through the loading functions, and through plain SQL on DrillBook and DrillData. Most
// tests store drills with the fixture, change them by saving, copying or removing, and read them
// back. Refused or failing calls must throw a CvError and leave the stored rows as they were. The
// sample diagram serves as the common reference value, so a load that equals it shows that nothing
// was lost or changed.
int count(const QString& sql, const QVariantList& binds = {}) {
    QSqlQuery q = Exec(sql, binds);
    // The cursor starts before the first row, so it has to be moved before the value is read. A
    // count(*) without grouping yields exactly one row, even for an empty table.
    q.next();
    return q.value(0).toInt();
}

// Covers each shape that is stored in its own way: three figures, a rectangle, a straight line and
// a curve. Figure kinds 0 and 8 are the ends of the range that loading accepts, since -1 and 9 are
// skipped in rowsOutOfRangeAreSkipped. All coordinates are whole numbers, so rounding on save
// cannot disturb an exact comparison.
DrillDiagram sampleDiagram() {
    DrillDiagram d;
    d.figures = {{0, 100, 200}, {8, 1500, 1600}, {4, 3000, 250}};
    DrillLine rect{RectangleLine, RunLine, 50, 60, 4000, 3000, 0, 0};
    DrillLine line{StraightLine, DottedPass, 500, 500, 2500, 1800, 0, 0};
    // Only the curve uses the last pair, its bend at 1100, 1500; the other two shapes leave it at
    // 0, 0.
    DrillLine curve{CurveLine, DashedPass, 100, 2000, 2100, 2000, 1100, 1500};
    d.lines = {rect, line, curve};
    return d;
}

}  // namespace

// Each test builds its own rows, so the tests can run alone or in any order, and literal numbers
// such as 1001 can be expected without regard to what ran before.
class TestDrillBook : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
    }
    void cleanup() { db.reset(); }

    // The next number is one above the highest in the book, but at least 1001. A highest number of
    // 280 or 1000 gives 1001, and 1007 gives 1008 although 1002 to 1006 are free.
    void newNumbers_data() {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("next");
        QTest::newRow("an empty book") << QList<int>{} << 1001;
        QTest::newRow("shipped drills only") << QList<int>{10, 20, 280} << 1001;
        QTest::newRow("after 1001 to 1005") << QList<int>{10, 1001, 1002, 1003, 1004, 1005} << 1006;
        QTest::newRow("highest exactly 1000") << QList<int>{10, 1000} << 1001;
        QTest::newRow("a gap stays a gap") << QList<int>{1001, 1007} << 1008;
    }
    void newNumbers() {
        QFETCH(QList<int>, ids);
        QFETCH(int, next);
        for (int id : ids) Fixture::drill(id, QStringLiteral("Drill %1").arg(id));
        // Asking for the number doesn't reserve it: the add that follows gets the same one.
        QCOMPARE(NewDrillNumber(), next);
        QCOMPARE(AddNewDrill("New one", Tactics), next);
        const auto r = LoadDrill(next);
        QVERIFY(r);
        QCOMPARE(r->DrillType, qint16(Tactics));
        QCOMPARE(r->Description, QString());
        QCOMPARE(r->Stage, QString());  // absent, read as empty
        // LoadDrill gives an empty text for a null as well, so the column is read directly to show
        // that the new row stores null.
        QVERIFY(GetDBValue("DrillBook", {{"DrillID", next}}, "Stage").isNull());
    }

    // The number depends only on the rows now in the book: with 1001 and 1002 present, removing
    // 1002 makes it the next number again. Removal must therefore delete the diagram rows too, or
    // the third drill would open with the diagram of the second.
    void removedHighestNumberComesBack() {
        Fixture::drill(10, "Shipped");
        const qint32 a = AddNewDrill("First", Techniques);
        const qint32 b = AddNewDrill("Second", Techniques);
        SaveDiagram(b, sampleDiagram());
        RemoveDrill(b);
        QCOMPARE(count("SELECT count(*) FROM DrillData WHERE DrillID = ?", {b}), 0);
        QCOMPARE(AddNewDrill("Third", Techniques), b);
        QCOMPARE(LoadDiagram(b), DrillDiagram{});
        QCOMPARE(a, 1001);
    }

    // 32767 is the largest signed 16-bit value, so the next number would not fit. The add must
    // throw before a row is left behind.
    void numberPast32767IsRefused() {
        Fixture::drill(32767, "Last");
        QVERIFY_THROWS_EXCEPTION(CvError, AddNewDrill("Beyond", Techniques));
        QCOMPARE(count("SELECT count(*) FROM DrillBook"), 1);
    }

    void diagramRoundTrip() {
        Fixture::drill(1001, "Mine");
        const DrillDiagram d = sampleDiagram();
        SaveDiagram(1001, d);
        QCOMPARE(LoadDiagram(1001), d);
        // Figures are numbered 1..n, lines 0..m-1, in order.
        QSqlQuery q = Exec(
            "SELECT GnomeType, FieldGnomeNo, BaseGnomeNo FROM DrillData WHERE "
            "DrillID = 1001 ORDER BY rowid");
        QList<QList<int>> rows;
        while (q.next()) rows.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
        // Each entry is type, number within its group, and figure kind. Type 1 is a figure; 2, 3
        // and 4 are rectangle, straight line and curve. So {1, 2, 8} is the second figure, of kind
        // 8. Lines have no figure kind, and an absent value reads as 0 here.
        QCOMPARE(rows, (QList<QList<int>>{
                           {1, 1, 0}, {1, 2, 8}, {1, 3, 4}, {2, 0, 0}, {3, 1, 0}, {4, 2, 0}}));
    }

    // A figure's number is its place in the list at the time of saving, not a lasting identity.
    // With the kinds 0, 8, 4, taking out the middle one moves kind 4 from number 3 to number 2,
    // with its position unchanged.
    void removingAFigureRenumbers() {
        Fixture::drill(1001, "Mine");
        DrillDiagram d = sampleDiagram();
        SaveDiagram(1001, d);
        d = LoadDiagram(1001);
        d.figures.removeAt(1);  // figure 2
        SaveDiagram(1001, d);
        QSqlQuery q = Exec(
            "SELECT FieldGnomeNo, BaseGnomeNo, GnomeXPos FROM DrillData WHERE "
            "DrillID = 1001 AND GnomeType = 1 ORDER BY FieldGnomeNo");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toInt(), 0);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(q.value(1).toInt(), 4);  // the former figure 3
        QCOMPARE(q.value(2).toInt(), 3000);
        QVERIFY(!q.next());
    }

    // Saving replaces the whole stored diagram. Clearing the lines leaves just the three figure
    // rows, and saving an empty diagram leaves none; rows from the earlier save must not survive.
    void emptyPartsWriteNoRows() {
        Fixture::drill(1001, "Mine");
        DrillDiagram d = sampleDiagram();
        SaveDiagram(1001, d);
        d.lines.clear();
        SaveDiagram(1001, d);
        QCOMPARE(count("SELECT count(*) FROM DrillData WHERE DrillID = 1001 AND GnomeType > 1"), 0);
        QCOMPARE(count("SELECT count(*) FROM DrillData WHERE DrillID = 1001"), 3);
        SaveDiagram(1001, {});
        QCOMPARE(count("SELECT count(*) FROM DrillData WHERE DrillID = 1001"), 0);
    }

    // A half goes to the even neighbour: 2332.5 becomes 2332 but 2333.5 becomes 2334. Rounding
    // halves away from zero would give 2333 for the first and -1 for -0.5. All four inputs are
    // exact in a float, so they are true halves.
    void positionsRoundHalvesToEven() {
        Fixture::drill(1001, "Mine");
        DrillDiagram d;
        d.figures = {{1, 2332.5f, 1792.5f}, {1, 2333.5f, -0.5f}};
        SaveDiagram(1001, d);
        const DrillDiagram back = LoadDiagram(1001);
        QCOMPARE(back.figures[0].left, 2332.0f);
        QCOMPARE(back.figures[0].top, 1792.0f);
        QCOMPARE(back.figures[1].left, 2334.0f);
        QCOMPARE(back.figures[1].top, 0.0f);
    }

    // A failure in the middle of the save leaves the drill as it was.
    void updateIsAllOrNothing_data() { CORVANE_INJECTED_ROWS(); }
    void updateIsAllOrNothing() {
        QFETCH(test::Injected, injected);
        Fixture::drill(1001, "Mine", Techniques, {{"Discipline", "Passing"}});
        const DrillDiagram old = sampleDiagram();
        SaveDiagram(1001, old);
        DrillRecord r = *LoadDrill(1001);
        r.Discipline = "Defending";
        DrillDiagram changed = old;
        // Both the record and the diagram differ from what is stored, so a save that kept only one
        // of them would show.
        changed.figures.removeFirst();
        {
            // The failure hits the diagram's inserts and lasts until the block ends. The same
            // update must then succeed, which also shows that the failed attempt left nothing
            // behind that blocks the next one.
            test::InjectedFailure failure(injected, "DrillData", "INSERT");
            QVERIFY_THROWS_EXCEPTION(CvError, UpdateDrill(r, changed));
        }
        QCOMPARE(LoadDiagram(1001), old);
        QCOMPARE(LoadDrill(1001)->Discipline, QString("Passing"));
        UpdateDrill(r, changed);
        QCOMPARE(LoadDiagram(1001), changed);
        QCOMPARE(LoadDrill(1001)->Discipline, QString("Defending"));
    }

    // A copy or a removal that fails part-way leaves the book as it was.
    void copyAndRemoveAreAllOrNothing() {
        // The copy fails while inserting diagram rows, so a count of 1 shows that no book row
        // without its diagram remains. The removal fails while deleting diagram rows, and both the
        // book row and the full diagram must still be there.
        Fixture::drill(120, "Crossing");
        SaveDiagram(120, sampleDiagram());
        {
            test::InjectedFailure failure(test::Injected::Trigger, "DrillData", "INSERT");
            QVERIFY_THROWS_EXCEPTION(CvError, CopyDrill(120, "Copy"));
        }
        QCOMPARE(count("SELECT count(*) FROM DrillBook"), 1);
        {
            test::InjectedFailure failure(test::Injected::Trigger, "DrillData", "DELETE");
            QVERIFY_THROWS_EXCEPTION(CvError, RemoveDrill(120));
        }
        QCOMPARE(count("SELECT count(*) FROM DrillBook"), 1);
        QCOMPARE(LoadDiagram(120), sampleDiagram());
    }

    // Number 999 lies below the range given to new drills. The update carries a changed text and
    // an empty diagram, so either part getting through would alter the stored drill.
    void updateNeverWritesAShippedDrill() {
        Fixture::drill(999, "Shipped");
        SaveDiagram(999, sampleDiagram());
        DrillRecord r = *LoadDrill(999);
        r.Description = "changed";
        QVERIFY_THROWS_EXCEPTION(CvError, UpdateDrill(r, {}));
        QCOMPARE(LoadDrill(999)->Description, QString("Keep the ball moving."));
        QCOMPARE(LoadDiagram(999), sampleDiagram());
    }

    // The limits are checked on both sides: 255 characters pass and 256 throw for the description,
    // 50 pass and 51 throw for the name. The explanation, 19 characters repeated 400 times, comes
    // back with its mixed line breaks intact.
    void updateRefusesOverWideTexts() {
        Fixture::drill(1001, "Mine");
        DrillRecord r = *LoadDrill(1001);
        r.Description = QString(256, 'x');
        QVERIFY_THROWS_EXCEPTION(CvError, UpdateDrill(r, {}));
        r.Description = QString(255, 'x');
        r.Explanation = QString("line one\r\nline two\n").repeated(400);  // memo: any length
        UpdateDrill(r, {});
        QCOMPARE(LoadDrill(1001)->Explanation, r.Explanation);
        QVERIFY_THROWS_EXCEPTION(CvError, AddNewDrill(QString(51, 'n'), Techniques));
        // The refused name used up no number, so this drill gets 1002, directly after 1001.
        QCOMPARE(AddNewDrill(QString(50, 'n'), Techniques), 1002);
    }

    // A bad row is left out and counted, while the good rows around it still load. Seven are
    // added: three figures with a bad kind or number, the line types 7 and 0, pass type 5, and a
    // line lacking X2 and Y1.
    void rowsOutOfRangeAreSkipped() {
        Fixture::drill(1001, "Mine");
        SaveDiagram(1001, sampleDiagram());
        auto fig = [](int base, int no) {
            Fixture::row("DrillData", {{"DrillID", 1001},
                                       {"GnomeType", 1},
                                       {"BaseGnomeNo", base},
                                       {"FieldGnomeNo", no},
                                       {"GnomeXPos", 10},
                                       {"GnomeYPos", 10}});
        };
        fig(9, 4);  // no such figure
        fig(0, 0);  // figure numbers start at 1
        fig(-1, 5);
        Fixture::row("DrillData", {{"DrillID", 1001},
                                   {"GnomeType", 7},
                                   {"FieldGnomeNo", 3},
                                   {"X1", 0},
                                   {"Y1", 0},
                                   {"X2", 1},
                                   {"Y2", 1},
                                   {"PassType", 0}});
        Fixture::row("DrillData", {{"DrillID", 1001},
                                   {"GnomeType", 3},
                                   {"FieldGnomeNo", 4},
                                   {"X1", 0},
                                   {"Y1", 0},
                                   {"X2", 1},
                                   {"Y2", 1},
                                   {"PassType", 5}});
        Fixture::row("DrillData", {{"DrillID", 1001},
                                   {"GnomeType", 3},
                                   {"FieldGnomeNo", 5},
                                   {"X1", 0},
                                   {"Y2", 1},
                                   {"PassType", 0}});  // ends missing
        Fixture::row("DrillData", {{"DrillID", 1001}, {"GnomeType", 0}, {"FieldGnomeNo", 6}});
        int skipped = 0;
        QCOMPARE(LoadDiagram(1001, &skipped), sampleDiagram());
        QCOMPARE(skipped, 7);
    }

    // Three outcomes are kept apart: a null stage or development reads as empty text, a null
    // description or a type of 2 throws, and a number not in the book gives an empty result
    // without throwing.
    void loadDrill() {
        Fixture::drill(1001, "Absent stage", Tactics,
                       {{"Stage", QVariant()}, {"Development", QVariant()}});
        Fixture::drill(1002, "No purpose", Techniques, {{"Description", QVariant()}});
        Fixture::drill(1003, "Type 2", 2);
        const auto r = LoadDrill(1001);
        QVERIFY(r);
        QCOMPARE(r->Stage, QString());
        QCOMPARE(r->Development, QString());
        QCOMPARE(r->DrillType, qint16(Tactics));
        QVERIFY_THROWS_EXCEPTION(CvError, LoadDrill(1002));
        QVERIFY_THROWS_EXCEPTION(CvError, LoadDrill(1003));
        QVERIFY(!LoadDrill(4711));
    }

    // Names sort without regard to case. Plain character order would put "Beta" before "alpha",
    // and the drills are stored in another order than expected, so an unsorted list fails too.
    void listsSortNamesAsPeopleDo() {
        Fixture::drill(1001, "charlie", Techniques);
        Fixture::drill(1002, "Beta", Tactics);
        Fixture::drill(1003, "alpha", Techniques);
        auto names = [](qint16 filter) {
            QStringList out;
            for (const auto& d : ListDrills(filter)) out << d.DrillName;
            return out;
        };
        QCOMPARE(names(BothTypes), (QStringList{"alpha", "Beta", "charlie"}));
        QCOMPARE(names(Techniques), (QStringList{"alpha", "charlie"}));
        QCOMPARE(names(Tactics), (QStringList{"Beta"}));
    }

    // The copy takes the stored texts, type and diagram under the new name, and is numbered like
    // any new drill: a source of 120 gives 1001. An unknown source throws and adds no row.
    void copyTakesTheStoredDrill() {
        Fixture::drill(120, "Crossing", Tactics,
                       {{"Stage", "Small Group (2 v 1,2 v 2,3 v 2,3 v 3,etc/)"}});
        SaveDiagram(120, sampleDiagram());
        const qint32 id = CopyDrill(120, "My crossing");
        QCOMPARE(id, 1001);
        const auto copy = LoadDrill(id);
        const auto source = LoadDrill(120);
        QCOMPARE(copy->DrillName, QString("My crossing"));
        QCOMPARE(copy->Stage, source->Stage);
        QCOMPARE(copy->Explanation, source->Explanation);
        QCOMPARE(copy->DrillType, source->DrillType);
        QCOMPARE(LoadDiagram(id), sampleDiagram());
        QVERIFY_THROWS_EXCEPTION(CvError, CopyDrill(4711, "Nothing"));
        QCOMPARE(count("SELECT count(*) FROM DrillBook"), 2);
    }

    // Sessions are counted, not agenda rows. The three rows belong to two sessions, team 1 with
    // practice 5 (twice) and team 2 with practice 9, so the answer is 2. An unused drill gives 0.
    void sessionsUsingADrill() {
        Fixture::drill(1001, "Used");
        Fixture::row("PracticeDrill",
                     {{"RowNo", 1}, {"TeamNo", 1}, {"PracticeID", 5}, {"DrillID", 1001}});
        Fixture::row("PracticeDrill",
                     {{"RowNo", 2}, {"TeamNo", 1}, {"PracticeID", 5}, {"DrillID", 1001}});
        Fixture::row("PracticeDrill",
                     {{"RowNo", 1}, {"TeamNo", 2}, {"PracticeID", 9}, {"DrillID", 1001}});
        QCOMPARE(SessionsUsingDrill(1001), 2);
        QCOMPARE(SessionsUsingDrill(1002), 0);
    }
};

QTEST_MAIN(TestDrillBook)
#include "tst_drillbook.moc"
