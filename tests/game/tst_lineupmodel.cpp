// The line-up of a game without its window: loading, the snap and the place
// numbers, copying, availability, the save and its failures, and the window
// bound to its game.
#include <QSqlQuery>
#include <QTest>

#include "chosen.h"
#include "foundation/errors.h"
#include "game/gamefuncs.h"
#include "game/lineupmodel.h"
#include "gamedata.h"
#include "gametables.h"
#include "recordingmainview.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

namespace {

LineupModel loaded(const OpenedFor& g) {
    LineupModel m;
    QString title, text;
    if (!m.load(g, &title, &text)) qFatal("refused: %s", qPrintable(text));
    return m;
}

// "q:p@x,y" for every GameSetup row of a game, in period and player order.
QStringList setupRows(int teamNo, int gameNo) {
    QStringList out;
    QSqlQuery q = Exec(
        "SELECT QtrNo, PlayerNo, PlaceNo, XPos, YPos FROM GameSetup WHERE TeamNo = ? "
        "AND GameNo = ? ORDER BY QtrNo, PlayerNo",
        {teamNo, gameNo});
    while (q.next())
        out << QString("%1:%2#%3@%4,%5")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).toInt())
                   .arg(q.value(2).toInt())
                   .arg(q.value(3).toInt())
                   .arg(q.value(4).toInt());
    return out;
}

// "p:played/avail/opp" for every GameStat row of a game.
QStringList statRows(int teamNo, int gameNo) {
    QStringList out;
    QSqlQuery q = Exec(
        "SELECT PlayerNo, QtrPlayed, QtrAvailable, Opponent FROM GameStat WHERE "
        "TeamNo = ? AND GameNo = ? ORDER BY PlayerNo, rowid",
        {teamNo, gameNo});
    while (q.next())
        out << QString("%1:%2/%3/%4")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).toInt())
                   .arg(q.value(2).toString())
                   .arg(q.value(3).toInt());
    return out;
}

}  // namespace

class TstLineupModel : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ScopedScriptedPrompts> prompts;

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        prompts = std::make_unique<ScopedScriptedPrompts>();
        Fixture::standard();
    }
    void cleanup() {
        prompts.reset();
        db.reset();
    }

    void snap_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("xPos");
        QTest::addColumn<int>("yPos");
        QTest::newRow("half goes down to even 0") << 286.0 << 207.5 << -270 << -270;
        QTest::newRow("half goes up to even 2") << 858.0 << 622.5 << 874 << 560;
        QTest::newRow("far right edge, not clamped") << 3435.0 << 5985.0 << 3162 << 5540;
        QTest::newRow("just past a half") << 287.0 << 208.0 << 302 << 145;
        QTest::newRow("origin") << 0.0 << 0.0 << -270 << -270;
    }
    void snap() {
        QFETCH(double, x);
        QFETCH(double, y);
        const LineupSpot s = SnapDrop(x, y);
        QFETCH(int, xPos);
        QCOMPARE(int(s.XPos), xPos);
        QFETCH(int, yPos);
        QCOMPARE(int(s.YPos), yPos);
    }

    // Players by last name, earlier games of the season counted, every
    // player available when he has no row yet.
    void loadReadsPlayersAndEarlierGames() {
        LineupModel m = loaded(test::Game3Chosen());
        QStringList names;
        for (const auto& p : m.players()) names << p.DisplayName;
        QCOMPARE(names, QStringList({"Garcia, Ana", "Müller, Jonas", "Nguyen, Minh",
                                     "O'Brien, Liam", "Okafor, Ada", "Smith, John"}));
        const LineupPlayer* smith = m.player(1);
        QCOMPARE(int(smith->PlayedBefore), 5);
        QCOMPARE(int(smith->AvailableBefore), 8);
        QCOMPARE(m.availabilityText(1), QString("1;1;1;1"));
        QCOMPARE(m.ptText(1), QString("42%"));  // 5 of 12
        QCOMPARE(m.qpText(1), QString("0"));
        QCOMPARE(m.rowOf(1), 6);
        QVERIFY(m.problems().isEmpty());
        QVERIFY(!m.dirty());
    }

    // With the first-name display the list is ordered by first name.
    void firstNameOrder() {
        App.NameDisplayOption = 2;
        LineupModel m = loaded(test::Game3Chosen());
        QStringList names;
        for (const auto& p : m.players()) names << p.DisplayName;
        QCOMPARE(names,
                 QStringList({"Ada O.", "Ana G.", "John S.", "Jonas M.", "Liam O.", "Minh N."}));
    }

    // A placement in a period the team no longer plays is kept: it counts in
    // QP and the share, and the save writes it back.
    void placementBeyondTheTeamsPeriods() {
        Fixture::game(2, 1, 1, QDate(2026, 9, 6));
        Fixture::row("GameSetup", {{"TeamNo", 2},
                                   {"GameNo", 1},
                                   {"PlayerNo", 1},
                                   {"QtrNo", 3},
                                   {"PlaceNo", 1},
                                   {"XPos", 302},
                                   {"YPos", 145}});
        OpenedFor on = test::Chosen(2, 1);
        on.Team.Periods = 2;
        on.Team.NumberOfPlayers = 11;
        LineupModel m = loaded(on);
        QVERIFY(m.isPlaced(3, 1));
        QCOMPARE(m.qpText(1), QString("1"));
        QCOMPARE(m.ptText(1), QString("50%"));
        QCOMPARE(m.total(3), 1);
        m.save();
        QCOMPARE(setupRows(2, 1), QStringList({"3:1#1@302,145"}));
        QCOMPARE(statRows(2, 1), QStringList({"1:1/1;1/1", "2:0/1;1/1"}));
    }

    // The line-up grid rounds halves up: 5 of 8 periods is 63%.
    void playTimeRoundsHalvesUp() {
        Exec("UPDATE GameStat SET QtrPlayed = 0, QtrAvailable = '0;0;0;0' WHERE TeamNo = 1");
        Exec(
            "UPDATE GameStat SET QtrPlayed = 1, QtrAvailable = '1;1;1;1' WHERE TeamNo = 1 AND "
            "PlayerNo = 1 AND GameNo = 1");
        LineupModel m = loaded(test::Game3Chosen());
        m.showPeriod(1);
        for (int q = 1; q <= 4; ++q) {
            m.showPeriod(q);
            m.dropFromGrid(1, 1000, 1000);
        }
        QCOMPARE(m.ptText(1), QString("63%"));  // 5 of 8; halves to even would give 62
        QCOMPARE(m.qpText(1), QString("4"));
        QCOMPARE(m.ptText(2), QString("0%"));
    }

    void refusals_data() {
        QTest::addColumn<int>("periods");
        QTest::addColumn<int>("onField");
        QTest::addColumn<bool>("noPlayers");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("start");
        QTest::newRow("no players") << 4 << 8 << true << "No Players"
                                    << "There are no players to line up.";
        QTest::newRow("five periods") << 5 << 8 << false << "Game Lineup"
                                      << "This team plays 5 periods a game.";
        QTest::newRow("no periods") << 0 << 8 << false << "Game Lineup"
                                    << "This team plays 0 periods a game.";
        QTest::newRow("twelve on the field") << 4 << 12 << false << "Game Lineup"
                                             << "This team has 12 players on the field.";
    }
    // Refused openings say why and write nothing: the game's rows stay.
    void refusals() {
        QFETCH(int, periods);
        QFETCH(int, onField);
        QFETCH(bool, noPlayers);
        if (noPlayers) Exec("DELETE FROM Player WHERE TeamNo = 1");
        Fixture::row("GameSetup", {{"TeamNo", 1},
                                   {"GameNo", 3},
                                   {"PlayerNo", 1},
                                   {"QtrNo", 1},
                                   {"PlaceNo", 1},
                                   {"XPos", 302},
                                   {"YPos", 145}});
        OpenedFor g = test::Game3Chosen();
        g.Team.Periods = qint16(periods);
        g.Team.NumberOfPlayers = qint16(onField);
        LineupModel m;
        QString gotTitle, text;
        QVERIFY(!m.load(g, &gotTitle, &text));
        QFETCH(QString, title);
        QCOMPARE(gotTitle, title);
        QFETCH(QString, start);
        QVERIFY2(text.startsWith(start), qPrintable(text));
        QCOMPARE(setupRows(1, 3).size(), 1);
    }

    void placingAndPlaceNumbers() {
        OpenedFor g = test::Game3Chosen();
        g.Team.NumberOfPlayers = 3;
        LineupModel m = loaded(g);
        QCOMPARE(m.checkPress(1), LineupModel::PressCheck::NoPeriod);
        m.showPeriod(2);
        QCOMPARE(m.checkPress(1), LineupModel::PressCheck::Drag);
        QCOMPARE(m.dropFromGrid(1, 858, 622.5), LineupModel::DropResult::Placed);
        QCOMPARE(m.checkPress(1), LineupModel::PressCheck::AlreadySelected);
        m.dropFromGrid(2, 858, 622.5);  // the same spot: both stand there
        m.dropFromGrid(3, 1500, 2000);
        QCOMPARE(int(m.placement(2, 1).PlaceNo), 1);
        QCOMPARE(int(m.placement(2, 2).PlaceNo), 2);
        QCOMPARE(int(m.placement(2, 2).XPos), 874);
        QCOMPARE(int(m.placement(2, 3).PlaceNo), 3);
        // The limit of the team: no free icon, nothing placed, yet edited.
        m.setDirty(false);
        QCOMPARE(m.dropFromGrid(4, 500, 500), LineupModel::DropResult::NoFreeIcon);
        QVERIFY(!m.isPlaced(2, 4));
        QVERIFY(m.dirty());
        // A freed icon is given to the next player; a move keeps the counts.
        m.removePlayer(2, 2);
        QCOMPARE(m.dropFromGrid(4, 500, 500), LineupModel::DropResult::Placed);
        QCOMPARE(int(m.placement(2, 4).PlaceNo), 2);
        m.moveIcon(2, 3000, 5000);
        QCOMPARE(int(m.placement(2, 4).XPos), 2590);
        QCOMPARE(int(m.placement(2, 4).YPos), 4710);
        QCOMPARE(m.total(2), 3);
        QCOMPARE(m.qpText(4), QString("1"));
        QCOMPARE(m.framedPlayer(), qint16(4));
    }

    // Every lattice spot of the field survives a copy to another period.
    void copyKeepsEverySpot() {
        LineupModel m = loaded(test::Game3Chosen());
        for (int a = 0; a <= 6; ++a) {
            for (int b = 0; b <= 14; ++b) {
                m.showPeriod(1);
                m.removePlayer(1, 1);
                m.dropFromGrid(1, a * 572, b * 415);
                m.showPeriod(3);
                QCOMPARE(m.copyPeriod(1), 0);
                const LineupPlacement& src = m.placement(1, 1);
                const LineupPlacement& dst = m.placement(3, 1);
                QVERIFY2(dst.XPos == src.XPos && dst.YPos == src.YPos,
                         qPrintable(QString("spot %1,%2 landed on %3,%4 from %5,%6")
                                        .arg(a)
                                        .arg(b)
                                        .arg(dst.XPos)
                                        .arg(dst.YPos)
                                        .arg(src.XPos)
                                        .arg(src.YPos)));
            }
        }
    }

    // The copy empties the period shown, then places the source's players on
    // the lowest icons in the order of their source places.
    void copyRenumbersAndReplaces() {
        LineupModel m = loaded(test::Game3Chosen());
        m.showPeriod(1);
        m.dropFromGrid(5, 600, 600);
        m.dropFromGrid(3, 1200, 600);
        m.removePlayer(1, 5);          // icon 1 free again: player 3 keeps icon 2
        m.dropFromGrid(6, 1800, 600);  // takes icon 1
        m.showPeriod(3);
        m.dropFromGrid(3, 2400, 2400);
        m.dropFromGrid(2, 600, 3000);
        m.copyPeriod(1);
        QCOMPARE(int(m.placement(3, 6).PlaceNo), 1);
        QCOMPARE(int(m.placement(3, 3).PlaceNo), 2);
        QCOMPARE(int(m.placement(3, 3).XPos), int(m.placement(1, 3).XPos));
        QVERIFY(!m.isPlaced(3, 2));
        QCOMPARE(m.total(3), 2);
        QCOMPARE(m.qpText(3), QString("2"));
        // From an empty period (4th) the shown one is emptied.
        m.copyPeriod(4);
        QCOMPARE(m.total(3), 0);
    }

    // Availability is stored at once; NOT available takes him off.
    void availabilityStoredAtOnce() {
        const OpenedFor g = test::Game3Chosen();
        LineupModel m = loaded(g);
        m.save();  // the opening save: every player gets his row
        m.showPeriod(1);
        m.dropFromGrid(4, 600, 600);
        m.showPeriod(3);
        m.dropFromGrid(4, 600, 600);
        m.setAvailable(4, {2, 3, 4, 5, 6}, false);  // grid columns past the periods are skipped
        QCOMPARE(
            test::value("GameStat", {{"TeamNo", 1}, {"GameNo", 3}, {"PlayerNo", 4}}, "QtrAvailable")
                .toString(),
            QString("1;0;0;0"));
        QVERIFY(m.isPlaced(1, 4));
        QVERIFY(!m.isPlaced(3, 4));
        QCOMPARE(m.qpText(4), QString("1"));
        QCOMPARE(m.checkPress(4), LineupModel::PressCheck::NotAvailable);
        m.setAvailable(4, {1}, false);
        QCOMPARE(m.qpText(4), QString("-"));
        QCOMPARE(m.ptText(4), QString("63%"));  // 5 of 8: earlier games only
        m.setAvailable(4, {1, 2, 3, 4}, true);
        QCOMPARE(m.qpText(4), QString("0"));
        // The placements are not yet saved.
        QCOMPARE(setupRows(1, 3), QStringList());
    }

    // Bad stored data: each loads what it can, with one report, and the
    // rest is kept.
    void badStoredData() {
        Fixture::stat(1, 3, 1, {{"QtrAvailable", "1;0;1;1;1;1"}, {"Opponent", 2}});
        Fixture::stat(1, 3, 2, {{"QtrAvailable", "1;1"}, {"Opponent", 2}});
        Fixture::stat(1, 3, 3, {{"QtrAvailable", "1;x;1;1"}, {"Opponent", 2}});
        auto place = [](int player, int q, int placeNo) {
            Fixture::row("GameSetup", {{"TeamNo", 1},
                                       {"GameNo", 3},
                                       {"PlayerNo", player},
                                       {"QtrNo", q},
                                       {"PlaceNo", placeNo},
                                       {"XPos", 302},
                                       {"YPos", 145}});
        };
        place(4, 1, 12);  // no such icon
        place(5, 1, 1);
        place(99, 1, 2);  // a player deleted since
        Fixture::stat(1, 3, 99, {{"QtrPlayed", 1}});
        LineupModel m = loaded(test::Game3Chosen());
        QCOMPARE(m.availabilityText(1), QString("1;0;1;1"));
        QCOMPARE(m.availabilityText(2), QString("1;1;0;0"));
        QCOMPARE(m.availabilityText(3), QString("1;0;1;1"));
        QVERIFY(!m.isPlaced(1, 4));
        QVERIFY(m.isPlaced(1, 5));
        QCOMPARE(m.problems().size(), 5);
        QVERIFY(m.problems().join("\n").contains("no longer on the team"));
        m.save();
        // The deleted player's rows and the bad place are kept as stored.
        QCOMPARE(setupRows(1, 3),
                 QStringList({"1:4#12@302,145", "1:5#1@302,145", "1:99#2@302,145"}));
        QVERIFY(statRows(1, 3).contains("99:1/1;1;1;1/2"));
    }

    // The opening save: a row per player, found by team, game and player
    // whatever opponent it was stored under, never a second one.
    void saveWritesPlacementsAndStats() {
        Fixture::stat(1, 3, 2, {{"Opponent", 3}, {"Goals", 2}, {"QtrAvailable", "1;1;0;1"}});
        // The main window, with players 2 and 6 in its grid and game 3 (the
        // Lions) chosen, shows the game again when asked.
        test::RecordingMainView window;
        const OpenedFor chosen = test::Game3Chosen();
        GameShown shown;
        window.onShowChosenGame = [&](const OpenedFor& changed) {
            shown = ReselectGame(chosen, changed, {2, 6}, QString("Lions"), {});
        };
        LineupModel m = loaded(chosen);
        m.showPeriod(1);
        m.dropFromGrid(2, 600, 600);
        m.showPeriod(4);
        m.dropFromGrid(2, 600, 1200);
        m.dropFromGrid(6, 1200, 1200);
        m.save();
        QVERIFY(!m.dirty());
        QCOMPARE(setupRows(1, 3), QStringList({"1:2#1@302,145", "4:2#1@302,975", "4:6#2@874,975"}));
        QCOMPARE(statRows(1, 3), QStringList({"1:0/1;1;1;1/2", "2:2/1;1;0;1/2", "3:0/1;1;1;1/2",
                                              "4:0/1;1;1;1/2", "5:0/1;1;1;1/2", "6:1/1;1;1;1/2"}));
        QCOMPARE(test::value("GameStat", {{"TeamNo", 1}, {"GameNo", 3}, {"PlayerNo", 2}}, "Goals")
                     .toInt(),
                 2);
        // Saved twice: the same rows.
        m.save();
        QCOMPARE(setupRows(1, 3).size(), 3);
        QCOMPARE(statRows(1, 3).size(), 6);
        // The main grid's shares follow when the game view refreshes.
        window.showChosenGame(OpenedFor{});
        QCOMPARE(test::TableCell(shown.Table, 2, 1), QString("64%"));  // player 2: 7 of 11
        QCOMPARE(test::TableCell(shown.Table, 2, 11), QString("2"));
    }

    void saveFailureKeepsOldRows_data() {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("stat update") << "BEFORE UPDATE ON GameStat WHEN NEW.PlayerNo = 6";
        QTest::newRow("setup insert") << "BEFORE INSERT ON GameSetup WHEN NEW.QtrNo = 2";
        QTest::newRow("stat insert") << "BEFORE INSERT ON GameStat WHEN NEW.PlayerNo = 5";
    }
    // A failure anywhere in the save leaves the old line-up and statistics.
    void saveFailureKeepsOldRows() {
        LineupModel m = loaded(test::Game3Chosen());
        m.showPeriod(1);
        m.dropFromGrid(1, 600, 600);
        m.save();
        // Player 5 has no row yet, so the next save adds one.
        Exec("DELETE FROM GameStat WHERE TeamNo = 1 AND GameNo = 3 AND PlayerNo = 5");
        const QStringList setupBefore = setupRows(1, 3), statsBefore = statRows(1, 3);
        QFETCH(QString, trigger);
        Exec("CREATE TRIGGER Injected " + trigger + " BEGIN SELECT RAISE(ABORT, 'injected'); END");
        m.showPeriod(2);
        m.dropFromGrid(2, 1200, 1200);
        m.showPeriod(1);
        m.removePlayer(1, 1);
        QVERIFY_THROWS_EXCEPTION(CvError, m.save());
        QVERIFY(m.dirty());
        QCOMPARE(setupRows(1, 3), setupBefore);
        QCOMPARE(statRows(1, 3), statsBefore);
        // Once the fault is gone the same save goes through.
        Exec("DROP TRIGGER Injected");
        m.save();
        QCOMPARE(setupRows(1, 3), QStringList({"2:2#1@874,975"}));
    }

    // Delete Setup removes the game's rows and nothing else, all at once.
    void deleteSetup() {
        LineupModel m = loaded(test::Game3Chosen());
        m.showPeriod(1);
        m.dropFromGrid(1, 600, 600);
        m.save();
        Fixture::stat(1, 3, 4, {{"Opponent", 3}});  // under another opponent
        m.deleteSetup();
        QCOMPARE(setupRows(1, 3), QStringList());
        QCOMPARE(statRows(1, 3), QStringList());
        QCOMPARE(statRows(1, 1).size(), 6);
        QVERIFY(m.isPlaced(1, 1));  // the window keeps what it shows
        m.save();
        QCOMPARE(setupRows(1, 3).size(), 1);
        QCOMPARE(statRows(1, 3).size(), 6);
    }

    // Opened on game 3 of team 1; the coach then clicks team 2 in the tree.
    // The save still writes game 3 of team 1 only.
    void boundToItsGame() {
        Fixture::game(2, 3, 1, QDate(2026, 9, 19));
        OpenedFor chosen = test::Game3Chosen();
        LineupModel m = loaded(chosen);
        m.save();  // the opening save
        chosen = test::Chosen(2, 3);
        chosen.OpponentNo = 1;
        chosen.Team.Periods = 2;
        chosen.Team.NumberOfPlayers = 11;
        m.showPeriod(1);
        m.dropFromGrid(1, 600, 600);
        m.setAvailable(2, {4}, false);
        m.toggleCaptain(3);
        m.save();
        QCOMPARE(setupRows(1, 3), QStringList({"1:1#1@302,145"}));
        QCOMPARE(statRows(2, 3), QStringList());
        QCOMPARE(statRows(1, 3).size(), 6);
        QVERIFY(statRows(1, 3).contains("2:0/1;1;1;0/2"));
        QCOMPARE(test::value("GameStat", {{"TeamNo", 1}, {"GameNo", 3}, {"PlayerNo", 3}}, "Captain")
                     .toBool(),
                 true);
        QCOMPARE(m.playTimeHistory(1), QString("3-2-1"));
    }

    void captainMarks_data() {
        QTest::addColumn<int>("track");
        QTest::addColumn<QString>("season");
        QTest::addColumn<QString>("marked");
        QTest::newRow("per game") << 0 << "3;7"
                                  << "*O'Brien, Liam";
        QTest::newRow("season 3;7") << 1 << "3;7"
                                    << "*O'Brien, Liam";
        QTest::newRow("season 13") << 1 << "13"
                                   << "";
        QTest::newRow("other setting") << 2 << "3"
                                       << "";
    }
    void captainMarks() {
        QFETCH(int, track);
        QFETCH(QString, season);
        Exec("UPDATE Teams SET TrackCaptain = ?, SeasonCaptains = ? WHERE TeamNo = 1",
             {track, season});
        Fixture::stat(1, 3, 3, {{"Captain", true}, {"Opponent", 2}});
        OpenedFor g = test::Game3Chosen();
        g.Team.TrackCaptain = qint16(track);
        LineupModel m = loaded(g);
        QStringList got;
        for (const auto& p : m.players())
            if (m.nameCell(p.PlayerNo).startsWith('*')) got << m.nameCell(p.PlayerNo);
        QFETCH(QString, marked);
        QCOMPARE(got.join(","), marked);
        QCOMPARE(m.placement(1, 3).PlayerName, m.nameCell(3));
    }
};

QTEST_GUILESS_MAIN(TstLineupModel)
#include "tst_lineupmodel.moc"
