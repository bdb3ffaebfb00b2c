/*
 * Checks the conversions of typed or stored text: reading a bounded 16-bit number, bringing line
 * breaks into one form, and flattening text for a one-line box while moving the cursor along. The
 * tests are driven by tables, each row holding an input and the results expected for it. The
 * routines depend on their arguments alone as far as the rows go, so rows can be added in any
 * order.
 */
#include <QTest>

#include "foundation/textvalues.h"
#include "testenv.h"

using namespace corvane;

class TstTextValues : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::InitTestEnvironment(); }

    void int16_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("min");
        // The marker lies outside the 16-bit range, so it cannot be mistaken for a real result.
        QTest::addColumn<int>("expected");  // -99999: no number
        QTest::newRow("highest") << "32767" << -32768 << 32767;
        QTest::newRow("one past the highest") << "32768" << -32768 << -99999;
        QTest::newRow("lowest") << "-32768" << -32768 << -32768;
        QTest::newRow("one below the lowest") << "-32769" << -32768 << -99999;
        // Keeping only the low 16 bits of this number would give -6145, a believable value, so the
        // range must be checked before narrowing.
        QTest::newRow("far past the 32-bit range") << "99999999999" << -32768 << -99999;
        QTest::newRow("blanks around") << "  12 " << -32768 << 12;
        QTest::newRow("plus sign") << "+7" << -32768 << 7;
        QTest::newRow("fraction") << "3.5" << -32768 << -99999;
        QTest::newRow("trailing letter") << "12a" << -32768 << -99999;
        QTest::newRow("empty") << "" << -32768 << -99999;
        QTest::newRow("blank") << "   " << -32768 << -99999;
        // The lowest value is inclusive: with 1 given, "0" is refused and "1" is accepted.
        QTest::newRow("below the given lowest") << "0" << 1 << -99999;
        QTest::newRow("the given lowest") << "1" << 1 << 1;
    }
    void int16() {
        QFETCH(QString, text);
        QFETCH(int, min);
        QFETCH(int, expected);
        const std::optional<qint16> n = TextToInt16(text, qint16(min));
        if (expected == -99999) {
            // value_or keeps the failure message valid when there is no number.
            QVERIFY2(!n, qPrintable(QString::number(n.value_or(0))));
        } else {
            QVERIFY(n);
            QCOMPARE(int(*n), expected);
        }
    }

    void lineBreaks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("newlines");
        QTest::addColumn<QString>("crlf");
        QTest::addColumn<QString>("spaces");
        QTest::newRow("none") << "a b"
                              << "a b"
                              << "a b"
                              << "a b";
        QTest::newRow("CR LF is one break") << "a\r\nb"
                                            << "a\nb"
                                            << "a\r\nb"
                                            << "a b";
        QTest::newRow("CR alone") << "a\rb"
                                  << "a\nb"
                                  << "a\r\nb"
                                  << "a b";
        QTest::newRow("LF alone") << "a\nb"
                                  << "a\nb"
                                  << "a\r\nb"
                                  << "a b";
        // Only CR followed by LF forms a pair. In the reverse order each character is a break of
        // its own, hence two blanks.
        QTest::newRow("LF CR is two breaks") << "a\n\rb"
                                             << "a\n\nb"
                                             << "a\r\n\r\nb"
                                             << "a  b";
        // Four breaks: CR, CR LF, LF and LF. Those at the ends count as well, so splitting the
        // result gives five lines, of which the first, third and last are empty.
        QTest::newRow("mixed, at the ends") << "\ra\r\n\nb\n"
                                            << "\na\n\nb\n"
                                            << "\r\na\r\n\r\nb\r\n"
                                            << " a  b ";
    }
    void lineBreaks() {
        QFETCH(QString, text);
        QFETCH(QString, newlines);
        QFETCH(QString, crlf);
        QFETCH(QString, spaces);
        QCOMPARE(NewlineBreaks(text), newlines);
        QCOMPARE(CrLfBreaks(text), crlf);
        QCOMPARE(BreaksAsSpaces(text), spaces);
        QCOMPARE(TextLines(text), newlines.split(QLatin1Char('\n')));
        // Stored notes keep their breaks: a second pass changes nothing.
        QCOMPARE(CrLfBreaks(crlf), crlf);
    }

    // A text put into a one-line box: breaks inside become one space each,
    // breaks at its ends go; the cursor stays after the same character.
    void boxLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("moved");
        // The cursor counts the characters before it. At the end of this text it is 18; CR LF
        // shrinks to one blank, so it becomes 17.
        QTest::newRow("pasted lines") << "line1\nline2\r\nline3" << 18 << "line1 line2 line3" << 17;
        QTest::newRow("cursor inside")
            << "Practice moved\r\nBcc: x" << 16 << "Practice moved Bcc: x" << 15;
        // The cursor stands inside the pair and cannot stay there; it lands after the blank that
        // replaces both characters.
        QTest::newRow("between CR and LF") << "a\r\nb" << 2 << "a b" << 2;
        QTest::newRow("closing break") << "Tuan\r\n" << 6 << "Tuan" << 4;
        // Both breaks are removed, U+2028 among them, and a cursor behind them falls back to the
        // start.
        QTest::newRow("leading breaks") << "\n\u2028Hawks" << 2 << "Hawks" << 0;
        QTest::newRow("separators") << "a\u2029b" << 3 << "a b" << 3;
    }
    void boxLine() {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, line);
        QFETCH(int, moved);
        int at = cursor;
        // BoxLine changes the cursor through the pointer, so it gets a copy and the fetched value
        // stays as it was.
        QCOMPARE(BoxLine(text, &at), line);
        QCOMPARE(at, moved);
        // The cursor argument may be left out, and a text already flattened must come back
        // unchanged.
        QCOMPARE(BoxLine(line), line);
    }
};

QTEST_GUILESS_MAIN(TstTextValues)
#include "tst_textvalues.moc"
