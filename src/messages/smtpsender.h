#pragma once
// Sends e-mail from the program itself over SMTP with libcurl, on a worker
// thread. TLS is required (STARTTLS, or TLS from the start on "smtps"), the
// server's certificate is checked, and the login is only ever sent over the
// encrypted connection. What happens is written to a transcript that holds
// no secret: the login lines are left out and the password, in clear or
// base64, never appears in it.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <thread>

namespace corvane {

struct SmtpAccount {
    QString server;  // the mail server setting: "host", "host:port", "smtp[s]://host:port"
    QString user;    // empty: no login
    QString password;
    QString caFile;  // certificate authorities to trust (PEM); empty: the system's
    int timeoutSeconds = 30;
};

// One SMTP transaction: one sender, the envelope's recipients, the message.
struct MailBatch {
    QString from;
    QStringList recipients;
    QByteArray message;
};

struct BatchOutcome {
    bool accepted = false;
    QString reason;      // why not, for the coach; empty when accepted
    QString transcript;  // what passed, for the send log, without secrets
};

class MailSender : public QObject {
    Q_OBJECT
public:
    explicit MailSender(QObject* parent = nullptr);
    // Stops a running send and waits for its thread.
    ~MailSender() override;

    // Sends the batches in order on a worker thread, stopping at the first
    // one the server does not accept. False while another send runs.
    bool execute(const SmtpAccount& account, const QList<MailBatch>& batches);
    bool running() const { return running_; }
    void cancel() { cancel_ = true; }

signals:
    void batchDone(int index, const corvane::BatchOutcome& outcome);
    void finished();

private:
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    bool running_ = false;
};

// Sends the batches and returns when the last one is through, keeping the
// windows alive meanwhile (a local event loop). afterEach runs on the
// calling thread after each batch. stopRequested is asked a few times a
// second; once it answers true the batch under way is dropped (the server
// has not accepted it) and no other starts. Answers one outcome per batch
// tried.
QList<BatchOutcome> SendBatches(const SmtpAccount& account, const QList<MailBatch>& batches,
                                const std::function<void(int, const BatchOutcome&)>& afterEach = {},
                                const std::function<bool()>& stopRequested = {});

// The reason a batch stopped by the coach gives.
QString SendCancelledReason();

// The text with the password, and every base64 form of the login, replaced.
QString ScrubSecrets(QString text, const QString& user, const QString& password);

}  // namespace corvane

Q_DECLARE_METATYPE(corvane::BatchOutcome)
