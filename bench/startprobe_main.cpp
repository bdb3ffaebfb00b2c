// corvane_startprobe [--empty | --window]: starts as the program does and
// quits as soon as the main window is shown and the event loop has nothing
// left to do. The benchmark times the whole process. With --empty it shows an
// empty main window instead: the floor that Qt itself costs. With --window it
// shows the program's main window with its menus, toolbar, tree, grids and
// status bar but no database: what the window costs before any data.
//
// The start-up sequence runs on the first turn of the event loop rather than
// after the splash window's one-second pause, which is a fixed wait, not work.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include "foundation/print/printersurface.h"
#include "foundation/startup/startup.h"
#include "foundation/state.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/qtstartuphost.h"
#include "quietmessages.h"
#include "scriptedprompts.h"
#include "version.h"

int main(int argc, char* argv[]) {
    corvane::bench::SilencePlatformNotes();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QLatin1String(corvane::version::Maker));
    QApplication::setApplicationName(QLatin1String(corvane::version::Title));
    const bool empty = app.arguments().contains(QStringLiteral("--empty"));
    const bool window = app.arguments().contains(QStringLiteral("--window"));

    // A question would stop the clock: any question fails the run.
    corvane::ScriptedPrompts silent;
    corvane::setPrompts(&silent);
    auto quitWhenIdle = [&] {
        QTimer::singleShot(0, &app, [&] { app.exit(silent.asked.isEmpty() ? 0 : 3); });
    };

    QMainWindow emptyWindow;
    corvane::MainStartupHost host;
    corvane::StartupSequence sequence(host);
    if (empty) {
        emptyWindow.show();
        quitWhenIdle();
    } else if (window) {
        corvane::InstallQtPrintBackend();
        QTimer::singleShot(0, &app, [&] {
            corvane::MainWindow* form = corvane::MainWindow::instance();
            form->ConfigureMainStatus();
            form->show();
            quitWhenIdle();
        });
    } else {
        corvane::InstallQtPrintBackend();
        QTimer::singleShot(0, &app, [&] {
            if (sequence.Timer1_Timer() != corvane::StartupOutcome::Started) {
                app.exit(4);
                return;
            }
            quitWhenIdle();
        });
    }
    return app.exec();
}
