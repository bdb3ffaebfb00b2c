#pragma once
// Times of day and dates kept as text. A time of day is written in one form
// that no locale changes, "hh:mm AP" with two-digit hours ("02:05 PM"); the
// forms older files hold are still read. Text shown to the coach is never
// read back through these.
#include <QDate>
#include <QString>
#include <QTime>

namespace corvane {

// "02:05 PM"; empty for an invalid time.
QString TimeOfDayText(const QTime& t);

// A time of day as the coach reads it everywhere: "6:00 PM", "12:30 AM";
// empty for an invalid time.
QString ShownTimeOfDay(const QTime& t);
// A stored time of day shown so; text that is no time stays as it is.
QString ShownTimeOfDayText(const QString& text);

// Reads a time of day written by TimeOfDayText or an older form: "2:05 PM",
// "2:05PM", "02:05 pm", "14:05", "14:05:00", "2:05:00 PM", and a long form
// with a zone after it ("2:05:00 PM UTC", "14:05:00 MEZ"). Seconds are kept.
// An invalid time when the text is none of these.
QTime ParseTimeOfDay(const QString& text);

// A time of day kept as text, rewritten in the stored form; text that is no
// time stays as it is.
QString NormalTimeOfDayText(const QString& text);

// Reads a date kept as text: ISO ("2026-09-05", also with a time after it),
// and the older "M/d/yyyy" and "M/d/yy" forms. A two-digit year lies in
// 1930 to 2029. An invalid date when the text is none of these.
QDate ParseDateText(const QString& text);

}  // namespace corvane
