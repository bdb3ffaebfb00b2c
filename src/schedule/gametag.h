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

// A tag split at every ";": date, time and field; further parts are left
// out. An empty tag counts as ";;". Parts is how many the text had.
struct GameTagParts {
    QString Date;
    QString Time;
    QString Field;
    int Parts = 0;
};
GameTagParts SplitGameTag(const QString& tag);
// True for a tag GameTagCaption can show: "Game Time", empty, or three parts
// or more.
bool IsReadableGameTag(const QString& tag);
// The date of a tag's date part: the ISO date written today, or an older
// tag's short date ("7/5/2026", "7/5/26", the locale's short form); invalid
// for an empty part or one that is no date.
QDate GameTagDate(const QString& datePart);
// The time of a tag's time part ("02:05 PM", or an older tag's "14:05").
QTime GameTagTime(const QString& timePart);
// The hover box's four lines: "Date: " and the date as "mmmm d, yyyy",
// "Time: " and the time as "hh:mm AM/PM", "Field: " and the field,
// "(Double-Click to Modify)", joined by CR LF.
QString GameTagHoverText(const QString& tag);

// The longest field name a tag can hold: the Time column's 50 characters
// less "yyyy-MM-dd;hh:mm AP;".
inline constexpr int MaxGameFieldLength = 30;
// Empty when the field name can go into a tag; otherwise what is wrong (it
// holds ";", which splits the tag, or is longer than MaxGameFieldLength).
QString GameFieldProblem(const QString& field);
// GameFieldProblem told to the coach ("Invalid Field Name"); true when the
// field name is accepted.
bool AcceptGameField(const QString& field);

}  // namespace corvane
