#pragma once
// The rewrite of a drill's DrillData rows without a transaction of its own,
// for saves that already run in one.
#include <QSqlDatabase>

#include "practice/drilldiagram.h"

namespace corvane {

void WriteDiagramRows(qint32 drillId, const DrillDiagram& diagram, QSqlDatabase db);

}  // namespace corvane
