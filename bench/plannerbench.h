#pragma once
// The practice planner's rows of the benchmark: the window opened on a
// 90-minute training with 12 agenda rows.
#include <QList>
#include <QString>
#include "benchtiming.h"

namespace corvane::bench {

using PlannerTiming = Timing;

// Adds the session to team teamNo of the open shared connection (drills
// from the book, which must hold some) and times opening the planner on it,
// until the window is shown and painted, `runs` times.
QList<PlannerTiming> TimePlanner(int runs, qint16 teamNo);

}  // namespace corvane::bench
