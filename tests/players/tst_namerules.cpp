/*
 * Checks the free functions that turn a player's name and birth date into display text, an age or
 * a yes/no answer. Most tests come in pairs: Qt Test calls the _data function first, then runs its
 * partner once for each row. init resets the shared state before every run, so a row that writes
 * the global App does not leak into the next. Tests of unusable input install scripted prompts and
 * read the recorded message from them.
 */
#include <QTest>

#include "foundation/state.h"
#include "players/namerules.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

class TstNameRules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() { test::ResetState(); }

    void makename_data() {
        QTest::addColumn<QVariant>("nickname");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QVariant>("format");  // invalid: taken from the setting
        QTest::addColumn<int>("setting");
        QTest::addColumn<QString>("expected");
        const QVariant none;
        // A valid variant holding a null QString, unlike none, which is invalid. The rows expect
        // it to count as no nickname, just as the empty text in the next row does.
        const QVariant nullText(QMetaType(QMetaType::QString));
        // The setting of 2 alone would give "John S.", so this result shows that an explicit
        // format 0 is not mistaken for a missing one.
        QTest::newRow("format 0") << nullText << "Smith"
                                  << "John" << QVariant(0) << 2 << "Smith, John";
        QTest::newRow("format 1") << QVariant("") << "Smith"
                                  << "John" << QVariant(1) << 0 << "Smith, J";
        QTest::newRow("format 2") << nullText << "Smith"
                                  << "John" << QVariant(2) << 0 << "John S.";
        QTest::newRow("other format") << nullText << "Smith"
                                      << "John" << QVariant(5) << 0 << "";
        QTest::newRow("setting decides") << nullText << "Smith"
                                         << "John" << none << 2 << "John S.";
        QTest::newRow("setting 1") << nullText << "Smith"
                                   << "John" << none << 1 << "Smith, J";
        QTest::newRow("format beats setting") << nullText << "Smith"
                                              << "John" << QVariant(2) << 0 << "John S.";
        QTest::newRow("nickname wins") << QVariant("Jo") << "Smith"
                                       << "John" << QVariant(0) << 0 << "Jo";
        QTest::newRow("nickname any format") << QVariant("Jo") << "Smith"
                                             << "John" << QVariant(9) << 0 << "Jo";
        // Two spaces are not empty text: the nickname is neither trimmed nor skipped.
        QTest::newRow("blank nickname kept") << QVariant("  ") << "Smith"
                                             << "John" << QVariant(0) << 0 << "  ";
        // The fixed punctuation stays when a part is empty: "Smith" + ", " + nothing.
        QTest::newRow("format 1 no first name") << nullText << "Smith"
                                                << "" << QVariant(1) << 0 << "Smith, ";
        QTest::newRow("format 2 no last name") << nullText << ""
                                               << "John" << QVariant(2) << 0 << "John .";
        QTest::newRow("format as text") << nullText << "Smith"
                                        << "John" << QVariant("2") << 0 << "John S.";
    }
    void makename() {
        QFETCH(QVariant, nickname);
        QFETCH(QString, last);
        QFETCH(QString, first);
        QFETCH(QVariant, format);
        QFETCH(int, setting);
        QFETCH(QString, expected);
        App.NameDisplayOption = qint16(setting);
        // An invalid format selects the call without the fourth argument, and that call reads the
        // setting written just above.
        const QString got = format.isValid() ? Makename(nickname, last, first, format)
                                             : Makename(nickname, last, first);
        QCOMPARE(got, expected);
    }

    void makenameBadFormatReportsAndGivesEmpty() {
        ScopedScriptedPrompts p;
        // "x" has no numeric value, unlike the text "2" in the rows above, so one prompt naming
        // the function is expected besides the empty result.
        QCOMPARE(Makename(QVariant(), "Smith", "John", QVariant("x")), QString());
        QCOMPARE(p.asked.size(), 1);
        QVERIFY(p.asked[0].text.contains("Makename"));
    }

    void calculateAge_data() {
        QTest::addColumn<QVariant>("born");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("age");
        QTest::newRow("null") << QVariant() << QDate(2025, 6, 1) << 0;
        // 2025 - 2016 is 9, less one because the birthday has not been reached. In a year without
        // 29 February the new age starts on 1 March, as the next row shows.
        QTest::newRow("leap day, 28 Feb")
            << QVariant(QDate(2016, 2, 29)) << QDate(2025, 2, 28) << 8;
        QTest::newRow("leap day, 1 Mar") << QVariant(QDate(2016, 2, 29)) << QDate(2025, 3, 1) << 9;
        QTest::newRow("leap day in a leap year")
            << QVariant(QDate(2016, 2, 29)) << QDate(2024, 2, 29) << 8;
        QTest::newRow("birthday counts") << QVariant(QDate(2015, 9, 5)) << QDate(2025, 9, 5) << 10;
        QTest::newRow("day before") << QVariant(QDate(2015, 9, 5)) << QDate(2025, 9, 4) << 9;
        // The year difference is 0, less one because December is still to come; the result is not
        // clamped to 0.
        QTest::newRow("not yet born") << QVariant(QDate(2025, 12, 1)) << QDate(2025, 6, 1) << -1;
        QTest::newRow("date-time, time ignored")
            << QVariant(QDateTime(QDate(2015, 9, 5), QTime(23, 0))) << QDate(2025, 9, 5) << 10;
        QTest::newRow("stored text") << QVariant("2015-09-05") << QDate(2025, 9, 5) << 10;
    }
    void calculateAge() {
        QFETCH(QVariant, born);
        QFETCH(QDate, today);
        QFETCH(int, age);
        QCOMPARE(int(CalculateAge(born, today)), age);
    }

    void calculateAgeNoDateReportsZero() {
        ScopedScriptedPrompts p;
        QCOMPARE(int(CalculateAge(QVariant("soon"), QDate(2025, 1, 1))), 0);
        QCOMPARE(p.asked.size(), 1);
        QVERIFY(p.asked[0].text.contains("CalculateAge"));
        // The path that reports the error must also leave the call stack as empty as it was.
        QVERIFY(CallStack.isEmpty());
    }

    void checkAge_data() {
        QTest::addColumn<QDateTime>("born");
        QTest::addColumn<QDateTime>("cutOff");
        QTest::addColumn<bool>("ok");
        const QDateTime cut(QDate(2016, 8, 1), QTime(0, 0));
        QTest::newRow("same day") << cut << cut << true;
        QTest::newRow("day earlier") << cut.addDays(-1) << cut << false;
        QTest::newRow("later") << cut.addDays(200) << cut << true;
        // Midnight is before noon, so the date-time comparison fails, while checkAge expects the
        // comparison of the two dates alone to pass.
        QTest::newRow("same day, earlier hour")
            << QDateTime(QDate(2016, 8, 1), QTime(0, 0))
            << QDateTime(QDate(2016, 8, 1), QTime(12, 0)) << false;
    }
    void checkAge() {
        QFETCH(QDateTime, born);
        QFETCH(QDateTime, cutOff);
        QFETCH(bool, ok);
        QCOMPARE(CheckAge(born, cutOff), ok);
        QCOMPARE(CheckAge(born.date(), cutOff.date()), born.date() >= cutOff.date());
    }

    // A list entry keeps a name up to 80 characters and cuts a longer one
    // with an ellipsis, never inside a character of two code units.
    void listName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        const QString e(QChar(0x2026));
        QTest::newRow("short") << "Smith, John"
                               << "Smith, John";
        QTest::newRow("80") << QString(80, 'a') << QString(80, 'a');
        // 79 characters and the ellipsis make 80 again, so a cut entry is no longer than the
        // longest uncut one.
        QTest::newRow("81") << QString(81, 'a') << QString(79, 'a') + e;
        QTest::newRow("100,000") << QString(100000, 'b') << QString(79, 'b') + e;
        const QString clef = QString::fromUcs4(U"\U0001D11E");
        // The clef takes code units 79 and 80. Cutting after 79 would split it, so the whole pair
        // goes and 78 letters and the ellipsis remain.
        QTest::newRow("pair at the cut")
            << QString(78, 'c') + clef + QString(10, 'c') << QString(78, 'c') + e;
    }
    void listName() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(ListName(name), shown);
    }
};

// The functions need no window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstNameRules)
#include "tst_namerules.moc"
