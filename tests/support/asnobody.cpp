/*
 * Starts the running test program again through setpriv as user and group 65534, so that file
 * permissions which root bypasses take effect. Ask WhyNotAsNobody() first, since RunAsNobody()
 * does not repeat its checks; the child's result and merged output come back in a NobodyRun.
 */
#include "asnobody.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace corvane::test {

namespace {
// Must stay equal to the ids in the setpriv arguments, or the child could not use its home folder.
constexpr uid_t Nobody = 65534;
}

QString WhyNotAsNobody() {
    if (QStandardPaths::findExecutable("setpriv").isEmpty()) return "setpriv is not installed";
    // Checks the program and each folder above it except "/": for /a/b/tst these are tst, b and a.
    for (QString p = QCoreApplication::applicationFilePath(); p != "/";
         p = QFileInfo(p).absolutePath()) {
        struct stat st {};
        if (::stat(QFile::encodeName(p).constData(), &st) != 0 || !(st.st_mode & S_IXOTH))
            return "this test program cannot be run by another user from where it is built";
    }
    return QString();
}

NobodyRun RunAsNobody(const QString& function, const QProcessEnvironment& extra) {
    NobodyRun run;
    QTemporaryDir home;
    // Giving a folder away needs root, so for an ordinary user the run stops here with finished
    // still false.
    if (!home.isValid() ||
        ::chown(QFile::encodeName(home.path()).constData(), Nobody, Nobody) != 0) {
        run.output = "no folder of nobody's own could be made";
        return run;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const char* name :
         {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "CORVANE_SHOTS_DIR"})
        env.remove(name);
    env.insert("HOME", home.path());
    env.insert("TMPDIR", home.path());
    // Inserted last, so a caller's value replaces one set above.
    for (const QString& name : extra.keys()) env.insert(name, extra.value(name));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setWorkingDirectory(home.path());
    child.start(QStandardPaths::findExecutable("setpriv"),
                {"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                 QCoreApplication::applicationFilePath(), function});
    run.finished = child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit;
    run.exitCode = child.exitCode();
    run.output = QString::fromUtf8(child.readAll());
    return run;
}

}  // namespace corvane::test
