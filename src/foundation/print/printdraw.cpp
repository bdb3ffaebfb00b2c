#include "foundation/print/printdraw.h"

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/print/printframe.h"
#include "foundation/textvalues.h"
#include "foundation/trace.h"

namespace corvane {

namespace {

double ColPosAt(int i) {
    if (i < 0 || i >= PrintFrame.ColPos.size())
        CV_RAISE(Err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return PrintFrame.ColPos[i];
}

bool Fits(PrintPage& page, const QString& text, double width) {
    // An empty text always fits, so wrapping ends even for a width below 0.
    return text.isEmpty() || page.TextWidth(text) <= width;
}

// How many leading characters of text fit width (0 when not even the first
// does). Only prefixes up to about twice the answer are measured, so a line
// taken from a long text costs what the line costs, not what the text does.
qsizetype FittingCount(PrintPage& page, QStringView text, double width) {
    const qsizetype n = text.size();
    auto fits = [&](qsizetype k) { return Fits(page, text.left(k).toString(), width); };
    qsizetype lo = 0;  // text.left(lo) fits
    qsizetype hi = 0;  // text.left(hi) does not
    for (qsizetype probe = 64;; probe *= 2) {
        if (probe >= n) {
            if (fits(n)) return n;
            hi = n;
            break;
        }
        if (!fits(probe)) {
            hi = probe;
            break;
        }
        lo = probe;
    }
    while (hi - lo > 1) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

// A cut inside a word: after the characters that fit, at least one, and never
// between the two halves of a character outside the basic plane.
qsizetype WordCut(QStringView text, qsizetype fitting) {
    qsizetype cut = std::max<qsizetype>(1, fitting);
    if (cut < text.size() && text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
        cut = cut > 1 ? cut - 1 : cut + 1;
    return std::min(cut, text.size());
}

// Where a line of text (no line breaks) that does not fit width is broken:
// after the last blank that fits with the blank (afterBlank 1), or with the
// character after it as well (afterBlank 2); else inside the first word.
// Answers the length of the first part: the whole line when it fits.
qsizetype LineCut(PrintPage& page, QStringView line, double width, int afterBlank) {
    const qsizetype fitting = FittingCount(page, line, width);
    if (fitting >= line.size()) return line.size();
    const qsizetype from = fitting - afterBlank;
    const qsizetype blank = from >= 0 ? line.lastIndexOf(QChar(' '), from) : -1;
    if (blank >= 0) return blank + 1;
    return WordCut(line, fitting);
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
               int style = lcFontStyle;
               page.FontUnderline = style >= 4;
               if (style >= 4) style -= 4;
               page.FontBold = style >= 2;
               if (style >= 2) style -= 2;
               page.FontItalic = style >= 1;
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
                      auto isBreak = [](QChar c) { return c == QChar('\r') || c == QChar('\n'); };
                      while (!text.isEmpty() && isBreak(text.front())) text.remove(0, 1);
                      while (!text.isEmpty() && isBreak(text.back())) text.chop(1);
                      const double w = page.TextWidth(text);
                      const double a = ColPosAt(ColNum);
                      const double b = ColPosAt(ColNum + 1);
                      if (ColAlign == 1)
                          page.CurrentX = a + (b - a) / 2 - w / 2;
                      else if (ColAlign == 0)
                          page.CurrentX = a + 30;
                      else
                          page.CurrentX = b - 40 - w;
                      page.CurrentY = RowPos - 10 - page.TextHeight(text);
                      page.Print(text);
                      return 0;
                  });
}

void DrawTableLines(bool HorizLine, qint16 FromCol, double LineY, qint32 ToCol, qint16 LineHeight) {
    if (!HorizLine && LineHeight <= 0) return;
    PrintPage& page = CurrentPrintPage();
    if (HorizLine) page.Line(ColPosAt(FromCol), LineY, ColPosAt(ToCol), LineY);
    if (LineHeight > 0) {
        for (qint32 i = FromCol; i <= ToCol; ++i)
            page.Line(ColPosAt(i), LineY, ColPosAt(i), LineY + LineHeight);
    }
}

QStringList ParseText(QString& TextToParse, double lcMaxLength) {
    return Traced(QStringLiteral("ParseText"),
                  TraceParams({{"TextToParse", TextToParse}, {"lcMaxLength", lcMaxLength}}),
                  [&]() -> QStringList {
                      PrintPage& page = CurrentPrintPage();
                      const QString text = TextToParse;
                      const qsizetype n = text.size();
                      QStringList lines{QString()};
                      qsizetype pos = 0;
                      qsizetype cr = -1;  // the next carriage return at or after pos; n when none
                      while (pos < n) {
                          if (cr < pos) {
                              cr = text.indexOf(QChar('\r'), pos);
                              if (cr < 0) cr = n;
                          }
                          // The line up to the next line break; broken after the last
                          // blank up to which it fits (the blank stays on the line), or
                          // inside a word when no blank fits.
                          const QStringView line = QStringView(text).sliced(pos, cr - pos);
                          const qsizetype cut = LineCut(page, line, lcMaxLength, 1);
                          if (!lines.first().isEmpty()) lines.append(QString());
                          lines.last() = line.left(cut).toString();
                          pos += cut;
                          if (cr < n && cut == line.size()) pos = std::min(n, pos + 2);
                      }
                      TextToParse.clear();
                      return lines;
                  });
}

qint16 FindSP(const QString& lcText, double lcMaxLen) {
    return Traced(QStringLiteral("FindSP"),
                  TraceParams({{"lcText", lcText}, {"lcMaxLen", lcMaxLen}}), [&]() -> qint16 {
                      PrintPage& page = CurrentPrintPage();
                      QStringView s = lcText;
                      const qsizetype p = s.indexOf(QChar('\r')) + 1;
                      if (p > 0) s = s.left(p);
                      const qsizetype fitting = FittingCount(page, s, lcMaxLen);
                      if (fitting >= s.size()) return static_cast<qint16>(p - 1);
                      // The last blank up to which, with the character after
                      // it, the text fits.
                      const qsizetype blank =
                          fitting >= 2 ? s.lastIndexOf(QChar(' '), fitting - 2) : -1;
                      return static_cast<qint16>(std::clamp<qsizetype>(blank + 1, 0, 32767));
                  });
}

double MultiLinePrint(const QString& TextToPrint, double MaxLen, double XPos, double YPos,
                      qint16 RowH, qint16* PagesTurned) {
    if (PagesTurned) *PagesTurned = 0;
    return Traced(QStringLiteral("MultiLinePrint"),
                  TraceParams({{"TextToPrint", TextToPrint},
                               {"MaxLen", MaxLen},
                               {"XPos", XPos},
                               {"YPos", YPos},
                               {"RowH", RowH}}),
                  [&]() -> double {
                      PrintPage* page = &CurrentPrintPage();
                      const PrintFrameState& f = PrintFrame;
                      // The lines of the text, as positions in it: a carriage return and
                      // the character after it end a line; so does a line feed alone.
                      struct Span {
                          qsizetype from, length;
                      };
                      QList<Span> lines;
                      const QString& text = TextToPrint;
                      const qsizetype n = text.size();
                      qsizetype start = 0;
                      for (qsizetype i = 0; i < n; ++i) {
                          const QChar c = text.at(i);
                          if (c == QChar('\r')) {
                              if (i + 1 >= n)
                                  CV_RAISE(Err::OperationFailed,
                                           QStringLiteral("Invalid procedure call or argument"));
                              lines.append({start, i - start});
                              start = ++i + 1;
                          } else if (c == QChar('\n')) {
                              lines.append({start, i - start});
                              start = i + 1;
                          }
                      }
                      if (lines.isEmpty() || start < n) lines.append({start, n - start});

                      // A text that starts on the printable box goes on at the top of a
                      // new page where its next row would run past the box's bottom.
                      const bool carry = f.PageBottom > f.PageTop && YPos <= f.PageBottom;
                      double top = YPos;  // where row 0 of this page stands
                      qint16 k = 0;
                      // The row offset is a 16-bit value, as it always was.
                      auto rowY = [&](qint16 row) {
                          const qint32 offset = static_cast<qint32>(RowH) * row;
                          if (offset > 32767 || offset < -32768)
                              CV_RAISE(Err::Overflow, QStringLiteral("Overflow"));
                          return top + offset;
                      };
                      // False when the job has stopped (a page that could not be turned).
                      auto printRow = [&](QStringView part) {
                          double y = rowY(k);
                          if (carry && y > f.PageTop && y + RowH > f.PageBottom) {
                              NextPage();
                              if (!PrintJobOpen()) return false;
                              page = &CurrentPrintPage();
                              if (PagesTurned) ++*PagesTurned;
                              top = f.PageTop;
                              k = 0;
                              y = top;
                          }
                          PrintAt(part.toString(), 8, XPos, y, 0, 0);
                          if (k == 32767) CV_RAISE(Err::Overflow, QStringLiteral("Overflow"));
                          ++k;
                          return true;
                      };
                      for (const Span& span : lines) {
                          QStringView line = QStringView(text).sliced(span.from, span.length);
                          while (!line.isEmpty()) {
                              // The first measure uses the font the page has now.
                              const qsizetype cut = LineCut(*page, line, MaxLen, 2);
                              if (cut >= line.size()) break;
                              if (!printRow(line.left(cut))) return top;
                              line = line.sliced(cut);
                          }
                          if (!printRow(line)) return top;
                      }
                      return rowY(k) + RowH;
                  });
}

QStringList WrapText(const QString& text, double width) {
    PrintPage& page = CurrentPrintPage();
    QStringList lines;
    const QStringView all = text;
    const qsizetype n = all.size();
    qsizetype start = 0;
    while (true) {
        qsizetype end = start;
        while (end < n && all.at(end) != QChar('\r') && all.at(end) != QChar('\n')) ++end;
        QStringView line = all.sliced(start, end - start);
        while (true) {
            const qsizetype cut = LineCut(page, line, width, 1);
            lines << line.left(cut).toString();
            line = line.sliced(cut);
            if (line.isEmpty()) break;
        }
        if (end >= n) break;
        start =
            end +
            (all.at(end) == QChar('\r') && end + 1 < n && all.at(end + 1) == QChar('\n') ? 2 : 1);
    }
    return lines;
}

QString ClipText(const QString& text, double width) {
    QString line = text;
    while (!line.isEmpty() && (line.front() == QChar('\r') || line.front() == QChar('\n')))
        line.remove(0, 1);
    while (!line.isEmpty() && (line.back() == QChar('\r') || line.back() == QChar('\n')))
        line.chop(1);
    line = BreaksAsSpaces(line);
    PrintPage& page = CurrentPrintPage();
    const qsizetype fitting = FittingCount(page, line, width);
    if (fitting >= line.size()) return line;
    qsizetype cut = fitting;
    if (cut > 0 && line.at(cut - 1).isHighSurrogate()) --cut;
    return line.left(cut);
}

double PrintInCell(const QVariant& ColString, qint16 ColNum, qint16 ColAlign, double RowPos) {
    const QList<double>& cols = PrintFrame.ColPos;
    const PrintFrameState& f = PrintFrame;
    const bool onPage =
        f.CurrentPage >= 0 && f.CurrentPage < f.PrintPages.size() && f.PrintPages[f.CurrentPage];
    // A column outside ColPos, or no page, is left to PrintInColumn to report.
    if (ColNum < 0 || ColNum + 1 >= cols.size() || !onPage)
        return PrintInColumn(ColString, ColNum, ColAlign, RowPos);
    const QString text = ColString.isNull() ? QString() : ColString.toString();
    return PrintInColumn(ClipText(text, cols[ColNum + 1] - cols[ColNum] - 70), ColNum, ColAlign,
                         RowPos);
}

}  // namespace corvane
