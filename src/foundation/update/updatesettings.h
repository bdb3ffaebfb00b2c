#pragma once
// The update server's connection values and the maker's web site. Each is a
// setting; a missing one is stored with its default the first time it is
// read, so the coach can see and change it. The server password is kept
// protected like the mail password.
#include <QByteArray>
#include <QString>

#include "foundation/database/settings.h"

namespace corvane {

namespace SettingName {
// Certificate authorities that the update server's certificate must chain to
// (a PEM file); empty for the system's own.
inline constexpr const char* UpdateCaFile = "UpdateCaFile";
}  // namespace SettingName

namespace UpdateDefaults {
inline constexpr const char* Server = "ftp://ftp.ostrova.com/";
inline constexpr const char* User = "tambers";
inline constexpr const char* Password = "vabrik";
inline constexpr const char* MakerWebSite = "https://www.ostrova.com/";
// Ed25519 key that signs the published program and updater (base64).
inline constexpr const char* PublicKey = "OimuFdiWzwQsWLuA6YaaTcktAYHgLOzd4PbueZOnS10=";
}  // namespace UpdateDefaults

QString UpdateServerAddress();
QString UpdateUserName();
QString UpdatePassword();
QString UpdateCaFile();
// The raw 32-byte public key; empty when the setting holds no valid key.
QByteArray UpdatePublicKey();
QString MakerWebSite();
// The web site's host name ("www.ostrova.com").
QString MakerWebSiteName();

}  // namespace corvane
