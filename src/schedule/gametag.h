#pragma once
// The caption of a bracket game's time tag ("date;time;field").
#include <QDate>
#include <QString>
#include <QTime>

namespace corvane {

// "Game Time" for ";;" or "Game Time"; otherwise the date as "mmm d", " - ",
// the time as "hh:mm" on the 12-hour clock with the locale's AM/PM text, a
// blank and the field. An empty part formats to nothing, a part that is no
// date or time is copied as it stands. Traps nothing: a tag with fewer than
// three parts raises a subscript error to the caller.
QString GameTagCaption(const QString& tag);

// The tag written for a bracket game: the ISO date, the time of day in its
// stored form ("02:05 PM") and the field, joined by ";". An invalid date or
// time leaves its part empty.
QString GameTagText(const QDate& date, const QTime& time, const QString& field);

}  // namespace corvane
