// The splash window: what it shows, a key press or click before the first
// tick, a failed start-up, and the first run through the real Qt dialogs.
// The windows are kept as PNG files for looking at (test::ShotsDir).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "fakehost.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/settings.h"
#include "foundation/errors.h"
#include "foundation/qtplacement.h"
#include "foundation/qtprompts.h"
#include "foundation/startup/firstrun.h"
#include "foundation/startup/splashwindow.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

namespace {

void shoot(QWidget* w, const QString& name) {
    w->grab().save(test::ShotsDir("startup") + name + ".png");
}

}  // namespace

class TstSplash : public QObject {
    Q_OBJECT
    const QString key = QLatin1String(DefaultSettingsKeyPath);

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        CloseDatabase();
        QFile::remove(SettingsFilePath());
        QFile::remove(ProtectionKeyFilePath());
        QDir(QDir::homePath() + "/Ostrova").removeRecursively();
        SetBaseDrillBookPath(CORVANE_BASEDB_FILE);
    }
    void cleanup() { CloseDatabase(); }

    void showsNameVersionAndMaker() {
        test::FakeHost host;
        SplashWindow splash(host);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QCOMPARE(splash.objectName(), QString("frmSplash"));
        QCOMPARE(splash.lblProductName->text(), QString("Corvane"));
        QCOMPARE(splash.lblVersion->text(), QString("Version 2.1.6"));
        QCOMPARE(splash.lblCompanyProduct->text(), QString("Ostrova"));
        // This system's name, and no title bar: a splash is a picture.
        QCOMPARE(splash.lblPlatform->text(), QString("Linux"));
        QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
        // In the middle of the screen.
        const QRect room = splash.screen()->availableGeometry();
        QVERIFY(room.contains(splash.frameGeometry()));
        QVERIFY(qAbs(splash.frameGeometry().center().x() - room.center().x()) <= 2);
        QVERIFY(!splash.imgLogo->pixmap().isNull());
        QVERIFY(!splash.lblStatus->isVisible());
        QCOMPARE(splash.Timer1->interval(), 1000);
        QVERIFY(splash.Timer1->isActive());
        shoot(&splash, "01-splash");
        splash.Timer1->stop();
    }

    // Before the first tick a key or a click ends the program; nothing is
    // read, asked or created.
    void keyOrClickBeforeFirstTickEnds_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("key press") << 0;
        QTest::newRow("click on the frame") << 1;
        QTest::newRow("the close box") << 2;
    }
    void keyOrClickBeforeFirstTickEnds() {
        QFETCH(int, how);
        ScopedScriptedPrompts p;
        test::FakeHost host;
        SplashWindow splash(host);
        QSignalSpy ended(&splash, &SplashWindow::startupEnded);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        if (how == 0) QTest::keyClick(&splash, Qt::Key_Space);
        if (how == 1) QTest::mouseClick(splash.lblProductName, Qt::LeftButton);
        if (how == 2) splash.close();
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended[0][0].toBool(), false);
        QVERIFY(!splash.isVisible());
        QTest::qWait(1300);  // past the first tick
        QVERIFY(p.asked.isEmpty());
        QVERIFY(host.calls.isEmpty());
        QVERIFY(!QFile::exists(SettingsFilePath()));
        QCOMPARE(ended.size(), 1);
    }

    // A failed run: one error box, the window stays with a message, its
    // timer off; a key then closes it and unloads the unshown main window.
    void failedRunKeepsWindowWithMessage() {
        const QString path = test::TestDir() + "/failing.db";
        QFile::remove(path);
        CreateDatabase(path, "maker");
        CloseDatabase("maker");
        CreateRegKey(key);
        SetRegSetting(key, "mdbFile", path);
        ScopedScriptedPrompts p;
        test::FakeHost host;
        // a step after the main window is loaded fails (a setting that is not
        // a number no longer does: it reads as its default)
        host.onSetTeamTabs = [] { CV_RAISE(Err::DatabaseError, "The tree could not be filled"); };
        SplashWindow splash(host);
        QSignalSpy ended(&splash, &SplashWindow::startupEnded);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QTRY_VERIFY_WITH_TIMEOUT(splash.lblStatus->isVisible(), 3000);
        QCOMPARE(splash.lblStatus->text(), SplashWindow::FailedText());
        QVERIFY(!splash.Timer1->isActive());
        QTest::qWait(1300);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Error"));
        QCOMPARE(host.calls.count("ConfigureMainStatus"), 1);
        QVERIFY(splash.isVisible());
        shoot(&splash, "09-splash-failed");
        QCOMPARE(ended.size(), 0);

        QTest::keyClick(&splash, Qt::Key_Escape);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended[0][0].toBool(), false);
        QCOMPARE(host.calls.last(), QString("UnloadMainForm"));
        QVERIFY(!DbConnection().isOpen());
        QFile::remove(path);
    }

    // The first run through the real dialogs: each is looked at and answered
    // as a coach would (Yes, the default folder, Yes to e-mail and its three
    // answers); the splash window then closes with the main window shown.
    void firstRunThroughRealDialogs() {
        QtPrompts dialogs;
        Prompts* before = &prompts();
        setPrompts(&dialogs);
        test::FakeHost host;
        SplashWindow splash(host);
        QSignalSpy ended(&splash, &SplashWindow::startupEnded);

        QStringList seen;
        bool passwordHidden = false;
        QString defaultFolder;
        const QStringList answers{"smtp.club.org", "coach", "s3cret pass"};
        int textAnswers = 0;
        QStringList cutTitles;
        QTimer driver;
        connect(&driver, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            // Marked rather than remembered by address: one dialog can take
            // the place in memory of the one before it.
            if (!w || w->property("cvAnswered").toBool() || !w->isVisible()) return;
            w->setProperty("cvAnswered", true);
            seen << w->windowTitle();
            shoot(w, QString("%1-%2")
                         .arg(seen.size() + 1, 2, 10, QChar('0'))
                         .arg(w->windowTitle().replace(' ', '-')));
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                box->button(QMessageBox::Yes)->click();
            } else if (auto* in = qobject_cast<QInputDialog*>(w)) {
                // Wide enough that the title bar shows the whole title.
                if (in->width() < TitleWidth(in)) cutTitles << in->windowTitle();
                if (in->windowTitle() == "Data Path") {
                    defaultFolder = in->textValue();
                } else {
                    if (textAnswers == 2)
                        passwordHidden = in->textEchoMode() == QLineEdit::Password;
                    in->setTextValue(answers.value(textAnswers++));
                }
                in->accept();
            }
        });
        driver.start(50);
        splash.show();
        QVERIFY(ended.wait(20000));
        driver.stop();
        setPrompts(before);

        QCOMPARE(seen, (QStringList{"New Install", "Data Path", "E-Mail Configuration",
                                    "E-mail Configuration", "E-mail Configuration",
                                    "E-mail Configuration"}));
        QCOMPARE(cutTitles, QStringList());
        QCOMPARE(defaultFolder, QDir::homePath() + "/Ostrova/Data");
        QVERIFY(passwordHidden);
        QCOMPARE(ended[0][0].toBool(), true);
        QVERIFY(host.calls.contains("ShowMainForm"));
        QCOMPARE(GetRegSetting(key, "mdbFile"), QDir::homePath() + "/Ostrova/Data/Corvane.db");
        QCOMPARE(GetRegSettingProtected(key, "EmailPassword", "0"), QString("s3cret pass"));
    }
};

QTEST_MAIN(TstSplash)
#include "tst_splash.moc"
