#pragma once
// A team's games: their numbers, the Schedule row, and the three game
// commands of the main window (add, reschedule, delete), each a model
// function bound to the team it was chosen for. The commands ask for the
// game's details through an asker, which the program answers with the entry
// dialog and tests with a script.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "foundation/openedfor.h"
#include "game/gamenumbers.h"

namespace corvane {

// The Schedule row of one game.
struct ScheduleRow {
    qint16 GameNo = 0;
    qint16 OpponentNo = 0;
    QDate GameDate;
    QString GameTime;
    QString FieldName;
    QVariant Result;  // null when empty
    QDate RescheduleDate;
    QString RescheduleTime;
};
std::optional<ScheduleRow> ReadScheduleRow(qint16 teamNo, int gameNo);

// True when the team has an opponent numbered 1 or more.
bool TeamHasOpponents(qint16 teamNo);
// The highest regular game number plus one (1 for a team without games).
qint16 NextGameNumber(qint16 teamNo);
// The highest regular game number, 0 for none.
qint16 HighestRegularGame(qint16 teamNo);
// DefaultGameDate: the season's start plus a week for every game before it;
// today when the team has no start date.
QDate DefaultGameDate(const QDate& seasonStart, int gameNo);

// The details of a game as the entry dialog hands them back.
struct GameEntry {
    qint16 OpponentNo = 0;
    QDate Date;
    QString Time;  // "02:05 PM"
    QString Field;
};

// What the entry dialog is opened with, in its mode "Game".
struct GameEntryRequest {
    qint16 TeamNo = 0;
    QString Caption;
    QDate Date;
    QString Time;  // empty: the dialog's 12:00 PM
    QString Field;
    qint16 OpponentNo = 0;  // 0: none chosen
};
// Shows the dialog; nothing when it was not accepted.
using GameEntryAsker = std::function<std::optional<GameEntry>(const GameEntryRequest&)>;

// The file of a game's notes: "Team<t>Game<g>.txt" in the GameNotes folder.
QString GameNoteFile(qint16 teamNo, int gameNo);

// Writes a new game with Result 99 and makes the team's game count its
// number, in one transaction.
void AddGameRow(qint16 teamNo, qint16 gameNo, const GameEntry& entry);
// Sets a game's new date and time beside the ones it was entered with, in
// one transaction. False when the team has no such game.
bool RescheduleGameRow(qint16 teamNo, int gameNo, const QDate& date, const QString& time);
// Removes the game's Schedule, GameStat, GameSetup and GameNotes rows and its
// note file, and makes the team's game count its highest regular game
// number, all or nothing. The count it made.
qint16 DeleteGameRows(qint16 teamNo, int gameNo);

// The game a node of the tree stands for: a game node's or a round node's
// number (round 2 of tournament 2 is game 2002); 0 for any other node.
int GameOfNode(const QString& nodeKey);

// A team's branch of the main window's tree to build again after a command
// changed its games or tournaments (see MainView::AddBranch): Team carries the
// team's settings as the command left them (its game count); GoneGame is the
// game (a multiple of 1000: the tournament) the command deleted, 0 for none;
// Chosen the node to select and click afterwards, empty for none.
struct BranchRebuild {
    OpenedFor Team;
    qint16 GoneGame = 0;
    QString Chosen;
};

// The three commands. Each works on sel's team; raises its errors to the
// caller (the command's traced handler), with nothing written on a failure.
// Each returns the team's branch to build again, with the team's new game
// count, or nothing when it changed nothing.
//
// TeamSetSchedule_Click: "No Opponents" when the team has none; otherwise
// asks for the game, proposing the next weekly date, and adds it.
std::optional<BranchRebuild> ScheduleNewGame(const OpenedFor& sel, const GameEntryAsker& ask);
// TreeReschedGame_Click: the game of the selected node (nodeKey), shown with
// the date and time it was entered with; the new ones are stored beside them.
std::optional<BranchRebuild> RescheduleSelectedGame(const OpenedFor& sel, const QString& nodeKey,
                                                    const GameEntryAsker& ask);
// TreeDelGame_Click: asks whether to delete the game named nodeText, then
// deletes the game of nodeKey. Without a game's node of sel's team, says
// "No Game Chosen" and deletes nothing. The branch names the deleted game:
// when it was the main window's chosen game, it shows the team again.
std::optional<BranchRebuild> DeleteSelectedGame(const OpenedFor& sel, const QString& nodeKey,
                                                const QString& nodeText);

}  // namespace corvane
