// The note list "Messages" and the note editor "Notes to Players", driven as
// a coach drives them: notes written, opened, edited, deleted and sent, each
// window bound to the team it was opened for.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>

#include "commands/commandregistry.h"
#include "commands/commandtable.h"
#include "injectfailure.h"
#include "mailtest.h"
#include "messages/noteeditorwindow.h"
#include "messages/notelistwindow.h"
#include "messages/qtmessagecommands.h"
#include "messages/teamnotes.h"
#include "scriptedprompts.h"
#include "tabwalk.h"

using namespace corvane;
using test::Fixture;

namespace {

// These pictures go to the same "messages" folder as those of the print and text editor tests, so
// the names must differ between the two programs.
void shot(QWidget* w, const QString& name) {
    w->grab().save(test::ShotsDir("messages") + name + ".png");
}

// A cell without an item reads as empty text, so a check against QString() accepts both a cell
// never filled and one filled with nothing.
QString cell(QTableWidget* g, int row, int col) {
    const QTableWidgetItem* it = g->item(row, col);
    return it ? it->text() : QString();
}

// Clicks in the middle of the Subject cell, through the viewport, because visualRect() gives
// viewport coordinates. The row has to be scrolled into view for the click to hit it.
void clickRow(QTableWidget* g, int row, bool twice = false) {
    const QRect r = g->visualRect(g->model()->index(row, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    // The double-click follows a normal click, as it does with a real mouse, so the row is already
    // selected when the note opens.
    if (twice) QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

// Counts in the database and not in the grid, so a list that was not refreshed cannot hide a wrong
// result. A query that gives no row returns -1, which no expected count equals.
int noteCount(int team) {
    QSqlQuery q = Exec("SELECT COUNT(*) FROM TeamNotes WHERE TeamNo = ?", {team});
    return q.next() ? q.value(0).toInt() : -1;
}

}  // namespace

// Each test gets a new database with two teams, opens the list through the registered Messages
// command and works the real buttons and fields. The results are then read twice, from the window
// and from the TeamNotes table. Team 2 is there mainly to show that work on team 1's notes leaves
// other teams alone. The list and the editor are reached through existing(), which gives the one
// open window or null.
class TstNotes : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    // What the main window has chosen.
    OpenedFor chosen;

    // Opens the list the way the "GblMessages" button does.
    NoteListWindow* openList(int team) {
        chosen = CurrentSelectionFor(team);
        const Opener* open = FindOpener(Effect::Messages);
        if (!open) return nullptr;
        // Position 14 is the "GblMessages" button. commandsAreRegistered checks that key, so a
        // change in the toolbar's order shows up there first.
        const Command& cmd = ToolbarButtons()[14].command;
        (*open)(CommandCall{cmd, nullptr, chosen});
        // Returns the window already open if there is one: a second call for another team gives
        // the same pointer, as windowsStayWithTheirTeam checks.
        NoteListWindow* w = NoteListWindow::existing();
        if (w) QTest::qWaitForWindowExposed(w);
        return w;
    }

private slots:
    void initTestCase() {
        test::InitTestEnvironment();
        // Done once for the whole program, and needed before the first openList(), since
        // FindOpener would otherwise have nothing to return for these commands.
        RegisterMessageCommands();
    }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        test::FreshDataFolder();
        Fixture::team(1, "Hawks");
        Fixture::team(2, "Comets");
    }
    void cleanup() {
        // Deleted and not closed, because closing an editor with changes would ask a question that
        // nobody answers here. Both windows go before the database they read from.
        delete NoteEditorWindow::existing();
        delete NoteListWindow::existing();
        db.reset();
    }

    void commandsAreRegistered() {
        QVERIFY(FindOpener(Effect::Messages));
        QVERIFY(FindOpener(Effect::GameNotes));
        QVERIFY(FindOpener(Effect::SendResults));
        QCOMPARE(ToolbarButtons()[14].key, QString("GblMessages"));
    }

    // An edit is a new note: new number, written now, not sent, on top.
    void anEditReplacesTheNote() {
        // Written on 1 September, before the "Newer" note of 3 September, so it starts second in
        // the list. Only a fresh writing time can bring the edit to the top.
        const qint32 old =
            test::AddNote(1, "Old", "Text", true, QDateTime(QDate(2026, 9, 1), QTime(18, 0)),
                          QDateTime(QDate(2026, 9, 2), QTime(9, 0)));
        test::AddNote(1, "Newer", "Text", true, QDateTime(QDate(2026, 9, 3), QTime(18, 0)));
        QCOMPARE(LoadTeamNotes(1).first().Subject, QString("Newer"));
        // One second is taken off here and another in the check below, so a time stored without
        // its fraction of a second still passes.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const qint32 id = SaveTeamNote(1, old, "Old, edited", "Text\r\nmore", true);
        QVERIFY(id > old);
        QVERIFY(!LoadTeamNote(1, old));
        const QList<TeamNote> notes = LoadTeamNotes(1);
        QCOMPARE(notes.size(), 2);
        QCOMPARE(notes.first().NoteID, id);
        QCOMPARE(notes.first().Subject, QString("Old, edited"));
        QVERIFY(notes.first().DateWritten >= before.addSecs(-1));
        QVERIFY(notes.first().DateSent.isNull());
        // A note of another team is not touched by its number.
        const qint32 other = test::AddNote(2, "Comets", "x");
        // The number belongs to team 2 while the call names team 1. Both saving and deleting have
        // to match the team as well as the number, or team 2 would lose its note.
        SaveTeamNote(1, other, "Mine", "y", false);
        QVERIFY(LoadTeamNote(2, other));
        DeleteTeamNote(1, other);
        QVERIFY(LoadTeamNote(2, other));
        // Four letters and one line break make 6, not 5, because the break is stored as the two
        // characters \r\n. The two conversions below go between that stored form and the single \n
        // of the edit field.
        QCOMPARE(NoteCharCount("ab\ncd"), 6);
        QCOMPARE(ToStoredText("a\nb"), QString("a\r\nb"));
        QCOMPARE(ToEditorText("a\r\nb"), QString("a\nb"));
    }

    void listShowsTheTeamsNotes() {
        ScopedScriptedPrompts p;
        test::AddNote(1, "Practice moved", "Field 3", true,
                      QDateTime(QDate(2026, 9, 1), QTime(18, 0)),
                      QDateTime(QDate(2026, 9, 1), QTime(19, 30)));
        test::AddNote(1, "Picture day", "Bring the jersey", false,
                      QDateTime(QDate(2026, 9, 8), QTime(8, 15)));
        test::AddNote(2, "Comets only", "x");
        NoteListWindow* w = openList(1);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Messages"));
        QCOMPARE(w->objectName(), QString("frmNoteList"));
        QCOMPARE(w->NoteGrid->columnCount(), 4);
        for (int c = 0; c < 4; ++c)
            QCOMPARE(w->NoteGrid->horizontalHeaderItem(c)->text(),
                     (QStringList{"Date", "Subject", "Date Sent", "Email"}[c]));
        QCOMPARE(w->NoteGrid->rowCount(), 2);
        QCOMPARE(cell(w->NoteGrid, 0, 1), QString("Picture day"));
        // Row 0 is the note of 8 September although it was added second: the list runs from the
        // newest to the oldest.
        QCOMPARE(cell(w->NoteGrid, 0, 0), DisplayText(QDateTime(QDate(2026, 9, 8), QTime(8, 15))));
        // A note that was not sent has an empty date here.
        QCOMPARE(cell(w->NoteGrid, 0, 2), QString());
        QCOMPARE(cell(w->NoteGrid, 0, 3), QString("False"));
        QCOMPARE(cell(w->NoteGrid, 1, 2), DisplayText(QDateTime(QDate(2026, 9, 1), QTime(19, 30))));
        QCOMPARE(cell(w->NoteGrid, 1, 3), QString("True"));
        // With no row chosen yet there is nothing to send, so the button starts disabled.
        QVERIFY(!w->SendBtn->isEnabled());
        QVERIFY(!w->MsgProgBar->isVisible());
        shot(w, "message-list");

        clickRow(w->NoteGrid, 0);
        // The button's caption follows the e-mail mark of the chosen row: False gives "Print
        // Selected", True gives "Send Selected".
        QCOMPARE(w->SendBtn->text(), QString("Print Selected"));
        QVERIFY(w->SendBtn->isEnabled());
        clickRow(w->NoteGrid, 1);
        QCOMPARE(w->SendBtn->text(), QString("Send Selected"));
        QCOMPARE(w->SendBtn->property("Tag").toString(), QString("Email"));
    }

    // Refreshing the list keeps the window's width, shown or not, with long
    // subjects or none; a refresh of a wider date column widens it once.
    void refreshKeepsTheWidth() {
        ScopedScriptedPrompts p;
        test::AddNote(1, "Practice moved", "Field 3", true,
                      QDateTime(QDate(2026, 9, 1), QTime(18, 0)),
                      QDateTime(QDate(2026, 9, 1), QTime(19, 30)));
        NoteListWindow* w = openList(1);
        QVERIFY(w);
        // Lets the pending layout work finish, so the sizes taken next are the settled ones.
        QApplication::processEvents();
        const int width = w->width();
        const int minimum = w->minimumSizeHint().width();
        for (int i = 0; i < 4; ++i) {
            test::AddNote(1, QString("A subject that runs on and on, number %1").arg(i), "x");
            w->FillNoteList();
            QApplication::processEvents();
            QCOMPARE(w->width(), width);
            // The minimum width is checked along with the real one. If it grew, the window would
            // be pushed wider by a later layout even though its width looks right now.
            QCOMPARE(w->minimumSizeHint().width(), minimum);
        }
        // The coach widens it: a refresh keeps that too.
        w->resize(width + 120, w->height());
        QApplication::processEvents();
        w->FillNoteList();
        QApplication::processEvents();
        QCOMPARE(w->width(), width + 120);
        shot(w, "message-list-refreshed");
    }

    // The date columns are wide enough for any date and time from the start:
    // a refresh that brings a longer date (a note written or sent later in
    // the year, in the afternoon) keeps the window's size and every button
    // where it was.
    void refreshWithLongerDatesKeepsTheSize() {
        ScopedScriptedPrompts p;
        // One digit each for month, day and hour, so the list opens with about the shortest date
        // it can show.
        test::AddNote(1, "Short date", "x", true, QDateTime(QDate(2026, 1, 1), QTime(1, 0)));
        NoteListWindow* w = openList(1);
        QVERIFY(w);
        QApplication::processEvents();
        const QSize size = w->size();
        const QRect send = w->SendBtn->geometry();
        const QRect close = w->CancelButton->geometry();
        for (int i = 0; i < 3; ++i) {
            // Two digits in the month, the day and the hour make a long text, and the same time is
            // used as the sent date so that both date columns get it. The days run 28, 27, 26.
            const QDateTime late(QDate(2026, 12, 28 - i), QTime(22, 58, 58));
            test::AddNote(1, QString("Note %1").arg(i), "x", true, late, late);
            w->FillNoteList();
            QApplication::processEvents();
            QCOMPARE(w->size(), size);
            QCOMPARE(w->SendBtn->geometry(), send);
            QCOMPARE(w->CancelButton->geometry(), close);
            // The longer dates show whole.
            for (const int c : {0, 2})
                for (int r = 0; r < w->NoteGrid->rowCount(); ++r) {
                    const QString text = cell(w->NoteGrid, r, c);
                    // The width of the text plus 6 pixels for the space around it in the cell.
                    // Comparing with the column width shows that the date is not cut short.
                    const int needed = w->NoteGrid->fontMetrics().horizontalAdvance(text) + 6;
                    QVERIFY2(needed <= w->NoteGrid->columnWidth(c),
                             qPrintable(QString("%1: %2 > %3")
                                            .arg(text)
                                            .arg(needed)
                                            .arg(w->NoteGrid->columnWidth(c))));
                }
        }
        shot(w, "message-list-long-dates");
    }

    void emptyListAndDeletes() {
        ScopedScriptedPrompts p;
        NoteListWindow* w = openList(1);
        // The empty row can be clicked like a note, so the buttons have to cope with a row that
        // has no note behind it.
        QCOMPARE(w->NoteGrid->rowCount(), 1);  // one empty row
        // Delete right after opening asks about the header and deletes nothing.
        p.answer(MsgAnswer::Yes);
        QTest::mouseClick(w->DelMsgBtn, Qt::LeftButton);
        QCOMPARE(p.lastTitle(), QString("Confirm Delete?"));
        QCOMPARE(p.lastText(), QString("Are you sure you want to delete the message Subject"));
        clickRow(w->NoteGrid, 0);
        QCOMPARE(w->SendBtn->text(), QString("Print Selected"));
        QTest::mouseClick(w->SendBtn, Qt::LeftButton);  // prints nothing
        // Still the one question from the delete above: the click on Print Selected neither
        // printed nor reported anything.
        QCOMPARE(p.asked.size(), 1);

        const qint32 keep = test::AddNote(1, "Keep", "k");
        // The explicit date puts this note above "Keep", so row 0 is the one to be deleted. The
        // cell check below makes sure of it before the delete button is pressed.
        const qint32 gone =
            test::AddNote(1, "Gone", "g", true, QDateTime(QDate(2026, 9, 9), QTime(9, 0)));
        w->FillNoteList();
        clickRow(w->NoteGrid, 0);
        QCOMPARE(cell(w->NoteGrid, 0, 1), QString("Gone"));
        p.answer(MsgAnswer::No);
        QTest::mouseClick(w->DelMsgBtn, Qt::LeftButton);
        QCOMPARE(p.lastText(), QString("Are you sure you want to delete the message Gone"));
        QCOMPARE(p.asked.last().buttons, MsgButtons::YesNo);
        // No is the default, so pressing Enter by habit does not delete a note.
        QCOMPARE(p.asked.last().defaultButton, MsgDefault::No);
        QVERIFY(LoadTeamNote(1, gone));
        p.answer(MsgAnswer::Yes);
        QTest::mouseClick(w->DelMsgBtn, Qt::LeftButton);
        QVERIFY(!LoadTeamNote(1, gone));
        QVERIFY(LoadTeamNote(1, keep));
        // The list was filled again by the delete itself; the test does not call FillNoteList()
        // here.
        QCOMPARE(w->NoteGrid->rowCount(), 1);
        QCOMPARE(cell(w->NoteGrid, 0, 1), QString("Keep"));
    }

    // Tab follows each window as it reads: from the top, and the buttons
    // below from left to right.
    void tabOrder_data() {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("list") << false
                              << QStringList{"DelMsgBtn", "NoteGrid", "CancelButton", "SendBtn",
                                             "OKButton"};
        QTest::newRow("editor") << true
                                << QStringList{"txtSubject", "txtNote", "chkEmail", "CancelButton",
                                               "OKButton"};
    }
    void tabOrder() {
        QFETCH(bool, editor);
        QFETCH(QStringList, expected);
        test::AddNote(1, "Practice moved", "Field 3");
        QWidget* w = openList(1);
        QVERIFY(w);
        // Tab skips disabled widgets, so without a chosen row SendBtn would be left out of the
        // walk.
        clickRow(NoteListWindow::existing()->NoteGrid, 0);  // Send is open
        if (editor) {
            QTest::mouseClick(NoteListWindow::existing()->OKButton, Qt::LeftButton);
            w = NoteEditorWindow::existing();
            QVERIFY(w);
        }
        // The walk starts at the first expected widget. Joining the names into one text makes a
        // failure show the whole order and not just the first difference.
        QCOMPARE(test::TabWalk(w, expected[0]).join(", "), expected.join(", "));
    }

    void writeAndEditInTheEditor() {
        ScopedScriptedPrompts p;
        // A print note that already has a sent date, used below for both cases: saved unchanged it
        // keeps that date, edited it loses it.
        const qint32 sent = test::AddNote(1, "Sent once", "Old text", false,
                                          QDateTime(QDate(2026, 9, 1), QTime(18, 0)),
                                          QDateTime(QDate(2026, 9, 2), QTime(9, 0)));
        NoteListWindow* w = openList(1);
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        NoteEditorWindow* e = NoteEditorWindow::existing();
        QVERIFY(e);
        QVERIFY(QTest::qWaitForWindowExposed(e));
        QCOMPARE(e->windowTitle(), QString("Notes to Players"));
        QCOMPARE(e->objectName(), QString("frmGameNotes"));
        // A new note has no number until it is saved, so the label is blank.
        QCOMPARE(e->lblNoteNo->text(), QString());
        QCOMPARE(e->lblCount->text(), QString("0"));
        QVERIFY(e->chkEmail->isChecked());
        QCOMPARE(e->txtSubject->maxLength(), 255);
        QTest::keyClicks(e->txtSubject, "Practice moved");
        e->txtNote->setFocus();
        QTest::keyClicks(e->txtNote, "Field 3");
        QTest::keyClick(e->txtNote, Qt::Key_Return);
        QTest::keyClicks(e->txtNote, "at 6");
        // "Field 3" is 7 characters, the break 2 and "at 6" 4, which makes 13.
        QCOMPARE(e->lblCount->text(), QString("13"));  // the line break counts two
        shot(e, "note-editor");
        QTest::mouseClick(e->OKButton, Qt::LeftButton);
        // After closing, the editor may be deleted already or just hidden; either is accepted.
        QVERIFY(!NoteEditorWindow::existing() || !NoteEditorWindow::existing()->isVisible());
        const TeamNote added = LoadTeamNotes(1).first();
        QCOMPARE(added.Subject, QString("Practice moved"));
        // The edit field holds a plain \n, and saving turns it into the stored \r\n.
        QCOMPARE(added.Note, QString("Field 3\r\nat 6"));
        QVERIFY(added.IsEmail);
        QVERIFY(added.DateSent.isNull());
        QCOMPARE(cell(w->NoteGrid, 0, 1), QString("Practice moved"));  // refilled at once

        // The sent print note, opened and saved unchanged: not an edit. It
        // keeps its number, its dates and its place.
        QCOMPARE(cell(w->NoteGrid, 1, 1), QString("Sent once"));
        clickRow(w->NoteGrid, 1, true);
        e = NoteEditorWindow::existing();
        QVERIFY(e && e->isVisible());
        QCOMPARE(e->lblNoteNo->text(), QString::number(sent));
        QCOMPARE(e->txtNote->toPlainText(), QString("Old text"));
        QVERIFY(!e->chkEmail->isChecked());
        QTest::mouseClick(e->OKButton, Qt::LeftButton);
        QVERIFY(!NoteEditorWindow::existing() || !NoteEditorWindow::existing()->isVisible());
        const std::optional<TeamNote> kept = LoadTeamNote(1, sent);
        QVERIFY(kept);
        QCOMPARE(kept->DateWritten, QDateTime(QDate(2026, 9, 1), QTime(18, 0)));
        QCOMPARE(kept->DateSent, QDateTime(QDate(2026, 9, 2), QTime(9, 0)));
        QCOMPARE(cell(w->NoteGrid, 1, 1), QString("Sent once"));
        // Two notes, the new one and the untouched one: saving without a change added nothing.
        QCOMPARE(noteCount(1), 2);

        // Changed, it is a new note: new number, now, not sent, still a
        // print note, on top.
        clickRow(w->NoteGrid, 1, true);
        e = NoteEditorWindow::existing();
        QVERIFY(e && e->isVisible());
        e->txtNote->setFocus();
        // Opening a note leaves the cursor at the start, so it is moved to the end before typing
        // to get "Old text, again".
        e->txtNote->moveCursor(QTextCursor::End);
        QTest::keyClicks(e->txtNote, ", again");
        // "New Message" brings the opened note forward; saving replaces it.
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QCOMPARE(NoteEditorWindow::existing(), e);
        QCOMPARE(e->lblNoteNo->text(), QString::number(sent));
        QTest::mouseClick(e->OKButton, Qt::LeftButton);
        QVERIFY(!LoadTeamNote(1, sent));
        const TeamNote edited = LoadTeamNotes(1).first();
        QCOMPARE(edited.Subject, QString("Sent once"));
        QCOMPARE(edited.Note, QString("Old text, again"));
        QVERIFY(!edited.IsEmail);
        QVERIFY(edited.DateSent.isNull());
        // A higher number shows that the note was written as a new row and not changed in place.
        // Together with the count of 2 below, it shows that the old row was taken away.
        QVERIFY(edited.NoteID > sent);
        QCOMPARE(cell(w->NoteGrid, 0, 1), QString("Sent once"));
        QCOMPARE(cell(w->NoteGrid, 0, 2), QString());
        QCOMPARE(noteCount(1), 2);
        QCOMPARE(p.asked.size(), 0);
    }

    // Saving a note as it is stored changes nothing: an e-mail mark, a
    // subject or a text that differs makes it an edit.
    void anUnchangedSaveKeepsTheNote_data() {
        // The first three columns are what is passed to SaveTeamNote, and kept says whether the
        // stored note should survive. Each row after the first changes a single value, so each
        // part of the comparison is tested by itself.
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("email");
        QTest::addColumn<bool>("kept");
        QTest::newRow("unchanged") << "Old"
                                   << "Line 1\r\nLine 2" << true << true;
        QTest::newRow("subject") << "Old!"
                                 << "Line 1\r\nLine 2" << true << false;
        QTest::newRow("text") << "Old"
                              << "Line 1\r\nLine 3" << true << false;
        QTest::newRow("e-mail mark") << "Old"
                                     << "Line 1\r\nLine 2" << false << false;
    }
    // Saves over a note that was already sent. When kept is true, the number and both dates must
    // be the old ones; when it is false, all three must differ.
    void anUnchangedSaveKeepsTheNote() {
        QFETCH(QString, subject);
        QFETCH(QString, text);
        QFETCH(bool, email);
        QFETCH(bool, kept);
        const QDateTime written(QDate(2026, 9, 1), QTime(18, 0));
        const QDateTime sent(QDate(2026, 9, 2), QTime(9, 0));
        const qint32 old = test::AddNote(1, "Old", "Line 1\r\nLine 2", true, written, sent);
        const qint32 id = SaveTeamNote(1, old, subject, text, email);
        QCOMPARE(id == old, kept);
        // One note in either case: an edit removes the old row when it adds the new one, and an
        // unchanged save does neither.
        QCOMPARE(noteCount(1), 1);
        const TeamNote n = LoadTeamNotes(1).first();
        QCOMPARE(n.NoteID, id);
        QCOMPARE(n.Subject, subject);
        QCOMPARE(n.Note, text);
        QCOMPARE(n.IsEmail, email);
        QCOMPARE(n.DateWritten == written, kept);
        QCOMPARE(n.DateSent == sent, kept);
    }

    // Open on team 1, the coach clicks team 2, the note still goes to team 1.
    void windowsStayWithTheirTeam() {
        ScopedScriptedPrompts p;
        const qint32 mine = test::AddNote(1, "Hawks note", "h");
        NoteListWindow* w = openList(1);
        // Stands for the coach choosing another team in the main window. The open list is not
        // told, and it must go on using the team it was opened with.
        chosen = CurrentSelectionFor(2);
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        NoteEditorWindow* e = NoteEditorWindow::existing();
        QTest::keyClicks(e->txtSubject, "Still Hawks");
        QTest::mouseClick(e->OKButton, Qt::LeftButton);
        QCOMPARE(noteCount(1), 2);
        QCOMPARE(noteCount(2), 0);
        w->FillNoteList();
        QCOMPARE(w->NoteGrid->rowCount(), 2);
        // Delete and edit act on team 1's rows as well.
        for (int r = 0; r < w->NoteGrid->rowCount(); ++r)
            if (cell(w->NoteGrid, r, 1) == "Hawks note") clickRow(w->NoteGrid, r, true);
        e = NoteEditorWindow::existing();
        e->txtSubject->setText("Hawks note, edited");
        QTest::mouseClick(e->OKButton, Qt::LeftButton);
        QVERIFY(!LoadTeamNote(1, mine));
        QCOMPARE(noteCount(1), 2);
        QCOMPARE(noteCount(2), 0);

        // Messages chosen for team 2 turns the list to team 2.
        test::AddNote(2, "Comets note", "c");
        // The same window is reused, but running the command again binds it to the new team and
        // refills it.
        QCOMPARE(openList(2), w);
        QCOMPARE(w->NoteGrid->rowCount(), 1);
        QCOMPARE(cell(w->NoteGrid, 0, 1), QString("Comets note"));
    }

    // A failed save keeps the old note (number and sent date) and the
    // editor open with what was typed, reported once.
    void aFailedEditKeepsTheOldNote_data() { CORVANE_INJECTED_ROWS(); }
    // Runs once for each kind of failure that CORVANE_INJECTED_ROWS lists. The failure hits the
    // INSERT of the replacement note, so these checks show that the old row is not lost when the
    // new one cannot be written.
    void aFailedEditKeepsTheOldNote() {
        QFETCH(test::Injected, injected);
        ScopedScriptedPrompts p;
        const QDateTime sentAt(QDate(2026, 9, 2), QTime(9, 0));
        const qint32 old = test::AddNote(1, "Old", "Old text", true,
                                         QDateTime(QDate(2026, 9, 1), QTime(18, 0)), sentAt);
        NoteListWindow* w = openList(1);
        clickRow(w->NoteGrid, 0, true);
        NoteEditorWindow* e = NoteEditorWindow::existing();
        e->txtNote->setPlainText("New text");
        {
            // The failure lasts as long as this object, so the block limits it to the one click
            // and the second save below finds the database working.
            test::InjectedFailure fail(injected, "TeamNotes", "INSERT");
            QTest::mouseClick(e->OKButton, Qt::LeftButton);
        }
        QVERIFY(e->isVisible());
        QCOMPARE(e->txtNote->toPlainText(), QString("New text"));
        // The editor still carries the old number. That is what lets the second save replace the
        // old note and not add another beside it.
        QCOMPARE(e->lblNoteNo->text(), QString::number(old));
        const std::optional<TeamNote> kept = LoadTeamNote(1, old);
        QVERIFY(kept);
        QCOMPARE(kept->Note, QString("Old text"));
        QCOMPARE(kept->DateSent, sentAt);
        QCOMPARE(noteCount(1), 1);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.lastTitle(), QString("Error"));
        QVERIFY(p.lastText().contains("OKButton_Click"));
        // The test runs once per kind of failure, but one picture is enough.
        if (injected == test::Injected::Trigger) shot(e, "note-editor-after-failed-save");
        // Saved again once the database is free: replaced as usual.
        QTest::mouseClick(e->OKButton, Qt::LeftButton);
        QVERIFY(!LoadTeamNote(1, old));
        QCOMPARE(LoadTeamNotes(1).first().Note, QString("New text"));
    }

    // A full disk is told in plain words, as no fault of the program:
    // nothing was saved, the old note stays and the editor keeps the text.
    void aFullDiskSaysSoAndKeepsTheText() {
        ScopedScriptedPrompts p;
        const qint32 old =
            test::AddNote(1, "Old", "Old text", false, QDateTime(QDate(2026, 9, 1), QTime(18, 0)));
        NoteListWindow* w = openList(1);
        clickRow(w->NoteGrid, 0, true);
        NoteEditorWindow* e = NoteEditorWindow::existing();
        // Longer than a page of the file: the save needs room that is not there.
        const QString typed = QString("Bring water. ").repeated(700);
        e->txtNote->setPlainText(typed);
        {
            test::InjectedFailure fail(test::Injected::DiskFull, "TeamNotes", "INSERT");
            QTest::mouseClick(e->OKButton, Qt::LeftButton);
        }
        QVERIFY(e->isVisible());
        QCOMPARE(e->txtNote->toPlainText(), typed);
        QCOMPARE(LoadTeamNote(1, old)->Note, QString("Old text"));
        QCOMPARE(noteCount(1), 1);
        QCOMPARE(p.asked.size(), 1);
        // The full disk has its own title, wording and warning icon, unlike other failed saves,
        // which show "Error" with the name of the procedure. The checks below make sure no raw
        // database message is mixed in.
        QCOMPARE(p.lastTitle(), QString("Disk Full"));
        QVERIFY2(p.lastText().startsWith("The disk is full, so this change was not saved"),
                 qPrintable(p.lastText()));
        QVERIFY(!p.lastText().contains("Error No."));
        QVERIFY(!p.lastText().contains("Unable to fetch row"));
        QCOMPARE(p.asked[0].icon, MsgIcon::Warning);
        // With room again, the same text saves.
        QTest::mouseClick(e->OKButton, Qt::LeftButton);
        QCOMPARE(LoadTeamNotes(1).first().Note, typed);
    }

    // Cancel, Escape and the close box ask before a changed note is
    // dropped: Yes saves and closes, No closes, Cancel keeps the editor.
    void closingAChangedNoteAsks_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<MsgAnswer>("answer");
        // Three ways of closing times three answers give nine rows, named like "Escape, no".
        for (const char* way : {"Cancel", "Escape", "close box"})
            for (const auto& [name, a] :
                 {std::pair{"yes", MsgAnswer::Yes}, std::pair{"no", MsgAnswer::No},
                  std::pair{"cancel", MsgAnswer::Cancel}})
                QTest::newRow(qPrintable(QString("%1, %2").arg(way, name))) << way << a;
    }
    void closingAChangedNoteAsks() {
        QFETCH(QString, way);
        QFETCH(MsgAnswer, answer);
        ScopedScriptedPrompts p;
        const qint32 old = test::AddNote(1, "Picture day", "Bring the jersey", false,
                                         QDateTime(QDate(2026, 9, 1), QTime(18, 0)));
        NoteListWindow* w = openList(1);
        clickRow(w->NoteGrid, 0, true);
        // The editor may delete itself when it closes. A QPointer turns null then, so the later
        // checks can ask about the window without touching freed memory.
        QPointer<NoteEditorWindow> e = NoteEditorWindow::existing();
        QVERIFY(e && e->isVisible());
        // Opened and left alone: nothing to ask.
        QVERIFY(!e->isChanged());
        e->txtSubject->setFocus();
        // Moves to the end without selecting. Had the field been fully selected on getting focus,
        // the typed text would replace the subject and not extend it.
        e->txtSubject->end(false);
        QTest::keyClicks(e->txtSubject, " moved");
        e->chkEmail->click();
        QVERIFY(e->isChanged());
        p.answer(answer);
        if (way == "Cancel") QTest::mouseClick(e->CancelButton, Qt::LeftButton);
        if (way == "Escape") QTest::keyClick(e->txtSubject, Qt::Key_Escape);
        if (way == "close box") e->close();
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Notes to Players"));
        // The question names the subject as it reads in the field now, "Picture day moved", and
        // not the stored "Picture day".
        QCOMPARE(p.asked[0].text,
                 QString("Do you want to save the changes to the note \"Picture day moved\"?"));
        QCOMPARE(p.asked[0].buttons, MsgButtons::YesNoCancel);
        // Cancel leaves both the typed subject and the changed mark in the editor, and nothing is
        // written. The test ends here with the editor still open; cleanup() deletes it without
        // asking.
        if (answer == MsgAnswer::Cancel) {
            QVERIFY(e && e->isVisible());
            QCOMPARE(e->txtSubject->text(), QString("Picture day moved"));
            QVERIFY(e->chkEmail->isChecked());
            QVERIFY(LoadTeamNote(1, old));
            shot(e, "note-editor-kept-after-cancel");
            return;
        }
        // Waits for the close to take effect, accepting a window that is deleted as well as one
        // that is hidden.
        QTRY_VERIFY(!e || !e->isVisible());
        QCOMPARE(noteCount(1), 1);
        const TeamNote stored = LoadTeamNotes(1).first();
        if (answer == MsgAnswer::Yes) {
            // Yes goes through the normal save, so the changed note replaces the old one under a
            // new number and the list shows it at once.
            QVERIFY(!LoadTeamNote(1, old));
            QCOMPARE(stored.Subject, QString("Picture day moved"));
            QVERIFY(stored.IsEmail);
            QCOMPARE(cell(w->NoteGrid, 0, 1), QString("Picture day moved"));
        } else {
            QCOMPARE(stored.NoteID, old);
            QCOMPARE(stored.Subject, QString("Picture day"));
        }
    }

    // A double-click on another note while the editor holds changes asks
    // first: Yes saves them and opens the other note, No drops them and
    // opens it, Cancel keeps the editor as it is.
    void openingAnotherNoteAsks_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::newRow("yes") << MsgAnswer::Yes;
        QTest::newRow("no") << MsgAnswer::No;
        QTest::newRow("cancel") << MsgAnswer::Cancel;
    }
    void openingAnotherNoteAsks() {
        QFETCH(MsgAnswer, answer);
        ScopedScriptedPrompts p;
        // The dates fix the order: "Picture day" of 2 September is in row 0 and "Snacks" of 1
        // September in row 1. The clicks below rely on that.
        const qint32 first = test::AddNote(1, "Picture day", "Bring the jersey", true,
                                           QDateTime(QDate(2026, 9, 2), QTime(18, 0)));
        const qint32 second = test::AddNote(1, "Snacks", "Oranges", false,
                                            QDateTime(QDate(2026, 9, 1), QTime(18, 0)));
        NoteListWindow* w = openList(1);
        QCOMPARE(cell(w->NoteGrid, 0, 1), QString("Picture day"));
        clickRow(w->NoteGrid, 0, true);
        QPointer<NoteEditorWindow> e = NoteEditorWindow::existing();
        QVERIFY(e && e->isVisible());
        // Unchanged, the other note opens without a question.
        clickRow(w->NoteGrid, 1, true);
        // No answer was queued up to here, so a question at this point would be a mistake and not
        // just an extra click.
        QVERIFY(p.asked.isEmpty());
        QCOMPARE(e->lblNoteNo->text(), QString::number(second));
        clickRow(w->NoteGrid, 0, true);
        QCOMPARE(e->lblNoteNo->text(), QString::number(first));
        e->txtNote->setFocus();
        e->txtNote->moveCursor(QTextCursor::End);
        QTest::keyClicks(e->txtNote, " and socks");
        QVERIFY(e->isChanged());
        // The same note again: brought forward with what was typed.
        clickRow(w->NoteGrid, 0, true);
        QVERIFY(p.asked.isEmpty());
        QCOMPARE(e->txtNote->toPlainText(), QString("Bring the jersey and socks"));

        p.answer(answer);
        clickRow(w->NoteGrid, 1, true);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Notes to Players"));
        // Only the text was changed, so the question carries the stored subject.
        QCOMPARE(p.asked[0].text,
                 QString("Do you want to save the changes to the note \"Picture day\"?"));
        QCOMPARE(p.asked[0].buttons, MsgButtons::YesNoCancel);
        // With all three answers the same editor window stays open; only the note in it differs.
        QVERIFY(e && e->isVisible());
        if (answer == MsgAnswer::Cancel) {
            QCOMPARE(e->lblNoteNo->text(), QString::number(first));
            QCOMPARE(e->txtNote->toPlainText(), QString("Bring the jersey and socks"));
            QVERIFY(e->isChanged());
            QCOMPARE(LoadTeamNote(1, first)->Note, QString("Bring the jersey"));
            return;
        }
        // After Yes or No the editor holds the second note completely: number, subject, text and
        // e-mail mark, with nothing counted as changed.
        QCOMPARE(e->lblNoteNo->text(), QString::number(second));
        QCOMPARE(e->txtSubject->text(), QString("Snacks"));
        QCOMPARE(e->txtNote->toPlainText(), QString("Oranges"));
        QVERIFY(!e->chkEmail->isChecked());
        QVERIFY(!e->isChanged());
        QCOMPARE(noteCount(1), 2);
        if (answer == MsgAnswer::Yes) {
            // Saving gave the first note a new number, so the old one is gone. It is looked up
            // below as the newest note.
            QVERIFY(!LoadTeamNote(1, first));
            QCOMPARE(LoadTeamNotes(1).first().Note, QString("Bring the jersey and socks"));
        } else {
            QCOMPARE(LoadTeamNote(1, first)->Note, QString("Bring the jersey"));
        }
    }

    // The subject is one line: each line break pasted into it becomes one
    // space.
    void pastedSubjectIsOneLine() {
        ScopedScriptedPrompts p;
        NoteListWindow* w = openList(1);
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QPointer<NoteEditorWindow> e = NoteEditorWindow::existing();
        QVERIFY(e);
        // \r\n is one line break made of two characters, so it must become one space and not two.
        QApplication::clipboard()->setText("Picture day\r\nmoved");
        e->txtSubject->setFocus();
        QTest::keyClick(e->txtSubject, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e->txtSubject->text(), QString("Picture day moved"));
        QTest::mouseClick(e->OKButton, Qt::LeftButton);
        QVERIFY(p.asked.isEmpty());
        QCOMPARE(LoadTeamNotes(1).first().Subject, QString("Picture day moved"));
        // The number 0 stands for a note that is not stored yet. Called directly, SaveTeamNote
        // drops the breaks without putting in a space; the space in the pasted subject comes from
        // the subject field.
        QCOMPARE(SaveTeamNote(1, 0, "One\rTwo\nThree", "x", true) > 0, true);
        QCOMPARE(LoadTeamNotes(1).first().Subject, QString("OneTwoThree"));
    }

    // A new note: nothing typed closes at once; typed text is asked about,
    // and a save that fails keeps the editor with the text.
    void closingANewNote() {
        ScopedScriptedPrompts p;
        NoteListWindow* w = openList(1);
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QPointer<NoteEditorWindow> e = NoteEditorWindow::existing();
        QVERIFY(e && e->isVisible());
        // Nothing was typed, so the editor closes without a question, and no empty note may be
        // saved.
        QTest::mouseClick(e->CancelButton, Qt::LeftButton);
        QTRY_VERIFY(!e || !e->isVisible());
        QVERIFY(p.asked.isEmpty());
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        e = NoteEditorWindow::existing();
        QVERIFY(e && e->isVisible());
        e->txtNote->setFocus();
        QTest::keyClicks(e->txtNote, "Bring water");
        p.answer(MsgAnswer::Yes);
        {
            // Makes the save that follows the Yes fail, so two prompts are expected: the question
            // and then the error.
            test::InjectedFailure fail(test::Injected::Trigger, "TeamNotes", "INSERT");
            QTest::keyClick(e->txtNote, Qt::Key_Escape);
        }
        QCOMPARE(p.asked.size(), 2);
        // With an empty subject there is no name to quote, so the wording changes to "this note".
        QCOMPARE(p.asked[0].text, QString("Do you want to save the changes to this note?"));
        QCOMPARE(p.lastTitle(), QString("Error"));
        QVERIFY(e && e->isVisible());
        QCOMPARE(e->txtNote->toPlainText(), QString("Bring water"));
        // The failed save left no half-written note, and the second try below ends with exactly
        // one.
        QCOMPARE(noteCount(1), 0);
        p.answer(MsgAnswer::Yes);
        QTest::mouseClick(e->CancelButton, Qt::LeftButton);
        QTRY_VERIFY(!e || !e->isVisible());
        QCOMPARE(noteCount(1), 1);
        QCOMPARE(LoadTeamNotes(1).first().Note, QString("Bring water"));
    }

    // Note numbers pass through 16-bit values: one past 32767 is refused.
    void noteNumbersPast16Bits() {
        ScopedScriptedPrompts p;
        // The row is written straight into the table, because the number itself has to be chosen:
        // 40000 is above 32767, the largest signed 16-bit value.
        Fixture::row("TeamNotes", {{"TeamNo", 1},
                                   {"NoteID", 40000},
                                   {"Subject", "Big"},
                                   {"Note", "n"},
                                   {"DateWritten", "2026-09-01T10:00:00"},
                                   {"IsEmail", false}});
        NoteListWindow* w = openList(1);
        clickRow(w->NoteGrid, 0, true);
        NoteEditorWindow* e = NoteEditorWindow::existing();
        // The editor can load and show the number in full. The refusal comes when the note is
        // saved, even though nothing in it was changed.
        QCOMPARE(e->lblNoteNo->text(), QString("40000"));
        QTest::mouseClick(e->OKButton, Qt::LeftButton);
        QCOMPARE(p.lastTitle(), QString("Error"));
        QVERIFY(LoadTeamNote(1, 40000));
        QCOMPARE(noteCount(1), 1);
        e->close();
        // Forgets the error from the save, so the count below covers just the Send button.
        p.clear();
        clickRow(w->NoteGrid, 0);
        QTest::mouseClick(w->SendBtn, Qt::LeftButton);
        QCOMPARE(p.asked.size(), 1);
        // The message names the button's own procedure, so the number was refused there too and
        // not passed on as some other note's number.
        QVERIFY(p.lastText().contains("SendBtn_Click"));
    }
};

QTEST_MAIN(TstNotes)
#include "tst_notes.moc"
