/*
 * Builds the two choice lists the entry dialog offers: the fixed bracket sizes, and one team's
 * opponents read from the database. Each entry pairs the text to show with the number the dialog
 * hands back.
 */
#include "schedule/newdata.h"

#include <QSqlQuery>

#include "foundation/database/dataaccess.h"

namespace corvane {

QList<BracketSize> BracketSizes() {
    QList<BracketSize> out;
    // A bracket of k rounds holds up to 2^k teams: k = 3 gives 4 + 1 = 5 to 8.
    for (int k = 1; k <= 4; ++k)
        out << BracketSize{
            QStringLiteral("From %1 to %2 Teams").arg((1 << (k - 1)) + 1).arg(1 << k), qint16(k)};
    return out;
}

QList<OpponentChoice> OpponentChoices(qint16 teamNo) {
    QList<OpponentChoice> out;
    QSqlQuery q = Exec(QStringLiteral("SELECT OpponentNo, OpponentName, OpponentCoach FROM "
                                      "Opponent WHERE TeamNo = ? ORDER BY OpponentNo, ") +
                           NameOrder(QStringLiteral("OpponentName")),
                       {teamNo});
    while (q.next())
        out << OpponentChoice{NullToInt(q.value(0)), q.value(1).toString() + QStringLiteral(" (") +
                                                         q.value(2).toString() + QLatin1Char(')')};
    return out;
}

}  // namespace corvane
