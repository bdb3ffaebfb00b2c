/*
 * Sends batches of mail through libcurl on a worker thread and reports back on the thread that
 * owns the sender. For each batch, sendOne sets up a new curl handle whose callbacks feed the
 * message, collect the transcript and watch the shared cancel flag. Outcomes and the final notice
 * are posted as queued calls, so they arrive in order and need a running event loop. SendBatches
 * supplies that loop and makes the whole send look like one blocking call.
 */
#include "messages/smtpsender.h"

#include <curl/curl.h>

#include <QEventLoop>
#include <QFile>
#include <QMetaObject>
#include <QTimer>

#include "messages/mailmessage.h"

namespace corvane {

namespace {

// The static is initialised once, even with several threads calling, and a failure is remembered
// for the life of the program.
bool curlReady() {
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

// What the curl callbacks share during one transfer. It borrows the message and the cancel flag,
// so both must outlive curl_easy_perform.
struct Upload {
    const QByteArray* data = nullptr;
    qsizetype offset = 0;
    std::atomic<bool>* cancel = nullptr;
    QString transcript;
    QByteArray lastRefusal;  // the server's last 4xx or 5xx reply
};

// Hands curl the next piece of the message. With a 16384-byte buffer, a message of 40000 bytes
// goes out as 16384, 16384 and 7232 bytes; after that n is 0, which curl takes as the end. The
// abort value makes the transfer fail with CURLE_ABORTED_BY_CALLBACK.
size_t readBody(char* buffer, size_t size, size_t count, void* user) {
    auto* u = static_cast<Upload*>(user);
    if (u->cancel->load()) return CURL_READFUNC_ABORT;
    const qsizetype n =
        std::min<qsizetype>(static_cast<qsizetype>(size * count), u->data->size() - u->offset);
    std::memcpy(buffer, u->data->constData() + u->offset, static_cast<size_t>(n));
    u->offset += n;
    return static_cast<size_t>(n);
}

// The commands of ours that may be written down as they are; anything else
// we send (the login) is left out.
bool harmlessCommand(const QByteArray& line) {
    // A list of what may be shown, compared by prefix, so "MAIL FROM:" passes with its address. A
    // command missing here is replaced in the transcript, so a new one stays hidden until it is
    // added.
    static const char* const known[] = {"EHLO", "HELO", "STARTTLS", "MAIL FROM", "RCPT TO",
                                        "DATA", "QUIT", "RSET",     "NOOP"};
    const QByteArray upper = line.toUpper();
    for (const char* k : known)
        if (upper.startsWith(k)) return true;
    return false;
}

// The data is not null-terminated, so its size must be used, and one call may carry several lines.
// Trimming removes the CR left by the split.
int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* u = static_cast<Upload*>(user);
    const QByteArray text(data, static_cast<qsizetype>(size));
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty()) continue;
        switch (type) {
            case CURLINFO_TEXT:
                u->transcript += QStringLiteral("* ") + QString::fromUtf8(line) + '\n';
                break;
            case CURLINFO_HEADER_IN:
                // A later refusal overwrites an earlier one, and reasonFor falls back on it when
                // the curl code has no text of its own.
                if (line.startsWith('4') || line.startsWith('5')) u->lastRefusal = line;
                u->transcript += QStringLiteral("< ") + QString::fromUtf8(line) + '\n';
                break;
            case CURLINFO_HEADER_OUT:
                if (harmlessCommand(line))
                    u->transcript += QStringLiteral("> ") + QString::fromUtf8(line) + '\n';
                else if (line.toUpper().startsWith("AUTH"))
                    u->transcript += QStringLiteral("> AUTH %1 (login left out)\n")
                                         .arg(QString::fromLatin1(line.split(' ').value(1)));
                else
                    u->transcript += QStringLiteral("> (login left out)\n");
                break;
            default:  // the message itself and the TLS records are not logged
                break;
        }
    }
    return 0;
}

// curl also calls this while no message data is moving, so a cancel works during connecting or
// waiting for a reply, when readBody is not called. A non-zero answer aborts the transfer.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Upload*>(user)->cancel->load() ? 1 : 0;
}

// Codes with a known cause come first, then the server's own words, then curl's general text. A
// login failure therefore gets the plain sentence even when the server sent a 5xx reply.
QString reasonFor(CURLcode code, const QByteArray& lastRefusal, const QString& server) {
    switch (code) {
        case CURLE_LOGIN_DENIED:
            return QStringLiteral("The mail server refused the user name or password.");
        case CURLE_USE_SSL_FAILED:
            return QStringLiteral(
                       "The mail server %1 does not offer an encrypted connection (STARTTLS); "
                       "nothing was sent over the open connection.")
                .arg(server);
        case CURLE_PEER_FAILED_VERIFICATION:
            return QStringLiteral(
                       "The mail server's certificate is not trusted, so the connection to %1 "
                       "was not used.")
                .arg(server);
        case CURLE_SSL_CONNECT_ERROR:
            return QStringLiteral("No encrypted connection could be made with the mail server %1.")
                .arg(server);
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            return QStringLiteral("The mail server %1 could not be reached.").arg(server);
        case CURLE_OPERATION_TIMEDOUT:
            return QStringLiteral("The mail server %1 did not answer in time.").arg(server);
        default:
            break;
    }
    if (!lastRefusal.isEmpty())
        return QStringLiteral("The mail server refused the message: %1")
            .arg(QString::fromUtf8(lastRefusal));
    return QString::fromUtf8(curl_easy_strerror(code));
}

// Runs on the worker thread. Each batch has its own handle, and so its own connection and login.
BatchOutcome sendOne(const SmtpAccount& account, const MailServerAddress& address,
                     const MailBatch& batch, std::atomic<bool>* cancel) {
    BatchOutcome outcome;
    Upload upload;
    upload.data = &batch.message;
    upload.cancel = cancel;
    CURL* curl = curl_easy_init();
    if (!curl) {
        outcome.reason = QStringLiteral("The mail library could not be started.");
        return outcome;
    }
    // curl writes here until the handle is cleaned up. It starts zeroed, so an empty first
    // character means curl added no detail.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray url = address.url.toUtf8();
    const QByteArray from = "<" + batch.from.toUtf8() + ">";
    const QByteArray user = account.user.toUtf8();
    const QByteArray password = account.password.toUtf8();
    const QByteArray caFile = QFile::encodeName(account.caFile);
    // The append copies each string, so the temporaries may go. The list itself is not copied by
    // curl and must last until the transfer is over.
    curl_slist* rcpt = nullptr;
    for (const QString& r : batch.recipients)
        rcpt = curl_slist_append(rcpt, ("<" + r.toUtf8() + ">").constData());
    const long timeout = account.timeoutSeconds;

    // Keeps curl from using signals for its timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // TLS or nothing: with STARTTLS refused the transfer ends before any login.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name, besides being issued by a
    // trusted authority.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(batch.message.size()));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readBody);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    // There is no limit on the whole transfer. With 30 seconds, connecting may take 30, each
    // server reply 30, and the transfer fails after 30 seconds below one byte a second; a slow but
    // moving upload goes on.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeout);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // Without this curl does not call onDebug, and both the transcript and the last refusal would
    // stay empty.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &upload);
    // The progress callback is called only with this switched off, and cancelling depends on it.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &upload);

    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    // By curl's default one refused recipient fails the transfer, so acceptance covers every
    // address of the batch.
    outcome.accepted = code == CURLE_OK;
    if (!outcome.accepted) {
        // Both tests are needed: a cancel may be requested just as the transfer fails for another
        // cause, and then the real cause is reported.
        outcome.reason = cancel->load() && code == CURLE_ABORTED_BY_CALLBACK
                             ? SendCancelledReason()
                             : reasonFor(code, upload.lastRefusal, account.server);
        upload.transcript += QStringLiteral("Error: %1\n").arg(outcome.reason);
        if (errorBuffer[0])
            upload.transcript += QStringLiteral("* %1\n").arg(QString::fromUtf8(errorBuffer));
    }
    // Comes last, so the error lines added above are scrubbed too.
    outcome.transcript = ScrubSecrets(upload.transcript, account.user, account.password);
    return outcome;
}

}  // namespace

QString SendCancelledReason() {
    return QStringLiteral("The send was cancelled.");
}

QString ScrubSecrets(QString text, const QString& user, const QString& password) {
    // Replacing an empty string would put the stars between all the characters of the text.
    if (password.isEmpty()) return text;
    const QString hidden = QStringLiteral("****");
    const QByteArray pw = password.toUtf8();
    const QByteArray u = user.toUtf8();
    // The forms a login takes on the wire: the password alone (AUTH LOGIN)
    // and the PLAIN blobs with and without an authorisation name.
    const QList<QByteArray> forms{pw.toBase64(), (QByteArray(1, '\0') + u + '\0' + pw).toBase64(),
                                  (u + '\0' + u + '\0' + pw).toBase64()};
    // The encoded forms go first: if the clear password also occurred inside one of them,
    // replacing it early would break up the match.
    for (const QByteArray& f : forms) text.replace(QString::fromLatin1(f), hidden);
    text.replace(password, hidden);
    return text;
}

MailSender::MailSender(QObject* parent) : QObject(parent) {
    // Lets the outcome travel through queued signal connections.
    qRegisterMetaType<BatchOutcome>();
}

// The thread uses this object's members, so it must end before they go, and destroying a
// std::thread that is still joinable ends the program. The flag keeps the wait short by aborting
// the transfer under way.
MailSender::~MailSender() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

// To be called on the thread that owns the sender, since running_ is not atomic and is otherwise
// changed only there.
bool MailSender::execute(const SmtpAccount& account, const QList<MailBatch>& batches) {
    if (running_) return false;
    if (worker_.joinable()) worker_.join();
    running_ = true;
    // A cancel from before this call is forgotten; only one made during the send counts.
    cancel_ = false;
    // The account and batches are captured by value, so the caller's own may go away while the
    // thread works.
    worker_ = std::thread([this, account, batches] {
        const std::optional<MailServerAddress> address = ParseMailServer(account.server);
        for (int i = 0; i < batches.size(); ++i) {
            BatchOutcome o;
            // A bad server setting or a failed library start is reported as the first batch's
            // outcome, so the caller gets a reason in the usual way.
            if (!address)
                o.reason = QStringLiteral("The mail server setting \"%1\" names no server.")
                               .arg(account.server);
            else if (!curlReady())
                o.reason = QStringLiteral("The mail library could not be started.");
            else
                o = sendOne(account, *address, batches[i], &cancel_);
            QMetaObject::invokeMethod(
                this, [this, i, o] { emit batchDone(i, o); }, Qt::QueuedConnection);
            // If the third of four batches is refused, three outcomes are reported and the fourth
            // is not tried. A batch accepted just as the cancel came still counts as accepted.
            if (!o.accepted || cancel_) break;
        }
        // Posted after the last outcome, so finished follows every batchDone. The join is brief
        // because this post is the worker's last step, and running_ is cleared before the signal
        // so that a listener may start another send.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (worker_.joinable()) worker_.join();
                running_ = false;
                emit finished();
            },
            Qt::QueuedConnection);
    });
    return true;
}

QList<BatchOutcome> SendBatches(const SmtpAccount& account, const QList<MailBatch>& batches,
                                const std::function<void(int, const BatchOutcome&)>& afterEach,
                                const std::function<bool()>& stopRequested) {
    QList<BatchOutcome> outcomes;
    // Without batches no thread is started and the answer is empty.
    if (batches.isEmpty()) return outcomes;
    MailSender sender;
    QEventLoop loop;
    QTimer watch;
    if (stopRequested) {
        // Runs every 100 ms inside the loop below, on the calling thread. Repeated cancels do no
        // harm, as they only set the flag again.
        QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
            if (stopRequested()) sender.cancel();
        });
        watch.start(100);
    }
    QObject::connect(&sender, &MailSender::batchDone, &loop, [&](int index, const BatchOutcome& o) {
        outcomes << o;
        if (afterEach) afterEach(index, o);
    });
    QObject::connect(&sender, &MailSender::finished, &loop, &QEventLoop::quit);
    sender.execute(account, batches);
    // The worker's notices are queued for this thread, so even a send that fails at once cannot
    // quit the loop before it has started.
    loop.exec();
    return outcomes;
}

}  // namespace corvane
