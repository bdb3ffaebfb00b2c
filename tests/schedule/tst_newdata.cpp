// The entry dialog in its three modes: what it starts with, what it hands
// back, what it refuses, and that a dialog closed without "OK" hands back
// nothing.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include "fixture.h"
#include "foundation/clock.h"
#include "foundation/qtplacement.h"
#include "modal.h"
#include "schedule/newdatadialog.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

namespace {

// The picture goes to the "schedule" shots folder under the given name with ".png" added. No test
// compares it; it is there to be looked at.
void shot(QWidget* w, const QString& name) {
    w->grab().save(test::ShotsDir("schedule") + name + ".png");
}

// Reads the texts in index order, so comparing the result with a list checks the order of the
// entries as well as their wording.
QStringList items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

}  // namespace

// Every test builds its own dialog over a fresh database and a fixed date, acts on the dialog's
// widgets directly, then reads answer() and wasAccepted().
class TstNewData : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    // Held by pointer so that the fixed date can begin in init() and end in cleanup() instead of
    // lasting as long as the test object.
    std::unique_ptr<ScopedToday> today;

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    // The database must exist before the standard rows are put in, and both must be there before a
    // test builds a dialog, whose opponent list shows those rows. The date set here is the one the
    // tests expect as the default.
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        test::Fixture::standard();
        today = std::make_unique<ScopedToday>(QDate(2026, 8, 20));
    }
    // Releases things in the reverse order of init(), so the next test starts with neither the
    // fixed date nor the old database.
    void cleanup() {
        today.reset();
        db.reset();
    }

    // Checks the dialog as constructed, before setMode() or any input. The later tests count on
    // these values wherever they leave a field alone.
    void defaults() {
        NewDataDialog d(1);
        QCOMPARE(d.windowTitle(), QStringLiteral("New Data"));
        QCOMPARE(items(d.TournyTeams), QStringList({"From 2 to 2 Teams", "From 3 to 4 Teams",
                                                    "From 5 to 8 Teams", "From 9 to 16 Teams"}));
        // The data of an entry is its index plus one: 1 for "From 2 to 2 Teams" up to 4 for "From
        // 9 to 16 Teams". This number, not the index, is what the answer carries.
        for (int i = 0; i < 4; ++i) QCOMPARE(d.TournyTeams->itemData(i).toInt(), i + 1);
        QCOMPARE(d.TournyTeams->currentIndex(), 3);
        for (QDateEdit* e : {d.TournyStartDate, d.GameDate, d.TGameDate})
            QCOMPARE(e->date(), QDate(2026, 8, 20));
        QCOMPARE(d.Gametime->time(), QTime(12, 0));
        QCOMPARE(d.TGameTime->time(), QTime(12, 0));
        QCOMPARE(d.Gametime->text(), QTime(12, 0).toString("hh:mm AP"));
        // By number; the own team without its mark; no coach gives "()".
        QCOMPARE(items(d.OpList),
                 QStringList({"Hawks ()", "Lions (Coach Lions)", "Tigers (Coach Tigers)"}));
        // Index -1 means no opponent is chosen, the state that the "no opponent" refusal below
        // starts from.
        QCOMPARE(d.OpList->currentIndex(), -1);
        QCOMPARE(d.GameField->maxLength(), 255);
        QCOMPARE(d.TournyName->maxLength(), 50);
    }

    // The mode travels through the table as an int and is cast back to NewDataMode in the test.
    // The frame column holds the object name of the one group box that should show.
    void modesShowTheirFrame_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("frame");
        QTest::newRow("game") << int(NewDataMode::Game) << "Add New Game to Schedule"
                              << "GameFrame";
        QTest::newRow("tournament") << int(NewDataMode::Tournament) << "Add New Tournament"
                                    << "TournyFrame";
        QTest::newRow("bracket game") << int(NewDataMode::TGame) << "Set Tournament Game Schedule"
                                      << "TournyGameFrame";
    }
    void modesShowTheirFrame() {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(QString, frame);
        NewDataDialog d(1);
        d.setMode(NewDataMode(mode));
        // Set before the window is shown, so the width check further down measures this mode's
        // caption and not the default "New Data".
        d.setWindowTitle(caption);
        d.chooseOpponent(2);
        d.GameField->setText("Riverside Park, pitch 2");
        d.show();
        // A child widget counts as visible only once its window is shown, so the frames can't be
        // checked before this.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        for (QGroupBox* f : d.findChildren<QGroupBox*>())
            QCOMPARE(f->isVisible(), f->objectName() == frame);
        // The title is read whole in the title bar.
        QVERIFY2(d.width() >= TitleWidth(&d),
                 qPrintable(QString("%1 < %2").arg(d.width()).arg(TitleWidth(&d))));
        shot(&d, "newdata-" + frame);
    }

    // Only the name is typed. The number 4 comes from the default entry, index 3, and the date
    // from the fixed today.
    void tournament() {
        NewDataDialog d(1);
        d.setMode(NewDataMode::Tournament);
        QTest::keyClicks(d.TournyName, "Autumn Cup");
        QTest::mouseClick(d.AddBtn, Qt::LeftButton);
        QVERIFY(d.wasAccepted());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.answer().NewDataName, QStringLiteral("Autumn Cup"));
        QCOMPARE(d.answer().NewDataNumber, qint16(4));
        QCOMPARE(d.answer().NewDataDate, QDate(2026, 8, 20));
    }

    void refusals_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("no tournament name")
            << int(NewDataMode::Tournament) << "Missing Tournament Name"
            << "You must supply a tournament name.";
        QTest::newRow("no opponent") << int(NewDataMode::Game) << "Missing Opponent"
                                     << "You must supply an opponent.";
    }
    // Nothing is filled in, so the required field of the mode is still at its empty default when
    // the button is clicked.
    void refusals() {
        QFETCH(int, mode);
        QFETCH(QString, title);
        QFETCH(QString, text);
        NewDataDialog d(1);
        d.setMode(NewDataMode(mode));
        // Without showing the dialog first, the later check that it is no longer visible would
        // pass whatever the click did.
        d.show();
        // Must be in place before the click, because the message is raised while the click is
        // being handled.
        ScopedScriptedPrompts prompts;
        QTest::mouseClick(d.AddBtn, Qt::LeftButton);
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.lastTitle(), title);
        QCOMPARE(prompts.lastText(), text);
        QCOMPARE(prompts.asked[0].icon, MsgIcon::Critical);
        // Closed, not accepted, nothing handed back.
        QVERIFY(!d.isVisible());
        QVERIFY(!d.wasAccepted());
        // The answer still has its empty values: number 0, no name and an invalid date.
        QCOMPARE(d.answer().NewDataNumber, qint16(0));
        QVERIFY(d.answer().NewDataName.isEmpty());
        QVERIFY(!d.answer().NewDataDate.isValid());
    }

    // Unlike the refusals above, which close the dialog, this error leaves it open so that the
    // coach can correct the entry and click again.
    void typedBracketSizeIsReportedAndKeepsTheDialog() {
        NewDataDialog d(1);
        d.setMode(NewDataMode::Tournament);
        d.show();
        d.TournyName->setText("Cup");
        // This text matches none of the list's entries, so there is no entry number from 1 to 4 to
        // hand back.
        d.TournyTeams->setEditText("12 teams");
        ScopedScriptedPrompts prompts;
        QTest::mouseClick(d.AddBtn, Qt::LeftButton);
        QCOMPARE(prompts.lastTitle(), QStringLiteral("Error"));
        QVERIFY(prompts.lastText().contains("AddBtn_Click"));
        QVERIFY(d.isVisible());
        QVERIFY(!d.wasAccepted());
        QVERIFY(d.answer().NewDataName.isEmpty());
        // Choosing from the list then passes.
        d.TournyTeams->setCurrentIndex(1);
        QTest::mouseClick(d.AddBtn, Qt::LeftButton);
        QVERIFY(d.wasAccepted());
        // Index 1, "From 3 to 4 Teams", carries 2.
        QCOMPARE(d.answer().NewDataNumber, qint16(2));
    }

    // The rows cover the turns of the 12-hour clock: 00:30 reads "12:30 AM", 12:00 reads "12:00
    // PM" and 14:05 reads "02:05 PM". Hours below ten keep their leading zero.
    void times_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("game at noon") << int(NewDataMode::Game) << QTime(12, 0) << "12:00 PM";
        QTest::newRow("game after lunch") << int(NewDataMode::Game) << QTime(14, 5) << "02:05 PM";
        QTest::newRow("game at midnight") << int(NewDataMode::Game) << QTime(0, 30) << "12:30 AM";
        QTest::newRow("bracket game") << int(NewDataMode::TGame) << QTime(14, 5) << "02:05 PM";
        QTest::newRow("bracket game morning")
            << int(NewDataMode::TGame) << QTime(9, 0) << "09:00 AM";
    }
    // Both frames are filled, with different dates and fields, so an answer taken from the wrong
    // one is noticed: a game gives September 5 and "North", a bracket game September 6 and
    // "South".
    void times() {
        QFETCH(int, mode);
        QFETCH(QTime, time);
        QFETCH(QString, text);
        NewDataDialog d(1);
        d.setMode(NewDataMode(mode));
        // Chosen in both modes on purpose: a game hands back opponent 3, while a bracket game must
        // leave the number at 0.
        d.chooseOpponent(3);
        d.Gametime->setTime(time);
        d.TGameTime->setTime(time);
        d.GameDate->setDate(QDate(2026, 9, 5));
        d.TGameDate->setDate(QDate(2026, 9, 6));
        d.GameField->setText("North");
        d.txtField->setText("South");
        QTest::mouseClick(d.AddBtn, Qt::LeftButton);
        QVERIFY(d.wasAccepted());
        QCOMPARE(d.answer().NewDataTime, text);
        QCOMPARE(d.answer().NewDataTimeValue, time);
        const bool game = mode == int(NewDataMode::Game);
        QCOMPARE(d.answer().NewDataDate, game ? QDate(2026, 9, 5) : QDate(2026, 9, 6));
        QCOMPARE(d.answer().NewDataField, game ? QStringLiteral("North") : QStringLiteral("South"));
        QCOMPARE(d.answer().NewDataNumber, qint16(game ? 3 : 0));
    }

    void askingForAGame() {
        // Two uses in a row: the second starts from the defaults again.
        GameEntryRequest r{1, "Reschedule Game", QDate(2026, 9, 12), "02:05 PM", "Park", 2};
        // Set up before AskGameEntry(), which returns only after the dialog is closed; the checks
        // and the click therefore have to run from inside this callback.
        test::WhenModal<NewDataDialog>([](NewDataDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Reschedule Game"));
            QCOMPARE(d->GameDate->date(), QDate(2026, 9, 12));
            // The request holds the time as text, so "02:05 PM" has to be read back as 14:05.
            QCOMPARE(d->Gametime->time(), QTime(14, 5));
            QCOMPARE(d->GameField->text(), QStringLiteral("Park"));
            QCOMPARE(d->OpList->currentText(), QStringLiteral("Lions (Coach Lions)"));
            QVERIFY(d->GameFrame->isVisible());
            shot(d, "newdata-reschedule");
            // Only the date is changed. The opponent, time and field in the result must be those
            // of the request.
            d->GameDate->setDate(QDate(2026, 9, 13));
            QTest::mouseClick(d->AddBtn, Qt::LeftButton);
        });
        std::optional<GameEntry> e = AskGameEntry(r, nullptr);
        QVERIFY(e.has_value());
        QCOMPARE(e->OpponentNo, qint16(2));
        QCOMPARE(e->Date, QDate(2026, 9, 13));
        QCOMPARE(e->Time, QStringLiteral("02:05 PM"));
        QCOMPARE(e->Field, QStringLiteral("Park"));

        // Closed with its close box: nothing handed back.
        test::WhenModal<NewDataDialog>([](NewDataDialog* d) {
            // The second request has no date, time or field and opponent 0, so the defaults must
            // show here and nothing of the first request.
            QCOMPARE(d->GameDate->date(), QDate(2026, 8, 20));
            QCOMPARE(d->Gametime->time(), QTime(12, 0));
            QCOMPARE(d->OpList->currentIndex(), -1);
            d->close();
            QVERIFY(!d->wasAccepted());
            QVERIFY(!d->answer().NewDataDate.isValid());
        });
        // The variable still holds the first entry, so the check after this proves that closing
        // the dialog gives an empty result.
        e = AskGameEntry({1, "Add New Game to Schedule", {}, {}, {}, 0}, nullptr);
        QVERIFY(!e.has_value());
    }
};

QTEST_MAIN(TstNewData)
#include "tst_newdata.moc"
