// Game results, season record and point total; whether a game has a result.
#include <QTest>

#include "chosen.h"
#include "foundation/clock.h"
#include "foundation/database/treekeys.h"
#include "game/gamefuncs.h"
#include "game/gamerules.h"
#include "game/record.h"
#include "gamedata.h"
#include "injectfailure.h"
#include "mainwindow/keyedtreewidget.h"
#include "mainwindow/qttreepaint.h"
#include "recordingmainview.h"
#include "scriptedprompts.h"
#include "teamtree.h"
#include "testenv.h"

using namespace corvane;

namespace {

// "3-1/99" is a game with 3 goals for, 1 against and stored result 99;
// "2-2/" has an empty result, "-/1" has no statistics and result 1.
struct GameSpec {
    bool withStats = true;
    int goalsFor = 0, goalsAgainst = 0;
    QVariant result;
};
GameSpec parse(const QString& token) {
    GameSpec g;
    const QString score = token.section('/', 0, 0), result = token.section('/', 1);
    g.withStats = score != "-";
    if (g.withStats) {
        g.goalsFor = score.section('-', 0, 0).toInt();
        g.goalsAgainst = score.section('-', 1).toInt();
    }
    if (!result.isEmpty()) g.result = result;
    return g;
}

}  // namespace

class TstRecord : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ScopedScriptedPrompts> prompts;
    // What the main window has chosen, with the shown team's settings.
    OpenedFor chosen;
    // The tree of teams, once built, and the main window that paints on it.
    std::unique_ptr<KeyedTreeWidget> tree;
    std::unique_ptr<test::RecordingMainView> view;

    // What the record is painted with: the main window, when there is one.
    RecordPainter painter() const {
        if (!view) return {};
        return [v = view.get()](const BlockRecord& r) { v->ShowRecord(r); };
    }
    // The record of a team's block in the chosen selection.
    QString recordOf(qint16 teamNo, qint16 gameNo) const {
        OpenedFor on = chosen;
        on.TeamNo = teamNo;
        return GetRecord(on, gameNo, painter()).Scores.value(gameNo);
    }
    void setPoints(int win, int tie, int loss) {
        chosen.Team.WinPoints = qint16(win);
        chosen.Team.TiePoints = qint16(tie);
        chosen.Team.LossPoints = qint16(loss);
    }

    // Team 1 "Hawks" with as many games as `tokens` and opponent 2 "Lions",
    // chosen.
    void team(const QStringList& tokens) {
        test::Fixture::team(1, "Hawks", {{"NumberOfGames", tokens.size()}});
        test::Fixture::opponent(1, 2, "Lions");
        chosen.TeamNo = 1;
        chosen.Team.TeamNo = 1;
        chosen.Team.NumberOfGames = qint16(tokens.size());
    }
    // The games numbered in `games` (1 for the first token) in the schedule,
    // with their stored results.
    void schedule(const QStringList& tokens, const QList<int>& games) {
        for (const int g : games) test::playedGame(1, g, 0, 0, parse(tokens[g - 1]).result, false);
    }
    // The tree of teams as the main window builds it, and the main window.
    void buildTree() {
        if (!tree) tree = std::make_unique<KeyedTreeWidget>();
        test::BuildTeamTree(*tree);
        if (!view) view = std::make_unique<test::RecordingMainView>(tree.get());
    }
    // The statistics of the games of `tokens` that have any.
    void play(const QStringList& tokens) {
        for (int i = 0; i < tokens.size(); ++i) {
            const GameSpec g = parse(tokens[i]);
            if (g.withStats) test::gameStats(1, i + 1, g.goalsFor, g.goalsAgainst);
        }
    }
    // Team 1 with the games of `tokens` numbered 1, 2, ...: scheduled, in
    // the tree of teams, then played. The tree is built before the
    // statistics are in: scoring them is left to the test.
    void buildGames(const QStringList& tokens) {
        team(tokens);
        QList<int> all;
        for (int g = 1; g <= tokens.size(); ++g) all << g;
        schedule(tokens, all);
        buildTree();
        play(tokens);
    }
    QString image(const QString& key) const { return tree->Image(key); }
    QString text(const QString& key) const { return tree->Text(key); }
    static QString storedResult(int game) {
        return DisplayText(test::value("Schedule", {{"TeamNo", 1}, {"GameNo", game}}, "Result"));
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        chosen = OpenedFor{};
        db = std::make_unique<test::TestDatabase>();
        prompts = std::make_unique<ScopedScriptedPrompts>();
    }
    void cleanup() {
        view.reset();
        tree.reset();
        prompts.reset();
        db.reset();
    }

    void scoresTheBlock_data() {
        QTest::addColumn<QString>("games");
        QTest::addColumn<QString>("points");  // win;tie;loss
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("images");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("pointTotal");
        QTest::newRow("season of six") << "3-1/99 0-2/99 2-2/99 1-0/99 1-1/99 4-0/99"
                                       << "3;1;0"
                                       << "1 2 3 1 3 1"
                                       << "won lost tied won tied won"
                                       << "Record: 3 - 1 - 2"
                                       << "Point Total:11";
        QTest::newRow("no games") << ""
                                  << "3;1;0"
                                  << ""
                                  << ""
                                  << "Record: 0 - 0 - 0"
                                  << "Point Total:0";
        QTest::newRow("line-up opened, no goals: a 0-0 tie") << "0-0/99"
                                                             << "3;1;0"
                                                             << "3"
                                                             << "tied"
                                                             << "Record: 0 - 0 - 1"
                                                             << "Point Total:1";
        QTest::newRow("empty or 0 result not counted") << "2-1/ 2-1/0 1-0/1"
                                                       << "3;1;0"
                                                       << "- 0 1"
                                                       << "nyp nyp won"
                                                       << "Record: 1 - 0 - 0"
                                                       << "Point Total:3";
        QTest::newRow("edited goals change a stored result") << "0-1/1 2-2/2 5-0/3"
                                                             << "3;1;0"
                                                             << "2 3 1"
                                                             << "lost tied won"
                                                             << "Record: 1 - 1 - 1"
                                                             << "Point Total:4";
        QTest::newRow("statistics deleted: result and image kept, not counted")
            << "-/1 1-2/99"
            << "3;1;0"
            << "1 2"
            << "nyp lost"
            << "Record: 0 - 1 - 0"
            << "Point Total:0";
        QTest::newRow("4-2-1 with points 2;1;0")
            << "1-0/99 2-0/99 3-0/99 4-0/99 0-1/99 0-2/99 0-0/99"
            << "2;1;0"
            << "1 1 1 1 2 2 3"
            << "won won won won lost lost tied"
            << "Record: 4 - 2 - 1"
            << "Point Total:9";
        QTest::newRow("loss points count") << "0-3/99 0-1/99"
                                           << "3;1;-1"
                                           << "2 2"
                                           << "lost lost"
                                           << "Record: 0 - 2 - 0"
                                           << "Point Total:-2";
    }
    void scoresTheBlock() {
        QFETCH(QString, games);
        QFETCH(QString, points);
        QFETCH(QString, results);
        QFETCH(QString, images);
        QFETCH(QString, record);
        QFETCH(QString, pointTotal);
        const QStringList tokens = games.split(' ', Qt::SkipEmptyParts);
        buildGames(tokens);
        const QStringList p = points.split(';');
        setPoints(p[0].toInt(), p[1].toInt(), p[2].toInt());

        QCOMPARE(recordOf(1, 0), QString());
        QCOMPARE(prompts->asked.size(), 0);
        const QStringList wantResults = results.split(' ', Qt::SkipEmptyParts);
        const QStringList wantImages = images.split(' ', Qt::SkipEmptyParts);
        for (int i = 0; i < tokens.size(); ++i) {
            const QString key = QString("G%1T1").arg(i + 1),
                          scoreKey = QString("Score%1T1").arg(i + 1);
            QCOMPARE(storedResult(i + 1), wantResults[i] == "-" ? QString() : wantResults[i]);
            QCOMPARE(image(key), wantImages[i]);
            const GameSpec g = parse(tokens[i]);
            QCOMPARE(text(scoreKey),
                     wantImages[i] == "nyp"
                         ? QString("Score: ")
                         : QString("Score: %1-%2").arg(g.goalsFor).arg(g.goalsAgainst));
        }
        QCOMPARE(view->recordPanel(), record);
        QCOMPARE(view->pointsPanel(), pointTotal);
    }

    // The same blocks worked out as a value, without a window: the record,
    // the pictures of the games with a result, and the results to store;
    // working it out writes nothing.
    void recordAsAValue_data() { scoresTheBlock_data(); }
    void recordAsAValue() {
        QFETCH(QString, games);
        QFETCH(QString, points);
        QFETCH(QString, images);
        QFETCH(QString, record);
        QFETCH(QString, pointTotal);
        const QStringList tokens = games.split(' ', Qt::SkipEmptyParts);
        buildGames(tokens);
        const QStringList p = points.split(';');
        OpenedFor on;
        on.TeamNo = 1;
        on.Team.WinPoints = qint16(p[0].toInt());
        on.Team.TiePoints = qint16(p[1].toInt());
        on.Team.LossPoints = qint16(p[2].toInt());
        test::countUpdates("Schedule");
        BlockRecord r;
        ComputeRecord(on, r);
        QCOMPARE(test::updates(), 0);
        QCOMPARE(r.RecordText(), record);
        QCOMPARE(r.PointsText(), pointTotal);
        QStringList pictures;
        for (const GameScore& g : std::as_const(r.Scored))
            pictures << QString("%1 %2 %3").arg(r.NodeKey(g), g.Picture, g.ScoreText());
        QStringList want;
        const QStringList wantImages = images.split(' ', Qt::SkipEmptyParts);
        for (int i = 0; i < tokens.size(); ++i) {
            if (wantImages[i] == "nyp") continue;
            const GameSpec g = parse(tokens[i]);
            want << QString("G%1T1 %2 Score: %3-%4")
                        .arg(i + 1)
                        .arg(wantImages[i])
                        .arg(g.goalsFor)
                        .arg(g.goalsAgainst);
        }
        QCOMPARE(pictures, want);
        StoreRecordResults(r);
        QCOMPARE(test::updates(), int(r.Results.size()));
        QCOMPARE(prompts->asked.size(), 0);
    }

    // A game still to come (its day, or its new day when rescheduled, after
    // today) whose statistics hold no goal, as opening its line-up leaves
    // them, has no result: it is no 0-0 tie and gives no point.
    void aGameStillToComeHasNoResult_data() {
        QTest::addColumn<QString>("game");  // game 1 of 12 Sep 2026
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("rescheduled");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("pointTotal");
        QTest::addColumn<QTime>("now");  // none: the day is over
        const QDate before(2026, 9, 1), after(2026, 9, 20), day(2026, 9, 12);
        QTest::newRow("line-up opened before the game") << "0-0/99" << before << QDate() << "99"
                                                        << "nyp"
                                                        << "Record: 0 - 0 - 0"
                                                        << "Point Total:0" << QTime();
        QTest::newRow("a tie stored before the game is taken back")
            << "0-0/3" << before << QDate() << "99"
            << "nyp"
            << "Record: 0 - 0 - 0"
            << "Point Total:0" << QTime();
        QTest::newRow("rescheduled past today") << "0-0/99" << after << QDate(2026, 9, 27) << "99"
                                                << "nyp"
                                                << "Record: 0 - 0 - 0"
                                                << "Point Total:0" << QTime();
        QTest::newRow("on its day: a 0-0 tie") << "0-0/99" << day << QDate() << "3"
                                               << "tied"
                                               << "Record: 0 - 0 - 1"
                                               << "Point Total:1" << QTime();
        QTest::newRow("played: a 0-0 tie") << "0-0/99" << after << QDate() << "3"
                                           << "tied"
                                           << "Record: 0 - 0 - 1"
                                           << "Point Total:1" << QTime();
        QTest::newRow("goals entered early count") << "1-0/99" << before << QDate() << "1"
                                                   << "won"
                                                   << "Record: 1 - 0 - 0"
                                                   << "Point Total:3" << QTime();
        // The game of 12 Sep kicks off at 10:00 AM.
        QTest::newRow("later today: no result yet") << "0-0/99" << day << QDate() << "99"
                                                    << "nyp"
                                                    << "Record: 0 - 0 - 0"
                                                    << "Point Total:0" << QTime(8, 30);
        QTest::newRow("later today: a tie stored early is taken back")
            << "0-0/3" << day << QDate() << "99"
            << "nyp"
            << "Record: 0 - 0 - 0"
            << "Point Total:0" << QTime(9, 59);
        QTest::newRow("kicked off today: a 0-0 tie") << "0-0/99" << day << QDate() << "3"
                                                     << "tied"
                                                     << "Record: 0 - 0 - 1"
                                                     << "Point Total:1" << QTime(10, 0, 1);
        QTest::newRow("rescheduled to later today") << "0-0/99" << after << after << "99"
                                                    << "nyp"
                                                    << "Record: 0 - 0 - 0"
                                                    << "Point Total:0" << QTime(17, 0);
        QTest::newRow("later today, goals entered early count") << "2-1/99" << day << QDate() << "1"
                                                                << "won"
                                                                << "Record: 1 - 0 - 0"
                                                                << "Point Total:3" << QTime(8, 30);
    }
    void aGameStillToComeHasNoResult() {
        QFETCH(QString, game);
        QFETCH(QDate, today);
        QFETCH(QDate, rescheduled);
        QFETCH(QString, result);
        QFETCH(QString, image);
        QFETCH(QString, record);
        QFETCH(QString, pointTotal);
        QFETCH(QTime, now);
        ScopedToday fixed(today, now);
        buildGames({game});
        if (rescheduled.isValid())
            Exec(
                "UPDATE Schedule SET RescheduleDate = ?, RescheduleTime = '06:00 PM' WHERE "
                "GameNo = 1",
                {rescheduled});
        setPoints(3, 1, 0);
        QCOMPARE(recordOf(1, 1), game.section('/', 0, 0));
        QCOMPARE(storedResult(1), result);
        QCOMPARE(this->image("G1T1"), image);
        QCOMPARE(view->recordPanel(), record);
        QCOMPARE(view->pointsPanel(), pointTotal);
        QCOMPARE(prompts->asked.size(), 0);
    }

    void returnsTheScoreOfOneGame_data() {
        QTest::addColumn<int>("gameNo");
        QTest::addColumn<QString>("text");
        QTest::newRow("won game") << 1 << "3-1";
        QTest::newRow("tied game") << 3 << "2-2";
        QTest::newRow("game with an empty result") << 4 << "1-1";
        QTest::newRow("game without statistics") << 5 << "";
        QTest::newRow("no game") << 0 << "";
        QTest::newRow("outside the block") << 1001 << "";
    }
    void returnsTheScoreOfOneGame() {
        QFETCH(int, gameNo);
        QFETCH(QString, text);
        buildGames({"3-1/99", "0-2/99", "2-2/99", "1-1/", "-/99"});
        test::playedGame(1, 1001, 5, 5, 99);
        QCOMPARE(recordOf(1, qint16(gameNo)), text);
        QCOMPARE(storedResult(3), QString("3"));
    }

    void tournamentBlockIsScoredAlone() {
        const QStringList tokens{"3-0/99", "4-0/99"};
        team(tokens);
        schedule(tokens, {1, 2});
        Exec("UPDATE Teams SET TournamentPlay = 1 WHERE TeamNo = 1");
        test::Fixture::tournament(1, 2, "Fall Cup", 4, QDate(2026, 10, 3));
        for (int g = 2001; g <= 2004; ++g) test::playedGame(1, g, 0, 0, 99, false);
        buildTree();
        play(tokens);
        test::gameStats(1, 2001, 2, 0);
        test::gameStats(1, 2002, 1, 3);
        test::gameStats(1, 2004, 9, 0);  // beyond the rounds played
        setPoints(3, 1, 0);
        chosen.TournamentNo = 2;
        chosen.TournamentRounds = 3;

        QCOMPARE(recordOf(1, 2002), QString("1-3"));
        QCOMPARE(image("R2001T1"), QString("won"));
        QCOMPARE(image("R2002T1"), QString("lost"));
        QCOMPARE(image("R2003T1"), QString("nyp"));
        QCOMPARE(image("R2004T1"), QString("nyp"));
        QCOMPARE(text("Score2002T1"), QString("Score: 1-3"));
        QCOMPARE(image("G1T1"), QString("nyp"));
        QCOMPARE(storedResult(1), QString("99"));
        QCOMPARE(view->recordPanel(), QString("Record: 1 - 1 - 0"));
        QCOMPARE(view->pointsPanel(), QString("Point Total:3"));
    }

    // A deleted game lowers the number of games without renumbering: the
    // later games must stay in the record.
    void gamesAfterADeletedOneStillCount() {
        const QStringList tokens{"1-0/99", "2-0/99", "3-0/99"};
        team(tokens);
        schedule(tokens, {1, 2, 3});
        Exec("DELETE FROM Schedule WHERE GameNo = 2");
        Exec("UPDATE Teams SET NumberOfGames = 2 WHERE TeamNo = 1");
        buildTree();
        play(tokens);
        Exec("DELETE FROM GameStat WHERE GameNo = 2");
        QVERIFY(!tree->Exists("G2T1"));
        chosen.Team.NumberOfGames = 2;
        setPoints(3, 1, 0);
        QCOMPARE(recordOf(1, 3), QString("3-0"));
        QCOMPARE(image("G3T1"), QString("won"));
        QCOMPARE(storedResult(3), QString("1"));
        QCOMPARE(view->recordPanel(), QString("Record: 2 - 0 - 0"));
        QCOMPARE(prompts->asked.size(), 0);
    }

    // Each write counted on the tree itself: a node that already shows its
    // score is not written again.
    void repeatedCallsWriteOnlyWhatChanged() {
        buildGames({"3-1/99", "0-2/99", "2-2/1"});
        test::countUpdates("Schedule");
        test::NodeWrites writes(*tree);
        recordOf(1, 1);
        QCOMPARE(test::updates(), 3);
        QCOMPARE(writes.keys(),
                 (QStringList{"G1T1", "Score1T1", "G2T1", "Score2T1", "G3T1", "Score3T1"}));
        test::resetUpdates();
        writes.clear();
        QCOMPARE(recordOf(1, 1), QString("3-1"));
        QCOMPARE(test::updates(), 0);
        QCOMPARE(writes.keys(), QStringList());
        // an edited goal rewrites that game only
        Exec("UPDATE GameStat SET Goals = 0 WHERE GameNo = 1 AND PlayerNo = 1");
        test::resetUpdates();
        recordOf(1, 0);
        QCOMPARE(test::updates(), 1);
        QCOMPARE(writes.keys(), (QStringList{"G1T1", "Score1T1"}));
        QCOMPARE(storedResult(1), QString("2"));
        QCOMPARE(text("Score1T1"), QString("Score: 0-1"));
        QCOMPARE(image("G1T1"), QString("lost"));
        // a rebuilt tree starts its nodes afresh: every scored game is marked again
        test::BuildTeamTree(*tree);
        test::resetUpdates();
        writes.clear();
        recordOf(1, 0);
        QCOMPARE(test::updates(), 0);
        QCOMPARE(writes.keys(), QStringList());
        QCOMPARE(image("G1T1"), QString("lost"));
        QCOMPARE(image("G2T1"), QString("lost"));
        QCOMPARE(image("G3T1"), QString("tied"));
        QCOMPARE(text("Score3T1"), QString("Score: 2-2"));
    }

    void scoresWithoutAWindow() {
        test::Fixture::team(1, "Hawks", {{"NumberOfGames", 1}});
        test::playedGame(1, 1, 2, 1, 99);
        chosen = test::Chosen(1);
        QCOMPARE(recordOf(1, 1), QString("2-1"));
        QCOMPARE(storedResult(1), QString("1"));
        QCOMPARE(prompts->asked.size(), 0);
    }

    void teamBelowOneChangesNothing() {
        buildGames({"3-1/99"});
        QCOMPARE(recordOf(0, 1), QString());
        QCOMPARE(storedResult(1), QString("99"));
        QCOMPARE(view->records.size(), 0);  // nothing shown
        QCOMPARE(image("G1T1"), QString("nyp"));
    }

    // A fault stops the scoring: the games after it are not visited, the
    // results written before it are undone (the block's results are all or
    // nothing), the panels keep their texts, the text built so far comes back,
    // and the error is shown once.
    void faultStopsTheScoring() {
        const QStringList tokens{"3-1/99", "1-0/99", "2-0/99"};
        team(tokens);
        // A game scheduled after the tree was built has no node in it yet.
        schedule(tokens, {1, 3});
        buildTree();
        schedule(tokens, {2});
        play(tokens);
        QCOMPARE(recordOf(1, 1), QString("3-1"));
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].title, QString("Error"));
        QVERIFY(prompts->asked[0].text.contains("GetRecord"));
        // The game before the fault is painted; a game after it gives no score.
        QCOMPARE(image("G1T1"), QString("won"));
        QCOMPARE(text("Score1T1"), QString("Score: 3-1"));
        QCOMPARE(recordOf(1, 3), QString());
        QCOMPARE(storedResult(1), QString("99"));
        QCOMPARE(storedResult(3), QString("99"));
        QCOMPARE(image("G3T1"), QString("nyp"));
        // No whole record was shown: the panels keep their texts.
        QCOMPARE(view->recordPanel(), QString());
        QCOMPARE(view->pointsPanel(), QString());
    }

    // A goal count that cannot be read, or goals that add up beyond a
    // score, leave their game unscored (no result written, no picture, no
    // score) and are named; the other games of the block are scored as ever
    // and no error is shown.
    void unreadableGoalsLeaveTheGameUnscored_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("named");  // empty: readable
        const QVariant null(QMetaType::fromType<qlonglong>());
        // Written into both players' rows: each readable, their sum too large.
        QTest::newRow("sum past 16 bits") << "Goals*" << QVariant(20000) << "Goals add up to 40000";
        QTest::newRow("sum below 16 bits")
            << "Goals*" << QVariant(-20000) << "Goals add up to -40000";
        QTest::newRow("let in: sum past 16 bits")
            << "GoalsScored*" << QVariant(16384) << "GoalsScored add up to 32768";
        QTest::newRow("sum just fits") << "Goals*" << QVariant(16383) << "";
        QTest::newRow("NULL") << "Goals" << null << "Goals (empty)";
        QTest::newRow("40000") << "Goals" << QVariant(40000) << "Goals 40000";
        QTest::newRow("-40000") << "Goals" << QVariant(-40000) << "Goals -40000";
        QTest::newRow("1e300") << "Goals" << QVariant(1e300) << "Goals 1.0000000000000001e+300";
        QTest::newRow("a word") << "Goals" << QVariant("one") << "Goals \"one\"";
        QTest::newRow("let in: NULL") << "GoalsScored" << null << "GoalsScored (empty)";
        QTest::newRow("let in: 40000") << "GoalsScored" << QVariant(40000) << "GoalsScored 40000";
        QTest::newRow("whole as real") << "Goals" << QVariant(1.0) << "";
        QTest::newRow("whole as text") << "Goals" << QVariant(" 1 ") << "";
    }
    void unreadableGoalsLeaveTheGameUnscored() {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(QString, named);
        buildGames({"3-1/99", "1-0/99", "2-0/99"});
        test::Fixture::player(1, 1, "Smith", "John");
        const bool both = column.endsWith('*');
        if (both) column.chop(1);
        Exec(QString("UPDATE GameStat SET %1 = ? WHERE GameNo = 2 AND PlayerNo IN (%2)")
                 .arg(column)
                 .arg(both                ? "1, 2"
                      : column == "Goals" ? "1"
                                          : "2"),
             {stored});
        OpenedFor on = chosen;
        on.GameNo = 2;
        const BlockRecord scored = GetRecord(on, 2, painter());
        const QStringList unreadable = scored.Unreadable;
        const QString score = scored.Scores.value(2);
        QCOMPARE(prompts->asked.size(), 0);
        QCOMPARE(image("G1T1"), QString("won"));
        QCOMPARE(image("G3T1"), QString("won"));
        if (named.isEmpty() && both) {
            QCOMPARE(unreadable, QStringList());
            QCOMPARE(score, QString("32766-0"));
            QCOMPARE(image("G2T1"), QString("won"));
            return;
        }
        if (named.isEmpty()) {
            QCOMPARE(unreadable, QStringList());
            QCOMPARE(score, QString("1-0"));
            QCOMPARE(image("G2T1"), QString("won"));
            QCOMPARE(view->recordPanel(), QString("Record: 3 - 0 - 0"));
            return;
        }
        QCOMPARE(score, QString());
        QCOMPARE(image("G2T1"), QString("nyp"));
        QCOMPARE(text("Score2T1"), QString("Score: "));
        QCOMPARE(storedResult(2), QString("99"));
        QCOMPARE(view->recordPanel(), QString("Record: 2 - 0 - 0"));
        const QString player = both ? QString() : column == "Goals" ? ", John Smith" : ", player 2";
        QCOMPARE(unreadable, QStringList{"Hawks, game 2 against Lions" + player + ": " + named});
        // The tree's own scoring of the block, as it builds it afresh, leaves
        // it out in the same way.
        KeyedTreeWidget fresh;
        test::BuildTeamTree(fresh);
        QCOMPARE(fresh.Image("G2T1"), QString("nyp"));
        QCOMPARE(fresh.Image("G3T1"), QString("won"));
        BlockRecord record;
        QVERIFY(ScoreBlock(chosen, record, [&](const BlockRecord& r) { PaintRecord(fresh, r); }));
        QCOMPARE(record.Unreadable.size(), 1);
        QCOMPARE(prompts->asked.size(), 0);
    }

    // A game whose opponent is not in the team's list has no node: it is
    // scored and counted all the same, named, and painting passes it by.
    void unlistedOpponentScoredWithoutANode() {
        const QStringList tokens{"3-1/99", "1-0/99", "2-0/99"};
        team(tokens);
        schedule(tokens, {1, 2, 3});
        Exec("UPDATE Schedule SET OpponentNo = 9 WHERE TeamNo = 1 AND GameNo = 2");
        buildTree();  // no node for game 2
        play(tokens);
        QVERIFY(!tree->Exists("G2T1"));
        const BlockRecord scored = GetRecord(chosen, 2, painter());
        QCOMPARE(scored.Scores.value(2), QString("1-0"));
        QCOMPARE(prompts->asked.size(), 0);
        QCOMPARE(scored.Unreadable,
                 QStringList{"Hawks, game 2: schedule OpponentNo 9 (no such opponent)"});
        QCOMPARE(storedResult(2), QString("1"));
        QCOMPARE(image("G3T1"), QString("won"));
        QCOMPARE(view->recordPanel(), QString("Record: 3 - 0 - 0"));
        // The tree's own scoring of the block, as it builds it afresh,
        // passes it by in the same way.
        KeyedTreeWidget fresh;
        test::BuildTeamTree(fresh);
        QCOMPARE(fresh.Image("G3T1"), QString("won"));
        BlockRecord record;
        QVERIFY(ScoreBlock(chosen, record, [&](const BlockRecord& r) { PaintRecord(fresh, r); }));
        QCOMPARE(record.Scores.value(2), QString("1-0"));
        QCOMPARE(prompts->asked.size(), 0);
        // A game without statistics is not named.
        Exec("DELETE FROM GameStat WHERE GameNo = 2");
        QCOMPARE(GetRecord(chosen, 0, painter()).Unreadable, QStringList());
    }

    void checkGameStatus_data() {
        QTest::addColumn<int>("gameNo");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("hasResult");
        QTest::addColumn<bool>("reported");
        QTest::newRow("99 entered") << 1 << QVariant("99") << true << false;
        QTest::newRow("1 won") << 1 << QVariant(1) << true << false;
        QTest::newRow("3 tied") << 1 << QVariant(3) << true << false;
        QTest::newRow("empty") << 1 << QVariant() << false << false;
        QTest::newRow("0") << 1 << QVariant("0") << false << false;
        QTest::newRow("-1") << 1 << QVariant("-1") << false << false;
        QTest::newRow("not a number") << 1 << QVariant("x") << false << false;
        QTest::newRow("no schedule row") << 7 << QVariant(99) << false << false;
        QTest::newRow("beyond 16 bits") << 1 << QVariant(70000) << false << true;
    }
    void checkGameStatus() {
        QFETCH(int, gameNo);
        QFETCH(QVariant, stored);
        QFETCH(bool, hasResult);
        QFETCH(bool, reported);
        test::Fixture::game(1, 1, 2, QDate(2026, 9, 5), {{"Result", stored}});
        QCOMPARE(CheckGameStatus(1, qint16(gameNo)), hasResult);
        QCOMPARE(prompts->asked.size(), reported ? 1 : 0);
    }

    void checkGameStatusOfNoGameReadsNothing() {
        db.reset();  // no database at all: a read would be reported
        QVERIFY(CheckGameStatus(1, 0));
        QCOMPARE(prompts->asked.size(), 0);
        QVERIFY(!CheckGameStatus(1, 1));
        QCOMPARE(prompts->asked.size(), 1);
    }

    // The results written back are all or nothing, both when the record is
    // shown and when the tree adds a team's games: a failure leaves every
    // stored result as it was and is reported once.
    void resultsWrittenAllOrNothing_data() {
        QTest::addColumn<test::Injected>("injected");
        QTest::addColumn<bool>("fromTree");
        QTest::addColumn<QString>("reportedIn");
        QTest::newRow("record, trigger") << test::Injected::Trigger << false << "GetRecord";
        QTest::newRow("record, write lock") << test::Injected::WriteLock << false << "GetRecord";
        QTest::newRow("record, exclusive") << test::Injected::Exclusive << false << "GetRecord";
        QTest::newRow("record, reader") << test::Injected::ReaderLock << false << "GetRecord";
        // The tree writes a team's results in one commit, which the reader
        // makes fail: the whole branch's writes are undone.
        QTest::newRow("tree, trigger") << test::Injected::Trigger << true << "GetRecord";
        QTest::newRow("tree, write lock") << test::Injected::WriteLock << true << "GetRecord";
        QTest::newRow("tree, reader") << test::Injected::ReaderLock << true << "AddTeamBranch";
    }
    void resultsWrittenAllOrNothing() {
        QFETCH(test::Injected, injected);
        QFETCH(bool, fromTree);
        QFETCH(QString, reportedIn);
        test::Fixture::standard();
        // stored results that the goals contradict: both are rewritten
        Exec("UPDATE Schedule SET Result = 3 WHERE TeamNo = 1 AND GameNo IN (1, 2)");
        chosen = test::Chosen(1);
        chosen.Team.WinPoints = 3;
        KeyedTreeWidget tree;
        tree.SetKeyOwner(OwningTeamKey);
        if (fromTree) SetTeamTabs(tree);
        {
            test::InjectedFailure failure(injected, "Schedule", "UPDATE");
            if (fromTree)
                QVERIFY(tree.Exists(GameNodeKey(1, 1)));  // builds the team's games
            else
                recordOf(1, 0);
        }
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY2(prompts->asked[0].text.contains("has occurred in " + reportedIn + "\r"),
                 qPrintable(prompts->asked[0].text));
        QCOMPARE(storedResult(1), QString("3"));
        QCOMPARE(storedResult(2), QString("3"));
        QVERIFY(CallStack.isEmpty());
        QCOMPARE(OpenTransactions(), 0);
        recordOf(1, 0);  // the failure gone: both are written
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(storedResult(1), QString("1"));
        QCOMPARE(storedResult(2), QString("2"));
    }
};

QTEST_MAIN(TstRecord)
#include "tst_record.moc"
