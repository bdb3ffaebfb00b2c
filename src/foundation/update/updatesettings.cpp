/*
 * Looks up the update server's values, the signing key and the maker's web site in the settings
 * under one key path, with built-in defaults for most of them. Text values come straight from the
 * settings functions, while the password and the public key need extra steps here.
 */
#include "foundation/update/updatesettings.h"

#include <sodium.h>

#include <QUrl>

#include "foundation/state.h"

namespace corvane {

namespace {
// Worked out on each call, so a changed App.SettingsKeyPath counts from the next read on.
QString keyPath() {
    return App.SettingsKeyPath.isEmpty() ? QString::fromLatin1(DefaultSettingsKeyPath)
                                         : App.SettingsKeyPath;
}
}  // namespace

QString UpdateServerAddress() {
    return GetRegSettingText(keyPath(), SettingName::UpdateServer, UpdateDefaults::Server);
}

QString UpdateUserName() {
    return GetRegSettingText(keyPath(), SettingName::UpdateUser, UpdateDefaults::User);
}

QString UpdatePassword() {
    // Sentinel that no real password equals: tells a missing value apart.
    static const QString missing = QStringLiteral("\x01missing");
    QString pw = GetRegSettingProtected(keyPath(), SettingName::UpdatePassword, missing);
    // The default is written just when the sentinel comes back; a stored password is returned as
    // it is.
    if (pw == missing) {
        pw = QString::fromLatin1(UpdateDefaults::Password);
        SetRegSettingProtected(keyPath(), SettingName::UpdatePassword, pw);
    }
    return pw;
}

QString UpdateCaFile() {
    return GetRegSettingText(keyPath(), SettingName::UpdateCaFile);
}

QByteArray UpdatePublicKey() {
    const QString text =
        GetRegSettingText(keyPath(), SettingName::UpdatePublicKey, UpdateDefaults::PublicKey);
    // Decoding is strict, since a lenient one would skip bad characters and could yield a
    // different key.
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_PUBLICKEYBYTES) return {};
    return decoded.decoded;
}

QString MakerWebSite() {
    return GetRegSettingText(keyPath(), SettingName::MakerWebSite, UpdateDefaults::MakerWebSite);
}

QString MakerWebSiteName() {
    const QUrl url(MakerWebSite());
    // A text without a scheme is parsed as a path and has no host; the whole setting is then
    // returned.
    return url.host().isEmpty() ? MakerWebSite() : url.host();
}

}  // namespace corvane
