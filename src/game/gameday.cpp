#include "game/gameday.h"

#include <QSqlQuery>

#include "foundation/database/dataaccess.h"
#include "foundation/timeofday.h"

namespace corvane {

GameDay PlayedOn(const QVariant& gameDate, const QVariant& gameTime, const QVariant& rescheduleDate,
                 const QVariant& rescheduleTime) {
    GameDay d;
    const QDate moved = ParseDateText(NullToText(rescheduleDate));
    if (moved.isValid()) {
        d.Date = moved;
        d.Rescheduled = true;
        // A new day without a new time keeps the time the game was entered with.
        d.Time = NullToText(rescheduleTime);
        if (d.Time.trimmed().isEmpty()) d.Time = NullToText(gameTime);
        return d;
    }
    d.Date = ParseDateText(NullToText(gameDate));
    d.Time = NullToText(gameTime);
    return d;
}

GameDay ReadGameDay(qint16 teamNo, int gameNo) {
    // Read for every round node of the tree: the statement is kept prepared.
    QSqlQuery& q =
        ExecCached(QStringLiteral("SELECT GameDate, GameTime, RescheduleDate, RescheduleTime "
                                  "FROM Schedule WHERE TeamNo = ? AND GameNo = ? "
                                  "ORDER BY rowid LIMIT 1"),
                   {teamNo, gameNo});
    if (!q.next()) return GameDay{};
    const GameDay day = PlayedOn(q.value(0), q.value(1), q.value(2), q.value(3));
    q.finish();
    return day;
}

QString PlayedDaySql(const QString& prefix) {
    return QStringLiteral("substr(COALESCE(NULLIF(%1RescheduleDate, ''), %1GameDate), 1, 10)")
        .arg(prefix);
}

}  // namespace corvane
