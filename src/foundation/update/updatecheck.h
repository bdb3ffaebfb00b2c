#pragma once
// The update check: fetches the version text, the updater and its settings,
// a newer program when there is one, and the drill book from the update
// server, one request after another; replaces the shipped drills; and, when
// a newer program arrived and both it and the updater carry a valid
// signature, starts the updater and ends the program. The window
// (UpdateCheckDialog) shows the progress list and forwards its buttons here.
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "foundation/update/ftptransfer.h"

namespace corvane {

// Names of the files in the server's "Updates/" folder and in the download folder.
namespace UpdateFile {
inline constexpr const char* Folder = "Updates/";
inline constexpr const char* Version = "CorvaneVersion.txt";
inline constexpr const char* Updater = "CvUpdate";
inline constexpr const char* UpdaterSettings = "CvUpdate.ini";
inline constexpr const char* Program = "Corvane";
inline constexpr const char* DrillBook = "BaseDB.db";
inline constexpr const char* SignatureSuffix = ".sig";  // beside each program file
}  // namespace UpdateFile

class UpdateCheck : public QObject {
    Q_OBJECT
public:
    static constexpr int LineCount = 4;
    struct Line {
        QString text;
        bool ticked = false;  // the step is done
        bool failed = false;  // the step could not be done; the check ended on it
    };

    // Fills the progress list and takes the server's settings.
    explicit UpdateCheck(QObject* parent = nullptr);
    ~UpdateCheck() override;

    // The private download folder; empty when it could not be made.
    QString TempFolder() const;
    QString LocalPath(const QString& fileName) const;

    // Progress list: four lines, the current one 0 to 3.
    const QList<Line>& CheckList() const { return lines_; }
    int CurrentLine() const { return currentLine_; }
    // How the check ended when it could not run to its end, in a sentence
    // for the coach; empty otherwise.
    const QString& Outcome() const { return outcome_; }
    void SetCheckList();

    // "Check": starts step 1. Ignored while a check is running.
    void Check();
    // Cancel: true when the window may close at once; otherwise the check
    // stops at the next completed request (CloseRequested) and the updater
    // is never started.
    bool Cancel();
    bool CancelPending() const { return cancelPending_; }
    bool StillExecuting() const { return ftp_.stillExecuting(); }

    void StepUpdate(int step);
    bool CVer();
    // The number of drills the new book adds; nullopt when the drills could
    // not be updated (no book downloaded, or a failure already reported).
    std::optional<qint32> UpdateDrills();
    bool LaunchCvUpdate();

    FtpTransfer& FtpFiles() { return ftp_; }

    int UpdateStep = 0;
    int VersionFileStep = 0;
    bool LaunchPending = false;
    bool UpdateBusy = false;

    // Ends the program once the updater has started. The program sets it to
    // close the main window; by default it quits the event loop.
    static std::function<void()> EndProgram;

signals:
    void CheckListChanged();
    void BusyChanged(bool busy);
    void Finished();        // the check is over: the Cancel button becomes "Close"
    void CloseRequested();  // a pending cancel has stopped the transfer

private:
    void request(const QList<QString>& names);
    void FtpFiles_Done(const FtpResult& result);
    void responseCompleted();
    void errorReply(const QString& replyLine);
    void transferFailed(const QString& text, const QString& detail);
    void note(int line, const QString& text);
    void tick(int line);
    void fail(int line);
    void setCurrent(int line);

    QTemporaryDir temp_;
    FtpTransfer ftp_;
    QList<Line> lines_;
    int currentLine_ = 0;
    QString outcome_;
    bool cancelPending_ = false;
};

}  // namespace corvane
