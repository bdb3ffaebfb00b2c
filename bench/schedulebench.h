#pragma once
// Speed of the month calendar and the schedule editor on the club database.
#include <QList>
#include <QString>
#include "benchtiming.h"

namespace corvane::bench {

using ScheduleRow = Timing;

// Needs the club database open as the shared connection. Leaves it as it
// found it.
QList<ScheduleRow> ScheduleBenchRows(int runs);

}  // namespace corvane::bench
