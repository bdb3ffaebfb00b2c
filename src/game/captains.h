#pragma once
// The captains of a team: the season list kept with the team ("4;11;7", in
// the order of the players' last names) and the per-game marks of GameStat.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace corvane {

class StoredRows;

struct CaptainPlayer {
    qint16 PlayerNo = 0;
    QString Name;  // "Last, First"
};

// The team's players by last name. A player whose PlayerNo is not a whole
// number from 1 to 32767 is left out and named in `stored`.
QList<CaptainPlayer> CaptainPlayers(qint16 teamNo, StoredRows* stored = nullptr);
// The numbers of the season list; entries that are not numbers are skipped.
QList<qint16> ParseSeasonCaptains(const QString& list);
QList<qint16> ReadSeasonCaptains(qint16 teamNo);
// The season list of the ticked players, in the order given: "4;11;7".
QString SeasonCaptainsText(const QList<qint16>& ticked);
// Stores the list with the team ("Failed Update" when the team has no row).
void WriteSeasonCaptains(qint16 teamNo, const QString& list);

// Per player, the regular games 1..numberOfGames in which he was captain.
// Marks in other games (tournament games, games past the season's count,
// a GameNo or PlayerNo that is no whole number) have no column; they are
// counted in *skipped and left out.
QHash<qint16, QSet<int>> CaptainMarks(qint16 teamNo, qint16 numberOfGames, int* skipped = nullptr);

}  // namespace corvane
