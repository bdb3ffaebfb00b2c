#include "messages/printmessage.h"

#include "foundation/print/printdraw.h"
#include "foundation/print/printframe.h"
#include "foundation/trace.h"
#include "messages/teamnotes.h"

namespace corvane {

namespace {
double lineHeight() {
    return CurrentPrintPage().TextHeight(QStringLiteral("Message"));
}

// More text than any printed line holds: a long paragraph is wrapped a window
// of this size at a time, since the wrapping measures its whole input for
// every line it makes.
constexpr qsizetype kWrapWindow = 500;

}  // namespace

QStringList NoteLines(const QString& note, double width) {
    QStringList lines;
    bool started = false;  // empty paragraphs before the first line are dropped
    for (const QString& paragraph : note.split(QStringLiteral("\r\n"))) {
        QString rest = paragraph;
        QStringList wrapped;
        while (rest.size() > kWrapWindow) {
            qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), kWrapWindow - 1) + 1;
            if (cut <= 0) cut = kWrapWindow;
            QString window = rest.left(cut);
            QStringList part = ParseText(window, width);
            // Every line but the last is final: the last may go on with the
            // text after the window.
            const QString last = part.takeLast();
            wrapped << part;
            rest = last + rest.mid(cut);
            if (part.isEmpty() && rest.size() > kWrapWindow && last.size() >= cut) {
                // One line holds the whole window: let ParseText see it all.
                break;
            }
        }
        if (!rest.isEmpty() || wrapped.isEmpty()) wrapped << ParseText(rest, width);
        if (paragraph.isEmpty()) {
            if (started) lines << QString();
            continue;
        }
        started = true;
        lines << wrapped;
    }
    if (lines.isEmpty()) lines << QString();
    return lines;
}

void DrawMessagePages(const QString& subject, const QString& note) {
    PrintFrameState& f = PrintFrame;
    const double mid = f.PageLeft + f.PageMidX;  // of the printable box
    f.PageLeft += 720;
    f.PageTop += 720;
    f.PageRight -= 1440;
    f.PageBottom -= 1440;
    PrintAt(QStringLiteral("Message from the Coach"), 16, mid, f.PageTop, 1, 6);
    double y = f.PageTop + 2 * lineHeight();
    PrintAt(QStringLiteral("Subject: ") + subject, 12, f.PageLeft, y, 0, 0);
    y += 2 * lineHeight();
    // The lines wrap at the width between the margins; a note longer than a
    // page goes on at the top of the next one.
    const QStringList lines = NoteLines(note, f.PageRight - f.PageLeft);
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
