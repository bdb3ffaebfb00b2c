// The line-up of one game: load, the placing rules, availability, save.
#include "game/lineupmodel.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

#include "foundation/database/dataaccess.h"
#include "foundation/database/storedrows.h"
#include "foundation/errors.h"
#include "game/statfields.h"
#include "players/namerules.h"

namespace corvane {

namespace {

// An availability list read leniently: one flag per entry (1 available, any
// other number not), `bad` set for an entry that is not a number.
struct AvailEntries {
    // Entry 0 belongs to period 1; each entry is 0 or 1, so their sum is a count.
    QList<qint16> flags;
    bool bad = false;
};

// An empty text gives no flags and is not bad by itself. "1;x;0" gives 1, 0, 0 with bad set; a
// trailing semicolon adds an empty entry, which is bad as well. The number of flags is whatever
// the text holds, so the caller compares it with the team's periods.
AvailEntries parseAvail(const QString& text) {
    AvailEntries out;
    if (text.isEmpty()) return out;
    for (const QStringView entry : QStringView(text).split(QLatin1Char(';'))) {
        bool ok = false;
        const double v = entry.trimmed().toDouble(&ok);
        if (!ok) out.bad = true;
        out.flags << qint16(ok && v == 1 ? 1 : 0);
    }
    return out;
}

qint16 countAvail(const AvailEntries& a) {
    qint16 n = 0;
    for (qint16 f : a.flags) n += f;
    return n;
}

// Whole percent with halves going up, as the line-up grid shows it.
int percentHalfUp(int part, int whole) {
    // 5 of 8 is 62.5, plus 0.5 and floored gives 63. The whole must not be 0; ptText tests that
    // before it calls.
    return int(std::floor(double(part) * 100.0 / double(whole) + 0.5));
}

}  // namespace

// The drop point is taken as the icon's centre, the result is its top-left corner. A drop at
// (1000, 1000) lies 1.75 columns and 2.41 rows in, so it goes to column 2, row 2: 2 * 572 - 270 =
// 874 and 2 * 415 - 270 = 560. Halves to even relies on the default rounding mode of nearbyint:
// 1.5 columns goes to 2, and so does 2.5.
LineupSpot SnapDrop(double x, double y) {
    // Single precision, as the drop point arrives; halves to even.
    const float a = std::nearbyint(float(x) / float(lineup::SpotX));
    const float b = std::nearbyint(float(y) / float(lineup::SpotY));
    return {ToInt16(a * lineup::SpotX - lineup::SpotOffset),
            ToInt16(b * lineup::SpotY - lineup::SpotOffset)};
}

qint16 MarkerPos(qint16 fieldPos) {
    return ToInt16(fieldPos / lineup::ThumbScale);
}

// ---- Loading ---------------------------------------------------------------

bool LineupModel::load(const OpenedFor& game, QString* refusalTitle, QString* refusal) {
    // The previous game's players, problems and row ids go before the first check, so a refused
    // load does not leave them behind. The model is bound to the new game even when the load is
    // refused.
    for_ = game;
    problems_.clear();
    setupRows_.clear();
    players_.clear();
    current_ = 0;
    framed_ = 0;
    fieldFrame_ = false;
    dirty_ = false;

    // Both output pointers may be null. It returns false, so that each check can refuse in a
    // single return.
    auto refuse = [&](const QString& title, const QString& text) {
        if (refusalTitle) *refusalTitle = title;
        if (refusal) *refusal = text;
        return false;
    };
    // Multiples of 100 are turned down like 0 and below: 1200 is refused, 1201 goes on.
    if (game.GameNo <= 0 || game.GameNo % 100 == 0)
        return refuse(QStringLiteral("No Game Chosen"),
                      QStringLiteral("Select the game that you want to setup."));
    // The upper limit also keeps every period number of the team a valid index into place_, which
    // has a fixed number of periods.
    const qint16 n = game.Team.Periods;
    if (n < 1 || n > lineup::Periods)
        return refuse(QStringLiteral("Game Lineup"),
                      QStringLiteral("This team plays %1 periods a game. The line-up window "
                                     "shows 1 to %2 periods; change the number of periods "
                                     "in Team Information first.")
                          .arg(n)
                          .arg(lineup::Periods));
    const qint16 onField = game.Team.NumberOfPlayers;
    if (onField < 1 || onField > lineup::Icons)
        return refuse(QStringLiteral("Game Lineup"),
                      QStringLiteral("This team has %1 players on the field. The line-up "
                                     "window places 1 to %2; change the number of players "
                                     "in Team Information first.")
                          .arg(onField)
                          .arg(lineup::Icons));

    // This has to run before the other two reads: it fills players_ and sizes place_ and avail_,
    // which they look up and write into by player number.
    readPlayers();
    if (players_.empty())
        return refuse(QStringLiteral("No Players"),
                      QStringLiteral("There are no players to line up."));

    // The game's opponent as the schedule holds it now.
    const QVariant opp =
        GetDBValue(QStringLiteral("Schedule"), {{"TeamNo", game.TeamNo}, {"GameNo", game.GameNo}},
                   QStringLiteral("OpponentNo"));
    // With no opponent in the schedule the one handed in with the game stands. save() writes this
    // number into the statistics rows.
    opponent_ = opp.isNull() ? game.OpponentNo : NullToInt(opp);

    readEarlierGames();
    readPlacements();
    return true;
}

// Builds the list in grid order, then the tables indexed by player number, then the captain marks.
// PlayerNo closes the sort, so players of the same name keep a fixed order.
void LineupModel::readPlayers() {
    const bool byFirst = App.NameDisplayOption == 2;
    const QString order = byFirst
                              ? NameOrder("PlayerFirstName") + ", " + NameOrder("PlayerLastName")
                              : NameOrder("PlayerLastName") + ", " + NameOrder("PlayerFirstName");
    QSqlQuery q = Exec(QStringLiteral("SELECT PlayerNo, Nickname, PlayerLastName, PlayerFirstName "
                                      "FROM Player WHERE TeamNo = ? ORDER BY ") +
                           order + QStringLiteral(", PlayerNo"),
                       {for_.TeamNo});
    qint16 highest = 0;
    StoredRows leftOut;
    while (q.next()) {
        LineupPlayer p;
        p.DisplayName = Makename(q.value(1), q.value(2).toString(), q.value(3).toString());
        const std::optional<qint16> no = StoredInt16(q.value(0));
        if (!no || *no <= 0) {
            // 0 and below mark no player; anything but a whole number is a bad row.
            if (!no)
                leftOut.leaveOut(QStringLiteral("Player"), QStringLiteral("PlayerNo"), q.value(0),
                                 p.DisplayName);
            continue;
        }
        p.PlayerNo = *no;
        highest = std::max(highest, p.PlayerNo);
        players_.push_back(p);
    }
    problems_ << leftOut.leftOut();
    // The tables are indexed by PlayerNo directly: players 3, 7 and 12 give 13 slots each, with
    // the slots of unlisted numbers unused. Assigning also wipes what an earlier load left there.
    for (auto& v : place_) v.assign(size_t(highest) + 1, LineupPlacement());
    // Available is the default: a player without a statistics row for this game counts as
    // available in every period. readEarlierGames overwrites the periods of those who have one.
    avail_.assign(size_t(for_.Team.Periods) + 1, std::vector<qint16>(size_t(highest) + 1, 1));

    // Captain marks
    if (for_.Team.TrackCaptain == 1) {
        const QString list = GetDBValue(QStringLiteral("Teams"), {{"TeamNo", for_.TeamNo}},
                                        QStringLiteral("SeasonCaptains"))
                                 .toString();
        // The semicolons around both list and number make the match exact: in ";12;3;" the search
        // for ";3;" succeeds, while ";2;" is not found inside 12.
        const QString wrapped = ";" + list + ";";
        for (auto& p : players_)
            p.Captain = wrapped.contains(";" + QString::number(p.PlayerNo) + ";");
    } else if (for_.Team.TrackCaptain == 0) {
        QSqlQuery c = Exec(QStringLiteral("SELECT PlayerNo, Captain FROM GameStat WHERE TeamNo = ? "
                                          "AND GameNo = ? ORDER BY rowid"),
                           {for_.TeamNo, for_.GameNo});
        // When a player has several rows for the game, the one with the lowest rowid decides.
        QSet<qint16> seen;
        while (c.next()) {
            const std::optional<qint16> stored = StoredInt16(c.value(0), 1);
            if (!stored) continue;  // no listed player's row
            const qint16 no = *stored;
            if (seen.contains(no)) continue;
            seen.insert(no);
            for (auto& p : players_)
                if (p.PlayerNo == no) p.Captain = c.value(1).toInt() != 0;
        }
    }

    // This comes after the captain marks because nameCell puts the asterisk into the stored name.
    // PlayerName is a snapshot: toggleCaptain changes the mark but not this text.
    for (size_t i = 0; i < players_.size(); ++i) {
        const auto& p = players_[i];
        for (int q = 1; q <= lineup::Periods; ++q) {
            LineupPlacement& r = place_[q][p.PlayerNo];
            r.GridRow = qint16(i + 1);
            r.PlayerName = nameCell(p.PlayerNo);
        }
    }
}

// One pass over the block's statistics rows serves two ends. Rows of lower game numbers add to
// each player's played and available totals, and the row of this game sets his availability. Rows
// of later games match neither branch and change nothing.
void LineupModel::readEarlierGames() {
    // Tournament 2 reads the games from 2000 to 3000. The wide type keeps the product from being
    // computed in a narrower one.
    const qint64 t = for_.TournamentNo;
    QSqlQuery q =
        Exec(QStringLiteral("SELECT PlayerNo, GameNo, QtrPlayed, QtrAvailable FROM GameStat "
                            "WHERE TeamNo = ? AND GameNo BETWEEN ? AND ? ORDER BY rowid"),
             {for_.TeamNo, t * 1000, (t + 1) * 1000});
    // Maps a player number to his position in players_, which saves a search through the list for
    // each row.
    QHash<qint16, int> index;
    for (size_t i = 0; i < players_.size(); ++i) index.insert(players_[i].PlayerNo, int(i));
    QSet<qint16> found;
    bool badEarlier = false;
    while (q.next()) {
        const std::optional<qint16> stored = StoredInt16(q.value(0), 1);
        if (!stored) continue;  // no listed player's row
        const qint16 no = *stored;
        const auto it = index.find(no);
        if (it == index.end()) continue;  // a player no longer on the team
        LineupPlayer& p = players_[size_t(*it)];
        const qint64 g = q.value(1).toLongLong();
        const AvailEntries a = parseAvail(q.value(3).toString());
        if (g < for_.GameNo) {
            // A row with 3 periods played and the list "1;1;0;1" adds 3 to both totals.
            game::AddTo(p.PlayedBefore, NullToInt(q.value(2)));
            game::AddTo(p.AvailableBefore, countAvail(a));
            badEarlier = badEarlier || a.bad;
        } else if (g == for_.GameNo && !found.contains(no)) {
            // Only the first row of this game counts, by rowid; a second one for the same player
            // is passed over.
            found.insert(no);
            const int n = for_.Team.Periods;
            // The loop runs over the team's periods, not over the stored entries. With four
            // periods "1;1" gives 1, 1, 0, 0, and entries beyond the fourth are ignored; both
            // cases are reported below.
            for (int k = 1; k <= n; ++k)
                avail_[size_t(k)][size_t(no)] = k <= a.flags.size() ? a.flags[k - 1] : 0;
            if (a.bad || a.flags.size() != n) {
                problems_ << QStringLiteral(
                                 "%1: the availability stored for this game (\"%2\") does not "
                                 "list %3 periods; the periods it does not give are marked "
                                 "not available.")
                                 .arg(p.DisplayName, q.value(3).toString())
                                 .arg(n);
            }
        }
    }
    if (badEarlier)
        problems_ << QStringLiteral(
            "Some earlier games hold availability entries that are not numbers; they count as "
            "not available in the play-time share.");
}

// Rows come by period, place and rowid, and the first valid claim wins. If two rows name the same
// place, the lower rowid keeps it; if one player has places 3 and 5 in a period, he keeps 3.
void LineupModel::readPlacements() {
    QSqlQuery q = Exec(QStringLiteral("SELECT PlayerNo, QtrNo, PlaceNo, XPos, YPos, rowid FROM "
                                      "GameSetup WHERE TeamNo = ? AND GameNo = ? "
                                      "ORDER BY QtrNo, PlaceNo, rowid"),
                       {for_.TeamNo, for_.GameNo});
    int unknown = 0;
    while (q.next()) {
        const std::optional<qint16> no = StoredInt16(q.value(0), 1);
        const LineupPlayer* p = no ? player(*no) : nullptr;
        if (!p) {
            ++unknown;
            continue;
        }
        // A place is read only from whole numbers in range; any other row,
        // or a second one claiming a place already taken, is left out and
        // stays stored.
        const std::optional<int> period = StoredWholeNumber(q.value(1), 1, lineup::Periods);
        const std::optional<int> placeNo = StoredWholeNumber(q.value(2), 1, lineup::Icons);
        const std::optional<qint16> x = StoredInt16(q.value(3));
        const std::optional<qint16> y = StoredInt16(q.value(4));
        // The order of the tests matters: period and place are dereferenced only once all four
        // values are known to be there.
        if (!period || !placeNo || !x || !y || playerAt(*period, *placeNo) != 0 ||
            isPlaced(*period, p->PlayerNo)) {
            problems_ << QStringLiteral(
                             "%1: a stored place (period %2, place %3) is not one the "
                             "field has; it was left out and is kept as stored.")
                             .arg(p->DisplayName, StoredValueText(q.value(1)),
                                  StoredValueText(q.value(2)));
            continue;
        }
        LineupPlacement& r = at(*period, p->PlayerNo);
        r.PlaceNo = qint16(*placeNo);
        r.XPos = *x;
        r.YPos = *y;
        // Only rows that were taken in are noted here. save() deletes exactly these, which is what
        // keeps the skipped ones stored.
        setupRows_ << q.value(5).toLongLong();
    }
    if (unknown > 0)
        problems_ << QStringLiteral(
                         "%1 stored place(s) belong to players who are no longer on "
                         "the team; they are kept but not shown.")
                         .arg(unknown);
}

// ---- Reading the model -----------------------------------------------------

int LineupModel::rowOf(qint16 playerNo) const {
    for (size_t i = 0; i < players_.size(); ++i)
        if (players_[i].PlayerNo == playerNo) return int(i + 1);
    return 0;
}

// The pointer leads into players_ and is good only until the next load; null means the player is
// not listed.
const LineupPlayer* LineupModel::player(qint16 playerNo) const {
    for (const auto& p : players_)
        if (p.PlayerNo == playerNo) return &p;
    return nullptr;
}

QString LineupModel::nameCell(qint16 playerNo) const {
    const LineupPlayer* p = player(playerNo);
    if (!p) return QString();
    return (p->Captain ? QStringLiteral("*") : QString()) + p->DisplayName;
}

// Reading never fails: anything out of range gets a shared empty placement with place 0, so
// isPlaced answers false. Writers go through at(), which raises instead, because a write into a
// shared placement would show up for every other such lookup.
const LineupPlacement& LineupModel::placement(int period, qint16 playerNo) const {
    static const LineupPlacement none;
    if (period < 1 || period > lineup::Periods || playerNo < 0 ||
        size_t(playerNo) >= place_[size_t(period)].size())
        return none;
    return place_[size_t(period)][size_t(playerNo)];
}

// The writing access. Number 0 is refused here although its slot exists, since no player has it.
LineupPlacement& LineupModel::at(int period, qint16 playerNo) {
    if (period < 1 || period > lineup::Periods || playerNo <= 0 ||
        size_t(playerNo) >= place_[size_t(period)].size())
        CV_RAISE(Err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return place_[size_t(period)][size_t(playerNo)];
}

// Places below 1 must be turned away first: PlaceNo 0 means not on the field, and searching for it
// would return the first player who is not placed.
qint16 LineupModel::playerAt(int period, int place) const {
    if (period < 1 || period > lineup::Periods || place < 1) return 0;
    for (const auto& p : players_)
        if (place_[size_t(period)][size_t(p.PlayerNo)].PlaceNo == place) return p.PlayerNo;
    return 0;
}

// The limit is the team's own number of periods, for which avail_ is sized, and not the four that
// place_ holds. Beyond it nobody is available.
bool LineupModel::available(int period, qint16 playerNo) const {
    if (period < 1 || period > for_.Team.Periods || playerNo <= 0 ||
        size_t(playerNo) >= avail_[size_t(period)].size())
        return false;
    return avail_[size_t(period)][size_t(playerNo)] == 1;
}

// This is the form parseAvail reads back, with one entry for each period the team plays, so a
// two-period team gets "1;0".
QString LineupModel::availabilityText(qint16 playerNo) const {
    QStringList parts;
    for (int k = 1; k <= for_.Team.Periods; ++k)
        parts << QString::number(available(k, playerNo) ? 1 : 0);
    return parts.join(QLatin1Char(';'));
}

// Counts all four periods that place_ holds, including a stored place in a period beyond those the
// team plays now.
int LineupModel::periodsPlaced(qint16 playerNo) const {
    int n = 0;
    for (int q = 1; q <= lineup::Periods; ++q) n += isPlaced(q, playerNo) ? 1 : 0;
    return n;
}

// One available period is enough for a number: a player who is available but not placed shows 0,
// not a dash.
QString LineupModel::qpText(qint16 playerNo) const {
    for (int k = 1; k <= for_.Team.Periods; ++k)
        if (available(k, playerNo)) return QString::number(periodsPlaced(playerNo));
    return QStringLiteral("-");
}

// Share of periods on the field among those available, earlier games of the block and this one
// together. With 3 of 4 before and 2 of 4 now it is 5 of 8, shown as 63%.
QString LineupModel::ptText(qint16 playerNo) const {
    const LineupPlayer* p = player(playerNo);
    if (!p) return QString();
    int availNow = 0;
    for (int k = 1; k <= for_.Team.Periods; ++k) availNow += available(k, playerNo) ? 1 : 0;
    const int on = p->PlayedBefore + periodsPlaced(playerNo);
    const int all = p->AvailableBefore + availNow;
    // No available period at all would mean a division by zero.
    if (all < 1) return QStringLiteral("0%");
    return QString::number(percentHalfUp(on, all)) + QLatin1Char('%');
}

int LineupModel::total(int period) const {
    int n = 0;
    for (const auto& p : players_) n += isPlaced(period, p.PlayerNo) ? 1 : 0;
    return n;
}

// ---- Placing ---------------------------------------------------------------

void LineupModel::showPeriod(int period) {
    // An invalid number leaves the shown period as it is, so once a period has been chosen this
    // method cannot return to 0.
    if (period < 1 || period > lineup::Periods) return;
    current_ = period;
    fieldFrame_ = false;  // the field is cleared; the thumbnails keep their frames
}

// The frame is kept by player, not by place. A free or invalid place leaves the previous frame
// standing.
void LineupModel::frameIcon(int place) {
    if (place <= 0) return;
    const qint16 who = playerAt(current_, place);
    if (who == 0) return;
    framed_ = who;
    fieldFrame_ = true;
}

// Only answers and changes nothing. The test for a shown period comes first, because available()
// is false for period 0 and the coach would be told that the player is not available.
LineupModel::PressCheck LineupModel::checkPress(qint16 playerNo) const {
    if (current_ == 0) return PressCheck::NoPeriod;
    if (!available(current_, playerNo)) return PressCheck::NotAvailable;
    if (isPlaced(current_, playerNo)) return PressCheck::AlreadySelected;
    return PressCheck::Drag;
}

// Returns the lowest free number, up to the players the team fields: with 1, 2 and 4 taken it is
// 3. 0 means that the side is full.
int LineupModel::freeIcon(int period) const {
    for (int i = 1; i <= for_.Team.NumberOfPlayers; ++i)
        if (playerAt(period, i) == 0) return i;
    return 0;
}

// Places a new player or moves one who already stands there. Availability is not looked at here;
// checkPress is the method that tests it.
LineupModel::DropResult LineupModel::dropFromGrid(qint16 playerNo, double x, double y) {
    dirty_ = true;
    if (current_ == 0 || !player(playerNo)) CV_RAISE(Err::OperationFailed, "No period is shown.");
    LineupPlacement& r = at(current_, playerNo);
    if (r.PlaceNo > 0) {  // already there: the drop moves him
        // The move keeps the player's icon number, so it needs no free icon.
        moveIcon(r.PlaceNo, x, y);
        return DropResult::Moved;
    }
    const int icon = freeIcon(current_);
    // Left before anything is written to the placement, so a refused player stays off the field.
    if (icon == 0) return DropResult::NoFreeIcon;
    const LineupSpot s = SnapDrop(x, y);
    r.PlaceNo = qint16(icon);
    r.XPos = s.XPos;
    r.YPos = s.YPos;
    frameIcon(icon);
    return DropResult::Placed;
}

// Only the position changes, place and player stay. A free place moves nothing, though the model
// is marked edited all the same.
void LineupModel::moveIcon(int place, double x, double y) {
    dirty_ = true;
    const qint16 who = playerAt(current_, place);
    if (who == 0) return;
    LineupPlacement& r = at(current_, who);
    const LineupSpot s = SnapDrop(x, y);
    r.XPos = s.XPos;
    r.YPos = s.YPos;
    frameIcon(place);
}

// Grid row and name stay in the placement; only place and position are cleared. A player who was
// not placed leaves the model unmarked, and a number outside the tables raises.
void LineupModel::removePlayer(int period, qint16 playerNo) {
    LineupPlacement& r = at(period, playerNo);
    if (r.PlaceNo == 0) return;
    r.PlaceNo = 0;
    r.XPos = 0;
    r.YPos = 0;
    // The field frame goes off for any removal from the period shown, whether or not the removed
    // player was the framed one.
    if (period == current_) fieldFrame_ = false;
    dirty_ = true;
}

// Rebuilds the shown period by dropping the source's players one after another as if from the
// grid. Since freeIcon hands out the lowest number, icons are renumbered without gaps: places 2, 5
// and 9 of the source become 1, 2 and 3. The frame ends on the last player placed.
int LineupModel::copyPeriod(int source) {
    if (current_ == 0) CV_RAISE(Err::OperationFailed, "No period is shown.");
    // Copying a period onto itself must stop here, before the clearing below empties it.
    if (source < 1 || source > lineup::Periods || source == current_) return 0;
    // The source as its thumbnail shows it, in place order.
    struct Marker {
        qint16 player;
        qint16 left;
        qint16 top;
    };
    QList<Marker> markers;
    for (int i = 1; i <= lineup::Icons; ++i) {
        const qint16 who = playerAt(source, i);
        if (who == 0) continue;
        const LineupPlacement& r = placement(source, who);
        markers << Marker{who, MarkerPos(r.XPos), MarkerPos(r.YPos)};
    }
    // The period is emptied first, so that every icon is free again and no drop turns into a move.
    for (const auto& p : players_)
        if (isPlaced(current_, p.PlayerNo)) removePlayer(current_, p.PlayerNo);
    int refused = 0;
    for (const Marker& m : markers) {
        // These are icon corners, while SnapDrop expects a centre. Across, the corner lies 270 of
        // 572 twips before its column, less than half, and still rounds to it. Down, 270 of 415
        // would round to the row above; the nudge leaves 170. Row 2 has its corner at 560, its
        // marker at 284, which gives 559 + 100 = 659, or 1.59 rows, and so row 2 again.
        const double x = m.left * lineup::ThumbScale;
        const double y = m.top * lineup::ThumbScale + lineup::CopyNudgeY;
        if (dropFromGrid(m.player, x, y) == DropResult::NoFreeIcon) ++refused;
    }
    dirty_ = true;
    return refused;
}

// ---- Availability and captain ------------------------------------------------

void LineupModel::setAvailable(qint16 playerNo, const QList<int>& periods, bool isAvailable) {
    // An unlisted player is ignored: nothing is marked and nothing is written.
    if (!player(playerNo)) return;
    for (int k : periods) {
        if (k < 1 || k > for_.Team.Periods) continue;
        avail_[size_t(k)][size_t(playerNo)] = isAvailable ? 1 : 0;
        // The place is taken away in the model only and reaches the database with the next save,
        // while the availability is written below at once. That is why the model is marked edited.
        if (!isAvailable && isPlaced(k, playerNo)) removePlayer(k, playerNo);
    }
    dirty_ = true;
    // The whole list is written, not just the changed periods: marking period 2 not available
    // turns "1;1;1;1" into "1;0;1;1".
    PutDBData(QStringLiteral("GameStat"),
              {{"TeamNo", for_.TeamNo}, {"GameNo", for_.GameNo}, {"PlayerNo", playerNo}},
              QStringLiteral("QtrAvailable"), availabilityText(playerNo));
}

// The mark goes to the database straight away, so the model is not marked edited for it.
void LineupModel::toggleCaptain(qint16 playerNo) {
    for (auto& p : players_) {
        if (p.PlayerNo != playerNo) continue;
        p.Captain = !p.Captain;
        PutDBData(QStringLiteral("GameStat"),
                  {{"TeamNo", for_.TeamNo}, {"GameNo", for_.GameNo}, {"PlayerNo", playerNo}},
                  QStringLiteral("Captain"), p.Captain);
        return;
    }
}

// Covers all the team's games, not just the block. A game without a stored number leaves an empty
// part, as in "4--3".
QString LineupModel::playTimeHistory(qint16 playerNo) const {
    QSqlQuery q = Exec(QStringLiteral("SELECT QtrPlayed FROM GameStat WHERE TeamNo = ? AND "
                                      "PlayerNo = ? ORDER BY GameNo ASC, rowid"),
                       {for_.TeamNo, playerNo});
    QStringList parts;
    while (q.next()) parts << (q.value(0).isNull() ? QString() : q.value(0).toString());
    return parts.join(QLatin1Char('-'));
}

// ---- Save and delete ---------------------------------------------------------

void LineupModel::save() {
    Transaction tx;
    // Only the rows the model read are replaced: rows of players who have
    // left the team, and rows left out while loading, stay as they were.
    DeleteTakenRows(QStringLiteral("GameSetup"), setupRows_);
    // Collected apart from setupRows_, which must go on naming the old rows until the commit has
    // succeeded.
    QList<qint64> written;
    for (int q = 1; q <= lineup::Periods; ++q) {
        for (const auto& p : players_) {
            const LineupPlacement& r = placement(q, p.PlayerNo);
            if (r.PlaceNo <= 0) continue;
            QSqlQuery& ins = ExecCached(
                QStringLiteral("INSERT INTO GameSetup (TeamNo, GameNo, PlayerNo, QtrNo, PlaceNo, "
                               "XPos, YPos) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {for_.TeamNo, for_.GameNo, p.PlayerNo, q, r.PlaceNo, r.XPos, r.YPos});
            // Read before the next pass runs the same statement again.
            written << ins.lastInsertId().toLongLong();
        }
    }
    // Every listed player gets his row, also one who is placed in no period; he is stored with 0
    // periods played.
    for (const auto& p : players_) {
        const int played = periodsPlaced(p.PlayerNo);
        const QString availText = availabilityText(p.PlayerNo);
        // The player's row of the game, whatever opponent it was stored
        // under; its opponent is brought up to date.
        QSqlQuery& u =
            ExecCached(QStringLiteral("UPDATE GameStat SET Opponent = ?, QtrPlayed = ?, "
                                      "QtrAvailable = ? WHERE TeamNo = ? AND GameNo = ? AND "
                                      "PlayerNo = ?"),
                       {opponent_, played, availText, for_.TeamNo, for_.GameNo, p.PlayerNo});
        // An existing row keeps its shots, goals, captain mark and other columns, as the update
        // names only three. Only a player without a row falls through to the insert, which starts
        // his counters at 0.
        if (u.numRowsAffected() > 0) continue;
        ExecCached(
            QStringLiteral("INSERT INTO GameStat (TeamNo, GameNo, PlayerNo, Opponent, Shots, "
                           "Goals, Blocks, Assists, ShotOnGoal, GoalsBlocked, OverShot, "
                           "GoalsScored, QtrPlayed, QtrAvailable, Captain) "
                           "VALUES (?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?, 0)"),
            {for_.TeamNo, for_.GameNo, p.PlayerNo, opponent_, played, availText});
    }
    tx.commit();
    // Both changes wait for the commit. If a statement throws, the model still names the rows it
    // read and stays marked edited, so the save can be tried again.
    setupRows_ = written;
    dirty_ = false;
}

// Goes by team and game alone, unlike save(): rows left out while loading and those of players no
// longer on the team are deleted as well.
void LineupModel::deleteSetup() {
    Transaction tx;
    Exec(QStringLiteral("DELETE FROM GameSetup WHERE TeamNo = ? AND GameNo = ?"),
         {for_.TeamNo, for_.GameNo});
    Exec(QStringLiteral("DELETE FROM GameStat WHERE TeamNo = ? AND GameNo = ?"),
         {for_.TeamNo, for_.GameNo});
    tx.commit();
}

}  // namespace corvane
