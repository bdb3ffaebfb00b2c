/*
 * Drives a TeamInfoDialog through clicks, keys and menu actions, then compares its widgets, the
 * prompts it raised and the rows left in the database. A test first fills the tables, then builds
 * the dialog, which loads its team on opening, then acts and checks; rows changed later would not
 * be on screen. Prompts are mostly recorded by ScopedScriptedPrompts, whose answers must be queued
 * before the action that asks, while two tests put up the real box. Where the effect on the main
 * window matters, a RecordingMainView over a KeyedTreeWidget is set up before the dialog and notes
 * the calls the dialog causes.
 */
#include <unistd.h>
#include <QProcess>
#include <QScopeGuard>
// The team editor driven through its window: pages, team list, save and its
// checks, the keyboard path through the fields, copy, delete and add.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include "boxonscreen.h"
#include "chosen.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/schema.h"
#include "foundation/notesfolder.h"
#include "foundation/qtprompts.h"
#include "injectfailure.h"
#include "mainwindow/keyedtreewidget.h"
#include "recordingmainview.h"
#include "scriptedprompts.h"
#include "tabwalk.h"
#include "teams/newteamwizard.h"
#include "teams/teaminfodialog.h"
#include "teams/teampageswidget.h"
#include "teams/teamrecord.h"
#include "testenv.h"

using namespace corvane;

namespace {

// Reads the column straight from the database, so a check sees what was stored and not what the
// editor happens to show.
QVariant field(int teamNo, const QString& column) {
    return GetDBValue("Teams", {{"TeamNo", teamNo}}, column);
}

// Tells a deleted or never created team (0) from an existing one (1). A count yields a row even
// when nothing matches, but next() must still be called before value() can be read.
int teamRows(int teamNo) {
    QSqlQuery q = Exec("SELECT count(*) FROM Teams WHERE TeamNo = ?", {teamNo});
    q.next();
    return q.value(0).toInt();
}

// Renders the widget itself into a picture for people to look at; no test compares the pictures,
// and name goes in without its extension.
void shot(QWidget* w, const QString& name) {
    w->grab().save(test::ShotsDir("teams") + name + ".png");
}

// Presses Enter in the focused field and waits for the focus to settle.
void enter() {
    QWidget* f = QApplication::focusWidget();
    // QVERIFY leaves only this helper: the test is marked as failed but the caller carries on with
    // its next line.
    QVERIFY(f);
    QTest::keyClick(f, Qt::Key_Return);
    // The second pass lets events queued during the first one be handled as well, before the
    // caller looks at the focus.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Types text one character at a time, letters outside ASCII included.
void typeText(QWidget* w, const QString& text) {
    // The key code is 0 and the character travels as the event's text, which is what an edit box
    // inserts, so "ë" goes in the same way as "a". One event is sent per UTF-16 unit, so a
    // character made of two units would arrive in halves.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(0), QString(c), Qt::NoModifier);
}

// Clicks a check box or option button on its box.
void tick(QAbstractButton* b) {
    // Aims 8 pixels from the left edge at half height, (8, 10) for a button 20 high. The default
    // target is the widget's centre, which may lie in the empty space right of a short caption,
    // where a check box or option button does not react.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// The focus may sit on w itself, on a widget that names w as its focus proxy, or on a direct child
// of w, such as the edit line inside a combo box. Deeper descendants do not count. Pending events
// run first so that a queued focus change is seen.
bool focused(QWidget* w) {
    QCoreApplication::processEvents();
    QWidget* f = QApplication::focusWidget();
    return f == w || (f && f->focusProxy() == w) || (f && f->parentWidget() == w);
}

// Presses Tab until the focus reaches w.
bool tabTo(QWidget* w) {
    // Presses nothing if w has the focus already. The limit of 60 ends the walk when w is never
    // reached, for instance because it is disabled, and the result is then false. Some widget must
    // hold the focus at the start, since the key is sent to it.
    for (int i = 0; i < 60 && !focused(w); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    return focused(w);
}

// Returns the selected part of the text, not all of it, so comparing it with the full value proves
// that entering the field selected everything. A combo box passed here must be editable, or
// lineEdit() is null; anything else is cast unchecked and must be a QLineEdit.
QString lineText(QWidget* w) {
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->lineEdit()->selectedText();
    return static_cast<QLineEdit*>(w)->selectedText();
}

}  // namespace

// Qt Test runs the private slots one by one, with init() before and cleanup() after each test and
// each data row; a slot ending in _data only supplies the rows for its namesake. The dialogs are
// locals of the tests, so they are destroyed before cleanup() takes the database away.
class TstTeamInfo : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;

    // The caller owns the dialog, which goes when the pointer leaves scope. It is shown and
    // activated because the focus checks need an active window; if activation fails, only a
    // warning is logged, so tests that do not depend on the focus can still pass. A current of 0
    // opens the editor without a team.
    static std::unique_ptr<TeamInfoDialog> open(qint16 current) {
        auto w = std::make_unique<TeamInfoDialog>(test::Chosen(current));
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get())) qWarning("editor not active");
        return w;
    }
    // The standard teams with every field the editor requires.
    static void standardTeams() {
        test::Fixture::standard();
        // There is no WHERE, so both teams get the two values. Save then has nothing to refuse
        // except what a test itself clears or mistypes.
        Exec("UPDATE Teams SET ShortsColor = 'Black', TeamCoach1Phone = '555-0101'");
    }
    // A click in the middle of the tab, as a user would make it, so the page change comes from the
    // tab bar's own handling and not from a call to the page widget.
    static void clickTab(QTabBar* bar, int index) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        // Expected texts such as "$250.00" and "6:00:00 PM" are in the US form; a fixed default
        // locale keeps them from following the settings of the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        db = std::make_unique<test::TestDatabase>();
    }
    // Runs after a failed test too, so the next test does not meet this one's rows.
    void cleanup() { db.reset(); }

    void opensOnTheCurrentTeamWithEveryPage() {
        ScopedScriptedPrompts p;
        standardTeams();
        // Written before open(), because the dialog reads the row while opening; the Coaches page
        // is checked for this name further down.
        PutDBData("Teams", {{"TeamNo", 2}}, "TeamCoach3", "Third Coach");
        auto w = open(2);
        QCOMPARE(w->windowTitle(), QString("Team Information"));
        QCOMPARE(w->CTeam->count(), 2);
        QCOMPARE(w->CTeam->currentText(), QString("Comets (U12G-Fall 2026)"));
        QCOMPARE(w->lblTeamNo->text(), QString("2"));
        QCOMPARE(w->pages->currentIndex(), 0);
        QCOMPARE(w->pages->coachStack->currentIndex(), 0);
        QCOMPARE(w->pages->txtTeamName->text(), QString("Comets"));
        QVERIFY(w->pages->optSex[1]->isChecked());  // "G" as the editor stores it
        QVERIFY(!w->pages->txtTeamAmount->isVisible());
        const char* names[] = {"general", "season", "tracking", "coaches", "practice", "reporting"};
        // The tabs, the pages and the names for the pictures share one order, so index i must
        // select the same page in all three; the first picture is "editor-1-general".
        for (int i = 0; i < 6; ++i) {
            clickTab(w->TeamConfigTab, i);
            QCOMPARE(w->pages->currentIndex(), i);
            QVERIFY(w->pages->TeamConfigView[i]->isVisible());
            shot(w.get(), QString("editor-%1-%2").arg(i + 1).arg(names[i]));
        }
        clickTab(w->TeamConfigTab, 3);
        // The coach tabs count from 0, while CoachView and the coach boxes count from 1: tab 2
        // brings up CoachView[3], with the name from column TeamCoach3.
        clickTab(w->pages->CoachTab, 2);
        QVERIFY(w->pages->CoachView[3]->isVisible());
        QVERIFY(!w->pages->CoachView[1]->isVisible());
        QCOMPARE(w->pages->txtCoach[3]->text(), QString("Third Coach"));
        shot(w.get(), "editor-4-coaches-coach3");
        QVERIFY(!w->pages->frmTimeTrack->isVisibleTo(w.get()));
        QVERIFY(!w->pages->optTimeTrack[1]->isEnabled());
        QVERIFY(p.asked.isEmpty());
    }

    // With no current team the list is still filled with both teams, but no entry is chosen and
    // the fields stay blank. An editor that fell back to the first entry would fail here.
    void opensEmptyWithoutACurrentTeam() {
        standardTeams();
        auto w = open(0);
        QCOMPARE(w->CTeam->count(), 2);
        QCOMPARE(w->CTeam->currentIndex(), -1);
        QCOMPARE(w->lblTeamNo->text(), QString());
        QCOMPARE(w->pages->txtTeamName->text(), QString());
    }

    void textBoxesTakeTheirColumnsWidth() {
        standardTeams();
        auto w = open(1);
        const QList<QLineEdit*> boxes = w->pages->findChildren<QLineEdit*>();
        int checked = 0;
        for (QLineEdit* box : boxes) {
            // findChildren goes down through all levels, so the edit lines inside the combo boxes
            // turn up as well. They are checked here and left out of the count below.
            if (qobject_cast<QComboBox*>(box->parentWidget())) {
                QCOMPARE(box->maxLength(), 255);
                continue;
            }
            // Passes over the fee box, which is not held to a column width here, and the edit
            // lines that Qt creates inside its own date and time boxes, whose object names begin
            // with "qt_".
            if (box == w->pages->txtTeamAmount || box->objectName().startsWith("qt_")) continue;
            const int expected = box->objectName().startsWith("txtPts") ? 10 : 255;
            QVERIFY2(box->maxLength() == expected, qPrintable(box->objectName()));
            ++checked;
        }
        // Without this floor the loop would pass with nothing checked if the boxes were renamed or
        // not found.
        QVERIFY(checked >= 30);
        w->pages->txtTeamName->setFocus();
        w->pages->txtTeamName->selectAll();
        // 300 characters are typed over the selected name; the first 255 stay and the last 45 are
        // dropped.
        QTest::keyClicks(w->pages->txtTeamName, QString(300, 'x'));
        QCOMPARE(w->pages->txtTeamName->text().size(), 255);
    }

    void dayBoxesAndFeeBoxFollowTheirChecks() {
        standardTeams();
        auto w = open(1);  // team 1 practises on Tuesday only
        TeamPagesWidget* pg = w->pages;
        QVERIFY(pg->chk[1]->isChecked());
        QVERIFY(pg->txtPracS[1]->isEnabled());
        // The day index runs from 0 for Monday to 4 for Friday, so these are the days other than
        // Tuesday. Both times of an unticked day must be disabled.
        for (int d : {0, 2, 3, 4})
            QVERIFY(!pg->txtPracS[d]->isEnabled() && !pg->txtPracE[d]->isEnabled());
        // The page has to be in front before its boxes are clicked, as a hidden widget cannot take
        // a real click.
        clickTab(w->TeamConfigTab, 4);
        tick(pg->chk[2]);
        QVERIFY(pg->txtPracS[2]->isEnabled() && pg->txtPracE[2]->isEnabled());
        tick(pg->chk[2]);
        QVERIFY(!pg->txtPracS[2]->isEnabled());

        clickTab(w->TeamConfigTab, 0);
        QVERIFY(!pg->txtTeamAmount->isVisible() && !pg->lblTeamAmount->isVisible());
        tick(pg->chkMoney);
        QVERIFY(pg->txtTeamAmount->isVisible() && pg->lblTeamAmount->isVisible());
        QTest::mouseClick(pg->txtTeamAmount, Qt::LeftButton);
        // Selects what is in the box, so that "250" replaces it and is not added to it.
        QTest::keyClick(pg->txtTeamAmount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(pg->txtTeamAmount, "250");
        // Leaving the box is what turns "250" into "$250.00"; while typing the text stays as
        // entered.
        QTest::keyClick(pg->txtTeamAmount, Qt::Key_Tab);
        QCOMPARE(pg->txtTeamAmount->text(), QString("$250.00"));
        pg->txtTeamAmount->setFocus();
        pg->txtTeamAmount->setText("abc");
        // Moves the focus away once more, this time with a text that is no amount. It must stay
        // readable as typed, so that the user can correct it when Save refuses it.
        w->chkShowTeam->setFocus();
        QCOMPARE(pg->txtTeamAmount->text(), QString("abc"));
    }

    void saveChecksRequiredFieldsFirst() {
        ScopedScriptedPrompts p;
        standardTeams();
        auto w = open(1);
        // Three required values are emptied at once, yet the first Save may raise just one prompt,
        // for the team name. The checks run in a fixed order and stop at the first failure, so
        // each Save below gets one step further.
        w->pages->txtTeamName->clear();
        w->pages->txtSeason->clear();
        w->pages->txtPeriods->setEditText("");
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Missing Data"));
        QCOMPARE(p.asked[0].text, QString("Critical data is missing for: Team Name:"));
        QCOMPARE(p.asked[0].icon, MsgIcon::Critical);
        QCOMPARE(field(1, "TeamName").toString(), QString("Hawks"));
        w->pages->txtTeamName->setText("Hawks");
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QCOMPARE(p.lastText(), QString("Critical data is missing for: Season:"));
        w->pages->txtSeason->setText("Fall");
        // 6 lies outside the allowed 1 to 4. The season typed just before is valid by now, but the
        // stored one must remain "Fall 2026": a refused Save writes none of the fields.
        w->pages->txtPeriods->setEditText("6");
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QCOMPARE(p.lastText(), QString("Periods/Game: must be a whole number from 1 to 4."));
        QCOMPARE(p.lastTitle(), QString("Invalid Data"));
        QCOMPARE(p.lastText(), QString("Periods/Game: must be a whole number from 1 to 4."));
        QCOMPARE(field(1, "Season").toString(), QString("Fall 2026"));
        w->pages->txtPeriods->setEditText("4");
        w->pages->txtMinutes->setEditText("ten");  // not a number: refused at Save
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QCOMPARE(p.lastTitle(), QString("Invalid Data"));
        QCOMPARE(p.lastText(), QString("Minutes/Period: must be a whole number from 1 to 60."));
        w->pages->txtMinutes->setEditText("20");
        // The three point values are stored in one column, joined by semicolons as in "2;1;5", so
        // a semicolon inside a box would push the values after it out of place.
        w->pages->txtPts[0]->setText("3;9");  // never stored as four values
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QCOMPARE(p.lastText(), QString("Win points: must be a whole number from 0 to 20."));
        QVERIFY(!field(1, "PointValue").toString().contains("9"));
        // Five Saves were refused, with one prompt for each.
        QCOMPARE(p.asked.size(), 5);
        QCOMPARE(field(1, "Season").toString(), QString("Fall 2026"));
    }

    // The team fee is an amount of 0 or more; anything else is refused at
    // Save with a plain message, and the stored fee stays.
    void teamFeeMustBeAnAmount_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");  // NaN: refused
        const double refused = qQNaN();
        QTest::newRow("whole") << "120" << 120.0;
        QTest::newRow("with sign and cents") << "$120.50" << 120.5;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("negative") << "-120" << refused;
        QTest::newRow("in parentheses") << "($120.00)" << refused;
        QTest::newRow("negative with letters") << "-120abc" << refused;
        QTest::newRow("letters") << "abc" << refused;
    }
    void teamFeeMustBeAnAmount() {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        ScopedScriptedPrompts p;
        standardTeams();
        // 150 is none of the amounts the rows expect, so a refused Save (still 150), a blank box
        // (0) and a stored entry can be told apart. ManageFees makes the fee box visible, which
        // typing into it needs.
        Exec("UPDATE Teams SET ManageFees = 1, TeamAmount = 150 WHERE TeamNo = 1");
        auto w = open(1);
        QLineEdit* box = w->pages->txtTeamAmount;
        QVERIFY(box->isVisible());
        box->setFocus();
        box->selectAll();
        // Empties the box by keyboard. For the "empty" row keyClicks() then has nothing to send,
        // and the box is blank at Save, which counts as a fee of 0.
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, typed);
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        // NaN compares unequal to everything, itself included, so the marker for a refused row has
        // to be tested with qIsNaN().
        if (qIsNaN(stored)) {
            QCOMPARE(p.asked.size(), 1);
            QCOMPARE(p.lastTitle(), QString("Invalid Data"));
            QCOMPARE(p.lastText(),
                     QString("Team Fee must be an amount of $0.00 or more, such as $250.00."));
            QCOMPARE(p.asked[0].icon, MsgIcon::Critical);
            QCOMPARE(field(1, "TeamAmount").toDouble(), 150.0);
            QVERIFY(w->isVisible());
            if (typed == "-120abc") shot(w.get(), "team-fee-refused");
        } else {
            QVERIFY2(p.asked.isEmpty(), qPrintable(p.lastText()));
            QCOMPARE(field(1, "TeamAmount").toDouble(), stored);
        }
    }

    void loadingClearsEveryBoxFirst() {
        ScopedScriptedPrompts p;
        // Team 1 has what team 2 lacks: a third point value and a fee. If loading skipped a box
        // because the new row holds nothing for it, the 5 and the $150.00 of team 1 would still be
        // there after the switch, and Save would write them to team 2.
        test::Fixture::team(1, "Alphas",
                            {{"PointValue", "2;1;5"},
                             {"ManageFees", true},
                             {"TeamAmount", 150.0},
                             {"ShortsColor", "Blue"},
                             {"JerseyColor", "Red"},
                             {"TeamCoach1Phone", "1"}});
        // Spelled out column by column so that the gaps are under control: no Minutes, no
        // TeamAmount, no ManageFees, and a PointValue of two numbers instead of three.
        test::Fixture::row("Teams", {{"TeamNo", 2},
                                     {"TeamName", "Betas"},
                                     {"PointValue", "3;1"},
                                     {"Sex", "C"},
                                     {"Season", "S"},
                                     {"AgeDivision", "U9"},
                                     {"NumberOfPlayers", 7},
                                     {"Periods", 2},
                                     {"JerseyColor", "W"},
                                     {"ShortsColor", "W"},
                                     {"TeamCoach1", "C"},
                                     {"TeamCoach1Phone", "2"},
                                     {"MinQtrReq", 1}});
        auto w = open(1);
        QCOMPARE(w->pages->txtTeamAmount->text(), QString("$150.00"));
        QCOMPARE(w->pages->txtPts[2]->text(), QString("5"));
        // The list is sorted by name, so index 1 is Betas. Changing the entry loads that team into
        // the same boxes.
        w->CTeam->setCurrentIndex(1);
        QCOMPARE(w->lblTeamNo->text(), QString("2"));
        QCOMPARE(w->pages->txtPts[2]->text(), QString("0"));
        QVERIFY(!w->pages->chkMoney->isChecked());
        QCOMPARE(w->pages->txtTeamAmount->text(), QString());
        QVERIFY(w->pages->optSex[2]->isChecked());  // co-ed shows as Co-Ed
        QCOMPARE(w->pages->record().sex, QString("C"));
        QCOMPARE(w->pages->txtMinutes->currentText(), QString("0"));
        w->pages->txtMinutes->setEditText("20");  // 0 minutes is refused at Save
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QVERIFY(p.asked.isEmpty());
        // The short "3;1" was filled up on loading, with 0 in the third box, and is saved as three
        // values.
        QCOMPARE(field(2, "PointValue").toString(), QString("3;1;0"));
        QCOMPARE(field(2, "TeamAmount").toDouble(), 0.0);
        QCOMPARE(field(2, "ManageFees").toBool(), false);
        QCOMPARE(field(2, "Sex").toString(), QString("C"));
        QCOMPARE(field(2, "ShortsColor").toString(), QString("W"));
        // choosing Girls replaces the code
        clickTab(w->TeamConfigTab, 1);
        tick(w->pages->optSex[0]);
        // Girls is clicked after Boys, so the last click must win over both Boys and the Co-Ed
        // mark that loading had set.
        tick(w->pages->optSex[1]);
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QCOMPARE(field(2, "Sex").toString(), QString("G"));
    }

    // The Season page offers the wizard's three choices and shows the one
    // stored; going through the page by keyboard and saving keeps it, and a
    // choice replaces it. A code the page cannot show is kept too.
    void sexChoicesAsTheWizard_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");  // -1: none
        // -1 means that no option is clicked and the page is only passed through.
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::newRow("co-ed kept") << "C" << 2 << -1 << "C";
        QTest::newRow("boys kept") << "B" << 0 << -1 << "B";
        QTest::newRow("girls kept") << "G" << 1 << -1 << "G";
        QTest::newRow("co-ed made boys") << "C" << 2 << 0 << "B";
        QTest::newRow("girls made co-ed") << "G" << 1 << 2 << "C";
        // Girls is marked although the code is "X", and Save still writes "X" back. So the checked
        // button alone must not decide what is stored; the old code holds until the user picks an
        // option.
        QTest::newRow("unknown code kept") << "X" << 1 << -1 << "X";
    }
    void sexChoicesAsTheWizard() {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        QFETCH(int, chosen);
        QFETCH(QString, saved);
        ScopedScriptedPrompts p;
        standardTeams();
        Exec("UPDATE Teams SET Sex = ? WHERE TeamNo = 1", {stored});
        auto w = open(1);
        clickTab(w->TeamConfigTab, 1);
        QVERIFY(w->pages->TeamConfigView[TeamPagesWidget::Season]->isVisible());
        QStringList captions;
        for (QRadioButton* b : w->pages->optSex) {
            QVERIFY(b);
            QVERIFY(b->isVisible());
            captions << b->text();
        }
        QCOMPARE(captions, (QStringList{"Boys", "Girls", "Co-Ed"}));
        // Checks all three buttons, so that exactly one is marked, and the right one.
        for (int i = 0; i < 3; ++i) QCOMPARE(w->pages->optSex[i]->isChecked(), i == shown);
        if (stored == "C" && chosen < 0) shot(w.get(), "team-editor-season-coed");
        // Through the page by keyboard, the options included.
        w->pages->txtSeason->setFocus();
        QVERIFY(focused(w->pages->txtSeason));
        // No Space is pressed on the way, so moving through the fields must leave the choice as it
        // was; only the click below may change it.
        for (int i = 0; i < 6; ++i) enter();
        if (chosen >= 0) tick(w->pages->optSex[chosen]);
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QVERIFY2(p.asked.isEmpty(), qPrintable(p.lastText()));
        QCOMPARE(field(1, "Sex").toString(), saved);
    }

    // Walks from the General page to the Reporting page with Enter, using Tab where Enter does not
    // lead on or a stretch is skipped. Nothing is saved before the end, so the values read from
    // the table at the bottom also prove that no page change on the way lost an entry.
    void keyboardOnlyThroughEveryPage() {
        ScopedScriptedPrompts p;
        // The tree and the main view are declared before the dialog and so outlive it; the Save
        // near the end reaches them.
        KeyedTreeWidget tree;
        test::RecordingMainView main(&tree);
        standardTeams();
        main.SetTeamTabs("Team1");
        // Drops the call made by the set-up above, so that the list later holds only what the
        // editor caused.
        main.calls.clear();
        auto w = open(1);
        TeamPagesWidget* pg = w->pages;
        // Accents, an apostrophe, double quotes, semicolons and an SQL word in one name: it would
        // break a statement built by joining strings, or a value split at its semicolons. The
        // checks at the end expect it back character for character.
        const QString name = QString::fromUtf8("Zoë O'Brien-Núñez; \"Hawks\"; DROP");
        QVERIFY(tabTo(pg->TxtLeague));
        QTest::keyClicks(pg->TxtLeague, "Metro League");
        enter();
        QVERIFY(focused(pg->txtTeamName));
        QCOMPARE(lineText(pg->txtTeamName), QString("Hawks"));  // whole text selected
        // The old name is still selected, so the first character replaces it and no clearing is
        // needed.
        typeText(pg->txtTeamName, name);
        enter();
        QVERIFY(focused(pg->txtClubName));
        enter();
        QVERIFY(focused(pg->txtwebsite));
        enter();
        QVERIFY(focused(pg->txtHomePage));
        enter();  // crosses to the Season page, skipping the tournament box
        QCOMPARE(w->TeamConfigTab->currentIndex(), 1);
        QCOMPARE(pg->currentIndex(), 1);
        QVERIFY(focused(pg->txtSeason));
        QCOMPARE(lineText(pg->txtSeason), QString("Fall 2026"));
        enter();  // on to the start date beside it, then Tab through its parts
        QVERIFY(focused(pg->dpStartDate));
        QVERIFY(tabTo(pg->txtAge));
        enter();
        // Either option is accepted here, as the walk does not fix which one takes the focus. The
        // code stored at the end may therefore be "B" or "G".
        QVERIFY(focused(pg->optSex[0]) || focused(pg->optSex[1]));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // choose the option in focus
        enter();
        QVERIFY(focused(pg->txtCutOff));
        // Tab steps through the date's parts, then on to the periods
        for (int i = 0; i < 4 && !focused(pg->txtPeriods); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(focused(pg->txtPeriods));
        enter();  // no handler: the focus stays
        QVERIFY(focused(pg->txtPeriods));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(focused(pg->txtMinutes));
        enter();
        QVERIFY(focused(pg->txtNoPlayers));
        enter();
        QVERIFY(focused(pg->txtMinQtrReq));
        enter();
        // This is the last field of the page that Enter reaches; a further Enter stays there,
        // unlike at the end of the General page, where it crosses to the next one.
        QVERIFY(focused(pg->txtMinQtrReq));

        // the Season page ends here: on to the tab strip and the next tab
        QVERIFY(tabTo(w->TeamConfigTab));
        // With the strip in focus, the Right key selects the next tab, from Season (1) to Tracking
        // (2).
        QTest::keyClick(w->TeamConfigTab, Qt::Key_Right);
        QCOMPARE(pg->currentIndex(), 2);
        QVERIFY(tabTo(pg->txtJerseyColor));
        enter();
        QVERIFY(focused(pg->txtShortsColor));
        enter();
        QVERIFY(focused(pg->txtAlternate));
        enter();
        QCOMPARE(pg->currentIndex(), 3);
        QVERIFY(focused(pg->txtCoach[1]));
        // The order in which Enter leads on from the first coach's name; the object name in the
        // message tells which step failed.
        for (QWidget* next :
             QList<QWidget*>{pg->txtCoachPhone[1], pg->txtCoachAdd[1], pg->txtCoachZip[1],
                             pg->txtCoachMobile[1], pg->txtEmail[1]}) {
            enter();
            QVERIFY2(focused(next), qPrintable(next->objectName()));
        }
        // After a coach's last field, Enter opens the next coach's view and goes to the name
        // there. After the third coach it goes on to the Practice page, as checked further down.
        enter();
        QVERIFY(pg->CoachView[2]->isVisible());
        QVERIFY(focused(pg->txtCoach[2]));
        QVERIFY(tabTo(pg->txtEmail[2]));
        enter();
        QVERIFY(focused(pg->txtCoach[3]));
        QTest::keyClicks(pg->txtCoach[3], "Kim Third");
        QVERIFY(tabTo(pg->txtEmail[3]));
        enter();
        QCOMPARE(pg->currentIndex(), 4);
        QVERIFY(focused(pg->chk[0]));
        QTest::keyClick(pg->chk[0], Qt::Key_Space);  // tick Monday
        QVERIFY(pg->txtPracS[0]->isEnabled());
        enter();  // a ticked day goes on to its start time
        QVERIFY(focused(pg->txtPracS[0]));
        QVERIFY(tabTo(pg->chk[1]));
        QTest::keyClick(pg->chk[1], Qt::Key_Space);  // untick Tuesday
        // On an unticked day Enter skips the disabled times and goes straight to the next day; on
        // a ticked one it goes into the start time, as Monday showed above.
        enter();
        QVERIFY(focused(pg->chk[2]));
        enter();
        QVERIFY(focused(pg->chk[3]));
        enter();
        QVERIFY(focused(pg->chk[4]));
        enter();  // Friday unticked: the Reporting page
        QCOMPARE(pg->currentIndex(), 5);
        QVERIFY(focused(pg->txtReportEmail));
        QTest::keyClicks(pg->txtReportEmail, "results@example.org");
        enter();  // on to the point boxes below it
        QVERIFY(focused(pg->txtPts[0]));
        QVERIFY(main.calls.isEmpty());  // Enter did not press Save
        QVERIFY(tabTo(w->OKButton));
        QTest::keyClick(w->OKButton, Qt::Key_Space);
        QVERIFY2(p.asked.isEmpty(), qPrintable(p.lastText()));

        QCOMPARE(field(1, "TeamName").toString(), name);
        QCOMPARE(field(1, "League").toString(), QString("Metro League"));
        QCOMPARE(field(1, "TeamCoach3").toString(), QString("Kim Third"));
        QCOMPARE(field(1, "EmailSendTo").toString(), QString("results@example.org"));
        // One entry per day from Monday to Friday, separated by semicolons: "1,start-end" for a
        // ticked day and "0,0" for the others. Monday was ticked without typing any times, so
        // those standing in its boxes are stored; Tuesday's old times are gone because it was
        // unticked.
        QCOMPARE(field(1, "TeamPracticeSchedule").toString(),
                 QString("1,6:00:00 PM-7:30:00 PM;0,0;0,0;0,0;0,0"));
        // The order matters: the tree is built first, then the team is loaded, and only then can
        // its node be chosen.
        QCOMPARE(main.calls,
                 QStringList({"SetTeamTabs Team1", "LoadTeam 1", "ChooseSelectedNode"}));
        // The sex is read back from the table because the walk left it open; the caption contains
        // "U10B" or "U10G" accordingly.
        QCOMPARE(tree.Text("Team1"), name + " (U10" + field(1, "Sex").toString() + "-Fall 2026)");
        QCOMPARE(tree.SelectedKey(), QString("Team1"));
        // the editor shows the name unchanged, and the list does after a refill
        QCOMPARE(pg->txtTeamName->text(), name);
        w->GenTeamList(1);
        QVERIFY(w->CTeam->currentText().startsWith(name + " (U10"));
        QCOMPARE(pg->txtTeamName->text(), name);
    }

    // Tab runs from the team list over the tab strip through the boxes of
    // the page shown only, left to right and top to bottom, then to the
    // check box and the buttons from left to right.
    void tabOrder_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("boxes");
        // The strings are the object names of the widgets. The fee box is expected because the
        // test turns on the fee for team 1.
        QTest::newRow("General") << 0 << QStringList{"TxtLeague",  "txtTeamName",  "txtClubName",
                                                     "txtwebsite", "txtHomePage",  "chkTourney",
                                                     "chkMoney",   "txtTeamAmount"};
        // The three sex options make up one stop, since Tab visits only the marked button of a
        // group. With Sex 'B' that is the first, optSex0.
        QTest::newRow("Season") << 1 << QStringList{"txtSeason",  "dpStartDate",  "txtAge",
                                                    "optSex0",    "txtCutOff",    "txtPeriods",
                                                    "txtMinutes", "txtNoPlayers", "txtMinQtrReq"};
        QTest::newRow("Tracking") << 2
                                  << QStringList{"CptOpt0", "txtJerseyColor", "txtShortsColor",
                                                 "txtAlternate"};
        // Only the first coach's boxes appear: the views of the other two are hidden, and Tab
        // passes over hidden widgets.
        QTest::newRow("Coaches") << 3
                                 << QStringList{"CoachTab",     "txtCoach1",    "txtCoachPhone1",
                                                "txtCoachAdd1", "txtCoachZip1", "txtCoachMobile1",
                                                "txtEmail1"};
        // The times of Tuesday (index 1) are the only ones listed, because the times of unticked
        // days are disabled and so are no stops.
        QTest::newRow("Practice") << 4 << QStringList{"chk0", "chk1", "txtPracS1", "txtPracE1",
                                                      "chk2", "chk3", "chk4"};
        QTest::newRow("Reporting")
            << 5 << QStringList{"txtReportEmail", "txtPts0", "txtPts1", "txtPts2"};
    }
    void tabOrder() {
        QFETCH(int, page);
        QFETCH(QStringList, boxes);
        standardTeams();
        // Settles everything that changes the order: the fee box is shown, and the first option of
        // each button group is the marked one.
        Exec("UPDATE Teams SET ManageFees = -1, Sex = 'B', TrackCaptain = 0 WHERE TeamNo = 1");
        auto w = open(1);
        w->TeamConfigTab->setCurrentIndex(page);
        const QStringList expected = QStringList{"CTeam", "TeamConfigTab"} + boxes +
                                     QStringList{"chkShowTeam", "CloseBtn", "OKButton"};
        // Joined into one string, so that a failure prints both orders in full and not just the
        // first difference.
        QCOMPARE(test::TabWalk(w.get(), w->CTeam).join(", "), expected.join(", "));
    }

    void saveRefreshesTheMainWindowsTeam() {
        ScopedScriptedPrompts p;
        KeyedTreeWidget tree;
        test::RecordingMainView main(&tree);
        standardTeams();
        Exec("UPDATE Teams SET StartDate = '2027-03-01' WHERE TeamNo = 1");  // Comets start first
        main.SetTeamTabs("Team1");
        main.calls.clear();
        auto w = open(1);
        // The list entries carry the team number as their data, so the team is found wherever
        // sorting has put it.
        w->CTeam->setCurrentIndex(w->CTeam->findData(2));
        w->pages->txtTeamName->setText("Comets United");
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        // Team 2 was saved while the main window is on team 1. The tree must show the new name at
        // once, and the calls below must still load team 1, not the team just edited.
        QCOMPARE(main.teamNodes(), QStringList({"Team2 Comets United (U12G-Fall 2026)",
                                                "Team1 Hawks (U10B-Fall 2026)"}));
        // the main window's own team is shown and chosen again
        QCOMPARE(main.calls,
                 QStringList({"SetTeamTabs Team1", "LoadTeam 1", "ChooseSelectedNode"}));
        QCOMPARE(tree.SelectedKey(), QString("Team1"));
        // unticking "Show Team on Main Screen" takes it out of the tree
        w->chkShowTeam->setChecked(false);
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QCOMPARE(main.teamNodes(), QStringList{"Team1 Hawks (U10B-Fall 2026)"});
        w->chkShowTeam->setChecked(true);
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QCOMPARE(main.teamNodes(), QStringList({"Team2 Comets United (U12G-Fall 2026)",
                                                "Team1 Hawks (U10B-Fall 2026)"}));
        // Three Saves, each of which loaded the main window's own team again, even the one that
        // took the other team out of the tree.
        QCOMPARE(main.callsOf("LoadTeam"), QStringList(3, "LoadTeam 1"));
        // Hiding a team from the tree leaves its row in place; only its display changes.
        QCOMPARE(teamRows(2), 1);
        QVERIFY(p.asked.isEmpty());
    }

    void copyTeam() {
        ScopedScriptedPrompts p;
        // The numbers 1, 3 and 7 leave gaps on purpose. The copy must get 8, one above the
        // highest, and not the free 2 or the 4 that counting the rows would give.
        test::Fixture::team(1, "Alphas");
        test::Fixture::team(3, "Gammas", {{"Sex", "G"}});
        test::Fixture::team(7, "Omegas");
        // Gives the original a player, so that the count of 0 for team 8 below shows that players
        // are not copied along.
        test::Fixture::player(3, 1, "Smith", "Jo");
        auto w = open(3);
        // Queued before trigger(), because the question is asked and answered inside that call.
        p.answer(MsgAnswer::No);
        w->TeamCopy->trigger();
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Copy Team"));
        QCOMPARE(p.asked[0].text,
                 QString("Are you sure you want to make a copy of Gammas (U10G-Fall 2026)?"));
        QCOMPARE(p.asked[0].buttons, MsgButtons::YesNo);
        QCOMPARE(teamRows(8), 0);

        p.answer(MsgAnswer::Yes);
        w->TeamCopy->trigger();
        QCOMPARE(teamRows(8), 1);
        QCOMPARE(p.lastTitle(), QString("Team Copied"));
        QCOMPARE(p.lastText(), QString("Gammas (U10G-Fall 2026) has been copied.\rThe team shown "
                                       "is the new team. Make changes as needed."));
        QCOMPARE(w->lblTeamNo->text(), QString("8"));
        QCOMPARE(w->CTeam->count(), 4);
        // The copy has the same caption as its original, so the list reads Alphas, Gammas, Gammas,
        // Omegas. The text cannot tell the two apart, so the selection is checked by team number.
        QCOMPARE(w->CTeam->itemText(1), w->CTeam->itemText(2));
        QCOMPARE(w->CTeam->currentData().toInt(), 8);
        QSqlQuery q = Exec("SELECT count(*) FROM Player WHERE TeamNo = 8");
        q.next();
        QCOMPARE(q.value(0).toInt(), 0);
        shot(w.get(), "editor-after-copy");
        // the copy's new season shows in the list at Save, the original's stays
        clickTab(w->TeamConfigTab, 1);
        w->pages->txtSeason->setText("Spring 2027");
        // Values that Save asks for. This test does not use standardTeams(), which would have
        // filled in the shorts colour and the phone number.
        w->pages->txtCoach[1]->setText("Coach");
        w->pages->txtCoachPhone[1]->setText("555");
        w->pages->txtShortsColor->setText("Black");
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QCOMPARE(field(8, "Season").toString(), QString("Spring 2027"));
        QCOMPARE(w->CTeam->currentData().toInt(), 8);
        QCOMPARE(w->CTeam->currentText(), QString("Gammas (U10G-Spring 2027)"));
        QCOMPARE(w->CTeam->itemText(w->CTeam->findData(3)), QString("Gammas (U10G-Fall 2026)"));
        // Save fills the list anew, but the user must stay on the Season page.
        QCOMPARE(w->TeamConfigTab->currentIndex(), 1);
    }

    // A copy that fails is reported once; no "Team Copied", and the editor
    // still shows the team it showed, with what was typed.
    void copyThatFailsKeepsTheEditor() {
        ScopedScriptedPrompts p;
        test::Fixture::team(1, "Alphas");
        test::Fixture::team(3, "Gammas", {{"Sex", "G"}});
        // Makes every later insert into Teams fail with a known message. It has to come after the
        // two fixture teams, whose own inserts it would refuse as well.
        Exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON Teams "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        auto w = open(3);
        w->pages->txtTeamName->selectAll();
        typeText(w->pages->txtTeamName, "Gammas United");
        p.answer(MsgAnswer::Yes);
        w->TeamCopy->trigger();
        // The question and one error message; a "Team Copied" would be the third.
        QCOMPARE(p.asked.size(), 2);
        QCOMPARE(p.asked[1].title, QString("Error"));
        QVERIFY2(p.asked[1].text.startsWith("Error No. "), qPrintable(p.asked[1].text));
        QVERIFY(p.asked[1].text.contains(" has occurred in CopyTeam\r"));
        QVERIFY(p.asked[1].text.contains("disk full"));
        // 4 is the number the copy would have got, one above the highest of 1 and 3.
        QCOMPARE(teamRows(4), 0);
        QCOMPARE(w->lblTeamNo->text(), QString("3"));
        QCOMPARE(w->CTeam->count(), 2);
        QCOMPARE(w->CTeam->currentData().toInt(), 3);
        QCOMPARE(w->pages->txtTeamName->text(), QString("Gammas United"));
        QVERIFY(w->isVisible());
    }

    // Note files that cannot be removed are named to the coach, not only
    // written to the log.
    void deleteTellsOfNoteFilesLeft() {
        ScopedScriptedPrompts p;
        // A data folder for this test alone, since its permissions are about to be changed.
        App.DataFolder = test::TestDir() + "/data-notes-left";
        QDir().mkpath(GameNotesFolder());
        const QString kept = QDir(GameNotesFolder()).filePath("Team3Game2.txt");
        const QString gone = QDir(GameNotesFolder()).filePath("Team3Game1.txt");
        for (const QString& path : {kept, gone}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // One file that cannot be removed: immutable for root, otherwise a
        // folder the user cannot write to (then neither goes).
        const bool root = geteuid() == 0;
        if (root) {
            if (QProcess::execute("chattr", {"+i", kept}) != 0)
                QSKIP("chattr +i is not available here");
        } else {
            // Removing a file needs write permission on its folder, not on the file, so this one
            // change protects both files.
            QFile::setPermissions(GameNotesFolder(),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        // Runs on every way out from here on, a failed check included, since those return early.
        // Without it the folder could not be cleared away afterwards.
        auto undo = qScopeGuard([&] {
            if (root)
                QProcess::execute("chattr", {"-i", kept});
            else
                QFile::setPermissions(GameNotesFolder(), QFileDevice::ReadOwner |
                                                             QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner);
        });
        test::Fixture::team(1, "Alphas");
        test::Fixture::team(3, "Gammas");
        auto w = open(3);
        p.answer(MsgAnswer::Yes);
        w->TeamDelete->trigger();
        // The leftover files do not hold up the delete: the row is gone and the editor has moved
        // on to team 1 before the warning is looked at.
        QCOMPARE(teamRows(3), 0);
        QCOMPARE(w->lblTeamNo->text(), QString("1"));
        QCOMPARE(p.asked.size(), 2);
        p.asked.removeFirst();  // the question
        QCOMPARE(p.asked[0].title, QString("Delete Team"));
        // Under root only the immutable file is left; otherwise both are, in the order of their
        // names and separated by a carriage return.
        const QString left = root ? kept : gone + "\r" + kept;
        QCOMPARE(p.asked[0].text,
                 "The team was deleted, but these game note files could not be "
                 "removed:\r" +
                     left + "\rPlease delete them yourself.");
        QCOMPARE(p.asked[0].icon, MsgIcon::Warning);
        QVERIFY(QFile::exists(kept));
    }

    void deleteShowsANeighbour() {
        ScopedScriptedPrompts p;
        KeyedTreeWidget tree;
        test::RecordingMainView main(&tree);
        // The editor lists the teams by name, the tree by start date.
        test::Fixture::team(1, "Alphas", {{"StartDate", QDate(2026, 9, 1)}});
        // By name the order is Alphas, Betas, Gammas; by start date it is Betas in March, Gammas
        // in June, Alphas in September. The two orders differ so that the checks show which one
        // decides the next team.
        test::Fixture::team(2, "Betas", {{"StartDate", QDate(2026, 3, 1)}});
        test::Fixture::team(3, "Gammas", {{"StartDate", QDate(2026, 6, 1)}});
        test::Fixture::player(3, 1, "Smith", "Jo");
        main.SetTeamTabs("Team3");  // the main window shows Gammas
        main.calls.clear();
        QCOMPARE(main.teamNodes(),
                 QStringList({"Team2 Betas (U10B-Fall 2026)", "Team3 Gammas (U10B-Fall 2026)",
                              "Team1 Alphas (U10B-Fall 2026)"}));
        auto w = open(3);  // the last entry: the one before it follows
        w->TeamDelete->trigger();
        QCOMPARE(teamRows(3), 0);
        // An invalid value means that no such row exists: the team's player went with it.
        QCOMPARE(GetDBValue("Player", {{"TeamNo", 3}}, "PlayerNo"), QVariant());
        QCOMPARE(w->CTeam->count(), 2);
        QCOMPARE(w->lblTeamNo->text(), QString("2"));
        // the main window moves on with the editor to Betas
        QCOMPARE(main.teamNodes(),
                 QStringList({"Team2 Betas (U10B-Fall 2026)", "Team1 Alphas (U10B-Fall 2026)"}));
        QCOMPARE(tree.SelectedKey(), QString("Team2"));
        QCOMPARE(main.calls,
                 QStringList({"SetTeamTabs Team2", "LoadTeam 2", "ChooseSelectedNode"}));
        w->CTeam->setCurrentIndex(0);  // any other entry: the one after it
        w->TeamDelete->trigger();
        QCOMPARE(w->lblTeamNo->text(), QString("2"));
        QCOMPARE(w->CTeam->count(), 1);
        // not the main window's team: the tree is built again, nothing loaded
        QCOMPARE(main.teamNodes(), QStringList{"Team2 Betas (U10B-Fall 2026)"});
        // Skips the three calls compared above. The plain "SetTeamTabs" names no team, because the
        // one the main window shows still exists.
        QCOMPARE(main.calls.mid(3), QStringList{"SetTeamTabs"});
        w->TeamDelete->trigger();  // the only team: the editor is left empty
        QCOMPARE(teamRows(2), 0);
        QCOMPARE(w->CTeam->count(), 0);
        QCOMPARE(w->lblTeamNo->text(), QString());
        QCOMPARE(w->pages->txtTeamName->text(), QString());
        // and the main window shows no team
        QCOMPARE(main.teamNodes(), QStringList());
        // Skips the four calls seen so far. Key "Team0" and number 0 stand for no team, and no
        // node is chosen because the tree is empty.
        QCOMPARE(main.calls.mid(4), QStringList({"SetTeamTabs Team0", "LoadTeam 0"}));
        QCOMPARE(p.asked.size(), 3);  // one question per delete
        QCOMPARE(p.unanswered(), 3);  // each took its first button, "Yes"
        w->TeamDelete->trigger();     // an empty list: nothing, not even a question
        QCOMPARE(p.asked.size(), 3);
    }

    // Delete names the team and what goes with it; No changes nothing.
    void deleteAsksFirst() {
        ScopedScriptedPrompts p;
        KeyedTreeWidget tree;
        test::RecordingMainView main(&tree);
        standardTeams();
        main.SetTeamTabs("Team1");
        main.calls.clear();
        auto w = open(1);
        // Taken before the delete, because the question has to quote the team exactly as the list
        // shows it.
        const QString caption = w->CTeam->currentText();
        p.answer(MsgAnswer::No);
        w->TeamDelete->trigger();
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Delete Team"));
        QCOMPARE(p.asked[0].defaultButton, MsgDefault::No);
        QCOMPARE(p.asked[0].text,
                 "Are you sure you want to delete " + caption +
                     "?\rIts players, games, line-ups, statistics, practices, tournaments and "
                     "notes will be deleted with it. This cannot be undone.");
        QCOMPARE(p.asked[0].buttons, MsgButtons::YesNo);
        QCOMPARE(p.asked[0].icon, MsgIcon::Question);
        // The box belongs to the editor and not to the main window, so it appears over the dialog
        // it was opened from.
        QCOMPARE(p.asked[0].parent, static_cast<QWidget*>(w.get()));
        QCOMPARE(teamRows(1), 1);
        // Looks for rows that must still be there, so the fixture has to supply some in each of
        // these tables; with an empty table the check could not pass.
        for (const char* table : {"Player", "Schedule", "GameStat"}) {
            QSqlQuery q = Exec(QString("SELECT count(*) FROM %1 WHERE TeamNo = 1").arg(table));
            q.next();
            QVERIFY2(q.value(0).toInt() > 0, table);
        }
        QCOMPARE(w->CTeam->count(), 2);
        QVERIFY(main.calls.isEmpty());
        QVERIFY(tree.Exists("Team1"));
    }

    // The real question box, answered No by a click, as the coach sees it.
    void deleteQuestionOnScreen() {
        QtPrompts qt;
        setPrompts(&qt);
        // Declared after qt and so run before qt is destroyed, also when a check fails; the
        // program is never left with a pointer to a prompt object that is gone.
        auto back = qScopeGuard([] { setPrompts(nullptr); });
        standardTeams();
        auto w = open(1);
        QString grabbed;
        // Set up before trigger(), which does not return until the box is closed. Alt+N is the
        // keyboard shortcut of the No button, and grabbed receives the title of the box that was
        // met.
        test::AnswerBoxOnScreen(test::ShotsDir("firsthour") + "delete-question.png", Qt::Key_N,
                                &grabbed, Qt::AltModifier);
        w->TeamDelete->trigger();
        QCOMPARE(grabbed, QString("Delete Team"));
        QCOMPARE(teamRows(1), 1);
    }

    // Enter on the real question keeps the team: No is its default button.
    void enterOnTheDeleteQuestionKeepsTheTeam() {
        QtPrompts qt;
        setPrompts(&qt);
        auto back = qScopeGuard([] { setPrompts(nullptr); });
        standardTeams();
        auto w = open(1);
        QString grabbed;
        // Return is sent without choosing a button first, so the outcome depends only on which
        // button is the default.
        test::AnswerBoxOnScreen(test::ShotsDir("firsthour") + "delete-question-enter.png",
                                Qt::Key_Return, &grabbed);
        w->TeamDelete->trigger();
        QCOMPARE(grabbed, QString("Delete Team"));
        QCOMPARE(teamRows(1), 1);
    }

    // The editor works on the team it was opened for and the team it shows,
    // whatever the main window chooses meanwhile.
    void saveAndDeleteStayOnTheTeamShown() {
        ScopedScriptedPrompts p;
        standardTeams();
        OpenedFor opened = test::Chosen(2);
        TeamInfoDialog w(opened);
        QCOMPARE(w.lblTeamNo->text(), QString("2"));
        // Changes the very object the dialog was built from. A dialog that kept a reference to it
        // would now save to team 1.
        opened = test::Chosen(1);  // the main window chooses team 1 meanwhile
        w.pages->txtTeamName->setText("Comets United");
        w.lblTeamNo->setText("1");  // a label is never where the number is read
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QCOMPARE(field(2, "TeamName").toString(), QString("Comets United"));
        QCOMPARE(field(1, "TeamName").toString(), QString("Hawks"));
        p.answer(MsgAnswer::Yes);
        w.TeamDelete->trigger();
        // Both sides are checked: the team on screen is gone, and the one chosen meanwhile is
        // untouched.
        QCOMPARE(teamRows(2), 0);
        QCOMPARE(teamRows(1), 1);
    }

    // A delete that fails part-way (the team row is deleted first, the
    // statistics last) keeps every row of the team, is reported once and
    // leaves the editor on the team.
    void deleteThatFailsKeepsTheTeam_data() { CORVANE_INJECTED_ROWS(); }
    void deleteThatFailsKeepsTheTeam() {
        QFETCH(test::Injected, injected);
        ScopedScriptedPrompts p;
        standardTeams();
        auto w = open(1);
        {
            // Makes the delete on GameStat fail, when the earlier deletes have already run. The
            // object lives only within this block, so the failure is lifted before the checks read
            // the tables.
            test::InjectedFailure failure(injected, "GameStat", "DELETE");
            p.answer(MsgAnswer::Yes);
            w->TeamDelete->trigger();
        }
        QCOMPARE(p.asked.size(), 2);
        QCOMPARE(p.lastTitle(), QString("Error"));
        QVERIFY(p.lastText().contains("has occurred in TeamDelete_Click"));
        QCOMPARE(teamRows(1), 1);
        // These rows were deleted before the failing step or by it. Finding them all shows that
        // the whole delete was rolled back, not just its last statement.
        for (const char* table : {"Player", "Opponent", "Schedule", "GameStat"}) {
            QSqlQuery q = Exec(QString("SELECT count(*) FROM %1 WHERE TeamNo = 1").arg(table));
            q.next();
            QVERIFY2(q.value(0).toInt() > 0, table);
        }
        QVERIFY(w->isVisible());
        QCOMPARE(w->CTeam->count(), 2);
        QCOMPARE(w->lblTeamNo->text(), QString("1"));
        // An error path that skipped its clean-up would leave an entry on the call stack or a
        // transaction open, and later work would then run inside that transaction.
        QVERIFY(CallStack.isEmpty());
        QCOMPARE(OpenTransactions(), 0);
    }

    void cancelledAddAndCloseChangeNothing() {
        ScopedScriptedPrompts p;
        standardTeams();
        auto w = open(1);
        w->pages->txtTeamName->setText("Unsaved");
        // Inside the running program Cancel (the button, the close box or
        // Escape) closes the wizard at once: the first run's warning that
        // the program will not start does not belong here.
        for (const QString how : {"button", "close box", "Escape"}) {
            bool cancelled = false;
            bool closed = false;
            // Queued before trigger(), which runs the wizard in an event loop of its own and
            // returns only when it has closed. The timer fires inside that loop, when the wizard
            // is the active modal widget.
            QTimer::singleShot(0, [&] {
                auto* wiz = qobject_cast<NewTeamWizard*>(QApplication::activeModalWidget());
                QVERIFY(wiz);
                wiz->pages->txtTeamName->setText("Not added");
                if (how == "button") QTest::mouseClick(wiz->CloseBtn, Qt::LeftButton);
                if (how == "close box") wiz->close();
                if (how == "Escape") QTest::keyClick(wiz, Qt::Key_Escape);
                // Both results are taken here, while the wizard certainly still exists, and are
                // compared after trigger() has returned.
                cancelled = wiz->cancelled();
                closed = !wiz->isVisible();
                if (!closed) wiz->hide();  // ends the wizard's loop all the same
            });
            w->TeamAdd->trigger();
            QVERIFY2(closed, qPrintable(how));
            QVERIFY(cancelled);
            QVERIFY2(p.asked.isEmpty(), qPrintable(p.lastText()));
        }
        // Coming back from a cancelled wizard must not load the team again, or the unsaved text
        // would be lost.
        QCOMPARE(w->pages->txtTeamName->text(), QString("Unsaved"));
        QCOMPARE(w->CTeam->count(), 2);
        // Close drops the unsaved name without asking: no prompt is raised and the stored name is
        // still the old one.
        QTest::mouseClick(w->CloseBtn, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(p.asked.size(), 0);
        QCOMPARE(field(1, "TeamName").toString(), QString("Hawks"));
        QSqlQuery q = Exec("SELECT count(*) FROM Teams");
        q.next();
        QCOMPARE(q.value(0).toInt(), 2);
    }

    void addRunsTheWizardAndShowsTheNewTeam() {
        ScopedScriptedPrompts p;
        standardTeams();
        auto w = open(1);
        QString numberShown;
        // Starts as true, so that the check at the end fails if the timer code never gets as far
        // as reading the wizard's answer.
        bool cancelled = true;
        QTimer::singleShot(0, [&] {
            auto* wiz = qobject_cast<NewTeamWizard*>(QApplication::activeModalWidget());
            QVERIFY(wiz);
            numberShown = wiz->lblTeamNo->text();
            TeamRecord r = NewTeamRecord();
            r.league = "L";
            r.teamName = "Newcomers";
            r.clubName = "C";
            r.season = "Spring";
            r.ageDivision = "U8";
            r.sex = "C";
            r.periods = "4";
            r.numberOfPlayers = "11";
            r.minQtrReq = "2";
            r.minutes = "10";
            // The record counts the coaches from 0, while the boxes on the pages count from 1, so
            // this is the one shown in txtCoach[1].
            r.coaches[0] = {"Head", "555", "", "", "", ""};
            // The record goes in as a whole before the first Next, so every page already has its
            // values when the wizard moves through it.
            wiz->pages->setRecord(r);
            for (int i = 0; i < 5; ++i) QTest::mouseClick(wiz->NextBtn, Qt::LeftButton);
            QTest::mouseClick(wiz->OKButton, Qt::LeftButton);
            cancelled = wiz->cancelled();
        });
        w->TeamAdd->trigger();
        QVERIFY2(p.asked.isEmpty(), qPrintable(p.lastText()));
        // The wizard shows the number before anything is stored: 3, one above the two standard
        // teams. The row must then be saved under the same number.
        QCOMPARE(numberShown, QString("3"));
        QCOMPARE(field(3, "TeamName").toString(), QString("Newcomers"));
        QCOMPARE(w->lblTeamNo->text(), QString("3"));
        // The caption is put together from the name, then the age division, the sex code and the
        // season: "U8" and "C", a hyphen, and "Spring".
        QCOMPARE(w->CTeam->currentText(), QString("Newcomers (U8C-Spring)"));
        QVERIFY(!cancelled);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstTeamInfo)
#include "tst_teaminfo.moc"
