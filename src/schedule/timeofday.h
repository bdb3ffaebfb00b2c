#pragma once
// A time of day kept as text (a game's time, a rescheduled game's time) is
// written in one form that no locale changes: "hh:mm AM" or "hh:mm PM" with
// two-digit hours, "02:05 PM". Older texts ("2:05 PM", "14:05",
// "2:05:00 PM") are still read.
#include <QString>
#include <QTime>

namespace corvane {

// "02:05 PM"; the empty text for an invalid time.
QString TimeOfDayText(const QTime& time);
// The time a stored text stands for; an invalid time for an empty text or
// one that is no time of day.
QTime ParseTimeOfDay(const QString& text);

}  // namespace corvane
