// The chosen player's games, one line per game with a result, in the main
// window's lower grid.
#include <QColor>
#include <QHash>

#include "foundation/dataaccess.h"
#include "foundation/trace.h"
#include "game/gamefuncs.h"
#include "game/gamerules.h"
#include "game/statfields.h"
#include "foundation/mainview.h"

namespace corvane {

namespace {

constexpr int kColumns = 12;
constexpr int kSpacerColumn = 7;

// Games 1 to 99 are block 0, tournament t's games block t * 10, and so on.
qint64 blockOf(qint64 gameNo) {
    return gameNo / 100;
}

void writeLine(MainView* view, int row, const QStringList& cells) {
    for (int col = 0; col < kColumns; ++col)
        if (col != kSpacerColumn) view->SetPlayerDataText(row, col, cells.value(col));
}

// The player's name as the player grid shows it.
QString playerName(MainView* view, qint16 playerNo) {
    for (int i = 1; i < view->MainGridRows(); ++i)
        if (view->MainGridRowData(i) == playerNo) return view->MainGridText(i, 0);
    return QString();
}

}  // namespace

void FillPlayerData() {
    Traced(QStringLiteral("FillPlayerData"), QString(), [&] {
        MainView* view = TheMainView();
        if (!view) return;
        const qint16 teamNo = App.CurrentTeamNo;

        // The heading row and one empty line.
        view->SetPlayerDataRows(2);
        writeLine(view, 1, {});
        view->SetPlayerLabel(playerName(view, App.CurrentPlayerNo));

        QHash<qint64, QString> results;  // the first Schedule row of each game
        QSqlQuery r = Exec(QStringLiteral("SELECT GameNo, Result FROM Schedule WHERE TeamNo = ? "
                                          "ORDER BY rowid"),
                           {teamNo});
        while (r.next()) {
            const qint64 g = r.value(0).toLongLong();
            if (!results.contains(g)) results.insert(g, DisplayText(r.value(1)));
        }
        QHash<qint64, QString> opponents;
        QSqlQuery o = Exec(QStringLiteral("SELECT OpponentNo, OpponentName FROM Opponent "
                                          "WHERE TeamNo = ? ORDER BY rowid"),
                           {teamNo});
        while (o.next()) {
            const qint64 n = o.value(0).toLongLong();
            if (!opponents.contains(n)) opponents.insert(n, NullToText(o.value(1)));
        }

        QSqlQuery q =
            Exec(QStringLiteral("SELECT GameNo, Opponent, QtrPlayed, QtrAvailable, Shots, "
                                "Goals, Blocks, Assists, ShotOnGoal, GoalsScored, "
                                "GoalsBlocked, OverShot FROM GameStat "
                                "WHERE TeamNo = ? AND PlayerNo = ? ORDER BY GameNo, rowid"),
                 {teamNo, App.CurrentPlayerNo});
        bool first = true;
        qint64 lastBlock = 0;
        int lines = 0;
        auto nextLine = [&] {
            ++lines;
            if (lines > 1) view->SetPlayerDataRows(lines + 1);
            return lines;
        };
        while (q.next()) {
            const qint64 g = q.value(0).toLongLong();
            if (first) {
                lastBlock = blockOf(g);  // whether or not this game is listed
                first = false;
            }
            const QString result = results.value(g);
            if (result.isEmpty() || result == QLatin1String("0")) continue;

            if (blockOf(g) != lastBlock) {
                lastBlock = blockOf(g);
                const int row = nextLine();
                writeLine(view, row, {QStringLiteral("Tournament")});
                view->SetPlayerDataColor(row, 0, QColor(255, 255, 255));
            }
            const QVariant opponent = q.value(1);
            const QStringList cells{
                opponent.isNull() ? QString() : opponents.value(opponent.toLongLong()),
                QString::number(game::IntField(q, "QtrPlayed")),
                QString::number(CountQtrs(game::TextField(q, "QtrAvailable"))),
                game::BlankZero(game::IntField(q, "Shots")),
                game::BlankZero(game::IntField(q, "Goals")),
                game::BlankZero(game::IntField(q, "Blocks")),
                game::BlankZero(game::IntField(q, "Assists")),
                QString(),
                game::BlankZero(game::IntField(q, "ShotOnGoal")),
                game::BlankZero(game::IntField(q, "GoalsScored")),
                game::BlankZero(game::IntField(q, "GoalsBlocked")),
                game::BlankZero(game::IntField(q, "OverShot"))};
            writeLine(view, nextLine(), cells);
        }
    });
}

}  // namespace corvane
