/*
 * Hangs everything a test program writes on one temporary folder, made at first use and removed
 * when the process ends: settings, data, home, pictures and database files. InitTestEnvironment
 * has to run before code that looks up those paths, because it redirects the lookups through
 * environment variables. TestDatabase works on the shared connection that DbConnection hands out,
 * so the first of two to be destroyed closes it for both.
 */
#include "testenv.h"

#include <sys/stat.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include "foundation/database/dataaccess.h"
#include "foundation/qtformwidgets.h"
#include "foundation/state.h"
#include "foundation/trace.h"
#include "version.h"

namespace corvane::test {

namespace {
QTemporaryDir& tempDir() {
    static QTemporaryDir dir;
    return dir;
}
}  // namespace

QString TestDir() {
    return tempDir().path();
}

QString ShotsDir(const QString& group) {
    const QString base = qEnvironmentVariableIsEmpty("CORVANE_SHOTS_DIR")
                             ? TestDir() + QStringLiteral("/shots")
                             : qEnvironmentVariable("CORVANE_SHOTS_DIR");
    // Two tests run at once never share a folder: CTest names each test,
    // so the printer twin of a program keeps its pictures apart from it.
    const QString program = qEnvironmentVariableIsEmpty("CORVANE_TEST_NAME")
                                ? QFileInfo(QCoreApplication::applicationFilePath()).baseName()
                                : qEnvironmentVariable("CORVANE_TEST_NAME");
    // For program tst_fees and group teams this gives base/tst_fees/teams.
    const QString dir = base + QLatin1Char('/') + program + QLatin1Char('/') + group;
    QDir().mkpath(dir);
    return dir + QLatin1Char('/');
}

int FileMode(const QString& path) {
    struct stat st {};
    if (stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    // The mask drops the file type bits: a regular file's 0100600 becomes 0600.
    return static_cast<int>(st.st_mode & 07777);
}

void InitTestEnvironment() {
    const QString root = tempDir().path();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
    qputenv("HOME", QFile::encodeName(root + "/home"));
    QDir().mkpath(root + "/config");
    QDir().mkpath(root + "/data");
    QDir().mkpath(root + "/home");
    QCoreApplication::setOrganizationName(QStringLiteral("Tamber"));
    QCoreApplication::setApplicationName(QLatin1String(version::Title));
    QStandardPaths::setTestModeEnabled(false);
    // The labels and text boxes behave as in the program.
    InstallTextRules();
    ResetState();
}

void ResetState() {
    App = ProgramState{};
    CallStack.clear();
}

TestDatabase::TestDatabase(const QString& fileName) {
    // The UUID keeps databases with the same file name apart within one run.
    path_ = TestDir() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces) +
            QLatin1Char('-') + fileName;
    CreateDatabase(path_);
}

TestDatabase::~TestDatabase() {
    // Closed first, so that the file is no longer in use when it is removed.
    CloseDatabase();
    QFile::remove(path_);
}

QSqlDatabase TestDatabase::db() const {
    return DbConnection();
}

}  // namespace corvane::test
