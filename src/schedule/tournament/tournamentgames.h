#pragma once
#include <QHash>
// The own team's bracket games in the schedule: tournament t's block of
// game numbers is t * 1000 to t * 1000 + 999, its round r game t * 1000 + r
// with Result 99. Each procedure works on the tournament it is handed and
// refuses (CvError) a tournament number below 1 or above 32, so the
// regular games (1 to 999) are never touched.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "foundation/openedfor.h"

namespace corvane {

inline constexpr int MaxTournamentNo = 32;

// Raises CvError unless 1 <= tournamentNo <= MaxTournamentNo.
void CheckTournamentNumber(int tournamentNo);
// The first and last game number of tournament t's block.
inline int TournamentBlockFirst(int t) {
    return t * 1000;
}
inline int TournamentBlockLast(int t) {
    return t * 1000 + 999;
}

// Removes the Schedule rows of on's tournament block (its games'
// statistics, line-ups and notes stay, to come back with the game).
void ClearSchedule(const OpenedFor& on);
// Writes the Schedule row of game lcGN (t * 1000 + round) against lcON from
// the tag: date, time "hh:mm AP", field, Result 99; a row that is there is
// rewritten. Runs CheckOppNo first for lcON >= 0. Raises CvError, writing
// nothing, when the tag has no date. Does not score the game (the save
// scores the block once it is committed).
void AddToSchedule(const OpenedFor& on, qint16 lcON, qint16 lcGN, const QString& tag);
// Gives the rows of game lcGN that have OpponentNo -1 the opponent lcON.
void CheckOppNo(const OpenedFor& on, qint16 lcON, qint16 lcGN);
// The text of a round node of the main window's tree: its key and text.
struct RoundText {
    QString Key;
    QString Text;
};
// Which node keys the main window's tree holds.
using HeldNodes = std::function<bool(const QString& key)>;
// Names one round node, as soon as its text is worked out.
using NameRound = std::function<void(const RoundText&)>;
// The names of the round nodes of on's tournament, in round order: the
// opponent of the own team's game of each round, or "Round" and the number.
// Only rounds whose node `held` says the tree holds are worked out (none
// without `held`: there is no tree to name). Each round is handed to `name`
// (when given) right after its text is worked out, inside the trace, so an
// error finds the rounds before it named. Traced; an error is reported and
// ends the list there, with the rounds before it.
QList<RoundText> CheckTourney(const OpenedFor& on, const HeldNodes& held, const NameRound& name);
// The text CheckTourney gives round `round`'s node.
QString RoundNodeText(const OpenedFor& on, int round);

// The own team's games of tournament t that hold anything: a Schedule,
// GameStat, GameSetup or GameNotes row, or a note file; by number.
QList<int> TournamentGamesHeld(qint16 teamNo, qint16 tournamentNo);
// The game numbers of the tournament's Schedule rows, by number.
QList<int> ScheduledTournamentGames(qint16 teamNo, qint16 tournamentNo);
// True when the game has statistics, a line-up or notes (a GameStat,
// GameSetup or GameNotes row, or a note file).
bool GameHoldsData(qint16 teamNo, int gameNo);
// A tournament game as a question names it: "Round 3 against Tigers"
// ("Round 3" when its opponent is not known).
QString TournamentGameText(qint16 teamNo, int gameNo);

// Removes games with all they hold: their Schedule, GameStat, GameSetup and
// GameNotes rows, inside the caller's transaction (deleteRows), and their
// note files, which are moved aside on construction (raising CvError, with
// every file put back, when one cannot be) and removed by done() once the
// transaction is committed; without done() they are put back.
class GameRemoval {
public:
    GameRemoval(qint16 teamNo, const QList<int>& games);
    ~GameRemoval();
    void deleteRows();
    void done();
    GameRemoval(const GameRemoval&) = delete;
    GameRemoval& operator=(const GameRemoval&) = delete;

private:
    qint16 teamNo_;
    QList<int> games_;
    QStringList aside_;
    bool done_ = false;
};

// The day, time and field the schedule plays each game of a tournament on
// (a rescheduled game on its new day), as a game tag, by game number; a game
// without a Schedule row or a day is not in it.
QHash<int, QString> PlayedGameTags(qint16 teamNo, qint16 tournamentNo);

// A game label's date dialog on an own-team game: moves the day the game is
// played to the new date and time ("02:05 PM") and sets its field, in that
// game's Schedule row at once: a rescheduled game's RescheduleDate and
// RescheduleTime (the day it was entered with stays), any other game's
// GameDate and GameTime. False, with nothing written, when the game has no
// row yet (it gets one at the save).
bool UpdateOwnGameTime(const OpenedFor& on, int gameIndex, const QDate& date, const QString& time,
                       const QString& field);
// Writes the own team's game of round `gameNo` for the bracket save without
// touching what the save did not change: a game that has no Schedule row
// gets one (AddToSchedule, with the entered result); an existing row gets
// only the opponent, date, time and field that differ from what the stored
// bracket gave it (`was`, the tag and opponent the bracket was loaded with;
// without it every one is written). An existing row's RescheduleDate,
// RescheduleTime and Result stay.
struct OwnGameWas {
    qint16 OpponentNo = 0;
    QString Tag;
};
void WriteOwnGame(const OpenedFor& on, qint16 opponentNo, qint16 gameNo, const QString& tag,
                  const std::optional<OwnGameWas>& was);

}  // namespace corvane
