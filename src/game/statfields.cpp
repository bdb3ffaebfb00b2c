/*
 * Turns stored statistics into checked 16-bit numbers or text, and words the lines that tell the
 * coach which value or sum could not be used. A number can be read in two ways: ReadCount answers
 * with nothing when it fails, while IntValue builds on it and raises an error that names the
 * cause. The field variants fetch a column of the query's current row and pass it on. The message
 * functions look up team, game and player names in the database on each call and fall back to the
 * bare numbers when a name is empty.
 */
#include "game/statfields.h"

#include "foundation/database/dataaccess.h"
#include "foundation/database/storedrows.h"
#include "foundation/errors.h"

namespace corvane::game {

namespace {
// Returns the caller's own reference, not a copy, so the result must not be kept longer than the
// value passed in.
const QVariant& present(const QVariant& v, const char* field) {
    if (!v.isValid() || v.isNull())
        CV_RAISE(Err::InvalidUseOfNull,
                 QStringLiteral("Invalid use of Null (%1 has no value)").arg(QLatin1String(field)));
    return v;
}
}  // namespace

qint16 IntValue(const QVariant& stored, const char* field) {
    const QVariant& v = present(stored, field);
    if (const std::optional<qint16> n = ReadCount(v)) return *n;
    // Why it could not be read: no number, or a number beyond 16 bits.
    bool ok = false;
    // Converted once more only to tell the two remaining causes apart, since null was already
    // raised above. "abc" ends as a type mismatch, 40000 as an overflow.
    v.toDouble(&ok);
    if (!ok) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
    CV_RAISE(Err::Overflow, QStringLiteral("Overflow"));
}

QString TextValue(const QVariant& v, const char* field) {
    return present(v, field).toString();
}

// The query must stand on a row. QSqlQuery gives an invalid value for a column name it does not
// know, so a misspelt field is also reported as having no value.
qint16 IntField(const QSqlQuery& q, const char* field) {
    return IntValue(q.value(QString::fromLatin1(field)), field);
}

QString TextField(const QSqlQuery& q, const char* field) {
    return TextValue(q.value(QString::fromLatin1(field)), field);
}

void AddTo(qint16& total, qint64 value) {
    // Added in 64 bits so that the range check sees the true sum: 32000 + 1000 arrives as 33000
    // instead of wrapping. If the check raises, total keeps its old value.
    const qint64 sum = qint64(total) + value;
    total = CheckedInt16(sum);
}

QString BlankZero(qint64 value) {
    return value == 0 ? QString() : QString::number(value);
}

qint16 GameNumber16(qint64 value) {
    return CheckedInt16(value);
}

namespace {

QString teamName(qint16 teamNo) {
    const QString name = NullToText(
        GetDBValue(QStringLiteral("Teams"), {{"TeamNo", teamNo}}, QStringLiteral("TeamName")));
    return name.isEmpty() ? QStringLiteral("team %1").arg(teamNo) : name;
}

QString playerName(qint16 teamNo, qint64 playerNo) {
    QSqlQuery q = Exec(QStringLiteral("SELECT PlayerFirstName, PlayerLastName FROM Player "
                                      "WHERE TeamNo = ? AND PlayerNo = ? ORDER BY rowid LIMIT 1"),
                       {teamNo, playerNo});
    if (q.next()) {
        const QString name =
            (NullToText(q.value(0)) + QLatin1Char(' ') + NullToText(q.value(1))).trimmed();
        if (!name.isEmpty()) return name;
    }
    return QStringLiteral("player %1").arg(playerNo);
}

}  // namespace

QString GameText(qint16 teamNo, qint64 gameNo) {
    // From 1000 on, the last three digits are the round: 2003 reads "Round 3". 2000 has no round
    // and stays "game 2000", as does any smaller number.
    const bool round = gameNo >= 1000 && gameNo % 1000 != 0;
    QString text = round ? QStringLiteral("Round %1").arg(gameNo % 1000)
                         : QStringLiteral("game %1").arg(gameNo);
    QSqlQuery q = Exec(QStringLiteral("SELECT o.OpponentName FROM Schedule s JOIN Opponent o ON "
                                      "o.TeamNo = s.TeamNo AND o.OpponentNo = s.OpponentNo "
                                      "WHERE s.TeamNo = ? AND s.GameNo = ? "
                                      "ORDER BY s.rowid, o.rowid LIMIT 1"),
                       {teamNo, gameNo});
    // The query holds no values until next() has succeeded; without a row the text simply ends
    // before " against ".
    const QString name = q.next() ? NullToText(q.value(0)) : QString();
    if (!name.isEmpty()) text += QStringLiteral(" against ") + name;
    return text;
}

std::optional<qint16> ReadCount(const QVariant& stored) {
    // Null is turned away before the conversion, so that a missing statistic is not taken for a
    // count of 0.
    if (!stored.isValid() || stored.isNull()) return std::nullopt;
    bool ok = false;
    const double d = stored.toDouble(&ok);
    if (!ok) return std::nullopt;
    return RoundedInt16(d);
}

QString UnreadableStatLine(qint16 teamNo, qint64 gameNo, qint64 playerNo, const char* field,
                           const QVariant& stored) {
    // All five texts go into one arg() call, which fills the places in a single pass, so a "%1"
    // inside a name or stored value is not mistaken for a place to fill.
    return QStringLiteral("%1, %2, %3: %4 %5")
        .arg(teamName(teamNo), GameText(teamNo, gameNo), playerName(teamNo, playerNo),
             QLatin1String(field), StoredValueText(stored));
}

QString UnreadableScheduleLine(qint16 teamNo, qint64 gameNo, const char* field,
                               const QVariant& stored) {
    QString where = teamName(teamNo);
    // Gives the bare number instead of using GameText, so no opponent is looked up for a row whose
    // opponent may be the unreadable part.
    if (gameNo) where += QStringLiteral(", game %1").arg(gameNo);
    return QStringLiteral("%1: schedule %2 %3")
        .arg(where, QLatin1String(field), StoredValueText(stored));
}

QString UnreadableSumLine(qint16 teamNo, qint64 gameNo, const char* field, qint64 total) {
    QString where = teamName(teamNo);
    // Multiples of 100, 0 included, name the team alone: 300 or 2000 adds no game, while 3 and
    // 2003 do.
    if (gameNo % 100 != 0) where += QStringLiteral(", ") + GameText(teamNo, gameNo);
    return QStringLiteral("%1: %2 add up to %3").arg(where, QLatin1String(field)).arg(total);
}

QString UnreadablePlayerSumLine(qint16 teamNo, qint64 playerNo, const char* field, qint64 total) {
    return QStringLiteral("%1, %2: %3 add up to %4")
        .arg(teamName(teamNo), playerName(teamNo, playerNo), QLatin1String(field))
        .arg(total);
}

}  // namespace corvane::game
