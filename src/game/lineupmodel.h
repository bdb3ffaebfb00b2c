#pragma once
// The line-up of one game, period by period: who stands where on the field
// (in twips, snapped to the lattice of spots), who is available when, who is
// captain, and what each player played in the earlier games of the block.
// The line-up window shows it and hands it the coach's gestures; the field,
// its thumbnails and the printed sheet are drawn from it (lineupdraw.h).
//
// The model is bound to the game it was loaded for: every read and write
// goes to that team, game and opponent, whatever the main window shows now.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "foundation/openedfor.h"

namespace corvane {

namespace lineup {
// What the window has room for: four thumbnails and period columns, eleven
// icons on the field and eleven markers per thumbnail.
inline constexpr int Periods = 4;
inline constexpr int Icons = 11;
// The drawn field and its pieces, in twips.
inline constexpr int FieldWidth = 3435;
inline constexpr int FieldHeight = 5985;
inline constexpr int IconSize = 540;
inline constexpr int LabelHeight = 255;
// The white backing of a name reaches this far beside its text.
inline constexpr int LabelMargin = 30;
inline constexpr int FrameSize = 555;
// The lattice the centre of a dropped icon snaps to.
inline constexpr int SpotX = 572;
inline constexpr int SpotY = 415;
inline constexpr int SpotOffset = 270;  // half an icon: centre to corner
// A thumbnail is the field at 1 / 1.97.
inline constexpr double ThumbScale = 1.97;
inline constexpr int ThumbWidth = 1755;
inline constexpr int ThumbHeight = 3000;
inline constexpr int MarkerSize = 300;
inline constexpr int ThumbFrameSize = 340;
// A copied spot is nudged down so that it snaps back to its own row.
inline constexpr int CopyNudgeY = 100;
}  // namespace lineup

// One player's place in one period.
struct LineupPlacement {
    qint16 PlaceNo = 0;  // icon 1..11; 0 = not on the field
    qint16 GridRow = 0;  // the player's row in the grid, 1..n
    QString PlayerName;  // the name cell's text when the window opened
    qint16 XPos = 0;     // top-left of the icon on the field, twips
    qint16 YPos = 0;
};

// One listed player, in grid order.
struct LineupPlayer {
    qint16 PlayerNo = 0;
    QString DisplayName;  // Makename, without the captain mark
    bool Captain = false;
    qint16 PlayedBefore = 0;     // periods on the field in earlier games of the block
    qint16 AvailableBefore = 0;  // periods available in earlier games of the block
};

// The icon top-left that a drop at (x, y) in the field snaps to: the icon's
// centre on the nearest lattice point, halves to even.
struct LineupSpot {
    qint16 XPos = 0;
    qint16 YPos = 0;
};
LineupSpot SnapDrop(double x, double y);
// A marker's position in its thumbnail from the icon's on the field.
qint16 MarkerPos(qint16 fieldPos);

class LineupModel {
public:
    // Why a press on a player's name starts no drag.
    enum class PressCheck { Drag, NoPeriod, NotAvailable, AlreadySelected };
    // What a drop from the grid did.
    enum class DropResult { Placed, Moved, NoFreeIcon };

    // Reads the line-up of `game` (its team's settings included). Returns
    // false and the coach's message in *refusal, title in *refusalTitle,
    // when the window cannot show the game; nothing is written then. Stored
    // data that cannot be shown is left out and described in problems().
    // Throws CvError when the database fails.
    bool load(const OpenedFor& game, QString* refusalTitle, QString* refusal);

    // Writes the placements and each listed player's periods played and
    // availability, all or nothing; the model is clean afterwards. Only the
    // placement rows the model read are replaced: rows left out while
    // loading stay as they are. Throws.
    void save();
    // Removes the game's placements and statistics rows, all or nothing;
    // the model is left as it is. Throws.
    void deleteSetup();

    const OpenedFor& openedFor() const { return for_; }
    qint16 periods() const { return for_.Team.Periods; }
    qint16 fieldPlayers() const { return for_.Team.NumberOfPlayers; }
    qint16 opponentNo() const { return opponent_; }
    // Texts of what was left out while loading, one line each.
    const QStringList& problems() const { return problems_; }

    const std::vector<LineupPlayer>& players() const { return players_; }
    // Grid row (1..n) of a player, 0 when not listed.
    int rowOf(qint16 playerNo) const;
    const LineupPlayer* player(qint16 playerNo) const;
    // The name cell: "*" for a captain, then the display name.
    QString nameCell(qint16 playerNo) const;

    const LineupPlacement& placement(int period, qint16 playerNo) const;
    bool isPlaced(int period, qint16 playerNo) const {
        return placement(period, playerNo).PlaceNo > 0;
    }
    // The player standing on icon `place` in `period`, 0 when it is free.
    qint16 playerAt(int period, int place) const;
    bool available(int period, qint16 playerNo) const;
    // The QtrAvailableList of the player: "1;1;0;1".
    QString availabilityText(qint16 playerNo) const;

    // Grid figures
    int periodsPlaced(qint16 playerNo) const;  // QP as a number
    QString qpText(qint16 playerNo) const;     // "-" when available in no period
    QString ptText(qint16 playerNo) const;     // "63%": halves up
    int total(int period) const;               // players placed in the period

    // The period shown on the field, 0 before one is chosen.
    int currentPeriod() const { return current_; }
    void showPeriod(int period);

    // Highlight: the framed player (0 none) and whether his field frame shows.
    qint16 framedPlayer() const { return framed_; }
    bool fieldFrameShown() const { return fieldFrame_; }
    // Frames the player standing on icon `place` of the period shown.
    void frameIcon(int place);
    void hideFieldFrame() { fieldFrame_ = false; }

    bool dirty() const { return dirty_; }
    void setDirty(bool d) { dirty_ = d; }

    // Placing
    PressCheck checkPress(qint16 playerNo) const;
    // Drops the player, dragged from the grid, on the field of the period
    // shown at (x, y) twips. Marks the model edited, also when no icon is free.
    DropResult dropFromGrid(qint16 playerNo, double x, double y);
    // Moves the icon `place` of the period shown to the spot of (x, y).
    void moveIcon(int place, double x, double y);
    // Takes the player off the period.
    void removePlayer(int period, qint16 playerNo);
    // Replaces the period shown by the line-up of `source`; returns how many
    // players found no free icon.
    int copyPeriod(int source);

    // Availability and captain: written to the player's statistics row at
    // once. `periods` are grid columns; those beyond the team's periods are
    // skipped. NOT available takes the player off those periods. Throws.
    void setAvailable(qint16 playerNo, const QList<int>& periods, bool available);
    void toggleCaptain(qint16 playerNo);
    // "4-2-3": the periods played in each of his games of the team, by game number.
    QString playTimeHistory(qint16 playerNo) const;

private:
    LineupPlacement& at(int period, qint16 playerNo);
    int freeIcon(int period) const;
    void readPlayers();
    void readEarlierGames();
    void readPlacements();

    OpenedFor for_;
    qint16 opponent_ = 0;
    std::vector<LineupPlayer> players_;
    // [period 1..4][PlayerNo]; index 0 unused in both.
    std::array<std::vector<LineupPlacement>, lineup::Periods + 1> place_;
    // [period 1..Periods][PlayerNo]: 1 available, 0 not.
    std::vector<std::vector<qint16>> avail_;
    QStringList problems_;
    // The rowids of the GameSetup rows the model holds: the rows a save
    // replaces. Rows left out while loading stay stored as they are.
    QList<qint64> setupRows_;
    int current_ = 0;
    qint16 framed_ = 0;
    bool fieldFrame_ = false;
    bool dirty_ = false;
};

}  // namespace corvane
