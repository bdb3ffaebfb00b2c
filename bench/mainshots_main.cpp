// corvane_mainshots DIR: starts as the program does on the club-sized
// database and saves pictures of the main window into DIR: as it opens,
// made larger, maximised, made small, on a team with a game chosen, and
// started with a remembered team that no longer exists. For looking at the
// window, not for timing.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include "clubdatabase.h"
#include "foundation/database/databaselock.h"
#include "foundation/database/settings.h"
#include "foundation/print/printersurface.h"
#include "foundation/startup/startup.h"
#include "foundation/state.h"
#include "mainwindow/keyedtreewidget.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/qtstartuphost.h"
#include "quietmessages.h"
#include "scriptedprompts.h"
#include "version.h"

namespace {

// Several passes, because handling one event can post others, such as layout and paint requests.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Lets the window come to rest first, so that the printed size and the picture agree. Returns
// false when the picture could not be written.
bool save(QWidget* w, const QString& dir, const QString& name) {
    settle();
    QTextStream(stdout) << name << ": " << w->width() << " x " << w->height() << "\n";
    return w->grab().save(dir + "/" + name + ".png");
}

}  // namespace

int main(int argc, char* argv[]) {
    // Declared before the application and the windows, so it is destroyed after them; their
    // settings and database lie inside it.
    QTemporaryDir home;
    const QString root = home.path();
    for (const char* d : {"/config", "/data", "/home", "/runtime"}) QDir().mkpath(root + d);
    // The runtime directory has to be open to its owner alone, or Qt complains about its
    // permissions.
    QFile::setPermissions(root + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Set before QApplication exists, so that paths looked up from then on lead into the temporary
    // home and not to the user's own settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + "/runtime"));
    qputenv("HOME", QFile::encodeName(root + "/home"));

    corvane::bench::SilencePlatformNotes();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QLatin1String(corvane::version::Maker));
    QApplication::setApplicationName(QLatin1String(corvane::version::Title));
    // Checked only now because QApplication has by then taken out the options meant for Qt itself,
    // such as -platform.
    if (app.arguments().size() != 2) {
        QTextStream(stderr) << "usage: corvane_mainshots DIR\n";
        return 2;
    }
    const QString dir = app.arguments().at(1);
    QDir().mkpath(dir);

    const QString dbPath = root + "/home/Ostrova/Data/Corvane.db";
    QDir().mkpath(QFileInfo(dbPath).absolutePath());
    corvane::bench::WriteClubDatabase(dbPath);
    // The settings an earlier run would have left behind; they must be in place before the
    // start-up sequence runs.
    const QString key = QLatin1String(corvane::DefaultSettingsKeyPath);
    corvane::CreateRegKey(key);
    corvane::SetRegSetting(key, "mdbFile", dbPath);
    // The variable counts as soon as it is set, even to nothing. The database has 40 teams, so 999
    // matches none of them.
    const bool gone = qEnvironmentVariableIsSet("CORVANE_SHOTS_NO_TEAM");
    corvane::SetRegSetting(key, "TeamTabNo", gone ? "999" : "1");

    corvane::ScriptedPrompts silent;
    corvane::setPrompts(&silent);
    corvane::InstallQtPrintBackend();
    corvane::MainStartupHost host;
    corvane::StartupSequence sequence(host);
    // Called directly, so the start-up is finished when this returns and the main window can be
    // used on the next line.
    if (sequence.Timer1_Timer() != corvane::StartupOutcome::Started) {
        QTextStream(stderr) << "corvane_mainshots: the start-up failed\n";
        return 1;
    }
    corvane::MainWindow* form = corvane::MainWindow::instance();
    settle();
    const QRect room = form->screen()->availableGeometry();
    QTextStream(stdout) << "screen room: " << room.width() << " x " << room.height() << "\n";
    if (gone) {
        const bool ok = save(form, dir, "mainform-no-team");
        form->close();
        // The same order as at the end of the normal run: window closed, then lock released, then
        // the temporary home removed on return.
        corvane::UnlockDatabaseFile();
        return ok ? 0 : 1;
    }
    bool ok = save(form, dir, "mainform-opening");
    form->resize(form->width() + 300, form->height() + 200);
    // The &= still calls save() after an earlier failure, so one picture that cannot be written
    // does not cost the others.
    ok &= save(form, dir, "mainform-larger");
    form->showMaximized();
    settle();
    if (form->size() != room.size()) form->setGeometry(room);  // no window manager
    ok &= save(form, dir, "mainform-maximised");
    // No mouse click takes place here, so after each selection the click handler is called by
    // hand. The team comes first and is expanded before its game is chosen.
    form->SelectNode("Team17");
    form->TeamTree_NodeClick("Team17");
    form->TeamTree()->Item("Team17")->setExpanded(true);
    form->SelectNode("G5T17");
    form->TeamTree_NodeClick("G5T17");
    form->MainGrid()->setCurrentCell(2, 0);
    form->MainGrid_Click();
    ok &= save(form, dir, "mainform-maximised-game");
    // Leaves the maximised state first, so that the smallest size applies to an ordinary window.
    form->showNormal();
    form->resize(form->minimumSize());
    ok &= save(form, dir, "mainform-smallest");
    // Before the temporary home goes, with the database's lock file in it.
    form->close();
    corvane::UnlockDatabaseFile();
    return ok ? 0 : 1;
}
