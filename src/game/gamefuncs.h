#pragma once
// The game subsystem's procedures that the main window calls.
#include <QString>
#include <QStringList>

#include "foundation/openedfor.h"
#include "game/gametable.h"
#include "game/record.h"

namespace corvane {

// Scores the block a window was opened on (its team's games, or its
// tournament's rounds) as ScoreBlock does, traced with lcGameNo: stores the
// results and hands each game, then the whole record, to `paint` (the main
// window's, which sets the tree images, record and point total; empty where
// there is no main window). Returns the record as far as it was scored: the
// score text of a game ("3-1") is in its Scores (none for game 0), the
// stored values the scoring could not read in its Unreadable.
BlockRecord GetRecord(const OpenedFor& on, qint16 lcGameNo, const RecordPainter& paint);

}  // namespace corvane
