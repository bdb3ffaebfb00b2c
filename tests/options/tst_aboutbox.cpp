/*
 * Drives the About box through its real widgets and checks its captions, its web picture, the
 * System Info window and the drawn result. Addresses meant for the browser go to a catcher object
 * registered as the handler for http and https, so a click can be checked by the list it leaves
 * behind. init() empties that list, deletes the settings file and restores PATH before each test.
 * A test that needs a setting must therefore store it itself, and does so before it builds the
 * box.
 */
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include "foundation/database/settings.h"
#include "foundation/state.h"
#include "foundation/trace.h"
#include "foundation/update/updatesettings.h"
#include "foundation/weblinks.h"
#include "mainwindow/aboutbox.h"
#include "mainwindow/systeminfowindow.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

// Takes the addresses that would go to the browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Addresses in the order they came. Tests compare the whole list, so a second, unwanted call
    // fails them too.
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this by the text "open" given to setUrlHandler, so it must stay a
    // slot taking one QUrl. Renaming it breaks nothing at compile time.
    void open(const QUrl& url) { opened << url; }
};

class TstAboutBox : public QObject {
    Q_OBJECT
    const QString key = QLatin1String(DefaultSettingsKeyPath);
    // Registered by pointer, so it must outlive the registration; cleanupTestCase() ends that
    // before the test object goes.
    UrlCatcher catcher;
    // PATH as it was at the start. init() puts it back because sysInfoShowsItsOwnWindow() replaces
    // it.
    QByteArray path;

private slots:
    void initTestCase() {
        test::InitTestEnvironment();
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        QDesktopServices::setUrlHandler("http", &catcher, "open");
        path = qgetenv("PATH");
    }
    void cleanupTestCase() {
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
    }
    void init() {
        test::ResetState();
        catcher.opened.clear();
        // The file goes first and the key is created after it, so that nothing stored by an
        // earlier test is read again.
        QFile::remove(SettingsFilePath());
        CreateRegKey(key);
        qputenv("PATH", path);
    }

    void showsVersionInformation() {
        AboutBox box;
        QCOMPARE(box.windowTitle(), QString("About Corvane"));
        QCOMPARE(box.lblVersion->text(), QString("Version 2.1.6"));
        QCOMPARE(box.lblTitle->text(), QString("Corvane"));
        QCOMPARE(box.lblCompanyName->text(), QString("Ostrova"));
        QVERIFY(box.lblDescription->text().startsWith("Coaches helper - Track playing time"));
        QVERIFY(box.lblAuthor->text().startsWith("Author: "));
        QCOMPARE(box.websiteCaption->text(), QString("Website"));
        QCOMPARE(box.cmdSysInfo->text(), QString("&System Info..."));
        QCOMPARE(box.WebImage->toolTip(), QString("www.ostrova.com"));
        QCOMPARE(box.WebImage->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(box.cmdOK->isDefault());
    }

    void webPictureOpensMakersSite() {
        SetRegSetting(key, SettingName::MakerWebSite, "https://coach.example.net/corvane?x=1");
        AboutBox box;
        box.show();
        // The tooltip has the host alone, while the click below must hand over the path and the
        // query as well.
        QCOMPARE(box.WebImage->toolTip(), QString("coach.example.net"));
        QTest::mouseClick(box.WebImage, Qt::LeftButton);
        QCOMPARE(catcher.opened, QList<QUrl>({QUrl("https://coach.example.net/corvane?x=1")}));
        QVERIFY(box.isVisible());
    }

    void openInBrowserPassesAddressUnchanged() {
        // An empty result means the address was passed on; there is no error text to show.
        QCOMPARE(OpenInBrowser(nullptr, "http://www.example.org/team/hawks"), QString());
        QCOMPARE(catcher.opened, QList<QUrl>({QUrl("http://www.example.org/team/hawks")}));
    }

    // With no browser that can be started, the web picture says so and the
    // box stays open; the address is not called invalid.
    void webPictureWithoutBrowser() {
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QSKIP("only the offscreen platform has no browser to start");
        SetRegSetting(key, SettingName::MakerWebSite, "https://coach.example.net/corvane");
        // Without a handler openUrl falls through to the platform, which cannot start a browser
        // here.
        QDesktopServices::unsetUrlHandler("https");
        ScopedScriptedPrompts p;
        AboutBox box;
        box.show();
        // Must stand before the click that causes the warning. It also fails the test if the
        // warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("openUrl"));
        QTest::mouseClick(box.WebImage, Qt::LeftButton);
        // Put back before the first comparison: a failed QCOMPARE leaves the function at once, and
        // the later tests would then run without the catcher.
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Browser Not Found"));
        QCOMPARE(p.asked[0].text, QString("Could not find associated Browser\rNo web browser "
                                          "could be started to open "
                                          "https://coach.example.net/corvane."));
        QCOMPARE(p.asked[0].icon, MsgIcon::Warning);
        QVERIFY(box.isVisible());
        QVERIFY(catcher.opened.isEmpty());
    }

    void okAndEscapeClose() {
        AboutBox box;
        box.show();
        QTest::mouseClick(box.cmdOK, Qt::LeftButton);
        QVERIFY(!box.isVisible());
        AboutBox again;
        again.show();
        QTest::keyClick(&again, Qt::Key_Escape);
        QVERIFY(!again.isVisible());
    }

    // System Info opens the program's own window, with no outside tool on
    // the PATH: the system, Qt, the screens, the locale, the database with
    // its size and the free space beside it, the settings file and the log.
    void sysInfoShowsItsOwnWindow() {
        // Programs started by bare name are looked up on PATH, so the window has to gather its
        // facts without them.
        qputenv("PATH", QFile::encodeName(test::TestDir() + "/empty-path"));
        test::TestDatabase db;
        App.DataFolder = QFileInfo(db.path()).absolutePath();
        // Writes to the log first, so that there is a log file whose size can be shown; the check
        // below expects an opening bracket after its path.
        LogMessage("a line for the log");
        ScopedScriptedPrompts p;
        AboutBox box;
        box.show();
        QString text;
        // Stays -1 unless exactly one "Screens" heading is found. No screen count equals -1, so a
        // missing heading fails the comparison below.
        int screenRows = -1;
        // Queued before the click, because the click does not return until the modal window is
        // closed. The timer fires inside that window's event loop, reads what is needed and closes
        // it.
        QTimer::singleShot(0, this, [&] {
            SystemInfoWindow* w = nullptr;
            QTRY_VERIFY((w = box.findChild<SystemInfoWindow*>()) && w->isVisible());
            QVERIFY(w->isModal());
            QCOMPARE(w->windowTitle(), QString("System Information"));
            // Copied out while the window is open; the comparisons run after it has been closed.
            text = w->text();
            const QList<QTreeWidgetItem*> heads =
                w->tvwInfo->findItems("Screens", Qt::MatchExactly, 0);
            if (heads.size() == 1) screenRows = heads[0]->childCount();
            QVERIFY(w->grab().save(test::ShotsDir("options") + "system-info.png"));
            QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        });
        QTest::mouseClick(box.cmdSysInfo, Qt::LeftButton);
        QCOMPARE(p.asked.size(), 0);  // no "Unavailable" message any more
        QVERIFY2(text.contains("  Qt version: " + QString(qVersion())), qPrintable(text));
        QVERIFY(text.contains("  System: " + QSysInfo::prettyProductName() + "\n"));
        QVERIFY(text.contains("  Kernel: " + QSysInfo::kernelType() + " " +
                              QSysInfo::kernelVersion() + "\n"));
        QVERIFY(text.contains("  Locale: " + QLocale::system().name()));
        QCOMPARE(screenRows, QGuiApplication::screens().size());
        // Must use the same format as the window: one decimal and units of 1024 bytes, so 20480
        // bytes come out as 20.0 of the second unit in an English locale.
        const QString dbSize = QLocale::system().formattedDataSize(
            QFileInfo(db.path()).size(), 1, QLocale::DataSizeTraditionalFormat);
        QVERIFY2(text.contains("  Database: " + db.path() + " (" + dbSize + ")\n"),
                 qPrintable(text));
        // Free space can change between the two readings, so only the shape is checked: an amount,
        // a total and a path that begins with a slash.
        QVERIFY(text.contains(QRegularExpression("  Free disk space: \\S.* of \\S.* on /")));
        QVERIFY(text.contains("  Settings file: " + SettingsFilePath()));
        QVERIFY(text.contains("  Error log: " + ErrorLogFile() + " ("));
        App.DataFolder.clear();
    }

    // The picture shows the ball, the web picture and every caption whole:
    // each region carries ink, and no caption is cut short.
    void screenshot() {
        AboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QImage shot = box.grab().toImage();
        QVERIFY(shot.save(test::ShotsDir("options") + "aboutbox.png"));
        const QColor background = box.palette().color(QPalette::Window);
        // The image is in device pixels, widget positions are not. At a ratio of 2 the point (10,
        // 5) is read at (20, 10).
        const qreal dpr = shot.devicePixelRatio();
        // The share of a widget's pixels that differ from the window's colour.
        auto ink = [&](QWidget* w) {
            // Widget coordinates start at the widget's own corner, so they are moved to the box's
            // before the picture is read.
            const QRect r(w->mapTo(&box, QPoint(0, 0)), w->size());
            int inked = 0, all = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x, ++all)
                    if (shot.pixelColor(QPoint(x, y) * dpr) != background) ++inked;
            // A widget without area gives 0.0 instead of a division by zero, and so fails either
            // limit below.
            return all ? double(inked) / all : 0.0;
        };
        // A picture fills much of its area, a caption is thin strokes. Of 5000 pixels a picture
        // needs more than 1000 inked, a caption only more than 50.
        QVERIFY2(ink(box.AboutGif) > 0.2, "the ball is not drawn");
        QVERIFY2(ink(box.WebImage) > 0.2, "the web picture is not drawn");
        for (QLabel* caption :
             {box.lblTitle, box.lblVersion, box.lblCompanyName, box.websiteCaption}) {
            QVERIFY2(ink(caption) > 0.01, qPrintable(caption->objectName()));
            // The size hint is the room the whole text wants; a narrower label would cut it.
            QVERIFY2(caption->width() >= caption->sizeHint().width(),
                     qPrintable(caption->objectName()));
        }
        QVERIFY(box.cmdOK->isVisible() && box.cmdOK->width() >= box.cmdOK->sizeHint().width());
    }
};

QTEST_MAIN(TstAboutBox)
#include "tst_aboutbox.moc"
