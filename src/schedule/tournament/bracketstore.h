#pragma once
// A tournament's bracket in the database: loading it from its Tournament
// rows and saving it back together with the own team's games in the
// schedule. Both work on the tournament they are handed (the bracket
// window's own), never on the main window's current selection.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "foundation/openedfor.h"
#include "schedule/tournament/bracket.h"
#include "schedule/tournament/tournamentgames.h"

namespace corvane {

// The stored rows of (teamNo, tournamentNo) in stored order; a Round that is
// no whole number from 1 to 99999 reads as -1 (no game). With `rowids`, each
// row's rowid, in the same order.
QList<TournamentRow> ReadTournamentRows(qint16 teamNo, qint16 tournamentNo,
                                        QList<qint64>* rowids = nullptr);

// Puts the stored rows of on's tournament into b, a bracket of
// on.TournamentRounds rounds. A row that cannot be read (its Round is no
// whole number or names no game of the bracket, a slot's name or opponent
// number cannot be read, or the number is no opponent of the team) is left
// out and listed, one line each; a row whose tag cannot be read is placed
// with its tag as it stands and listed. The other rows load all the same.
// Raises CvError only when the rows cannot be read at all.
// The own team's games are shown on the day the schedule plays them
// (ShowPlayedDays).
QStringList LoadBracket(Bracket& b, const OpenedFor& on);
// Shows each own-team game of b on the day its Schedule row plays it (a
// rescheduled game on its new day); a game the schedule has no day for, or
// that is no longer the own team's, shows its own tag.
void ShowPlayedDays(Bracket& b, const OpenedFor& on);
// FillTourney: LoadBracket, traced, with the listed rows told to the coach
// in one message titled "Bracket Not Fully Loaded".
void FillTourney(Bracket& b, const OpenedFor& on);

// What a save did besides writing the rows: the own team's games that got
// no schedule row because their date is not set (their game indices), and
// what the main window is to show of it.
struct BracketSaveResult {
    QList<int> GamesWithoutDate;
    // The coach kept the games the bracket would take out of the schedule
    // with their statistics: nothing was written.
    bool Cancelled = false;
    // The round nodes named again (CheckTourney), in round order.
    QList<RoundText> RoundTexts;
    // The block to score once saved: the tournament's games (GameNo its
    // number times 1000), so that those with statistics get their results;
    // none when nothing was saved.
    std::optional<OpenedFor> Block;
};

// Writes b as on's tournament, all or nothing in one transaction: the
// Tournament rows that LoadBracket places deleted (a row it leaves out stays
// stored, and no row is written over it while its game is as the layout
// left it) and one written per game (save order); the own team's games put
// into the schedule's block keeping every value the bracket did not change
// (a new game by AddToSchedule, a stored one by WriteOwnGame), a game
// without a date staying as the schedule has it. Then, once committed, the
// slots of every bye hidden and the round nodes that `held` says the tree
// holds named (CheckTourney, each handed to `name` as it is worked out; none
// without `held`), in RoundTexts.
// Refuses (CvError, nothing written) a tournament number below 1 or above
// 32, a bracket of no rounds (or more than 4), and a text longer than its
// column. A game of the schedule's block that the bracket no longer puts
// there goes, except one of a round whose stored row was left out; one that
// has statistics, a line-up or notes is named in a question ("Save
// Bracket"): Yes removes it with all it holds in the same transaction; No
// writes nothing (Cancelled). Scores nothing: the caller scores Block.
BracketSaveResult SaveBracket(Bracket& b, const OpenedFor& on, const HeldNodes& held = {},
                              const NameRound& name = {});
// What the window that saves shows of a save that wrote the bracket once its
// rounds are named: the block's score.
using BracketSaveShow = std::function<void(const BracketSaveResult&)>;
// SaveBtn_Click: SaveBracket, traced, and then, inside the same trace, `show`
// with what it saved; the own team's games without a date told after it in
// one message titled "Game Not Scheduled". True when saved (the window is
// then no longer edited); false when it failed, reported, with nothing
// written, or was cancelled.
bool SaveTourney(Bracket& b, const OpenedFor& on, const HeldNodes& held, const NameRound& name,
                 const BracketSaveShow& show);

}  // namespace corvane
