// The team's statistics page and each player's game-by-game page.
#include <QObject>
#include <QSqlQuery>

#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "foundation/print/printdraw.h"
#include "foundation/print/printframe.h"
#include "foundation/prompts.h"
#include "foundation/trace.h"
#include "game/gamerules.h"
#include "reports/reportcommon.h"
#include "reports/reports.h"

namespace corvane {

using namespace reportdetail;

namespace {

// The table's top is the same on the team page and the player pages, and RowTop counts from it.
constexpr double TableTop = 1800;
constexpr double RowHeight = 300;

// Row 0 is the group row, row 1 the headings and row 2 the first line of figures, at 1800 + 2 *
// 300 = 2400. Texts are placed by the lower edge of their row, which is why a text in row r is
// printed at RowTop(r + 1).
double RowTop(int row) {
    return TableTop + RowHeight * row;
}

// The middle of the printable box, where titles and tables centre.
double BoxMidX() {
    return PrintFrame.PageLeft + PrintFrame.PageMidX;
}

// Fills ColPos from the table's left edge, 4880 left of the middle, by the widths.
void FillColumns(PrintPage& page, const QList<double>& widths) {
    PrintFrameState& f = PrintFrame;
    page.CurrentX = BoxMidX() - 4880;
    page.CurrentY = TableTop;
    // One edge more than there are widths, so that column i lies between ColPos[i] and ColPos[i +
    // 1]. The team page's ten widths give edges 0 to 10, and the last one is the right border of
    // the table.
    f.ColPos = {page.CurrentX};
    for (double w : widths) f.ColPos.append(f.ColPos.last() + w);
}

// The title, centred on the printable box, at its top.
void Title(PrintPage& page, const QString& text) {
    // The size must be set before TextWidth measures the title, or the centring would use the
    // width of another font size.
    page.FontSize = 16;
    page.CurrentX = BoxMidX() - page.TextWidth(text) / 2;
    page.CurrentY = PrintFrame.PageTop;
    page.Print(text);
}

// The group row above the headings: "On The Field" and "Goalie".
void GroupRow(PrintPage& page, int fieldCol, int goalieCol, int lastEdge) {
    // FillColumns must have run for this page first, since the group borders are taken from its
    // edges. On the team page the edges 2, 6 and 10 give each group four columns.
    const QList<double>& c = PrintFrame.ColPos;
    page.Line(c[fieldCol], TableTop, c[lastEdge], TableTop);
    for (int e : {fieldCol, goalieCol, lastEdge})
        page.Line(c[e], TableTop, c[e], TableTop + RowHeight);
    PrintInColumn(QStringLiteral("On The Field"), fieldCol, 0, RowTop(1));
    PrintInColumn(QStringLiteral("Goalie"), goalieCol, 0, RowTop(1));
}

// The order must match StatHeadings, and also the order of the columns from Shots to OverShot in
// the query of PrintIndividualStats, because headings and figures are paired by index alone.
QList<qint32> StatValues(const PlayTimeTotals& t) {
    return {t.Shots,      t.Goals,       t.Blocks,       t.Assists,
            t.ShotOnGoal, t.GoalsScored, t.GoalsBlocked, t.OverShot};
}

// The first four stand under "On The Field" and the last four under "Goalie", which is why "Shots"
// and "Goals" appear twice.
const QStringList StatHeadings{"Shots", "Goals", "Blks/Stls", "Asts",
                               "Shots", "Goals", "Blocks",    "Over"};

// Shared by the team page and the run over all players, so both list players in the same order;
// PlayerNo settles equal names. The leading space lets it be appended straight to a WHERE clause.
QString PlayerOrder() {
    return QStringLiteral(" ORDER BY ") + NameOrder(QStringLiteral("PlayerLastName")) +
           QStringLiteral(", ") + NameOrder(QStringLiteral("PlayerFirstName")) +
           QStringLiteral(", PlayerNo");
}

}  // namespace

// Prints one line per player with the share of play time and eight figures, then the team's
// totals. The figures come from CalculatePlayTime, not from the query, which only supplies names
// and numbers.
void FilePrintTeamSub(const OpenedFor& on, bool lcIsPreview, QObject* owner,
                      const QString& nodeText) {
    Traced(QStringLiteral("FilePrintTeamSub"), TraceParams({{"lcIsPreview", lcIsPreview}}), [&] {
        QSqlQuery players =
            Exec(QStringLiteral("SELECT PlayerNo, JerseyNo, PlayerLastName, PlayerFirstName FROM "
                                "Player WHERE TeamNo = ?") +
                     PlayerOrder(),
                 {on.TeamNo});
        // The first row is fetched before the printer is set up, so a team without players brings
        // up no dialog and starts no job. The loop below is a do-while because that row is already
        // current.
        if (!players.next()) return;
        if (!SetPrinter(1, owner, lcIsPreview)) return;
        PrintJobGuard job;
        PrintPage& page = CurrentPrintPage();
        Title(page, QStringLiteral("Statistics for ") + nodeText);

        page.FontSize = 8;
        page.DrawWidth = 3;
        FillColumns(page, {2000, 500, 900, 900, 900, 900, 900, 900, 900, 900});
        QList<qint32> totals(8, 0);
        GroupRow(page, 2, 6, 10);
        DrawTableLines(true, 0, RowTop(1), 10, RowHeight);
        PrintInColumn(QStringLiteral("Player Name"), 0, 0, RowTop(2));
        PrintInColumn(QStringLiteral("Play"), 1, 1, RowTop(2));
        for (int i = 0; i < 8; ++i) PrintInColumn(StatHeadings[i], i + 2, 1, RowTop(2));

        // Starts on the heading row and is raised before each player is drawn, so the first player
        // lands in row 2.
        int row = 1;
        do {
            ++row;
            const QString name = QStringLiteral("(") + Text(players, "JerseyNo") +
                                 QStringLiteral(") ") + Text(players, "PlayerLastName") +
                                 QStringLiteral(", ") + Text(players, "PlayerFirstName");
            DrawTableLines(true, 0, RowTop(row), 10, RowHeight);
            PrintInColumn(name, 0, 0, RowTop(row + 1));
            // Declared inside the loop so that each player begins with fresh figures and nothing
            // carries over from the one before.
            PlayTimeTotals t;
            const qint16 share =
                CalculatePlayTime(on, static_cast<qint16>(players.value(0).toInt()), &t);
            PrintInColumn(QString::number(share) + QStringLiteral("%"), 1, 1, RowTop(row + 1));
            const QList<qint32> values = StatValues(t);
            for (int i = 0; i < 8; ++i) {
                PrintInColumn(values[i], i + 2, 1, RowTop(row + 1));
                // Summed from the very values printed, so the totals row agrees with the lines
                // above it.
                totals[i] += values[i];
            }
        } while (players.next());

        // With three players in rows 2 to 4, row 5 stays empty, row 6 holds the totals and the
        // closing line is drawn at the top of row 7.
        ++row;  // the empty row
        DrawTableLines(true, 0, RowTop(row), 10, RowHeight);
        ++row;  // totals
        DrawTableLines(true, 0, RowTop(row), 10, RowHeight);
        PrintInColumn(QStringLiteral("Totals"), 0, 0, RowTop(row + 1));
        for (int i = 0; i < 8; ++i) PrintInColumn(totals[i], i + 2, 1, RowTop(row + 1));
        ++row;
        DrawTableLines(true, 0, RowTop(row), 10, 0);
        job.end();
    });
}

// Draws one player's page on the current print page. It neither sets up the printer nor ends the
// job: the caller must have done the first and does the second, which lets FilePrintPlayerSub put
// many players into one document. The column edges are set anew on each call.
void PrintIndividualStats(const OpenedFor& on, qint16 lcPlyerNo, const QString& lcPlyrName,
                          const QString& nodeText) {
    Traced(QStringLiteral("PrintIndividualStats"),
           TraceParams({{"lcPlyerNo", lcPlyerNo}, {"lcPlyrName", lcPlyrName}}), [&] {
               PrintPage& page = CurrentPrintPage();
               Title(page, QStringLiteral("Statistics for ") + lcPlyrName);
               page.FontSize = 8;
               page.DrawWidth = 3;
               FillColumns(page, {2000, 500, 500, 900, 900, 900, 900, 900, 900, 900, 900});

               QSqlQuery rows = Exec(
                   QStringLiteral("SELECT GameNo, Opponent, QtrPlayed, QtrAvailable, Shots, Goals, "
                                  "Blocks, Assists, ShotOnGoal, GoalsScored, GoalsBlocked, "
                                  "OverShot FROM GameStat WHERE TeamNo = ? AND PlayerNo = ? "
                                  "ORDER BY GameNo ASC"),
                   {on.TeamNo, lcPlyerNo});
               // The title is already drawn here, so a player without recorded games still gets a
               // page, with the title alone and no table or footer.
               if (!rows.next()) return;

               GroupRow(page, 3, 7, 11);
               DrawTableLines(true, 0, RowTop(1), 11, RowHeight);
               // Three headings and the eight shared ones match the eleven columns; the groups
               // therefore start one column further right than on the team page, at 3 and 7.
               const QStringList headings = QStringList{"Opponent", "QP", "QA"} + StatHeadings;
               for (int i = 0; i < headings.size(); ++i)
                   PrintInColumn(headings[i], i, i == 0 ? 0 : 1, RowTop(2));

               // Ten sums: QP, QA and the eight figures. The opponent column has none, hence the
               // shift by one when they are printed.
               QList<qint32> totals(10, 0);
               int row = 1;
               do {
                   ++row;
                   const qint32 gameNo = rows.value(0).toInt();
                   // The first game of a tournament brings a line with its name above it. Game
                   // 2001 leaves 1 when divided by 1000 and belongs to tournament 2001 / 1000 = 2.
                   // Regular game 1 also leaves 1, so the test for more than 1000 keeps it out.
                   if (gameNo > 1000 && gameNo % 1000 == 1) {
                       // Height 0 closes the rows above, and the name then stands in two rows
                       // without column borders.
                       DrawTableLines(true, 0, RowTop(row), 11, 0);
                       // The name runs across the table, cut at its right edge.
                       const QList<double>& cols = PrintFrame.ColPos;
                       const QString name =
                           GetDBData(QStringLiteral("TournamentInfo"),
                                     {{"TeamNo", on.TeamNo}, {"TournamentNo", gameNo / 1000}},
                                     QStringLiteral("TournamentName"));
                       // The name sits on the lower edge of the second of the two rows, just above
                       // the game's own row; the 70 taken off the table's width keeps it short of
                       // the right border.
                       PrintInColumn(ClipText(name, cols.last() - cols.first() - 70), 0, 0,
                                     RowTop(row + 2));
                       row += 2;
                   }
                   DrawTableLines(true, 0, RowTop(row), 11, RowHeight);
                   const QString opponent =
                       GetDBData(QStringLiteral("Opponent"),
                                 {{"TeamNo", on.TeamNo}, {"OpponentNo", rows.value(1).toInt()}},
                                 QStringLiteral("OpponentName"));
                   // QP is a stored number, while QA is counted from a text by CountQtrs.
                   QList<qint32> values{NullToInt(rows.value(2)),
                                        CountQtrs(NullToText(rows.value(3)))};
                   // Query column i becomes values[i - 2] and is printed in table column i - 1, so
                   // Shots, query column 4, stands in column 3, the first under "On The Field".
                   for (int i = 4; i < 12; ++i) values.append(NullToInt(rows.value(i)));
                   // A long name is cut at its column, never run over the figures.
                   PrintInCell(opponent, 0, 0, RowTop(row + 1));
                   for (int i = 0; i < 10; ++i) {
                       PrintInColumn(values[i], i + 1, 1, RowTop(row + 1));
                       totals[i] += values[i];
                   }
               } while (rows.next());

               ++row;  // closes the last game's row; stays empty
               DrawTableLines(true, 0, RowTop(row), 11, 0);
               ++row;
               // Unlike the team page, the row above the totals gets no column borders.
               DrawTableLines(true, 0, RowTop(row), 11, RowHeight);
               PrintInColumn(QStringLiteral("Totals"), 0, 0, RowTop(row + 1));
               for (int i = 0; i < 10; ++i) PrintInColumn(totals[i], i + 1, 1, RowTop(row + 1));
               ++row;
               DrawTableLines(true, 0, RowTop(row), 11, 0);

               // This is the day of printing, not the date of a game.
               const QString today = LongDateText(Today());
               // The footer stands on the lower edge of the printable box.
               const PrintFrameState& f = PrintFrame;
               TextAt(page, today, f.PageLeft, f.PageBottom - page.TextHeight(today));
               TextAt(page, nodeText, f.PageRight - page.TextWidth(nodeText),
                      f.PageBottom - page.TextHeight(nodeText));
           });
}

// Asks whose pages are wanted, then prints either the selected player or the whole team, each as
// one print job. The questions come before SetPrinter, so a coach who backs out never sees the
// printer set up.
void FilePrintPlayerSub(const OpenedFor& on, bool lcIsPreview, QObject* owner,
                        const QString& nodeText, QWidget* parent) {
    Traced(QStringLiteral("FilePrintPlayerSub"), TraceParams({{"lcIsPreview", lcIsPreview}}), [&] {
        const QString title = QStringLiteral("Print All Players");
        const QString all = QStringLiteral("Do you want to print all players? (Yes)");
        // With a player selected, No means only that player and Cancel stops. Without one there is
        // nobody to narrow down to, so anything but Yes stops.
        if (on.PlayerNo > 0) {
            const Where who{{"TeamNo", on.TeamNo}, {"PlayerNo", on.PlayerNo}};
            const QString name =
                GetDBData(QStringLiteral("Player"), who, QStringLiteral("PlayerLastName")) +
                QStringLiteral(", ") +
                GetDBData(QStringLiteral("Player"), who, QStringLiteral("PlayerFirstName"));
            const MsgAnswer a =
                MsgBox(all + QStringLiteral("\ror only for ") + name + QStringLiteral(" (No)"),
                       MsgIcon::Question, MsgButtons::YesNoCancel, title, parent);
            if (a == MsgAnswer::Cancel) return;
            if (a == MsgAnswer::No) {
                if (!SetPrinter(1, owner, lcIsPreview)) return;
                // The single page has its own job, ended here before returning, so the run over
                // all players below is not entered.
                PrintJobGuard job;
                PrintIndividualStats(on, on.PlayerNo, name, nodeText);
                job.end();
                return;
            }
        } else if (MsgBox(all, MsgIcon::Question, MsgButtons::YesNo, title, parent) !=
                   MsgAnswer::Yes) {
            return;
        }

        QSqlQuery players =
            Exec(QStringLiteral("SELECT PlayerNo, PlayerLastName, PlayerFirstName FROM Player "
                                "WHERE TeamNo = ?") +
                     PlayerOrder(),
                 {on.TeamNo});
        if (!players.next()) return;
        if (!SetPrinter(1, owner, lcIsPreview)) return;
        // One document, a page per player: the dialog shows once and a PDF
        // file keeps every page.
        PrintJobGuard job;
        // The page break comes before each player except the first, so the document has no blank
        // page at its start or end.
        bool first = true;
        do {
            if (!first) NextPage();
            first = false;
            PrintIndividualStats(on, static_cast<qint16>(players.value(0).toInt()),
                                 Text(players, "PlayerLastName") + QStringLiteral(", ") +
                                     Text(players, "PlayerFirstName"),
                                 nodeText);
        } while (players.next());
        job.end();
    });
}

}  // namespace corvane
