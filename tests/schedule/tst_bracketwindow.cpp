// The bracket window driven as a coach drives it: presses and double clicks
// at twip-exact points of the canvas, the slot pop-up, the opponent picker
// and the game dialog answered as they open, Save and reopen, and what the
// window draws.
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include "chosen.h"
#include "commands/commandregistry.h"
#include "fixture.h"
#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "injectfailure.h"
#include "placedonscreen.h"
#include "schedule/gamecommands.h"
#include "schedule/newdatadialog.h"
#include "schedule/tournament/bracketcanvaswidget.h"
#include "schedule/tournament/bracketpickerdialog.h"
#include "schedule/tournament/bracketwindow.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

namespace {

// Answers the modal windows as they open, one step per showing, in order.
// Each step names the window it expects; it acts once that window is the
// active modal one.
class ModalScript {
public:
    using Match = std::function<bool(QWidget*)>;
    using Act = std::function<void(QWidget*)>;
    void add(Match match, Act act) { state_->steps.append({std::move(match), std::move(act)}); }
    void start() { schedule(state_); }
    int remaining() const { return int(state_->steps.size()); }

private:
    // Shared with the timers, which may fire after the script has gone.
    struct State {
        QList<std::pair<Match, Act>> steps;
        int tries = 0;
    };
    static void schedule(const std::shared_ptr<State>& state) {
        QTimer::singleShot(10, [state] { poll(state); });
    }
    static void poll(const std::shared_ptr<State>& state) {
        if (state->steps.isEmpty()) return;
        QWidget* m = QApplication::activeModalWidget();
        if (m && m->isVisible() && state->steps.first().first(m)) {
            Act act = state->steps.takeFirst().second;
            QPointer<QWidget> target(m);
            QTimer::singleShot(0, [state, act, target] {
                schedule(state);  // the next window may open inside this step
                if (target) act(target);
            });
            return;
        }
        if (++state->tries < 1000) {
            schedule(state);
        } else if (m) {
            // The window expected never came: close what is open rather
            // than leave the test waiting in it.
            m->close();
        }
    }
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

ModalScript::Match pickerFor(int slot) {
    return [slot](QWidget* w) {
        auto* p = qobject_cast<BracketPickerDialog*>(w);
        return p && p->slot() == slot;
    };
}

bool isGameDialog(QWidget* w) {
    return qobject_cast<NewDataDialog*>(w) != nullptr;
}

// Picks list row `row` with the mouse and presses "OK".
ModalScript::Act pickRow(int row) {
    return [row](QWidget* w) {
        auto* p = static_cast<BracketPickerDialog*>(w);
        QListWidgetItem* item = p->OppList->item(row);
        QTest::mouseClick(p->OppList->viewport(), Qt::LeftButton, {},
                          p->OppList->visualItemRect(item).center());
        QTest::mouseClick(p->OKButton, Qt::LeftButton);
    };
}

ModalScript::Act setGame(const QDate& date, const QTime& time, const QString& field) {
    return [date, time, field](QWidget* w) {
        auto* d = static_cast<NewDataDialog*>(w);
        d->TGameDate->setDate(date);
        d->TGameTime->setTime(time);
        d->txtField->clear();
        QTest::keyClicks(d->txtField, field);
        QTest::mouseClick(d->AddBtn, Qt::LeftButton);
    };
}

void mouse(QWidget* w, QEvent::Type type, const QPointF& local, Qt::MouseButton button,
           Qt::MouseButtons held) {
    QMouseEvent e(type, local, w->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The middle of a slot or game label, in twips.
QPointF middle(const QRect& r) {
    return QRectF(r).center();
}

void rightPress(BracketWindow* w, const QPointF& twips) {
    const QPointF at = w->canvasPoint(twips);
    mouse(w->TournyScreen, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    mouse(w->TournyScreen, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
}

void doubleClick(BracketWindow* w, const QPointF& twips) {
    const QPointF at = w->canvasPoint(twips);
    mouse(w->TournyScreen, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    mouse(w->TournyScreen, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    mouse(w->TournyScreen, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    mouse(w->TournyScreen, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void moveTo(BracketWindow* w, const QPointF& twips) {
    mouse(w->TournyScreen, QEvent::MouseMove, w->canvasPoint(twips), Qt::NoButton, Qt::NoButton);
}

// Chooses an entry of the slot pop-up with the mouse.
void choose(BracketWindow* w, QAction* a) {
    QTRY_VERIFY(w->TourneyMnu->isVisible());
    QTest::mouseClick(w->TourneyMnu, Qt::LeftButton, {}, w->TourneyMnu->actionGeometry(a).center());
    QTRY_VERIFY(!w->TourneyMnu->isVisible());
}

QString caption(BracketWindow* w, int slot) {
    return w->bracket().Slot(slot).Caption;
}

QVariantList row(const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q = Exec(sql, values);
    QVariantList out;
    if (!q.next()) return out;
    for (int i = 0; i < q.record().count(); ++i) out << q.value(i);
    return out;
}

int count(const QString& sql, const QVariantList& values = {}) {
    return row(sql, values).value(0).toInt();
}

// What the main window has chosen; the windows are opened on it.
OpenedFor chosen;

// The tournament chosen in the main window.
const OpenedFor& tournament(int teamNo, int tournamentNo, int rounds) {
    chosen = test::Chosen(qint16(teamNo), qint16(tournamentNo * 1000));
    chosen.TournamentNo = qint16(tournamentNo);
    chosen.TournamentRounds = qint16(rounds);
    return chosen;
}

}  // namespace

class TstBracketWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ScopedScriptedPrompts> prompts;
    std::unique_ptr<ScopedToday> today;

    BracketWindow* open(int tournamentNo = 1, int rounds = 2) {
        BracketWindow* w = BracketWindow::Open(tournament(1, tournamentNo, rounds));
        if (w) QTest::qWaitForWindowExposed(w);
        return w;
    }
    // Closes the window without its question.
    void closeQuietly() {
        if (BracketWindow* w = BracketWindow::existing()) {
            SetDirtyOff(w);
            delete w;
        }
    }
    static void SetDirtyOff(BracketWindow* w) { w->SaveBtn->setEnabled(false); }

    // Enters the first round of a two-round bracket with the picker: the
    // own team against Lions in game 1 (5 July 2026, 2:30 PM, Field 3),
    // Tigers twice in game 3, a bye.
    void enterTeams(BracketWindow* w) {
        ModalScript script;
        script.add(pickerFor(1), pickRow(0));  // *Hawks
        script.add(pickerFor(2), pickRow(1));  // Lions
        script.add(isGameDialog, setGame(QDate(2026, 7, 5), QTime(14, 30), "Field 3"));
        script.add(pickerFor(3), pickRow(2));  // Tigers
        script.add(pickerFor(4), pickRow(2));  // Tigers again: a bye
        script.start();
        w->TournEnterTeams->trigger();
        QCOMPARE(script.remaining(), 0);
    }

private slots:
    void initTestCase() {
        test::InitTestEnvironment();
        // Game captions name the month in the coach's language; the model's
        // tests try German, these read English ones.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        prompts = std::make_unique<ScopedScriptedPrompts>();
        today = std::make_unique<ScopedToday>(QDate(2026, 7, 1));
        Fixture::standard();
        Fixture::tournament(1, 1, "Summer Cup", 2, QDate(2026, 7, 4));
        Fixture::tournament(1, 2, "Fall Classic", 3, QDate(2026, 10, 3));
    }
    void cleanup() {
        closeQuietly();
        today.reset();
        prompts.reset();
        db.reset();
    }

    // The window opens whole on the screen, centred on the main window.
    void opensWholeOnTheScreen_data() { test::AddMainWindowPlaces(); }
    void opensWholeOnTheScreen() {
        QFETCH(QRect, mainWindow);
        test::MainWindowAt main(mainWindow);
        QVERIFY(main.exposed());
        BracketWindow* w = BracketWindow::Open(tournament(1, 1, 2), &main);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY2(test::PlacementFault(w, &main).isEmpty(),
                 qPrintable(test::PlacementFault(w, &main)));
        closeQuietly();
    }

    // The window as it opens: its controls, an empty bracket of the
    // tournament's size laid out in twips, nothing edited.
    void opening() {
        BracketWindow* w = open();
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString("Tournament"));
        QVERIFY(!w->windowIcon().isNull());
        QCOMPARE(w->windowTitle(), QString("Tournament Information"));
        QVERIFY(!w->SaveBtn->isEnabled());
        QCOMPARE(w->openedFor().TournamentNo, qint16(1));
        auto* slot101 = w->TournyScreen->findChild<BracketLabel*>("Tlbl101");
        QVERIFY(slot101);
        QCOMPARE(slot101->twips(), QRect(2695, 625, 1695, 255));
        QVERIFY(w->TournyScreen->findChild<BracketLabel*>("Glbl3"));
        QVERIFY(!w->TournyScreen->findChild<BracketLabel*>("Tlbl5"));
        QCOMPARE(w->bracket().Game(1).Caption, QString("Game Time"));
        QVERIFY(w->findChild<QScrollBar*>("VScroll1"));
        QVERIFY(!w->HScroll1->isEnabled());  // two rounds fit the viewport
        // Opening it again brings the same window forward.
        QCOMPARE(open(), w);
        QCOMPARE(prompts->asked.size(), 0);
        delete w;
        // Without a tournament chosen nothing opens.
        QVERIFY(!BracketWindow::Open(tournament(1, 0, 0)));
        QCOMPARE(prompts->lastTitle(), QString("No Tournament Chosen"));
        QVERIFY(!BracketWindow::existing());
    }

    // The whole road: the first round entered with the picker (the own team,
    // a bye), a game time, a winner moved on with the pop-up, Save, and the
    // same bracket again after reopening, the bye's slots hidden.
    void enterTeamsSaveAndReopen() {
        BracketWindow* w = open();
        enterTeams(w);
        QCOMPARE(caption(w, 1), QString("*Hawks"));
        QCOMPARE(caption(w, 2), QString("Lions"));
        QCOMPARE(w->bracket().Slot(2).Tag, QString("2"));
        QCOMPARE(w->bracket().Game(1).Tag, QString("2026-07-05;02:30 PM;Field 3"));
        QCOMPARE(caption(w, 102), QString("Tigers"));  // the bye moved on at once
        QCOMPARE(w->bracket().Game(3).Caption, QString());
        QVERIFY(w->isEdited());
        QVERIFY(w->windowTitle().endsWith(" (Dirty)"));
        QVERIFY(!w->picker()->isVisible());  // hidden, kept for the next slot

        // The own team wins game 1: right press on its slot, "Winner".
        rightPress(w, middle(w->bracketLayout().Slots[1]));
        QCOMPARE(w->SelectedSlot, 1);
        QVERIFY(w->PopWinner->isEnabled());
        choose(w, w->PopWinner);
        QCOMPARE(caption(w, 101), QString("*Hawks"));
        QCOMPARE(w->bracket().Slot(101).Tag, QString("1"));

        // The final's time, set with a double click on its game label.
        ModalScript script;
        script.add(isGameDialog, [](QWidget* d) {
            auto* dlg = static_cast<NewDataDialog*>(d);
            QCOMPARE(dlg->windowTitle(), QString("Set Tournament Game Schedule"));
            QCOMPARE(dlg->TGameDate->date(), QDate(2026, 7, 1));  // today for an unset game
            QCOMPARE(dlg->TGameTime->time(), QTime(12, 0));
            setGame(QDate(2026, 7, 6), QTime(9, 0), "Main Field")(d);
        });
        script.start();
        doubleClick(w, middle(w->bracketLayout().Games[101]));
        QCOMPARE(script.remaining(), 0);
        QCOMPARE(w->bracket().Game(101).Caption, QString("Jul 6 - 09:00AM Main Field"));

        QTest::mouseClick(w->SaveBtn, Qt::LeftButton);
        QVERIFY(!w->isEdited());
        QCOMPARE(w->windowTitle(), QString("Tournament Information"));
        QVERIFY(!w->bracket().Slot(3).Visible);  // the bye's slots hidden
        QVERIFY(!w->bracket().Slot(4).Visible);
        QCOMPARE(prompts->asked.size(), 0);

        // The rows, in the order written, and the own team's two games.
        QSqlQuery q = Exec(
            "SELECT Round, Time, Opp1, Opp1No, Opp2, Opp2No FROM Tournament "
            "WHERE TeamNo = 1 AND TournamentNo = 1 ORDER BY rowid");
        QStringList rows;
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString(), q.value(4).toString(), q.value(5).toString()}
                        .join('|');
        QCOMPARE(rows, QStringList({"1|2026-07-05;02:30 PM;Field 3|*Hawks|1|Lions|2",
                                    "3||Tigers|3|Tigers|3",
                                    "101|2026-07-06;09:00 AM;Main Field|*Hawks|1|Tigers|3"}));
        QCOMPARE(row("SELECT OpponentNo, GameDate, GameTime, FieldName, Result FROM Schedule "
                     "WHERE TeamNo = 1 AND GameNo = 1001"),
                 QVariantList({2, "2026-07-05", "02:30 PM", "Field 3", 99}));
        QCOMPARE(
            row("SELECT OpponentNo, GameTime FROM Schedule WHERE TeamNo = 1 AND GameNo = 1002"),
            QVariantList({3, "09:00 AM"}));

        // Reopened: the same bracket, the bye hidden, no winner kept.
        const Bracket saved = w->bracket();
        w->close();
        QTRY_VERIFY(!BracketWindow::existing());
        w = open();
        QCOMPARE(caption(w, 1), QString("*Hawks"));
        QCOMPARE(caption(w, 101), QString("*Hawks"));
        QCOMPARE(caption(w, 102), QString("Tigers"));
        QVERIFY(!w->bracket().Slot(3).Visible);
        QVERIFY(!w->bracket().Slot(4).Visible);
        QVERIFY(!w->bracket().Game(3).Visible);
        QCOMPARE(w->bracket().Game(1).Caption, QString("Jul 5 - 02:30PM Field 3"));
        for (int s : w->bracket().SlotIndices())
            if (s != 3 && s != 4) QCOMPARE(w->bracket().Slot(s), saved.Slot(s));
        QVERIFY(!w->isEdited());
    }

    // One pixel of each kind of connector, drawn in the canvas's ink, and
    // the canvas's own colour beside them; a slot's border and fill.
    void drawsConnectors() {
        BracketWindow* w = open();
        const QImage img = w->TournyScreen->grab().toImage();
        const QColor ink = w->TournyScreen->palette().color(QPalette::WindowText);
        const QColor canvas = w->TournyScreen->palette().color(QPalette::Window);
        auto at = [&](double x, double y) { return img.pixelColor(int(x / 15), int(y / 15)); };
        // Right stub of slot 1, from (2195, 502.5) to (2445, 502.5): one of
        // the two pixel rows it straddles is ink.
        const bool stub =
            img.pixelColor(2320 / 15, 33) == ink || img.pixelColor(2320 / 15, 34) == ink;
        QVERIFY(stub);
        QCOMPARE(at(2320, 700), canvas);
        // The vertical line at 2445 closing slots 1 and 2, halfway down.
        const bool vertical =
            img.pixelColor(2445 / 15, 50) == ink || img.pixelColor(2445 / 15 - 1, 50) == ink;
        QVERIFY(vertical);
        // The left stub of slot 101 at its middle (752.5), left of 2695.
        const bool left =
            img.pixelColor(2570 / 15, 50) == ink || img.pixelColor(2570 / 15, 49) == ink;
        QVERIFY(left);
        // Inside slot 101: the white fill.
        QCOMPARE(at(3000, 700), w->TournyScreen->palette().color(QPalette::Base));
    }

    // A name typed into an empty first-round slot marks the window edited;
    // a cancelled box changes nothing. A later column's empty slot opens
    // the pop-up with only "Clear Bracket" usable.
    void typedNameAndPopup() {
        BracketWindow* w = open();
        prompts->cancelInput();
        rightPress(w, middle(w->bracketLayout().Slots[2]));
        QCOMPARE(prompts->lastTitle(), QString("Enter Team"));
        QCOMPARE(prompts->lastText(), QString("Enter the name of the team in this position"));
        QCOMPARE(caption(w, 2), QString());
        QVERIFY(!w->isEdited());

        prompts->answerText("Eagles");
        rightPress(w, middle(w->bracketLayout().Slots[2]));
        QCOMPARE(caption(w, 2), QString("Eagles"));
        QCOMPARE(w->bracket().Slot(2).Tag, QString());
        QVERIFY(w->isEdited());
        QVERIFY(!w->TourneyMnu->isVisible());

        // A left press does nothing.
        const int asked = prompts->asked.size();
        mouse(w->TournyScreen, QEvent::MouseButtonPress,
              w->canvasPoint(middle(w->bracketLayout().Slots[3])), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(prompts->asked.size(), asked);

        rightPress(w, middle(w->bracketLayout().Slots[102]));
        QTRY_VERIFY(w->TourneyMnu->isVisible());
        QVERIFY(!w->PopWinner->isEnabled());
        QVERIFY(!w->popClear->isEnabled());
        QVERIFY(w->popClearBracket->isEnabled());
        choose(w, w->popClearBracket);
        QCOMPARE(caption(w, 2), QString());
    }

    // The window keeps to its own tournament: after the main window's
    // selection moved to another team (no tournament), Save writes tournament
    // 1 of team 1 and leaves the regular games whole; so does a game time
    // set on the own team's game.
    void savesItsOwnTournament() {
        BracketWindow* w = open();
        enterTeams(w);
        chosen = test::Chosen(2);
        QVERIFY(w->SaveBtn_Click());
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE TeamNo = 1 AND GameNo < 1000"), 3);
        QCOMPARE(count("SELECT COUNT(*) FROM Tournament WHERE TeamNo = 1 AND TournamentNo = 1"), 3);
        QCOMPARE(count("SELECT COUNT(*) FROM Tournament WHERE TeamNo = 2"), 0);

        ModalScript script;
        script.add(isGameDialog, setGame(QDate(2026, 7, 5), QTime(16, 0), "Field 4"));
        script.start();
        doubleClick(w, middle(w->bracketLayout().Games[1]));
        QCOMPARE(script.remaining(), 0);
        QCOMPARE(row("SELECT GameTime, FieldName FROM Schedule WHERE TeamNo = 1 AND GameNo = 1001"),
                 QVariantList({"04:00 PM", "Field 4"}));
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE TeamNo = 1 AND GameNo < 1000"), 3);
        QVERIFY(w->isEdited());
    }

    // A save that fails leaves the old rows and keeps the window open with
    // what was entered, also when it runs from the closing question.
    void failedSaveKeepsTheWindow() {
        BracketWindow* w = open();
        enterTeams(w);
        QVERIFY(w->SaveBtn_Click());
        rightPress(w, middle(w->bracketLayout().Slots[1]));
        choose(w, w->PopWinner);
        QVERIFY(w->isEdited());
        {
            test::InjectedFailure fail(test::Injected::Trigger, "Tournament", "INSERT");
            prompts->answer(MsgAnswer::Yes);  // save before leaving
            prompts->answer(MsgAnswer::Ok);   // the error box
            QVERIFY(!w->close());
            QCOMPARE(prompts->asked.first().title, QString("Save Data"));
            QCOMPARE(prompts->asked.first().text,
                     QString("Data has not been saved. Do you want to save it before you exit?"));
        }
        QCOMPARE(BracketWindow::existing(), w);
        QVERIFY(w->isVisible());
        QVERIFY(w->isEdited());
        QCOMPARE(caption(w, 101), QString("*Hawks"));
        // The rows of the first save are all still there.
        QCOMPARE(count("SELECT COUNT(*) FROM Tournament WHERE TeamNo = 1 AND TournamentNo = 1"), 3);
        QCOMPARE(row("SELECT Opp1, Opp2 FROM Tournament WHERE TeamNo = 1 AND TournamentNo = 1 "
                     "AND Round = 101"),
                 QVariantList({"", "Tigers"}));
        // Answering No closes it without saving.
        prompts->clear();
        prompts->answer(MsgAnswer::No);
        QVERIFY(w->close());
        QTRY_VERIFY(!BracketWindow::existing());
    }

    // A tournament deleted while its bracket is open is not written back.
    void deletedTournamentNotSaved() {
        BracketWindow* w = open();
        prompts->answerText("Eagles");
        rightPress(w, middle(w->bracketLayout().Slots[1]));
        Exec("DELETE FROM TournamentInfo WHERE TeamNo = 1 AND TournamentNo = 1");
        QVERIFY(!w->SaveBtn_Click());
        QCOMPARE(prompts->lastTitle(), QString("Tournament Deleted"));
        QCOMPARE(count("SELECT COUNT(*) FROM Tournament"), 0);
        QVERIFY(w->isEdited());
    }

    // A tournament given fewer rounds while its bracket is open is not
    // written back with the old size.
    void resizedTournamentNotSaved() {
        BracketWindow* w = open();
        prompts->answerText("Eagles");
        rightPress(w, middle(w->bracketLayout().Slots[1]));
        Exec(
            "UPDATE TournamentInfo SET TournamentTeams = 1 WHERE TeamNo = 1 AND "
            "TournamentNo = 1");
        QVERIFY(!w->SaveBtn_Click());
        QCOMPARE(prompts->lastTitle(), QString("Bracket Size Changed"));
        QCOMPARE(count("SELECT COUNT(*) FROM Tournament"), 0);
        QVERIFY(w->isEdited());
    }

    // Opening another tournament while the window holds unsaved changes asks
    // to save them, then shows the other bracket.
    void openingAnotherTournamentRebuilds() {
        BracketWindow* w = open(1, 2);
        enterTeams(w);
        prompts->answer(MsgAnswer::No);
        QCOMPARE(open(2, 3), w);
        QCOMPARE(prompts->lastTitle(), QString("Save Data"));
        QCOMPARE(w->openedFor().TournamentNo, qint16(2));
        QCOMPARE(w->bracket().Rounds(), 3);
        QVERIFY(w->TournyScreen->findChild<BracketLabel*>("Tlbl8"));
        QCOMPARE(caption(w, 102), QString());
        QCOMPARE(caption(w, 1), QString());
        QVERIFY(!w->isEdited());
        QCOMPARE(count("SELECT COUNT(*) FROM Tournament"), 0);

        // Saving the changes first, and that save fails: the window stays
        // on its own tournament with what was entered.
        prompts->answerText("Eagles");
        rightPress(w, middle(w->bracketLayout().Slots[1]));
        test::InjectedFailure fail(test::Injected::Trigger, "Tournament", "INSERT");
        prompts->answer(MsgAnswer::Yes);
        QCOMPARE(open(1, 2), w);
        QCOMPARE(w->openedFor().TournamentNo, qint16(2));
        QCOMPARE(caption(w, 1), QString("Eagles"));
        QVERIFY(w->isEdited());
    }

    // "Enter Teams" on a bracket holding data asks first; No keeps it. A
    // cancelled picker stops the entry, leaves the rest of the round empty
    // and still marks the window edited; the next entry reads the list anew.
    // "OK" without a choice is refused and the picker stays.
    void enterTeamsWarningAndCancel() {
        BracketWindow* w = open();
        prompts->answerText("Eagles");
        rightPress(w, middle(w->bracketLayout().Slots[1]));
        prompts->answer(MsgAnswer::No);
        w->TournEnterTeams->trigger();
        QCOMPARE(prompts->lastTitle(), QString("Warning"));
        QCOMPARE(prompts->asked.last().defaultButton, MsgDefault::No);
        QCOMPARE(prompts->lastText(), QString("This Bracket contains data.\rIf you continue, all "
                                              "data will be cleared.\rDo you want to continue?"));
        QCOMPARE(caption(w, 1), QString("Eagles"));
        QVERIFY(!w->picker());

        SetDirtyOff(w);
        Fixture::opponent(1, 9, "Rovers: Blue");
        prompts->answer(MsgAnswer::Yes);
        ModalScript script;
        script.add(pickerFor(1), [](QWidget* d) {
            auto* p = static_cast<BracketPickerDialog*>(d);
            QCOMPARE(p->windowTitle(), QString("Opponent List"));
            QCOMPARE(p->OppList->count(), 4);
            QCOMPARE(p->OppList->item(0)->text(), QString("*Hawks:  "));
            QTest::mouseClick(p->OKButton, Qt::LeftButton);  // nothing chosen: refused
            QVERIFY(p->isVisible());
            pickRow(3)(d);
        });
        script.add(pickerFor(2), [](QWidget* d) {
            QTest::mouseClick(static_cast<BracketPickerDialog*>(d)->CancelButton, Qt::LeftButton);
        });
        script.start();
        w->TournEnterTeams->trigger();
        QCOMPARE(script.remaining(), 0);
        QVERIFY(prompts->asked.last().text.contains("Choose a team from the list"));
        QCOMPARE(caption(w, 1), QString("Rovers: Blue"));  // the whole name
        QCOMPARE(w->bracket().Slot(1).Tag, QString("9"));
        for (int s = 2; s <= 4; ++s) QCOMPARE(caption(w, s), QString());
        QVERIFY(w->isEdited());
        QTRY_VERIFY(!w->picker());
        QCOMPARE(w->TournyScreen->highlightedSlot(), 0);
    }

    // "Winner" on the winner's slot moves nothing but marks the window
    // edited; "Clear field" leaves the team that moved on in place.
    void winnerAndClearField() {
        BracketWindow* w = open();
        prompts->answerText("Eagles");
        rightPress(w, middle(w->bracketLayout().Slots[1]));
        rightPress(w, middle(w->bracketLayout().Slots[1]));
        choose(w, w->PopWinner);
        rightPress(w, middle(w->bracketLayout().Slots[101]));
        choose(w, w->PopWinner);
        QCOMPARE(caption(w, 201), QString("Eagles"));
        SetDirtyOff(w);
        rightPress(w, middle(w->bracketLayout().Slots[201]));
        choose(w, w->PopWinner);
        QVERIFY(w->isEdited());
        QCOMPARE(caption(w, 201), QString("Eagles"));
        rightPress(w, middle(w->bracketLayout().Slots[1]));
        choose(w, w->popClear);
        QCOMPARE(caption(w, 1), QString());
        QCOMPARE(caption(w, 101), QString("Eagles"));
    }

    // The own team's game rescheduled in the tree: the window shows its new
    // day, the date dialog starts from it and moves it, and the next save
    // keeps it.
    void rescheduledGameOnItsDay() {
        BracketWindow* w = open();
        enterTeams(w);
        QVERIFY(w->SaveBtn_Click());
        delete w;
        QVERIFY(RescheduleGameRow(1, 1001, QDate(2026, 7, 12), "03:00 PM"));
        w = open();
        QCOMPARE(w->bracket().Game(1).Caption, QString("Jul 12 - 03:00PM Field 3"));
        QVERIFY(!w->isEdited());
        w->grab().save(test::ShotsDir("schedule") + "bracket_rescheduled.png");

        ModalScript script;
        script.add(isGameDialog, [](QWidget* d) {
            auto* dlg = static_cast<NewDataDialog*>(d);
            QCOMPARE(dlg->TGameDate->date(), QDate(2026, 7, 12));
            QCOMPARE(dlg->TGameTime->time(), QTime(15, 0));
            setGame(QDate(2026, 7, 19), QTime(16, 0), "Field 3")(d);
        });
        script.start();
        doubleClick(w, middle(w->bracketLayout().Games[1]));
        QCOMPARE(script.remaining(), 0);
        QCOMPARE(w->bracket().Game(1).Caption, QString("Jul 19 - 04:00PM Field 3"));
        QCOMPARE(row("SELECT GameDate, RescheduleDate, RescheduleTime FROM Schedule "
                     "WHERE TeamNo = 1 AND GameNo = 1001"),
                 QVariantList({"2026-07-05", "2026-07-19", "04:00 PM"}));
        QVERIFY(!w->isEdited());  // the schedule has it already

        // Another change saved: the game stays on its new day.
        rightPress(w, middle(w->bracketLayout().Slots[1]));
        choose(w, w->PopWinner);
        QVERIFY(w->SaveBtn_Click());
        QCOMPARE(row("SELECT GameDate, GameTime, RescheduleDate, RescheduleTime, FieldName "
                     "FROM Schedule WHERE TeamNo = 1 AND GameNo = 1001"),
                 QVariantList({"2026-07-05", "02:30 PM", "2026-07-19", "04:00 PM", "Field 3"}));
        QCOMPARE(w->bracket().Game(1).Caption, QString("Jul 19 - 04:00PM Field 3"));
    }

    // A field name holding ";" is refused and asked again.
    void fieldWithSemicolonRefused() {
        BracketWindow* w = open();
        ModalScript script;
        script.add(isGameDialog, setGame(QDate(2026, 7, 5), QTime(10, 0), "North;2"));
        script.add(isGameDialog, [](QWidget* d) {
            QCOMPARE(static_cast<NewDataDialog*>(d)->txtField->text(), QString("North;2"));
            setGame(QDate(2026, 7, 5), QTime(10, 0), "North 2")(d);
        });
        script.start();
        doubleClick(w, middle(w->bracketLayout().Games[3]));
        QCOMPARE(script.remaining(), 0);
        QCOMPARE(prompts->lastTitle(), QString("Invalid Field Name"));
        QCOMPARE(w->bracket().Game(3).Tag, QString("2026-07-05;10:00 AM;North 2"));
    }

    // The hover box follows the pointer over a game label, stands left of
    // it near the viewport's right edge, and goes on the bare canvas.
    void hoverBox() {
        BracketWindow* w = open(2, 3);
        QLabel* box = w->TournyScreen->txtLbl;
        QVERIFY(!box->isVisible());
        const QRect g1 = w->bracketLayout().Games[1];
        moveTo(w, g1.topLeft() + QPointF(300, 100));
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QString("Date: \nTime: \nField: \n(Double-Click to Modify)"));
        QCOMPARE(w->bracket().Game(1).Tag, QString(";;"));
        QVERIFY(!w->isEdited());
        const QPoint below = w->canvasPoint(g1.topLeft() + QPointF(300 + 100, 100 + 250)).toPoint();
        QVERIFY(qAbs(box->pos().x() - below.x()) <= 1 && qAbs(box->pos().y() - below.y()) <= 1);

        moveTo(w, QPointF(200, 3000));
        QVERIFY(!box->isVisible());

        // The final's label near the right edge of a narrow view.
        w->resize(520, 520);
        const QRect g101 = w->bracketLayout().Games[201];
        moveTo(w, g101.topLeft() + QPointF(1500, 100));
        QVERIFY(box->isVisible());
        QVERIFY(box->geometry().right() < w->canvasPoint(g101.topLeft() + QPointF(1500, 100)).x());
    }
};

QTEST_MAIN(TstBracketWindow)
#include "tst_bracketwindow.moc"
