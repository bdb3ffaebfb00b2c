#pragma once
// The practice planner's rows of the benchmark: saving a session of twelve
// agenda rows, a two-week recurrence on two weekdays, and the agenda with six
// drill diagrams printed to preview.
#include <QList>
#include <QString>
#include "benchtiming.h"

namespace corvane::bench {

using PracticeTiming = Timing;

// Runs on the open shared connection (the club database); copies the base
// drill book in first when it holds no drills. Needs a print backend.
QList<PracticeTiming> TimePractices(int runs, const QString& baseDrillBook);

}  // namespace corvane::bench
