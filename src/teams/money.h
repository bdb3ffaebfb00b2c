#pragma once
// Money amounts in the currency format of the user's regional settings, and
// the reading of such a text back into a number.
#include <QLocale>
#include <QString>
#include <optional>

namespace corvane {

// The locale whose currency format money is shown in: the program's default
// locale, which follows the system unless a test sets another.
QLocale MoneyLocale();

// 1250.5 gives "$1,250.50" on a dollar system, "1.250,50 €" on a German one.
QString FormatCurrency(double amount, const QLocale& locale = MoneyLocale());

// Reads a currency text or a plain number: the locale's currency sign (or ISO
// code) may stand before or after the number, group separators may be used,
// and a minus sign or parentheses mark a negative amount. Empty text and
// anything else give nullopt.
std::optional<double> ParseCurrency(const QString& text, const QLocale& locale = MoneyLocale());

// The same, raising a type-mismatch error for a text that is not an amount.
double CurrencyValue(const QString& text, const QLocale& locale = MoneyLocale());

}  // namespace corvane
