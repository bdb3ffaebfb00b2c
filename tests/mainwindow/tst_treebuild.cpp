// The tree of teams read as values: what a team's branch holds, in the order
// the tree adds it, where reading stored rows that the tree cannot show
// stops, and the order in which the tree built from them reports its errors.
#include <QTest>
#include <memory>

#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/treekeys.h"
#include "foundation/errors.h"
#include "foundation/state.h"
#include "mainwindow/keyedtreewidget.h"
#include "mainwindow/qttreepaint.h"
#include "mainwindow/treebuild.h"
#include "mainwindow/treenodes.h"
#include "schedule/gametag.h"
#include "scriptedprompts.h"
#include "testenv.h"
#include "treefixture.h"

using namespace corvane;
using test::Fixture;

namespace {

OpenedFor Hawks(bool tournaments = true) {
    OpenedFor team;
    team.TeamNo = 1;
    team.Team.TeamNo = 1;
    team.Team.TournamentPlay = tournaments;
    return team;
}

QStringList Keys(const TreePart& part) {
    QStringList keys;
    for (const BranchNode& n : part.Nodes) keys << n.Key;
    return keys;
}

// The number of the error that stopped the reading; 0 for none.
int StoppedBy(const TreePart& part) {
    if (!part.Stopped) return 0;
    try {
        std::rethrow_exception(part.Stopped);
    } catch (const CvError& e) {
        return e.number();
    } catch (...) {
        return -1;
    }
}

BranchNode Node(const char* parent, const char* key, const QString& text, const char* image,
                const char* selected = "", const QVariant& tag = QVariant()) {
    return {QLatin1String(parent), QLatin1String(key),      text,
            QLatin1String(image),  QLatin1String(selected), tag};
}

}  // namespace

class TstTreeBuild : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        test::TreeFixture();
    }
    void cleanup() { db.reset(); }

    // The visible teams by start date, each with the game count its branch
    // is read with: the stored one, or else the schedule's highest game.
    void teams() {
        TeamList list = ReadTeams();
        QVERIFY(!list.Stopped);
        QCOMPARE(list.Teams.size(), 2);
        const TeamEntry& comets = list.Teams[0];
        QCOMPARE(comets.Node.Key, QString("Team2"));
        QVERIFY(!comets.Team.Team.TournamentPlay);
        const TeamEntry& hawks = list.Teams[1];
        QCOMPARE(hawks.Node, Node("", "Team1", "Hawks (U10B-Fall 2026)", TreeImage::Folder,
                                  TreeImage::OpenFolder, 1));
        QCOMPARE(hawks.Team.TeamNo, qint16(1));
        QVERIFY(hawks.Team.Team.TournamentPlay);
        QCOMPARE(BranchTeam(hawks).Team.NumberOfGames, qint16(3));

        Exec("UPDATE Teams SET NumberOfGames = 'many' WHERE TeamNo = 1");
        list = ReadTeams();
        QVERIFY(!list.Teams[1].NumberOfGames);
        QCOMPARE(BranchTeam(list.Teams[1]).Team.NumberOfGames, qint16(5));
    }

    void branch() {
        const TeamBranch branch = ReadTeamBranch(Hawks());
        const BlockPart& games = branch.Schedule;
        QVERIFY(!games.Stopped);
        // Four games with six details each, game 4 with a rescheduled date.
        QCOMPARE(games.Nodes.size(), 4 * 7 + 1);
        QCOMPARE(games.Nodes[7], Node("Team1", "G2T1", "Tigers", TreeImage::NotYetPlayed, "", 2));
        QCOMPARE(games.Nodes[9],
                 Node("G2T1", "Field2T1", "Field: Field 1", TreeImage::Info, TreeImage::Info));
        QCOMPARE(Keys(games).mid(21, 3), (QStringList{"G4T1", "Date4T1", "rDate4T1"}));
        QCOMPARE(games.Block.TeamNo, qint16(1));
        QCOMPARE(games.Block.TournamentNo, qint16(0));
        QCOMPARE(games.Block.GameNo, qint16(0));

        QCOMPARE(branch.Tournaments.size(), 2);
        const BlockPart& summer = branch.Tournaments[0];
        QVERIFY(!summer.Stopped);
        QCOMPARE(
            summer.Nodes,
            (QList<BranchNode>{
                Node("Team1", "E1T1", "Summer Cup", TreeImage::Folder, TreeImage::OpenFolder, 1),
                Node("E1T1", "R1001T1", "Round1", TreeImage::NotYetPlayed, "", -1),
                Node("R1001T1", "Score1001T1", "Score:", TreeImage::Scoreboard),
                Node("E1T1", "R1002T1", "Round2", TreeImage::NotYetPlayed, "", -1),
                Node("R1002T1", "Score1002T1", "Score:", TreeImage::Scoreboard)}));
        QCOMPARE(summer.Block.TournamentNo, qint16(1));
        QCOMPARE(summer.Block.TournamentRounds, qint16(2));
        QCOMPARE(summer.Block.GameNo, qint16(1000));
        const BlockPart& fall = branch.Tournaments[1];
        QCOMPARE(fall.Nodes.size(), 1 + 4 * 2);
        QCOMPARE(fall.Nodes[1], Node("E1T2", "R2001T1", "Lions", TreeImage::NotYetPlayed, "", "2"));
        QCOMPARE(fall.Block.GameNo, qint16(2000));

        QVERIFY(ReadTeamBranch(Hawks(false)).Tournaments.isEmpty());
    }

    void tourneyGames() {
        const TreePart times = ReadTourneyGames(1, 2);
        QVERIFY(!times.Stopped);
        QCOMPARE(Keys(times),
                 (QStringList{"Time2001T1", "Time2002T1", "Time2003T1", "Time2004T1"}));
        // The day the schedule plays the game on, not the bracket's own time.
        QCOMPARE(times.Nodes[0],
                 Node("R2001T1", "Time2001T1", GameTagCaption("2026-10-03;10:00 AM;Field 1"),
                      TreeImage::Clock));
        // A round the schedule has no game of shows the bracket's time.
        QCOMPARE(times.Nodes[1].Text, GameTagCaption("2026-10-03;13:30;Park 2"));
    }

    // The tree shows an opponent's first stored row, and a game whose
    // opponent number is past 16 bits under that opponent.
    void opponentsAsStored() {
        Fixture::opponent(1, 3, "Aardvarks");
        Fixture::opponent(1, 40000, "Far Away");
        Fixture::game(1, 6, 40000, QDate(2026, 10, 17));
        const BlockPart games = ReadTeamBranch(Hawks()).Schedule;
        QCOMPARE(games.Nodes[7].Text, QString("Tigers"));
        QCOMPARE(games.Nodes[29],
                 Node("Team1", "G6T1", "Far Away", TreeImage::NotYetPlayed, "", 6));
    }

    // A schedule row whose game or opponent number cannot be read gets no
    // node and does not end the reading: the games after it are all there.
    void unreadableScheduleRowsLeftOut_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        const QVariant null(QMetaType::fromType<qlonglong>());
        QTest::newRow("game past 16 bits") << "GameNo" << QVariant(70000);
        QTest::newRow("game below 16 bits") << "GameNo" << QVariant(-70000);
        QTest::newRow("game 1e300") << "GameNo" << QVariant(1e300);
        QTest::newRow("game a word") << "GameNo" << QVariant("two");
        QTest::newRow("game NULL") << "GameNo" << null;
        QTest::newRow("opponent a word") << "OpponentNo" << QVariant("x");
        QTest::newRow("opponent 2.5") << "OpponentNo" << QVariant(2.5);
        QTest::newRow("opponent NULL") << "OpponentNo" << null;
    }
    void unreadableScheduleRowsLeftOut() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        // Game 2 is played second: before it failed, games 3 and 4 got no node.
        Exec(QString("UPDATE Schedule SET %1 = ? WHERE TeamNo = 1 AND GameNo = 2").arg(column),
             {value});
        const BlockPart games = ReadTeamBranch(Hawks()).Schedule;
        QCOMPARE(StoppedBy(games), 0);
        QStringList gameKeys;
        for (const BranchNode& n : games.Nodes)
            if (n.ParentKey == "Team1") gameKeys << n.Key;
        QCOMPARE(gameKeys, (QStringList{"G1T1", "G3T1", "G4T1"}));
    }

    // Rows the tree cannot show end the part they are read in: the nodes
    // before them stay, and the error is kept to be raised after them.
    void readingStops_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("part");  // schedule, tournament N or games T (0-based N)
        QTest::addColumn<int>("error");
        QTest::addColumn<QStringList>("lastKeys");  // the last two nodes read
        QTest::addColumn<int>("parts");             // tournament parts read
        QTest::newRow("a game number twice")
            << QStringList{"INSERT INTO Schedule (TeamNo, GameNo, OpponentNo, GameDate) "
                           "VALUES (1, 2, 2, '2026-09-20')"}
            << "schedule" << Err::KeyNotUnique << QStringList{"OppColor3T1", "Score3T1"} << 2;
        QTest::newRow("a tournament number twice")
            << QStringList{"INSERT INTO TournamentInfo (TeamNo, TournamentNo, TournamentName, "
                           "TournamentTeams) VALUES (1, 1, 'Again', 3)"}
            << "tournament 1" << Err::KeyNotUnique << QStringList() << 2;
        QTest::newRow("tournament 33")
            << QStringList{"INSERT INTO TournamentInfo (TeamNo, TournamentNo, TournamentName, "
                           "TournamentTeams) VALUES (1, 33, 'Far', 1)",
                           "INSERT INTO TournamentInfo (TeamNo, TournamentNo, TournamentName, "
                           "TournamentTeams) VALUES (1, 34, 'Further', 1)"}
            << "tournament 2" << Err::Overflow << QStringList{"R33001T1", "Score33001T1"} << 3;
        // Round 1 of tournament 0 is game 1: its score node meets the game's.
        QTest::newRow("tournament 0")
            << QStringList{"INSERT INTO TournamentInfo (TeamNo, TournamentNo, TournamentName, "
                           "TournamentTeams) VALUES (1, 0, 'Zero', 1)"}
            << "tournament 0" << Err::KeyNotUnique << QStringList{"E1T0", "R1T1"} << 1;
        QTest::newRow("rounds a word")
            << QStringList{"UPDATE TournamentInfo SET TournamentTeams = 'x' WHERE TournamentNo = 1"}
            << "games 1" << Err::TypeMismatch << QStringList() << 2;
        QTest::newRow("a bracket time without its parts")
            << QStringList{"UPDATE Tournament SET Time = 'soon' WHERE Round = 103"} << "games 2"
            << Err::SubscriptOutOfRange << QStringList{"Time2001T1"} << 2;
    }
    void readingStops() {
        QFETCH(QStringList, rows);
        QFETCH(QString, part);
        QFETCH(int, error);
        QFETCH(QStringList, lastKeys);
        QFETCH(int, parts);
        for (const QString& sql : rows) Exec(sql);
        const TeamBranch branch = ReadTeamBranch(Hawks());
        QCOMPARE(branch.Tournaments.size(), parts);
        const int n = part.section(' ', 1).toInt();
        TreePart read;
        if (part == "schedule")
            read = branch.Schedule;
        else if (part.startsWith("tournament"))
            read = branch.Tournaments[n];
        else
            read = ReadTourneyGames(1, qint16(n));
        QCOMPARE(StoppedBy(read), error);
        QCOMPARE(Keys(read).mid(qMax(0, read.Nodes.size() - 2)), lastKeys);
        // Every other part read to its end.
        QCOMPARE(StoppedBy(branch.Schedule), part == "schedule" ? error : 0);
        for (int i = 0; i < branch.Tournaments.size(); ++i)
            QCOMPARE(StoppedBy(branch.Tournaments[i]),
                     part == QString("tournament %1").arg(i) ? error : 0);
    }

    // Built into the tree, a branch reports each error where it is met: a
    // game number twice ends the regular games unscored; a tournament whose
    // record cannot be scored still gets its times; a tournament number
    // twice ends the tournaments.
    void errorsInTheOrderTheTreeMeetsThem() {
        Exec(
            "INSERT INTO Schedule (TeamNo, GameNo, OpponentNo, GameDate) "
            "VALUES (1, 2, 2, '2026-09-20')");
        Fixture::stat(1, 1001, 2, {{"Goals", QVariant()}});
        Fixture::tournament(1, 2, "Again", 1, QDate(2026, 11, 1));
        ScopedScriptedPrompts p;
        KeyedTreeWidget tree;
        tree.SetKeyOwner(OwningTeamKey);
        QVERIFY(SetTeamTabs(tree));
        QCOMPARE(tree.ChildCount("Team1"), 5);
        QStringList reported;
        for (const auto& asked : p.asked)
            reported << asked.text.section(" has occurred in ", 1).section('\r', 0, 0) + " " +
                            asked.text.section(' ', 2, 2);
        // The goal count without a value is no error: its game is left unscored.
        QCOMPARE(reported, (QStringList{"AddSchedule 35602", "AddTourney 35602"}));
        QCOMPARE(tree.Image("G1T1"), QString(TreeImage::NotYetPlayed));  // not scored
        QVERIFY(tree.Exists("Score3T1"));
        QVERIFY(!tree.Exists("G4T1"));
        QVERIFY(tree.Exists("Time1002T1"));
        QVERIFY(tree.Exists("Time2004T1"));
        QCOMPARE(tree.Text("E1T2"), QString("Fall Cup"));
        QVERIFY(CallStack.isEmpty());
        QCOMPARE(OpenTransactions(), 0);
    }
};

QTEST_MAIN(TstTreeBuild)
#include "tst_treebuild.moc"
