#pragma once
// Speed of the month calendar and the schedule editor on the club database.
#include <QList>
#include <QString>

namespace corvane::bench {

struct ScheduleRow {
    QString name;
    QList<double> samples;  // milliseconds
    double target = 0;
};

// Needs the club database open as the shared connection. Leaves it as it
// found it.
QList<ScheduleRow> ScheduleBenchRows(int runs);

}  // namespace corvane::bench
