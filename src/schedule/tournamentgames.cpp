/*
 * Keeps a tournament's games as Schedule rows and names its round nodes in the tree after the
 * opponents found there. A game's number ties these together: tournament number times 1000 plus a
 * count from 1, so each tournament owns one block of numbers. The writing functions run their
 * checks before their first write. CheckTourney reads the rows back through RoundNodeText, so it
 * has to run after the writes it is meant to show.
 */
#include "schedule/tournamentgames.h"

#include <QSqlQuery>

#include "foundation/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/mainview.h"
#include "foundation/timeofday.h"
#include "foundation/trace.h"
#include "foundation/treekeys.h"
#include "schedule/bracket.h"
#include "schedule/gamecommands.h"
#include "schedule/gametag.h"

namespace corvane {

namespace {

QString gameParams(qint16 lcON, qint16 lcGN) {
    return QStringLiteral("lcON:= %1 ;lcGN:= %2").arg(lcON).arg(lcGN);
}

// A game number of the tournament's own games: t * 1000 + 1 and above.
void checkOwnGame(const OpenedFor& on, int gameNo) {
    // The first number of the block is refused too: the games of tournament 3 begin at 3001, and
    // 3000 raises.
    if (gameNo <= TournamentBlockFirst(on.TournamentNo) ||
        gameNo > TournamentBlockLast(on.TournamentNo))
        CV_RAISE(Err::OperationFailed, QStringLiteral("Game %1 is not a game of tournament %2.")
                                           .arg(gameNo)
                                           .arg(on.TournamentNo));
}

}  // namespace

void CheckTournamentNumber(int tournamentNo) {
    // Game numbers are built from this number and passed on as qint16 by CheckOppNo and
    // AddToSchedule, whose largest value is 32767: game 32001 fits, 33001 would not.
    if (tournamentNo < 1 || tournamentNo > MaxTournamentNo)
        CV_RAISE(Err::Overflow, QStringLiteral("No tournament is chosen (tournament number %1); "
                                               "tournaments are numbered 1 to %2.")
                                    .arg(tournamentNo)
                                    .arg(MaxTournamentNo));
}

void ClearSchedule(const OpenedFor& on) {
    Traced(QStringLiteral("ClearSchedule"), QString(), [&] {
        CheckTournamentNumber(on.TournamentNo);
        // BETWEEN includes both ends, so a row stored under the block's first number goes as well,
        // though checkOwnGame would refuse that number.
        Exec(QStringLiteral("DELETE FROM Schedule WHERE TeamNo = ? AND GameNo BETWEEN ? AND ?"),
             {on.TeamNo, TournamentBlockFirst(on.TournamentNo),
              TournamentBlockLast(on.TournamentNo)});
    });
}

void CheckOppNo(const OpenedFor& on, qint16 lcON, qint16 lcGN) {
    Traced(QStringLiteral("CheckOppNo"), gameParams(lcON, lcGN), [&] {
        CheckTournamentNumber(on.TournamentNo);
        checkOwnGame(on, lcGN);
        // Fills in an opponent only where -1 is stored, in every such row of the game. A row with
        // another opponent stays as it is, and finding no row is not an error.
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
        // Raised before any write, so a game already in the schedule keeps its opponent, date and
        // result.
        if (!date.isValid())
            CV_RAISE(Err::TypeMismatch,
                     QStringLiteral("Game %1 has no date yet; it is not put into the schedule.")
                         .arg(lcGN));
        const QTime time = GameTagTime(parts.Time);
        // An invalid time, unlike an invalid date, is accepted and stored as empty text.
        const QString timeText = time.isValid() ? TimeOfDayText(time) : QString();
        CheckFits(QStringLiteral("Schedule"), QStringLiteral("GameTime"), timeText);
        CheckFits(QStringLiteral("Schedule"), QStringLiteral("FieldName"), parts.Field);
        if (lcON >= 0) CheckOppNo(on, lcON, lcGN);
        // Rewrites the row with the lowest rowid if the number is stored more than once. The
        // result is set to ResultEntered whatever the row held before.
        QSqlQuery& q = ExecCached(
            QStringLiteral("UPDATE Schedule SET TeamNo = ?, GameNo = ?, OpponentNo = ?, "
                           "GameDate = ?, GameTime = ?, FieldName = ?, Result = ? WHERE rowid = "
                           "(SELECT rowid FROM Schedule WHERE TeamNo = ? AND GameNo = ? "
                           "ORDER BY rowid LIMIT 1)"),
            {on.TeamNo, lcGN, lcON, date, timeText, parts.Field, ResultEntered, on.TeamNo, lcGN});
        // Read before finish(), which makes the query inactive: numRowsAffected() would then give
        // -1 and the game would be inserted a second time.
        const bool rewritten = q.numRowsAffected() > 0;
        q.finish();
        if (!rewritten)
            ExecCached(QStringLiteral("INSERT INTO Schedule (TeamNo, GameNo, OpponentNo, GameDate, "
                                      "GameTime, FieldName, Result) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {on.TeamNo, lcGN, lcON, date, timeText, parts.Field, ResultEntered})
                .finish();
    });
}

QString RoundNodeText(const OpenedFor& on, int round) {
    // Round 2 of tournament 3 is game 3002.
    const int g = on.TournamentNo * 1000 + round;
    QSqlQuery& q = ExecCached(QStringLiteral("SELECT OpponentNo FROM Schedule WHERE TeamNo = ? "
                                             "AND GameNo = ? ORDER BY rowid LIMIT 1"),
                              {on.TeamNo, g});
    const QString o = q.next() ? NullToText(q.value(0)) : QString();
    q.finish();
    // Without a Schedule row, or with an opponent that reads as empty text, the round keeps its
    // plain name, such as Round2.
    if (o.isEmpty()) return QStringLiteral("Round%1").arg(round);
    QSqlQuery& n = ExecCached(QStringLiteral("SELECT OpponentName FROM Opponent WHERE TeamNo = ? "
                                             "AND OpponentNo = ? ORDER BY rowid LIMIT 1"),
                              {on.TeamNo, o.toInt()});
    const QString name = n.next() ? NullToText(n.value(0)) : QString();
    n.finish();
    return name;
}

void CheckTourney(const OpenedFor& on) {
    Traced(QStringLiteral("CheckTourney"),
           QStringLiteral("lcTeamNo:= %1 ;lcRounds:= %2").arg(on.TeamNo).arg(on.TournamentRounds),
           [&] {
               CheckTournamentNumber(on.TournamentNo);
               MainView* view = TheMainView();
               if (!view) return;
               for (int i = 1; i <= on.TournamentRounds; ++i) {
                   const QString key = RoundNodeKey(on.TournamentNo * 1000 + i, on.TeamNo);
                   // A tree that does not show the tournament has nothing to name.
                   if (!view->NodeExists(key)) continue;
                   view->SetNodeText(key, RoundNodeText(on, i));
               }
           });
}

// False means that the game has no row. Unlike AddToSchedule this inserts none, and it leaves the
// opponent and the result alone.
bool UpdateOwnGameTime(const OpenedFor& on, int gameIndex, const QDate& date, const QString& time,
                       const QString& field) {
    CheckTournamentNumber(on.TournamentNo);
    const QString problem = GameFieldProblem(field);
    if (!problem.isEmpty()) CV_RAISE(Err::OperationFailed, problem);
    CheckFits(QStringLiteral("Schedule"), QStringLiteral("GameTime"), time);
    CheckFits(QStringLiteral("Schedule"), QStringLiteral("FieldName"), field);
    const int g = OwnGameNumber(on.TournamentNo, gameIndex);
    // Opened only after all checks have passed, and committed once the row count is known.
    WriteBatch batch;
    QSqlQuery q = Exec(QStringLiteral("UPDATE Schedule SET GameDate = ?, GameTime = ?, "
                                      "FieldName = ? WHERE rowid = (SELECT rowid FROM Schedule "
                                      "WHERE TeamNo = ? AND GameNo = ? ORDER BY rowid LIMIT 1)"),
                       {date, time, field, on.TeamNo, g});
    const bool found = q.numRowsAffected() > 0;
    batch.commit();
    return found;
}

}  // namespace corvane
