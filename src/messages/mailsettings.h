#pragma once
// The mail account the notes and results go out through: the e-mail
// settings of the options dialog, and the certificate authorities the mail
// server's certificate must chain to.
#include <QString>

#include "messages/smtpsender.h"

class QWidget;

namespace corvane {

namespace SettingName {
// Certificate authorities (a PEM file) for the mail server; empty for the
// system's own.
inline constexpr const char* EmailCaFile = "EmailCaFile";
}  // namespace SettingName

// False while no mail server was ever given (empty or "0").
bool MailIsSetUp();
// Tells the coach that e-mail is not set up and where to set it up.
void ShowMailNotSetUp(QWidget* parent = nullptr);
// The account from the program's mail settings.
SmtpAccount CurrentMailAccount();

}  // namespace corvane
