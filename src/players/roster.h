#pragma once
// The read-only roster of a team: one row per player with name and jersey
// number, phone, parents and e-mail address.
#include <QList>
#include <QString>
#include <QVariant>

namespace corvane {

struct RosterRow {
    QString name;  // "Smith, John (7)"
    QString phone;
    QString parents;  // "Mary/John", "Mary Jones/John"
    QString email;
};

// The parents column: the mother's first name, her last name when it differs
// from the player's, a "/" between the two parents, the father's first name
// and his last name when it differs. A missing value (null) adds nothing.
QString ParentsText(const QVariant& playerLastName, const QVariant& momFirst,
                    const QVariant& momLast, const QVariant& dadFirst, const QVariant& dadLast);

// The team's players sorted by last name.
QList<RosterRow> RosterRows(qint16 teamNo);

}  // namespace corvane
