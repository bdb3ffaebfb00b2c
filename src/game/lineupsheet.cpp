// The line-up sheet: what it shows of a line-up, and its two pages.
#include "game/lineupsheet.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>

#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/print/printdraw.h"
#include "foundation/print/printframe.h"
#include "foundation/textvalues.h"
#include "foundation/trace.h"
#include "game/gameday.h"
#include "game/lineupdraw.h"
#include "game/lineupmodel.h"
#include "game/statentry.h"

namespace corvane {

namespace {

constexpr double kFieldWidth = 3600;
constexpr double kFieldHeight = 6240;
constexpr double kFieldBox = 3660;  // the field picture's box, bench lists beside it
constexpr double kRow = 250;

struct Block {
    double x0, y0, benchX;
    qint16 align;  // bench list alignment: 2 ends at benchX, 0 starts there
};
constexpr std::array<Block, 4> kBlocks{{{1440, 1520, 1380, 2},
                                        {6480, 1520, 6480 + kFieldBox, 0},
                                        {1440, 8640, 1380, 2},
                                        {6480, 8640, 6480 + kFieldBox, 0}}};

void DrawSheetField(QPainter& p, double x0, double y0) {
    // The printed pitch of the line-up drawing, stretched to the sheet's
    // field box; period 0 draws the pitch alone and reads nothing of the model.
    const LineupModel none;
    LineupDrawOptions opts;
    opts.surface = LineupSurface::Sheet;
    opts.period = 0;
    const QRectF area = LineupSurfaceRect(LineupSurface::Sheet);
    p.save();
    p.translate(x0, y0);
    p.scale(kFieldWidth / area.width(), kFieldHeight / area.height());
    DrawLineupPeriod(p, none, opts);
    p.restore();
}

// The game's date and opponent on the lower edge of the printable box, the
// same on paper and in preview.
void Footer(const LineupSheetData& s) {
    const PrintFrameState& f = PrintFrame;
    PrintPage& page = CurrentPrintPage();
    page.FontSize = 8;
    const double y = f.PageBottom - page.TextHeight(QStringLiteral("H"));
    const QString date =
        s.GameDate.isValid() ? QLocale().toString(s.GameDate, QLocale::LongFormat) : QString();
    PrintAt(date, 8, f.PageLeft, y, 0);
    PrintAt(s.OpponentText, 8, f.PageRight, y, 2);
}

// A text in 8-point plain type on one line, cut at its end, with "...", to
// fit width. Only as much of it is measured as the width holds, as every
// printout cuts a text to its cell: a long name costs what the cut does.
QString Fitted(PrintPage& page, const QString& text, double width) {
    page.FontSize = 8;
    page.FontBold = false;
    page.FontItalic = false;
    page.FontUnderline = false;
    QString line = text;
    while (!line.isEmpty() && (line.front() == QChar('\r') || line.front() == QChar('\n')))
        line.remove(0, 1);
    while (!line.isEmpty() && (line.back() == QChar('\r') || line.back() == QChar('\n')))
        line.chop(1);
    line = BreaksAsSpaces(line);
    if (ClipText(line, width).size() == line.size()) return line;
    const QString dots = QStringLiteral("...");
    return ClipText(line, width - page.TextWidth(dots)) + dots;
}

void DrawPageOne(const LineupSheetData& s) {
    const int periods = std::clamp<int>(s.Periods, 0, 4);
    for (int q = 1; q <= periods; ++q) {
        const Block& b = kBlocks[q - 1];
        PrintAt(QStringLiteral("Line-up vs. ") + s.OpponentText, 16, b.x0, b.y0 - 500, 0, 0);
        PrintAt(QStringLiteral("Period ") + QString::number(q), 8, b.x0, b.y0 - 150, 0, 0);
        PrintPage& page = CurrentPrintPage();
        QPainter& p = page.painter();
        p.save();
        DrawSheetField(p, b.x0, b.y0);
        p.restore();
        PrintAt(QStringLiteral("Reserve"), 8, b.benchX, b.y0, b.align, 2 + 4);
        double benchY = b.y0 + page.TextHeight(QStringLiteral("Reserve"));
        const QList<SheetPlacement>& placed = s.Placement[q];
        for (int j = 1; j < placed.size(); ++j) {
            const SheetPlacement& r = placed[j];
            if (r.PlaceNo > 0) {
                // A name never runs wider than the field drawing.
                PrintAt(Fitted(page, r.PlayerName, kFieldWidth), 8, b.x0 + r.XPos + 270,
                        b.y0 + r.YPos + 180, 1, 0);
            } else if (!r.PlayerName.isEmpty() && s.available(q, j)) {
                // The bench list keeps between its field and the paper's edge.
                const PrintFrameState& f = PrintFrame;
                const double room = b.align == 2 ? b.benchX - f.PageLeft : f.PageRight - b.benchX;
                const QString name = Fitted(page, r.PlayerName, room);
                PrintAt(name, 8, b.benchX, benchY, b.align, 0);
                benchY += page.TextHeight(name);
            }
        }
    }
    Footer(s);
}

// The width of the name column on page two: 1000 twips, wider for longer
// names, up to what leaves the other columns on the page.
double NameColumnWidth(PrintPage& page, const LineupSheetData& s) {
    const PrintFrameState& f = PrintFrame;
    const double most = std::max(1000.0, f.PageRight - 1440 - 6 * 400);
    double widest = 0;
    for (int r = 1; r < s.Grid.size(); ++r)
        widest = std::max(widest, page.TextWidth(ClipText(s.Grid[r].value(0), most)));
    return std::clamp(widest + 40, 1000.0, most);
}

void DrawPageTwo(const LineupSheetData& s) {
    PrintFrameState& f = PrintFrame;
    const double y0 = 2120;
    PrintPage& page = CurrentPrintPage();
    page.FontSize = 8;
    page.FontBold = false;
    page.FontItalic = false;
    page.FontUnderline = false;
    const double nameWidth = NameColumnWidth(page, s);
    f.ColPos = {1440, 1440 + nameWidth};
    for (int c = 2; c <= 7; ++c) f.ColPos.append(f.ColPos.last() + 400);
    f.ColPos.append(0);
    page.DrawWidth = 3;
    PrintAt(QStringLiteral("Line-up vs. ") + s.OpponentText, 16, f.ColPos[0], y0 - 400, 0, 0);
    page.FontSize = 8;
    page.DrawWidth = 3;
    auto rules = [&](double y) {
        page.Line(f.ColPos[0], y, f.ColPos[7], y);
        for (int c = 0; c <= 7; ++c) page.Line(f.ColPos[c], y, f.ColPos[c], y + kRow);
    };
    rules(y0);
    for (int r = 0; r < s.Grid.size(); ++r) {
        const QStringList& row = s.Grid[r];
        const double y = y0 + kRow * r;
        if (row.value(6) == QLatin1String("0"))
            page.painter().fillRect(QRectF(f.ColPos[1], y, f.ColPos[7] - f.ColPos[1], kRow),
                                    QColor(255, 255, 0));
        rules(y);
        for (int c = 0; c <= 6; ++c) {
            const QString text = row.value(c);
            if (text.isEmpty()) continue;
            const double ty = y + kRow / 2 - page.TextHeight(text) / 2;
            if (c == 0)  // a name longer than its column is cut, never run on
                PrintAt(Fitted(page, text, nameWidth - 20), 8, f.ColPos[0] + 10, ty, 0, 0);
            else
                PrintAt(text, 8, f.ColPos[c] + 200, ty, 1, 0);
        }
    }
    const double bottom = y0 + kRow * s.Grid.size();
    page.Line(f.ColPos[0], bottom, f.ColPos[7], bottom);
    Footer(s);
}

}  // namespace

LineupSheetData ReadLineupSheet(const OpenedFor& on) {
    LineupModel lineup;
    QString title, refusal;
    if (!lineup.load(on, &title, &refusal)) CV_RAISE(Err::OperationFailed, refusal);
    return LineupSheetFromModel(lineup);
}

LineupSheetData LineupSheetFromModel(const LineupModel& lineup) {
    const OpenedFor& on = lineup.openedFor();
    LineupSheetData s;
    s.OpponentText = GameOpponentText(on);
    s.GameDate = ReadGameDay(on.TeamNo, on.GameNo).Date;  // the day it is played
    s.Periods = lineup.periods();
    s.Grid.append({QStringLiteral("Player"), QStringLiteral("Prd1"), QStringLiteral("Prd2"),
                   QStringLiteral("Prd3"), QStringLiteral("Prd4"), QStringLiteral("PT"),
                   QStringLiteral("QP")});
    int highest = 0;
    for (const LineupPlayer& p : lineup.players()) highest = std::max<int>(highest, p.PlayerNo);
    if (lineup.players().empty()) return s;
    for (int q = 1; q <= 4; ++q) {
        s.Placement[q] = QList<SheetPlacement>(highest + 1);
        s.Available[q] = QList<bool>(highest + 1, false);
    }
    for (const LineupPlayer& p : lineup.players()) {
        const qint16 no = p.PlayerNo;
        if (no < 1) continue;
        QStringList row{lineup.nameCell(no)};
        for (int q = 1; q <= 4; ++q) {
            const LineupPlacement& at = lineup.placement(q, no);
            s.Placement[q][no] = {at.PlaceNo, lineup.nameCell(no), at.XPos, at.YPos};
            s.Available[q][no] = q <= s.Periods && lineup.available(q, no);
            row << (at.PlaceNo > 0 ? QStringLiteral("X") : QString());
        }
        row << lineup.ptText(no) << lineup.qpText(no);
        s.Grid.append(row);
    }
    s.Grid.append(QStringList(7));
    QStringList totals{QStringLiteral("Totals")};
    for (int q = 1; q <= 4; ++q) totals << QString::number(lineup.total(q));
    totals << QString() << QString();
    s.Grid.append(totals);
    return s;
}

void PrintLineupSheet(const LineupSheetData& sheet, bool lcIsPreview, QObject* owner) {
    Traced(QStringLiteral("GamePrintSetupSub"), TraceParams({{"lcIsPreview", lcIsPreview}}), [&] {
        PrintFrame.ColPos = QList<double>(9, 0.0);
        if (!SetPrinter(1, owner, lcIsPreview)) return;
        try {
            CurrentPrintPage().FontSize = 8;
            DrawPageOne(sheet);
            NextPage();  // a page turn that fails is reported and stops the sheet
            DrawPageTwo(sheet);
            EndPrintJob();
        } catch (...) {
            // Nothing half-drawn goes to the printer.
            if (PrintFrame.PrintToPrinter) AbandonPrintJob();
            throw;
        }
    });
}

void GamePrintSetupSub(const OpenedFor& on, bool lcIsPreview, QObject* owner) {
    LineupSheetData sheet;
    bool read = false;
    Traced(QStringLiteral("GamePrintSetupSub"), TraceParams({{"lcIsPreview", lcIsPreview}}), [&] {
        sheet = ReadLineupSheet(on);
        read = true;
    });
    if (read) PrintLineupSheet(sheet, lcIsPreview, owner);
}

}  // namespace corvane
