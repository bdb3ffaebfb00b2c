#pragma once
// A real SMTP server for the mail tests and the benchmark: Debian's aiosmtpd
// (under /usr/bin/python3) on 127.0.0.1, with STARTTLS and AUTH and a
// certificate made here with openssl. It stores every message it accepts;
// the test reads the envelope, the headers and the decoded body back.
// Every wait is bounded, and the server is stopped when the object goes away.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace corvane::test {

struct StoredMail {
    QString mailFrom;
    QStringList rcptTos;
    QByteArray raw;
    QList<QPair<QString, QString>> headers;     // decoded values
    QList<QPair<QString, QString>> rawHeaders;  // as they came
    QString body;                               // decoded
    QStringList header(const QString& name) const {
        QStringList out;
        for (const auto& h : headers)
            if (h.first.compare(name, Qt::CaseInsensitive) == 0) out << h.second;
        return out;
    }
};

class SmtpServer {
public:
    static constexpr const char* User = "coach@club.org";
    static constexpr const char* Password = "S3cret-Pa55";

    ~SmtpServer() { stop(); }

    // Empty text when the server runs; else why it could not be started.
    QString start(bool starttls = true) {
        if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
            return QStringLiteral("/usr/bin/python3 is missing");
        if (!dir_.isValid()) return QStringLiteral("no temporary folder");
        QDir().mkpath(store());
        if (!QFile::exists(certFile()) && !makeCertificate())
            return QStringLiteral("openssl could not make the certificate");
#ifdef CORVANE_SMTPSERVER_SCRIPT
        const QString script = QStringLiteral(CORVANE_SMTPSERVER_SCRIPT);
#else
        const QString script =
            qEnvironmentVariable("CORVANE_SOURCE_DIR") + "/tests/support/smtpserver.py";
#endif
        server_.setProcessChannelMode(QProcess::SeparateChannels);
        QStringList args{script,    "--store", store(), "--cert",     certFile(), "--key",
                         keyFile(), "--user",  User,    "--password", Password};
        if (!starttls) args << "--no-starttls";
        server_.start(QStringLiteral("/usr/bin/python3"), args);
        if (!server_.waitForStarted(5000)) return QStringLiteral("python3 did not start");
        for (int i = 0; i < 100; ++i) {  // up to 10 s
            if (server_.canReadLine() || server_.waitForReadyRead(100)) {
                const QByteArray line = server_.readLine().trimmed();
                if (line.startsWith("PORT ")) {
                    port_ = line.mid(5).toUShort();
                    return QString();
                }
            }
            if (server_.state() == QProcess::NotRunning)
                return QStringLiteral("the SMTP server ended: ") +
                       QString::fromUtf8(server_.readAllStandardError());
        }
        return QStringLiteral("the SMTP server does not listen");
    }

    void stop() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }

    // "127.0.0.1:port", as the coach types it into the server setting.
    QString address() const {
        return QStringLiteral("127.0.0.1:%1").arg(port_);
    }
    QString certFile() const {
        return dir_.filePath("cert.pem");
    }
    QString keyFile() const {
        return dir_.filePath("key.pem");
    }
    QString store() const {
        return dir_.filePath("store");
    }

    // The messages accepted so far, in order.
    QList<StoredMail> messages() const {
        QList<StoredMail> out;
        const QStringList files =
            QDir(store()).entryList({QStringLiteral("msg-*.json")}, QDir::Files, QDir::Name);
        for (const QString& f : files) {
            QFile file(QDir(store()).filePath(f));
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
            StoredMail m;
            m.mailFrom = o.value("mail_from").toString();
            for (const auto v : o.value("rcpt_tos").toArray()) m.rcptTos << v.toString();
            m.raw = QByteArray::fromBase64(o.value("raw").toString().toLatin1());
            for (const auto v : o.value("headers").toArray())
                m.headers.append({v.toArray().at(0).toString(), v.toArray().at(1).toString()});
            for (const auto v : o.value("raw_headers").toArray())
                m.rawHeaders.append({v.toArray().at(0).toString(), v.toArray().at(1).toString()});
            m.body = o.value("body").toString();
            out << m;
        }
        return out;
    }
    // How many logins were tried, and how many were refused.
    int authAttempts() const {
        return authLines().size();
    }
    int authRefused() const {
        return authLines().count(QStringLiteral("refused"));
    }
    void clear() {
        QDir(store()).removeRecursively();
        QDir().mkpath(store());
    }

private:
    QStringList authLines() const {
        QFile f(QDir(store()).filePath("auth.log"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    bool makeCertificate() {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                            "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                            keyFile(), "-out", certFile()});
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }

    QTemporaryDir dir_;
    QProcess server_;
    quint16 port_ = 0;
};

// A mail server that takes the connection and never says a word: a socket
// that listens on 127.0.0.1 and accepts nothing (the system completes the
// connection all the same).
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
            listen(fd_, 4) != 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() {
        if (fd_ >= 0) ::close(fd_);
    }
    quint16 port() const { return port_; }

private:
    int fd_ = -1;
    quint16 port_ = 0;
};

}  // namespace corvane::test
