#pragma once
// Speed of the tournament bracket window on the club database.
#include <QList>
#include <QString>

namespace corvane::bench {

struct BracketWindowRow {
    QString name;
    QList<double> samples;  // milliseconds
    double target = 0;
};

// Needs the club database open as the shared connection. Leaves it as it
// found it.
QList<BracketWindowRow> BracketWindowBenchRows(int runs);

}  // namespace corvane::bench
