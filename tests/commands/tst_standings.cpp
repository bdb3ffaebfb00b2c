// The standings command: the team's web address is handed to the browser
// only when it is an http or https address; anything else gets a message
// and nothing is started.
#include <QAction>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMainWindow>
#include <QTest>
#include <memory>

#include "chosen.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "mainwindow/commandrunner.h"
#include "mainwindow/qtcommands.h"
#include "recordingopeners.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

// Checks which stored web addresses the standings command hands to the browser, and which message
// appears when it does not. UrlCatcher takes the browser's place: init registers its slot with
// QDesktopServices for http and https, so an address that is let through lands in its list. The
// tests write an address into the Teams table, run the command through its actions or by
// OpenStandingsPage, and compare that list with the recorded prompts. The handlers hold for the
// whole application, so cleanup takes them off again.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // setUrlHandler calls this by its name at run time, so it must remain a slot named open that
    // takes a QUrl; a rename would still compile.
    void open(const QUrl& url) { opened << url; }
};

// The database and the window are built anew for each test, while urls_ lives through the whole
// run and is only emptied.
class TstStandings : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<QMainWindow> window_;
    test::RecordingOpeners openers_;
    UrlCatcher urls_;
    // What the coach has chosen: the commands run on it.
    OpenedFor chosen_;

    // Writes to team 1, the team that init puts into chosen_. The address is passed apart from the
    // SQL text and needs no quoting.
    void setSite(const QVariant& site) {
        Exec("UPDATE Teams SET WebSite = ? WHERE TeamNo = 1", {site});
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db_ = std::make_unique<test::TestDatabase>();
        test::Fixture::standard();
        chosen_ = test::Chosen(1);
        window_ = std::make_unique<QMainWindow>();
        openers_.install();
        // The lambda reads chosen_ when it is called, so it gives the choice as it stands then.
        new CommandSet(window_.get(), [this] { return chosen_; });
        urls_.opened.clear();
        QDesktopServices::setUrlHandler("http", &urls_, "open");
        QDesktopServices::setUrlHandler("https", &urls_, "open");
    }
    void cleanup() {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        // The window goes before the database, so that its commands do not outlive the data they
        // read.
        window_.reset();
        db_.reset();
    }

    void onlyWebAddressesOpen_data() {
        QTest::addColumn<QVariant>("site");
        // An empty value marks a row where nothing may be started; the message must then match
        // exactly, its \r included.
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("message");
        const QString notWeb =
            "Unable to open Standings page.\rThe team's web address must "
            "begin with http:// or https://.";
        const QString none =
            "Unable to open Standings page.\rThe team has no standings web "
            "address.";
        QTest::newRow("http") << QVariant("http://league.example.org/standings?div=U10")
                              << "http://league.example.org/standings?div=U10"
                              << "";
        QTest::newRow("https") << QVariant("https://league.example.org/u10")
                               << "https://league.example.org/u10"
                               << "";
        QTest::newRow("scheme in capitals")
            << QVariant("HTTPS://league.example.org/") << "https://league.example.org/"
            << "";
        // Blanks at the ends are dropped and the address opens; the last row has one inside and is
        // refused.
        QTest::newRow("blanks around")
            << QVariant("  https://league.example.org/u10 ") << "https://league.example.org/u10"
            << "";
        QTest::newRow("empty") << QVariant("") << "" << none;
        QTest::newRow("never set") << QVariant() << "" << none;
        QTest::newRow("script") << QVariant("javascript:alert(1)") << "" << notWeb;
        QTest::newRow("local file") << QVariant("file:///etc/passwd") << "" << notWeb;
        QTest::newRow("ftp") << QVariant("ftp://x") << "" << notWeb;
        QTest::newRow("no scheme") << QVariant("www.example.org") << "" << notWeb;
        // The scheme is right, but nothing stands between the second and third slash, so the host
        // is empty: the beginning alone does not make an address valid.
        QTest::newRow("no host") << QVariant("http:///etc/passwd") << "" << notWeb;
        QTest::newRow("program path") << QVariant("/usr/bin/xterm") << "" << notWeb;
        QTest::newRow("blank inside") << QVariant("https://league.example.org/a b") << "" << notWeb;
    }
    void onlyWebAddressesOpen() {
        QFETCH(QVariant, site);
        QFETCH(QString, opened);
        QFETCH(QString, message);
        setSite(site);
        // The two actions must behave alike. The list is emptied and the prompts are made anew in
        // each round, so the counts below belong to one trigger.
        for (const char* name : {"mDataStandings", "MainTB_TeamStandings"}) {
            urls_.opened.clear();
            ScopedScriptedPrompts prompts;
            window_->findChild<QAction*>(name)->trigger();
            if (opened.isEmpty()) {
                QVERIFY(urls_.opened.isEmpty());
                QCOMPARE(prompts.asked.size(), 1);
                QCOMPARE(prompts.asked[0].title, QString("Invalid URL"));
                QCOMPARE(prompts.asked[0].text, message);
                QCOMPARE(prompts.asked[0].icon, MsgIcon::Warning);
                QCOMPARE(prompts.asked[0].buttons, MsgButtons::Ok);
            } else {
                // The count comes first: a mismatch ends the test before the first entry of an
                // empty list is read.
                QCOMPARE(urls_.opened.size(), 1);
                QCOMPARE(urls_.opened[0].toString(), opened);
                QCOMPARE(prompts.asked.size(), 0);
            }
        }
    }

    // Both teams have an address and chosen_ still holds team 1, so a function that went by the
    // choice instead of its argument would open the wrong page.
    void readsTheTeamItIsGiven() {
        setSite("https://hawks.example.org/");
        Exec("UPDATE Teams SET WebSite = ? WHERE TeamNo = 2", {"https://comets.example.org/"});
        OpenStandingsPage(2);
        QCOMPARE(urls_.opened, QList<QUrl>{QUrl("https://comets.example.org/")});
    }

    void browserThatFailsToStart() {
        // On a desktop platform the call below could start a real browser.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QSKIP("only the offscreen platform has no browser to start");
        setSite("https://league.example.org/u10");
        // Without the handler openUrl turns to the platform, which cannot open the address here.
        // The http handler stays, as the address is https.
        QDesktopServices::unsetUrlHandler("https");
        ScopedScriptedPrompts prompts;
        // Must come before the call that warns. The test also fails if no such warning appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("openUrl"));
        OpenStandingsPage(chosen_.TeamNo);
        // A valid address is not called invalid: the coach learns that no
        // browser could be started, and for which address.
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.asked[0].title, QString("Browser Not Found"));
        QCOMPARE(prompts.asked[0].text,
                 QString("Could not find associated Browser\rNo web browser could be started to "
                         "open https://league.example.org/u10."));
        QCOMPARE(prompts.asked[0].icon, MsgIcon::Warning);
        QCOMPARE(prompts.asked[0].buttons, MsgButtons::Ok);
    }
};

QTEST_MAIN(TstStandings)
#include "tst_standings.moc"
