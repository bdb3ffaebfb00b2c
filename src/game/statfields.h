#pragma once
// Small helpers the game procedures share for reading GameStat values.
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

#include "foundation/errors.h"

namespace corvane::game {

// A stored statistic as a number; a missing value is an error.
qint16 IntValue(const QVariant& v, const char* field);
// A stored text; a missing value is an error.
QString TextValue(const QVariant& v, const char* field);
// A numeric column of the current row; a missing value is an error.
qint16 IntField(const QSqlQuery& q, const char* field);
// A text column of the current row; a missing value is an error.
QString TextField(const QSqlQuery& q, const char* field);
// total += value, raising an overflow past the 16-bit range.
void AddTo(qint16& total, qint64 value);
// A statistic as grid text: empty for 0.
QString BlankZero(qint64 value);
// A game number as a 16-bit number, raising an overflow past the range.
qint16 GameNumber16(qint64 value);

// A game as the coach is told of it: "game 3 against Lions", a tournament
// game by its round ("Round 2 against Tigers"); without " against ..." when
// its opponent is not known.
QString GameText(qint16 teamNo, qint64 gameNo);

// A stored count (a goal, a shot, periods played) as IntValue reads it, or
// nothing where IntValue would fail: no value, a text that is no number, a
// number beyond 16 bits.
std::optional<qint16> ReadCount(const QVariant& stored);
// The line that tells the coach which stored statistic could not be read:
// the team, the game with its opponent, the player, the column and the value
// ("Hawks, game 3 against Lions, Ann Smith: Goals 40000"). The same row and
// column always give the same line.
QString UnreadableStatLine(qint16 teamNo, qint64 gameNo, qint64 playerNo, const char* field,
                           const QVariant& stored);
// The same for a Schedule row whose game number or opponent cannot be read
// (gameNo 0 when it is the game number).
QString UnreadableScheduleLine(qint16 teamNo, qint64 gameNo, const char* field,
                               const QVariant& stored);
// The same for a game whose players' counts in `field` add up to a `total`
// beyond 16 bits ("Hawks, game 3 against Lions: Goals add up to 40000"); a
// gameNo that stands for no single game names the team alone.
QString UnreadableSumLine(qint16 teamNo, qint64 gameNo, const char* field, qint64 total);
// The same for a player's counts over the games shown ("Hawks, Ann Smith:
// Goals add up to 40000").
QString UnreadablePlayerSumLine(qint16 teamNo, qint64 playerNo, const char* field, qint64 total);

}  // namespace corvane::game
