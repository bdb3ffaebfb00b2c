#pragma once
// What the main window hands a window or command when the coach has chosen
// this team, game and player: the tests open their windows on it. The team's
// settings are left at zero; a test sets those it needs.
#include "foundation/openedfor.h"

namespace corvane::test {

inline OpenedFor Chosen(qint16 teamNo, qint16 gameNo = 0, qint16 playerNo = 0) {
    OpenedFor on;
    on.TeamNo = teamNo;
    on.GameNo = gameNo;
    on.PlayerNo = playerNo;
    on.Team.TeamNo = teamNo;
    return on;
}

}  // namespace corvane::test
