#include "foundation/clock.h"

namespace corvane {

namespace {
QDate& fixedDay() {
    static QDate day;
    return day;
}
}  // namespace

QDate Today() {
    return fixedDay().isValid() ? fixedDay() : QDate::currentDate();
}

void FixToday(const QDate& day) {
    fixedDay() = day;
}

ScopedToday::ScopedToday(const QDate& day) : previous_(fixedDay()) {
    FixToday(day);
}

ScopedToday::~ScopedToday() {
    FixToday(previous_);
}

}  // namespace corvane
