#pragma once
// What every share of the benchmark times with: one row of the table, and
// the clock around a piece of work.
#include <QElapsedTimer>
#include <QList>
#include <QString>

namespace corvane::bench {

// One row of the benchmark table.
struct Timing {
    QString name;
    QList<double> samples;  // milliseconds
    double target = 0;      // the most the median may be
};

// The time one run of the work takes, in milliseconds.
template <class F>
double timed(F&& once) {
    QElapsedTimer t;
    t.start();
    once();
    return t.nsecsElapsed() / 1e6;
}

// runs runs of the work, each handed its run number, in milliseconds.
template <class F>
QList<double> Time(int runs, F&& once) {
    QList<double> out;
    for (int i = 0; i < runs; ++i) out << timed([&] { once(i); });
    return out;
}

}  // namespace corvane::bench
