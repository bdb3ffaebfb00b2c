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
        const double t = y1 + page.TextHeight(season) + 300;

        page.FontSize = 10;
        DrawTableLines(true, 0, t, 6, 350);
        const QStringList headings{"Game", "Opponent Name", "Date", "Time", "Field", "Score"};
        for (int i = 0; i < headings.size(); ++i) PrintInColumn(headings[i], i, 1, t + 350);
        page.DrawWidth = 3;
        HeavyRuleBelow(page, f.ColPos[0], f.ColPos[6], t + 350);

        for (int k = 1; k <= games.size(); ++k) {
            const ScheduledGame& g = games[k - 1];
            const double top = t + 350.0 * k;
            // The first row's top is the heavy rule below the headings.
            DrawTableLines(k > 1, 0, top, 6, 350);
            const double rowPos = top + 350;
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
        const double closing = t + 350.0 * (games.size() + 1);
        page.Line(f.ColPos[0], closing, f.ColPos[6], closing);

        double y = t + 350.0 * (games.size() + 4);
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
