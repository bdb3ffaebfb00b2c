// Game results, the season record and the point total.
#include <QHash>
#include <QList>
#include <cmath>

#include "foundation/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/mainview.h"
#include "foundation/trace.h"
#include "foundation/treekeys.h"
#include "game/gamefuncs.h"
#include "game/gamerules.h"
#include "game/statfields.h"
#include "schedule/clock.h"
#include "schedule/gamecommands.h"
#include "schedule/gameday.h"

namespace corvane {

namespace {

TraceParamText statusParams(qint16 lcTeamNo, qint16 lcGameNo) {
    return TraceParams({{"lcTeamNo", lcTeamNo}, {"lcGameNo", lcGameNo}});
}

// The rule behind CheckGameStatus: a numeric text whose whole value is above 0.
bool ResultCounts(const QString& stored) {
    bool ok = false;
    const double v = stored.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    return ToInt16(v) > 0;
}

struct GoalSums {
    qint64 rows = 0;
    qint64 goalsFor = 0;
    qint64 goalsAgainst = 0;
    qint64 forValues = 0;      // rows whose Goals has a value
    qint64 againstValues = 0;  // rows whose GoalsScored has a value
};

// The games of the block in ascending order: the current tournament's rounds,
// or the team's scheduled regular games. Taking the regular games from the
// schedule keeps a game in the record after an earlier one was deleted.
QList<qint16> blockGames(const OpenedFor& on, qint16 lcTeamNo) {
    QList<qint16> games;
    const qint16 t = on.TournamentNo;
    if (t > 0) {
        for (qint64 r = 1; r <= on.TournamentRounds; ++r)
            games << game::GameNumber16(qint64(t) * 1000 + r);
        return games;
    }
    QSqlQuery& q =
        ExecCached(QStringLiteral("SELECT DISTINCT GameNo FROM Schedule WHERE TeamNo = ? "
                                  "AND GameNo >= 1 AND GameNo < 1000 ORDER BY GameNo"),
                   {lcTeamNo});
    while (q.next()) games << game::GameNumber16(q.value(0).toLongLong());
    return games;
}

}  // namespace

bool CheckGameStatus(qint16 lcTeamNo, qint16 lcGameNo) {
    return Traced(QStringLiteral("CheckGameStatus"), statusParams(lcTeamNo, lcGameNo), [&] {
        if (lcGameNo == 0) return true;
        return ResultCounts(GetDBData(QStringLiteral("Schedule"),
                                      {{"TeamNo", lcTeamNo}, {"GameNo", lcGameNo}},
                                      QStringLiteral("Result")));
    });
}

QString GetRecord(qint16 lcTeamNo, qint16 lcGameNo) {
    OpenedFor on = CurrentSelection();
    on.TeamNo = lcTeamNo;
    return GetRecord(on, lcGameNo);
}

QString GetRecord(const OpenedFor& on, qint16 lcGameNo) {
    const qint16 lcTeamNo = on.TeamNo;
    QString text;
    Traced(QStringLiteral("GetRecord"), statusParams(lcTeamNo, lcGameNo), [&] {
        if (lcTeamNo < 1) return;
        // The block's results are written all or nothing: a failure undoes
        // them and is reported once, here or by the save around this one.
        Transaction save;
        MainView* view = TheMainView();
        const QList<qint16> games = blockGames(on, lcTeamNo);
        qint16 wins = 0, losses = 0, ties = 0;

        QHash<qint16, GoalSums> sums;
        QHash<qint16, QVariant> results;  // the first Schedule row of each game
        QHash<qint16, QDate> days;        // the day each game is played
        if (!games.isEmpty()) {
            const QVariantList range{lcTeamNo, games.first(), games.last()};
            QSqlQuery& s = ExecCached(
                QStringLiteral("SELECT GameNo, COUNT(*), SUM(Goals), SUM(GoalsScored), "
                               "COUNT(Goals), COUNT(GoalsScored) FROM GameStat "
                               "WHERE TeamNo = ? AND GameNo BETWEEN ? AND ? GROUP BY GameNo"),
                range);
            while (s.next()) {
                sums.insert(
                    game::GameNumber16(s.value(0).toLongLong()),
                    {s.value(1).toLongLong(), s.value(2).toLongLong(), s.value(3).toLongLong(),
                     s.value(4).toLongLong(), s.value(5).toLongLong()});
            }
            QSqlQuery& r =
                ExecCached(QStringLiteral("SELECT GameNo, Result, GameDate, GameTime, "
                                          "RescheduleDate, RescheduleTime FROM Schedule WHERE "
                                          "TeamNo = ? AND GameNo BETWEEN ? AND ? ORDER BY rowid"),
                           range);
            while (r.next()) {
                const qint16 g = game::GameNumber16(r.value(0).toLongLong());
                if (results.contains(g)) continue;
                results.insert(g, r.value(1));
                days.insert(g, PlayedOn(r.value(2), r.value(3), r.value(4), r.value(5)).Date);
            }
        }

        for (const qint16 g : games) {
            const auto it = sums.constFind(g);
            if (it == sums.constEnd() || it->rows == 0) continue;  // no statistics: not scored
            if (it->forValues != it->rows || it->againstValues != it->rows)
                CV_RAISE(game::kInvalidUseOfNull,
                         QStringLiteral("Invalid use of Null (a goal count has no value)"));
            qint16 goalsFor = 0, goalsAgainst = 0;
            game::AddTo(goalsFor, it->goalsFor);
            game::AddTo(goalsAgainst, it->goalsAgainst);
            const QVariant stored = results.value(g);
            // A game still to come whose statistics hold no goal (its
            // line-up opened, say) has no result yet: it is no 0-0 tie.
            const QDate day = days.value(g);
            if (goalsFor == 0 && goalsAgainst == 0 && day.isValid() && day > Today()) {
                const QString was = DisplayText(stored);
                if ((was == QLatin1String("1") || was == QLatin1String("2") ||
                     was == QLatin1String("3")) &&
                    !IsReadOnly())
                    PutDBData(QStringLiteral("Schedule"), {{"TeamNo", lcTeamNo}, {"GameNo", g}},
                              QStringLiteral("Result"), ResultEntered);
                if (g == lcGameNo) text = QStringLiteral("0-0");
                continue;
            }

            const bool hasResult =
                Traced(QStringLiteral("CheckGameStatus"), statusParams(lcTeamNo, g),
                       [&] { return ResultCounts(DisplayText(stored)); });
            if (hasResult) {
                int result;
                QString image;
                if (goalsFor > goalsAgainst) {
                    game::AddTo(wins, 1);
                    result = 1;
                    image = QStringLiteral("won");
                } else if (goalsFor < goalsAgainst) {
                    game::AddTo(losses, 1);
                    result = 2;
                    image = QStringLiteral("lost");
                } else {
                    game::AddTo(ties, 1);
                    result = 3;
                    image = QStringLiteral("tied");
                }
                // A read-only database shows the result without storing it.
                if (DisplayText(stored) != QString::number(result) && !IsReadOnly())
                    PutDBData(QStringLiteral("Schedule"), {{"TeamNo", lcTeamNo}, {"GameNo", g}},
                              QStringLiteral("Result"), result);
                // A team whose games the tree has not added yet gets its
                // pictures when they are added: adding them scores them.
                if (view && !view->TeamNodesDue(lcTeamNo)) {
                    const QString scoreKey = DetailNodeKey(QStringLiteral("Score"), g, lcTeamNo);
                    // The image follows from the score, and only scoring writes
                    // the score node: when it already shows this score (and the
                    // tree was not rebuilt since), the node needs nothing.
                    const QString score =
                        QStringLiteral("Score: %1-%2").arg(goalsFor).arg(goalsAgainst);
                    if (view->NodeText(scoreKey) != score) {
                        view->SetNodeImage(on.TournamentNo > 0 ? RoundNodeKey(g, lcTeamNo)
                                                               : GameNodeKey(g, lcTeamNo),
                                           image);
                        view->SetNodeText(scoreKey, score);
                    }
                }
            }
            if (g == lcGameNo) text = QStringLiteral("%1-%2").arg(goalsFor).arg(goalsAgainst);
        }

        const qint64 points = qint64(on.Team.TiePoints) * ties + qint64(on.Team.WinPoints) * wins +
                              qint64(on.Team.LossPoints) * losses;
        qint16 total = 0;
        game::AddTo(total, points);
        save.commit();
        if (view) {
            view->UpdateStatusBar(
                3, QStringLiteral("Record: %1 - %2 - %3").arg(wins).arg(losses).arg(ties));
            view->UpdateStatusBar(4, QStringLiteral("Point Total:") + QString::number(total));
        }
    });
    return text;
}

}  // namespace corvane
