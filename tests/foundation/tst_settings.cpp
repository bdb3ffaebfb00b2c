/*
 * Checks how settings are stored, defaulted, protected and loaded by writing through the program's
 * routines and then looking at the result from two sides. One side reads back through the same
 * routines; the other opens the store with a separate QSettings object or reads the file itself.
 * Both the settings file and the protection key file are deleted before each test and each data
 * row, so a test that wants its writes kept must call CreateRegKey first. The mail tests go one
 * step further and load the stored values into the shared App object, which this class does not
 * reset, so they preset the fields whose change they want to prove.
 */
#include <QFile>
#include <QSettings>
#include <QTest>

#include "foundation/database/settings.h"
#include "foundation/errors.h"
#include "foundation/state.h"
#include "testenv.h"

using namespace corvane;

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name without that ending, which then runs once per row.
class TstSettings : public QObject {
    Q_OBJECT
    const QString key = QLatin1String(DefaultSettingsKeyPath);

    // Format, scope and both names must select the same store the program's routines use, or the
    // checks made behind their back would look at an empty one. The caller owns the object. A
    // temporary such as raw()->setValue(...) is destroyed at the end of the statement, and
    // QSettings writes pending changes out at that point.
    static std::unique_ptr<QSettings> raw() {
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Tamber",
                                           "Corvane");
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        // Removing a file that is not there just returns false, so the result is ignored.
        QFile::remove(SettingsFilePath());
        QFile::remove(ProtectionKeyFilePath());
    }

    // Without the key a write is dropped silently: no file appears and the later read gives "0",
    // not "2". The read with default "1" returns that default but does not store it either, unlike
    // a read under an existing key.
    void missingKeyStoresNothing() {
        QVERIFY(!RegKeyExists(key));
        QCOMPARE(GetRegSetting(key, "TeamTabNo", "1"), QString("1"));
        SetRegSetting(key, "NameOpt", "2");
        QVERIFY(!QFile::exists(SettingsFilePath()));
        QCOMPARE(GetRegSetting(key, "NameOpt"), QString("0"));
    }

    // A missing value under an existing key: with no default a plain read gives "0" and a text
    // read gives empty text, and nothing is stored. A default that is not empty is returned and
    // also written. An empty storedAfter means that no entry may exist.
    void missingValueRules_data() {
        QTest::addColumn<bool>("textRead");
        QTest::addColumn<QString>("def");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("plain read, no default") << false << ""
                                                << "0"
                                                << "";
        QTest::newRow("text read, no default") << true << ""
                                               << ""
                                               << "";
        QTest::newRow("plain read, default written") << false << "1"
                                                     << "1"
                                                     << "1";
        QTest::newRow("text read, default written") << true << "x"
                                                    << "x"
                                                    << "x";
    }
    void missingValueRules() {
        QFETCH(bool, textRead);
        QFETCH(QString, def);
        QFETCH(QString, expected);
        QFETCH(QString, storedAfter);
        CreateRegKey(key);
        const QString got = textRead ? GetRegSettingText(key, "TeamTabNo", def)
                                     : GetRegSetting(key, "TeamTabNo", def);
        QCOMPARE(got, expected);
        auto s = raw();
        QCOMPARE(s->value("TeamTabNo").toString(), storedAfter);
        // An absent entry and an empty one both give "" through toString(), so only contains()
        // shows that the read without a default left nothing behind.
        QCOMPARE(s->contains("TeamTabNo"), !storedAfter.isEmpty());
    }

    void presentValues() {
        CreateRegKey(key);
        SetRegSetting(key, "mdbFile", "/home/coach/Ostrova/Data/Corvane.db");
        SetRegSetting(key, "EmailServer", "");
        SetRegSetting(key, "TeamTabNo", 7, RegNumber);
        {
            // The block ends the object's life, so the list is written out before the reads below.
            auto s = raw();
            s->setValue("Odd", QStringList{"a", "b"});
        }
        QCOMPARE(GetRegSetting(key, "mdbFile"), QString("/home/coach/Ostrova/Data/Corvane.db"));
        // a present empty text reads as empty through both routines
        QCOMPARE(GetRegSetting(key, "EmailServer"), QString(""));
        QCOMPARE(GetRegSettingText(key, "EmailServer"), QString(""));
        // a number value reads as decimal text
        QCOMPARE(GetRegSetting(key, "TeamTabNo", "1"), QString("7"));
        // a value of another kind reads as missing
        QCOMPARE(GetRegSetting(key, "Odd"), QString("0"));
    }

    // Showing a team stores its number at every start and every switch: the
    // same value again does not rewrite the file, a new one does.
    void sameValueLeavesTheFileAlone() {
        CreateRegKey(key);
        SetRegSetting(key, "TeamTabNo", 7, RegNumber);
        SetRegSetting(key, "mdbFile", "/data/Corvane.db");
        QFile f(SettingsFilePath());
        QVERIFY(f.open(QIODevice::Append));
        // A line starting with a semicolon is a comment in the settings file, and QSettings drops
        // comments when it rewrites the file. As long as this line survives, no write has taken
        // place.
        f.write("; left by the coach\n");
        f.close();
        // Opens the file anew at each call. A file that cannot be opened gives empty text, so the
        // check for the marker fails rather than passing by accident.
        auto fileText = [&] {
            QFile r(SettingsFilePath());
            return r.open(QIODevice::ReadOnly) ? QString::fromUtf8(r.readAll()) : QString();
        };
        SetRegSetting(key, "TeamTabNo", 7, RegNumber);
        // The text "7" counts as the same value as the stored number 7, so a change of kind alone
        // does not cause a write.
        SetRegSetting(key, "TeamTabNo", "7");
        SetRegSetting(key, "mdbFile", "/data/Corvane.db");
        QVERIFY(fileText().contains("left by the coach"));
        SetRegSetting(key, "TeamTabNo", 8, RegNumber);
        QCOMPARE(GetRegSetting(key, "TeamTabNo", "1"), QString("8"));
        // Empty text is a new value too and must be stored. If it were skipped, the old path would
        // come back; if it removed the entry, the read would give "0".
        SetRegSetting(key, "mdbFile", "");
        QCOMPARE(GetRegSetting(key, "mdbFile"), QString(""));
    }

    void protectedRoundTrip() {
        CreateRegKey(key);
        // The sample holds a semicolon, quotes and a non-ASCII letter, so a loss in quoting or
        // encoding on the way through would show.
        SetRegSettingProtected(key, "EmailPassword", "s3cret; 'quoted' Zoë");
        QCOMPARE(GetRegSettingProtected(key, "EmailPassword", "0"),
                 QString("s3cret; 'quoted' Zoë"));
        // never stored in the clear
        QFile f(SettingsFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains("s3cret"));
        // Protected values are stored as a byte array, plain ones as text.
        QVERIFY(raw()->value("EmailPassword").metaType().id() == QMetaType::QByteArray);
        // the key file is the user's alone
        QCOMPARE(QFile::permissions(ProtectionKeyFilePath()) & 0x0077, QFileDevice::Permissions());
    }

    // A password stored as plain text is still returned as it stands.
    void plainPasswordFromEarlierInstallation() {
        CreateRegKey(key);
        raw()->setValue("EmailPassword", "plainpw");
        QCOMPARE(GetRegSettingProtected(key, "EmailPassword", "0"), QString("plainpw"));
        // Writing the same password again must replace the plain entry with protected bytes. A
        // shortcut that skips equal values, as for ordinary settings, would leave it readable in
        // the file.
        SetRegSettingProtected(key, "EmailPassword", "plainpw");
        QCOMPARE(raw()->value("EmailPassword").metaType().id(), QMetaType::QByteArray);
        QCOMPARE(GetRegSettingProtected(key, "EmailPassword", "0"), QString("plainpw"));
    }

    void unreadableProtectedDataIsMissing_data() {
        QTest::addColumn<int>("damage");
        QTest::newRow("flipped byte") << 0;
        QTest::newRow("key file lost") << 1;
        QTest::newRow("foreign bytes") << 2;
    }
    void unreadableProtectedDataIsMissing() {
        QFETCH(int, damage);
        CreateRegKey(key);
        SetRegSettingProtected(key, "EmailPassword", "pw");
        QByteArray sealed = raw()->value("EmailPassword").toByteArray();
        if (damage == 0) {
            // XOR with a value other than zero changes any byte, for example 0x10 to 0x45, and the
            // length stays the same.
            sealed[sealed.size() - 1] = char(sealed[sealed.size() - 1] ^ 0x55);
            raw()->setValue("EmailPassword", sealed);
        } else if (damage == 1) {
            // The stored bytes stay intact here; only the key needed to read them is gone.
            QFile::remove(ProtectionKeyFilePath());
        } else {
            raw()->setValue("EmailPassword", QByteArray("\x01\x02\x03", 3));
        }
        QCOMPARE(GetRegSettingProtected(key, "EmailPassword", "0"), QString("0"));
        // The caller's default comes back as given, even when it is empty. A plain read would turn
        // that into "0".
        QCOMPARE(GetRegSettingProtected(key, "EmailPassword", ""), QString(""));
    }

    void mailSettingsLoadIntoTheProgram_data() {
        QTest::addColumn<QString>("debug");
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << "1" << true;
        QTest::newRow("off") << "0" << false;
        QTest::newRow("blanks") << " 2 " << true;
        QTest::newRow("fraction rounds to 0") << "0.4" << false;
        // A null QString tells the test to store no flag at all, which is different from storing
        // empty text.
        QTest::newRow("missing") << QString() << false;
    }
    void mailSettingsLoadIntoTheProgram() {
        QFETCH(QString, debug);
        QFETCH(bool, on);
        CreateRegKey(key);
        SetRegSetting(key, "EmailServer", "smtp.example.org");
        SetRegSetting(key, "EmailUser", "coach");
        QVERIFY(SetRegSettingProtected(key, "EmailPassword", "s3cret"));
        if (!debug.isNull()) SetRegSetting(key, "EmailDebug", debug);
        // Starts from the opposite of the expected flag, so the check passes only if the load
        // really sets it.
        App.MailDebug = !on;
        LoadMailSettings(key);
        QCOMPARE(App.MailServer, QString("smtp.example.org"));
        QCOMPARE(App.MailUser, QString("coach"));
        QCOMPARE(App.MailPassword, QString("s3cret"));
        QCOMPARE(App.MailDebug, on);
    }

    // Nothing stored: the program's "0" for each text, mail debugging off.
    void mailSettingsMissing() {
        // No key is created here: loading must cope with a store that does not exist and still
        // switch the flag off.
        App.MailDebug = true;
        LoadMailSettings(key);
        QCOMPARE(App.MailServer, QString("0"));
        QCOMPARE(App.MailUser, QString("0"));
        QCOMPARE(App.MailPassword, QString("0"));
        QVERIFY(!App.MailDebug);
    }

    // A debug flag that is no number is an error, as at start-up, and leaves
    // the program's mail settings as they were.
    void mailDebugThatIsNoNumberRaises() {
        CreateRegKey(key);
        SetRegSetting(key, "EmailServer", "smtp.example.org");
        SetRegSetting(key, "EmailDebug", "yes");
        App.MailServer = "before";
        QVERIFY_THROWS_EXCEPTION(CvError, LoadMailSettings(key));
        // The stored server name is valid, so a load that assigned fields before converting the
        // flag would have replaced "before".
        QCOMPARE(App.MailServer, QString("before"));
    }
};

QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
