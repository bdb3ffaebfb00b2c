#include "schedule/tournament/bracketstore.h"

#include <QSet>
#include <QSqlQuery>

#include "foundation/database/dataaccess.h"
#include "foundation/database/storedrows.h"
#include "foundation/database/treekeys.h"
#include "foundation/errors.h"
#include "foundation/mainview.h"
#include "foundation/prompts.h"
#include "foundation/trace.h"
#include "game/gamefuncs.h"
#include "schedule/gametag.h"
#include "schedule/tournament/tournamentgames.h"

namespace corvane {

QList<TournamentRow> ReadTournamentRows(qint16 teamNo, qint16 tournamentNo, QList<qint64>* rowids) {
    QList<TournamentRow> rows;
    QSqlQuery& q = ExecCached(QStringLiteral("SELECT Round, Time, Opp1, Opp1No, Opp2, Opp2No, "
                                             "rowid FROM Tournament WHERE TeamNo = ? AND "
                                             "TournamentNo = ? ORDER BY rowid"),
                              {teamNo, tournamentNo});
    while (q.next()) {
        TournamentRow r;
        // A stored Round that is no whole number names no game.
        r.Round = StoredWholeNumber(q.value(0), 1, 99999).value_or(-1);
        if (rowids) *rowids << q.value(6).toLongLong();
        r.Time = NullToText(q.value(1));
        r.Opp1 = NullToText(q.value(2));
        r.Opp1No = NullToText(q.value(3));
        r.Opp2 = NullToText(q.value(4));
        r.Opp2No = NullToText(q.value(5));
        rows << r;
    }
    q.finish();
    return rows;
}

namespace {

// "1 round", "3 rounds".
QString RoundsText(int rounds) {
    return rounds == 1 ? QStringLiteral("1 round") : QStringLiteral("%1 rounds").arg(rounds);
}

}  // namespace

QStringList LoadBracket(Bracket& b, const OpenedFor& on) {
    QStringList problems;
    const QList<TournamentRow> rows = ReadTournamentRows(on.TeamNo, on.TournamentNo);
    for (const TournamentRow& row : rows) {
        if (!b.ApplyRow(row)) {
            const QString who = QStringList{row.Opp1, row.Opp2}.join(QStringLiteral(" - "));
            problems << QStringLiteral(
                            "A stored game (Round %1, %2) has no place in a bracket of %3.")
                            .arg(row.Round < 0 ? QStringLiteral("?") : QString::number(row.Round),
                                 who, RoundsText(b.Rounds()));
            continue;
        }
        if (!IsReadableGameTag(row.Time))
            problems << QStringLiteral("The date, time and field of game %1 cannot be read: %2")
                            .arg(row.Round)
                            .arg(row.Time);
    }
    return problems;
}

void FillTourney(Bracket& b, const OpenedFor& on) {
    Traced(QStringLiteral("FillTourney"), TraceParams({{"lcTeamNo", on.TeamNo}}), [&] {
        const QStringList problems = LoadBracket(b, on);
        if (problems.isEmpty()) return;
        MsgBox(QStringLiteral("Some of this bracket's stored games could not be shown:\n") +
                   problems.join(QLatin1Char('\n')),
               MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Bracket Not Fully Loaded"));
    });
}

BracketSaveResult SaveBracket(Bracket& b, const OpenedFor& on) {
    CheckTournamentNumber(on.TournamentNo);
    // A bracket without games would only wipe the stored one.
    if (b.Rounds() < 1 || b.Rounds() > MaxBracketRounds)
        CV_RAISE(Err::OperationFailed,
                 QStringLiteral("A bracket of %1 cannot be saved.").arg(RoundsText(b.Rounds())));
    const QList<TournamentRow> rows = b.Rows();
    const QString table = QStringLiteral("Tournament");
    for (const TournamentRow& r : rows) {
        CheckFits(table, QStringLiteral("Time"), r.Time);
        CheckFits(table, QStringLiteral("Opp1"), r.Opp1);
        CheckFits(table, QStringLiteral("Opp1No"), r.Opp1No);
        CheckFits(table, QStringLiteral("Opp2"), r.Opp2);
        CheckFits(table, QStringLiteral("Opp2No"), r.Opp2No);
    }
    BracketSaveResult result;
    // The own team's games the save puts into the schedule; a game the
    // schedule holds and the saved bracket no longer gives a row would leave
    // its statistics, line-up and notes without their game: they go with it,
    // when the coach agrees, or nothing is saved.
    QSet<int> scheduled;
    for (const OwnBracketGame& g : b.OwnGames())
        if (GameTagDate(SplitGameTag(g.Tag).Date).isValid())
            scheduled.insert(OwnGameNumber(on.TournamentNo, g.GameIndex));
    QList<int> lost;
    for (const int g : ScheduledTournamentGames(on.TeamNo, on.TournamentNo))
        if (!scheduled.contains(g) && GameHoldsData(on.TeamNo, g)) lost << g;
    if (!lost.isEmpty()) {
        QString text = QStringLiteral(
            "This bracket takes these games of your team out of the "
            "schedule, and their statistics, line-ups and notes are "
            "removed with them:");
        for (const int g : lost)
            text += QStringLiteral("\n    ") + TournamentGameText(on.TeamNo, g);
        text += QStringLiteral("\n\nDo you want to save the bracket?");
        if (MsgBox(text, MsgIcon::None, MsgButtons::YesNo, QStringLiteral("Save Bracket"), nullptr,
                   MsgDefault::No) != MsgAnswer::Yes) {
            result.Cancelled = true;
            return result;
        }
    }
    GameRemoval removal(on.TeamNo, lost);
    Transaction tx;
    {
        // The stored games the bracket was loaded from are replaced; a game
        // that had no place in it stays stored as it is.
        QList<qint64> rowids;
        const QList<TournamentRow> stored = ReadTournamentRows(on.TeamNo, on.TournamentNo, &rowids);
        Bracket loaded(b.Rounds());
        QList<qint64> taken;
        for (qsizetype i = 0; i < stored.size(); ++i)
            if (loaded.ApplyRow(stored[i])) taken << rowids[i];
        DeleteTakenRows(QStringLiteral("Tournament"), taken);
    }
    ClearSchedule(on);
    removal.deleteRows();
    for (const TournamentRow& r : rows)
        ExecCached(
            QStringLiteral("INSERT INTO Tournament (TeamNo, TournamentNo, Round, Time, "
                           "Opp1, Opp1No, Opp2, Opp2No) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {on.TeamNo, on.TournamentNo, r.Round, r.Time, r.Opp1, r.Opp1No, r.Opp2, r.Opp2No})
            .finish();
    for (const OwnBracketGame& g : b.OwnGames()) {
        // A game whose date is not set yet gets its schedule row once it is.
        if (!GameTagDate(SplitGameTag(g.Tag).Date).isValid()) {
            result.GamesWithoutDate << g.GameIndex;
            continue;
        }
        AddToSchedule(on, g.OpponentNo, qint16(OwnGameNumber(on.TournamentNo, g.GameIndex)), g.Tag);
    }
    tx.commit();
    removal.done();

    b.HideByeSlots();
    CheckTourney(on);
    // The block's games that already have statistics get their results.
    MainView* view = TheMainView();
    if (!view || view->Node(TournamentNodeKey(on.TeamNo, on.TournamentNo)))
        GetRecord(on, qint16(on.TournamentNo * 1000));
    return result;
}

bool SaveTourney(Bracket& b, const OpenedFor& on) {
    bool saved = false;
    BracketSaveResult result;
    Traced(QStringLiteral("SaveBtn_Click"), QString(), [&] {
        result = SaveBracket(b, on);
        saved = !result.Cancelled;
    });
    if (saved && !result.GamesWithoutDate.isEmpty()) {
        QStringList rounds;
        for (const int g : result.GamesWithoutDate)
            rounds << QStringLiteral("Round %1").arg(SlotColumn(g) + 1);
        MsgBox(QStringLiteral("The bracket is saved. These games of your team have no date yet "
                              "and are not in the schedule: ") +
                   rounds.join(QStringLiteral(", ")) +
                   QStringLiteral(". Double-click a game to set its date."),
               MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Game Not Scheduled"));
    }
    return saved;
}

}  // namespace corvane
