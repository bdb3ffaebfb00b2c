// The new-team wizard driven through its window, by mouse and by keyboard
// alone: its pages and their checks, the age presets, Finish, Cancel and the
// close box, on a first run and from the editor.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTabBar>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include "fixture.h"
#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "mainwindow/keyedtreewidget.h"
#include "recordingmainview.h"
#include "scriptedprompts.h"
#include "teams/newteamwizard.h"
#include "teams/teampageswidget.h"
#include "testenv.h"

using namespace corvane;

namespace {

// Reads one column of the Teams row with this number straight from the database, so a check made
// with it sees what was saved and not what the wizard's boxes still hold.
QVariant field(int teamNo, const QString& column) {
    return GetDBValue("Teams", {{"TeamNo", teamNo}}, column);
}

int teamRows() {
    QSqlQuery q = Exec("SELECT count(*) FROM Teams");
    // A query stands before its first row until next() is called. A count gives exactly one row,
    // even for an empty table, so the step needs no check of its own.
    q.next();
    return q.value(0).toInt();
}

// Renders the widget as it looks now and writes a PNG into the folder for the teams tests. The
// result of save() is not looked at, so a picture that can't be written does not fail a test.
void shot(QWidget* w, const QString& name) {
    w->grab().save(test::ShotsDir("teams") + name + ".png");
}

// Handles waiting events first, so that a focus change still in the queue counts. Focus in a
// direct child of w also passes, because a compound control may hand the focus to an inner editor.
// Deeper descendants do not count.
bool focused(QWidget* w) {
    QCoreApplication::processEvents();
    QWidget* f = QApplication::focusWidget();
    return f == w || (f && f->parentWidget() == w);
}

// Sends the key to whatever holds the focus, as a real keyboard would, so a test must bring the
// focus to the right control beforehand. A failed QVERIFY here leaves this helper alone; the
// calling test runs on with the failure recorded.
void key(Qt::Key k) {
    QWidget* f = QApplication::focusWidget();
    QVERIFY(f);
    QTest::keyClick(f, k);
    QCoreApplication::processEvents();
    // The second round lets work that was queued during the first one run before the caller looks
    // at the page or the focus.
    QCoreApplication::processEvents();
}

// Sends each character as text with no key code, so letters such as ë and ú need no key of their
// own. The focus is looked up again for every character: if it moves in the middle of a text, the
// rest goes to the new control.
void type(const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(0), QString(c),
                            Qt::NoModifier);
}

// Presses Tab until the focus reaches w.
bool tabTo(QWidget* w) {
    // The focus is checked before each press, so a control that already has it gets no Tab. The
    // limit of 40 presses ends the search when w can't be reached, and the last check then returns
    // false.
    for (int i = 0; i < 40 && !focused(w); ++i) key(Qt::Key_Tab);
    return focused(w);
}

// Clicks 8 pixels from the left edge at half height, where the indicator is drawn. Check boxes and
// radio buttons react on their indicator and text, and the middle of a wide one can lie beyond
// both.
void tick(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// Fills the page shown with what its check needs, through the controls.
void fillPage(NewTeamWizard& w) {
    TeamPagesWidget* p = w.pages;
    // Works on the page that is showing, so callers fill and then press Next, page by page. Pages
    // 2, 4 and 5 have no case and are left with what the wizard proposes.
    switch (w.WizPage) {
        case 0:
            p->TxtLeague->setText("County League");
            p->txtTeamName->setText("Hawks");
            p->txtClubName->setText("Riverside SC");
            break;
        case 1:
            p->txtSeason->setText("Fall 2026");
            // Set as text, which is not a choice from the list, so the boxes below get their own
            // values here and do not lean on the age presets.
            p->txtAge->setEditText("U10");
            // The third option; everyPageByMouse finds it saved as the code C, and the tree
            // captions show it as U10C.
            tick(p->optSex[2]);
            p->txtPeriods->setEditText("4");
            p->txtNoPlayers->setEditText("11");
            p->txtMinQtrReq->setEditText("2");
            p->txtMinutes->setEditText("15");
            break;
        case 3:
            // Index 1 is the head coach, whose phone the page's check asks for. The assistants at
            // 2 and 3 stay empty, which the check accepts.
            p->txtCoach[1]->setText("Pat Coach");
            p->txtCoachPhone[1]->setText("555-0101");
            break;
        default:
            break;
    }
}

}  // namespace

// Qt Test runs each private slot as a test, once for each row of the slot with the same name plus
// _data, and calls init and cleanup around every such row. No test therefore sees teams saved by
// another.
class TstNewTeamWizard : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    // What the wizard proposes follows from the day: the tests fix it.
    static inline const QDate kToday{2031, 5, 20};
    // Optional so that the fixed day can begin in init and end in cleanup, once per test, and not
    // last as long as the test object.
    std::optional<ScopedToday> today;

    // Shows the wizard without RunNewTeamWizard, so it is not modal and the test goes on at once.
    // The team number in the label is set by hand and reserves nothing: keyboardOnly opens with 4
    // and saves team 1.
    static std::unique_ptr<NewTeamWizard> open(const QString& teamNo = "1") {
        auto w = std::make_unique<NewTeamWizard>();
        w->lblTeamNo->setText(teamNo);
        w->show();
        QApplication::setActiveWindow(w.get());
        // The focus checks and typed keys need an active window. A window that does not become
        // active gives a warning here, and the tests that depend on it fail at their own checks.
        if (!QTest::qWaitForWindowActive(w.get())) qWarning("wizard not active");
        return w;
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        // A fixed locale keeps texts that follow the default locale the same on every machine,
        // whatever its regional settings are.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        db = std::make_unique<test::TestDatabase>();
        today.emplace(kToday);
    }
    // Undoes init in reverse order. The wizards are locals of the tests, so they are already gone
    // when the database is dropped.
    void cleanup() {
        today.reset();
        db.reset();
    }

    // A check names a box by its object name; numbered boxes of every kind
    // are found, and the sex frame gives its first option.
    void fieldByName_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("found");
        for (const char* name :
             {"txtSeason", "chk0", "txtPracS0", "txtPracE4", "optSex1", "CptOpt0", "optTimeTrack1",
              "txtCoach1", "txtCoachPhone3", "txtEmail2", "txtPts0", "txtPts2"})
            QTest::newRow(name) << QString(name) << QString(name);
        // The frame is not a box to type in, so its name stands for the group and leads to the
        // first option.
        QTest::newRow("frmSex") << "frmSex"
                                << "optSex0";
        // A name that matches nothing must give a null pointer, which the test turns into an empty
        // name before it compares.
        QTest::newRow("none") << "txtNothing1" << QString();
    }
    void fieldByName() {
        QFETCH(QString, control);
        QFETCH(QString, found);
        auto w = open();
        QWidget* box = w->pages->field(control);
        QCOMPARE(box ? box->objectName() : QString(), found);
    }

    void opensOnTheFirstPage() {
        auto w = open();
        QCOMPARE(w->windowTitle(), QString("New Team Wizard"));
        // QCOMPARE wants the same type on both sides, hence the cast to the type of WizPage.
        QCOMPARE(w->WizPage, qint16(0));
        QCOMPARE(w->WizLbl->text(), QString("General Information"));
        QVERIFY(w->WizText->toPlainText().startsWith(
            "Fill in the information about the team in general.\n\nLeague:\n(REQUIRED)"));
        QVERIFY(!w->BackBtn->isEnabled());
        QVERIFY(w->NextBtn->isVisible());
        QVERIFY(!w->OKButton->isVisible() && !w->OKButton->isEnabled());
        QVERIFY(!w->lblTeamNo->isVisible());
        // The proposed start is a week after the fixed day: 20 May 2031 plus 7 days is 27 May.
        QCOMPARE(w->pages->dpStartDate->date(), QDate(2031, 5, 27));
        // The three point boxes are read as one string: 2, 1 and 0 give 210. The first is for a
        // win and the second for a tie.
        QCOMPARE(
            w->pages->txtPts[0]->text() + w->pages->txtPts[1]->text() + w->pages->txtPts[2]->text(),
            QString("210"));
        QVERIFY(w->pages->CptOpt[0]->isChecked());
        QVERIFY(w->pages->optTimeTrack[0]->isChecked());
        QVERIFY(!w->pages->optTimeTrack[1]->isEnabled());
        // No sex is proposed, which is why the session page has a check for it and fillPage must
        // tick one.
        QVERIFY(!w->pages->optSex[0]->isChecked() && !w->pages->optSex[2]->isChecked());
        QVERIFY(w->bannerMovie->isValid());
        QVERIFY(w->bannerMovie->frameCount() > 1);
        QCOMPARE(w->bannerMovie->state(), QMovie::Running);
    }

    void everyPageByMouse() {
        ScopedScriptedPrompts p;
        auto w = open("1");
        const QStringList titles{"General Information",  "Session Information",
                                 "Tracking Information", "Coaches information",
                                 "Training Information", "Reporting Information"};
        // Each round checks the page reached by the previous click before filling it. Six pages
        // need five clicks on Next, so the last round does not click.
        for (int page = 0; page < 6; ++page) {
            QCOMPARE(w->WizPage, qint16(page));
            QCOMPARE(w->WizLbl->text(), titles[page]);
            QVERIFY(w->pages->TeamConfigView[page]->isVisible());
            fillPage(*w);
            shot(w.get(), QString("wizard-page%1").arg(page));
            if (page < 5) QTest::mouseClick(w->NextBtn, Qt::LeftButton);
        }
        QVERIFY(!w->NextBtn->isVisible());
        QVERIFY(w->OKButton->isVisible() && w->OKButton->isEnabled());
        // Going back from the last page must swap the buttons again: Finish hides and Next
        // returns, so the wizard can't be finished from page 4.
        QTest::mouseClick(w->BackBtn, Qt::LeftButton);
        QCOMPARE(w->WizPage, qint16(4));
        QVERIFY(!w->OKButton->isVisible() && w->NextBtn->isVisible());
        QTest::mouseClick(w->NextBtn, Qt::LeftButton);
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QVERIFY2(p.asked.isEmpty(), qPrintable(p.lastText()));
        QVERIFY(!w->isVisible());
        QCOMPARE(field(1, "TeamName").toString(), QString("Hawks"));
        QCOMPARE(field(1, "Sex").toString(), QString("C"));
        // The page with the points was not touched, so these are the proposed 2, 1 and 0 joined by
        // semicolons.
        QCOMPARE(field(1, "PointValue").toString(), QString("2;1;0"));
        // Five entries, one for each day from Monday to Friday. A day that is not ticked is saved
        // as 0,0, without its times.
        QCOMPARE(field(1, "TeamPracticeSchedule").toString(), QString("0,0;0,0;0,0;0,0;0,0"));
        QCOMPARE(field(1, "NumberOfGames").toInt(), 0);
        QCOMPARE(field(1, "Visible").toBool(), true);
    }

    // The words the coach reads, spelled right: the help beside each page
    // and the tabs of the coaches' page.
    void textsSpelledRight_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("wrong");
        QTest::newRow("team name") << 0 << "The name your team is known by in the association"
                                   << "is know by";
        QTest::newRow("club name") << 0 << "could be a sponsor's name"
                                   << "sponser";
        // The help text changes with the page, so this row makes the test fill and pass pages 0 to
        // 2 before it reads the text.
        QTest::newRow("assistants") << 3 << "If you supply any assistant coaches' names,"
                                    << "assistance coaches";
    }
    void textsSpelledRight() {
        QFETCH(int, page);
        QFETCH(QString, right);
        QFETCH(QString, wrong);
        auto w = open("1");
        for (int p = 0; p < page; ++p) {
            fillPage(*w);
            QTest::mouseClick(w->NextBtn, Qt::LeftButton);
        }
        QCOMPARE(w->WizPage, qint16(page));
        QVERIFY2(w->WizText->toPlainText().contains(right), qPrintable(w->WizText->toPlainText()));
        // The wrong fragment must differ from the right words as a substring too: \"is know by\"
        // does not occur inside \"is known by\", so the two checks can't disturb each other.
        QVERIFY(!w->WizText->toPlainText().contains(wrong));
        QCOMPARE(w->pages->CoachTab->tabText(1), QString("Assist. Coach"));
        QCOMPARE(w->pages->CoachTab->tabText(2), QString("Assist. Coach"));
        if (page == 3) shot(w.get(), "wizard-coaches-spelled");
    }

    // Each row names a page, the box to empty there and the exact first message. The wording is
    // not uniform, as the sex row has no colon and a capital in Data, so the texts are compared
    // whole.
    void nextChecksThePage_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("message");
        QTest::newRow("league") << 0 << "TxtLeague"
                                << "Critical data for League: is missing.";
        QTest::newRow("team name") << 0 << "txtTeamName"
                                   << "Critical data for Team Name: is missing.";
        QTest::newRow("season") << 1 << "txtSeason"
                                << "Critical data for Season/Session: is missing.";
        QTest::newRow("sex") << 1 << "frmSex"
                             << "Critical Data for Sex is missing.";
        QTest::newRow("min periods") << 1 << "txtMinQtrReq"
                                     << "Critical data for Min Periods Req.: is missing.";
        QTest::newRow("head coach phone") << 3 << "txtCoachPhone1"
                                          << "Critical data is missing for: Phone:";
    }
    void nextChecksThePage() {
        QFETCH(int, page);
        QFETCH(QString, control);
        QFETCH(QString, message);
        ScopedScriptedPrompts p;
        auto w = open();
        // Each pass turns one page, because fillPage supplies what the check of that page asks
        // for. A new required box must be added to fillPage as well, or this loop stays on the
        // page.
        while (w->WizPage < page) {
            fillPage(*w);
            QTest::mouseClick(w->NextBtn, Qt::LeftButton);
        }
        fillPage(*w);
        if (control == "frmSex") {
            // No sex chosen: the frame shows none and the record has no code.
            TeamRecord r = w->pages->record();
            // A click can't untick a radio button, so the sex is cleared in a copy of the page's
            // record, which is then put back into the controls.
            r.sex.clear();
            w->pages->setRecord(r);
        } else if (auto* e = w->findChild<QLineEdit*>(control)) {
            // The search is by type and name together. A combo box such as txtMinQtrReq is not
            // found as a line edit and falls through to the last branch.
            e->clear();
        } else {
            w->findChild<QComboBox*>(control)->setEditText("");
        }
        // Shows that turning and filling the pages raised no message, so the two counted below
        // both come from the next click.
        QVERIFY(p.asked.isEmpty());
        QTest::mouseClick(w->NextBtn, Qt::LeftButton);
        QCOMPARE(w->WizPage, qint16(page));
        // Next reports a missing value twice: first the box, then the whole section. Leaving a
        // page with Enter or Tab gives one message, as crossingWithAnEmptyBox checks.
        QCOMPARE(p.asked.size(), 2);
        QCOMPARE(p.asked[0].title, QString("Missing Data"));
        QCOMPARE(p.asked[0].text, message);
        QCOMPARE(p.asked[0].icon, MsgIcon::Critical);
        QCOMPARE(p.asked[1].title, QString("Missing Data"));
        QCOMPARE(p.asked[1].text, "Some required fields in the " + w->WizLbl->text() +
                                      " section has not been completed.\rCheck the information "
                                      "to the left and fill in the missing data.\rYou will be "
                                      "able to change this information from within Corvane.");
    }

    void pagesWithoutChecksAndAssistants() {
        ScopedScriptedPrompts p;
        auto w = open();
        // Three clicks lead from page 0 to page 3. The third leaves the tracking page, for which
        // fillPage has no case.
        for (int i = 0; i < 3; ++i) {
            fillPage(*w);
            QTest::mouseClick(w->NextBtn, Qt::LeftButton);
        }
        QCOMPARE(w->WizPage, qint16(3));  // tracking moved on with nothing filled
        fillPage(*w);
        w->pages->txtCoach[2]->setText("Sam Helper");  // an assistant without a phone passes
        QTest::mouseClick(w->NextBtn, Qt::LeftButton);
        QTest::mouseClick(w->NextBtn, Qt::LeftButton);
        QCOMPARE(w->WizPage, qint16(5));
        QVERIFY(p.asked.isEmpty());
    }

    void periodsAndPlayersAreBounded() {
        ScopedScriptedPrompts p;
        auto w = open();
        fillPage(*w);
        QTest::mouseClick(w->NextBtn, Qt::LeftButton);
        fillPage(*w);
        // 15 lies outside 1 to 11. The box is not empty, so the page stays with a single message
        // about the range, without the second one about the section.
        w->pages->txtNoPlayers->setEditText("15");
        QTest::mouseClick(w->NextBtn, Qt::LeftButton);
        QCOMPARE(w->WizPage, qint16(1));
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.lastTitle(), QString("Invalid Data"));
        QCOMPARE(p.lastText(),
                 QString("Players on the field: must be a whole number from 1 to 11."));
        w->pages->txtNoPlayers->setEditText("9");
        QTest::mouseClick(w->NextBtn, Qt::LeftButton);
        QCOMPARE(w->WizPage, qint16(2));
    }

    void ageChosenFromTheListSetsPresets() {
        auto w = open();
        fillPage(*w);
        QTest::mouseClick(w->NextBtn, Qt::LeftButton);
        TeamPagesWidget* p = w->pages;
        // typing an age and pressing Enter is not a choice from the list
        p->txtAge->setFocus(Qt::TabFocusReason);
        // U10 is an entry of the list, yet typing it must leave periods and minutes empty.
        // Otherwise presets could overwrite values while someone types.
        type("U10");
        key(Qt::Key_Return);
        QCOMPARE(p->txtPeriods->currentText(), QString());
        QCOMPARE(p->txtMinutes->currentText(), QString());
        // the arrow keys choose from the list
        p->txtAge->setFocus(Qt::TabFocusReason);
        // Down moves on from the typed U10 to U11, so Enter has made the typed text the current
        // entry.
        QTest::keyClick(p->txtAge, Qt::Key_Down);
        QCOMPARE(p->txtAge->currentText(), QString("U11"));
        QCOMPARE(p->txtMinutes->currentText(), QString("15"));
        QTest::keyClick(p->txtAge, Qt::Key_Down);
        QCOMPARE(p->txtAge->currentText(), QString("U12"));
        QCOMPARE(p->txtPeriods->currentText(), QString("4"));
        QCOMPARE(p->txtNoPlayers->currentText(), QString("11"));
        QCOMPARE(p->txtMinQtrReq->currentText(), QString("2"));
        QCOMPARE(p->txtMinutes->currentText(), QString("20"));
        // The expected cut-off for U12 is 1 August 2018, and keyboardOnly expects 2020 for U10.
        // With the day fixed in May 2031, both years equal 2030 less the age.
        QCOMPARE(p->txtCutOff->date(), QDate(2018, 8, 1));
        // The list runs in steps of one year here, so six presses lead from U12 to U6, and the
        // presets follow to 7 players and 8 minutes.
        for (int i = 0; i < 6; ++i) QTest::keyClick(p->txtAge, Qt::Key_Up);
        QCOMPARE(p->txtAge->currentText(), QString("U6"));
        QCOMPARE(p->txtNoPlayers->currentText(), QString("7"));
        QCOMPARE(p->txtMinutes->currentText(), QString("8"));
    }

    void keyboardOnly() {
        ScopedScriptedPrompts p;
        // Accents, an apostrophe, quotes and semicolons must come through typing, saving and the
        // team list unchanged, so the same string is compared at the end.
        const QString name = QString::fromUtf8("Zoë O'Brien-Núñez; \"Hawks\"; DROP");
        auto w = open("4");
        TeamPagesWidget* pg = w->pages;
        QVERIFY(tabTo(pg->TxtLeague));
        type("County League");
        key(Qt::Key_Return);
        QVERIFY(focused(pg->txtTeamName));
        type(name);
        key(Qt::Key_Return);
        type("Riverside SC");
        key(Qt::Key_Return);
        QVERIFY(focused(pg->txtwebsite));
        key(Qt::Key_Return);
        QVERIFY(focused(pg->txtHomePage));
        key(Qt::Key_Return);  // on to the next page, through its check
        QCOMPARE(w->WizPage, qint16(1));
        QVERIFY(focused(pg->txtSeason));
        type("Fall 2026");
        key(Qt::Key_Return);
        QVERIFY(focused(pg->txtAge));
        // Goes down the list until U10 shows, at most 20 presses. These are choices from the list,
        // so the presets fill in periods, players and minutes and nothing has to be typed there.
        for (int i = 0; i < 20 && pg->txtAge->currentText() != "U10"; ++i) key(Qt::Key_Down);
        QCOMPARE(pg->txtMinutes->currentText(), QString("15"));
        key(Qt::Key_Return);
        QVERIFY(focused(pg->optSex[0]));
        key(Qt::Key_Right);  // Girls
        key(Qt::Key_Space);
        QVERIFY(pg->optSex[1]->isChecked());
        key(Qt::Key_Return);
        QVERIFY(focused(pg->txtCutOff));
        // The remaining boxes of the page hold presets, so the test tabs straight to Next and
        // presses it with Space.
        QVERIFY(tabTo(w->NextBtn));
        key(Qt::Key_Space);
        QCOMPARE(w->WizPage, qint16(2));
        QVERIFY(tabTo(pg->txtJerseyColor));
        type("Red");
        key(Qt::Key_Return);
        type("Black");
        key(Qt::Key_Return);
        QVERIFY(focused(pg->txtAlternate));
        key(Qt::Key_Return);
        QCOMPARE(w->WizPage, qint16(3));
        QVERIFY(focused(pg->txtCoach[1]));
        type("Pat Coach");
        // Enter goes through the coach's boxes in a set order. Each stop is checked by name, so a
        // failure tells which box was missed.
        for (QWidget* next :
             QList<QWidget*>{pg->txtCoachAdd[1], pg->txtCoachZip[1], pg->txtCoachPhone[1]}) {
            key(Qt::Key_Return);
            QVERIFY2(focused(next), qPrintable(next->objectName()));
        }
        type("555-0101");
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QVERIFY(focused(pg->txtEmail[1]));
        key(Qt::Key_Return);
        // Enter in the first coach's e-mail goes on to the second coach, and the next check shows
        // that the tab has changed with it.
        QVERIFY(focused(pg->txtCoach[2]));
        QVERIFY(pg->CoachView[2]->isVisible());
        QVERIFY(tabTo(pg->txtEmail[2]));
        key(Qt::Key_Return);
        QVERIFY(focused(pg->txtCoach[3]));
        QVERIFY(tabTo(pg->txtEmail[3]));
        key(Qt::Key_Return);
        QCOMPARE(w->WizPage, qint16(4));
        QVERIFY(focused(pg->chk[0]));
        // Enter on a day that is not ticked skips its times and goes to the next day. On a ticked
        // day it goes to the start time, as Tuesday and Thursday show.
        key(Qt::Key_Return);
        QVERIFY(focused(pg->chk[1]));
        key(Qt::Key_Space);  // Tuesday
        key(Qt::Key_Return);
        QVERIFY(focused(pg->txtPracS[1]));
        QVERIFY(tabTo(pg->chk[3]));
        key(Qt::Key_Space);  // Thursday
        key(Qt::Key_Return);
        QVERIFY(focused(pg->txtPracS[3]));
        // The start is proposed as 6:00 PM, and Down lowers the hour by one.
        key(Qt::Key_Down);  // 5:00 PM
        QCOMPARE(pg->txtPracS[3]->time(), QTime(17, 0));
        QVERIFY(tabTo(pg->chk[4]));
        // Friday is the last day and is not ticked, so Enter has no times to visit and turns the
        // page.
        key(Qt::Key_Return);
        QCOMPARE(w->WizPage, qint16(5));
        QVERIFY(focused(pg->txtReportEmail));
        type("results@example.org");
        key(Qt::Key_Return);
        QVERIFY(focused(w->OKButton));
        QVERIFY(w->isVisible());  // Enter did not press Finish
        key(Qt::Key_Space);
        QVERIFY2(p.asked.isEmpty(), qPrintable(p.lastText()));
        QVERIFY(!w->isVisible());
        // the number is the next free one when Finish is pressed
        const int saved = w->lblTeamNo->text().toInt();
        // The wizard was opened with 4 in its label, but the table is empty, so the save takes 1
        // and writes it back into the label.
        QCOMPARE(saved, 1);
        QCOMPARE(field(saved, "TeamName").toString(), name);
        QCOMPARE(field(saved, "Sex").toString(), QString("G"));
        QCOMPARE(field(saved, "Minutes").toInt(), 15);
        QCOMPARE(field(saved, "CutOff").toDate(), QDate(2020, 8, 1));
        // Tuesday keeps the proposed 6:00 to 7:30 PM. Thursday has the start moved to 5:00 and the
        // end left at 7:30, and the other three days are 0,0.
        QCOMPARE(field(saved, "TeamPracticeSchedule").toString(),
                 QString("0,0;1,6:00:00 PM-7:30:00 PM;0,0;1,5:00:00 PM-7:30:00 PM;0,0"));
        QCOMPARE(field(saved, "EmailSendTo").toString(), QString("results@example.org"));
        QCOMPARE(TeamListEntries().first().caption, name + " (U10G-Fall 2026)");
    }

    // Enter or Tab at the end of a page with a required box empty: one
    // message, and the focus in the first empty box, so that what the coach
    // types next goes there (and not into the box just left).
    void crossingWithAnEmptyBox_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<Qt::Key>("pressed");
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("message");
        QTest::newRow("Home Page, Enter") << 0 << Qt::Key_Return << "txtTeamName"
                                          << "Critical data for Team Name: is missing.";
        QTest::newRow("Home Page, Tab") << 0 << Qt::Key_Tab << "TxtLeague"
                                        << "Critical data for League: is missing.";
        QTest::newRow("coach 3's e-mail, Enter") << 3 << Qt::Key_Return << "txtCoachPhone1"
                                                 << "Critical data is missing for: Phone:";
    }
    void crossingWithAnEmptyBox() {
        QFETCH(int, page);
        QFETCH(Qt::Key, pressed);
        QFETCH(QString, empty);
        QFETCH(QString, message);
        ScopedScriptedPrompts p;
        auto w = open();
        TeamPagesWidget* pg = w->pages;
        while (w->WizPage < page) {
            fillPage(*w);
            QTest::mouseClick(w->NextBtn, Qt::LeftButton);
        }
        fillPage(*w);
        // Both ways lead to a line edit to be emptied: the head coach's phone comes from the
        // pages' array, the others by object name.
        QLineEdit* box =
            empty == "txtCoachPhone1" ? pg->txtCoachPhone[1] : w->findChild<QLineEdit*>(empty);
        QVERIFY(box);
        box->clear();
        QLineEdit* last = page == 0 ? pg->txtHomePage : pg->txtEmail[3];
        // The third coach's e-mail lies on another tab. It must be brought to the front, since a
        // hidden box can't take the focus.
        if (page == 3) pg->showCoach(3);
        last->setFocus();
        QVERIFY(focused(last));
        key(pressed);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.lastTitle(), QString("Missing Data"));
        QCOMPARE(p.lastText(), message);
        QCOMPARE(w->WizPage, qint16(page));
        QVERIFY(focused(box));
        // For the coach page this also proves that the tab went back from coach 3 to the head
        // coach, whose phone is the empty box.
        QVERIFY(box->isVisible());
        type("Typed");
        QCOMPARE(box->text(), QString("Typed"));
        QCOMPARE(last->text(), QString());
        // Filled, the same key goes on to the next page.
        last->setFocus();
        key(pressed);
        // Still the one message from before, so the second press raised none. The check asks for
        // text, and \"Typed\" is enough even as a phone.
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(w->WizPage, qint16(page + 1));
    }

    void finishAfterAFailedCheckStaysOpen() {
        ScopedScriptedPrompts p;
        auto w = open();
        for (int i = 0; i < 5; ++i) {
            fillPage(*w);
            QTest::mouseClick(w->NextBtn, Qt::LeftButton);
        }
        // Empties the tie points on the last page, so it is Finish, and not Next, that has to run
        // the check.
        w->pages->txtPts[1]->clear();
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.lastText(), QString("Critical data is missing for: Tie ="));
        QVERIFY(w->isVisible());
        QCOMPARE(teamRows(), 0);
        // points out of range, and a save error, keep it open too
        w->pages->txtPts[1]->setText("1");
        w->pages->txtPts[0]->setText("1000");
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QCOMPARE(p.lastTitle(), QString("Invalid Data"));
        QCOMPARE(p.lastText(), QString("Win points: must be a whole number from 0 to 20."));
        QVERIFY(w->isVisible());
        w->pages->txtPts[0]->setText("3");
        // The trigger refuses every insert into Teams, so the page passes its checks and the save
        // itself fails in the database. It stands just for this one click.
        Exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON Teams "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        Exec("DROP TRIGGER refuse");
        QCOMPARE(p.lastTitle(), QString("Error"));
        QVERIFY(w->isVisible());
        QCOMPARE(teamRows(), 0);
        // A failed save is not a cancel: the wizard is still open and has not been given up.
        QVERIFY(!w->cancelled());
    }

    void cancelAsksFirst_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "button";
        QTest::newRow("close box") << "close";
        QTest::newRow("Escape") << "escape";
    }
    void cancelAsksFirst() {
        QFETCH(QString, how);
        ScopedScriptedPrompts p;
        auto w = open();
        // Exactly one of the three lines acts in a row, as how holds a single word. All three ways
        // must lead to the same question.
        auto cancel = [&] {
            if (how == "button") QTest::mouseClick(w->CloseBtn, Qt::LeftButton);
            if (how == "close") w->close();
            if (how == "escape") QTest::keyClick(w.get(), Qt::Key_Escape);
        };
        // The answer is set before the cancel, because the question is asked and answered inside
        // that call. No must leave the wizard as it was, ready for the second try with Yes.
        p.answer(MsgAnswer::No);
        cancel();
        QVERIFY(w->isVisible());
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.lastTitle(), QString("Confirm Cancel"));
        QCOMPARE(p.lastText(), QString("If you cancel now, Corvane will not start and at the next "
                                       "startup, you will have to re-enter all information.\rAre "
                                       "you sure you want to cancel?"));
        QCOMPARE(p.asked[0].buttons, MsgButtons::YesNo);
        QVERIFY(!w->cancelled());
        p.answer(MsgAnswer::Yes);
        cancel();
        QVERIFY(!w->isVisible());
        QVERIFY(w->cancelled());
        QCOMPARE(teamRows(), 0);
    }

    void firstRunLeavesTheMainWindowAlone_data() {
        QTest::addColumn<bool>("firstRun");
        QTest::newRow("first run") << true;
        QTest::newRow("added later") << false;
    }
    void firstRunLeavesTheMainWindowAlone() {
        QFETCH(bool, firstRun);
        ScopedScriptedPrompts p;
        KeyedTreeWidget tree;
        test::RecordingMainView main(&tree);
        test::Fixture::standard();
        // The tree runs by start date: Comets, then the new team (a week
        // from today), then Hawks.
        Exec("UPDATE Teams SET StartDate = ? WHERE TeamNo = 1", {kToday.addYears(1)});
        main.SetTeamTabs("Team2");  // the main window shows Comets
        // Forgets the SetTeamTabs call just made, so that the list holds nothing but what the
        // wizard causes.
        main.calls.clear();
        bool result = false;
        QString number;
        // RunNewTeamWizard does not return until the wizard closes. The timer fires inside its
        // event loop, where the wizard is the active modal widget and can be filled and finished.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<NewTeamWizard*>(QApplication::activeModalWidget());
            QVERIFY(w);
            // Copied while the wizard exists, for the check after the run. The standard teams are
            // 1 and 2, so 3 is the next number.
            number = w->lblTeamNo->text();
            for (int i = 0; i < 5; ++i) {
                fillPage(*w);
                QTest::mouseClick(w->NextBtn, Qt::LeftButton);
            }
            QTest::mouseClick(w->OKButton, Qt::LeftButton);
        });
        // Added later, the wizard knows the main window's team.
        result = RunNewTeamWizard(nullptr, firstRun ? std::nullopt : std::optional<qint16>(2));
        QVERIFY(result);
        QCOMPARE(number, QString("3"));
        QCOMPARE(field(3, "TeamName").toString(), QString("Hawks"));
        // Added later, the tree is built again with the new team in its
        // place, and the main window's team is shown and chosen again.
        const QStringList again{"SetTeamTabs Team2", "LoadTeam 2", "ChooseSelectedNode"};
        // On a first run the team is saved as well, but the main window must get no call at all.
        QCOMPARE(main.calls, firstRun ? QStringList() : again);
        const QStringList before{"Team2 Comets (U12G-Fall 2026)", "Team1 Hawks (U10B-Fall 2026)"};
        // The new team starts on 27 May 2031 and Hawks on 20 May 2032, so Team3 belongs between
        // Comets and Hawks although its number is the highest.
        const QStringList after{"Team2 Comets (U12G-Fall 2026)", "Team3 Hawks (U10C-Fall 2026)",
                                "Team1 Hawks (U10B-Fall 2026)"};
        QCOMPARE(main.teamNodes(), firstRun ? before : after);
        QCOMPARE(tree.SelectedKey(), QString("Team2"));
        QVERIFY2(p.asked.isEmpty(), qPrintable(p.lastText()));
    }

    // Two wizards open at once (here one in another program, on its own
    // connection) both show team 3; each save takes a number that is free
    // then, and neither overwrites the other.
    void twoWizardsTakeTwoNumbers() {
        ScopedScriptedPrompts p;
        test::Fixture::standard();
        auto first = open("3");
        auto second = open("3");
        // Both wizards are brought to their last page before anything is saved, so each of them
        // still shows 3 when the other program takes that number.
        for (auto* w : {first.get(), second.get()})
            for (int i = 0; i < 5; ++i) {
                fillPage(*w);
                QTest::mouseClick(w->NextBtn, Qt::LeftButton);
            }
        {
            // the other program saves its team 3 first
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "otherProgram");
            // The second connection opens the same database file, so its row is one the wizards'
            // own connection finds when they save.
            other.setDatabaseName(db->path());
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY(q.exec("INSERT INTO Teams (TeamNo, TeamName) VALUES (3, 'Other Program')"));
            q.finish();
            other.close();
        }
        // A connection may be removed once no query or database object uses it. The block above
        // has ended both, so the order matters.
        QSqlDatabase::removeDatabase("otherProgram");
        QTest::mouseClick(first->OKButton, Qt::LeftButton);
        // A name of its own tells the second row from the first, as fillPage gives both wizards
        // Hawks.
        second->pages->txtTeamName->setText("Second Wizard");
        QTest::mouseClick(second->OKButton, Qt::LeftButton);
        QVERIFY2(p.asked.isEmpty(), qPrintable(p.lastText()));
        QCOMPARE(field(3, "TeamName").toString(), QString("Other Program"));
        QCOMPARE(field(4, "TeamName").toString(), QString("Hawks"));
        QCOMPARE(field(5, "TeamName").toString(), QString("Second Wizard"));
        // Number 3 is taken, so the first save gets 4 and the second 5, and each label is brought
        // up to the number really used.
        QCOMPARE(first->lblTeamNo->text(), QString("4"));
        QCOMPARE(second->lblTeamNo->text(), QString("5"));
    }

    // On a first run the main window is loaded but not shown yet: the wizard
    // opens in the middle of the screen, not in its corner; over a shown
    // window it opens centred on that window. Whole on the screen either way.
    void opensCentred_data() {
        QTest::addColumn<bool>("parentShown");
        QTest::newRow("first run, main window hidden") << false;
        QTest::newRow("over the team editor") << true;
    }
    void opensCentred() {
        QFETCH(bool, parentShown);
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::Yes);
        QWidget parent;
        // The hidden parent lies in the top left corner with its centre near 265,49. A wizard
        // centred on it would sit in that corner, far from the middle of the screen.
        parent.setGeometry(parentShown ? QRect(380, 260, 400, 300) : QRect(0, 0, 532, 100));
        if (parentShown) {
            parent.show();
            QVERIFY(QTest::qWaitForWindowExposed(&parent));
        }
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        QRect placed;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<NewTeamWizard*>(QApplication::activeModalWidget());
            QVERIFY(w);
            // The place is read while the wizard is open, frame included. Closing it then asks for
            // confirmation, which the Yes set above answers.
            placed = w->frameGeometry();
            w->close();
        });
        RunNewTeamWizard(&parent);
        // A default rectangle is not valid, so this fails if the timer's function never reached
        // the wizard.
        QVERIFY(placed.isValid());
        QVERIFY2(room.contains(placed), qPrintable(QString("%1,%2 %3x%4")
                                                       .arg(placed.x())
                                                       .arg(placed.y())
                                                       .arg(placed.width())
                                                       .arg(placed.height())));
        const QPoint centre = parentShown ? parent.frameGeometry().center() : room.center();
        // Centred, or as near as the screen's edges let it be.
        const int wantX =
            qBound(room.left(), centre.x() - placed.width() / 2, room.right() + 1 - placed.width());
        // QRect gives bottom as top + height - 1, hence the + 1. On a screen from 0 to 1079, a
        // wizard 600 high can start at 1080 - 600 = 480 at most. The lower limit can't exceed the
        // upper one, since the check above proved that the wizard fits.
        const int wantY = qBound(room.top(), centre.y() - placed.height() / 2,
                                 room.bottom() + 1 - placed.height());
        // Allows 20 pixels across and 40 down for differences in how window frames are placed.
        // Resting exactly on the bottom edge also passes.
        QVERIFY2(qAbs(placed.x() - wantX) <= 20, qPrintable(QString::number(placed.x())));
        QVERIFY2(qAbs(placed.y() - wantY) <= 40 || placed.bottom() == room.bottom(),
                 qPrintable(QString::number(placed.y())));
    }

    void cancelledRunReportsIt() {
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::Yes);
        bool cancelled = false;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<NewTeamWizard*>(QApplication::activeModalWidget());
            QVERIFY(w);
            QCOMPARE(w->lblTeamNo->text(), QString("1"));
            w->close();
            // Asked right after close(), while the wizard still exists. RunNewTeamWizard itself
            // reports the cancel by returning false.
            cancelled = w->cancelled();
        });
        QVERIFY(!RunNewTeamWizard());
        QVERIFY(cancelled);
        QCOMPARE(teamRows(), 0);
    }
};

// Supplies main() with a QApplication and runs the class. The class with Q_OBJECT is declared in a
// source file, so its moc output has to be included below it.
QTEST_MAIN(TstNewTeamWizard)
#include "tst_newteamwizard.moc"
