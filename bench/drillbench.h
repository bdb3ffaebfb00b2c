#pragma once
// The drill book's rows of the benchmark: the window opened on the base drill
// book, switching drills, redrawing the field during a drag, one drill
// printed to preview, and a drill with a 20,000-character procedure printed
// to preview.
#include <QList>
#include <QString>
#include "benchtiming.h"

namespace corvane::bench {

using DrillTiming = Timing;

// Runs on the open shared connection; copies the base drill book in first
// when it holds no drills.
QList<DrillTiming> TimeDrillBook(int runs, const QString& baseDrillBook);

}  // namespace corvane::bench
