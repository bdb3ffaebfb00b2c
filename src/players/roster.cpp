/*
 * Turns a team's Player rows into the display texts of the roster: RosterRows runs one query and
 * builds each row's name, phone and e-mail text, and leaves the parents column to ParentsText.
 */
#include "players/roster.h"

#include <QSqlQuery>

#include "foundation/database/dataaccess.h"

namespace corvane {

QString ParentsText(const QVariant& playerLastName, const QVariant& momFirst,
                    const QVariant& momLast, const QVariant& dadFirst, const QVariant& dadLast) {
    auto present = [](const QVariant& v) { return v.isValid() && !v.isNull(); };
    // A missing value is neither empty nor different: it adds nothing.
    auto differs = [&](const QVariant& v) {
        return present(v) && present(playerLastName) && v.toString() != playerLastName.toString();
    };
    auto filled = [&](const QVariant& v) { return present(v) && !v.toString().isEmpty(); };
    QString text;
    if (filled(momFirst)) text = momFirst.toString();
    if (differs(momLast)) text += QLatin1Char(' ') + momLast.toString();
    // The slash needs text before it and a father's first name after it: with no mother entered, a
    // father John gives "John", not "/John".
    if (!text.isEmpty() && filled(dadFirst)) text += QLatin1Char('/');
    if (filled(dadFirst)) text += dadFirst.toString();
    if (differs(dadLast)) text += QLatin1Char(' ') + dadLast.toString();
    return text;
}

QList<RosterRow> RosterRows(qint16 teamNo) {
    QList<RosterRow> out;
    // The rowid at the end of the sort keeps players whose last names compare equal in a fixed
    // order.
    QSqlQuery q =
        Exec(QStringLiteral("SELECT [PlayerLastName], [PlayerFirstName], [JerseyNo], "
                            "[PhoneNo], [MomFirstName], [MomLastName], "
                            "[DadFirstName], [DadLastName], [Email] FROM [Player] "
                            "WHERE [TeamNo] = ? ORDER BY ") +
                 NameOrder(QStringLiteral("[PlayerLastName]")) + QStringLiteral(", rowid"),
             {teamNo});
    while (q.next()) {
        RosterRow r;
        r.name = NullToText(q.value(0)) + QStringLiteral(", ") + NullToText(q.value(1)) +
                 QStringLiteral(" (") + NullToText(q.value(2)) + QStringLiteral(")");
        r.phone = NullToText(q.value(3));
        // The raw values go in, not their NullToText forms, because ParentsText must still tell a
        // null from an empty text.
        r.parents = ParentsText(q.value(0), q.value(4), q.value(5), q.value(6), q.value(7));
        r.email = NullToText(q.value(8));
        out.append(r);
    }
    return out;
}

}  // namespace corvane
