#pragma once
// One e-mail as it goes on the wire: headers whose values can neither break
// a line nor add a header, text outside ASCII encoded, the body in
// quoted-printable UTF-8 with CR LF line ends.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace corvane {

struct MailMessage {
    QString from;
    QStringList to;  // the visible To: line; empty: "undisclosed-recipients:;"
    QStringList cc;  // the visible Cc: line; empty: none
    QString subject;
    QString body;  // line breaks as LF, CR LF or CR
};

// The message as RFC 5322 bytes.
QByteArray ComposeMessage(const MailMessage& message,
                          const QDateTime& date = QDateTime::currentDateTime());

// A header value on one line: every run of CR and LF becomes one blank, other
// control characters are dropped.
QString OneLine(const QString& value);
// A header value as the wire carries it: ASCII as it stands, anything else as
// RFC 2047 encoded words (UTF-8, base64), folded to short lines.
QByteArray EncodeHeaderText(const QString& value);
// The body in quoted-printable, lines at most 76 characters, CR LF ends.
QByteArray QuotedPrintable(const QString& text);

// Where the mail server setting points: "host", "host:port", or a URL with
// "smtp://" (STARTTLS) or "smtps://" (TLS from the start). A bare host uses
// the submission port 587 with STARTTLS; port 465 means TLS from the start.
struct MailServerAddress {
    QString url;  // "smtp://host:587" or "smtps://host:465"
    bool implicitTls = false;
};
// nullopt for a setting that names no server ("0", empty, or malformed).
std::optional<MailServerAddress> ParseMailServer(const QString& setting);

}  // namespace corvane
