/*
 * Works the Options dialog as a user would, by clicks and keys, and checks what reaches the stored
 * settings, the App state and the main window. Most tests follow one path: store settings, build
 * the dialog so that it loads them, edit, click OK or Cancel, then compare. Message boxes and file
 * choices are answered and recorded by ScopedScriptedPrompts, and calls on the main window by
 * RecordingMainView, so both must exist before the click that uses them. init() removes the
 * settings file and the key file, which makes the tests independent of their order.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

#include "fixture.h"
#include "foundation/database/settings.h"
#include "foundation/state.h"
#include "foundation/update/updatecheckdialog.h"
#include "mainwindow/keyedtreewidget.h"
#include "mainwindow/optionsdialog.h"
#include "recordingmainview.h"
#include "scriptedprompts.h"
#include "tabwalk.h"
#include "testenv.h"

using namespace corvane;

class TstOptionsDialog : public QObject {
    Q_OBJECT
    const QString key = QLatin1String(DefaultSettingsKeyPath);

    // Reads a value as it lies in the settings, past GetRegSetting and its protected counterpart.
    // Tests use it to see the stored type: a protected password is a byte array, a plain one is
    // text.
    static QVariant raw(const QString& name) {
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, "Tamber", "Corvane");
        return s.value(name);
    }
    static void clickOk(OptionsDialog& dlg) { QTest::mouseClick(dlg.OKButton, Qt::LeftButton); }
    // keyClicks inserts at the cursor, so the old text is selected and deleted first; otherwise
    // "x" would be added to the stored server name. An empty text types nothing and leaves the box
    // empty.
    static void typeInto(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // Writes a picture of one colour, 40 by 30 pixels, and returns its path. JPEG is lossy, so a
    // test that looks for the colour must allow some difference.
    QString picture(const QString& name, Qt::GlobalColor colour) {
        const QString path = test::TestDir() + "/" + name;
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(colour);
        img.save(path, "JPG");
        return path;
    }
    // Gives the stored settings a known value each, and leaves App alone. That lets
    // cancelWritesNothing() tell a value saved by OK from one that was merely stored.
    void storeAll() {
        SetRegSetting(key, "mdbFile", "/data/Corvane.db");
        SetRegSetting(key, "NameOpt", "2");
        SetRegSetting(key, "EmailServer", "smtp.example.org");
        SetRegSetting(key, "EmailUser", "coach");
        // Sealed with the key in the key file, so a test that damages that file has to call
        // storeAll() first.
        SetRegSettingProtected(key, "EmailPassword", "s3cret");
        SetRegSetting(key, "EmailDebug", "1");
        SetRegSetting(key, "TeamLogo", logo);
    }
    // Path of the red picture made once in initTestCase(). init() does not delete it, so every
    // test can store it.
    QString logo;

private slots:
    void initTestCase() {
        test::InitTestEnvironment();
        logo = picture("hawks.jpg", Qt::red);
    }
    void init() {
        test::ResetState();
        QFile::remove(SettingsFilePath());
        // Removed together with the settings: unprotectablePasswordKeepsTheDialogOpen() leaves its
        // own key file behind, and a value sealed under one key cannot be read with another.
        QFile::remove(ProtectionKeyFilePath());
        CreateRegKey(key);
    }

    // Tab follows each window as it reads, the buttons from left to right.
    void tabOrder_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QStringList>("expected");
        // NameOpt appears once although three radio buttons carry that name: Tab enters a group of
        // radio buttons at one button, and the arrow keys move within it.
        QTest::newRow("options") << false
                                 << QStringList{"TxtDataFile",   "NameOpt",  "PickGifBtn",
                                                "txtServer",     "txtUser",  "txtEmailPassword",
                                                "txtRePassword", "chkDebug", "CancelButton",
                                                "OKButton"};
        QTest::newRow("update check") << true << QStringList{"OKButton", "CancelBtn", "CheckList"};
    }
    void tabOrder() {
        QFETCH(bool, update);
        QFETCH(QStringList, expected);
        // Held by the base class so that one walk serves both windows; the pointer deletes
        // whichever was made.
        std::unique_ptr<QDialog> w;
        if (update)
            w = std::make_unique<UpdateCheckDialog>();
        else
            w = std::make_unique<OptionsDialog>();
        // The walk starts at the first expected name. Joined into one text, a failure prints both
        // orders in full.
        QCOMPARE(test::TabWalk(w.get(), expected[0]).join(", "), expected.join(", "));
    }

    void opensEmptyWithNothingStored() {
        OptionsDialog dlg;
        QCOMPARE(dlg.windowTitle(), QString("Configuration"));
        QCOMPARE(dlg.TxtDataFile->text(), QString());
        // With no name format stored the first button is the choice, so the dialog opens with a
        // valid selection.
        QVERIFY(dlg.NameOpt[0]->isChecked());
        QCOMPARE(dlg.NameOpt[0]->text(), QString("Smith, John"));
        QCOMPARE(dlg.NameOpt[1]->text(), QString("Smith, J"));
        QCOMPARE(dlg.NameOpt[2]->text(), QString("John S."));
        QCOMPARE(dlg.txtServer->text(), QString());
        QCOMPARE(dlg.txtUser->text(), QString());
        QCOMPARE(dlg.txtEmailPassword->text(), QString());
        QCOMPARE(dlg.txtRePassword->text(), QString());
        QVERIFY(!dlg.chkDebug->isChecked());
        // "0" is the value that stands for no logo, here and in the ShowTeamLogo call of
        // treeRebuiltAndCurrentTeamSelectedAgain().
        QCOMPARE(dlg.PreviewedLogo(), QString("0"));
        QCOMPARE(dlg.txtEmailPassword->echoMode(), QLineEdit::Password);
        QCOMPARE(dlg.findChildren<QRadioButton*>("NameOpt").size(), 3);
    }

    void loadsStoredSettingsAndOkWritesThemBack() {
        storeAll();
        test::RecordingMainView main;
        OptionsDialog dlg;
        dlg.show();
        QCOMPARE(dlg.TxtDataFile->text(), QString("/data/Corvane.db"));
        QVERIFY(dlg.NameOpt[2]->isChecked());
        // Compared before OK is clicked: loading the dialog already brings the name format into
        // App. The mail fields are compared only after OK.
        QCOMPARE(App.NameDisplayOption, qint16(2));
        QCOMPARE(dlg.txtServer->text(), QString("smtp.example.org"));
        QCOMPARE(dlg.txtUser->text(), QString("coach"));
        QCOMPARE(dlg.txtEmailPassword->text(), QString("s3cret"));
        QCOMPARE(dlg.txtRePassword->text(), QString("s3cret"));
        QVERIFY(dlg.chkDebug->isChecked());
        QVERIFY(dlg.ConfigGif->movie());

        clickOk(dlg);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(GetRegSetting(key, "mdbFile"), QString("/data/Corvane.db"));
        QCOMPARE(GetRegSetting(key, "NameOpt"), QString("2"));
        QCOMPARE(GetRegSetting(key, "TeamLogo"), logo);
        QCOMPARE(GetRegSetting(key, "EmailDebug"), QString("1"));
        QCOMPARE(App.MailServer, QString("smtp.example.org"));
        QCOMPARE(App.MailUser, QString("coach"));
        QCOMPARE(App.MailPassword, QString("s3cret"));
        QVERIFY(App.MailDebug);
        // Only the last call matters here. The logo comes after the calls that rebuild the tree,
        // and it is passed as the stored path.
        QCOMPARE(main.calls.last(), "ShowTeamLogo " + logo);
    }

    void editsReachSettingsAndProgram() {
        test::RecordingMainView main;
        OptionsDialog dlg;
        dlg.show();
        QTest::mouseClick(dlg.NameOpt[1], Qt::LeftButton);
        // The index counts from 0 and is what gets stored: the second button gives 1, hence "1" in
        // the settings below.
        QCOMPARE(dlg.SelectedNameIndex(), 1);
        typeInto(dlg.txtServer, "mail.club.org");
        typeInto(dlg.txtUser, "pat");
        typeInto(dlg.txtEmailPassword, "Kick0ff");
        typeInto(dlg.txtRePassword, "Kick0ff");
        QTest::mouseClick(dlg.chkDebug, Qt::LeftButton);
        clickOk(dlg);

        QCOMPARE(GetRegSetting(key, "NameOpt"), QString("1"));
        QCOMPARE(App.NameDisplayOption, qint16(1));
        QCOMPARE(GetRegSetting(key, "EmailServer"), QString("mail.club.org"));
        QCOMPARE(GetRegSetting(key, "EmailUser"), QString("pat"));
        QCOMPARE(GetRegSetting(key, "EmailDebug"), QString("1"));
        // The password is kept protected, never as clear text.
        QCOMPARE(raw("EmailPassword").metaType().id(), int(QMetaType::QByteArray));
        QVERIFY(!raw("EmailPassword").toByteArray().contains("Kick0ff"));
        // The last argument is what comes back when nothing is stored. With "" there, only a value
        // that was really sealed and opened gives "Kick0ff".
        QCOMPARE(GetRegSettingProtected(key, "EmailPassword", ""), QString("Kick0ff"));
        QCOMPARE(App.MailPassword, QString("Kick0ff"));
        QVERIFY(App.MailDebug);
        // With the debug box cleared again the flag reads "0".
        OptionsDialog again;
        // A second dialog starts from what the first one saved, so its checked debug box also
        // proves the way back from the settings.
        again.show();
        QVERIFY(again.chkDebug->isChecked());
        QTest::mouseClick(again.chkDebug, Qt::LeftButton);
        clickOk(again);
        QCOMPARE(GetRegSetting(key, "EmailDebug"), QString("0"));
        QVERIFY(!App.MailDebug);
    }

    void passwordsThatDifferAreRejected_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("different") << "abc"
                                   << "abd";
        // Guards against a comparison that ignores case; "Secret" and "secret" are different
        // passwords.
        QTest::newRow("letter case only") << "Secret"
                                          << "secret";
        // Leaving the second box empty is a mismatch too. Only two empty boxes match, as
        // twoEmptyPasswordsMatch() shows.
        QTest::newRow("one empty") << "abc"
                                   << "";
    }
    void passwordsThatDifferAreRejected() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        storeAll();
        ScopedScriptedPrompts p;
        OptionsDialog dlg;
        dlg.show();
        // A valid edit in another field. It must not be saved either: OK writes all fields or
        // none.
        typeInto(dlg.txtServer, "changed.example.org");
        typeInto(dlg.txtEmailPassword, first);
        typeInto(dlg.txtRePassword, second);
        clickOk(dlg);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Wrong Password"));
        QCOMPARE(p.asked[0].text, QString("The passwords to not match. Please re-enter them"));
        QCOMPARE(p.asked[0].icon, MsgIcon::Critical);
        QVERIFY(dlg.isVisible());
        // Both boxes are emptied so that the password is typed afresh, while the dialog stays
        // open.
        QCOMPARE(dlg.txtEmailPassword->text(), QString());
        QCOMPARE(dlg.txtRePassword->text(), QString());
        QCOMPARE(GetRegSetting(key, "EmailServer"), QString("smtp.example.org"));
        QCOMPARE(GetRegSettingProtected(key, "EmailPassword", ""), QString("s3cret"));
    }

    void twoEmptyPasswordsMatch() {
        storeAll();
        OptionsDialog dlg;
        dlg.txtEmailPassword->clear();
        dlg.txtRePassword->clear();
        clickOk(dlg);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(raw("EmailPassword").metaType().id(), int(QMetaType::QByteArray));
        // An empty password is a stored value, not an absent one. Were nothing stored, the default
        // "missing" would come back.
        QCOMPARE(GetRegSettingProtected(key, "EmailPassword", "missing"), QString());
    }

    void plainPasswordOfEarlierInstallIsProtectedAtOk() {
        // Stored as plain text on purpose. The protected reader must still accept it, and OK then
        // replaces it with a sealed value.
        SetRegSetting(key, "EmailPassword", "oldplain");
        OptionsDialog dlg;
        QCOMPARE(dlg.txtEmailPassword->text(), QString("oldplain"));
        clickOk(dlg);
        QCOMPARE(raw("EmailPassword").metaType().id(), int(QMetaType::QByteArray));
        QCOMPARE(GetRegSettingProtected(key, "EmailPassword", ""), QString("oldplain"));
    }

    void cancelWritesNothing() {
        storeAll();
        ScopedScriptedPrompts p;
        // The answer is queued before the click that opens the file dialog, which takes it as the
        // chosen file.
        p.answerText(picture("other.jpg", Qt::blue));
        test::RecordingMainView main;
        OptionsDialog dlg;
        dlg.show();
        QTest::mouseClick(dlg.NameOpt[0], Qt::LeftButton);
        typeInto(dlg.txtServer, "x");
        QTest::mouseClick(dlg.PickGifBtn, Qt::LeftButton);
        QTest::mouseClick(dlg.CancelButton, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(GetRegSetting(key, "NameOpt"), QString("2"));
        QCOMPARE(GetRegSetting(key, "EmailServer"), QString("smtp.example.org"));
        QCOMPARE(GetRegSetting(key, "TeamLogo"), logo);
        // Not even the picked logo may reach the main window; until OK it is only previewed in the
        // dialog.
        QVERIFY(main.calls.isEmpty());
        // storeAll() fills the settings alone, so App has a mail server only if OK has run.
        QCOMPARE(App.MailServer, QString());
    }

    void pickedLogoIsStoredAndShown() {
        storeAll();
        const QString other = picture("comets.jpg", Qt::blue);
        ScopedScriptedPrompts p;
        p.answerText(other);
        test::RecordingMainView main;
        OptionsDialog dlg;
        QTest::mouseClick(dlg.PickGifBtn, Qt::LeftButton);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].kind, ScriptedPrompts::Kind::OpenFile);
        // The choice shows in the preview at once, and the setting follows only when OK is
        // clicked.
        QCOMPARE(dlg.PreviewedLogo(), other);
        clickOk(dlg);
        QCOMPARE(GetRegSetting(key, "TeamLogo"), other);
        QCOMPARE(main.calls.last(), "ShowTeamLogo " + other);
    }

    void cancelledPickKeepsLogo() {
        storeAll();
        // No answer is queued, and that counts as cancelling.
        ScopedScriptedPrompts p;  // the file dialog is cancelled
        OptionsDialog dlg;
        QTest::mouseClick(dlg.PickGifBtn, Qt::LeftButton);
        QCOMPARE(dlg.PreviewedLogo(), logo);
        QVERIFY(dlg.ConfigGif->movie());
        // The movie must still play the old file, so a cancelled choice neither clears nor reloads
        // the picture with an empty name.
        QCOMPARE(dlg.ConfigGif->movie()->fileName(), logo);
        // The early way out after a cancelled choice must not leave an entry on the call stack.
        QVERIFY(CallStack.isEmpty());
    }

    void treeRebuiltAndCurrentTeamSelectedAgain() {
        test::TestDatabase db;
        test::Fixture::standard();
        KeyedTreeWidget tree;
        // The view is given a tree so that OK has something to fill; the checks below read both
        // the recorded calls and the tree.
        test::RecordingMainView main(&tree);
        OptionsDialog dlg(nullptr, 2);  // the main window shows team 2
        clickOk(dlg);
        // The order counts: the tabs are set and the team is loaded before its node is chosen, and
        // the logo comes last. Team 2 has the node key "Team2".
        QCOMPARE(main.calls, QStringList({"SetTeamTabs Team2", "LoadTeam 2", "ChooseSelectedNode",
                                          "ShowTeamLogo 0"}));
        QCOMPARE(tree.SelectedKey(), QString("Team2"));
        QCOMPARE(main.teamNodes().size(), 2);
    }

    void changedDatabasePathMustNameADatabase() {
        storeAll();
        ScopedScriptedPrompts p;
        OptionsDialog dlg;
        dlg.show();
        // Neither the folder nor the file is made by this test, so the path cannot be opened as a
        // database.
        const QString notThere = test::TestDir() + "/nowhere/Corvane.db";
        typeInto(dlg.TxtDataFile, notThere);
        clickOk(dlg);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Database File"));
        QVERIFY(p.asked[0].text.contains(notThere));
        QVERIFY(dlg.isVisible());
        // The old path stays stored, so a mistyped name cannot cut the program off from its
        // database at the next start.
        QCOMPARE(GetRegSetting(key, "mdbFile"), QString("/data/Corvane.db"));

        // A file that is no database is refused the same way.
        QFile junk(test::TestDir() + "/notes.db");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("just some text, no tables here");
        // Closed before OK is clicked, so that the text is in the file when the dialog examines
        // it.
        junk.close();
        typeInto(dlg.TxtDataFile, junk.fileName());
        clickOk(dlg);
        // p.asked keeps growing over the whole test: one refusal, then a second, then the notice
        // about the next start.
        QCOMPARE(p.asked.size(), 2);
        QCOMPARE(GetRegSetting(key, "mdbFile"), QString("/data/Corvane.db"));

        // A real database is taken.
        {
            test::TestDatabase db("other.db");
            typeInto(dlg.TxtDataFile, db.path());
            clickOk(dlg);
            // stored, and the coach is told it counts from the next start
            QCOMPARE(p.asked.size(), 3);
            QCOMPARE(p.asked[2].title, QString("Database File"));
            QCOMPARE(p.asked[2].text,
                     "The database file \"" + db.path() +
                         "\" will be used from the next start of Corvane. Until "
                         "then you keep working in the database that is open now.");
            QCOMPARE(p.asked[2].icon, MsgIcon::Information);
            // The third message is information, not a refusal, so the new path is stored all the
            // same.
            QCOMPARE(GetRegSetting(key, "mdbFile"), db.path());
            // OK without a change of file says nothing
            OptionsDialog again;
            // This dialog loads the path just stored. The check and the notice depend on a changed
            // path, so the count stays at 3.
            clickOk(again);
            QCOMPARE(p.asked.size(), 3);
        }
    }

    void nameFormatOutsideRangeKeepsOtherFields() {
        storeAll();
        SetRegSetting(key, "NameOpt", "7");
        OptionsDialog dlg;
        // 7 matches none of the three buttons, so none is checked; the value must not be used as
        // an index without a range check.
        for (QRadioButton* b : dlg.NameOpt) QVERIFY(!b->isChecked());
        QCOMPARE(dlg.txtServer->text(), QString("smtp.example.org"));
        clickOk(dlg);
        // With no button checked OK leaves the stored 7 as it is, rather than writing an index for
        // "none".
        QCOMPARE(GetRegSetting(key, "NameOpt"), QString("7"));
        QCOMPARE(GetRegSetting(key, "EmailServer"), QString("smtp.example.org"));
        QCOMPARE(GetRegSettingProtected(key, "EmailPassword", ""), QString("s3cret"));
    }

    // A damaged key file: the password cannot be protected. The coach is
    // told, nothing is saved, and the dialog stays open with what was typed.
    void unprotectablePasswordKeepsTheDialogOpen() {
        storeAll();
        {
            // The inner block closes the file, so the damaged content is on disk before the dialog
            // reads it.
            QFile keyFile(ProtectionKeyFilePath());
            QVERIFY(keyFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
            keyFile.write("damaged");
        }
        // Kept as raw bytes, because with the damaged key the stored password can no longer be
        // opened for comparison.
        const QVariant sealedBefore = raw("EmailPassword");
        test::RecordingMainView main;
        ScopedScriptedPrompts p;
        OptionsDialog dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        typeInto(dlg.txtServer, "mail.club.org");
        typeInto(dlg.txtEmailPassword, "Kick0ff");
        typeInto(dlg.txtRePassword, "Kick0ff");
        clickOk(dlg);

        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Email Password"));
        QCOMPARE(p.asked[0].text,
                 "The e-mail password could not be protected, so the settings were not "
                 "saved.\rThe key file \"" +
                     ProtectionKeyFilePath() +
                     "\" is damaged. Remove it and click OK again to make a new key.");
        QCOMPARE(p.asked[0].icon, MsgIcon::Critical);
        QVERIFY(dlg.isVisible());
        // Rejected is also the result of a dialog that has not been closed; together with
        // isVisible() it means that OK did not go through.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(dlg.txtServer->text(), QString("mail.club.org"));
        QCOMPARE(dlg.txtEmailPassword->text(), QString("Kick0ff"));
        QCOMPARE(dlg.txtRePassword->text(), QString("Kick0ff"));
        QCOMPARE(GetRegSetting(key, "EmailServer"), QString("smtp.example.org"));
        QCOMPARE(raw("EmailPassword"), sealedBefore);
        // The failure comes before any effect on the program, so the main window has been told
        // nothing.
        QVERIFY(main.calls.isEmpty());

        // With the key file removed, OK makes a new key and saves.
        QVERIFY(QFile::remove(ProtectionKeyFilePath()));
        // The same dialog is used again: what was typed before the failure is what gets saved now.
        // The message count stays at 1.
        clickOk(dlg);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(GetRegSettingProtected(key, "EmailPassword", ""), QString("Kick0ff"));
        QCOMPARE(App.MailPassword, QString("Kick0ff"));
        QCOMPARE(App.MailServer, QString("mail.club.org"));
    }

    // The picture shows the stored logo inside its own label.
    void screenshot() {
        storeAll();
        OptionsDialog dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Exposure alone does not mean the logo has been painted; the short wait lets the event
        // loop deliver the movie's frame.
        QTest::qWait(50);
        const QImage shot = dlg.grab().toImage();
        QVERIFY(shot.save(test::ShotsDir("options") + "optionsdialog.png"));
        const QRect gif(dlg.ConfigGif->mapTo(&dlg, QPoint(0, 0)), dlg.ConfigGif->size());
        const qreal dpr = shot.devicePixelRatio();
        int red = 0;
        // Every second point each way is enough: a picture of 40 by 30 drawn at full size gives
        // about 300 samples, and more than 20 must be red.
        for (int y = gif.top(); y <= gif.bottom(); y += 2)
            for (int x = gif.left(); x <= gif.right(); x += 2) {
                const QColor c = shot.pixelColor(QPointF(x, y).toPoint() * dpr);
                // Wide limits instead of pure red, since JPEG and scaling shift the colours a
                // little.
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
            }
        QVERIFY2(red > 20, qPrintable(QString::number(red)));
        // Nothing of the red logo outside its label: the logo is not drawn
        // over the other controls.
        const QRect server(dlg.txtServer->mapTo(&dlg, QPoint(0, 0)), dlg.txtServer->size());
        // The middle of the server box stands for the other controls. A logo drawn over the whole
        // dialog would colour it red.
        const QColor inServer = shot.pixelColor(server.center() * dpr);
        QVERIFY(!(inServer.red() > 200 && inServer.green() < 60));
    }
};

QTEST_MAIN(TstOptionsDialog)
#include "tst_optionsdialog.moc"
