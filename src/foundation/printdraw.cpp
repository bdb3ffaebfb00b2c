/*
 * Places text and table rules on the page that CurrentPrintPage() returns, and wraps long text to
 * a width. Wrapping rests on Fits(), which measures with the font the page has at that moment.
 * MultiLinePrint finds its breaks with FindSP and prints through PrintAt, whereas ParseText only
 * hands back the lines. Column edges come from PrintFrame.ColPos, and an index outside it raises
 * an error. PrintAt leaves its font settings on the page, where they affect later measuring.
 */
#include "foundation/printdraw.h"

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/printframe.h"
#include "foundation/trace.h"

namespace corvane {

namespace {

constexpr int SubscriptOutOfRange = 9;
constexpr int InvalidCall = 5;

// Column n lies between ColPos[n] and ColPos[n + 1], so a table needs one more position than it
// has columns.
double ColPosAt(int i) {
    if (i < 0 || i >= PrintFrame.ColPos.size())
        CV_RAISE(SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return PrintFrame.ColPos[i];
}

bool Fits(PrintPage& page, const QString& text, double width) {
    // An empty text always fits, so wrapping ends even for a width below 0.
    return text.isEmpty() || page.TextWidth(text) <= width;
}

// How many leading characters of text fit width; at least one, so that a
// word wider than the width still gets consumed.
int FittingLength(PrintPage& page, const QString& text, double width) {
    // Tries the whole text first and drops one character at a time. Both callers come here only
    // after Fits() failed, so text is never empty and the result never exceeds its length.
    int n = text.length();
    while (n > 1 && !Fits(page, text.left(n), width)) --n;
    return std::max(1, n);
}

}  // namespace

void PrintAt(const QString& PrintString, qint16 lcFontSize, double XPos, double YPos,
             qint16 lcAlignment, qint16 lcFontStyle) {
    Traced(QStringLiteral("PrintAt"),
           TraceParams({{"PrintString", PrintString},
                        {"lcFontSize", lcFontSize},
                        {"XPos", XPos},
                        {"YPos", YPos},
                        {"lcAlignment", lcAlignment},
                        {"lcFontStyle", lcFontStyle}}),
           [&] {
               PrintPage& page = CurrentPrintPage();
               page.FontSize = lcFontSize;
               // Peels off the largest part first: 6 sets underline, leaves 2, sets bold and
               // leaves 0, so no italic. Values above 7 set all three; negative ones set none.
               int style = lcFontStyle;
               page.FontUnderline = style >= 4;
               if (style >= 4) style -= 4;
               page.FontBold = style >= 2;
               if (style >= 2) style -= 2;
               page.FontItalic = style >= 1;
               // Measured only after the font fields are set, since alignment depends on the width
               // in the new font. A text 600 wide at XPos 3000 starts at 2700 when centred and at
               // 2400 when it ends there.
               const double width = page.TextWidth(PrintString);
               if (lcAlignment == 0)
                   page.CurrentX = XPos;
               else if (lcAlignment == 1)
                   page.CurrentX = XPos - width / 2;
               else
                   page.CurrentX = XPos - width;
               page.CurrentY = YPos;
               page.Print(PrintString);
           });
}

double PrintInColumn(const QVariant& ColString, qint16 ColNum, qint16 ColAlign, double RowPos) {
    return Traced(QStringLiteral("PrintInColumn"),
                  TraceParams({{"ColString", ColString},
                               {"ColNum", ColNum},
                               {"ColAlign", ColAlign},
                               {"RowPos", RowPos}}),
                  [&]() -> double {
                      PrintPage& page = CurrentPrintPage();
                      QString text = ColString.isNull() ? QString() : ColString.toString();
                      // Breaks at the ends are stripped because they would count as extra lines in
                      // TextHeight and lift the text off its row line. Breaks inside the text
                      // stay.
                      auto isBreak = [](QChar c) { return c == QChar('\r') || c == QChar('\n'); };
                      while (!text.isEmpty() && isBreak(text.front())) text.remove(0, 1);
                      while (!text.isEmpty() && isBreak(text.back())) text.chop(1);
                      const double w = page.TextWidth(text);
                      const double a = ColPosAt(ColNum);
                      // The right edge is needed for left-aligned text too, so the last entry of
                      // ColPos can never be used as ColNum.
                      const double b = ColPosAt(ColNum + 1);
                      // With edges 1000 and 3000 and a text 500 wide, centred starts at 1750, left
                      // at 1030 and right at 2460. Nothing is clipped or wrapped, so a wider text
                      // runs into the neighbouring column.
                      if (ColAlign == 1)
                          page.CurrentX = a + (b - a) / 2 - w / 2;
                      else if (ColAlign == 0)
                          page.CurrentX = a + 30;
                      else
                          page.CurrentX = b - 40 - w;
                      // The text's bottom stands 10 twips above the row line, so a text of several
                      // lines grows upward: RowPos 2000 and height 240 put its top at 1750.
                      page.CurrentY = RowPos - 10 - page.TextHeight(text);
                      page.Print(text);
                      return 0;
                  });
}

void DrawTableLines(bool HorizLine, qint16 FromCol, double LineY, qint32 ToCol, qint16 LineHeight) {
    // With nothing to draw, it returns before asking for a page or checking a column index.
    if (!HorizLine && LineHeight <= 0) return;
    PrintPage& page = CurrentPrintPage();
    if (HorizLine) page.Line(ColPosAt(FromCol), LineY, ColPosAt(ToCol), LineY);
    if (LineHeight > 0) {
        // The 32-bit counter can pass 32767, which a 16-bit one could not. When FromCol is above
        // ToCol no vertical is drawn. A bad index raises only when it is reached, after the
        // earlier rules are already on the page.
        for (qint32 i = FromCol; i <= ToCol; ++i)
            page.Line(ColPosAt(i), LineY, ColPosAt(i), LineY + LineHeight);
    }
}

QStringList ParseText(QString& TextToParse, double lcMaxLength) {
    return Traced(
        QStringLiteral("ParseText"),
        TraceParams({{"TextToParse", TextToParse}, {"lcMaxLength", lcMaxLength}}),
        [&]() -> QStringList {
            PrintPage& page = CurrentPrintPage();
            // Starting with one empty line means that an empty text still answers a list of one.
            QStringList lines{QString()};
            while (!TextToParse.isEmpty()) {
                const int cr = TextToParse.indexOf(QChar('\r'));
                QString candidate = cr >= 0 ? TextToParse.left(cr) : TextToParse;
                const bool wholeLine = cr >= 0;
                const int lineLength = candidate.length();
                if (!Fits(page, candidate, lcMaxLength)) {
                    // Break after the last blank up to which the line fits (the
                    // blank stays on the line); cut inside a word only when no
                    // blank fits.
                    int cut = 0;
                    // Searches from the right for the longest piece that fits. The step guards
                    // against blank being 0, since lastIndexOf takes a start of -1 as the last
                    // character and the search would never end.
                    for (int blank = candidate.lastIndexOf(QChar(' ')); blank >= 0;
                         blank = blank > 0 ? candidate.lastIndexOf(QChar(' '), blank - 1) : -1) {
                        if (Fits(page, candidate.left(blank + 1), lcMaxLength)) {
                            cut = blank + 1;
                            break;
                        }
                    }
                    if (cut == 0) cut = FittingLength(page, candidate, lcMaxLength);
                    candidate = candidate.left(cut);
                }
                // The first entry is reused while it is empty, so blank lines at the start of the
                // text vanish; later ones are kept.
                if (!lines.first().isEmpty()) lines.append(QString());
                lines.last() = candidate;
                TextToParse.remove(0, candidate.length());
                // The break is removed only once its line is used up. With "aa bb\r\ncc" and room
                // for "aa ", the passes take "aa ", then "bb" with its break, then "cc". Two
                // characters go, on the rule that a line feed follows the carriage return.
                if (wholeLine && candidate.length() == lineLength) TextToParse.remove(0, 2);
            }
            return lines;
        });
}

qint16 FindSP(const QString& lcText, double lcMaxLen) {
    return Traced(QStringLiteral("FindSP"),
                  TraceParams({{"lcText", lcText}, {"lcMaxLen", lcMaxLen}}), [&]() -> qint16 {
                      PrintPage& page = CurrentPrintPage();
                      QString s = lcText;
                      // Positions count from 1, so 0 means no carriage return, and p - 1 below
                      // gives either -1 or the length of the first line.
                      int p = s.indexOf(QChar('\r')) + 1;
                      if (p > 0) s = s.left(p);
                      if (Fits(page, s, lcMaxLen)) return static_cast<qint16>(p - 1);
                      // The character after the blank must fit as well, which ParseText does not
                      // ask. For "ab cd" the test is on "ab c" and the answer is 3, so left(3)
                      // keeps the blank on the line. A blank at the very end is never chosen.
                      for (p = s.length(); p >= 2; --p) {
                          if (s.at(p - 2) == QChar(' ') && Fits(page, s.left(p), lcMaxLen))
                              return static_cast<qint16>(p - 1);
                      }
                      return 0;
                  });
}

double MultiLinePrint(const QString& TextToPrint, double MaxLen, double XPos, double YPos,
                      qint16 RowH) {
    return Traced(
        QStringLiteral("MultiLinePrint"),
        TraceParams({{"TextToPrint", TextToPrint},
                     {"MaxLen", MaxLen},
                     {"XPos", XPos},
                     {"YPos", YPos},
                     {"RowH", RowH}}),
        [&]() -> double {
            PrintPage& page = CurrentPrintPage();
            QStringList lines;
            QString rest = TextToPrint;
            for (int cr = rest.indexOf(QChar('\r')); cr >= 0; cr = rest.indexOf(QChar('\r'))) {
                // Each carriage return must have a character after it, which is skipped unread; a
                // text ending in a bare one raises the error before anything is printed.
                if (cr + 1 >= rest.length())
                    CV_RAISE(InvalidCall, QStringLiteral("Invalid procedure call or argument"));
                lines.append(rest.left(cr));
                rest = rest.mid(cr + 2);
            }
            // A break at the end adds no row, yet an empty text still gives one.
            if (lines.isEmpty() || !rest.isEmpty()) lines.append(rest);

            qint16 k = 0;
            // The row offset is a 16-bit value, as it always was.
            auto rowY = [&](qint16 row) {
                // Widened to 32 bits so that the product can be checked instead of wrapping: with
                // RowH 200, row 163 gives 32600 and passes, row 164 gives 32800 and raises.
                const qint32 offset = static_cast<qint32>(RowH) * row;
                if (offset > 32767 || offset < -32768)
                    CV_RAISE(Err::Overflow, QStringLiteral("Overflow"));
                return YPos + offset;
            };
            auto nextRow = [&] {
                // Guards the counter where the offset check does not help, for instance with RowH
                // 0.
                if (k == 32767) CV_RAISE(Err::Overflow, QStringLiteral("Overflow"));
                ++k;
            };
            for (QString line : lines) {
                // Every pass takes at least one character and an empty text fits, so this ends
                // even for a MaxLen of 0.
                while (!Fits(page, line, MaxLen)) {
                    int cut = FindSP(line, MaxLen);
                    // No blank to break at: cut the word where it stops fitting.
                    if (cut <= 0) cut = FittingLength(page, line, MaxLen);
                    PrintAt(line.left(cut), 8, XPos, rowY(k), 0, 0);
                    line = line.mid(cut);
                    nextRow();
                }
                // Prints what is left, even when empty, so a blank line in the text takes up a
                // row.
                PrintAt(line, 8, XPos, rowY(k), 0, 0);
                nextRow();
            }
            // k is now the row after the last one printed: two lines from 1000 with RowH 200
            // answer 1600. This row is range-checked as well, so the overflow error can come after
            // all lines are printed.
            return rowY(k) + RowH;
        });
}

}  // namespace corvane
