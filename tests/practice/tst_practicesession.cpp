// Practice sessions: new sessions from the team's practice schedule, the time
// rows, what a save stores and loading gives back, the key after the first
// save, delete, team splits and their undo, copies and recurrence, and saves
// that fail part-way.
#include <QLocale>
#include <QSqlQuery>
#include <QTest>

#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/state.h"
#include "injectfailure.h"
#include "practice/agendameasure.h"
#include "practice/practicerecurrence.h"
#include "practice/practicesession.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

// QFETCH reads its values out of a QVariant, so the enum must be a known metatype before
// failedSaveKeepsTheOldAgenda can take it from a data column. The macro specialises a Qt template
// and therefore has to stand outside any namespace, which is why the name is written in full.
Q_DECLARE_METATYPE(corvane::test::Injected)

namespace {

// Wednesday.
const QDate Wednesday(2026, 9, 9);

// The clock texts of the rows, in agenda order. A row without a valid time gives an empty text, so
// a comparison shows both how many rows there are and which of them lie below the last time row.
QStringList times(const PracticeSession& s) {
    QStringList out;
    for (const AgendaRow& r : s.Rows) out << AgendaTimeText(r.Time);
    return out;
}

// The stored agenda rows: "RowNo:DrillID:Coach:Item:Notes:TeamSplit", the
// split as 0, 1 or "null".
QStringList storedRows(qint32 practiceId) {
    // Read with plain SQL and not through LoadPracticeSession, so that a mistake made alike in
    // saving and loading still shows. Three empty texts leave four colons in a row: drill 102 in
    // row 2 reads "2:102::::0". A NULL text looks the same as an empty one here;
    // emptyTextsStoredEmpty tells the two apart with its own queries.
    QStringList out;
    QSqlQuery q = Exec(QStringLiteral("SELECT RowNo, DrillID, Coach, AgendaItem, AgendaNotes, "
                                      "TeamSplit FROM PracticeDrill WHERE PracticeID = ? "
                                      "ORDER BY RowNo"),
                       {practiceId});
    while (q.next())
        out << QStringLiteral("%1:%2:%3:%4:%5:%6")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toString(),
                        q.value(5).isNull() ? QStringLiteral("null") : q.value(5).toString());
    return out;
}

// The text of a teaching moment is kept in a table of its own, tied to the agenda row by
// PracticeID and RowNo. Whatever renumbers or deletes agenda rows has to do the same here, so many
// tests compare both lists.
QStringList storedMoments(qint32 practiceId) {
    QStringList out;
    QSqlQuery q = Exec(QStringLiteral("SELECT RowNo, Moment FROM TeachingMoment WHERE "
                                      "PracticeID = ? ORDER BY RowNo"),
                       {practiceId});
    while (q.next()) out << q.value(0).toString() + ':' + q.value(1).toString();
    return out;
}

// The first column of the first result row as a number. A query that finds no row gives -1, which
// cannot be mistaken for a count of 0 or a flag of 0.
int count(const QString& sql, const QVariantList& binds = {}) {
    QSqlQuery q = Exec(sql, binds);
    return q.next() ? q.value(0).toInt() : -1;
}

// Writes an agenda row past SavePracticeSession, so a test can set up a stored agenda that a save
// would not produce, such as a split under a row without a time. The team is fixed at 1, so the
// practice must belong to team 1. Drill -1 is a teaching moment, whose text needs a TeachingMoment
// row with the same RowNo.
void storeRow(qint32 practiceId, int rowNo, int drillId, bool split = false,
              const QString& coach = QString()) {
    Fixture::row("PracticeDrill", {{"RowNo", rowNo},
                                   {"TeamNo", 1},
                                   {"PracticeID", practiceId},
                                   {"DrillID", drillId},
                                   {"Coach", coach},
                                   {"AgendaItem", ""},
                                   {"AgendaNotes", ""},
                                   {"TeamSplit", split}});
}

}  // namespace

// Qt Test runs the private slots, and calls init and cleanup around each data row as well as each
// plain test. Every case therefore starts with a database that holds two teams, three drills and
// no practice, which is what lets the tests count whole tables.
class TestPracticeSession : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    // Takes the messages the code under test would put before a user and keeps them, so that a
    // test can run unattended and failedCopyLeavesNothing can check how many there were and what
    // the last one said.
    std::unique_ptr<ScopedScriptedPrompts> prompts;

    // A training on Wednesday 6:00 to 7:30 PM: drills 101 and 102 in rows 1
    // and 2, row 3 empty, a teaching moment in row 4 and a split of row 4
    // with drill 103 and its own coach.
    PracticeSession training() {
        // With no practice schedule for the team this gives six rows of 15 minutes. After the
        // split there are seven, of which rows 1, 2, 4 and 5 hold something; the tests that expect
        // four stored rows and one moment per session count on that.
        PracticeSession s = NewPracticeSession(1, Wednesday);
        PlaceDrill(s, 1, 101);
        // PlaceDrill, SplitAgendaRow and IsSplitRow take row numbers that start at 1, while Rows
        // is indexed from 0: Rows[0] is row 1 and Rows[3] is row 4.
        s.Rows[0].Coach = "Pat Coach";
        PlaceDrill(s, 2, 102);
        PlaceDrill(s, 4, TeachingMomentID);
        s.Rows[3].Description = "Talk about spacing.";
        SplitAgendaRow(s, 4);
        // The split put a new row 5 under row 4, and it starts out with the row 4 entry. Placing
        // drill 103 replaces that, so the two halves of the team do different things at 6:45 PM.
        PlaceDrill(s, 5, 103);
        s.Rows[4].Coach = "All Coaches";
        return s;
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    // The fixture calls write to the database, so they come after it is made. Drill numbers 101 to
    // 103 and their names are used as literals throughout the tests, and changing them here
    // changes the expected values there.
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        prompts = std::make_unique<ScopedScriptedPrompts>();
        Fixture::team(1, "Hawks");
        Fixture::team(2, "Comets");
        Fixture::drill(101, "Rondo");
        Fixture::drill(102, "Give and Go", 0, {{"Description", "One-two passes."}});
        Fixture::drill(103, "Small Sided", 1, {{"Discipline", "Tactics"}});
    }
    // Released in the reverse order of their making. Without this, init would build the next
    // database while the previous one still existed, because make_unique runs before the
    // assignment destroys the old object.
    void cleanup() {
        prompts.reset();
        db.reset();
    }

    // ---- new sessions and time rows -----------------------------------------

    void newSessionFromSchedule_data() {
        QTest::addColumn<QString>("schedule");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("rows");
        // What a session gets when the schedule offers nothing for its day: 6:00 to 7:30 PM in
        // steps of 15 minutes. The end time itself starts no row, so 90 minutes give six rows and
        // the last begins at 7:15 PM.
        const QStringList sixToHalfPastSeven{"6:00 PM", "6:15 PM", "6:30 PM",
                                             "6:45 PM", "7:00 PM", "7:15 PM"};
        QTest::newRow("Saturday") << "1,4:00 PM-5:00 PM;1,4:00 PM-5:00 PM" << QDate(2026, 9, 12)
                                  << sixToHalfPastSeven;
        QTest::newRow("Sunday") << "1,4:00 PM-5:00 PM" << QDate(2026, 9, 13) << sixToHalfPastSeven;
        // The entries are separated by semicolons and the first is Monday's. "0,0" means no
        // practice that day, and the session then takes the default times, not those of the next
        // entry.
        QTest::newRow("Monday 0,0")
            << "0,0;1,4:00 PM-5:00 PM" << QDate(2026, 9, 7) << sixToHalfPastSeven;
        // Tuesday reads the second entry, and times with seconds are understood too. One hour in
        // steps of 15 minutes gives four rows.
        QTest::newRow("Tuesday from the team")
            << "0,0;1,6:00:00 PM-7:00:00 PM" << QDate(2026, 9, 8)
            << QStringList{"6:00 PM", "6:15 PM", "6:30 PM", "6:45 PM"};
        // The start is taken as it is written and not moved to a half hour: 5:45 to 7:00 PM is 75
        // minutes, hence five rows.
        QTest::newRow("off the half hour")
            << "1,5:45 PM-7:00 PM" << QDate(2026, 9, 7)
            << QStringList{"5:45 PM", "6:00 PM", "6:15 PM", "6:30 PM", "6:45 PM"};
        // Friday would be the fifth entry, but the schedule has one. The missing entry counts as
        // no practice; Monday's times are not borrowed.
        QTest::newRow("Friday beyond a short schedule")
            << "1,4:00 PM-5:00 PM" << QDate(2026, 9, 11) << sixToHalfPastSeven;
        QTest::newRow("no schedule") << "" << Wednesday << sixToHalfPastSeven;
        // Wednesday's is the third entry, so the two "0,0" in front are needed for the unreadable
        // text to be reached at all. It leads to the default times and not to an error.
        QTest::newRow("unreadable time")
            << "0,0;0,0;1,soon-later" << Wednesday << sixToHalfPastSeven;
    }
    void newSessionFromSchedule() {
        QFETCH(QString, schedule);
        QFETCH(QDate, day);
        QFETCH(QStringList, rows);
        Exec("UPDATE Teams SET TeamPracticeSchedule = ? WHERE TeamNo = 1", {schedule});
        const PracticeSession s = NewPracticeSession(1, day);
        QCOMPARE(s.TeamNo, qint16(1));
        // A number of 0 marks a session that has not been saved, and its key stays empty until the
        // first save gives it a number. Making a session thus writes no practice.
        QCOMPARE(s.PracticeID, 0);
        QCOMPARE(s.practiceKey(), QString());
        QCOMPARE(s.PracticeDate, day);
        QCOMPARE(s.TimeSegment, qint16(15));
        QCOMPARE(times(s), rows);
        for (const AgendaRow& r : s.Rows) QCOMPARE(r.DrillID, EmptyRowID);
    }

    void timeChoices() {
        // Half-hour steps over a whole day with midnight at both ends: 24 * 2 + 1 = 49 entries.
        // The index is twice the hour, so 18:00 is at 36 and 19:30 at 39.
        const QList<QTime> t = TimeChoices();
        QCOMPARE(t.size(), 49);
        QCOMPARE(t.first(), QTime(0, 0));
        QCOMPARE(t.last(), QTime(0, 0));
        QCOMPARE(t[36], QTime(18, 0));
        QCOMPARE(t[39], QTime(19, 30));
    }

    void segmentAndTimes_data() {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<int>("segment");
        QTest::addColumn<int>("timeRows");
        QTest::addColumn<QString>("last");
        QTest::newRow("15") << QTime(18, 0) << QTime(19, 30) << 15 << 6 << "7:15 PM";
        // Only whole segments get a row: 90 / 20 is 4.5, so four rows, the last at 18:00 plus 3 *
        // 20 minutes. The 10 minutes left over belong to no row.
        QTest::newRow("20") << QTime(18, 0) << QTime(19, 30) << 20 << 4 << "7:00 PM";
        QTest::newRow("10") << QTime(18, 0) << QTime(19, 30) << 10 << 9 << "7:20 PM";
        // 90 / 7 gives 12 whole segments, and the last one starts 11 * 7 = 77 minutes after 18:00,
        // at 7:17 PM.
        QTest::newRow("7") << QTime(18, 0) << QTime(19, 30) << 7 << 12 << "7:17 PM";
        QTest::newRow("end before start") << QTime(18, 0) << QTime(17, 0) << 15 << 0 << "";
        QTest::newRow("end equals start") << QTime(18, 0) << QTime(18, 0) << 15 << 0 << "";
        // The closing midnight of TimeChoices is the same QTime as the opening one. A QTime
        // carries no day, so as an end it lies before 18:00 and leaves no time rows.
        QTest::newRow("end at the last 12:00 AM") << QTime(18, 0) << QTime(0, 0) << 15 << 0 << "";
    }
    void segmentAndTimes() {
        QFETCH(QTime, start);
        QFETCH(QTime, end);
        QFETCH(int, segment);
        QFETCH(int, timeRows);
        QFETCH(QString, last);
        PracticeSession s = NewPracticeSession(1, Wednesday);
        ChangeSessionTimes(s, start, end, qint16(segment));
        // An agenda keeps at least one row. When the times leave no room for a time row, a single
        // row without a time remains.
        QCOMPARE(s.Rows.size(), std::max(timeRows, 1));
        if (timeRows == 0) {
            QVERIFY(!s.Rows[0].Time.isValid());
        } else {
            QCOMPARE(AgendaTimeText(s.Rows.last().Time), last);
        }
    }

    void segmentTextRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes");  // 0: refused
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("7") << "7" << 7;
        // Spaces around the number are ignored, but a fraction such as "7.5" is refused.
        // ParseRecurrenceWeeks differs there and rounds.
        QTest::newRow("30") << " 30 " << 30;
        QTest::newRow("abc") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("negative") << "-5" << 0;
        QTest::newRow("fraction") << "7.5" << 0;
    }
    void segmentTextRefused() {
        QFETCH(QString, text);
        QFETCH(int, minutes);
        // A segment of 0 minutes is itself refused, which is why 0 can mark a refusal in the data
        // table without being confused with a result.
        const auto seg = ParseTimeSegment(text);
        QCOMPARE(seg.has_value(), minutes != 0);
        if (seg) QCOMPARE(int(*seg), minutes);
    }

    // A segment of 0 minutes cannot lay out rows: refused, nothing changes.
    void zeroSegmentKeepsTheSession() {
        PracticeSession s = training();
        const PracticeSession before = s;
        // The check has to come before the session is touched: the caller still holds the same
        // object after the error, and the comparison below covers its times and rows.
        QVERIFY_THROWS_EXCEPTION(CvError, ChangeSessionTimes(s, QTime(18, 0), QTime(19, 30), 0));
        QCOMPARE(s, before);
        // Set past ChangeSessionTimes, which would have refused it. The save has to make the check
        // for itself, and before it leaves a Practice row behind.
        s.TimeSegment = 0;
        QVERIFY_THROWS_EXCEPTION(CvError, SavePracticeSession(s));
        QCOMPARE(count("SELECT count(*) FROM Practice"), 0);
    }

    // A split row takes the time of the row above and uses up no time.
    void splitUsesNoTime() {
        PracticeSession s = NewPracticeSession(1, Wednesday);
        PlaceDrill(s, 2, 101);
        SplitAgendaRow(s, 2);
        // Six rows become seven. The new row 3 repeats 6:15 PM, and the rows below it move down by
        // one place but keep their times, so the session still ends when it did.
        QCOMPARE(times(s), (QStringList{"6:00 PM", "6:15 PM", "6:15 PM", "6:30 PM", "6:45 PM",
                                        "7:00 PM", "7:15 PM"}));
        // The new row takes over the drill number of the row above but not yet its text. Loading
        // fills the text in from the drill book, as splitLastRow shows.
        QCOMPARE(s.Rows[2].DrillID, 101);
        QVERIFY(s.Rows[2].Item.isEmpty());
        QVERIFY(IsSplitRow(s, 3));
        QVERIFY(!IsSplitRow(s, 2));
        QVERIFY(!IsSplitRow(s, 1));
        // Laid out again (a segment change after saving), the split stays.
        SavePracticeSession(s);
        // 90 minutes in steps of 20 are four time rows, and the split adds a fifth row at the time
        // of the row above it. The empty rows left over at the end are dropped.
        ChangeSessionTimes(s, QTime(18, 0), QTime(19, 30), 20);
        QCOMPARE(times(s), (QStringList{"6:00 PM", "6:20 PM", "6:20 PM", "6:40 PM", "7:00 PM"}));
    }

    // New times lay the rows out again and lose none of them, saved or not.
    void timeChangeKeepsTheRows() {
        PracticeSession s = NewPracticeSession(1, Wednesday);
        PlaceDrill(s, 1, 101);
        PlaceDrill(s, 5, 102);
        SplitAgendaRow(s, 5);
        PlaceDrill(s, 6, 103);
        // 45 minutes leave three time rows. Row 4 is empty but has to stay, because removing it
        // would change the numbers of rows 5 and 6, which hold drills.
        ChangeSessionTimes(s, QTime(18, 0), QTime(18, 45), 15);
        // The empty row 7 goes; rows 5 and 6 keep their drills without a time.
        QCOMPARE(times(s), (QStringList{"6:00 PM", "6:15 PM", "6:30 PM", "", "", ""}));
        QCOMPARE(s.Rows[4].Item, QString("Give and Go"));
        QCOMPARE(s.Rows[5].Item, QString("Small Sided"));
        // There is room for six time rows again. Row 6 was a split at 7:00 PM, but while it had no
        // time it stopped being one, so now it gets 7:15 PM for itself and uses up a segment.
        ChangeSessionTimes(s, QTime(18, 0), QTime(19, 30), 15);
        QCOMPARE(times(s),
                 (QStringList{"6:00 PM", "6:15 PM", "6:30 PM", "6:45 PM", "7:00 PM", "7:15 PM"}));
        QCOMPARE(s.Rows[0].Item, QString("Rondo"));
        QCOMPARE(s.Rows[5].Item, QString("Small Sided"));
        // Not a split any more once it fell below the last time row.
        QVERIFY(!IsSplitRow(s, 6));
    }

    // ---- saving and loading ---------------------------------------------------

    void savesTrainingRows() {
        PracticeSession s = training();
        SavePracticeSession(s);
        QVERIFY(s.PracticeID > 0);
        QCOMPARE(s.practiceKey(), QStringLiteral("T1P%1").arg(s.PracticeID));
        // The empty row 3 is not stored; the gap in the row numbers is what keeps its place. The
        // split is stored as 1 on the lower row only, and the text of the moment is not in the
        // notes of row 4 but in its own table.
        QCOMPARE(storedRows(s.PracticeID), (QStringList{"1:101:Pat Coach:::0", "2:102::::0",
                                                        "4:-1::::0", "5:103:All Coaches:::1"}));
        QCOMPARE(storedMoments(s.PracticeID), QStringList{"4:Talk about spacing."});
        QSqlQuery q = Exec(
            "SELECT TeamNo, PracticeDate, StartTime, EndTime, TimeSegment, "
            "TeamMeeting FROM Practice");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        // The date is stored as ISO text and the times with a leading zero. The sessions on a day
        // are looked up by that date text in repeatMakesNoSessionTwice, so the form matters beyond
        // this test.
        QCOMPARE(q.value(1).toString(), QString("2026-09-09"));
        QCOMPARE(q.value(2).toString(), QString("06:00 PM"));
        QCOMPARE(q.value(3).toString(), QString("07:30 PM"));
        QCOMPARE(q.value(4).toInt(), 15);
        QCOMPARE(q.value(5).toInt(), 0);
        QVERIFY(!q.next());

        const auto loaded = LoadPracticeSession(1, s.PracticeID);
        QVERIFY(loaded);
        // Compares the whole session, so the object in memory after a save must be equal to one
        // read anew, down to row times and drill texts. A field that is neither stored nor worked
        // out again on loading would fail here.
        QCOMPARE(*loaded, s);
        // The gap between stored rows 2 and 4 is filled with an empty row that has nothing but its
        // time.
        QCOMPARE(loaded->Rows[2], AgendaRow{QTime(18, 30)});
        // The stored AgendaItem of this row is empty, so the heading is supplied on loading. The
        // discipline of row 5 likewise comes from drill 103 and not from the agenda.
        QCOMPARE(loaded->Rows[3].Item, QString("Teaching Moment"));
        QCOMPARE(loaded->Rows[4].Discipline, QString("Tactics"));
    }

    // Start and end are stored as every time of day is ("06:00 PM"); the
    // older forms are still read, and a save or a copy writes them anew.
    void storedTimes_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("QTime text") << "18:00:00"
                                    << "19:30:00";
        QTest::newRow("stored form") << "06:00 PM"
                                     << "07:30 PM";
        QTest::newRow("short form") << "6:00 PM"
                                    << "7:30 PM";
        QTest::newRow("long form") << "6:00:00 PM"
                                   << "7:30:00 PM";
        // Only the time of day counts in this form; the date in front is dropped.
        QTest::newRow("date-time") << "1899-12-30T18:00:00"
                                   << "1899-12-30T19:30:00";
    }
    void storedTimes() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        const int id = Fixture::practice(1, Wednesday);
        // Replaces what the fixture wrote, so that the text on disk is exactly the form under
        // test.
        Exec("UPDATE Practice SET StartTime = ?, EndTime = ? WHERE PracticeID = ?",
             {start, end, id});
        auto s = LoadPracticeSession(1, id);
        QVERIFY(s);
        QCOMPARE(s->StartTime, QTime(18, 0));
        QCOMPARE(s->EndTime, QTime(19, 30));
        QCOMPARE(times(*s).first(), QString("6:00 PM"));
        // The copy is made before the save. In the other order it would start from times already
        // written in the stored form, and would not show that copying converts the older forms by
        // itself.
        const qint32 copy = CopyPracticeSession(1, id, Wednesday.addDays(7));
        SavePracticeSession(*s);
        for (int p : {id, int(copy)}) {
            QSqlQuery q = Exec("SELECT StartTime, EndTime FROM Practice WHERE PracticeID = ?", {p});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QString("06:00 PM"));
            QCOMPARE(q.value(1).toString(), QString("07:30 PM"));
        }
    }

    // Empty texts are stored as the empty text, never as a missing value:
    // a training's coach and teaching moment, a meeting's item and notes.
    void emptyTextsStoredEmpty() {
        PracticeSession s = NewPracticeSession(1, Wednesday);
        PlaceDrill(s, 1, 101);
        PlaceDrill(s, 2, TeachingMomentID);
        // The condition the test rests on: Qt's SQL drivers bind a null QString as NULL, unlike an
        // empty one. An untouched coach is null, so the save has to turn it into an empty text.
        QVERIFY(s.Rows[0].Coach.isNull());
        SavePracticeSession(s);
        QCOMPARE(count("SELECT count(*) FROM PracticeDrill WHERE Coach IS NULL OR AgendaItem IS "
                       "NULL OR AgendaNotes IS NULL"),
                 0);
        // A moment without words still gets its row, so agenda and moments stay in step.
        QCOMPARE(count("SELECT count(*) FROM TeachingMoment WHERE Moment = ''"), 1);
        // The next save writes the session as a meeting and replaces the two drill rows of the
        // first save. That leaves one stored row for the last count to find.
        SetTeamMeeting(s, true);
        s.Rows[0].DrillID = 1;  // an item with neither text nor notes
        SavePracticeSession(s);
        QCOMPARE(count("SELECT count(*) FROM PracticeDrill WHERE Coach = '' AND AgendaItem = '' "
                       "AND AgendaNotes = ''"),
                 1);
    }

    // The second save updates the session the first one added; removing the
    // teaching moment removes its text too.
    void keyAfterFirstSave() {
        PracticeSession s = training();
        SavePracticeSession(s);
        const qint32 id = s.PracticeID;
        // Placing EmptyRowID clears a row without taking it out, so the rows below keep their
        // numbers. Row 5 stays a split at the time of row 4, although row 4 now holds nothing.
        PlaceDrill(s, 4, EmptyRowID);
        s.StartTime = QTime(17, 0);
        SavePracticeSession(s);
        QCOMPARE(s.PracticeID, id);
        QCOMPARE(count("SELECT count(*) FROM Practice"), 1);
        QCOMPARE(count("SELECT count(*) FROM Practice WHERE StartTime = '05:00 PM'"), 1);
        QCOMPARE(storedRows(id),
                 (QStringList{"1:101:Pat Coach:::0", "2:102::::0", "5:103:All Coaches:::1"}));
        QCOMPARE(storedMoments(id), QStringList{});
    }

    // A session whose row went missing is added once more, under its new
    // number, and the next save updates that one.
    void sessionRowGone() {
        PracticeSession s = training();
        SavePracticeSession(s);
        const qint32 old = s.PracticeID;
        // Takes away the session row alone; the agenda rows and the moment stay behind under the
        // old number. The next save therefore has an update that finds no row, and left-over rows
        // to deal with.
        Exec("DELETE FROM Practice");
        SavePracticeSession(s);
        QVERIFY(s.PracticeID != old);
        // Two more saves show that the session took over its new number. Had it kept the old one,
        // each save would add another session and the count would rise above 1.
        SavePracticeSession(s);
        SavePracticeSession(s);
        QCOMPARE(count("SELECT count(*) FROM Practice"), 1);
        // The rows under the old number are gone as well. Left in place they would belong to no
        // session, and would turn up in one that was ever given that number.
        QCOMPARE(count("SELECT count(*) FROM PracticeDrill WHERE PracticeID = ?", {old}), 0);
        QCOMPARE(count("SELECT count(*) FROM TeachingMoment WHERE PracticeID = ?", {old}), 0);
        QCOMPARE(storedRows(s.PracticeID).size(), 4);
    }

    // Rows loaded below the last time row (after a shorter end time) are no
    // splits: saving and reopening gives the same agenda.
    void rowsBelowTheLastTimeAreNoSplits() {
        // One hour gives four time rows, so the stored rows 6, 7 and 9 lie below the last of them.
        const int id = Fixture::practice(1, Wednesday, QTime(18, 0), QTime(19, 0));
        storeRow(id, 2, 101);
        storeRow(id, 6, 102);
        storeRow(id, 7, 103, true);  // under a row without a time: no split
        storeRow(id, 9, -1);
        Fixture::row("TeachingMoment", {{"RowNo", 9}, {"PracticeID", id}, {"Moment", "Water"}});
        auto s = LoadPracticeSession(1, id);
        QVERIFY(s);
        // The agenda reaches down to the highest stored row number, 9. Rows 5 and 8 are not stored
        // and are filled in empty, so that the others keep their numbers.
        QCOMPARE(times(*s),
                 (QStringList{"6:00 PM", "6:15 PM", "6:30 PM", "6:45 PM", "", "", "", "", ""}));
        const PracticeSession before = *s;
        SavePracticeSession(*s);
        // Row 7 was stored as a split and is written back as 0. Loading had already cleared the
        // flag, and so the session read after the save equals the one read before it.
        QCOMPARE(storedRows(id),
                 (QStringList{"2:101::::0", "6:102::::0", "7:103::::0", "9:-1::::0"}));
        QCOMPARE(*LoadPracticeSession(1, id), before);
    }

    void savesMeetingRows() {
        PracticeSession s = NewPracticeSession(1, Wednesday);
        // A meeting has no time rows. The six empty ones give way to a single blank item.
        SetTeamMeeting(s, true);
        QCOMPARE(s.Rows.size(), 1);
        s.Rows[0].Item = "Welcome";
        // In a meeting row this is the number of the item and not a drill. It is stored as 0, and
        // loading sets it again from the row number: the item in row 3 comes back with 3. A value
        // other than that of an untouched row is also what makes a row count as used.
        s.Rows[0].DrillID = 1;
        s.Rows.append(AgendaRow{});  // an untouched row is not saved
        s.Rows.append(AgendaRow{QTime(), false, 3, "Tournament", "Bus at 7:00\r\nBring water"});
        SavePracticeSession(s);
        // The untouched row 2 leaves a gap, as in a training. A meeting row has no split, and the
        // column is NULL, not 0. The line break inside the notes is kept as it was.
        QCOMPARE(
            storedRows(s.PracticeID),
            (QStringList{"1:0::Welcome::null", "3:0::Tournament:Bus at 7:00\r\nBring water:null"}));
        QCOMPARE(count("SELECT TeamMeeting FROM Practice"), 1);
        const auto loaded = LoadPracticeSession(1, s.PracticeID);
        QVERIFY(loaded);
        QCOMPARE(loaded->Rows.size(), 3);
        QCOMPARE(loaded->Rows[0].DrillID, 1);
        QCOMPARE(loaded->Rows[2].DrillID, 3);
        QCOMPARE(loaded->Rows[2].Description, QString("Bus at 7:00\r\nBring water"));
        // Switching back asks first: the meeting has items.
        QVERIFY(SwitchLayoutClearsAgenda(*loaded));
        PracticeSession fresh = NewPracticeSession(1, Wednesday);
        QVERIFY(SwitchLayoutClearsAgenda(fresh));  // its time rows
        SetTeamMeeting(fresh, true);
        // One blank item is nothing to lose, so no question is needed.
        QVERIFY(!SwitchLayoutClearsAgenda(fresh));
    }

    // A TeamMeeting value other than 0 or 1 is no flag: the session takes the
    // kind of its stored agenda and names the value, and a save keeps every
    // stored row and teaching moment, with the flag written as 0 or 1.
    void teamMeetingOtherThanAFlag_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("meetingRows");  // the agenda holds meeting items, else drills
        QTest::addColumn<bool>("meeting");      // the session as loaded
        QTest::addColumn<QString>("bad");       // BadTeamMeeting
        // Proper flags leave BadTeamMeeting empty. For the other values the same number appears
        // with both kinds of agenda: -1 over drills loads as a training and -1 over items as a
        // meeting, so it is the rows and not the value that decide.
        QTest::newRow("0, drills") << QVariant(0) << false << false << "";
        QTest::newRow("1, meeting items") << QVariant(1) << true << true << "";
        QTest::newRow("-1, drills") << QVariant(-1) << false << false << "-1";
        QTest::newRow("3.5, drills") << QVariant(3.5) << false << false << "3.5";
        QTest::newRow("2, drills") << QVariant(2) << false << false << "2";
        QTest::newRow("-1, meeting items") << QVariant(-1) << true << true << "-1";
        QTest::newRow("3.5, meeting items") << QVariant(3.5) << true << true << "3.5";
        QTest::newRow("text, drills") << QVariant("yes") << false << false << "yes";
        // A NULL flag is reported by the word "empty", since an empty BadTeamMeeting already means
        // that the flag was good.
        QTest::newRow("empty, drills") << QVariant() << false << false << "empty";
    }
    void teamMeetingOtherThanAFlag() {
        QFETCH(QVariant, stored);
        QFETCH(bool, meetingRows);
        QFETCH(bool, meeting);
        QFETCH(QString, bad);
        const int id = Fixture::practice(1, Wednesday);
        Exec("UPDATE Practice SET TeamMeeting = ? WHERE PracticeID = ?", {stored, id});
        if (meetingRows) {
            // Rows 1 and 3 with a gap at 2 load as three rows. TeamSplit is left out and so stays
            // NULL, the way a save writes it for a meeting; with a 0 the comparison of stored rows
            // after the save would fail.
            for (int r : {1, 3})
                Fixture::row("PracticeDrill", {{"RowNo", r},
                                               {"TeamNo", 1},
                                               {"PracticeID", id},
                                               {"DrillID", 0},
                                               {"Coach", ""},
                                               {"AgendaItem", QString("Item %1").arg(r)},
                                               {"AgendaNotes", "Notes"}});
        } else {
            // Six rows fill the six time rows exactly. Drills, a coach and a moment are all
            // present, so something lost in the save shows in one of the two lists.
            storeRow(id, 1, 101, false, "Pat Coach");
            storeRow(id, 2, 102);
            storeRow(id, 3, -1);
            storeRow(id, 4, 101);
            storeRow(id, 5, 102);
            storeRow(id, 6, 103);
            Fixture::row("TeachingMoment", {{"RowNo", 3}, {"PracticeID", id}, {"Moment", "Water"}});
        }
        const QStringList rows = storedRows(id);
        const QStringList moments = storedMoments(id);

        const auto s = LoadPracticeSession(1, id);
        QVERIFY(s);
        QCOMPARE(s->TeamMeeting, meeting);
        QCOMPARE(s->BadTeamMeeting, bad);
        QCOMPARE(s->Rows.size(), meetingRows ? 3 : 6);
        QCOMPARE(s->Rows[0].Item, meetingRows ? QString("Item 1") : QString("Rondo"));
        // The session was loaded as the kind its stored rows are, so a save has nothing to convert
        // and the planner need not ask.
        QCOMPARE(AgendaRowsChangedBySave(*s), 0);
        PracticeSession saved = *s;
        SavePracticeSession(saved);
        QCOMPARE(storedRows(id), rows);
        QCOMPARE(storedMoments(id), moments);
        QCOMPARE(count("SELECT TeamMeeting FROM Practice WHERE PracticeID = ?", {id}),
                 meeting ? 1 : 0);
        // The save wrote 0 or 1, so the value is named once and no longer after that.
        QVERIFY(LoadPracticeSession(1, id)->BadTeamMeeting.isEmpty());
    }

    // What a save in the shown layout would convert of the stored agenda,
    // counted so that the planner can ask first.
    void rowsChangedBySave() {
        // A meeting flag over drill rows and a teaching moment.
        const int id = Fixture::practice(1, Wednesday, QTime(18, 0), QTime(19, 30), true);
        storeRow(id, 1, 101);
        storeRow(id, 2, -1);
        Fixture::row("TeachingMoment", {{"RowNo", 2}, {"PracticeID", id}, {"Moment", "Water"}});
        // A meeting item among drill rows, so that either layout has something to convert and the
        // two counts below differ.
        Fixture::row("PracticeDrill", {{"RowNo", 3},
                                       {"TeamNo", 1},
                                       {"PracticeID", id},
                                       {"DrillID", 0},
                                       {"AgendaItem", "Fees"}});
        auto s = LoadPracticeSession(1, id);
        // The flag here is a proper 1 and is taken at its word, although two of the three rows are
        // drill rows. The kind is worked out from the agenda only when the value is no flag.
        QVERIFY(s && s->TeamMeeting && s->BadTeamMeeting.isEmpty());
        // Shown as a meeting, a save would turn the drill row and the moment into items: 2. Shown
        // as a training, as below, only the item "Fees" would change: 1.
        QCOMPARE(AgendaRowsChangedBySave(*s), 2);
        SetTeamMeeting(*s, false);
        QCOMPARE(AgendaRowsChangedBySave(*s), 1);
        QCOMPARE(AgendaRowsChangedBySave(NewPracticeSession(1, Wednesday)), 0);
        // Another team's rows under the same number are not this session's.
        PracticeSession other = *s;
        other.TeamNo = 2;
        QCOMPARE(AgendaRowsChangedBySave(other), 0);
    }

    // The session is saved for its own team, the one the planner was opened
    // for, and no other.
    void savesItsOwnTeam() {
        PracticeSession s = training();
        SavePracticeSession(s);
        QCOMPARE(count("SELECT count(*) FROM Practice WHERE TeamNo = 1"), 1);
        QCOMPARE(count("SELECT count(*) FROM PracticeDrill WHERE TeamNo = 2"), 0);
        // A practice number alone does not find a session; the team has to match too.
        QVERIFY(!LoadPracticeSession(2, s.PracticeID));
    }

    void deleteRemovesOnlyThatSession() {
        PracticeSession a = training();
        SavePracticeSession(a);
        PracticeSession b = training();
        b.PracticeDate = Wednesday.addDays(1);
        SavePracticeSession(b);
        DeletePracticeSession(1, a.PracticeID);
        // The session, its agenda rows and its moment all have to go, while session b, with the
        // same drills and row numbers, shows that the deletes are limited to one PracticeID.
        QVERIFY(!LoadPracticeSession(1, a.PracticeID));
        QCOMPARE(storedRows(a.PracticeID), QStringList{});
        QCOMPARE(storedMoments(a.PracticeID), QStringList{});
        QCOMPARE(storedRows(b.PracticeID).size(), 4);
        QCOMPARE(storedMoments(b.PracticeID).size(), 1);
        // Another team's key deletes nothing of this team.
        DeletePracticeSession(2, b.PracticeID);
        QCOMPARE(storedRows(b.PracticeID).size(), 4);
        QCOMPARE(storedMoments(b.PracticeID).size(), 1);
        // A session whose row has already gone still loses its agenda.
        Exec("DELETE FROM Practice");
        DeletePracticeSession(1, b.PracticeID);
        QCOMPARE(storedRows(b.PracticeID), QStringList{});
    }

    // ---- failures -------------------------------------------------------------

    void failedSaveKeepsTheOldAgenda_data() { CORVANE_INJECTED_ROWS(); }
    void failedSaveKeepsTheOldAgenda() {
        QFETCH(test::Injected, injected);
        PracticeSession s = training();
        SavePracticeSession(s);
        const PracticeSession saved = s;
        // The session is changed before the save that fails; otherwise the old and the new agenda
        // would be the same and the comparison would prove nothing.
        PlaceDrill(s, 1, 103);
        SplitAgendaRow(s, 1);
        {
            // The failure lasts as long as this object, so the braces end it before the session is
            // loaded again.
            test::InjectedFailure fail(injected, "PracticeDrill", "INSERT");
            QVERIFY_THROWS_EXCEPTION(CvError, SavePracticeSession(s));
        }
        // The agenda of the first save is there whole, with neither the new drill nor the split. A
        // save has to replace the rows in one transaction for this to hold.
        QCOMPARE(*LoadPracticeSession(1, saved.PracticeID), saved);
        QCOMPARE(s.PracticeID, saved.PracticeID);
    }

    void failedFirstSaveAddsNothing() {
        PracticeSession s = training();
        {
            // The moment goes into another table than the session and the drill rows, so the
            // failure reaches past a single table: nothing may be left in Practice or
            // PracticeDrill either.
            test::InjectedFailure fail(test::Injected::Trigger, "TeachingMoment", "INSERT");
            QVERIFY_THROWS_EXCEPTION(CvError, SavePracticeSession(s));
        }
        // The number has to stay 0 after the failure. A session that kept the number of a row that
        // was undone would pass for a saved one, with a key that leads nowhere.
        QCOMPARE(s.PracticeID, 0);
        QCOMPARE(count("SELECT count(*) FROM Practice"), 0);
        QCOMPARE(count("SELECT count(*) FROM PracticeDrill"), 0);
    }

    void failedDeleteKeepsTheSession() {
        PracticeSession s = training();
        SavePracticeSession(s);
        {
            test::InjectedFailure fail(test::Injected::Trigger, "Practice", "DELETE");
            QVERIFY_THROWS_EXCEPTION(CvError, DeletePracticeSession(1, s.PracticeID));
        }
        // A delete is whole or not at all: with the session row refused, its agenda rows and
        // moment are still there.
        QCOMPARE(*LoadPracticeSession(1, s.PracticeID), s);
    }

    // ---- bad input ---------------------------------------------------------------

    void longNotesSurvive() {
        QString notes;
        for (int i = 0; i < 400; ++i) notes += QStringLiteral("Line %1 of the notes.\r\n").arg(i);
        // 400 lines of 22 to 24 characters, line ends included, come to 9490 characters. The check
        // keeps the text long if someone changes the loop.
        QVERIFY(notes.size() > 8000);
        PracticeSession s = NewPracticeSession(1, Wednesday);
        PlaceDrill(s, 1, TeachingMomentID);
        s.Rows[0].Description = notes;
        SavePracticeSession(s);
        QCOMPARE(LoadPracticeSession(1, s.PracticeID)->Rows[0].Description, notes);
        const int h = AgendaRowHeight(notes, 2300, ScreenAgendaFont());
        // The height has to fit a signed 16-bit number. 400 lines pass 32767 once a line is 82
        // twips high, so the height must be capped and must not wrap round to a negative value.
        QVERIFY(h > 0 && h <= 32767);
    }

    void coachTooLongRefused() {
        PracticeSession s = training();
        // A coach name that is too long is refused with an error, not cut short, and the session
        // is not stored in part.
        s.Rows[0].Coach = QString(300, 'x');
        QVERIFY_THROWS_EXCEPTION(CvError, SavePracticeSession(s));
        QCOMPARE(count("SELECT count(*) FROM Practice"), 0);
    }

    // A drill removed from the book keeps its place and number, shows no
    // texts, and is saved again as it was.
    void drillRemovedFromTheBook() {
        PracticeSession s = training();
        SavePracticeSession(s);
        Exec("DELETE FROM DrillBook WHERE DrillID = 102");
        auto loaded = LoadPracticeSession(1, s.PracticeID);
        QVERIFY(loaded);
        QCOMPARE(loaded->Rows[1].DrillID, 102);
        QVERIFY(loaded->Rows[1].Item.isEmpty());
        SavePracticeSession(*loaded);
        QVERIFY(storedRows(s.PracticeID).contains("2:102::::0"));
        // PlaceDrill returns false for a drill that is not in the book, yet the row takes the
        // number all the same. The result says whether the drill was found, not whether the row
        // changed.
        QVERIFY(!PlaceDrill(*loaded, 3, 102));
        QCOMPARE(loaded->Rows[2].DrillID, 102);
    }

    // ---- splits -----------------------------------------------------------------

    // Stored rows 1, 3, 4 (a split of row 3) and 6 (a teaching moment): undoing
    // the split on row 4 leaves rows 1, 3 and 5, the moment's text with it.
    void undoSplitRenumbers() {
        const int id = Fixture::practice(1, Wednesday);
        storeRow(id, 1, 101);
        storeRow(id, 3, 102);
        storeRow(id, 4, 103, true);
        storeRow(id, 6, -1);
        Fixture::row("TeachingMoment", {{"RowNo", 6}, {"PracticeID", id}, {"Moment", "Water"}});
        // A second session with a moment in the same row number 6. It shows that the renumbering
        // is held to one PracticeID, since without that limit this moment would move to 5 as well.
        const int other = Fixture::practice(1, Wednesday.addDays(1));
        storeRow(other, 5, 101);
        Fixture::row("TeachingMoment", {{"RowNo", 6}, {"PracticeID", other}, {"Moment", "Keep"}});

        auto s = LoadPracticeSession(1, id);
        QVERIFY(s);
        QVERIFY(IsSplitRow(*s, 4));
        // True here, where the split was stored and the stored rows had to change;
        // undoUnsavedSplit gets false for one that was never stored. The rows below move up by
        // one, in both tables, so 6 becomes 5.
        QVERIFY(UndoAgendaSplit(*s, 4));
        QCOMPARE(storedRows(id), (QStringList{"1:101::::0", "3:102::::0", "5:-1::::0"}));
        QCOMPARE(storedMoments(id), QStringList{"5:Water"});
        QCOMPARE(storedRows(other), QStringList{"5:101::::0"});
        QCOMPARE(storedMoments(other), QStringList{"6:Keep"});
        QCOMPARE(s->Rows[4].Description, QString("Water"));
        QCOMPARE(times(*s),
                 (QStringList{"6:00 PM", "6:15 PM", "6:30 PM", "6:45 PM", "7:00 PM", "7:15 PM"}));
        // The session in memory has to match what is now stored, or the next save would bring the
        // old numbering back.
        QCOMPARE(*s, *LoadPracticeSession(1, id));
    }

    // A split made and undone without a save in between: the stored agenda
    // comes back, even where the row below holds the same drill.
    void undoUnsavedSplit() {
        PracticeSession s = NewPracticeSession(1, Wednesday);
        PlaceDrill(s, 3, 101);
        // The drill of row 3 again, on purpose. After the split row 4 in memory holds 101, and so
        // does the stored row 4, which is a row of its own. Telling a stored split by its drill
        // number would delete the wrong row.
        PlaceDrill(s, 4, 101);
        PlaceDrill(s, 5, 102);
        SavePracticeSession(s);
        const PracticeSession saved = s;
        SplitAgendaRow(s, 3);
        QCOMPARE(s.Rows.size(), 7);
        QVERIFY(IsSplitRow(s, 4));
        // False: the split existed only in memory, so the stored rows stay as they were and the
        // session goes back to its saved state.
        QVERIFY(!UndoAgendaSplit(s, 4));
        QCOMPARE(s, saved);
        QCOMPARE(storedRows(s.PracticeID), (QStringList{"3:101::::0", "4:101::::0", "5:102::::0"}));
    }

    void undoSplitNeedsASavedSession() {
        PracticeSession s = training();
        const PracticeSession before = s;
        // Row 5 is a real split, so it is the missing practice number that causes the refusal.
        QVERIFY_THROWS_EXCEPTION(CvError, UndoAgendaSplit(s, 5));
        QCOMPARE(s, before);
    }

    // The moment's renumbering fails after the drill rows have moved: all of
    // it is undone.
    void failedUndoKeepsTheAgenda() {
        const int id = Fixture::practice(1, Wednesday);
        storeRow(id, 3, 102);
        storeRow(id, 4, 103, true);
        storeRow(id, 6, -1);
        Fixture::row("TeachingMoment", {{"RowNo", 6}, {"PracticeID", id}, {"Moment", "Water"}});
        auto s = LoadPracticeSession(1, id);
        // Kept to show that the object as well as the database is unchanged. Undoing only the
        // transaction would leave the session in memory one row short of the stored one.
        const PracticeSession before = *s;
        const QStringList rows = storedRows(id);
        {
            test::InjectedFailure fail(test::Injected::Trigger, "TeachingMoment", "UPDATE");
            QVERIFY_THROWS_EXCEPTION(CvError, UndoAgendaSplit(*s, 4));
        }
        QCOMPARE(storedRows(id), rows);
        QCOMPARE(storedMoments(id), QStringList{"6:Water"});
        QCOMPARE(*s, before);
    }

    void splitLastRow() {
        PracticeSession s = NewPracticeSession(1, Wednesday);
        PlaceDrill(s, 6, 103);
        SplitAgendaRow(s, 6);
        QCOMPARE(s.Rows.size(), 7);
        // The split shares 7:15 PM with the row above, so it has a time even though it comes after
        // the last time row of the layout.
        QCOMPARE(s.Rows[6].Time, QTime(19, 15));
        QCOMPARE(s.Rows[6].DrillID, 103);
        SavePracticeSession(s);
        // Until a drill is picked, the new row holds the drill of the row above.
        const auto loaded = LoadPracticeSession(1, s.PracticeID);
        QCOMPARE(loaded->Rows[6].Item, QString("Small Sided"));
        QVERIFY(IsSplitRow(*loaded, 7));
        QCOMPARE(times(*loaded), times(s));
    }

    // ---- copies and recurrence -------------------------------------------------

    void recurrenceWeeks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("weeks");  // -1: refused
        QTest::newRow("2") << "2" << 2;
        QTest::newRow("2.5") << "2.5" << 2;
        // Halves go to the even number: 2.5 gives 2 and 3.5 gives 4. This is the rounding of
        // std::nearbyint in its default mode, not that of qRound.
        QTest::newRow("3.5") << "3.5" << 4;
        // 0 weeks is a valid answer that makes no copies, and differs from a refusal, which
        // returns no value at all.
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("20") << "20" << 20;
        QTest::newRow("abc") << "abc" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("too many") << "5000" << -1;
    }
    void recurrenceWeeks() {
        QFETCH(QString, text);
        QFETCH(int, weeks);
        const auto w = ParseRecurrenceWeeks(text);
        QCOMPARE(w.value_or(-1), weeks);
    }

    void recurrenceDates_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("weeks");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QList<int>>("offsets");
        QTest::newRow("Wednesday, 2 weeks, Monday and Thursday")
            << Wednesday << 2 << QList<int>{1, 4} << QList<int>{5, 8, 12, 15};
        QTest::newRow("Sunday, 1 week, Sunday")
            << QDate(2026, 9, 6) << 1 << QList<int>{0} << QList<int>{7};
        QTest::newRow("Saturday, 1 week, Sunday")
            << QDate(2026, 9, 12) << 1 << QList<int>{0} << QList<int>{1};
        QTest::newRow("0 weeks") << Wednesday << 0 << QList<int>{1, 4} << QList<int>{};
        QTest::newRow("no day") << Wednesday << 3 << QList<int>{} << QList<int>{};
    }
    void recurrenceDates() {
        QFETCH(QDate, day);
        QFETCH(int, weeks);
        QFETCH(QList<int>, ticked);
        QFETCH(QList<int>, offsets);
        std::array<bool, 7> days{};
        for (int d : ticked) days[d] = true;
        QList<int> got;
        for (const QDate& d : RecurrenceDates(day, weeks, days)) got << int(day.daysTo(d));
        QCOMPARE(got, offsets);
    }

    void twentyWeeks() {
        std::array<bool, 7> days{};
        days[1] = days[4] = true;
        const QList<QDate> d = RecurrenceDates(Wednesday, 20, days);
        QCOMPARE(d.size(), 40);
        // The first Thursday is 8 days after the Wednesday, and 19 weeks later makes 8 + 133 =
        // 141, which is 20 * 7 + 1.
        QCOMPARE(Wednesday.daysTo(d.last()), 20 * 7 + 1);
        PracticeSession s = training();
        SavePracticeSession(s);
        QCOMPARE(RepeatPracticeSession(1, s.PracticeID, s.PracticeDate, 0, days).copies.size(), 0);
        const RecurrenceResult r = RepeatPracticeSession(1, s.PracticeID, s.PracticeDate, 20, days);
        QCOMPARE(r.copies.size(), 40);
        // The 40 copies and the session they were made from. Each has four agenda rows and one
        // moment, so the totals below are 41 times those of a single session.
        QCOMPARE(count("SELECT count(*) FROM Practice WHERE TeamNo = 1"), 41);
        QCOMPARE(count("SELECT count(*) FROM PracticeDrill"), 41 * 4);
        QCOMPARE(count("SELECT count(*) FROM TeachingMoment"), 41);
    }

    // Every copy carries the header and the agenda, split and moment included.
    void repeatCopiesTheStoredSession() {
        PracticeSession s = training();
        // Times unlike those of a new session, so that a copy filled with default values could not
        // pass.
        s.StartTime = QTime(17, 45);
        s.TimeSegment = 20;
        SavePracticeSession(s);
        std::array<bool, 7> days{};
        days[1] = days[4] = true;
        const RecurrenceResult r = RepeatPracticeSession(1, s.PracticeID, s.PracticeDate, 2, days);
        QCOMPARE(r.failed, 0);
        QCOMPARE(r.copies.size(), 4);
        const QList<int> offsets{5, 8, 12, 15};
        for (int i = 0; i < 4; ++i) {
            const auto c = LoadPracticeSession(1, r.copies[i]);
            QVERIFY(c);
            QCOMPARE(c->PracticeDate, Wednesday.addDays(offsets[i]));
            // Read from the database and not taken from s: setting StartTime and TimeSegment
            // directly did not lay the rows of s out again, so its row times are still those of
            // the old start. Number and date are the only things a copy may have of its own.
            PracticeSession expected = *LoadPracticeSession(1, s.PracticeID);
            expected.PracticeID = c->PracticeID;
            expected.PracticeDate = c->PracticeDate;
            QCOMPARE(*c, expected);
            QCOMPARE(storedMoments(c->PracticeID), storedMoments(s.PracticeID));
        }
        // A session that has not been saved has nothing stored to copy, so number 0 is an error
        // and not an empty result.
        QVERIFY_THROWS_EXCEPTION(CvError, RepeatPracticeSession(1, 0, s.PracticeDate, 2, days));
    }

    // A recurrence run twice makes nothing twice: a day that has a session
    // of the team at the session's start time (in any stored form) gets no
    // second one; a session at another time does not count.
    void repeatMakesNoSessionTwice() {
        PracticeSession s = training();
        SavePracticeSession(s);
        std::array<bool, 7> days{};
        days[1] = days[4] = true;
        // Monday 14 September: the team's session in the older form; Thursday
        // 17 September: a session at 5:00 PM; Monday 21: another team's.
        Fixture::row("Practice", {{"TeamNo", 1},
                                  {"PracticeDate", "2026-09-14"},
                                  {"StartTime", "18:00:00"},
                                  {"EndTime", "19:00:00"},
                                  {"TimeSegment", 15},
                                  {"TeamMeeting", 0}});
        Fixture::practice(1, QDate(2026, 9, 17), QTime(17, 0), QTime(18, 0));
        Fixture::practice(2, QDate(2026, 9, 21));
        const int before = count("SELECT count(*) FROM Practice");
        const RecurrenceResult first = RepeatPracticeSession(1, s.PracticeID, Wednesday, 2, days);
        // The dates are the 14th, 17th, 21st and 24th. Only the 14th has this team's session at
        // 6:00 PM, and its different end time does not matter. The 5:00 PM session and the other
        // team's do not count, so three copies are made and one day is skipped.
        QCOMPARE(first.copies.size(), 3);
        QCOMPARE(first.skipped, QList<QDate>{QDate(2026, 9, 14)});
        const RecurrenceResult second = RepeatPracticeSession(1, s.PracticeID, Wednesday, 2, days);
        // The copies of the first run now count as sessions themselves, so the second run skips
        // all four days.
        QCOMPARE(second.copies.size(), 0);
        QCOMPARE(second.skipped.size(), 4);
        QCOMPARE(count("SELECT count(*) FROM Practice"), before + 3);
        QCOMPARE(count("SELECT count(*) FROM Practice WHERE TeamNo = 1 AND PracticeDate = "
                       "'2026-09-17'"),
                 2);
        // The date is shown in the user's short format, so the expected text is built with the
        // same QLocale and the test does not depend on the machine's region.
        QCOMPARE(RecurrenceResultText(first),
                 QString("3 sessions were made.\n\nThis day already had the session at its "
                         "time, so it got no second one: %1.")
                     .arg(QLocale().toString(QDate(2026, 9, 14), QLocale::ShortFormat)));
        RecurrenceResult one;
        // Filled in by hand to check the singular wording without storing sessions; only the
        // number of copies matters to the text.
        one.copies = {7};
        QCOMPARE(RecurrenceResultText(one), QString("1 session was made."));
        QCOMPARE(RecurrenceResultText(RecurrenceResult{}), QString("No session was made."));
    }

    void copyOfAMeetingStaysAMeeting() {
        PracticeSession s = NewPracticeSession(1, Wednesday);
        SetTeamMeeting(s, true);
        s.Rows[0] = AgendaRow{QTime(), false, 1, "Fees", "Due Friday"};
        SavePracticeSession(s);
        const qint32 id = CopyPracticeSession(1, s.PracticeID, Wednesday.addDays(7));
        const auto c = LoadPracticeSession(1, id);
        QVERIFY(c && c->TeamMeeting);
        // The items keep their texts and notes, and also their item numbers, which are not stored
        // but set again from the row number.
        QCOMPARE(c->Rows, s.Rows);
        QCOMPARE(CopyPracticeSession(2, s.PracticeID, Wednesday), 0);  // another team's key
    }

    // A copy that fails leaves nothing of itself; the others are made.
    void failedCopyLeavesNothing() {
        PracticeSession s = training();
        SavePracticeSession(s);
        std::array<bool, 7> days{};
        days[1] = true;
        RecurrenceResult r;
        {
            test::InjectedFailure fail(test::Injected::Trigger, "TeachingMoment", "INSERT");
            // The error of a copy does not leave RepeatPracticeSession. It is reported, counted in
            // failed, and the next date is tried: two Mondays give two failures and two messages.
            r = RepeatPracticeSession(1, s.PracticeID, s.PracticeDate, 2, days);
        }
        QCOMPARE(r.failed, 2);
        QCOMPARE(r.copies.size(), 0);
        QCOMPARE(count("SELECT count(*) FROM Practice"), 1);
        // The drill rows still belong to one session, so neither failed copy left rows behind
        // under a number of its own.
        QCOMPARE(count("SELECT count(DISTINCT PracticeID) FROM PracticeDrill"), 1);
        QCOMPARE(prompts->asked.size(), 2);
        QVERIFY(prompts->lastText().contains("CopyPracticeSession"));
    }

    // ---- text measuring ------------------------------------------------------------

    void countLines_data() {
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<double>("maxLen");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty") << QList<double>{0} << 2300.0 << 1;
        // A line of no width adds nothing, however many there are, but the sum is at least 1, so
        // that an empty text still takes up one line.
        QTest::newRow("empty lines") << QList<double>{0, 0, 0} << 2300.0 << 1;
        QTest::newRow("two short lines") << QList<double>{500, 800} << 2300.0 << 2;
        QTest::newRow("exactly as wide") << QList<double>{2300} << 2300.0 << 1;
        // Each width is divided by the column width and rounded up: 2300 fits on one line, 2301
        // needs two.
        QTest::newRow("a twip wider") << QList<double>{2301} << 2300.0 << 2;
        // 6900 / 2300 is exactly 3 lines, and the short line adds one more.
        QTest::newRow("three widths") << QList<double>{6900, 100} << 2300.0 << 4;
        // A column less than a twip wide counts as hidden and gives 0 lines, the one case that
        // falls below the minimum of 1.
        QTest::newRow("hidden column") << QList<double>{500} << 0.4 << 0;
    }
    void countLines() {
        QFETCH(QList<double>, widths);
        QFETCH(double, maxLen);
        QFETCH(int, lines);
        QCOMPARE(int(CountLinesOfWidths(widths, maxLen)), lines);
    }

    void countLinesInAFont() {
        const AgendaFont f = ScreenAgendaFont();
        QCOMPARE(CountLines("", 2300, f), qint16(1));
        QCOMPARE(CountLines("Pass\r\nMove", 2300, f), qint16(2));
        QCOMPARE(CountLines("Pass\nMove\nShoot", 2300, f), qint16(3));
        // One word without spaces, so there is no place to break it. The count comes from the
        // total width alone, and the expected value is measured with the same font, so it holds
        // for whatever font the machine has.
        const QString longLine(200, 'w');
        const double w = f.widthTwips(longLine);
        QVERIFY(w > 2300);
        QCOMPARE(int(CountLines(longLine, 2300, f)), int(std::ceil(w / 2300)));
        // Each line takes the height of the font plus 20 twips, and the product is rounded once at
        // the end, not line by line.
        const double h = f.textHeightTwips() + 20;
        QCOMPARE(AgendaRowHeight("a\r\nb", 2300, f), int(std::nearbyint(h * 2)));
        // A column of no width gives a height of 0, not that of one line, so hidden text does not
        // make a row taller.
        QCOMPARE(AgendaRowHeight("a", 0, f), 0);
    }
};

// Makes the application object that the font measuring needs before a test runs. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPracticeSession)
#include "tst_practicesession.moc"
