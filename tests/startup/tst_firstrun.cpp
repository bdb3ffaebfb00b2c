// The first start on a machine, driven through the prompts seam: the
// questions, the folders, the database and its drills, the settings, and the
// failures that must leave nothing half-made behind.
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <QTest>

#include "fakehost.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/databaselock.h"
#include "foundation/database/schema.h"
#include "foundation/database/settings.h"
#include "foundation/savefile.h"
#include "foundation/startup/firstrun.h"
#include "foundation/startup/startup.h"
#include "foundation/trace.h"
#include "messages/mailsettings.h"
#include "messages/notefiles.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

namespace {

// Compared whole with what the prompt showed, so the \r line breaks and the wording must match
// exactly.
const QString kNewInstallText =
    "It appears as though this is the first time you have started Corvane.\r"
    "You will be asked a few questions to get started.\rDo you want to continue?";
const QString kDataPathText =
    "Where would you like to store the data?\rClick 'OK' to accept.\r'Cancel' to browse.";

// Counts over the given connection, so the shipped book and the new database can be measured
// alike. A table name cannot be bound as a parameter, hence the brackets around it in the SQL
// text.
qint64 rowCount(QSqlDatabase db, const QString& table) {
    QSqlQuery q = Exec("SELECT COUNT(*) FROM [" + table + "]", {}, db);
    // COUNT(*) gives one row even for an empty table, so the result of next() is not needed.
    q.next();
    return q.value(0).toLongLong();
}

// The program's tables in a database (SQLite's own left out).
qint64 tableCount(QSqlDatabase db) {
    qint64 n = 0;
    // Adds 1 for a name that the schema knows and 0 for others, so a stray table does not raise
    // the count.
    for (const QString& t : db.tables()) n += !t.startsWith("sqlite_") && FindTable(t);
    return n;
}

// Opens the settings file directly, past the program's own functions. GetRegSetting answers "0"
// for a value that was never stored, while contains() on this object tells absent from stored.
// Made anew on each call.
std::unique_ptr<QSettings> rawSettings() {
    return std::make_unique<QSettings>(SettingsFilePath(), QSettings::IniFormat);
}

}  // namespace

// Drives the first run at two levels: through StartupSequence with a FakeHost where the outcome
// and the main window calls matter, and through CreateNewInstall alone where the files and
// settings do. A test scripts its answers in the order the prompts will come, runs, and then reads
// the prompts, the settings, the disk and the database. init puts the machine back to "never
// started" before each test, so tests do not depend on their order. The shipped drill book's row
// counts, taken once at the start, are the measure for what is copied.
class TstFirstRun : public QObject {
    Q_OBJECT
    const QString key = QLatin1String(DefaultSettingsKeyPath);
    // Set once in initTestCase; dbPath is the file the program makes when the data folder is
    // accepted as offered.
    QString home, dataFolder, dbPath;
    qint64 baseDrills = 0, baseDiagramRows = 0;

    // The team the new-team wizard saves.
    static void wizardSavesTeam() {
        // Goes to the default connection, so the new database must already be open there when the
        // wizard runs.
        Exec("INSERT INTO Teams (TeamNo, TeamName, Visible) VALUES (1, 'Hawks', 1)");
    }

private slots:
    void initTestCase() {
        test::InitTestEnvironment();
        home = QDir::homePath();
        dataFolder = home + "/Ostrova/Data";
        dbPath = dataFolder + "/Corvane.db";
        QSqlDatabase base = QSqlDatabase::addDatabase("QSQLITE", "base");
        base.setDatabaseName(CORVANE_BASEDB_FILE);
        QVERIFY(base.open());
        baseDrills = rowCount(base, "DrillBook");
        baseDiagramRows = rowCount(base, "DrillData");
        // The handle must go before its connection is removed, or Qt warns that the connection is
        // still in use.
        base = QSqlDatabase();
        QSqlDatabase::removeDatabase("base");
        // With an empty shipped book, the later comparisons of drill counts would hold as 0 == 0
        // and prove nothing.
        QVERIFY(baseDrills >= 20);
    }
    void init() {
        test::ResetState();
        // The connection is closed and the lock released before the folders holding their files
        // are deleted.
        CloseDatabase();
        UnlockDatabaseFile();  // the lock of the run before, whose folder goes now
        // Without its settings file the program takes the next start for a first run.
        QFile::remove(SettingsFilePath());
        QFile::remove(ProtectionKeyFilePath());
        QDir(home + "/Ostrova").removeRecursively();
        QDir(home + "/elsewhere").removeRecursively();
        // Set again for each test because missingBaseDrillBook points it at a file that does not
        // exist.
        SetBaseDrillBookPath(CORVANE_BASEDB_FILE);
    }
    void cleanup() { CloseDatabase(); }

    void declinedFirstQuestionCreatesNothing() {
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::No);
        test::FakeHost host;
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Ended);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("New Install"));
        QCOMPARE(p.asked[0].text, kNewInstallText);
        QCOMPARE(p.asked[0].buttons, MsgButtons::YesNo);
        QCOMPARE(p.asked[0].icon, MsgIcon::None);
        // No settings file at all, not merely one without mdbFile: the question has to come before
        // anything is written.
        QVERIFY(!QFile::exists(SettingsFilePath()));
        QVERIFY(!QDir(home + "/Ostrova").exists());
        QVERIFY(host.calls.isEmpty());
        QVERIFY(!DbConnection().isOpen());
    }

    // Yes, the default folder, No to e-mail: the whole first run.
    void firstRunWithDefaultFolder() {
        ScopedScriptedPrompts p;
        // The answers are used up in order: continue, the data folder, no e-mail.
        p.answer(MsgAnswer::Yes).answerText(dataFolder).answer(MsgAnswer::No);
        test::FakeHost host;
        // FakeHost's SetTeamTabs just records the call and fills no tree, so the node that
        // start-up looks for has to be there beforehand.
        host.nodeKeys = {"Team1"};
        // otherRows starts at -1, so the later comparison with 0 fails if the wizard never ran.
        qint64 tables = 0, otherRows = -1, drills = 0, diagramRows = 0;
        host.onWizard = [&] {
            // What the new database holds when the wizard opens.
            QSqlDatabase db = DbConnection();
            tables = tableCount(db);
            otherRows = 0;
            // Walks the program's schema rather than the database's own list, so a table that was
            // not created makes the query fail instead of being passed over.
            for (const TableDef& t : Schema()) {
                const QString name = QLatin1String(t.name);
                if (name == "DrillBook")
                    drills = rowCount(db, name);
                else if (name == "DrillData")
                    diagramRows = rowCount(db, name);
                else
                    otherRows += rowCount(db, name);
            }
            // A failing QVERIFY returns from this lambda alone: the test is marked as failed, no
            // team is saved, and start-up carries on.
            QVERIFY(App.FirstRunFlag);
            wizardSavesTeam();
        };
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);

        // Three prompts and no more, so no error box came up either.
        QCOMPARE(p.asked.size(), 3);
        QCOMPARE(p.asked[1].kind, ScriptedPrompts::Kind::Input);
        QCOMPARE(p.asked[1].title, QString("Data Path"));
        QCOMPARE(p.asked[1].text, kDataPathText);
        QCOMPARE(p.asked[1].defaultText, dataFolder);
        QCOMPARE(p.asked[2].title, QString("E-Mail Configuration"));
        QCOMPARE(p.asked[2].buttons, MsgButtons::YesNo);

        QVERIFY(QDir(home + "/Ostrova").exists());
        QVERIFY(QDir(dataFolder + "/GameNotes").exists());
        QVERIFY(QFile::exists(dbPath));
        // the coach's alone: folders 0700, the database 0600, whatever the umask
        const auto mode = [](const QString& path) {
            // Qt keeps the owner's bits at 12 to 14, the group's at 4 to 6 and the others' at 0 to
            // 2. Owner read and write is 0x6000, which gives 6 * 0100 = 0600. The bits at 8 to 10,
            // for the current user, are left out.
            const int p = static_cast<int>(QFileInfo(path).permissions());
            return ((p >> 12) & 7) * 0100 + ((p >> 4) & 7) * 010 + (p & 7);  // as ls shows it
        };
        QCOMPARE(mode(dbPath), 0600);
        QCOMPARE(mode(dataFolder), 0700);
        QCOMPARE(mode(dataFolder + "/GameNotes"), 0700);
        QCOMPARE(GetRegSetting(key, "mdbFile"), dbPath);
        // Answering No must leave the names absent, which GetRegSetting could not show.
        for (const char* name : {"EmailServer", "EmailUser", "EmailPassword", "EmailDebug"})
            QVERIFY(!rawSettings()->contains(name));
        QCOMPARE(tables, qint64(16));
        QCOMPARE(otherRows, qint64(0));
        QCOMPARE(drills, baseDrills);
        QCOMPARE(diagramRows, baseDiagramRows);

        // The main window then shows the wizard's team.
        QCOMPARE(host.calls, (QStringList{"LoadMainForm", "RunNewTeamWizard", "ConfigureMainStatus",
                                          "SetTeamTabs", "SelectNode Team1", "LoadTeam 1",
                                          "GetRecord 1 0", "ShowMainForm"}));
        QCOMPARE(App.DataFolder, dataFolder);
        // Reads over the program's own connection, showing that it still has the database the
        // wizard wrote to.
        QCOMPARE(GetDBData("Teams", {{"TeamNo", 1}}, "TeamName"), QString("Hawks"));
    }

    void mailAnswers_data() {
        // An int is a button, a string is typed text and a null value cancels an input box.
        QTest::addColumn<QVariantList>("script");  // after Yes and the folder
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("questions");  // e-mail questions asked
        // cancel is left without a value, which makes it null; the empty string in the second row
        // is not null and counts as an empty answer.
        const QVariant yes = int(MsgAnswer::Yes), no = int(MsgAnswer::No), cancel;
        QTest::newRow("all three")
            << QVariantList{yes, "smtp.club.org", "coach", "s3cret pass"} << true << 1;
        // Two questions, because an empty password leads back to the Yes/No question. The server
        // and user already typed must not be stored.
        QTest::newRow("password left empty, then No")
            << QVariantList{yes, "smtp.club.org", "coach", "", no} << false << 2;
        // Cancelling the first box also leads back to the question, and the second round starts
        // again from the server.
        QTest::newRow("server cancelled, then all three")
            << QVariantList{yes, cancel, yes, "smtp.club.org", "coach", "s3cret pass"} << true << 2;
    }
    void mailAnswers() {
        QFETCH(QVariantList, script);
        QFETCH(bool, stored);
        QFETCH(int, questions);
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::Yes).answerText(dataFolder);
        for (const QVariant& v : script) {
            // Null is tested first, since a value without a type would otherwise fall through to
            // the last branch and be typed as empty text.
            if (v.isNull())
                p.cancelInput();
            else if (v.metaType().id() == QMetaType::Int)
                p.answer(MsgAnswer(v.toInt()));
            else
                p.answerText(v.toString());
        }
        QCOMPARE(CreateNewInstall(), InstallResult::Installed);
        // Nothing left over in the script means that no expected prompt was skipped.
        QCOMPARE(p.pending(), 0);
        int asked = 0;
        for (const auto& a : p.asked) asked += a.title == "E-Mail Configuration";
        QCOMPARE(asked, questions);
        // This title has a small m, unlike the one counted above, and the comparison minds case.
        // Prompts with this title must offer no default text.
        for (const auto& a : p.asked)
            if (a.title == "E-mail Configuration") QVERIFY(a.defaultText.isEmpty());

        QCOMPARE(GetRegSetting(key, "mdbFile"), dbPath);
        // Opened after the install has finished, so it reads what was really written.
        auto raw = rawSettings();
        QCOMPARE(raw->contains("EmailServer"), stored);
        if (!stored) {
            QVERIFY(!raw->contains("EmailPassword"));
            return;
        }
        QCOMPARE(GetRegSetting(key, "EmailServer"), QString("smtp.club.org"));
        QCOMPARE(GetRegSetting(key, "EmailUser"), QString("coach"));
        QCOMPARE(GetRegSetting(key, "EmailDebug"), QString("0"));
        // The protected getter must give back the password exactly, space included.
        QCOMPARE(GetRegSettingProtected(key, "EmailPassword", "0"), QString("s3cret pass"));
        // Protected, never the clear text: not in the value, not in the file.
        QCOMPARE(raw->value("EmailPassword").metaType().id(), int(QMetaType::QByteArray));
        QFile f(SettingsFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Searches for the part before the space, so the result does not hang on how the file
        // would write a space.
        QVERIFY(!f.readAll().contains("s3cret"));
        // The answers are in use at once, without a restart.
        QCOMPARE(App.MailServer, QString("smtp.club.org"));
        QCOMPARE(App.MailUser, QString("coach"));
        QCOMPARE(App.MailPassword, QString("s3cret pass"));
        QVERIFY(!App.MailDebug);
        QVERIFY(MailIsSetUp());
    }

    // Under the usual umask (022) every file of a first run, and every file
    // the program writes afterwards, is the coach's alone: the settings,
    // the key, the database, the error log, the note and mail files.
    void firstRunFilesAreOwnerOnly() {
        // The umask belongs to the whole process, so the old value is kept and put back once the
        // files are written.
        const mode_t before = umask(022);
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::Yes).answerText(dataFolder);
        p.answer(MsgAnswer::Yes)
            .answerText("smtp.club.org")
            .answerText("coach")
            .answerText("s3cret pass");
        QCOMPARE(CreateNewInstall(), InstallResult::Installed);
        // Removed so that the next line makes the log anew and its mode shows how the program
        // creates it.
        QFile::remove(ErrorLogFile());
        LogMessage("a line for the log");
        SetRegSetting(key, "NameOpt", "1");  // the settings file written again
        // CreateNewInstall is called here without StartupSequence, so the test sets the folder
        // itself.
        App.DataFolder = dataFolder;
        const QString note = PrepareGameNoteFile(1, 3);
        WriteFileWhole(note, "Good game.");
        // A file left readable by all before is the coach's alone once written.
        const QString older = dataFolder + "/TeamEmail.eml";
        {
            QFile f(older);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Confirms the starting point: 0666 less the umask 022 is 0644. Without it, the 0600
        // expected later might come from how the file was made rather than from WriteFileWhole.
        QCOMPARE(test::FileMode(older), 0644);
        WriteFileWhole(older, "body");
        WriteFileWhole(ResultsFile(), "results");
        umask(before);

        const QList<QPair<QString, int>> expected{{SettingsFilePath(), 0600},
                                                  {ProtectionKeyFilePath(), 0600},
                                                  {dbPath, 0600},
                                                  {ErrorLogFile(), 0600},
                                                  {note, 0600},
                                                  {older, 0600},
                                                  {ResultsFile(), 0600},
                                                  {dataFolder, 0700},
                                                  {dataFolder + "/GameNotes", 0700}};
        // The message prints the mode in octal, so 0644 appears as 644 and not as 420.
        for (const auto& [path, mode] : expected)
            QVERIFY2(test::FileMode(path) == mode,
                     qPrintable(QString("%1 has %2").arg(path).arg(test::FileMode(path), 0, 8)));
        QFile::remove(ResultsFile());
    }

    // Cancel at the data path: the save dialog chooses the file, or nothing.
    void browseForDatabaseFile_data() {
        QTest::addColumn<bool>("choose");
        QTest::newRow("file chosen") << true;
        QTest::newRow("dialog cancelled") << false;
    }
    void browseForDatabaseFile() {
        QFETCH(bool, choose);
        const QString chosen = home + "/elsewhere/team-data.db";
        QDir().mkpath(home + "/elsewhere");
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::Yes).cancelInput();
        // When the dialog is to be cancelled nothing is scripted for it: a prompt without an
        // answer comes back as cancelled.
        if (choose) p.answerText(chosen).answer(MsgAnswer::No);
        QCOMPARE(CreateNewInstall(), choose ? InstallResult::Installed : InstallResult::Declined);
        QCOMPARE(p.asked[2].kind, ScriptedPrompts::Kind::SaveFile);
        QCOMPARE(p.asked[2].title, QString("Create DataBase file"));
        QCOMPARE(p.asked[2].text, home + "/Corvane.db");
        // Holds in both rows: once the first question is answered Yes the key exists, even if the
        // dialog is then cancelled.
        QVERIFY(RegKeyExists(key));
        QCOMPARE(QFile::exists(chosen), choose);
        // "0" is what GetRegSetting gives when no path has been stored.
        QCOMPARE(GetRegSetting(key, "mdbFile"), choose ? chosen : QString("0"));
        // A file picked in the dialog gets neither a GameNotes folder beside it nor the default
        // data folder.
        QVERIFY(!QDir(home + "/elsewhere/GameNotes").exists());
        QVERIFY(!QDir(home + "/Ostrova").exists());
        if (!choose) QCOMPARE(p.asked.size(), 3);
    }

    // Failures leave no database and no mdbFile behind, and the first run
    // can be tried again.
    void failuresLeaveNothingBehind_data() {
        QTest::addColumn<QString>("blocker");  // what stands in the way
        QTest::newRow("a file already at the path") << "file";
        QTest::newRow("a folder that cannot be made") << "folder";
    }
    void failuresLeaveNothingBehind() {
        QFETCH(QString, blocker);
        // Makes just the parent folder, so that either blocker can be put below it.
        QDir().mkpath(home + "/Ostrova");
        QString answer = dataFolder;
        if (blocker == "file") {
            // The file holds plain text, not a database, so the offer to open a found database
            // does not apply and creation has to fail.
            QDir().mkpath(dataFolder);
            QFile f(dbPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the coach's own file");
        } else {
            QFile f(home + "/Ostrova/Data");  // a file where the folder should be
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Data is now a plain file, so no folder Season can be made below it.
            answer = dataFolder + "/Season";
        }
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::Yes).answerText(answer).answer(MsgAnswer::No);
        test::FakeHost host;
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Failed);
        // One error box, from the procedure that failed.
        int errors = 0;
        for (const auto& a : p.asked) errors += a.title == "Error";
        QCOMPARE(errors, 1);
        QVERIFY(p.lastText().contains("CreateDBFile"));
        QCOMPARE(GetRegSetting(key, "mdbFile"), QString("0"));
        QVERIFY(host.calls.isEmpty());
        if (blocker == "file") {
            QFile f(dbPath);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The file in the way must survive byte for byte, cleaning up after the failure
            // included.
            QCOMPARE(f.readAll(), QByteArray("the coach's own file"));
            QFile::remove(dbPath);
        } else {
            QFile::remove(home + "/Ostrova/Data");
        }

        // Tried again with the way clear: the first run completes.
        test::ResetState();
        ScopedScriptedPrompts again;
        again.answer(MsgAnswer::Yes).answerText(dataFolder).answer(MsgAnswer::No);
        test::FakeHost host2;
        StartupSequence seq2(host2);
        // This host's wizard saves no team and is not cancelled, and start-up still completes.
        QCOMPARE(seq2.Timer1_Timer(), StartupOutcome::Started);
        QCOMPARE(GetRegSetting(key, "mdbFile"), dbPath);
        QCOMPARE(rowCount(DbConnection(), "DrillBook"), baseDrills);
    }

    // A first run that finds the program's database where it would make one
    // (a new computer, settings lost) offers to open it: Yes opens it with
    // its teams and no wizard, No asks for another place, Cancel ends. The
    // found file is never made again nor removed.
    void foundDatabaseIsOffered_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes opens it") << int(MsgAnswer::Yes);
        QTest::newRow("No asks for another place") << int(MsgAnswer::No);
        QTest::newRow("Cancel ends") << int(MsgAnswer::Cancel);
    }
    void foundDatabaseIsOffered() {
        QFETCH(int, answer);
        QDir().mkpath(dataFolder);
        // Made over a connection of its own, so the default one is still unopened when start-up
        // begins. Closing it below completes the file before its bytes are read.
        CreateDatabase(dbPath, "earlier");
        Exec("INSERT INTO Teams (TeamNo, TeamName, Visible) VALUES (1, 'Owls', 1)", {},
             QSqlDatabase::database("earlier"));
        CloseDatabase("earlier");
        QFile before(dbPath);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        const QString elsewhere = home + "/elsewhere";
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::Yes).answerText(dataFolder).answer(MsgAnswer(answer));
        // After No come two more answers: another folder, which the program has to make, and No to
        // e-mail.
        if (answer == int(MsgAnswer::No)) p.answerText(elsewhere).answer(MsgAnswer::No);
        test::FakeHost host;
        host.nodeKeys = {"Team1"};
        host.onWizard = wizardSavesTeam;
        StartupSequence seq(host);
        const StartupOutcome outcome = seq.Timer1_Timer();
        QCOMPARE(p.asked[2].title, QString("Database Found"));
        QCOMPARE(p.asked[2].text,
                 "There is already a Corvane database at \"" + dbPath +
                     "\".\rDo you want to open it? Click No to choose another place for a new "
                     "database, or Cancel to end Corvane.");
        QCOMPARE(p.asked[2].buttons, MsgButtons::YesNoCancel);
        if (answer == int(MsgAnswer::Yes)) {
            QCOMPARE(outcome, StartupOutcome::Started);
            QCOMPARE(p.asked.size(), 3);  // no e-mail questions: nothing is installed
            QVERIFY(!App.FirstRunFlag);
            QVERIFY(!host.calls.contains("RunNewTeamWizard"));
            QVERIFY(host.calls.contains("LoadTeam 1"));
            QCOMPARE(GetDBData("Teams", {{"TeamNo", 1}}, "TeamName"), QString("Owls"));
            QCOMPARE(GetRegSetting(key, "mdbFile"), dbPath);
        } else if (answer == int(MsgAnswer::No)) {
            // the data path is asked again; the new database goes elsewhere
            QCOMPARE(outcome, StartupOutcome::Started);
            QCOMPARE(p.asked[3].title, QString("Data Path"));
            QVERIFY(App.FirstRunFlag);
            QVERIFY(host.calls.contains("RunNewTeamWizard"));
            // A typed folder gets the standard file name added: elsewhere becomes
            // elsewhere/Corvane.db.
            QCOMPARE(GetRegSetting(key, "mdbFile"), elsewhere + "/Corvane.db");
        } else {
            QCOMPARE(outcome, StartupOutcome::Ended);
            QCOMPARE(p.asked.size(), 3);
            QVERIFY(host.calls.isEmpty());
            QCOMPARE(GetRegSetting(key, "mdbFile"), QString("0"));
        }
        seq.Abandon();
        QFile after(dbPath);
        QVERIFY(after.open(QIODevice::ReadOnly));
        // The bytes are compared just where the file was left unopened; after Yes the program
        // works in it and may write, so there the team name below has to do.
        if (answer != int(MsgAnswer::Yes)) QCOMPARE(after.readAll(), bytes);
        // Uses a connection of its own because after No the default one belonged to the new
        // database elsewhere, not to this file.
        QCOMPARE(GetDBData("Teams", {{"TeamNo", 1}}, "TeamName",
                           [&] { return OpenDatabase(dbPath, "check"); }()),
                 QString("Owls"));
        CloseDatabase("check");
    }

    // A missing drill book is reported; the database is made without drills.
    void missingBaseDrillBook() {
        SetBaseDrillBookPath(home + "/no-such/BaseDB.db");
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::Yes).answerText(dataFolder).answer(MsgAnswer::No);
        // The missing book costs the drills but not the installation, so the result is still
        // Installed.
        QCOMPARE(CreateNewInstall(), InstallResult::Installed);
        // The usual three prompts and then the error box, which comes last.
        QCOMPARE(p.asked.size(), 4);
        QCOMPARE(p.asked[3].title, QString("Error"));
        QVERIFY(p.asked[3].text.contains("FillInitialDB"));
        QSqlDatabase db = OpenDatabase(dbPath, "check");
        QCOMPARE(tableCount(db), qint64(16));
        QCOMPARE(rowCount(db, "DrillBook"), qint64(0));
        QCOMPARE(rowCount(db, "DrillData"), qint64(0));
        // Lets go of the handle before its connection is closed by name.
        db = QSqlDatabase();
        CloseDatabase("check");
    }

    // Cancelling the wizard removes the new database file and nothing else;
    // under TEST the test database that was opened stays.
    void cancelledWizardRemovesOnlyTheNewFile() {
        QDir().mkpath(dataFolder);
        // The test database must exist beforehand: start-up opens it under TEST, while the install
        // makes Corvane.db next to it.
        CreateDatabase(dataFolder + "/Corvane_Test.db", "maker");
        CloseDatabase("maker");
        App.CommandLine = {"test"};
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::Yes).answerText(dataFolder).answer(MsgAnswer::No);
        test::FakeHost host;
        // FakeHost returns this from RunNewTeamWizard, where true means cancelled.
        host.wizardCancels = true;
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Ended);
        // The main window is unloaded straight after the wizard, with no team tabs set and nothing
        // shown.
        QCOMPARE(host.calls, (QStringList{"LoadMainForm", "RunNewTeamWizard", "UnloadMainForm"}));
        QVERIFY(!DbConnection().isOpen());
        // The file removed is the one this install made, not the one that was open, so the two
        // paths must be kept apart.
        QVERIFY(!QFile::exists(dbPath));
        QVERIFY(QFile::exists(dataFolder + "/Corvane_Test.db"));
        QVERIFY(QDir(dataFolder + "/GameNotes").exists());
        // mdbFile still names the removed file: the next start is a first run.
        QCOMPARE(GetRegSetting(key, "mdbFile"), dbPath);
    }
};

// Runs without a GUI application, which is enough because the prompts are scripted and the host is
// a fake.
QTEST_GUILESS_MAIN(TstFirstRun)
#include "tst_firstrun.moc"
