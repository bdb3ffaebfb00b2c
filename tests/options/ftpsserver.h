#pragma once
// A real FTP server with TLS for the update-check tests: Debian's vsftpd on
// 127.0.0.1 with a configuration and a self-signed certificate made here,
// serving one folder to a throw-away local user of its own (named for this
// process, so two runs on one machine never share one) on a port of its own.
// Every wait is bounded, and the server is stopped and its user removed when
// the object goes away. vsftpd checks local logins through PAM, so the test
// must run as root to make that user.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace corvane::test {

class FtpsServer {
public:
    ~FtpsServer() { stop(); }

    // The server's login user.
    QString user() const { return user_; }

    // Empty text when the server runs; else why it could not be started.
    QString start(const QString& password) {
        if (geteuid() != 0) return QStringLiteral("the FTP test server needs root to add its user");
        if (!QFile::exists(QStringLiteral("/usr/sbin/vsftpd")))
            return QStringLiteral("vsftpd is not installed");
        if (!dir_.isValid()) return QStringLiteral("no temporary folder");
        // vsftpd works as the logged-in user: the served folder must be reachable.
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                               QFileDevice::ExeGroup);
        QDir().mkpath(root());
        QDir().mkpath(dir_.filePath("empty"));
        if (!run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                             "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                             dir_.filePath("key.pem"), "-out", certFile()}))
            return QStringLiteral("openssl could not make the certificate");
        // The user's home is the served folder.
        if (!addUser()) return QStringLiteral("useradd failed");
        if (!retried("chpasswd", {}, QStringLiteral("%1:%2\n").arg(user_, password).toUtf8()))
            return QStringLiteral("chpasswd failed");

        port_ = freePort();
        QFile conf(dir_.filePath("vsftpd.conf"));
        if (!conf.open(QIODevice::WriteOnly)) return QStringLiteral("no configuration file");
        conf.write(QStringLiteral("listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\n"
                                  "listen_port=%1\nbackground=NO\nanonymous_enable=NO\n"
                                  "local_enable=YES\nwrite_enable=NO\nlocal_root=%2\n"
                                  "ssl_enable=YES\nforce_local_logins_ssl=YES\n"
                                  "force_local_data_ssl=YES\nrequire_ssl_reuse=NO\n"
                                  "rsa_cert_file=%3\nrsa_private_key_file=%4\n"
                                  "secure_chroot_dir=%5\npasv_enable=YES\n"
                                  "pasv_address=127.0.0.1\nseccomp_sandbox=NO\n"
                                  "pam_service_name=vsftpd\nuserlist_enable=NO\n"
                                  "xferlog_enable=NO\n")
                       .arg(port_)
                       .arg(root(), certFile(), dir_.filePath("key.pem"), dir_.filePath("empty"))
                       .toUtf8());
        conf.close();
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.start(QStringLiteral("/usr/sbin/vsftpd"), {conf.fileName()});
        if (!server_.waitForStarted(5000)) return QStringLiteral("vsftpd did not start");
        for (int i = 0; i < 100; ++i) {  // up to 10 s for the listener
            if (accepts(port_)) return QString();
            if (server_.state() == QProcess::NotRunning)
                return QStringLiteral("vsftpd ended: ") + QString::fromUtf8(server_.readAll());
            QThread::msleep(100);
        }
        return QStringLiteral("vsftpd does not listen");
    }

    void stop() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(5000)) {
                server_.kill();
                server_.waitForFinished(5000);
            }
        }
        if (madeUser_) {
            retried("userdel", {user_});
            madeUser_ = false;
        }
    }

    QString url() const { return QStringLiteral("ftp://127.0.0.1:%1/").arg(port_); }
    QString certFile() const { return dir_.filePath("cert.pem"); }
    // The served folder; the update files go into its "Updates" folder.
    QString root() const { return dir_.filePath("home"); }

    // A port with nothing listening on it.
    static quint16 freePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = loopback(0);
        socklen_t len = sizeof a;
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        close(fd);
        return ntohs(a.sin_port);
    }

private:
    // A user of this process's own; one left by a run that was killed with
    // the same process number is taken over.
    bool addUser() {
        user_ = QStringLiteral("cvupd%1").arg(getpid());
        const bool ok = run("id", {user_})
                            ? retried("usermod", {"-d", root(), user_})
                            : retried("useradd", {"-r", "-M", "-d", root(), "-s", "/bin/sh", user_});
        madeUser_ = ok;
        return ok;
    }
    // The user tools refuse at once while another run holds /etc/passwd's lock.
    static bool retried(const QString& program, const QStringList& args,
                        const QByteArray& input = {}) {
        for (int i = 0; i < 50; ++i) {
            if (run(program, args, input)) return true;
            QThread::msleep(100);
        }
        return false;
    }
    static sockaddr_in loopback(quint16 port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    static bool accepts(quint16 port) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in a = loopback(port);
        const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
        close(fd);
        return ok;
    }
    static bool run(const QString& program, const QStringList& args, const QByteArray& input = {}) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        if (!p.waitForStarted(5000)) return false;
        if (!input.isEmpty()) p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished(5000);
            return false;
        }
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir dir_;
    QProcess server_;
    quint16 port_ = 0;
    QString user_;
    bool madeUser_ = false;
};

}  // namespace corvane::test
