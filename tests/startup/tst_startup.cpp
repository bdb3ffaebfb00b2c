// The start-up sequence with an existing database: switches, settings, the
// team used last, and a failed run that is reported once.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include "fakehost.h"
#include "fixture.h"
#include "foundation/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/firstrun.h"
#include "foundation/scriptedprompts.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "foundation/trace.h"
#include "testenv.h"

using namespace corvane;

class TstStartup : public QObject {
    Q_OBJECT
    const QString key = QLatin1String(DefaultSettingsKeyPath);
    QString folder;

    // A database with teams 1 and 2 at `path`, closed again.
    static void makeDatabase(const QString& path) {
        CreateDatabase(path, "maker");
        QSqlDatabase db = QSqlDatabase::database("maker");
        for (int t : {1, 2})
            Exec("INSERT INTO Teams (TeamNo, TeamName, Visible) VALUES (?, ?, 1)",
                 {t, QString("Team %1").arg(t)}, db);
        db = QSqlDatabase();
        CloseDatabase("maker");
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        CloseDatabase();
        QFile::remove(SettingsFilePath());
        QFile::remove(ProtectionKeyFilePath());
        folder =
            test::TestDir() + "/data-" + QString::number(QRandomGenerator::global()->generate());
        QDir().mkpath(folder);
        CreateRegKey(key);
    }
    void cleanup() { CloseDatabase(); }

    void commandLineSwitches_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("debug");
        QTest::addColumn<bool>("test");
        QTest::newRow("none") << QStringList{} << false << false;
        QTest::newRow("test debug, lower case") << QStringList{"test", "debug"} << true << true;
        QTest::newRow("DEBUG alone") << QStringList{"DEBUG"} << true << false;
        QTest::newRow("slash and mixed case") << QStringList{"/Debug"} << true << false;
        QTest::newRow("inside a longer word") << QStringList{"mytesting"} << false << true;
        QTest::newRow("a file name") << QStringList{"notes.txt"} << false << false;
    }
    void commandLineSwitches() {
        QFETCH(QStringList, args);
        QFETCH(bool, debug);
        QFETCH(bool, test);
        App.CommandLine = args;
        QCOMPARE(CommandLineHas("DEBUG"), debug);
        QCOMPARE(CommandLineHas("TEST"), test);
    }

    void testDatabasePath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");  // empty: the run fails
        QTest::newRow("Corvane.db") << "/home/coach/Ostrova/Data/Corvane.db"
                                    << "/home/coach/Ostrova/Data/Corvane_Test.db";
        QTest::newRow("first .db counts") << "/x/old.db.d/Corvane.db"
                                          << "/x/old_Test.db";
        QTest::newRow("capitals fail") << "/home/coach/Corvane.DB"
                                       << "";
        QTest::newRow("no extension fails") << "/home/coach/Corvane"
                                            << "";
    }
    void testDatabasePath() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        if (expected.isEmpty())
            QVERIFY_THROWS_EXCEPTION(CvError, TestDatabasePath(path));
        else
            QCOMPARE(TestDatabasePath(path), expected);
    }

    // Settings read into the program state; the team used last is loaded.
    void existingDatabaseStarts() {
        const QString path = folder + "/Corvane.db";
        makeDatabase(path);
        SetRegSetting(key, "mdbFile", path);
        SetRegSetting(key, "NameOpt", "2");
        SetRegSetting(key, "EmailDebug", "1");
        SetRegSetting(key, "TeamTabNo", "2");
        ScopedScriptedPrompts p;
        test::FakeHost host;
        host.nodeKeys = {"Team1", "G1T1", "Team2", "G1T2"};
        StartupSequence seq(host);

        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);
        QCOMPARE(p.asked.size(), 0);
        QCOMPARE(host.calls,
                 (QStringList{"LoadMainForm", "ConfigureMainStatus", "SetTeamTabs",
                              "SelectNode Team2", "LoadTeam 2", "GetRecord 2 0", "ShowMainForm"}));
        QCOMPARE(App.SettingsKeyPath, key);
        QVERIFY(!App.FirstRunFlag);
        QCOMPARE(App.NameDisplayOption, qint16(2));
        QCOMPARE(App.MailServer, QString("0"));
        QCOMPARE(App.MailUser, QString("0"));
        QCOMPARE(App.MailPassword, QString("0"));
        QVERIFY(App.MailDebug);
        QCOMPARE(App.CurrentTeamNo, qint16(2));
        QCOMPARE(App.DataFolder, folder);
        QVERIFY(DbConnection().isOpen());
        QCOMPARE(GetDBData("Teams", {{"TeamNo", 2}}, "TeamName"), QString("Team 2"));
    }

    void teamUsedLast_data() {
        QTest::addColumn<QString>("teamTabNo");  // empty: never set
        QTest::addColumn<QStringList>("loaded");
        QTest::newRow("missing: team 1")
            << "" << QStringList{"SelectNode Team1", "LoadTeam 1", "GetRecord 1 0"};
        QTest::newRow("a deleted team: none") << "7" << QStringList{};
    }
    void teamUsedLast() {
        QFETCH(QString, teamTabNo);
        QFETCH(QStringList, loaded);
        const QString path = folder + "/Corvane.db";
        makeDatabase(path);
        SetRegSetting(key, "mdbFile", path);
        if (!teamTabNo.isEmpty()) SetRegSetting(key, "TeamTabNo", teamTabNo);
        ScopedScriptedPrompts p;
        test::FakeHost host;
        host.nodeKeys = {"Team1", "Team2"};
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);
        const QStringList expected =
            QStringList{"LoadMainForm", "ConfigureMainStatus", "SetTeamTabs"} + loaded +
            QStringList{"ShowMainForm"};
        QCOMPARE(host.calls, expected);
        QCOMPARE(App.CurrentTeamNo, qint16(teamTabNo.isEmpty() ? 1 : teamTabNo.toInt()));
    }

    // TEST opens the "_Test" file beside the configured one.
    void testSwitchOpensTestDatabase() {
        const QString path = folder + "/Corvane.db";
        makeDatabase(path);
        makeDatabase(folder + "/Corvane_Test.db");
        SetRegSetting(key, "mdbFile", path);
        App.CommandLine = {"test", "debug"};
        ScopedScriptedPrompts p;
        test::FakeHost host;
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);
        QVERIFY(DbConnection().databaseName().contains("Corvane_Test.db"));
        QCOMPARE(App.DataFolder, folder);
    }

    // A failing run is reported once; later ticks neither report it again nor
    // repeat any step.
    void failedRunIsReportedOnce_data() {
        QTest::addColumn<QString>("dbName");
        QTest::addColumn<QString>("teamTabNo");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("TEST with .DB") << "Corvane.DB"
                                       << "1" << QStringList{};
    }
    void failedRunIsReportedOnce() {
        QFETCH(QString, dbName);
        QFETCH(QString, teamTabNo);
        QFETCH(QStringList, calls);
        makeDatabase(folder + "/" + dbName);
        SetRegSetting(key, "mdbFile", folder + "/" + dbName);
        SetRegSetting(key, "TeamTabNo", teamTabNo);
        if (dbName.endsWith(".DB")) App.CommandLine = {"TEST"};
        ScopedScriptedPrompts p;
        test::FakeHost host;
        StartupSequence seq(host);
        for (int tick = 0; tick < 3; ++tick) QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Failed);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Error"));
        QVERIFY(p.asked[0].text.contains("Timer1_Timer"));
        QCOMPARE(host.calls, calls);
        QCOMPARE(seq.MainFormLoaded(), !calls.isEmpty());

        // Closing the splash window unloads the main window that was never shown.
        seq.Abandon();
        QCOMPARE(host.calls.count("UnloadMainForm"), calls.isEmpty() ? 0 : 1);
        QVERIFY(!DbConnection().isOpen());
    }

    // A number setting that holds no whole number reads as its default, is
    // noted with the setting and the file in the error log, and the program
    // starts.
    void settingsThatAreNotNumbers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("nameOption");
        QTest::addColumn<int>("team");
        QTest::newRow("NameOpt letters") << "NameOpt"
                                         << "abc" << 0 << 2;
        QTest::newRow("NameOpt too large") << "NameOpt"
                                           << "99999999" << 0 << 2;
        QTest::newRow("NameOpt empty") << "NameOpt"
                                       << "" << 0 << 2;
        QTest::newRow("TeamTabNo letters") << "TeamTabNo"
                                           << "xyz" << 1 << 1;
        QTest::newRow("TeamTabNo too large") << "TeamTabNo"
                                             << "1e9" << 1 << 1;
        QTest::newRow("NameOpt good") << "NameOpt"
                                      << "2" << 2 << 2;
    }
    void settingsThatAreNotNumbers() {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(int, nameOption);
        QFETCH(int, team);
        const QString path = folder + "/Corvane.db";
        makeDatabase(path);
        SetRegSetting(key, "mdbFile", path);
        SetRegSetting(key, "NameOpt", "1");
        SetRegSetting(key, "TeamTabNo", "2");
        SetRegSetting(key, name, value);
        QFile::remove(ErrorLogFile());
        ScopedScriptedPrompts p;
        test::FakeHost host;
        host.nodeKeys = {"Team1", "Team2"};
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);
        QCOMPARE(p.asked.size(), 0);
        QCOMPARE(App.NameDisplayOption, qint16(name == "NameOpt" ? nameOption : 1));
        QCOMPARE(App.CurrentTeamNo, qint16(team));
        QVERIFY(host.calls.contains("ShowMainForm"));
        QFile log(ErrorLogFile());
        const bool bad = value != "2";
        QCOMPARE(log.open(QIODevice::ReadOnly), bad);
        if (bad) {
            const QString text = QString::fromUtf8(log.readAll());
            QVERIFY2(text.contains("Setting " + name + " in " + SettingsFilePath() + " holds \"" +
                                   value + "\""),
                     qPrintable(text));
        }
    }

    // A database path naming a missing file is a first run.
    void missingDatabaseFileIsFirstRun() {
        SetRegSetting(key, "mdbFile", folder + "/gone.db");
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::No);
        test::FakeHost host;
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Ended);
        QVERIFY(App.FirstRunFlag);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("New Install"));
        QVERIFY(host.calls.isEmpty());
    }

    // A tick that arrives while a question of the run is open does nothing.
    void tickDuringRunIsBusy() {
        SetBaseDrillBookPath(CORVANE_BASEDB_FILE);
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::Yes).answerText(folder + "/busy").answer(MsgAnswer::No);
        test::FakeHost host;
        StartupSequence seq(host);
        StartupOutcome during = StartupOutcome::Started;
        host.onWizard = [&] { during = seq.Timer1_Timer(); };
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);
        QCOMPARE(during, StartupOutcome::Busy);
        QCOMPARE(host.calls.count("LoadMainForm"), 1);
        QCOMPARE(host.calls.count("ConfigureMainStatus"), 1);
    }
};

QTEST_GUILESS_MAIN(TstStartup)
#include "tst_startup.moc"
