// A database the coach may read but not change (a read-only file, a
// read-only folder, another user's file): it opens with one message and is
// shown; results are shown without being stored; a change is refused with
// one message; the file is never touched.
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "../mainwindow/mainformtest.h"
#include "asnobody.h"
#include "boxonscreen.h"
#include "fakehost.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/settings.h"
#include "foundation/errors.h"
#include "foundation/qtprompts.h"
#include "foundation/startup/startup.h"
#include "game/gamefuncs.h"
#include "game/lineupwindow.h"
#include "scriptedprompts.h"
#include "teams/money.h"
#include "teams/moneydialog.h"
#include "teams/teaminfodialog.h"
#include "teams/teampageswidget.h"
#include "testenv.h"

using namespace corvane;

namespace {

const QString kOpenedText = QStringLiteral(
    "The database file \"%1\" is read-only: the file or its folder cannot be changed.\rCorvane "
    "opens it so you can look at your teams, games and players, but no change can be saved until "
    "the file and its folder can be written.");
const QString kRefusedText = QStringLiteral(
    "This change cannot be saved: the database file is read-only, so it was opened for viewing "
    "only.");

// What the file holds, to show that nothing was written to it.
QByteArray fingerprint(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) +
           QFileInfo(path).lastModified().toString(Qt::ISODateWithMs).toUtf8();
}

// Teams 1 and 2 with players and games; the first game's result is entered
// but not worked out, and no play time is stored, so showing the team wants
// to store both.
void makeDatabase(const QString& path) {
    CreateDatabase(path);
    test::Fixture::standard();
    Exec("UPDATE Schedule SET Result = 99 WHERE TeamNo = 1 AND GameNo = 1");
    Exec("UPDATE Player SET PlayTime = NULL");
    Exec("UPDATE Teams SET ShortsColor = 'Black', TeamCoach1Phone = '555-0101'");
    CloseDatabase();
}

}  // namespace

class TstReadOnly : public QObject {
    Q_OBJECT
    const QString key = QLatin1String(DefaultSettingsKeyPath);
    QString folder;

    void setMode(const QString& path, mode_t mode) {
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
    }

    // The start-up on a database this user cannot change: one message naming
    // it, the main window started on it, reads working, writes refused, the
    // file unchanged and no journal beside it.
    void startsReadOnly(const QString& path) {
        const QByteArray before = fingerprint(path);
        SetRegSetting(key, "mdbFile", path);
        SetRegSetting(key, "TeamTabNo", "1");
        ScopedScriptedPrompts p;
        test::FakeHost host;
        host.nodeKeys = {"Team1", "Team2"};
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Read-Only Database"));
        QCOMPARE(p.asked[0].text, kOpenedText.arg(path));
        QCOMPARE(p.asked[0].buttons, MsgButtons::Ok);
        QVERIFY(host.calls.contains("ShowMainForm"));
        QVERIFY(host.calls.contains("LoadTeam 1"));
        QVERIFY(IsReadOnly());
        QCOMPARE(GetDBData("Teams", {{"TeamNo", 1}}, "TeamName"), QString("Hawks"));
        try {
            Exec("UPDATE Teams SET TeamName = 'Eagles' WHERE TeamNo = 1");
            QFAIL("a write to a read-only database went through");
        } catch (const CvError& e) {
            QCOMPARE(e.number(), Err::ReadOnlyDatabase);
            QCOMPARE(e.description(), kRefusedText);
        }
        seq.Abandon();
        QCOMPARE(fingerprint(path), before);
        QVERIFY(!QFile::exists(path + "-journal"));
        QVERIFY(!QFile::exists(path + "-wal"));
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
        CreateRegKey(key);
    }
    void cleanup() {
        CloseDatabase();
        // the folder and its files can be removed again
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        for (const QString& f : QDir(folder).entryList(QDir::Files))
            ::chmod(QFile::encodeName(folder + "/" + f).constData(), 0644);
    }

    // Whether the program may change a database file. A file or folder with
    // no write permission at all counts as read-only even for root, who could
    // write it anyway.
    void writableCheck_data() {
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("writable");
        QTest::newRow("file and folder writable") << 0600 << 0700 << true;
        QTest::newRow("file read-only") << 0444 << 0755 << false;
        QTest::newRow("file 0400") << 0400 << 0700 << false;
        QTest::newRow("folder read-only") << 0644 << 0555 << false;
        QTest::newRow("missing file") << -1 << 0755 << false;
    }
    void writableCheck() {
        QFETCH(int, fileMode);
        QFETCH(int, folderMode);
        QFETCH(bool, writable);
        const QString path = folder + "/Corvane.db";
        if (fileMode >= 0) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            setMode(path, fileMode);
        }
        setMode(folder, folderMode);
        QCOMPARE(DatabaseFileWritable(path), writable);
    }

    void readOnlyDatabaseStarts_data() {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("read-only file (0444)") << false;
        QTest::newRow("read-only folder (0555)") << true;
    }
    void readOnlyDatabaseStarts() {
        QFETCH(bool, readOnlyFolder);
        const QString path = folder + "/Corvane.db";
        makeDatabase(path);
        if (readOnlyFolder)
            setMode(folder, 0555);
        else
            setMode(path, 0444);
        startsReadOnly(path);
    }

    // The real box, as the coach sees it.
    void readOnlyMessageOnScreen() {
        const QString path = folder + "/Corvane.db";
        makeDatabase(path);
        setMode(path, 0444);
        SetRegSetting(key, "mdbFile", path);
        QtPrompts qt;
        setPrompts(&qt);
        auto back = qScopeGuard([] { setPrompts(nullptr); });
        QString grabbed;
        test::AnswerBoxOnScreen(test::ShotsDir("firsthour") + "read-only-database.png",
                                Qt::Key_Return, &grabbed);
        test::FakeHost host;
        host.nodeKeys = {"Team1"};
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);
        QCOMPARE(grabbed, QString("Read-Only Database"));
        seq.Abandon();
    }

    // A writable database opens as before: no message, writes go through.
    void writableDatabaseStartsAsBefore() {
        const QString path = folder + "/Corvane.db";
        makeDatabase(path);
        SetRegSetting(key, "mdbFile", path);
        ScopedScriptedPrompts p;
        test::FakeHost host;
        host.nodeKeys = {"Team1", "Team2"};
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);
        QCOMPARE(p.asked.size(), 0);
        QVERIFY(!IsReadOnly());
        Exec("UPDATE Teams SET TeamName = 'Eagles' WHERE TeamNo = 1");
        QCOMPARE(GetDBData("Teams", {{"TeamNo", 1}}, "TeamName"), QString("Eagles"));
        seq.Abandon();
    }

    // Another user's database, readable but not writable for this user: the
    // file's write permission is there, but not for this user (access(2)).
    // Root may write any file, so as root the case runs again as "nobody".
    void anotherUsersDatabase() {
        if (::geteuid() != 0) {
            const QString path = qEnvironmentVariable("CORVANE_READONLY_DB");
            if (path.isEmpty())
                QSKIP("needs a database of another user; run as root, it runs again as nobody");
            QVERIFY(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
            startsReadOnly(path);
            return;
        }
        if (const QString why = test::WhyNotAsNobody(); !why.isEmpty()) QSKIP(qPrintable(why));
        QTemporaryDir shared;  // root's, readable by all
        QVERIFY(shared.isValid());
        setMode(shared.path(), 0755);
        const QString path = shared.path() + "/Corvane.db";
        makeDatabase(path);
        setMode(path, 0644);
        const QByteArray before = fingerprint(path);
        QProcessEnvironment extra;
        extra.insert("CORVANE_READONLY_DB", path);
        const test::NobodyRun run = test::RunAsNobody("anotherUsersDatabase", extra);
        QVERIFY2(run.passed("TstReadOnly::anotherUsersDatabase()"), qPrintable(run.output));
        QCOMPARE(fingerprint(path), before);
    }

    // The main window on a read-only database: the team, its games and the
    // line-up window are shown without a single message, the results and
    // play times shown but not stored; a change is refused with one message
    // and the window keeps what the coach typed.
    void mainWindowOnReadOnlyDatabase() {
        const QString path = folder + "/Corvane.db";
        makeDatabase(path);
        setMode(path, 0444);
        const QByteArray before = fingerprint(path);
        QVERIFY(!DatabaseFileWritable(path));
        OpenDatabase(path, QLatin1String(DbConnectionName), DbAccess::ReadOnly);
        ScopedScriptedPrompts p;
        MainWindow* f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        OpenedFor team = f->selection();
        team.TeamNo = 1;
        GetRecord(team, 0, [f](const BlockRecord& r) { f->ShowRecord(r); });
        QCOMPARE(f->StatusPanelText(3), QString("Record: 1 - 1 - 0"));
        for (const QString& node : {"G1T1", "G2T1", "G3T1", "Team1", "Team2", "Team1"}) {
            QTest::mouseClick(f->TeamTree()->viewport(), Qt::LeftButton, {},
                              test::NodePoint(f, node));
        }
        QTest::mouseClick(f->TeamTree()->viewport(), Qt::LeftButton, {},
                          test::NodePoint(f, "G1T1"));
        QCOMPARE(f->selection().GameNo, qint16(1));
        LineupWindow* lineup = LineupWindow::Open(f->selection(), f);
        QVERIFY(lineup);
        QVERIFY2(p.asked.isEmpty(), qPrintable(p.lastTitle() + ": " + p.lastText()));
        lineup->close();
        QCOMPARE(GetDBData("Schedule", {{"TeamNo", 1}, {"GameNo", 1}}, "Result"), QString("99"));

        // a change: one message, the window stays open with it
        MoneyDialog fees(f->selection());
        fees.show();
        fees.MoneyList->item(0, 1)->setText(FormatCurrency(45));
        fees.CancelButton_Click();
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title + ": " + p.asked[0].text, "Read-Only Database: " + kRefusedText);
        QVERIFY(fees.isVisible());
        QCOMPARE(fees.MoneyList->item(0, 1)->text(), FormatCurrency(45));
        fees.hide();

        // the team editor: Save, and Delete answered Yes, each refused once;
        // the editor keeps what was typed
        p.clear();
        TeamInfoDialog editor(f->selection());
        editor.pages->txtTeamName->setText("Eagles");
        QTest::mouseClick(editor.OKButton, Qt::LeftButton);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title + ": " + p.asked[0].text, "Read-Only Database: " + kRefusedText);
        QCOMPARE(editor.pages->txtTeamName->text(), QString("Eagles"));
        p.clear();
        p.answer(MsgAnswer::Yes);
        editor.TeamDelete->trigger();
        QCOMPARE(p.asked.size(), 2);  // the question, then the refusal
        QCOMPARE(p.asked[1].title, QString("Read-Only Database"));
        QCOMPARE(GetDBData("Teams", {{"TeamNo", 1}}, "TeamName"), QString("Hawks"));

        test::CloseMainForm();
        CloseDatabase();
        QCOMPARE(fingerprint(path), before);
        QVERIFY(!QFile::exists(path + "-journal"));
    }
};

QTEST_MAIN(TstReadOnly)
#include "tst_readonly.moc"
