#pragma once
// The day and time a game is played. A rescheduled game keeps the date and
// time it was entered with (GameDate, GameTime) and is played on its
// RescheduleDate, at its RescheduleTime when one is given. The month
// calendar, the schedule editor, the tree of teams, the results e-mail and
// the printouts all place a game by this one rule.
#include <QDate>
#include <QString>
#include <QVariant>

namespace corvane {

struct GameDay {
    QDate Date;    // invalid when the game has none
    QString Time;  // as stored
    bool Rescheduled = false;
};

// The rule over a Schedule row's four values as stored.
GameDay PlayedOn(const QVariant& gameDate, const QVariant& gameTime, const QVariant& rescheduleDate,
                 const QVariant& rescheduleTime);
// The day of the game's (first) Schedule row; an invalid date when none.
GameDay ReadGameDay(qint16 teamNo, int gameNo);

// The same rule in SQL, the day as ISO text ("2026-09-05"), over the columns
// of the Schedule row named by prefix ("" or "s.").
QString PlayedDaySql(const QString& prefix = QString());

}  // namespace corvane
