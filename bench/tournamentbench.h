#pragma once
// Speed of the tournament bracket on the club database.
#include <QList>
#include <QString>

namespace corvane::bench {

struct TournamentTiming {
    QString name;
    QList<double> samples;  // milliseconds
    double target = 0;
};

// Needs the club database open as the shared connection and the main window
// loaded. Adds a tournament of its own for the measurement and deletes it
// again afterwards.
QList<TournamentTiming> TournamentBenchRows(int runs);

}  // namespace corvane::bench
