// Reading a team for the main window, without a window: its settings, the
// point values, and the player rows with their marks.
#include <QTest>

#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "mainwindow/teamload.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;
// Fills a database through Fixture, calls the loading functions on it and compares what they
// return and which messages ScopedScriptedPrompts recorded. A test that needs stored data creates
// its TestDatabase first, because Fixture and Exec are given no database and work on the current
// one. Each slot ending in _data supplies the rows for the slot of the same name without that
// ending. PointValueParts throws on bad text, while ReadTeamSettings returns fallback values and
// reports the problem in a message. The metatype declaration lets a NameCellColour travel as a
// test data column.
Q_DECLARE_METATYPE(corvane::NameCellColour)

class TstTeamLoad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    // Qt Test calls this before each test function and again before each data row, while
    // initTestCase runs once for the whole class.
    void init() { test::ResetState(); }

    void pointValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("error");  // 0: loads
        QTest::addColumn<QList<int>>("points");
        QTest::newRow("three parts") << "3;1;0" << 0 << QList<int>{3, 1, 0};
        QTest::newRow("fourth part ignored") << "3;1;0;9" << 0 << QList<int>{3, 1, 0};
        QTest::newRow("blanks") << " 2; 1 ;0" << 0 << QList<int>{2, 1, 0};
        // A half goes to the even neighbour, so 2.5 becomes 2 where ordinary rounding up would
        // give 3.
        QTest::newRow("half to even") << "2.5;1;0" << 0 << QList<int>{2, 1, 0};
        QTest::newRow("two parts") << "3;1" << 9 << QList<int>{};
        QTest::newRow("empty") << "" << 9 << QList<int>{};
        QTest::newRow("empty part") << "3;;0" << int(Err::TypeMismatch) << QList<int>{};
        QTest::newRow("not a number") << "3;x;0" << int(Err::TypeMismatch) << QList<int>{};
        // The largest value a signed 16-bit number holds is 32767, so 40000 must be refused rather
        // than wrap to a negative number.
        QTest::newRow("past 16 bits") << "40000;1;0" << int(Err::Overflow) << QList<int>{};
    }
    void pointValue() {
        QFETCH(QString, text);
        QFETCH(int, error);
        QFETCH(QList<int>, points);
        try {
            const auto p = PointValueParts(text);
            // Reached only when nothing was thrown. A row that expects an error therefore fails
            // here, as its error number is not 0; without this check a missing exception could
            // pass unnoticed.
            QCOMPARE(error, 0);
            // The outer parentheses keep the commas inside the braces from splitting the macro's
            // arguments.
            QCOMPARE((QList<int>{p[0], p[1], p[2]}), points);
        } catch (const CvError& e) {
            // A row that should load but throws fails here too, because its expected number is 0.
            QCOMPARE(e.number(), error);
        }
    }

    void settingsRead() {
        test::TestDatabase db;
        Fixture::team(5, "Hawks",
                      {{"NumberOfGames", 7},
                       {"Periods", 2},
                       {"NumberOfPlayers", 9},
                       {"TrackCaptain", 1},
                       {"TournamentPlay", true},
                       {"WebSite", "http://league.example/standings"},
                       {"HomePage", "http://hawks.example"},
                       {"ManageFees", true},
                       {"PointValue", "3;1;0;9"},
                       {"CutOff", QDate(2016, 8, 1)},
                       {"StartDate", QDate(2026, 9, 1)}});
        const auto s = ReadTeamSettings(5);
        QVERIFY(s);
        QCOMPARE(s->NumberOfGames, qint16(7));
        QCOMPARE(s->Periods, qint16(2));
        QCOMPARE(s->NumberOfPlayers, qint16(9));
        QCOMPARE(s->TrackCaptain, qint16(1));
        QVERIFY(s->TournamentPlay);
        QCOMPARE(s->Website, QString("http://league.example/standings"));
        QCOMPARE(s->HomePage, QString("http://hawks.example"));
        QVERIFY(s->ManageFees);
        QCOMPARE(s->StartDate, QDate(2026, 9, 1));
        QCOMPARE(s->CutOff, QDate(2016, 8, 1));
        QCOMPARE(s->WinPoints, qint16(3));
        QCOMPARE(s->TiePoints, qint16(1));
        QCOMPARE(s->LossPoints, qint16(0));
        // The result converts to false for a missing team, so callers have to test it before
        // reading a field.
        QVERIFY(!ReadTeamSettings(6));  // no row: nothing read
    }

    // Bad stored points no longer stop the team from loading: 2, 1 and 0
    // count, and the coach is told once.
    void badPointsStillLoad() {
        ScopedScriptedPrompts p;
        test::TestDatabase db;
        Fixture::team(5, "Hawks", {{"PointValue", "abc"}});
        // The second read meets the same stored text. It must return the same fallback points but
        // add no message, which is why one entry is expected after two reads.
        for (int i = 0; i < 2; ++i) {
            const auto s = ReadTeamSettings(5);
            QVERIFY(s);
            QCOMPARE(s->WinPoints, qint16(2));
            QCOMPARE(s->TiePoints, qint16(1));
            QCOMPARE(s->LossPoints, qint16(0));
        }
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Team Points"));
        QCOMPARE(p.asked[0].text,
                 QString("The points for a win, tie and loss stored for team 5 (\"abc\") are not "
                         "whole numbers.\rA win counts 2, a tie 1 and a loss 0 until they are "
                         "corrected in Team Information."));
    }

    // A setting that cannot be used reads as a safe value: the most periods
    // and players the line-up shows, the first captain choice, no dates (no
    // age check; games dated from today) and the schedule's last game.
    void unusableSettingsRead_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        // Six columns, each once with no value and once with text, give twelve rows; the rows
        // below add numbers of the wrong size or kind.
        for (const char* c : {"NumberOfGames", "StartDate", "TrackCaptain", "Periods", "CutOff",
                              "NumberOfPlayers"}) {
            QTest::addRow("%s none", c) << QString(c) << QVariant();
            QTest::addRow("%s text", c) << QString(c) << QVariant("x");
        }
        QTest::newRow("Periods 5") << "Periods" << QVariant(5);
        QTest::newRow("NumberOfPlayers 12") << "NumberOfPlayers" << QVariant(12);
        QTest::newRow("TrackCaptain 2") << "TrackCaptain" << QVariant(2);
        QTest::newRow("NumberOfGames 1000") << "NumberOfGames" << QVariant(1000);
        // A fraction is refused here and 4 is read. Point values differ: there 2.5 is rounded to
        // 2.
        QTest::newRow("Periods 2.5") << "Periods" << QVariant(2.5);
    }
    void unusableSettingsRead() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        ScopedScriptedPrompts p;
        test::TestDatabase db;
        // For four of the six columns the last entry repeats one listed above it, so the test
        // depends on the later value being the one stored.
        Fixture::team(1, "Hawks",
                      {{"NumberOfGames", 1},
                       {"Periods", 2},
                       {"NumberOfPlayers", 7},
                       {"TrackCaptain", 1},
                       {column, value}});
        Fixture::opponent(1, 2, "Lions");
        Fixture::game(1, 1, 2, QDate(2026, 9, 5));
        // The game numbers leave a gap on purpose: two games exist but the last is number 4, so a
        // fallback that counted games would give 2 and fail.
        Fixture::game(1, 4, 2, QDate(2026, 9, 12));
        const auto s = ReadTeamSettings(1);
        QVERIFY(s);
        // Only the column under test may change to its fallback. With Periods set to 5, for
        // example, Periods reads 4 while the others keep 1, 7 and 1.
        QCOMPARE(s->NumberOfGames, qint16(column == "NumberOfGames" ? 4 : 1));
        QCOMPARE(s->Periods, qint16(column == "Periods" ? 4 : 2));
        QCOMPARE(s->NumberOfPlayers, qint16(column == "NumberOfPlayers" ? 11 : 7));
        QCOMPARE(s->TrackCaptain, qint16(column == "TrackCaptain" ? 0 : 1));
        QCOMPARE(s->StartDate.isValid(), column != "StartDate");
        QCOMPARE(s->CutOff.isValid(), column != "CutOff");
        // The stored points stay at 3 for a win; a 2 here would mean that a bad setting elsewhere
        // had also triggered the points fallback.
        QCOMPARE(s->WinPoints, qint16(3));
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Invalid Data"));
    }

    // Several at once, the points among them: one message, a line for each.
    void unusableSettingsOneMessage() {
        ScopedScriptedPrompts p;
        test::TestDatabase db;
        Fixture::team(1, "Hawks",
                      {{"Periods", "two"}, {"CutOff", QVariant()}, {"PointValue", "3;1"}});
        for (int i = 0; i < 3; ++i) QVERIFY(ReadTeamSettings(1));
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Invalid Data"));
        QCOMPARE(p.asked[0].text,
                 QString("Team Hawks (U10B-Fall 2026) has settings that cannot be used:\r"
                         "Periods/Game: must be a whole number from 1 to 4; \"two\" is stored, 4 "
                         "counts.\r"
                         "Age Cut-off Date: must be a date; nothing is stored, no player is "
                         "marked over the age limit.\r"
                         "Win, tie and loss points: must be whole numbers; \"3;1\" is stored, a "
                         "win counts 2, a tie 1 and a loss 0.\r"
                         "Correct them in Team Information."));
        // Told again once what is stored has changed.
        Exec("UPDATE Teams SET Periods = 'three' WHERE TeamNo = 1");
        // The stored text went from "two" to "three", so the message differs from the one already
        // given and is shown again.
        QVERIFY(ReadTeamSettings(1));
        QCOMPARE(p.asked.size(), 2);
        QVERIFY(p.asked[1].text.contains("\"three\" is stored"));
    }

    // The wizard writes no fee flag: such a team loads with fees off.
    void unsetFlagReadsFalse() {
        test::TestDatabase db;
        Fixture::team(1, "Hawks", {{"ManageFees", QVariant()}, {"TournamentPlay", QVariant()}});
        const auto s = ReadTeamSettings(1);
        QVERIFY(s);
        QVERIFY(!s->ManageFees);
        QVERIFY(!s->TournamentPlay);
    }

    void emptyTextFieldsReadEmpty() {
        test::TestDatabase db;
        Fixture::team(1, "Hawks");  // no web site, no home page
        const auto s = ReadTeamSettings(1);
        QVERIFY(s);
        QVERIFY(s->Website.isEmpty());
        QVERIFY(s->HomePage.isEmpty());
    }

    void playerRows_data() {
        QTest::addColumn<bool>("fees");
        QTest::addColumn<QVariant>("born");
        QTest::addColumn<double>("paid");
        QTest::addColumn<NameCellColour>("colour");
        // Must stay equal to the date playerRows passes to ReadPlayerRows, or the rows one day
        // either side of the limit no longer test the limit.
        const QDate cut(2016, 8, 1);
        using C = NameCellColour;
        QTest::newRow("fees off") << false << QVariant(cut.addDays(10)) << 0.0 << C::ButtonFace;
        QTest::newRow("fees, nothing paid") << true << QVariant(cut.addDays(10)) << 0.0 << C::Green;
        QTest::newRow("fees, paid") << true << QVariant(cut.addDays(10)) << 25.0 << C::ButtonFace;
        QTest::newRow("fees, owes") << true << QVariant(cut.addDays(10)) << -5.0 << C::Green;
        // Only a birth date before the cut-off is too old: 31 July 2016 gives Red, 1 August 2016
        // does not.
        QTest::newRow("too old") << false << QVariant(cut.addDays(-1)) << 0.0 << C::Red;
        // Age is decided before fees, so a player who is too old and has paid nothing shows Red,
        // not Green.
        QTest::newRow("too old beats fees") << true << QVariant(cut.addDays(-1)) << 0.0 << C::Red;
        QTest::newRow("born on the cut-off") << false << QVariant(cut) << 0.0 << C::ButtonFace;
        // Without a birth date the age check is passed over and the fees alone decide: nothing
        // paid gives Green.
        QTest::newRow("no birth date") << true << QVariant() << 0.0 << C::Green;
    }
    void playerRows() {
        QFETCH(bool, fees);
        QFETCH(QVariant, born);
        QFETCH(double, paid);
        QFETCH(NameCellColour, colour);
        test::TestDatabase db;
        Fixture::team(1, "Hawks");
        Fixture::player(1, 4, "Smith", "John",
                        {{"BirthDate", born}, {"AmountPaid", paid}, {"JerseyNo", 7}});
        // The cut-off date and the fee flag come in as arguments, so the rows can vary them
        // without changing the stored team.
        const auto rows = ReadPlayerRows(1, QDate(2016, 8, 1), fees);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].PlayerNo, qint16(4));
        // Player number 4 and jersey 7 differ so that a mix-up shows: the brackets hold the jersey
        // number.
        QCOMPARE(rows[0].Text, QString("Smith,John (7)"));
        QCOMPARE(rows[0].Colour, colour);
    }

    void playerRowsByLastName() {
        test::TestDatabase db;
        Fixture::standard();
        // The highest player number has the first surname, so order by number would put it last.
        // With no first name or jersey, the comma and brackets still appear: "Adams, ()".
        Fixture::player(1, 7, "Adams", "", {{"JerseyNo", QVariant()}});
        const auto rows = ReadPlayerRows(1, QDate(2016, 8, 1), false);
        QStringList names;
        for (const auto& r : rows) names << r.Text;
        QCOMPARE(names,
                 (QStringList{"Adams, ()", "Garcia,Ana (2)", "Müller,Jonas (6)", "Nguyen,Minh (4)",
                              "O'Brien,Liam (3)", "Okafor,Ada (5)", "Smith,John (1)"}));
        QCOMPARE(CountPlayers(1), qint16(7));
        QCOMPARE(CountPlayers(2), qint16(2));
        // A team with no players, or no such team, counts 0 instead of raising an error.
        QCOMPARE(CountPlayers(9), qint16(0));
    }
};

// Starts a QCoreApplication only, so these tests need no display, and none of them may create a
// widget.
QTEST_GUILESS_MAIN(TstTeamLoad)
#include "tst_teamload.moc"
