#pragma once
#include <QList>
#include <QString>
#include "benchtiming.h"

namespace corvane::bench {

using PlayerTiming = Timing;

// The player editor opened on a team of 18 players, switching between its
// players, and the team's player notes rendered to the preview; then the
// editor opened with one more player of a 100,000-character name; each timed
// `runs` times on the open database.
QList<PlayerTiming> PlayerTimings(int runs, qint16 teamNo);

}  // namespace corvane::bench
