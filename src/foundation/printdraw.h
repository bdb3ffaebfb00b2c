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
double MultiLinePrint(const QString& TextToPrint, double MaxLen, double XPos, double YPos,
                      qint16 RowH);

}  // namespace corvane
