// The bracket in memory and on its canvas: slot and game indices, winners
// moving on, byes, the own team's games, the stored rows, the game time tag
// with its captions, and the layout of 0 to 4 rounds in twips.
#include <QLocale>
#include <QTest>

#include "foundation/errors.h"
#include "schedule/gametag.h"
#include "schedule/tournament/bracket.h"
#include "schedule/tournament/bracketlayout.h"
#include "scriptedprompts.h"

using namespace corvane;

namespace {

// Both ends are included: range(101, 108) gives eight numbers. If from is greater than to, the
// list is empty.
QList<int> range(int from, int to, int step = 1) {
    QList<int> out;
    for (int i = from; i <= to; i += step) out << i;
    return out;
}

}  // namespace

// Checks the bracket model, the game time tags and the canvas layout, purely in memory. All share
// one index: the column times 100 plus the place in it, counted from 1, so 203 is the third slot
// of the third column. A game carries the index of its upper slot, which is odd, and the slot
// below is that index plus one. Nearly every test builds its own Bracket; what they have in common
// is the default locale set at the start, on which dates and captions depend.
class TstBracket : public QObject {
    Q_OBJECT

private slots:
    // Captions such as "Jul 5" and month-first dates such as 7/5/2026 are read and written by the
    // default locale, so it is pinned rather than taken from the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // ---- Shape and indices ------------------------------------------------

    void shape_data() {
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QList<int>>("slotList");
        QTest::addColumn<QList<int>>("games");
        // Without rounds one slot is left, which is also the winner's slot, and there is no game.
        QTest::newRow("none") << 0 << QList<int>{1} << QList<int>{};
        QTest::newRow("1 round") << 1 << QList<int>{1, 2, 101} << QList<int>{1};
        QTest::newRow("2 rounds") << 2 << QList<int>{1, 2, 3, 4, 101, 102, 201}
                                  << QList<int>{1, 3, 101};
        // The columns hold 16, 8, 4, 2 and 1 slots, 31 in all. Each game joins two slots of the
        // first four columns, which makes 15 games.
        QTest::newRow("4 rounds") << 4
                                  << range(1, 16) + range(101, 108) + range(201, 204) +
                                         QList<int>{301, 302, 401}
                                  << QList<int>{1,   3,   5,   7,   9,   11,  13, 15,
                                                101, 103, 105, 107, 201, 203, 301};
        // A negative number of rounds gives an empty bracket, without even a winner's slot.
        QTest::newRow("negative") << -1 << QList<int>{} << QList<int>{};
    }
    void shape() {
        QFETCH(int, rounds);
        QFETCH(QList<int>, slotList);
        QFETCH(QList<int>, games);
        const Bracket b(rounds);
        QCOMPARE(b.SlotIndices(), slotList);
        QCOMPARE(b.GameIndices(), games);
        for (const int g : games) {
            QVERIFY(SlotNumber(g) % 2 == 1);
            QVERIFY(b.IsSlot(g + 1));
        }
        // The winner stands alone in the column after the last round: 4 rounds give 401. A
        // negative count has no such slot, so it is left out.
        if (rounds >= 0) QCOMPARE(b.WinnerIndex(), rounds * 100 + 1);
    }

    void indicesThatNameNothing() {
        const Bracket b(4);
        // Mostly the first number past the end of each column: 17, 109, 205, 303 and 402. The
        // others are place 0 and a place far beyond the column, which must not run over into the
        // next one.
        for (const int i : {0, 17, 100, 109, 117, 205, 303, 402})
            QVERIFY2(!b.IsSlot(i), qPrintable(QString::number(i)));
        // Even numbers are lower slots and name no game, 303 lies past its column, and 401 is odd
        // but belongs to the winner, who has no one left to play.
        for (const int i : {2, 16, 102, 301 + 2, 401}) QVERIFY(!b.IsGame(i));
        // Asking for an index outside the bracket throws; it does not hand back an empty slot.
        // Game(2) throws too, although 2 is a valid slot.
        QVERIFY_THROWS_EXCEPTION(CvError, b.Slot(117));
        QVERIFY_THROWS_EXCEPTION(CvError, b.Game(2));
    }

    // The number is the tournament times 1000 plus the round, counted from 1: slot 103 in
    // tournament 2 lies in the second column and gives 2002. The place within the round does not
    // matter. The last case, 32004, is still within 16 bits, while tournament 33 would not be.
    void ownGameNumbers() {
        QCOMPARE(OwnGameNumber(2, 5), 2001);
        QCOMPARE(OwnGameNumber(2, 103), 2002);
        QCOMPARE(OwnGameNumber(32, 301), 32004);
    }

    // ---- Winners, clearing, typing ------------------------------------------

    void advance_data() {
        QTest::addColumn<int>("rounds");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");  // 0: nothing moves
        // The target lies in the next column, at half the place rounded up: places 7 and 8 both
        // lead to place 4, so to 104.
        QTest::newRow("slot 7") << 4 << 7 << 104;
        QTest::newRow("slot 8") << 4 << 8 << 104;
        QTest::newRow("slot 203") << 4 << 203 << 302;
        QTest::newRow("final") << 4 << 302 << 401;
        QTest::newRow("winner's slot") << 4 << 401 << 0;
        // Whether a slot can move on depends on the bracket: 101 is the end here but leads to 201
        // when there are two rounds.
        QTest::newRow("one-round winner's slot") << 1 << 101 << 0;
    }
    // For a slot that leads on, the team must be copied with caption and tag. For the winner's
    // slot, Advance must return false and change nothing.
    void advance() {
        QFETCH(int, rounds);
        QFETCH(int, from);
        QFETCH(int, to);
        Bracket b(rounds);
        b.SetTeam(from, "Lions", "3");
        if (to) b.SetTeam(to, "Tigers", "5");  // replaced without a look
        // A full copy, so that the comparison below would notice a change in any slot or game and
        // not just in the one moved from.
        const Bracket before = b;
        QCOMPARE(b.Advance(from), to != 0);
        if (!to) {
            QCOMPARE(b, before);
            return;
        }
        QCOMPARE(AdvanceTarget(from), to);
        QCOMPARE(b.Slot(to).Caption, QString("Lions"));
        QCOMPARE(b.Slot(to).Tag, QString("3"));
        QCOMPARE(b.Slot(from).Caption, QString("Lions"));  // the slot keeps its team
    }

    // The steps build on each other: slot 1 is filled and moved on to 101, game 1 gets a tag, and
    // slot 3 and its game are hidden. The two ways of clearing are then told apart by what is left
    // of this.
    void clearingAndTyping() {
        Bracket b(2);
        b.SetTeam(1, "Lions", "3");
        b.Advance(1);
        b.SetGameTag(1, "2026-07-05;02:30 PM;Field 3");
        b.SetSlotVisible(3, false);
        b.SetGameVisible(3, false);
        // Clear field: this slot only; the team that moved on stays.
        b.ClearSlot(1);
        QCOMPARE(b.Slot(1), BracketSlot{});
        QCOMPARE(b.Slot(101).Caption, QString("Lions"));
        // Slot 1 is empty by now, so it is the team in 101 that counts as data.
        QVERIFY(b.HoldsData());
        // Clear Bracket: every slot empty and shown; games as they were.
        b.Clear();
        QVERIFY(!b.HoldsData());
        // Slot 3 was hidden before, so this also shows that Clear makes slots visible again. The
        // hidden game 3 below stays hidden.
        for (const int i : b.SlotIndices()) QCOMPARE(b.Slot(i), BracketSlot{});
        QCOMPARE(b.Game(1).Tag, QString("2026-07-05;02:30 PM;Field 3"));
        QVERIFY(!b.Game(3).Visible);
        // Only the winner's slot holding a team is data too.
        b.SetTeam(201, "Lions", "3");
        QVERIFY(b.HoldsData());
        b.Clear();
        // A name is typed into an empty first-round slot only; the tag stays.
        b.SetTeam(2, QString(), "7");
        b.ClearSlot(2);
        // The caption alone decides whether a slot is empty: one with just the tag "9" can still
        // be typed into.
        b.SetTeam(4, QString(), "9");
        QVERIFY(b.TypeName(4, "Rovers"));
        QCOMPARE(b.Slot(4), (BracketSlot{"Rovers", "9", true}));
        // The first name now fills the slot, so a second one is refused and does not replace it.
        QVERIFY(!b.TypeName(4, "Again"));
        // Slot 101 is empty as well, but it lies in a later round, where names are not typed.
        QVERIFY(!b.TypeName(101, "Later round"));
        QCOMPARE(b.Slot(101).Caption, QString());
    }

    // ---- Byes and the opponent picker ---------------------------------------

    void byes_data() {
        QTest::addColumn<QString>("upperCaption");
        QTest::addColumn<QString>("upperTag");
        QTest::addColumn<QString>("lowerCaption");
        QTest::addColumn<QString>("lowerTag");
        QTest::addColumn<bool>("bye");
        QTest::newRow("both empty") << ""
                                    << ""
                                    << ""
                                    << "" << false;
        // Equal captions are not enough. A bye needs the same number in both slots, and two empty
        // numbers do not count as the same.
        QTest::newRow("typed names, no numbers") << "Rovers"
                                                 << ""
                                                 << "Rovers"
                                                 << "" << false;
        QTest::newRow("same opponent") << "Lions"
                                       << "3"
                                       << "Lions"
                                       << "3" << true;
        QTest::newRow("two opponents") << "Lions"
                                       << "3"
                                       << "Tigers"
                                       << "4" << false;
    }
    // Uses the second game, slots 3 and 4, and compares the answer of IsBye with what HideByeSlots
    // does to the two slots.
    void byes() {
        QFETCH(QString, upperCaption);
        QFETCH(QString, upperTag);
        QFETCH(QString, lowerCaption);
        QFETCH(QString, lowerTag);
        QFETCH(bool, bye);
        Bracket b(2);
        b.SetTeam(3, upperCaption, upperTag);
        b.SetTeam(4, lowerCaption, lowerTag);
        QCOMPARE(b.IsBye(3), bye);
        b.HideByeSlots();
        QCOMPARE(b.Slot(3).Visible, !bye);
        QCOMPARE(b.Slot(4).Visible, !bye);
        QVERIFY(b.Game(3).Visible);  // the save leaves game labels alone
    }

    // The result of Pick tells the caller what comes next: nothing more, a bye already settled, or
    // a game time to ask for. Picking the first team of a pair gives Filled, as there is no
    // opponent yet.
    void picker() {
        Bracket b(3);
        QCOMPARE(b.Pick(1, "Lions", 3), PickOutcome::Filled);
        QCOMPARE(b.Slot(1), (BracketSlot{"Lions", "3", true}));
        // The same opponent below: a bye; the team moves on at once.
        QCOMPARE(b.Pick(2, "Lions", 3), PickOutcome::Bye);
        QCOMPARE(b.Slot(101), (BracketSlot{"Lions", "3", true}));
        // A bye is not played, so its label is blank and does not read "Game Time".
        QCOMPARE(b.Game(1).Caption, QString());
        QCOMPARE(b.Game(1).Tag, QString());
        // Another opponent below: the game's date is asked for.
        QCOMPARE(b.Pick(3, "*Hawks", 1), PickOutcome::Filled);
        QCOMPARE(b.Pick(4, "Tigers", 4), PickOutcome::AskGameTime);
        // With two different teams the winner is still open, so the next round stays empty.
        QCOMPARE(b.Slot(102).Caption, QString());
        // The same opponent in two games is no bye.
        QCOMPARE(b.Pick(5, "Tigers", 4), PickOutcome::Filled);
        QCOMPARE(b.Pick(6, "Bears", 9), PickOutcome::AskGameTime);
        QVERIFY(!b.IsBye(3) && !b.IsBye(5));
    }

    // ---- The own team's games -------------------------------------------------

    void ownGames() {
        // *Hawks with number 1 is the own team in this test. Games 5, 103 and 201 have a numbered
        // opponent and are to be listed; games 1, 9 and 13 lack one in three different ways.
        Bracket b(4);
        b.SetTeam(5, "*Hawks", "1");
        b.SetTeam(6, "Lions", "7");
        b.SetGameTag(5, "2026-07-05;02:30 PM;Field 3");
        b.SetTeam(103, "*Hawks", "1");
        b.SetTeam(104, "Bears", "4");
        // The own team below, the opponent above.
        b.SetTeam(201, "Bears", "4");
        b.SetTeam(202, "*Hawks", "1");
        // Against an empty slot, a typed name without a number, and a bye:
        // no schedule game.
        b.SetTeam(1, "*Hawks", "1");
        b.SetTeam(9, "*Hawks", "1");
        b.SetTeam(10, "Rovers", "");
        b.SetTeam(13, "*Hawks", "1");
        b.SetTeam(14, "*Hawks", "1");
        // IsOwnGame asks only whether the own team is in the game, so it also holds for the games
        // that OwnGames leaves out.
        QVERIFY(b.IsOwnGame(1) && b.IsOwnGame(13));
        QVERIFY(!b.IsOwnGame(3));
        // Each entry holds the game's index, the round counted from 1, the opponent's number and
        // the tag. For 201 the opponent is taken from the upper slot, since the own team stands
        // below.
        const QList<OwnBracketGame> expected{
            {5, 1, 7, "2026-07-05;02:30 PM;Field 3"}, {103, 2, 4, ""}, {201, 3, 4, ""}};
        QCOMPARE(b.OwnGames(), expected);
    }

    // ---- Stored rows -----------------------------------------------------------

    void rowsInSaveOrder() {
        // There is one row for each game in ascending order, empty games included, so two rounds
        // always give three rows.
        Bracket b(2);
        b.SetTeam(1, "*Hawks", "1");
        b.SetTeam(2, "Lions", "3");
        b.SetGameTag(1, "2026-07-05;02:30 PM;Field 3");
        b.SetTeam(201, "*Hawks", "1");  // the winner is not stored
        const QList<TournamentRow> expected{
            {1, "2026-07-05;02:30 PM;Field 3", "*Hawks", "1", "Lions", "3"},
            {3, "", "", "", "", ""},
            {101, "", "", "", "", ""}};
        QCOMPARE(b.Rows(), expected);

        // The rows are read into an empty bracket of the same size. The caption is not among the
        // stored values and has to come back from the tag.
        Bracket back(2);
        for (const TournamentRow& r : expected) QVERIFY(back.ApplyRow(r));
        QCOMPARE(back.Slot(1), b.Slot(1));
        QCOMPARE(back.Game(1).Caption, QString("Jul 5 - 02:30PM Field 3"));
        // A game never set reads as ";;", "Game Time".
        QCOMPARE(back.Game(3).Tag, QString(";;"));
        QCOMPARE(back.Game(3).Caption, QString("Game Time"));
        // As the winner is not in the rows, that slot is empty after loading.
        QCOMPARE(back.Slot(201).Caption, QString());
    }

    void applyRow_data() {
        QTest::addColumn<int>("round");
        QTest::addColumn<QString>("opp1No");
        QTest::addColumn<QString>("opp2No");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a game") << 3 << "3"
                                << "4" << true << true;
        QTest::newRow("a bye") << 3 << "3"
                               << "3" << true << false;
        QTest::newRow("two empty numbers") << 3 << ""
                                           << "" << true << true;
        // A row has to name a game by its upper slot, so the even 4 is refused although slot 4
        // exists.
        QTest::newRow("a lower slot") << 4 << "3"
                                      << "4" << false << true;
        QTest::newRow("a later round than the bracket has") << 201 << "3"
                                                            << "4" << false << true;
        QTest::newRow("nothing at all") << 0 << "3"
                                        << "4" << false << true;
        QTest::newRow("not read as a number") << -1 << "3"
                                              << "4" << false << true;
    }
    // The captions always differ, Lions and Tigers, so a bye can be recognised only by the two
    // numbers.
    void applyRow() {
        QFETCH(int, round);
        QFETCH(QString, opp1No);
        QFETCH(QString, opp2No);
        QFETCH(bool, placed);
        QFETCH(bool, shown);
        Bracket b(2);
        const Bracket before = b;
        QCOMPARE(b.ApplyRow({round, ";;", "Lions", opp1No, "Tigers", opp2No}), placed);
        if (!placed) {
            // A row that is refused must not leave half of itself behind in the bracket.
            QCOMPARE(b, before);
            return;
        }
        QCOMPARE(b.Slot(round).Caption, QString("Lions"));
        QCOMPARE(b.Slot(round + 1).Tag, opp2No);
        // Loading a bye hides the game label along with both slots, whereas HideByeSlots in byes()
        // hides the slots alone.
        QCOMPARE(b.Game(round).Visible, shown);
        QCOMPARE(b.Slot(round).Visible, shown);
        QCOMPARE(b.Slot(round + 1).Visible, shown);
    }

    // ---- The game time tag -------------------------------------------------------

    void tagCaption_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("caption");
        QTest::newRow("unset") << ";;"
                               << "Game Time";
        QTest::newRow("Game Time itself") << "Game Time"
                                          << "Game Time";
        QTest::newRow("written today") << "2026-07-05;02:30 PM;Field 3"
                                       << "Jul 5 - 02:30PM Field 3";
        QTest::newRow("an older tag, month first") << "7/5/2026;14:30;Field 3"
                                                   << "Jul 5 - 02:30PM Field 3";
        QTest::newRow("an older two-digit year") << "7/5/26;14:30;Field 3"
                                                 << "Jul 5 - 02:30PM Field 3";
        // The blank before the field is written even when there is no field, so the caption ends
        // in a blank.
        QTest::newRow("no field") << "2026-07-05;09:05 AM;"
                                  << "Jul 5 - 09:05AM ";
        // Parts after the third are left out of the caption.
        QTest::newRow("four parts") << "2026-07-05;02:30 PM;Field 3;North"
                                    << "Jul 5 - 02:30PM Field 3";
        // The separators are fixed: " - " after the date and one blank after the time. With both
        // parts empty, two blanks follow the dash.
        QTest::newRow("date only") << "2026-07-05;;"
                                   << "Jul 5 -  ";
        // Parts that cannot be read as a date or time are shown as they were written.
        QTest::newRow("no date in the date part") << "Saturday;noon;Park"
                                                  << "Saturday - noon Park";
    }
    // The caption is checked twice, from the free function and through SetGameTag, so that the
    // label in the bracket cannot drift away from it.
    void tagCaption() {
        QFETCH(QString, tag);
        QFETCH(QString, caption);
        QCOMPARE(GameTagCaption(tag), caption);
        Bracket b(1);
        b.SetGameTag(1, tag);
        QCOMPARE(b.Game(1).Caption, caption);
    }

    void tagDates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("ISO") << "2026-07-05" << QDate(2026, 7, 5);
        QTest::newRow("month first, four digits") << "7/5/2026" << QDate(2026, 7, 5);
        QTest::newRow("month first, two digits: not 1926") << "7/5/26" << QDate(2026, 7, 5);
        // Text without a date gives an invalid QDate, not an error.
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("no date") << "Saturday" << QDate();
    }
    void tagDates() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(GameTagDate(text), date);
    }

    // A tag written under a day-first locale by the older program.
    void tagDatesOfAnotherLocale() {
        // Read day first, 05.07. is the fifth of July; read month first it would be the seventh of
        // May. The ISO form must come out the same under either locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(GameTagDate("05.07.2026"), QDate(2026, 7, 5));
        QCOMPARE(GameTagDate("05.07.26"), QDate(2026, 7, 5));
        QCOMPARE(GameTagDate("2026-07-05"), QDate(2026, 7, 5));
        // The default locale holds for the whole process, so the tests that follow need the
        // American one back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // A tag is readable if it is empty or has at least three parts; one or two parts are not
    // enough. For an unreadable tag GameTagCaption throws, but the bracket must go on showing it.
    void unreadableTags() {
        QVERIFY(!IsReadableGameTag("Saturday"));
        QVERIFY(!IsReadableGameTag("2026-07-05;02:30 PM"));
        QVERIFY(IsReadableGameTag(""));
        QVERIFY(IsReadableGameTag("a;b;c;d"));
        QVERIFY_THROWS_EXCEPTION(CvError, GameTagCaption("Saturday"));
        // The bracket shows such a tag as it stands and keeps it.
        Bracket b(1);
        b.SetGameTag(1, "Saturday");
        QCOMPARE(b.Game(1).Caption, QString("Saturday"));
        // The text also goes back into the row unchanged, so saving does not lose a tag that could
        // not be read.
        QCOMPARE(b.Rows().first().Time, QString("Saturday"));
        const GameTagParts none = SplitGameTag("Saturday");
        // Without a semicolon the whole text counts as the date and the other parts are empty.
        QCOMPARE(none.Parts, 1);
        QCOMPARE(none.Date, QString("Saturday"));
        QCOMPARE(none.Time, QString());
        const GameTagParts four = SplitGameTag("2026-07-05;02:30 PM;Field 3;North");
        QCOMPARE(four.Parts, 4);
        QCOMPARE(four.Field, QString("Field 3"));
    }

    void hoverText() {
        // The tip writes the date in full and turns 14:30 into 02:30 PM. The lines are parted by
        // carriage return and line feed.
        QCOMPARE(GameTagHoverText("2026-07-05;14:30;Field 3"),
                 QString("Date: July 5, 2026\r\nTime: 02:30 PM\r\nField: Field 3\r\n"
                         "(Double-Click to Modify)"));
        // An empty tag keeps every line and its label, just without values.
        QCOMPARE(GameTagHoverText(""),
                 QString("Date: \r\nTime: \r\nField: \r\n(Double-Click to Modify)"));
        Bracket b(1);
        // Touching a game that has no tag gives it the empty three-part form, the same one that
        // loading an empty row produces.
        b.TouchGameTag(1);
        QCOMPARE(b.Game(1).Tag, QString(";;"));
    }

    void fieldNames_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "Field 3" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("a semicolon") << "North;South" << false;
        QTest::newRow("30 characters") << QString(30, 'x') << true;
        QTest::newRow("31 characters") << QString(31, 'x') << false;
    }
    // A refused name brings up exactly one message and an accepted one none. The semicolon is
    // refused because it separates the parts of a tag.
    void fieldNames() {
        QFETCH(QString, field);
        QFETCH(bool, accepted);
        ScopedScriptedPrompts p;
        QCOMPARE(AcceptGameField(field), accepted);
        QCOMPARE(p.asked.size(), accepted ? 0 : 1);
        if (!accepted) QCOMPARE(p.asked.first().title, QString("Invalid Field Name"));
        if (field.contains(';'))
            QCOMPARE(p.asked.first().text, QString("A field name cannot contain \";\"."));
        // The longest accepted field still fits the Time column.
        if (accepted) QVERIFY(GameTagText(QDate(2026, 12, 31), QTime(23, 59), field).size() <= 50);
    }

    // ---- Layout ---------------------------------------------------------------

    void layoutTable_data() {
        QTest::addColumn<int>("rounds");
        QTest::addColumn<int>("slotCount");
        QTest::addColumn<int>("games");
        QTest::addColumn<int>("headings");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("0") << 0 << 1 << 0 << 0 << 0 << QSize(9255, 6375) << false;
        QTest::newRow("1") << 1 << 3 << 1 << 1 << 4 << QSize(9255, 6375) << false;
        QTest::newRow("2") << 2 << 7 << 3 << 2 << 12 << QSize(9255, 6375) << false;
        QTest::newRow("3") << 3 << 15 << 7 << 3 << 28 << QSize(9255, 6375) << false;
        // Each game adds four lines, so 15 games make 60. This is the only size here that outgrows
        // the smallest canvas, 9255 by 6375, and needs scroll bars.
        QTest::newRow("4") << 4 << 31 << 15 << 4 << 60 << QSize(11075, 8230) << true;
        QTest::newRow("negative") << -1 << 0 << 0 << 0 << 0 << QSize(9255, 6375) << false;
    }
    void layoutTable() {
        QFETCH(int, rounds);
        QFETCH(int, slotCount);
        QFETCH(int, games);
        QFETCH(int, headings);
        QFETCH(int, lines);
        QFETCH(QSize, canvas);
        QFETCH(bool, scrolls);
        // A made-up text width of 60 twips per character makes the heading positions predictable
        // without a real font.
        const BracketLayout l =
            BuildTourney(rounds, [](const QString& t) { return 60.0 * t.size(); });
        QCOMPARE(l.Slots.size(), slotCount);
        QCOMPARE(l.Games.size(), games);
        QCOMPARE(l.Headings.size(), headings);
        QCOMPARE(l.Lines.size(), lines);
        QCOMPARE(l.Canvas, canvas);
        QCOMPARE(l.HScroll.Enabled, scrolls);
        QCOMPARE(l.VScroll.Enabled, scrolls);
        // The layout and the model name the same slots and games.
        const Bracket b(rounds);
        // The keys come out in ascending order, as the model lists its indices, so the two can be
        // compared directly.
        QCOMPARE(l.Slots.keys(), b.SlotIndices());
        QCOMPARE(l.Games.keys(), b.GameIndices());
        for (const QRect& r : l.Slots) {
            QCOMPARE(r.size(), QSize(1695, 255));
            // QRect::right() is one less than left plus width, hence the + 1. At least 100 twips
            // must remain free beyond every slot, and below it too.
            QVERIFY(r.right() + 1 + 100 <= l.Canvas.width());
            QVERIFY(r.bottom() + 1 + 100 <= l.Canvas.height());
        }
        // Every slot of a later column sits midway between the two before it,
        // at the height of the game label that leads to it.
        for (auto it = l.Slots.constBegin(); it != l.Slots.constEnd(); ++it) {
            const int i = it.key();
            if (SlotColumn(i) == 0) continue;
            // Goes back from a slot to the upper one of the pair feeding it: 102 is place 2, so 2
            // * 2 - 1 = 3, and slots 3 and 4 lead there.
            const int upper = SlotIndex(SlotColumn(i) - 1, SlotNumber(i) * 2 - 1);
            QCOMPARE(it->top(), (l.Slots[upper].top() + l.Slots[upper + 1].top()) / 2);
            QCOMPARE(it->top(), l.Games[upper].top());
        }
        for (const BracketHeading& h : l.Headings) {
            QCOMPARE(h.Text, QString("Round %1").arg(h.Round));
            // Half the text width is taken off the centre: "Round 1" has 7 characters, is 420 wide
            // and starts 210 to the left.
            QCOMPARE(h.TopLeft, QPointF(h.Centre - 60.0 * h.Text.size() / 2, 0));
        }
    }

    // Slots are 1695 wide and the columns start 2195 apart. The first column is spaced 500 from
    // slot to slot, the second 1000, as each slot sits midway between its two feeders.
    void layoutOfTwoRounds() {
        const BracketLayout l = BuildTourney(2);
        const QMap<int, QPoint> places{{1, {500, 375}},    {2, {500, 875}},    {3, {500, 1375}},
                                       {4, {500, 1875}},   {101, {2695, 625}}, {102, {2695, 1625}},
                                       {201, {4890, 1125}}};
        for (auto it = places.constBegin(); it != places.constEnd(); ++it)
            QCOMPARE(l.Slots[it.key()].topLeft(), it.value());
        QCOMPARE(l.Games[1].topLeft(), QPoint(500, 625));
        QCOMPARE(l.Games[3].topLeft(), QPoint(500, 1625));
        QCOMPARE(l.Games[101].topLeft(), QPoint(2695, 1125));
        // Headings are listed from the last round to the first.
        QCOMPARE(l.Headings[0].Round, 2);
        // The middle of the second column: 2695 plus half of 1695.
        QCOMPARE(l.Headings[0].Centre, 3542.5);
        QCOMPARE(l.Headings[1].Centre, 1347.5);
        // A line meets a slot at half its height of 255, so 375 + 127.5 = 502.5. It starts at the
        // right edge, 500 + 1695 = 2195, and runs 250 outwards.
        QVERIFY(l.Lines.contains(QLineF(2195, 502.5, 2445, 502.5)));
        QVERIFY(l.Lines.contains(QLineF(2195, 1002.5, 2445, 1002.5)));
        // The upright joins the ends of both stubs, and the stub of slot 101 meets it in the
        // middle, at 752.5.
        QVERIFY(l.Lines.contains(QLineF(2445, 1002.5, 2445, 502.5)));
        QVERIFY(l.Lines.contains(QLineF(2695, 752.5, 2445, 752.5)));
        QVERIFY(l.Lines.contains(QLineF(4390, 752.5, 4640, 752.5)));
        // The winner's slot has a left stub only.
        QVERIFY(l.Lines.contains(QLineF(4890, 1252.5, 4640, 1252.5)));
        QVERIFY(!l.Lines.contains(QLineF(6585, 1252.5, 6835, 1252.5)));
        QCOMPARE(l.Canvas, QSize(9255, 6375));
    }

    // Smaller brackets keep the places of the first slots: one round looks like the top left
    // corner of two, and no round leaves slot 1 where it was.
    void layoutOfOneAndNoRound() {
        const BracketLayout one = BuildTourney(1);
        QCOMPARE(one.Slots[1].topLeft(), QPoint(500, 375));
        QCOMPARE(one.Slots[2].topLeft(), QPoint(500, 875));
        QCOMPARE(one.Games[1].topLeft(), QPoint(500, 625));
        QCOMPARE(one.Slots[101].topLeft(), QPoint(2695, 625));
        QCOMPARE(one.Headings.size(), 1);
        QCOMPARE(one.Headings[0].Text, QString("Round 1"));
        const BracketLayout none = BuildTourney(0);
        QCOMPARE(none.Slots.keys(), QList<int>{1});
        QCOMPARE(none.Slots[1].topLeft(), QPoint(500, 375));
    }

    void layoutOfFourRounds() {
        const BracketLayout l = BuildTourney(4);
        // The sixteenth slot lies 15 steps of 500 below the first: 375 + 7500 = 7875.
        QCOMPARE(l.Slots[16].topLeft(), QPoint(500, 7875));
        QCOMPARE(l.Slots[301].topLeft(), QPoint(7085, 2125));
        QCOMPARE(l.Slots[401].topLeft(), QPoint(9280, 4125));
        // The canvas ends 100 beyond the outermost slots: 9280 + 1695 + 100 = 11075 across and
        // 7875 + 255 + 100 = 8230 down.
        QCOMPARE(l.Canvas, QSize(11075, 8230));
        QCOMPARE(l.MaxWidth, 11750);
        QCOMPARE(l.MaxHeight, 10345);
        QCOMPARE(l.MinWidthPixels, 500);
        // The largest scroll value is the canvas width less 9375: 11075 - 9375 = 1700.
        QCOMPARE(l.HScroll, (BracketScroll{true, 1700, 3390, 848}));
        // 1855 over the viewport: steps 927.5 and 185.5, halves to even.
        QCOMPARE(l.VScroll, (BracketScroll{true, 1855, 928, 186}));
        // Lines are told apart by direction: uprights keep their x, stubs out of a slot's right
        // side run to the right, and stubs into the next slot are drawn leftwards from its edge.
        // Each game has two, one and one of them, which gives 30, 15 and 15.
        int right = 0, vertical = 0, left = 0;
        for (const QLineF& line : l.Lines) {
            if (line.x1() == line.x2())
                ++vertical;
            else if (line.x2() > line.x1())
                ++right;
            else
                ++left;
        }
        QCOMPARE(right, 30);
        QCOMPARE(vertical, 15);
        QCOMPARE(left, 15);
    }

    // The canvas only grows: a larger canvas stays as it is.
    void canvasNeverShrinks() {
        // The given canvas exceeds what four rounds need in both directions, so neither side may
        // change.
        const BracketLayout l = BuildTourney(4, {}, QSize(20000, 9000));
        QCOMPARE(l.Canvas, QSize(20000, 9000));
        // The scroll range follows the canvas in use, here 10625, not the size the slots would
        // need.
        QCOMPARE(l.HScroll.Maximum, 20000 - 9375);
    }
};

// Nothing here opens a window, so the run needs no display.
QTEST_GUILESS_MAIN(TstBracket)
#include "tst_bracket.moc"
