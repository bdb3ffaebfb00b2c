/*
 * Adds, changes, shrinks and deletes a team's tournaments, from the tree selection down to
 * database rows and note files. The command functions settle the tournament number, ask the user
 * and then call the row functions; an empty result means that nothing was written. A change to
 * fewer rounds first runs WhatSmallerBracketRemoves, and the same result is shown in the question
 * and carried out by ShrinkTournament. Deletion follows a fixed order so that a failure can be
 * undone: note files are renamed, rows are deleted and committed, and the renamed files are
 * removed last.
 */
#include "schedule/tournament/tournamentrecord.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include "foundation/database/dataaccess.h"
#include "foundation/database/treekeys.h"
#include "foundation/errors.h"
#include "foundation/prompts.h"
#include "foundation/state.h"
#include "foundation/timeofday.h"
#include "schedule/gamecommands.h"
#include "schedule/tournament/bracket.h"
#include "schedule/tournament/bracketstore.h"
#include "schedule/tournament/tournamentgames.h"

namespace corvane {

namespace {

// Shared by the functions that write a TournamentInfo row; each calls it before opening its
// transaction, so a refused row leaves the database untouched.
void checkRow(const TournamentInfoRow& row) {
    CheckTournamentNumber(row.TournamentNo);
    if (row.Name.isEmpty())
        CV_RAISE(Err::OperationFailed, QStringLiteral("You must supply a tournament name."));
    CheckFits(QStringLiteral("TournamentInfo"), QStringLiteral("TournamentName"), row.Name);
    if (row.Rounds < 1 || row.Rounds > MaxBracketRounds)
        CV_RAISE(Err::OperationFailed, QStringLiteral("A bracket has 1 to %1 rounds, not %2.")
                                           .arg(MaxBracketRounds)
                                           .arg(row.Rounds));
}

// The columns rowFrom reads, in its order.
const QString kColumns = QStringLiteral(
    "SELECT TournamentNo, TournamentName, TournamentTeams, TournamentStartDate FROM "
    "TournamentInfo ");

// Reads by position, so it must stay in step with kColumns. The column TournamentTeams holds the
// number of rounds, not of teams.
TournamentInfoRow rowFrom(const QSqlQuery& q) {
    TournamentInfoRow r;
    r.TournamentNo = NullToInt(q.value(0));
    r.Name = NullToText(q.value(1));
    r.Rounds = NullToInt(q.value(2));
    r.StartDate = ParseDateText(q.value(3).toString());
    return r;
}

// The note files of the tournament's games that are there.
QStringList noteFiles(qint16 teamNo, qint16 tournamentNo) {
    QStringList files;
    if (App.DataFolder.isEmpty()) return files;
    // Game 1 serves only to learn the folder; its file need not exist.
    const QDir dir(QFileInfo(GameNoteFile(teamNo, 1)).absolutePath());
    // The anchors and the fixed team number sort out what the loose wildcard lets in. For team 4
    // and tournament 2, Team4Game2003.txt is taken, Team14Game2003.txt does not match and
    // Team4Game3.txt is out of range. Files already renamed to .deleting fail the wildcard.
    const QRegularExpression name(QStringLiteral("^Team%1Game(\\d+)\\.txt$").arg(teamNo));
    for (const QString& f : dir.entryList({QStringLiteral("Team*Game*.txt")}, QDir::Files)) {
        const QRegularExpressionMatch m = name.match(f);
        if (!m.hasMatch()) continue;
        // Digits too long for an int give 0, which lies outside every tournament's block.
        const int g = m.captured(1).toInt();
        if (g > TournamentBlockFirst(tournamentNo) && g <= TournamentBlockLast(tournamentNo))
            files << dir.filePath(f);
    }
    return files;
}

void noTournamentChosen(const QString& what) {
    MsgBox(QStringLiteral("Select the tournament that you want to %1.").arg(what),
           MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("No Tournament Chosen"));
}

}  // namespace

std::optional<TournamentInfoRow> ReadTournament(qint16 teamNo, qint16 tournamentNo) {
    QSqlQuery q = Exec(
        kColumns + QStringLiteral("WHERE TeamNo = ? AND TournamentNo = ? ORDER BY rowid LIMIT 1"),
        {teamNo, tournamentNo});
    if (!q.next()) return std::nullopt;
    return rowFrom(q);
}

QList<TournamentInfoRow> TeamTournaments(qint16 teamNo) {
    QList<TournamentInfoRow> rows;
    QSqlQuery q =
        Exec(kColumns + QStringLiteral("WHERE TeamNo = ? ORDER BY TournamentNo, rowid"), {teamNo});
    while (q.next()) rows << rowFrom(q);
    return rows;
}

// Does not hold the result to the highest allowed number; AddNewTournament tests for that, and
// checkRow refuses such a row.
qint16 NextTournamentNumber(qint16 teamNo) {
    return NextNumber(QStringLiteral("TournamentInfo"), QStringLiteral("TournamentNo"),
                      {{"TeamNo", teamNo}});
}

void AddTournamentRow(qint16 teamNo, const TournamentInfoRow& row) {
    checkRow(row);
    // The test for an existing number and the insert share one transaction, so the answer still
    // holds when the row is written.
    Transaction tx;
    if (ReadTournament(teamNo, row.TournamentNo))
        CV_RAISE(Err::OperationFailed,
                 QStringLiteral("The team already has a tournament %1.").arg(row.TournamentNo));
    Exec(QStringLiteral("INSERT INTO TournamentInfo (TeamNo, TournamentNo, TournamentName, "
                        "TournamentTeams, TournamentStartDate) VALUES (?, ?, ?, ?, ?)"),
         {teamNo, row.TournamentNo, row.Name, row.Rounds, row.StartDate});
    tx.commit();
}

bool ModifyTournamentRow(qint16 teamNo, const TournamentInfoRow& row) {
    checkRow(row);
    // ShrinkTournament calls this with its own transaction open, so this one can be an inner one.
    Transaction tx;
    QSqlQuery q = Exec(QStringLiteral("UPDATE TournamentInfo SET TournamentName = ?, "
                                      "TournamentTeams = ?, TournamentStartDate = ? WHERE "
                                      "TeamNo = ? AND TournamentNo = ?"),
                       {row.Name, row.Rounds, row.StartDate, teamNo, row.TournamentNo});
    // SQLite counts the rows matched, not those whose values differ, so saving unchanged values
    // still returns true.
    const bool found = q.numRowsAffected() > 0;
    tx.commit();
    return found;
}

// Covers the whole block of game numbers, whether or not the bracket has a place for them, and
// therefore does not use GameRemoval, which needs a list of games.
void DeleteTournament(qint16 teamNo, qint16 tournamentNo) {
    CheckTournamentNumber(tournamentNo);
    // The note files are moved aside first and removed only once the rows
    // are gone, so a failure on either side leaves the tournament whole.
    const QStringList files = noteFiles(teamNo, tournamentNo);
    QStringList moved;
    // Captures the list by reference, so it restores whatever has been moved by the time it is
    // called.
    auto putBack = [&] {
        for (const QString& f : moved) QFile::rename(f + QStringLiteral(".deleting"), f);
    };
    for (const QString& f : files) {
        // Clears a leftover from the target name, since QFile::rename refuses to overwrite.
        QFile::remove(f + QStringLiteral(".deleting"));
        if (!QFile::rename(f, f + QStringLiteral(".deleting"))) {
            putBack();
            CV_RAISE(Err::OperationFailed,
                     QStringLiteral("The game's note file could not be deleted: ") + f);
        }
        moved << f;
    }
    // The transaction is local to the try block, so it has ended before the handler puts the files
    // back.
    try {
        Transaction tx;
        Exec(QStringLiteral("DELETE FROM TournamentInfo WHERE TeamNo = ? AND TournamentNo = ?"),
             {teamNo, tournamentNo});
        Exec(QStringLiteral("DELETE FROM Tournament WHERE TeamNo = ? AND TournamentNo = ?"),
             {teamNo, tournamentNo});
        for (const char* t : {"Schedule", "GameStat", "GameSetup", "GameNotes"})
            Exec(QStringLiteral("DELETE FROM [%1] WHERE TeamNo = ? AND GameNo BETWEEN ? AND ?")
                     .arg(QLatin1String(t)),
                 {teamNo, TournamentBlockFirst(tournamentNo), TournamentBlockLast(tournamentNo)});
        tx.commit();
    } catch (...) {
        putBack();
        throw;
    }
    // Reached only after the commit. A file that cannot be removed no longer fails the deletion,
    // and under its new name noteFiles passes it over.
    for (const QString& f : moved) QFile::remove(f + QStringLiteral(".deleting"));
}

// Tries the stored rows on an empty bracket of the new size and writes nothing. Rows that ApplyRow
// turns down are counted; the own team's games left in that bracket are kept, and every other game
// that holds something is listed. If 2001 and 2002 remain and 2001, 2002 and 2004 hold data, Games
// is just 2004.
BracketShrink WhatSmallerBracketRemoves(qint16 teamNo, qint16 tournamentNo, int rounds) {
    BracketShrink out;
    Bracket smaller(rounds);
    for (const TournamentRow& r : ReadTournamentRows(teamNo, tournamentNo))
        if (!smaller.ApplyRow(r)) ++out.BracketGames;
    // Must follow the loop above, because the own games can be read off only once the rows are in
    // the bracket.
    QSet<int> kept;
    for (const OwnBracketGame& g : smaller.OwnGames())
        kept.insert(OwnGameNumber(tournamentNo, g.GameIndex));
    for (const int g : TournamentGamesHeld(teamNo, tournamentNo))
        if (!kept.contains(g)) out.Games << g;
    return out;
}

// Carries out a list worked out beforehand, so the games removed are the ones the user was told
// about.
void ShrinkTournament(qint16 teamNo, const TournamentInfoRow& row, const BracketShrink& shrink) {
    checkRow(row);
    // Declared before the transaction and so destroyed after it: on an exception, the files return
    // once the transaction has ended.
    GameRemoval removal(teamNo, shrink.Games);
    Transaction tx;
    if (!ModifyTournamentRow(teamNo, row))
        CV_RAISE(Err::OperationFailed, QStringLiteral("The tournament is no longer stored."));
    // The stored games that have no place in the smaller bracket.
    QStringList fit;
    for (const int g : Bracket(row.Rounds).GameIndices()) fit << QString::number(g);
    // NOT IN yields NULL for a NULL Round, which would keep such rows, hence the separate test.
    // The numbers placed in the text come from the bracket itself, not from input.
    Exec(QStringLiteral("DELETE FROM Tournament WHERE TeamNo = ? AND TournamentNo = ? AND "
                        "(Round IS NULL OR Round NOT IN (%1))")
             .arg(fit.join(QLatin1Char(','))),
         {teamNo, row.TournamentNo});
    removal.deleteRows();
    tx.commit();
    // Comes after the commit, because from here on the note files are given up for good.
    removal.done();
}

// Gives 0 when the node belongs to no tournament of this team; 0 is free for this because
// tournaments count from 1.
qint16 TournamentOfNode(const QString& nodeKey, qint16 teamNo) {
    int tournament = 0, team = 0;
    switch (NodeKindOf(nodeKey)) {
        case NodeKind::Tournament:
            team = KeyLeadNumber(nodeKey);
            tournament = KeyTailNumber(nodeKey);
            break;
        case NodeKind::Round:
            // A round's key has its numbers the other way round from a tournament's: the game
            // leads and the team follows. Integer division drops the round, so game 3002 gives
            // tournament 3.
            team = KeyTailNumber(nodeKey);
            tournament = KeyLeadNumber(nodeKey) / 1000;
            break;
        case NodeKind::Detail: {
            // The score and time nodes under a round.
            static const QRegularExpression round(QStringLiteral("^(?:Score|Time)(\\d+)T(\\d+)$"));
            // Score3002T5 gives tournament 3 and team 5. Score12T5 is a regular game, below 1000,
            // and gives 0.
            const QRegularExpressionMatch m = round.match(nodeKey);
            if (!m.hasMatch()) return 0;
            const int game = m.captured(1).toInt();
            if (game < 1000) return 0;
            tournament = game / 1000;
            team = m.captured(2).toInt();
            break;
        }
        default:
            return 0;
    }
    // Applies to all three kinds of key: another team's node is refused, and the range test makes
    // the narrowing to qint16 lossless.
    if (team != teamNo || tournament < 1 || tournament > MaxTournamentNo) return 0;
    return qint16(tournament);
}

// The number is chosen before the dialog opens, because the suggested name contains it;
// AddTournamentRow checks again that it is still free.
std::optional<BranchRebuild> AddNewTournament(const OpenedFor& sel,
                                              const TournamentEntryAsker& ask) {
    if (sel.TeamNo < 1) return std::nullopt;
    const qint16 t = NextTournamentNumber(sel.TeamNo);
    if (t > MaxTournamentNo) {
        MsgBox(QStringLiteral("This team's tournaments have used every number up to %1; no "
                              "further tournament can be added.")
                   .arg(MaxTournamentNo),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Too Many Tournaments"));
        return std::nullopt;
    }
    TournamentEntryRequest req;
    req.TeamNo = sel.TeamNo;
    req.Caption = QStringLiteral("Add New Tournament");
    req.Name = QStringLiteral("Tournament%1").arg(t);
    const std::optional<TournamentEntry> entry = ask(req);
    if (!entry) return std::nullopt;
    AddTournamentRow(sel.TeamNo, {t, entry->Name, entry->Rounds, entry->StartDate});
    return BranchRebuild{sel, 0, TournamentNodeKey(sel.TeamNo, t)};
}

// Accepts a round, score or time node as well as the tournament's own, since each leads to one
// tournament.
std::optional<BranchRebuild> ModifySelectedTournament(const OpenedFor& sel, const QString& nodeKey,
                                                      const TournamentEntryAsker& ask) {
    const qint16 t = TournamentOfNode(nodeKey, sel.TeamNo);
    if (t == 0) {
        noTournamentChosen(QStringLiteral("modify"));
        return std::nullopt;
    }
    const std::optional<TournamentInfoRow> row = ReadTournament(sel.TeamNo, t);
    if (!row) CV_RAISE(Err::OperationFailed, QStringLiteral("The tournament is no longer stored."));
    TournamentEntryRequest req;
    req.TeamNo = sel.TeamNo;
    req.Caption = QStringLiteral("Modify Tournament Information");
    req.Name = row->Name;
    req.Rounds = row->Rounds;
    req.StartDate = row->StartDate;
    const std::optional<TournamentEntry> entry = ask(req);
    if (!entry) return std::nullopt;
    const TournamentInfoRow changed{t, entry->Name, entry->Rounds, entry->StartDate};
    // Only fewer rounds can cost games. Going from 4 rounds to 3 is examined; an equal or larger
    // number gives an empty result.
    const BracketShrink shrink = entry->Rounds < row->Rounds
                                     ? WhatSmallerBracketRemoves(sel.TeamNo, t, entry->Rounds)
                                     : BracketShrink{};
    // A smaller bracket that loses nothing passes by this branch and is saved without a question.
    if (shrink.BracketGames > 0 || !shrink.Games.isEmpty()) {
        // A smaller bracket loses games: the coach is told which, and
        // nothing changes unless he agrees.
        QString text = QStringLiteral("%1 will have %2 rounds in place of %3.")
                           .arg(row->Name)
                           .arg(entry->Rounds)
                           .arg(row->Rounds);
        if (shrink.BracketGames > 0)
            text += QStringLiteral(
                        "\n%1 of its bracket's games do not fit the smaller bracket "
                        "and are removed.")
                        .arg(shrink.BracketGames);
        if (!shrink.Games.isEmpty()) {
            text += QStringLiteral(
                "\nThese games of your team are removed with their "
                "statistics, line-ups and notes:");
            for (const int g : shrink.Games)
                text += QStringLiteral("\n    ") + TournamentGameText(sel.TeamNo, g);
        }
        text += QStringLiteral("\n\nDo you want to make the bracket smaller?");
        // The default button is No, and any answer but Yes leaves before the first write.
        if (MsgBox(text, MsgIcon::None, MsgButtons::YesNo, QStringLiteral("Smaller Bracket"),
                   nullptr, MsgDefault::No) != MsgAnswer::Yes)
            return std::nullopt;
        ShrinkTournament(sel.TeamNo, changed, shrink);
    } else if (!ModifyTournamentRow(sel.TeamNo, changed)) {
        // The row was there when the dialog opened, so a miss here means it went away in between.
        CV_RAISE(Err::OperationFailed, QStringLiteral("The tournament is no longer stored."));
    }
    return BranchRebuild{sel, 0, TournamentNodeKey(sel.TeamNo, t)};
}

// A missing TournamentInfo row does not stop the deletion; it affects only the name in the
// question, and bracket rows, games and notes are still removed.
std::optional<BranchRebuild> DeleteSelectedTournament(const OpenedFor& sel, const QString& nodeKey,
                                                      const std::optional<QString>& nodeText) {
    // Only the tournament's own node: a round stands for one game, and
    // deleting never reaches past what the coach chose.
    const qint16 t =
        NodeKindOf(nodeKey) == NodeKind::Tournament ? TournamentOfNode(nodeKey, sel.TeamNo) : 0;
    if (t == 0) {
        noTournamentChosen(QStringLiteral("delete"));
        return std::nullopt;
    }
    const std::optional<TournamentInfoRow> row = ReadTournament(sel.TeamNo, t);
    QString name = row ? row->Name : QString();
    // The name falls back in steps: the stored name, then the node's text, then a made-up one such
    // as Tournament3.
    if (name.isEmpty()) name = nodeText.value_or(QStringLiteral("Tournament%1").arg(t));
    if (MsgBox(QStringLiteral("Are you sure you want to delete ") + name + QStringLiteral("?"),
               MsgIcon::None, MsgButtons::YesNo, QStringLiteral("Confirm Delete"), nullptr,
               MsgDefault::No) != MsgAnswer::Yes)
        return std::nullopt;
    DeleteTournament(sel.TeamNo, t);
    // A deleted tournament is no one's current one: the main window shows
    // the team again when it was.
    return BranchRebuild{sel, qint16(t * 1000), QString()};
}

}  // namespace corvane
