#include "foundation/textvalues.h"

namespace corvane {

std::optional<qint16> TextToInt16(const QString& text, qint16 min, qint16 max) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < min || n > max) return std::nullopt;
    return static_cast<qint16>(n);
}

QString NewlineBreaks(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QString CrLfBreaks(const QString& text) {
    return NewlineBreaks(text).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString BreaksAsSpaces(const QString& text) {
    return NewlineBreaks(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QStringList TextLines(const QString& text) {
    return NewlineBreaks(text).split(QLatin1Char('\n'));
}

QString SingleLine(const QString& text) {
    QString out = BreaksAsSpaces(text);
    out.replace(QChar(0x2028), QLatin1Char(' '));  // the line and paragraph separators
    out.replace(QChar(0x2029), QLatin1Char(' '));
    return out;
}

}  // namespace corvane
