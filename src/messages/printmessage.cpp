#include "messages/printmessage.h"

#include "foundation/printdraw.h"
#include "foundation/printframe.h"
#include "foundation/trace.h"
#include "messages/teamnotes.h"

namespace corvane {

namespace {
double lineHeight() {
    return CurrentPrintPage().TextHeight(QStringLiteral("Message"));
}
}  // namespace

void DrawMessagePages(const QString& subject, const QString& note) {
    PrintFrameState& f = PrintFrame;
    f.PageLeft += 720;
    f.PageTop += 720;
    f.PageRight -= 1440;
    f.PageBottom -= 1440;
    PrintAt(QStringLiteral("Message from the Coach"), 16, f.PageMidX, f.PageTop, 1, 6);
    double y = f.PageTop + 2 * lineHeight();
    PrintAt(QStringLiteral("Subject: ") + subject, 12, f.PageLeft, y, 0, 0);
    y += 2 * lineHeight();
    // The lines wrap at the width between the margins; a note longer than a
    // page goes on at the top of the next one.
    QString text = note;
    const QStringList lines = ParseText(text, f.PageRight - f.PageLeft);
    for (const QString& line : lines) {
        if (y + lineHeight() > f.PageBottom) {
            NextPage();
            y = f.PageTop;
        }
        PrintAt(line, 12, f.PageLeft, y, 0, 0);
        y += lineHeight();
    }
}

bool PrintMessage(qint16 teamNo, qint16 lcNoteID, QObject* owner) {
    bool printed = false;
    Traced("PrintMessage", TraceParams({{"lcNoteID", lcNoteID}}), [&] {
        const std::optional<TeamNote> note = LoadTeamNote(teamNo, lcNoteID);
        if (!note) return;
        if (!SetPrinter(1, owner, false)) return;
        DrawMessagePages(note->Subject, note->Note);
        EndPrintJob();
        StampNoteSent(teamNo, note->NoteID);
        printed = true;
    });
    return printed;
}

}  // namespace corvane
