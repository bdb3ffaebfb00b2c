#pragma once
// A team's opponents as the opponent list editor holds them: each entry under
// the number the coach gives it, one of them possibly the team itself, marked
// with a leading "*" while it is edited and by IsUs in the database.
#include <QList>
#include <QString>
#include <optional>

namespace corvane {

class StoredRows;

// OpponentUsMark: put before the own team's name in the opponent lists.
inline constexpr QChar OpponentUsMark = QLatin1Char('*');

struct OpponentEntry {
    qint16 Number = 0;
    QString Name;  // begins with OpponentUsMark for the own team
    QString Coach;
    QString Phone;
    QString Color;

    bool isUs() const { return Name.startsWith(OpponentUsMark); }
    bool operator==(const OpponentEntry&) const = default;
};

// The team's opponent rows by number (equal numbers by name), the own
// team's name marked with OpponentUsMark when `markUs`. A row whose
// OpponentNo is no whole 16-bit number is left out and, with `stored`, named
// there; `rowIds` (when given) gets the rowid of each entry read.
QList<OpponentEntry> ReadOpponents(qint16 teamNo, StoredRows* stored, bool markUs = true,
                                   QList<qint64>* rowIds = nullptr);

// The team's opponents by number (equal numbers by name). A row whose
// OpponentNo is no whole 16-bit number is left out and, with `stored`,
// named there; the rows read are listed there too.
QList<OpponentEntry> LoadOpponentEntries(qint16 teamNo, StoredRows* stored = nullptr);
// Replaces the team's Opponent rows that LoadOpponentEntries reads by the
// entries, in list order, in one transaction: on a failure the old rows
// stay. Rows it leaves out stay as they are. A name's mark becomes IsUs and
// is not stored.
void SaveOpponentEntries(qint16 teamNo, const QList<OpponentEntry>& entries);

// The list line: "4 - *Hawks  (Pat Coach)".
QString OpponentLine(const OpponentEntry& entry);

// The "Team Number:" text as a number: rounded to the nearest whole number,
// halves to even ("2.5" gives 2, "3.5" gives 4). Raises a type mismatch for
// a text that is no number and an overflow outside -32768 to 32767.
qint16 OpponentNumberFromText(const QString& text);

// The index of another entry than `except` with that number, or -1.
int EntryWithNumber(const QList<OpponentEntry>& entries, qint16 number, int except);

// What "Our Team" copies into the boxes: the team's name, head coach, the
// coach's phone and the jersey colour; nothing when the team has no row.
struct OwnTeamDetails {
    QString Name, Coach, Phone, Color;
};
std::optional<OwnTeamDetails> ReadOwnTeamDetails(qint16 teamNo);

}  // namespace corvane
