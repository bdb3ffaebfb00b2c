/*
 * Converts line breaks in text, reads bounded whole numbers and shortens long text. NewlineBreaks
 * is the shared first step for the CRLF, space and line-list forms, so mixed breaks come out
 * alike. BoxLine extends that step to the Unicode separators, then trims the outer breaks and can
 * carry a cursor along.
 */
#include "foundation/textvalues.h"

namespace corvane {

std::optional<qint16> TextToInt16(const QString& text, qint16 min, qint16 max) {
    bool ok = false;
    // Parsed as int so that 40000 reaches the range check instead of wrapping in the cast.
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < min || n > max) return std::nullopt;
    return static_cast<qint16>(n);
}

QString NewlineBreaks(const QString& text) {
    QString t = text;
    // Pairs go first; otherwise the next replacement would turn one "\r\n" into two breaks.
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

namespace {
// Every line break as one "\n".
QString breaksAsNewlines(const QString& text) {
    QString t = NewlineBreaks(text);
    t.replace(QChar(0x2028), QLatin1Char('\n'));  // the line and paragraph separators
    t.replace(QChar(0x2029), QLatin1Char('\n'));
    return t;
}
}  // namespace

QString BoxLine(const QString& text, int* cursor) {
    QString t = breaksAsNewlines(text);
    qsizetype lead = 0;
    while (lead < t.size() && t[lead] == QLatin1Char('\n')) ++lead;
    qsizetype end = t.size();
    while (end > lead && t[end - 1] == QLatin1Char('\n')) --end;
    if (cursor) {
        // The prefix is normalised like the whole text, so a pair counts once: in "\r\nab\r\ncd",
        // cursor 6 becomes 4, less one leading break gives 3, still before "c".
        const qsizetype at = breaksAsNewlines(text.left(*cursor)).size() - lead;
        *cursor = int(qBound(qsizetype(0), at, end - lead));
    }
    return t.mid(lead, end - lead).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString SingleLine(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    out.remove(QChar(0x2028));  // the line and paragraph separators
    out.remove(QChar(0x2029));
    return out;
}

QString CutText(const QString& text, qsizetype maxChars) {
    if (text.size() <= maxChars) return text;
    // One unit is reserved for the ellipsis: "abcdef" cut to 4 gives "abc…".
    qsizetype keep = maxChars - 1;
    if (keep > 0 && text.at(keep - 1).isHighSurrogate()) --keep;  // no half a character
    return text.left(keep) + QChar(0x2026);
}

}  // namespace corvane
