/*
 * Holds the bracket in two ordered maps, one of slots and one of games, where a game shares the
 * key of its upper slot. The constructor lays down every key, and the editing methods then change
 * values only. Slot, Game and their private writable twins raise for an unknown index, so callers
 * that must not raise test IsSlot or IsGame first. Byes and own games are worked out from tags and
 * captions at each call, while a game's caption is stored and has to be renewed with its tag.
 */
#include "schedule/tournament/bracket.h"

#include "foundation/errors.h"
#include "foundation/textvalues.h"
#include "schedule/gametag.h"

namespace corvane {

namespace {

[[noreturn]] void noSuch(const char* what, int index) {
    CV_RAISE(Err::SubscriptOutOfRange,
             QStringLiteral("The bracket has no %1 %2").arg(QLatin1String(what)).arg(index));
}

// The caption a game label shows for a tag; a tag GameTagCaption cannot read
// is shown as it stands rather than lost.
QString captionOf(const QString& tag) {
    // A readable empty tag is captioned as ";;", the blank form that TouchGameTag and ApplyRow
    // store.
    return IsReadableGameTag(tag) ? GameTagCaption(tag.isEmpty() ? QStringLiteral(";;") : tag)
                                  : tag;
}

}  // namespace

// Looks at the caption alone, so a typed name that begins with the mark counts as the own team
// too.
bool IsOwnTeamCaption(const QString& caption) {
    return caption.startsWith(OpponentUsMark);
}

Bracket::Bracket(int rounds) : rounds_(rounds) {
    // rounds_ keeps the refused number, which is why SlotCount checks the range again.
    if (rounds < 0 || rounds > MaxLayoutRounds) return;  // names nothing
    for (int c = 0; c <= rounds_; ++c)
        for (int s = 1; s <= SlotCount(c); ++s) {
            slots_.insert(SlotIndex(c, s), BracketSlot{});
            // Odd slots are upper slots. Two rounds give slots 1 to 4, 101, 102 and 201, and games
            // 1, 3 and 101.
            if (c < rounds_ && s % 2 == 1) games_.insert(SlotIndex(c, s), BracketGame{});
        }
}

int Bracket::SlotCount(int column) const {
    if (column < 0 || column > rounds_ || rounds_ > MaxLayoutRounds) return 0;
    // The checks above keep the shift between 0 and 6; with three rounds, column 1 has 1 << 2 = 4
    // slots.
    return 1 << (rounds_ - column);
}

int Bracket::WinnerIndex() const {
    return SlotIndex(rounds_, 1);
}

bool Bracket::IsSlot(int index) const {
    return slots_.contains(index);
}
bool Bracket::IsGame(int index) const {
    return games_.contains(index);
}

QList<int> Bracket::SlotIndices() const {
    // QMap returns its keys ascending, and the column weighs 100 in the index, so key order is
    // column order.
    return slots_.keys();
}
QList<int> Bracket::GameIndices() const {
    return games_.keys();
}

const BracketSlot& Bracket::Slot(int index) const {
    const auto it = slots_.constFind(index);
    if (it == slots_.constEnd()) noSuch("slot", index);
    return *it;
}

const BracketGame& Bracket::Game(int index) const {
    const auto it = games_.constFind(index);
    if (it == games_.constEnd()) noSuch("game", index);
    return *it;
}

BracketSlot& Bracket::slot(int index) {
    const auto it = slots_.find(index);
    if (it == slots_.end()) noSuch("slot", index);
    return *it;
}

BracketGame& Bracket::game(int index) {
    const auto it = games_.find(index);
    if (it == games_.end()) noSuch("game", index);
    return *it;
}

void Bracket::SetTeam(int index, const QString& caption, const QString& tag) {
    BracketSlot& s = slot(index);
    s.Caption = caption;
    s.Tag = tag;
}

bool Bracket::TypeName(int index, const QString& name) {
    // IsSlot comes before slot(), so an unknown index gives false instead of raising.
    if (index >= 100 || !IsSlot(index) || !slot(index).Caption.isEmpty()) return false;
    slot(index).Caption = name;
    return true;
}

bool Bracket::Advance(int index) {
    // Slot raises for an unknown index before the winner test can return false. The copy stays
    // valid if writing the target detaches the shared map.
    const BracketSlot from = Slot(index);
    if (index >= SlotIndex(rounds_, 0)) return false;  // the winner's slot stays
    // Both slots of a game lead to one target: 3 and 4 each give (s + 1) / 2 = 2, slot 102.
    SetTeam(AdvanceTarget(index), from.Caption, from.Tag);
    return true;
}

void Bracket::ClearSlot(int index) {
    SetTeam(index, QString(), QString());
}

void Bracket::Clear() {
    for (BracketSlot& s : slots_) s = BracketSlot{};
}

bool Bracket::HoldsData() const {
    for (const BracketSlot& s : slots_)
        if (!s.Caption.isEmpty()) return true;
    return false;
}

void Bracket::SetGameTag(int index, const QString& tag) {
    BracketGame& g = game(index);
    g.Tag = tag;
    // Without this, ShownTag would still return the old played day while the caption shows the new
    // tag.
    g.Played.clear();
    g.Caption = captionOf(tag);
}

void Bracket::SetPlayedTag(int index, const QString& tag) {
    BracketGame& g = game(index);
    g.Played = tag;
    // Played must be stored first, because ShownTag reads it back to choose between the two tags.
    g.Caption = captionOf(ShownTag(index));
}

QString Bracket::ShownTag(int index) const {
    const BracketGame& g = Game(index);
    return g.Played.isEmpty() ? g.Tag : g.Played;
}

void Bracket::TouchGameTag(int index) {
    BracketGame& g = game(index);
    if (g.Tag.isEmpty()) g.Tag = QStringLiteral(";;");
}

PickOutcome Bracket::Pick(int index, const QString& caption, qint16 opponentNo) {
    SetTeam(index, caption, QString::number(opponentNo));
    // A game is judged when its lower slot is filled; an upper slot returns here whatever the
    // lower one holds.
    if (SlotNumber(index) % 2 == 1) return PickOutcome::Filled;
    const int g = index - 1;
    if (!IsGame(g)) return PickOutcome::Filled;
    if (IsBye(g)) {
        // With "12" in slots 1 and 2, slot 101 receives the team.
        Advance(index);
        // A bye is no game: no day it was moved to, no label.
        game(g).Played.clear();
        game(g).Caption.clear();
        return PickOutcome::Bye;
    }
    return PickOutcome::AskGameTime;
}

void Bracket::SetSlotVisible(int index, bool visible) {
    slot(index).Visible = visible;
}
void Bracket::SetGameVisible(int index, bool visible) {
    game(index).Visible = visible;
}

bool Bracket::IsBye(int index) const {
    // Called only to raise when the index is no game; index 2 would otherwise compare slots 2 and
    // 3, which belong to different games.
    Game(index);
    const QString& upper = Slot(index).Tag;
    return !upper.isEmpty() && upper == Slot(index + 1).Tag;
}

bool Bracket::IsOwnGame(int index) const {
    Game(index);
    return IsOwnTeamCaption(Slot(index).Caption) || IsOwnTeamCaption(Slot(index + 1).Caption);
}

QList<OwnBracketGame> Bracket::OwnGames() const {
    QList<OwnBracketGame> out;
    for (auto it = games_.constBegin(); it != games_.constEnd(); ++it) {
        const int g = it.key();
        if (IsBye(g)) continue;  // no opponent that round: no game
        const BracketSlot& upper = Slot(g);
        const BracketSlot& lower = Slot(g + 1);
        QString opponent;
        if (IsOwnTeamCaption(upper.Caption) && !lower.Tag.isEmpty())
            opponent = lower.Tag;
        else if (IsOwnTeamCaption(lower.Caption) && !upper.Tag.isEmpty())
            opponent = upper.Tag;
        else
            continue;
        // Tags are free text from stored rows, so one that does not convert to a 16-bit number
        // drops the game from the list.
        const std::optional<qint16> no = TextToInt16(opponent);
        if (!no) continue;
        // Game 103 lies in column 1 and is reported as round 2. The tag is the bracket's own, not
        // the played day.
        out << OwnBracketGame{g, SlotColumn(g) + 1, *no, it->Tag};
    }
    return out;
}

void Bracket::HideByeSlots() {
    for (const int g : games_.keys())
        if (IsBye(g)) {
            slot(g).Visible = false;
            slot(g + 1).Visible = false;
        }
}

QList<TournamentRow> Bracket::Rows() const {
    QList<TournamentRow> rows;
    for (auto it = games_.constBegin(); it != games_.constEnd(); ++it) {
        const int g = it.key();
        const BracketSlot& upper = Slot(g);
        const BracketSlot& lower = Slot(g + 1);
        // Byes get a row as well. Played days and visibility are left out; ApplyRow derives
        // visibility again from the tags.
        rows << TournamentRow{g, it->Tag, upper.Caption, upper.Tag, lower.Caption, lower.Tag};
    }
    return rows;
}

bool Bracket::ApplyRow(const TournamentRow& row) {
    if (!IsGame(row.Round)) return false;
    const int g = row.Round;
    // This also drops the played day, so SetPlayedTag has to follow the loading of a row.
    SetGameTag(g, row.Time.isEmpty() ? QStringLiteral(";;") : row.Time);
    SetTeam(g, row.Opp1, row.Opp1No);
    SetTeam(g + 1, row.Opp2, row.Opp2No);
    // Both teams must be in place by now, since IsBye compares the tags just stored.
    const bool shown = !IsBye(g);
    game(g).Visible = shown;
    slot(g).Visible = shown;
    slot(g + 1).Visible = shown;
    return true;
}

}  // namespace corvane
