/*
 * Keeps one process-wide fixed day and time, both invalid at first; a valid day alone switches
 * Today() and TimeNow() off the system clock.
 */
#include "foundation/clock.h"

namespace corvane {

namespace {
QDate& fixedDay() {
    static QDate day;
    return day;
}
QTime& fixedTime() {
    static QTime time;
    return time;
}
}  // namespace

QDate Today() {
    return fixedDay().isValid() ? fixedDay() : QDate::currentDate();
}

QTime TimeNow() {
    if (!fixedDay().isValid()) return QTime::currentTime();
    return fixedTime().isValid() ? fixedTime() : QTime(23, 59, 59, 999);
}

void FixToday(const QDate& day, const QTime& time) {
    fixedDay() = day;
    fixedTime() = time;
}

ScopedToday::ScopedToday(const QDate& day, const QTime& time)
    : previous_(fixedDay()), previousTime_(fixedTime()) {
    FixToday(day, time);
}

ScopedToday::~ScopedToday() {
    // Puts back the pair the constructor found, so overlapping objects must end in reverse order.
    FixToday(previous_, previousTime_);
}

}  // namespace corvane
