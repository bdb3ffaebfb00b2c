/*
 * Turns a mail message into the bytes of an Internet mail, headers first and then the body, and
 * separately reads a mail server setting into an SMTP URL. Addresses and the subject are reduced
 * to one line before they enter a header, so a line break inside a value cannot start a header of
 * its own. The subject then becomes encoded words where needed, while the body goes out as
 * quoted-printable UTF-8. The server setting shares nothing with the message: it yields a complete
 * address or nothing.
 */
#include "messages/mailmessage.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include "foundation/textvalues.h"

namespace corvane {

// A run of line breaks becomes one space, so "a\r\n\r\nb" gives "a b"; a tab becomes a space and
// other control characters are dropped. A value made only of these comes back empty, which callers
// test for.
QString OneLine(const QString& value) {
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    QString v = value;
    v.replace(breaks, QStringLiteral(" "));
    QString out;
    out.reserve(v.size());
    for (const QChar c : v)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            out += c;
        else if (c == QLatin1Char('\t'))
            out += QLatin1Char(' ');
    return out.trimmed();
}

QByteArray EncodeHeaderText(const QString& value) {
    const QString v = OneLine(value);
    bool ascii = true;
    for (const QChar c : v) ascii = ascii && c.unicode() < 0x7f;
    // A plain text that could be mistaken for an encoded word is encoded too.
    if (ascii && !v.contains(QLatin1String("=?"))) return v.toLatin1();
    // Encoded words of at most 75 characters: 45 bytes of UTF-8 each, never
    // cutting a character in two.
    QByteArray out;
    QByteArray chunk;
    auto flush = [&] {
        // Base64 turns 45 bytes into 60 characters, and the 12 of the frame make 72. Later words
        // go on a folded line; readers drop the break and space between adjacent encoded words.
        if (chunk.isEmpty()) return;
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < v.size(); ++i) {
        // A surrogate pair is converted as one unit, since half of it has no UTF-8 form of its
        // own.
        qsizetype len = (v.at(i).isHighSurrogate() && i + 1 < v.size()) ? 2 : 1;
        const QByteArray bytes = v.mid(i, len).toUtf8();
        if (chunk.size() + bytes.size() > 45) flush();
        chunk += bytes;
        i += len - 1;
    }
    flush();
    return out;
}

QByteArray QuotedPrintable(const QString& text) {
    const QString t = NewlineBreaks(text);
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    const QList<QByteArray> lines = t.toUtf8().split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray& line = lines[n];
        QByteArray enc;
        int col = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            // Unsigned, because bytes from 0x80 up would otherwise give a negative index into hex.
            const auto b = static_cast<unsigned char>(line[i]);
            const bool last = i == line.size() - 1;
            // A leading dot is encoded so no line of the body can end the data.
            const bool plain = (b >= 33 && b <= 126 && b != '=' && !(i == 0 && b == '.')) ||
                               ((b == ' ' || b == '\t') && !last);
            QByteArray piece;
            if (plain) {
                piece += static_cast<char>(b);
            } else {
                piece += '=';
                piece += hex[b >> 4];
                piece += hex[b & 15];
            }
            // Breaks before a piece that would pass column 75, leaving room for the "=" of the
            // soft break: at column 74, "=C3" moves whole to the next line.
            if (col + piece.size() > 75) {
                enc += "=\r\n";
                col = 0;
            }
            enc += piece;
            col += piece.size();
        }
        out += enc;
        if (n + 1 < lines.size()) out += "\r\n";
    }
    return out;
}

QByteArray ComposeMessage(const MailMessage& m, const QDateTime& date) {
    auto addressList = [](const QStringList& list) {
        QStringList clean;
        for (const QString& a : list) {
            const QString one = OneLine(a);
            if (!one.isEmpty()) clean << one;
        }
        return clean.join(QStringLiteral(", ")).toUtf8();
    };
    QByteArray h;
    h += "Date: " +
         QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1();
    // Minutes from UTC. The sign is written apart from the absolute parts, so -210 gives "-0330".
    const int offset = date.offsetFromUtc() / 60;
    h += QStringLiteral("%1%2%3")
             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'))
             .toLatin1() +
         "\r\n";
    h += "From: " + addressList({m.from}) + "\r\n";
    h += "To: " + (m.to.isEmpty() ? QByteArray("undisclosed-recipients:;") : addressList(m.to)) +
         "\r\n";
    if (!m.cc.isEmpty()) h += "Cc: " + addressList(m.cc) + "\r\n";
    h += "Subject: " + EncodeHeaderText(m.subject) + "\r\n";
    QString domain = OneLine(m.from).section(QLatin1Char('@'), 1);
    if (domain.isEmpty()) domain = QStringLiteral("localhost");
    h += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" +
         domain.toLatin1() + ">\r\n";
    h += "MIME-Version: 1.0\r\n";
    h += "Content-Type: text/plain; charset=UTF-8\r\n";
    h += "Content-Transfer-Encoding: quoted-printable\r\n";
    QByteArray body = QuotedPrintable(m.body);
    // QuotedPrintable writes no break after the last line, so it is added here.
    if (!body.endsWith("\r\n")) body += "\r\n";
    return h + "\r\n" + body;
}

std::optional<MailServerAddress> ParseMailServer(const QString& setting) {
    const QString s = setting.trimmed();
    if (s.isEmpty() || s == QLatin1String("0")) return std::nullopt;
    for (const QChar c : s)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f) return std::nullopt;
    const bool hasScheme = s.contains(QLatin1String("://"));
    // Without a scheme, "host:587" would be read as scheme "host", so one is put in front before
    // parsing.
    QUrl url(hasScheme ? s : QStringLiteral("smtp://") + s, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() ||
        url.hasFragment() || (url.path() != QString() && url.path() != "/"))
        return std::nullopt;
    if (scheme != QLatin1String("smtp") && scheme != QLatin1String("smtps")) return std::nullopt;
    MailServerAddress a;
    int port = url.port();
    a.implicitTls = scheme == QLatin1String("smtps") || (!hasScheme && port == 465);
    if (port < 0) port = a.implicitTls ? 465 : 587;
    QUrl out;
    out.setScheme(a.implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    out.setHost(url.host());
    out.setPort(port);
    a.url = out.toString(QUrl::FullyEncoded);
    return a;
}

}  // namespace corvane
