// Team notes e-mailed to the families through a real SMTP server with
// STARTTLS and AUTH on 127.0.0.1: batches, progress, the stamp, the send log,
// refused logins and connections, and what the families' mail looks like.
#include <sys/stat.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "mailtest.h"
#include "messages/mailmessage.h"
#include "messages/noteeditorwindow.h"
#include "messages/notefiles.h"
#include "messages/notelistwindow.h"
#include "messages/recipients.h"
#include "messages/sendnote.h"
#include "messages/sendprogresswindow.h"
#include "messages/teamnotes.h"
#include "scriptedprompts.h"

using namespace corvane;
using test::Fixture;

namespace {

// Ten players with an address each and three coaches.
void tenPlayersThreeCoaches() {
    // Coach 1 is entered by address alone, since the tests need it as sender and recipient, not by
    // name. With the ten players this makes 13 addresses, and the coaches' three come after the
    // players'.
    Fixture::team(1, "Hawks",
                  {{"TeamCoach1Email", "c1@club.org"},
                   {"TeamCoach2", "Sam Second"},
                   {"TeamCoach2Email", "c2@club.org"},
                   {"TeamCoach3", "Lee Third"},
                   {"TeamCoach3Email", "c3@club.org"}});
    // Ten is one more than a batch of nine holds, so player 10 shares the second batch with the
    // three coaches. Nine players would leave the coaches alone in it.
    for (int p = 1; p <= 10; ++p)
        Fixture::player(1, p, QString("Last%1").arg(p), QString("First%1").arg(p),
                        {{"Email", QString("p%1@home.org").arg(p)}});
}

// Keeps a picture of a window for people to look at. The result of the save is not used, so no
// test passes or fails by it.
void shot(QWidget* w, const QString& name) {
    w->grab().save(test::ShotsDir("messages") + name + ".png");
}

// Twenty players with an address each and one coach: three batches, the
// second holding player 12, whose address makes the server drop the
// connection the first time it sees it.
// The server drops an address only once in a run: each test names its own.
void twentyPlayersOneDropping(const QString& dropping = QStringLiteral("drop12@home.org")) {
    // One coach and twenty players make 21 addresses, the total that the message about a half-done
    // send has to name.
    Fixture::team(1, "Hawks", {{"TeamCoach1Email", "c1@club.org"}});
    // Player 12 comes third among players 10 to 18, which is why the tests replace index 2 of the
    // second batch with the dropping address.
    for (int p = 1; p <= 20; ++p)
        Fixture::player(1, p, QString("Last%1").arg(p), QString("First%1").arg(p),
                        {{"Email", p == 12 ? dropping : QString("p%1@home.org").arg(p)}});
}

// The open windows of a kind.
template <class W>
W* shownWindow() {
    // Qt lists hidden top-level windows too, so both the type and the visibility are checked. The
    // first match is returned, or null when no such window is showing, and callers must test for
    // that.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return found;
    return nullptr;
}

QStringList players(int from, int to) {
    QStringList out;
    for (int p = from; p <= to; ++p) out << QString("p%1@home.org").arg(p);
    return out;
}

}  // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data exists. The server lives for the whole run, while database, data folder and mail settings
// are made anew by init() before each test or row. A test may therefore change App or the tables
// freely, but must not count on what another one left.
class TstMail : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    // Shared by the tests, so what it has collected must be emptied between them. A test that also
    // takes a parameter called server reaches this one through this->server.
    test::SmtpServer server;

private slots:
    void initTestCase() {
        // The usual umask: files that are not made owner-only come out
        // readable by everyone.
        umask(022);
        test::InitTestEnvironment();
        // start() hands back an empty string on success and the reason otherwise. A failure here
        // makes Qt Test skip the tests, so they don't each fail for want of a server.
        const QString why = server.start();
        if (!why.isEmpty()) QFAIL(qPrintable("the SMTP server: " + why));
    }
    void cleanupTestCase() { server.stop(); }
    // The order matters: the state is reset first, because the steps after it write into App.
    // FreshDataFolder() sets the data folder and UseMailServer() the server, user and password,
    // and a later reset could undo them.
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        // Message and login counts in the tests are absolute, such as two messages after two
        // batches, so they must start from zero.
        server.clear();
        test::FreshDataFolder();
        test::UseMailServer(server);
    }
    // The database is let go here and not left to the next init(). There, make_unique would build
    // the new one before the assignment destroyed the old, and two would exist at once.
    void cleanup() { db.reset(); }

    void batchesOfNinePlayersWithTheCoachesLast() {
        ScopedScriptedPrompts p;
        tenPlayersThreeCoaches();
        const qint32 id = test::AddNote(1, "Practice moved", "Practice moved to Field 3.");
        QList<int> bar;
        SendHooks hooks;
        // The hook is called from within SendMessage, once per batch tried, so the list records
        // both the values and how far the send got.
        hooks.progress = [&](int v) { bar << v; };
        QVERIFY(SendMessage(CurrentSelectionFor(1), qint16(id), hooks));
        // Two batches make a step of 100 / 2 = 50.
        QCOMPARE(bar, (QList<int>{50, 100}));
        QVERIFY(!test::DateSent(id).isEmpty());
        QCOMPARE(p.asked.size(), 0);

        const QList<test::StoredMail> mail = server.messages();
        QCOMPARE(mail.size(), 2);
        QCOMPARE(mail[0].rcptTos, players(1, 9));
        // Coaches follow the last players in the same batch and don't get one of their own: one
        // player and three coaches, four addresses.
        QCOMPARE(mail[1].rcptTos,
                 (players(10, 10) + QStringList{"c1@club.org", "c2@club.org", "c3@club.org"}));
        for (const test::StoredMail& m : mail) {
            QCOMPARE(m.mailFrom, QString("c1@club.org"));
            // The families are in the envelope only.
            QCOMPARE(m.header("To"), QStringList{"undisclosed-recipients:;"});
            QVERIFY(m.header("Cc").isEmpty());
            // The whole raw message is searched, headers included, so an address leaking through a
            // header not checked by name would be found too. The coaches' club.org is left out of
            // the search because the sender's address is there.
            QVERIFY(!QString::fromUtf8(m.raw).contains("home.org"));
            QCOMPARE(m.header("Subject"), QStringList{"Practice moved"});
            // The text is sent with a blank line before it and a line end after it. The body file
            // below holds the same bytes.
            QCOMPARE(m.body, QString("\r\nPractice moved to Field 3.\r\n"));
        }
        // One login per batch: each batch is a session of its own, which is why one can fail after
        // another has been accepted.
        QCOMPARE(server.authAttempts(), 2);
        // The body file and the log stay in the data folder.
        QCOMPARE(test::ReadAll(App.DataFolder + "/TeamEmail.eml"),
                 QByteArray("\r\nPractice moved to Field 3.\r\n"));
        const QString log = QString::fromUtf8(test::ReadAll(App.DataFolder + "/Blat.log"));
        QVERIFY(log.contains("STARTTLS"));
        QCOMPARE(log.count("Sent."), 2);
        QVERIFY(!log.contains("Error:"));
        // The log names the families: both files are the coach's alone.
        for (const char* name : {"/TeamEmail.eml", "/Blat.log"})
            QCOMPARE(test::FileMode(App.DataFolder + name), 0600);
    }

    // The server drops the connection in the second of three batches: the
    // coach is told who has the note already, and Send again goes to the
    // others only.
    void aDroppedConnectionAndSendAgain() {
        ScopedScriptedPrompts p;
        // The answer to the question whether to see the log file, which ends the error message.
        p.answer(MsgAnswer::No);
        twentyPlayersOneDropping();
        const qint32 id = test::AddNote(1, "Practice moved", "Field 3.");
        QList<int> bar;
        QList<bool> ends;
        SendHooks hooks;
        hooks.progress = [&](int v) { bar << v; };
        // Called at the end of a send with its outcome. The test checks that it comes once, for
        // failed sends as well as good ones.
        hooks.finished = [&](bool sent) { ends << sent; };
        QVERIFY(!SendMessage(CurrentSelectionFor(1), qint16(id), hooks));
        // Three batches make a step of 100 / 3 = 33 in whole numbers. The 66 belongs to the batch
        // that was dropped: the bar moves for a batch that was tried, not only for one that went.
        // The third is never tried, so no 99 follows.
        QCOMPARE(bar, (QList<int>{33, 66}));
        QCOMPARE(ends, QList<bool>{false});
        QList<test::StoredMail> mail = server.messages();
        QCOMPARE(mail.size(), 1);
        QCOMPARE(mail[0].rcptTos, players(1, 9));
        // The date is set only once the whole list has been served; nine deliveries out of 21
        // don't count as sent.
        QVERIFY(test::DateSent(id).isEmpty());
        // NoteDeliveredTo() gives its addresses in sorted order, not in the order of sending, so
        // the expected list is sorted the same way. The message to the coach uses that order too.
        QStringList first = players(1, 9);
        first.sort();
        QCOMPARE(NoteDeliveredTo(1, id), first);
        // Kept in the data folder for a send after a restart, the coach's alone.
        const QString kept = App.DataFolder + "/TeamEmail.sent";
        QCOMPARE(test::FileMode(kept), 0600);
        // A note edited since is a new message: it would go to everyone.
        Exec("UPDATE TeamNotes SET Note = 'Field 4.' WHERE NoteID = ?", {id});
        QVERIFY(NoteDeliveredTo(1, id).isEmpty());
        // Putting the old text back brings the nine addresses back as well. The record is compared
        // with the note as it stands now, and asking about a changed note does not delete it.
        Exec("UPDATE TeamNotes SET Note = 'Field 3.' WHERE NoteID = ?", {id});
        QCOMPARE(NoteDeliveredTo(1, id), first);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.lastTitle(), QString("Error in Transmission"));
        const QString text = p.lastText();
        // 9 is the first batch and 21 the whole list, 20 players and one coach. The lines of the
        // message are parted by a bare CR.
        QVERIFY2(text.contains("It has already gone to 9 of the 21 addresses: " + first.join(", ") +
                               ".\rSend it again to send it to the others only.\r"),
                 qPrintable(text));
        QVERIFY(text.endsWith("\rDo you want to see the log file?"));

        // Send again: the second and third batches only; now it is stamped.
        p.clear();
        // The same hooks are used again and append to these lists, so the values of the first send
        // have to go.
        bar.clear();
        ends.clear();
        QVERIFY(SendMessage(CurrentSelectionFor(1), qint16(id), hooks));
        QCOMPARE(p.asked.size(), 0);
        // The bar takes up where the delivered batch left off: 33 counts as done, the next two
        // give 66 and 99. It ends at 99 because the step was rounded down, 3 x 33.
        QCOMPARE(bar, (QList<int>{66, 99}));
        QCOMPARE(ends, QList<bool>{true});
        mail = server.messages();
        QCOMPARE(mail.size(), 3);
        QStringList second = players(10, 18);
        second[2] = "drop12@home.org";
        // Message 0 is still the one from the first send. The batches keep their old borders, so
        // the one that failed is sent again whole, including player 12, whom the server now
        // accepts.
        QCOMPARE(mail[1].rcptTos, second);
        QCOMPARE(mail[2].rcptTos, players(19, 20) + QStringList{"c1@club.org"});
        QVERIFY(!test::DateSent(id).isEmpty());
        // A finished send wipes the record of deliveries and its file. Were they kept, the next
        // send of this note would leave those families out.
        QVERIFY(NoteDeliveredTo(1, id).isEmpty());
        QVERIFY(!QFile::exists(kept));
        const QString log = QString::fromUtf8(test::ReadAll(App.DataFolder + "/Blat.log"));
        QVERIFY(log.startsWith("Sent before to 9 addresses; this send goes to the others only."));
        // Two and not three: the log is begun afresh for each send, so the batch of the first
        // attempt is no longer in it.
        QCOMPARE(log.count("Sent.\n"), 2);

        // A third send is a new send to everyone: the note was sent whole.
        QVERIFY(SendMessage(CurrentSelectionFor(1), qint16(id)));
        // Three messages so far and three new batches make six.
        QCOMPARE(server.messages().size(), 6);
    }

    // A note sent part way, opened in the editor and saved without a change
    // in between, is the same note: the send again goes to the others only.
    void anUnchangedSaveBetweenSends() {
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::No);
        twentyPlayersOneDropping("drop12again@home.org");
        // The text has two lines parted by CR LF on purpose. Qt's text widgets hand text back with
        // a bare LF, and a save that stored it so would turn it into another note and send it to
        // everyone.
        const qint32 id = test::AddNote(1, "Practice moved", "Field 3.\r\nBring water.");
        QVERIFY(!SendMessage(CurrentSelectionFor(1), qint16(id)));
        QCOMPARE(server.messages().size(), 1);

        NoteEditorWindow* e = NoteEditorWindow::load(CurrentSelectionFor(1));
        // The result of LoadTeamNote() is used unchecked, which holds because the note was added a
        // few lines above.
        e->showNote(CurrentSelectionFor(1), *LoadTeamNote(1, id));
        e->show();
        QTest::mouseClick(e->OKButton, Qt::LeftButton);
        // The window may go only when the event loop runs again, so this waits, handling events,
        // and does not test once. The save has to be over before the next send reads the note.
        QTRY_VERIFY(!NoteEditorWindow::existing());
        QVERIFY(LoadTeamNote(1, id));

        p.clear();
        QVERIFY(SendMessage(CurrentSelectionFor(1), qint16(id)));
        QCOMPARE(p.asked.size(), 0);
        const QList<test::StoredMail> mail = server.messages();
        QCOMPARE(mail.size(), 3);
        QStringList second = players(10, 18);
        second[2] = "drop12again@home.org";
        // Second in the list is the batch from player 10 on, so the save did not make the send
        // start over with players 1 to 9.
        QCOMPARE(mail[1].rcptTos, second);
        QCOMPARE(mail[2].rcptTos, players(19, 20) + QStringList{"c1@club.org"});
        QVERIFY(!test::DateSent(id).isEmpty());
    }

    // "Debug Email": each batch's exchange with the server is shown after
    // the batch has gone and before the next starts, without the login.
    void debugEmailShowsEachExchange_data() {
        QTest::addColumn<bool>("debug");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void debugEmailShowsEachExchange() {
        QFETCH(bool, debug);
        App.MailDebug = debug;
        ScopedScriptedPrompts p;
        tenPlayersThreeCoaches();
        const qint32 id = test::AddNote(1, "Practice moved", "Field 3.");
        QStringList titles, exchanges;
        QList<int> sentSoFar;
        SendHooks hooks;
        // The hook is called in the middle of the send. Counting the server's messages at that
        // moment shows the order: 1 at the first call means that batch one had arrived and batch
        // two had not been sent.
        hooks.showExchange = [&](const QString& title, const QString& exchange) {
            titles << title;
            exchanges << exchange;
            sentSoFar << server.messages().size();
        };
        QVERIFY(SendMessage(CurrentSelectionFor(1), qint16(id), hooks));
        QCOMPARE(server.messages().size(), 2);
        // The hook is set in both rows, so with the setting off an empty list proves that the
        // setting decides, not the absence of a hook.
        if (!debug) {
            QVERIFY(titles.isEmpty());
            return;
        }
        QCOMPARE(titles, (QStringList{"Batch 1 of 2: sent", "Batch 2 of 2: sent"}));
        QCOMPARE(sentSoFar, (QList<int>{1, 2}));  // the second waits for the first to be read
        const QByteArray pw = test::SmtpServer::Password;
        const QByteArray user = test::SmtpServer::User;
        for (const QString& e : exchanges) {
            QVERIFY(e.contains("> STARTTLS"));
            QVERIFY(e.contains("RCPT TO:<p"));
            QVERIFY(e.contains("< 250 Message accepted for delivery"));
            // The name of the login method stays readable and only what follows it is replaced, so
            // the coach can still see which method was tried.
            QVERIFY2(e.contains(QRegularExpression("> AUTH \\w+ \\(login left out\\)")),
                     qPrintable(e));
            // The line with the replaced login must not be the only one checked: any other line
            // sent by the client that starts with AUTH would carry the real login.
            for (const QString& line : e.split('\n'))
                if (line.startsWith("> ") && !line.contains("(login left out)"))
                    QVERIFY2(!line.mid(2).startsWith("AUTH", Qt::CaseInsensitive),
                             qPrintable(line));
            // Three forms of the password are looked for: as typed, in base64 by itself as AUTH
            // LOGIN sends it, and below as AUTH PLAIN sends it, base64 over NUL, user, NUL,
            // password. The first NUL is built by count, as a string literal starting with NUL
            // would count as empty.
            QVERIFY(!e.contains(QString::fromUtf8(pw)));
            QVERIFY(!e.contains(QString::fromLatin1(pw.toBase64())));
            QVERIFY(!e.contains(
                QString::fromLatin1((QByteArray(1, '\0') + user + '\0' + pw).toBase64())));
        }
        App.MailDebug = false;
    }

    // The same through the list: the exchange window opens after each batch,
    // and the send goes on when the coach presses Continue.
    void debugEmailWindow() {
        App.MailDebug = true;
        ScopedScriptedPrompts p;
        tenPlayersThreeCoaches();
        test::AddNote(1, "Practice moved", "Field 3.");
        NoteListWindow* w = NoteListWindow::Open(CurrentSelectionFor(1));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->NoteGrid->setCurrentCell(0, 1);
        // Setting the current cell from code is no mouse click, so the click handler is called by
        // hand to make the list take up the selected note.
        w->NoteGrid_Click();
        QStringList seen;
        // The click on the send button returns only when the whole send is over, and the send
        // waits for Continue. Something running inside that wait has to press it, hence a timer.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* x = shownWindow<MailExchangeWindow>();
            // Most ticks may find no window, before the first batch is through or between two
            // batches.
            if (!x) return;
            if (seen.isEmpty()) shot(x, "debug-email-exchange");
            // Title and message count are kept together, so one comparison shows which window
            // opened and how many batches had gone by then.
            seen << x->lblTitle->text() + "|" + QString::number(server.messages().size());
            QVERIFY(!x->txtExchange->toPlainText().contains(test::SmtpServer::Password));
            QTest::mouseClick(x->btnContinue, Qt::LeftButton);
        });
        poll.start(50);
        QTest::mouseClick(w->SendBtn, Qt::LeftButton);
        poll.stop();
        QCOMPARE(seen, (QStringList{"Batch 1 of 2: sent|1", "Batch 2 of 2: sent|2"}));
        QCOMPARE(p.asked.size(), 0);
        App.MailDebug = false;
        w->close();
        delete NoteListWindow::existing();
    }

    // A send that fails reads "Not sent", never "100%"; with a server that
    // does not answer, Cancel beside the bar stops it at once.
    void listShowsNotSent_data() {
        QTest::addColumn<QString>("server");
        QTest::newRow("login refused") << "refuses";
        QTest::newRow("server silent, cancelled") << "silent";
    }
    void listShowsNotSent() {
        // This local name hides the member server, so the real server is this->server in this
        // test.
        QFETCH(QString, server);
        test::SilentServer silent;
        if (server == "silent") {
            // Port 0 would mean that the silent server is not listening. The connection would then
            // be refused at once and the row would test something else.
            QVERIFY(silent.port() != 0);
            App.MailServer = QString("127.0.0.1:%1").arg(silent.port());
        } else {
            test::UseMailServer(this->server, "not-the-password");
        }
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::No);
        tenPlayersThreeCoaches();
        const qint32 id = test::AddNote(1, "Practice moved", "Field 3.");
        NoteListWindow* w = NoteListWindow::Open(CurrentSelectionFor(1));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->NoteGrid->setCurrentCell(0, 1);
        w->NoteGrid_Click();
        QVERIFY(!w->StopSendBtn->isVisible());
        bool cancelShown = false;
        QString barWhileWaiting;
        // Set up before the click, as the click below does not return until the send ends. After
        // 700 ms the send is waiting for the silent server, and the timer fires inside that wait.
        if (server == "silent")
            QTimer::singleShot(700, this, [&] {
                // While sending, the button that stops the send takes over and the window's own
                // Cancel is disabled, so the list can't be closed under a running send.
                cancelShown = w->StopSendBtn->isVisible() && w->StopSendBtn->isEnabled() &&
                              !w->CancelButton->isEnabled();
                barWhileWaiting = w->MsgProgBar->text();
                shot(w, "send-waiting-with-cancel");
                QTest::mouseClick(w->StopSendBtn, Qt::LeftButton);
            });
        QString barAtTheMessage;
        // Runs while the error message is up. The bar is read here and again after the send,
        // because it has to say "Not sent" at both moments.
        p.hook = [&](const ScriptedPrompts::Asked&) -> QVariant {
            barAtTheMessage = w->MsgProgBar->text();
            shot(w, "send-not-sent-" + server);
            return {};
        };
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(w->SendBtn, Qt::LeftButton);
        // The time includes the 700 ms before Cancel is pressed. A cancel that only took effect at
        // the client's own time limit would be caught here.
        QVERIFY2(t.elapsed() < 5000, "the send did not stop in time");
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.lastTitle(), QString("Error in Transmission"));
        QCOMPARE(barAtTheMessage, QString("Not sent"));
        QCOMPARE(w->MsgProgBar->text(), QString("Not sent"));
        QVERIFY(!w->StopSendBtn->isVisible());
        QVERIFY(w->SendBtn->isEnabled() && w->CancelButton->isEnabled());
        QVERIFY(test::DateSent(id).isEmpty());
        if (server == "silent") {
            QVERIFY(cancelShown);
            // Still 0%, since the bar moves after a batch and the first one never got an answer.
            QCOMPARE(barWhileWaiting, QString("Sending... 0%"));
            QVERIFY2(p.lastText().contains("The send was cancelled.\rNobody has received it.\r"),
                     qPrintable(p.lastText()));
        }
        w->close();
        delete NoteListWindow::existing();
    }

    // The families without a usable address are named; the others get it.
    void peopleWithoutAddressesAreNamed() {
        ScopedScriptedPrompts p;
        Fixture::team(1, "Hawks", {{"TeamCoach1Email", "coach@club.org"}});
        Fixture::player(1, 1, "Three", "Has",
                        {{"Email", "kid@home.org"},
                         {"MomEmail", "mom@home.org"},
                         {"DadEmail", "dad@work.org"}});
        Fixture::player(1, 2, "None", "Has");
        Fixture::player(1, 3, "Broken", "Line", {{"Email", "a@b.org\r\nBcc: evil@x.org"}});
        // Addresses are judged one by one: the player's own is unusable and is reported, while the
        // mother's still gets the note.
        Fixture::player(1, 4, "Two", "Ats", {{"Email", "x@@y.org"}, {"MomEmail", "mom4@home.org"}});
        Fixture::player(1, 5, "Control", "Char", {{"Email", QString("bell\x07@x.org")}});
        // Blanks around an address are removed before it is judged. One usable address in a family
        // is enough not to be named.
        Fixture::player(1, 6, "Only", "Mom", {{"MomEmail", " mom6@home.org "}});
        const qint32 id = test::AddNote(1, "Snacks", "Bring oranges.");
        QVERIFY(SendMessage(CurrentSelectionFor(1), qint16(id)));
        const QList<test::StoredMail> mail = server.messages();
        QCOMPARE(mail.size(), 1);
        // The order is by player, and within a player the own address, the mother's, the father's;
        // the coach comes last. Six players fit into one batch however many addresses they have,
        // because batches count players.
        QCOMPARE(mail[0].rcptTos,
                 (QStringList{"kid@home.org", "mom@home.org", "dad@work.org", "mom4@home.org",
                              "mom6@home.org", "coach@club.org"}));
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.lastTitle(), QString("Email not Sent"));
        // Names are shown first name first. A family with no address appears by name alone, one
        // with a bad address has it in brackets, and each control character in it is shown as a
        // question mark: CR LF gives two.
        QCOMPARE(p.lastText(), QString("The following people do not have E-mail addresses\r"
                                       "Has None,Line Broken (a@b.org??Bcc: evil@x.org),"
                                       "Ats Two (x@@y.org),Char Control (bell?@x.org)"));
        QVERIFY(!test::DateSent(id).isEmpty());
    }

    void nobodyToWriteTo() {
        ScopedScriptedPrompts p;
        Fixture::team(1, "Hawks", {{"TeamCoach1Email", "bad address"}});
        // The mail user is the sender when the first coach has no usable address. Both have to be
        // missing for a team to have no sender.
        App.MailUser = "";
        Fixture::player(1, 1, "None", "Has");
        Fixture::team(2, "Comets", {{"TeamCoach1Email", "c@club.org"}});
        const qint32 id = test::AddNote(1, "Snacks", "Bring oranges.");
        QVERIFY(!SendMessage(CurrentSelectionFor(1), qint16(id)));
        QCOMPARE(server.messages().size(), 0);
        QVERIFY(test::DateSent(id).isEmpty());
        // No coach address is usable and there is no mail user to stand in
        // as the sender: nothing goes out.
        QCOMPARE(p.asked.size(), 2);
        QCOMPARE(p.asked[0].title, QString("Email not Sent"));

        // A team without players: a plain message, no division by zero.
        p.clear();
        const qint32 other = test::AddNote(2, "Hello", "Welcome.");
        QVERIFY(!SendMessage(CurrentSelectionFor(2), qint16(other)));
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.lastTitle(), QString("Email not Sent"));
        // An empty team gets this one message, not the list of people without addresses, which
        // would be empty.
        QVERIFY(p.lastText().startsWith("This team has no players yet"));
        // With no batches the step is 0, where 100 / 0 would end the program.
        QCOMPARE(ProgressStep(0), qint16(0));
        // Both refused sends used this data folder, so neither got as far as writing the body
        // file.
        QVERIFY(!QFile::exists(App.DataFolder + "/TeamEmail.eml"));
    }

    void notesWithoutAddressesAreNotStamped() {
        ScopedScriptedPrompts p;
        // Unlike the test before, the mail user from init() is still set here, so there is a
        // sender and what's missing is somebody to write to.
        Fixture::team(2, "Comets", {{"TeamCoach1Email", ""}});
        Fixture::player(2, 1, "None", "Has");
        const qint32 id = test::AddNote(2, "Snacks", "Bring oranges.");
        QVERIFY(!SendMessage(CurrentSelectionFor(2), qint16(id)));
        QCOMPARE(server.messages().size(), 0);
        QVERIFY(test::DateSent(id).isEmpty());
        // Two messages: first that nobody can be reached, then the names. The second one ends with
        // the only player.
        QCOMPARE(p.asked.size(), 2);
        QVERIFY(p.asked[0].text.startsWith("Nobody on the team has a usable e-mail address"));
        QVERIFY(p.asked[1].text.endsWith("Has None"));
    }

    // Nine players and no coach address: the second entry is empty and is
    // not sent; the mail user stands in as the sender; the note is stamped.
    void emptyEntriesAreSkipped() {
        ScopedScriptedPrompts p;
        Fixture::team(1, "Hawks", {{"TeamCoach1Email", ""}});
        for (int k = 1; k <= 9; ++k)
            Fixture::player(1, k, "L", "F", {{"Email", QString("p%1@home.org").arg(k)}});
        // Nine players fill the first entry exactly and the coaches' place is in the next one,
        // which stays empty here.
        const TeamRecipients r = GetEmailAddress(1);
        QCOMPARE(r.entries.size(), 2);
        QVERIFY(r.entries[1].isEmpty());
        QCOMPARE(SenderAddress(1), QString(test::SmtpServer::User));
        const qint32 id = test::AddNote(1, "Snacks", "Bring oranges.");
        QList<int> bar;
        SendHooks hooks;
        hooks.progress = [&](int v) { bar << v; };
        QVERIFY(SendMessage(CurrentSelectionFor(1), qint16(id), hooks));
        // The step is still worked out from two entries, 100 / 2 = 50, and the skipped one doesn't
        // move the bar. A good send can thus end at 50 without a 100.
        QCOMPARE(bar, QList<int>{50});
        const QList<test::StoredMail> mail = server.messages();
        QCOMPARE(mail.size(), 1);
        QCOMPARE(mail[0].rcptTos, players(1, 9));
        QCOMPARE(mail[0].mailFrom, QString(test::SmtpServer::User));
        QVERIFY(!test::DateSent(id).isEmpty());
        QCOMPARE(p.asked.size(), 0);
        // A first coach's field may hold blanks and separators around the address.
        Exec("UPDATE Teams SET TeamCoach1Email = ' ; c1@club.org'");
        // The field may hold several entries parted by semicolons. The first piece is only blanks
        // and is passed over, so the mail user does not stand in.
        QCOMPARE(SenderAddress(1), QString("c1@club.org"));
    }

    void failuresLeaveTheNoteUnsent_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("starttls");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("reason");
        // The logins the server must have counted. It's 0 in the rows about encryption and
        // certificate: there the client has to give up before it sends the password at all.
        QTest::addColumn<int>("logins");
        QTest::newRow("wrong password")
            << "not-the-password" << true << true
            << "The mail server refused the user name or password." << 1;
        QTest::newRow("no STARTTLS") << QString(test::SmtpServer::Password) << false << true
                                     << "does not offer an encrypted connection" << 0;
        QTest::newRow("untrusted certificate") << QString(test::SmtpServer::Password) << true
                                               << false << "certificate is not trusted" << 0;
    }
    void failuresLeaveTheNoteUnsent() {
        QFETCH(QString, password);
        QFETCH(bool, starttls);
        QFETCH(bool, trusted);
        QFETCH(QString, reason);
        QFETCH(int, logins);
        // Started only in the row without STARTTLS. The shared server keeps offering it, so the
        // other rows are not affected.
        test::SmtpServer plain;
        test::SmtpServer* used = &server;
        if (!starttls) {
            const QString why = plain.start(false);
            if (!why.isEmpty()) QFAIL(qPrintable(why));
            used = &plain;
        }
        // Replaces the settings made by init(), now that it's known which server this row uses.
        test::UseMailServer(*used, password, trusted);
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::No);
        tenPlayersThreeCoaches();
        const qint32 id = test::AddNote(1, "Practice moved", "Field 3.");
        QList<int> bar;
        SendHooks hooks;
        hooks.progress = [&](int v) { bar << v; };
        QString shownLog;
        hooks.showLog = [&](const QString& path) { shownLog = path; };
        QElapsedTimer t;
        t.start();
        QVERIFY(!SendMessage(CurrentSelectionFor(1), qint16(id), hooks));
        // A client waiting for a reply that never comes would fail here, even if it reported the
        // right reason in the end.
        QVERIFY2(t.elapsed() < 10000, "the client waited for a reply");
        QVERIFY(test::DateSent(id).isEmpty());
        QCOMPARE(used->messages().size(), 0);
        QCOMPARE(used->authAttempts(), logins);
        QCOMPARE(bar, QList<int>{50});  // the first batch failed; the send stopped there
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Error in Transmission"));
        QVERIFY2(p.asked[0].text.contains(reason), qPrintable(p.asked[0].text));
        QVERIFY(p.asked[0].text.startsWith("There was an error sending this message.\r"));
        QVERIFY(p.asked[0].text.endsWith("\rDo you want to see the log file?"));
        // The answer was No, so the log must not have been opened.
        QVERIFY(shownLog.isEmpty());

        // The log says what went wrong and holds no secret.
        const QByteArray log = test::ReadAll(App.DataFolder + "/Blat.log");
        QVERIFY(log.contains("Error: "));
        const QByteArray user = test::SmtpServer::User;
        // The password tried and the right one are both looked for, each in the same three forms
        // as in the exchange shown by "Debug Email".
        for (const QByteArray& pw : {password.toUtf8(), QByteArray(test::SmtpServer::Password)}) {
            QVERIFY(!log.contains(pw));
            QVERIFY(!log.contains(pw.toBase64()));
            QVERIFY(!log.contains((QByteArray(1, '\0') + user + '\0' + pw).toBase64()));
        }
        // Yes opens the log.
        p.clear();
        p.answer(MsgAnswer::Yes);
        // The same failure again, for the question at its end. Its result is left aside, as only
        // the path given to showLog matters here.
        SendMessage(CurrentSelectionFor(1), qint16(id), hooks);
        QCOMPARE(shownLog, App.DataFolder + "/Blat.log");
    }

    // The first batch goes, the second is refused: the note stays unsent.
    void aLaterBatchRefused() {
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::No);
        tenPlayersThreeCoaches();
        // Player 10 is the one player in the second batch, so the first goes through untouched.
        Exec("UPDATE Player SET Email = 'refused@home.org' WHERE PlayerNo = 10");
        const qint32 id = test::AddNote(1, "Practice moved", "Field 3.");
        QList<int> bar;
        SendHooks hooks;
        hooks.progress = [&](int v) { bar << v; };
        QVERIFY(!SendMessage(CurrentSelectionFor(1), qint16(id), hooks));
        // 100 stands for the second batch having been tried, not for success; the return value and
        // the date decide that.
        QCOMPARE(bar, (QList<int>{50, 100}));
        // One refused recipient stops its whole batch: the three coaches sharing it with player 10
        // get nothing.
        QCOMPARE(server.messages().size(), 1);
        QVERIFY(test::DateSent(id).isEmpty());
        QCOMPARE(p.lastTitle(), QString("Error in Transmission"));
        // The server's own reply is passed on to the coach, who can tell from it that the mailbox
        // is wrong and not the connection.
        QVERIFY2(p.lastText().contains("550 5.1.1 No such mailbox here"), qPrintable(p.lastText()));
        const QByteArray log = test::ReadAll(App.DataFolder + "/Blat.log");
        QCOMPARE(log.count("Sent."), 1);
        QVERIFY(log.contains("Error: "));
    }

    void mailNeverSetUpSendsNothing_data() {
        QTest::addColumn<QString>("server");
        QTest::newRow("empty") << "";
        // A server setting of "0" counts as not set, the same as an empty one, and is not tried as
        // a host name.
        QTest::newRow("never set") << "0";
    }
    void mailNeverSetUpSendsNothing() {
        QFETCH(QString, server);
        ScopedScriptedPrompts p;
        tenPlayersThreeCoaches();
        App.MailServer = server;
        const qint32 id = test::AddNote(1, "Practice moved", "Field 3.");
        QVERIFY(!SendMessage(CurrentSelectionFor(1), qint16(id)));
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.lastTitle(), QString("Email not Set Up"));
        QVERIFY(p.lastText().contains("Tools, Configuration"));
        QVERIFY(test::DateSent(id).isEmpty());
        // The settings are checked before anything is written, so the data folder stays as it was.
        QVERIFY(!QFile::exists(App.DataFolder + "/TeamEmail.eml"));
        QCOMPARE(this->server.messages().size(), 0);
    }

    // A data folder that does not exist: reported, nothing sent or stamped.
    void dataFolderThatDoesNotExist() {
        ScopedScriptedPrompts p;
        tenPlayersThreeCoaches();
        const qint32 id = test::AddNote(1, "Practice moved", "Field 3.");
        // Changed only after init() made a good folder. Nothing creates this path, and the parent
        // is missing too.
        App.DataFolder = test::TestDir() + "/gone/folder";
        QVERIFY(!SendMessage(CurrentSelectionFor(1), qint16(id)));
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.lastTitle(), QString("Error"));
        QVERIFY(p.lastText().contains("SendMessage"));
        QVERIFY(p.lastText().contains("gone/folder\" does not exist"));
        QVERIFY(test::DateSent(id).isEmpty());
        QCOMPARE(server.messages().size(), 0);
        // The program reports the missing folder and does not create it, so a mistyped path leaves
        // no stray folder behind.
        QVERIFY(!QDir(App.DataFolder).exists());
    }

    // What a family receives: one subject, no added recipient, the lines as
    // written, however the subject and the text were typed.
    void subjectsAndBodiesArriveIntact_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("subjectSeen");
        QTest::addColumn<QString>("note");
        QTest::newRow("quotes") << "Say \"hi\""
                                << "Say \"hi\""
                                << "Hello";
        // The line break turns into one blank and the rest stays in the subject as plain words, so
        // it can't become a header.
        QTest::newRow("injected Bcc") << "Hello\r\nBcc: evil@x.org"
                                      << "Hello Bcc: evil@x.org"
                                      << "Hi";
        // In SMTP a line holding just a dot ends the message. Both the single and the double dot
        // must arrive unchanged, and "last" shows that nothing after them was cut off.
        QTest::newRow("dot and umlaut")
            << QString::fromUtf8("Grüße") << QString::fromUtf8("Grüße")
            << QString::fromUtf8("First line\r\n.\r\nMüller\r\n..\r\nlast");
        // One line without a break, far over the 998 characters mail allows. The sentence has 41
        // characters, so the loop stops at 244 x 41 = 10,004 and left() cuts it to 10,000.
        QString longNote;
        while (longNote.size() < 10000) longNote += "All players bring water and shin guards. ";
        QTest::newRow("10,000 characters") << "Long"
                                           << "Long" << longNote.left(10000);
    }
    void subjectsAndBodiesArriveIntact() {
        QFETCH(QString, subject);
        QFETCH(QString, subjectSeen);
        QFETCH(QString, note);
        ScopedScriptedPrompts p;
        Fixture::team(1, "Hawks", {{"TeamCoach1Email", "coach@club.org"}});
        Fixture::player(1, 1, "Kid", "One", {{"Email", "kid@home.org"}});
        const qint32 id = test::AddNote(1, subject, note);
        QVERIFY(SendMessage(CurrentSelectionFor(1), qint16(id)));
        const QList<test::StoredMail> mail = server.messages();
        QCOMPARE(mail.size(), 1);
        // The address in the injected Bcc must be missing from the envelope too, which is what
        // decides who gets the mail.
        QCOMPARE(mail[0].rcptTos, (QStringList{"kid@home.org", "coach@club.org"}));
        QCOMPARE(mail[0].header("Subject"), QStringList{subjectSeen});
        QVERIFY(mail[0].header("Bcc").isEmpty());
        // The raw text is searched as well, so that a line starting with Bcc: is found even
        // outside the headers the server has parsed.
        QVERIFY(!mail[0].raw.contains("\nBcc:"));
        QCOMPARE(mail[0].body, "\r\n" + note + "\r\n");
        // Every line on the wire is short and plain ASCII.
        for (const QByteArray& line : mail[0].raw.split('\n')) {
            // Splitting at LF leaves the CR on the line, so it is counted here too.
            QVERIFY(line.size() <= 998);
            // The cast is needed where char is signed: a byte of 0x80 or more would be negative
            // there and pass the comparison.
            for (const char c : line) QVERIFY(static_cast<unsigned char>(c) < 0x80);
        }
    }

    // Checks the composing alone, without a server. Here the recipients are given in the message,
    // so To and Cc are written out, unlike in a note to the families.
    void composedHeaders() {
        MailMessage m;
        m.from = "coach@club.org\r\nBcc: x@y.org";
        m.to = {"results@league.org"};
        m.cc = {"coach@club.org"};
        m.subject = QString::fromUtf8("Ünïcode \x01 subject");
        m.body = "a";
        // A fixed time in UTC makes the Date line the same on every machine, whatever its time
        // zone.
        const QByteArray wire =
            ComposeMessage(m, QDateTime(QDate(2026, 9, 5), QTime(10, 30), Qt::UTC));
        QVERIFY(wire.startsWith("Date: Sat, 05 Sep 2026 10:30:00 +0000\r\n"));
        QVERIFY(wire.contains("\r\nFrom: coach@club.org Bcc: x@y.org\r\n"));
        QVERIFY(wire.contains("\r\nTo: results@league.org\r\nCc: coach@club.org\r\n"));
        QVERIFY(wire.contains("Subject: =?UTF-8?B?"));
        // A run of line breaks, control characters and blanks becomes one blank, both after the a
        // and after the b.
        QCOMPARE(OneLine("a\r\n\r\nb\x01 c"), QString("a b c"));
        // Three rules in one text: a dot at the start of a line is written =2E, so it can't end
        // the message; a blank at the end of a line becomes =20, as it could get lost on the way;
        // a bare LF becomes CR LF. The umlaut is two bytes in UTF-8, so it takes two codes.
        QCOMPARE(QuotedPrintable(".\nMüller \nx"), QByteArray("=2E\r\nM=C3=BCller=20\r\nx"));
    }

    void serverSettings_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("url");
        // Without a port 587 is used, where encryption starts with STARTTLS. Port 465 and the
        // smtps scheme each imply the other, as the rows below show.
        QTest::newRow("host") << "mail.club.org"
                              << "smtp://mail.club.org:587";
        QTest::newRow("host and port") << "mail.club.org:2525"
                                       << "smtp://mail.club.org:2525";
        QTest::newRow("implicit TLS port") << "mail.club.org:465"
                                           << "smtps://mail.club.org:465";
        QTest::newRow("smtps URL") << "smtps://mail.club.org"
                                   << "smtps://mail.club.org:465";
        QTest::newRow("never set") << "0"
                                   << "";
        QTest::newRow("empty") << " "
                               << "";
        // From here on the settings are refused: a scheme that isn't mail, a path after the host,
        // a blank in the name. None of them is repaired by guessing.
        QTest::newRow("other scheme") << "http://mail.club.org"
                                      << "";
        QTest::newRow("path") << "mail.club.org/x"
                              << "";
        QTest::newRow("blank inside") << "mail club.org"
                                      << "";
    }
    void serverSettings() {
        QFETCH(QString, setting);
        QFETCH(QString, url);
        const auto a = ParseMailServer(setting);
        // A refused setting gives no address and is compared as an empty string, so the rows can
        // write it as "".
        QCOMPARE(a ? a->url : QString(), url);
    }

    // The send button of the list: the bar moves batch by batch, the list
    // shows the note sent, the bar goes after a moment.
    void sendFromTheList() {
        ScopedScriptedPrompts p;
        tenPlayersThreeCoaches();
        test::AddNote(1, "Practice moved", "Field 3.");
        NoteListWindow* w = NoteListWindow::Open(CurrentSelectionFor(1));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect r = w->NoteGrid->visualRect(w->NoteGrid->model()->index(0, 1));
        // A real click this time, so the grid's own wiring is tested. It goes to the viewport, the
        // child widget that gets the mouse in a Qt table.
        QTest::mouseClick(w->NoteGrid->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(w->SendBtn->text(), QString("Send Selected"));
        // The window's size and the buttons' places stay through the send, the
        // bar shown, the list refilled with the sent date and the bar gone: a
        // second click lands on the same button.
        const QSize size = w->size();
        const QRect send = w->SendBtn->geometry();
        const QRect others[] = {w->OKButton->geometry(), w->CancelButton->geometry(),
                                w->NoteGrid->geometry()};
        // Called at three moments: with the bar shown, after the list is refilled and after the
        // bar has gone. Each time the waiting events are handled first, because Qt puts layout
        // changes off until then.
        auto samePlaces = [&] {
            return w->size() == size && w->SendBtn->geometry() == send &&
                   w->OKButton->geometry() == others[0] &&
                   w->CancelButton->geometry() == others[1] && w->NoteGrid->geometry() == others[2];
        };
        QList<int> values;
        bool busyWhileSending = false;
        bool placesWhileSending = false;
        connect(w->MsgProgBar, &QProgressBar::valueChanged, this, [&](int v) {
            values << v;
            // 50 means that the first batch is done and the second is still to come, so this looks
            // at the window in the middle of a send.
            if (v == 50) {
                busyWhileSending = !w->SendBtn->isEnabled() && !w->OKButton->isEnabled() &&
                                   w->MsgProgBar->isVisible() && w->sending();
                QApplication::processEvents();
                placesWhileSending = samePlaces();
                shot(w, "send-progress");
            }
        });
        QTest::mouseClick(w->SendBtn, Qt::LeftButton);
        // The 0 is there because a fresh progress bar stands below its minimum, so setting it to 0
        // already counts as a change.
        QCOMPARE(values, (QList<int>{0, 50, 100}));
        QVERIFY(busyWhileSending);
        QVERIFY(placesWhileSending);
        QCOMPARE(server.messages().size(), 2);
        QVERIFY(!w->NoteGrid->item(0, 2)->text().isEmpty());  // refilled: sent
        // Still visible right after the send, so the coach sees the end of it. A timer takes it
        // away, and the wait below allows it four seconds.
        QVERIFY(w->MsgProgBar->isVisible());
        QApplication::processEvents();
        QVERIFY(samePlaces());
        QTRY_VERIFY_WITH_TIMEOUT(!w->MsgProgBar->isVisible(), 4000);
        QApplication::processEvents();
        QVERIFY(samePlaces());
        QVERIFY(w->SendBtn->isEnabled());
        QCOMPARE(p.asked.size(), 0);
        w->close();
        delete NoteListWindow::existing();
    }

    void secretsAreScrubbed() {
        // The text holds the password in three forms: within the base64 of the AUTH PLAIN login,
        // as it is, and in base64 by itself. The length 5 is passed because the login starts with
        // a NUL, where a plain string would end.
        const QString text = QString("AUTH PLAIN %1 / pw / %2")
                                 .arg(QString::fromLatin1(QByteArray("\0u\0pw", 5).toBase64()),
                                      QString::fromLatin1(QByteArray("pw").toBase64()));
        const QString clean = ScrubSecrets(text, "u", "pw");
        QVERIFY(!clean.contains("pw"));
        QVERIFY(!clean.contains(QByteArray("\0u\0pw", 5).toBase64()));
    }
};

// Makes a QApplication, which the tests with windows need, and runs the slots of the class. The
// moc file is included below because a class with Q_OBJECT in a .cpp file needs its generated code
// in the same place.
QTEST_MAIN(TstMail)
#include "tst_mail.moc"
