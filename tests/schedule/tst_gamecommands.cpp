// Game numbers and the three game commands: adding with a weekly proposal,
// rescheduling beside the original date and time, deleting with everything
// that belongs to the game; each bound to its team, all or nothing.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "fixture.h"
#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/trace.h"
#include "injectfailure.h"
#include "recordingmainview.h"
#include "schedule/gamecommands.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

namespace {

// A team's branch of the tree as a command returns it to be built again:
// the team, its game count, whether it plays tournaments, the game the
// command deleted, the node to choose afterwards.
struct Rebuilt {
    int team = 0;
    int games = 0;
    bool tournaments = false;
    int gone = 0;
    QString chosen;
    // Compares field by field, which lets QCOMPARE check a whole branch at once, also inside an
    // optional or a list of optionals.
    bool operator==(const Rebuilt&) const = default;
};

// Reduces a command's result to the values the tests compare. An empty result stays empty, so
// "nothing to build again" remains distinct from a branch whose numbers are all 0.
std::optional<Rebuilt> rebuilt(const std::optional<BranchRebuild>& branch) {
    if (!branch) return std::nullopt;
    return Rebuilt{branch->Team.TeamNo, branch->Team.Team.NumberOfGames,
                   branch->Team.Team.TournamentPlay, branch->GoneGame, branch->Chosen};
}

// An asker that records what it was asked and answers from a script.
struct Asker {
    QList<GameEntryRequest> asked;
    // Left unset, it stands for a dialog closed without acceptance. Once set, the same answer is
    // given to every request until a test changes it.
    std::optional<GameEntry> answer;
    // The returned function holds a pointer to this Asker, so the Asker has to outlive every
    // command that is handed the function.
    GameEntryAsker fn() {
        return [this](const GameEntryRequest& r) {
            asked << r;
            return answer;
        };
    }
};

// The selection as a command receives it, filled in by hand rather than read from the database.
// Its count of 3 is therefore fixed: after a command has changed the Teams row, a second call
// still says 3.
OpenedFor teamOne() {
    OpenedFor s;
    s.TeamNo = 1;
    s.Team.TeamNo = 1;
    s.Team.StartDate = QDate(2026, 9, 1);
    s.Team.NumberOfGames = 3;
    return s;
}

// Gives the first column of the first row, or -1 when the query finds no row, so a missing row is
// not mistaken for a count of 0.
int count(const QString& sql, const QVariantList& binds = {}) {
    QSqlQuery q = Exec(sql, binds);
    return q.next() ? q.value(0).toInt() : -1;
}

// The column name goes into the text because SQL cannot bind identifiers; team and game are bound.
// Without a matching row the result is an invalid QVariant, which is how tests see that a game is
// gone.
QVariant value(const QString& column, int team, int game) {
    QSqlQuery q =
        Exec(QStringLiteral("SELECT %1 FROM Schedule WHERE TeamNo = ? AND GameNo = ?").arg(column),
             {team, game});
    return q.next() ? q.value(0) : QVariant();
}

int numberOfGames(int team) {
    return count("SELECT NumberOfGames FROM Teams WHERE TeamNo = ?", {team});
}

// Every row of the team's game tables, to compare before and after.
QStringList snapshot() {
    QStringList out;
    // The tables are read without a team filter, so a command that wrote to another team's rows
    // would show up as well.
    for (const char* t : {"Schedule", "GameStat", "GameSetup", "GameNotes", "Teams"}) {
        QSqlQuery q = Exec(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(t));
        while (q.next()) {
            QStringList cells;
            // Cells are compared as text, so NULL and an empty string look the same here.
            for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
            out << QString::fromLatin1(t) + ':' + cells.join('|');
        }
    }
    return out;
}

}  // namespace

// Runs the add, reschedule and delete commands against a fresh standard database for each test and
// each data row. Asker takes the place of the entry dialog and the scripted prompts answer the
// message boxes, so a test sets its answers first, runs the command, then checks the rows, the
// note file and the branch returned. Tests of refusals and failures take a snapshot before the
// command and expect the same one afterwards.
class TstGameCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    QString notes;

    // Game 3 of team 1 with statistics, line-up, notes rows and a note file.
    void fullGame(int gameNo) {
        // The pieces are spread over three tables and one file on disk, so a delete that forgets
        // one of them leaves something a test can find.
        test::Fixture::stat(1, gameNo, 1, {{"Opponent", 2}, {"Goals", 1}});
        test::Fixture::row(
            "GameSetup",
            {{"TeamNo", 1}, {"GameNo", gameNo}, {"PlayerNo", 1}, {"QtrNo", 1}, {"PlaceNo", 3}});
        test::Fixture::row("GameNotes", {{"TeamNo", 1}, {"GameNo", gameNo}, {"Notes", "Windy"}});
        QFile f(GameNoteFile(1, gameNo));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Remember the corner kicks.");
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        test::Fixture::standard();
        App.DataFolder = test::TestDir() + "/data";
        notes = App.DataFolder + "/GameNotes";
        // Note files lie outside the database, so a new database does not clear them. The folder
        // is emptied here, or a file left by an earlier test could satisfy or spoil an existence
        // check.
        QDir(notes).removeRecursively();
        QDir().mkpath(notes);
    }
    // Assigning a new database in init would construct it before destroying the old one. Resetting
    // here, which Qt Test does after a failed test too, means that two never exist side by side.
    void cleanup() { db.reset(); }

    // Each row runs proposedDates once, with init and cleanup around it, so both rows can create
    // team 3 anew.
    void proposedDates_data() {
        QTest::addColumn<int>("existing");  // games 1..existing of a new team
        QTest::addColumn<int>("number");
        QTest::addColumn<QDate>("proposed");
        QTest::newRow("first on the season start") << 0 << 1 << QDate(2027, 3, 6);
        // The proposal is the season start plus one week for each number before this one: for game
        // 5 that is 4 x 7 = 28 days after 6 March, which is 3 April.
        QTest::newRow("fifth four weeks later") << 4 << 5 << QDate(2027, 4, 3);
    }
    void proposedDates() {
        QFETCH(int, existing);
        QFETCH(int, number);
        QFETCH(QDate, proposed);
        test::Fixture::team(3, "Owls", {{"StartDate", QDate(2027, 3, 6)}});
        test::Fixture::opponent(3, 1, "Bees");
        // All existing games are put on the season start on purpose. A proposal taken from the
        // latest game's date would give 13 March for the fifth game, not 3 April.
        for (int g = 1; g <= existing; ++g) test::Fixture::game(3, g, 1, QDate(2027, 3, 6));
        OpenedFor sel;
        sel.TeamNo = 3;
        sel.Team.StartDate = QDate(2027, 3, 6);
        ScopedScriptedPrompts prompts;
        Asker ask;
        ScheduleNewGame(sel, ask.fn());
        QCOMPARE(ask.asked.size(), 1);
        QCOMPARE(ask.asked[0].Caption, QStringLiteral("Add New Game to Schedule"));
        QCOMPARE(ask.asked[0].Date, proposed);
        QCOMPARE(ask.asked[0].OpponentNo, qint16(0));
        // The asker had no answer, so the add was cancelled and the number it would have used is
        // still the next one.
        QCOMPARE(NextGameNumber(3), qint16(number));
    }

    void numbersSkipGapsAndReuseTheHighest() {
        // Games 1, 2 and 4 (3 deleted): the next is 5; after 5 is deleted, 5 again.
        Exec("DELETE FROM Schedule WHERE TeamNo = 1 AND GameNo = 3");
        test::Fixture::game(1, 4, 2, QDate(2026, 9, 26));
        test::Fixture::game(1, 1001, 3, QDate(2026, 10, 3));  // a tournament game
        // The next number is one above the highest regular game. Game 1001 lies in a tournament's
        // range and does not count; otherwise this would be 1002.
        QCOMPARE(NextGameNumber(1), qint16(5));
        ScopedScriptedPrompts prompts;
        Asker ask;
        ask.answer = GameEntry{2, QDate(2026, 10, 10), "02:05 PM", "North"};
        ScheduleNewGame(teamOne(), ask.fn());
        QCOMPARE(value("GameTime", 1, 5).toString(), QStringLiteral("02:05 PM"));
        QCOMPARE(value("GameDate", 1, 5).toString(), QStringLiteral("2026-10-10"));
        prompts.answer(MsgAnswer::Yes);
        DeleteSelectedGame(teamOne(), "G5T1", "Lions");
        QCOMPARE(NextGameNumber(1), qint16(5));
        // Games 1, 2 and 4 remain, so the stored count is 4 although only three regular games
        // exist: it follows the highest number, not the number of rows.
        QCOMPARE(numberOfGames(1), 4);
    }

    void noOpponents_data() {
        QTest::addColumn<int>("opponentNo");
        QTest::addColumn<bool>("isUs");
        QTest::addColumn<bool>("asks");
        // The value -1 tells the test to add no opponent at all, since 0 is itself a number under
        // test.
        QTest::newRow("none") << -1 << false << false;
        QTest::newRow("only number 0") << 0 << false << false;
        // The team's own entry is enough to open the dialog, while an entry with number 0 is not.
        QTest::newRow("only the own team") << 1 << true << true;
    }
    void noOpponents() {
        QFETCH(int, opponentNo);
        QFETCH(bool, isUs);
        QFETCH(bool, asks);
        test::Fixture::team(3, "Owls");
        if (opponentNo >= 0) test::Fixture::opponent(3, opponentNo, "Owls", isUs);
        OpenedFor sel;
        sel.TeamNo = 3;
        ScopedScriptedPrompts prompts;
        Asker ask;
        QVERIFY(!ScheduleNewGame(sel, ask.fn()));  // asked or not, nothing added
        QCOMPARE(ask.asked.size(), asks ? 1 : 0);
        if (!asks) {
            QCOMPARE(prompts.asked.size(), 1);
            QCOMPARE(prompts.lastTitle(), QStringLiteral("No Opponents"));
            QCOMPARE(prompts.lastText(),
                     QStringLiteral("There are no opponents listed. You must first enter the "
                                    "opponent names in the opponents list."));
            QCOMPARE(prompts.asked[0].icon, MsgIcon::None);
        }
    }

    void addWritesTheGameAndTheCount() {
        test::RecordingMainView main;
        ScopedScriptedPrompts prompts;
        Asker ask;
        // Both kinds of quote in the field name show that it reaches the table as a value. Pasted
        // into the SQL text, either could end the string early.
        ask.answer = GameEntry{3, QDate(2026, 9, 26), "09:30 AM", "Field \"B\" O'Neil"};
        const std::optional<BranchRebuild> branch = ScheduleNewGame(teamOne(), ask.fn());
        QCOMPARE(value("Result", 1, 4).toInt(), 99);
        QCOMPARE(value("OpponentNo", 1, 4).toInt(), 3);
        QCOMPARE(value("FieldName", 1, 4).toString(), QStringLiteral("Field \"B\" O'Neil"));
        QVERIFY(value("RescheduleDate", 1, 4).toString().isEmpty());
        QVERIFY(value("RescheduleTime", 1, 4).toString().isEmpty());
        QCOMPARE(numberOfGames(1), 4);
        // The team's branch is handed back, with its new game count; the
        // main window is the caller's to tell.
        QCOMPARE(rebuilt(branch), Rebuilt({1, 4, false, 0, QString()}));
        QVERIFY(main.calls.isEmpty());
    }

    void cancelledAddWritesNothing() {
        ScopedScriptedPrompts prompts;
        const QStringList before = snapshot();
        Asker ask;  // closed without acceptance
        // A cancelled add returns no branch, which tells the caller that the tree needs no
        // rebuilding.
        QCOMPARE(rebuilt(ScheduleNewGame(teamOne(), ask.fn())), std::nullopt);
        QCOMPARE(snapshot(), before);
    }

    void threeWeeklyGamesOneRescheduledOneDeleted() {
        // A new team: three games from the season's start, one a week.
        test::Fixture::team(3, "Owls",
                            {{"StartDate", QDate(2026, 9, 5)}, {"TournamentPlay", true}});
        test::Fixture::opponent(3, 1, "Bees");
        test::Fixture::opponent(3, 2, "Wasps");
        OpenedFor sel;
        sel.TeamNo = 3;
        sel.Team.StartDate = QDate(2026, 9, 5);
        sel.Team.TournamentPlay = true;
        QList<std::optional<Rebuilt>> branches;
        ScopedScriptedPrompts prompts;
        Asker ask;
        for (int g = 1; g <= 3; ++g) {
            // Accept what is proposed, against opponent 1 or 2.
            GameEntryAsker accept = [&](const GameEntryRequest& r) {
                ask.asked << r;
                return std::optional<GameEntry>(
                    GameEntry{qint16(1 + g % 2), r.Date, "10:00 AM", "Park"});
            };
            branches << rebuilt(ScheduleNewGame(sel, accept));
        }
        QCOMPARE(ask.asked[0].Date, QDate(2026, 9, 5));
        QCOMPARE(ask.asked[1].Date, QDate(2026, 9, 12));
        QCOMPARE(ask.asked[2].Date, QDate(2026, 9, 19));
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE TeamNo = 3"), 3);
        // The counts rise 1, 2, 3 although sel is never updated between the calls, so an add puts
        // the new count into the branch itself rather than passing on the count it was given.
        QCOMPARE(branches, (QList<std::optional<Rebuilt>>{Rebuilt{3, 1, true, 0, QString()},
                                                          Rebuilt{3, 2, true, 0, QString()},
                                                          Rebuilt{3, 3, true, 0, QString()}}));

        // Game 2 rained out: the dialog shows what it was entered with.
        ask.asked.clear();
        // Only the new date and time are taken from this answer; the field is still Park
        // afterwards.
        ask.answer = GameEntry{2, QDate(2026, 9, 13), "03:00 PM", "ignored"};
        // The count here is 0 although three games are stored: a reschedule leaves the count alone
        // and hands back the one in sel, which this test never set.
        QCOMPARE(rebuilt(RescheduleSelectedGame(sel, "G2T3", ask.fn())),
                 Rebuilt({3, 0, true, 0, QString()}));
        QCOMPARE(ask.asked[0].Caption, QStringLiteral("Reschedule Game"));
        QCOMPARE(ask.asked[0].Date, QDate(2026, 9, 12));
        QCOMPARE(ask.asked[0].Time, QStringLiteral("10:00 AM"));
        QCOMPARE(ask.asked[0].Field, QStringLiteral("Park"));
        // The original date and time stay in their own columns and the new ones go beside them.
        // That is what lets a second reschedule start from 12 September again instead of from the
        // 13th.
        QCOMPARE(value("GameDate", 3, 2).toString(), QStringLiteral("2026-09-12"));
        QCOMPARE(value("GameTime", 3, 2).toString(), QStringLiteral("10:00 AM"));
        QCOMPARE(value("RescheduleDate", 3, 2).toString(), QStringLiteral("2026-09-13"));
        QCOMPARE(value("RescheduleTime", 3, 2).toString(), QStringLiteral("03:00 PM"));
        QCOMPARE(value("FieldName", 3, 2).toString(), QStringLiteral("Park"));
        // Moved again: the dialog still starts from the original date.
        ask.asked.clear();
        ask.answer = GameEntry{2, QDate(2026, 9, 14), "04:00 PM", ""};
        RescheduleSelectedGame(sel, "G2T3", ask.fn());
        QCOMPARE(ask.asked[0].Date, QDate(2026, 9, 12));
        QCOMPARE(value("RescheduleDate", 3, 2).toString(), QStringLiteral("2026-09-14"));
        QCOMPARE(value("RescheduleTime", 3, 2).toString(), QStringLiteral("04:00 PM"));

        // Game 3 deleted with its statistics and line-up.
        test::Fixture::stat(3, 3, 1, {{"Opponent", 2}});
        test::Fixture::stat(3, 3, 2, {{"Opponent", 2}});
        test::Fixture::row("GameSetup",
                           {{"TeamNo", 3}, {"GameNo", 3}, {"PlayerNo", 1}, {"QtrNo", 1}});
        prompts.answer(MsgAnswer::Yes);
        // Game 3 was entered against opponent 2, the Wasps, yet the question names the Bees: the
        // text uses the name passed in and does not look up the opponent.
        QCOMPARE(rebuilt(DeleteSelectedGame(sel, "G3T3", "Bees")),
                 Rebuilt({3, 2, true, 3, QString()}));
        QCOMPARE(prompts.lastText(),
                 QStringLiteral("Are you sure you would like to delete the game with Bees?"));
        QCOMPARE(prompts.asked.last().defaultButton, MsgDefault::No);
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE TeamNo = 3"), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM GameStat WHERE TeamNo = 3"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM GameSetup WHERE TeamNo = 3"), 0);
        QCOMPARE(numberOfGames(3), 2);
    }

    void deleteRemovesEverythingOfTheGame() {
        fullGame(3);
        fullGame(2);
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer::Yes);
        DeleteSelectedGame(teamOne(), "G3T1", "Lions");
        QCOMPARE(prompts.asked[0].title, QStringLiteral("Corvane"));
        QCOMPARE(prompts.asked[0].buttons, MsgButtons::YesNo);
        for (const char* t : {"Schedule", "GameStat", "GameSetup", "GameNotes"})
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TeamNo = 1 AND GameNo = 3")
                               .arg(t)),
                     0);
        QVERIFY(!QFile::exists(GameNoteFile(1, 3)));
        QVERIFY(!QFile::exists(GameNoteFile(1, 3) + ".deleting"));
        // Game 2 keeps all of its own.
        QVERIFY(QFile::exists(GameNoteFile(1, 2)));
        QCOMPARE(count("SELECT COUNT(*) FROM GameNotes WHERE TeamNo = 1 AND GameNo = 2"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM GameStat WHERE TeamNo = 1 AND GameNo = 2"), 7);
        // A game added now takes number 3 and inherits nothing.
        QCOMPARE(NextGameNumber(1), qint16(3));
        QCOMPARE(numberOfGames(1), 2);
    }

    void deleteAGameInTheMiddle() {
        // The count becomes the highest regular game, not one less.
        test::RecordingMainView main;
        OpenedFor chosen = teamOne();
        chosen.GameNo = 1;  // game 1 chosen, game 2's node deleted
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer::Yes);
        const std::optional<BranchRebuild> branch = DeleteSelectedGame(chosen, "G2T1", "Tigers");
        // Games 1 and 3 are left, so the count stays 3. Storing 2, the number of rows, would put
        // the count below a game that still exists.
        QCOMPARE(numberOfGames(1), 3);
        // The branch names game 2 as gone, and nothing more: the game chosen
        // stays chosen, and the command itself asks nothing of the main
        // window.
        QCOMPARE(rebuilt(branch), Rebuilt({1, 3, false, 2, QString()}));
        // The selection travels through the command unchanged, so the caller can compare its
        // GameNo with GoneGame to see whether the chosen game was the one deleted.
        QCOMPARE(branch->Team.GameNo, qint16(1));
        QVERIFY(main.calls.isEmpty());
    }

    // The branch returned names the game that went, the chosen one here (the
    // main window, building it, shows the team again).
    void theCurrentGameDeleted() {
        OpenedFor chosen = teamOne();
        chosen.GameNo = 2;
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer::Yes);
        QCOMPARE(rebuilt(DeleteSelectedGame(chosen, "G2T1", "Tigers")),
                 Rebuilt({1, 3, false, 2, QString()}));
    }

    void deleteAnsweredNo() {
        fullGame(3);
        const QStringList before = snapshot();
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer::No);
        // Declining gives an empty result, the same as a cancelled add, and neither the rows nor
        // the note file may have been touched by then.
        QVERIFY(!DeleteSelectedGame(teamOne(), "G3T1", "Lions"));
        QCOMPARE(snapshot(), before);
        QVERIFY(QFile::exists(GameNoteFile(1, 3)));
    }

    void roundNodesActOnTheirTournamentGame() {
        // Round 2 of tournament 2 against opponent 3: the node's tag is 3,
        // its game is 2002; regular game 3 must stay as it is.
        test::Fixture::tournament(1, 2, "Cup", 2, QDate(2026, 10, 1));
        test::Fixture::game(1, 2002, 3, QDate(2026, 10, 2), {{"Result", 99}});
        test::Fixture::stat(1, 2002, 1, {{"Opponent", 3}});
        // Both dates of regular game 3 are kept for comparison, because a command that took the
        // opponent number 3 for a game number would change exactly this row.
        const QVariantList game3{value("GameDate", 1, 3), value("RescheduleDate", 1, 3)};
        ScopedScriptedPrompts prompts;
        Asker ask;
        ask.answer = GameEntry{3, QDate(2026, 10, 4), "01:00 PM", ""};
        // The key carries the full game number after the R, here 2 x 1000 + 2 = 2002, and the team
        // after the T, so the command can find the game without the node's tag.
        RescheduleSelectedGame(teamOne(), "R2002T1", ask.fn());
        QCOMPARE(ask.asked[0].Date, QDate(2026, 10, 2));
        QCOMPARE(value("RescheduleDate", 1, 2002).toString(), QStringLiteral("2026-10-04"));
        QCOMPARE(QVariantList({value("GameDate", 1, 3), value("RescheduleDate", 1, 3)}), game3);

        prompts.answer(MsgAnswer::Yes);
        DeleteSelectedGame(teamOne(), "R2002T1", "Tigers");
        QVERIFY(!value("GameNo", 1, 2002).isValid());
        QCOMPARE(count("SELECT COUNT(*) FROM GameStat WHERE TeamNo = 1 AND GameNo = 2002"), 0);
        QVERIFY(value("GameNo", 1, 3).isValid());
        QCOMPARE(numberOfGames(1), 3);  // a bracket game is no regular game
    }

    void nodesThatAreNoGame_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("team") << "Team1";
        QTest::newRow("tournament") << "E1T2";
        QTest::newRow("detail") << "Field3T1";
        QTest::newRow("none") << "";
        // The key is well formed but names team 2 while the selection is team 1, so it has to be
        // refused even though its shape is right.
        QTest::newRow("another team's game") << "G1T2";
        QTest::newRow("a game that is not there") << "G9T1";
    }
    void nodesThatAreNoGame() {
        QFETCH(QString, key);
        const QStringList before = snapshot();
        ScopedScriptedPrompts prompts;
        // The Yes is there to expose a mistake: if a delete did go on to ask for confirmation, it
        // would be accepted and the snapshot would differ.
        prompts.answer(MsgAnswer::Yes);
        Asker ask;
        ask.answer = GameEntry{2, QDate(2026, 9, 1), "01:00 PM", ""};
        QVERIFY(!RescheduleSelectedGame(teamOne(), key, ask.fn()));
        QVERIFY(ask.asked.isEmpty());
        // For the game that is not there only the reschedule is tried; the delete and its message
        // are checked with the other keys.
        if (!key.startsWith("G9")) {
            QVERIFY(!DeleteSelectedGame(teamOne(), key, "x"));
            // One prompt in all means that the reschedule refused the key without a message, and
            // that the delete showed its notice and went no further to a confirmation.
            QCOMPARE(prompts.asked.size(), 1);
            QCOMPARE(prompts.lastTitle(), QStringLiteral("No Game Chosen"));
            QCOMPARE(prompts.lastText(),
                     QStringLiteral("Select the game that you want to delete."));
        }
        QCOMPARE(snapshot(), before);
    }

    void commandsStayOnTheirTeam() {
        // Chosen for team 1; the coach has since clicked team 2 (game count 0).
        test::RecordingMainView main;
        ScopedScriptedPrompts prompts;
        Asker ask;
        ask.answer = GameEntry{2, QDate(2026, 9, 26), "10:00 AM", ""};
        const std::optional<BranchRebuild> branch = ScheduleNewGame(teamOne(), ask.fn());
        // The game and the count must both go to the team in the selection passed in, so team 2 is
        // checked for an added row as well as for a changed count.
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE TeamNo = 2"), 0);
        QCOMPARE(numberOfGames(2), 0);
        QCOMPARE(numberOfGames(1), 4);
        // The branch returned is team 1's, with the new count; the command
        // asks the main window for nothing (no team shown), so team 2 stays
        // the one shown.
        QCOMPARE(rebuilt(branch), Rebuilt({1, 4, false, 0, QString()}));
        QVERIFY(main.calls.isEmpty());
    }

    void failuresLeaveTheOldRows_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("command");
        QTest::newRow("add: schedule insert") << "BEFORE INSERT ON Schedule"
                                              << "add";
        // Here the Schedule insert is allowed and the count update is not, so the test shows that
        // the new game does not stay behind without its count.
        QTest::newRow("add: game count") << "BEFORE UPDATE ON Teams"
                                         << "add";
        QTest::newRow("reschedule") << "BEFORE UPDATE ON Schedule"
                                    << "reschedule";
        // SQLite fires a delete trigger once per deleted row, so this case depends on fullGame
        // having written a GameNotes row; with no such row nothing would fail.
        QTest::newRow("delete: notes rows") << "BEFORE DELETE ON GameNotes"
                                            << "delete";
        QTest::newRow("delete: game count") << "BEFORE UPDATE ON Teams"
                                            << "delete";
    }
    void failuresLeaveTheOldRows() {
        QFETCH(QString, trigger);
        QFETCH(QString, command);
        fullGame(3);
        // RAISE(ABORT) undoes only the statement that fired the trigger and leaves the transaction
        // open. Whatever the command wrote before it is taken back only if the command's
        // transaction is rolled back.
        Exec(QStringLiteral("CREATE TRIGGER injected %1 BEGIN SELECT RAISE(ABORT, 'injected "
                            "failure'); END")
                 .arg(trigger));
        const QStringList before = snapshot();
        test::RecordingMainView main;
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer::Yes);
        Asker ask;
        ask.answer = GameEntry{2, QDate(2026, 9, 26), "10:00 AM", ""};
        std::optional<BranchRebuild> branch;
        // As the command's traced handler runs it: one report, then nothing more.
        Traced("TreeDelGame_Click", QString(), [&] {
            // The branch is assigned only when the command returns normally, so after a failure
            // inside Traced it is still empty, which is checked below.
            if (command == "add") branch = ScheduleNewGame(teamOne(), ask.fn());
            if (command == "reschedule")
                branch = RescheduleSelectedGame(teamOne(), "G3T1", ask.fn());
            if (command == "delete") branch = DeleteSelectedGame(teamOne(), "G3T1", "Lions");
        });
        QCOMPARE(snapshot(), before);
        // A database rollback cannot bring back a file, so the note file needs a check of its own:
        // a failed delete must leave it under its usual name.
        QVERIFY(QFile::exists(GameNoteFile(1, 3)));
        // No branch to build again: the main window keeps its game count.
        QVERIFY(!branch);
        QVERIFY(main.calls.isEmpty());
        QCOMPARE(prompts.lastTitle(), QStringLiteral("Error"));
        QVERIFY2(prompts.lastText().contains("injected failure"), qPrintable(prompts.lastText()));
        // The entry Traced made for the handler must be gone after a failure too, or later reports
        // would carry a stale call.
        QCOMPARE(CallStack.size(), 0);
    }

    void everyKindOfFailure_data() {
        QTest::addColumn<test::Injected>("injected");
        QTest::addColumn<QString>("command");
        const QList<std::pair<const char*, test::Injected>> kinds{
            {"trigger", test::Injected::Trigger},
            {"write lock", test::Injected::WriteLock},
            {"exclusive lock", test::Injected::Exclusive},
            {"reader, commit fails", test::Injected::ReaderLock}};
        // Three commands with four kinds of failure give twelve rows, each named after both, such
        // as "add, write lock".
        for (const char* command : {"add", "reschedule", "delete"})
            for (const auto& [name, kind] : kinds)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(command, name)))
                    << kind << QString::fromLatin1(command);
    }
    void everyKindOfFailure() {
        QFETCH(test::Injected, injected);
        QFETCH(QString, command);
        fullGame(3);
        const QStringList before = snapshot();
        test::RecordingMainView main;
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer::Yes);
        Asker ask;
        ask.answer = GameEntry{2, QDate(2026, 9, 26), "10:00 AM", ""};
        std::optional<BranchRebuild> branch;
        {
            // The injected failure is aimed at one kind of statement on Schedule, so it has to be
            // the one the command under test uses; with another, the trigger kind would not fire.
            const char* op = command == "add"          ? "INSERT"
                             : command == "reschedule" ? "UPDATE"
                                                       : "DELETE";
            // The inner block ends the failure before anything is checked. A lock still held at
            // that point could make the snapshot's own reads fail.
            test::InjectedFailure failure(injected, "Schedule", op);
            Traced("Command", QString(), [&] {
                if (command == "add") branch = ScheduleNewGame(teamOne(), ask.fn());
                if (command == "reschedule")
                    branch = RescheduleSelectedGame(teamOne(), "G3T1", ask.fn());
                if (command == "delete") branch = DeleteSelectedGame(teamOne(), "G3T1", "Lions");
            });
        }
        QCOMPARE(snapshot(), before);
        QVERIFY(QFile::exists(GameNoteFile(1, 3)));
        // No branch to build again: the main window keeps its game count.
        QVERIFY(!branch);
        QVERIFY(main.calls.isEmpty());
        QCOMPARE(prompts.lastTitle(), QStringLiteral("Error"));
        // A commit that fails can leave a transaction open, so the command has to close it itself;
        // otherwise later writes would join it.
        QCOMPARE(OpenTransactions(), 0);
    }

    void theThousandthGameIsRefused() {
        // With game 999 as the highest, the next number would be 1000, which already belongs to
        // the range of tournament 1. The command refuses before it opens the dialog, so nothing is
        // entered in vain.
        test::Fixture::game(1, 999, 2, QDate(2027, 1, 1));
        ScopedScriptedPrompts prompts;
        Asker ask;
        QVERIFY(!ScheduleNewGame(teamOne(), ask.fn()));
        QVERIFY(ask.asked.isEmpty());
        QCOMPARE(prompts.lastTitle(), QStringLiteral("Too Many Games"));
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo = 1000"), 0);
    }
};

// The test class is declared in this .cpp, so its moc output has to be included below; without it
// the code behind Q_OBJECT would be missing at link time.
QTEST_MAIN(TstGameCommands)
#include "tst_gamecommands.moc"
