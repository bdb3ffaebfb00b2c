#pragma once
// Texts typed into boxes or kept in tags and notes, read the one way the
// whole program reads them.
#include <QString>
#include <QStringList>
#include <optional>

namespace corvane {

// A text as a 16-bit whole number from min to max (blanks around it do not
// count); nothing for a text that is no whole number ("", "3.5", "12a") or a
// number out of range.
std::optional<qint16> TextToInt16(const QString& text, qint16 min = -32768, qint16 max = 32767);

// The text with every line break ("\r\n", "\r" or "\n") as "\n".
QString NewlineBreaks(const QString& text);
// The text with every line break as "\r\n", as the stored notes keep them.
QString CrLfBreaks(const QString& text);
// The text on one line: each line break becomes one space.
QString BreaksAsSpaces(const QString& text);
// The lines of a text, whatever its line breaks.
QStringList TextLines(const QString& text);

// The text on one line, as a single-line box keeps it: each line break
// ("\r\n", "\r", "\n", the line and paragraph separators) becomes one
// space, so pasted lines keep their words apart.
QString SingleLine(const QString& text);

}  // namespace corvane
