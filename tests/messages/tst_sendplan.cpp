// What a send of a team note is to do, worked out without sending: the
// batches and who is in each, the bar's value after each, the sender, and
// the addresses an earlier send that stopped part way already reached.
#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "foundation/savefile.h"
#include "mailtest.h"
#include "messages/notefiles.h"
#include "messages/sendnote.h"

using namespace corvane;
using test::Fixture;

namespace {

using Kind = NoteSendPlan::Kind;

// n players p<first>..p<first+n-1>, each with an own address.
QStringList players(int first, int n) {
    // The entries hold no '|', so one list serves both as family rows, which plan() fills up with
    // empty parents' fields, and as plain addresses in sentBefore. players(10, 9) gives p10 to
    // p18.
    QStringList out;
    for (int p = first; p < first + n; ++p) out << QString("p%1@home.org").arg(p);
    return out;
}

QString joined(int first, int n) {
    return players(first, n).join(',');
}

// A kept delivery as an earlier send that stopped part way leaves it.
void keepDelivered(qint32 noteId, int teamNo, const QString& subject, const QString& note,
                   const QStringList& sentTo) {
    // The zero character between the two parts keeps subject "ab" with note "c" apart from "a"
    // with "bc". The hash has to be formed just as the plan forms it, or the "this" rows would
    // find no earlier send.
    const QString content = QString::fromLatin1(
        QCryptographicHash::hash((subject + QChar(0) + note).toUtf8(), QCryptographicHash::Sha256)
            .toHex());
    // Team, note and content together tell which send this was: the "edited" rows change only the
    // content, the "other team" rows only the team.
    const QJsonObject o{{"database", DbConnection().databaseName()},
                        {"team", teamNo},
                        {"note", noteId},
                        {"content", content},
                        {"sentTo", QJsonArray::fromStringList(sentTo)}};
    WriteFileWhole(DeliveredFile(App.DataFolder), QJsonDocument(o).toJson());
}

// A plan in a line each: what the send does, the sender, then each batch
// as "entry bar: addresses".
QStringList describe(const NoteSendPlan& plan) {
    // The kind is the index here, so the texts must stand in the order of the enum's values; a new
    // kind needs its text at the same place.
    static const char* kinds[] = {"no players", "no note",       "no sender",
                                  "nobody",     "had it before", "send"};
    // These two lines come even when there are no batches, which is why a plan without a sender
    // reads "from " with nothing after it.
    QStringList out{QString::fromLatin1(kinds[static_cast<int>(plan.kind)]), "from " + plan.from};
    for (const PlannedBatch& b : plan.batches)
        out << QString("%1 %2: %3").arg(b.entry).arg(b.progress).arg(b.recipients.join(','));
    return out;
}

}  // namespace

// Qt Test runs init() and cleanup() around each data row, not just around each function, so a kept
// delivery or a team from one row can't reach the next.
class TstSendPlan : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        test::FreshDataFolder();
        // The .invalid domain is reserved and resolves to no host, so a send started by mistake
        // would reach no server.
        App.MailServer = "mail.invalid";
        // plan() replaces this with the row's own mail user; it stands for the other test.
        App.MailUser = "user@club.org";
    }
    void cleanup() { db.reset(); }

    void plan_data() {
        // Each player as "own|mother's|father's" address fields.
        QTest::addColumn<QStringList>("family");
        // The three coaches' address fields.
        QTest::addColumn<QStringList>("coaches");
        QTest::addColumn<QString>("mailUser");
        // Whose note a kept earlier delivery is about: "" none, "this",
        // "edited" (the note's text as it was), "other team".
        QTest::addColumn<QString>("keptFor");
        QTest::addColumn<QStringList>("sentBefore");
        QTest::addColumn<QStringList>("plan");

        // plan() reads three entries by index, so a row must give three coaches, with "" for one
        // who has no address.
        const QStringList coaches{"c1@club.org", "c2@club.org", "c3@club.org"};
        const QString all3 = "c1@club.org,c2@club.org,c3@club.org";
        QTest::newRow("one player, the coach with him")
            << QStringList{"kid@home.org||"} << QStringList{"c1@club.org", "", ""}
            << "user@club.org"
            << "" << QStringList{}
            << QStringList{"send", "from c1@club.org", "0 100: kid@home.org,c1@club.org"};
        // Addresses go player by player, with the coaches last. The second coach has an address,
        // yet the sender is the mail user: only the first coach's field comes before it.
        QTest::newRow("own, mother's, father's in that order")
            << QStringList{"kid@home.org|mom@home.org|dad@work.org", "||dad2@work.org",
                           "|mom3@home.org|"}
            << QStringList{"", "c2@club.org", ""} << "user@club.org"
            << "" << QStringList{}
            << QStringList{"send", "from user@club.org",
                           "0 100: kid@home.org,mom@home.org,dad@work.org,dad2@work.org,"
                           "mom3@home.org,c2@club.org"};
        // The empty coaches' entry still counts in the bar's division: two entries give steps of
        // 50, so the only batch ends at 50 and not at 100.
        QTest::newRow("nine players: the coaches' entry is empty and skipped")
            << players(1, 9) << QStringList{"", "", ""} << "user@club.org"
            << "" << QStringList{}
            << QStringList{"send", "from user@club.org", "0 50: " + joined(1, 9)};
        QTest::newRow("ten players: the tenth goes with the coaches")
            << players(1, 10) << coaches << "user@club.org"
            << "" << QStringList{}
            << QStringList{"send", "from c1@club.org", "0 50: " + joined(1, 9),
                           "1 100: p10@home.org," + all3};
        // The step is cut to a whole number before it is multiplied: 100 / 3 is 33, then 33, 66
        // and 99. Multiplying first would end at 100.
        QTest::newRow("twenty players: thirds of the bar")
            << players(1, 20) << QStringList{"c1@club.org", "", ""} << ""
            << "" << QStringList{}
            << QStringList{"send", "from c1@club.org", "0 33: " + joined(1, 9),
                           "1 66: " + joined(10, 9), "2 99: " + joined(19, 2) + ",c1@club.org"};
        // Players 3 and 6 drop out, which leaves nine of the eleven. They fill entry 0, so the
        // coach gets entry 1 to himself.
        QStringList gaps = players(1, 11);
        gaps[2] = "||";
        gaps[5] = "not an address||";
        QTest::newRow("players without a usable address do not count to nine")
            << gaps << QStringList{"c1@club.org", "", ""} << ""
            << "" << QStringList{}
            << QStringList{"send", "from c1@club.org",
                           "0 50: p1@home.org,p2@home.org,p4@home.org,p5@home.org,p7@home.org,"
                           "p8@home.org,p9@home.org,p10@home.org,p11@home.org",
                           "1 100: c1@club.org"};
        // The mother shared by two players and the father who is also the coach each appear twice;
        // duplicates are kept.
        QTest::newRow("a shared address goes as often as it is given")
            << QStringList{"a@home.org|mom@home.org|", "b@home.org|mom@home.org|", "||c1@club.org"}
            << QStringList{"c1@club.org", "", ""} << ""
            << "" << QStringList{}
            << QStringList{"send", "from c1@club.org",
                           "0 100: a@home.org,mom@home.org,b@home.org,mom@home.org,"
                           "c1@club.org,c1@club.org"};
        // Entry 0 is left out because its nine players had the note, but the others keep the
        // numbers and bar values of the full send, 1 at 66 and 2 at 99.
        QTest::newRow("sent before: the other batches only, the bar as for all")
            << players(1, 20) << QStringList{"c1@club.org", "", ""} << ""
            << "this" << players(1, 9)
            << QStringList{"send", "from c1@club.org", "1 66: " + joined(10, 9),
                           "2 99: " + joined(19, 2) + ",c1@club.org"};
        // The kept list differs from these addresses in case only, for p2 and c2, and must still
        // match. With p4 to p9 also done, p1 and p3 remain in entry 0. The address that belongs to
        // nobody here changes no batch.
        QStringList mixedCase = players(1, 10);
        mixedCase[1] = "P2@Home.org";
        QTest::newRow("sent before to part of a batch and in another case")
            << mixedCase << coaches << ""
            << "this"
            << (QStringList{"p2@HOME.ORG", "C2@club.org", "nobody@else.org"} + players(4, 6))
            << QStringList{"send", "from c1@club.org", "0 50: p1@home.org,p3@home.org",
                           "1 100: p10@home.org,c1@club.org,c3@club.org"};
        QTest::newRow("sent before to everyone")
            << players(1, 3) << QStringList{"c1@club.org", "", ""} << ""
            << "this" << (players(1, 3) << "c1@club.org")
            << QStringList{"had it before", "from c1@club.org"};
        // Only the note's text differs, "Field 2." against "Field 3.", so the content hash no
        // longer matches and the kept addresses are ignored.
        QTest::newRow("sent before, note edited since: everyone")
            << players(1, 3) << QStringList{"c1@club.org", "", ""} << ""
            << "edited" << players(1, 3)
            << QStringList{"send", "from c1@club.org", "0 100: " + joined(1, 3) + ",c1@club.org"};
        QTest::newRow("sent before, another team's: everyone")
            << players(1, 3) << QStringList{"c1@club.org", "", ""} << ""
            << "other team" << players(1, 3)
            << QStringList{"send", "from c1@club.org", "0 100: " + joined(1, 3) + ",c1@club.org"};
        QTest::newRow("nobody with a usable address")
            << QStringList{"||", "bad||"} << QStringList{"", "a@@b", ""} << "user@club.org"
            << "" << QStringList{} << QStringList{"nobody", "from user@club.org"};
        // A usable second coach does not stand in for the first, and the players' good addresses
        // yield no batches without a sender.
        QTest::newRow("no sender: the first coach's address is unusable, no mail user")
            << players(1, 3) << QStringList{"bad address", "c2@club.org", ""} << ""
            << "" << QStringList{} << QStringList{"no sender", "from "};
        // The sender stays empty although the first coach and the mail user would both do: having
        // no players decides the result, and coaches alone make no send.
        QTest::newRow("no players") << QStringList{} << coaches << "user@club.org"
                                    << "" << QStringList{} << QStringList{"no players", "from "};
    }
    void plan() {
        QFETCH(QStringList, family);
        QFETCH(QStringList, coaches);
        QFETCH(QString, mailUser);
        QFETCH(QString, keptFor);
        QFETCH(QStringList, sentBefore);
        QFETCH(QStringList, plan);
        App.MailUser = mailUser;
        Fixture::team(1, "Hawks",
                      {{"TeamCoach1Email", coaches[0]},
                       {"TeamCoach2Email", coaches[1]},
                       {"TeamCoach3Email", coaches[2]}});
        // A second team gives the "other team" rows a real team to name; its coach's address must
        // not turn up in a plan.
        Fixture::team(2, "Comets", {{"TeamCoach1Email", "other@club.org"}});
        for (int p = 0; p < family.size(); ++p) {
            // split() keeps empty parts, so "||" gives three empty fields, while a plain address
            // gives one and is padded below.
            QStringList f = family[p].split('|');
            while (f.size() < 3) f << QString();
            Fixture::player(1, p + 1, QString("Last%1").arg(p + 1), QString("First%1").arg(p + 1),
                            {{"Email", f[0]}, {"MomEmail", f[1]}, {"DadEmail", f[2]}});
        }
        // The kept delivery needs this id, and its "this" case must repeat the subject and text
        // exactly for the hashes to agree.
        const qint32 id = test::AddNote(1, "Practice moved", "Field 3.");
        if (keptFor == "this")
            keepDelivered(id, 1, "Practice moved", "Field 3.", sentBefore);
        else if (keptFor == "edited")
            keepDelivered(id, 1, "Practice moved", "Field 2.", sentBefore);
        else if (keptFor == "other team")
            keepDelivered(id, 2, "Practice moved", "Field 3.", sentBefore);
        // Listed after the kept delivery is written, so that file belongs to the expected state
        // and its removal by the plan would show.
        const QStringList before = QDir(App.DataFolder).entryList(QDir::Files);

        const NoteSendPlan made = PlanNoteSend(1, id);
        QCOMPARE(describe(made), plan);
        // Worked out only: nothing written, removed or sent.
        QCOMPARE(QDir(App.DataFolder).entryList(QDir::Files), before);
        if (made.kind == Kind::Send || made.kind == Kind::HadItBefore) {
            // QVERIFY leaves the function on failure, so the next line does not dereference an
            // empty note.
            QVERIFY(made.note);
            QCOMPARE(made.note->Subject, QString("Practice moved"));
            QCOMPARE(made.dataFolder, App.DataFolder);
        }
        // What went before counts only when it is about this note as it is.
        QStringList counted(made.sentBefore.sentTo.begin(), made.sentBefore.sentTo.end());
        // Both lists are sorted so that the order in which sentTo yields its addresses doesn't
        // matter.
        counted.sort();
        QStringList expected;
        if (keptFor == "this")
            for (const QString& a : sentBefore) expected << a.toLower();
        expected.sort();
        QCOMPARE(counted, expected);
    }

    // A note deleted meanwhile: nothing to send, the people without an
    // address still named.
    void aNoteThatIsGone() {
        Fixture::team(1, "Hawks", {{"TeamCoach1Email", "c1@club.org"}});
        Fixture::player(1, 1, "Kid", "One", {{"Email", "kid@home.org"}});
        Fixture::player(1, 2, "None", "Has");
        // The database is new for this test and holds one note, so the id after it belongs to
        // none.
        const NoteSendPlan made = PlanNoteSend(1, test::AddNote(1, "Snacks", "Oranges.") + 1);
        QCOMPARE(made.kind, Kind::NoNote);
        QVERIFY(!made.note);
        QVERIFY(made.batches.isEmpty());
        // The player was added as last name "None", first name "Has", and is reported first name
        // first. The other player has an address and is not listed.
        QCOMPARE(made.recipients.notFound, QStringList{"Has None"});
    }
};

// The test class is declared in this source file, so moc's output has to be included after it for
// the slots to be found and linked.
QTEST_MAIN(TstSendPlan)
#include "tst_sendplan.moc"
