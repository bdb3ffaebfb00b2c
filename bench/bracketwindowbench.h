#pragma once
// Speed of the tournament bracket window on the club database.
#include <QList>
#include <QString>
#include "benchtiming.h"

namespace corvane::bench {

using BracketWindowRow = Timing;

// Needs the club database open as the shared connection. Leaves it as it
// found it.
QList<BracketWindowRow> BracketWindowBenchRows(int runs);

}  // namespace corvane::bench
