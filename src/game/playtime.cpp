// Play-time shares: periods played over periods available.
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/trace.h"
#include "game/gamerules.h"
#include "game/statfields.h"

namespace corvane {

namespace {

// The statistics in the order of PlayTimeTotals and of the query's columns.
constexpr const char* kStatNames[10] = {"Shots",      "Goals",       "Blocks",       "Assists",
                                        "ShotOnGoal", "GoalsScored", "GoalsBlocked", "OverShot",
                                        "QtrPlayed",  "QtrAvailable"};

// Stores the share as the player's PlayTime, only when it changed: a game
// click recomputes every player's share and must not rewrite them all.
void StorePlayTime(qint16 teamNo, qint16 lcPlyrNo, qint16 share) {
    if (lcPlyrNo <= 0) return;  // the empty row of a team without players
    if (IsReadOnly()) return;   // shown, not stored
    const Where who{{"TeamNo", teamNo}, {"PlayerNo", lcPlyrNo}};
    const QVariant stored = GetDBValue(QStringLiteral("Player"), who, QStringLiteral("PlayTime"));
    if (!stored.isNull() && stored.toString() == QString::number(share)) return;
    // A player without a row of the team gets the "Failed Update" message here.
    PutDBData(QStringLiteral("Player"), who, QStringLiteral("PlayTime"), share);
}

}  // namespace

namespace {

// Counts into `count` the periods a stored list marks with 1; false at the
// first entry that is no number, with the count of the entries before it.
bool countMarked(const QString& QtrStr, qint16& count) {
    if (QtrStr.isEmpty()) return true;
    for (const QStringView entry : QStringView(QtrStr).split(QLatin1Char(';'))) {
        // Periods are stored as single digits; anything else is read as
        // a number the long way.
        double v;
        if (entry.size() == 1 && entry[0] >= u'0' && entry[0] <= u'9') {
            v = entry[0].unicode() - u'0';
        } else {
            bool ok = false;
            v = entry.trimmed().toDouble(&ok);
            if (!ok) return false;
        }
        if (v == 1) game::AddTo(count, 1);
    }
    return true;
}

}  // namespace

qint16 CountQtrs(const QString& QtrStr) {
    qint16 count = 0;
    Traced(QStringLiteral("CountQtrs"), TraceParams({{"QtrStr", QtrStr}}), [&] {
        if (!countMarked(QtrStr, count))
            CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
    });
    return count;
}

std::optional<qint16> ReadQtrs(const QVariant& stored) {
    if (!stored.isValid() || stored.isNull()) return std::nullopt;
    qint16 count = 0;
    if (!countMarked(stored.toString(), count)) return std::nullopt;
    return count;
}

qint16 CalculatePlayTime(const OpenedFor& on, qint16 lcPlyrNo, PlayTimeTotals* totals,
                         QStringList* unreadable) {
    qint16 share = 0;
    const TraceParamText params = TraceParams({{"lcPlyrNo", lcPlyrNo},
                                               {"lcShots", {}, true},
                                               {"lcGoals", {}, true},
                                               {"lcBlocks", {}, true},
                                               {"lcAssists", {}, true},
                                               {"lcShotOnGoal", {}, true},
                                               {"lcGoalsScored", {}, true},
                                               {"lcGoalsBlocked", {}, true},
                                               {"lcOverShot", {}, true},
                                               {"lcQtrPlayed", {}, true},
                                               {"lcQtrAvailable", {}, true}});
    Traced(QStringLiteral("CalculatePlayTime"), params, [&] {
        const qint64 t = on.TournamentNo;
        const qint64 current = on.GameNo;
        // The whole block (the team, or a tournament as a whole) counts every
        // row read; a single game counts the games up to it and adds its own.
        const bool wholeBlock = current == t * 1000;

        QString sql = QStringLiteral(
            "SELECT GameNo, Shots, Goals, Blocks, Assists, ShotOnGoal, GoalsScored, "
            "GoalsBlocked, OverShot, QtrPlayed, QtrAvailable FROM GameStat "
            "WHERE TeamNo = ? AND PlayerNo = ?");
        QVariantList binds{on.TeamNo, lcPlyrNo};
        if (t > 0) {
            sql += QStringLiteral(" AND GameNo BETWEEN ? AND ?");
            binds << t * 1000 << (t + 1) * 1000;
        }
        sql += QStringLiteral(" ORDER BY rowid");
        QSqlQuery& q = ExecCached(sql, binds);

        // Columns read by position, in the order the statement names them.
        enum {
            GameNo,
            Shots,
            Goals,
            Blocks,
            Assists,
            ShotOnGoal,
            GoalsScored,
            GoalsBlocked,
            OverShot,
            QtrPlayed,
            QtrAvailable
        };
        auto field = [&](int column, const char* name) -> qint16 {
            if (!unreadable) return game::IntValue(q.value(column), name);
            const std::optional<qint16> v = game::ReadCount(q.value(column));
            if (!v)
                *unreadable << game::UnreadableStatLine(on.TeamNo, q.value(GameNo).toLongLong(),
                                                        lcPlyrNo, name, q.value(column));
            return v.value_or(0);
        };
        // The periods available in the row's list.
        auto availableIn = [&](const QVariant& stored) -> qint16 {
            if (!unreadable) return CountQtrs(game::TextValue(stored, "QtrAvailable"));
            const std::optional<qint16> v = ReadQtrs(stored);
            if (!v)
                *unreadable << game::UnreadableStatLine(on.TeamNo, q.value(GameNo).toLongLong(),
                                                        lcPlyrNo, "QtrAvailable", stored);
            return v.value_or(0);
        };
        bool anyRow = false;
        qint16 played = 0, available = 0;
        // The same added up wide, so that a sum beyond 16 bits can be named.
        qint64 playedWide = 0, availableWide = 0;
        // The totals added up wide, so that one beyond 16 bits can be named.
        std::array<qint64, 10> wide{};
        if (totals)
            wide = {totals->Shots,      totals->Goals,       totals->Blocks,       totals->Assists,
                    totals->ShotOnGoal, totals->GoalsScored, totals->GoalsBlocked, totals->OverShot,
                    totals->QtrPlayed,  totals->QtrAvailable};
        while (q.next()) {
            anyRow = true;
            const qint64 g = q.value(GameNo).toLongLong();
            if (!(g <= current || wholeBlock)) continue;
            const qint16 qtrPlayed = field(QtrPlayed, "QtrPlayed");
            const qint16 qtrAvailable = availableIn(q.value(QtrAvailable));
            if (!unreadable) {
                game::AddTo(played, qtrPlayed);
                game::AddTo(available, qtrAvailable);
            }
            playedWide += qtrPlayed;
            availableWide += qtrAvailable;
            if (totals && (g == current || wholeBlock)) {
                for (int k = 0; k < 8; ++k) wide[k] += field(Shots + k, kStatNames[k]);
                wide[8] += qtrPlayed;
                wide[9] += qtrAvailable;
            }
        }
        if (totals) {
            qint16* into[10] = {&totals->Shots,        &totals->Goals,      &totals->Blocks,
                                &totals->Assists,      &totals->ShotOnGoal, &totals->GoalsScored,
                                &totals->GoalsBlocked, &totals->OverShot,   &totals->QtrPlayed,
                                &totals->QtrAvailable};
            for (int k = 0; k < 10; ++k) {
                const bool fits = wide[k] >= -32768 && wide[k] <= 32767;
                if (!unreadable || fits) {
                    *into[k] = CheckedInt16(wide[k]);
                    continue;
                }
                // A total beyond 16 bits is shown empty and named.
                *into[k] = 0;
                totals->TooLarge |= 1u << k;
                *unreadable << game::UnreadablePlayerSumLine(on.TeamNo, lcPlyrNo, kStatNames[k],
                                                             wide[k]);
            }
        }
        if (unreadable) {
            // Periods beyond 16 bits give no share: it is shown empty and
            // the stored one is left as it was.
            bool shareKnown = true;
            for (const auto& [sum, name] :
                 {std::pair{playedWide, "QtrPlayed"}, std::pair{availableWide, "QtrAvailable"}}) {
                if (sum >= -32768 && sum <= 32767) continue;
                shareKnown = false;
                *unreadable << game::UnreadablePlayerSumLine(on.TeamNo, lcPlyrNo, name, sum);
            }
            if (!shareKnown) {
                if (totals) totals->ShareUnknown = true;
                return;
            }
            played = qint16(playedWide);
            available = qint16(availableWide);
        }
        const qint16 result =
            anyRow && available > 0 ? ToInt16(double(played) / double(available) * 100.0) : 0;
        StorePlayTime(on.TeamNo, lcPlyrNo, result);
        share = result;
    });
    return share;
}

}  // namespace corvane
