// The blank game statistics sheet.
#include "reports/statsheet.h"

#include <QSqlQuery>

#include "foundation/database/dataaccess.h"
#include "foundation/print/printdraw.h"
#include "foundation/print/printframe.h"
#include "foundation/trace.h"
#include "game/gameday.h"
#include "game/statentry.h"
#include "players/namerules.h"
#include "reports/reportcommon.h"

namespace corvane {

namespace {

// Each row of both tables takes this height, and the vertical centring in DrawSheet counts in it
// too, so the two move together.
constexpr double kRowHeight = 450;

// One line of the sheet, read fully before drawing because the number of players and goalies
// decides where the tables start.
struct SheetPlayer {
    QString jersey;
    QString name;
    bool goalie = false;
};

// A goalie has the fifth flag of the position list set: its ninth character.
bool IsGoalie(const QString& position) {
    // The length test comes first because at(8) must not be called on a shorter text; an empty or
    // short position simply means no goalie. In "0,0,0,0,1" the last flag stands at index 8, so
    // that player is one.
    return position.size() >= 9 && position.at(8) == QLatin1Char('1');
}

void DrawSheet(const OpenedFor& on) {
    PrintFrameState& f = PrintFrame;
    PrintPage& page = CurrentPrintPage();
    // Everything stands in the printable box, the same on paper and in
    // preview: the title at its top, the tables on its middle, the footer on
    // its lower edge.
    const double midX = f.PageLeft + f.PageMidX;
    const double midY = f.PageTop + f.PageMidY;
    const QString nodeText = GameOpponentText(on);

    page.FontSize = 16;
    const QString title = QStringLiteral("Stats for ") + nodeText;
    reportdetail::TextAt(page, title, midX - page.TextWidth(title) / 2, f.PageTop);

    QList<SheetPlayer> players;
    // The rowid settles the order of players who share a jersey number, so repeated prints list
    // them alike.
    QSqlQuery q = Exec(QStringLiteral("SELECT JerseyNo, Nickname, PlayerLastName, PlayerFirstName, "
                                      "Position FROM Player WHERE TeamNo = ? "
                                      "ORDER BY JerseyNo ASC, rowid"),
                       {on.TeamNo});
    while (q.next()) {
        players.append({NullToText(q.value(0)),
                        Makename(q.value(1), NullToText(q.value(2)), NullToText(q.value(3)), 2),
                        IsGoalie(NullToText(q.value(4)))});
    }
    if (!players.isEmpty()) {
        const int P = players.size();
        int G = 0;
        for (const SheetPlayer& p : players)
            if (p.goalie) ++G;
        // Half of P + G + 2 row heights lie above the middle: 14 players and 2 goalies give 18 *
        // 450 / 2 = 4050.
        const double top = midY - kRowHeight * (P + G + 2) / 2;
        page.FontSize = 12;
        page.DrawWidth = 3;
        f.ColPos = QList<double>(8, 0.0);
        f.ColPos[0] = midX - 5130;
        f.ColPos[1] = f.ColPos[0] + 1260;
        // The first column is 1260 wide and the other five 1800 each, 10260 in all. Starting 5130
        // left of the middle, half of that, centres the table.
        for (int c = 2; c <= 6; ++c) f.ColPos[c] = f.ColPos[c - 1] + 1800;

        // Draws row r, counted from the player heading as row 0. Texts may be fewer than the
        // columns: the cells left over are ruled but empty, for the tallies written by hand.
        auto cellRow = [&](int r, const QStringList& texts, int lastCol) {
            const double rowTop = top + kRowHeight * r;
            DrawTableLines(true, 0, rowTop, lastCol, kRowHeight);
            for (int c = 0; c < texts.size(); ++c)
                PrintInColumn(texts[c], c, c == 1 ? 0 : 1, rowTop + kRowHeight);
        };
        cellRow(
            0,
            {"Plyr No.", "Player Name", "Blocks/Steals", "Shot On Goal", "Goals Scored", "Assists"},
            6);
        for (int r = 1; r <= P; ++r) cellRow(r, {players[r - 1].jersey, players[r - 1].name}, 6);
        // A row of height 0 only closes the player table. Row P + 1 itself stays blank and
        // separates the two tables.
        DrawTableLines(true, 0, top + kRowHeight * (P + 1), 6, 0);

        cellRow(P + 2, {"Goalie No.", "Goalie", "Shots Missed", "Goals Blocked", "Goals Scored"},
                5);
        // After G goalies r has reached P + G + 3, the row where the closing line below is drawn.
        int r = P + 3;
        for (const SheetPlayer& p : players)
            if (p.goalie) cellRow(r++, {p.jersey, p.name}, 5);
        DrawTableLines(true, 0, top + kRowHeight * (P + G + 3), 5, 0);
    }

    page.FontSize = 8;
    const QString dateText =
        reportdetail::LongDateText(ReadGameDay(on.TeamNo, on.GameNo).Date);  // the day it is played
    QString right = nodeText;
    // Tournament 2 has its games above 2000, so game 2003 is marked and regular game 7 is not.
    if (on.TournamentNo > 0 && on.GameNo > qint32(on.TournamentNo) * 1000)
        right += QStringLiteral(" (Tournament)");
    // Subtracting the text height puts the text's bottom on the box's edge; an empty text is
    // measured as "H" instead.
    reportdetail::TextAt(
        page, dateText, f.PageLeft,
        f.PageBottom - page.TextHeight(dateText.isEmpty() ? QStringLiteral("H") : dateText));
    reportdetail::TextAt(
        page, right, f.PageRight - page.TextWidth(right),
        f.PageBottom - page.TextHeight(right.isEmpty() ? QStringLiteral("H") : right));
}

}  // namespace

void PrintStatSheet(const OpenedFor& on, bool lcIsPreview, QObject* owner) {
    Traced(QStringLiteral("PrintStatSheet"), TraceParams({{"lcIsPreview", lcIsPreview}}), [&] {
        PrintFrame.ColPos = QList<double>(8, 0.0);
        if (!SetPrinter(1, owner, lcIsPreview)) return;
        try {
            DrawSheet(on);
            // Reached only when the whole sheet is drawn; an exception in DrawSheet skips it.
            EndPrintJob();
        } catch (...) {
            // Nothing half-drawn goes to the printer.
            if (PrintFrame.PrintToPrinter) AbandonPrintJob();
            // Passed on after the job is abandoned, so that the failure still reaches Traced.
            throw;
        }
    });
}

}  // namespace corvane
