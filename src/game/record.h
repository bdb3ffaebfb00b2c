#pragma once
// A block's record as a value: the regular games of a team, or the rounds of
// one of its tournaments, scored from their statistics. Working it out reads
// only; storing it writes the results into Schedule; the main window (or the
// tree being built) paints it.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/openedfor.h"

namespace corvane {

// One game of the block with a result: its score and its picture.
struct GameScore {
    qint16 GameNo = 0;
    qint16 GoalsFor = 0;
    qint16 GoalsAgainst = 0;
    QString Picture;  // "won", "lost" or "tied"

    QString ScoreText() const;  // "Score: 3-1", the text of its score node
};

struct BlockRecord {
    qint16 TeamNo = 0;
    qint16 TournamentNo = 0;  // 0: the regular games
    qint16 Wins = 0;
    qint16 Losses = 0;
    qint16 Ties = 0;
    qint16 Points = 0;
    QList<GameScore> Scored;        // in game order
    QHash<qint16, QString> Scores;  // "3-1" for each game the block scores
    // Schedule.Result values that differ from the stored ones, in game order.
    QList<QPair<qint16, int>> Results;
    // False when the scoring stopped on an error: Scored and Scores hold the
    // games before it only, and the counts are no record of the block.
    bool Complete = true;
    // The stored values left out because they could not be read (a goal
    // count, a schedule row's game or opponent), one line each naming where
    // it is. Their games are not scored.
    QStringList Unreadable;
    // The regular games whose opponent is not in the team's list: the tree
    // has no node for them, so painting passes them by.
    QSet<qint16> Unlisted;

    QString RecordText() const;  // "Record: 3 - 1 - 2"
    // The tree's node of a game (a round's in a tournament) and its score node.
    QString NodeKey(const GameScore& game) const;
    QString ScoreKey(const GameScore& game) const;
    QString PointsText() const;  // "Point Total:11"
};

// Works the block of `on` out into `out` (its tournament's rounds when
// TournamentNo is above 0, else the team's regular games; points from
// on.Team). Reads only. A game with a goal count that cannot be read is not
// scored and has no score, as is one whose goals add up beyond 16 bits;
// the value is named in out.Unreadable. Raises on a record or point total
// beyond 16 bits, leaving in `out` the games worked out before it.
void ComputeRecord(const OpenedFor& on, BlockRecord& out);
// Writes the results the record changes (nothing on a read-only database).
void StoreRecordResults(const BlockRecord& record);

// Paints a scored block: the main window's record painter, or the tree's
// while it is built. Empty where nothing is painted.
using RecordPainter = std::function<void(const BlockRecord&)>;

// Works out, stores and hands to paint the block of `on`, all or nothing,
// traced as GetRecord: an error is reported (or passed to an open save) and
// undoes the results stored. Each scored game is first painted on its own, in
// game order, so that an error (a goal count without a value, a node the tree
// lacks) leaves the games before it painted and `out` holding only their
// scores, not Complete; the whole record is painted last.
// True when the whole block was scored; a team number below 1 scores nothing.
bool ScoreBlock(const OpenedFor& on, BlockRecord& out, const RecordPainter& paint);

}  // namespace corvane
