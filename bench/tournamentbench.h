#pragma once
// Speed of the tournament bracket on the club database.
#include <QList>
#include <QString>
#include "benchtiming.h"

namespace corvane::bench {

using TournamentTiming = Timing;

// Needs the club database open as the shared connection and the main window
// loaded. Adds a tournament of its own for the measurement and deletes it
// again afterwards.
QList<TournamentTiming> TournamentBenchRows(int runs);

}  // namespace corvane::bench
