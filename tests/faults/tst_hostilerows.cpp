// Stored rows that hold what no window writes: a key of 3.5, 40000, a word
// or nothing. Each window that saves a whole list opens over such a row,
// leaves it out with at most one message, and its save leaves every stored
// row as it was, the bad one included.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <optional>

#include "chosen.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/storedrows.h"
#include "foundation/openedfor.h"
#include "foundation/state.h"
#include "game/captainsdialog.h"
#include "game/lineupwindow.h"
#include "injectfailure.h"
#include "practice/plannerwindow.h"
#include "practice/practicelink.h"
#include "schedule/opponentdialog.h"
#include "schedule/scheduledialog.h"
#include "schedule/tournament/bracketwindow.h"
#include "scriptedprompts.h"
#include "teams/moneydialog.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

namespace {

// Every row of a table as text, each value with its stored type, sorted:
// equal lists mean the same rows, whatever their rowids.
QStringList tableRows(const QString& table) {
    // The comparison rests on SELECT * leaving out the implicit rowid, so a save that deletes a
    // row and inserts the same values again still gives an equal list.
    QStringList out;
    QSqlQuery q = Exec(QStringLiteral("SELECT * FROM [%1]").arg(table));
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            // The type name keeps apart values that print alike: a whole 3 gives "qlonglong:3", a
            // real 3.0 gives "double:3" and the text 3 gives "QString:3". A stored NULL gives a
            // bare "NULL", while empty text gives "QString:", so a save that turns one into the
            // other is noticed.
            values << (v.isNull() ? QStringLiteral("NULL")
                                  : QStringLiteral("%1:%2").arg(v.typeName(), v.toString()));
        }
        out << values.join(QLatin1Char('|'));
    }
    // The query asks for no order, and rows written again may come back in another place, so the
    // order is fixed here.
    out.sort();
    return out;
}

// A copy of the first row matching `where` with one column set to `value`.
void hostileCopy(const QString& table, const QString& where, const QString& column,
                 const QVariant& value) {
    // The inner SELECT picks the lowest matching rowid, so one row is copied even when `where`
    // fits several. It must fit at least one: with no match nothing is inserted, and
    // last_insert_rowid() below still names whatever row this connection inserted before.
    Exec(QStringLiteral("INSERT INTO [%1] SELECT * FROM [%1] WHERE rowid = (SELECT rowid FROM "
                        "[%1] WHERE %2 ORDER BY rowid LIMIT 1)")
             .arg(table, where));
    // The UPDATE finds the copy by its rowid because at this point the copy equals its source in
    // the selected columns. The value is bound, not written into the SQL, so a real, a word or a
    // NULL goes in as what it is.
    Exec(QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE rowid = last_insert_rowid()")
             .arg(table, column),
         {value});
}

// Team 1 and game 3 are fixed because the line-up case of hostileRow opens that game. The position
// is the same for each row, so rows differ just in player, period and place.
void setupRow(int player, int qtr, int place) {
    Fixture::row("GameSetup", {{"TeamNo", 1},
                               {"GameNo", 3},
                               {"PlayerNo", player},
                               {"QtrNo", qtr},
                               {"PlaceNo", place},
                               {"XPos", 302},
                               {"YPos", 145}});
}

// Opponent numbers are passed as text, and an empty string stands for a side not yet filled, as in
// the row for round 101.
void bracketRow(int round, const QString& opp1, const QString& no1, const QString& opp2,
                const QString& no2) {
    Fixture::row("Tournament", {{"TeamNo", 1},
                                {"TournamentNo", 1},
                                {"Round", round},
                                {"Time", ";;"},
                                {"Opp1", opp1},
                                {"Opp1No", no1},
                                {"Opp2", opp2},
                                {"Opp2No", no2}});
}

// The return value is the rowNo passed in, not a rowid or a key made by the database.
int agendaRow(int practiceId, int rowNo, int drillId) {
    Fixture::row("PracticeDrill", {{"RowNo", rowNo},
                                   {"TeamNo", 1},
                                   {"PracticeID", practiceId},
                                   {"DrillID", drillId},
                                   {"Coach", ""},
                                   {"AgendaItem", ""},
                                   {"AgendaNotes", ""},
                                   {"TeamSplit", false}});
    return rowNo;
}

}  // namespace

// init() lays down the same valid rows before each test, and the test itself then adds or spoils
// one. The snapshot is taken after that and before a window opens, so a difference found later was
// made by the window.
class TstHostileRows : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    // Set anew by each init(). The agenda rows are stored under it, and hostileRow builds the key
    // of its practice request from it, so both must come from the same run.
    int practiceId = 0;

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        // State is reset before the new database is made, and the rows follow last, since Fixture
        // and Exec need a database to write to.
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        Fixture::standard();
        // What each window's save writes back as it stands.
        Fixture::game(1, 4, 3, QDate(2026, 9, 26));
        // Each player gets a different amount, 10 for player 1 and 30 for player 3, so a fee saved
        // to the wrong player changes the snapshot.
        Exec("UPDATE Player SET AmountPaid = PlayerNo * 10 WHERE TeamNo = 1");
        Exec("UPDATE Teams SET SeasonCaptains = '2;3', TrackCaptain = 1 WHERE TeamNo = 1");
        // Player 2 holds period 4, place 3 and player 3 holds period 1, place 4. The line-up cases
        // copy these two rows, and their messages expect these numbers.
        setupRow(2, 4, 3);
        setupRow(3, 1, 4);
        Fixture::tournament(1, 1, "Cup", 2, QDate(2026, 7, 4));
        bracketRow(1, "Lions", "2", "Tigers", "3");
        bracketRow(3, "Tigers", "3", "Lions", "2");
        bracketRow(101, "", "", "", "");
        // Agenda row r uses drill 1000 + r, so row 2 points to drill 1002; the drills are stored
        // before the rows that refer to them.
        for (int d : {1001, 1002, 1003}) Fixture::drill(d, QStringLiteral("Drill %1").arg(d));
        practiceId = Fixture::practice(1, QDate(2026, 9, 8));
        for (int r : {1, 2, 3}) agendaRow(practiceId, r, 1000 + r);
    }
    void cleanup() {
        // A failed check returns from the test at once, and the line-up and bracket cases leave
        // their window open even when they pass. Such windows are removed here, their unsaved
        // state cleared first, while the database they were opened on still exists.
        if (LineupWindow* w = LineupWindow::existing()) {
            w->model().setDirty(false);
            delete w;
        }
        if (BracketWindow* w = BracketWindow::existing()) {
            w->SaveBtn->setEnabled(false);
            delete w;
        }
        // Dropped last, after the windows above are gone.
        db.reset();
    }

    void wholeNumbers_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("expected");  // -1: none
        QTest::newRow("whole") << QVariant(qlonglong(4)) << 4;
        // What counts is the value, not the stored type: 4.0 and the text " 12 " with its spaces
        // are whole numbers, while 3.5 is refused in both forms and not rounded.
        QTest::newRow("whole as real") << QVariant(4.0) << 4;
        QTest::newRow("whole as text") << QVariant(QString(" 12 ")) << 12;
        QTest::newRow("lowest") << QVariant(qlonglong(1)) << 1;
        QTest::newRow("highest") << QVariant(qlonglong(32767)) << 32767;
        QTest::newRow("half") << QVariant(3.5) << -1;
        QTest::newRow("half as text") << QVariant(QString("3.5")) << -1;
        QTest::newRow("past 16 bits") << QVariant(qlonglong(40000)) << -1;
        QTest::newRow("below range") << QVariant(qlonglong(0)) << -1;
        // Neither 1e300 nor NaN can be converted to an int with a defined result in C++, so the
        // range has to be checked on the real value first.
        QTest::newRow("huge real") << QVariant(1e300) << -1;
        QTest::newRow("not a number") << QVariant(qQNaN()) << -1;
        QTest::newRow("word") << QVariant(QString("four")) << -1;
        QTest::newRow("empty text") << QVariant(QString("")) << -1;
        // This variant has a type but no value, which is a null; it must not be read as the 0 that
        // toLongLong() would give.
        QTest::newRow("NULL") << QVariant(QMetaType::fromType<qlonglong>()) << -1;
    }
    void wholeNumbers() {
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        // The range starts at 1, so -1 can stand for "no number" without clashing with a real
        // answer. StoredInt16 is given just the lower bound and must agree on each row, 32767
        // accepted and 40000 refused.
        const std::optional<int> n = StoredWholeNumber(stored, 1, 32767);
        QCOMPARE(n.value_or(-1), expected);
        QCOMPARE(StoredInt16(stored, 1).value_or(-1), expected);
    }

    // One hostile value in one column of one row; the window opens over it
    // and saves. Every stored row is as it was, the hostile one included,
    // and the coach is told at most once; where the row is named, the
    // message names its value.
    void hostileRow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("where");  // the valid row the hostile one copies
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("named");  // in the one message; empty: no message asked for
        // A null with a type is bound as SQL NULL, so the column really holds nothing and not 0 or
        // empty text.
        const QVariant null(QMetaType::fromType<qlonglong>());
        const QString opp = "TeamNo = 1 AND OpponentNo = 2";
        QTest::newRow("opponents: number past 16 bits")
            << "opponents"
            << "Opponent" << opp << "OpponentNo" << QVariant(40000) << "40000";
        QTest::newRow("opponents: half a number")
            << "opponents"
            << "Opponent" << opp << "OpponentNo" << QVariant(3.5) << "3.5";
        // The expected fragment shows how a message quotes a value: numbers bare, a word in double
        // quotes, and NULL as "(empty)".
        QTest::newRow("opponents: a word")
            << "opponents"
            << "Opponent" << opp << "OpponentNo" << QVariant("four") << "\"four\"";
        QTest::newRow("opponents: NULL") << "opponents"
                                         << "Opponent" << opp << "OpponentNo" << null << "(empty)";
        // The schedule window is tried with a bad row in Opponent as well as in Schedule, and the
        // table named here is the one compared after the save.
        QTest::newRow("schedule: opponent past 16 bits")
            << "schedule"
            << "Opponent" << opp << "OpponentNo" << QVariant(40000) << "40000";
        const QString game1 = "TeamNo = 1 AND GameNo = 1";
        QTest::newRow("schedule: game 3.5")
            << "schedule"
            << "Schedule" << game1 << "GameNo" << QVariant(3.5) << "3.5";
        // A window that rounded the key would take this row for game 2, and the 3.5 above for game
        // 4, and could then save over another game.
        QTest::newRow("schedule: game 1.5")
            << "schedule"
            << "Schedule" << game1 << "GameNo" << QVariant(1.5) << "1.5";
        QTest::newRow("schedule: opponent 2.5")
            << "schedule"
            << "Schedule" << game1 << "OpponentNo" << QVariant(2.5) << "2.5";
        const QString player1 = "TeamNo = 1 AND PlayerNo = 1";
        QTest::newRow("fees: player 3.5")
            << "fees"
            << "Player" << player1 << "PlayerNo" << QVariant(3.5) << "3.5";
        QTest::newRow("fees: player past 16 bits")
            << "fees"
            << "Player" << player1 << "PlayerNo" << QVariant(40000) << "40000";
        QTest::newRow("fees: player NULL")
            << "fees"
            << "Player" << player1 << "PlayerNo" << null << "(empty)";
        QTest::newRow("fees: player a word")
            << "fees"
            << "Player" << player1 << "PlayerNo" << QVariant("x") << "\"x\"";
        QTest::newRow("captains: player past 16 bits")
            << "captains"
            << "Player" << player1 << "PlayerNo" << QVariant(40000) << "40000";
        // Rounded half to even, 2.5 becomes 2, which is one of the season captains stored as
        // '2;3'; the row must not pass for that player.
        QTest::newRow("captains: player 2.5")
            << "captains"
            << "Player" << player1 << "PlayerNo" << QVariant(2.5) << "2.5";
        // Both rows claim period 4, place 3, or period 1, place 4.
        const QString place = "TeamNo = 1 AND GameNo = 3";
        // Player 2's row is at period 4, so a period of 3.5 rounded up would give the copy the
        // same place as its source.
        QTest::newRow("line-up: period 3.5") << "lineup"
                                             << "GameSetup" << place + " AND PlayerNo = 2"
                                             << "QtrNo" << QVariant(3.5) << "3.5";
        QTest::newRow("line-up: place 3.5") << "lineup"
                                            << "GameSetup" << place + " AND PlayerNo = 3"
                                            << "PlaceNo" << QVariant(3.5) << "3.5";
        QTest::newRow("line-up: period a word") << "lineup"
                                                << "GameSetup" << place + " AND PlayerNo = 3"
                                                << "QtrNo" << QVariant("x") << "\"x\"";
        QTest::newRow("line-up: place NULL") << "lineup"
                                             << "GameSetup" << place + " AND PlayerNo = 3"
                                             << "PlaceNo" << null << "(empty)";
        // Period and place are valid here and just the position is out of range, so the message is
        // expected to name the row by its place, not by 40000.
        QTest::newRow("line-up: position past 16 bits")
            << "lineup"
            << "GameSetup" << place + " AND PlayerNo = 3"
            << "XPos" << QVariant(40000) << "(period 1, place 4)";
        QTest::newRow("line-up: player past 16 bits")
            << "lineup"
            << "Player" << player1 << "PlayerNo" << QVariant(40000) << "40000";
        QTest::newRow("line-up: player 2.5")
            << "lineup"
            << "Player" << player1 << "PlayerNo" << QVariant(2.5) << "2.5";
        const QString agenda = "TeamNo = 1 AND RowNo = 2";
        QTest::newRow("agenda: row 2.5")
            << "agenda"
            << "PracticeDrill" << agenda << "RowNo" << QVariant(2.5) << "2.5";
        QTest::newRow("agenda: row a word")
            << "agenda"
            << "PracticeDrill" << agenda << "RowNo" << QVariant("x") << "\"x\"";
        const QString round3 = "TeamNo = 1 AND TournamentNo = 1 AND Round = 3";
        // The last column is empty for the bracket, so a message is allowed but not required, and
        // its text is not checked.
        QTest::newRow("bracket: round 2.5")
            << "bracket"
            << "Tournament" << round3 << "Round" << QVariant(2.5) << "";
        QTest::newRow("bracket: round a word")
            << "bracket"
            << "Tournament" << round3 << "Round" << QVariant("x") << "";
    }
    void hostileRow() {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, where);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, named);
        // The bad row goes in before the snapshot, so `before` includes it and a save that drops
        // or mends it fails the comparison.
        hostileCopy(table, where, column, value);
        const QStringList before = tableRows(table);
        // Teams is watched too, since init() stored captains there and a save could touch them
        // without changing the table under test.
        const QStringList teamsBefore = tableRows("Teams");
        // Must be in place before a window is built, because the message about the left-out row
        // can come while the window loads.
        ScopedScriptedPrompts prompts;
        OpenedFor chosen = test::Chosen(1);

        if (window == "opponents") {
            OpponentDialog w(1);
            QTest::mouseClick(w.OKButton, Qt::LeftButton);
        } else if (window == "schedule") {
            ScheduleDialog w(1);
            QTest::mouseClick(w.OKButton, Qt::LeftButton);
        } else if (window == "fees") {
            MoneyDialog w(chosen);
            QTest::mouseClick(w.CancelButton, Qt::LeftButton);
        } else if (window == "captains") {
            OpenedFor o;
            o.TeamNo = 1;
            o.Team.TeamNo = 1;
            o.Team.TrackCaptain = 1;
            o.Team.NumberOfGames = 3;
            CaptainsDialog w(o);
            QTest::mouseClick(w.CancelButton, Qt::LeftButton);
        } else if (window == "lineup") {
            chosen.GameNo = 3;
            chosen.OpponentNo = 2;
            chosen.Team.Periods = 4;
            chosen.Team.NumberOfPlayers = 8;
            chosen.Team.NumberOfGames = 4;
            // QVERIFY returns from the test on a null pointer, so the save below is not reached
            // without a window. This window is left for cleanup(), which finds it through
            // existing().
            LineupWindow* w = LineupWindow::Open(chosen);
            QVERIFY(w);
            w->GameSave_Click();
        } else if (window == "agenda") {
            // The key joins team and practice, so practice 7 of team 1 would be "T1P7". Unlike the
            // line-up and bracket windows this one is deleted here, as cleanup() does not look for
            // it.
            PlannerWindow* w = PlannerWindow::Open(
                PracticeRequest{1, QDate(2026, 9, 8), QStringLiteral("T1P%1").arg(practiceId), {}});
            QVERIFY(w);
            w->UpdateBtn_Click();
            delete w;
        } else if (window == "bracket") {
            chosen.TournamentNo = 1;
            chosen.TournamentRounds = 2;
            chosen.GameNo = 1000;
            BracketWindow* w = BracketWindow::Open(chosen);
            QVERIFY(w);
            QVERIFY(w->SaveBtn_Click());
        }

        QCOMPARE(tableRows(table), before);
        if (table != "Teams") QCOMPARE(tableRows("Teams"), teamsBefore);
        QStringList asked;
        for (const auto& a : prompts.asked) asked << a.title + ": " + a.text;
        QVERIFY2(prompts.asked.size() <= 1, qPrintable(asked.join("\n")));
        // The count is checked again because the check above also passes with no message; a bad
        // row that is named has to be reported exactly once, as a warning.
        if (!named.isEmpty()) {
            QCOMPARE(prompts.asked.size(), 1);
            QCOMPARE(prompts.asked[0].icon, MsgIcon::Warning);
            QVERIFY2(prompts.asked[0].text.contains(named), qPrintable(asked.join("\n")));
        }
    }

    // A list that could not be read at all is not saved over the stored one.
    void unreadOpponentListIsNotSaved() {
        const QStringList before = tableRows("Opponent");
        ScopedScriptedPrompts prompts;
        // Held in an optional so that the lock can end in the middle of the test: it covers the
        // dialog's loading and is gone before OK is clicked. The save could then write, so the
        // rows survive because the dialog holds back, not because the table is locked.
        std::optional<test::InjectedFailure> locked;
        locked.emplace(test::Injected::Exclusive, "Opponent", "INSERT");
        OpponentDialog w(1);
        QCOMPARE(w.OpponentList->count(), 0);
        QCOMPARE(prompts.asked.size(), 1);  // the failed read, reported
        locked.reset();
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QCOMPARE(tableRows("Opponent"), before);
    }

    // A game whose only stored row was left out shows as an empty slot;
    // filling it adds a new row and leaves the stored one as it is.
    void scheduleSlotOverALeftOutRow() {
        Exec("UPDATE Teams SET NumberOfGames = 4 WHERE TeamNo = 1");
        // The row is spoiled in place, not copied, so game 4 has no valid row left beside it.
        Exec("UPDATE Schedule SET OpponentNo = 2.5 WHERE TeamNo = 1 AND GameNo = 4");
        const QStringList before = tableRows("Schedule");
        ScopedScriptedPrompts prompts;
        ScheduleDialog w(1);
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(w.ScheduleList->rowCount(), 4);
        // Game 4 is at row index 3. visualItemRect gives viewport coordinates, so the click is
        // sent to the viewport and not to the table widget itself.
        const QRect rect = w.ScheduleList->visualItemRect(w.ScheduleList->item(3, 1));
        QTest::mouseClick(w.ScheduleList->viewport(), Qt::LeftButton, {}, rect.center());
        // The box is emptied first, or the typed 3 could join a number already shown there.
        w.txtOppNo->setEditText(QString());
        QTest::keyClicks(w.txtOppNo->lineEdit(), "3");
        QTest::mouseClick(w.AddMod, Qt::LeftButton);
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        // Still the one message from loading: saving does not report the left-out row again.
        QCOMPARE(prompts.asked.size(), 1);
        const QStringList after = tableRows("Schedule");
        // One row more, with each earlier row still present, means that the save added game 4 and
        // replaced nothing; the query below then checks what was added.
        QCOMPARE(after.size(), before.size() + 1);
        for (const QString& row : before) QVERIFY2(after.contains(row), qPrintable(row));
        QSqlQuery q = Exec(
            "SELECT COUNT(*) FROM Schedule WHERE TeamNo = 1 AND GameNo = 4 AND OpponentNo = 3");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated moc code has to be included at
// the end, after the class.
QTEST_MAIN(TstHostileRows)
#include "tst_hostilerows.moc"
