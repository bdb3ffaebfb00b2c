// The program's own start: the start-up sequence with the real main window
// and new-team wizard, from a machine that has never run Corvane to the main
// window showing the coach's first team, and back again on the next start.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include "foundation/database/dataaccess.h"
#include "foundation/database/settings.h"
#include "foundation/startup/firstrun.h"
#include "foundation/startup/startup.h"
#include "mainwindow/keyedtreewidget.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/qtstartuphost.h"
#include "scriptedprompts.h"
#include "teams/newteamwizard.h"
#include "teams/teampageswidget.h"
#include "testenv.h"

using namespace corvane;

namespace {

// Fills each page of the wizard as a coach would and presses Finish.
void completeWizard(NewTeamWizard& w) {
    // The wizard must be on its first page here: the fields of all the pages hang on this one
    // widget, so each group is filled in just before the Next click that leaves its page. The
    // values are checked again by firstRunThenNextStart, so a change here must be made there too.
    TeamPagesWidget* p = w.pages;
    p->TxtLeague->setText("County League");
    p->txtTeamName->setText("Hawks");
    p->txtClubName->setText("Riverside SC");
    QTest::mouseClick(w.NextBtn, Qt::LeftButton);
    p->txtSeason->setText("Fall 2026");
    p->txtAge->setEditText("U10");
    // The click lands 8 pixels in from the left edge, on the round indicator. A radio button
    // reacts only on its indicator and label, so a click in the middle of a widely stretched one
    // could miss.
    QTest::mouseClick(p->optSex[0], Qt::LeftButton, {}, QPoint(8, p->optSex[0]->height() / 2));
    p->txtPeriods->setEditText("4");
    p->txtNoPlayers->setEditText("8");
    p->txtMinQtrReq->setEditText("2");
    p->txtMinutes->setEditText("12");
    QTest::mouseClick(w.NextBtn, Qt::LeftButton);
    // This page is left as it stands; the second Next in a row passes over it.
    QTest::mouseClick(w.NextBtn, Qt::LeftButton);
    p->txtCoach[1]->setText("Pat Coach");
    p->txtCoachPhone[1]->setText("555-0101");
    QTest::mouseClick(w.NextBtn, Qt::LeftButton);
    QTest::mouseClick(w.NextBtn, Qt::LeftButton);
    QTest::mouseClick(w.OKButton, Qt::LeftButton);
}

}  // namespace

// Both cases run the real start-up against real files under the home folder. The first leaves its
// settings and database behind, and the second clears them away before it begins, so neither
// relies on the other having passed.
class TstProgramStart : public QObject {
    Q_OBJECT
    const QString key = QLatin1String(DefaultSettingsKeyPath);
    QString dataFolder;

private slots:
    void initTestCase() {
        test::InitTestEnvironment();
        // Read here, not in the member's initialiser, so that the home folder is asked for after
        // InitTestEnvironment has run.
        dataFolder = QDir::homePath() + "/Ostrova/Data";
        SetBaseDrillBookPath(CORVANE_BASEDB_FILE);
    }

    void firstRunThenNextStart() {
        // The first start: Yes, the default folder, No to e-mail, then the wizard.
        {
            ScopedScriptedPrompts p;
            p.answer(MsgAnswer::Yes).answerText(dataFolder).answer(MsgAnswer::No);
            bool wizardSeen = false;
            // Timer1_Timer does not return while the modal wizard is open, so the wizard has to be
            // filled in from a timer that fires inside its event loop.
            QTimer driver;
            connect(&driver, &QTimer::timeout, [&] {
                auto* w = qobject_cast<NewTeamWizard*>(QApplication::activeModalWidget());
                if (!w || w->property("cvDriven").toBool()) return;
                // Set before the wizard is driven, so a later 20 ms tick that finds the same
                // wizard still open leaves it alone.
                w->setProperty("cvDriven", true);
                wizardSeen = true;
                QCOMPARE(w->lblTeamNo->text(), QString("1"));
                completeWizard(*w);
                if (w->isVisible()) w->reject();  // a failed check: fail, never hang
            });
            driver.start(20);
            MainStartupHost host;
            StartupSequence seq(host);
            QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);
            driver.stop();
            // Shows that the start really went through the wizard and did not reach Started
            // without it.
            QVERIFY(wizardSeen);
            QVERIFY2(p.unanswered() == 0 && p.pending() == 0, qPrintable(p.lastText()));
            QCOMPARE(p.asked.size(), 3);

            QVERIFY(App.FirstRunFlag);
            QCOMPARE(GetRegSetting(key, "mdbFile"), dataFolder + "/Corvane.db");
            QCOMPARE(App.DataFolder, dataFolder);
            QSqlQuery q = Exec("SELECT COUNT(*) FROM DrillBook WHERE DrillID < 1000");
            QVERIFY(q.next() && q.value(0).toInt() >= 20);

            // The main window shows the new team, loaded and selected.
            QVERIFY(MainWindow::exists());
            MainWindow* f = MainWindow::instance();
            QVERIFY(f->isVisible());
            QCOMPARE(f->SelectedNodeKey(), QString("Team1"));
            // Put together from what completeWizard entered: team "Hawks", age "U10", "B" from
            // optSex[0] and season "Fall 2026".
            QCOMPARE(f->NodeText("Team1"), QString("Hawks (U10B-Fall 2026)"));
            QCOMPARE(f->selection().TeamNo, qint16(1));
            QCOMPARE(f->selection().Team.Periods, qint16(4));
            QCOMPARE(f->selection().Team.NumberOfPlayers, qint16(8));
            QCOMPARE(GetRegSetting(key, "TeamTabNo"), QString("1"));
            f->close();
            // The window goes away only after close() has returned, so events are processed until
            // it has; the database is closed after that, when no window is left to use it.
            QTRY_VERIFY(!MainWindow::exists());
            CloseDatabase();
        }
        // The next start opens the same database and team without a question.
        test::ResetState();
        {
            ScopedScriptedPrompts p;
            MainStartupHost host;
            StartupSequence seq(host);
            QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Started);
            QVERIFY2(p.asked.isEmpty(), qPrintable(p.lastText()));
            QVERIFY(!App.FirstRunFlag);
            QCOMPARE(MainWindow::instance()->SelectedNodeKey(), QString("Team1"));
            MainWindow::instance()->close();
            QTRY_VERIFY(!MainWindow::exists());
            CloseDatabase();
        }
    }

    void cancelledWizardRemovesTheNewDatabase() {
        test::ResetState();
        // With the settings or the folder of an earlier case still there, this would not be a
        // first run and the wizard might not open.
        QFile::remove(SettingsFilePath());
        QDir(QDir::homePath() + "/Ostrova").removeRecursively();
        ScopedScriptedPrompts p;
        // Yes, the folder, No to e-mail; then Yes to "Confirm Cancel".
        p.answer(MsgAnswer::Yes)
            .answerText(dataFolder)
            .answer(MsgAnswer::No)
            .answer(MsgAnswer::Yes);
        QTimer driver;
        connect(&driver, &QTimer::timeout, [&] {
            auto* w = qobject_cast<NewTeamWizard*>(QApplication::activeModalWidget());
            if (!w || w->property("cvDriven").toBool()) return;
            w->setProperty("cvDriven", true);
            // Closing the window, unlike Finish, raises the "Confirm Cancel" question, which takes
            // the fourth scripted answer.
            w->close();
        });
        driver.start(20);
        MainStartupHost host;
        StartupSequence seq(host);
        QCOMPARE(seq.Timer1_Timer(), StartupOutcome::Ended);
        driver.stop();
        QVERIFY(App.WizardCancelled);
        QVERIFY(!QFile::exists(dataFolder + "/Corvane.db"));
        QTRY_VERIFY(!MainWindow::exists());
        // Checked as well as the missing file, because on Linux a file can be deleted while a
        // connection still holds it open.
        QVERIFY(!DbConnection().isOpen());
    }
};

QTEST_MAIN(TstProgramStart)
#include "tst_programstart.moc"
