// What the printed agenda reads before it draws: which rows give a drill,
// what is read of each (diagram, name, texts), a drill gone from the book,
// and read failures kept in the value for the drawing to tell.
#include <QTest>

#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "practice/agendaprint.h"
#include "practice/drilldiagram.h"
#include "practice/practicesession.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

namespace {

// One read drill as text: "row:id in book|figures,lines,skipped|name|texts"
// (a name that is null as "<null>").
QString describe(const AgendaDrill& d) {
    QString out = QStringLiteral("%1:%2 %3")
                      .arg(d.Row)
                      .arg(d.Drill.DrillID)
                      .arg(d.InBook ? QStringLiteral("in book") : QStringLiteral("gone"));
    if (!d.InBook) return out;
    const DrillPrintout& p = d.Drill;
    out += QStringLiteral("|%1,%2,%3|")
               .arg(p.Diagram.figures.size())
               .arg(p.Diagram.lines.size())
               .arg(p.SkippedRows);
    out += p.NameIsNull ? QStringLiteral("<null>") : p.Name;
    for (const QString& t : p.Texts) out += '|' + t;
    return out;
}

QString failures(const AgendaDrill& d) {
    return QStringLiteral("%1:%2%3%4")
        .arg(d.Row)
        .arg(d.BookFailure ? "B" : "")
        .arg(d.Drill.DiagramFailure ? "D" : "")
        .arg(d.Drill.TextsFailure ? "T" : "");
}

}  // namespace

class TestAgendaRead : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ScopedScriptedPrompts> prompts;

    // Rows 1 to 8: a drill with a diagram, a teaching moment, an empty row,
    // a drill gone from the book, the first drill again, a number out of
    // range, a drill without a name, a drill with a diagram row out of range.
    PracticeSession session(bool meeting = false) {
        Fixture::team(1, "Hawks");
        Fixture::drill(1001, "Give and go", 0,
                       {{"Description", "Purpose A"},
                        {"Explanation", "Procedure A"},
                        {"Development", QVariant()}});
        Fixture::drill(1002, "Gone");
        Fixture::drill(1003, "No name", 0, {{"DrillName", QVariant()}});
        Fixture::drill(1004, "Rondo", 1);
        DrillDiagram d;
        d.figures = {{StandingAttacker, 100, 200}, {SoccerBall, 300, 400}};
        d.lines = {{StraightLine, DashedPass, 100, 200, 900, 800, 0, 0}};
        SaveDiagram(1001, d);
        SaveDiagram(1004, DrillDiagram{{{Cone, 50, 60}}, {}});
        Fixture::row("DrillData", {{"DrillID", 1004},
                                   {"GnomeType", 1},
                                   {"BaseGnomeNo", 42},
                                   {"FieldGnomeNo", 2},
                                   {"GnomeXPos", 0},
                                   {"GnomeYPos", 0}});
        PracticeSession s = NewPracticeSession(1, QDate(2026, 9, 9));
        s.TeamMeeting = meeting;
        const qint32 ids[] = {1001, TeachingMomentID, EmptyRowID, 1002, 1001, 40000, 1003, 1004};
        s.Rows.clear();
        for (qint32 id : ids)
            s.Rows << AgendaRow{QTime(), false, id, QStringLiteral("Item %1").arg(id), "Notes"};
        Exec("DELETE FROM DrillBook WHERE DrillID = 1002");
        return s;
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        prompts = std::make_unique<ScopedScriptedPrompts>();
    }
    void cleanup() {
        prompts.reset();
        db.reset();
    }

    // Every drill row in row order, each read on its own, and nothing for
    // the rows that draw no drill; the rows themselves as they stand.
    void whatIsRead_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("read");  // empty: the row gives no drill
        QTest::newRow("drill with its diagram")
            << 1 << "1:1001 in book|2,1,0|Give and go|Purpose A|Procedure A|";
        QTest::newRow("teaching moment") << 2 << "";
        QTest::newRow("empty row") << 3 << "";
        QTest::newRow("drill gone from the book") << 4 << "4:1002 gone";
        QTest::newRow("the same drill again")
            << 5 << "5:1001 in book|2,1,0|Give and go|Purpose A|Procedure A|";
        QTest::newRow("number out of range") << 6 << "";
        QTest::newRow("drill without a name")
            << 7
            << "7:1003 in book|0,0,0|<null>|Keep the ball moving.|Pairs pass across the "
               "square.|Weight of the pass.";
        QTest::newRow("diagram row out of range")
            << 8
            << "8:1004 in book|1,0,1|Rondo|Keep the ball moving.|Pairs pass across the "
               "square.|Weight of the pass.";
    }
    void whatIsRead() {
        QFETCH(int, row);
        QFETCH(QString, read);
        const PracticeSession s = session();
        const AgendaPrintout a = ReadPracticeAgenda(s);
        QVERIFY(prompts->asked.isEmpty());
        QVERIFY(!a.TeamMeeting);
        QCOMPARE(a.Rows, s.Rows);
        QList<int> rows;
        QString got;
        for (const AgendaDrill& d : a.Drills) {
            rows << d.Row;
            QCOMPARE(failures(d), QString::number(d.Row) + ':');
            if (d.Row == row) got = describe(d);
        }
        QCOMPARE(rows, (QList<int>{1, 4, 5, 7, 8}));
        QCOMPARE(got, read);
        if (row == 1) {
            const DrillDiagram& d = a.Drills[0].Drill.Diagram;
            QCOMPARE(d.figures[1], (DrillFigure{SoccerBall, 300, 400}));
            QCOMPARE(d.lines[0].x2, 900.0f);
        }
    }

    // A failed read is kept, not thrown, where the drawing meets it; a book
    // that cannot be asked ends the reading at that row. A meeting reads no
    // drill.
    void failuresAreKept_data() {
        QTest::addColumn<QString>("breakIt");
        QTest::addColumn<bool>("meeting");
        QTest::addColumn<QStringList>("kept");  // row:B(ook) D(iagram) T(exts)
        QTest::newRow("no diagrams") << "ALTER TABLE DrillData RENAME TO Gone" << false
                                     << QStringList{"1:D", "4:", "5:D", "7:D", "8:D"};
        QTest::newRow("texts without a column")
            << "ALTER TABLE DrillBook DROP COLUMN Development" << false
            << QStringList{"1:T", "4:", "5:T", "7:T", "8:T"};
        QTest::newRow("no drill book")
            << "ALTER TABLE DrillBook RENAME TO Gone" << false << QStringList{"1:B"};
        QTest::newRow("meeting") << "" << true << QStringList{};
    }
    void failuresAreKept() {
        QFETCH(QString, breakIt);
        QFETCH(bool, meeting);
        QFETCH(QStringList, kept);
        const PracticeSession s = session(meeting);
        if (!breakIt.isEmpty()) Exec(breakIt);
        AgendaPrintout a;
        try {
            a = ReadPracticeAgenda(s);
        } catch (...) {
            QFAIL("the read threw");
        }
        QVERIFY(prompts->asked.isEmpty());
        QCOMPARE(a.TeamMeeting, meeting);
        QStringList got;
        for (const AgendaDrill& d : a.Drills) got << failures(d);
        QCOMPARE(got, kept);
        // Texts that failed leave the drill's diagram read.
        if (breakIt.contains("Development")) QCOMPARE(a.Drills[0].Drill.Diagram.figures.size(), 2);
    }
};

QTEST_MAIN(TestAgendaRead)
#include "tst_agendaread.moc"
