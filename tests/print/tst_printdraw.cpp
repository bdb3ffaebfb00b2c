// The drawing operations on a page with simple metrics: every character is
// FontSize x 10 twips wide and a line FontSize x 20 twips high, so the cases
// read as plain arithmetic.
#include <QTest>

#include "foundation/errors.h"
#include "foundation/print/printdraw.h"
#include "foundation/print/printframe.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

namespace {

// One Print call as the page stood when it was made: the position before it moved on, and the font
// then in force.
struct Printed {
    QString text;
    double x, y, size;
    bool bold, italic, underline;
};

// Measures by formula and keeps what is printed and ruled, so tests can compare it. Bold and
// italic do not change a width: at 10 point "abcd" is 400 twips wide in any style.
class MeasuredPage : public PrintPage {
public:
    QList<Printed> printed;
    QStringList lines;
    qint64 measured = 0;  // characters measured, all told

    double TextWidth(const QString& text) override {
        // Counts text passed for its width; TextHeight adds nothing. wrappingCostGrowsWithTheText
        // reads the sum as the cost of wrapping.
        measured += text.size();
        double widest = 0;
        // The pattern tries CR LF before the single characters, so the pair counts as one break,
        // and the widest line decides. At 10 point "ab\r\ncd" is 200 wide and 400 high.
        for (const QString& line : text.split(QRegularExpression("\r\n|\r|\n")))
            widest = std::max(widest, line.length() * FontSize * 10);
        return widest;
    }
    double TextHeight(const QString& text) override {
        return text.split(QRegularExpression("\r\n|\r|\n")).size() * FontSize * 20;
    }
    void Print(const QString& text) override {
        // The position is recorded before it moves. Afterwards the page stands at x = 0 below the
        // text, so code that prints several lines has to set CurrentX for each; multiLinePrint
        // checks this with x = 500.
        printed.append({text, CurrentX, CurrentY, FontSize, FontBold, FontItalic, FontUnderline});
        CurrentX = 0;
        CurrentY += TextHeight(text);
    }
    void Line(double x1, double y1, double x2, double y2, std::optional<QColor>) override {
        lines.append(QStringLiteral("%1,%2-%3,%4").arg(x1).arg(y1).arg(x2).arg(y2));
    }
    double twipsPerPixel() const override { return 15; }

protected:
    QPainter& rawPainter() override {
        if (!painter_.isActive()) painter_.begin(&picture_);
        return painter_;
    }

private:
    // Declared before painter_ so that it is destroyed after it: a painter must end before the
    // device it paints on goes.
    QPicture picture_;
    QPainter painter_;
};

QStringList textsAt(const QList<Printed>& printed) {
    QStringList out;
    for (const Printed& p : printed) out.append(QStringLiteral("%1@%2").arg(p.text).arg(p.y));
    return out;
}

}  // namespace

// Puts one MeasuredPage where the drawing functions look for the current page, calls them, and
// compares what the page recorded. The page is shared with PrintFrame, so this class still holds
// it when a test empties PrintPages.
class TstPrintDraw : public QObject {
    Q_OBJECT

    std::shared_ptr<MeasuredPage> page;

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        page = std::make_shared<MeasuredPage>();
        PrintFrame = PrintFrameState{};
        // Pages count from 1, so the page sits at index 1, the one CurrentPage names, between two
        // null entries.
        PrintFrame.PrintPages = {nullptr, page, nullptr};
        PrintFrame.CurrentPage = 1;
        // Three edges make two columns: column 0 from 1000 to 2500 and column 1 from 2500 to 4000.
        // A column needs the edge after its own.
        PrintFrame.ColPos = {1000, 2500, 4000};
    }

    void printAt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("xPos");
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("style");  // -100: omitted
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("flags");  // underline, bold, italic
        QTest::newRow("style omitted, plain")
            << "Team" << 10 << 1000.0 << 0 << -100 << 1000.0 << "---";
        QTest::newRow("style 0 plain") << "Team" << 10 << 1000.0 << 0 << 0 << 1000.0 << "---";
        QTest::newRow("style 1 italic") << "Team" << 10 << 1000.0 << 0 << 1 << 1000.0 << "--I";
        QTest::newRow("style 2 bold") << "Team" << 10 << 1000.0 << 0 << 2 << 1000.0 << "-B-";
        QTest::newRow("style 3 bold italic") << "Team" << 10 << 1000.0 << 0 << 3 << 1000.0 << "-BI";
        // Underline adds 4 to the styles before it, so 6 is 4 + 2, underlined and bold.
        QTest::newRow("style 4 underline") << "Team" << 10 << 1000.0 << 0 << 4 << 1000.0 << "U--";
        QTest::newRow("style 6 underlined bold")
            << "Team" << 10 << 1000.0 << 0 << 6 << 1000.0 << "UB-";
        // The style is not a plain bit mask: as bits, 9 would be 8 + 1 and set italic alone, and
        // -1 in the next row would set all three.
        QTest::newRow("style 9 sets all") << "Team" << 10 << 1000.0 << 0 << 9 << 1000.0 << "UBI";
        QTest::newRow("negative style none")
            << "Team" << 10 << 1000.0 << 0 << -1 << 1000.0 << "---";
        // 20 characters of 100 are 2000 wide, and 5760 less half of that is 4760. In the next row
        // 4 characters of 80 give 1000 - 160 = 840, so the size passed has to be set before the
        // text is measured.
        QTest::newRow("centred, width 2000 at 5760")
            << QString(20, 'x') << 10 << 5760.0 << 1 << 0 << 4760.0 << "---";
        QTest::newRow("centred in 8 point") << "abcd" << 8 << 1000.0 << 1 << 0 << 840.0 << "---";
        QTest::newRow("alignment 2 ends at x")
            << "abcd" << 10 << 5000.0 << 2 << 0 << 4600.0 << "---";
        QTest::newRow("alignment 5 ends at x")
            << "abcd" << 10 << 5000.0 << 5 << 0 << 4600.0 << "---";
    }
    void printAt() {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(double, xPos);
        QFETCH(int, align);
        QFETCH(int, style);
        QFETCH(double, x);
        QFETCH(QString, flags);
        // All three start out set, so a plain style has to switch them off and cannot pass by
        // leaving them alone.
        page->FontBold = page->FontItalic = page->FontUnderline = true;
        if (style == -100)
            PrintAt(text, size, xPos, 700, align);
        else
            PrintAt(text, size, xPos, 700, align, style);
        QCOMPARE(page->printed.size(), 1);
        const Printed& p = page->printed[0];
        QCOMPARE(p.text, text);
        QCOMPARE(p.x, x);
        QCOMPARE(p.y, 700.0);
        QCOMPARE(p.size, double(size));
        const QString got =
            QString(p.underline ? "U" : "-") + (p.bold ? "B" : "-") + (p.italic ? "I" : "-");
        QCOMPARE(got, flags);
        // Nothing is put back: the next text keeps this font.
        QCOMPARE(page->FontSize, double(size));
        QCOMPARE(page->FontBold, p.bold);
    }

    void printInColumn_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("x");
        QTest::newRow("missing value, empty text") << QVariant() << 0 << 0 << "" << 1030.0;
        QTest::newRow("left, 30 inside") << QVariant("abc") << 0 << 0 << "abc" << 1030.0;
        QTest::newRow("trailing CR LF dropped") << QVariant("abc\r\n") << 0 << 0 << "abc" << 1030.0;
        // Breaks at the ends go, the one inside stays. The text is then two lines, 400 high, and
        // starts at 3000 - 10 - 400 = 2590.
        QTest::newRow("breaks at both ends dropped")
            << QVariant("\n\r\nab\r\ncd\r") << 0 << 0 << "ab\r\ncd" << 1030.0;
        // 2500 - 40 - 600 = 1860: text on the right ends 40 twips inside the edge, where text on
        // the left starts 30 inside.
        QTest::newRow("right, width 600 in 1000..2500")
            << QVariant("abcdef") << 0 << 2 << "abcdef" << 1860.0;
        QTest::newRow("any other alignment is right")
            << QVariant("abcdef") << 0 << 7 << "abcdef" << 1860.0;
        // The middle of column 1 is 3250; less half of the width of 200, this gives 3150, with no
        // margin taken into account.
        QTest::newRow("centred in second column") << QVariant("ab") << 1 << 1 << "ab" << 3150.0;
        QTest::newRow("number") << QVariant(42) << 1 << 0 << "42" << 2530.0;
    }
    void printInColumn() {
        QFETCH(QVariant, value);
        QFETCH(int, col);
        QFETCH(int, align);
        QFETCH(QString, text);
        QFETCH(double, x);
        page->FontSize = 10;
        QCOMPARE(PrintInColumn(value, col, align, 3000), 0.0);
        QCOMPARE(page->printed.size(), 1);
        QCOMPARE(page->printed[0].text, text);
        QCOMPARE(page->printed[0].x, x);
        // Standing on the row line: its bottom 10 twips above it.
        QCOMPARE(page->printed[0].y, 3000 - 10 - page->TextHeight(text));
    }

    void printInColumnOutsideColumnsIsReported() {
        ScopedScriptedPrompts prompts;
        QCOMPARE(PrintInColumn("x", 2, 0, 3000), 0.0);  // column 2 needs ColPos[3]
        // 0.0 is also the answer after a successful print, so the failure shows in the prompt and
        // in nothing having been printed.
        QVERIFY(page->printed.isEmpty());
        QCOMPARE(prompts.asked.size(), 1);
        QVERIFY(prompts.lastText().contains("PrintInColumn"));
    }

    void drawTableLines_data() {
        QTest::addColumn<bool>("horiz");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("height");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("nothing") << false << 0 << 2 << 0 << QStringList{};
        QTest::newRow("negative height, nothing") << false << 0 << 2 << -5 << QStringList{};
        QTest::newRow("rule only") << true << 0 << 2 << 0 << QStringList{"1000,100-4000,100"};
        // A vertical stands at each edge from the first index to the last, both included, and runs
        // from 100 to 100 + 300 = 400.
        QTest::newRow("verticals only")
            << false << 0 << 2 << 300
            << QStringList{"1000,100-1000,400", "2500,100-2500,400", "4000,100-4000,400"};
        QTest::newRow("rule and verticals of part")
            << true << 1 << 2 << 300
            << QStringList{"2500,100-4000,100", "2500,100-2500,400", "4000,100-4000,400"};
    }
    void drawTableLines() {
        QFETCH(bool, horiz);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, height);
        QFETCH(QStringList, lines);
        DrawTableLines(horiz, from, 100, to, height);
        QCOMPARE(page->lines, lines);
    }

    void drawTableLinesOutsideColumnsReachesCaller() {
        ScopedScriptedPrompts prompts;
        // ColPos has no edge 3. Unlike PrintInColumn, this function lets the error out and shows
        // no prompt, so handling it is left to the caller.
        QVERIFY_THROWS_EXCEPTION(CvError, DrawTableLines(true, 0, 100, 3, 0));
        QVERIFY(prompts.asked.isEmpty());
    }

    // The answer is the number of characters that go on the next line, its closing blank included.
    // It is -1 when the whole text fits, and 0 both for a line break at the start and for a first
    // line with no blank to break at, so a caller has to tell those two apart.
    void findSP_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("answer");
        QTest::newRow("empty text") << "" << 500.0 << -1;
        QTest::newRow("fits whole") << "ab cd" << 500.0 << -1;
        QTest::newRow("begins with a line break") << "\r\nabc" << 500.0 << 0;
        QTest::newRow("first line fits") << "abc\r\ndefghijkl" << 500.0 << 3;
        // "ab cd e" is 700 wide and fits, so six characters, up to and including the second blank,
        // go on the line. In the next row "ab cd" fills the 500 and the blank after it no longer
        // fits, which leaves 3.
        QTest::newRow("three words, fits to first letter of third") << "ab cd ef" << 700.0 << 6;
        QTest::newRow("last blank that fits") << "ab cd ef gh" << 500.0 << 3;
        QTest::newRow("one long word") << "abcdefgh" << 500.0 << 0;
        QTest::newRow("first line too long, no blank fits") << "abcdefgh ij\r\nk" << 500.0 << 0;
    }
    void findSP() {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(int, answer);
        page->FontSize = 10;
        QCOMPARE(int(FindSP(text, width)), answer);
    }

    void parseText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty text, one empty line") << "" << 1000.0 << QStringList{""};
        QTest::newRow("two short lines") << "one\r\ntwo" << 1000.0 << QStringList{"one", "two"};
        // A break at the very start gives no line, while an empty line further on, as in the next
        // row, is kept.
        QTest::newRow("leading line break vanishes")
            << "\r\none\r\ntwo" << 1000.0 << QStringList{"one", "two"};
        QTest::newRow("later empty line stays")
            << "one\r\n\r\ntwo" << 1000.0 << QStringList{"one", "", "two"};
        // "aaaa bbbb " is ten characters, exactly 1000: a width equal to the limit fits, and the
        // blank stays on the line it ends.
        QTest::newRow("wrapped after a blank")
            << "aaaa bbbb cccc" << 1000.0 << QStringList{"aaaa bbbb ", "cccc"};
        QTest::newRow("wrapped line then its line break")
            << "aaaa bbbb cccc\r\nd" << 1000.0 << QStringList{"aaaa bbbb ", "cccc", "d"};
        // A word wider than the width is cut after its last character that fits.
        // The break is at the last blank that fits, never inside a word that
        // a blank break would keep whole.
        QTest::newRow("break at the blank, not in the word")
            << "dddd eeee" << 700.0 << QStringList{"dddd ", "eeee"};
        QTest::newRow("last of several blanks that fit")
            << "ab cd ef ghijkl" << 1000.0 << QStringList{"ab cd ef ", "ghijkl"};
        // "abcde" fills the 500. The rest, "fgh ij", is 600 wide and now has a blank within reach,
        // so it breaks there instead of being cut.
        QTest::newRow("no blank fits, word cut")
            << "abcdefgh ij" << 500.0 << QStringList{"abcde", "fgh ", "ij"};
        QTest::newRow("long word cut")
            << "abcdefghij" << 400.0 << QStringList{"abcd", "efgh", "ij"};
        QTest::newRow("long word after a short one")
            << "ab abcdefghij" << 500.0 << QStringList{"ab ", "abcde", "fghij"};
        // One character is taken for each line even with no room at all; otherwise the text would
        // never get shorter and the wrapping would not end.
        QTest::newRow("no width at all ends") << "abc" << 0.0 << QStringList{"a", "b", "c"};
        QTest::newRow("negative width ends") << "a\r\n\r\nb" << -10.0 << QStringList{"a", "", "b"};
    }
    void parseText() {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(QStringList, lines);
        page->FontSize = 10;
        QCOMPARE(ParseText(text, width), lines);
        // ParseText uses up the text it is given, so a caller that needs it afterwards has to pass
        // a copy.
        QVERIFY(text.isEmpty());
    }

    void parseTextWithoutPageAnswersNoList() {
        ScopedScriptedPrompts prompts;
        PrintFrame.PrintPages.clear();
        QString text = "abc";
        // An empty list means failure here, since even an empty text otherwise gives one empty
        // line.
        QVERIFY(ParseText(text, 500).isEmpty());
        QCOMPARE(prompts.asked.size(), 1);
    }

    void multiLinePrint_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("rowH");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<double>("answer");
        QTest::addColumn<int>("errors");
        // The answer lies two rows below the last printed line, leaving one row free: 1000 + 2 *
        // 200 = 1400 for one line, 1600 for two and 1800 for three.
        QTest::newRow("empty text, one empty line")
            << "" << 500.0 << 200 << QStringList{"@1000"} << 1400.0 << 0;
        QTest::newRow("two lines")
            << "one\r\ntwo" << 500.0 << 200 << QStringList{"one@1000", "two@1200"} << 1600.0 << 0;
        QTest::newRow("two lines ending with a break")
            << "one\r\ntwo\r\n"
            << 500.0 << 200 << QStringList{"one@1000", "two@1200"} << 1600.0 << 0;
        // At 80 twips a character "aa bb " is 480 wide and within 500, yet the line is expected to
        // end after "aa ". ParseText keeps "aaaa bbbb " when it just fills the width, so the two
        // can break the same text differently.
        QTest::newRow("wrapped at blanks")
            << "aa bb cc dd" << 500.0 << 200 << QStringList{"aa @1000", "bb @1200", "cc dd@1400"}
            << 1800.0 << 0;
        // A word wider than the width is cut after its last character that fits.
        QTest::newRow("long word cut")
            << "abcdefghijkl" << 400.0 << 200 << QStringList{"abcde@1000", "fghij@1200", "kl@1400"}
            << 1800.0 << 0;
        // The row offsets are 0 and 20000; the next, 40000, is past 32767, the 16-bit limit. Both
        // lines are on the page by then and stay there, while the answer is 0 and one error is
        // reported.
        QTest::newRow("row offset beyond 16 bits")
            << "a\r\nb" << 500.0 << 20000 << QStringList{"a@1000", "b@21000"} << 0.0 << 1;
        // Here nothing is printed before the error, so an answer of 0 does not tell how much of
        // the text reached the page.
        QTest::newRow("ends with a lone carriage return")
            << "abc\r" << 500.0 << 200 << QStringList{} << 0.0 << 1;
    }
    void multiLinePrint() {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(int, rowH);
        QFETCH(QStringList, printed);
        QFETCH(double, answer);
        QFETCH(int, errors);
        ScopedScriptedPrompts prompts;
        page->FontSize = 8;
        QCOMPARE(MultiLinePrint(text, width, 500, 1000, rowH), answer);
        QCOMPARE(textsAt(page->printed), printed);
        for (const Printed& p : page->printed) {
            QCOMPARE(p.x, 500.0);
            QCOMPARE(p.size, 8.0);
            QVERIFY(!p.bold && !p.italic && !p.underline);
        }
        QCOMPARE(prompts.asked.size(), errors);
    }

    // Wrapping a long text measures each part of it a bounded number of
    // times: the work grows with the text, not with its square (20,000
    // characters once took over a minute to print).
    void wrappingCostGrowsWithTheText_data() {
        QTest::addColumn<QString>("text");
        QString words;
        for (int i = 1; words.size() < 20000; ++i)
            words += QStringLiteral("pass%1 and move, ").arg(i);
        QTest::newRow("words") << words;
        QTest::newRow("no blanks") << QString(20000, 'x');
        QTest::newRow("lines") << QString("Line up in pairs.\r\n").repeated(1000);
        QTest::newRow("blanks only") << QString(20000, ' ');
    }
    void wrappingCostGrowsWithTheText() {
        QFETCH(QString, text);
        // For 20,000 characters the bound is 1,200,000. Measuring all the remaining text again for
        // each of 400 lines would come to about 400 * 10,000 = 4,000,000 and fail.
        const qint64 bound = 60LL * text.size();
        page->FontSize = 8;  // 80 twips a character: 50 to a line of 4000

        QString parsed = text;
        const QStringList lines = ParseText(parsed, 4000);
        QVERIFY2(page->measured < bound, qPrintable(QString::number(page->measured)));
        QString back = lines.join(QString());
        // The lines come without their breaks, so two characters are added back for each CR LF
        // before the lengths are compared.
        QCOMPARE(back.size() + 2 * text.count("\r\n"), text.size());  // nothing lost
        for (const QString& line : lines) QVERIFY(line.size() <= 50);

        page->measured = 0;
        const QStringList wrapped = WrapText(text, 4000);
        QVERIFY2(page->measured < bound, qPrintable(QString::number(page->measured)));
        QCOMPARE(wrapped.join(QString()).size() + 2 * text.count("\r\n"), text.size());

        page->measured = 0;
        // A row height of 1 keeps the offsets of even 1000 lines within 16 bits; with 200 they
        // would pass 32767 after 163 rows and end in an error.
        MultiLinePrint(text, 4000, 0, 0, 1);
        QVERIFY2(page->measured < bound, qPrintable(QString::number(page->measured)));
        qsizetype printedChars = 0;
        for (const Printed& p : page->printed) {
            QVERIFY(p.text.size() <= 50);
            printedChars += p.text.size();
        }
        QCOMPARE(printedChars + 2 * text.count("\r\n"), text.size());

        page->measured = 0;
        FindSP(text, 4000);
        // This bound is fixed, not tied to the length of the text: to find one break FindSP may
        // measure 2000 characters at most, 40 times a line of 50.
        QVERIFY2(page->measured < 2000, qPrintable(QString::number(page->measured)));
    }

    // A line feed alone ends a printed line too, so no two lines of a text
    // are printed over each other.
    void multiLinePrintLineFeedAlone() {
        page->FontSize = 8;
        QCOMPARE(MultiLinePrint("one\ntwo", 500, 500, 1000, 200), 1600.0);
        QCOMPARE(textsAt(page->printed), (QStringList{"one@1000", "two@1200"}));
    }

    // Wrapping for any printout: line breaks of every kind end lines, breaks
    // after the last blank that fits, words wider than the width are cut.
    void wrapText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << "" << 1000.0 << QStringList{""};
        QTest::newRow("fits") << "ab cd" << 1000.0 << QStringList{"ab cd"};
        QTest::newRow("line breaks of every kind")
            << "a\r\nb\rc\nd" << 1000.0 << QStringList{"a", "b", "c", "d"};
        QTest::newRow("empty line kept") << "a\r\n\r\nb" << 1000.0 << QStringList{"a", "", "b"};
        QTest::newRow("after the last blank that fits")
            << "aaaa bbbb cccc" << 1000.0 << QStringList{"aaaa bbbb ", "cccc"};
        QTest::newRow("word cut") << "abcdefghij" << 400.0 << QStringList{"abcd", "efgh", "ij"};
        QTest::newRow("no width ends") << "abc" << 0.0 << QStringList{"a", "b", "c"};
    }
    void wrapText() {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(QStringList, lines);
        page->FontSize = 10;
        QCOMPARE(WrapText(text, width), lines);
    }

    // A text in a cell stays inside the cell, on one line.
    void printInCell_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("x");
        // Column 0 runs 1000..2500: 1430 twips of text (14 characters at 10 point).
        QTest::newRow("fits") << QVariant("Hawks") << 0 << "Hawks" << 1030.0;
        // The column's 1500 twips less 30 on the left and 40 on the right leave 1430, which is 143
        // characters of 10 twips at the 1 point this test sets.
        QTest::newRow("long name cut")
            << QVariant(QString(255, 'W')) << 0 << QString(143, 'W') << 1030.0;
        QTest::newRow("line break made a blank")
            << QVariant("Ann\r\nBob") << 0 << "Ann Bob" << 1030.0;
        QTest::newRow("breaks at the ends dropped")
            << QVariant("\r\nAnn\n") << 0 << "Ann" << 1030.0;
        // The cut text fills the room exactly, 2500 - 40 - 1430 = 1030, so it starts where
        // left-aligned text would.
        QTest::newRow("right-aligned long text ends inside")
            << QVariant(QString(200, 'x')) << 2 << QString(143, 'x') << 1030.0;
        QTest::newRow("missing value") << QVariant() << 0 << "" << 1030.0;
    }
    void printInCell() {
        QFETCH(QVariant, value);
        QFETCH(int, align);
        QFETCH(QString, text);
        QFETCH(double, x);
        page->FontSize = 1;  // 10 twips a character
        QCOMPARE(PrintInCell(value, 0, align, 3000), 0.0);
        QCOMPARE(page->printed.size(), 1);
        QCOMPARE(page->printed[0].text, text);
        QCOMPARE(page->printed[0].x, x);
        QVERIFY(page->printed[0].x + page->TextWidth(text) <= 2500);
    }

    void multiLinePrintFirstFitUsesPageFont() {
        // At 12 point "abcd" is 480 wide and does not fit 400; once printed in
        // 8 point the rest measures with 80 per character.
        page->FontSize = 12;
        // At 8 point the five characters would be 400 wide and fit on one line. The break shows
        // that the first fit is measured in the 12 point found on the page.
        MultiLinePrint("ab cd", 400, 0, 0, 100);
        QCOMPARE(textsAt(page->printed), (QStringList{"ab @0", "cd@100"}));
    }
};

QTEST_MAIN(TstPrintDraw)
#include "tst_printdraw.moc"
