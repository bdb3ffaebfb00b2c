// The schedule handout for the families.
#include <QObject>
#include <QSqlQuery>
#include <algorithm>

#include "foundation/database/dataaccess.h"
#include "foundation/print/printdraw.h"
#include "foundation/print/printframe.h"
#include "foundation/trace.h"
#include "game/gameday.h"
#include "reports/reportcommon.h"
#include "reports/reports.h"

namespace corvane {

using namespace reportdetail;

namespace {

struct ScheduledGame {
    qint32 gameNo = 0;
    qint32 opponentNo = 0;
    QDate date;
    QString time;
    QString field;
};

}  // namespace

void PrintSchedule(const OpenedFor& on, bool lcIsPreview, QObject* owner) {
    Traced(QStringLiteral("PrintSchedule"), TraceParams({{"lcIsPreview", lcIsPreview}}), [&] {
        // A rescheduled game is listed on the day it is now played, at its
        // new time: the families get no date that no longer holds.
        QSqlQuery q = Exec(QStringLiteral("SELECT GameNo, OpponentNo, GameDate, GameTime, "
                                          "FieldName, RescheduleDate, RescheduleTime FROM "
                                          "Schedule WHERE TeamNo = ?"),
                           {on.TeamNo});
        QList<ScheduledGame> games;
        while (q.next()) {
            const GameDay played = PlayedOn(q.value(2), q.value(3), q.value(5), q.value(6));
            games.append(ScheduledGame{q.value(0).toInt(), q.value(1).toInt(), played.Date,
                                       played.Time, NullToText(q.value(4))});
        }
        if (games.isEmpty()) return;
        std::stable_sort(games.begin(), games.end(), [](const auto& a, const auto& b) {
            if (a.date != b.date) return a.date < b.date;
            return a.gameNo < b.gameNo;
        });

        if (!SetPrinter(1, owner, lcIsPreview)) return;
        PrintJobGuard job;
        PrintFrameState& f = PrintFrame;
        f.ColPos = {f.PageLeft};
        for (double w : {600, 1800, 3000, 1000, 3300, 1200}) f.ColPos.append(f.ColPos.last() + w);

        PrintPage& page = CurrentPrintPage();
        const auto team = ReadRow(QStringLiteral("Teams"), {{"TeamNo", on.TeamNo}});
        const QString name = team ? NullToText(team->value("TeamName")) : QString();
        const QString season = team ? NullToText(team->value("Season")) + QStringLiteral(" (") +
                                          NullToText(team->value("AgeDivision")) +
                                          NullToText(team->value("Sex")) + QStringLiteral(")")
                                    : QString();
        PrintAt(name, 16, f.PageLeft + f.PageMidX, f.PageTop, 1, 0);
        const double y1 = f.PageTop + page.TextHeight(name) + 30;
        PrintAt(season, 14, f.PageLeft + f.PageMidX, y1, 1, 0);
        double t = y1 + page.TextHeight(season) + 300;

        const QStringList headings{"Game", "Opponent Name", "Date", "Time", "Field", "Score"};
        constexpr double h = 350;
        // The heading row with its top at top, on the current page.
        auto headingRow = [&](double top) {
            PrintPage& pg = CurrentPrintPage();
            pg.FontSize = 10;
            DrawTableLines(true, 0, top, 6, 350);
            for (int i = 0; i < headings.size(); ++i) PrintInColumn(headings[i], i, 1, top + h);
            pg.DrawWidth = 3;
            HeavyRuleBelow(pg, f.ColPos[0], f.ColPos[6], top + h);
        };
        headingRow(t);

        // A game that would run past the bottom of the printable box goes on
        // at the top of a new page, under the heading row again.
        int onPage = 0;  // rows on this page so far
        for (int k = 1; k <= games.size(); ++k) {
            if (onPage > 0 && t + h * (onPage + 2) > f.PageBottom) {
                CurrentPrintPage().Line(f.ColPos[0], t + h * (onPage + 1), f.ColPos[6],
                                        t + h * (onPage + 1));
                NextPage();
                t = f.PageTop;
                onPage = 0;
                headingRow(t);
            }
            ++onPage;
            const ScheduledGame& g = games[k - 1];
            const double top = t + h * onPage;
            // The first row's top is the heavy rule below the headings.
            DrawTableLines(onPage > 1, 0, top, 6, 350);
            const double rowPos = top + h;
            PrintInColumn(k, 0, 1, rowPos);
            // Each text is kept inside its cell, on one line.
            PrintInCell(GetDBData(QStringLiteral("Opponent"),
                                  {{"OpponentNo", g.opponentNo}, {"TeamNo", on.TeamNo}},
                                  QStringLiteral("OpponentName")),
                        1, 0, rowPos);
            PrintInCell(LongDateText(g.date), 2, 0, rowPos);
            PrintInCell(HandoutTime(g.time), 3, 2, rowPos);
            PrintInCell(g.field, 4, 0, rowPos);
        }
        const double closing = t + h * (onPage + 1);
        CurrentPrintPage().Line(f.ColPos[0], closing, f.ColPos[6], closing);

        // The web sites, two empty rows below the table, or at the top of a
        // page of their own when they do not fit under it.
        const int lines =
            (on.Team.Website.isEmpty() ? 0 : 2) + (on.Team.HomePage.isEmpty() ? 0 : 1);
        double y = closing + 3 * h;
        if (lines > 0 && y + lines * h > f.PageBottom) {
            NextPage();
            y = f.PageTop;
        }
        if (!on.Team.Website.isEmpty()) {
            PrintAt(
                QStringLiteral("For information about standings and directions to soccer fields,"),
                14, f.PageLeft, y, 0, 0);
            y += 350;
            PrintAt(QStringLiteral("go to the web-site: ") + on.Team.Website, 14, f.PageLeft, y, 0,
                    0);
            y += 350;
        }
        if (!on.Team.HomePage.isEmpty())
            PrintAt(
                QStringLiteral("For General information, go to the web-site: ") + on.Team.HomePage,
                14, f.PageLeft, y, 0, 0);
        job.end();
    });
}

}  // namespace corvane
