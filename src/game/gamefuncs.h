#pragma once
// The game subsystem's procedures that the main window calls.
#include <QString>
#include <QStringList>

#include "foundation/openedfor.h"
#include "game/gametable.h"

namespace corvane {

// Scores the block a window was opened on (its team's games, or its
// tournament's rounds): results, tree images, record and point total;
// returns the score text of lcGameNo (empty for 0). The stored values the
// scoring could not read are added to `unreadable` when it is given.
QString GetRecord(const OpenedFor& on, qint16 lcGameNo, QStringList* unreadable = nullptr);

}  // namespace corvane
