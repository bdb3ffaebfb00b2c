#pragma once
// The printed agenda of a practice session: the title "Agenda" and every row
// (time, drill or item, coach, the description or notes wrapped below), then
// for a training the diagram of each drill of the agenda, four quarters to a
// page, the first page's quarters beside and below the agenda.
#include <QObject>

#include "practice/practicesession.h"

namespace corvane {

// Draws the agenda on the print frame's current page and the pages after it,
// turning pages as needed. Starts and ends no job. Rows are printed as they
// stand in the session (saved or not); drills are drawn by PrintDrill.
void DrawPracticeAgenda(const PracticeSession& s);

// The whole print job: SetPrinter (portrait, owner), DrawPracticeAgenda,
// EndPrintJob. Nothing when the printer dialog is cancelled. Traced as
// "PrintPracticeAgenda": a failure is reported and the job abandoned.
void PrintPracticeAgenda(const PracticeSession& s, bool lcPreview, QObject* owner = nullptr);

}  // namespace corvane
