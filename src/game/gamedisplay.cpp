// The game view of the main window: every player's statistics of the chosen
// game, or their totals over the chosen block, as a table the window paints.
#include <QHash>
#include <array>

#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/trace.h"
#include "game/gamefuncs.h"
#include "game/gamerules.h"
#include "game/gametable.h"
#include "game/statfields.h"

namespace corvane {

namespace {

constexpr const char* kTotalFields[8] = {"Shots",      "Goals",       "Blocks",       "Assists",
                                         "ShotOnGoal", "GoalsScored", "GoalsBlocked", "OverShot"};

// One player's row of the chosen game as stored; a missing value is an error
// when the row is shown.
struct GameRow {
    std::array<QVariant, 8> stats;  // in kTotalFields order
    QVariant qtrPlayed;
    QVariant qtrAvailable;
};

// Every player's row of the chosen game, the first one of each player.
QHash<qint16, GameRow> gameRows(qint16 teamNo, qint16 gameNo) {
    QHash<qint16, GameRow> rows;
    QSqlQuery& q =
        ExecCached(QStringLiteral("SELECT PlayerNo, Shots, Goals, Blocks, Assists, ShotOnGoal, "
                                  "GoalsScored, GoalsBlocked, OverShot, QtrPlayed, QtrAvailable "
                                  "FROM GameStat WHERE TeamNo = ? AND GameNo = ? ORDER BY rowid"),
                   {teamNo, gameNo});
    while (q.next()) {
        const qint16 p = game::GameNumber16(q.value(0).toLongLong());
        if (rows.contains(p)) continue;
        GameRow r;
        for (int k = 0; k < 8; ++k) r.stats[k] = q.value(k + 1);
        r.qtrPlayed = q.value(9);
        r.qtrAvailable = q.value(10);
        rows.insert(p, r);
    }
    return rows;
}

// The row's texts in GameTableColumns order: the share, the eight
// statistics, the periods played and available.
QStringList rowTexts(const QString& share, const std::array<QString, 8>& stats, const QString& qtrs,
                     const QString& avail) {
    QStringList texts{share};
    for (const QString& s : stats) texts << s;
    texts << qtrs << avail;
    return texts;
}

// Fills `table` row by row, so that a failure leaves the rows before it.
// A statistic that cannot be read is shown empty, adds nothing to the
// totals and is named in `unreadable`.
void fillGameTable(const OpenedFor& on, const QList<qint16>& players, GameTable& table,
                   QStringList& unreadable) {
    const bool singleGame = on.GameNo % 100 != 0;
    std::array<qint64, 8> teamTotals{};
    std::array<bool, 8> tooLarge{};  // a player's total of it could not be shown
    QHash<qint16, GameRow> rows;
    if (singleGame && !players.isEmpty()) rows = gameRows(on.TeamNo, on.GameNo);

    for (const qint16 p : players) {
        // The one empty row of a team without players stands for nobody:
        // it shows no share and no statistics.
        if (p == 0) continue;
        PlayTimeTotals totals;
        std::array<QString, 8> stats;
        const qint16 percent = CalculatePlayTime(on, p, &totals, &unreadable);
        const QString share =
            totals.ShareUnknown ? QString() : QString::number(percent) + QLatin1Char('%');
        if (singleGame) {
            const auto it = rows.constFind(p);
            // A player who has no row in the game shows his share up to
            // this game, like the others, and no statistics.
            if (it == rows.constEnd()) {
                table.Rows << GameTableRow{p, rowTexts(share, stats, QString(), QString())};
                continue;
            }
            auto count = [&](const QVariant& stored, const char* field) -> qint16 {
                const std::optional<qint16> v = game::ReadCount(stored);
                if (!v)
                    unreadable << game::UnreadableStatLine(on.TeamNo, on.GameNo, p, field, stored);
                return v.value_or(0);
            };
            for (int k = 0; k < 8; ++k) {
                const qint16 v = count(it->stats[k], kTotalFields[k]);
                stats[k] = game::BlankZero(v);
                teamTotals[k] += v;
            }
            const QString qtrs = game::BlankZero(count(it->qtrPlayed, "QtrPlayed"));
            const std::optional<qint16> avail = ReadQtrs(it->qtrAvailable);
            if (!avail)
                unreadable << game::UnreadableStatLine(on.TeamNo, on.GameNo, p, "QtrAvailable",
                                                       it->qtrAvailable);
            table.Rows << GameTableRow{
                p, rowTexts(share, stats, qtrs, avail ? QString::number(*avail) : QString())};
        } else {
            const std::array<qint16, 8> values{
                totals.Shots,      totals.Goals,       totals.Blocks,       totals.Assists,
                totals.ShotOnGoal, totals.GoalsScored, totals.GoalsBlocked, totals.OverShot};
            // A player's total beyond 16 bits shows empty; the team's with it.
            auto shown = [&](int k, qint16 v) {
                return totals.TooLarge & (1u << k) ? QString() : game::BlankZero(v);
            };
            for (int k = 0; k < 8; ++k) {
                stats[k] = shown(k, values[k]);
                teamTotals[k] += values[k];
                if (totals.TooLarge & (1u << k)) tooLarge[k] = true;
            }
            table.Rows << GameTableRow{p, rowTexts(share, stats, shown(8, totals.QtrPlayed),
                                                   shown(9, totals.QtrAvailable))};
        }
    }
    QStringList totals;
    // A team total beyond 16 bits is shown empty and named.
    for (int k = 0; k < 8; ++k) {
        const qint64 t = teamTotals[k];
        if (tooLarge[k]) {
            totals << QString();
            continue;
        }
        if (t >= -32768 && t <= 32767) {
            totals << QString::number(t);
            continue;
        }
        totals << QString();
        unreadable << game::UnreadableSumLine(on.TeamNo, on.GameNo, kTotalFields[k], t);
    }
    table.Totals = totals;
}

}  // namespace

GameShown SelectGame(const OpenedFor& on, const QList<qint16>& players,
                     const std::optional<QString>& selectedNode, const RecordPainter& paint) {
    GameShown shown;
    Traced(QStringLiteral("SelectGame"), QString(), [&] {
        // Results and play-time shares are written all or nothing: a failure
        // undoes them and is reported once, here.
        Transaction save;
        const qint16 teamNo = on.TeamNo;
        const qint16 gameNo = on.GameNo;
        const bool singleGame = gameNo % 100 != 0;

        // Status bar and commands
        if (singleGame) {
            if (!selectedNode)
                CV_RAISE(Err::OperationFailed, QStringLiteral("No game is selected in the tree."));
            shown.OpponentPanel = QStringLiteral("Opponent: ") + *selectedNode;
        } else {
            shown.OpponentPanel = QStringLiteral("Opponent: ");
        }
        const BlockRecord record = GetRecord(on, gameNo, paint);
        shown.Unreadable << record.Unreadable;
        shown.ScorePanel = QStringLiteral("Score: ") + record.Scores.value(gameNo);
        if (singleGame) {
            const bool sendResults = !GetDBData(QStringLiteral("Teams"), {{"TeamNo", teamNo}},
                                                QStringLiteral("EmailSendTo"))
                                          .isEmpty();
            shown.Commands = GameShown::CommandStates{true, sendResults};
        } else {
            shown.Commands = GameShown::CommandStates{false, false};
        }
        shown.OpponentNo = NullToInt(GetDBData(QStringLiteral("Schedule"),
                                               {{"TeamNo", teamNo}, {"GameNo", gameNo}},
                                               QStringLiteral("OpponentNo")));
        fillGameTable(on, players, shown.Table, shown.Unreadable);
        shown.Unreadable.removeDuplicates();
        save.commit();
    });
    return shown;
}

GameShown ReselectGame(const OpenedFor& chosen, const OpenedFor& changed,
                       const QList<qint16>& players, const std::optional<QString>& selectedNode,
                       const RecordPainter& paint) {
    if (changed.TeamNo > 0 && (chosen.TeamNo != changed.TeamNo || chosen.GameNo != changed.GameNo))
        GetRecord(changed, changed.GameNo, paint);
    return SelectGame(chosen, players, selectedNode, paint);
}

}  // namespace corvane
