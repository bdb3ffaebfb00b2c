/*
 * Tests the update check from end to end: a local FTPS server offers a release made by publish(),
 * and the dialog downloads, compares, verifies and installs it. A key pair is made for the run;
 * its secret half signs the files and its public half goes into the settings. The updater is a
 * small script that writes its arguments to a marker file, and EndProgram is replaced by a
 * counter, so tests can see both without the process ending. Version comparison, signatures and
 * drill replacement are also tested directly. Tests that need the server are skipped when it could
 * not start.
 */
#include <sodium.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/settings.h"
#include "foundation/trace.h"
#include "foundation/update/updatecheck.h"
#include "foundation/update/updatecheckdialog.h"
#include "foundation/update/updatefiles.h"
#include "foundation/update/updatesettings.h"
#include "ftpsserver.h"
#include "scriptedprompts.h"
#include "testenv.h"
#include "version.h"

using namespace corvane;

namespace {

// Makes a detached signature, kept in a file of its own beside the signed one. Its length is
// fixed, so no length is asked for and the buffer, filled completely, needs no initial value. The
// secret key must already have been made by initTestCase().
QByteArray sign(const QByteArray& content, const QByteArray& secretKey) {
    QByteArray s(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(s.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(content.constData()),
                         content.size(),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return s;
}

// Replaces the whole file and closes it on return, so the content is complete for the next reader.
// A failed open marks the test as failed but returns only from this helper; the caller carries on.
void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(content);
}

// A drill book as the maker publishes it: the shipped drills given, plus a
// coach-range drill and a column the program does not know, both of which
// must be left out.
void makeBook(const QString& path, const QList<int>& drills) {
    // A book left by an earlier call would already have the tables, and CREATE TABLE would then
    // fail.
    QFile::remove(path);
    {
        // A named connection keeps clear of the one the program uses. The block ends both the
        // query and the database object before removeDatabase(), which needs them gone.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "book_maker");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(
            q.exec("CREATE TABLE DrillBook (DrillID INTEGER, DrillName TEXT, Description "
                   "TEXT, Discipline TEXT, Explanation TEXT, Development TEXT, DrillType "
                   "INTEGER, Stage TEXT, Extra TEXT)"));
        QVERIFY(
            q.exec("CREATE TABLE DrillData (DrillID INTEGER, GnomeType INTEGER, BaseGnomeNo "
                   "INTEGER, FieldGnomeNo INTEGER, GnomeXPos INTEGER, GnomeYPos INTEGER, X1 "
                   "INTEGER, Y1 INTEGER, X2 INTEGER, Y2 INTEGER, MX INTEGER, MY INTEGER, "
                   "PassType INTEGER)"));
        // Drill 1002 is added to whatever is asked for: {1, 2} writes 1, 2 and 1002. It lies with
        // the coach's numbers from 1000 on and is absent from the seeded drills, so finding it
        // later means it was wrongly taken over.
        for (int id : drills + QList<int>{1002}) {
            q.prepare(
                "INSERT INTO DrillBook (DrillID, DrillName, DrillType, Extra) VALUES (?, ?, 1, "
                "'x')");
            q.addBindValue(id);
            // "New 3" here against "Old 3" in seedDrills() shows which source a row came from.
            q.addBindValue(QString("New %1").arg(id));
            QVERIFY(q.exec());
            q.prepare("INSERT INTO DrillData (DrillID, GnomeType, GnomeXPos) VALUES (?, 2, ?)");
            q.addBindValue(id);
            // Ten times the number, while seedDrills() uses the number itself: drill 3 has
            // position 30 from the book and 3 from before.
            q.addBindValue(id * 10);
            QVERIFY(q.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("book_maker");
}

// The database's drills: seven shipped ones and two of the coach's.
void seedDrills() {
    // Nine drills with one row each in both tables. Tests that expect nothing to change compare
    // against that 9.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 1000, 1001}) {
        test::Fixture::row("DrillBook",
                           {{"DrillID", id}, {"DrillName", QString("Old %1").arg(id)}});
        test::Fixture::row("DrillData", {{"DrillID", id}, {"GnomeType", 1}, {"GnomeXPos", id}});
    }
}

// Returns the first column of each row as text, in the order the query gives. Without ORDER BY
// only the size of the result should be relied on.
QStringList column(const QString& sql) {
    QStringList out;
    QSqlQuery q = Exec(sql);
    while (q.next()) out << q.value(0).toString();
    return out;
}

}  // namespace

class TstUpdateCheck : public QObject {
    Q_OBJECT
    const QString key = QLatin1String(DefaultSettingsKeyPath);
    // One server for all tests. Its content changes with publish(), its certificate and user are
    // put into the settings by init().
    test::FtpsServer server;
    // Empty when the server started, otherwise the reason, which becomes the text of the skip.
    QString serverProblem;
    // Made anew for each run. Verification works only because init() stores the public half of the
    // same pair that sign() uses.
    QByteArray publicKey, secretKey;
    // How often the check asked to end the program; reset by init().
    int endCalls = 0;

    QString updates() const { return server.root() + "/Updates/"; }
    // Written by the fake updater alone, so its existence means that the updater ran.
    QString marker() const { return test::TestDir() + "/updater-ran.txt"; }

    // Puts a release on the server. badSig names a file whose signature is
    // made over other bytes; noSig one whose signature is left out.
    void publish(const QString& versionText, const QList<int>& drills = {1, 2, 3, 4, 5, 6, 7},
                 const QString& badSig = {}, const QString& noSig = {}) {
        // The old release goes completely, so a file left out on purpose is not served from an
        // earlier test.
        QDir(updates()).removeRecursively();
        QDir().mkpath(updates());
        // The version text ends with a carriage return and a line feed, which the comparison has
        // to cope with.
        writeFile(updates() + "CorvaneVersion.txt", versionText.toUtf8() + "\r\n");
        // The script writes each argument on its own line. The marker's path stands in single
        // quotes, so the test folder must not have one in its name.
        const QByteArray updater =
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + marker().toUtf8() + "'\n";
        const QByteArray program = "#!/bin/sh\necho the new Corvane\n";
        writeFile(updates() + "CvUpdate", updater);
        writeFile(updates() + "CvUpdate.ini", "[Update]\nTarget=Corvane\n");
        writeFile(updates() + "Corvane", program);
        for (auto [name, content] :
             {std::pair{QString("CvUpdate"), updater}, std::pair{QString("Corvane"), program}}) {
            // The program is still published, only its signature file is missing. An empty name
            // matches neither file, so by default both are signed.
            if (name == noSig) continue;
            // The bad signature is genuine, made with the right key, but over content with
            // "tampered" added. It therefore tests the match with the file and not just the form
            // of the signature.
            writeFile(updates() + name + ".sig",
                      sign(name == badSig ? content + "tampered" : content, secretKey));
        }
        // An empty list means that no drill book is offered at all, rather than an empty one.
        if (!drills.isEmpty()) makeBook(updates() + "BaseDB.db", drills);
    }

    QStringList lines(UpdateCheckDialog& w) {
        QStringList out;
        for (int i = 0; i < w.CheckList->count(); ++i) out << w.CheckList->item(i)->text();
        return out;
    }
    // One value for each line, in the order of lines(). Anything other than fully checked counts
    // as false.
    QList<bool> ticks(UpdateCheckDialog& w) {
        QList<bool> out;
        for (int i = 0; i < w.CheckList->count(); ++i)
            out << (w.CheckList->item(i)->checkState() == Qt::Checked);
        return out;
    }

private slots:
    void initTestCase() {
        test::InitTestEnvironment();
        // 0 is a first successful start and 1 means already started; only a negative value is a
        // failure. It must come before the other sodium calls.
        QVERIFY(sodium_init() >= 0);
        // Both arrays get their full size first, because the key maker writes through bare
        // pointers.
        publicKey.resize(crypto_sign_PUBLICKEYBYTES);
        secretKey.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
        // The password equals the default one checked in settingsHaveTheirDefaults(), which is why
        // init() stores a user but no password.
        serverProblem = server.start("vabrik");
        // Replaces the real ending, which would take the test process with it.
        UpdateCheck::EndProgram = [this] { ++endCalls; };
    }
    void cleanupTestCase() { server.stop(); }

    void init() {
        test::ResetState();
        QFile::remove(SettingsFilePath());
        QFile::remove(ErrorLogFile());
        // A marker from an earlier test would look as if the updater had run in this one.
        QFile::remove(marker());
        CreateRegKey(key);
        SetRegSetting(key, SettingName::UpdateServer, server.url());
        // The server's own certificate is named as the authority; without it the connection is
        // refused, as the "certificate not trusted" row shows.
        SetRegSetting(key, SettingName::UpdateCaFile, server.certFile());
        SetRegSetting(key, SettingName::UpdateUser, server.user());
        // Base64 is the form in which the program expects the key; text that does not decode to a
        // key gives an empty one.
        SetRegSetting(key, SettingName::UpdatePublicKey, QString::fromLatin1(publicKey.toBase64()));
        endCalls = 0;
    }

    void settingsHaveTheirDefaults() {
        // init() has just stored the test server's values, so they are thrown away to let the
        // defaults show.
        QFile::remove(SettingsFilePath());
        CreateRegKey(key);
        QCOMPARE(UpdateServerAddress(), QString(UpdateDefaults::Server));
        QCOMPARE(UpdateUserName(), QString("tambers"));
        QCOMPARE(UpdatePassword(), QString("vabrik"));
        // The password is stored, and stored protected.
        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Tamber", "Corvane");
        // Read past the program's own functions to see the stored type: a byte array is the
        // protected form.
        QCOMPARE(raw.value(SettingName::UpdatePassword).metaType().id(),
                 int(QMetaType::QByteArray));
        QCOMPARE(UpdatePublicKey().size(), int(crypto_sign_PUBLICKEYBYTES));
        QCOMPARE(MakerWebSiteName(), QString("www.ostrova.com"));
        SetRegSetting(key, SettingName::UpdatePublicKey, "not a key");
        // An unusable key gives an empty one instead of an error. signatureCheck() shows that an
        // empty key verifies nothing, so a bad setting blocks updates.
        QVERIFY(UpdatePublicKey().isEmpty());
    }

    void cverAgainstRunningVersion_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("newer");
        // The rows assume that 2.1 with revision 6 is running: 2 * 100 + 1 * 10 + 6 = 216. When
        // the program's version changes this line fails first and tells that the rows need new
        // numbers.
        QCOMPARE(version::Major * 100 + version::Minor * 10 + version::Revision, 216);
        // The revision is the fourth number. By the same sum this row gives 217, which is above
        // 216.
        QTest::newRow("revision greater") << "2.1.0.7" << true;
        QTest::newRow("third number alone") << "2.1.9.6" << false;
        QTest::newRow("major greater") << "3.0.0.0" << true;
        QTest::newRow("minor smaller") << "2.0.0.9" << false;
        QTest::newRow("same") << "2.1.0.6" << false;
        QTest::newRow("minor greater, revision smaller") << "2.2.0.0" << true;
        QTest::newRow("major smaller") << "1.9.0.9" << false;
        QTest::newRow("second line ignored") << "2.1.0.6\n9.9.9.9" << false;
    }
    void cverAgainstRunningVersion() {
        QFETCH(QString, text);
        QFETCH(bool, newer);
        UpdateCheck check;
        // Puts the text where a download would have left it, so CVer() can be tested without the
        // server.
        writeFile(check.LocalPath("CorvaneVersion.txt"), text.toUtf8());
        QCOMPARE(check.CVer(), newer);
    }

    void cverFailures() {
        ScopedScriptedPrompts p;
        UpdateCheck check;
        QVERIFY(!check.CVer());  // no file
        QFile log(ErrorLogFile());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("CorvaneVersion.txt was not found after download"));
        // A missing file is only logged, since it is no more than a failed download; no message
        // box appears.
        QCOMPARE(p.asked.size(), 0);
        writeFile(check.LocalPath("CorvaneVersion.txt"), "2.1.x");
        // The text has a part that is no number. The answer is "not newer", so unreadable text
        // cannot start an update.
        QVERIFY(!check.CVer());
        QCOMPARE(p.asked.size(), 1);  // reported, not thrown
        QCOMPARE(p.asked[0].title, QString("Error"));
    }

    void signatureCheck() {
        const QString file = test::TestDir() + "/prog";
        writeFile(file, "program bytes");
        writeFile(file + ".sig", sign("program bytes", secretKey));
        QVERIFY(VerifyFileSignature(file, file + ".sig", publicKey));
        // One byte more than was signed, with the signature left as it was.
        writeFile(file, "program bytes!");
        QVERIFY(!VerifyFileSignature(file, file + ".sig", publicKey));
        QVERIFY(!VerifyFileSignature(file, file + ".missing", publicKey));
        // A missing signature file and an empty key are answered with false as well, not with an
        // exception, so callers have one result to test.
        QVERIFY(!VerifyFileSignature(file, file + ".sig", QByteArray()));
    }

    void unreadableBookLeavesDrills() {
        test::TestDatabase db;
        seedDrills();
        const QString path = test::TestDir() + "/halfbook.db";
        makeBook(path, {1, 2});
        {
            QSqlDatabase b = QSqlDatabase::addDatabase("QSQLITE", "breaker");
            b.setDatabaseName(path);
            QVERIFY(b.open());
            // Leaves a book whose first table is readable and whose second is gone. A replacement
            // that changed the drills while still reading would be caught halfway.
            QSqlQuery(b).exec("DROP TABLE DrillData");
            b.close();
        }
        QSqlDatabase::removeDatabase("breaker");
        QVERIFY_THROWS_EXCEPTION(CvError, ReplaceShippedDrills(path));
        // Both tables still have their nine rows, so the exception leaves no half-finished change.
        QCOMPARE(column("SELECT DrillName FROM DrillBook ORDER BY DrillID").size(), 9);
        QCOMPARE(column("SELECT DrillID FROM DrillData").size(), 9);
    }

    void upToDate() {
        if (!serverProblem.isEmpty()) QSKIP(qPrintable(serverProblem));
        test::TestDatabase db;
        seedDrills();
        publish("2.1.9.6", {1, 2, 3, 4, 5, 6, 7, 8, 9});
        ScopedScriptedPrompts p;
        UpdateCheckDialog w;
        w.show();
        QCOMPARE(w.windowTitle(), QString("Check For Updates"));
        // Before the start each line has only its step's name; the outcome is later added in
        // brackets.
        QCOMPARE(lines(w), QStringList({"Comparing Versions", "Downloading New Version",
                                        "Downloading Drill database", "Updating Drill database"}));
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QTest::mouseClick(w.OKButton, Qt::LeftButton);  // ignored while the check runs
        // The click only starts the check, which goes on in the event loop. The button's change to
        // "Close" is the sign that it has ended, and this macro keeps the loop running until then.
        QTRY_COMPARE_WITH_TIMEOUT(w.CancelBtn->text(), QString("Close"), 60000);
        QCOMPARE(lines(w), QStringList({"Comparing Versions",
                                        "Downloading New Version (Corvane is up to date)",
                                        "Downloading Drill database (System Drills Downloaded)",
                                        "Updating Drill database (2 drills were added)"}));
        QCOMPARE(ticks(w), QList<bool>({true, true, true, true}));
        QVERIFY(!w.lblOutcome->isVisible());
        QVERIFY(!QFile::exists(w.Model().LocalPath("Corvane")));  // not fetched
        QCOMPARE(p.asked.size(), 0);
        // An updater is a separate process and would need a moment to write its marker, so its
        // absence means something only after a wait.
        QTest::qWait(300);
        QVERIFY(!QFile::exists(marker()));
        QCOMPARE(endCalls, 0);
        w.grab().save(test::ShotsDir("options") + "updatecheck.png");
        QTest::mouseClick(w.CancelBtn, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    void drillBookReplacesShippedDrillsOnly() {
        if (!serverProblem.isEmpty()) QSKIP(qPrintable(serverProblem));
        test::TestDatabase db;
        seedDrills();
        publish("2.1.0.6", {1, 2, 3, 4, 5});
        ScopedScriptedPrompts p;
        UpdateCheckDialog w;
        w.show();
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.CancelBtn->text(), QString("Close"), 60000);
        // Five drills in place of seven: none were added.
        QCOMPARE(lines(w).at(3), QString("Updating Drill database (0 drills were added)"));
        // Drills 6 and 7 are gone because the book lacks them. 1000 and 1001 are the coach's and
        // stay, and the book's 1002 is not taken.
        QCOMPARE(
            column("SELECT DrillName FROM DrillBook ORDER BY DrillID"),
            QStringList({"New 1", "New 2", "New 3", "New 4", "New 5", "Old 1000", "Old 1001"}));
        // The positions follow their drills: 30 for drill 3 comes from the book, 1000 for drill
        // 1000 from before.
        QCOMPARE(column("SELECT DrillID || ':' || GnomeXPos FROM DrillData ORDER BY DrillID"),
                 QStringList({"1:10", "2:20", "3:30", "4:40", "5:50", "1000:1000", "1001:1001"}));
        QCOMPARE(p.asked.size(), 0);
    }

    // A drill book that cannot be read: the coach is told, the line does not
    // claim that drills were added, and the drills stay as they were.
    void damagedDrillBookIsNotReportedAsAdded() {
        if (!serverProblem.isEmpty()) QSKIP(qPrintable(serverProblem));
        test::TestDatabase db;
        seedDrills();
        publish("2.1.0.6", {});
        // The file downloads without trouble and fails only when it is opened as a database, which
        // is why the third line below still reports success.
        writeFile(updates() + "BaseDB.db", "this is no database, only text");
        ScopedScriptedPrompts p;
        UpdateCheckDialog w;
        w.show();
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.CancelBtn->text(), QString("Close"), 60000);
        QCOMPARE(lines(w), QStringList({"Comparing Versions",
                                        "Downloading New Version (Corvane is up to date)",
                                        "Downloading Drill database (System Drills Downloaded)",
                                        "Updating Drill database (The drills were not updated)"}));
        // A tick means that the step has ended, not that it succeeded; the failure is told by the
        // line's text and the message.
        QCOMPARE(ticks(w), QList<bool>({true, true, true, true}));
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Error"));
        QVERIFY2(p.asked[0].text.contains(" has occurred in UpdateDrills\r"),
                 qPrintable(p.asked[0].text));
        QCOMPARE(column("SELECT DrillName FROM DrillBook").size(), 9);
    }

    void newerVersionStartsSignedUpdater() {
        if (!serverProblem.isEmpty()) QSKIP(qPrintable(serverProblem));
        test::TestDatabase db;
        seedDrills();
        // The default drills are the seven seeded numbers, so the drill line reports 0 added
        // although all seven are replaced.
        publish("2.1.0.7");
        ScopedScriptedPrompts p;
        UpdateCheckDialog w;
        w.show();
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.CancelBtn->text(), QString("Close"), 60000);
        QCOMPARE(lines(w), QStringList({"Comparing Versions",
                                        "Downloading New Version (New Version Downloaded)",
                                        "Downloading Drill database (System Drills Downloaded)",
                                        "Updating Drill database (0 drills were added)"}));
        QCOMPARE(p.asked.size(), 0);
        // Asked once to end, so that the updater can replace the program file.
        QCOMPARE(endCalls, 1);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker()), 10000);
        QFile f(marker());
        // The shell creates the marker before it writes into it, so existence alone could still
        // mean an empty file.
        QTRY_VERIFY_WITH_TIMEOUT(f.size() > 0, 5000);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList args = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        // The updater gets the downloaded program and the folder to put it in, in this order. The
        // folder ends with a slash.
        QCOMPARE(args, QStringList({w.Model().LocalPath("Corvane"),
                                    QCoreApplication::applicationDirPath() + "/"}));
        // The updater still finds its files once this program has ended.
        const QString folder = w.Model().TempFolder();
        QVERIFY(QFile::exists(folder + "/CvUpdate.ini"));
        // The download folder is kept for the updater, so the test has to remove it.
        QDir(folder).removeRecursively();
    }

    // Each row spoils one file and leaves the other correct. An altered updater, an altered
    // program and an unsigned program must each stop the whole update.
    void badSignatureRunsNothing_data() {
        QTest::addColumn<QString>("badSig");
        QTest::addColumn<QString>("noSig");
        QTest::newRow("program altered") << "Corvane"
                                         << "";
        QTest::newRow("updater altered") << "CvUpdate"
                                         << "";
        QTest::newRow("program unsigned") << ""
                                          << "Corvane";
    }
    void badSignatureRunsNothing() {
        if (!serverProblem.isEmpty()) QSKIP(qPrintable(serverProblem));
        QFETCH(QString, badSig);
        QFETCH(QString, noSig);
        test::TestDatabase db;
        // The version is clearly newer, so nothing but the signatures keeps the updater from
        // starting.
        publish("3.0.0.0", {1}, badSig, noSig);
        ScopedScriptedPrompts p;
        UpdateCheckDialog w;
        w.show();
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.CancelBtn->text(), QString("Close"), 60000);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Download Error"));
        // The coach sees one general text for all rows; the log names the signature check as the
        // reason.
        QCOMPARE(p.asked[0].text, QString("Corvane update was not completed because some files "
                                          "were not completely downloaded."));
        QCOMPARE(p.asked[0].icon, MsgIcon::Critical);
        // Gives an updater started by mistake time to leave its marker.
        QTest::qWait(500);
        QVERIFY(!QFile::exists(marker()));
        QCOMPARE(endCalls, 0);
        QVERIFY(w.isVisible());
        QFile log(ErrorLogFile());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("failed its signature check"));
    }

    void failuresEndTheCheck_data() {
        // Picks which one setting the test spoils; lineOne is how the first line must begin.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("lineOne");
        QTest::newRow("wrong password") << "password"
                                        << "Comparing Versions (530 Login incorrect.)";
        QTest::newRow("server down") << "down"
                                     << "Comparing Versions (Couldn't connect to server)";
        QTest::newRow("certificate not trusted")
            << "untrusted"
            << "Comparing Versions (SSL peer certificate or SSH remote key was not OK)";
    }
    void failuresEndTheCheck() {
        if (!serverProblem.isEmpty()) QSKIP(qPrintable(serverProblem));
        QFETCH(QString, what);
        QFETCH(QString, lineOne);
        test::TestDatabase db;
        seedDrills();
        publish("3.0.0.0", {1});
        // init() has stored working values, so each row changes exactly one of them and the
        // failure can have no other cause.
        if (what == "password") SetRegSettingProtected(key, SettingName::UpdatePassword, "wrong");
        if (what == "untrusted") SetRegSetting(key, SettingName::UpdateCaFile, "");
        // The address is valid, but its port was given out as free, so no server answers there.
        if (what == "down")
            SetRegSetting(key, SettingName::UpdateServer,
                          QString("ftp://127.0.0.1:%1/").arg(test::FtpsServer::freePort()));
        ScopedScriptedPrompts p;
        UpdateCheckDialog w;
        w.show();
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.CancelBtn->text(), QString("Close"), 60000);
        const QStringList got = lines(w);
        // Only the beginning is compared, since more detail may follow before the closing bracket.
        QVERIFY2(got[0].startsWith(lineOne), qPrintable(got[0]));
        QVERIFY(got[0].endsWith(')'));
        QFile log(ErrorLogFile());  // the log has the whole account
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("The update check stopped: "));
        // The later lines have no outcome: after a failed connection the remaining steps are not
        // tried.
        QCOMPARE(got.mid(1), QStringList({"Downloading New Version", "Downloading Drill database",
                                          "Updating Drill database"}));
        // The step that failed shows so, and the window says what it means.
        QCOMPARE(ticks(w), QList<bool>({false, false, false, false}));
        QCOMPARE(w.CheckList->item(0)->foreground().color(), QColor(Qt::red));
        // No brush means that no colour was set on this line; only the failed step is marked.
        QCOMPARE(w.CheckList->item(1)->foreground().style(), Qt::NoBrush);
        QVERIFY(w.lblOutcome->isVisible());
        QCOMPARE(w.lblOutcome->text(),
                 QString("The update server could not be reached; nothing was changed."));
        // The label appears only on failure, so the window has to make room for it without cutting
        // it off at the bottom.
        QVERIFY(w.lblOutcome->geometry().bottom() < w.height());
        QCOMPARE(column("SELECT DrillName FROM DrillBook").size(), 9);
        QCOMPARE(endCalls, 0);
        QCOMPARE(p.asked.size(), 0);
        // The busy mark has to fall on the failing way as well, not only after a complete check.
        QVERIFY(!w.Model().UpdateBusy);
        w.grab().save(test::ShotsDir("options") + "updatecheck-" + what + ".png");
    }

    void filesMissingOnServer() {
        if (!serverProblem.isEmpty()) QSKIP(qPrintable(serverProblem));
        test::TestDatabase db;
        seedDrills();
        publish("2.1.0.6", {});  // no drill book published
        ScopedScriptedPrompts p;
        UpdateCheckDialog w;
        w.show();
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.CancelBtn->text(), QString("Close"), 60000);
        // A missing drill book is no failure of the whole check: the version step keeps its result
        // and the last line says that there was nothing to update.
        QCOMPARE(lines(w), QStringList({"Comparing Versions",
                                        "Downloading New Version (Corvane is up to date)",
                                        "Downloading Drill database (550 Could not get file size.)",
                                        "Updating Drill database (No file to update)"}));
        QCOMPARE(column("SELECT DrillName FROM DrillBook").size(), 9);

        // Without a version text the new program is fetched uncompared and
        // the updater is not started.
        QFile::remove(updates() + "CorvaneVersion.txt");
        // publish() is not called again, so the program and its signature are still on the server.
        // The single drill in place of seven again reports 0 added.
        makeBook(updates() + "BaseDB.db", {1});
        UpdateCheckDialog again;
        again.show();
        QTest::mouseClick(again.OKButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(again.CancelBtn->text(), QString("Close"), 60000);
        // Unlike the failures of failuresEndTheCheck(), a file that the server lacks lets the
        // following steps go on.
        QCOMPARE(lines(again), QStringList({"Comparing Versions (550 Could not get file size.)",
                                            "Downloading New Version (New Version Downloaded)",
                                            "Downloading Drill database (System Drills Downloaded)",
                                            "Updating Drill database (0 drills were added)"}));
        QCOMPARE(endCalls, 0);
        QCOMPARE(p.asked.size(), 0);
    }

    void cancel() {
        if (!serverProblem.isEmpty()) QSKIP(qPrintable(serverProblem));
        test::TestDatabase db;
        seedDrills();
        publish("3.0.0.0");
        {
            UpdateCheckDialog w;  // before Check: closes at once
            w.show();
            QTest::mouseClick(w.CancelBtn, Qt::LeftButton);
            QVERIFY(!w.isVisible());
        }
        UpdateCheckDialog w;
        w.show();
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QTest::mouseClick(w.CancelBtn, Qt::LeftButton);
        // Once the check is running, Cancel is only a request: the window stays, says so, and
        // closes when the check has stopped.
        QVERIFY(w.lblCancel->isVisible());
        QCOMPARE(w.lblCancel->text(), QString("Cancel is pending"));
        QVERIFY(w.CancelBtn->isChecked());
        // The time limit is generous because the running step has to come to its end first.
        QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 30000);
        // Closing the window in the middle of a transfer ends it promptly.
        QElapsedTimer clock;
        clock.start();
        {
            UpdateCheckDialog closed;
            closed.show();
            QTest::mouseClick(closed.OKButton, Qt::LeftButton);
            // Makes sure that a transfer is really running; otherwise the short time measured
            // below would prove nothing.
            QVERIFY(closed.Model().StillExecuting());
        }
        // The block destroys the window in the middle of its work. The measured time covers that,
        // so a destructor that waited for the whole transfer could exceed the limit.
        QVERIFY(clock.elapsed() < 5000);
        QTest::qWait(500);
        // Neither way of cancelling may start the updater, although the release offered is newer
        // and correctly signed.
        QVERIFY(!QFile::exists(marker()));
        QCOMPARE(endCalls, 0);
    }
};

QTEST_MAIN(TstUpdateCheck)
#include "tst_updatecheck.moc"
