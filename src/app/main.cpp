#include <QApplication>
#include <QTimer>

#include "app/registrations.h"
#include "foundation/database/dataaccess.h"
#include "foundation/print/printersurface.h"
#include "foundation/qtformwidgets.h"
#include "foundation/qtprompts.h"
#include "foundation/startup/splashwindow.h"
#include "foundation/startup/startup.h"
#include "foundation/state.h"
#include "foundation/trace.h"
#include "mainwindow/qtstartuphost.h"
#include "version.h"

namespace {

bool anyWindowShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) return true;
    return false;
}

}  // namespace

// Main: the call trace, the debug switch and the command line, then the
// splash window, whose timer runs the start-up.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QLatin1String(corvane::version::Maker));
    QApplication::setApplicationName(QLatin1String(corvane::version::Title));
    QApplication::setApplicationVersion(QLatin1String(corvane::version::Text));

    corvane::InstallTextRules();
    corvane::QtPrompts dialogs;
    corvane::setPrompts(&dialogs);

    corvane::CallStack.clear();
    corvane::App.CommandLine = QApplication::arguments().mid(1);
    corvane::App.DebugMode = corvane::CommandLineHas(QStringLiteral("DEBUG"));

    corvane::InstallQtPrintBackend();
    // Every command's window, before the main window builds its menus.
    corvane::RegisterAllCommands();

    corvane::MainStartupHost host;
    auto* splash = new corvane::SplashWindow(host);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(splash, &corvane::SplashWindow::startupEnded, &app, [](bool shown) {
        // From here the main window keeps the program going; without it the
        // program ends.
        QTimer::singleShot(0, [shown] {
            if (!shown || !anyWindowShown()) QApplication::quit();
        });
    });
    splash->show();
    const int rc = app.exec();
    corvane::CloseDatabase();
    return rc;
}
