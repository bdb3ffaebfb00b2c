/*
 * Runs the update check as a chain of steps, each started by StepUpdate and moved on by the
 * transfer's done signal. Steps 1 to 3 download and step 4 closes the check; step n reports on
 * progress line n - 1. Step 1 consists of three requests in a row, counted by VersionFileStep.
 * FtpFiles_Done sorts each result into completed, refused or failed, and that handler sets
 * UpdateStep before it calls StepUpdate again. LaunchPending carries the outcome of the version
 * comparison to step 4, where the updater is started.
 */
#include "foundation/update/updatecheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include "foundation/errors.h"
#include "foundation/prompts.h"
#include "foundation/trace.h"
#include "foundation/update/updatefiles.h"
#include "foundation/update/updatesettings.h"
#include "version.h"

namespace corvane {

std::function<void()> UpdateCheck::EndProgram = [] { QCoreApplication::quit(); };

namespace {
// The order is tied to the step numbers: the handlers address these lines by fixed index.
const char* const kLineTexts[UpdateCheck::LineCount] = {
    "Comparing Versions", "Downloading New Version", "Downloading Drill database",
    "Updating Drill database"};

// Works on bare names and full paths alike, so sig(LocalPath(x)) names the same file as
// LocalPath(sig(x)). LaunchCvUpdate relies on this.
QString sig(const QString& name) {
    return name + QLatin1String(UpdateFile::SignatureSuffix);
}
}  // namespace

UpdateCheck::UpdateCheck(QObject* parent) : QObject(parent) {
    Traced("Form_Load", QString(), [&] {
        SetCheckList();
        UpdateStep = 0;
        // Raising here skips the login below; Traced reports the error and construction carries
        // on, unless DebugMode lets the exception out.
        if (!temp_.isValid())
            CV_RAISE(Err::PathNotFound, QStringLiteral("The download folder could not be made"));
        FtpLogin login;
        login.serverUrl = UpdateServerAddress();
        login.user = UpdateUserName();
        login.password = UpdatePassword();
        login.caFile = UpdateCaFile();
        login.timeoutSeconds = 30;
        ftp_.setLogin(login);
    });
    connect(&ftp_, &FtpTransfer::done, this, &UpdateCheck::FtpFiles_Done);
}

UpdateCheck::~UpdateCheck() = default;

QString UpdateCheck::TempFolder() const {
    return temp_.isValid() ? temp_.path() : QString();
}

QString UpdateCheck::LocalPath(const QString& fileName) const {
    return temp_.filePath(fileName);
}

void UpdateCheck::SetCheckList() {
    lines_.clear();
    for (const char* t : kLineTexts) lines_.append({QString::fromLatin1(t)});
    currentLine_ = 0;
    outcome_.clear();
    emit CheckListChanged();
}

// Adds to the text already there: "Comparing Versions" becomes "Comparing Versions (Corvane is up
// to date)" style, with the step's name kept in front. The line must be 0 to 3, as the index is
// not checked here.
void UpdateCheck::note(int line, const QString& text) {
    lines_[line].text += text;
    emit CheckListChanged();
}

void UpdateCheck::tick(int line) {
    lines_[line].ticked = true;
    emit CheckListChanged();
}

void UpdateCheck::fail(int line) {
    // A failed line must not show as done as well.
    lines_[line].ticked = false;
    lines_[line].failed = true;
    emit CheckListChanged();
}

void UpdateCheck::setCurrent(int line) {
    currentLine_ = line;
    emit CheckListChanged();
}

void UpdateCheck::Check() {
    Traced("OKButton_Click", QString(), [&] {
        // cancelPending_ is never reset, so after a Cancel this object starts no further check.
        if (UpdateBusy || ftp_.stillExecuting() || cancelPending_) return;
        // Set before the signal, so a handler that calls Check again is turned away.
        UpdateBusy = true;
        emit BusyChanged(true);
        SetCheckList();
        UpdateStep = 1;
        setCurrent(0);
        StepUpdate(UpdateStep);
    });
}

bool UpdateCheck::Cancel() {
    return Traced("CancelBtn_Click", QString(), [&] {
        cancelPending_ = true;
        // UpdateStep is 0 before a check and again once step 4 has begun; with no transfer running
        // either, there is nothing to wait for.
        if (UpdateStep == 0 && !ftp_.stillExecuting()) return true;
        // Withdraws the start of the updater that a newer version may have called for.
        LaunchPending = false;
        return false;
    });
}

void UpdateCheck::request(const QList<QString>& names) {
    QList<FtpFile> files;
    for (const QString& n : names) {
        // Old copies go first, so a file found after the request came from this request.
        // UpdateDrills and LaunchCvUpdate take the presence of a file as proof that it arrived.
        QFile::remove(LocalPath(n));
        files.append({QLatin1String(UpdateFile::Folder) + n, LocalPath(n)});
    }
    if (!ftp_.execute(files))
        CV_RAISE(Err::OperationFailed, QStringLiteral("Still executing last request"));
}

void UpdateCheck::StepUpdate(int step) {
    Traced("StepUpdate", TraceParams({{"step", step}}), [&] {
        const QString updater = QLatin1String(UpdateFile::Updater);
        const QString program = QLatin1String(UpdateFile::Program);
        switch (step) {
            case 1:
                // Clears what all three requests of this step will fetch, not just the first, so a
                // step that ends early leaves no updater files from an earlier check.
                for (const char* n :
                     {UpdateFile::Version, UpdateFile::Updater, UpdateFile::UpdaterSettings})
                    QFile::remove(LocalPath(QLatin1String(n)));
                QFile::remove(LocalPath(sig(updater)));
                // Request 1 is the version text, 2 the updater with its signature, 3 the updater's
                // settings.
                VersionFileStep = 1;
                request({QLatin1String(UpdateFile::Version)});
                break;
            case 2:
                // Both files travel in one request, so the step completes only when the program
                // and its signature have arrived.
                request({program, sig(program)});
                break;
            case 3:
                request({QLatin1String(UpdateFile::DrillBook)});
                break;
            case 4:
                // Reset before Finished is emitted, so a Cancel called by its handler finds the
                // check over and returns true.
                UpdateStep = 0;
                emit Finished();
                ftp_.cancel();
                UpdateBusy = false;
                emit BusyChanged(false);
                // Comes last because a successful launch may end the program.
                if (LaunchPending) LaunchCvUpdate();
                break;
            default:
                break;
        }
    });
}

void UpdateCheck::FtpFiles_Done(const FtpResult& result) {
    Traced("FtpFiles_StateChanged", QString(), [&] {
        // Tested before the outcome, so even a completed download is not acted on after a Cancel:
        // no drills are replaced and no further step begins.
        if (cancelPending_) {
            ftp_.cancel();
            emit CloseRequested();
            return;
        }
        switch (result.outcome) {
            case FtpResult::Outcome::Completed:
                responseCompleted();
                break;
            case FtpResult::Outcome::ErrorReply:
                errorReply(result.replyLine);
                break;
            case FtpResult::Outcome::Failed:
                transferFailed(result.errorText, result.detail);
                break;
        }
    });
}

// The server refused a file: the step ends with its reply, the check goes on.
void UpdateCheck::errorReply(const QString& replyLine) {
    // Only steps 1 to 3 download, and the line index below is UpdateStep - 1, which would be -1 at
    // step 0.
    if (UpdateStep < 1 || UpdateStep > 3) return;
    note(UpdateStep - 1, QStringLiteral(" (") + replyLine + QLatin1Char(')'));
    tick(UpdateStep - 1);
    // Nothing is running by now, since finish clears its flag before done; the next execute clears
    // this cancel again.
    ftp_.cancel();
    ++UpdateStep;
    if (UpdateStep < 4) {
        setCurrent(UpdateStep - 1);
        StepUpdate(UpdateStep);
    } else {
        note(3, QStringLiteral(" (No file to update)"));
        tick(3);
        UpdateStep = 4;
        StepUpdate(4);
    }
}

// No connection, no login, a time-out: the check ends here, its step shown
// as failed with the reason. Nothing is replaced or started: the drills
// are only touched after a download that completed.
void UpdateCheck::transferFailed(const QString& text, const QString& detail) {
    if (UpdateStep < 1 || UpdateStep > 3) return;
    // Set before the list changes, so a handler of CheckListChanged can already read it.
    outcome_ = QStringLiteral("The update server could not be reached; nothing was changed.");
    note(UpdateStep - 1, QStringLiteral(" (") + text + QLatin1Char(')'));
    fail(UpdateStep - 1);
    LogMessage(QStringLiteral("The update check stopped: ") + detail);
    // Jumps over the remaining downloads straight to the closing step.
    UpdateStep = 4;
    StepUpdate(4);
}

void UpdateCheck::responseCompleted() {
    const QString updater = QLatin1String(UpdateFile::Updater);
    switch (UpdateStep) {
        case 1:
            if (VersionFileStep == 1) {
                // Advanced before the request, so the next completed result is taken as the answer
                // to that request.
                VersionFileStep = 2;
                request({updater, sig(updater)});
            } else if (VersionFileStep == 2) {
                VersionFileStep = 3;
                request({QLatin1String(UpdateFile::UpdaterSettings)});
            } else if (VersionFileStep == 3) {
                tick(0);
                setCurrent(1);
                UpdateStep = 2;
                if (CVer()) {
                    LaunchPending = true;
                    StepUpdate(2);
                } else {
                    LaunchPending = false;
                    note(1, QStringLiteral(" (Corvane is up to date)"));
                    tick(1);
                    setCurrent(2);
                    UpdateStep = 3;
                    StepUpdate(3);
                }
            }
            break;
        case 2:
            note(1, QStringLiteral(" (New Version Downloaded)"));
            tick(1);
            setCurrent(2);
            UpdateStep = 3;
            StepUpdate(3);
            break;
        case 3: {
            note(2, QStringLiteral(" (System Drills Downloaded)"));
            tick(2);
            setCurrent(3);
            UpdateStep = 4;
            const std::optional<qint32> added = UpdateDrills();
            // A book with fewer drills than before adds none; a failed update
            // is never shown as one that added none.
            if (!added)
                note(3, QFile::exists(LocalPath(QLatin1String(UpdateFile::DrillBook)))
                            ? QStringLiteral(" (The drills were not updated)")
                            : QStringLiteral(" (No file to update)"));
            else
                note(3, QStringLiteral(" (%1 drills were added)").arg(qMax(0, *added)));
            tick(3);
            StepUpdate(4);
            break;
        }
        default:
            break;
    }
}

bool UpdateCheck::CVer() {
    return Traced("CVer", QString(), [&] {
        const QString path = LocalPath(QLatin1String(UpdateFile::Version));
        QFile f(path);
        if (!f.exists() || !f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            // A missing or unreadable version file is logged and counts as not newer, so no
            // program download follows.
            LogMessage(path + QStringLiteral(" was not found after download"));
            return false;
        }
        // Only the first line is used, and at most 4096 bytes of it, however large the file is.
        return IsNewerVersion(QString::fromUtf8(f.readLine(4096)), version::Major, version::Minor,
                              version::Revision);
    });
}

std::optional<qint32> UpdateCheck::UpdateDrills() {
    // The return type is spelled out because std::nullopt alone would not deduce to an optional
    // number. If the body throws and Traced reports it, the caller gets an empty optional too.
    return Traced("UpdateDrills", QString(), [&]() -> std::optional<qint32> {
        const QString path = LocalPath(QLatin1String(UpdateFile::DrillBook));
        if (!QFile::exists(path)) {
            LogMessage(path + QStringLiteral(" was not found after download"));
            return std::nullopt;
        }
        return ReplaceShippedDrills(path);
    });
}

// Checks that the files are there, then their signatures, and only then makes the updater
// executable and starts it. A refusal or a reported error returns false and leaves this program
// running.
bool UpdateCheck::LaunchCvUpdate() {
    return Traced("LaunchCvUpdate", QString(), [&] {
        const QString updater = LocalPath(QLatin1String(UpdateFile::Updater));
        const QString settings = LocalPath(QLatin1String(UpdateFile::UpdaterSettings));
        const QString program = LocalPath(QLatin1String(UpdateFile::Program));
        // The user sees one general message while the log gets the exact reason; returning false
        // lets each check refuse in a single statement.
        auto refuse = [&](const QString& logText) {
            prompts().message(QStringLiteral("Download Error"),
                              QStringLiteral("Corvane update was not completed because some files "
                                             "were not completely downloaded."),
                              MsgIcon::Critical, MsgButtons::Ok);
            LogMessage(logText);
            return false;
        };
        if (!QFile::exists(updater) || !QFile::exists(settings))
            return refuse(updater + QStringLiteral(" or ") + settings +
                          QStringLiteral(" was not found after download"));
        // Nothing downloaded runs unless the maker signed it.
        const QByteArray key = UpdatePublicKey();
        // The program is checked as well as the updater, because its path is handed over as the
        // file to work with.
        for (const QString& file : {updater, program}) {
            if (!VerifyFileSignature(file, sig(file), key))
                return refuse(file + QStringLiteral(" failed its signature check"));
        }
        // A file created by the download is not executable, and the right to run is given only
        // after the signature check.
        QFile::setPermissions(
            updater, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString ownFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        // Detached, so the updater outlives this program. It receives the path of the new program
        // and this program's own folder, with a closing slash.
        if (!QProcess::startDetached(updater, {program, ownFolder}))
            CV_RAISE(Err::FileNotFound, QStringLiteral("The updater could not be started"));
        // The updater works from the downloaded files after this program has ended.
        temp_.setAutoRemove(false);
        // An empty function is allowed and leaves the program running.
        if (EndProgram) EndProgram();
        return true;
    });
}

}  // namespace corvane
