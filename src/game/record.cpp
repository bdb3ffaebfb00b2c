// Game results, the season record and the point total.
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <cmath>
#include <exception>
#include <limits>

#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/storedrows.h"
#include "foundation/database/treekeys.h"
#include "foundation/errors.h"
#include "foundation/timeofday.h"
#include "foundation/trace.h"
#include "game/gameday.h"
#include "game/gamefuncs.h"
#include "game/gamenumbers.h"
#include "game/gamerules.h"
#include "game/record.h"
#include "game/statfields.h"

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
    qint64 odd = 0;  // rows whose goals are not plain 16-bit whole numbers
};

// The games of the block in ascending order: the current tournament's rounds,
// or the team's scheduled regular games. Taking the regular games from the
// schedule keeps a game in the record after an earlier one was deleted. A
// schedule row whose game number or opponent number cannot be read is noted
// in `unreadable`; a game none of whose rows has a readable opponent number
// has no node in the tree and is left out, as the tree leaves it; a game
// whose opponent number names no opponent of the team goes to `unlisted`
// with that number.
QList<qint16> blockGames(const OpenedFor& on, qint16 lcTeamNo, QStringList& unreadable,
                         QMap<qint16, QVariant>& unlisted) {
    QList<qint16> games;
    const qint16 t = on.TournamentNo;
    if (t > 0) {
        for (qint64 r = 1; r <= on.TournamentRounds; ++r)
            games << game::GameNumber16(qint64(t) * 1000 + r);
        return games;
    }
    QSqlQuery& q = ExecCached(
        QStringLiteral("SELECT s.GameNo, s.OpponentNo, EXISTS (SELECT 1 FROM Opponent o WHERE "
                       "o.TeamNo = s.TeamNo AND o.OpponentNo = s.OpponentNo) FROM Schedule s "
                       "WHERE s.TeamNo = ? ORDER BY s.rowid"),
        {lcTeamNo});
    QMap<qint16, bool> readable;    // by game: a row of it names a readable opponent
    QMap<qint16, QVariant> nobody;  // by game: the opponent number no Opponent row has
    QSet<qint16> named;             // games with a row whose opponent is listed
    while (q.next()) {
        const std::optional<qint16> g = StoredInt16(q.value(0));
        if (!g) {
            unreadable << game::UnreadableScheduleLine(lcTeamNo, 0, "GameNo", q.value(0));
            continue;
        }
        if (*g < 1 || *g >= 1000) continue;  // no regular game
        const std::optional<int> opponent = StoredWholeNumber(
            q.value(1), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
        if (!opponent)
            unreadable << game::UnreadableScheduleLine(lcTeamNo, *g, "OpponentNo", q.value(1));
        readable[*g] = readable.value(*g) || opponent.has_value();
        if (!opponent) continue;
        if (q.value(2).toBool())
            named.insert(*g);
        else if (!nobody.contains(*g))
            nobody.insert(*g, q.value(1));
    }
    for (auto it = readable.cbegin(); it != readable.cend(); ++it)
        if (it.value()) games << it.key();
    for (auto it = nobody.cbegin(); it != nobody.cend(); ++it)
        if (!named.contains(it.key())) unlisted.insert(it.key(), it.value());
    return games;
}

// The goals of one game read row by row, where the sums alone cannot be
// trusted: each value that cannot be read is noted; nothing when one was.
std::optional<std::pair<qint64, qint64>> readGoals(qint16 teamNo, qint16 gameNo,
                                                   QStringList& unreadable) {
    QSqlQuery& q = ExecCached(QStringLiteral("SELECT PlayerNo, Goals, GoalsScored FROM GameStat "
                                             "WHERE TeamNo = ? AND GameNo = ? ORDER BY rowid"),
                              {teamNo, gameNo});
    qint64 goalsFor = 0, goalsAgainst = 0;
    bool whole = true;
    while (q.next()) {
        const std::optional<qint16> f = game::ReadCount(q.value(1));
        const std::optional<qint16> a = game::ReadCount(q.value(2));
        if (!f)
            unreadable << game::UnreadableStatLine(teamNo, gameNo, q.value(0).toLongLong(), "Goals",
                                                   q.value(1));
        if (!a)
            unreadable << game::UnreadableStatLine(teamNo, gameNo, q.value(0).toLongLong(),
                                                   "GoalsScored", q.value(2));
        whole = whole && f && a;
        goalsFor += f.value_or(0);
        goalsAgainst += a.value_or(0);
    }
    if (!whole) return std::nullopt;
    return std::make_pair(goalsFor, goalsAgainst);
}

// A game whose day is ahead, or which is played today at a kick-off time still
// ahead. A time that cannot be read leaves the day alone to decide.
bool stillToCome(const GameDay& played) {
    if (!played.Date.isValid()) return false;
    const QDate today = Today();
    if (played.Date != today) return played.Date > today;
    const QTime kickOff = ParseTimeOfDay(played.Time);
    return kickOff.isValid() && kickOff > TimeNow();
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

QString BlockRecord::RecordText() const {
    return QStringLiteral("Record: %1 - %2 - %3").arg(Wins).arg(Losses).arg(Ties);
}

QString BlockRecord::NodeKey(const GameScore& game) const {
    return TournamentNo > 0 ? RoundNodeKey(game.GameNo, TeamNo) : GameNodeKey(game.GameNo, TeamNo);
}

QString BlockRecord::ScoreKey(const GameScore& game) const {
    return DetailNodeKey(QStringLiteral("Score"), game.GameNo, TeamNo);
}

QString GameScore::ScoreText() const {
    return QStringLiteral("Score: %1-%2").arg(GoalsFor).arg(GoalsAgainst);
}

QString BlockRecord::PointsText() const {
    return QStringLiteral("Point Total:") + QString::number(Points);
}

void ComputeRecord(const OpenedFor& on, BlockRecord& out) {
    const qint16 lcTeamNo = on.TeamNo;
    out = BlockRecord{};
    out.TeamNo = lcTeamNo;
    out.TournamentNo = on.TournamentNo;
    QMap<qint16, QVariant> unlisted;
    const QList<qint16> games = blockGames(on, lcTeamNo, out.Unreadable, unlisted);

    QHash<qint16, GoalSums> sums;
    QHash<qint16, QVariant> results;  // the first Schedule row of each game
    QHash<qint16, GameDay> days;      // the day and time each game is played
    if (!games.isEmpty()) {
        const QVariantList range{lcTeamNo, games.first(), games.last()};
        QSqlQuery& s = ExecCached(
            QStringLiteral("SELECT GameNo, COUNT(*), SUM(Goals), SUM(GoalsScored), "
                           "SUM(NOT (typeof(Goals) = 'integer' AND typeof(GoalsScored) = "
                           "'integer' AND Goals BETWEEN -32768 AND 32767 AND GoalsScored "
                           "BETWEEN -32768 AND 32767)) FROM GameStat "
                           "WHERE TeamNo = ? AND GameNo BETWEEN ? AND ? GROUP BY GameNo"),
            range);
        while (s.next()) {
            sums.insert(game::GameNumber16(s.value(0).toLongLong()),
                        {s.value(1).toLongLong(), s.value(2).toLongLong(), s.value(3).toLongLong(),
                         s.value(4).toLongLong()});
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
            days.insert(g, PlayedOn(r.value(2), r.value(3), r.value(4), r.value(5)));
        }
    }

    for (const qint16 g : games) {
        const auto it = sums.constFind(g);
        if (it == sums.constEnd() || it->rows == 0) continue;  // no statistics: not scored
        // A game whose opponent is not in the team's list has no node in the
        // tree: it is scored all the same, and named.
        if (unlisted.contains(g)) {
            out.Unlisted.insert(g);
            out.Unreadable << game::UnreadableScheduleLine(lcTeamNo, g, "OpponentNo",
                                                           unlisted.value(g)) +
                                  QStringLiteral(" (no such opponent)");
        }
        std::pair<qint64, qint64> sum{it->goalsFor, it->goalsAgainst};
        if (it->odd > 0) {
            // A goal count that cannot be read: the game is shown without
            // its score and the coach is told which value it is.
            const auto read = readGoals(lcTeamNo, g, out.Unreadable);
            if (!read) continue;
            sum = *read;
        }
        // Goals that add up beyond what a score holds: the game is shown
        // without its score, as for a count that cannot be read.
        bool fits = true;
        for (const auto& [total, field] :
             {std::pair{sum.first, "Goals"}, std::pair{sum.second, "GoalsScored"}}) {
            if (total >= -32768 && total <= 32767) continue;
            out.Unreadable << game::UnreadableSumLine(lcTeamNo, g, field, total);
            fits = false;
        }
        if (!fits) continue;
        const qint16 goalsFor = qint16(sum.first), goalsAgainst = qint16(sum.second);
        const QString stored = DisplayText(results.value(g));
        // A game still to come whose statistics hold no goal (its line-up
        // opened, say) has no result yet: it is no 0-0 tie.
        if (goalsFor == 0 && goalsAgainst == 0 && stillToCome(days.value(g))) {
            if (stored == QLatin1String("1") || stored == QLatin1String("2") ||
                stored == QLatin1String("3"))
                out.Results << qMakePair(g, ResultEntered);
            out.Scores.insert(g, QStringLiteral("0-0"));
            continue;
        }

        const bool hasResult = Traced(QStringLiteral("CheckGameStatus"), statusParams(lcTeamNo, g),
                                      [&] { return ResultCounts(stored); });
        if (hasResult) {
            int result;
            QString picture;
            if (goalsFor > goalsAgainst) {
                game::AddTo(out.Wins, 1);
                result = 1;
                picture = QStringLiteral("won");
            } else if (goalsFor < goalsAgainst) {
                game::AddTo(out.Losses, 1);
                result = 2;
                picture = QStringLiteral("lost");
            } else {
                game::AddTo(out.Ties, 1);
                result = 3;
                picture = QStringLiteral("tied");
            }
            if (stored != QString::number(result)) out.Results << qMakePair(g, result);
            out.Scored << GameScore{g, goalsFor, goalsAgainst, picture};
        }
        out.Scores.insert(g, QStringLiteral("%1-%2").arg(goalsFor).arg(goalsAgainst));
    }

    const qint64 points = qint64(on.Team.TiePoints) * out.Ties +
                          qint64(on.Team.WinPoints) * out.Wins +
                          qint64(on.Team.LossPoints) * out.Losses;
    game::AddTo(out.Points, points);
}

void StoreRecordResults(const BlockRecord& record) {
    // A read-only database shows the results without storing them.
    if (IsReadOnly()) return;
    for (const auto& [g, result] : record.Results)
        PutDBData(QStringLiteral("Schedule"), {{"TeamNo", record.TeamNo}, {"GameNo", g}},
                  QStringLiteral("Result"), result);
}

namespace {

// Paints the scored games one at a time, in game order. A game that cannot be
// painted stops the scoring there: it and the games after it keep no score.
void paintEachGame(BlockRecord& out, const RecordPainter& paint) {
    BlockRecord one = out;
    one.Complete = false;
    for (const GameScore& game : std::as_const(out.Scored)) {
        one.Scored = {game};
        try {
            paint(one);
        } catch (...) {
            out.Complete = false;
            for (auto it = out.Scores.begin(); it != out.Scores.end();)
                it = it.key() >= game.GameNo ? out.Scores.erase(it) : std::next(it);
            throw;
        }
    }
}

}  // namespace

bool ScoreBlock(const OpenedFor& on, BlockRecord& out, const RecordPainter& paint) {
    bool done = false;
    Traced(QStringLiteral("GetRecord"), statusParams(on.TeamNo, on.GameNo), [&] {
        if (on.TeamNo < 1) return;
        // The block's results are written all or nothing: a failure undoes
        // them and is reported once, here or by the save around this one.
        Transaction save;
        std::exception_ptr stopped;
        try {
            ComputeRecord(on, out);
        } catch (...) {
            stopped = std::current_exception();
            out.Complete = false;
        }
        StoreRecordResults(out);
        if (paint) paintEachGame(out, paint);
        if (stopped) std::rethrow_exception(stopped);
        if (paint) paint(out);
        save.commit();
        done = true;
    });
    return done;
}

BlockRecord GetRecord(const OpenedFor& on, qint16 lcGameNo, const RecordPainter& paint) {
    OpenedFor block = on;
    block.GameNo = lcGameNo;
    BlockRecord record;
    ScoreBlock(block, record, paint);
    return record;
}

}  // namespace corvane
