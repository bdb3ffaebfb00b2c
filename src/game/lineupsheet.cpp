// The line-up sheet: reading it from the database and drawing its two pages.
#include "game/lineupsheet.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>

#include "foundation/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/printdraw.h"
#include "foundation/printframe.h"
#include "foundation/trace.h"
#include "game/gamerules.h"
#include "game/lineupmodel.h"
#include "game/statentry.h"
#include "players/namerules.h"

namespace corvane {

namespace {

constexpr double kFieldWidth = 3600;
constexpr double kFieldHeight = 6240;
constexpr double kFieldBox = 3660;  // the field picture's box, bench lists beside it
constexpr double kRow = 250;

// The play-time share as the grid shows it: halves round up.
QString ShareText(int played, int available) {
    if (available < 1) return QStringLiteral("0%");
    const int pct = static_cast<int>((200LL * played + available) / (2LL * available));
    return QString::number(pct) + QLatin1Char('%');
}

struct Block {
    double x0, y0, benchX;
    qint16 align;  // bench list alignment: 2 ends at benchX, 0 starts there
};
constexpr std::array<Block, 4> kBlocks{{{1440, 1520, 1380, 2},
                                        {6480, 1520, 6480 + kFieldBox, 0},
                                        {1440, 8640, 1380, 2},
                                        {6480, 8640, 6480 + kFieldBox, 0}}};

// The inner width and height of the page: the printable area on paper, the
// whole page picture in preview.
QSizeF InnerSize(PrintPage& page) {
    const PrintFrameState& f = PrintFrame;
    if (f.PrintToPrinter) return {f.PageRight - f.PageLeft, f.PageBottom - f.PageTop};
    return {page.Width, page.Height};
}

void Footer(const LineupSheetData& s) {
    PrintPage& page = CurrentPrintPage();
    page.FontSize = 8;
    const QSizeF inner = InnerSize(page);
    const double y = inner.height() - page.TextHeight(QStringLiteral("H"));
    const QString date =
        s.GameDate.isValid() ? QLocale().toString(s.GameDate, QLocale::LongFormat) : QString();
    PrintAt(date, 8, PrintFrame.PageLeft, y, 0);
    PrintAt(s.OpponentText, 8, inner.width(), y, 2);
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
                PrintAt(r.PlayerName, 8, b.x0 + r.XPos + 270, b.y0 + r.YPos + 180, 1, 0);
            } else if (!r.PlayerName.isEmpty() && s.available(q, j)) {
                PrintAt(r.PlayerName, 8, b.benchX, benchY, b.align, 0);
                benchY += page.TextHeight(r.PlayerName);
            }
        }
    }
    Footer(s);
}

void DrawPageTwo(const LineupSheetData& s) {
    PrintFrameState& f = PrintFrame;
    f.ColPos = {1440, 2440, 2840, 3240, 3640, 4040, 4440, 4840, 0};
    const double y0 = 2120;
    PrintPage& page = CurrentPrintPage();
    page.FontSize = 8;
    page.DrawWidth = 3;
    PrintAt(QStringLiteral("Line-up vs. ") + s.OpponentText, 16, f.ColPos[0], y0 - 400, 0, 0);
    page.FontSize = 8;
    page.DrawWidth = 3;
    auto rules = [&](double y) {
        page.Line(1440, y, 4840, y);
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
            if (c == 0)
                PrintAt(text, 8, f.ColPos[0] + 10, ty, 0, 0);
            else
                PrintAt(text, 8, f.ColPos[c] + 200, ty, 1, 0);
        }
    }
    const double bottom = y0 + kRow * s.Grid.size();
    page.Line(1440, bottom, 4840, bottom);
    Footer(s);
}

}  // namespace

void DrawSheetField(QPainter& p, double x0, double y0) {
    const QColor line(40, 40, 40);
    QPen pen(line);
    pen.setWidthF(15);  // about a pixel on the screen, a thin line on paper
    p.setPen(pen);
    p.setBrush(Qt::white);
    const double m = 150;  // the touch lines lie inside the picture
    const QRectF pitch(x0 + m, y0 + 300, kFieldWidth - 2 * m, kFieldHeight - 600);
    p.drawRect(QRectF(x0, y0, kFieldWidth, kFieldHeight));
    p.setBrush(Qt::NoBrush);
    p.drawRect(pitch);
    const double cx = pitch.center().x();
    const double cy = pitch.center().y();
    p.drawLine(QPointF(pitch.left(), cy), QPointF(pitch.right(), cy));
    p.drawEllipse(QPointF(cx, cy), 550, 550);
    p.setBrush(line);
    p.drawEllipse(QPointF(cx, cy), 25, 25);
    p.setBrush(Qt::NoBrush);
    for (int end = 0; end < 2; ++end) {
        const double gy = end == 0 ? pitch.top() : pitch.bottom();
        const double dir = end == 0 ? 1 : -1;
        // Penalty area, goal area, penalty spot and the goal itself.
        const QRectF penalty(cx - 1300, end == 0 ? gy : gy - 1000, 2600, 1000);
        const QRectF goalArea(cx - 600, end == 0 ? gy : gy - 350, 1200, 350);
        p.drawRect(penalty);
        p.drawRect(goalArea);
        p.setBrush(line);
        p.drawEllipse(QPointF(cx, gy + dir * 700), 25, 25);
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(QRectF(cx - 400, end == 0 ? gy - 200 : gy, 800, 200));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(cx - 550, gy + dir * 700 - 550, 1100, 1100), end == 0 ? 225 * 16 : 45 * 16,
                  90 * 16);
    }
}

LineupSheetData ReadLineupSheet(const OpenedFor& on) {
    LineupSheetData s;
    s.OpponentText = GameOpponentText(on);
    s.GameDate =
        GetDBValue(QStringLiteral("Schedule"), {{"TeamNo", on.TeamNo}, {"GameNo", on.GameNo}},
                   QStringLiteral("GameDate"))
            .toDate();
    s.Periods = on.Team.Periods;
    const int periods = std::clamp<int>(on.Team.Periods, 0, 4);

    struct Row {
        qint16 no;
        QString name;
    };
    QList<Row> players;
    int highest = 0;
    {
        const QString order = App.NameDisplayOption == 2
                                  ? NameOrder(QStringLiteral("PlayerFirstName"))
                                  : NameOrder(QStringLiteral("PlayerLastName"));
        QSqlQuery q =
            Exec(QStringLiteral("SELECT PlayerNo, Nickname, PlayerLastName, "
                                "PlayerFirstName FROM Player WHERE TeamNo = ? ORDER BY ") +
                     order + QStringLiteral(", rowid"),
                 {on.TeamNo});
        while (q.next()) {
            const qint16 no = NullToInt(q.value(0));
            players.append(
                {no, Makename(q.value(1), NullToText(q.value(2)), NullToText(q.value(3)))});
            highest = std::max<int>(highest, no);
        }
    }
    s.Grid.append({QStringLiteral("Player"), QStringLiteral("Prd1"), QStringLiteral("Prd2"),
                   QStringLiteral("Prd3"), QStringLiteral("Prd4"), QStringLiteral("PT"),
                   QStringLiteral("QP")});
    if (players.isEmpty()) return s;
    for (int q = 1; q <= 4; ++q) {
        s.Placement[q] = QList<SheetPlacement>(highest + 1);
        s.Available[q] = QList<bool>(highest + 1, false);
    }

    // Captain marks.
    QString seasonCaptains;
    if (on.Team.TrackCaptain == 1)
        seasonCaptains = QLatin1Char(';') +
                         GetDBData(QStringLiteral("Teams"), {{"TeamNo", on.TeamNo}},
                                   QStringLiteral("SeasonCaptains")) +
                         QLatin1Char(';');

    // This game's rows and the earlier games of the block.
    struct GameRow {
        QVariant captain;
        QString avail;
        bool found = false;
    };
    QHash<qint16, GameRow> thisGame;
    QHash<qint16, std::pair<int, int>> earlier;  // played, available
    {
        const qint32 t = on.TournamentNo;
        QSqlQuery q =
            Exec(QStringLiteral("SELECT PlayerNo, GameNo, QtrPlayed, QtrAvailable, Captain "
                                "FROM GameStat WHERE TeamNo = ? AND GameNo BETWEEN ? AND ? "
                                "ORDER BY rowid"),
                 {on.TeamNo, t * 1000, (t + 1) * 1000});
        while (q.next()) {
            const qint16 p = NullToInt(q.value(0));
            const qint32 g = q.value(1).toInt();
            if (g < on.GameNo) {
                auto& e = earlier[p];
                e.first += NullToInt(q.value(2));
                e.second += CountQtrs(NullToText(q.value(3)));
            } else if (g == on.GameNo && !thisGame.contains(p)) {
                thisGame.insert(p, {q.value(4), NullToText(q.value(3)), true});
            }
        }
    }
    // Stored placements of the game.
    {
        QSqlQuery q =
            Exec(QStringLiteral("SELECT PlayerNo, QtrNo, PlaceNo, XPos, YPos FROM GameSetup "
                                "WHERE TeamNo = ? AND GameNo = ? ORDER BY rowid"),
                 {on.TeamNo, on.GameNo});
        while (q.next()) {
            const int p = q.value(0).toInt();
            const int qtr = q.value(1).toInt();
            if (qtr < 1 || qtr > 4 || p < 1 || p > highest) continue;
            SheetPlacement& r = s.Placement[qtr][p];
            r.PlaceNo = NullToInt(q.value(2));
            r.XPos = NullToInt(q.value(3));
            r.YPos = NullToInt(q.value(4));
        }
    }

    std::array<int, 5> totals{};
    for (const Row& pl : players) {
        const GameRow g = thisGame.value(pl.no);
        // Availability in this game: the stored list, or every period when
        // the player has no row yet.
        if (g.found) {
            const QStringList flags = g.avail.split(QLatin1Char(';'));
            for (int i = 0; i < flags.size() && i < 4; ++i)
                s.Available[i + 1][pl.no] = flags[i].trimmed() == QLatin1String("1");
        } else {
            for (int q = 1; q <= periods; ++q) s.Available[q][pl.no] = true;
        }
        QString mark;
        if (on.Team.TrackCaptain == 0 && g.captain.toBool()) mark = QStringLiteral("*");
        if (on.Team.TrackCaptain == 1 &&
            seasonCaptains.contains(QLatin1Char(';') + QString::number(pl.no) + QLatin1Char(';')))
            mark = QStringLiteral("*");
        const QString name = mark + pl.name;

        int availableNow = 0;
        for (int q = 1; q <= periods; ++q)
            if (s.Available[q][pl.no]) ++availableNow;
        QStringList row{name, QString(), QString(), QString(), QString(), QString(), QString()};
        int placedNow = 0;
        for (int q = 1; q <= 4; ++q) {
            SheetPlacement& r = s.Placement[q][pl.no];
            r.PlayerName = name;
            if (r.PlaceNo > 0) {
                row[q] = QStringLiteral("X");
                ++placedNow;
                ++totals[q];
            }
        }
        const auto e = earlier.value(pl.no);
        row[5] = ShareText(e.first + placedNow, e.second + availableNow);
        row[6] = availableNow == 0 ? QStringLiteral("-") : QString::number(placedNow);
        s.Grid.append(row);
    }
    s.Grid.append(QStringList(7));
    QStringList totalsRow{QStringLiteral("Totals")};
    for (int q = 1; q <= 4; ++q) totalsRow << QString::number(totals[q]);
    totalsRow << QString() << QString();
    s.Grid.append(totalsRow);
    return s;
}

LineupSheetData LineupSheetFromModel(const LineupModel& lineup) {
    const OpenedFor& on = lineup.openedFor();
    LineupSheetData s;
    s.OpponentText = GameOpponentText(on);
    s.GameDate =
        GetDBValue(QStringLiteral("Schedule"), {{"TeamNo", on.TeamNo}, {"GameNo", on.GameNo}},
                   QStringLiteral("GameDate"))
            .toDate();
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
            NextPage();
            // A page turn that failed was reported and dropped the job.
            if (!PrintJobOpen()) return;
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
