#pragma once
// The entry dialog's modes and its answer. The dialog serves three kinds of
// entry: a game of the schedule (added or rescheduled), a tournament (added
// or modified) and the date, time and field of one bracket game. Each dialog
// hands back its own answer.
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace corvane {

enum class NewDataMode { None, Game, Tournament, TGame };

// The values a dialog hands back. A mode writes only its own: "Game" the opponent
// (NewDataNumber), date, time and field; "Tournament" the name, the number
// of rounds (NewDataNumber) and the start date; "TGame" date, time and field.
struct NewDataValues {
    QString NewDataName;
    qint16 NewDataNumber = 0;
    QDate NewDataDate;
    QString NewDataTime;     // "02:05 PM"
    QTime NewDataTimeValue;  // the same time as a value
    QString NewDataField;
};

// The bracket sizes offered, "From 2 to 2 Teams" (1 round) to "From 9 to 16
// Teams" (4 rounds).
struct BracketSize {
    QString Text;
    qint16 Rounds = 0;
};
QList<BracketSize> BracketSizes();

// The team's opponents as the dialog lists them, by number: "Lions (Coach
// Lions)", an opponent without a coach "Lions ()".
struct OpponentChoice {
    qint16 OpponentNo = 0;
    QString Text;
};
QList<OpponentChoice> OpponentChoices(qint16 teamNo);

}  // namespace corvane
