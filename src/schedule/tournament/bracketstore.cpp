#include "schedule/tournament/bracketstore.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>

#include "foundation/database/dataaccess.h"
#include "foundation/database/storedrows.h"
#include "foundation/errors.h"
#include "foundation/prompts.h"
#include "foundation/trace.h"
#include "schedule/gametag.h"
#include "schedule/tournament/tournamentgames.h"

namespace corvane {

namespace {

// One Tournament row as stored, before it is read.
struct StoredRow {
    qint64 RowId = 0;
    QVariant Round, Time, Opp1, Opp1No, Opp2, Opp2No;
};

QList<StoredRow> ReadStoredRows(qint16 teamNo, qint16 tournamentNo) {
    QList<StoredRow> rows;
    QSqlQuery& q = ExecCached(QStringLiteral("SELECT Round, Time, Opp1, Opp1No, Opp2, Opp2No, "
                                             "rowid FROM Tournament WHERE TeamNo = ? AND "
                                             "TournamentNo = ? ORDER BY rowid"),
                              {teamNo, tournamentNo});
    while (q.next())
        rows << StoredRow{q.value(6).toLongLong(),
                          q.value(0),
                          q.value(1),
                          q.value(2),
                          q.value(3),
                          q.value(4),
                          q.value(5)};
    q.finish();
    return rows;
}

// A stored Round that is no whole number names no game: -1.
int RoundOf(const StoredRow& s) {
    return StoredWholeNumber(s.Round, 1, 99999).value_or(-1);
}

TournamentRow AsRow(const StoredRow& s) {
    return TournamentRow{RoundOf(s),           NullToText(s.Time), NullToText(s.Opp1),
                         NullToText(s.Opp1No), NullToText(s.Opp2), NullToText(s.Opp2No)};
}

// "1 round", "3 rounds".
QString RoundsText(int rounds) {
    return rounds == 1 ? QStringLiteral("1 round") : QStringLiteral("%1 rounds").arg(rounds);
}

// The team's opponent numbers.
QSet<int> OpponentNumbers(qint16 teamNo) {
    QSet<int> out;
    QSqlQuery& q =
        ExecCached(QStringLiteral("SELECT OpponentNo FROM Opponent WHERE TeamNo = ?"), {teamNo});
    while (q.next())
        if (const std::optional<qint16> n = StoredInt16(q.value(0))) out.insert(*n);
    q.finish();
    return out;
}

// Checks one slot of a stored row (its tag is the opponent number as stored,
// "" for none). Empty when the slot can be read, else what is wrong.
QString ReadSlot(const QVariant& caption, const QVariant& number, const QSet<int>& opponents) {
    const QString name = NullToText(caption);
    const QString text = NullToText(number).trimmed();
    // An empty slot, or a typed name: no number.
    if (text.isEmpty()) return QString();
    const std::optional<qint16> no = StoredInt16(number);
    if (caption.isNull())
        return QStringLiteral("the name of the team with opponent number %1 cannot be read")
            .arg(StoredValueText(number));
    if (!no)
        return QStringLiteral("the opponent number of %1, %2, cannot be read")
            .arg(name, StoredValueText(number));
    if (!opponents.contains(*no))
        return QStringLiteral("the opponent number of %1, %2, is not in the team's opponent list")
            .arg(name, StoredValueText(number));
    return QString();
}

// Whether a game tag can be read: its date part and its time part are each
// empty or a date or time.
bool TagCanBeRead(const QString& tag) {
    if (!IsReadableGameTag(tag)) return false;
    if (tag.isEmpty() || tag == QLatin1String("Game Time")) return true;
    const GameTagParts p = SplitGameTag(tag);
    if (!p.Date.trimmed().isEmpty() && !GameTagDate(p.Date).isValid()) return false;
    if (!p.Time.trimmed().isEmpty() && !GameTagTime(p.Time).isValid()) return false;
    return true;
}

// What reading a tournament's stored rows into a bracket found.
struct StoredBracket {
    QList<qint64> Taken;        // the rows placed in the bracket
    QStringList Problems;       // a line for each row left out or not fully read
    QSet<int> Placed;           // games of the bracket a stored row was placed in
    QSet<int> LeftOutGames;     // games of the bracket whose stored row was left out
    QSet<int> KeptRounds;       // rounds of rows left out: their games stay scheduled
    bool RoundUnknown = false;  // a row left out whose round cannot be told
};

// Puts on's stored rows into b. A row that cannot be read is left out and
// named, and stays stored as it is; a row whose tag cannot be read is
// placed with its tag as it stands, and named.
StoredBracket ReadStoredBracket(Bracket& b, const OpenedFor& on) {
    StoredBracket out;
    const QSet<int> opponents = OpponentNumbers(on.TeamNo);
    for (const StoredRow& s : ReadStoredRows(on.TeamNo, on.TournamentNo)) {
        TournamentRow row = AsRow(s);
        const QString who = QStringList{row.Opp1, row.Opp2}.join(QStringLiteral(" - "));
        if (row.Round < 0) {
            out.Problems << QStringLiteral(
                                "A stored game (Round %1, %2) cannot be read: its "
                                "Round is no whole number.")
                                .arg(StoredValueText(s.Round), who);
            out.RoundUnknown = true;
            continue;
        }
        if (!b.IsGame(row.Round)) {
            out.Problems << QStringLiteral(
                                "A stored game (Round %1, %2) has no place in a bracket of %3.")
                                .arg(row.Round)
                                .arg(who, RoundsText(b.Rounds()));
            out.KeptRounds.insert(SlotColumn(row.Round) + 1);
            continue;
        }
        QString problem = ReadSlot(s.Opp1, s.Opp1No, opponents);
        if (problem.isEmpty()) problem = ReadSlot(s.Opp2, s.Opp2No, opponents);
        if (!problem.isEmpty()) {
            out.Problems << QStringLiteral("A stored game (Round %1, %2) cannot be read: %3.")
                                .arg(row.Round)
                                .arg(who, problem);
            out.LeftOutGames.insert(row.Round);
            out.KeptRounds.insert(SlotColumn(row.Round) + 1);
            continue;
        }
        b.ApplyRow(row);
        out.Taken << s.RowId;
        out.Placed.insert(row.Round);
        if (!TagCanBeRead(row.Time))
            out.Problems << QStringLiteral("The date, time and field of game %1 cannot be read: %2")
                                .arg(row.Round)
                                .arg(row.Time);
    }
    return out;
}

// A game whose label and slots are as the layout left them.
bool Untouched(const Bracket& b, int game) {
    const QString& tag = b.Game(game).Tag;
    return (tag.isEmpty() || tag == QLatin1String(";;")) && b.Slot(game) == BracketSlot{} &&
           b.Slot(game + 1) == BracketSlot{};
}

// The games of column c as the two brackets hold them are the same: their
// times and teams. A column outside the bracket is not.
bool SameRound(const Bracket& a, const Bracket& b, int c) {
    if (c < 0 || c >= a.Rounds()) return false;
    for (const int g : a.GameIndices()) {
        if (SlotColumn(g) != c) continue;
        if (a.Game(g).Tag != b.Game(g).Tag) return false;
        for (const int s : {g, g + 1})
            if (a.Slot(s).Caption != b.Slot(s).Caption || a.Slot(s).Tag != b.Slot(s).Tag)
                return false;
    }
    return true;
}

}  // namespace

QList<TournamentRow> ReadTournamentRows(qint16 teamNo, qint16 tournamentNo, QList<qint64>* rowids) {
    QList<TournamentRow> rows;
    for (const StoredRow& s : ReadStoredRows(teamNo, tournamentNo)) {
        rows << AsRow(s);
        if (rowids) *rowids << s.RowId;
    }
    return rows;
}

void ShowPlayedDays(Bracket& b, const OpenedFor& on) {
    QSet<int> own;
    const QHash<int, QString> days = PlayedGameTags(on.TeamNo, on.TournamentNo);
    for (const OwnBracketGame& g : b.OwnGames()) {
        own.insert(g.GameIndex);
        QString played = days.value(OwnGameNumber(on.TournamentNo, g.GameIndex));
        // A game played on the bracket's own day shows that day.
        if (played == g.Tag) played.clear();
        if (played != b.Game(g.GameIndex).Played) b.SetPlayedTag(g.GameIndex, played);
    }
    for (const int g : b.GameIndices())
        if (!own.contains(g) && !b.Game(g).Played.isEmpty()) b.SetPlayedTag(g, QString());
}

QStringList LoadBracket(Bracket& b, const OpenedFor& on) {
    const StoredBracket stored = ReadStoredBracket(b, on);
    ShowPlayedDays(b, on);
    return stored.Problems;
}

void FillTourney(Bracket& b, const OpenedFor& on) {
    Traced(QStringLiteral("FillTourney"), TraceParams({{"lcTeamNo", on.TeamNo}}), [&] {
        const QStringList problems = LoadBracket(b, on);
        if (problems.isEmpty()) return;
        MsgBox(QStringLiteral("Some of this bracket's stored games could not be shown:\n") +
                   problems.join(QLatin1Char('\n')) +
                   QStringLiteral("\n\nThey stay stored as they are, and saving the bracket "
                                  "keeps their games in the schedule."),
               MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Bracket Not Fully Loaded"));
    });
}

BracketSaveResult SaveBracket(Bracket& b, const OpenedFor& on, const HeldNodes& held,
                              const NameRound& name) {
    CheckTournamentNumber(on.TournamentNo);
    // A bracket without games would only wipe the stored one.
    if (b.Rounds() < 1 || b.Rounds() > MaxBracketRounds)
        CV_RAISE(Err::OperationFailed,
                 QStringLiteral("A bracket of %1 cannot be saved.").arg(RoundsText(b.Rounds())));
    // The bracket as stored: the rows it was loaded from are replaced, a row
    // that could not be read stays stored as it is, and so does its game in
    // the schedule.
    Bracket loaded(b.Rounds());
    const StoredBracket stored = ReadStoredBracket(loaded, on);
    // A game left as the layout gave it is not written over a row that could
    // not be read (nor beside one whose game cannot be told).
    QList<TournamentRow> rows;
    for (const TournamentRow& r : b.Rows()) {
        const bool unread = stored.LeftOutGames.contains(r.Round) ||
                            (stored.RoundUnknown && !stored.Placed.contains(r.Round));
        if (!unread || !Untouched(b, r.Round)) rows << r;
    }
    const QString table = QStringLiteral("Tournament");
    for (const TournamentRow& r : rows) {
        CheckFits(table, QStringLiteral("Time"), r.Time);
        CheckFits(table, QStringLiteral("Opp1"), r.Opp1);
        CheckFits(table, QStringLiteral("Opp1No"), r.Opp1No);
        CheckFits(table, QStringLiteral("Opp2"), r.Opp2);
        CheckFits(table, QStringLiteral("Opp2No"), r.Opp2No);
    }
    BracketSaveResult result;
    // The own team's games: those the bracket puts into the schedule, and
    // what the stored bracket gave each.
    QSet<int> placed;
    for (const OwnBracketGame& g : b.OwnGames())
        placed.insert(OwnGameNumber(on.TournamentNo, g.GameIndex));
    QMap<int, OwnGameWas> was;
    for (const OwnBracketGame& g : loaded.OwnGames())
        was.insert(OwnGameNumber(on.TournamentNo, g.GameIndex), OwnGameWas{g.OpponentNo, g.Tag});
    // A game of the schedule's block that the saved bracket no longer puts
    // there goes; one that has statistics, a line-up or notes goes with them,
    // when the coach agrees, or nothing is saved. A game of the bracket's
    // rounds stays when its round is as stored (the coach did not change it)
    // or a stored row of its round could not be read; a game of a round past
    // the bracket (one made smaller) goes. Every game stays beside a row
    // whose round cannot be told.
    QList<int> gone;
    QList<int> lost;
    const QList<int> scheduled = ScheduledTournamentGames(on.TeamNo, on.TournamentNo);
    for (const int g : scheduled) {
        const int round = g - TournamentBlockFirst(on.TournamentNo);
        const bool inBracket = round >= 1 && round <= b.Rounds();
        if (placed.contains(g) || stored.RoundUnknown ||
            (inBracket && stored.KeptRounds.contains(round)) || SameRound(b, loaded, round - 1))
            continue;
        (GameHoldsData(on.TeamNo, g) ? lost : gone) << g;
    }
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
    GameRemoval removal(on.TeamNo, lost + gone);
    Transaction tx;
    DeleteTakenRows(QStringLiteral("Tournament"), stored.Taken);
    // The block's own row (the tournament as a whole has no game), then the
    // games that go.
    Exec(QStringLiteral("DELETE FROM Schedule WHERE TeamNo = ? AND GameNo = ?"),
         {on.TeamNo, TournamentBlockFirst(on.TournamentNo)});
    removal.deleteRows();
    for (const TournamentRow& r : rows)
        ExecCached(
            QStringLiteral("INSERT INTO Tournament (TeamNo, TournamentNo, Round, Time, "
                           "Opp1, Opp1No, Opp2, Opp2No) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {on.TeamNo, on.TournamentNo, r.Round, r.Time, r.Opp1, r.Opp1No, r.Opp2, r.Opp2No})
            .finish();
    for (const OwnBracketGame& g : b.OwnGames()) {
        const int gameNo = OwnGameNumber(on.TournamentNo, g.GameIndex);
        const bool dated = GameTagDate(SplitGameTag(g.Tag).Date).isValid();
        if (!scheduled.contains(gameNo)) {
            // A game whose date is not set yet gets its schedule row once it is.
            if (!dated) {
                result.GamesWithoutDate << g.GameIndex;
                continue;
            }
            AddToSchedule(on, g.OpponentNo, qint16(gameNo), g.Tag);
            continue;
        }
        // A game in the schedule keeps every value the bracket did not change.
        const auto w = was.constFind(gameNo);
        if (w == was.constEnd() && !dated) continue;
        WriteOwnGame(on, g.OpponentNo, qint16(gameNo), g.Tag,
                     w == was.constEnd() ? std::nullopt : std::optional<OwnGameWas>(*w));
    }
    tx.commit();
    removal.done();

    b.HideByeSlots();
    result.RoundTexts = CheckTourney(on, held, name);
    // The block's games that already have statistics get their results.
    OpenedFor block = on;
    block.GameNo = qint16(on.TournamentNo * 1000);
    result.Block = block;
    return result;
}

bool SaveTourney(Bracket& b, const OpenedFor& on, const HeldNodes& held, const NameRound& name,
                 const BracketSaveShow& show) {
    bool saved = false;
    BracketSaveResult result;
    Traced(QStringLiteral("SaveBtn_Click"), QString(), [&] {
        result = SaveBracket(b, on, held, name);
        saved = !result.Cancelled;
        if (saved && show) show(result);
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
