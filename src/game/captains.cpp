/*
 * Reads and writes a team's captains in two forms: a season list kept as semicolon-separated text
 * in Teams, and marks per game in GameStat. ReadSeasonCaptains and ParseSeasonCaptains turn the
 * text into numbers, SeasonCaptainsText and WriteSeasonCaptains take the way back. Numbers from
 * player and game rows are range-checked before use, and rows that fail are left out.
 */
#include "game/captains.h"

#include <QSqlQuery>
#include <QStringList>

#include "foundation/database/dataaccess.h"
#include "foundation/database/storedrows.h"
#include "foundation/textvalues.h"

namespace corvane {

QList<CaptainPlayer> CaptainPlayers(qint16 teamNo, StoredRows* stored) {
    QList<CaptainPlayer> out;
    // PlayerNo comes last in the order so that players with the same name keep a fixed sequence.
    QSqlQuery q =
        Exec(QStringLiteral("SELECT PlayerNo, PlayerLastName, PlayerFirstName FROM Player "
                            "WHERE TeamNo = ? ORDER BY ") +
                 NameOrder("PlayerLastName") + ", " + NameOrder("PlayerFirstName") +
                 QStringLiteral(", PlayerNo"),
             {teamNo});
    while (q.next()) {
        const QString name = q.value(1).toString() + QStringLiteral(", ") + q.value(2).toString();
        const std::optional<qint16> no = StoredKey(q.value(0), stored, QStringLiteral("Player"),
                                                   QStringLiteral("PlayerNo"), name, 1);
        if (!no) continue;
        out << CaptainPlayer{*no, name};
    }
    return out;
}

QList<qint16> ParseSeasonCaptains(const QString& list) {
    QList<qint16> out;
    // An empty list splits into one empty entry, which is no number, so the result is empty.
    // "4;x;11" gives 4 and 11.
    for (const QString& entry : list.split(QLatin1Char(';'))) {
        if (const std::optional<qint16> n = TextToInt16(entry, 1)) out << *n;
    }
    return out;
}

QList<qint16> ReadSeasonCaptains(qint16 teamNo) {
    return ParseSeasonCaptains(
        GetDBValue(QStringLiteral("Teams"), {{"TeamNo", teamNo}}, QStringLiteral("SeasonCaptains"))
            .toString());
}

QString SeasonCaptainsText(const QList<qint16>& ticked) {
    QStringList parts;
    for (qint16 n : ticked) parts << QString::number(n);
    return parts.join(QLatin1Char(';'));
}

// Joining no numbers can give a null QString, which Qt's database drivers bind as SQL NULL; hence
// the test for null.
void WriteSeasonCaptains(qint16 teamNo, const QString& list) {
    // No captain ticked is the empty list, stored as the empty text.
    PutDBData(QStringLiteral("Teams"), {{"TeamNo", teamNo}}, QStringLiteral("SeasonCaptains"),
              list.isNull() ? QStringLiteral("") : list);
}

QHash<qint16, QSet<int>> CaptainMarks(qint16 teamNo, qint16 numberOfGames, int* skipped) {
    QHash<qint16, QSet<int>> out;
    int left = 0;
    QSqlQuery q = Exec(QStringLiteral("SELECT PlayerNo, GameNo FROM GameStat WHERE TeamNo = ? AND "
                                      "Captain <> 0 ORDER BY GameNo"),
                       {teamNo});
    while (q.next()) {
        // With 10 games, a mark for game 12 adds to the skipped count and not to the result.
        const std::optional<int> g = StoredWholeNumber(q.value(1), 1, numberOfGames);
        const std::optional<qint16> no = StoredInt16(q.value(0), 1);
        if (!g || !no) {
            ++left;
            continue;
        }
        // The set is created at a player's first mark and swallows duplicates. A player without
        // marks has no entry.
        out[*no].insert(*g);
    }
    if (skipped) *skipped = left;
    return out;
}

}  // namespace corvane
