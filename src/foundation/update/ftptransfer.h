#pragma once
// Fetches files from an FTP server over TLS (explicit FTPS, the server's
// certificate checked) with libcurl on a worker thread, one request at a
// time. The result comes back on the owner's thread through done().
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <thread>

namespace corvane {

struct FtpLogin {
    QString serverUrl;  // "ftp://host[:port]/", the server's root folder
    QString user;
    QString password;
    QString caFile;           // certificate authorities to trust; empty: the system's
    int timeoutSeconds = 30;  // connecting, each server reply, and a stalled transfer
};

struct FtpFile {
    QString remotePath;  // relative to the server's root: "Updates/CorvaneVersion.txt"
    QString localPath;
};

struct FtpResult {
    enum class Outcome {
        Completed,   // every file arrived
        ErrorReply,  // the server refused a file with an error reply
        Failed,      // no connection, no login, no TLS, a time-out, cancelled, ...
    };
    Outcome outcome = Outcome::Completed;
    // The server's last reply line ("550 Failed to open file."), empty when
    // there was none.
    QString replyLine;
    // What went wrong, for the user: the reply line when the server gave one,
    // else libcurl's short description ("Couldn't connect to server").
    QString errorText;
    // libcurl's full account, for the log.
    QString detail;
};

class FtpTransfer : public QObject {
    Q_OBJECT
public:
    explicit FtpTransfer(QObject* parent = nullptr);
    // Cancels a running request and waits for its thread.
    ~FtpTransfer() override;

    void setLogin(const FtpLogin& login) { login_ = login; }
    const FtpLogin& login() const { return login_; }

    // Starts fetching the files in order over one connection. Returns false
    // (and starts nothing) while another request is running. A file that
    // does not arrive whole is removed.
    bool execute(const QList<FtpFile>& files);
    bool stillExecuting() const { return running_; }
    // Ends the running request; done() then reports it as Failed.
    void cancel();

signals:
    void done(const corvane::FtpResult& result);

private:
    void finish(const FtpResult& result);
    FtpLogin login_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    bool running_ = false;
};

}  // namespace corvane

Q_DECLARE_METATYPE(corvane::FtpResult)
