#pragma once
// What the main window shows for the chosen game and the chosen player, as
// values: the game table of its player grid with the team totals, and the
// player's history in its lower grid. The window paints them.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "foundation/openedfor.h"
#include "game/record.h"

namespace corvane {

// The MainGrid columns a game table fills, in the order of a row's texts:
// the share played, the eight statistics and the two period counts. Column 0
// (the name) and column 6 (a spacer) are the window's own.
inline constexpr std::array<int, 11> GameTableColumns{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12};

// One player's row of the game table.
struct GameTableRow {
    qint16 PlayerNo = 0;
    QStringList Texts;  // one for each of GameTableColumns

    bool operator==(const GameTableRow&) const = default;
};

// Every player's statistics of a game, or their totals over a block.
struct GameTable {
    // One row for each player asked for, in the order asked, but none for
    // PlayerNo 0 (the empty row of a team without players). A table that
    // stopped at a value it could not read holds the rows before it.
    QList<GameTableRow> Rows;
    // The eight team totals, totlablevalue(0..7); empty when the table
    // stopped before its end.
    QStringList Totals;
};

// What SelectGame found for the main window to show.
struct GameShown {
    // The game's OpponentNo (0 for a block); none when the selection failed
    // before it was read.
    std::optional<qint16> OpponentNo;
    GameTable Table;
    // For a window to paint: status bar panels 1 (opponent) and 2 (score),
    // and the states of the game commands (one game chosen; its team sends
    // results). Each is none when the selection failed before it.
    std::optional<QString> OpponentPanel;
    std::optional<QString> ScorePanel;
    struct CommandStates {
        bool SingleGame = false;
        bool SendResults = false;
    };
    std::optional<CommandStates> Commands;
    // The stored values that could not be read and were left out of what is
    // shown, one line each (game::UnreadableStatLine); no line twice.
    QStringList Unreadable;
};

// Shows the game or block `on`: scores its block (GetRecord), handing the
// record to `paint`. Answers status bar panels 1 and 2, the game commands'
// states, the game table of `players` (the main window's player rows, in
// order) for the window to paint, and the game's opponent. `selectedNode` is
// the text of the tree's selected node, the game's (its opponent); a single
// game without one fails. A failure is reported here; what was found before
// it is answered.
GameShown SelectGame(const OpenedFor& on, const QList<qint16>& players,
                     const std::optional<QString>& selectedNode, const RecordPainter& paint);
// SelectGame of `chosen` after a window saved game `changed`: a changed game
// of a team (TeamNo above 0) that is not the chosen one has its block
// scored (and painted) first.
GameShown ReselectGame(const OpenedFor& chosen, const OpenedFor& changed,
                       const QList<qint16>& players, const std::optional<QString>& selectedNode,
                       const RecordPainter& paint);

// One line of a player's history: the texts of PlayerDataGrid's twelve
// columns (column 7 a spacer, empty). A separator line reads "Tournament"
// in column 0 and nothing else, its first cell on white.
struct HistoryLine {
    QStringList Texts;
    bool Separator = false;

    bool operator==(const HistoryLine&) const = default;
};
inline constexpr int HistoryColumns = 12;
inline constexpr int HistorySpacerColumn = 7;
inline const QColor HistorySeparatorColor{255, 255, 255};

// The games of player `on.PlayerNo` of team `on.TeamNo` that have a result,
// in game order, with a separator wherever the listing moves into another
// block. A failure is reported here; the lines before it are answered.
// With `unreadable`, a statistic that cannot be read shows as an empty cell
// and is named there (game::UnreadableStatLine); without it, it is an error.
QList<HistoryLine> PlayerHistory(const OpenedFor& on, QStringList* unreadable = nullptr);

}  // namespace corvane
