/*
 * Keeps named settings in one per-user file through QSettings, and seals secrets with libsodium
 * before they go in. The key path that callers pass is not used to pick a file. The file has to
 * exist first: CreateRegKey makes it, and until then reads give their fallback and writes do
 * nothing. Plain values pass through readValue and writeValue; sealed ones are stored as byte
 * arrays, which readValue treats as missing, so they have their own reader.
 */
#include "foundation/database/settings.h"

#include <sodium.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <optional>

#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/state.h"

namespace corvane {

namespace {

// Every key path names the one settings file, Tamber/Corvane.conf (INI text);
// a key exists once that file does.
std::unique_ptr<QSettings> openKey() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Tamber"), QStringLiteral("Corvane"));
}

// A present value as text: a text as it stands, a number in decimal; any
// other kind reads as missing.
std::optional<QString> readValue(const QString& valueName) {
    if (!QFile::exists(SettingsFilePath())) return std::nullopt;
    auto s = openKey();
    if (!s->contains(valueName)) return std::nullopt;
    const QVariant v = s->value(valueName);
    switch (v.metaType().id()) {
        case QMetaType::QString:
            return v.toString();
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return QString::number(v.toLongLong());
        default:
            return std::nullopt;
    }
}

void writeValue(const QString& valueName, const QVariant& value) {
    if (!QFile::exists(SettingsFilePath())) return;
    auto s = openKey();
    // Every write rewrites the whole file and waits for the disk: a value
    // already stored as it stands (the team shown again, at every start) is
    // left alone.
    if (s->contains(valueName)) {
        const QVariant old = s->value(valueName);
        // Values read from an INI file come back as text, so a stored 5 and a new number 5 are
        // compared as text and count as equal. Bytes are compared as bytes, since turning them
        // into text could make different ones look alike.
        const bool bytes = value.metaType().id() == QMetaType::QByteArray;
        if (bytes ? old == value : old.toString() == value.toString()) return;
    }
    s->setValue(valueName, value);
    s->sync();
}

// A non-empty default is also stored, so that the next read finds it; the fallback in missing is
// returned but not written.
QString readOrDefault(const QString& valueName, const QString& defaultValue,
                      const QString& missing) {
    if (auto v = readValue(valueName)) return *v;
    if (!defaultValue.isEmpty()) {
        writeValue(valueName, defaultValue);
        return defaultValue;
    }
    return missing;
}

bool sodiumReady() {
    // sodium_init gives 0 the first time, 1 when already done and -1 on failure, hence the test.
    // The static runs it once.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// The per-user protection key, made on first use and readable by the user alone.
std::optional<QByteArray> protectionKey(bool create) {
    if (!sodiumReady()) return std::nullopt;
    QFile f(ProtectionKeyFilePath());
    if (f.open(QIODevice::ReadOnly)) {
        QByteArray key = f.readAll();
        // A key file of the wrong size is refused and left in place, not replaced: values sealed
        // with the former key could not be opened with a new one.
        if (key.size() == crypto_secretbox_KEYBYTES) return key;
        return std::nullopt;
    }
    if (!create) return std::nullopt;
    QDir().mkpath(QFileInfo(f).absolutePath());
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    // NewOnly makes the open fail if the file has appeared since the first try, so a key made by
    // another process is not overwritten.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return std::nullopt;
    if (f.write(key) != key.size()) return std::nullopt;
    return key;
}

const QByteArray kProtectedTag = QByteArrayLiteral("CVP1");

}  // namespace

QString SettingsFilePath() {
    return openKey()->fileName();
}

// Corvane.conf gives Corvane.key in the same directory.
QString ProtectionKeyFilePath() {
    const QFileInfo fi(SettingsFilePath());
    return fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".key");
}

QString GetRegSetting(const QString&, const QString& valueName, const QString& defaultValue) {
    return readOrDefault(valueName, defaultValue, QStringLiteral("0"));
}

QString GetRegSettingText(const QString&, const QString& valueName, const QString& defaultValue) {
    return readOrDefault(valueName, defaultValue, QString());
}

// A number goes through toInt, so text that is no number is stored as 0. A valueType other than
// RegText and RegNumber writes nothing.
void SetRegSetting(const QString&, const QString& valueName, const QVariant& value, int valueType) {
    if (valueType == RegText)
        writeValue(valueName, value.toString());
    else if (valueType == RegNumber)
        writeValue(valueName, value.toInt());
}

void CreateRegKey(const QString&) {
    const QString path = SettingsFilePath();
    if (QFile::exists(path)) return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Owner-only from its first byte: QSettings keeps the rights of the file
    // it rewrites.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
}

bool RegKeyExists(const QString&) {
    return QFile::exists(SettingsFilePath());
}

// The result is tag, nonce, then MAC and ciphertext: 4 + 24 + 16 bytes plus the UTF-8 text, so 8
// bytes of text give 52. Even an empty text gives 44 bytes, which is why an empty result can stand
// for failure.
QByteArray ProtectText(const QString& text) {
    auto key = protectionKey(true);
    if (!key) return {};
    const QByteArray plain = text.toUtf8();
    QByteArray nonce(crypto_secretbox_NONCEBYTES, Qt::Uninitialized);
    // Each text needs a fresh nonce, as reusing one under the same key would give away both texts.
    // The nonce is no secret and is stored beside the ciphertext.
    randombytes_buf(nonce.data(), nonce.size());
    QByteArray cipher(plain.size() + crypto_secretbox_MACBYTES, Qt::Uninitialized);
    crypto_secretbox_easy(reinterpret_cast<unsigned char*>(cipher.data()),
                          reinterpret_cast<const unsigned char*>(plain.constData()), plain.size(),
                          reinterpret_cast<const unsigned char*>(nonce.constData()),
                          reinterpret_cast<const unsigned char*>(key->constData()));
    return kProtectedTag + nonce + cipher;
}

std::optional<QString> UnprotectText(const QByteArray& data) {
    const qsizetype head = kProtectedTag.size() + crypto_secretbox_NONCEBYTES;
    // The shortest valid value is 28 + 16 = 44 bytes; without the size check the length of plain
    // below could become negative.
    if (!data.startsWith(kProtectedTag) || data.size() < head + crypto_secretbox_MACBYTES)
        return std::nullopt;
    auto key = protectionKey(false);
    if (!key) return std::nullopt;
    const QByteArray nonce = data.mid(kProtectedTag.size(), crypto_secretbox_NONCEBYTES);
    const QByteArray cipher = data.mid(head);
    QByteArray plain(cipher.size() - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    // A nonzero result means the MAC did not match, through another key or changed bytes; the
    // buffer is then dropped.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   reinterpret_cast<const unsigned char*>(cipher.constData()),
                                   cipher.size(),
                                   reinterpret_cast<const unsigned char*>(nonce.constData()),
                                   reinterpret_cast<const unsigned char*>(key->constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

bool SetRegSettingProtected(const QString&, const QString& valueName, const QString& text) {
    const QByteArray sealed = ProtectText(text);
    if (sealed.isEmpty()) return false;  // never fall back to the clear text
    writeValue(valueName, sealed);
    return true;
}

QString GetRegSettingProtected(const QString&, const QString& valueName, const QString& ifMissing) {
    if (!QFile::exists(SettingsFilePath())) return ifMissing;
    auto s = openKey();
    if (!s->contains(valueName)) return ifMissing;
    const QVariant v = s->value(valueName);
    if (v.metaType().id() == QMetaType::QByteArray)
        return UnprotectText(v.toByteArray()).value_or(ifMissing);
    if (v.metaType().id() == QMetaType::QString) return v.toString();  // an earlier plain form
    return ifMissing;
}

void LoadMailSettings(const QString& keyPath) {
    // EmailDebug is read and checked before anything is assigned, so a type mismatch leaves App as
    // it was. A missing value reads as "0" and turns MailDebug off; a stored empty text is no
    // number and raises.
    const QString debug = GetRegSetting(keyPath, QStringLiteral("EmailDebug"));
    bool ok = false;
    const double debugValue = debug.trimmed().toDouble(&ok);
    if (!ok)
        CV_RAISE(Err::TypeMismatch,
                 QStringLiteral("Type mismatch: setting EmailDebug holds ") + debug);
    App.MailServer = GetRegSetting(keyPath, QStringLiteral("EmailServer"));
    App.MailUser = GetRegSetting(keyPath, QStringLiteral("EmailUser"));
    App.MailPassword =
        GetRegSettingProtected(keyPath, QStringLiteral("EmailPassword"), QStringLiteral("0"));
    App.MailDebug = ToInt16(debugValue) != 0;
}

}  // namespace corvane
