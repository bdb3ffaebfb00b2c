#pragma once
// Measuring agenda texts: how many display lines a cell text takes in a
// column, and how high its row must be. Widths in twips, measured with the
// planner's font on a device of the given resolution.
#include <QFont>
#include <QList>
#include <QString>

namespace corvane {

struct AgendaFont {
    QFont font;
    // The logical dots per inch QFontMetricsF measures at (the screen's).
    double dpi = 96;
    // The width of a text in twips.
    double widthTwips(const QString& text) const;
    // The height of the text "H" in twips.
    double textHeightTwips() const;
};

// The font of the screen (the application's font at the screen's logical
// resolution).
AgendaFont ScreenAgendaFont();

// The display lines of lines of the given widths in lcMaxLen twips: each line
// takes its width over the column width, rounded up (an empty line none); at
// least 1. 0 for a width that rounds to 0 (a hidden column).
qint16 CountLinesOfWidths(const QList<double>& lineWidths, double lcMaxLen);

// The display lines of lcStr in lcMaxLen twips. Lines end at a carriage
// return (with the line feed after it) or at a lone line feed; words are not
// wrapped, a line of width w takes w / lcMaxLen lines rounded up.
qint16 CountLines(const QString& lcStr, double lcMaxLen, const AgendaFont& font);

// The height in twips a row needs for lcTxtToSet in a column lcColWidth
// wide: (height of "H" + 20) x lines, at most 32767. 0 for a hidden column.
int AgendaRowHeight(const QString& lcTxtToSet, double lcColWidth, const AgendaFont& font);

}  // namespace corvane
