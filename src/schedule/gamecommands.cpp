/*
 * Adds, reschedules and deletes the games of a team, in the database and, for a deletion, in the
 * game's note file as well. The three commands at the end check the selection, ask the coach, and
 * pass the work to the row functions above them, which write inside a transaction. A command that
 * changed something returns a BranchRebuild with the team's data for the caller; an empty result
 * means nothing was changed. Regular games are numbered 1 to 999, and the team's NumberOfGames is
 * kept at the highest of those numbers.
 */
#include "schedule/gamecommands.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/treekeys.h"
#include "foundation/errors.h"
#include "foundation/notesfolder.h"
#include "foundation/prompts.h"
#include "foundation/state.h"
#include "foundation/timeofday.h"
#include "version.h"

namespace corvane {

namespace {

// The game count follows the team's games.
void SetNumberOfGames(qint16 teamNo, qint16 count) {
    // Called inside the caller's open transaction. Raising when no team row matched leaves the
    // caller before its commit, so the game rows do not change without the count.
    QSqlQuery q = Exec(QStringLiteral("UPDATE Teams SET NumberOfGames = ? WHERE TeamNo = ?"),
                       {count, teamNo});
    if (q.numRowsAffected() == 0)
        CV_RAISE(Err::OperationFailed,
                 QStringLiteral("NumberOfGames in Teams was not updated with %1").arg(count));
}

void CheckWidth(const QString& column, const QString& text) {
    CheckFits(QStringLiteral("Schedule"), column, text);
}

}  // namespace

// Should a game have several rows, the one with the lowest rowid is read. RescheduleGameRow picks
// its row the same way, so the row shown is the row changed.
std::optional<ScheduleRow> ReadScheduleRow(qint16 teamNo, int gameNo) {
    QSqlQuery q = Exec(QStringLiteral("SELECT GameNo, OpponentNo, GameDate, GameTime, FieldName, "
                                      "Result, RescheduleDate, RescheduleTime FROM Schedule "
                                      "WHERE TeamNo = ? AND GameNo = ? ORDER BY rowid LIMIT 1"),
                       {teamNo, gameNo});
    if (!q.next()) return std::nullopt;
    ScheduleRow r;
    r.GameNo = NullToInt(q.value(0));
    r.OpponentNo = NullToInt(q.value(1));
    r.GameDate = ParseDateText(q.value(2).toString());
    r.GameTime = q.value(3).toString();
    r.FieldName = q.value(4).toString();
    // A null and an empty text are both left as the default, so callers have a single form of "no
    // result" to test for.
    if (!q.value(5).isNull() && !q.value(5).toString().isEmpty()) r.Result = q.value(5);
    r.RescheduleDate = ParseDateText(q.value(6).toString());
    r.RescheduleTime = q.value(7).toString();
    return r;
}

// Numbering starts at 1, so a next number of 2 or more means that an opponent has been entered.
bool TeamHasOpponents(qint16 teamNo) {
    return NextNumber(QStringLiteral("Opponent"), QStringLiteral("OpponentNo"),
                      {{"TeamNo", teamNo}}) >= 2;
}

// Only numbers below 1000 are considered, which keeps tournament games from pushing the regular
// numbering up. After game 999 the result is no regular number, and ScheduleNewGame turns it away.
qint16 NextGameNumber(qint16 teamNo) {
    return NextNumber(QStringLiteral("Schedule"), QStringLiteral("GameNo"),
                      {{"TeamNo", teamNo}, {"GameNo", 1000, "<"}});
}

qint16 HighestRegularGame(qint16 teamNo) {
    QSqlQuery q = Exec(QStringLiteral("SELECT MAX(GameNo) FROM Schedule WHERE TeamNo = ? "
                                      "AND GameNo >= 1 AND GameNo <= ?"),
                       {teamNo, MaxRegularGameNo});
    // MAX returns a row even when no game matches, holding null, so NullToInt handles the empty
    // schedule. The result is the highest number, not a count: games 1, 2 and 5 give 5.
    return q.next() ? NullToInt(q.value(0)) : 0;
}

QDate DefaultGameDate(const QDate& seasonStart, int gameNo) {
    // One game a week from the season's start, or from today when no valid start is known: game 3
    // is proposed 14 days after game 1.
    return (seasonStart.isValid() ? seasonStart : Today()).addDays(7 * (gameNo - 1));
}

QString GameNoteFile(qint16 teamNo, int gameNo) {
    return QDir(GameNotesFolder())
        .filePath(QStringLiteral("Team%1Game%2.txt").arg(teamNo).arg(gameNo));
}

// The number and the text widths are checked before the transaction opens, so a refused entry
// touches no table. The game's number also becomes the team's game count, so gameNo should come
// from NextGameNumber.
void AddGameRow(qint16 teamNo, qint16 gameNo, const GameEntry& entry) {
    if (!IsRegularGame(gameNo))
        CV_RAISE(Err::Overflow, QStringLiteral("A team can have at most 999 games."));
    CheckWidth(QStringLiteral("GameTime"), entry.Time);
    CheckWidth(QStringLiteral("FieldName"), entry.Field);
    Transaction t;
    SetNumberOfGames(teamNo, gameNo);
    Exec(QStringLiteral("INSERT INTO Schedule (TeamNo, GameNo, OpponentNo, GameDate, GameTime, "
                        "FieldName, Result) VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {teamNo, gameNo, entry.OpponentNo, entry.Date, entry.Time, entry.Field, ResultEntered});
    t.commit();
}

// Writes only the reschedule columns; the original date and time stay in the row. Returns false
// when the team has no such game.
bool RescheduleGameRow(qint16 teamNo, int gameNo, const QDate& date, const QString& time) {
    CheckWidth(QStringLiteral("RescheduleTime"), time);
    Transaction t;
    QSqlQuery q = Exec(QStringLiteral("UPDATE Schedule SET RescheduleDate = ?, RescheduleTime = ? "
                                      "WHERE rowid = (SELECT rowid FROM Schedule WHERE TeamNo = ? "
                                      "AND GameNo = ? ORDER BY rowid LIMIT 1)"),
                       {date, time, teamNo, gameNo});
    const bool found = q.numRowsAffected() > 0;
    t.commit();
    return found;
}

qint16 DeleteGameRows(qint16 teamNo, int gameNo) {
    // The note file is moved aside first and removed only once the rows are
    // gone, so a failure on either side leaves the game whole.
    const QString notes = App.DataFolder.isEmpty() ? QString() : GameNoteFile(teamNo, gameNo);
    const QString aside = notes + QStringLiteral(".deleting");
    const bool hasNotes = !notes.isEmpty() && QFile::exists(notes);
    if (hasNotes) {
        // QFile::rename does not overwrite, so a file left under this name by an earlier deletion
        // would block the move.
        QFile::remove(aside);
        if (!QFile::rename(notes, aside))
            CV_RAISE(Err::OperationFailed,
                     QStringLiteral("The game's note file could not be deleted: ") + notes);
    }
    qint16 count = 0;
    try {
        Transaction t;
        // A table name cannot be a bound parameter, so it is put into the text from this fixed
        // list; the numbers are bound.
        for (const char* table : {"Schedule", "GameStat", "GameSetup", "GameNotes"})
            Exec(QStringLiteral("DELETE FROM [%1] WHERE TeamNo = ? AND GameNo = ?")
                     .arg(QLatin1String(table)),
                 {teamNo, gameNo});
        // Read after the delete and in the same transaction, so the deleted game no longer counts.
        // Of games 1 to 5, deleting 5 gives 4, while deleting 3 still gives 5.
        count = HighestRegularGame(teamNo);
        SetNumberOfGames(teamNo, count);
        t.commit();
    } catch (...) {
        // The transaction object is already gone when this handler runs, so the note file returns
        // after the database work has ended.
        if (hasNotes) QFile::rename(aside, notes);
        throw;
    }
    // The rows are committed by now, so a failed removal is not reported; the next deletion under
    // the same numbers clears the leftover.
    if (hasNotes) QFile::remove(aside);
    return count;
}

int GameOfNode(const QString& nodeKey) {
    const NodeKind kind = NodeKindOf(nodeKey);
    // Other kinds of node give 0, which the callers take as "no game".
    if (kind != NodeKind::Game && kind != NodeKind::Round) return 0;
    return KeyLeadNumber(nodeKey);
}

namespace {
// The game of the node when the node belongs to the command's team.
int GameOfTeamNode(const OpenedFor& sel, const QString& nodeKey) {
    // The key's tail number is compared with the team, so a node of another team's branch counts
    // as no game and cannot lead to changes in this team's schedule.
    const int gameNo = GameOfNode(nodeKey);
    return gameNo > 0 && KeyTailNumber(nodeKey) == sel.TeamNo ? gameNo : 0;
}
}  // namespace

std::optional<BranchRebuild> ScheduleNewGame(const OpenedFor& sel, const GameEntryAsker& ask) {
    if (!TeamHasOpponents(sel.TeamNo)) {
        MsgBox(QStringLiteral("There are no opponents listed. You must first enter the opponent "
                              "names in the opponents list."),
               MsgIcon::None, MsgButtons::Ok, QStringLiteral("No Opponents"));
        return std::nullopt;
    }
    const qint16 g = NextGameNumber(sel.TeamNo);
    if (!IsRegularGame(g)) {
        MsgBox(QStringLiteral("This team already has 999 games; no further game can be added."),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Too Many Games"));
        return std::nullopt;
    }
    GameEntryRequest req;
    req.TeamNo = sel.TeamNo;
    req.Caption = QStringLiteral("Add New Game to Schedule");
    req.Date = DefaultGameDate(sel.Team.StartDate, g);
    const std::optional<GameEntry> entry = ask(req);
    // An entry without an opponent is treated like a cancelled dialog.
    if (!entry || entry->OpponentNo == 0) return std::nullopt;
    AddGameRow(sel.TeamNo, g, *entry);
    // The selection is const, so the new count goes into a copy; it equals what AddGameRow has
    // just stored.
    OpenedFor changed = sel;
    changed.Team.NumberOfGames = g;
    return BranchRebuild{changed, 0, QString()};
}

std::optional<BranchRebuild> RescheduleSelectedGame(const OpenedFor& sel, const QString& nodeKey,
                                                    const GameEntryAsker& ask) {
    const int gameNo = GameOfTeamNode(sel, nodeKey);
    if (gameNo <= 0) return std::nullopt;
    const std::optional<ScheduleRow> row = ReadScheduleRow(sel.TeamNo, gameNo);
    if (!row) return std::nullopt;
    GameEntryRequest req;
    req.TeamNo = sel.TeamNo;
    req.Caption = QStringLiteral("Reschedule Game");
    // The dialog starts from the original date and time, even if the game was rescheduled before.
    req.Date = row->GameDate;
    req.Time = row->GameTime;
    req.Field = row->FieldName;
    req.OpponentNo = row->OpponentNo;
    const std::optional<GameEntry> entry = ask(req);
    if (!entry) return std::nullopt;
    // The row may have disappeared while the dialog was open; then there is nothing to rebuild.
    if (!RescheduleGameRow(sel.TeamNo, gameNo, entry->Date, entry->Time)) return std::nullopt;
    return BranchRebuild{sel, 0, QString()};
}

std::optional<BranchRebuild> DeleteSelectedGame(const OpenedFor& sel, const QString& nodeKey,
                                                const QString& nodeText) {
    const int gameNo = GameOfTeamNode(sel, nodeKey);
    // Only a game whose node the coach chose is deleted.
    if (gameNo <= 0) {
        MsgBox(QStringLiteral("Select the game that you want to delete."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("No Game Chosen"));
        return std::nullopt;
    }
    if (MsgBox(QStringLiteral("Are you sure you would like to delete the game with ") + nodeText +
                   QStringLiteral("?"),
               MsgIcon::None, MsgButtons::YesNo, QLatin1String(version::Title), nullptr,
               MsgDefault::No) != MsgAnswer::Yes)
        return std::nullopt;
    OpenedFor changed = sel;
    // The count stored by the deletion is taken over, so the copy agrees with the Teams table.
    changed.Team.NumberOfGames = DeleteGameRows(sel.TeamNo, gameNo);
    return BranchRebuild{changed, qint16(gameNo), QString()};
}

}  // namespace corvane
