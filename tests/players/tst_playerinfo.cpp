// The player editor, the import list and the roster driven through their
// windows: the fields of the three pages through the real controls, the
// player list, the questions of add and delete, the improvement items, copy
// and import, and what the windows look like.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "chosen.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/openedfor.h"
#include "foundation/print/previewwindow.h"
#include "foundation/print/printersurface.h"
#include "foundation/qtprompts.h"
#include "injectfailure.h"
#include "mainwindow/keyedtreewidget.h"
#include "players/playerinfodialog.h"
#include "players/playerlistdialog.h"
#include "players/rosterdialog.h"
#include "recordingmainview.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

namespace {

// Reads one column of a player's row afresh, so that a check sees what was stored and not what the
// window happens to show.
QVariant field(int team, int player, const QString& column) {
    return GetDBValue("Player", {{"TeamNo", team}, {"PlayerNo", player}}, column);
}

// Gives the first column of the first row as a number, so it also serves a query for a plain
// column. A query that finds no row gives 0 too; where 0 is the expected value, check first that
// the row exists.
int count(const QString& sql) {
    QSqlQuery q = Exec(sql);
    q.next();
    return q.value(0).toInt();
}

// Keeps a picture of the window for people to look at; nothing compares it. A failed QVERIFY in a
// helper marks the test as failed but returns from the helper alone.
void shot(QWidget* w, const QString& name) {
    QVERIFY(w->grab().save(test::ShotsDir("players") + name + ".png"));
}

// Clicks near the left edge at half height. A check box reacts on its mark and label, and the
// centre of a wide one may lie beyond both.
void click(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// Changing the index runs the same handlers as a choice by the user, including any question about
// unsaved changes. Choosing the entry that is already current changes no index and so reloads
// nothing; tests that want a reload go through another player first.
void choose(QComboBox* list, const QString& text) {
    const int i = list->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    list->setCurrentIndex(i);
}

// Replaces the text as a user would: select all, delete, then one key event per character. The
// character travels as the event's text with key code 0, so letters such as ë need no key of their
// own. An empty text just clears the box.
void typeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, box, Qt::Key(0), QString(c), {});
}

}  // namespace

// Each test gets a fresh database with the standard teams, scripted prompts and a recording main
// window. It then opens an editor, works its controls and compares three things: the stored rows,
// the questions recorded in asked, and the calls the main window received. Answers have to be
// queued before the click that needs them, because the question is asked and answered while the
// click is still being handled.
class TstPlayerInfo : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    // Its list asked grows through a test until clear() empties it, so the expected sizes count
    // every prompt since the start or the last clear().
    std::unique_ptr<ScopedScriptedPrompts> asked;
    // The main window's tree, on Hawks.
    std::unique_ptr<KeyedTreeWidget> tree;
    // Its calls list records what the windows ask of the main window, for example "LoadTeam 1". It
    // is built on the raw pointer to tree, so tree has to outlive it.
    std::unique_ptr<test::RecordingMainView> main;
    // What the main window has chosen.
    OpenedFor chosen;

    // Shows the editor without exec(), so the call returns and the test can go on working the
    // window. The caller owns the result. The editor opens with no player chosen, and most tests
    // therefore call choose() next.
    std::unique_ptr<PlayerInfoDialog> open(qint16 team = 1) {
        chosen = test::Chosen(team);
        auto w = std::make_unique<PlayerInfoDialog>(chosen);
        w->show();
        QTest::qWaitForWindowExposed(w.get());
        return w;
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    // The order matters: the database must exist before the fixture fills it, and the tree before
    // the main view that points to it. Clearing calls last drops whatever the set-up itself
    // recorded, so a test sees just what it caused.
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        Fixture::standard();
        asked = std::make_unique<ScopedScriptedPrompts>();
        tree = std::make_unique<KeyedTreeWidget>();
        main = std::make_unique<test::RecordingMainView>(tree.get());
        main->SetTeamTabs("Team1");
        main->calls.clear();
    }
    // Takes things down in the reverse order of init: the main view goes before the tree it points
    // to, and the database goes last.
    void cleanup() {
        main.reset();
        tree.reset();
        asked.reset();
        db.reset();
    }

    void opens() {
        auto w = open();
        QCOMPARE(w->windowTitle(), QString("Player Information"));
        // Six players are listed but none is chosen, which is why the name box is empty and
        // playerNo() has no value further down.
        QCOMPARE(w->CPlayer->currentIndex(), -1);
        QCOMPARE(w->CPlayer->count(), 6);
        QCOMPARE(w->CPlayer->itemText(0), QString("Garcia, Ana"));
        // The entry carries the player number as its data. Ana stands first in the list but is
        // number 2, so position and number must not be confused.
        QCOMPARE(w->CPlayer->itemData(0).toInt(), 2);
        QCOMPARE(w->PlyrTab->currentIndex(), 0);
        QVERIFY(w->pages->PlyrDataScreen[0]->isVisible());
        QCOMPARE(w->OpenBtn->text(), QString("More >"));
        QVERIFY(!w->rightPart->isVisible());
        QVERIFY(w->pages->txtPlayerLastName->text().isEmpty());
        QVERIFY(!w->playerNo());
        QCOMPARE(w->pages->txtPlayerLastName->maxLength(), 255);
        QCOMPARE(w->pages->txtPlayerNickName->maxLength(), 50);
        QCOMPARE(w->pages->txtZip->maxLength(), 50);
        shot(w.get(), "editor-opened");

        // "More >" widens the window to both sides and "< Less" puts it back.
        choose(w->CPlayer, "Smith, John");
        // The size and place before widening are kept, because "< Less" has to bring back exactly
        // these.
        const QRect narrow = w->geometry();
        const int left = w->x();
        click(w->OpenBtn);
        // The window grows by more than 150 and does so on both sides, so its left edge has to
        // move by more than half of that, 75.
        QVERIFY(w->x() < left - 75);
        QCOMPARE(w->OpenBtn->text(), QString("< Less"));
        QVERIFY(w->rightPart->isVisible());
        QVERIFY(w->width() > narrow.width() + 150);
        QCOMPARE(w->height(), narrow.height());
        w->AddBtn->setFocus();
        shot(w.get(), "editor-more");
        click(w->OpenBtn);
        QCOMPARE(w->OpenBtn->text(), QString("More >"));
        QCOMPARE(w->width(), narrow.width());
        QCOMPARE(w->x(), left);
    }

    void pages() {
        auto w = open();
        // Written behind the open editor's back. This works because no player is chosen yet: the
        // row is read when the player is chosen below.
        Exec(
            "UPDATE Player SET Position = '1;0;0;0;1', MomFirstName = 'Mary', MomLastName = "
            "'Smith', MomSameAdd = 1, Address = '1 Main St', City = 'Springfield', State = "
            "'IL', ZipCode = '62701', PhoneNo = '555-0101', DadFirstName = 'John', "
            "DadLastName = 'Jones', DadAddress = '5 Oak', Email = 'john.smith@example.org', "
            "Nickname = 'Johnny' WHERE TeamNo = 1 AND PlayerNo = 1");
        choose(w->CPlayer, "Smith, John");
        // The position column holds one flag per check box, in index order: '1;0;0;0;1' ticks
        // boxes 0 and 4.
        QVERIFY(w->pages->ChkPos[0]->isChecked());
        QVERIFY(w->pages->ChkPos[4]->isChecked());
        QVERIFY(!w->pages->ChkPos[1]->isChecked());
        shot(w.get(), "editor-player");
        w->PlyrTab->setCurrentIndex(1);
        QVERIFY(w->pages->PlyrDataScreen[1]->isVisible());
        QVERIFY(!w->pages->PlyrDataScreen[0]->isVisible());
        // The update gave the mother no address of her own. With MomSameAdd set, her page shows
        // the player's "1 Main St" and locks the box; the father, without the flag, keeps "5 Oak"
        // and can edit it.
        QCOMPARE(w->pages->mom.Address->text(), QString("1 Main St"));
        QVERIFY(!w->pages->mom.Address->isEnabled());
        shot(w.get(), "editor-mother");
        w->PlyrTab->setCurrentIndex(2);
        QCOMPARE(w->pages->dad.Address->text(), QString("5 Oak"));
        QVERIFY(w->pages->dad.Address->isEnabled());
        shot(w.get(), "editor-father");
        w->PlyrTab->setCurrentIndex(0);
        QVERIFY(w->pages->PlyrDataScreen[0]->isVisible());

        // Choosing another player leaves nothing of the first.
        choose(w->CPlayer, "Garcia, Ana");
        // Ana has none of John's flags or texts, so a tick, a locked box or a nickname still
        // showing here would be left over from him.
        QVERIFY(!w->pages->ChkPos[0]->isChecked());
        QVERIFY(!w->pages->mom.SameAdd->isChecked());
        QVERIFY(w->pages->mom.Address->isEnabled());
        QVERIFY(w->pages->txtPlayerNickName->text().isEmpty());
        QCOMPARE(w->playerNo(), std::optional<qint16>(2));
    }

    // Each field typed into its control, saved with the Save button, found
    // in the database and shown again when the player is chosen next time.
    void fieldsThroughTheWindow_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        // Typed, stored and shown are separate columns because they can differ: a jersey number
        // typed as "7.5" is stored as 8 and shown as "8".
        auto row = [](const char* name, const QString& control, const QString& typed,
                      const QString& column, const QVariant& stored, const QString& shown) {
            QTest::newRow(name) << control << typed << column << stored << shown;
        };
        row("jersey", "txtJerseyNo", "14", "JerseyNo", 14, "14");
        row("jersey 7.5", "txtJerseyNo", "7.5", "JerseyNo", 8, "8");
        // Text that is no number counts as 0 and is saved without a question, unlike a number out
        // of range, which badInputThroughTheWindow expects to be refused.
        row("jersey abc", "txtJerseyNo", "abc", "JerseyNo", 0, "0");
        row("nickname", "txtPlayerNickName", "Jo-Jo", "Nickname", "Jo-Jo", "Jo-Jo");
        row("last name with quotes", "txtPlayerLastName", "O'Neil \"Jr\"", "PlayerLastName",
            "O'Neil \"Jr\"", "O'Neil \"Jr\"");
        row("first name accents", "txtPlayerFirstName", "Zoë Ångström", "PlayerFirstName",
            "Zoë Ångström", "Zoë Ångström");
        row("address", "txtAddress", "1 Main St", "Address", "1 Main St", "1 Main St");
        row("city", "txtCity", "Köln", "City", "Köln", "Köln");
        row("state", "txtState", "NRW", "State", "NRW", "NRW");
        row("zip", "txtZip", "50667", "ZipCode", "50667", "50667");
        // An empty zip code is stored as empty text and comes back as an empty box, not as "0".
        row("empty zip", "txtZip", "", "ZipCode", "", "");
        row("phone", "txtPhone", "555-1234", "PhoneNo", "555-1234", "555-1234");
        row("alt phone", "txtAltPhone", "555-9999", "AltNo", "555-9999", "555-9999");
        row("e-mail", "txtEmail", "jo@example.org", "Email", "jo@example.org", "jo@example.org");
        // Nine fields for each of two parents give 18 rows. For these the control and the column
        // share one name, such as "MomCity".
        for (const char* who : {"Mom", "Dad"}) {
            for (const char* f : {"LastName", "FirstName", "Address", "City", "State", "Zip",
                                  "Phone", "AltPhone", "Email"}) {
                const QString c = QString(who) + f;
                // The value contains the field's own name, for example "x MomCity", so two fields
                // swapped in loading or saving cannot pass unnoticed.
                const QString v = c.endsWith("Email") ? "x." + c + "@example.org" : "x " + c;
                QTest::newRow(qPrintable(c)) << c << v << c << QVariant(v) << v;
            }
        }
    }
    void fieldsThroughTheWindow() {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        auto w = open();
        choose(w->CPlayer, "Nguyen, Minh");
        // Found by object name, so renaming a control in the window breaks these rows although the
        // code still compiles.
        auto* box = w->findChild<QLineEdit*>(control);
        QVERIFY(box);
        // The page holding the box has to be in front before typing, as a box on a hidden page
        // cannot take the focus.
        w->PlyrTab->setCurrentIndex(control.startsWith("Mom")   ? 1
                                    : control.startsWith("Dad") ? 2
                                                                : 0);
        typeInto(box, typed);
        click(w->OKButton);
        QCOMPARE(asked->asked.size(), 0);
        // Compared as text, so the row passes whether the database hands back 14 as a number or as
        // a string.
        QCOMPARE(field(1, 4, column).toString(), stored.toString());
        // Shown again when the player is chosen anew.
        choose(w->CPlayer, "Garcia, Ana");
        // Leaving for Ana and coming back forces the boxes to be filled from the database;
        // choosing Minh while he is current would leave the typed text standing and prove nothing.
        choose(w->CPlayer, "Nguyen, Minh");
        QCOMPARE(box->text(), shown);
    }

    void positionsAndSameAddressThroughTheWindow() {
        auto w = open();
        choose(w->CPlayer, "Nguyen, Minh");
        typeInto(w->pages->txtAddress, "1 Main St");
        typeInto(w->pages->txtPhone, "555-0101");
        click(w->pages->ChkPos[0]);
        click(w->pages->ChkPos[4]);
        w->PlyrTab->setCurrentIndex(1);
        // Ticking the box copies the player's address and phone at that moment and locks the
        // address box.
        click(w->pages->mom.SameAdd);
        QCOMPARE(w->pages->mom.Address->text(), QString("1 Main St"));
        QVERIFY(!w->pages->mom.Address->isEnabled());
        // The phone is copied as well, so the alternative phone is the next box on the page with
        // something left to enter, and the focus goes there.
        QCOMPARE(QApplication::focusWidget(), w->pages->mom.AltPhone);
        // The player's address changed after the copy: the save takes the new one.
        w->PlyrTab->setCurrentIndex(0);
        typeInto(w->pages->txtAddress, "2 New Road");
        // The copy is not live: the mother's page still shows the old address until the save takes
        // the player's current one.
        QCOMPARE(w->pages->mom.Address->text(), QString("1 Main St"));
        click(w->OKButton);
        QCOMPARE(field(1, 4, "Position").toString(), QString("1;0;0;0;1"));
        QCOMPARE(field(1, 4, "MomSameAdd").toInt(), 1);
        QCOMPARE(field(1, 4, "MomAddress").toString(), QString("2 New Road"));
        QCOMPARE(field(1, 4, "MomPhone").toString(), QString("555-0101"));
        // Unticking keeps the copied text as the parent's own.
        w->PlyrTab->setCurrentIndex(2);
        // The first click ticks the box and copies "2 New Road"; the second unticks it. The text
        // has to survive that, and the save then stores it with the flag at 0.
        click(w->pages->dad.SameAdd);
        click(w->pages->dad.SameAdd);
        QVERIFY(w->pages->dad.Address->isEnabled());
        QCOMPARE(w->pages->dad.Address->text(), QString("2 New Road"));
        click(w->OKButton);
        QCOMPARE(field(1, 4, "DadSameAdd").toInt(), 0);
        QCOMPARE(field(1, 4, "DadAddress").toString(), QString("2 New Road"));
    }

    void badInputThroughTheWindow() {
        auto w = open();
        choose(w->CPlayer, "Garcia, Ana");
        // Player numbers and jersey numbers fit a signed 16-bit value, whose highest is 32767.
        typeInto(w->pages->txtJerseyNo, "99999");
        typeInto(w->pages->txtPlayerFirstName, "Anita");
        click(w->OKButton);
        QCOMPARE(asked->asked.size(), 1);
        QCOMPARE(asked->lastTitle(), QString("Invalid Data"));
        QCOMPARE(asked->lastText(),
                 QString("The jersey number 99999 is out of range. Enter a whole number up to "
                         "32767."));
        // The save is all or nothing: the first name was valid, yet it is not stored while the
        // jersey number is refused.
        QCOMPARE(field(1, 2, "PlayerFirstName").toString(), QString("Ana"));
        QCOMPARE(w->pages->txtPlayerFirstName->text(), QString("Anita"));  // what was typed stays
        // The jersey number is put right first, so that the birth date is the one fault left for
        // the second try.
        typeInto(w->pages->txtJerseyNo, "9");
        w->pages->ctlBirthDate->setDate(QDate::currentDate().addYears(1));
        click(w->OKButton);
        QVERIFY(asked->lastText().contains("lies in the future"));
        QCOMPARE(field(1, 2, "PlayerFirstName").toString(), QString("Ana"));
    }

    void lastNameCarriedToParents() {
        auto w = open();
        choose(w->CPlayer, "Smith, John");
        // The mother starts with the player's last name and the father with another. Only a parent
        // whose name matches the player's old one follows the change, so Smith becomes Smyth and
        // Jones stays.
        w->pages->mom.LastName->setText("Smith");
        w->pages->dad.LastName->setText("Jones");
        // The name box has to hold the focus before the typing, because the names are carried over
        // when the focus leaves it. processEvents lets each focus change take effect.
        w->pages->txtPlayerLastName->setFocus();
        QApplication::processEvents();
        typeInto(w->pages->txtPlayerLastName, "Smyth");
        w->pages->txtPlayerFirstName->setFocus();
        QApplication::processEvents();
        QCOMPARE(w->pages->mom.LastName->text(), QString("Smyth"));
        QCOMPARE(w->pages->dad.LastName->text(), QString("Jones"));
        // A rename shows in the list only when it is next filled.
        click(w->OKButton);
        // The database already says Smyth while the list still says Smith, John: a save does not
        // refill the list.
        QCOMPARE(w->CPlayer->currentText(), QString("Smith, John"));
        QCOMPARE(field(1, 1, "PlayerLastName").toString(), QString("Smyth"));
    }

    void ageAndZip() {
        auto w = open();
        choose(w->CPlayer, "Smith, John");
        w->pages->ctlBirthDate->setFocus();
        // Counting back from today keeps the result at 9 on whatever day the test runs. From 29
        // February the date falls back to the 28th, which still gives 9.
        w->pages->ctlBirthDate->setDate(QDate::currentDate().addYears(-9));
        w->pages->txtZip->setText("12345");
        // Moving the focus does two jobs here: leaving the date box brings the age up to date, and
        // entering the zip box selects its text.
        w->pages->txtZip->setFocus();
        QApplication::processEvents();
        // The second pass handles whatever the first one queued, so both effects are finished
        // before the checks.
        QApplication::processEvents();
        QCOMPARE(w->pages->lblAge->text(), QString("9"));
        QCOMPARE(w->pages->txtZip->selectedText(), QString("12345"));
    }

    void addPlayer() {
        auto w = open();
        choose(w->CPlayer, "Smith, John");
        // The highest player number is 6, but the leftover games use 9. The new player must
        // therefore get 10; with 7 to 9 free numbers he could later inherit games that are not
        // his.
        Fixture::stat(1, 1, 9);  // games of a deleted number 9
        // Answers are used in the order they are queued: last name first, then first name, as the
        // editor asks for them.
        asked->answerText("Lovelace").answerText("Ada");
        w->PlayerAdd->trigger();
        QCOMPARE(asked->asked.size(), 2);
        QCOMPARE(asked->asked[0].title, QString("Player Name"));
        QCOMPARE(asked->asked[0].text, QString("Enter the new player's LAST name."));
        QCOMPARE(asked->asked[0].defaultText, QString());
        QCOMPARE(asked->asked[1].title, QString("Player Name"));
        QCOMPARE(asked->asked[1].text, QString("Enter the new player's FIRST name."));
        QCOMPARE(field(1, 10, "PlayerFirstName").toString(), QString("Ada"));
        QCOMPARE(field(1, 10, "AmountPaid").toDouble(), 0.0);
        QCOMPARE(w->CPlayer->currentText(), QString("Lovelace, Ada"));
        QCOMPARE(w->playerNo(), std::optional<qint16>(10));
        QVERIFY(w->pages->txtPlayerNickName->text().isEmpty());
        // The main window is not told after each change. It is asked to load the team once, when
        // the editor closes.
        QVERIFY(main->calls.isEmpty());
        click(w->CancelButton);
        QCOMPARE(main->calls, QStringList{"LoadTeam 1"});
    }

    // Close, Escape and the close box ask before what was typed is dropped:
    // Yes saves and closes, No closes, Cancel keeps the editor as it is.
    void closingWithChangesAsks_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<MsgAnswer>("answer");
        // Three ways to close times three answers give nine rows, named for example "Escape,
        // cancel".
        for (const char* way : {"Close", "Escape", "close box"})
            for (const auto& [name, a] :
                 {std::pair{"yes", MsgAnswer::Yes}, std::pair{"no", MsgAnswer::No},
                  std::pair{"cancel", MsgAnswer::Cancel}})
                QTest::newRow(qPrintable(QString("%1, %2").arg(way, name))) << way << a;
    }
    void closingWithChangesAsks() {
        QFETCH(QString, way);
        QFETCH(MsgAnswer, answer);
        auto w = open();
        choose(w->CPlayer, "Nguyen, Minh");
        // Kept so that the No and Cancel rows can show that the stored name did not change.
        const QString before = field(1, 4, "DadFirstName").toString();
        QVERIFY(!w->isChanged());
        w->PlyrTab->setCurrentIndex(2);
        typeInto(w->pages->dad.FirstName, "Tuan");
        QVERIFY(w->isChanged());
        asked->answer(answer);
        if (way == "Close") click(w->CancelButton);
        if (way == "Escape") QTest::keyClick(w->pages->dad.FirstName, Qt::Key_Escape);
        if (way == "close box") w->close();
        // One question whichever way the window is closed; a button click and the close it leads
        // to must not both ask.
        QCOMPARE(asked->asked.size(), 1);
        QCOMPARE(asked->asked[0].title, QString("Player Information"));
        QCOMPARE(asked->asked[0].text, QString("Do you want to save the changes to Nguyen, Minh?"));
        QCOMPARE(asked->asked[0].buttons, MsgButtons::YesNoCancel);
        QCOMPARE(asked->asked[0].icon, MsgIcon::Question);
        // Yes and No both close the window; Cancel alone leaves it visible, with the typed text
        // and the changed mark intact.
        QCOMPARE(w->isVisible(), answer == MsgAnswer::Cancel);
        QCOMPARE(field(1, 4, "DadFirstName").toString(),
                 answer == MsgAnswer::Yes ? QString("Tuan") : before);
        if (answer == MsgAnswer::Cancel) {
            QCOMPARE(w->pages->dad.FirstName->text(), QString("Tuan"));
            QVERIFY(w->isChanged());
            if (way == "Close") shot(w.get(), "editor-kept-after-cancel");
        }
    }

    // Unchanged, just saved, or only an empty new player: no question. Items
    // waiting for Update are changes too: Yes writes them with the player.
    void closingWithoutChangesOrWithItems() {
        auto w = open();
        choose(w->CPlayer, "Garcia, Ana");
        click(w->CancelButton);
        QVERIFY(!w->isVisible());
        QVERIFY(asked->asked.isEmpty());

        // The assignment builds the new editor before the old, already hidden one is destroyed.
        // Each opening starts with no changes, so the three cases do not affect each other.
        w = open();
        choose(w->CPlayer, "Garcia, Ana");
        typeInto(w->pages->txtPhone, "555-2020");
        click(w->OKButton);
        // After a save the stored values become the new basis for comparison, which is why Escape
        // closes without a question.
        QVERIFY(!w->isChanged());
        QTest::keyClick(w->pages->txtPhone, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QVERIFY(asked->asked.isEmpty());

        w = open();
        choose(w->CPlayer, "Garcia, Ana");
        click(w->OpenBtn);
        // Adding stores the two items at once. It is the move in the next step that leaves
        // something unsaved.
        for (const char* t : {"first touch", "weak foot"}) {
            asked->answerText(t);
            click(w->AddBtn);
        }
        w->NoteList->setCurrentRow(1);
        click(w->UpBtn);
        // Drops the two prompts for the item texts, so that the size of 1 below counts the closing
        // question alone.
        asked->clear();
        asked->answer(MsgAnswer::Yes);
        click(w->CancelButton);
        // The one Yes covers the moved items too; the separate question about notes, which the
        // Save button asks, does not follow.
        QCOMPARE(asked->asked.size(), 1);
        QCOMPARE(asked->asked[0].text, QString("Do you want to save the changes to Garcia, Ana?"));
        QVERIFY(!w->isVisible());
        QSqlQuery q = Exec(
            "SELECT Note FROM PlayerNotes WHERE TeamNo = 1 AND PlayerNo = 2 ORDER BY Priority");
        QStringList stored;
        while (q.next()) stored << q.value(0).toString();
        QCOMPARE(stored, QStringList({"weak foot", "first touch"}));
    }

    // Yes with a change that cannot be saved: the coach is told why and the
    // editor stays with what was typed.
    void closingWithAnUnsavableChange() {
        auto w = open();
        choose(w->CPlayer, "Garcia, Ana");
        typeInto(w->pages->txtJerseyNo, "99999");
        asked->answer(MsgAnswer::Yes);
        click(w->CancelButton);
        // The question and then the reason. A Yes that cannot be carried out must not close the
        // window, or the typed text would be lost.
        QCOMPARE(asked->asked.size(), 2);
        QCOMPARE(asked->lastTitle(), QString("Invalid Data"));
        QVERIFY(w->isVisible());
        QCOMPARE(w->pages->txtJerseyNo->text(), QString("99999"));
        // The jersey number is still 99999, but the missing last name is the fault reported this
        // time. The question names the player from what is left, so it says "Ana" with no comma.
        typeInto(w->pages->txtPlayerLastName, "");
        asked->answer(MsgAnswer::Yes);
        click(w->CancelButton);
        // Two prompts from the first try and two from this one.
        QCOMPARE(asked->asked.size(), 4);
        QCOMPARE(asked->asked[2].text, QString("Do you want to save the changes to Ana?"));
        QCOMPARE(asked->lastText(), QString("The player has no last name. Enter it and save "
                                            "again, or close without saving."));
        QVERIFY(w->isVisible());
        // No closes even though both faults are still in the boxes: nothing is checked when
        // nothing is to be saved.
        asked->answer(MsgAnswer::No);
        click(w->CancelButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(field(1, 2, "PlayerLastName").toString(), QString("Garcia"));
    }

    // One-line boxes store one line: each line break pasted or put into
    // one becomes one space, and a closing break adds nothing. A zip code never entered stays
    // empty, also one an older file stored as "0". An improvement item takes no more than its
    // column holds, on one line.
    void oneLineBoxesAndLongItems() {
        // Puts the old form of an empty zip code straight into the table, since the editor itself
        // stores empty text.
        Exec("UPDATE Player SET ZipCode = '0' WHERE TeamNo = 1 AND PlayerNo = 4");
        auto w = open();
        choose(w->CPlayer, "Nguyen, Minh");
        QCOMPARE(w->pages->txtZip->text(), QString());
        w->PlyrTab->setCurrentIndex(2);
        // The text ends in a line break, as a copied table cell or line often does; the paste must
        // give "Tuan" without a trailing space.
        QApplication::clipboard()->setText("Tuan\r\n");
        w->pages->dad.FirstName->setFocus();
        w->pages->dad.FirstName->selectAll();
        QTest::keyClick(w->pages->dad.FirstName, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->pages->dad.FirstName->text(), QString("Tuan"));
        w->PlyrTab->setCurrentIndex(0);
        // Set by code and not pasted, so the line break has to be dealt with on this way in as
        // well. The two characters \r\n count as one break and give one space.
        w->pages->txtCity->setText("Köln\r\nNord");
        click(w->OKButton);
        QVERIFY2(asked->asked.isEmpty(), qPrintable(asked->lastText()));
        QCOMPARE(field(1, 4, "DadFirstName").toString(), QString("Tuan"));
        QCOMPARE(field(1, 4, "City").toString(), QString("Köln Nord"));
        QCOMPARE(field(1, 4, "ZipCode").toString(), QString());

        click(w->OpenBtn);
        // Each piece has 34 characters, two of them the line break, so ten make 340. Without the
        // breaks 320 remain, and these are cut to 255. Unlike in the one-line boxes, the break
        // leaves no space behind.
        const QString item = QString("Keep the head up\r\nwhen receiving. ").repeated(10);
        asked->answerText(item);
        click(w->AddBtn);
        QCOMPARE(asked->asked.size(), 1);  // the question only: nothing refused
        QCOMPARE(w->NoteList->count(), 1);
        const QList<NoteItem> items = LoadNoteItems(1, 4);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].note.size(), 255);
        QVERIFY(!items[0].note.contains('\n') && !items[0].note.contains('\r'));
        QCOMPARE(items[0].note, QString(item).remove('\r').remove('\n').left(255));
        QCOMPARE(w->NoteList->item(0)->text(), items[0].note);
        shot(w.get(), "editor-long-item");
    }

    // The real box for an improvement item takes no more than 255 characters.
    void itemBoxOnScreenIsLimited() {
        QtPrompts qt;
        setPrompts(&qt);
        // The guard puts the scripted prompts back even when a failed check returns early. It is
        // declared after qt and so runs before qt is destroyed, which keeps the global pointer
        // from outliving its object.
        auto back = qScopeGuard([this] { setPrompts(asked.get()); });
        auto w = open();
        choose(w->CPlayer, "Nguyen, Minh");
        click(w->OpenBtn);
        // Stays at -1 if no input box turns up, so the comparison at the end fails instead of
        // passing by chance.
        int limit = -1;
        // The click on Add blocks until the input box is closed, so the work on the box has to be
        // scheduled beforehand. The timer fires inside the box's own event loop; 300 ms give it
        // time to appear.
        QTimer::singleShot(300, [&] {
            QWidget* box = QApplication::activeModalWidget();
            auto* line = box ? box->findChild<QLineEdit*>() : nullptr;
            if (!line) return;
            limit = line->maxLength();
            // 300 keys are sent on purpose: the box must drop the last 45, and the stored item
            // must have exactly 255.
            QTest::keyClicks(line, QString(300, 'x'));
            box->grab().save(test::ShotsDir("players") + "item-box.png");
            QTest::keyClick(box, Qt::Key_Return);
        });
        click(w->AddBtn);
        QCOMPARE(limit, 255);
        QCOMPARE(LoadNoteItems(1, 4).value(0).note, QString(255, 'x'));
    }

    void addPlayerCancelled() {
        auto w = open();
        // Both name questions are cancelled. The new player then exists in the window alone: he
        // has number 7, but the table still has six rows and no entry in the list is current.
        asked->cancelInput().cancelInput();
        w->PlayerAdd->trigger();
        QCOMPARE(count("SELECT count(*) FROM Player WHERE TeamNo = 1"), 6);
        QCOMPARE(w->playerNo(), std::optional<qint16>(7));
        QCOMPARE(w->CPlayer->currentIndex(), -1);
        // No question about unsaved changes is expected for an empty new player, but the main
        // window is still asked to load the team.
        w->CancelButton->click();
        QCOMPARE(main->calls, QStringList{"LoadTeam 1"});
    }

    void addPlayerWithNoNumberLeft() {
        // One more than 32767 would not fit the 16-bit player number, so the add has to stop
        // before it works out a new number.
        Fixture::player(1, 32767, "Last", "Number");
        auto w = open();
        w->PlayerAdd->trigger();
        // The refusal is the one prompt. Asking for the names first would have the coach type them
        // for nothing.
        QCOMPARE(asked->asked.size(), 1);
        QCOMPARE(asked->lastTitle(), QString("Invalid Data"));
        QCOMPARE(asked->lastText(), QString("This team has no free player number left: the "
                                            "highest, 32767, is taken. No player was added."));
        QCOMPARE(count("SELECT count(*) FROM Player WHERE TeamNo = 1"), 7);
    }

    void addPlayerWithoutTeam() {
        // Team number 0 stands for no team chosen; the list is then empty and an add must not
        // create a player that belongs to nobody.
        auto w = open(0);
        QCOMPARE(w->CPlayer->count(), 0);
        w->PlayerAdd->trigger();
        QCOMPARE(asked->asked.size(), 1);
        QCOMPARE(asked->lastText(), QString("No team is chosen. Choose a team in the main window "
                                            "before you add players."));
        QCOMPARE(count("SELECT count(*) FROM Player WHERE TeamNo = 0"), 0);
    }

    void listChoosesByNumber() {
        auto w = open();
        // The argument picks the entry by player number after the list is filled: 3 finds Liam, a
        // number not in the list falls back to the first entry, and 0 keeps the player already
        // shown.
        w->GenPlayerList(3);
        QCOMPARE(w->CPlayer->currentText(), QString("O'Brien, Liam"));
        QCOMPARE(w->pages->txtPlayerLastName->text(), QString("O'Brien"));
        w->GenPlayerList(99);  // no such number: the first entry
        QCOMPARE(w->CPlayer->currentText(), QString("Garcia, Ana"));
        w->GenPlayerList(0);  // the player shown keeps his entry
        QCOMPARE(w->CPlayer->currentText(), QString("Garcia, Ana"));
        QCOMPARE(w->pages->txtPlayerLastName->text(), QString("Garcia"));
    }

    // An import fills the list anew: the player on screen keeps his entry,
    // his typed changes and his commands, and Save stores both the typed
    // boxes and the items' new order.
    void importKeepsTheShownPlayer() {
        // Two stored items, at priorities 0 and 1, give the editor an order that can be changed
        // and left waiting.
        for (int i = 0; i < 2; ++i)
            Fixture::row("PlayerNotes", {{"TeamNo", 2},
                                         {"PlayerNo", 1},
                                         {"NoteID", i + 1},
                                         {"Note", QString("item %1").arg(i)},
                                         {"Priority", i},
                                         {"Checked", 0}});
        Fixture::team(3, "Owls");
        Fixture::player(3, 150, "Zimmer", "Paul");
        auto w = open(2);
        choose(w->CPlayer, "Rossi, Mia");
        typeInto(w->pages->txtPhone, "555-3030");
        // Moving the second item up leaves an unsaved order beside the unsaved phone number, so
        // the import has both kinds of change to preserve.
        w->NoteList->setCurrentRow(1);
        click(w->UpBtn);
        // The dialog has the editor as parent but lives on the stack. Being declared after w it is
        // destroyed first and leaves its parent's child list, so it is not deleted twice.
        PlayerListDialog dialog(2, w.get());
        dialog.show();
        QTest::qWaitForWindowExposed(&dialog);
        // Matched by its beginning, because the entry goes on with the team and season in
        // brackets.
        dialog.PlayerList->setCurrentItem(
            dialog.PlayerList->findItems("Zimmer, Paul", Qt::MatchStartsWith).value(0));
        click(dialog.OKButton);
        dialog.close();
        QVERIFY(w->CPlayer->findText("Zimmer, Paul") >= 0);
        QCOMPARE(w->CPlayer->currentText(), QString("Rossi, Mia"));
        QCOMPARE(w->pages->txtPhone->text(), QString("555-3030"));
        for (QWidget* box : std::initializer_list<QWidget*>{w->AddBtn, w->RemoveBtn, w->NoteList,
                                                            w->PreviewBtn, w->CopyBtn})
            QVERIFY2(box->isEnabled(), qPrintable(box->objectName()));
        // Drops the message about the imported player, so that the size check after Save counts
        // the question about the items alone.
        asked->clear();
        asked->answer(MsgAnswer::Yes);
        click(w->OKButton);
        QVERIFY2(asked->asked.size() == 1, qPrintable(asked->lastText()));
        QCOMPARE(field(2, 1, "PhoneNo").toString(), QString("555-3030"));
        QCOMPARE(LoadNoteItems(2, 1).value(0).note, QString("item 1"));
        QCOMPARE(w->CPlayer->currentText(), QString("Rossi, Mia"));
    }

    // A refused add (no team, no number left) asks nothing about the
    // player on screen and leaves his typed changes in place.
    void refusedAddKeepsTheChanges_data() {
        QTest::addColumn<int>("team");
        QTest::newRow("no number left") << 1;
        QTest::newRow("no team") << 0;
    }
    void refusedAddKeepsTheChanges() {
        QFETCH(int, team);
        // Team 1 now has the highest number taken, which blocks an add. The row stored under team
        // 0 gives the second case a player to show although no team is chosen.
        Fixture::player(1, 32767, "Last", "Number");
        Fixture::player(0, 1, "Nobody", "Owns");
        auto w = open(team);
        // Takes whoever comes first, as the two rows have different players. The name is kept to
        // compare with afterwards.
        choose(w->CPlayer, w->CPlayer->itemText(0));
        const QString name = w->CPlayer->currentText();
        typeInto(w->pages->txtPhone, "555-4040");
        w->PlayerAdd->trigger();
        // The one prompt is the refusal. Whether an add is possible has to be checked before the
        // question about unsaved changes, or the coach would be asked to save for an add that
        // cannot happen.
        QCOMPARE(asked->asked.size(), 1);
        QCOMPARE(asked->lastTitle(), QString("Invalid Data"));
        QCOMPARE(w->CPlayer->currentText(), name);
        QCOMPARE(w->pages->txtPhone->text(), QString("555-4040"));
        QVERIFY(w->isChanged());
    }

    // With no player shown the item arrows and Update are greyed, also
    // after the last player with a chosen item is deleted.
    void noPlayerGreysTheItemCommands() {
        Fixture::team(3, "Owls");
        Fixture::player(3, 1, "Lovelace", "Ada");
        // Three items, so that the middle one can move both ways and both arrows are enabled
        // before the delete.
        for (int i = 0; i < 3; ++i)
            Fixture::row("PlayerNotes", {{"TeamNo", 3},
                                         {"PlayerNo", 1},
                                         {"NoteID", i + 1},
                                         {"Note", QString("item %1").arg(i)},
                                         {"Priority", i},
                                         {"Checked", 0}});
        auto w = open(3);
        click(w->OpenBtn);
        choose(w->CPlayer, "Lovelace, Ada");
        w->NoteList->setCurrentRow(1);
        QVERIFY(w->UpBtn->isEnabled());
        QVERIFY(w->DownBtn->isEnabled());
        asked->answer(MsgAnswer::Yes);
        // Deletes the team's one player while an item is still selected; a selection left behind
        // must not keep the arrows enabled.
        w->PlayerDelete->trigger();
        QCOMPARE(w->CPlayer->count(), 0);
        for (QWidget* box : std::initializer_list<QWidget*>{w->UpBtn, w->DownBtn, w->UpdateBtn})
            QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
    }

    void deletePlayer() {
        auto w = open();
        choose(w->CPlayer, "Nguyen, Minh");
        // The first try answers No, and the row count of six shows that nothing was deleted. No is
        // also the default button, so a hasty Enter key does no harm.
        asked->answer(MsgAnswer::No);
        w->PlayerDelete->trigger();
        QCOMPARE(asked->lastTitle(), QString("Confirm Delete"));
        QCOMPARE(asked->lastText(), QString("Are you sure you want to delete Nguyen, Minh?"));
        QCOMPARE(asked->asked.last().buttons, MsgButtons::YesNo);
        QCOMPARE(asked->asked.last().defaultButton, MsgDefault::No);
        QCOMPARE(asked->asked.last().icon, MsgIcon::None);
        QCOMPARE(count("SELECT count(*) FROM Player WHERE TeamNo = 1"), 6);
        asked->answer(MsgAnswer::Yes);
        w->PlayerDelete->trigger();
        QCOMPARE(count("SELECT count(*) FROM Player WHERE TeamNo = 1 AND PlayerNo = 4"), 0);
        // The delete keeps the place in the list: the entry that moves up into the gap becomes
        // current. Behind the last entry nothing moves up, so there the one before it is chosen.
        QCOMPARE(w->CPlayer->currentText(), QString("O'Brien, Liam"));  // the next entry
        QCOMPARE(main->calls, QStringList{"LoadTeam 1"});
        choose(w->CPlayer, "Smith, John");  // the last entry: the one before follows
        asked->answer(MsgAnswer::Yes);
        w->PlayerDelete->trigger();
        QCOMPARE(w->CPlayer->currentText(), QString("Okafor, Ada"));
    }

    void deleteOnlyPlayerClearsEditor() {
        auto w = open(2);
        // Removed directly in the database, so the list has to be filled again before it matches;
        // the argument 1 then chooses the player who is left.
        Exec("DELETE FROM Player WHERE TeamNo = 2 AND PlayerNo = 2");
        w->GenPlayerList(1);
        QCOMPARE(w->pages->txtPlayerLastName->text(), QString("Rossi"));
        asked->answer(MsgAnswer::Yes);
        w->PlayerDelete->trigger();
        QCOMPARE(w->CPlayer->count(), 0);
        QVERIFY(w->pages->txtPlayerLastName->text().isEmpty());
        QVERIFY(!w->playerNo());
        // With no player shown Save must not write the empty boxes back as a new row.
        click(w->OKButton);
        QCOMPARE(count("SELECT count(*) FROM Player WHERE TeamNo = 2"), 0);
    }

    // The editor keeps to its team after the main window's selection moves on.
    void boundToItsTeam() {
        auto w = open(1);
        choose(w->CPlayer, "Garcia, Ana");
        // Plays the part of a user choosing another team in the main window while the editor is
        // open.
        chosen = test::Chosen(2);
        typeInto(w->pages->txtPlayerFirstName, "Anita");
        click(w->OKButton);
        QCOMPARE(field(1, 2, "PlayerFirstName").toString(), QString("Anita"));
        // Both teams have a player number 2. Had the save followed the new choice, Eva of team 2
        // would have become Anita.
        QCOMPARE(field(2, 2, "PlayerFirstName").toString(), QString("Eva"));
    }

    void improvementItems() {
        auto w = open();
        choose(w->CPlayer, "Garcia, Ana");
        click(w->OpenBtn);
        // Each text is queued before its click, since Add asks for it at once. The items end up in
        // the order they were added.
        for (const char* t : {"first touch", "weak foot", "heading"}) {
            asked->answerText(t);
            click(w->AddBtn);
        }
        QCOMPARE(asked->asked[0].title, QString("Improvement Item"));
        QCOMPARE(asked->asked[0].text, QString("Enter the item that needs improvement."));
        // Stored at once: nothing waits for Update.
        QCOMPARE(w->windowTitle(), QString("Player Information"));
        QVERIFY(!w->UpdateBtn->isEnabled());
        QCOMPARE(count("SELECT count(*) FROM PlayerNotes WHERE TeamNo = 1 AND PlayerNo = 2"), 3);
        // Cancel adds nothing.
        asked->cancelInput();
        click(w->AddBtn);
        QCOMPARE(w->NoteList->count(), 3);

        // The middle of three can go either way. After one step up the selection has moved with it
        // to the top, so the Up arrow is disabled.
        w->NoteList->setCurrentRow(1);
        QVERIFY(w->UpBtn->isEnabled());
        QVERIFY(w->DownBtn->isEnabled());
        click(w->UpBtn);
        QCOMPARE(w->NoteList->item(0)->text(), QString("weak foot"));
        QVERIFY(!w->UpBtn->isEnabled());
        // A changed order waits for Update and is marked in the title; adding an item did not mark
        // it.
        QCOMPARE(w->windowTitle(), QString("Player Information (Dirty)"));
        w->NoteList->item(2)->setCheckState(Qt::Checked);
        shot(w.get(), "editor-items");
        // Save asks whether to update; Yes writes the order and the ticks.
        asked->answer(MsgAnswer::Yes);
        click(w->OKButton);
        QCOMPARE(asked->lastTitle(), QString("Update information"));
        QCOMPARE(asked->lastText(), QString("Notes have been changed, but not updated. Do you "
                                            "want to update it now?"));
        QCOMPARE(w->windowTitle(), QString("Player Information"));
        QVERIFY(!w->UpdateBtn->isEnabled());
        QSqlQuery q = Exec(
            "SELECT Note, Priority, Checked FROM PlayerNotes WHERE TeamNo = 1 AND "
            "PlayerNo = 2 ORDER BY Priority");
        QStringList rows;
        while (q.next())
            rows << QString("%1 %2 %3")
                        .arg(q.value(0).toString())
                        .arg(q.value(1).toInt())
                        .arg(q.value(2).toInt());
        // Priorities are numbered afresh from 0 in the order shown, so "weak foot" takes 0 and
        // "first touch" moves to 1. The last figure is the tick.
        QCOMPARE(rows, QStringList({"weak foot 0 0", "first touch 1 0", "heading 2 1"}));
        // Loading ticked items does not mark the window.
        choose(w->CPlayer, "Smith, John");
        choose(w->CPlayer, "Garcia, Ana");
        QCOMPARE(w->windowTitle(), QString("Player Information"));
        QCOMPARE(w->NoteList->item(2)->checkState(), Qt::Checked);
        // Remove deletes at once.
        w->NoteList->setCurrentRow(0);
        click(w->RemoveBtn);
        // Counted straight after the click with neither Save nor Update in between.
        QCOMPARE(count("SELECT count(*) FROM PlayerNotes WHERE TeamNo = 1 AND PlayerNo = 2"), 2);
    }

    // A new item goes after the items there are, also after one at the
    // highest priority a number holds.
    void addedItemFollowsTheHighestPriority() {
        // 2147483647 is the highest value of a 32-bit integer. Adding one to it would wrap to a
        // negative number and sort the new item first.
        Fixture::row("PlayerNotes", {{"TeamNo", 1},
                                     {"PlayerNo", 2},
                                     {"NoteID", 1},
                                     {"Note", "top"},
                                     {"Priority", 2147483647},
                                     {"Checked", 0}});
        auto w = open();
        choose(w->CPlayer, "Garcia, Ana");
        click(w->OpenBtn);
        asked->answerText("next");
        click(w->AddBtn);
        const QList<NoteItem> items = LoadNoteItems(1, 2);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].note, QString("top"));
        QCOMPARE(items[1].note, QString("next"));
        // The note number follows the highest one in use, so 1 is followed by 2, whatever happens
        // to the priorities.
        QCOMPARE(items[1].noteId, 2);
    }

    // A failed Update is reported once; the old items stay and the window
    // keeps the new order, still marked, for another try.
    void failedUpdate() {
        Fixture::row("PlayerNotes", {{"TeamNo", 1},
                                     {"PlayerNo", 2},
                                     {"NoteID", 1},
                                     {"Note", "first touch"},
                                     {"Priority", 0},
                                     {"Checked", 0}});
        Fixture::row("PlayerNotes", {{"TeamNo", 1},
                                     {"PlayerNo", 2},
                                     {"NoteID", 2},
                                     {"Note", "weak foot"},
                                     {"Priority", 1},
                                     {"Checked", 0}});
        auto w = open();
        choose(w->CPlayer, "Garcia, Ana");
        click(w->OpenBtn);
        w->NoteList->setCurrentRow(1);
        click(w->UpBtn);
        {
            // Inserts into PlayerNotes fail while this object lives. The braces end its life
            // before the second click on Update, which therefore succeeds.
            test::InjectedFailure failure(test::Injected::Trigger, "PlayerNotes", "INSERT");
            click(w->UpdateBtn);
        }
        QCOMPARE(asked->asked.size(), 1);
        QCOMPARE(asked->lastTitle(), QString("Error"));
        QSqlQuery q = Exec(
            "SELECT Note FROM PlayerNotes WHERE TeamNo = 1 AND PlayerNo = 2 "
            "ORDER BY Priority");
        QStringList stored;
        while (q.next()) stored << q.value(0).toString();
        // Both old items are still stored in their old order, so an Update that fails part of the
        // way leaves nothing half written.
        QCOMPARE(stored, QStringList({"first touch", "weak foot"}));
        // The window does not go back to the stored order; if it did, the second click would write
        // the old order and the move would be lost.
        QCOMPARE(w->NoteList->item(0)->text(), QString("weak foot"));
        QCOMPARE(w->windowTitle(), QString("Player Information (Dirty)"));
        click(w->UpdateBtn);  // the next try writes it
        QCOMPARE(w->windowTitle(), QString("Player Information"));
    }

    // Print Preview from the modal editor: the preview comes up over it and
    // takes the input, so the coach can page through it.
    void previewOverTheEditor() {
        Fixture::row("PlayerNotes", {{"TeamNo", 1},
                                     {"PlayerNo", 2},
                                     {"NoteID", 1},
                                     {"Note", "first touch"},
                                     {"Priority", 0},
                                     {"Checked", 0}});
        QtPrintBackend backend;
        // The backend is a local object, so the global pointer to it is cleared again at the end
        // of the test, before the object goes.
        SetPrintBackend(&backend);
        PlayerInfoDialog w(test::Chosen(1));
        // exec() below does not return until the editor closes. The steps are therefore queued
        // first and run as soon as its event loop starts.
        QTimer::singleShot(0, &w, [&] {
            choose(w.CPlayer, "Garcia, Ana");
            click(w.OpenBtn);
            click(w.PreviewBtn);
            PreviewWindow* preview = PreviewWindow::existing();
            QVERIFY(preview && preview->isVisible());
            // A modal editor blocks input to other windows. The preview has to be the active modal
            // window itself, or no click would reach it.
            QCOMPARE(QApplication::activeModalWidget(), preview);
            shot(preview, "notes-preview-over-editor");
            // The preview is closed before the editor beneath it; closing the editor then ends
            // exec().
            preview->close();
            w.close();
        });
        w.exec();
        QApplication::processEvents();
        SetPrintBackend(nullptr);
        QVERIFY(asked->asked.isEmpty());
    }

    void copyToAnotherTeam() {
        // A second target besides the standard team. The player's own team is not among the
        // targets, so the list has two entries.
        Fixture::team(3, "Owls", {{"Season", "Spring 2027"}});
        auto w = open();
        choose(w->CPlayer, "Okafor, Ada");
        QStringList targets;
        for (int i = 0; i < w->TeamList->count(); ++i) targets << w->TeamList->item(i)->text();
        QCOMPARE(targets.size(), 2);  // Comets and Owls
        QVERIFY(targets[1].startsWith("Owls ("));
        click(w->OpenBtn);
        w->CopyBtn->click();  // nothing chosen: nothing happens
        QCOMPARE(count("SELECT count(*) FROM Player WHERE PlayerNo = 5"), 1);
        w->TeamList->setCurrentRow(1);
        click(w->CopyBtn);
        // Ada is number 5 in her own team but gets number 1 here: a copy takes the next number of
        // the target team, which has no players.
        QCOMPARE(count("SELECT count(*) FROM Player WHERE TeamNo = 3 AND PlayerNo = 1 AND "
                       "PlayerLastName = 'Okafor'"),
                 1);
        // The team that now has the player drops out of the targets, so the same copy is not
        // offered a second time.
        QCOMPARE(w->TeamList->count(), 1);
        QCOMPARE(asked->asked.size(), 0);
    }

    void importDialog() {
        Fixture::team(3, "Owls");
        // The high number 150 shows below that an import does not carry the old number along.
        Fixture::player(3, 150, "Zimmer", "Paul");
        auto w = open(2);
        PlayerListDialog dialog(2, w.get());
        dialog.show();
        QTest::qWaitForWindowExposed(&dialog);
        QCOMPARE(dialog.windowTitle(), QString("Players List"));
        shot(&dialog, "players-list");
        QList<QListWidgetItem*> found =
            dialog.PlayerList->findItems("Zimmer, Paul (Owls, Fall 2026)", Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        dialog.PlayerList->setCurrentItem(found[0]);
        click(dialog.OKButton);
        QCOMPARE(asked->lastTitle(), QString("Corvane"));
        QCOMPARE(asked->lastText(), QString("Zimmer, Paul has been added."));
        QCOMPARE(asked->asked.last().icon, MsgIcon::Information);
        // Team 2 has players 1 and 2, so the imported one becomes 3.
        QCOMPARE(field(2, 3, "PlayerLastName").toString(), QString("Zimmer"));
        QCOMPARE(main->calls, QStringList{"LoadTeam 2"});
        QVERIFY(w->CPlayer->findText("Zimmer, Paul") >= 0);
        // A player already imported is no longer offered, which keeps him from being added twice
        // by a second click.
        QVERIFY(dialog.PlayerList->findItems("Zimmer", Qt::MatchStartsWith).isEmpty());
        // "Add" with nothing chosen copies nothing and says what went wrong.
        const int before = count("SELECT count(*) FROM Player");
        // Row -1 clears the choice the list may have made by itself after the entry was removed.
        dialog.PlayerList->setCurrentRow(-1);
        click(dialog.OKButton);
        QCOMPARE(count("SELECT count(*) FROM Player"), before);
        QCOMPARE(asked->lastTitle(), QString("Error"));
    }

    // Choosing another player with typed changes asks the one question:
    // Yes saves and moves on, No drops them and moves on, Cancel stays.
    void switchingWithChangesAsks_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::newRow("yes") << MsgAnswer::Yes;
        QTest::newRow("no") << MsgAnswer::No;
        QTest::newRow("cancel") << MsgAnswer::Cancel;
    }
    void switchingWithChangesAsks() {
        QFETCH(MsgAnswer, answer);
        auto w = open();
        choose(w->CPlayer, "Nguyen, Minh");
        // Read before any typing, so that the No and Cancel cases can be compared with the stored
        // name.
        const QString before = field(1, 4, "DadFirstName").toString();
        w->PlyrTab->setCurrentIndex(2);
        typeInto(w->pages->dad.FirstName, "Tuan");
        asked->answer(answer);
        // The question is asked and answered inside this call. When it returns, the editor has
        // either moved to Ana or gone back to Minh.
        choose(w->CPlayer, "Garcia, Ana");
        // On Cancel the list has to be set back to the old entry, and that second change of index
        // must not ask again.
        QCOMPARE(asked->asked.size(), 1);
        QCOMPARE(asked->asked[0].title, QString("Player Information"));
        QCOMPARE(asked->asked[0].text, QString("Do you want to save the changes to Nguyen, Minh?"));
        QCOMPARE(asked->asked[0].buttons, MsgButtons::YesNoCancel);
        QCOMPARE(field(1, 4, "DadFirstName").toString(),
                 answer == MsgAnswer::Yes ? QString("Tuan") : before);
        if (answer == MsgAnswer::Cancel) {
            QCOMPARE(w->CPlayer->currentText(), QString("Nguyen, Minh"));
            QCOMPARE(w->playerNo(), std::optional<qint16>(4));
            QCOMPARE(w->pages->dad.FirstName->text(), QString("Tuan"));
            QVERIFY(w->isChanged());
        } else {
            QCOMPARE(w->CPlayer->currentText(), QString("Garcia, Ana"));
            QCOMPARE(w->playerNo(), std::optional<qint16>(2));
            QCOMPARE(w->pages->txtPlayerLastName->text(), QString("Garcia"));
            QVERIFY(!w->isChanged());
            // Without changes the next choice asks nothing.
            asked->clear();
            choose(w->CPlayer, "Smith, John");
            QCOMPARE(w->playerNo(), std::optional<qint16>(1));
            QVERIFY(asked->asked.isEmpty());
        }
    }

    // Add Player does not empty typed boxes without the question either.
    void addPlayerWithChangesAsks() {
        auto w = open();
        choose(w->CPlayer, "Garcia, Ana");
        typeInto(w->pages->txtPhone, "555-2020");
        // With Cancel the add stops at this question: neither name is asked for, so there is one
        // prompt and the table keeps its six rows.
        asked->answer(MsgAnswer::Cancel);
        w->PlayerAdd->trigger();
        QCOMPARE(asked->asked.size(), 1);
        QCOMPARE(asked->asked[0].text, QString("Do you want to save the changes to Garcia, Ana?"));
        QCOMPARE(w->pages->txtPhone->text(), QString("555-2020"));
        QCOMPARE(w->CPlayer->currentText(), QString("Garcia, Ana"));
        QCOMPARE(count("SELECT count(*) FROM Player WHERE TeamNo = 1"), 6);

        asked->clear();
        // Queued in the order needed: the question about Ana's changes, then the last name, then
        // the first name. That makes the three prompts counted below.
        asked->answer(MsgAnswer::Yes).answerText("Lovelace").answerText("Ada");
        w->PlayerAdd->trigger();
        QCOMPARE(asked->asked.size(), 3);
        QCOMPARE(field(1, 2, "PhoneNo").toString(), QString("555-2020"));
        QCOMPARE(w->CPlayer->currentText(), QString("Lovelace, Ada"));
    }

    // A team without players: nothing can be typed or printed until a
    // player is added; the player added with his names cancelled takes
    // typing, and Save adds him.
    void teamWithoutPlayers() {
        Fixture::team(3, "Owls");
        auto w = open(3);
        click(w->OpenBtn);
        QCOMPARE(w->CPlayer->count(), 0);
        // A sample from each page and from the item side, so that a group of controls left enabled
        // would show up.
        for (QWidget* box : std::initializer_list<QWidget*>{
                 w->pages->txtJerseyNo, w->pages->txtPlayerLastName, w->pages->ctlBirthDate,
                 w->pages->ChkPos[0], w->pages->mom.LastName, w->pages->dad.SameAdd,
                 w->pages->dad.Email, w->OKButton, w->AddBtn, w->PrintNotesBtn, w->PreviewBtn,
                 w->CopyBtn})
            QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
        shot(w.get(), "editor-no-players");
        // A disabled button ignores clicks, so the handlers are called directly. They must also do
        // nothing by themselves when there is no player.
        w->PreviewBtn_Click();
        w->PrintNotesBtn_Click();
        QVERIFY2(asked->asked.isEmpty(), qPrintable(asked->lastText()));

        // Cancelling both names still leaves a new player in the window, and this is what enables
        // the boxes.
        asked->cancelInput().cancelInput();
        w->PlayerAdd->trigger();
        QVERIFY(w->pages->txtPlayerLastName->isEnabled());
        QVERIFY(w->OKButton->isEnabled());
        QVERIFY(!w->PreviewBtn->isEnabled());  // nothing stored to print yet
        typeInto(w->pages->txtPlayerLastName, "Lovelace");
        w->PlyrTab->setCurrentIndex(1);
        typeInto(w->pages->mom.FirstName, "Ann");
        click(w->OKButton);
        // The two prompts are the cancelled name questions; the save itself asks nothing.
        QVERIFY2(asked->asked.size() == 2, qPrintable(asked->lastText()));
        QCOMPARE(field(3, 1, "MomFirstName").toString(), QString("Ann"));
        // The save puts the new player in the list. With no first name the entry keeps its comma
        // and space.
        QCOMPARE(w->CPlayer->currentText(), QString("Lovelace, "));
        QVERIFY(w->PreviewBtn->isEnabled());
        shot(w.get(), "editor-first-player");

        // A team with players: the boxes wait for a choice.
        w.reset();
        auto other = open(1);
        // Players exist but none is chosen, so there is nobody the typed text could belong to.
        QVERIFY(!other->pages->txtPlayerLastName->isEnabled());
        choose(other->CPlayer, "Garcia, Ana");
        QVERIFY(other->pages->txtPlayerLastName->isEnabled());
    }

    // Add and Remove store at once: closing asks nothing after them. A new
    // item takes the next free priority, also after a removal.
    void addedItemsAreStored() {
        // Items 0 to 3 take priorities 0 to 3. Removing one from the middle leaves the gap that
        // the new item must not trip over.
        for (int i = 0; i < 4; ++i)
            Fixture::row("PlayerNotes", {{"TeamNo", 1},
                                         {"PlayerNo", 2},
                                         {"NoteID", i + 1},
                                         {"Note", QString("item %1").arg(i)},
                                         {"Priority", i},
                                         {"Checked", 0}});
        auto w = open();
        choose(w->CPlayer, "Garcia, Ana");
        click(w->OpenBtn);
        w->NoteList->setCurrentRow(1);
        click(w->RemoveBtn);
        asked->answerText("weak foot");
        click(w->AddBtn);
        QCOMPARE(w->windowTitle(), QString("Player Information"));
        QVERIFY(!w->isChanged());
        QSqlQuery q = Exec(
            "SELECT Note, Priority FROM PlayerNotes WHERE TeamNo = 1 AND PlayerNo = 2 "
            "ORDER BY Priority");
        QStringList rows;
        while (q.next())
            rows << QString("%1 %2").arg(q.value(0).toString()).arg(q.value(1).toInt());
        // Priorities 0, 2 and 3 remain after the removal, and the new item takes 4, one above the
        // highest. Taking the number of items instead would give 3 and clash with "item 3".
        QCOMPARE(rows, QStringList({"item 0 0", "item 2 2", "item 3 3", "weak foot 4"}));
        asked->clear();
        click(w->CancelButton);
        QVERIFY(asked->asked.isEmpty());
        QVERIFY(!w->isVisible());

        // A player's first item takes priority 0.
        w = open();
        choose(w->CPlayer, "Smith, John");
        click(w->OpenBtn);
        asked->answerText("first touch");
        click(w->AddBtn);
        // Checked first, because the count helper would also give 0 if there were no item at all.
        QCOMPARE(LoadNoteItems(1, 1).size(), 1);
        QCOMPARE(count("SELECT Priority FROM PlayerNotes WHERE TeamNo = 1 AND PlayerNo = 1"), 0);
    }

    // Tab runs through the boxes as they stand, left to right and top to
    // bottom, on every page, then through the items when they are open.
    void tabOrder_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QStringList>("expected");
        const QStringList head{"CPlayer", "OpenBtn", "PlyrTab"};
        const QStringList tail{"CancelButton", "OKButton"};
        const QStringList items{"AddBtn",     "RemoveBtn", "NoteList", "PrintNotesBtn",
                                "PreviewBtn", "TeamList",  "CopyBtn"};
        // These are object names in reading order. The position boxes are not numbered that way on
        // the page, hence 0, 2, 4 before 1, 3.
        const QStringList player{
            "txtJerseyNo",  "txtPlayerNickName", "txtPlayerLastName", "txtPlayerFirstName",
            "txtAddress",   "txtCity",           "txtState",          "txtZip",
            "ctlBirthDate", "txtPhone",          "txtAltPhone",       "txtEmail",
            "ChkPos0",      "ChkPos2",           "ChkPos4",           "ChkPos1",
            "ChkPos3"};
        // Builds the names for one parent's page. The empty entry marks the place of the check
        // box, so "Mom" gives "chkMomSameAdd" between the first name and the address.
        auto parent = [](const QString& p) {
            QStringList out;
            for (const char* f : {"LastName", "FirstName", "", "Address", "City", "State", "Zip",
                                  "Phone", "AltPhone", "Email"})
                out << (*f ? p + f : "chk" + p + "SameAdd");
            return out;
        };
        QTest::newRow("player") << 0 << false << head + player + tail;
        QTest::newRow("mother") << 1 << false << head + parent("Mom") + tail;
        QTest::newRow("father") << 2 << false << head + parent("Dad") + tail;
        // The item side comes after the Close and Save buttons, not before them, although it is
        // open while the page is walked.
        QTest::newRow("player, items open") << 0 << true << head + player + tail + items;
    }
    void tabOrder() {
        QFETCH(int, page);
        QFETCH(bool, wide);
        QFETCH(QStringList, expected);
        Fixture::team(3, "Owls");
        auto w = open();
        w->activateWindow();
        // Without an active window Qt reports no focus widget, and the walk below could not start.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        choose(w->CPlayer, "Garcia, Ana");
        if (wide) click(w->OpenBtn);
        w->PlyrTab->setCurrentIndex(page);
        w->CPlayer->setFocus(Qt::TabFocusReason);
        QStringList walked;
        // Ends when the focus is back at the player list. The longest expected walk has 29
        // controls, so 60 steps leave room for the parts of the date box and still stop a walk
        // that never returns.
        for (int i = 0; i < 60; ++i) {
            QWidget* f = QApplication::focusWidget();
            QVERIFY(f);
            if (i > 0 && f == w->CPlayer) break;
            // The date box takes Tab from day to month to year first.
            if (walked.isEmpty() || walked.last() != f->objectName()) walked << f->objectName();
            QTest::keyClick(f, Qt::Key_Tab);
        }
        QCOMPARE(walked, expected);
    }

    // The import list and the roster: the list first, then the buttons
    // from left to right.
    void tabOrderOfTheLists() {
        Fixture::team(3, "Owls");
        Fixture::player(3, 1, "Zimmer", "Paul");
        PlayerListDialog list(1);
        RosterDialog roster(1);
        // Pairs each window with the object names expected in order; the first name is also where
        // the walk starts.
        const std::pair<QDialog*, QStringList> windows[] = {
            {&list, {"PlayerList", "CancelButton", "OKButton"}},
            {&roster, {"RosterGrid", "CancelButton"}}};
        for (const auto& [d, expected] : windows) {
            d->show();
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            QWidget* first = d->findChild<QWidget*>(expected[0]);
            first->setFocus(Qt::TabFocusReason);
            QStringList walked;
            // The same walk as in tabOrder with a smaller limit, as these windows have two or
            // three stops. A control that keeps the focus for several Tab keys is again listed
            // once.
            for (int i = 0; i < 10; ++i) {
                QWidget* f = QApplication::focusWidget();
                if (i > 0 && f == first) break;
                if (walked.isEmpty() || walked.last() != f->objectName()) walked << f->objectName();
                QTest::keyClick(f, Qt::Key_Tab);
            }
            QCOMPARE(walked, expected);
            d->close();
        }
    }

    // Players of teams sharing a name are told apart by team and season.
    void importListNamesTheTeam() {
        // Three teams are now called Hawks and differ by season alone, so an entry has to carry
        // both to be clear.
        Fixture::team(3, "Hawks", {{"Season", "Spring 2027"}});
        Fixture::player(3, 1, "Zimmer", "Paul");
        Fixture::team(4, "Hawks", {{"Season", "Fall 2027"}});
        Fixture::player(4, 1, "Adler", "Max");
        PlayerListDialog dialog(2);
        QStringList texts;
        for (int i = 0; i < dialog.PlayerList->count(); ++i)
            texts << dialog.PlayerList->item(i)->text();
        QVERIFY2(texts.contains("Zimmer, Paul (Hawks, Spring 2027)"), qPrintable(texts.join('|')));
        QVERIFY(texts.contains("Adler, Max (Hawks, Fall 2027)"));
        QVERIFY(texts.contains("Garcia, Ana (Hawks, Fall 2026)"));
        // Six players of team 1 and one each of teams 3 and 4. The players of team 2, which is
        // importing, are not offered.
        QCOMPARE(texts.size(), 8);
        dialog.PlayerList->setCurrentRow(texts.indexOf("Zimmer, Paul (Hawks, Spring 2027)"));
        // The dialog is not shown in this test, so its handler is called directly instead of
        // clicking the button.
        dialog.OKButton_Click();
        QCOMPARE(asked->lastText(), QString("Zimmer, Paul has been added."));
        QCOMPARE(count("SELECT count(*) FROM Player WHERE TeamNo = 2 AND PlayerLastName = "
                       "'Zimmer'"),
                 1);
    }

    // A name of 100,000 characters: the editor opens at once and lists the
    // name shortened; the box shows what the column holds.
    void longNameOpensQuickly() {
        // Four characters times 25,000, written straight to the table because the editor's own box
        // would stop at 255.
        const QString longName = QString("Long").repeated(25000);
        Fixture::player(1, 7, longName, "Paul");
        QElapsedTimer t;
        t.start();
        auto w = open();
        QApplication::processEvents();
        QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
        // Looked up by player number, since the entry's text is shortened and cannot be searched
        // for by the full name.
        const int i = w->CPlayer->findData(7);
        QVERIFY(i >= 0);
        const QString entry = w->CPlayer->itemText(i);
        QVERIFY2(entry.size() <= 100, qPrintable(QString::number(entry.size())));
        QVERIFY(entry.startsWith("LongLong"));
        QVERIFY(entry.endsWith(QChar(0x2026)));
        // Choosing the player is timed apart from opening the window, because it fills the boxes
        // with the long name and can be slow by itself.
        t.restart();
        w->CPlayer->setCurrentIndex(i);
        QApplication::processEvents();
        QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(w->pages->txtPlayerLastName->text(), longName.left(255));
        shot(w.get(), "editor-long-name");
    }

    void roster() {
        // The mother gets a last name other than the player's and the father gets the same one, to
        // show both forms in one cell.
        Exec(
            "UPDATE Player SET MomFirstName = 'Mary', MomLastName = 'Jones', DadFirstName = "
            "'John', DadLastName = 'Smith', PhoneNo = '555-0101', Email = 'smith@example.org' "
            "WHERE TeamNo = 1 AND PlayerNo = 1");
        RosterDialog dialog(1);
        dialog.show();
        QTest::qWaitForWindowExposed(&dialog);
        QCOMPARE(dialog.windowTitle(), QString("Team Roster"));
        QCOMPARE(dialog.RosterGrid->rowCount(), 6);
        QCOMPARE(dialog.RosterGrid->horizontalHeaderItem(2)->text(), QString("Parents"));
        // The roster sorts by name and adds the player number in brackets, so Ana with number 2
        // comes before John with number 1.
        QCOMPARE(dialog.RosterGrid->item(0, 0)->text(), QString("Garcia, Ana (2)"));
        QCOMPARE(dialog.RosterGrid->item(5, 0)->text(), QString("Smith, John (1)"));
        // A parent's last name is shown when it differs from the player's: Mary keeps "Jones",
        // while John, a Smith like the player, appears by first name alone.
        QCOMPARE(dialog.RosterGrid->item(5, 2)->text(), QString("Mary Jones/John"));
        QCOMPARE(dialog.RosterGrid->item(5, 3)->text(), QString("smith@example.org"));
        shot(&dialog, "roster");

        // A team number without players gives a grid with one row and a blank first heading, not a
        // grid without rows.
        RosterDialog empty(9);
        QCOMPARE(empty.RosterGrid->rowCount(), 1);
        QVERIFY(empty.RosterGrid->horizontalHeaderItem(0)->text().isEmpty());
    }
};

// These tests show real widgets, so they need the full application object that this macro creates.
QTEST_MAIN(TstPlayerInfo)
#include "tst_playerinfo.moc"
