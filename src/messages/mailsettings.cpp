/*
 * Reads the stored mail options into an account for sending and treats a server or user setting of
 * "0" as never given.
 */
#include "messages/mailsettings.h"

#include "foundation/database/settings.h"
#include "foundation/prompts.h"
#include "foundation/state.h"

namespace corvane {

namespace {
QString keyPath() {
    return App.SettingsKeyPath.isEmpty() ? QString::fromLatin1(DefaultSettingsKeyPath)
                                         : App.SettingsKeyPath;
}
// A setting that was never written reads as "0".
QString unlessUnset(const QString& value) {
    return value.trimmed() == QLatin1String("0") ? QString() : value;
}
}  // namespace

// A server of "0", with or without blanks around it, counts as none, the same as an empty one.
bool MailIsSetUp() {
    return !unlessUnset(App.MailServer).trimmed().isEmpty();
}

void ShowMailNotSetUp(QWidget* parent) {
    MsgBox(QStringLiteral("E-mail has not been set up yet, so nothing was sent.\r"
                          "Enter your e-mail server, user name and password under Tools, "
                          "Configuration (Email Server Information)."),
           MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Email not Set Up"), parent);
}

SmtpAccount CurrentMailAccount() {
    SmtpAccount a;
    a.server = App.MailServer.trimmed();
    a.user = unlessUnset(App.MailUser).trimmed();
    // The password goes along only with a user name: a stored user of "0" or blanks gives an empty
    // user, and the password is then left out too.
    a.password = a.user.isEmpty() ? QString() : App.MailPassword;
    a.caFile = GetRegSettingText(keyPath(), SettingName::EmailCaFile);
    return a;
}

}  // namespace corvane
