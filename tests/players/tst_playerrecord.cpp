// The player record without a window: every field through save and load,
// positions and the parents' same-address rules, the checks of bad input,
// numbering, deleting, copying and importing, the improvement items and the
// roster's parents column.
#include <QSqlQuery>
#include <QTest>

#include "fixture.h"
#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "injectfailure.h"
#include "players/playerrecord.h"
#include "players/roster.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

namespace {

// Reads one column straight from the Player row, past LoadPlayerRecord, so a test can tell what
// was stored from what the load makes of it. The two differ for a parent at the player's address.
QVariant field(int team, int player, const QString& column) {
    return GetDBValue("Player", {{"TeamNo", team}, {"PlayerNo", player}}, column);
}

// A select of count(*) returns one row even when nothing matches, so the result of next() needs no
// check. The binds fill the question marks in order and may be left out.
int count(const QString& sql, const QVariantList& binds = {}) {
    QSqlQuery q = Exec(sql, binds);
    q.next();
    return q.value(0).toInt();
}

// Writes the item's row directly, so the test picks NoteID, Priority and Checked itself;
// AddNoteItem would choose the number. That lets a test store items whose number order and
// priority order differ.
void note(int team, int player, int id, const QString& text, int priority, bool checked = false) {
    Fixture::row("PlayerNotes", {{"TeamNo", team},
                                 {"PlayerNo", player},
                                 {"NoteID", id},
                                 {"Note", text},
                                 {"Priority", priority},
                                 {"Checked", checked}});
}

// A record with every field filled, the texts made from tag.
PlayerRecord fullRecord(const QString& tag) {
    // Number 7 is free on team 1, where the standard fixture has players 1 to 6. Saving this
    // record as it stands therefore inserts a row, while tests that start from LoadPlayerRecord
    // update one.
    PlayerRecord r;
    r.playerNo = "7";
    r.jerseyNo = "12";
    r.lastName = "O'Brien-" + tag;
    r.firstName = "Zoë \"Zee\"";
    r.nickname = "Zee";
    r.address = "1 Main St " + tag;
    r.city = "Springfield";
    r.state = "IL";
    r.zip = "62701";
    // 2016 is a leap year, so 29 February is a valid date and the round trip covers a leap day as
    // well.
    r.birthDate = QDate(2016, 2, 29);
    r.phone = "555-0101";
    r.altPhone = "555-0102";
    r.email = "zoe@example.org";
    r.positions = {true, false, false, false, true};
    // The values go by position: last name, first name, same-address box, address, city, state,
    // zip, phone, second phone, e-mail. A member added in the middle of the struct would shift the
    // ones after it. Both parents start with the box unticked and an address of their own.
    r.mom = {"O'Brien", "Mary",  false,      "9 Elm",    "Shelbyville",
             "IL",      "62565", "555-0201", "555-0202", "mary@example.org"};
    r.dad = {"Jones", "John",  false,      "5 Oak",    "Capital",
             "IL",    "62702", "555-0301", "555-0302", "john@example.org"};
    return r;
}

}  // namespace

// Qt Test runs init() and cleanup() around each test and around each row of its _data function, so
// each case works on a newly filled database and may change it freely. The database is the one
// member the tests share, and no test relies on what another wrote.
class TstPlayerRecord : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        // The tests count on this content: team 1 has players 1 to 6, team 2 has players 1 and 2,
        // eight in all, and players 3 and 6 of team 1 have two GameStat rows each. Changing the
        // fixture changes the expected numbers and counts below.
        Fixture::standard();
    }
    void cleanup() { db.reset(); }

    void positionList_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ticked");  // the boxes as 0/1, read back as stored
        QTest::newRow("front line and goalie") << "1;0;0;0;1"
                                               << "1;0;0;0;1";
        QTest::newRow("none") << "0;0;0;0;0"
                              << "0;0;0;0;0";
        QTest::newRow("short text") << "1;1"
                                    << "1;1;0;0;0";
        QTest::newRow("empty") << ""
                               << "0;0;0;0;0";
        // The boxes are compared as text, not as numbers: "01" would count as 1 after a
        // conversion, yet it leaves its box empty, as does "1 " with its trailing blank. The last
        // two entries are a plain 1 and tick.
        QTest::newRow("only exactly 1 ticks") << "-1;1 ;01;1;1"
                                              << "0;0;0;1;1";
    }
    void positionList() {
        QFETCH(QString, text);
        QFETCH(QString, ticked);
        // Parsing and writing are checked as a pair, so the expected text is the normal form: five
        // entries, with missing ones filled up as 0. "1;1" becomes "1;1;0;0;0", and the empty text
        // becomes five zeros.
        QCOMPARE(PositionListText(ParsePositionList(text)), ticked);
    }

    // Every field of the three pages through save and load, with texts that
    // need binding (quotes, accents) and texts of the columns' full width.
    void roundTrip_data() {
        QTest::addColumn<PlayerRecord>("r");
        QTest::newRow("every field") << fullRecord("a");
        PlayerRecord wide = fullRecord("b");
        // The limit counts characters, not bytes: 255 times é takes 510 bytes in UTF-8 and must
        // still be accepted. The nickname's 50 is the longest that fits; tooLongRefused tries 51.
        wide.lastName = QString(255, QChar(u'é'));
        wide.nickname = QString(50, 'n');
        wide.zip = QString(50, '9');
        wide.mom.email = QString(255, 'm');
        QTest::newRow("full widths") << wide;
        PlayerRecord same = fullRecord("c");
        same.mom.sameAdd = true;
        same.dad.sameAdd = true;
        // The expected record needs the copies too, because a ticked parent comes back from the
        // load with the player's address. Without these two calls the test would expect "9 Elm"
        // and "5 Oak" but get "1 Main St c".
        CopyPlayerAddress(same, same.mom);
        CopyPlayerAddress(same, same.dad);
        same.positions = {false, true, true, true, false};
        QTest::newRow("both parents at the player's address") << same;
    }
    void roundTrip() {
        QFETCH(PlayerRecord, r);
        SavePlayerRecord(1, r);
        // The record carries its number as the text "7", which the save uses to find the row,
        // while the load takes it as a number. The result is empty when there is no such player,
        // so it is checked before it is used.
        const auto back = LoadPlayerRecord(1, 7);
        QVERIFY(back);
        QCOMPARE(back->playerNo, r.playerNo);
        QCOMPARE(back->jerseyNo, r.jerseyNo);
        QCOMPARE(back->lastName, r.lastName);
        QCOMPARE(back->firstName, r.firstName);
        QCOMPARE(back->nickname, r.nickname);
        QCOMPARE(back->address, r.address);
        QCOMPARE(back->city, r.city);
        QCOMPARE(back->state, r.state);
        QCOMPARE(back->zip, r.zip);
        QCOMPARE(back->birthDate, r.birthDate);
        QCOMPARE(back->phone, r.phone);
        QCOMPARE(back->altPhone, r.altPhone);
        QCOMPARE(back->email, r.email);
        QCOMPARE(back->positions, r.positions);
        // In each pair a is the parent as loaded and b the parent as saved. Comparing box by box
        // makes a failure name the box that went wrong.
        for (auto [a, b] : {std::pair{back->mom, r.mom}, std::pair{back->dad, r.dad}}) {
            QCOMPARE(a.lastName, b.lastName);
            QCOMPARE(a.firstName, b.firstName);
            QCOMPARE(a.sameAdd, b.sameAdd);
            QCOMPARE(a.address, b.address);
            QCOMPARE(a.city, b.city);
            QCOMPARE(a.state, b.state);
            QCOMPARE(a.zip, b.zip);
            QCOMPARE(a.phone, b.phone);
            QCOMPARE(a.altPhone, b.altPhone);
            QCOMPARE(a.email, b.email);
        }
        // The five position boxes share one text column, so the stored form is checked as well as
        // the parsed one. For fullRecord it is "1;0;0;0;1".
        QCOMPARE(field(1, 7, "Position").toString(), PositionListText(r.positions));
        QCOMPARE(field(1, 7, "PlayTime").toInt(), 0);
        QCOMPARE(field(1, 7, "AmountPaid").toDouble(), 0.0);
    }

    // Each box is stored in its own column: the texts all differ, so two
    // boxes that changed places would show.
    void everyBoxInItsColumn() {
        PlayerRecord r = fullRecord("c");
        // fullRecord gives the player and both parents the state IL, which would hide a mix-up
        // between the three State columns. With IL, IN and OH it shows.
        r.mom.state = "IN";
        r.dad.state = "OH";
        SavePlayerRecord(1, r);
        const std::pair<QString, QString> own[] = {{"PlayerLastName", r.lastName},
                                                   {"PlayerFirstName", r.firstName},
                                                   {"Nickname", r.nickname},
                                                   {"Address", r.address},
                                                   {"City", r.city},
                                                   {"State", r.state},
                                                   {"ZipCode", r.zip},
                                                   {"PhoneNo", r.phone},
                                                   {"AltNo", r.altPhone},
                                                   {"Email", r.email}};
        for (const auto& [column, text] : own) QCOMPARE(field(1, 7, column).toString(), text);
        // A parent's columns are named by a prefix and a common ending, such as MomZip and DadZip.
        // The endings are not the player's own column names: his zip is in ZipCode and his phone
        // in PhoneNo.
        for (const auto& [who, p] : {std::pair{QString("Mom"), r.mom}, {QString("Dad"), r.dad}}) {
            const std::pair<QString, QString> parent[] = {
                {"LastName", p.lastName}, {"FirstName", p.firstName}, {"Address", p.address},
                {"City", p.city},         {"State", p.state},         {"Zip", p.zip},
                {"Phone", p.phone},       {"AltPhone", p.altPhone},   {"Email", p.email}};
            for (const auto& [column, text] : parent)
                QCOMPARE(field(1, 7, who + column).toString(), text);
        }
        // The column checks above cover the save, and this covers the load. A comparison of the
        // loaded record alone would not be enough: if save and load both swapped the same two
        // columns, the swaps would cancel out.
        QCOMPARE(*LoadPlayerRecord(1, 7), r);
    }

    void saveKeepsPlayTimeAndFees() {
        Exec(
            "UPDATE Player SET PlayTime = 75, AmountPaid = 25.5 WHERE TeamNo = 1 AND PlayerNo = 2");
        PlayerRecord r = *LoadPlayerRecord(1, 2);
        r.firstName = "Anita";
        SavePlayerRecord(1, r);
        QCOMPARE(field(1, 2, "PlayTime").toInt(), 75);
        QCOMPARE(field(1, 2, "AmountPaid").toDouble(), 25.5);
        QCOMPARE(field(1, 2, "PlayerFirstName").toString(), QString("Anita"));
        // Still six players: the save found row 2 and updated it. A save that deleted the row and
        // inserted it again would also give six, but it would lose the 75 minutes and the 25.5
        // checked above.
        QCOMPARE(count("SELECT count(*) FROM Player WHERE TeamNo = 1"), 6);
    }

    void storedValues_data() {
        QTest::addColumn<QString>("jersey");
        QTest::addColumn<QString>("zip");
        QTest::addColumn<int>("storedJersey");
        QTest::addColumn<QString>("storedZip");
        QTest::newRow("empty boxes") << ""
                                     << "" << 0 << "";
        // A jersey text that is no number is stored as 0 and is not refused. The zip stays text,
        // so the leading zero of 02134 survives.
        QTest::newRow("letters") << "abc"
                                 << "02134" << 0 << "02134";
        // A half goes to the even neighbour: 7.5 lies between 7 and 8 and becomes 8, while 6.5 in
        // the next row becomes 6. Rounding halves up would give 7 there, so the two rows together
        // pin the rule.
        QTest::newRow("7.5 rounds to even") << "7.5"
                                            << "1" << 8 << "1";
        QTest::newRow("6.5 rounds to even") << "6.5"
                                            << "1" << 6 << "1";
        // 32767 is the largest 16-bit signed number and the last one accepted; badInput shows
        // larger ones refused.
        QTest::newRow("largest") << "32767"
                                 << "1" << 32767 << "1";
    }
    void storedValues() {
        QFETCH(QString, jersey);
        QFETCH(QString, zip);
        PlayerRecord r = fullRecord("j");
        r.jerseyNo = jersey;
        r.zip = zip;
        r.mom.sameAdd = true;
        SavePlayerRecord(1, r);
        QTEST(field(1, 7, "JerseyNo").toInt(), "storedJersey");
        QTEST(field(1, 7, "ZipCode").toString(), "storedZip");
        // The parent at the player's address keeps the zip as typed.
        QCOMPARE(field(1, 7, "MomZip").toString(), zip);
    }

    // The save takes a same-address parent's address from the player's boxes
    // at the time of saving, not from the copy made when the box was ticked.
    void sameAddressFollowsThePlayer() {
        // Ticking copies "1 Main St s" and 555-0101 to the mother, and then the player's boxes
        // change. The save must write "77 New Road" and 555-7777 for her although r.mom still
        // holds the old copy. The father's box is not ticked, so he keeps "5 Oak".
        PlayerRecord r = fullRecord("s");
        r.mom.sameAdd = true;
        CopyPlayerAddress(r, r.mom);
        r.address = "77 New Road";
        r.phone = "555-7777";
        SavePlayerRecord(1, r);
        QCOMPARE(field(1, 7, "MomAddress").toString(), QString("77 New Road"));
        QCOMPARE(field(1, 7, "MomPhone").toString(), QString("555-7777"));
        QCOMPARE(field(1, 7, "DadAddress").toString(), QString("5 Oak"));
        // A stored address of a same-address parent is never shown.
        Exec("UPDATE Player SET MomAddress = 'Elsewhere' WHERE TeamNo = 1 AND PlayerNo = 7");
        QCOMPARE(LoadPlayerRecord(1, 7)->mom.address, QString("77 New Road"));
        // Unticked, the parent's own boxes are stored.
        r.mom.sameAdd = false;
        // The mother's boxes still hold the address copied when the box was ticked, so the test
        // types a new one. This second save meets the existing row 7 and also replaces the
        // "Elsewhere" written there by hand.
        r.mom.address = "12 Own Street";
        SavePlayerRecord(1, r);
        QCOMPARE(field(1, 7, "MomAddress").toString(), QString("12 Own Street"));
    }

    // A parent's last name follows the player's when it is empty or exactly equal to the old name;
    // another name stays. If the old and new names are equal nothing happens, so an empty parent
    // stays empty then.
    void renameCarriesToParents_data() {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("mom");
        QTest::addColumn<QString>("dad");
        QTest::addColumn<QString>("momAfter");
        QTest::addColumn<QString>("dadAfter");
        QTest::newRow("same and other") << "Smith"
                                        << "Smyth"
                                        << "Smith"
                                        << "Jones"
                                        << "Smyth"
                                        << "Jones";
        QTest::newRow("empty parent") << "Smith"
                                      << "Smyth"
                                      << ""
                                      << "Smith"
                                      << "Smyth"
                                      << "Smyth";
        QTest::newRow("no change") << "Smith"
                                   << "Smith"
                                   << ""
                                   << "Smith"
                                   << ""
                                   << "Smith";
        // Smith to SMITH counts as a rename, and the comparison with the old name heeds case too:
        // the mother's "Smith" matches and becomes "SMITH", while the father's "smith" does not
        // match and stays.
        QTest::newRow("case alone is a change") << "Smith"
                                                << "SMITH"
                                                << "Smith"
                                                << "smith"
                                                << "SMITH"
                                                << "smith";
    }
    void renameCarriesToParents() {
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        PlayerRecord r;
        QFETCH(QString, mom);
        QFETCH(QString, dad);
        r.mom.lastName = mom;
        r.dad.lastName = dad;
        // The old and new names come in as arguments; the record's own lastName is left empty here
        // and plays no part in the result.
        CarryLastName(r, oldName, newName);
        QTEST(r.mom.lastName, "momAfter");
        QTEST(r.dad.lastName, "dadAfter");
    }

    // Bad input is refused with a message naming it, and nothing is written.
    void badInput_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("jersey too large")
            << "jersey"
            << "99999"
            << "The jersey number 99999 is out of range. Enter a whole number up to 32767.";
        QTest::newRow("jersey too small")
            << "jersey"
            << "-40000"
            << "The jersey number -40000 is out of range. Enter a whole number up to 32767.";
        // 40000 does not fit a 16-bit player number, and such a number is answered like a missing
        // choice of player, not with a range message as for the jersey.
        QTest::newRow("player number too large")
            << "number"
            << "40000"
            << "No player is chosen. Choose a player in the list, or add one with Player > Add "
               "Player, before you save.";
        QTest::newRow("e-mail with a blank")
            << "email"
            << "ana garcia@example.org"
            << "The player's e-mail address \"ana garcia@example.org\" contains a blank. An "
               "e-mail address has no blanks; correct it and save again.";
        QTest::newRow("father's e-mail with a blank")
            << "dademail"
            << "john @example.org"
            << "The father's e-mail address \"john @example.org\" contains a blank. An e-mail "
               "address has no blanks; correct it and save again.";
        // The value is empty because the date is set in the test itself, which also puts it in
        // place of %1. The text depends on the system locale, so it cannot be written out here.
        QTest::newRow("birth date in the future")
            << "birth"
            << ""
            << "The birth date %1 lies in the future. Enter the player's birth date.";
    }
    void badInput() {
        QFETCH(QString, what);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // Today is fixed at 1 March 2026, so 2 March lies in the future on whatever day the tests
        // run.
        const ScopedToday today(QDate(2026, 3, 1));
        PlayerRecord r = *LoadPlayerRecord(1, 2);
        const QDate tomorrow(2026, 3, 2);
        if (what == "jersey") r.jerseyNo = value;
        if (what == "number") r.playerNo = value;
        if (what == "email") r.email = value;
        if (what == "dademail") r.dad.email = value;
        if (what == "birth") {
            r.birthDate = tomorrow;
            message = message.arg(QLocale::system().toString(tomorrow, QLocale::ShortFormat));
        }
        // A harmless change beside the bad one. Had the save written part of the record before
        // refusing it, the last name would no longer read Garcia.
        r.lastName = "Changed";
        // The check on its own must give the same message that the save throws afterwards.
        // value_or turns "no problem" into an empty text, so a missed check fails the comparison
        // and does not read an empty optional.
        QCOMPARE(PlayerRecordProblem(r).value_or(QString()), message);
        try {
            SavePlayerRecord(1, r);
            QFAIL("the save went through");
        } catch (const CvError& e) {
            QCOMPARE(e.description(), message);
        }
        QCOMPARE(field(1, 2, "PlayerLastName").toString(), QString("Garcia"));
        // The total over both teams also catches a row added under a wrong number, which the look
        // at player 2 would miss.
        QCOMPARE(count("SELECT count(*) FROM Player"), 8);
    }

    void emailTrimmed() {
        PlayerRecord r = *LoadPlayerRecord(1, 2);
        // Blanks around the address are cut off, while badInput shows that a blank inside it is
        // refused. The check must therefore judge the trimmed text, or this save would fail.
        r.email = "  ana@example.org ";
        SavePlayerRecord(1, r);
        QCOMPARE(field(1, 2, "Email").toString(), QString("ana@example.org"));
    }

    void tooLongRefused() {
        PlayerRecord r = *LoadPlayerRecord(1, 2);
        // One character more than the 50 that roundTrip stores. The text must be refused whole,
        // not cut to fit, so the nickname in the row stays empty.
        r.nickname = QString(51, 'x');
        QVERIFY_THROWS_EXCEPTION(CvError, SavePlayerRecord(1, r));
        QCOMPARE(field(1, 2, "Nickname").toString(), QString());
    }

    // Names sort without regard to case: "de Vries" stands between Brown and Smith, where a plain
    // character comparison would put the small d last. A missing first name still leaves the comma
    // and blank. The numbers come out as 2, 3, 4, 1, so each must travel with its own name.
    void listSortedByLastName() {
        Fixture::player(3, 1, "Smith", "Al");
        Fixture::player(3, 2, "Adams", "Bo");
        Fixture::player(3, 3, "Brown", QString());
        Fixture::player(3, 4, "de Vries", "Cy");
        QStringList texts;
        QList<qint16> numbers;
        for (const PlayerListEntry& e : PlayerListEntries(3)) {
            texts << e.text;
            numbers << e.playerNo;
        }
        QCOMPARE(texts, QStringList({"Adams, Bo", "Brown, ", "de Vries, Cy", "Smith, Al"}));
        QCOMPARE(numbers, QList<qint16>({2, 3, 4, 1}));
    }

    // A new number stays clear of every number the team still has rows for.
    void newNumbers_data() {
        // Each setup entry is a letter for the kind of row and the player number: p a player, s a
        // statistic, l a line-up place, n an item. The expected number is one above the highest
        // found in any of them, so gaps are not filled: 1, 2 and 5 give 6, not 3.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("expected");
        QTest::newRow("new team") << "" << 1;
        QTest::newRow("players 1, 2 and 5") << "p1,p2,p5" << 6;
        QTest::newRow("statistics of a deleted player") << "p1,s9" << 10;
        QTest::newRow("line-up of a deleted player") << "p1,l12" << 13;
        QTest::newRow("items of a deleted player") << "p1,n4" << 5;
    }
    void newNumbers() {
        QFETCH(QString, setup);
        for (const QString& s : setup.split(',', Qt::SkipEmptyParts)) {
            const int n = s.mid(1).toInt();
            if (s[0] == 'p') Fixture::player(5, n, "P", "Q");
            if (s[0] == 's') Fixture::stat(5, 1, n);
            if (s[0] == 'l')
                Fixture::row(
                    "GameSetup",
                    {{"TeamNo", 5}, {"GameNo", 1}, {"PlayerNo", n}, {"QtrNo", 1}, {"PlaceNo", 1}});
            if (s[0] == 'n') note(5, n, 1, "kick", 0);
        }
        // The -1 stands for "no number left" and matches no row, so an empty result fails the
        // comparison. The cast is needed because the column holds an int.
        QTEST(static_cast<int>(NewPlayerNumber(5).value_or(-1)), "expected");
    }

    void noNumberLeft() {
        // The highest number is the limit of 16 bits, so there is no next one. The result is empty
        // even though 1 to 32766 are unused on this team, because numbers are not taken from gaps.
        Fixture::player(5, 32767, "Last", "One");
        QVERIFY(!NewPlayerNumber(5));
    }

    // Deleting the highest-numbered player with statistics: the next new
    // player does not inherit his games.
    void newPlayerAfterDeleteHasNoGames() {
        // The first count makes sure player 6 has games at all; otherwise the last check would
        // prove nothing. The delete keeps those two rows, so 6 still counts as used and the next
        // number is 7. Looking at the Player table alone would find 5 as the highest and give out
        // 6 again, with his games.
        QCOMPARE(count("SELECT count(*) FROM GameStat WHERE TeamNo = 1 AND PlayerNo = 6"), 2);
        DeletePlayer(1, 6);
        const qint16 n = *NewPlayerNumber(1);
        QCOMPARE(n, qint16(7));
        QCOMPARE(count("SELECT count(*) FROM GameStat WHERE TeamNo = 1 AND PlayerNo = ?", {n}), 0);
    }

    // The item of team 2 has the same player number 3, so a delete that left out the team would
    // remove it too. The two GameStat rows stay on purpose of the games' record, which is why
    // NewPlayerNumber has to look at that table.
    void deleteRemovesPlayerAndItemsOnly() {
        note(1, 3, 1, "first touch", 0);
        note(1, 3, 2, "heading", 1);
        note(2, 3, 1, "other team", 0);
        DeletePlayer(1, 3);
        QCOMPARE(count("SELECT count(*) FROM Player WHERE TeamNo = 1 AND PlayerNo = 3"), 0);
        QCOMPARE(count("SELECT count(*) FROM PlayerNotes WHERE TeamNo = 1 AND PlayerNo = 3"), 0);
        QCOMPARE(count("SELECT count(*) FROM PlayerNotes WHERE TeamNo = 2"), 1);
        QCOMPARE(count("SELECT count(*) FROM GameStat WHERE TeamNo = 1 AND PlayerNo = 3"), 2);
    }

    // A failure inside a save of the player, an item update, a delete or a
    // copy leaves the old rows: a trigger that refuses the write, and another
    // program holding the file (locked for writing, or reading so that the
    // commit fails).
    void failuresLeaveOldRows_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("op");
        QTest::addColumn<test::Injected>("injected");
        // The table and the kind of statement name the write that the trigger refuses in each
        // operation. The save is an update because player 3 already exists, and the copy is an
        // insert into the other team.
        const std::tuple<const char*, const char*, const char*> ops[] = {
            {"save", "Player", "UPDATE"},
            {"items", "PlayerNotes", "INSERT"},
            {"delete", "PlayerNotes", "DELETE"},
            {"copy", "Player", "INSERT"}};
        const std::pair<const char*, test::Injected> kinds[] = {
            {"trigger", test::Injected::Trigger},
            {"write lock", test::Injected::WriteLock},
            {"exclusive lock", test::Injected::Exclusive},
            {"reader, commit fails", test::Injected::ReaderLock}};
        // Four operations times four kinds of failure give 16 rows, each on a fresh database.
        for (const auto& [operation, table, op] : ops)
            for (const auto& [kind, injected] : kinds)
                QTest::newRow(qPrintable(QString("%1, %2").arg(operation, kind)))
                    << QString(operation) << QString(table) << QString(op) << injected;
    }
    void failuresLeaveOldRows() {
        QFETCH(QString, operation);
        QFETCH(QString, table);
        QFETCH(QString, op);
        QFETCH(test::Injected, injected);
        note(1, 3, 1, "first touch", 0, true);
        note(1, 3, 2, "heading", 1);
        PlayerRecord changed = *LoadPlayerRecord(1, 3);
        changed.lastName = "Changed";
        // The order is turned round and both done states are flipped, so any part of the update
        // that was kept would show in the checks below.
        const QList<NoteItem> reordered{{2, "heading", true}, {1, "first touch", false}};
        {
            // The failure lives in this inner block, so it is over before the checks read the
            // tables; a lock still held would disturb them.
            test::InjectedFailure failure(injected, table, op);
            QVERIFY_THROWS_EXCEPTION(CvError, [&] {
                if (operation == "save") SavePlayerRecord(1, changed, reordered);
                if (operation == "items") UpdateNoteItems(1, 3, reordered);
                if (operation == "delete") DeletePlayer(1, 3);
                if (operation == "copy") CopyPlayer(3, 1, 2);
            }());
        }
        // A failed operation must also close its transaction, above all when the commit itself
        // fails. One left open would still hold the half-done changes.
        QCOMPARE(OpenTransactions(), 0);
        const QList<NoteItem> items = LoadNoteItems(1, 3);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].note, QString("first touch"));
        QVERIFY(items[0].checked);
        QVERIFY(!items[1].checked);
        QCOMPARE(field(1, 3, "PlayerLastName").toString(), QString("O'Brien"));
        QCOMPARE(count("SELECT count(*) FROM Player WHERE TeamNo = 1 AND PlayerNo = 3"), 1);
        QCOMPARE(count("SELECT count(*) FROM Player WHERE TeamNo = 2"), 2);
    }

    void itemsNumberedAndRenumbered() {
        QCOMPARE(AddNoteItem(1, 2, "first touch", 0), 1);
        QCOMPARE(AddNoteItem(1, 2, "weak foot", 1), 2);
        QCOMPARE(AddNoteItem(1, 2, "heading", 2), 3);
        RemoveNoteItem(1, 2, 3);
        QCOMPARE(AddNoteItem(1, 2, "heading again", 2), 3);  // the removed number comes back
        // The place in the list becomes the priority and the item keeps its number: 3, 1, 2 get
        // the priorities 0, 1, 2. The list stands for the whole set, so the empty list further
        // down removes all the player's items.
        UpdateNoteItems(
            1, 2, {{3, "heading again", true}, {1, "first touch", false}, {2, "weak foot", false}});
        QSqlQuery q = Exec(
            "SELECT NoteID, Priority, Checked FROM PlayerNotes WHERE TeamNo = 1 "
            "AND PlayerNo = 2 ORDER BY Priority");
        QList<QList<int>> rows;
        while (q.next())
            rows << QList<int>{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
        QCOMPARE(rows, (QList<QList<int>>{{3, 0, 1}, {1, 1, 0}, {2, 2, 0}}));
        UpdateNoteItems(1, 2, {});
        QCOMPARE(count("SELECT count(*) FROM PlayerNotes WHERE TeamNo = 1 AND PlayerNo = 2"), 0);
    }

    // The numbers 1, 2, 3 have the priorities 2, 0, 1, so loading by number would give two, zero,
    // one and fail.
    void itemsLoadInPriorityOrder() {
        note(1, 4, 1, "two", 2);
        note(1, 4, 2, "zero", 0, true);
        note(1, 4, 3, "one", 1);
        QStringList texts;
        for (const NoteItem& n : LoadNoteItems(1, 4)) texts << n.note;
        QCOMPARE(texts, QStringList({"zero", "one", "two"}));
        QVERIFY(LoadNoteItems(1, 4)[0].checked);
    }

    void saveWritesDoneStates() {
        note(1, 4, 1, "one", 0);
        note(1, 4, 2, "two", 1);
        PlayerRecord r = *LoadPlayerRecord(1, 4);
        // The items are passed in the opposite order to the stored one, so a save that matched
        // them by place would tick the wrong one. They are matched by NoteID: item 2 gets its tick
        // and stays second.
        SavePlayerRecord(1, r, {{2, "two", true}, {1, "one", false}});
        const QList<NoteItem> items = LoadNoteItems(1, 4);
        QCOMPARE(items[0].note, QString("one"));  // the order is Update's to write
        QVERIFY(!items[0].checked);
        QVERIFY(items[1].checked);
    }

    // Copy to another team and import back, a player numbered 150 among
    // them: the copy takes the next number of the team copied to.
    void copyAndImport() {
        Fixture::team(3, "Owls", {{"Season", "Spring 2027"}});
        Fixture::player(1, 150, "Zimmer", "Paul",
                        {{"AmountPaid", 40.0}, {"PlayTime", 80}, {"Nickname", "Pauli"}});
        note(1, 150, 1, "stays behind", 0);
        QStringList targets;
        for (const CopyTarget& t : CopyTargets(1, 150)) targets << QString::number(t.teamNo);
        QCOMPARE(targets, QStringList({"2", "3"}));

        // Team 3 has no rows yet, so the copy becomes number 1 there, not 150. Playing time and
        // nickname go along, while the amount paid starts at 0 on the new team and stays 40 on the
        // old one. The items are not copied.
        QCOMPARE(CopyPlayer(150, 1, 3), qint16(1));
        QCOMPARE(count("SELECT count(*) FROM Player WHERE TeamNo = 3"), 1);
        QCOMPARE(field(3, 1, "PlayerLastName").toString(), QString("Zimmer"));
        QCOMPARE(field(3, 1, "AmountPaid").toDouble(), 0.0);
        QCOMPARE(field(3, 1, "PlayTime").toInt(), 80);
        QCOMPARE(field(3, 1, "Nickname").toString(), QString("Pauli"));
        QCOMPARE(field(1, 150, "AmountPaid").toDouble(), 40.0);
        QCOMPARE(count("SELECT count(*) FROM PlayerNotes WHERE TeamNo = 3"), 0);
        // Team 3 is no longer offered, although the player has number 1 there and 150 here. He is
        // recognised by something other than his number.
        targets.clear();
        for (const CopyTarget& t : CopyTargets(1, 150)) targets << QString::number(t.teamNo);
        QCOMPARE(targets, QStringList({"2"}));

        // Team 2 imports him from team 3, the highest team with his name.
        QList<ImportCandidate> candidates = ImportCandidates(2);
        auto it = std::find_if(candidates.begin(), candidates.end(),
                               [](const ImportCandidate& c) { return c.text == "Zimmer, Paul"; });
        QVERIFY(it != candidates.end());
        QCOMPARE(it->teamNo, qint16(3));
        QCOMPARE(it->playerNo, qint16(1));
        // Team 2 has players 1 and 2, so he becomes number 3. His number 1 on team 3 would have
        // hit Rossi, which the check two lines down guards against.
        QCOMPARE(CopyPlayer(it->playerNo, it->teamNo, 2), qint16(3));
        QCOMPARE(field(2, 3, "PlayerFirstName").toString(), QString("Paul"));
        QCOMPARE(field(2, 1, "PlayerLastName").toString(), QString("Rossi"));  // untouched
        candidates = ImportCandidates(2);
        QVERIFY(std::none_of(candidates.begin(), candidates.end(),
                             [](const ImportCandidate& c) { return c.text == "Zimmer, Paul"; }));
    }

    void importList() {
        // Names sorted as people sort them; one entry per name, from the
        // highest team that has it; the own team's names never.
        Fixture::team(3, "Owls");
        Fixture::team(5, "Bears");
        Fixture::player(3, 20, "Lee", "Sam");
        Fixture::player(5, 21, "Lee", "Sam");
        Fixture::player(5, 22, "Lee", "Kim");
        Fixture::player(3, 23, "de Vries", "Jan");
        Fixture::player(5, 1, "Taken", "Number");  // number 1 is used on team 2 as well
        Fixture::player(5, 2, "Garcia", "Ana");    // also on team 1: team 5's row
        QStringList entries;
        for (const ImportCandidate& c : ImportCandidates(2))
            entries << QStringLiteral("%1 %2/%3").arg(c.text).arg(c.teamNo).arg(c.playerNo);
        // Sam Lee is on teams 3 and 5 and appears once, as 5/21; Ana Garcia comes from 5/2, not
        // from team 1. Case and accents do not disturb the order: "de Vries" stands before Garcia
        // and Müller between Lee and Nguyen. Number 1 being in use on team 2 does not keep "Taken"
        // out.
        QCOMPARE(entries, QStringList({"de Vries, Jan 3/23", "Garcia, Ana 5/2", "Lee, Kim 5/22",
                                       "Lee, Sam 5/21", "Müller, Jonas 1/6", "Nguyen, Minh 1/4",
                                       "O'Brien, Liam 1/3", "Okafor, Ada 1/5", "Smith, John 1/1",
                                       "Taken, Number 5/1"}));
    }

    // The club database: every team numbers its children from 1, so every
    // number is taken everywhere. Every other team is offered all the same,
    // and the copy takes the next free number there.
    void clubDatabaseOffersEveryOtherTeam() {
        Fixture::team(3, "Owls");
        for (int k = 1; k <= 6; ++k) Fixture::player(3, k, QString("Owl%1").arg(k), "A");
        Fixture::player(2, 3, "Comet", "C");
        Fixture::player(2, 4, "Comet", "D");
        Fixture::player(2, 5, "Comet", "E");
        Fixture::player(2, 6, "Comet", "F");
        QStringList targets;
        for (const CopyTarget& t : CopyTargets(1, 5)) targets << QString::number(t.teamNo);
        QCOMPARE(targets, QStringList({"2", "3"}));
        QCOMPARE(ImportCandidates(3).size(), 12);  // six of team 1, six of team 2
        // A statistic without a player is enough to block a number: team 2's players end at 6, but
        // the 9 here makes the copy number 10.
        Fixture::stat(2, 1, 9);                    // team 2 kept games of a number 9
        QCOMPARE(CopyPlayer(5, 1, 2), qint16(10));
        QCOMPARE(field(2, 10, "PlayerLastName").toString(), QString("Okafor"));
        QCOMPARE(field(2, 5, "PlayerLastName").toString(), QString("Comet"));  // untouched
        QCOMPARE(count("SELECT count(*) FROM Player WHERE TeamNo = 2"), 7);
        CopyPlayer(42, 1, 2);  // no source row: nothing
        QCOMPARE(count("SELECT count(*) FROM Player WHERE TeamNo = 2"), 7);
        // No number left on the team: nothing is copied.
        Fixture::player(3, 32767, "Last", "Number");
        // A full team is an error and throws, unlike the missing source row above, which passes
        // quietly. The seven players are the six Owls and number 32767.
        QVERIFY_THROWS_EXCEPTION(CvError, CopyPlayer(4, 1, 3));
        QCOMPARE(count("SELECT count(*) FROM Player WHERE TeamNo = 3"), 7);
    }

    void parentsColumn_data() {
        QTest::addColumn<QVariantList>("names");  // mom first, mom last, dad first, dad last
        QTest::addColumn<QString>("expected");
        QTest::newRow("both with the player's name")
            << QVariantList{"Mary", "Smith", "John", "Smith"} << "Mary/John";
        QTest::newRow("mother with another name")
            << QVariantList{"Mary", "Jones", "John", "Smith"} << "Mary Jones/John";
        // An empty last name differs from Smith, so it is added after a blank like any other name:
        // the empty father gives a single blank here, the empty mother one in front of "/John",
        // and both together two. The slash appears when the father has a first name.
        QTest::newRow("only the mother") << QVariantList{"Mary", "Smith", "", ""} << "Mary ";
        QTest::newRow("only the father") << QVariantList{"", "", "John", "Smith"} << " /John";
        QTest::newRow("neither") << QVariantList{"", "", "", ""} << "  ";
        // A missing value is not the same as an empty text: it adds neither a name nor the blank
        // before it, so the result is "Mary" without the trailing blank of the row "only the
        // mother".
        QTest::newRow("missing values add nothing")
            << QVariantList{"Mary", QVariant(), QVariant(), QVariant()} << "Mary";
    }
    void parentsColumn() {
        QFETCH(QVariantList, names);
        QTEST(ParentsText("Smith", names[0], names[1], names[2], names[3]), "expected");
    }

    void rosterRows() {
        Fixture::player(4, 1, "Smith", "Al",
                        {{"JerseyNo", 9},
                         {"PhoneNo", "555-1"},
                         {"Email", "al@example.org"},
                         {"MomFirstName", "Mary"},
                         {"MomLastName", "Jones"},
                         {"DadFirstName", "John"},
                         {"DadLastName", "Smith"}});
        // Missing values must not break the row: without a jersey number the brackets stay empty,
        // as "Adams, Bo ()", and a missing e-mail reads as an empty text. Adams has the higher
        // player number but comes first, because the rows are sorted by name.
        Fixture::player(4, 2, "Adams", "Bo", {{"JerseyNo", QVariant()}, {"Email", QVariant()}});
        const QList<RosterRow> rows = RosterRows(4);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].name, QString("Adams, Bo ()"));
        QCOMPARE(rows[0].email, QString());
        QCOMPARE(rows[1].name, QString("Smith, Al (9)"));
        QCOMPARE(rows[1].phone, QString("555-1"));
        QCOMPARE(rows[1].parents, QString("Mary Jones/John"));
        QCOMPARE(rows[1].email, QString("al@example.org"));
    }
};

QTEST_GUILESS_MAIN(TstPlayerRecord)
#include "tst_playerrecord.moc"
