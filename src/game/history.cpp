// The chosen player's games, one line per game with a result, for the main
// window's lower grid.
#include <QHash>

#include "foundation/database/dataaccess.h"
#include "foundation/trace.h"
#include "game/gamerules.h"
#include "game/gametable.h"
#include "game/statfields.h"

namespace corvane {

namespace {

// Games 1 to 99 are block 0, tournament t's games block t * 10, and so on.
qint64 blockOf(qint64 gameNo) {
    // Integer division drops the last two digits: 99 gives 0, 100 gives 1 and 3002 gives 30.
    return gameNo / 100;
}

}  // namespace

// Builds two lookup tables, results by game and names by opponent number, then walks the player's
// GameStat rows in game order. The list is declared outside the traced block, so lines added
// before a failure are still returned.
QList<HistoryLine> PlayerHistory(const OpenedFor& on, QStringList* unreadable) {
    QList<HistoryLine> lines;
    Traced(QStringLiteral("FillPlayerData"), QString(), [&] {
        const qint16 teamNo = on.TeamNo;

        QHash<qint64, QString> results;  // the first Schedule row of each game
        QSqlQuery r = Exec(QStringLiteral("SELECT GameNo, Result FROM Schedule WHERE TeamNo = ? "
                                          "ORDER BY rowid"),
                           {teamNo});
        while (r.next()) {
            const qint64 g = r.value(0).toLongLong();
            // Rows come in rowid order, so keeping the first insert makes the oldest row of a
            // repeated game count.
            if (!results.contains(g)) results.insert(g, DisplayText(r.value(1)));
        }
        QHash<qint64, QString> opponents;
        QSqlQuery o = Exec(QStringLiteral("SELECT OpponentNo, OpponentName FROM Opponent "
                                          "WHERE TeamNo = ? ORDER BY rowid"),
                           {teamNo});
        while (o.next()) {
            const qint64 n = o.value(0).toLongLong();
            if (!opponents.contains(n)) opponents.insert(n, NullToText(o.value(1)));
        }

        QSqlQuery q =
            Exec(QStringLiteral("SELECT GameNo, Opponent, QtrPlayed, QtrAvailable, Shots, "
                                "Goals, Blocks, Assists, ShotOnGoal, GoalsScored, "
                                "GoalsBlocked, OverShot FROM GameStat "
                                "WHERE TeamNo = ? AND PlayerNo = ? ORDER BY GameNo, rowid"),
                 {teamNo, on.PlayerNo});
        bool first = true;
        qint64 lastBlock = 0;
        while (q.next()) {
            const qint64 g = q.value(0).toLongLong();
            // The starting block comes from the first row even if that row is skipped below. With
            // game 3 unplayed and game 2001 played, the block starts at 0, so a separator precedes
            // 2001.
            if (first) {
                lastBlock = blockOf(g);  // whether or not this game is listed
                first = false;
            }
            // A game without a Schedule row yields an empty string here and is skipped like one
            // without a result.
            const QString result = results.value(g);
            if (result.isEmpty() || result == QLatin1String("0")) continue;

            // Tested only after the result check, so a block with no listed game leaves no
            // separator: games 5 and 3001 listed with 2001 unplayed give one separator, not two.
            if (blockOf(g) != lastBlock) {
                lastBlock = blockOf(g);
                QStringList separator(HistoryColumns);
                separator[0] = QStringLiteral("Tournament");
                lines << HistoryLine{separator, true};
            }
            const QVariant opponent = q.value(1);
            // A count that cannot be read shows as an empty cell and is named.
            auto count = [&](int column, const char* field, bool zeroShown) {
                const std::optional<qint16> v = game::ReadCount(q.value(column));
                if (!v) {
                    // Without a list to name it in, the value goes to IntValue together with its
                    // field name, which makes it an error.
                    if (!unreadable) return QString::number(game::IntValue(q.value(column), field));
                    *unreadable << game::UnreadableStatLine(teamNo, g, on.PlayerNo, field,
                                                            q.value(column));
                    return QString();
                }
                return zeroShown ? QString::number(*v) : game::BlankZero(*v);
            };
            QString available;
            const std::optional<qint16> qtrs = ReadQtrs(q.value(3));
            // ReadQtrs answers nothing for a missing or faulty list. The last branch reads it
            // again through TextValue and CountQtrs, so that the failure is reported rather than
            // shown as an empty cell.
            if (qtrs)
                available = QString::number(*qtrs);
            else if (unreadable)
                *unreadable << game::UnreadableStatLine(teamNo, g, on.PlayerNo, "QtrAvailable",
                                                        q.value(3));
            else
                available = QString::number(CountQtrs(game::TextValue(q.value(3), "QtrAvailable")));
            // The order must match the twelve grid columns, with the empty text at index 7 as the
            // spacer. A braced list is evaluated left to right, so unreadable counts are named in
            // column order.
            const QStringList cells{
                opponent.isNull() ? QString() : opponents.value(opponent.toLongLong()),
                count(2, "QtrPlayed", true),
                available,
                count(4, "Shots", false),
                count(5, "Goals", false),
                count(6, "Blocks", false),
                count(7, "Assists", false),
                QString(),
                count(8, "ShotOnGoal", false),
                count(9, "GoalsScored", false),
                count(10, "GoalsBlocked", false),
                count(11, "OverShot", false)};
            lines << HistoryLine{cells, false};
        }
    });
    // Runs over the caller's whole list, including lines it held before the call. Two GameStat
    // rows of one game can name the same value twice.
    if (unreadable) unreadable->removeDuplicates();
    return lines;
}

}  // namespace corvane
