#include "players/playernotesprint.h"

#include <QLocale>
#include <QSqlQuery>

#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "foundation/print/printdraw.h"
#include "foundation/print/printframe.h"
#include "foundation/trace.h"

namespace corvane {

namespace {

constexpr double RowHeight = 450;
constexpr double BlockTop = 1800;  // where a block that starts a page begins

struct Item {
    QVariant priority;
    QString note;
    bool checked = false;
};

QList<Item> ReadItems(qint16 teamNo, qint16 playerNo) {
    QList<Item> out;
    QSqlQuery q = Exec(QStringLiteral("SELECT [Priority], [Note], [Checked] FROM [PlayerNotes] "
                                      "WHERE [TeamNo] = ? AND [PlayerNo] = ? "
                                      "ORDER BY [Priority] ASC, rowid"),
                       {teamNo, playerNo});
    while (q.next()) out.append({q.value(0), NullToText(q.value(1)), q.value(2).toLongLong() != 0});
    return out;
}

// The lowest a table row may reach on a page: above the footer.
double RowLimit() {
    PrintPage& page = CurrentPrintPage();
    page.FontSize = 8;
    return PrintFrame.PageBottom - page.TextHeight(QStringLiteral("X")) - 60;
}

constexpr double LineHeight = 250;  // each further line of a long note
constexpr double NoteWidth = 7000 - 60;

// A note's lines in the "Note" column: a long note wraps inside its row
// rather than running over the status square.
QStringList NoteLines(const QString& note) {
    PrintPage& page = CurrentPrintPage();
    page.FontSize = 8;
    page.FontBold = false;
    QString rest = note;
    QStringList lines = ParseText(rest, NoteWidth);
    while (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) lines << QString();
    return lines;
}

double NoteRowHeight(const QStringList& lines) {
    return RowHeight + LineHeight * (lines.size() - 1);
}

// The height a player's block takes from its start to its closing rule.
double BlockHeight(const QList<Item>& items) {
    double h = 2 * RowHeight;
    for (const Item& item : items) h += NoteRowHeight(NoteLines(item.note));
    return h;
}

void PrintTitle(const NotesJob& job) {
    const PrintFrameState& f = PrintFrame;
    PrintAt(QStringLiteral("Notes for ") + job.nodeText, 16, (f.PageLeft + f.PageRight) / 2,
            f.PageTop, 1);
}

void PrintFooter(const NotesJob& job) {
    const PrintFrameState& f = PrintFrame;
    PrintPage& page = CurrentPrintPage();
    page.FontSize = 8;
    page.FontBold = false;
    const double h = page.TextHeight(QStringLiteral("X"));
    PrintAt(QLocale::system().toString(Today(), QLocale::LongFormat), 8, f.PageLeft,
            f.PageBottom - h, 0);
    PrintAt(job.nodeText, 8, f.PageRight, f.PageBottom - h, 2);
}

// Turns to a fresh page for a block (the job's first page is used as it is)
// and prints the title there; answers where the block starts.
double StartBlockPage(const NotesJob& job) {
    if (PrintFrame.FirstNotesPage)
        PrintFrame.FirstNotesPage = false;
    else
        NextPage();
    PrintTitle(job);
    return BlockTop;
}

void PrintNameAndHeading(const QString& name, double y) {
    PrintFrameState& f = PrintFrame;
    PrintAt(name, 8, f.PageLeft, y, 0, 2);
    CurrentPrintPage().FontBold = false;
    const double t = y + RowHeight;
    DrawTableLines(true, 0, t, 3, 0);
    DrawTableLines(false, 0, t, 3, static_cast<qint16>(RowHeight));
    PrintInColumn(QStringLiteral("Priority"), 0, 1, t + RowHeight);
    PrintInColumn(QStringLiteral("Note"), 1, 0, t + RowHeight);
    PrintInColumn(QStringLiteral("Status"), 2, 1, t + RowHeight);
}

}  // namespace

qint16 GetTotRecNo(qint16 teamNo, qint16 lcPlyrNo) {
    return Traced(QStringLiteral("GetTotRecNo"), TraceParams({{"lcPlyrNo", lcPlyrNo}}), [&] {
        QSqlQuery q = Exec(QStringLiteral("SELECT count(*) FROM [PlayerNotes] WHERE [TeamNo] = ? "
                                          "AND [PlayerNo] = ?"),
                           {teamNo, lcPlyrNo});
        q.next();
        return ToInt16(q.value(0).toDouble());
    });
}

double PrintPlayerNotesBlock(const NotesJob& job, qint16 lcPlayerNo, double lcYpos) {
    TraceGuard trace(QStringLiteral("PrintPlayerNotes"),
                     TraceParams({{"lcPlayerNo", lcPlayerNo}, {"lcYpos", lcYpos}}));
    const QList<Item> items = ReadItems(job.teamNo, lcPlayerNo);
    if (items.isEmpty()) return 0;
    PrintFrameState& f = PrintFrame;
    const Where who{{"TeamNo", job.teamNo}, {"PlayerNo", lcPlayerNo}};
    const QString name =
        GetDBData(QStringLiteral("Player"), who, QStringLiteral("PlayerFirstName")) +
        QLatin1Char(' ') +
        GetDBData(QStringLiteral("Player"), who, QStringLiteral("PlayerLastName"));

    double y = lcYpos > 0 ? lcYpos : StartBlockPage(job);
    const double mid = (f.PageLeft + f.PageRight) / 2;
    f.ColPos = {mid - 4600, mid - 3600, mid + 3400, mid + 4400, 0};
    // Four printer dots; on the screen that would be a heavy bar, so the
    // preview draws its rules one pixel wide, as thin as the paper shows them.
    CurrentPrintPage().DrawWidth = f.PrintToPrinter ? 4 : 1;
    PrintNameAndHeading(name, y);
    double rowTop = y + 2 * RowHeight;
    const double limit = RowLimit();
    for (const Item& item : items) {
        const QStringList lines = NoteLines(item.note);
        const double height = NoteRowHeight(lines);
        // A block longer than the page goes on under its name on the next.
        if (rowTop + height > limit && rowTop > BlockTop + 2 * RowHeight) {
            DrawTableLines(true, 0, rowTop, 3, 0);
            PrintFooter(job);
            f.FirstNotesPage = false;
            y = StartBlockPage(job);
            PrintNameAndHeading(name, y);
            rowTop = y + 2 * RowHeight;
        }
        const double bottom = rowTop + RowHeight;  // of the row's first line
        DrawTableLines(true, 0, rowTop, 3, 0);
        DrawTableLines(false, 0, rowTop, 3, static_cast<qint16>(height));
        PrintInColumn(NullToText(item.priority), 0, 1, bottom);
        for (int k = 0; k < lines.size(); ++k)
            PrintInColumn(lines[k], 1, 0, bottom + LineHeight * k);
        // The status square stands where an "X" would, ticked when done.
        PrintPage& page = CurrentPrintPage();
        const double xw = page.TextWidth(QStringLiteral("X"));
        const double xh = page.TextHeight(QStringLiteral("X"));
        const double sx = f.ColPos[2] + 500 - xw / 2;
        const double sy = bottom - 10 - xh;
        page.Box(sx, sy, sx + 130, sy + 130);
        if (item.checked) PrintInColumn(QStringLiteral("X"), 2, 1, bottom);
        rowTop += height;
    }
    DrawTableLines(true, 0, rowTop, 3, 0);
    PrintFooter(job);
    return rowTop + RowHeight;
}

void PrintPlayerNotes(const NotesJob& job, qint16 lcPlayerNo, bool lcIsPreview) {
    Traced(QStringLiteral("PrintPlayerNotes"),
           TraceParams({{"lcPlayerNo", lcPlayerNo}, {"lcYpos", 0}, {"lcIsPreview", lcIsPreview}}),
           [&] {
               if (GetTotRecNo(job.teamNo, lcPlayerNo) <= 0) return;
               if (!SetPrinter(1, job.owner, lcIsPreview)) return;
               PrintFrame.FirstNotesPage = true;
               PrintPlayerNotesBlock(job, lcPlayerNo, 0);
               EndPrintJob();
           });
}

void FilePrintNotesSub(const NotesJob& job, bool lcIsPreview) {
    Traced(QStringLiteral("FilePrintNotesSub"), TraceParams({{"lcIsPreview", lcIsPreview}}), [&] {
        // The players with items, in last-name order.
        QList<qint16> players;
        QSqlQuery q =
            Exec(QStringLiteral("SELECT p.[PlayerNo] FROM [Player] p WHERE "
                                "p.[TeamNo] = ? AND EXISTS (SELECT 1 FROM "
                                "[PlayerNotes] n WHERE n.[TeamNo] = p.[TeamNo] AND "
                                "n.[PlayerNo] = p.[PlayerNo]) ORDER BY ") +
                     NameOrder(QStringLiteral("p.[PlayerLastName]")) + QStringLiteral(", p.rowid"),
                 {job.teamNo});
        while (q.next()) players.append(ToInt16(q.value(0).toDouble()));
        // Nothing to print opens no job.
        if (players.isEmpty()) return;
        if (!SetPrinter(1, job.owner, lcIsPreview)) return;
        PrintFrame.FirstNotesPage = true;
        double y = 0;
        for (const qint16 playerNo : players) {
            // The block goes on a new page when it would run into the footer
            // where it would start.
            if (y > 0 && y + BlockHeight(ReadItems(job.teamNo, playerNo)) > RowLimit()) y = 0;
            y = PrintPlayerNotesBlock(job, playerNo, y);
        }
        EndPrintJob();
    });
}

}  // namespace corvane
