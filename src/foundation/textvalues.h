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

// The text without its line breaks (CR, LF, the line and paragraph
// separators), as a single-line box stores it: a pasted address line keeps
// its words and loses its breaks.
QString SingleLine(const QString& text);
// A text put into a one-line box, on one line: each line break inside it
// becomes one space, so pasted lines keep their words apart; breaks before
// the first or after the last character add nothing (a copied cell's
// closing break). With cursor, the position in the text is moved along.
QString BoxLine(const QString& text, int* cursor = nullptr);

// The text whole when it has no more than maxChars code units, else its start
// with an ellipsis ("…"), maxChars in all; a character made of two code units
// is kept whole or left out, never cut in half.
QString CutText(const QString& text, qsizetype maxChars);

}  // namespace corvane
