#pragma once
#include <QList>
#include <QString>

namespace corvane::bench {

struct PlayerTiming {
    QString name;
    QList<double> samples;  // milliseconds
    double target = 0;      // the most the median may be
};

// The player editor opened on a team of 18 players, switching between its
// players, and the team's player notes rendered to the preview; each timed
// `runs` times on the open database.
QList<PlayerTiming> PlayerTimings(int runs, qint16 teamNo);

}  // namespace corvane::bench
