#pragma once
// What each player of a team has paid towards the team fee.
#include <QList>
#include <QString>
#include <QStringList>

namespace corvane {

class StoredRows;

struct FeeRow {
    qint16 playerNo = 0;  // 0 for the empty row of a team without players
    QString name;         // "Last, First"
    QString amountText;   // the amount paid, in the currency format
};

// The team's players by last name, each with what he has paid; nothing paid
// (0, negative or missing) shows as zero in the currency format. A team
// without players gives one empty row.
// A player whose PlayerNo is not a whole number from 1 to 32767 is left out
// (named in `stored`); the save never reaches his row.
QList<FeeRow> LoadFeeRows(qint16 teamNo, StoredRows* stored = nullptr);
// The team fee; 0 when none is stored.
double TeamFee(qint16 teamNo);

// The sum of the amount texts, accumulated in single precision; raises a
// type mismatch for a text that is not an amount (an empty cell included).
float SumAmounts(const QStringList& amountTexts);

// What an amount cell shows while its edit box holds text: the amount in the
// currency format, a text that is not an amount unchanged, nothing for nothing.
QString AmountCellText(const QString& editText);

// Stores every row's amount against its player's number, in one transaction:
// a text that is not an amount raises and stores nothing.
void SaveFeeRows(qint16 teamNo, const QList<FeeRow>& rows);

}  // namespace corvane
