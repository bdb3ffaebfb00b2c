// A save cut off by a crash (the program killed while it saves or commits)
// leaves a journal beside the database. The next start puts the file back
// as it was before that save and opens it. A read-only file or folder with
// such a journal is refused with a message naming the journal, and left as
// it is until it can be written.
//
// The crash is real: this program runs itself again as a child that saves
// through the program's own database code and is killed with SIGKILL.
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTest>
#include <cstdio>

#include "fakehost.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/databasefile.h"
#include "foundation/database/settings.h"
#include "foundation/startup/startup.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

namespace {

// Set in the child's environment: where it stops ("save" or "commit") and
// the database it saves into.
const char* const kStageVar = "CORVANE_CRASH_STAGE";
const char* const kPathVar = "CORVANE_CRASH_DB";

QByteArray contents(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Tells the parent that the save is under way, and waits to be killed.
[[noreturn]] void readyToBeKilled() {
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;) ::pause();
}

int stopInCommit(void*) {
    readyToBeKilled();
}

// The child: one large save in one transaction, larger than SQLite's page
// cache, so that part of it reaches the database file before the commit (the
// journal holds what undoes it). Stops inside the transaction or inside its
// commit.
int saveUntilKilled(const QString& path, const QByteArray& stage) {
    try {
        OpenDatabase(path);
        Exec("PRAGMA journal_mode = DELETE");
        Exec("PRAGMA cache_size = -64");  // 64 KiB
        if (stage == "commit") {
            const QVariant handle = DbConnection().driver()->handle();
            sqlite3* h = *static_cast<sqlite3* const*>(handle.constData());
            sqlite3_commit_hook(h, stopInCommit, nullptr);
        }
        Transaction t;
        Exec("UPDATE Teams SET TeamName = 'Crashed'");
        Exec("DELETE FROM Player WHERE TeamNo = 1");
        for (int i = 0; i < 400; ++i)
            Exec("INSERT INTO GameNotes (TeamNo, GameNo, Notes) VALUES (1, ?, ?)",
                 {100 + i, QString(2000, QChar('a' + i % 26))});
        if (stage == "save") readyToBeKilled();
        t.commit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;  // never killed: the parent fails
}

}  // namespace

class TstCrashRecovery : public QObject {
    Q_OBJECT
    const QString key = QLatin1String(DefaultSettingsKeyPath);
    QString folder;
    QString path;

    // Teams 1 "Hawks" and 2 "Comets" with their players and games, closed.
    void makeDatabase() {
        CreateDatabase(path);
        test::Fixture::standard();
        CloseDatabase();
    }

    // Kills a child of this program while it saves into the database.
    void crashWhileSaving(const QString& stage) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kStageVar, stage);
        env.insert(kPathVar, path);
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        QByteArray out;
        QElapsedTimer waited;
        waited.start();
        while (!out.contains("ready\n") && child.state() == QProcess::Running &&
               waited.elapsed() < 120000) {
            child.waitForReadyRead(1000);
            out += child.readAllStandardOutput();
        }
        QVERIFY2(out.contains("ready\n"),
                 qPrintable("the child did not get into its save: " +
                            QString::fromUtf8(child.readAllStandardError())));
        child.kill();  // SIGKILL
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }

    void setMode(const QString& p, mode_t mode) {
        QVERIFY(::chmod(QFile::encodeName(p).constData(), mode) == 0);
    }

    // The database holds what it held before the save that was cut off, and
    // is sound.
    void holdsTheOldState() {
        QCOMPARE(GetDBData("Teams", {{"TeamNo", 1}}, "TeamName"), QString("Hawks"));
        QSqlQuery q = Exec("SELECT COUNT(*) FROM Player WHERE TeamNo = 1");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 6);
        q = Exec("SELECT COUNT(*) FROM GameNotes");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        q = Exec("PRAGMA integrity_check");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("ok"));
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        CloseDatabase();
        QFile::remove(SettingsFilePath());
        folder =
            test::TestDir() + "/data-" + QString::number(QRandomGenerator::global()->generate());
        QDir().mkpath(folder);
        path = folder + "/Corvane.db";
        CreateRegKey(key);
        SetRegSetting(key, "mdbFile", path);
        SetRegSetting(key, "TeamTabNo", "1");
    }
    void cleanup() {
        CloseDatabase();
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        for (const QString& f : QDir(folder).entryList(QDir::Files))
            ::chmod(QFile::encodeName(folder + "/" + f).constData(), 0644);
    }

    // Killed while the save runs, or inside its commit: the next start opens
    // the database as it was before that save, without a word.
    void killedWhileSaving_data() {
        QTest::addColumn<QString>("stage");
        QTest::newRow("during the save") << "save";
        QTest::newRow("while committing") << "commit";
    }
    void killedWhileSaving() {
        QFETCH(QString, stage);
        makeDatabase();
        const QByteArray before = contents(path);
        crashWhileSaving(stage);
        if (QTest::currentTestFailed()) return;
        const QString journal = DatabaseJournalPath(path);
        QVERIFY(QFileInfo(journal).size() > 0);
        QVERIFY(contents(path) != before);  // part of the save reached the file

        ScopedScriptedPrompts p;
        test::FakeHost host;
        host.nodeKeys = {"Team1", "Team2"};
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);
        QVERIFY2(p.asked.isEmpty(), qPrintable(p.lastTitle() + ": " + p.lastText()));
        QVERIFY(host.calls.contains("LoadTeam 1"));
        QVERIFY(!QFile::exists(journal));
        QCOMPARE(contents(path), before);
        holdsTheOldState();
        seq.Abandon();
    }

    // A read-only file or folder cannot have the save undone: the start
    // names the journal that does it and changes nothing. Once the file can
    // be written, the next start opens it as it was before the save.
    void readOnlyAfterCrash_data() {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("read-only file (0444)") << false;
        QTest::newRow("read-only folder (0555)") << true;
    }
    void readOnlyAfterCrash() {
        QFETCH(bool, readOnlyFolder);
        makeDatabase();
        crashWhileSaving("commit");
        if (QTest::currentTestFailed()) return;
        const QString journal = DatabaseJournalPath(path);
        if (readOnlyFolder)
            setMode(folder, 0555);
        else
            setMode(path, 0444);
        const QByteArray file = contents(path);
        const QByteArray undo = contents(journal);
        QVERIFY(!undo.isEmpty());

        {
            ScopedScriptedPrompts p;
            p.answer(MsgAnswer::No);
            test::FakeHost host;
            StartupSequence seq(host);
            QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Ended);
            QCOMPARE(p.asked.size(), 1);
            QCOMPARE(p.asked[0].title, QString("Database File"));
            QCOMPARE(p.asked[0].text,
                     QString("The database file \"%1\" was being saved when Corvane stopped, and "
                             "that save must be undone before the file can be opened. What "
                             "undoes it is in the file \"%2\" beside it, but the database file "
                             "or its folder is read-only. Make them writable and start Corvane "
                             "again; do not delete \"%2\", the database needs it.\rDo you want "
                             "to choose another database file?")
                         .arg(path, journal));
            QCOMPARE(p.asked[0].buttons, MsgButtons::YesNo);
            QVERIFY(host.calls.isEmpty());
            QCOMPARE(contents(path), file);
            QCOMPARE(contents(journal), undo);
        }

        setMode(folder, 0755);
        setMode(path, 0644);
        ScopedScriptedPrompts p;
        test::FakeHost host;
        host.nodeKeys = {"Team1"};
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);
        QVERIFY2(p.asked.isEmpty(), qPrintable(p.lastTitle() + ": " + p.lastText()));
        QVERIFY(!QFile::exists(journal));
        holdsTheOldState();
        seq.Abandon();
    }
};

int main(int argc, char** argv) {
    const QByteArray stage = qgetenv(kStageVar);
    if (!stage.isEmpty()) {
        QCoreApplication app(argc, argv);
        return saveUntilKilled(qEnvironmentVariable(kPathVar), stage);
    }
    QApplication app(argc, argv);
    TstCrashRecovery t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_crashrecovery.moc"
