#pragma once
// "Today" for the whole program: every rule and window that depends on the
// day asks here. The program asks the system clock; tests fix the date so
// that what a window proposes and shows does not depend on the day the tests
// run.
#include <QDate>

namespace corvane {

// The current day, or the day fixed with FixToday().
QDate Today();

// Fixes Today() to day; an invalid date gives the system clock back.
void FixToday(const QDate& day);

// Fixes Today() for the life of the object.
class ScopedToday {
public:
    explicit ScopedToday(const QDate& day);
    ~ScopedToday();
    ScopedToday(const ScopedToday&) = delete;
    ScopedToday& operator=(const ScopedToday&) = delete;

private:
    QDate previous_;
};

}  // namespace corvane
