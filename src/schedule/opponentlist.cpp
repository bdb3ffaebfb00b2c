/*
 * Reads a team's opponents from the database into a list that is edited in memory, and writes that
 * list back in place of the rows it came from. ReadOpponents runs the query, with or without the
 * own team's mark; LoadOpponentEntries adds the rowids, from which SaveOpponentEntries knows what
 * it may delete. The own team is told apart by a leading mark on its name in memory and by IsUs in
 * the table, and the load and the save convert between the two. The smaller functions below
 * format, parse and look up entries.
 */
#include "schedule/opponentlist.h"

#include <QLocale>
#include <QSqlQuery>

#include "foundation/database/dataaccess.h"
#include "foundation/database/storedrows.h"
#include "foundation/errors.h"

namespace corvane {

QList<OpponentEntry> ReadOpponents(qint16 teamNo, StoredRows* stored, bool markUs,
                                   QList<qint64>* rowIds) {
    QList<OpponentEntry> out;
    QSqlQuery q =
        Exec(QStringLiteral("SELECT OpponentNo, OpponentName, OpponentCoach, "
                            "OpponentCoachPhone, OpponentColor, IsUs, rowid FROM Opponent "
                            "WHERE TeamNo = ? ORDER BY OpponentNo, ") +
                 NameOrder(QStringLiteral("OpponentName")),
             {teamNo});
    while (q.next()) {
        const std::optional<qint16> number =
            StoredKey(q.value(0), stored, QStringLiteral("Opponent"), QStringLiteral("OpponentNo"),
                      q.value(1).toString());
        // A row skipped here reaches neither the list nor rowIds, so the save, which deletes by
        // those rowids, leaves it in the table.
        if (!number) continue;
        if (rowIds) *rowIds << q.value(6).toLongLong();
        OpponentEntry e;
        e.Number = *number;
        e.Name = q.value(1).toString();
        // The mark is the only trace of IsUs in an entry; isUs() looks for it at the start of the
        // name.
        if (markUs && q.value(5).toLongLong() != 0) e.Name.prepend(OpponentUsMark);
        e.Coach = q.value(2).toString();
        e.Phone = q.value(3).toString();
        e.Color = q.value(4).toString();
        out << e;
    }
    return out;
}

QList<OpponentEntry> LoadOpponentEntries(qint16 teamNo, StoredRows* stored) {
    QList<qint64> rowIds;
    const QList<OpponentEntry> out = ReadOpponents(teamNo, stored, true, &rowIds);
    if (stored)
        for (const qint64 rowid : rowIds) stored->take(rowid);
    return out;
}

void SaveOpponentEntries(qint16 teamNo, const QList<OpponentEntry>& entries) {
    Transaction t;
    // The rows the list was read from are replaced; a row it leaves out stays.
    StoredRows read;
    // Reading again inside the transaction makes the delete cover the rows stored now. The delete
    // comes before the inserts, so the new rows are not among those removed.
    LoadOpponentEntries(teamNo, &read);
    DeleteTakenRows(QStringLiteral("Opponent"), read.taken());
    for (const OpponentEntry& e : entries) {
        const bool us = e.isUs();
        // "*Hawks" is stored as "Hawks" with IsUs set. Storing the mark too would give "**Hawks"
        // on the next load.
        const QString name = us ? e.Name.mid(1) : e.Name;
        CheckFits(QStringLiteral("Opponent"), QStringLiteral("OpponentName"), name);
        CheckFits(QStringLiteral("Opponent"), QStringLiteral("OpponentCoach"), e.Coach);
        CheckFits(QStringLiteral("Opponent"), QStringLiteral("OpponentCoachPhone"), e.Phone);
        CheckFits(QStringLiteral("Opponent"), QStringLiteral("OpponentColor"), e.Color);
        Exec(QStringLiteral("INSERT INTO Opponent (TeamNo, OpponentNo, OpponentName, "
                            "OpponentCoach, OpponentCoachPhone, OpponentColor, IsUs) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {teamNo, e.Number, name, e.Coach, e.Phone, e.Color, us});
    }
    t.commit();
}

QString OpponentLine(const OpponentEntry& entry) {
    return QString::number(entry.Number) + QStringLiteral(" - ") + entry.Name +
           QStringLiteral("  (") + entry.Coach + QLatin1Char(')');
}

qint16 OpponentNumberFromText(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    double v = t.toDouble(&ok);
    // The first reading knows only the decimal point. "2,5" fails it, but gives 2.5 here where the
    // system's locale writes a decimal comma, and so ends up as 2.
    if (!ok) v = QLocale::system().toDouble(t, &ok);
    if (!ok || t.isEmpty()) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
    return ToInt16(v);
}

// No index is -1, so passing -1 as `except` compares every entry.
int EntryWithNumber(const QList<OpponentEntry>& entries, qint16 number, int except) {
    for (int i = 0; i < entries.size(); ++i)
        if (i != except && entries[i].Number == number) return i;
    return -1;
}

std::optional<OwnTeamDetails> ReadOwnTeamDetails(qint16 teamNo) {
    // Should several rows carry the team's number, the one with the lowest rowid is used.
    QSqlQuery q = Exec(QStringLiteral("SELECT TeamName, TeamCoach1, TeamCoach1Phone, JerseyColor "
                                      "FROM Teams WHERE TeamNo = ? ORDER BY rowid LIMIT 1"),
                       {teamNo});
    if (!q.next()) return std::nullopt;
    return OwnTeamDetails{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString()};
}

}  // namespace corvane
