// The chosen player's game history, as the lines the main window's lower grid
// shows.
#include <QTest>

#include "game/gametable.h"
#include "gamedata.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

class TstHistory : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ScopedScriptedPrompts> prompts;
    QList<HistoryLine> history;  // what the last fill answered

    // Player 1's row in a game with a result; the game is against Lions (2)
    // below 1000 and Tigers (3) from 1000 on.
    static void game(int gameNo, const QVariant& result = 99, const QVariantMap& stats = {}) {
        const int opponent = gameNo < 1000 ? 2 : 3;
        test::Fixture::game(1, gameNo, opponent, QDate(2026, 9, 1).addDays(gameNo % 1000),
                            {{"Result", result}});
        QVariantMap v{{"Opponent", opponent}, {"QtrPlayed", 2}, {"QtrAvailable", "1;1;0;1"}};
        for (auto it = stats.begin(); it != stats.end(); ++it) v[it.key()] = it.value();
        test::Fixture::stat(1, gameNo, 1, v);
    }
    // Column 0 and 1 of every line; "T" for a separator line.
    QStringList lines() const {
        QStringList out;
        for (const HistoryLine& l : history) {
            const QString first = l.Texts.value(0);
            out << (first == "Tournament" ? QString("T") : first + " " + l.Texts.value(1));
        }
        return out;
    }
    void fill(int playerNo = 1) {
        OpenedFor on;
        on.TeamNo = 1;
        on.PlayerNo = qint16(playerNo);
        history = PlayerHistory(on);
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        prompts = std::make_unique<ScopedScriptedPrompts>();
        test::Fixture::team(1, "Hawks");
        test::Fixture::player(1, 1, "Smith", "John");
        test::Fixture::player(1, 2, "Garcia", "Ana");
        test::Fixture::opponent(1, 1, "Hawks", true);
        test::Fixture::opponent(1, 2, "Lions");
        test::Fixture::opponent(1, 3, "Tigers");
    }
    void cleanup() {
        QCOMPARE(prompts->asked.size(), 0);
        prompts.reset();
        db.reset();
    }

    // Each game is "number:result"; a result of "-" is empty. A separator
    // "Tournament" stands wherever the listing moves into another hundred.
    void listsGamesWithSeparators_data() {
        QTest::addColumn<QString>("games");
        QTest::addColumn<QString>("expected");  // game numbers listed, T for a separator
        QTest::newRow("regular then two tournaments") << "2:1 3:2 1001:99 1002:3 2001:1"
                                                      << "2 3 T 1001 1002 T 2001";
        QTest::newRow("only tournament games: no separator first") << "1001:1 1002:2"
                                                                   << "1001 1002";
        QTest::newRow("unlisted first row in another block") << "1:- 1001:1 1002:1"
                                                             << "T 1001 1002";
        QTest::newRow("games 99 and 100 lie in two blocks") << "98:1 99:1 100:2"
                                                            << "98 99 T 100";
        QTest::newRow("empty and 0 results are left out, 99 listed") << "1:1 2:0 3:- 4:99"
                                                                     << "1 4";
        QTest::newRow("no listed game") << "1:0 2:-"
                                        << "";
    }
    void listsGamesWithSeparators() {
        QFETCH(QString, games);
        QFETCH(QString, expected);
        for (const QString& g : games.split(' ')) {
            const QString result = g.section(':', 1);
            // QtrPlayed carries the game number so the lines can be told apart
            game(g.section(':', 0, 0).toInt(), result == "-" ? QVariant() : QVariant(result),
                 {{"QtrPlayed", g.section(':', 0, 0).toInt()}});
        }
        fill();
        QStringList want;
        for (const QString& e : expected.split(' ', Qt::SkipEmptyParts))
            want << (e == "T" ? e : (e.toInt() < 1000 ? "Lions " : "Tigers ") + e);
        QCOMPARE(lines(), want);
        for (const HistoryLine& l : history) {
            QCOMPARE(l.Separator, l.Texts.value(0) == "Tournament");
            QCOMPARE(l.Texts.size(), HistoryColumns);
            if (!l.Separator) continue;
            for (int c = 1; c < 12; ++c) QCOMPARE(l.Texts.value(c), QString());
        }
    }

    void gameLineColumns() {
        game(4, 1,
             {{"QtrPlayed", 0},
              {"QtrAvailable", "1;0;1;1"},
              {"Shots", 3},
              {"Goals", 1},
              {"Blocks", 0},
              {"Assists", 2},
              {"ShotOnGoal", 4},
              {"GoalsScored", 0},
              {"GoalsBlocked", 5},
              {"OverShot", 6}});
        test::Fixture::game(1, 5, 9, QDate(2026, 9, 30), {{"Result", 2}});
        test::Fixture::stat(1, 5, 1, {{"Opponent", 9}, {"QtrAvailable", "0;0;0;0"}});
        fill();
        QCOMPARE(history.size(), 2);
        const QStringList want{"Lions", "0", "3", "3", "1", "", "2", "", "4", "", "5", "6"};
        QCOMPARE(history[0].Texts, want);
        // an opponent the team does not have shows no name; periods show 0
        QCOMPARE(history[1].Texts.value(0), QString());
        QCOMPARE(history[1].Texts.value(1), QString("0"));
        QCOMPARE(history[1].Texts.value(2), QString("0"));
        QCOMPARE(history[1].Texts.value(3), QString());
    }

    void playerWithoutGamesShowsHeaderAndOneEmptyLine() {
        game(1, 1);
        game(2, 1);
        fill(1);
        QCOMPARE(history.size(), 2);
        fill(2);
        QVERIFY(history.isEmpty());  // the window shows one empty line
    }

    // Each player's listing is his own: a short listing after a long one
    // holds nothing of the long one.
    void shortListingAfterALongOne() {
        for (int g : {1, 2, 1001, 1002, 2001}) game(g, 1);
        fill(1);
        QCOMPARE(history.size(), 7);
        test::Fixture::stat(1, 2001, 2, {{"Opponent", 3}, {"QtrPlayed", 1}});
        fill(2);
        QCOMPARE(lines(), QStringList{"Tigers 1"});
    }

    void missingValueStopsTheListing() {
        game(1, 1);
        game(2, 1, {{"Goals", QVariant()}});
        game(3, 1);
        fill();
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY(prompts->asked[0].text.contains("FillPlayerData"));
        prompts->clear();
        // game 1 stays listed; game 2 and the games after it are not
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].Texts.value(0), QString("Lions"));
    }

    // Asked for what it could not read, the listing goes on: the value shows
    // as an empty cell and is named; the rest of the line and the games after
    // it are as ever.
    void unreadableValueShownEmpty_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("named");
        const QVariant null(QMetaType::fromType<qlonglong>());
        const QString where = "Hawks, game 2 against Lions, John Smith: ";
        QTest::newRow("goals NULL") << "Goals" << null << 4 << where + "Goals (empty)";
        QTest::newRow("goals 40000") << "Goals" << QVariant(40000) << 4 << where + "Goals 40000";
        QTest::newRow("shots -40000") << "Shots" << QVariant(-40000) << 3 << where + "Shots -40000";
        QTest::newRow("overshot 1e300")
            << "OverShot" << QVariant(1e300) << 11 << where + "OverShot 1.0000000000000001e+300";
        QTest::newRow("periods a word")
            << "QtrPlayed" << QVariant("two") << 1 << where + "QtrPlayed \"two\"";
        QTest::newRow("periods available NULL")
            << "QtrAvailable" << QVariant() << 2 << where + "QtrAvailable (empty)";
    }
    void unreadableValueShownEmpty() {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(int, cell);
        QFETCH(QString, named);
        game(1, 1, {{"Goals", 3}});
        game(2, 1, {{"Goals", 1}, {"Shots", 4}, {"OverShot", 5}});
        game(3, 1, {{"Goals", 2}});
        Exec(QString("UPDATE GameStat SET %1 = ? WHERE GameNo = 2").arg(column), {stored});
        OpenedFor on;
        on.TeamNo = 1;
        on.PlayerNo = 1;
        QStringList unreadable;
        history = PlayerHistory(on, &unreadable);
        QCOMPARE(unreadable, QStringList{named});
        QCOMPARE(lines(),
                 (QStringList{"Lions 2", "Lions " + history.value(1).Texts.value(1), "Lions 2"}));
        QCOMPARE(history[1].Texts.value(cell), QString());
        const QStringList expected{"Lions", "2", "3", "4", "1", "", "", "", "", "", "", "5"};
        for (int c = 0; c < HistoryColumns; ++c)
            if (c != cell) QCOMPARE(history[1].Texts.value(c), expected[c]);
        QCOMPARE(history[2].Texts.value(4), QString("2"));
    }
};

QTEST_MAIN(TstHistory)
#include "tst_history.moc"
