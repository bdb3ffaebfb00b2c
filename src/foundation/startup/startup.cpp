#include "foundation/startup/startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "foundation/database/dataaccess.h"
#include "foundation/database/databasefile.h"
#include "foundation/database/databaselock.h"
#include "foundation/database/settings.h"
#include "foundation/database/treekeys.h"
#include "foundation/errors.h"
#include "foundation/prompts.h"
#include "foundation/startup/firstrun.h"
#include "foundation/state.h"
#include "foundation/trace.h"
#include "version.h"

namespace corvane {

namespace {

// A setting read as a whole number. A text that is not one (a settings file
// edited by hand or damaged) reads as the default, and the error log says
// which setting of which file, so the program still starts.
qint16 settingNumber(const QString& valueName, const QString& text, qint16 defaultValue) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    const double r = ok ? std::nearbyint(v) : 0.0;
    if (ok && r >= -32768.0 && r <= 32767.0) return static_cast<qint16>(r);
    LogMessage(QStringLiteral("Setting %1 in %2 holds \"%3\", which is not a whole number; %4 is "
                              "used instead.")
                   .arg(valueName, SettingsFilePath(), text)
                   .arg(defaultValue));
    return defaultValue;
}

// Clears a flag when the scope ends, however it ends.
struct FlagGuard {
    bool& flag;
    explicit FlagGuard(bool& f) : flag(f) { flag = true; }
    ~FlagGuard() { flag = false; }
};

}  // namespace

bool CommandLineHas(const QString& word) {
    return App.CommandLine.join(QLatin1Char(' ')).toUpper().contains(word.toUpper());
}

QString TestDatabasePath(const QString& dbPath) {
    const qsizetype at = dbPath.indexOf(QStringLiteral(".db"), 0, Qt::CaseSensitive);
    if (at < 0)
        CV_RAISE(Err::OperationFailed,
                 QStringLiteral("Invalid procedure call or argument: no \".db\" in ") + dbPath);
    return dbPath.left(at) + QStringLiteral("_Test.db");
}

StartupOutcome StartupSequence::Timer1_Timer() {
    if (running_) return StartupOutcome::Busy;
    // Runs once: a failed run was reported and is not repeated at every tick.
    if (done_) return last_;
    FlagGuard busy(running_);
    StartupOutcome outcome = StartupOutcome::Failed;
    Traced(QStringLiteral("Timer1_Timer"), QString(), [&] { run(outcome); });
    done_ = true;
    last_ = outcome;
    return outcome;
}

void StartupSequence::run(StartupOutcome& outcome) {
    QString dbPath = readSettings();
    // The database this run made, and the only file a cancelled wizard removes.
    QString newDbPath;
    if (!findDatabase(dbPath, newDbPath, outcome)) return;
    if (!openDatabase(dbPath, outcome)) return;
    showMainForm(newDbPath, outcome);
}

QString StartupSequence::readSettings() {
    const QString key = QLatin1String(DefaultSettingsKeyPath);
    App.SettingsKeyPath = key;
    App.FirstRunFlag = false;

    QString dbPath = GetRegSetting(key, QStringLiteral("mdbFile"));
    App.NameDisplayOption =
        settingNumber(QStringLiteral("NameOpt"), GetRegSetting(key, QStringLiteral("NameOpt")), 0);
    LoadMailSettings(key);
    return dbPath;
}

bool StartupSequence::findDatabase(QString& dbPath, QString& newDbPath, StartupOutcome& outcome) {
    const QString key = QLatin1String(DefaultSettingsKeyPath);
    // A remembered database that is gone (a USB stick not plugged in) is not
    // a first run: the coach is told which file, and finds it, opens another
    // or starts a new one.
    while (!dbPath.isEmpty() && dbPath != QLatin1String("0") && !QFileInfo(dbPath).exists()) {
        const MsgAnswer a = MsgBox(
            QStringLiteral("The database file \"%1\" cannot be found. It may be on a drive that "
                           "is not connected.\rClick Yes to find it or open another database, No "
                           "to start a new database, or Cancel to end %2.")
                .arg(QDir::toNativeSeparators(dbPath), QLatin1String(version::Title)),
            MsgIcon::Warning, MsgButtons::YesNoCancel, QStringLiteral("Database Not Found"));
        if (a == MsgAnswer::No) {
            dbPath = QStringLiteral("0");
            break;
        }
        if (!chooseAnotherDatabase(a, dbPath, outcome)) return false;
        SetRegSetting(key, QStringLiteral("mdbFile"), dbPath);
    }
    if (dbPath == QLatin1String("0") || !QFileInfo(dbPath).isFile()) {
        App.FirstRunFlag = true;
        switch (CreateNewInstall()) {
            case InstallResult::Declined:
                outcome = StartupOutcome::Ended;
                return false;
            case InstallResult::Failed:
                return false;  // reported where it happened
            case InstallResult::Installed:
                newDbPath = GetRegSetting(key, QStringLiteral("mdbFile"));
                break;
            case InstallResult::OpenedExisting:
                // Not a new database: no wizard, and never deleted.
                App.FirstRunFlag = false;
                break;
        }
        dbPath = GetRegSetting(key, QStringLiteral("mdbFile"));
    }
    return true;
}

bool StartupSequence::chooseAnotherDatabase(MsgAnswer answer, QString& dbPath,
                                            StartupOutcome& outcome) {
    // The file dialog starts in the folder of the file that could not be used.
    const QString chosen =
        answer == MsgAnswer::Yes
            ? prompts().openFile(QStringLiteral("Open Database"), QFileInfo(dbPath).absolutePath(),
                                 QStringLiteral("Databases (*.db)"))
            : QString();
    if (chosen.isEmpty()) {
        outcome = StartupOutcome::Ended;
        return false;
    }
    dbPath = chosen;
    return true;
}

bool StartupSequence::openDatabase(QString dbPath, StartupOutcome& outcome) {
    const QString key = QLatin1String(DefaultSettingsKeyPath);
    if (CommandLineHas(QStringLiteral("TEST"))) dbPath = TestDatabasePath(dbPath);
    // A file that is empty or another program's would open into a window
    // that fails at every command; it is refused, and left as it is. A file
    // whose last save was cut off is put back as it was before that save,
    // unless it is read-only.
    for (DatabaseFileCheck check;
         (check = CheckDatabaseFile(dbPath)) != DatabaseFileCheck::ProgramDatabase;) {
        const QString title = QLatin1String(version::Title);
        const QString file = QDir::toNativeSeparators(dbPath);
        const QString text =
            check == DatabaseFileCheck::UnfinishedSaveReadOnly
                ? QStringLiteral(
                      "The database file \"%1\" was being saved when %2 stopped, and "
                      "that save must be undone before the file can be opened. What "
                      "undoes it is in the file \"%3\" beside it, but the database "
                      "file or its folder is read-only. Make them writable and start "
                      "%2 again; do not delete \"%3\", the database needs it.\rDo "
                      "you want to choose another database file?")
                      .arg(file, title, QDir::toNativeSeparators(DatabaseJournalPath(dbPath)))
                : QStringLiteral(
                      "The file \"%1\" is not a %2 database: it is empty, damaged "
                      "or another program's file. It has not been changed.\rDo you "
                      "want to choose another database file?")
                      .arg(file, title);
        const MsgAnswer a =
            MsgBox(text, MsgIcon::Critical, MsgButtons::YesNo, QStringLiteral("Database File"));
        if (!chooseAnotherDatabase(a, dbPath, outcome)) return false;
        if (IsProgramDatabase(dbPath) && !CommandLineHas(QStringLiteral("TEST")))
            SetRegSetting(key, QStringLiteral("mdbFile"), dbPath);
    }
    App.DataFolder = QFileInfo(dbPath).absolutePath();
    // Two copies on one database would save over each other's teams.
    if (!LockDatabaseFile(dbPath)) {
        MsgBox(QStringLiteral("The database \"%1\" is already open in another copy of %2.\r"
                              "Only one copy can use a database at a time, so this one ends. "
                              "Switch to the copy that is open.")
                   .arg(QDir::toNativeSeparators(dbPath), QLatin1String(version::Title)),
               MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Database In Use"));
        outcome = StartupOutcome::Ended;
        return false;
    }
    // A read-only file or folder (a CD, a shared folder, a copy made
    // read-only) is opened to be looked at, and the coach is told once.
    if (DatabaseFileWritable(dbPath)) {
        OpenDatabase(dbPath);
    } else {
        MsgBox(ReadOnlyFileSentence(dbPath) +
                   QStringLiteral("\r%1 opens it so you can look at your teams, games and "
                                  "players, but no change can be saved until the file and its "
                                  "folder can be written.")
                       .arg(QLatin1String(version::Title)),
               MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Read-Only Database"));
        OpenDatabase(dbPath, QLatin1String(DbConnectionName), DbAccess::ReadOnly);
    }
    return true;
}

void StartupSequence::showMainForm(const QString& newDbPath, StartupOutcome& outcome) {
    const QString key = QLatin1String(DefaultSettingsKeyPath);
    host_.LoadMainForm();
    mainLoaded_ = true;

    if (App.FirstRunFlag) {
        App.WizardCancelled = host_.RunNewTeamWizard();
        const bool cancelled = App.WizardCancelled;
        if (cancelled) {
            CloseDatabase();
            UnlockDatabaseFile();
            if (!newDbPath.isEmpty()) QFile::remove(newDbPath);
            host_.UnloadMainForm();
            mainLoaded_ = false;
            outcome = StartupOutcome::Ended;
            return;
        }
    }

    if (!statusBuilt_) {
        host_.ConfigureMainStatus();
        statusBuilt_ = true;
    }
    host_.SetTeamTabs();
    const qint16 teamNo =
        settingNumber(QStringLiteral("TeamTabNo"),
                      GetRegSetting(key, QStringLiteral("TeamTabNo"), QStringLiteral("1")), 1);
    host_.ChooseTeam(teamNo);

    const QString teamKey = TeamNodeKey(teamNo);
    if (host_.TreeHasNode(teamKey)) {
        host_.SelectNode(teamKey);
        host_.LoadTeam(teamNo);
        host_.GetRecord(teamNo, 0);
    }

    host_.ShowMainForm();
    outcome = StartupOutcome::Started;
}

void StartupSequence::Abandon() {
    if (running_) return;
    if (mainLoaded_) {
        host_.UnloadMainForm();
        mainLoaded_ = false;
    }
    CloseDatabase();
    UnlockDatabaseFile();
}

}  // namespace corvane
