/*
 * Takes a first start from the coach's consent to a database filled with drills. CreateNewInstall
 * asks whether to go on and makes the settings key, then CreateDBFile settles the path, collects
 * the mail answers, makes the tables and stores the settings. FillInitialDB comes last and finds
 * the database through the stored mdbFile setting, not through an argument, so that setting must
 * be written first. Each traced step hands its outcome out of its lambda through a captured result
 * variable.
 */
#include "foundation/startup/firstrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "foundation/database/dataaccess.h"
#include "foundation/database/databasefile.h"
#include "foundation/database/drillbookcopy.h"
#include "foundation/errors.h"
#include "foundation/prompts.h"
#include "foundation/database/schema.h"
#include "foundation/database/settings.h"
#include "foundation/state.h"
#include "foundation/trace.h"
#include "version.h"

namespace corvane {

namespace {

// Qt looks connections up by name, so making the file and filling it each use a name of their own
// and close it by that name.
const QString kNewDbConnection = QStringLiteral("corvane_newdb");
const QString kFillConnection = QStringLiteral("corvane_filldb");

// A function-local static is built at its first use, so it is ready whatever the order in which
// other globals start.
QString& baseDrillBookOverride() {
    static QString path;
    return path;
}

// Worked out at each call, so a path put into App.SettingsKeyPath later is followed from then on.
QString keyPath() {
    return App.SettingsKeyPath.isEmpty() ? QLatin1String(DefaultSettingsKeyPath)
                                         : App.SettingsKeyPath;
}

// Closes the named connections however the scope is left.
struct ConnectionsCloser {
    QStringList names;
    ~ConnectionsCloser() {
        for (const QString& n : names) CloseDatabase(n);
    }
};

// The answer taken as a folder: every missing level and its "GameNotes"
// sub-folder are made. Gives the database file's path in it.
QString prepareDataFolder(const QString& answer) {
    // The folders this run makes are the coach's alone (0700): the database
    // holds children's birth dates and parents' phones and addresses. A
    // folder that already exists keeps the rights it has.
    constexpr auto ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // A relative answer is resolved against the current directory, and a trailing slash goes:
    // "/home/a/Data/" becomes "/home/a/Data" and the result "/home/a/Data/Corvane.db".
    const QString folder = QDir::cleanPath(QFileInfo(answer).absoluteFilePath());
    // Must be looked up before mkpath, which also succeeds for a folder that is already there;
    // afterwards the two cases can't be told apart.
    const bool madeFolder = !QFileInfo::exists(folder);
    if (!QDir().mkpath(folder))
        CV_RAISE(Err::PathNotFound, QStringLiteral("Path not found: ") + folder);
    if (madeFolder) QFile::setPermissions(folder, ownerOnly);
    const QString notes = folder + QStringLiteral("/GameNotes");
    const bool madeNotes = !QFileInfo::exists(notes);
    if (!QDir().mkpath(notes))
        CV_RAISE(Err::PathNotFound, QStringLiteral("Path not found: ") + notes);
    if (madeNotes) QFile::setPermissions(notes, ownerOnly);
    return folder + QLatin1Char('/') + QLatin1String(DatabaseFileName);
}

struct MailAnswers {
    QString server, user, password;
    // One missing answer makes the whole set unusable, and CreateDBFile then stores none of it.
    bool complete() const { return !server.isEmpty() && !user.isEmpty() && !password.isEmpty(); }
};

// The e-mail question, asked again until it is answered No or all three
// answers are given.
MailAnswers askMailSettings() {
    // Kept across rounds, so a No after a broken-off round may return a server or user already
    // typed. The password is still empty then, because a filled one returns at once, and
    // complete() stays false.
    MailAnswers a;
    const QString question =
        QStringLiteral(
            "To enable the E-mail option of this program, you will need to supply some "
            "information about your E-mail server.") +
        QLatin1Char('\r') +
        QStringLiteral(
            "The next few questions will ask the name of your e-mail server and your username "
            "and password.") +
        QLatin1Char('\r') +
        QStringLiteral(
            "If you are not sure about the server name, username and password, click 'NO' below "
            "and you can enable this option later. Otherwise, click 'YES'");
    const QString title = QStringLiteral("E-mail Configuration");
    while (prompts().message(QStringLiteral("E-Mail Configuration"), question, MsgIcon::None,
                             MsgButtons::YesNo) == MsgAnswer::Yes) {
        // Cancel and an empty answer both become an empty string here, and either leads back to
        // the opening question.
        a.server = prompts()
                       .input(title, QStringLiteral("Enter your E-mail server name:"), QString())
                       .value_or(QString());
        if (a.server.isEmpty()) continue;
        a.user = prompts()
                     .input(title, QStringLiteral("Enter your User Name:"), QString())
                     .value_or(QString());
        if (a.user.isEmpty()) continue;
        a.password = prompts()
                         .inputPassword(title, QStringLiteral("Enter your Password:"))
                         .value_or(QString());
        if (a.password.isEmpty()) continue;
        return a;
    }
    return a;
}

}  // namespace

QString DefaultDataFolder() {
    return QDir::homePath() + QStringLiteral("/Ostrova/Data");
}

QString BaseDrillBookPath() {
    if (!baseDrillBookOverride().isEmpty()) return baseDrillBookOverride();
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QLatin1String(BaseDrillBookFileName);
}

void SetBaseDrillBookPath(const QString& path) {
    baseDrillBookOverride() = path;
}

InstallResult CreateNewInstall() {
    // Starts as Failed, so a body cut short by an error leaves that value standing.
    InstallResult result = InstallResult::Failed;
    Traced(QStringLiteral("CreateNewInstall"), QString(), [&] {
        const QString text =
            QStringLiteral(
                "It appears as though this is the first time you have started Corvane.") +
            QLatin1Char('\r') +
            QStringLiteral("You will be asked a few questions to get started.") +
            QLatin1Char('\r') + QStringLiteral("Do you want to continue?");
        if (prompts().message(QStringLiteral("New Install"), text, MsgIcon::None,
                              MsgButtons::YesNo) != MsgAnswer::Yes) {
            result = InstallResult::Declined;
            return;
        }
        // The key is made before CreateDBFile, which writes its settings under it.
        CreateRegKey(keyPath());
        result = CreateDBFile();
    });
    return result;
}

InstallResult CreateDBFile() {
    InstallResult result = InstallResult::Failed;
    Traced(QStringLiteral("CreateDBFile"), QString(), [&] {
        QString dbPath;
        // Goes round again only when a program database was found and the coach answered No; the
        // other ways break out or return.
        for (;;) {
            const std::optional<QString> folder =
                prompts().input(QStringLiteral("Data Path"),
                                QStringLiteral("Where would you like to store the data?") +
                                    QLatin1Char('\r') + QStringLiteral("Click 'OK' to accept.") +
                                    QLatin1Char('\r') + QStringLiteral("'Cancel' to browse."),
                                DefaultDataFolder());
            // Cancel and an emptied box both lead to the file dialog. A path picked there is used
            // as it is: prepareDataFolder is not run, so no GameNotes folder is made.
            if (folder.value_or(QString()).isEmpty()) {
                dbPath = prompts().saveFile(
                    QStringLiteral("Create DataBase file"),
                    QDir::homePath() + QLatin1Char('/') + QLatin1String(DatabaseFileName),
                    QStringLiteral("Databases (*.db)"));
            } else {
                dbPath = prepareDataFolder(*folder);
            }
            // Only a cancelled file dialog gets here with no path, since prepareDataFolder returns
            // one or raises.
            if (dbPath.isEmpty()) {
                result = InstallResult::Declined;
                return;
            }
            // The coach's database already there (a new computer, settings
            // lost) is opened, never made again over it.
            if (!IsProgramDatabase(dbPath)) break;
            const MsgAnswer open = prompts().message(
                QStringLiteral("Database Found"),
                QStringLiteral("There is already a %1 database at \"%2\".\rDo you want to open "
                               "it? Click No to choose another place for a new database, or "
                               "Cancel to end %1.")
                    .arg(QLatin1String(version::Title), QDir::toNativeSeparators(dbPath)),
                MsgIcon::Question, MsgButtons::YesNoCancel);
            // Only mdbFile is written for a found database: no mail questions, no new tables and
            // no drills copied into it.
            if (open == MsgAnswer::Yes) {
                SetRegSetting(keyPath(), QStringLiteral("mdbFile"), dbPath);
                result = InstallResult::OpenedExisting;
                return;
            }
            // Cancel, or the box closed by its close button, which QtPrompts reports as Cancel
            // here.
            if (open != MsgAnswer::No) {
                result = InstallResult::Declined;
                return;
            }
        }

        // Asked before the file is made, so no new database exists yet while the coach is still
        // typing.
        const MailAnswers mail = askMailSettings();

        // The file is made with every table, or not at all: a file already
        // there is never replaced, and a schema that fails part way is
        // removed again. Only then does mdbFile name it.
        CreateDatabase(dbPath, kNewDbConnection);
        // FillInitialDB opens the same file again under its own connection name, so this one is
        // finished with first.
        CloseDatabase(kNewDbConnection);

        // Has to come before FillInitialDB, which reads the path back from this setting.
        SetRegSetting(keyPath(), QStringLiteral("mdbFile"), dbPath);
        if (mail.complete()) {
            SetRegSetting(keyPath(), QStringLiteral("EmailServer"), mail.server);
            SetRegSetting(keyPath(), QStringLiteral("EmailUser"), mail.user);
            // Only the password goes through the protected form of the setting.
            SetRegSettingProtected(keyPath(), QStringLiteral("EmailPassword"), mail.password);
            SetRegSetting(keyPath(), QStringLiteral("EmailDebug"), QStringLiteral("0"));
            // In use from now on, as the options dialog's save does: the
            // first note can go out before the program is started again.
            LoadMailSettings(keyPath());
        }
        // Set before the drills are copied: the database exists and mdbFile names it by now, so
        // trouble with the copy doesn't turn the result into Failed.
        result = InstallResult::Installed;
        FillInitialDB();
    });
    return result;
}

void FillInitialDB() {
    Traced(QStringLiteral("FillInitialDB"), QString(), [&] {
        // Must be declared before target. Locals are destroyed in reverse order, so the target
        // handle is gone when the closer runs; Qt warns that a connection is still in use if it is
        // removed while a handle to it lives.
        ConnectionsCloser closer{{kFillConnection}};
        const QString dbPath = GetRegSetting(keyPath(), QStringLiteral("mdbFile"));
        QSqlDatabase target = OpenDatabase(dbPath, kFillConnection);
        CopyDrillBook(BaseDrillBookPath(), target, DrillCopy::Everything);
    });
}

}  // namespace corvane
