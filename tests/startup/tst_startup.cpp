// The start-up sequence with an existing database: switches, settings, the
// team used last, and a failed run that is reported once.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

#include "boxonscreen.h"
#include "fakehost.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/databaselock.h"
#include "foundation/database/settings.h"
#include "foundation/errors.h"
#include "foundation/qtprompts.h"
#include "foundation/startup/firstrun.h"
#include "foundation/startup/startup.h"
#include "foundation/trace.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

// Runs StartupSequence against real SQLite files in a new folder per test, with scripted answers
// in place of questions and a fake host that records the calls made to the main window. Most tests
// build a database, store its path under "mdbFile", queue answers, send one Timer1_Timer() tick
// and compare the outcome, the prompts asked and host.calls. The App global, the default
// connection, the settings file and the installed prompts are shared state, so init() resets
// before each row, and settings, switches and answers must be in place before the tick. Abandon()
// ends a run, and several tests use it to check what is given up.
class TstStartup : public QObject {
    Q_OBJECT
    const QString key = QLatin1String(DefaultSettingsKeyPath);
    // Set anew by init() and compared directly with App.DataFolder, so it carries no trailing
    // slash.
    QString folder;

    // A database with teams 1 and 2 at `path`, closed again.
    static void makeDatabase(const QString& path) {
        // The connection name "maker" keeps this work apart from the default connection, which the
        // tests inspect to see what the start itself opened.
        CreateDatabase(path, "maker");
        QSqlDatabase db = QSqlDatabase::database("maker");
        // Numbers 1 and 2 match the node keys "Team1" and "Team2" given to the fake host. A row
        // that asks for team 7 therefore names a team that is not there.
        for (int t : {1, 2})
            Exec("INSERT INTO Teams (TeamNo, TeamName, Visible) VALUES (?, ?, 1)",
                 {t, QString("Team %1").arg(t)}, db);
        // Qt expects no QSqlDatabase copy to be alive when its connection is removed, so the local
        // handle is emptied before the close.
        db = QSqlDatabase();
        CloseDatabase("maker");
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    // QTest calls this before each data row, not just once per function, so settings written by
    // one row are gone when the next begins.
    void init() {
        test::ResetState();
        CloseDatabase();
        // The result is ignored on purpose: remove() returns false when the file does not exist,
        // which is normal for the first test.
        QFile::remove(SettingsFilePath());
        QFile::remove(ProtectionKeyFilePath());
        // The random suffix keeps a database or lock file left by an earlier row out of the way of
        // this one.
        folder =
            test::TestDir() + "/data-" + QString::number(QRandomGenerator::global()->generate());
        QDir().mkpath(folder);
        CreateRegKey(key);
    }
    // QTest runs this after a failed check too, so a test that returns early does not leave the
    // default connection open for the next.
    void cleanup() { CloseDatabase(); }

    void commandLineSwitches_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("debug");
        QTest::addColumn<bool>("test");
        QTest::newRow("none") << QStringList{} << false << false;
        QTest::newRow("test debug, lower case") << QStringList{"test", "debug"} << true << true;
        QTest::newRow("DEBUG alone") << QStringList{"DEBUG"} << true << false;
        QTest::newRow("slash and mixed case") << QStringList{"/Debug"} << true << false;
        // The switch is found as a substring without regard to case: "mytesting" contains "test",
        // so TEST counts as given although it is not a word of its own.
        QTest::newRow("inside a longer word") << QStringList{"mytesting"} << false << true;
        QTest::newRow("a file name") << QStringList{"notes.txt"} << false << false;
    }
    void commandLineSwitches() {
        QFETCH(QStringList, args);
        QFETCH(bool, debug);
        QFETCH(bool, test);
        App.CommandLine = args;
        // Both switches are asked for in each row, so a row also proves that one switch is not
        // reported for the other.
        QCOMPARE(CommandLineHas("DEBUG"), debug);
        QCOMPARE(CommandLineHas("TEST"), test);
    }

    void testDatabasePath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");  // empty: the run fails
        QTest::newRow("Corvane.db") << "/home/coach/Ostrova/Data/Corvane.db"
                                    << "/home/coach/Ostrova/Data/Corvane_Test.db";
        // The path is cut at the first ".db", wherever it stands, and "_Test.db" is added:
        // "/x/old.db.d/Corvane.db" is cut to "/x/old" and becomes "/x/old_Test.db", losing the
        // folder level.
        QTest::newRow("first .db counts") << "/x/old.db.d/Corvane.db"
                                          << "/x/old_Test.db";
        // The search for ".db" is case sensitive, so ".DB" is not found and the call throws.
        // failedRunIsReportedOnce() depends on this to make a run fail.
        QTest::newRow("capitals fail") << "/home/coach/Corvane.DB"
                                       << "";
        QTest::newRow("no extension fails") << "/home/coach/Corvane"
                                            << "";
    }
    void testDatabasePath() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        // An empty expected value selects the check for a thrown CvError, so no path is compared
        // in those rows.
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
        // Settings are stored as text and converted by the run: "2" becomes the number 2 and "1"
        // becomes true. The mail server, user and password are left unset to show their defaults.
        SetRegSetting(key, "NameOpt", "2");
        SetRegSetting(key, "EmailDebug", "1");
        SetRegSetting(key, "TeamTabNo", "2");
        ScopedScriptedPrompts p;
        test::FakeHost host;
        // TeamTabNo 2 leads to the key "Team2", which the tree must offer. In teamUsedLast() the
        // number 7 has no such key and nothing is selected.
        host.nodeKeys = {"Team1", "G1T1", "Team2", "G1T2"};
        StartupSequence seq(host);

        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);
        QCOMPARE(p.asked.size(), 0);
        // Comparing the whole list checks the order and rules out extra calls: the window is
        // loaded first, filled with the team, and shown last, so the coach does not see it half
        // ready.
        QCOMPARE(host.calls,
                 (QStringList{"LoadMainForm", "ConfigureMainStatus", "SetTeamTabs",
                              "SelectNode Team2", "LoadTeam 2", "GetRecord 2 0", "ShowMainForm"}));
        QCOMPARE(App.SettingsKeyPath, key);
        QVERIFY(!App.FirstRunFlag);
        QCOMPARE(App.NameDisplayOption, qint16(2));
        // A mail setting that was not written reads as the text "0", not as an empty string, so
        // code that tests for "not set" must expect that.
        QCOMPARE(App.MailServer, QString("0"));
        QCOMPARE(App.MailUser, QString("0"));
        QCOMPARE(App.MailPassword, QString("0"));
        QVERIFY(App.MailDebug);
        QCOMPARE(host.chosenTeam, qint16(2));
        QCOMPARE(App.DataFolder, folder);
        QVERIFY(DbConnection().isOpen());
        // Reading a row through the default connection shows that the opened file is the one built
        // above, not a new empty database.
        QCOMPARE(GetDBData("Teams", {{"TeamNo", 2}}, "TeamName"), QString("Team 2"));
    }

    void teamUsedLast_data() {
        QTest::addColumn<QString>("teamTabNo");  // empty: never set
        QTest::addColumn<QStringList>("loaded");
        QTest::newRow("missing: team 1")
            << "" << QStringList{"SelectNode Team1", "LoadTeam 1", "GetRecord 1 0"};
        // No team is loaded, yet the start succeeds and chosenTeam still holds 7, as the last
        // comparison of the test expects.
        QTest::newRow("a deleted team: none") << "7" << QStringList{};
    }
    void teamUsedLast() {
        QFETCH(QString, teamTabNo);
        QFETCH(QStringList, loaded);
        const QString path = folder + "/Corvane.db";
        makeDatabase(path);
        SetRegSetting(key, "mdbFile", path);
        // Empty means that the setting is not written at all. That differs from a setting written
        // with an empty value, which settingsThatAreNotNumbers() covers.
        if (!teamTabNo.isEmpty()) SetRegSetting(key, "TeamTabNo", teamTabNo);
        ScopedScriptedPrompts p;
        test::FakeHost host;
        host.nodeKeys = {"Team1", "Team2"};
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);
        // Only the middle part varies by row. The calls around it are the same whether or not a
        // team is loaded.
        const QStringList expected =
            QStringList{"LoadMainForm", "ConfigureMainStatus", "SetTeamTabs"} + loaded +
            QStringList{"ShowMainForm"};
        QCOMPARE(host.calls, expected);
        QCOMPARE(host.chosenTeam, qint16(teamTabNo.isEmpty() ? 1 : teamTabNo.toInt()));
    }

    // TEST opens the "_Test" file beside the configured one.
    void testSwitchOpensTestDatabase() {
        const QString path = folder + "/Corvane.db";
        makeDatabase(path);
        // Both files exist, so the name of the open connection tells which one was taken. The
        // setting still names Corvane.db, and the switch changes only the file name, so the data
        // folder stays the same.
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
        // The expected call list is empty because the path is refused before the main window is
        // loaded.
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
        // endsWith() is case sensitive, so the switch is set for capital ".DB" names. TEST makes
        // the run derive a test path, and that step is what throws.
        if (dbName.endsWith(".DB")) App.CommandLine = {"TEST"};
        ScopedScriptedPrompts p;
        test::FakeHost host;
        StartupSequence seq(host);
        // The three ticks go to the same object, which has to remember that it failed. Each
        // returns Failed, while the single entry in p.asked shows that just one of them raised the
        // message.
        for (int tick = 0; tick < 3; ++tick) QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Failed);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Error"));
        QVERIFY(p.asked[0].text.contains("Timer1_Timer"));
        QCOMPARE(host.calls, calls);
        QCOMPARE(seq.MainFormLoaded(), !calls.isEmpty());

        // Closing the splash window unloads the main window that was never shown.
        seq.Abandon();
        // The unload must match the load: with no calls recorded there is no window to unload, so
        // the count is 0. A row whose calls include the load would expect exactly 1.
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
        // The last two columns are the values after the run. In a NameOpt row the team stays at
        // the 2 written beforehand, since a bad setting must not disturb the other one.
        QTest::newRow("NameOpt letters") << "NameOpt"
                                         << "abc" << 0 << 2;
        // These are all digits, but the option is held in a qint16, whose largest value is 32767,
        // so the number is refused and 0 is used instead of a wrapped value.
        QTest::newRow("NameOpt too large") << "NameOpt"
                                           << "99999999" << 0 << 2;
        QTest::newRow("NameOpt empty") << "NameOpt"
                                       << "" << 0 << 2;
        QTest::newRow("TeamTabNo letters") << "TeamTabNo"
                                           << "xyz" << 1 << 1;
        // Read as a number this would be 1000000000, also beyond 32767, so team 1 is used. The
        // nameOption column is not looked at in the TeamTabNo rows.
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
        // Good values go in first and the row then overwrites one of them. They differ from the
        // defaults (1 against 0 for NameOpt, 2 against 1 for TeamTabNo), so a fallback can be told
        // from a value that was kept.
        SetRegSetting(key, "NameOpt", "1");
        SetRegSetting(key, "TeamTabNo", "2");
        SetRegSetting(key, name, value);
        // The log is removed so that its mere existence after the run shows whether something was
        // noted.
        QFile::remove(ErrorLogFile());
        ScopedScriptedPrompts p;
        test::FakeHost host;
        host.nodeKeys = {"Team1", "Team2"};
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);
        QCOMPARE(p.asked.size(), 0);
        QCOMPARE(App.NameDisplayOption, qint16(name == "NameOpt" ? nameOption : 1));
        QCOMPARE(host.chosenTeam, qint16(team));
        QVERIFY(host.calls.contains("ShowMainForm"));
        QFile log(ErrorLogFile());
        // "2" is the one good value in the table. Opening a missing file for reading fails, so the
        // result of open() must equal this flag: a good row leaves no log at all.
        const bool bad = value != "2";
        QCOMPARE(log.open(QIODevice::ReadOnly), bad);
        if (bad) {
            const QString text = QString::fromUtf8(log.readAll());
            // The message quotes the stored text as it is, so "abc" appears as holds "abc" and an
            // empty value as holds "".
            QVERIFY2(text.contains("Setting " + name + " in " + SettingsFilePath() + " holds \"" +
                                   value + "\""),
                     qPrintable(text));
        }
    }

    // One program per database: a lock held by a running program ends this
    // start with one message; a lock left by a program that is gone does not
    // count; ending the run gives the lock up.
    void oneProgramPerDatabase() {
        const QString path = folder + "/Corvane.db";
        makeDatabase(path);
        SetRegSetting(key, "mdbFile", path);
        // another program holding the lock: a running process, named in the
        // lock as QLockFile names its owner
        QProcess other;
        // QLockFile takes a lock as stale when its process is gone or runs under another name, so
        // the owner must be a live process really called "sleep". It has to outlast the first
        // start below.
        other.start("sleep", {"60"});
        QVERIFY(other.waitForStarted());
        // A failed check returns from the test at once, and this guard then still stops the child
        // process.
        auto stop = qScopeGuard([&] {
            other.kill();
            other.waitForFinished();
        });
        // Writes three lines: process id, program name and host name. The host must be this
        // machine, because a process id can be checked only where it runs.
        const auto writeLock = [&](qint64 pid, const QString& app) {
            QFile lock(DatabaseLockPath(path));
            QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lock.write(
                QString("%1\n%2\n%3\n").arg(pid).arg(app, QSysInfo::machineHostName()).toUtf8());
        };
        writeLock(other.processId(), "sleep");
        {
            ScopedScriptedPrompts p;
            test::FakeHost host;
            StartupSequence seq(host);
            QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Ended);
            QCOMPARE(p.asked.size(), 1);
            QCOMPARE(p.asked[0].title, QString("Database In Use"));
            QCOMPARE(p.asked[0].text,
                     "The database \"" + path +
                         "\" is already open in another copy of Corvane.\rOnly one "
                         "copy can use a database at a time, so this one ends. "
                         "Switch to the copy that is open.");
            QCOMPARE(host.calls, QStringList{});
            // The lock is tested before the database is opened, so a refused start leaves no
            // connection behind.
            QVERIFY(!DbConnection().isOpen());
            QVERIFY(QFile::exists(DatabaseLockPath(path)));  // the other's lock stays
        }
        // the other program crashed: its lock is stale and taken over
        stop.dismiss();
        other.kill();
        // Waiting also collects the ended child. Until then its process id would still exist and
        // the lock could look as if it were held.
        other.waitForFinished();
        {
            ScopedScriptedPrompts p;
            test::FakeHost host;
            host.nodeKeys = {"Team1", "Team2"};
            StartupSequence seq(host);
            QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);
            QCOMPARE(p.asked.size(), 0);
            // a second start while this one runs is refused
            QVERIFY(!QLockFile(DatabaseLockPath(path)).tryLock(0));
            // This run owns the lock, so ending it must remove the lock file. The refused start
            // above had to leave the file, since it belonged to the other process.
            seq.Abandon();
            QVERIFY(!QFile::exists(DatabaseLockPath(path)));
        }
    }

    // An empty file, another program's SQLite file or plain text is refused
    // at start, named, and left unchanged; Yes lets the coach choose another,
    // and a file dialog closed without a file ends the run as No does.
    void foreignFileRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("chooseAnother");
        QTest::addColumn<bool>("picks");
        // SQLite opens a file of zero bytes as a valid empty database, so this case needs a check
        // of its own and cannot rely on an error from opening it.
        QTest::newRow("empty, No") << "empty" << false << false;
        QTest::newRow("other program, No") << "sqlite" << false << false;
        QTest::newRow("text, No") << "text" << false << false;
        QTest::newRow("other program, another chosen") << "sqlite" << true << true;
        // Yes is answered but no file is queued for the dialog, which stands for closing it
        // without a choice.
        QTest::newRow("other program, Yes, file dialog cancelled") << "sqlite" << true << false;
    }
    void foreignFileRefused() {
        QFETCH(QString, kind);
        QFETCH(bool, chooseAnother);
        QFETCH(bool, picks);
        const QString path = folder + "/Corvane.db";
        if (kind == "sqlite") {
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "foreign");
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY(q.exec("CREATE TABLE moz_places (id INTEGER, url TEXT)"));
            q.finish();
            other.close();
            QSqlDatabase::removeDatabase("foreign");
        } else {
            // Opening for writing creates the file, so the "empty" kind is a file of zero bytes
            // even though nothing is written.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == "text") f.write("shopping list\n");
        }
        // The content and the modification time are both taken before the start. The time also
        // catches a write that would put back the same bytes.
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        const QDateTime modified = QFileInfo(path).lastModified();
        const QString good = folder + "/Good.db";
        makeDatabase(good);
        SetRegSetting(key, "mdbFile", path);
        ScopedScriptedPrompts p;
        // Answers are used in the order in which the run asks: first the Yes or No, then the path
        // for the file dialog.
        p.answer(chooseAnother ? MsgAnswer::Yes : MsgAnswer::No);
        if (picks) p.answerText(good);
        test::FakeHost host;
        host.nodeKeys = {"Team1", "Team2"};
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), picks ? StartupOutcome::Started : StartupOutcome::Ended);
        QCOMPARE(p.asked[0].title, QString("Database File"));
        QCOMPARE(p.asked[0].text, "The file \"" + path +
                                      "\" is not a Corvane database: it is empty, damaged or "
                                      "another program's file. It has not been changed.\rDo you "
                                      "want to choose another database file?");
        QCOMPARE(p.asked[0].buttons, MsgButtons::YesNo);
        // Yes brings one more prompt, the file dialog, whether or not a file is picked there. No
        // ends after the first.
        QCOMPARE(p.asked.size(), chooseAnother ? 2 : 1);
        if (chooseAnother) QCOMPARE(p.asked[1].kind, ScriptedPrompts::Kind::OpenFile);
        QCOMPARE(host.calls.contains("ShowMainForm"), picks);
        QCOMPARE(host.calls.contains("LoadMainForm"), picks);
        // The remembered path changes only when a usable file was picked. After No or a cancelled
        // dialog it still names the refused file.
        QCOMPARE(GetRegSetting(key, "mdbFile"), picks ? good : path);
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytes);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
        // SQLite puts its rollback journal beside the database when it writes, so a leftover one
        // would betray a write to the refused file.
        QVERIFY(!QFile::exists(path + "-journal"));
        seq.Abandon();
    }

    // The real box, as the coach sees it, answered Cancel.
    void missingDatabaseMessageOnScreen() {
        SetRegSetting(key, "mdbFile", "/media/coach/STICK/Corvane.db");
        QtPrompts qt;
        setPrompts(&qt);
        // Declared after qt so that it runs first at the end of the test: the global pointer is
        // cleared before the object it points to is destroyed.
        auto back = qScopeGuard([] { setPrompts(nullptr); });
        QString grabbed;
        // This only arms a 300 ms timer, so it must come before the tick. The modal box then
        // blocks inside Timer1_Timer() and its event loop fires the timer; armed later, nothing
        // would answer the box.
        test::AnswerBoxOnScreen(test::ShotsDir("firsthour") + "missing-database.png",
                                Qt::Key_Escape, &grabbed);
        test::FakeHost host;
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Ended);
        QCOMPARE(grabbed, QString("Database Not Found"));
    }

    // The real box, as the coach sees it, answered No.
    void foreignFileMessageOnScreen() {
        const QString path = folder + "/Corvane.db";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        SetRegSetting(key, "mdbFile", path);
        QtPrompts qt;
        setPrompts(&qt);
        auto back = qScopeGuard([] { setPrompts(nullptr); });
        QString grabbed;
        // Alt+N is sent first, and Escape follows if the box is still up. The title is noted
        // before either key, so the comparison below does not tell which of them closed it.
        test::AnswerBoxOnScreen(test::ShotsDir("firsthour") + "foreign-file.png", Qt::Key_N,
                                &grabbed, Qt::AltModifier);
        test::FakeHost host;
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Ended);
        QCOMPARE(grabbed, QString("Database File"));
    }

    // A remembered database that is gone is named, not taken for a first
    // run: Yes finds it (or another), No starts a new one, Cancel ends; Yes
    // with the file dialog closed without a file ends too.
    void missingDatabaseIsNamed_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("picks");
        QTest::newRow("Cancel ends") << int(MsgAnswer::Cancel) << false;
        QTest::newRow("No starts a new database") << int(MsgAnswer::No) << false;
        QTest::newRow("Yes finds it") << int(MsgAnswer::Yes) << true;
        QTest::newRow("Yes, file dialog cancelled") << int(MsgAnswer::Yes) << false;
    }
    void missingDatabaseIsNamed() {
        QFETCH(int, answer);
        QFETCH(bool, picks);
        // The folder "stick" is not created, as with a drive that is not connected.
        const QString gone = folder + "/stick/Corvane.db";
        const QString found = folder + "/Found.db";
        makeDatabase(found);
        SetRegSetting(key, "mdbFile", gone);
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer(answer));
        if (picks) p.answerText(found);
        // The first No leads into the first-run path, which asks its own question. A second No is
        // needed there to end the run.
        if (answer == int(MsgAnswer::No)) p.answer(MsgAnswer::No);  // "New Install": No
        test::FakeHost host;
        host.nodeKeys = {"Team1", "Team2"};
        StartupSequence seq(host);
        const StartupOutcome outcome = seq.Timer1_Timer();
        QCOMPARE(p.asked[0].title, QString("Database Not Found"));
        QCOMPARE(p.asked[0].text,
                 "The database file \"" + gone +
                     "\" cannot be found. It may be on a drive that is not connected.\rClick Yes "
                     "to find it or open another database, No to start a new database, or "
                     "Cancel to end Corvane.");
        QCOMPARE(p.asked[0].buttons, MsgButtons::YesNoCancel);
        // Cancel ends after one prompt and Yes with a closed dialog after two. Both keep the old
        // path in the settings, so the database is found again once the drive is back.
        if (answer == int(MsgAnswer::Cancel) || (answer == int(MsgAnswer::Yes) && !picks)) {
            QCOMPARE(outcome, StartupOutcome::Ended);
            QCOMPARE(p.asked.size(), answer == int(MsgAnswer::Cancel) ? 1 : 2);
            QVERIFY(!App.FirstRunFlag);
            QCOMPARE(GetRegSetting(key, "mdbFile"), gone);
            QVERIFY(!host.calls.contains("LoadMainForm"));
        } else if (answer == int(MsgAnswer::No)) {
            QCOMPARE(outcome, StartupOutcome::Ended);
            QVERIFY(App.FirstRunFlag);
            QCOMPARE(p.asked.size(), 2);
            QCOMPARE(p.asked[1].title, QString("New Install"));
        } else {
            QCOMPARE(outcome, StartupOutcome::Started);
            QVERIFY(!App.FirstRunFlag);
            QCOMPARE(GetRegSetting(key, "mdbFile"), found);
            // The data folder follows the file that was found, which lies in folder itself, not in
            // the missing "stick" folder.
            QCOMPARE(App.DataFolder, folder);
        }
        // Holds for each answer: looking for the missing database must not create an empty one in
        // its place.
        QVERIFY(!QFile::exists(gone));
        seq.Abandon();
    }

    // A tick that arrives while a question of the run is open does nothing.
    void tickDuringRunIsBusy() {
        SetBaseDrillBookPath(CORVANE_BASEDB_FILE);
        ScopedScriptedPrompts p;
        // No "mdbFile" is stored in this test, so the run is a first run, and these three answers
        // serve its questions in turn.
        p.answer(MsgAnswer::Yes).answerText(folder + "/busy").answer(MsgAnswer::No);
        test::FakeHost host;
        StartupSequence seq(host);
        // Starts with a value other than Busy, so the check below fails if the wizard callback is
        // not reached.
        StartupOutcome during = StartupOutcome::Started;
        // Calls the same object from inside its own run, as a timer does when it fires while a
        // dialog keeps the event loop going.
        host.onWizard = [&] { during = seq.Timer1_Timer(); };
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);
        QCOMPARE(during, StartupOutcome::Busy);
        // A count of 1 shows that the inner tick repeated no step of the outer run.
        QCOMPARE(host.calls.count("LoadMainForm"), 1);
        QCOMPARE(host.calls.count("ConfigureMainStatus"), 1);
    }
};

// Supplies main() with a QApplication, which the tests with real message boxes need.
QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
