#pragma once
// How a player is named and aged everywhere in the program.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

#include "foundation/clock.h"

namespace corvane {

// The display name: the nickname when it is neither null nor empty, else the
// name in the given format (0 "Smith, John", 1 "Smith, J", 2 "John S.", any
// other the empty text); without a format, NameDisplayOption decides.
QString Makename(const QVariant& lcNickname, const QString& lcLastName, const QString& lcFirstName,
                 const std::optional<QVariant>& format = std::nullopt);

// A name as a list entry shows it: up to ListNameLength characters, a longer
// one cut there and ended with "…". Takes time in step with the kept part
// only, however long the name.
inline constexpr int ListNameLength = 80;
QString ListName(const QString& name);

// Age in completed years on `today` (0 for a null birth date). A birthday of
// 29 February counts from 1 March in a year that is not a leap year.
qint16 CalculateAge(const QVariant& varBirthDate, const QDate& today = Today());

// False when the birth date lies before the age cut-off, true otherwise
// (the same moment included).
bool CheckAge(const QDateTime& lcBDate, const QDateTime& lcSeason);
bool CheckAge(const QDate& lcBDate, const QDate& lcSeason);

}  // namespace corvane
