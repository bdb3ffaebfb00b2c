#pragma once
// The printed agenda of a practice session: the title "Agenda" and every row
// (time, drill or item, coach, the description or notes wrapped below), then
// for a training the diagram of each drill of the agenda, four quarters to a
// page, the first page's quarters beside and below the agenda.
#include <QList>
#include <QObject>
#include <exception>

#include "practice/drillprint.h"
#include "practice/practicesession.h"

namespace corvane {

// A drill row of a training's agenda as the printout needs it.
struct AgendaDrill {
    int Row = 0;                     // the agenda row, from 1
    bool InBook = false;             // false: the drill is gone, no quarter is used
    DrillPrintout Drill;             // its number; the rest read when in the book
    std::exception_ptr BookFailure;  // the book could not be asked: the printout stops here
};

// All the printed agenda shows: the rows as they stand in the session, and
// for a training the drills of the rows with a drill number (1 to 32767), in
// row order. Reading stops at a row whose drill the book could not be asked
// about; the draw reports that failure where it meets the row.
struct AgendaPrintout {
    bool TeamMeeting = false;
    QList<AgendaRow> Rows;
    QList<AgendaDrill> Drills;
};

// Reads the drills and their diagrams and texts. Throws nothing: a failed
// read is kept in the value.
AgendaPrintout ReadPracticeAgenda(const PracticeSession& s);

// Draws the agenda on the print frame's current page and the pages after it,
// turning pages as needed. Starts and ends no job and reads nothing from the
// database. A failure kept in the value is thrown or reported (by DrawDrill)
// at the drill it belongs to.
void DrawPracticeAgenda(const AgendaPrintout& a);

// The whole print job: SetPrinter (portrait, owner), ReadPracticeAgenda,
// DrawPracticeAgenda, EndPrintJob. Nothing is read or drawn when the printer
// dialog is cancelled. Traced as "PrintPracticeAgenda": a failure is reported
// and the job abandoned.
void PrintPracticeAgenda(const PracticeSession& s, bool lcPreview, QObject* owner = nullptr);

}  // namespace corvane
