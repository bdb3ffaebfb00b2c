#pragma once
// Drawing on the current page of the print job (printframe.h): text at a
// position, text in table columns, table rules, and word-wrapped text. All in
// twips; texts are measured with the current page's font on its device.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace corvane {

// Prints text in lcFontSize points with its top at YPos. lcAlignment 0: it
// starts at XPos; 1: centred on XPos; other: it ends at XPos. lcFontStyle
// adds up 4 underline, 2 bold, 1 italic. The page keeps the font afterwards.
void PrintAt(const QString& PrintString, qint16 lcFontSize, double XPos, double YPos,
             qint16 lcAlignment, qint16 lcFontStyle = 0);

// Prints a value in column ColNum of ColPos, standing on the row line RowPos,
// in the page's current font. ColAlign 0 left, 1 centred, other right. A null
// value prints an empty text; line breaks at either end are dropped. Answers 0.
double PrintInColumn(const QVariant& ColString, qint16 ColNum, qint16 ColAlign, double RowPos);

// The rules of a table: a line at LineY from column boundary FromCol to ToCol
// when HorizLine, and a line of LineHeight down from every boundary FromCol..ToCol
// when LineHeight > 0. Not traced: a boundary outside ColPos throws CvError.
void DrawTableLines(bool HorizLine, qint16 FromCol, double LineY, qint32 ToCol, qint16 LineHeight);

// Cuts a text into lines that fit lcMaxLength, breaking after blanks and at
// line breaks ("\r\n"). TextToParse is consumed. A word wider than the width is
// cut after its last character that fits.
QStringList ParseText(QString& TextToParse, double lcMaxLength);

// Where lcText may be broken to fit lcMaxLen: -1 when it fits whole; the
// length of its first line when it holds a line break and that line fits;
// else the position (from 1) of the last blank after which the text up to the
// next character fits; 0 when there is none.
qint16 FindSP(const QString& lcText, double lcMaxLen);

// Prints a text word-wrapped to MaxLen in 8-point plain type at XPos, one
// row of RowH per line from YPos; answers the y below one empty row after it.
// A text that starts on the printable box goes on at the top of the next page
// (at the same XPos) where a row would run past the box's bottom; PagesTurned,
// when given, gets the number of pages turned. Time and memory grow with the
// length of the text, not with its square.
double MultiLinePrint(const QString& TextToPrint, double MaxLen, double XPos, double YPos,
                      qint16 RowH, qint16* PagesTurned = nullptr);

// The lines of text wrapped to width in the current page's font: a line break
// ("\r\n", "\r" or "\n") ends a line, and a line too wide is broken after its
// last blank that fits (the blank stays on the line), a word wider than the
// width after its last character that fits. An empty text is one empty line.
// Time grows with the length of the text, not with its square.
QStringList WrapText(const QString& text, double width);

// The text on one line (line breaks at its ends dropped, those inside it made
// blanks), cut after its last character that fits width in the current
// page's font.
QString ClipText(const QString& text, double width);

// PrintInColumn of the value on one line, cut to fit inside its column (30
// twips from the left boundary, 40 from the right), so that it never runs
// into the next column or off the page.
double PrintInCell(const QVariant& ColString, qint16 ColNum, qint16 ColAlign, double RowPos);

}  // namespace corvane
