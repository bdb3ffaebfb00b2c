#pragma once
// Reading the game tables and player histories the game procedures answer.
#include <QStringList>

#include "game/gametable.h"

namespace corvane::test {

// The text of MainGrid column col (1 to 12, not 6) in the player's row;
// null when the table has no row of the player.
inline QString TableCell(const GameTable& table, qint16 playerNo, int col) {
    for (const GameTableRow& r : table.Rows) {
        if (r.PlayerNo != playerNo) continue;
        for (size_t k = 0; k < GameTableColumns.size(); ++k)
            if (GameTableColumns[k] == col) return r.Texts.value(int(k));
    }
    return QString();
}

}  // namespace corvane::test
