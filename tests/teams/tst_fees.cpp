// Money in the regional currency format, and the fee window driven through
// its grid and edit box.
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "chosen.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "injectfailure.h"
#include "recordingmainview.h"
#include "scriptedprompts.h"
#include "tabwalk.h"
#include "teams/fees.h"
#include "teams/money.h"
#include "teams/moneydialog.h"
#include "testenv.h"

using namespace corvane;

namespace {

// Reads the amount straight from the database, so a check sees what was stored and not what the
// grid shows. QVariant turns a value that is no number into 0, so a result of 0 can also mean a
// missing amount.
float paid(int team, int player) {
    return GetDBValue("Player", {{"TeamNo", team}, {"PlayerNo", player}}, "AmountPaid").toFloat();
}

// Fixed locales keep the expected texts independent of the regional settings of the machine the
// tests run on.
const QLocale usa(QLocale::English, QLocale::UnitedStates);
const QLocale germany(QLocale::German, QLocale::Germany);

// The picture is for looking at; no check compares it. A second call with the same name in one run
// overwrites the first picture.
void shot(QWidget* w, const QString& name) {
    w->grab().save(test::ShotsDir("teams") + name + ".png");
}

}  // namespace

// The first tests call the money and fee functions directly; the later ones work the fee window
// with mouse and keys. Those compare three places that change at different moments: the grid cell
// follows the typing, the sums under the grid follow once Enter ends the edit, and the database
// changes only when the window closes with its amounts stored. The fixtures write to the shared
// connection, so they need the database that init() opens.
class TstFees : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;

    // Clicks an amount cell and returns the edit box placed over it.
    static QLineEdit* editCell(MoneyDialog& w, int row) {
        // visualRect answers in viewport coordinates, so the click has to go to the viewport and
        // not to the table itself. The same edit box serves all rows and is moved over the clicked
        // cell, so a pointer from an earlier call is still the current box.
        const QRect r = w.MoneyList->visualRect(w.MoneyList->model()->index(row, 1));
        QTest::mouseClick(w.MoneyList->viewport(), Qt::LeftButton, {}, r.center());
        return w.txtEditBox;
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        // Set before the test builds a window, because the expected texts are in dollars unless a
        // test chooses another locale, as germanWindow() does.
        QLocale::setDefault(usa);
        db = std::make_unique<test::TestDatabase>();
    }
    void cleanup() {
        // Released here and not left to the assignment in init(): that would open the new database
        // first and then destroy the old one, whose destructor would close the shared connection
        // just opened.
        db.reset();
        QLocale::setDefault(usa);
    }

    // Qt Test calls a function ending in _data first and then runs the test of the same name once
    // for each row, with init() and cleanup() around every run.
    void currencyTexts_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("dollars") << usa << 1250.5 << "$1,250.50";
        QTest::newRow("dollar cents") << usa << 0.0 << "$0.00";
        // The German format puts a no-break space between number and sign. An ordinary space in
        // the expected text would make the comparison fail.
        QTest::newRow("euros") << germany << 1250.5 << QString::fromUtf8("1.250,50\u00a0€");
        QTest::newRow("euro cents") << germany << 25.5 << QString::fromUtf8("25,50\u00a0€");
    }
    void currencyTexts() {
        QFETCH(QLocale, locale);
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(FormatCurrency(amount, locale), text);
        QCOMPARE(ParseCurrency(text, locale), std::optional<double>(amount));
        // The way back must hold for negatives as well, which dollars write in parentheses:
        // -1250.5 becomes ($1,250.50). In the zero row the amount is -0.0, which compares equal to
        // 0.0 whichever sign comes back.
        QCOMPARE(ParseCurrency(FormatCurrency(-amount, locale), locale),
                 std::optional<double>(-amount));
    }

    void currencyReading_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");  // NaN: not an amount
        const double no = qQNaN();
        QTest::newRow("plain") << usa << "30" << 30.0;
        QTest::newRow("sign") << usa << "$30" << 30.0;
        QTest::newRow("cents") << usa << "25.50" << 25.5;
        QTest::newRow("parentheses") << usa << "($5.00)" << -5.0;
        // The currency's code is read as well as its sign. Signs of another locale are not: the
        // rows below refuse the euro sign in the USA and the dollar sign in Germany.
        QTest::newRow("iso code") << usa << "USD 12.00" << 12.0;
        QTest::newRow("letters") << usa << "abc" << no;
        QTest::newRow("empty") << usa << "" << no;
        QTest::newRow("sign only") << usa << "$" << no;
        QTest::newRow("euro sign in the USA") << usa << QString::fromUtf8("5 €") << no;
        QTest::newRow("german plain") << germany << "30" << 30.0;
        QTest::newRow("german decimal comma") << germany << "25,5" << 25.5;
        // The point groups thousands in German, so this is 1250 and not 1.25.
        QTest::newRow("german grouping") << germany << QString::fromUtf8("1.250 €") << 1250.0;
        QTest::newRow("german typed dollar") << germany << "$5" << no;
    }
    void currencyReading() {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(double, value);
        const auto v = ParseCurrency(text, locale);
        // NaN is never equal to anything, itself included, so the rows that expect no amount need
        // this test and cannot go through QCOMPARE.
        if (qIsNaN(value))
            QVERIFY2(!v, qPrintable(text));
        else
            QCOMPARE(v, std::optional<double>(value));
    }

    void sumsInSinglePrecision() {
        QCOMPARE(FormatCurrency(SumAmounts({"$25.50", "$25.50"})), QString("$51.00"));
        // One text that is not an amount makes the whole sum fail. It is not counted as zero,
        // which would give a wrong total without notice.
        QVERIFY_THROWS_EXCEPTION(CvError, SumAmounts({"$25.50", ""}));
        // A text that reads as an amount is rewritten in the currency format; one that does not,
        // such as 3x, stays as typed. That lets the window show the bad text while it is being
        // typed and refuse it when the edit ends.
        QCOMPARE(AmountCellText("30"), QString("$30.00"));
        QCOMPARE(AmountCellText("$30"), QString("$30.00"));
        QCOMPARE(AmountCellText("3x"), QString("3x"));
        QCOMPARE(AmountCellText(""), QString());
    }

    void feesAreSavedByPlayerNumber() {
        test::Fixture::team(1, "Hawks");
        // two players with one last name, added in the opposite order of their numbers
        test::Fixture::player(1, 9, "Smith", "Zed", {{"AmountPaid", 10.0}});
        // Rows come sorted by name, so Amy with number 2 precedes Zed with number 9 although she
        // was added later. The shared last name means that a save matching on it would mix the two
        // up.
        test::Fixture::player(1, 2, "Smith", "Amy", {{"AmountPaid", -4.0}});
        test::Fixture::player(1, 5, "Adams", "Bo");
        // Overwrites whatever the fixture stored, so that the row has no amount at all. The player
        // number is enough here because only team 1 has a player 5.
        Exec("UPDATE Player SET AmountPaid = NULL WHERE PlayerNo = 5");
        // Team 2 has a player 2 as well. Its 7.00 must survive the save for team 1, which shows
        // that the save goes by team and number together.
        test::Fixture::player(2, 2, "Other", "Team", {{"AmountPaid", 7.0}});
        QList<FeeRow> rows = LoadFeeRows(1);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].name, QString("Adams, Bo"));
        QCOMPARE(rows[0].amountText, QString("$0.00"));  // missing
        QCOMPARE(rows[1].playerNo, qint16(2));
        QCOMPARE(rows[1].amountText, QString("$0.00"));  // negative
        QCOMPARE(rows[2].amountText, QString("$10.00"));
        rows[1].amountText = "$12.25";
        rows[2].amountText = "$30.00";
        // After the swap row 1 is Zed with $30.00 and row 2 is Amy with $12.25. The player number
        // travels with its amount, so the position in the list does not matter.
        std::swap(rows[1], rows[2]);  // a different row order stores the same
        SaveFeeRows(1, rows);
        QCOMPARE(paid(1, 2), 12.25f);
        QCOMPARE(paid(1, 9), 30.0f);
        QCOMPARE(paid(1, 5), 0.0f);
        QCOMPARE(paid(2, 2), 7.0f);

        // A good amount stands ahead of the bad one. If rows were stored one by one up to the
        // failure, player 5 would now have 1.00; the check below expects the old 0.
        rows[0].amountText = "$1.00";
        rows[2].amountText = "abc";  // the whole save is refused
        QVERIFY_THROWS_EXCEPTION(CvError, SaveFeeRows(1, rows));
        QCOMPARE(paid(1, 5), 0.0f);
        QCOMPARE(LoadFeeRows(3).size(), 1);  // no players: one empty row
    }

    // Tab leaves the list for the buttons; the arrow keys move in it.
    void tabLeavesTheList() {
        test::Fixture::team(1, "Hawks", {{"TeamAmount", 150.0}, {"ManageFees", true}});
        test::Fixture::player(1, 1, "Adler", "Max", {{"AmountPaid", 20.0}});
        MoneyDialog w(test::Chosen(1));
        // The edit box is hidden until an amount is clicked, so it must not show up as a stop
        // between the list and the button.
        const QStringList expected{"MoneyList", "CancelButton"};
        // Joined to one text each, so that a failure prints both complete orders. TabWalk shows
        // and activates the window itself and stops when the focus is back on MoneyList.
        QCOMPARE(test::TabWalk(&w, expected[0]).join(", "), expected.join(", "));
    }

    void windowShowsTheFeeSums() {
        ScopedScriptedPrompts p;
        test::Fixture::team(1, "Hawks", {{"TeamAmount", 150.0}, {"ManageFees", true}});
        for (int k = 1; k <= 12; ++k)
            test::Fixture::player(1, k, QString("Player%1").arg(k, 2, 10, QChar('0')), "A",
                                  {{"AmountPaid", 20.0}});
        const OpenedFor chosen = test::Chosen(1);
        MoneyDialog w(chosen);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QString("Fee Management"));
        QCOMPARE(w.MoneyList->rowCount(), 12);
        QCOMPARE(w.MoneyList->horizontalHeaderItem(0)->text(), QString("Player Name"));
        QCOMPARE(w.MoneyList->item(0, 0)->text(), QString("Player01, A"));
        // The team fee of 150.00 shared by 12 players is 12.50 each. Twelve payments of 20.00 make
        // 240.00, which is 90.00 more than the team fee.
        QCOMPARE(w.lblPlayerFee->text(), QString("$12.50"));
        QCOMPARE(w.lblTotal->text(), QString("$240.00"));
        QCOMPARE(w.lblTeamFee->text(), QString("$150.00"));
        QCOMPARE(w.lblDiff->text(), QString("$90.00"));
        shot(&w, "fees-twelve-players");

        // type 45 over the third player's amount and press Enter
        QLineEdit* box = editCell(w, 2);
        QVERIFY(box->isVisible());
        // The selection leaves out the dollar sign, so typing replaces only the number: the box
        // then holds $45.
        QCOMPARE(box->selectedText(), QString("20.00"));
        QTest::keyClicks(box, "45");
        // The cell is already up to date before Enter, formatted from the $45 in the box.
        QCOMPARE(w.MoneyList->item(2, 1)->text(), QString("$45.00"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box->isVisible());
        // 240.00 - 20.00 + 45.00 = 265.00, and 265.00 - 150.00 = 115.00. The fee per player stays
        // at 12.50 because it depends on the team fee and the number of players, not on what was
        // paid.
        QCOMPARE(w.lblTotal->text(), QString("$265.00"));
        QCOMPARE(w.lblDiff->text(), QString("$115.00"));
        QCOMPARE(w.lblPlayerFee->text(), QString("$12.50"));
        shot(&w, "fees-after-edit");

        // letters: refused in the cell, which and the labels keep their values
        box = editCell(w, 3);
        QTest::keyClicks(box, "x");
        QCOMPARE(w.MoneyList->item(3, 1)->text(), QString("$x"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(w.lblTotal->text(), QString("$265.00"));
        QCOMPARE(p.lastTitle(), QString("Fee Management"));
        QCOMPARE(w.MoneyList->item(3, 1)->text(), QString("$20.00"));
        // The cell of player 3 has shown $45.00 since the first edit, yet the database still holds
        // 20.00: ending an edit stores nothing.
        QCOMPARE(paid(1, 3), 20.0f);

        box = editCell(w, 3);
        // This takes the sign into the selection too, so the box ends up with a bare 5, which is
        // read as dollars all the same.
        box->selectAll();
        QTest::keyClicks(box, "5");
        QTest::keyClick(box, Qt::Key_Return);
        // Despite its name, CancelButton is the button that stores the amounts and closes the
        // window, and it does so without asking.
        QTest::mouseClick(w.CancelButton, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(paid(1, 3), 45.0f);
        QCOMPARE(paid(1, 4), 5.0f);
        QCOMPARE(paid(1, 1), 20.0f);
    }

    // A click on a row the grid shows only in part edits that row: the box
    // stays over its amount once the grid has brought it into view, and
    // what is typed goes to that child.
    void clickOnAPartlyShownRow() {
        ScopedScriptedPrompts p;
        test::Fixture::team(1, "Hawks", {{"TeamAmount", 400.0}, {"ManageFees", true}});
        // Each player has paid as many dollars as his number, and row 4 holds player 5 with $5.00.
        // An amount therefore tells which row it came from.
        for (int k = 1; k <= 20; ++k)
            test::Fixture::player(1, k, QString("Player%1").arg(k, 2, 10, QChar('0')), "A",
                                  {{"AmountPaid", double(k)}});
        const OpenedFor chosen = test::Chosen(1);
        MoneyDialog w(chosen);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTableWidget* grid = w.MoneyList;
        auto cellRect = [&](int row) { return grid->visualRect(grid->model()->index(row, 1)); };
        // The first row cut by the grid's lower edge.
        int row = -1;
        // Whether a row is cut depends on the font and style in use, so the window grows by 3
        // pixels at a time, at most 20 times, until one is.
        for (int tries = 0; tries < 20 && row < 0; ++tries) {
            const int h = grid->viewport()->height();
            // With a viewport 200 high, a row from 190 to 214 qualifies: its top is above 197,
            // which leaves enough of it to click, and its last pixel lies beyond 199, the last one
            // visible.
            for (int r = 0; r < grid->rowCount() && row < 0; ++r)
                if (cellRect(r).top() < h - 3 && cellRect(r).bottom() >= h) row = r;
            if (row < 0) {
                w.resize(w.width(), w.height() + 3);
                // Lets the layout pass the new height on to the grid before the next round
                // measures it.
                QApplication::processEvents();
            }
        }
        QVERIFY2(row >= 0, "no row is cut by the grid's edge");
        const int h = grid->viewport()->height();
        // Half-way between the row's top and the grid's edge, at 195 in that example. The row's
        // own centre, 202, would be outside the viewport and the click would miss.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          QPoint(cellRect(row).center().x(), (cellRect(row).top() + h) / 2));
        // At once: the row is wholly in view and the box lies over its amount,
        // not cut by the grid's edge.
        QLineEdit* box = w.txtEditBox;
        QVERIFY(box->isVisible());
        // cellRect asks the grid afresh on every call, so this is the row's place after scrolling
        // and not where it was clicked.
        QVERIFY(cellRect(row).bottom() < h);
        QVERIFY(grid->viewport()->rect().contains(box->geometry()));
        QVERIFY(cellRect(row).contains(box->geometry().center()));
        const QRect placed = box->geometry();
        // Nothing moves under the coach's typing afterwards (the grid would
        // otherwise scroll the clicked row into view on its own, later).
        QTest::qWait(QApplication::doubleClickInterval() + 300);
        QCOMPARE(box->geometry(), placed);
        QVERIFY(cellRect(row).contains(box->geometry().center()));
        QCOMPARE(box->text(), grid->item(row, 1)->text());
        QCOMPARE(box->text(), FormatCurrency(row + 1));
        shot(&w, "fees-partly-shown-row-edited");
        box->selectAll();
        QTest::keyClicks(box, "77");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(grid->item(row, 1)->text(), QString("$77.00"));
        QTest::mouseClick(w.CancelButton, Qt::LeftButton);
        QCOMPARE(paid(1, row + 1), 77.0f);
        // The next player keeps his own amount, so the scrolling did not send the typed 77 to a
        // neighbouring row.
        QCOMPARE(paid(1, row + 2), float(row + 2));
    }

    // Stored amounts change the colours of the main window's names: Close
    // loads the team again there. Leaving without storing loads nothing.
    void closeRefreshesTheMainWindow() {
        ScopedScriptedPrompts p;
        test::RecordingMainView main;
        test::Fixture::team(1, "Hawks", {{"TeamAmount", 60.0}, {"ManageFees", true}});
        test::Fixture::player(1, 1, "Ames", "Al");
        test::Fixture::player(1, 2, "Bell", "Bo");
        const OpenedFor chosen = test::Chosen(1);
        // ShowFeeManagement does not return until the window is closed, so the action is queued
        // first and runs inside the window's own event loop. It has to close the window, or the
        // test would hang. It is skipped if no fee window is the active modal one.
        auto run = [&chosen](const std::function<void(MoneyDialog*)>& act) {
            QTimer::singleShot(0, [act] {
                if (auto* w = qobject_cast<MoneyDialog*>(QApplication::activeModalWidget())) act(w);
            });
            ShowFeeManagement(chosen);
        };
        run([](MoneyDialog* w) {
            QLineEdit* box = editCell(*w, 0);
            QTest::keyClicks(box, "30");
            QTest::keyClick(box, Qt::Key_Return);
            QTest::mouseClick(w->CancelButton, Qt::LeftButton);
        });
        QCOMPARE(paid(1, 1), 30.0f);
        QCOMPARE(main.calls, QStringList{"LoadTeam 1"});
        // Nothing was changed, so Escape closes the window without a question, and the list still
        // holds just the one load from before.
        run([](MoneyDialog* w) { QTest::keyClick(w, Qt::Key_Escape); });
        QCOMPARE(main.calls, QStringList{"LoadTeam 1"});
        // Has to be in the script before the window opens, since the question comes up while run()
        // is still waiting.
        p.answer(MsgAnswer::No);
        run([](MoneyDialog* w) {
            QLineEdit* box = editCell(*w, 1);
            QTest::keyClicks(box, "5");
            QTest::keyClick(box, Qt::Key_Return);
            w->close();
        });
        QCOMPARE(paid(1, 2), 0.0f);
        QCOMPARE(main.calls, QStringList{"LoadTeam 1"});
    }

    // A save that fails part-way stores nothing, is reported once and leaves
    // the window open with the amounts typed.
    void failedSaveKeepsEverything_data() { CORVANE_INJECTED_ROWS(); }
    // Runs once for each way of failing that the data function lists. Both amounts are changed, so
    // that a save of only one of them would be noticed.
    void failedSaveKeepsEverything() {
        QFETCH(test::Injected, injected);
        ScopedScriptedPrompts p;
        test::Fixture::team(1, "Hawks", {{"TeamAmount", 60.0}, {"ManageFees", true}});
        test::Fixture::player(1, 1, "Ames", "Al", {{"AmountPaid", 10.0}});
        test::Fixture::player(1, 2, "Berg", "Bo", {{"AmountPaid", 20.0}});
        const OpenedFor chosen = test::Chosen(1);
        MoneyDialog w(chosen);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int row : {0, 1}) {
            QLineEdit* box = editCell(w, row);
            box->selectAll();
            QTest::keyClicks(box, row == 0 ? "11" : "22");
            QTest::keyClick(box, Qt::Key_Return);
        }
        {
            // The block bounds the failure's life: it is there for this one click and gone before
            // the second click below, which must succeed.
            test::InjectedFailure failure(injected, "Player", "UPDATE");
            QTest::mouseClick(w.CancelButton, Qt::LeftButton);
        }
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Error"));
        // The text names the handler of the click, so the error was reported there, once, and not
        // at each level it passed through.
        QVERIFY2(p.asked[0].text.contains("has occurred in CancelButton_Click"),
                 qPrintable(p.asked[0].text));
        QVERIFY(w.isVisible());
        QCOMPARE(w.MoneyList->item(0, 1)->text(), QString("$11.00"));
        QCOMPARE(w.MoneyList->item(1, 1)->text(), QString("$22.00"));
        // One picture is enough; the other rows would write to the same file name.
        if (injected == test::Injected::Trigger) shot(&w, "fees-after-failed-save");
        QCOMPARE(paid(1, 1), 10.0f);
        QCOMPARE(paid(1, 2), 20.0f);
        // The failed save has to leave no trace in the shared state. An entry left on the call
        // stack or a transaction left open would carry over into the next save.
        QVERIFY(CallStack.isEmpty());
        QCOMPARE(OpenTransactions(), 0);
        // the same click with the failure gone stores both
        QTest::mouseClick(w.CancelButton, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(paid(1, 1), 11.0f);
        QCOMPARE(paid(1, 2), 22.0f);
    }

    void twoPlayersOfTwentyFiveFifty() {
        test::Fixture::team(1, "Hawks", {{"TeamAmount", 60.0}});
        test::Fixture::player(1, 1, "Ames", "Al", {{"AmountPaid", 25.5}});
        test::Fixture::player(1, 2, "Berg", "Bo", {{"AmountPaid", 25.5}});
        const OpenedFor chosen = test::Chosen(1);
        MoneyDialog w(chosen);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.lblTotal->text(), QString("$51.00"));
        // 51.00 paid of a team fee of 60.00 leaves -9.00.
        QCOMPARE(w.lblDiff->text(), QString("($9.00)"));  // the dollar format's negative form
        // Enter without typing anything must leave the amount and the total as they were.
        QLineEdit* box = editCell(w, 0);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(w.lblTotal->text(), QString("$51.00"));
        // the close box, answered No, keeps what is stored
        box = editCell(w, 1);
        QTest::keyClicks(box, "99");
        QTest::keyClick(box, Qt::Key_Return);
        // Installed only now, so that the count below covers nothing but the question of the close
        // box.
        ScopedScriptedPrompts p;
        p.answer(MsgAnswer::No);
        w.close();
        QCOMPARE(p.asked.size(), 1);
        QVERIFY(!w.isVisible());
        QCOMPARE(paid(1, 2), 25.5f);
    }

    // Escape acts as the close box: with nothing changed it closes at once;
    // after a change the coach stores the amounts, drops them or stays.
    void escapeActsAsTheCloseBox_data() {
        QTest::addColumn<bool>("escape");  // else the close box
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("open");
        QTest::addColumn<float>("stored");
        QTest::newRow("Escape, Yes stores") << true << int(MsgAnswer::Yes) << false << 45.0f;
        QTest::newRow("Escape, No drops") << true << int(MsgAnswer::No) << false << 10.0f;
        // Cancel is the one answer that leaves the window open. The database keeps 10.00, while
        // the cell goes on showing the changed $45.00, as the last check of the test confirms.
        QTest::newRow("Escape, Cancel stays") << true << int(MsgAnswer::Cancel) << true << 10.0f;
        QTest::newRow("close box, Yes stores") << false << int(MsgAnswer::Yes) << false << 45.0f;
    }
    void escapeActsAsTheCloseBox() {
        QFETCH(bool, escape);
        QFETCH(int, answer);
        QFETCH(bool, open);
        QFETCH(float, stored);
        ScopedScriptedPrompts p;
        test::Fixture::team(1, "Hawks", {{"TeamAmount", 60.0}});
        test::Fixture::player(1, 1, "Ames", "Al", {{"AmountPaid", 10.0}});
        test::Fixture::player(1, 2, "Berg", "Bo", {{"AmountPaid", 20.0}});
        const OpenedFor chosen = test::Chosen(1);
        const auto close = [&](MoneyDialog& w) {
            if (escape)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                w.close();
        };
        {
            // nothing changed: no question
            MoneyDialog w(chosen);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            close(w);
            QVERIFY(!w.isVisible());
            QCOMPARE(p.asked.size(), 0);
        }
        MoneyDialog w(chosen);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QLineEdit* box = editCell(w, 0);
        box->selectAll();
        QTest::keyClicks(box, "45");
        QTest::keyClick(box, Qt::Key_Return);
        // Queued after the edit, so the question raised by closing is the one that takes it.
        p.answer(MsgAnswer(answer));
        close(w);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Fee Management"));
        QCOMPARE(p.asked[0].text, QString("Do you want to store the amounts you changed?\rClick No "
                                          "to close without storing them."));
        QCOMPARE(p.asked[0].buttons, MsgButtons::YesNoCancel);
        QCOMPARE(w.isVisible(), open);
        QCOMPARE(paid(1, 1), stored);
        // Player 2 was not edited and must read 20.00 after every answer, including the one that
        // stores.
        QCOMPARE(paid(1, 2), 20.0f);
        if (open) QCOMPARE(w.MoneyList->item(0, 1)->text(), QString("$45.00"));
    }

    // Escape while an amount is being typed ends the edit first: what the
    // cell shows is what is stored.
    void escapeWhileTyping() {
        ScopedScriptedPrompts p;
        test::Fixture::team(1, "Hawks", {{"TeamAmount", 60.0}});
        test::Fixture::player(1, 1, "Ames", "Al", {{"AmountPaid", 10.0}});
        const OpenedFor chosen = test::Chosen(1);
        MoneyDialog w(chosen);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QLineEdit* box = editCell(w, 0);
        box->selectAll();
        QTest::keyClicks(box, "30");
        p.answer(MsgAnswer::Yes);
        // The key goes to the edit box, with no Enter before it. This single press ends the edit,
        // counts the 30 as a change and raises the question, whose Yes then stores it.
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(p.asked.size(), 1);
        QVERIFY(!w.isVisible());
        QCOMPARE(paid(1, 1), 30.0f);
    }

    // The window keeps to the team it was opened on after the coach clicks
    // another team in the tree.
    void savesTheTeamItWasOpenedOn() {
        // Both teams have a player 1 who paid 10.00, so an amount saved to the wrong team would
        // show up in the last two checks.
        test::Fixture::team(1, "Hawks", {{"TeamAmount", 60.0}});
        test::Fixture::team(2, "Owls", {{"TeamAmount", 60.0}});
        test::Fixture::player(1, 1, "Ames", "Al", {{"AmountPaid", 10.0}});
        test::Fixture::player(2, 1, "Cole", "Cy", {{"AmountPaid", 10.0}});
        OpenedFor chosen = test::Chosen(1);
        MoneyDialog w(chosen);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The variable the window was built from is overwritten in place. A window that still
        // looked at it when saving would store the 40.00 for team 2.
        chosen = test::Chosen(2);  // the coach chooses the other team
        QLineEdit* box = editCell(w, 0);
        box->selectAll();
        QTest::keyClicks(box, "40");
        QTest::keyClick(box, Qt::Key_Return);
        QTest::mouseClick(w.CancelButton, Qt::LeftButton);
        QCOMPARE(paid(1, 1), 40.0f);
        QCOMPARE(paid(2, 1), 10.0f);
    }

    // A text that is not an amount, or a negative one, is refused in its
    // cell; the cell and the store keep what was there, and Close works.
    void badAmountsRefusedInTheirCell_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "abc";
        // This one does read as an amount. It is refused for being below zero, not for being
        // unreadable, and the message is the same for both cases.
        QTest::newRow("negative") << "-5";
        QTest::newRow("negative in parentheses") << "(5.00)";
    }
    void badAmountsRefusedInTheirCell() {
        QFETCH(QString, typed);
        ScopedScriptedPrompts p;
        test::Fixture::team(1, "Hawks", {{"TeamAmount", 60.0}});
        test::Fixture::player(1, 1, "Ames", "Al", {{"AmountPaid", 10.0}});
        const OpenedFor chosen = test::Chosen(1);
        MoneyDialog w(chosen);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QLineEdit* box = editCell(w, 0);
        // Taking the sign into the selection makes the box hold exactly what is typed, which the
        // message then quotes.
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Fee Management"));
        QCOMPARE(p.asked[0].text, "\"" + typed +
                                      "\" is not an amount paid. Type an amount of $0.00 or more, "
                                      "such as $25.00.");
        QCOMPARE(w.MoneyList->item(0, 1)->text(), QString("$10.00"));
        QCOMPARE(w.lblTotal->text(), QString("$10.00"));
        QTest::mouseClick(w.CancelButton, Qt::LeftButton);
        QCOMPARE(p.asked.size(), 1);  // no "Type mismatch" at Close
        QVERIFY(!w.isVisible());
        QCOMPARE(paid(1, 1), 10.0f);
        // an emptied cell is nothing paid, as it shows
        MoneyDialog again(chosen);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        box = editCell(again, 0);
        // Unlike ParseCurrency and SumAmounts, which do not accept an empty text, the window takes
        // an emptied cell as zero once the edit ends.
        box->clear();
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(again.MoneyList->item(0, 1)->text(), QString("$0.00"));
        QTest::mouseClick(again.CancelButton, Qt::LeftButton);
        QCOMPARE(paid(1, 1), 0.0f);
    }

    void germanWindow() {
        // Changed before the window is built, since its cells and sums are formatted in the
        // default locale. init() and cleanup() put the dollar locale back.
        QLocale::setDefault(germany);
        test::Fixture::team(1, "Falken", {{"TeamAmount", 100.0}});
        test::Fixture::player(1, 1, "Ames", "Al");
        test::Fixture::player(1, 2, "Berg", "Bo", {{"AmountPaid", 25.5}});
        const OpenedFor chosen = test::Chosen(1);
        MoneyDialog w(chosen);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.MoneyList->item(0, 1)->text(), QString::fromUtf8("0,00\u00a0€"));
        // 100.00 shared by two players is 50.00, and 25.50 - 100.00 is -74.50. German writes the
        // negative with a minus sign, where the dollar format uses parentheses.
        QCOMPARE(w.lblPlayerFee->text(), QString::fromUtf8("50,00\u00a0€"));
        QCOMPARE(w.lblDiff->text(), QString::fromUtf8("-74,50\u00a0€"));
        QLineEdit* box = editCell(w, 0);
        // The no-break space is selected along with the number, so typing leaves only the euro
        // sign behind it. The amount is still read, and the cell puts the space back.
        QCOMPARE(box->selectedText(), QString::fromUtf8("0,00\u00a0"));
        QTest::keyClicks(box, "12,5");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(w.MoneyList->item(0, 1)->text(), QString::fromUtf8("12,50\u00a0€"));
        // 12.50 + 25.50 = 38.00.
        QCOMPARE(w.lblTotal->text(), QString::fromUtf8("38,00\u00a0€"));
        shot(&w, "fees-german");
        QTest::mouseClick(w.CancelButton, Qt::LeftButton);
        QCOMPARE(paid(1, 1), 12.5f);
    }

    void teamWithoutPlayers() {
        ScopedScriptedPrompts p;
        test::Fixture::team(1, "Empty", {{"TeamAmount", 80.0}});
        const OpenedFor chosen = test::Chosen(1);
        MoneyDialog w(chosen);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.MoneyList->rowCount(), 1);
        QCOMPARE(w.lblTotal->text(), QString("$0.00"));
        // With no players there is nobody to share the fee, so the whole 80.00 is shown and
        // nothing is divided by zero.
        QCOMPARE(w.lblPlayerFee->text(), QString("$80.00"));
        // The one row in the grid belongs to no player. Closing must pass over it without an error
        // or a question.
        QTest::mouseClick(w.CancelButton, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QVERIFY(p.asked.isEmpty());
    }
};

// Creates the application object that widgets need and then runs the test. The moc file is
// included after it because a class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TstFees)
#include "tst_fees.moc"
