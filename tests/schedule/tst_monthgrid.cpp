// The month grid's content: five weeks from a Sunday, the days of other
// months greyed, one entry a day with its key, and the entries left out.
#include <QLocale>
#include <QTest>

#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "schedule/monthgrid.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

// Checks what BuildMonthGrid returns for a team and a date, without opening a window. Each test
// stores games and practices through the fixture or direct SQL, builds the grid and reads it back
// by cell(week, column), where weeks count from 1 and column 0 is Sunday, or through the flat
// Cells list of MonthGridDays days. The later tests also cover the conflict lists, the message
// made from them and the keys that tie a cell to its stored row.
class TstMonthGrid : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    // Qt Test runs this before each test function and each data row, so row ids, games and
    // practices never carry over from one case to the next. The database is made before the
    // fixture fills it.
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        test::Fixture::standard();
    }
    // Drops the database before the next init. Without this, make_unique there would build the new
    // one while the old one was still alive, since assignment frees the old object last.
    void cleanup() { db.reset(); }

    void daysOnShow_data() {
        QTest::addColumn<QDate>("week1");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("greyedBefore");  // leading days of the month before
        QTest::addColumn<QDate>("last");
        QTest::newRow("March 2024 starts on a Friday")
            << QDate(2024, 3, 1) << QDate(2024, 2, 25) << 3 << 5 << QDate(2024, 3, 30);
        QTest::newRow("September 2024 starts on a Sunday")
            << QDate(2024, 9, 1) << QDate(2024, 9, 1) << 9 << 0 << QDate(2024, 10, 5);
        // Any weekday may be passed: Wednesday 13 March goes back to Sunday 10 March. The 35 days
        // then hold 22 of March and 13 of April, and March is the month on show.
        QTest::newRow("a week in the middle")
            << QDate(2024, 3, 13) << QDate(2024, 3, 10) << 3 << 0 << QDate(2024, 4, 13);
        // The month on show need not be the month of the date passed. From 31 March the grid holds
        // 1 day of March, 30 of April and 4 of May, so April is on show and the first cell is
        // greyed.
        QTest::newRow("the weeks from 31 March show April")
            << QDate(2024, 3, 31) << QDate(2024, 3, 31) << 4 << 1 << QDate(2024, 5, 4);
    }
    void daysOnShow() {
        QFETCH(QDate, week1);
        QFETCH(QDate, first);
        QFETCH(int, month);
        QFETCH(int, greyedBefore);
        QFETCH(QDate, last);
        const MonthGridContent g = BuildMonthGrid(1, week1);
        QCOMPARE(g.FirstDay, first);
        // Qt numbers the days of the week from Monday as 1, so 7 is Sunday.
        QCOMPARE(g.FirstDay.dayOfWeek(), 7);
        QCOMPARE(g.Month, month);
        QCOMPARE(g.cell(5, 6).Day, last);
        for (int d = 0; d < MonthGridDays; ++d) {
            const MonthCell& c = g.Cells[d];
            QCOMPARE(c.Day, first.addDays(d));
            QCOMPARE(c.InMonth, c.Day.month() == month);
            // An empty day still has one line, its day number. This holds only while the standard
            // fixture stores nothing for team 1 in the weeks tested.
            QCOMPARE(c.Lines, QStringList{QString::number(c.Day.day())});
            QVERIFY(c.Key.isEmpty());
            if (d < greyedBefore) QVERIFY(!c.InMonth);
        }
        // Makes greyedBefore an exact count: the cell after the last greyed one must be in the
        // month. For March 2024, cells 0 to 4 are February and cell 5 is 1 March.
        if (greyedBefore < 7) QVERIFY(g.Cells[greyedBefore].InMonth);
    }

    void gamesAndPracticesInTheirCells() {
        // September 2024: Sunday 1 to Saturday 5 October.
        test::Fixture::game(1, 11, 2, QDate(2024, 9, 1), {{"GameTime", "02:05 PM"}});
        test::Fixture::game(1, 12, 3, QDate(2024, 10, 5), {{"FieldName", ""}});
        test::Fixture::game(1, 13, 2, QDate(2024, 10, 6));  // the day after the last shown
        test::Fixture::game(1, 14, 2, QDate(2024, 8, 31));  // the day before the first
        test::Fixture::game(1, 1001, 3, QDate(2024, 9, 14));
        test::Fixture::game(1, 15, 9, QDate(2024, 9, 18));  // no such opponent
        test::Fixture::game(2, 1, 1, QDate(2024, 9, 2));    // another team's
        const int meeting =
            test::Fixture::practice(1, QDate(2024, 9, 3), QTime(18, 0), QTime(19, 30), true);
        const int session = test::Fixture::practice(1, QDate(2024, 9, 4));
        test::Fixture::practice(1, QDate(2024, 10, 6));
        const MonthGridContent g = BuildMonthGrid(1, QDate(2024, 9, 1));
        QVERIFY(g.Conflicts.isEmpty());
        QCOMPARE(g.cell(1, 0).Key, QStringLiteral("T1G11"));
        QCOMPARE(g.cell(1, 0).Lines, QStringList({"1", "Lions", "02:05 PM", "Field 1"}));
        QCOMPARE(g.cell(1, 0).Text(), QStringLiteral("1\nLions\n02:05 PM\nField 1"));
        QCOMPARE(g.cell(5, 6).Key, QStringLiteral("T1G12"));
        // An empty field name keeps its place as an empty fourth line, so time and field stay at
        // fixed positions in Lines.
        QCOMPARE(g.cell(5, 6).Lines, QStringList({"5", "Tigers", "10:00 AM", ""}));
        QCOMPARE(g.cell(2, 6).Key, QStringLiteral("T1G1001"));
        QCOMPARE(g.cell(3, 3).Key, QStringLiteral("T1G15"));
        // A game whose opponent is not found keeps its cell and key, with the name left blank.
        QCOMPARE(g.cell(3, 3).Lines.value(1), QString());
        QVERIFY(g.cell(1, 1).Key.isEmpty());  // team 2's game is not shown
        QCOMPARE(g.cell(1, 2).Key, QStringLiteral("T1P%1").arg(meeting));
        QCOMPARE(g.cell(1, 2).Lines.value(1), QStringLiteral("Team Meeting"));
        QCOMPARE(g.cell(1, 3).Key, QStringLiteral("T1P%1").arg(session));
        QCOMPARE(g.cell(1, 3).Lines.value(1), QStringLiteral("Session"));
        // The practice's times are shown in the locale's form, with no zone.
        const QString six = g.cell(1, 3).Lines.value(2);
        QVERIFY2(six.startsWith("6:00") || six.startsWith("18:00") || six.startsWith("06:00"),
                 qPrintable(six));
        QVERIFY2(!six.contains("UTC"), qPrintable(six));
        int filled = 0;
        for (const MonthCell& c : g.Cells) filled += !c.Key.isEmpty();
        // The six are games 11, 12, 15 and 1001, the meeting and the session. The count catches an
        // entry that strays into a cell not checked above, such as one dated 31 August or 6
        // October.
        QCOMPARE(filled, 6);
    }

    // A practice shows its times as every time of day is shown, whatever
    // form its row holds them in, and its kind by a TeamMeeting of 0 or 1
    // only; another value takes the kind of the stored agenda.
    void practiceTimesAndKind_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QVariant>("meeting");
        QTest::addColumn<int>("drillId");  // of the one stored agenda row
        QTest::addColumn<QString>("kind");
        QTest::newRow("QTime text") << "18:00:00" << QVariant(0) << 5 << "Session";
        QTest::newRow("stored form") << "06:00 PM" << QVariant(1) << 0 << "Team Meeting";
        QTest::newRow("long form") << "6:00:00 PM" << QVariant(0) << 5 << "Session";
        // Only the time part of a date-time counts; its date has no effect on the day or the text
        // shown.
        QTest::newRow("date-time") << "1899-12-30T18:00:00" << QVariant(0) << 5 << "Session";
        // -1 is not read as true: the stored drill decides, giving a session.
        QTest::newRow("-1 over drills") << "06:00 PM" << QVariant(-1) << 5 << "Session";
        QTest::newRow("3.5 over meeting items")
            << "06:00 PM" << QVariant(3.5) << 0 << "Team Meeting";
    }
    void practiceTimesAndKind() {
        QFETCH(QString, start);
        QFETCH(QVariant, meeting);
        QFETCH(int, drillId);
        QFETCH(QString, kind);
        const int id = test::Fixture::practice(1, QDate(2024, 9, 4));
        Exec(
            "UPDATE Practice SET StartTime = ?, EndTime = '19:30:00', TeamMeeting = ? "
            "WHERE PracticeID = ?",
            {start, meeting, id});
        // The single agenda row is either a drill, with a non-zero DrillID and no text, or a
        // meeting item, with DrillID 0 and a text. This is what decides the kind when TeamMeeting
        // is neither 0 nor 1.
        test::Fixture::row("PracticeDrill", {{"TeamNo", 1},
                                             {"PracticeID", id},
                                             {"RowNo", 1},
                                             {"DrillID", drillId},
                                             {"AgendaItem", drillId ? "" : "Fees"}});
        const MonthGridContent g = BuildMonthGrid(1, QDate(2024, 9, 1));
        QCOMPARE(g.cell(1, 3).Lines, QStringList({"4", kind, "6:00 PM", "7:30 PM"}));
    }

    void conflicts() {
        test::Fixture::game(1, 11, 2, QDate(2024, 9, 10));
        test::Fixture::game(1, 12, 3, QDate(2024, 9, 10));
        test::Fixture::practice(1, QDate(2024, 9, 10));
        const int alone = test::Fixture::practice(1, QDate(2024, 9, 11));
        test::Fixture::practice(1, QDate(2024, 9, 11), QTime(7, 0), QTime(8, 0));
        const MonthGridContent g = BuildMonthGrid(1, QDate(2024, 9, 1));
        QCOMPARE(g.cell(2, 2).Key, QStringLiteral("T1G11"));  // the first stored is shown
        // Later entries of the day add no lines: the day number and the three lines of game 11 are
        // all there is.
        QCOMPARE(g.cell(2, 2).Lines.size(), 4);
        // The practice stored first is shown although the second one starts earlier, at 7:00.
        QCOMPARE(g.cell(2, 3).Key, QStringLiteral("T1P%1").arg(alone));
        // Each entry that finds its day taken adds one date, so a day can repeat: game 12 and the
        // practice give the 10th twice, the second practice gives the 11th once.
        QCOMPARE(g.Conflicts,
                 QList<QDate>({QDate(2024, 9, 10), QDate(2024, 9, 10), QDate(2024, 9, 11)}));

        QCOMPARE(g.ConflictKeys.size(), 3);
        QCOMPARE(g.ConflictKeys[0], QStringLiteral("T1G12"));

        // Filling the grid asks nothing: the window tells the conflicts once.
        ScopedScriptedPrompts prompts;
        QCOMPARE(FillSchedule(1, QDate(2024, 9, 1)).Conflicts, g.Conflicts);
        QCOMPARE(prompts.asked.size(), 0);
        QCOMPARE(ConflictText(g.Conflicts),
                 "There are conflicts on these days:\n" +
                     QLocale::system().toString(QDate(2024, 9, 10), QLocale::ShortFormat) + "\n" +
                     QLocale::system().toString(QDate(2024, 9, 11), QLocale::ShortFormat));
        // Repeated dates are folded before the wording is chosen, so one day listed twice gets the
        // message for a single day.
        QCOMPARE(ConflictText(QList<QDate>{QDate(2024, 9, 10), QDate(2024, 9, 10)}),
                 ConflictText(QDate(2024, 9, 10)));
    }

    // The games of one tournament share its days; a game of another
    // tournament, or a regular game, on such a day is a conflict.
    void tournamentGamesShareTheirDay() {
        test::Fixture::game(1, 1001, 2, QDate(2024, 9, 14));
        test::Fixture::game(1, 1002, 3, QDate(2024, 9, 14));
        test::Fixture::game(1, 1003, 3, QDate(2024, 9, 14));
        test::Fixture::game(1, 2001, 3, QDate(2024, 9, 14));
        test::Fixture::game(1, 11, 3, QDate(2024, 9, 14));
        const MonthGridContent g = BuildMonthGrid(1, QDate(2024, 9, 1));
        QCOMPARE(g.cell(2, 6).Key, QStringLiteral("T1G1001"));
        // Games 1002 and 1003 are not listed although the cell shows only 1001. The other two are
        // listed in the order they were stored.
        QCOMPARE(g.ConflictKeys, QStringList({"T1G2001", "T1G11"}));
    }

    void aRescheduledGameStandsOnItsNewDay() {
        test::Fixture::game(
            1, 11, 2, QDate(2024, 9, 10),
            {{"RescheduleDate", QDate(2024, 9, 24)}, {"RescheduleTime", "06:15 PM"}});
        // The original date lies before the first day shown, so the new date has to decide whether
        // a game is in range. The empty RescheduleTime falls back to the game's own time, 10:00
        // AM.
        test::Fixture::game(1, 12, 2, QDate(2024, 8, 20),  // moved into the weeks on show
                            {{"RescheduleDate", QDate(2024, 9, 3)}, {"RescheduleTime", ""}});
        test::Fixture::game(1, 13, 2, QDate(2024, 9, 12),  // moved out of them
                            {{"RescheduleDate", QDate(2024, 11, 3)}});
        const MonthGridContent g = BuildMonthGrid(1, QDate(2024, 9, 1));
        QVERIFY(g.cell(2, 2).Key.isEmpty());
        QCOMPARE(g.cell(4, 2).Key, QStringLiteral("T1G11"));
        QCOMPARE(g.cell(4, 2).Lines.value(2), QStringLiteral("06:15 PM"));
        QCOMPARE(g.cell(1, 2).Key, QStringLiteral("T1G12"));
        QCOMPARE(g.cell(1, 2).Lines.value(2), QStringLiteral("10:00 AM"));
        QVERIFY(g.cell(2, 4).Key.isEmpty());
    }

    void dateTimesAreComparedByTheirDay() {
        // A value with a time of day still lands on its day, also on the last one.
        test::Fixture::game(1, 11, 2, QDate(2024, 10, 5));
        // 15:30 on the last day is later than that day's midnight, so comparing whole date-times
        // against 5 October would lose the game.
        Exec("UPDATE Schedule SET GameDate = '2024-10-05T15:30:00' WHERE GameNo = 11");
        test::Fixture::practice(1, QDate(2024, 9, 2));
        // With no WHERE clause this changes every practice stored, so it relies on the one added
        // just above being the only one that matters here.
        Exec("UPDATE Practice SET PracticeDate = '2024-09-02T17:00:00'");
        const MonthGridContent g = BuildMonthGrid(1, QDate(2024, 9, 1));
        QCOMPARE(g.cell(5, 6).Key, QStringLiteral("T1G11"));
        QVERIFY(g.cell(1, 1).Key.startsWith("T1P"));
    }

    void keys() {
        QCOMPARE(GameCellKey(2, 5), QStringLiteral("T2G5"));
        QCOMPARE(PracticeCellKey(2, 40), QStringLiteral("T2P40"));
        QCOMPARE(GameNoOfCellKey("T2G1001"), 1001);
        // 0 stands for no game, both for a practice key and for the empty key of a free day.
        QCOMPARE(GameNoOfCellKey("T2P40"), 0);
        QCOMPARE(GameNoOfCellKey(""), 0);
    }
};

QTEST_MAIN(TstMonthGrid)
#include "tst_monthgrid.moc"
