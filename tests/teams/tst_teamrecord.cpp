// The team record without any window: its stored text forms, the checks of
// both presentations, load and save, numbering, copy and delete.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "fixture.h"
#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/notesfolder.h"
#include "scriptedprompts.h"
#include "teams/money.h"
#include "teams/teamrecord.h"
#include "testenv.h"

using namespace corvane;

namespace {

// The table name is spliced into the text because SQL cannot bind an identifier, while the team
// number is bound. It works only for tables with a TeamNo column, and count(*) gives one row even
// when nothing matches, so the result of next() is not checked.
int count(const QString& table, int teamNo) {
    QSqlQuery q =
        Exec(QStringLiteral("SELECT count(*) FROM [%1] WHERE TeamNo = ?").arg(table), {teamNo});
    q.next();
    return q.value(0).toInt();
}

// Reads one stored column of one team directly, so a test can check what a save wrote without
// going through LoadTeamRecord.
QVariant field(int teamNo, const QString& column) {
    return GetDBValue("Teams", {{"TeamNo", teamNo}}, column);
}

// A record that passes every check.
TeamRecord fullRecord(qint16 teamNo) {
    // Whatever is not set below keeps the value of a new record, such as the points 2, 1 and 0.
    // Tests of empty boxes rely on the second and third coach, the address, the e-mail and the
    // alternate color staying empty here.
    TeamRecord r = NewTeamRecord();
    r.teamNo = teamNo;
    r.league = "County League";
    r.teamName = "Hawks";
    r.clubName = "Riverside SC";
    r.season = "Fall 2026";
    r.ageDivision = "U10";
    r.sex = "B";
    // Numbers are held as the text of their boxes and become numbers only when saved, so a test
    // can put "four" or "abc" here.
    r.periods = "4";
    r.numberOfPlayers = "11";
    r.minQtrReq = "2";
    r.minutes = "15";
    r.jerseyColor = "Red";
    r.shortsColor = "Black";
    r.coaches[0].name = "Pat Coach";
    r.coaches[0].phone = "555-0101";
    return r;
}

// One row of each team-owned table for a team.
void childRows(int t) {
    // The delete tests expect a count of exactly 1 in each team-owned table, so a second row in
    // one of them would break those tests. The Teams row is not made here; callers add it first
    // with Fixture::team.
    test::Fixture::player(t, 1, "Smith", "John");
    test::Fixture::opponent(t, 1, "Lions");
    test::Fixture::game(t, 1, 1, QDate(2026, 9, 5));
    test::Fixture::stat(t, 1, 1);
    test::Fixture::tournament(t, 1, "Cup", 2, QDate(2026, 10, 1));
    test::Fixture::row("GameNotes", {{"TeamNo", t}, {"GameNo", 1}, {"Notes", "n"}});
    test::Fixture::row("GameSetup", {{"TeamNo", t}, {"GameNo", 1}, {"PlayerNo", 1}, {"QtrNo", 1}});
    test::Fixture::row("PlayerNotes",
                       {{"TeamNo", t}, {"PlayerNo", 1}, {"NoteID", 1}, {"Note", "x"}});
    // No PracticeID is given here. The teaching moment below looks the number up by team, so this
    // row has to exist before that insert or no moment would be added.
    test::Fixture::row("Practice", {{"TeamNo", t}, {"PracticeDate", QDate(2026, 9, 1)}});
    test::Fixture::row("PracticeDrill", {{"TeamNo", t}, {"PracticeID", 1}, {"RowNo", 1}});
    // A teaching moment belongs to its session by the session's number alone.
    Exec(
        "INSERT INTO TeachingMoment (RowNo, PracticeID, Moment) SELECT 2, PracticeID, 'look up' "
        "FROM Practice WHERE TeamNo = ?",
        {t});
    test::Fixture::row("TeamNotes", {{"TeamNo", t}, {"Subject", "s"}});
    test::Fixture::row("Tournament", {{"TeamNo", t}, {"TournamentNo", 1}, {"Round", 1}});
}

// The team of each teaching moment left, "-" for one whose session is gone.
QStringList moments() {
    // The left joins keep a moment whose session or team row no longer exists and show it as "-".
    // A delete that forgot the moments of team 1 would thus give "-" beside "Twos" instead of
    // hiding the leftover. Sorting by the shown text makes the list comparable as a whole.
    QStringList teams;
    QSqlQuery q = Exec(
        "SELECT coalesce(t.TeamName, '-') FROM TeachingMoment m LEFT JOIN Practice p "
        "ON p.PracticeID = m.PracticeID LEFT JOIN Teams t ON t.TeamNo = p.TeamNo ORDER BY 1");
    while (q.next()) teams << q.value(0).toString();
    return teams;
}

}  // namespace

// Qt Test runs each private slot as a test, feeding it the rows of the slot with the same name
// plus _data where there is one. init and cleanup run around every test and every data row, so
// each starts with a new TestDatabase and can reuse the same team numbers.
class TstTeamRecord : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        // The expected texts, such as "6:00:00 PM" and "$1,250.50", are in the US form, so the
        // default locale is fixed rather than taken from the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        db = std::make_unique<test::TestDatabase>();
    }
    // Qt Test calls this after a failed test too, so the database object does not live on into the
    // next test.
    void cleanup() { db.reset(); }

    void agePresets_data() {
        QTest::addColumn<QString>("age");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("values");  // periods, players, min periods, minutes
        QTest::addColumn<QDate>("cutOff");
        // The cut-off is 1 August of the year, less the age, less one: 2004 - 10 - 1 = 1993. The
        // other rows follow the same sum, for example U5 in 2026 gives 2026 - 5 - 1 = 2020.
        QTest::newRow("U10 in 2004")
            << "U10" << 2004 << QStringList{"4", "11", "2", "15"} << QDate(1993, 8, 1);
        QTest::newRow("U5") << "U5" << 2026 << QStringList{"4", "7", "2", "8"} << QDate(2020, 8, 1);
        QTest::newRow("U6") << "U6" << 2026 << QStringList{"4", "7", "2", "8"} << QDate(2019, 8, 1);
        // The rows sit near the steps between the presets: 7 players and 8 minutes for U5 and U6,
        // then 11 players with 10 minutes at U7 and U9, 15 at U10 and U11, and 20 at U12 and U20.
        QTest::newRow("U7") << "U7" << 2026 << QStringList{"4", "11", "2", "10"}
                            << QDate(2018, 8, 1);
        QTest::newRow("U9") << "U9" << 2026 << QStringList{"4", "11", "2", "10"}
                            << QDate(2016, 8, 1);
        QTest::newRow("U11") << "U11" << 2026 << QStringList{"4", "11", "2", "15"}
                             << QDate(2014, 8, 1);
        QTest::newRow("U12") << "U12" << 2026 << QStringList{"4", "11", "2", "20"}
                             << QDate(2013, 8, 1);
        QTest::newRow("U20") << "U20" << 2026 << QStringList{"4", "11", "2", "20"}
                             << QDate(2005, 8, 1);
    }
    void agePresets() {
        QFETCH(QString, age);
        QFETCH(int, year);
        QFETCH(QStringList, values);
        QFETCH(QDate, cutOff);
        const auto p = AgePresetFor(age, year);
        // This has to come before p is dereferenced: on failure QVERIFY leaves the function, so an
        // empty result is never read.
        QVERIFY(p);
        // The outer parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        QCOMPARE((QStringList{p->periods, p->numberOfPlayers, p->minQtrReq, p->minutes}), values);
        QCOMPARE(p->cutOff, cutOff);
        // A text that is not a known division gives no preset at all, rather than a default one.
        QVERIFY(!AgePresetFor("Under ten", 2026));
        // U5 to U20 with both ends included makes 20 - 5 + 1 = 16 entries.
        QCOMPARE(AgeDivisionList().size(), 16);
        QCOMPARE(AgeDivisionList().first(), QString("U5"));
        QCOMPARE(AgeDivisionList().last(), QString("U20"));
    }

    void practiceSchedule_data() {
        QTest::addColumn<QList<int>>("ticked");  // days with 0 = Monday; start, end per day
        QTest::addColumn<QList<QTime>>("times");
        QTest::addColumn<QString>("text");
        // The stored form has one group for each day from Monday to Friday, parted by semicolons,
        // and an unticked day is written "0,0".
        QTest::newRow("none") << QList<int>{} << QList<QTime>{} << "0,0;0,0;0,0;0,0;0,0";
        QTest::newRow("Tuesday and Thursday")
            << QList<int>{1, 3}
            << QList<QTime>{QTime(18, 0), QTime(19, 30), QTime(17, 30), QTime(19, 0)}
            << "0,0;1,6:00:00 PM-7:30:00 PM;0,0;1,5:30:00 PM-7:00:00 PM;0,0";
        // Covers the hour forms: no leading zero in 9:05, noon as 12:00:00 PM, and 13:15 as
        // 1:15:00 PM.
        QTest::newRow("Monday morning and Friday noon")
            << QList<int>{0, 4}
            << QList<QTime>{QTime(9, 5), QTime(10, 0), QTime(12, 0), QTime(13, 15)}
            << "1,9:05:00 AM-10:00:00 AM;0,0;0,0;0,0;1,12:00:00 PM-1:15:00 PM";
    }
    void practiceSchedule() {
        QFETCH(QList<int>, ticked);
        QFETCH(QList<QTime>, times);
        QFETCH(QString, text);
        std::array<PracticeDay, PracticeDays> days{};
        // The times lie flat, two for each ticked day in the order of the ticks. With ticks 1 and
        // 3, i = 1 fills day 3 from times[2] and times[3], which is 17:30 to 19:00.
        for (int i = 0; i < ticked.size(); ++i)
            days[ticked[i]] = {true, times[2 * i], times[2 * i + 1]};
        QCOMPARE(PracticeScheduleText(days), text);
        // Reading the text back has to restore the ticks and times, so a change to the written
        // form needs the same change in the parser.
        const auto back = ParsePracticeSchedule(text);
        for (int d = 0; d < PracticeDays; ++d) {
            QCOMPARE(back[d].ticked, days[d].ticked);
            // Only ticked days are compared by time, because "0,0" carries no times and whatever
            // an unticked day held is lost in the text.
            if (days[d].ticked) {
                QCOMPARE(back[d].start, days[d].start);
                QCOMPARE(back[d].end, days[d].end);
            }
        }
    }

    void practiceScheduleReadsLeniently() {
        // empty, short, garbled: the days stay unticked from 6:00 PM to 7:30 PM
        for (const QString& text : {QString(), QString("1,6:00:00 PM"), QString("x,y;1;;")}) {
            // Parsing has to give five usable days whatever the column holds. "1,6:00:00 PM"
            // begins with a tick and a valid start but has no end, so the tick and the start are
            // both dropped instead of leaving a half-filled day.
            const auto days = ParsePracticeSchedule(text);
            for (const PracticeDay& d : days) {
                QVERIFY(!d.ticked);
                QCOMPARE(d.start, QTime(18, 0));
                QCOMPARE(d.end, QTime(19, 30));
            }
        }
        // The counterpart to the garbled texts: a complete Monday group is accepted, and its tick
        // does not spill over to Tuesday.
        const auto monday = ParsePracticeSchedule("1,6:00:00 PM-7:30:00 PM;0,0;0,0;0,0;0,0");
        QVERIFY(monday[0].ticked);
        QVERIFY(!monday[1].ticked);
        // A time without seconds is read as well, although the schedule text is written with them.
        QCOMPARE(ParsePracticeTime("6:00 PM"), std::optional<QTime>(QTime(18, 0)));
    }

    void pointValueAndCaption() {
        // The order is win, tie, loss, the same as the indexes 0, 1 and 2 of points.
        QCOMPARE(PointValueText(NewTeamRecord().points), QString("2;1;0"));
        QCOMPARE(PointValueText({"3", "1", "0"}), QString("3;1;0"));
        QCOMPARE(TeamCaption("Hawks", "U10", "B", "Fall 2003"), QString("Hawks (U10B-Fall 2003)"));
        // The parts are joined without regard to empty ones, so with no age, sex or season only
        // the dash between them and the parentheses remain.
        QCOMPARE(TeamCaption("Hawks", "", "", ""), QString("Hawks (-)"));
    }

    void editorRequiredFields_data() {
        QTest::addColumn<QString>("cleared");  // fields emptied, comma separated
        QTest::addColumn<QString>("named");
        QTest::newRow("team name") << "teamName"
                                   << "Team Name:";
        // With several boxes empty only one is named, the first in the order of the check: the
        // team name comes before the season, and the next row shows the season before the periods.
        QTest::newRow("name, season and periods") << "teamName,season,periods"
                                                  << "Team Name:";
        QTest::newRow("season") << "season,periods"
                                << "Season:";
        QTest::newRow("age") << "ageDivision"
                             << "Age:";
        QTest::newRow("players") << "numberOfPlayers"
                                 << "Players on the field:";
        QTest::newRow("jersey") << "jerseyColor"
                                << "Jersey:";
        QTest::newRow("shorts") << "shortsColor"
                                << "Shorts:";
        QTest::newRow("head coach") << "coach"
                                    << "Name:";
        QTest::newRow("head coach phone") << "phone"
                                          << "Phone:";
        QTest::newRow("periods") << "periods"
                                 << "Periods/Game:";
        // The editor does not ask for these three, but the wizard does: an empty league, club name
        // or minutes box is a problem on its pages.
        QTest::newRow("league is not required") << "league,clubName,minutes"
                                                << "";
    }
    void editorRequiredFields() {
        QFETCH(QString, cleared);
        QFETCH(QString, named);
        TeamRecord r = fullRecord(1);
        // Each word names a box to empty, and a word without a matching line below would leave the
        // record complete. A new row with a new word therefore needs its own line here.
        for (const QString& f : cleared.split(',')) {
            if (f == "teamName") r.teamName.clear();
            if (f == "season") r.season.clear();
            if (f == "periods") r.periods.clear();
            if (f == "ageDivision") r.ageDivision.clear();
            if (f == "numberOfPlayers") r.numberOfPlayers.clear();
            if (f == "jerseyColor") r.jerseyColor.clear();
            if (f == "shortsColor") r.shortsColor.clear();
            if (f == "coach") r.coaches[0].name.clear();
            if (f == "phone") r.coaches[0].phone.clear();
            if (f == "league") r.league.clear();
            if (f == "clubName") r.clubName.clear();
            if (f == "minutes") r.minutes.clear();
        }
        // No missing field comes back as an empty optional, which value_or turns into the empty
        // text that the "not required" row expects.
        const auto missing = EditorMissingField(r);
        QCOMPARE(missing.value_or(QString()), named);
        // The guard is needed because *missing may be read only when a field was reported.
        if (!named.isEmpty())
            QCOMPARE(EditorMissingText(*missing), "Critical data is missing for: " + named);
        r = fullRecord(1);
        r.teamName = " ";  // blanks are content
        QVERIFY(!EditorMissingField(r));
    }

    void wizardPageChecks_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("cleared");
        QTest::addColumn<QString>("message");
        // Pages are numbered from 0, and each row checks one page on its own. The wording is
        // compared to the letter and is not uniform: most messages on the first two pages have the
        // label and a colon in the middle, the sex message has neither, and the later pages put
        // the label last.
        QTest::newRow("league") << 0 << "league"
                                << "Critical data for League: is missing.";
        QTest::newRow("club") << 0 << "clubName"
                              << "Critical data for Club Name: is missing.";
        QTest::newRow("season") << 1 << "season"
                                << "Critical data for Season/Session: is missing.";
        QTest::newRow("sex") << 1 << "sex"
                             << "Critical Data for Sex is missing.";
        QTest::newRow("players") << 1 << "numberOfPlayers"
                                 << "Critical data for Players on the field: is missing.";
        QTest::newRow("minutes") << 1 << "minutes"
                                 << "Critical data for Minutes/Period: is missing.";
        // An empty jersey color raises nothing on page 2, though the editor refuses the same
        // record.
        QTest::newRow("tracking has none") << 2 << "jerseyColor"
                                           << "";
        QTest::newRow("coach phone") << 3 << "phone"
                                     << "Critical data is missing for: Phone:";
        // Here the word fills a box instead of emptying one: a second coach gets a name and no
        // phone. Only the head coach has to have a phone number.
        QTest::newRow("assistant without phone") << 3 << "assistant"
                                                 << "";
        QTest::newRow("practice has none") << 4 << ""
                                           << "";
        QTest::newRow("tie") << 5 << "tie"
                             << "Critical data is missing for: Tie =";
    }
    void wizardPageChecks() {
        QFETCH(int, page);
        QFETCH(QString, cleared);
        QFETCH(QString, message);
        TeamRecord r = fullRecord(1);
        if (cleared == "league") r.league.clear();
        if (cleared == "clubName") r.clubName.clear();
        if (cleared == "season") r.season.clear();
        if (cleared == "sex") r.sex.clear();
        if (cleared == "numberOfPlayers") r.numberOfPlayers.clear();
        if (cleared == "minutes") r.minutes.clear();
        if (cleared == "jerseyColor") r.jerseyColor.clear();
        if (cleared == "phone") r.coaches[0].phone.clear();
        if (cleared == "assistant") r.coaches[1].name = "Sam Helper";
        if (cleared == "tie") r.points[1].clear();
        QCOMPARE(WizardPageProblem(page, r).value_or(QString()), message);
        // This text does not depend on the row. Its sentences are parted by a carriage return
        // alone, not by a line feed, and the comparison would fail on either a line feed or a
        // space.
        QCOMPARE(
            WizardPageIncompleteText("General Information"),
            QString("Some required fields in the General Information section has not been "
                    "completed.\rCheck the information to the left and fill in the missing "
                    "data.\rYou will be able to change this information from within Corvane."));
    }

    void gameDataBounds_data() {
        QTest::addColumn<QString>("periods");
        QTest::addColumn<QString>("players");
        QTest::addColumn<QString>("message");
        // Both limits belong to the range: 4 periods with 11 players and 1 with 1 pass, while 5, 0
        // and 12 lie just outside.
        QTest::newRow("largest") << "4"
                                 << "11"
                                 << "";
        QTest::newRow("smallest") << "1"
                                  << "1"
                                  << "";
        QTest::newRow("five periods") << "5"
                                      << "11"
                                      << "Periods/Game: must be a whole number from 1 to 4.";
        QTest::newRow("no periods") << "0"
                                    << "7"
                                    << "Periods/Game: must be a whole number from 1 to 4.";
        QTest::newRow("twelve players")
            << "2"
            << "12"
            << "Players on the field: must be a whole number from 1 to 11.";
        // Text that is not a number gets the same message as a number out of range.
        QTest::newRow("words") << "four"
                               << "7"
                               << "Periods/Game: must be a whole number from 1 to 4.";
    }
    void gameDataBounds() {
        QFETCH(QString, periods);
        QFETCH(QString, players);
        QFETCH(QString, message);
        TeamRecord r = fullRecord(1);
        // The rest of the record is valid, so a message can come only from these two boxes.
        r.periods = periods;
        r.numberOfPlayers = players;
        QCOMPARE(GameDataProblem(TeamForm::Editor, r).value_or(QString()), message);
    }

    // Minutes and the win, tie and loss points: whole numbers in range only;
    // "3;9" in the win box must never become three stored values.
    void minutesAndPoints_data() {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<QString>("message");
        QTest::newRow("usual") << "25" << QStringList{"3", "1", "0"} << "";
        // The highest allowed minutes and win points together with the lowest allowed tie and loss
        // points, all accepted.
        QTest::newRow("edges") << "60" << QStringList{"20", "0", "0"} << "";
        QTest::newRow("negative minutes") << "-5" << QStringList{"2", "1", "0"}
                                          << "Minutes/Period: must be a whole number from 1 to 60.";
        QTest::newRow("no minutes") << "0" << QStringList{"2", "1", "0"}
                                    << "Minutes/Period: must be a whole number from 1 to 60.";
        // The points are stored joined by semicolons, so this would be written as "3;9;1;0" and
        // put the 9 in the place of the tie points.
        QTest::newRow("separator in win") << "25" << QStringList{"3;9", "1", "0"}
                                          << "Win points: must be a whole number from 0 to 20.";
        QTest::newRow("letters in tie") << "25" << QStringList{"2", "abc", "0"}
                                        << "Tie points: must be a whole number from 0 to 20.";
        QTest::newRow("negative loss") << "25" << QStringList{"2", "1", "-1"}
                                       << "Loss points: must be a whole number from 0 to 20.";
        QTest::newRow("fraction") << "25" << QStringList{"2.5", "1", "0"}
                                  << "Win points: must be a whole number from 0 to 20.";
        // One above the limit of 20 that the "edges" row still accepts.
        QTest::newRow("too many") << "25" << QStringList{"21", "1", "0"}
                                  << "Win points: must be a whole number from 0 to 20.";
    }
    void minutesAndPoints() {
        QFETCH(QString, minutes);
        QFETCH(QStringList, points);
        QFETCH(QString, message);
        TeamRecord r = fullRecord(1);
        r.minutes = minutes;
        for (int i = 0; i < 3; ++i) r.points[i] = points[i];
        QCOMPARE(GameDataProblem(TeamForm::Editor, r).value_or(QString()), message);
        // For the wizard only the presence of a problem is compared, not its wording, so both
        // forms have to refuse the same values.
        QCOMPARE(GameDataProblem(TeamForm::Wizard, r).has_value(), !message.isEmpty());
    }

    // Line breaks pasted into a single-line box are not stored.
    void lineBreaksRemovedBeforeSaving_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The break is dropped and nothing is put in its place, so the two halves of the address
        // join up again without a space.
        QTest::newRow("CR LF inside") << "coach@\r\nexample.com"
                                      << "coach@example.com";
        QTest::newRow("LF at the end") << "coach@example.com\n"
                                       << "coach@example.com";
        QTest::newRow("CR alone") << "coach\r@example.com"
                                  << "coach@example.com";
        // U+2028 also breaks a line, although it is neither CR nor LF. The first part is made a
        // QString so that + joins text and character.
        QTest::newRow("line separator") << QString("coach@ex") + QChar(0x2028) + "ample.com"
                                        << "coach@example.com";
        QTest::newRow("none") << "coach@example.com"
                              << "coach@example.com";
    }
    void lineBreaksRemovedBeforeSaving() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TeamRecord r = fullRecord(4);
        r.coaches[0].email = typed;
        r.emailSendTo = typed;
        // The name is broken the same way in every row, so the cleaning is checked on three
        // columns, not just on the e-mail boxes.
        r.teamName = "Hawks\r\n";
        SaveTeamRecord(TeamForm::Editor, r);
        // The columns are read directly, because a check through LoadTeamRecord could not tell
        // cleaning on save from cleaning on load.
        QCOMPARE(GetDBValue("Teams", {{"TeamNo", 4}}, "TeamCoach1Email").toString(), stored);
        QCOMPARE(GetDBValue("Teams", {{"TeamNo", 4}}, "EmailSendTo").toString(), stored);
        QCOMPARE(GetDBValue("Teams", {{"TeamNo", 4}}, "TeamName").toString(), QString("Hawks"));
    }

    void genTeamNo() {
        // Collects the questions put to the user. The empty list at the end shows that a number
        // was chosen without asking anything.
        ScopedScriptedPrompts p;
        QCOMPARE(GenTeamNo(), qint16(1));
        test::Fixture::team(1, "A");
        test::Fixture::team(2, "B");
        test::Fixture::team(7, "C");
        // The new number is one above the highest, 7 + 1 = 8. The gap from 3 to 6 is not filled.
        QCOMPARE(GenTeamNo(), qint16(8));
        QVERIFY(p.asked.isEmpty());
    }

    void saveAndLoadKeepEveryCharacter() {
        // Accents, an apostrophe, double quotes and semicolons would each show up a value that was
        // pasted into the SQL text or changed its encoding on the way.
        const QString name = QString::fromUtf8("Zoë O'Brien-Núñez; \"Hawks\"; DROP");
        TeamRecord r = fullRecord(5);
        r.teamName = name;
        r.coaches[2].email = "coach3@example.org";
        r.practice[1] = {true, QTime(18, 0), QTime(19, 30)};
        r.practice[3] = {true, QTime(17, 30), QTime(19, 0)};
        r.manageFees = true;
        // The amount is typed with the currency sign and a thousands comma, stored as the plain
        // number 1250.5, and formatted again to the same text on loading.
        r.teamAmount = "$1,250.50";
        r.visible = true;
        SaveTeamRecord(TeamForm::Editor, r);
        QCOMPARE(count("Teams", 5), 1);
        QCOMPARE(field(5, "TeamName").toString(), name);
        QCOMPARE(field(5, "TeamPracticeSchedule").toString(),
                 QString("0,0;1,6:00:00 PM-7:30:00 PM;0,0;1,5:30:00 PM-7:00:00 PM;0,0"));
        QCOMPARE(field(5, "PointValue").toString(), QString("2;1;0"));
        QCOMPARE(field(5, "TeamAmount").toDouble(), 1250.5);
        // The captains are not part of what the form edits; the first save gives the new row an
        // empty text for them.
        QCOMPARE(field(5, "SeasonCaptains").toString(), QString(""));
        QCOMPARE(TeamListEntries().first().caption, name + " (U10B-Fall 2026)");

        const TeamRecord back = LoadTeamRecord(5);
        QCOMPARE(back.teamName, name);
        QCOMPARE(back.teamAmount, QString("$1,250.50"));
        QCOMPARE(back.coaches[2].email, QString("coach3@example.org"));
        QVERIFY(back.practice[1].ticked && back.practice[3].ticked && !back.practice[0].ticked);
        QCOMPARE(back.practice[3].start, QTime(17, 30));
        QCOMPARE(back.trackCaptain, std::optional<int>(0));
        QVERIFY(back.visible && back.manageFees);

        // a second save changes the same row and keeps the season captains
        PutDBData("Teams", {{"TeamNo", 5}}, "SeasonCaptains", "4;11;7");
        // An empty amount is accepted and stored as 0, unlike "abc", which makes the save fail.
        r.teamAmount.clear();
        r.periods = "2";
        SaveTeamRecord(TeamForm::Editor, r);
        QCOMPARE(count("Teams", 5), 1);
        // The first save wrote an empty text here, but a save over an existing row has to leave
        // the column alone, or each edit of the team would wipe its captains.
        QCOMPARE(field(5, "SeasonCaptains").toString(), QString("4;11;7"));
        QCOMPARE(field(5, "TeamAmount").toDouble(), 0.0);
        QCOMPARE(field(5, "Periods").toInt(), 2);
    }

    // Each box is stored in its own column and read back into its box: the
    // texts all differ, so two boxes that changed places would show.
    void everyBoxInItsColumn() {
        TeamRecord r = fullRecord(6);
        r.webSite = "standings.example.org";
        r.homePage = "hawks.example.org";
        r.altColor = "White";
        r.emailSendTo = "results@example.org";
        r.teamAmount = "$1,250.50";
        r.tournamentPlay = true;
        r.trackCaptain = 1;
        // The number k goes into each text, so no two coaches and no two boxes of one coach share
        // a value: coach 2 gets the phone 555-012 and the mobile 555-022.
        for (int k = 1; k <= 3; ++k)
            r.coaches[k - 1] = {
                QString("Coach %1").arg(k),    QString("555-01%1").arg(k),
                QString("%1 Field Rd").arg(k), QString("6270%1").arg(k),
                QString("555-02%1").arg(k),    QString("coach%1@example.org").arg(k)};
        SaveTeamRecord(TeamForm::Editor, r);
        // The four number boxes hold text in the record but are expected as numbers in their
        // columns, for example "11" as 11.
        const std::pair<QString, QVariant> stored[] = {{"League", r.league},
                                                       {"TeamName", r.teamName},
                                                       {"ClubName", r.clubName},
                                                       {"WebSite", r.webSite},
                                                       {"HomePage", r.homePage},
                                                       {"Season", r.season},
                                                       {"AgeDivision", r.ageDivision},
                                                       {"Sex", r.sex},
                                                       {"JerseyColor", r.jerseyColor},
                                                       {"ShortsColor", r.shortsColor},
                                                       {"AltColor", r.altColor},
                                                       {"EmailSendTo", r.emailSendTo},
                                                       {"Periods", 4},
                                                       {"NumberOfPlayers", 11},
                                                       {"MinQtrReq", 2},
                                                       {"Minutes", 15},
                                                       {"TrackCaptain", 1},
                                                       {"TimeTrack", 0},
                                                       {"TournamentPlay", true}};
        for (const auto& [column, value] : stored) QCOMPARE(field(6, column), value);
        for (int k = 1; k <= 3; ++k) {
            const CoachData& c = r.coaches[k - 1];
            // The first entry has an empty suffix because the coach's name sits in the bare
            // column, TeamCoach1, while the other columns add a word to it, as in TeamCoach1Phone.
            const std::pair<QString, QString> coach[] = {{"", c.name},         {"Phone", c.phone},
                                                         {"Add", c.add},       {"Zip", c.zip},
                                                         {"Mobile", c.mobile}, {"Email", c.email}};
            for (const auto& [column, text] : coach)
                QCOMPARE(field(6, QString("TeamCoach%1%2").arg(k).arg(column)).toString(), text);
        }
        // The record as loaded has to equal the one saved, so the numbers and the amount must
        // return in the very text form they were typed in.
        QVERIFY(LoadTeamRecord(6) == r);
    }

    void saveRefusesBadValues_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("minutes not a number") << "minutes";
        QTest::newRow("empty minimum periods") << "minQtrReq";
        QTest::newRow("fee not a number") << "fee";
        QTest::newRow("points too long") << "points";
        QTest::newRow("team number missing") << "teamNo";
        QTest::newRow("text too long") << "long";
    }
    void saveRefusesBadValues() {
        QFETCH(QString, what);
        // The row exists beforehand under another name. After the refused save it has to be still
        // there once and still be called Hawks, which shows that nothing of the record was
        // written.
        test::Fixture::team(5, "Hawks");
        TeamRecord r = fullRecord(5);
        r.teamName = "Renamed";
        if (what == "minutes") r.minutes = "abc";
        // An empty minimum is refused by the save, whereas an empty fee is taken as 0.
        if (what == "minQtrReq") r.minQtrReq.clear();
        if (what == "fee") r.teamAmount = "abc";
        // Each value is above the 20 that the points check allows, and joined as "100;100;100"
        // they make a text of 11 characters.
        if (what == "points") r.points = {"100", "100", "100"};
        if (what == "teamNo") r.teamNo.reset();
        if (what == "long") r.clubName = QString(256, 'x');
        // The save is called without the form checks before it, so it has to refuse these values
        // by itself with a CvError.
        QVERIFY_THROWS_EXCEPTION(CvError, SaveTeamRecord(TeamForm::Editor, r));
        QCOMPARE(field(5, "TeamName").toString(), QString("Hawks"));
        QCOMPARE(count("Teams", 5), 1);
    }

    // A new team's empty boxes are stored as the empty text, never as a
    // missing value, from either form; readers take both alike.
    void emptyBoxesStoredEmpty_data() {
        QTest::addColumn<int>("form");
        QTest::newRow("wizard") << int(TeamForm::Wizard);
        QTest::newRow("editor") << int(TeamForm::Editor);
    }
    void emptyBoxesStoredEmpty() {
        QFETCH(int, form);
        SaveTeamRecord(TeamForm(form), fullRecord(3));
        for (const char* column : {"SeasonCaptains", "AltColor", "EmailSendTo", "TeamCoach1Add",
                                   "TeamCoach2", "TeamCoach2Phone", "TeamCoach3Email"}) {
            // NULL is asked for separately because toString() gives an empty text for NULL and for
            // '' alike, so the value alone could not tell them apart.
            QSqlQuery q =
                Exec(QString("SELECT [%1] IS NULL, [%1] FROM Teams WHERE TeamNo = 3").arg(column));
            QVERIFY(q.next());
            // The column name is the failure message, since the line number would be the same for
            // every column of the loop.
            QVERIFY2(!q.value(0).toBool(), column);
            QCOMPARE(q.value(1).toString(), QString());
        }
        QCOMPARE(LoadTeamRecord(3).coaches[1].name, QString());
    }

    void wizardSaveWritesNewTeamValues() {
        // Today is fixed because the start date is worked out from it: 1 March 2026 plus seven
        // days gives the 8 March expected at the end.
        const ScopedToday today(QDate(2026, 3, 1));
        TeamRecord r = fullRecord(3);
        // The flag and the amount are filled in on purpose: the new row must still hold false and
        // 0, so the wizard does not take them from the record.
        r.manageFees = true;
        r.teamAmount = "$99.00";
        SaveTeamRecord(TeamForm::Wizard, r);
        QCOMPARE(field(3, "NumberOfGames").toInt(), 0);
        QCOMPARE(field(3, "TeamAmount").toDouble(), 0.0);
        QCOMPARE(field(3, "ManageFees").toBool(), false);  // the wizard writes no fee flag
        QCOMPARE(field(3, "Visible").toBool(), true);
        QCOMPARE(field(3, "SeasonCaptains").toString(), QString(""));
        QCOMPARE(field(3, "TimeTrack").toInt(), 0);
        QCOMPARE(field(3, "TrackCaptain").toInt(), 0);
        QCOMPARE(field(3, "PointValue").toString(), QString("2;1;0"));
        QCOMPARE(field(3, "TeamPracticeSchedule").toString(), QString("0,0;0,0;0,0;0,0;0,0"));
        QCOMPARE(field(3, "StartDate").toDate(), QDate(2026, 3, 8));
    }

    void loadReadsMissingValuesAsEmpty() {
        const ScopedToday today(QDate(2026, 3, 1));
        // Only these columns are given; the season, minutes, dates and the rest are left unset, as
        // in a sparsely filled row.
        test::Fixture::row("Teams", {{"TeamNo", 4},
                                     {"TeamName", "Bare"},
                                     {"Sex", "C"},
                                     {"PointValue", "3;1"},
                                     {"TrackCaptain", 1}});
        const TeamRecord r = LoadTeamRecord(4);
        QCOMPARE(r.teamName, QString("Bare"));
        QCOMPARE(r.league, QString());
        // Missing numbers are not all read alike: the minutes become "0", while the periods become
        // an empty box.
        QCOMPARE(r.minutes, QString("0"));
        QCOMPARE(r.periods, QString());
        QCOMPARE(r.sex, QString("C"));
        QCOMPARE(r.trackCaptain, std::optional<int>(1));
        // A missing choice stays without a value, which is not the same as a stored 0.
        QCOMPARE(r.timeTrack, std::optional<int>());
        // The stored "3;1" has only two parts, and the missing third one, the loss points, is read
        // as "0".
        QCOMPARE((QStringList{r.points[0], r.points[1], r.points[2]}),
                 (QStringList{"3", "1", "0"}));
        // A missing cut-off date becomes today, which is fixed above.
        QCOMPARE(r.cutOff, QDate(2026, 3, 1));
        QVERIFY(!r.visible && !r.manageFees);
        // Missing columns are tolerated but a missing row is not: there is no empty record for an
        // unknown team number.
        QVERIFY_THROWS_EXCEPTION(CvError, LoadTeamRecord(99));
    }

    void teamListIsInNameOrder() {
        // The numbers run against the alphabet, so by name the teams come as 2, 3, 1, and a list
        // sorted by number would fail.
        test::Fixture::team(1, "Zebras", {{"Sex", "G"}});
        test::Fixture::team(2, "Ants", {{"Sex", "B"}, {"Season", "Spring"}});
        test::Fixture::team(3, "Moles");
        const QList<TeamListEntry> list = TeamListEntries();
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].caption, QString("Ants (U10B-Spring)"));
        QCOMPARE(list[0].teamNo, qint16(2));
        QCOMPARE(list[2].teamNo, qint16(1));
    }

    void copyTeamCopiesTheRowOnly() {
        ScopedScriptedPrompts p;
        test::Fixture::team(1, "Ones");
        // The values are unusual ones, so a copy that filled these columns with new-team values
        // would be noticed.
        test::Fixture::team(3, "Threes",
                            {{"SeasonCaptains", "4;11;7"},
                             {"NumberOfGames", 6},
                             {"ManageFees", true},
                             {"TeamAmount", 150.0},
                             {"TeamCoach2Email", "two@example.org"}});
        test::Fixture::team(7, "Sevens");
        // The source gets rows in its other tables, otherwise the zero counts for team 8 below
        // would prove nothing.
        childRows(3);
        const qint16 newNo = GenTeamNo();
        QCOMPARE(newNo, qint16(8));
        CopyTeam(3, newNo);
        QVERIFY(p.asked.isEmpty());
        QSqlQuery q = Exec("SELECT * FROM Teams WHERE TeamNo IN (3, 8) ORDER BY TeamNo");
        QVERIFY(q.next());
        const QSqlRecord source = q.record();
        QVERIFY(q.next());
        const QSqlRecord copy = q.record();
        // Walks over whatever columns the table has, so a column added later is compared as well.
        // Only TeamNo may differ.
        for (int i = 0; i < source.count(); ++i) {
            if (source.fieldName(i) == "TeamNo") continue;
            QCOMPARE(copy.value(i), source.value(i));
        }
        QCOMPARE(copy.value("TeamNo").toInt(), 8);
        for (const QString& table : TeamOwnedTables())
            if (table != "Teams") QCOMPARE(count(table, 8), 0);
        CopyTeam(42, 9);  // no such team: nothing added, nothing said
        QCOMPARE(count("Teams", 9), 0);
        QVERIFY(p.asked.isEmpty());
    }

    void deleteRemovesEveryRowAndTheNoteFiles() {
        App.DataFolder = test::TestDir() + "/data-delete";
        QDir().mkpath(GameNotesFolder());
        // The names test the matching: Team12 begins like Team1 but is another team, and
        // Team1Notes.txt has no game part. Only the names made of Team1Game, a number and .txt may
        // go, whether the number has one digit or four.
        const QStringList files{"Team1Game3.txt", "Team1Game1001.txt", "Team12Game1.txt",
                                "Team2Game1.txt", "Team1Notes.txt"};
        for (const QString& f : files) {
            QFile file(QDir(GameNotesFolder()).filePath(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        test::Fixture::team(1, "Ones");
        test::Fixture::team(2, "Twos");
        childRows(1);
        childRows(2);
        // A drill belongs to no team, so deleting a team must leave it alone.
        test::Fixture::row("DrillBook", {{"DrillID", 5}, {"DrillName", "Passing"}});
        DeleteTeamRows(1);
        for (const QString& table : TeamOwnedTables()) {
            QCOMPARE(count(table, 1), 0);
            // Team 2 has one row everywhere, so a delete without the right condition on the team
            // would show here.
            QCOMPARE(count(table, 2), 1);
        }
        QSqlQuery q = Exec("SELECT count(*) FROM DrillBook");
        q.next();
        QCOMPARE(q.value(0).toInt(), 1);
        // Teaching moments carry no team number, so count() cannot check them; they are traced
        // through their sessions instead.
        QCOMPARE(moments(), (QStringList{"Twos"}));
        const QStringList left = QDir(GameNotesFolder()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(left, (QStringList{"Team12Game1.txt", "Team1Notes.txt", "Team2Game1.txt"}));
    }

    void deleteThatFailsHalfWayKeepsTheTeam() {
        App.DataFolder = test::TestDir() + "/data-fail";
        QDir().mkpath(GameNotesFolder());
        // This name is one that a successful delete would remove, so its survival means something.
        QFile note(QDir(GameNotesFolder()).filePath("Team1Game1.txt"));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.close();
        test::Fixture::team(1, "Ones");
        childRows(1);
        // The tenth table refuses: nine tables are emptied before it fails.
        Exec(
            "CREATE TRIGGER refuse BEFORE DELETE ON Schedule "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        QVERIFY_THROWS_EXCEPTION(CvError, DeleteTeamRows(1));
        // Every count is back at 1, including the tables emptied before the failure, so the
        // deletes have to be undone together and not one by one.
        for (const QString& table : TeamOwnedTables()) QCOMPARE(count(table, 1), 1);
        QCOMPARE(moments(), (QStringList{"Ones"}));
        // Removing a file cannot be rolled back with the database, so the note files must not be
        // touched before the rows are certain to be gone.
        QVERIFY(note.exists());
    }
};

// Runs the tests with a QCoreApplication, without any GUI. The .moc file has to be included after
// the class because a Q_OBJECT class defined in a .cpp file has no header for moc to process.
QTEST_GUILESS_MAIN(TstTeamRecord)
#include "tst_teamrecord.moc"
