// Keys of the tree of teams built and read back, the own team's path through
// a bracket, the team caption and the caption of a bracket game's time tag.
#include <QLocale>
#include <QTest>

#include "foundation/database/treekeys.h"
#include "foundation/errors.h"
#include "schedule/gametag.h"

using namespace corvane;
// QTest::addColumn and QFETCH carry values through Qt's meta-type system, which is how NodeKind
// can be a column type below. The macro belongs at global scope, hence the qualified name.
Q_DECLARE_METATYPE(corvane::NodeKind)

class TstTreeKeys : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a key made by a builder with its literal text, so building and reading back
    // are checked against the same string.
    void keys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<NodeKind>("kind");
        QTest::addColumn<int>("lead");  // -1: not read for this kind
        QTest::addColumn<int>("tail");
        QTest::newRow("team") << TeamNodeKey(5) << "Team5" << NodeKind::Team << -1 << -1;
        QTest::newRow("game") << GameNodeKey(12, 5) << "G12T5" << NodeKind::Game << 12 << 5;
        QTest::newRow("date detail")
            << DetailNodeKey("Date", 12, 5) << "Date12T5" << NodeKind::Detail << -1 << -1;
        // The lower-case r matters: the prefix is rDate, not the R of a round, and the key must
        // still read as a detail.
        QTest::newRow("rescheduled detail")
            << DetailNodeKey("rDate", 12, 5) << "rDate12T5" << NodeKind::Detail << -1 << -1;
        // The team number leads here, while in game and round keys it is the tail: E5T2 gives lead
        // 5 and tail 2, but G12T5 gives lead 12 and tail 5.
        QTest::newRow("tournament")
            << TournamentNodeKey(5, 2) << "E5T2" << NodeKind::Tournament << 5 << 2;
        QTest::newRow("round") << RoundNodeKey(2001, 5) << "R2001T5" << NodeKind::Round << 2001
                               << 5;
        QTest::newRow("round score")
            << RoundScoreKey(2001, 5) << "Score2001T5" << NodeKind::Detail << -1 << -1;
        QTest::newRow("round time")
            << RoundTimeKey(2001, 5) << "Time2001T5" << NodeKind::Detail << -1 << -1;
        // 32767 is the largest signed 16-bit number, so the tail must still be read without an
        // overflow.
        QTest::newRow("big numbers")
            << GameNodeKey(999, 32767) << "G999T32767" << NodeKind::Game << 999 << 32767;
        QTest::newRow("team 1 game 1") << GameNodeKey(1, 1) << "G1T1" << NodeKind::Game << 1 << 1;
    }
    void keys() {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFETCH(NodeKind, kind);
        QFETCH(int, lead);
        QFETCH(int, tail);
        QCOMPARE(key, expected);
        QCOMPARE(NodeKindOf(key), kind);
        // Rows with -1 skip the number readers. The cast gives QCOMPARE two operands of the same
        // type.
        if (lead >= 0) QCOMPARE(int(KeyLeadNumber(key)), lead);
        if (tail >= 0) QCOMPARE(int(KeyTailNumber(key)), tail);
    }

    // The team node whose games hold a node: what the tree opens to find it.
    void owningTeamKey_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("team");
        QTest::newRow("team") << "Team5"
                              << "Team5";
        QTest::newRow("game") << "G12T5"
                              << "Team5";
        QTest::newRow("detail") << "OppCoachNo12T5"
                                << "Team5";
        QTest::newRow("tournament leads with its team") << "E5T2"
                                                        << "Team5";
        // The whole number after the separator counts, not just its last digit.
        QTest::newRow("round time") << "Time2001T15"
                                    << "Team15";
        // A key that yields no team gives an empty string here and raises nothing, unlike
        // KeyLeadNumber on a malformed key.
        QTest::newRow("no team number") << "Date12T"
                                        << "";
        QTest::newRow("no separator") << "Date12"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void owningTeamKey() {
        QFETCH(QString, key);
        QFETCH(QString, team);
        QCOMPARE(OwningTeamKey(key), team);
    }

    // A wrong first letter is no error: the key falls through to Detail, so changing the case of a
    // prefix would silently change a node's kind.
    void kindIsCaseSensitive() {
        QCOMPARE(NodeKindOf("team5"), NodeKind::Detail);
        QCOMPARE(NodeKindOf("g12T5"), NodeKind::Detail);
        QCOMPARE(NodeKindOf("rDate12T5"), NodeKind::Detail);
    }

    void badKeysRaise_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("error");
        QTest::newRow("no separator") << "G12" << int(Err::TypeMismatch);
        QTest::newRow("not a number") << "GxT5" << int(Err::TypeMismatch);
        // 33001 is a well-formed number but exceeds 32767, so it must raise Overflow and not
        // TypeMismatch.
        QTest::newRow("past 16 bits") << "R33001T5" << int(Err::Overflow);
    }
    void badKeysRaise() {
        QFETCH(QString, key);
        QFETCH(int, error);
        try {
            KeyLeadNumber(key);
            // Reached only when KeyLeadNumber returns normally, so a key that is wrongly accepted
            // fails the row.
            QFAIL("no error");
        } catch (const CvError& e) {
            QCOMPARE(e.number(), error);
        }
    }

    // The path has one entry per round, starting with the given game. In these rows the next
    // number within a round is 2 * (n / 4) + 1 in whole-number division, plus 100 for each round
    // after the first: 15 leads to 7, 3 and 1, written 107, 203 and 301.
    void bracketPath_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QList<int>>("path");
        QTest::newRow("game 7 of four rounds") << 7 << 4 << QList<int>{7, 103, 201, 301};
        QTest::newRow("game 1 of four rounds") << 1 << 4 << QList<int>{1, 101, 201, 301};
        QTest::newRow("game 5 of three rounds") << 5 << 3 << QList<int>{5, 103, 201};
        QTest::newRow("game 15 of four rounds") << 15 << 4 << QList<int>{15, 107, 203, 301};
        // Zero stays as the first entry, and the later rounds are those of game 1.
        QTest::newRow("no own game") << 0 << 4 << QList<int>{0, 101, 201, 301};
        QTest::newRow("one round") << 3 << 1 << QList<int>{3};
    }
    void bracketPath() {
        QFETCH(int, first);
        QFETCH(int, rounds);
        QFETCH(QList<int>, path);
        QCOMPARE(BracketPath(first, rounds), path);
    }

    void teamCaption_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("caption");
        QTest::newRow("full") << QStringList{"Hawks", "U10", "B", "Fall 2003"}
                              << "Hawks (U10B-Fall 2003)";
        QTest::newRow("no season") << QStringList{"Hawks", "U10", "B", ""} << "Hawks (U10B-)";
        // The space, parentheses and hyphen are fixed text and stay even when all four fields are
        // empty.
        QTest::newRow("empty") << QStringList{"", "", "", ""} << " (-)";
    }
    void teamCaption() {
        QFETCH(QStringList, fields);
        QFETCH(QString, caption);
        QCOMPARE(TeamCaption(fields[0], fields[1], fields[2], fields[3]), caption);
    }

    void gameTagCaption_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("caption");
        QTest::newRow("not set") << ";;"
                                 << "Game Time";
        // A text that is already the caption comes back unchanged, although it has no semicolons.
        QTest::newRow("already caption") << "Game Time"
                                         << "Game Time";
        QTest::newRow("afternoon") << "2026-07-05;14:30;Field 3"
                                   << "Jul 5 - 02:30PM Field 3";
        // The blank before the field stays when the field is empty, so the caption ends in a
        // space.
        QTest::newRow("morning, no field") << "2026-07-05;09:05;"
                                           << "Jul 5 - 09:05AM ";
        QTest::newRow("noon") << "2026-07-05;12:00;A"
                              << "Jul 5 - 12:00PM A";
        // Hour 0 is shown as 12 AM, and hour 12 above as 12 PM.
        QTest::newRow("midnight") << "2026-07-05;00:10;A"
                                  << "Jul 5 - 12:10AM A";
        QTest::newRow("month-first date") << "7/5/2026;14:30;Field 3"
                                          << "Jul 5 - 02:30PM Field 3";
        QTest::newRow("no date") << ";14:30;F"
                                 << " - 02:30PM F";
        QTest::newRow("no time") << "2026-07-05;;F"
                                 << "Jul 5 -  F";
        // Parts that cannot be read as a date or time are shown as they stand, without an error.
        QTest::newRow("not a date") << "someday;later;F"
                                    << "someday - later F";
        QTest::newRow("extra parts ignored") << "2026-07-05;14:30;F;G"
                                             << "Jul 5 - 02:30PM F";
    }
    // Under en_US; the German names are in tst_timeofday.
    void gameTagCaption() {
        QFETCH(QString, tag);
        QFETCH(QString, caption);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString got = GameTagCaption(tag);
        // The default locale is process-wide and QCOMPARE leaves the function on a mismatch, so it
        // is set back before the comparison.
        QLocale::setDefault(QLocale::system());
        QCOMPARE(got, caption);
    }

    // A tag needs all three parts, though they may be empty: two semicolons alone give a caption,
    // while an empty tag or one with only date and time raises error 9.
    void gameTagCaptionMalformedRaises() {
        for (const QString tag : {QString(), QStringLiteral("2026-07-05;14:30")}) {
            try {
                GameTagCaption(tag);
                QFAIL("no error");
            } catch (const CvError& e) {
                QCOMPARE(e.number(), 9);
            }
        }
    }
};

// Keys and captions are plain strings, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(TstTreeKeys)
#include "tst_treekeys.moc"
