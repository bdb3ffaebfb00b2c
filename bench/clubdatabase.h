#pragma once
#include <QString>

namespace corvane::bench {

// Writes a club-sized database through the program's own schema: 40 teams of
// 18 players, each with 30 played regular games (statistics and four-period
// line-ups for every player), two four-round tournaments, 20 practices with
// agendas made of the shipped drill book's drills (copied in as a first run
// does), player notes (priorities from 0, as the player editor saves them)
// and team notes. The same seed gives the same file.
// The file must not exist yet.
void WriteClubDatabase(const QString& path, unsigned seed = 20261217);

}  // namespace corvane::bench
