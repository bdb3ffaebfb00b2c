#pragma once
// Small helpers the game procedures share for reading GameStat values.
#include <QSqlQuery>
#include <QString>
#include <QVariant>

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

}  // namespace corvane::game
