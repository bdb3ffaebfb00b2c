#pragma once
// A tournament's single-elimination bracket, in memory: the team slots and
// the game labels of the bracket window, named by their index (column * 100
// + slot number, slots counted from 1 at the top), how a winner moves on,
// what a bye is, which games are the own team's, and the stored rows.
//
// Shape, for N rounds: columns 0 to N; column c holds 2^(N-c) slots; slots
// 2k-1 and 2k of a column below N are one game, played in round c + 1 and
// named by the index of its upper slot; column N holds the winner's slot
// N * 100 + 1.
#include <QList>
#include <QMap>
#include <QString>

#include "schedule/opponentlist.h"  // OpponentUsMark

namespace corvane {

inline constexpr int MaxBracketRounds = 4;
// The index scheme names at most 99 slots per column: six rounds.
inline constexpr int MaxLayoutRounds = 6;

// BracketSlotIndex: the column and the slot number of an index.
inline int SlotColumn(int index) {
    return index / 100;
}
inline int SlotNumber(int index) {
    return index % 100;
}
inline int SlotIndex(int column, int slot) {
    return column * 100 + slot;
}
// Where a winner moves on to: slot (s + 1) \ 2 of the next column.
inline int AdvanceTarget(int index) {
    return SlotIndex(SlotColumn(index) + 1, (SlotNumber(index) + 1) / 2);
}
// The schedule game number of the own team's game `gameIndex` in tournament
// t: t * 1000 plus the round (column + 1).
inline int OwnGameNumber(int tournamentNo, int gameIndex) {
    return tournamentNo * 1000 + SlotColumn(gameIndex) + 1;
}
// A caption that stands for the own team (it begins with OpponentUsMark).
bool IsOwnTeamCaption(const QString& caption);

// One team slot (a Tlbl label): what it shows, the OpponentNo it holds as
// decimal text (empty for none, or for a typed name), and whether it is
// shown (the slots of a bye are hidden after a load or a save).
struct BracketSlot {
    QString Caption;
    QString Tag;
    bool Visible = true;
    bool operator==(const BracketSlot&) const = default;
};

// One game label (a Glbl label): its GameTimeTag ("date;time;field", empty
// when never set), its caption and whether it is shown. Played is the day
// the schedule plays the own team's game on, as a tag (empty when the
// schedule has no day for it): the label shows that day, the day the
// calendar, the tree and the printouts show, while Tag keeps what the
// bracket stores.
struct BracketGame {
    QString Tag;
    QString Caption = QStringLiteral("Game Time");
    bool Visible = true;
    QString Played;
    bool operator==(const BracketGame&) const = default;
};

// One row of the Tournament table, as the bracket maps it: Round is the
// game's index, Time its tag, Opp1/Opp1No the upper slot's caption and tag,
// Opp2/Opp2No the lower slot's.
struct TournamentRow {
    int Round = 0;
    QString Time;
    QString Opp1;
    QString Opp1No;
    QString Opp2;
    QString Opp2No;
    bool operator==(const TournamentRow&) const = default;
};

// A game of the own team that belongs in the schedule: the own team in one
// slot, an opponent number in the other, and no bye.
struct OwnBracketGame {
    int GameIndex = 0;
    int Round = 0;  // column + 1
    qint16 OpponentNo = 0;
    QString Tag;
    bool operator==(const OwnBracketGame&) const = default;
};

// What the opponent picker's choice did (see Bracket::Pick).
enum class PickOutcome {
    Filled,       // an upper slot: nothing more
    Bye,          // the same team in both slots: it moved on, game caption emptied
    AskGameTime,  // a lower slot against another team: ask the game's date
};

class Bracket {
public:
    // An empty bracket of that many rounds (0 gives the single slot 1; a
    // negative number or more than MaxLayoutRounds nothing at all).
    explicit Bracket(int rounds = 0);

    int Rounds() const { return rounds_; }
    // 2^(N-c) for a column 0 to N, else 0.
    int SlotCount(int column) const;
    int WinnerIndex() const;  // N * 100 + 1
    bool IsSlot(int index) const;
    bool IsGame(int index) const;
    // Every slot, column by column from the first round, top to bottom; the
    // winner's slot last.
    QList<int> SlotIndices() const;
    // Every game, in the order the save writes them: the first round top to
    // bottom, then the second, ... the final last (1, 3, ..., 101, ...).
    QList<int> GameIndices() const;

    // Raise CvError (subscript out of range) for an index that names no slot
    // or no game of this bracket.
    const BracketSlot& Slot(int index) const;
    const BracketGame& Game(int index) const;

    // --- Editing -------------------------------------------------------
    // Puts a team into a slot (caption and tag together).
    void SetTeam(int slot, const QString& caption, const QString& tag);
    // A name typed into an empty first-round slot: the caption only, the
    // tag stays. False (nothing changed) for any other slot.
    bool TypeName(int slot, const QString& name);
    // "Winner": copies the slot's caption and tag to AdvanceTarget(slot),
    // replacing what it held. False for the winner's slot (nothing moves).
    bool Advance(int slot);
    // "Clear field": empties the slot's caption and tag; nothing else.
    void ClearSlot(int slot);
    // "Clear Bracket": every slot empty and shown; game labels untouched.
    void Clear();
    // True when any slot, the winner's included, shows a caption.
    bool HoldsData() const;
    // Sets a game's tag; its caption becomes GameTagCaption of it (a tag
    // GameTagCaption cannot read is shown as it stands). The game's played
    // day is set aside: the coach gave it this time.
    void SetGameTag(int game, const QString& tag);
    // The day the schedule plays the game on, as a tag; the caption shows
    // it. An empty tag shows the game's own tag again.
    void SetPlayedTag(int game, const QString& tag);
    // The tag the game is shown by: its played day, else its own tag.
    QString ShownTag(int game) const;
    // The hover box's first step: an empty tag becomes ";;".
    void TouchGameTag(int game);
    // The opponent picker's "OK" for a first-round slot: the slot gets the
    // caption and opponentNo as its tag. On a lower slot holding the same
    // opponent as the upper one the game is a bye: the team moves on and
    // the game's caption is emptied (its tag stays).
    PickOutcome Pick(int slot, const QString& caption, qint16 opponentNo);
    // Shows or hides a slot or game label.
    void SetSlotVisible(int slot, bool visible);
    void SetGameVisible(int game, bool visible);

    // --- Reading -------------------------------------------------------
    // Both slots hold the same non-empty opponent number.
    bool IsBye(int game) const;
    // Either slot is the own team.
    bool IsOwnGame(int game) const;
    // The own team's games that go into the schedule, in save order. A bye
    // never does, nor a game against an empty slot or a typed name.
    QList<OwnBracketGame> OwnGames() const;
    // After a save: the two slots of every bye hidden (game labels stay).
    void HideByeSlots();

    // --- Stored rows ---------------------------------------------------
    // One row per game, in save order (the winner's slot is not stored).
    QList<TournamentRow> Rows() const;
    // Puts one stored row into its game and slots: tag (empty or missing
    // becomes ";;") and caption, both slots' captions and tags; a bye's
    // game label and slots hidden, otherwise all three shown. False, with
    // nothing changed, when the row's Round names no game of this bracket.
    bool ApplyRow(const TournamentRow& row);

    bool operator==(const Bracket&) const = default;

private:
    BracketSlot& slot(int index);
    BracketGame& game(int index);
    int rounds_ = 0;
    QMap<int, BracketSlot> slots_;
    QMap<int, BracketGame> games_;
};

}  // namespace corvane
