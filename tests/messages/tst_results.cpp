// The game result e-mail: the report laid out line by line, reviewed and
// edited in the text editor, sent through a real SMTP server to the league's
// result address with a copy to the first coach.
#include <sys/stat.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "foundation/savefile.h"
#include "mailtest.h"
#include "messages/notefiles.h"
#include "messages/qtmessagecommands.h"
#include "messages/sendprogresswindow.h"
#include "messages/sendresults.h"
#include "messages/texteditorwindow.h"
#include "recordingmainview.h"
#include "scriptedprompts.h"

using namespace corvane;
using test::Fixture;

namespace {

void shot(QWidget* w, const QString& name) {
    w->grab().save(test::ShotsDir("messages") + name + ".png");
}

// Returns the first visible progress window, or null when none is showing. Hidden ones are passed
// over because a closed window can stay in the top-level list, so callers that poll must expect
// null before and after a send.
SendProgressWindow* progressWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<SendProgressWindow*>(w); s && s->isVisible()) return s;
    return nullptr;
}

// Hawks (U10 boys) beat the Tigers ten to two in game 1; game 2 is not played.
void playedGame() {
    // The score is the sum of the players' stats: Goals 7 + 3 gives the Hawks' 10, and GoalsScored
    // 2 + 0 gives the Tigers' 2. Game 2 gets no stats, and that is what leaves it without a score.
    // Changing any of these figures breaks expectedBody() and the "10-2" checks below.
    Fixture::team(1, "Hawks",
                  {{"Sex", "B"},
                   {"EmailSendTo", "results@league.org"},
                   {"TeamCoach1", "Pat Coach"},
                   {"TeamCoach1Email", "coach@club.org"}});
    Fixture::opponent(1, 1, "Hawks", true);
    Fixture::opponent(1, 2, "Tigers");
    Fixture::player(1, 1, "Adams", "Amy");
    Fixture::player(1, 2, "Baker", "Bo");
    Fixture::game(1, 1, 2, QDate(2026, 9, 5));
    Fixture::game(1, 2, 2, QDate(2026, 9, 12));
    Fixture::stat(1, 1, 1, {{"Goals", 7}, {"GoalsScored", 2}});
    Fixture::stat(1, 1, 2, {{"Goals", 3}, {"GoalsScored", 0}});
}

// The whole body for game 1, compared byte for byte, so spaces and line ends count. Values start
// at column 26: "Score:" is 6 characters and is followed by 20 spaces. The date goes through
// DisplayText so that the expectation follows the same display format as the report.
QByteArray expectedBody() {
    return QString(
               "\r\n"
               "Please respond to this E-mail to verify that you received this information.\r\n"
               "\r\n"
               "Game Date:                " +
               DisplayText(QDate(2026, 9, 5)) +
               "\r\n"
               "Division:                 U10B\r\n"
               "Team:                     Riverside SC Hawks\r\n"
               "Coach:                    Pat Coach\r\n"
               "Score:                    10\r\n"
               "Opposing Team:            Tigers\r\n"
               "Opposing Coach:           Coach Tigers\r\n"
               "Opposing Team score:      2\r\n"
               "\r\n"
               "Thanks,\r\n"
               "Pat Coach\r\n")
        .toUtf8();
}

// Works like progressWindow(): a null result means the editor is not up yet, which lets a test
// retry until it appears.
TextEditorWindow* openEditor() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<TextEditorWindow*>(w); e && e->isVisible()) return e;
    return nullptr;
}

}  // namespace

class TstResults : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    // One server runs for the whole class, started once and emptied before each test. Two tests
    // below have a local variable of the same name and must write this->server to reach it.
    test::SmtpServer server;

private slots:
    // The mask has to be set before any file is made. Under 022 an ordinary new file would come
    // out as 0644, so the later check for 0600 can only pass if the mode was narrowed on purpose.
    // A server that fails to start fails this step, and Qt Test then skips the tests.
    void initTestCase() {
        umask(022);  // the usual one: files not made owner-only are readable by all
        test::InitTestEnvironment();
        const QString why = server.start();
        if (!why.isEmpty()) QFAIL(qPrintable("the SMTP server: " + why));
    }
    void cleanupTestCase() { server.stop(); }
    // State is reset first and the mail settings are put in afterwards, so each test starts with a
    // working server and the right password whatever the one before it changed. The old results
    // file is removed because several tests take its absence as proof that nothing was written.
    // playedGame() comes last, as it fills the new database.
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        server.clear();
        test::FreshDataFolder();
        test::UseMailServer(server);
        QFile::remove(ResultsFile());
        playedGame();
    }
    // Drops the database before the next init() builds another. Without this, the assignment there
    // would create the new one while the old one was still alive.
    void cleanup() { db.reset(); }

    // Lays out a hand-filled report with no database behind it. The single score "10-2" must be
    // split over two lines, 10 for the team and 2 for the opponent, and an empty coach must still
    // leave its label and padding in place.
    void reportLayout() {
        ResultsReport r;
        r.gameDate = "9/5/26";
        r.division = "U10B";
        r.team = "Riverside SC Hawks";
        r.coach = "Pat Coach";
        r.score = "10-2";
        r.opponent = "Tigers";
        r.opponentCoach = "";
        const QStringList lines = ResultsBody(r).split("\r\n");
        // Splitting after a final line end yields one more, empty piece: 14 + 1 = 15.
        QCOMPARE(lines.size(), 15);  // fourteen lines, each ended
        QCOMPARE(lines[7], QString("Score:                    10"));
        QCOMPARE(lines[9], QString("Opposing Coach:           "));
        QCOMPARE(lines[10], QString("Opposing Team score:      2"));
        // The first double space begins where the label ends, for example at 20 after "Opposing
        // Team score:", so it lies before the value column at 26.
        for (int i : {3, 4, 5, 6, 7, 8, 9, 10}) QCOMPARE(lines[i].indexOf("  ") < 26, true);
    }

    // Sent as written: the body byte for byte, to the result address with a
    // copy to coach 1, and the coach is told.
    void sentAsLaidOut() {
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::No);  // no review
        QVERIFY(SendResults(CurrentSelectionFor(1, 1, 2)));
        QCOMPARE(test::ReadAll(ResultsFile()), expectedBody());
        const QList<test::StoredMail> mail = server.messages();
        QCOMPARE(mail.size(), 1);
        QCOMPARE(mail[0].mailFrom, QString("coach@club.org"));
        // These are the envelope recipients, with the copy included; the To and Cc headers checked
        // next are what a reader of the mail sees.
        QCOMPARE(mail[0].rcptTos, (QStringList{"results@league.org", "coach@club.org"}));
        QCOMPARE(mail[0].header("To"), QStringList{"results@league.org"});
        QCOMPARE(mail[0].header("Cc"), QStringList{"coach@club.org"});
        QCOMPARE(mail[0].header("Subject"), QStringList{"Results of Riverside SC Hawks U10B"});
        QCOMPARE(mail[0].body.toUtf8(), expectedBody());
        QCOMPARE(p.asked.size(), 2);
        QCOMPARE(p.asked[0].title, QString("View Message"));
        QCOMPARE(p.asked[0].text,
                 QString("Do you want to verify the Email message before sending it?"));
        QCOMPARE(p.asked[1].title, QString("Results Sent"));
        QCOMPARE(p.asked[1].text, QString("The game results were sent to results@league.org."));
    }

    // Reviewed and edited in the editor before it goes: what the coach saved
    // is what is sent.
    void reviewedAndEdited() {
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::Yes);  // review
        p.answer(MsgAnswer::Yes);  // OK to send
        QString seen;
        // Queued before the send starts, because RunSendResults does not return until the review
        // is over. The lambda runs from the event loop inside that call and keeps retrying until
        // the editor is visible.
        QTimer::singleShot(0, [&] {
            TextEditorWindow* e = nullptr;
            QTRY_VERIFY((e = openEditor()));
            QVERIFY(e->isModal());
            seen = e->txtText->toPlainText();
            e->txtText->moveCursor(QTextCursor::End);
            QTest::keyClicks(e->txtText, "Great game!");
            shot(e, "results-in-editor");
            // Save must come before Close: the text that is sent is the saved one, not what stands
            // in the widget.
            QTest::mouseClick(e->SaveButton, Qt::LeftButton);
            QTest::mouseClick(e->CloseButton, Qt::LeftButton);
        });
        // Starts at a value the bar cannot show here, so the test fails if the progress window was
        // not visible when the final message came up.
        int barAtTheEnd = -1;
        // Runs while a prompt is being asked, which is the moment to look at the progress window
        // behind it. The empty return value leaves the reply to the scripted answers.
        p.hook = [&](const ScriptedPrompts::Asked& a) -> QVariant {
            if (a.title == "Results Sent") {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* s = qobject_cast<SendProgressWindow*>(w); s && s->isVisible()) {
                        barAtTheEnd = s->MsgProgBar->value();
                        shot(s, "send-progress-results");
                    }
            }
            return {};
        };
        RunSendResults(CurrentSelectionFor(1, 1, 2));
        // The text widget gives back plain "\n" between lines, so the expected "\r\n" is folded
        // before comparing.
        QCOMPARE(seen.toUtf8(), QByteArray(expectedBody()).replace("\r\n", "\n"));
        QCOMPARE(p.asked.size(), 3);
        QCOMPARE(p.asked[1].title, QString("Confirm Send"));
        QCOMPARE(p.asked[1].text, QString("Is the message OK to send?"));
        QCOMPARE(p.lastTitle(), QString("Results Sent"));
        QCOMPARE(barAtTheEnd, 100);
        const QList<test::StoredMail> mail = server.messages();
        QCOMPARE(mail.size(), 1);
        // The report ends with a line end, so the typed words land on a new last line. They were
        // typed without a line end, yet the mail carries one after them.
        QCOMPARE(mail[0].body.toUtf8(), expectedBody() + "Great game!\r\n");
    }

    // The review hook stands in for the editor and overwrites the file it is given. Answering No
    // to the second prompt must return false and send nothing, while the changed file stays on
    // disk.
    void notConfirmedIsNotSent() {
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::Yes).answer(MsgAnswer::No);
        ResultsHooks hooks;
        int reviews = 0;
        hooks.review = [&](const QString& path) {
            ++reviews;
            WriteFileWhole(path, "changed");
        };
        QVERIFY(!SendResults(CurrentSelectionFor(1, 1, 2), hooks));
        QCOMPARE(reviews, 1);
        QCOMPARE(server.messages().size(), 0);
        QCOMPARE(test::ReadAll(ResultsFile()), QByteArray("changed"));
    }

    // Nothing is written for a game without a score, or while e-mail was
    // never set up; a refused send is told as such.
    void stopsBeforeWriting_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("title");
        // "here" keeps the server set by init(). Game 2 exists but has no stats, and game 0 stands
        // for no single game. The last row uses the scored game 1, so only the mail setting can
        // stop it.
        QTest::newRow("no score") << 2 << "here"
                                  << "No Score";
        QTest::newRow("no single game") << 0 << "here"
                                        << "No Score";
        QTest::newRow("mail never set up") << 1 << "0"
                                           << "Email not Set Up";
    }
    void stopsBeforeWriting() {
        QFETCH(int, game);
        QFETCH(QString, server);
        QFETCH(QString, title);
        // "0" is the stored setting for mail that was never set up.
        if (server == "0") App.MailServer = server;
        ScopedScriptedPrompts p;
        QVERIFY(!SendResults(CurrentSelectionFor(1, game, 2)));
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.lastTitle(), title);
        QVERIFY(!QFile::exists(ResultsFile()));
        QCOMPARE(this->server.messages().size(), 0);
    }

    // The game's block is scored before anything is written, and painted by
    // the caller's painter: from the menu, the main window's.
    void scoredBlockIsPainted() {
        // Plants a wrong stored result, so the record of 1 - 0 - 0 can only come from scoring the
        // games again. Game 2 is then chosen, which shows that the painting happens even though
        // the send itself stops.
        Exec("UPDATE Schedule SET Result = 99 WHERE TeamNo = 1 AND GameNo = 1");
        ScopedScriptedPrompts p;
        ResultsHooks hooks;
        QList<BlockRecord> painted;
        hooks.paint = [&](const BlockRecord& r) { painted << r; };
        QVERIFY(!SendResults(CurrentSelectionFor(1, 2, 2), hooks));  // game 2 has no score
        QCOMPARE(p.lastTitle(), QString("No Score"));
        QVERIFY(!painted.isEmpty());
        // Painting may happen more than once, so the last record is the one that must be complete.
        QVERIFY(painted.last().Complete);
        QCOMPARE(painted.last().Scores.value(1), QString("10-2"));
        QCOMPARE(painted.last().RecordText(), QString("Record: 1 - 0 - 0"));
        test::RecordingMainView main;
        RunSendResults(CurrentSelectionFor(1, 2, 2));
        // The count covers both calls: one "No Score" from SendResults and one from
        // RunSendResults, which takes no paint hook and reaches the main view instead.
        QCOMPARE(p.asked.size(), 2);
        QCOMPARE(p.lastTitle(), QString("No Score"));
        QCOMPARE(main.callsOf("ShowRecord").size(), 2);  // the game, then the whole record
        QCOMPARE(main.recordPanel(), QString("Record: 1 - 0 - 0"));
    }

    // An address without "@" is refused before the file is written, and the message quotes the
    // name of the field to correct.
    void noResultAddress() {
        ScopedScriptedPrompts p;
        Exec("UPDATE Teams SET EmailSendTo = 'league.org'");
        QVERIFY(!SendResults(CurrentSelectionFor(1, 1, 2)));
        QCOMPARE(p.lastTitle(), QString("Email not Sent"));
        QVERIFY(p.lastText().contains("\"Email address to Send Game Results\""));
        QVERIFY(!QFile::exists(ResultsFile()));
    }

    // A send that fails says "Not sent" in the progress window, never
    // "100%"; a server that does not answer is left at once with Cancel.
    // The results file is the coach's alone.
    void progressWindowShowsNotSent_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("reason");
        QTest::newRow("login refused") << "refuses"
                                       << "The mail server refused the user name or password.";
        QTest::newRow("server silent, cancelled") << "silent"
                                                  << "The send was cancelled.";
        QTest::newRow("debug on, sent") << "debug"
                                        << "";
    }
    void progressWindowShowsNotSent() {
        // Names the situation rather than an address, and the branches below turn it into
        // settings. The reason is the second line of the expected error message and is empty for
        // the row that succeeds.
        QFETCH(QString, server);
        QFETCH(QString, reason);
        test::SilentServer silent;
        if (server == "silent")
            App.MailServer = QString("127.0.0.1:%1").arg(silent.port());
        else if (server == "refuses")
            test::UseMailServer(this->server, "wrong password");
        App.MailDebug = server == "debug";
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::No);  // no review
        bool cancelShown = false;
        bool busyWhileWaiting = false;
        QTimer poll;
        // Timer ticks arrive while RunSendResults is still running, so this acts as the user at
        // the window. Once Cancel has been seen usable, cancelShown keeps later ticks from
        // clicking again.
        connect(&poll, &QTimer::timeout, this, [&] {
            SendProgressWindow* s = progressWindow();
            if (!s || server != "silent" || cancelShown) return;
            cancelShown = s->btnCancel->isVisible() && s->btnCancel->isEnabled();
            // A Qt progress bar whose minimum and maximum are both 0 shows a moving busy mark
            // instead of a percentage.
            busyWhileWaiting = s->MsgProgBar->maximum() == 0;  // moving: no answer yet
            shot(s, "results-waiting-with-cancel");
            QTest::mouseClick(s->btnCancel, Qt::LeftButton);
        });
        QStringList exchangeTitles;
        // Watches in each row, not just the debug one, so the empty list checked later proves that
        // no exchange window opened there. Where it does open, the login must be replaced by a
        // marker and the password must not appear; closing the window stands in for the user.
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* x = qobject_cast<MailExchangeWindow*>(w); x && x->isVisible()) {
                    exchangeTitles << x->lblTitle->text();
                    QVERIFY(!x->txtExchange->toPlainText().contains(test::SmtpServer::Password));
                    QVERIFY(x->txtExchange->toPlainText().contains("(login left out)"));
                    x->close();
                }
        });
        // The silent row waits 600 ms so that the send is already waiting for an answer when
        // Cancel is looked at; the others poll quickly to catch the exchange window.
        poll.start(server == "silent" ? 600 : 50);
        QString barAtTheMessage;
        p.hook = [&](const ScriptedPrompts::Asked& a) -> QVariant {
            // "View Message" is asked before anything is sent, so it is left out. The text kept is
            // that of the bar behind the closing message.
            if (SendProgressWindow* s = progressWindow(); s && a.title != "View Message") {
                barAtTheMessage = s->MsgProgBar->text();
                shot(s, "results-end-" + server);
            }
            return {};
        };
        QElapsedTimer t;
        t.start();
        RunSendResults(CurrentSelectionFor(1, 1, 2));
        poll.stop();
        // A global setting, put back before the checks because a failed check leaves the function
        // at once.
        App.MailDebug = false;
        QVERIFY2(t.elapsed() < 8000, "the send did not stop in time");
        // Holds in each row, whether the mail was sent, refused or cancelled: the file is written
        // before the send and is kept afterwards.
        QCOMPARE(test::FileMode(ResultsFile()), 0600);
        if (server == "debug") {
            QCOMPARE(exchangeTitles, QStringList{"Game results: sent"});
            QCOMPARE(p.lastTitle(), QString("Results Sent"));
            QCOMPARE(barAtTheMessage, QString("Sending... 100%"));
            // The checks that follow are for sends that failed, so the successful row ends here.
            return;
        }
        QVERIFY(exchangeTitles.isEmpty());
        QCOMPARE(p.lastTitle(), QString("Error in Transmission"));
        QCOMPARE(p.lastText(), "The game results were not sent.\r" + reason);
        QCOMPARE(barAtTheMessage, QString("Not sent"));
        if (server == "silent") {
            QVERIFY(cancelShown);
            QVERIFY(busyWhileWaiting);
        }
        QCOMPARE(this->server.messages().size(), 0);
    }

    // Calls SendResults directly, without the RunSendResults wrapper: the refusal must come back
    // as false as well as being told in a message.
    void refusedSendIsTold() {
        test::UseMailServer(server, "wrong password");
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::No);
        QVERIFY(!SendResults(CurrentSelectionFor(1, 1, 2)));
        QCOMPARE(p.lastTitle(), QString("Error in Transmission"));
        QCOMPARE(p.lastText(), QString("The game results were not sent.\r"
                                       "The mail server refused the user name or password."));
        QCOMPARE(server.messages().size(), 0);
    }
};

// Makes the main function with the application object that the widgets need. The class is declared
// in a source file, so its moc output has to be included after it.
QTEST_MAIN(TstResults)
#include "tst_results.moc"
