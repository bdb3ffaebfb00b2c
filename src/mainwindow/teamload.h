#pragma once
// Reading a team for the main window: its settings from its Teams row and
// the rows of the player grid, with the marks for players over the age
// limit and players who have paid nothing.
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "foundation/openedfor.h"

namespace corvane {

// "3;1;0" gives 3, 1, 0; further parts are ignored. A missing part or one
// that is not a whole number raises a type mismatch, one outside 16 bits an
// overflow.
std::array<qint16, 3> PointValueParts(const QString& pointValue);

// The team's settings, or nothing when it has no Teams row. A numeric, date
// or flag field without a value, or a bad PointValue, raises an error; an
// empty text field reads as empty text.
std::optional<TeamSettings> ReadTeamSettings(qint16 teamNo);

enum class NameCellColour { ButtonFace, Red, Green };

struct PlayerGridRow {
    qint16 PlayerNo = 0;
    QString Text;  // Smith,John (7)
    NameCellColour Colour = NameCellColour::ButtonFace;
};

// The team's players by last name: red when born before the cut-off
// (a player without a birth date is not checked), else green when fees are
// managed and nothing is paid.
QList<PlayerGridRow> ReadPlayerRows(qint16 teamNo, const QDate& cutOff, bool manageFees);

// The number of players of the team. Not traced; errors reach the caller.
qint16 CountPlayers(qint16 teamNo);

}  // namespace corvane
