#pragma once
// The settings store: named text values under one key ("Software\Tamber\Corvane"),
// kept in $XDG_CONFIG_HOME/Tamber/Corvane.conf. A value that was never written
// reads as "0" through GetRegSetting and as empty text through
// GetRegSettingText; passwords are kept protected (libsodium secretbox with a
// per-user key file beside the settings). None of these routines is traced.
#include <QString>
#include <QVariant>

namespace corvane {

inline constexpr const char* DefaultSettingsKeyPath = "Software\\Tamber\\Corvane";

// Value names of the settings that no other code names (the update server and
// the maker's web site), with their built-in defaults.
namespace SettingName {
inline constexpr const char* UpdateServer = "UpdateServer";
inline constexpr const char* UpdateUser = "UpdateUser";
inline constexpr const char* UpdatePassword = "UpdatePassword";
inline constexpr const char* MakerWebSite = "MakerWebSite";
inline constexpr const char* UpdatePublicKey = "UpdatePublicKey";
}  // namespace SettingName

// Registry value types the program writes.
inline constexpr int RegText = 1;
inline constexpr int RegNumber = 4;

QString GetRegSetting(const QString& keyPath, const QString& valueName,
                      const QString& defaultValue = QString());
QString GetRegSettingText(const QString& keyPath, const QString& valueName,
                          const QString& defaultValue = QString());
void SetRegSetting(const QString& keyPath, const QString& valueName, const QVariant& value,
                   int valueType = RegText);
void CreateRegKey(const QString& keyPath);
bool RegKeyExists(const QString& keyPath);
// False, with nothing written, when the text cannot be protected (the key
// file is damaged or cannot be made): the clear text is never stored.
bool SetRegSettingProtected(const QString& keyPath, const QString& valueName, const QString& text);
QString GetRegSettingProtected(const QString& keyPath, const QString& valueName,
                               const QString& ifMissing);

// Reads the mail settings into App (MailServer, MailUser, MailPassword,
// MailDebug): the one loader, at start-up and after the options are saved.
// An EmailDebug that is no number raises a type mismatch.
void LoadMailSettings(const QString& keyPath);

// The settings file and the protection key file behind the store.
QString SettingsFilePath();
QString ProtectionKeyFilePath();

// Protects a text for this user, and turns it back (nullopt when it cannot).
QByteArray ProtectText(const QString& text);
std::optional<QString> UnprotectText(const QByteArray& data);

}  // namespace corvane
