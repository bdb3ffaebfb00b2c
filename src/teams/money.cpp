/*
 * Turns amounts into currency text and back in a given locale. Parsing strips the text in a fixed
 * order, first blanks, then parentheses, a minus sign, the currency sign and a minus sign that
 * stood inside it, until only digits and separators remain for the locale to read. Formatting asks
 * for two decimals, so a round trip rounds the amount.
 */
#include "teams/money.h"

#include "foundation/errors.h"

namespace corvane {

QLocale MoneyLocale() {
    return QLocale();
}

QString FormatCurrency(double amount, const QLocale& locale) {
    return locale.toCurrencyString(amount, locale.currencySymbol(QLocale::CurrencySymbol), 2);
}

namespace {

bool isBlank(QChar c) {
    // The no-break spaces that some locales put between digit groups or before the sign count as
    // blanks.
    return c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F);
}

QString removeBlanks(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (!isBlank(c)) out += c;
    return out;
}

}  // namespace

std::optional<double> ParseCurrency(const QString& text, const QLocale& locale) {
    QString s = removeBlanks(text);
    if (s.isEmpty()) return std::nullopt;

    bool negative = false;
    if (s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
        negative = true;
        s = s.mid(1, s.size() - 2);
    }
    const QString minus = locale.negativeSign();
    auto takeMinus = [&] {
        for (const QString& m : {minus, QStringLiteral("-")}) {
            if (m.isEmpty()) continue;
            if (s.startsWith(m)) {
                s.remove(0, m.size());
                return true;
            }
            if (s.endsWith(m)) {
                s.chop(m.size());
                return true;
            }
        }
        return false;
    };
    if (takeMinus()) negative = !negative;

    // The sign may sit on either side, with the minus sign outside or inside it.
    const QString symbols[] = {removeBlanks(locale.currencySymbol(QLocale::CurrencySymbol)),
                               removeBlanks(locale.currencySymbol(QLocale::CurrencyIsoCode))};
    // At most one sign is taken off. On a dollar locale USD5 misses the symbol but matches the ISO
    // code, while $USD5 keeps its letters and is refused below.
    for (const QString& sym : symbols) {
        if (sym.isEmpty()) continue;
        if (s.startsWith(sym)) {
            s.remove(0, sym.size());
            break;
        }
        if (s.endsWith(sym)) {
            s.chop(sym.size());
            break;
        }
    }
    // Reads $-5 once the sign is gone; --5 keeps its second minus and fails the digit check.
    if (!negative && takeMinus()) negative = true;
    if (s.isEmpty()) return std::nullopt;
    for (QChar c : s)  // only digits and the locale's separators remain
        if (!c.isDigit() && QString(c) != locale.decimalPoint() &&
            QString(c) != locale.groupSeparator())
            return std::nullopt;

    bool ok = false;
    double v = locale.toDouble(s, &ok);
    if (!ok) {
        // Group separators that the locale would not place (12,50,0) are not
        // taken as an amount; a bare number without separators always is.
        return std::nullopt;
    }
    return negative ? -v : v;
}

double CurrencyValue(const QString& text, const QLocale& locale) {
    const std::optional<double> v = ParseCurrency(text, locale);
    if (!v) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
    return *v;
}

}  // namespace corvane
