#pragma once
// A team note printed to be handed out ("Message from the Coach"), then
// stamped as sent.
#include <QObject>
#include <QStringList>

namespace corvane {

// Prints note lcNoteID of the team on the printer chosen in the printer
// dialog, wrapped to the page's width and continued on further pages, and
// stamps it sent once the job has ended. Nothing is printed or stamped when
// the note does not exist or the dialog is cancelled. Errors are reported
// under "PrintMessage". Answers true when the note was printed.
bool PrintMessage(qint16 teamNo, qint16 lcNoteID, QObject* owner = nullptr);

// The note's lines wrapped to width on the current page: what ParseText
// gives for the whole text, worked out a window at a time so that a long
// paragraph costs little.
QStringList NoteLines(const QString& note, double width);

// Draws the note on the current print job, from its first page on.
void DrawMessagePages(const QString& subject, const QString& note);

}  // namespace corvane
