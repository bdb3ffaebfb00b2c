/*
 * Stores, reads and removes the own team's bracket games as rows of the Schedule table, found by a
 * game number built from tournament and round. The bracket save goes through WriteOwnGame, which
 * hands a game without a row to AddToSchedule and, when the earlier values are known, limits an
 * existing row's update to what changed. Where a game has duplicate rows, the one with the lowest
 * rowid stands for it in single-row reads and updates. Removal spans database rows and note files,
 * so GameRemoval ties both to the caller's transaction: construct it, delete the rows, commit,
 * then call done().
 */
#include "schedule/tournament/tournamentgames.h"

#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

#include "foundation/database/dataaccess.h"
#include "foundation/database/treekeys.h"
#include "foundation/errors.h"
#include "foundation/state.h"
#include "foundation/timeofday.h"
#include "foundation/trace.h"
#include "game/gameday.h"
#include "game/statfields.h"
#include "schedule/gamecommands.h"
#include "schedule/gametag.h"
#include "schedule/tournament/bracket.h"

namespace corvane {

namespace {

QString gameParams(qint16 lcON, qint16 lcGN) {
    return QStringLiteral("lcON:= %1 ;lcGN:= %2").arg(lcON).arg(lcGN);
}

// A game number of the tournament's own games: t * 1000 + 1 and above.
void checkOwnGame(const OpenedFor& on, int gameNo) {
    // The block's first number is refused too, because rounds count from 1: for tournament 3, game
    // 3000 fails while 3001 to 3999 pass.
    if (gameNo <= TournamentBlockFirst(on.TournamentNo) ||
        gameNo > TournamentBlockLast(on.TournamentNo))
        CV_RAISE(Err::OperationFailed, QStringLiteral("Game %1 is not a game of tournament %2.")
                                           .arg(gameNo)
                                           .arg(on.TournamentNo));
}

}  // namespace

// The upper limit keeps round games inside the qint16 game numbers used here: 32001 still fits
// below 32767, 33001 would not.
void CheckTournamentNumber(int tournamentNo) {
    if (tournamentNo < 1 || tournamentNo > MaxTournamentNo)
        CV_RAISE(Err::Overflow, QStringLiteral("No tournament is chosen (tournament number %1); "
                                               "tournaments are numbered 1 to %2.")
                                    .arg(tournamentNo)
                                    .arg(MaxTournamentNo));
}

void ClearSchedule(const OpenedFor& on) {
    Traced(QStringLiteral("ClearSchedule"), QString(), [&] {
        CheckTournamentNumber(on.TournamentNo);
        // BETWEEN includes both ends, so a row numbered t * 1000 goes as well, although
        // checkOwnGame accepts no such game.
        Exec(QStringLiteral("DELETE FROM Schedule WHERE TeamNo = ? AND GameNo BETWEEN ? AND ?"),
             {on.TeamNo, TournamentBlockFirst(on.TournamentNo),
              TournamentBlockLast(on.TournamentNo)});
    });
}

void CheckOppNo(const OpenedFor& on, qint16 lcON, qint16 lcGN) {
    Traced(QStringLiteral("CheckOppNo"), gameParams(lcON, lcGN), [&] {
        CheckTournamentNumber(on.TournamentNo);
        checkOwnGame(on, lcGN);
        // The condition on -1 leaves an opponent that is already set alone. There is no rowid
        // limit, so duplicate rows of the game are filled in together.
        Exec(QStringLiteral("UPDATE Schedule SET OpponentNo = ? WHERE TeamNo = ? AND GameNo = ? "
                            "AND OpponentNo = -1"),
             {lcON, on.TeamNo, lcGN});
    });
}

void AddToSchedule(const OpenedFor& on, qint16 lcON, qint16 lcGN, const QString& tag) {
    Traced(QStringLiteral("AddToSchedule"), gameParams(lcON, lcGN), [&] {
        CheckTournamentNumber(on.TournamentNo);
        checkOwnGame(on, lcGN);
        const GameTagParts parts = SplitGameTag(tag);
        const QDate date = GameTagDate(parts.Date);
        // The date and both width checks come before the first write, so a tag that is refused
        // leaves the row and its opponent as they were.
        if (!date.isValid())
            CV_RAISE(Err::TypeMismatch,
                     QStringLiteral("Game %1 has no date yet; it is not put into the schedule.")
                         .arg(lcGN));
        const QTime time = GameTagTime(parts.Time);
        // A tag without a readable time is still accepted; the row then gets an empty time.
        const QString timeText = time.isValid() ? TimeOfDayText(time) : QString();
        CheckFits(QStringLiteral("Schedule"), QStringLiteral("GameTime"), timeText);
        CheckFits(QStringLiteral("Schedule"), QStringLiteral("FieldName"), parts.Field);
        if (lcON >= 0) CheckOppNo(on, lcON, lcGN);
        // Tries the update first and inserts only when no row was hit. The subquery picks one
        // rowid, so duplicates beyond the first keep their values. RescheduleDate and
        // RescheduleTime are not in the list and therefore survive the rewrite.
        QSqlQuery& q = ExecCached(
            QStringLiteral("UPDATE Schedule SET TeamNo = ?, GameNo = ?, OpponentNo = ?, "
                           "GameDate = ?, GameTime = ?, FieldName = ?, Result = ? WHERE rowid = "
                           "(SELECT rowid FROM Schedule WHERE TeamNo = ? AND GameNo = ? "
                           "ORDER BY rowid LIMIT 1)"),
            {on.TeamNo, lcGN, lcON, date, timeText, parts.Field, ResultEntered, on.TeamNo, lcGN});
        // The count is taken before finish() ends the query, since it decides whether the insert
        // runs.
        const bool rewritten = q.numRowsAffected() > 0;
        q.finish();
        if (!rewritten)
            ExecCached(QStringLiteral("INSERT INTO Schedule (TeamNo, GameNo, OpponentNo, GameDate, "
                                      "GameTime, FieldName, Result) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {on.TeamNo, lcGN, lcON, date, timeText, parts.Field, ResultEntered})
                .finish();
    });
}

// Works in two lookups: the game's first Schedule row gives the opponent's number, and that number
// gives the name. Round 2 of tournament 3 reads game 3002; if that game has no row or no opponent
// number, the text is "Round2".
QString RoundNodeText(const OpenedFor& on, int round) {
    const int g = on.TournamentNo * 1000 + round;
    QSqlQuery& q = ExecCached(QStringLiteral("SELECT OpponentNo FROM Schedule WHERE TeamNo = ? "
                                             "AND GameNo = ? ORDER BY rowid LIMIT 1"),
                              {on.TeamNo, g});
    // The value is copied out before finish(), after which the query's row can no longer be read.
    const QString o = q.next() ? NullToText(q.value(0)) : QString();
    q.finish();
    if (o.isEmpty()) return QStringLiteral("Round%1").arg(round);
    QSqlQuery& n = ExecCached(QStringLiteral("SELECT OpponentName FROM Opponent WHERE TeamNo = ? "
                                             "AND OpponentNo = ? ORDER BY rowid LIMIT 1"),
                              {on.TeamNo, o.toInt()});
    const QString name = n.next() ? NullToText(n.value(0)) : QString();
    n.finish();
    return name;
}

// The list lives outside the traced body, which adds to it round by round, so each text is stored
// before its callback runs.
QList<RoundText> CheckTourney(const OpenedFor& on, const HeldNodes& held, const NameRound& name) {
    QList<RoundText> texts;
    Traced(QStringLiteral("CheckTourney"),
           QStringLiteral("lcTeamNo:= %1 ;lcRounds:= %2").arg(on.TeamNo).arg(on.TournamentRounds),
           [&] {
               CheckTournamentNumber(on.TournamentNo);
               if (!held) return;
               for (int i = 1; i <= on.TournamentRounds; ++i) {
                   // The tree is asked before RoundNodeText runs, so a round without a node costs
                   // no database query.
                   const QString key = RoundNodeKey(on.TournamentNo * 1000 + i, on.TeamNo);
                   // A tree that does not show the tournament has nothing to name.
                   if (!held(key)) continue;
                   texts << RoundText{key, RoundNodeText(on, i)};
                   if (name) name(texts.last());
               }
           });
    return texts;
}

// Reads the whole block with one query and keeps the first row of each game, which the rowid order
// makes the same row that the single-game functions use.
QHash<int, QString> PlayedGameTags(qint16 teamNo, qint16 tournamentNo) {
    QHash<int, QString> tags;
    QSet<int> seen;  // each game's first row counts, as for one game
    QSqlQuery& q = ExecCached(
        QStringLiteral("SELECT GameNo, GameDate, GameTime, RescheduleDate, RescheduleTime, "
                       "FieldName FROM Schedule WHERE TeamNo = ? AND GameNo BETWEEN ? AND ? "
                       "ORDER BY rowid"),
        {teamNo, qint64(tournamentNo) * 1000 + 1, qint64(tournamentNo) * 1000 + 999});
    while (q.next()) {
        const int g = q.value(0).toInt();
        if (seen.contains(g)) continue;
        // The game is marked before its day is checked, so a first row without a valid day keeps
        // the game out even if a later duplicate has one.
        seen.insert(g);
        const GameDay day = PlayedOn(q.value(1), q.value(2), q.value(3), q.value(4));
        if (day.Date.isValid())
            tags.insert(g, GameTagText(day.Date, ParseTimeOfDay(day.Time), NullToText(q.value(5))));
    }
    return tags;
}

// The date is written as given; the field and time are checked before anything is read or written.
bool UpdateOwnGameTime(const OpenedFor& on, int gameIndex, const QDate& date, const QString& time,
                       const QString& field) {
    CheckTournamentNumber(on.TournamentNo);
    const QString problem = GameFieldProblem(field);
    if (!problem.isEmpty()) CV_RAISE(Err::OperationFailed, problem);
    // The time is checked against both columns, because which of them receives it is known only
    // after the row has been read.
    CheckFits(QStringLiteral("Schedule"), QStringLiteral("GameTime"), time);
    CheckFits(QStringLiteral("Schedule"), QStringLiteral("RescheduleTime"), time);
    CheckFits(QStringLiteral("Schedule"), QStringLiteral("FieldName"), field);
    const int g = OwnGameNumber(on.TournamentNo, gameIndex);
    // Opened before the row is read, so the choice between original and rescheduled columns and
    // the update that depends on it belong to one batch.
    WriteBatch batch;
    // The day the game is played moves: a rescheduled game's new day.
    const bool rescheduled = ReadGameDay(on.TeamNo, g).Rescheduled;
    // Only these two fixed column lists are put into the statement text; the values themselves are
    // bound. Both lists take date and then time, so one set of values serves either.
    const QString columns = rescheduled ? QStringLiteral("RescheduleDate = ?, RescheduleTime = ?")
                                        : QStringLiteral("GameDate = ?, GameTime = ?");
    QSqlQuery q = Exec(QStringLiteral("UPDATE Schedule SET %1, FieldName = ? WHERE rowid = "
                                      "(SELECT rowid FROM Schedule WHERE TeamNo = ? AND "
                                      "GameNo = ? ORDER BY rowid LIMIT 1)")
                           .arg(columns),
                       {date, time, field, on.TeamNo, g});
    const bool found = q.numRowsAffected() > 0;
    batch.commit();
    return found;
}

// Compares the new tag with what the bracket was loaded with, not with the row itself. If the
// bracket still says 10:00 but the schedule was moved to 11:00 meanwhile, the time counts as
// unchanged and 11:00 stays.
void WriteOwnGame(const OpenedFor& on, qint16 opponentNo, qint16 gameNo, const QString& tag,
                  const std::optional<OwnGameWas>& was) {
    QSqlQuery& q = ExecCached(QStringLiteral("SELECT rowid FROM Schedule WHERE TeamNo = ? AND "
                                             "GameNo = ? ORDER BY rowid LIMIT 1"),
                              {on.TeamNo, gameNo});
    const bool stored = q.next();
    const qint64 rowid = stored ? q.value(0).toLongLong() : 0;
    q.finish();
    // AddToSchedule makes the same tournament and game checks and also demands a date, which an
    // existing row does not need here.
    if (!stored) {
        AddToSchedule(on, opponentNo, gameNo, tag);
        return;
    }
    Traced(QStringLiteral("WriteOwnGame"), gameParams(opponentNo, gameNo), [&] {
        CheckTournamentNumber(on.TournamentNo);
        checkOwnGame(on, gameNo);
        // Without what the stored bracket gave the game, every value differs.
        const bool all = !was;
        const GameTagParts now = SplitGameTag(tag);
        const GameTagParts then = was ? SplitGameTag(was->Tag) : GameTagParts{};
        QStringList sets;
        QVariantList values;
        // Testing `all` first matters: it is true exactly when `was` is empty, so the short
        // circuit keeps `was` from being read then.
        if (all || opponentNo != was->OpponentNo) {
            sets << QStringLiteral("OpponentNo = ?");
            values << opponentNo;
        }
        const QDate date = GameTagDate(now.Date);
        // An invalid new date is skipped even when every value is to be written, so a tag without
        // a date cannot blank the stored one.
        if (date.isValid() && (all || date != GameTagDate(then.Date))) {
            sets << QStringLiteral("GameDate = ?");
            values << date;
        }
        const QTime time = GameTagTime(now.Time);
        // Unlike the date, a time that was taken out is written, as empty text. Two missing times
        // compare equal and cause no update.
        if (all || time != GameTagTime(then.Time)) {
            const QString timeText = time.isValid() ? TimeOfDayText(time) : QString();
            CheckFits(QStringLiteral("Schedule"), QStringLiteral("GameTime"), timeText);
            sets << QStringLiteral("GameTime = ?");
            values << timeText;
        }
        if (all || now.Field != then.Field) {
            CheckFits(QStringLiteral("Schedule"), QStringLiteral("FieldName"), now.Field);
            sets << QStringLiteral("FieldName = ?");
            values << now.Field;
        }
        // Without this return the statement would have an empty SET list. With only the field
        // changed, it becomes SET FieldName = ? with two bound values, the field and the rowid.
        if (sets.isEmpty()) return;
        values << rowid;
        Exec(QStringLiteral("UPDATE Schedule SET %1 WHERE rowid = ?").arg(sets.join(", ")), values);
    });
}

QList<int> ScheduledTournamentGames(qint16 teamNo, qint16 tournamentNo) {
    QList<int> games;
    QSqlQuery q =
        Exec(QStringLiteral("SELECT DISTINCT GameNo FROM Schedule WHERE TeamNo = ? AND "
                            "GameNo > ? AND GameNo <= ? ORDER BY GameNo"),
             {teamNo, TournamentBlockFirst(tournamentNo), TournamentBlockLast(tournamentNo)});
    while (q.next()) games << q.value(0).toInt();
    return games;
}

// A Schedule row alone does not count as data. The search stops at the first table with a hit and
// looks for the note file last.
bool GameHoldsData(qint16 teamNo, int gameNo) {
    for (const char* table : {"GameStat", "GameSetup", "GameNotes"}) {
        QSqlQuery q = Exec(QStringLiteral("SELECT 1 FROM [%1] WHERE TeamNo = ? AND GameNo = ? "
                                          "LIMIT 1")
                               .arg(QLatin1String(table)),
                           {teamNo, gameNo});
        if (q.next()) return true;
    }
    return !App.DataFolder.isEmpty() && QFile::exists(GameNoteFile(teamNo, gameNo));
}

// Gathers game numbers in a set, because one game can turn up in several tables and as a file; the
// set has no order, hence the sort at the end.
QList<int> TournamentGamesHeld(qint16 teamNo, qint16 tournamentNo) {
    QSet<int> held;
    for (const char* table : {"Schedule", "GameStat", "GameSetup", "GameNotes"}) {
        QSqlQuery q =
            Exec(QStringLiteral("SELECT DISTINCT GameNo FROM [%1] WHERE TeamNo = ? AND "
                                "GameNo > ? AND GameNo <= ?")
                     .arg(QLatin1String(table)),
                 {teamNo, TournamentBlockFirst(tournamentNo), TournamentBlockLast(tournamentNo)});
        while (q.next()) held.insert(q.value(0).toInt());
    }
    // Files have no range query, so each possible round's file is tested by name.
    for (int g = TournamentBlockFirst(tournamentNo) + 1;
         g <= TournamentBlockFirst(tournamentNo) + MaxBracketRounds; ++g)
        if (!App.DataFolder.isEmpty() && QFile::exists(GameNoteFile(teamNo, g))) held.insert(g);
    QList<int> games(held.begin(), held.end());
    std::sort(games.begin(), games.end());
    return games;
}

QString TournamentGameText(qint16 teamNo, int gameNo) {
    return game::GameText(teamNo, gameNo);
}

// Renames the files that exist and records their original names in aside_. No database row is
// touched yet.
GameRemoval::GameRemoval(qint16 teamNo, const QList<int>& games) : teamNo_(teamNo), games_(games) {
    if (App.DataFolder.isEmpty()) return;
    for (const int g : games_) {
        const QString file = GameNoteFile(teamNo_, g);
        if (!QFile::exists(file)) continue;
        // QFile::rename does not overwrite, so a leftover file of the same name would otherwise
        // make the move fail.
        QFile::remove(file + QStringLiteral(".deleting"));
        if (!QFile::rename(file, file + QStringLiteral(".deleting"))) {
            // The destructor does not run when a constructor throws, so the files already moved
            // must be put back here.
            for (const QString& f : aside_) QFile::rename(f + QStringLiteral(".deleting"), f);
            aside_.clear();
            CV_RAISE(Err::OperationFailed,
                     QStringLiteral("The game's note file could not be deleted: ") + file);
        }
        aside_ << file;
    }
}

// Settles the files' fate from done_ alone, so leaving the scope early, by return or exception,
// restores them.
GameRemoval::~GameRemoval() {
    for (const QString& f : aside_)
        done_ ? void(QFile::remove(f + QStringLiteral(".deleting")))
              : void(QFile::rename(f + QStringLiteral(".deleting"), f));
}

// Opens no transaction of its own; the caller's must be open so that these deletes stand or fall
// together.
void GameRemoval::deleteRows() {
    for (const int g : games_)
        for (const char* table : {"Schedule", "GameStat", "GameSetup", "GameNotes"})
            Exec(QStringLiteral("DELETE FROM [%1] WHERE TeamNo = ? AND GameNo = ?")
                     .arg(QLatin1String(table)),
                 {teamNo_, g});
}

// Only sets the flag; the files disappear when the object is destroyed. Calling it before the
// commit would lose the notes if the commit then failed.
void GameRemoval::done() {
    done_ = true;
}

}  // namespace corvane
