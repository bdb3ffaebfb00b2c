/*
 * Builds the recipient batches of a team. GetEmailAddress reads the players in rowid order, cuts
 * each address field up with AddressesOf and lets UsableAddress decide whether a piece joins the
 * open batch or the list of people not reached. Pieces in that list pass through Printable first,
 * since they may hold control characters. The coaches are added after the last player, to whatever
 * batch is still open.
 */
#include "messages/recipients.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include "foundation/database/dataaccess.h"

namespace corvane {

namespace {
constexpr int kPlayersPerBatch = 9;
}

bool UsableAddress(const QString& address) {
    if (address.count(QLatin1Char('@')) != 1) return false;
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // "@club.org" fails with at == 0, "ann@" with at on the last character.
    if (at == 0 || at == address.size() - 1) return false;
    for (const QChar c : address) {
        const ushort u = c.unicode();
        if (u <= 0x20 || u >= 0x7f) return false;  // blanks, controls, line breaks, non-ASCII
        if (c == QLatin1Char('<') || c == QLatin1Char('>')) return false;
    }
    return true;
}

QStringList AddressesOf(const QString& field) {
    QStringList out;
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const QString& piece : field.split(separators)) {
        // Only outer blanks go: a line break inside stays and makes the
        // address unusable.
        QString a = piece;
        while (!a.isEmpty() && (a.front() == QLatin1Char(' ') || a.front() == QLatin1Char('\t')))
            a.remove(0, 1);
        while (!a.isEmpty() && (a.back() == QLatin1Char(' ') || a.back() == QLatin1Char('\t')))
            a.chop(1);
        if (!a.isEmpty()) out << a;
    }
    return out;
}

QString Printable(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = QLatin1Char('?');
    return out;
}

TeamRecipients GetEmailAddress(qint16 teamNo) {
    TeamRecipients r;
    QSqlQuery q = Exec(QStringLiteral("SELECT PlayerFirstName, PlayerLastName, Email, MomEmail, "
                                      "DadEmail FROM Player WHERE TeamNo = ? ORDER BY rowid"),
                       {teamNo});
    QStringList entry;
    // Counts players, not addresses: a player with three usable addresses still takes one of the
    // nine places.
    int reachable = 0;
    while (q.next()) {
        r.hasPlayers = true;
        const QString name = q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        bool reached = false, named = false;
        for (int field = 2; field <= 4; ++field) {
            for (const QString& a : AddressesOf(q.value(field).toString())) {
                if (UsableAddress(a)) {
                    entry << a;
                    reached = true;
                } else {
                    // Listed even when another address of the same player works, so a player who
                    // is reached can appear here too.
                    r.notFound << QStringLiteral("%1 (%2)").arg(name, Printable(a));
                    named = true;
                }
            }
        }
        if (!reached) {
            // A player whose only addresses were unusable is named with them.
            if (!named) r.notFound << name;
            continue;
        }
        if (++reachable == kPlayersPerBatch) {
            r.entries << entry;
            entry.clear();
            reachable = 0;
        }
    }
    // Leaves before the coaches are read, so a team without players has no entries at all.
    if (!r.hasPlayers) return r;
    const std::optional<QVariantMap> team = ReadRow(QStringLiteral("Teams"), {{"TeamNo", teamNo}});
    for (int c = 1; c <= 3; ++c) {
        const QString field = QStringLiteral("TeamCoach%1Email").arg(c);
        const QString coach =
            team ? team->value(QStringLiteral("TeamCoach%1").arg(c)).toString() : QString();
        for (const QString& a : AddressesOf(team ? team->value(field).toString() : QString())) {
            if (UsableAddress(a))
                entry << a;
            else
                r.notFound << QStringLiteral("%1 (%2)").arg(
                    coach.isEmpty() ? QStringLiteral("Coach %1").arg(c) : coach, Printable(a));
        }
    }
    // With 20 reachable players the batches hold 9, 9 and 2 players, the coaches joining the 2.
    // With exactly 9, the loop has already closed the batch and this one holds the coaches alone.
    r.entries << entry;
    return r;
}

}  // namespace corvane
