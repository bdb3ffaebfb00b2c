/*
 * Reads the players' paid amounts into rows of currency text and writes such rows back. Between
 * the two the amounts exist only as text, so what is stored is whatever CurrencyValue reads from
 * that text. Player number 0 marks the placeholder row, which is loaded when there are no players
 * to list and passed over on saving.
 */
#include "teams/fees.h"

#include <QSqlQuery>

#include "foundation/database/dataaccess.h"
#include "foundation/database/storedrows.h"
#include "teams/money.h"

namespace corvane {

QList<FeeRow> LoadFeeRows(qint16 teamNo, StoredRows* stored) {
    QList<FeeRow> rows;
    QSqlQuery q =
        Exec(QStringLiteral("SELECT [PlayerNo], [PlayerLastName], [PlayerFirstName], [AmountPaid] "
                            "FROM [Player] WHERE [TeamNo] = ? ORDER BY %1 ASC, %2 ASC, "
                            "[PlayerNo] ASC")
                 .arg(NameOrder(QStringLiteral("[PlayerLastName]")),
                      NameOrder(QStringLiteral("[PlayerFirstName]"))),
             {teamNo});
    while (q.next()) {
        const QString name = q.value(1).toString() + QStringLiteral(", ") + q.value(2).toString();
        const std::optional<qint16> playerNo = StoredKey(
            q.value(0), stored, QStringLiteral("Player"), QStringLiteral("PlayerNo"), name, 1);
        if (!playerNo) continue;
        const float paid = q.value(3).isNull() ? 0.0f : q.value(3).toFloat();
        // Whatever is not above zero becomes 0.0, so a stored -5 shows like 0.
        rows.append({*playerNo, name, FormatCurrency(paid > 0 ? paid : 0.0)});
    }
    if (rows.isEmpty()) rows.append(FeeRow{});
    return rows;
}

double TeamFee(qint16 teamNo) {
    const QVariant fee =
        GetDBValue(QStringLiteral("Teams"), {{"TeamNo", teamNo}}, QStringLiteral("TeamAmount"));
    return fee.isNull() ? 0.0 : static_cast<double>(fee.toFloat());
}

float SumAmounts(const QStringList& amountTexts) {
    float total = 0;
    for (const QString& t : amountTexts) total += static_cast<float>(CurrencyValue(t));
    return total;
}

QString AmountCellText(const QString& editText) {
    if (editText.isEmpty()) return QString();
    const auto v = ParseCurrency(editText);
    // Text that does not parse comes back as typed, so a half-typed entry stays visible.
    return v ? FormatCurrency(*v) : editText;
}

void SaveFeeRows(qint16 teamNo, const QList<FeeRow>& rows) {
    Transaction t;
    for (const FeeRow& r : rows) {
        if (r.playerNo == 0) continue;
        // A text that is no amount raises here, ahead of commit(), even when earlier rows have
        // already run their UPDATE.
        const float paid = static_cast<float>(CurrencyValue(r.amountText));
        Exec(QStringLiteral("UPDATE [Player] SET [AmountPaid] = ? WHERE [TeamNo] = ? AND "
                            "[PlayerNo] = ?"),
             {static_cast<double>(paid), teamNo, r.playerNo});
    }
    t.commit();
}

}  // namespace corvane
