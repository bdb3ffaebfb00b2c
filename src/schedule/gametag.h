#pragma once
// The caption of a bracket game's time tag ("date;time;field").
#include <QString>

namespace corvane {

// "Game Time" for ";;" or "Game Time"; otherwise the date as "mmm d", " - ",
// the time as "hh:mm" on the 12-hour clock with the locale's AM/PM text, a
// blank and the field. An empty part formats to nothing, a part that is no
// date or time is copied as it stands. Traps nothing: a tag with fewer than
// three parts raises a subscript error to the caller.
QString GameTagCaption(const QString& tag);

}  // namespace corvane
