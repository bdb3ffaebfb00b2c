/*
 * Checks how times, dates and game tags are turned into text and read back. Times and tags have
 * one fixed written form whatever the locale, while displayed dates and the month names in tag
 * captions follow it. Reading is more generous than writing: several spellings are accepted, and
 * text that cannot be read gives an invalid time or date. The tests switch the default locale,
 * which the whole process shares, so it is put back after each of them.
 */
#include <QDate>
#include <QLocale>
#include <QTest>

#include "foundation/database/dataaccess.h"
#include "foundation/timeofday.h"
#include "schedule/gametag.h"
#include "testenv.h"

using namespace corvane;

class TstTimeOfDay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    // Runs after each test and row, also after a failed check, which leaves the test function
    // early. Restoring the locale inside the tests would be skipped in that case.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void writtenForm_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("afternoon") << QTime(14, 5) << "02:05 PM";
        QTest::newRow("morning") << QTime(9, 30) << "09:30 AM";
        // On the 12-hour clock the hours 0 and 12 are both written as 12, and only the mark tells
        // them apart.
        QTest::newRow("midnight") << QTime(0, 0) << "12:00 AM";
        QTest::newRow("noon") << QTime(12, 0) << "12:00 PM";
        // Seconds are cut off, not rounded; rounding would turn this time into midnight.
        QTest::newRow("seconds dropped") << QTime(23, 59, 59) << "11:59 PM";
        QTest::newRow("invalid") << QTime() << "";
    }
    // The same text in every locale.
    void writtenForm() {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        for (const QLocale& loc : {QLocale(QLocale::English, QLocale::UnitedStates),
                                   QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
            QLocale::setDefault(loc);
            QCOMPARE(TimeOfDayText(time), text);
        }
    }

    void readForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        QTest::newRow("stored") << "02:05 PM" << QTime(14, 5);
        QTest::newRow("one-digit hour") << "2:05 PM" << QTime(14, 5);
        QTest::newRow("no blank") << "2:05PM" << QTime(14, 5);
        QTest::newRow("lower case") << "02:05 pm" << QTime(14, 5);
        QTest::newRow("dotted mark") << "2:05 p.m." << QTime(14, 5);
        QTest::newRow("24-hour") << "14:05" << QTime(14, 5);
        QTest::newRow("24-hour seconds") << "14:05:00" << QTime(14, 5);
        // The zone is skipped without any conversion: 2:05 PM stays 14:05 whatever the local zone
        // is.
        QTest::newRow("long with zone") << "2:05:00 PM UTC" << QTime(14, 5);
        // Seconds are kept when read, although the written form drops them.
        QTest::newRow("German long") << "14:05:30 MEZ" << QTime(14, 5, 30);
        QTest::newRow("blanks around") << "  10:00 AM " << QTime(10, 0);
        // Hour 12 with AM means 0 and with PM stays 12. Adding 12 for every PM would give hour 24
        // in the next row.
        QTest::newRow("12 AM") << "12:15 AM" << QTime(0, 15);
        QTest::newRow("12 PM") << "12:15 PM" << QTime(12, 15);
        QTest::newRow("midnight 24h") << "00:00" << QTime(0, 0);
        QTest::newRow("empty") << "" << QTime();
        QTest::newRow("words") << "after lunch" << QTime();
        // An hour above 12 together with a mark contradicts itself and is refused rather than read
        // as 13:00.
        QTest::newRow("13 PM") << "13:00 PM" << QTime();
        QTest::newRow("hour 24") << "24:00" << QTime();
        QTest::newRow("minute 60") << "10:60" << QTime();
        QTest::newRow("one-digit minute") << "10:5" << QTime();
    }
    void readForms() {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        QCOMPARE(ParseTimeOfDay(text), time);
        // Text that can be read is rewritten in the fixed form, so "2:05 p.m." becomes "02:05 PM".
        // Text that cannot, such as "after lunch", is handed back untouched, so nothing the user
        // typed is lost.
        QCOMPARE(NormalTimeOfDayText(text), time.isValid() ? TimeOfDayText(time) : text);
    }

    // Every form written reads back as the time it was written from.
    void roundTrip() {
        // Steps of 7 minutes reach each hour and, as 7 and 60 share no factor, each minute from 0
        // to 59 without trying all 1440 times. Whole minutes are used because seconds would not
        // survive the writing.
        for (int m = 0; m < 24 * 60; m += 7) {
            const QTime t(m / 60, m % 60);
            QCOMPARE(ParseTimeOfDay(TimeOfDayText(t)), t);
        }
    }

    void readDates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("ISO") << "2026-09-05" << QDate(2026, 9, 5);
        // The part from the T onward is ignored.
        QTest::newRow("ISO with time") << "2026-09-05T10:00:00" << QDate(2026, 9, 5);
        QTest::newRow("US four-digit year") << "9/5/2026" << QDate(2026, 9, 5);
        // A short date written under en_US: never 1926.
        QTest::newRow("US two-digit year") << "9/5/26" << QDate(2026, 9, 5);
        // Two-digit years split between 29 and 30: 29 is read as 2029, 30 as 1930.
        QTest::newRow("two-digit year 29") << "1/2/29" << QDate(2029, 1, 2);
        QTest::newRow("two-digit year 30") << "1/2/30" << QDate(1930, 1, 2);
        // A day that does not exist gives an invalid date; it does not roll over into March.
        QTest::newRow("no such day") << "2026-02-30" << QDate();
        QTest::newRow("German display") << "05.09.26" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void readDates() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(ParseDateText(text), date);
    }

    // A time read from the database shows without Qt's zone, in any locale.
    void displayOfTimeHasNoZone() {
        for (const QLocale& loc : {QLocale(QLocale::English, QLocale::UnitedStates),
                                   QLocale(QLocale::German, QLocale::Germany)}) {
            QLocale::setDefault(loc);
            QCOMPARE(DisplayText(QTime(14, 5)), QString("02:05 PM"));
            QCOMPARE(NullToText(QTime(9, 0)), QString("09:00 AM"));
        }
    }

    // Display text is for the screen only. The German form expected here is one that ParseDateText
    // refuses in the table above, so a date shown this way must not be stored and read again.
    void displayOfDateFollowsLocale() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(DisplayText(QDate(2026, 9, 5)), QString("9/5/26"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(DisplayText(QDate(2026, 9, 5)), QString("05.09.26"));
    }

    void gameTags_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("tag");
        QTest::newRow("whole") << QDate(2026, 7, 5) << QTime(14, 5) << "Field 3"
                               << "2026-07-05;02:05 PM;Field 3";
        // A missing part leaves its place empty but keeps its semicolon, so the time is still the
        // second part and the field the third.
        QTest::newRow("no date") << QDate() << QTime(9, 0) << ""
                                 << ";09:00 AM;";
        QTest::newRow("nothing") << QDate() << QTime() << ""
                                 << ";;";
    }
    // Written the same under every locale, read back under any.
    void gameTags() {
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QString, field);
        QFETCH(QString, tag);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(GameTagText(date, time, field), tag);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(GameTagText(date, time, field), tag);
    }

    void gameTagCaptions_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        // The caption takes the short month name from the locale and leaves the rest alike in both
        // languages. The blank before AM or PM in the stored form is dropped.
        QTest::newRow("stored form") << "2026-07-05;02:05 PM;Field 3"
                                     << "Jul 5 - 02:05PM Field 3"
                                     << "Juli 5 - 02:05PM Field 3";
        QTest::newRow("24-hour") << "2026-07-05;14:30;Field 3"
                                 << "Jul 5 - 02:30PM Field 3"
                                 << "Juli 5 - 02:30PM Field 3";
        // With no field the blank after the time remains, so the expected captions end in one.
        QTest::newRow("long with zone") << "2026-07-05;9:05:00 AM UTC;"
                                        << "Jul 5 - 09:05AM "
                                        << "Juli 5 - 09:05AM ";
        QTest::newRow("US short date") << "7/5/26;10:00 AM;A"
                                       << "Jul 5 - 10:00AM A"
                                       << "Juli 5 - 10:00AM A";
        // A time that cannot be read is shown as it stands, and the date before it is still
        // formatted.
        QTest::newRow("not a time") << "2026-07-05;dusk;A"
                                    << "Jul 5 - dusk A"
                                    << "Juli 5 - dusk A";
    }
    void gameTagCaptions() {
        QFETCH(QString, tag);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(GameTagCaption(tag), english);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(GameTagCaption(tag), german);
    }
};

QTEST_GUILESS_MAIN(TstTimeOfDay)
#include "tst_timeofday.moc"
