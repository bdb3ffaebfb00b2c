#pragma once
// Who a team note goes to: every player's own, mother's and father's
// address, nine players to a batch, the coaches with the last batch; and the
// people it cannot reach.
#include <QString>
#include <QStringList>

namespace corvane {

struct TeamRecipients {
    // False for a team without players: there is nobody to write to.
    bool hasPlayers = false;
    // One entry per batch, each the addresses of up to nine reachable
    // players; the last one also carries the coaches' addresses and is
    // always there, even when it is empty.
    QList<QStringList> entries;
    // The players without a usable address ("First Last"), and every address
    // that cannot be sent to, with whose it is ("First Last (address)").
    QStringList notFound;
};

// The recipients of the team's notes, players in the order they were added.
TeamRecipients GetEmailAddress(qint16 teamNo);

// An address that can go into a mail envelope as it stands: exactly one
// "@" with text on both sides, and no blank, control character, line
// break, angle bracket or character outside ASCII.
bool UsableAddress(const QString& address);
// The addresses of one address field: split at "," and ";", trimmed, empty
// pieces dropped.
QStringList AddressesOf(const QString& field);
// A text safe to show in a message: control characters become "?".
QString Printable(const QString& text);

}  // namespace corvane
