/*
 * Downloads a list of files through libcurl on a worker thread and hands back one FtpResult by
 * signal. execute starts the thread with its own copies of the login and the list; fetchAll works
 * through the files on one curl handle and stops at the first that fails. The result is then
 * queued to the object's own thread, where finish joins the worker and emits done. While a request
 * runs, cancel_ is the one member both threads use, which is why it is atomic.
 */
#include "foundation/update/ftptransfer.h"

#include <curl/curl.h>

#include <QFile>
#include <QMetaObject>
#include <QUrl>
#include <cstdio>

namespace corvane {

namespace {

bool curlReady() {
    // A static local is initialised once, even with several threads calling, and a failed start is
    // remembered rather than tried again.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

// The state the curl callbacks share through their user pointer. It lives on fetchAll's stack, and
// cancel points into the FtpTransfer, whose destructor waits for the worker.
struct Session {
    std::atomic<bool>* cancel;
    QByteArray lastReply;
    FILE* out = nullptr;
};

// Every reply line of the server passes here; the last one is kept.
size_t onReply(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<Session*>(user);
    // The data has no terminating zero, so its length must be given.
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(size * count)).trimmed();
    if (!line.isEmpty()) s->lastReply = line;
    // Any other count would make libcurl abort the transfer.
    return size * count;
}

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<Session*>(user);
    // A short write, as on a full disk, returns fewer bytes than were offered; libcurl then ends
    // the transfer with an error.
    return std::fwrite(data, size, count, s->out) * size;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero value aborts the transfer with a code that isErrorReply does not list, so a
    // cancel comes out as Failed.
    return static_cast<Session*>(user)->cancel->load() ? 1 : 0;
}

// Codes where the server was reached, logged in, and refused the file itself.
bool isErrorReply(CURLcode code) {
    return code == CURLE_REMOTE_FILE_NOT_FOUND || code == CURLE_FTP_COULDNT_RETR_FILE ||
           code == CURLE_REMOTE_ACCESS_DENIED;
}

FtpResult fetchAll(const FtpLogin& login, const QList<FtpFile>& files, std::atomic<bool>* cancel) {
    FtpResult result;
    if (!curlReady()) {
        result.outcome = FtpResult::Outcome::Failed;
        result.errorText = QStringLiteral("The transfer library could not be started");
        return result;
    }
    CURL* curl = curl_easy_init();
    Session session{cancel, {}, nullptr};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray user = login.user.toUtf8();
    const QByteArray password = login.password.toUtf8();
    const QByteArray caFile = QFile::encodeName(login.caFile);
    // curl_easy_setopt is variadic and reads a long here, so the int has to be widened first.
    const long timeout = login.timeoutSeconds;

    // Keeps libcurl from using signals for its time-outs, which would be unsafe off the main
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    // Demands TLS for both the control and the data connection; a server without it ends the
    // request instead of getting the password in plain text.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    // Ends a transfer that stays below 1 byte a second for the whole time-out, 30 seconds by
    // default. There is no limit on the total time, so a slow but moving download may finish.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeout);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onReply);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &session);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &session);
    // Without this libcurl never calls onProgress, and cancel would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &session);

    QString base = login.serverUrl;
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    for (const FtpFile& f : files) {
        const QByteArray url = QUrl(base).resolved(QUrl(f.remotePath)).toEncoded();
        const QByteArray localPath = QFile::encodeName(f.localPath);
        session.out = std::fopen(localPath.constData(), "wb");
        if (!session.out) {
            result.outcome = FtpResult::Outcome::Failed;
            result.errorText = QStringLiteral("%1 could not be written").arg(f.localPath);
            break;
        }
        // Not every failure fills the buffer, so text from an earlier file must not linger.
        errorBuffer[0] = 0;
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        const CURLcode code = curl_easy_perform(curl);
        // Closing flushes the last buffered bytes, so a failed close means an incomplete file even
        // when the transfer went well.
        const bool closed = std::fclose(session.out) == 0;
        session.out = nullptr;
        if (code == CURLE_OK && closed) continue;

        QFile::remove(f.localPath);
        result.outcome =
            isErrorReply(code) ? FtpResult::Outcome::ErrorReply : FtpResult::Outcome::Failed;
        result.replyLine = QString::fromUtf8(session.lastReply);
        const QString description = QString::fromUtf8(curl_easy_strerror(code));
        result.detail = errorBuffer[0] ? QString::fromUtf8(errorBuffer) : description;
        // A server that refused says why in its own words.
        const bool refused = result.replyLine.startsWith('4') || result.replyLine.startsWith('5');
        result.errorText = refused ? result.replyLine : description;
        if (result.outcome == FtpResult::Outcome::ErrorReply && !refused)
            result.replyLine = description;
        break;
    }
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace

FtpTransfer::FtpTransfer(QObject* parent) : QObject(parent) {
    qRegisterMetaType<FtpResult>();
}

FtpTransfer::~FtpTransfer() {
    // The worker uses this object, so it has to end before the members go; destroying a joinable
    // std::thread would also terminate the program.
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

bool FtpTransfer::execute(const QList<FtpFile>& files) {
    if (running_) return false;
    if (worker_.joinable()) worker_.join();
    running_ = true;
    // Cleared before the thread starts, so a cancel made while idle does not stop the next
    // request.
    cancel_ = false;
    const FtpLogin login = login_;
    worker_ = std::thread([this, login, files] {
        const FtpResult r = fetchAll(login, files, &cancel_);
        // Queued because finish joins the worker and so cannot run on it. The owner's thread needs
        // a running event loop for the result to arrive.
        QMetaObject::invokeMethod(
            this, [this, r] { finish(r); }, Qt::QueuedConnection);
    });
    return true;
}

void FtpTransfer::cancel() {
    // Only raises the flag; the request counts as running until finish has been called.
    cancel_ = true;
}

void FtpTransfer::finish(const FtpResult& result) {
    if (worker_.joinable()) worker_.join();
    // Cleared before the signal, so a handler of done can start the next request at once.
    running_ = false;
    emit done(result);
}

}  // namespace corvane
