// Reading and saving one player's statistics of one game.
#include "game/statentry.h"

#include <QSqlQuery>

#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "game/gamerules.h"
#include "players/namerules.h"

namespace corvane {

// The position in this list is the StatBox number, so both must stay in the same order.
// SaveGameStat binds its values by the same index, so its two column lists depend on it too. Index
// 1 (BoxSOG) is the column Shots, for instance, while index 4 (BoxGSOG) is ShotOnGoal.
const std::array<const char*, StatBoxCount> StatBoxFields{
    "Blocks", "Shots", "Goals", "Assists", "ShotOnGoal", "OverShot", "GoalsBlocked", "GoalsScored"};

QList<StatPlayer> StatDialogPlayers(const OpenedFor& on) {
    QList<StatPlayer> players;
    QSqlQuery q = Exec(QStringLiteral("SELECT PlayerNo, Nickname, PlayerLastName, PlayerFirstName "
                                      "FROM Player WHERE TeamNo = ? ORDER BY JerseyNo ASC, rowid"),
                       {on.TeamNo});
    while (q.next()) {
        players.append({NullToInt(q.value(0)),
                        Makename(q.value(1), NullToText(q.value(2)), NullToText(q.value(3)))});
    }
    return players;
}

PlayerGameStats ReadPlayerGameStats(const OpenedFor& on, qint16 playerNo) {
    PlayerGameStats s;
    const QString position =
        GetDBData(QStringLiteral("Player"), {{"TeamNo", on.TeamNo}, {"PlayerNo", playerNo}},
                  QStringLiteral("Position"));
    // An empty position does not end in "1", so such a player is handled as a field player.
    s.IsGoalie = position.endsWith(QLatin1Char('1'));
    const Where row{{"TeamNo", on.TeamNo}, {"GameNo", on.GameNo}, {"PlayerNo", playerNo}};
    s.QtrsAvailable = QString::number(
        CountQtrs(GetDBData(QStringLiteral("GameStat"), row, QStringLiteral("QtrAvailable"))));
    s.QtrsPlayed = GetDBData(QStringLiteral("GameStat"), row, QStringLiteral("QtrPlayed"));
    if (const auto stored = ReadRow(QStringLiteral("GameStat"), row)) {
        // BoxGSOG is 4, the first keeper box, and so doubles as the number of field boxes: a field
        // player reads indexes 0 to 3, a keeper 0 to 7.
        const int shown = s.IsGoalie ? StatBoxCount : BoxGSOG;
        for (int b = 0; b < shown; ++b)
            s.Values[b] = NullToInt(stored->value(QLatin1String(StatBoxFields[b])));
    }
    return s;
}

std::optional<qint16> StatValue(const QString& text) {
    const QString t = text.trimmed();
    // At most five characters keeps the number far inside an int for toInt() below. Leading zeros
    // count towards the five: "00012" is 12, but "000012" is refused.
    if (t.isEmpty() || t.size() > 5) return std::nullopt;
    // Checking digit by digit refuses signs and decimals such as "-1", "+5" or "1.5"; toInt()
    // alone would accept the signed ones.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int v = t.toInt();
    // Five digits can still be too many for 16 bits: 32767 passes, 32768 and 99999 do not.
    if (v > 32767) return std::nullopt;
    return static_cast<qint16>(v);
}

QString GoalieShotsText(const QString& overShot, const QString& blocked, const QString& scored) {
    const auto a = StatValue(overShot), b = StatValue(blocked), c = StatValue(scored);
    if (!a || !b || !c) return QStringLiteral("Err");
    // Added as int, where three counts reach 98301 at most and cannot wrap. 3, 5 and 2 give "10";
    // 20000, 10000 and 5000 give 35000 and therefore "Err".
    const int sum = *a + *b + *c;
    if (sum > 32767) return QStringLiteral("Err");
    return QString::number(sum);
}

void SaveGameStat(const OpenedFor& on, qint16 playerNo,
                  const std::array<qint16, StatBoxCount>& values) {
    if (playerNo < 1) CV_RAISE(Err::OperationFailed, QStringLiteral("No player is chosen."));
    // Begun before the row is looked up, so that the lookup, the write and the mark on the
    // schedule belong together. An exception on the way leaves the function before commit().
    Transaction save;
    const QVariantList key{on.TeamNo, on.GameNo, playerNo};
    QSqlQuery found = Exec(QStringLiteral("SELECT rowid FROM GameStat WHERE TeamNo = ? AND "
                                          "GameNo = ? AND PlayerNo = ? ORDER BY rowid LIMIT 1"),
                           key);
    // The binds are positional. The opponent and the eight counts come first in both statements;
    // the update then adds the rowid for its WHERE, while the insert puts three key values in
    // front and three defaults behind, 3 + 9 + 3 = 15 in all.
    QVariantList binds{on.OpponentNo};
    for (int b = 0; b < StatBoxCount; ++b) binds << values[b];
    if (found.next()) {
        // Updating by rowid changes just the row found, the one with the lowest rowid, even if the
        // player has several rows for this game.
        const qint64 rowid = found.value(0).toLongLong();
        binds << rowid;
        Exec(QStringLiteral("UPDATE GameStat SET Opponent = ?, Blocks = ?, Shots = ?, Goals = ?, "
                            "Assists = ?, ShotOnGoal = ?, OverShot = ?, GoalsBlocked = ?, "
                            "GoalsScored = ? WHERE rowid = ?"),
             binds);
    } else {
        // A row the line-up would have written: no periods played, available
        // in every period of the team, not the captain.
        QStringList avail;
        // Four periods give "1;1;1;1". The text grows with the number of periods, which is why it
        // is checked against the column before the insert.
        for (int i = 0; i < on.Team.Periods; ++i) avail << QStringLiteral("1");
        const QString qtrAvailable = avail.join(QLatin1Char(';'));
        CheckFits(QStringLiteral("GameStat"), QStringLiteral("QtrAvailable"), qtrAvailable);
        binds = QVariantList{on.TeamNo, on.GameNo, playerNo} + binds;
        binds << qtrAvailable << 0 << false;
        Exec(QStringLiteral("INSERT INTO GameStat (TeamNo, GameNo, PlayerNo, Opponent, Blocks, "
                            "Shots, Goals, Assists, ShotOnGoal, OverShot, GoalsBlocked, "
                            "GoalsScored, QtrAvailable, QtrPlayed, Captain) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             binds);
    }
    PutDBData(QStringLiteral("Schedule"), {{"TeamNo", on.TeamNo}, {"GameNo", on.GameNo}},
              QStringLiteral("Result"), 99);
    save.commit();
}

QString GameOpponentText(const OpenedFor& on) {
    QSqlQuery q = Exec(QStringLiteral("SELECT o.OpponentName FROM Schedule s JOIN Opponent o ON "
                                      "o.TeamNo = s.TeamNo AND o.OpponentNo = s.OpponentNo "
                                      "WHERE s.TeamNo = ? AND s.GameNo = ? "
                                      "ORDER BY s.rowid, o.rowid LIMIT 1"),
                       {on.TeamNo, on.GameNo});
    // A row that was found decides the answer even when its name is empty; the round text is used
    // only when the join gives no row.
    if (q.next()) return NullToText(q.value(0));
    // Game 2003 becomes "Round3". Game 2000 and numbers below 1000 have no round and give an empty
    // text.
    if (on.GameNo >= 1000 && on.GameNo % 1000 != 0)
        return QStringLiteral("Round%1").arg(on.GameNo % 1000);
    return QString();
}

}  // namespace corvane
