#pragma once
// The player notes printout: one block per player, a name line and a table of
// his improvement items ("Priority", "Note", "Status"), drawn on the print
// frame's current page. The blocks of a whole team follow one another down
// the pages; a block that does not fit where it would start moves to a new
// page, and one too long for any page goes on over the next.
#include <QObject>
#include <QString>

namespace corvane {

// The number of improvement items of the player on the team.
qint16 GetTotRecNo(qint16 teamNo, qint16 lcPlyrNo);

// Where the printout is going: the team, the title's text (the node chosen
// in the main window's tree) and the window that owns the printer dialog.
struct NotesJob {
    qint16 teamNo = 0;
    QString nodeText;
    QObject* owner = nullptr;
};

// One player's block in a job of its own, as the player editor prints it.
// Nothing (no job, no message) when the player has no items.
void PrintPlayerNotes(const NotesJob& job, qint16 lcPlayerNo, bool lcIsPreview);

// One player's block drawn into the job that is running, starting at y
// (twips) on the current page, or at the top of a page when y is 0 or less;
// answers where the next block starts (0 when he has no items).
double PrintPlayerNotesBlock(const NotesJob& job, qint16 lcPlayerNo, double lcYpos);

// Every player of the team who has items, in last-name order, in one job.
// No job at all when no player has items.
void FilePrintNotesSub(const NotesJob& job, bool lcIsPreview);

}  // namespace corvane
