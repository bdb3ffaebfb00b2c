// The game view of the main window: every player's statistics of the chosen
// game, or their totals over the chosen block.
#include <QHash>
#include <array>

#include "foundation/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/mainview.h"
#include "foundation/trace.h"
#include "game/gamefuncs.h"
#include "game/gamerules.h"
#include "game/statfields.h"

namespace corvane {

namespace {

// MainGrid columns 2 to 5 and 7 to 10, which have team totals, in total order.
constexpr std::array<int, 8> kTotalColumns{2, 3, 4, 5, 7, 8, 9, 10};
constexpr int kPlayColumn = 1;
constexpr int kQtrsColumn = 11;
constexpr int kAvailColumn = 12;

constexpr const char* kTotalFields[8] = {"Shots",      "Goals",       "Blocks",       "Assists",
                                         "ShotOnGoal", "GoalsScored", "GoalsBlocked", "OverShot"};

// One player's row of the chosen game as stored; a missing value is an error
// when the row is shown.
struct GameRow {
    std::array<QVariant, 8> stats;  // in kTotalColumns order
    QVariant qtrPlayed;
    QVariant qtrAvailable;
};

// Writes a cell only when its text changes, so a repeated click redraws nothing.
void setCell(MainView* view, int row, int col, const QString& text) {
    if (view->MainGridText(row, col) != text) view->SetMainGridText(row, col, text);
}

// Every player's row of the chosen game, the first one of each player.
QHash<qint16, GameRow> gameRows(qint16 teamNo, qint16 gameNo) {
    QHash<qint16, GameRow> rows;
    QSqlQuery& q =
        ExecCached(QStringLiteral("SELECT PlayerNo, Shots, Goals, Blocks, Assists, ShotOnGoal, "
                                  "GoalsScored, GoalsBlocked, OverShot, QtrPlayed, QtrAvailable "
                                  "FROM GameStat WHERE TeamNo = ? AND GameNo = ? ORDER BY rowid"),
                   {teamNo, gameNo});
    while (q.next()) {
        const qint16 p = game::GameNumber16(q.value(0).toLongLong());
        if (rows.contains(p)) continue;
        GameRow r;
        for (int k = 0; k < 8; ++k) r.stats[k] = q.value(k + 1);
        r.qtrPlayed = q.value(9);
        r.qtrAvailable = q.value(10);
        rows.insert(p, r);
    }
    return rows;
}

}  // namespace

void SelectGame() {
    Traced(QStringLiteral("SelectGame"), QString(), [&] {
        // Results and play-time shares are written all or nothing: a failure
        // undoes them and is reported once, here.
        Transaction save;
        MainView* view = TheMainView();
        const OpenedFor on = CurrentSelection();
        const qint16 teamNo = on.TeamNo;
        const qint16 gameNo = on.GameNo;
        const bool singleGame = gameNo % 100 != 0;

        // Status bar and commands
        if (singleGame) {
            if (view) {
                if (view->SelectedNodeKey().isEmpty())
                    CV_RAISE(Err::OperationFailed,
                             QStringLiteral("No game is selected in the tree."));
                view->UpdateStatusBar(1, QStringLiteral("Opponent: ") + view->SelectedNodeText());
            }
            const QString score = GetRecord(on, gameNo);
            if (view) {
                view->UpdateStatusBar(2, QStringLiteral("Score: ") + score);
                const bool sendResults = !GetDBData(QStringLiteral("Teams"), {{"TeamNo", teamNo}},
                                                    QStringLiteral("EmailSendTo"))
                                              .isEmpty();
                view->EnableGameCommands(true, sendResults);
            }
        } else {
            if (view) view->UpdateStatusBar(1, QStringLiteral("Opponent: "));
            const QString score = GetRecord(on, gameNo);
            if (view) {
                view->UpdateStatusBar(2, QStringLiteral("Score: ") + score);
                view->EnableGameCommands(false, false);
            }
        }
        App.CurrentOpponentNo = NullToInt(GetDBData(QStringLiteral("Schedule"),
                                                    {{"TeamNo", teamNo}, {"GameNo", gameNo}},
                                                    QStringLiteral("OpponentNo")));
        if (!view) {
            save.commit();
            return;
        }

        std::array<qint16, 8> teamTotals{};
        QHash<qint16, GameRow> rows;
        if (singleGame) rows = gameRows(teamNo, gameNo);

        for (int i = 1; i < view->MainGridRows(); ++i) {
            const qint16 p = game::GameNumber16(view->MainGridRowData(i));
            // The one empty row of a team without players stands for nobody:
            // it shows no share and no statistics.
            if (p == 0) continue;
            PlayTimeTotals totals;
            if (singleGame) {
                const auto it = rows.constFind(p);
                // A player who has no row in the game shows his share up to
                // this game, like the others, and no statistics.
                const qint16 share = CalculatePlayTime(on, p, &totals);
                setCell(view, i, kPlayColumn, QString::number(share) + QLatin1Char('%'));
                if (it == rows.constEnd()) {
                    for (int col : kTotalColumns) setCell(view, i, col, QString());
                    setCell(view, i, kQtrsColumn, QString());
                    setCell(view, i, kAvailColumn, QString());
                    continue;
                }
                for (int k = 0; k < 8; ++k) {
                    const qint16 v = game::IntValue(it->stats[k], kTotalFields[k]);
                    setCell(view, i, kTotalColumns[k], game::BlankZero(v));
                    game::AddTo(teamTotals[k], v);
                }
                setCell(view, i, kQtrsColumn,
                        game::BlankZero(game::IntValue(it->qtrPlayed, "QtrPlayed")));
                const QString avail = game::TextValue(it->qtrAvailable, "QtrAvailable");
                setCell(view, i, kAvailColumn, QString::number(CountQtrs(avail)));
            } else {
                const qint16 share = CalculatePlayTime(on, p, &totals);
                const std::array<qint16, 8> stats{
                    totals.Shots,      totals.Goals,       totals.Blocks,       totals.Assists,
                    totals.ShotOnGoal, totals.GoalsScored, totals.GoalsBlocked, totals.OverShot};
                setCell(view, i, kPlayColumn, QString::number(share) + QLatin1Char('%'));
                for (int k = 0; k < 8; ++k) {
                    setCell(view, i, kTotalColumns[k], game::BlankZero(stats[k]));
                    game::AddTo(teamTotals[k], stats[k]);
                }
                setCell(view, i, kQtrsColumn, game::BlankZero(totals.QtrPlayed));
                setCell(view, i, kAvailColumn, game::BlankZero(totals.QtrAvailable));
            }
        }
        for (int k = 0; k < 8; ++k) view->SetTeamTotal(k, QString::number(teamTotals[k]));
        save.commit();
    });
}

}  // namespace corvane
