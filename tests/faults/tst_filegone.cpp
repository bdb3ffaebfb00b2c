// The database file changes under the running program: moved, deleted or
// renamed over, another file copied over it in place, or its folder made
// read-only. A save then says what happened to the file, writes nothing into
// whatever file is there now, and the window keeps what the coach typed.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "../mainwindow/mainformtest.h"
#include "asnobody.h"
#include "chosen.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/openedfor.h"
#include "scriptedprompts.h"
#include "teams/teaminfodialog.h"
#include "teams/teampageswidget.h"
#include "testenv.h"

using namespace corvane;

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString goneText(const QString& path) {
    return QString(
               "This change cannot be saved: the database file \"%1\" was moved or deleted "
               "after Corvane opened it.\rPut the file back where it was, or end Corvane and "
               "open the database where it is now.")
        .arg(path);
}

QString replacedText(const QString& path) {
    return QString(
               "This change cannot be saved: another file was copied over the database file "
               "\"%1\" after Corvane opened it, and the change was not saved into that "
               "file.\rEnd Corvane and start it again to work with the file that is there now.")
        .arg(path);
}

// The database's id as SQLite keeps it in the file.
qint64 fileId(const QString& path) {
    const QString name = "idcheck";
    qint64 id = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec("PRAGMA application_id") && q.next()) id = q.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return id;
}

}  // namespace

class TstFileGone : public QObject {
    Q_OBJECT
    QString folder;
    QString path;

    // Teams 1 "Hawks" and 2 "Comets" with players and games at `file`, left
    // open. The first game's result is entered but not worked out, so
    // showing the team wants to store it.
    static void makeDatabase(const QString& file) {
        CreateDatabase(file);
        test::Fixture::standard();
        Exec("UPDATE Schedule SET Result = 99 WHERE TeamNo = 1 AND GameNo = 1");
        Exec("UPDATE Teams SET ShortsColor = 'Black', TeamCoach1Phone = '555-0101'");
    }

    // Another database of the program, closed; made before the one the
    // test opens.
    QString otherDatabase(const QString& fileName) {
        const QString other = folder + "/" + fileName;
        makeDatabase(other);
        Exec("UPDATE Teams SET TeamName = 'Other club' WHERE TeamNo = 1");
        CloseDatabase();
        return other;
    }

    // Types a new team name into the team editor opened on `on` (team 1) and
    // clicks OK: the one message asked, and the editor still holds the name
    // typed.
    void saveInTeamEditor(ScriptedPrompts& p, const OpenedFor& on, const QString& title,
                          const QString& text) {
        TeamInfoDialog editor(on);
        editor.pages->txtTeamName->setText("Eagles");
        QTest::mouseClick(editor.OKButton, Qt::LeftButton);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title + ": " + p.asked[0].text, title + ": " + text);
        QCOMPARE(editor.pages->txtTeamName->text(), QString("Eagles"));
    }

    void setMode(const QString& p, mode_t mode) {
        QVERIFY(::chmod(QFile::encodeName(p).constData(), mode) == 0);
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        CloseDatabase();
        folder =
            test::TestDir() + "/data-" + QString::number(QRandomGenerator::global()->generate());
        QDir().mkpath(folder);
        path = folder + "/Corvane.db";
    }
    void cleanup() {
        test::CloseMainForm();
        CloseDatabase();
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    }

    // Moved, deleted or renamed over while open: a click that stores a
    // result and a save in the team editor each say so once, the editor
    // keeps what was typed, and no file is written.
    void movedOrDeleted_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("deleted") << "deleted";
        QTest::newRow("moved to another name") << "moved";
        QTest::newRow("another database renamed over it") << "renamed over";
        QTest::newRow("its folder moved") << "folder moved";
    }
    void movedOrDeleted() {
        QFETCH(QString, how);
        const QString other = otherDatabase("Other.db");
        makeDatabase(path);
        MainWindow* f = test::OpenMainForm(1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        const QByteArray otherBefore = contents(other);
        const QByteArray before = contents(path);
        QString now;  // where the opened file is now
        if (how == "deleted") {
            QVERIFY(QFile::remove(path));
        } else if (how == "moved") {
            now = folder + "/Moved.db";
            QVERIFY(QFile::rename(path, now));
        } else if (how == "renamed over") {
            now = folder + "/Moved.db";
            QVERIFY(QFile::rename(path, now));
            QVERIFY(::rename(QFile::encodeName(other).constData(),
                             QFile::encodeName(path).constData()) == 0);
        } else {
            const QString moved = folder + "-moved";
            QVERIFY(QDir().rename(folder, moved));
            now = moved + "/Corvane.db";
            folder = moved;
        }

        ScopedScriptedPrompts p;
        QTest::mouseClick(f->TeamTree()->viewport(), Qt::LeftButton, {},
                          test::NodePoint(f, "G1T1"));
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title + ": " + p.asked[0].text,
                 "Database Not Found: " + goneText(path));
        p.clear();
        saveInTeamEditor(p, f->selection(), "Database Not Found", goneText(path));

        if (!now.isEmpty()) QCOMPARE(contents(now), before);
        if (how == "renamed over") QCOMPARE(contents(path), otherBefore);
        if (how == "deleted") QVERIFY(!QFile::exists(path));
    }

    // Another file copied over the database in place (the same file on
    // disk, other contents): a save says so and writes nothing into it. An
    // older file without an id counts as another file too.
    void copiedOver_data() {
        QTest::addColumn<bool>("withoutId");
        QTest::newRow("another database") << false;
        QTest::newRow("an older database without an id") << true;
    }
    void copiedOver() {
        QFETCH(bool, withoutId);
        const QString other = otherDatabase("Other.db");
        if (withoutId) {
            OpenDatabase(other);
            Exec("PRAGMA application_id = 0");
            CloseDatabase();
            QCOMPARE(fileId(other), 0);
        }
        makeDatabase(path);
        QFile source(other);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray otherBytes = source.readAll();
        struct stat before {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &before) == 0);
        {
            QFile target(path);  // written in place, as cp does
            QVERIFY(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(target.write(otherBytes), otherBytes.size());
        }
        struct stat after {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &after) == 0);
        QCOMPARE(after.st_ino, before.st_ino);

        ScopedScriptedPrompts p;
        saveInTeamEditor(p, test::Chosen(1), "Database Replaced", replacedText(path));
        try {
            Exec("UPDATE Teams SET TeamName = 'Eagles' WHERE TeamNo = 1");
            QFAIL("a change was saved into a file copied over the database");
        } catch (const CvError& e) {
            QCOMPARE(e.number(), Err::DatabaseReplaced);
        }
        CloseDatabase();
        QFile copied(path);
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QVERIFY(copied.readAll() == otherBytes);
    }

    // Each database keeps an id of its own; a file made before ids were kept
    // gets one at its first read-write opening and keeps it. Opened
    // read-only it is not written; opened read-write, saves go through.
    void fileKeepsItsId() {
        const QString other = otherDatabase("Other.db");
        makeDatabase(path);
        const qint64 made = fileId(path);
        QVERIFY(made != 0);
        CloseDatabase();
        QVERIFY(fileId(other) != 0);
        QVERIFY(fileId(other) != made);

        OpenDatabase(path);
        Exec("PRAGMA application_id = 0");
        CloseDatabase();
        const QByteArray older = contents(path);
        OpenDatabase(path, QLatin1String(DbConnectionName), DbAccess::ReadOnly);
        CloseDatabase();
        QCOMPARE(contents(path), older);
        QCOMPARE(fileId(path), 0);

        OpenDatabase(path);
        const qint64 given = fileId(path);
        QVERIFY(given != 0);
        Exec("UPDATE Teams SET TeamName = 'Eagles' WHERE TeamNo = 1");
        CloseDatabase();
        OpenDatabase(path);
        QCOMPARE(fileId(path), given);
        Exec("UPDATE Teams SET TeamName = 'Owls' WHERE TeamNo = 1");
        QCOMPARE(GetDBData("Teams", {{"TeamNo", 1}}, "TeamName"), QString("Owls"));
    }

    // The data folder made read-only while the program has the database
    // open: a save gives the read-only message naming the file. Root may
    // write anyway, so as root the case runs again as user nobody.
    void folderMadeReadOnly() {
        if (::geteuid() == 0) {
            runAsNobody("folderMadeReadOnly");
            return;
        }
        makeDatabase(path);
        const QByteArray before = contents(path);
        setMode(folder, 0555);
        ScopedScriptedPrompts p;
        saveInTeamEditor(p, test::Chosen(1), "Read-Only Database",
                         QString("The database file \"%1\" is read-only: the file or its folder "
                                 "cannot be changed.\rThis change cannot be saved until the file "
                                 "and its folder can be written.")
                             .arg(path));
        QCOMPARE(contents(path), before);
    }

private:
    // Runs one test function of this program again as user nobody.
    void runAsNobody(const QString& function) {
        if (const QString why = test::WhyNotAsNobody(); !why.isEmpty()) QSKIP(qPrintable(why));
        const test::NobodyRun run = test::RunAsNobody(function);
        QVERIFY2(run.passed("TstFileGone::" + function + "()"), qPrintable(run.output));
    }
};

QTEST_MAIN(TstFileGone)
#include "tst_filegone.moc"
