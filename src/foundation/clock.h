#pragma once
// "Today" for the whole program: every rule and window that depends on the
// day asks here. The program asks the system clock; tests fix the date so
// that what a window proposes and shows does not depend on the day the tests
// run.
#include <QDate>
#include <QTime>

namespace corvane {

// The current day, or the day fixed with FixToday().
QDate Today();

// The current time of day. While the day is fixed it is the time fixed with
// it, or the day's last moment when none was.
QTime TimeNow();

// Fixes Today() to day and TimeNow() to time; an invalid date gives the
// system clock back.
void FixToday(const QDate& day, const QTime& time = QTime());

// Fixes Today() (and TimeNow()) for the life of the object.
class ScopedToday {
public:
    explicit ScopedToday(const QDate& day, const QTime& time = QTime());
    ~ScopedToday();
    ScopedToday(const ScopedToday&) = delete;
    ScopedToday& operator=(const ScopedToday&) = delete;

private:
    QDate previous_;
    QTime previousTime_;
};

}  // namespace corvane
