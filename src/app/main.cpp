#include <QApplication>

#include "foundation/qtprompts.h"
#include "foundation/state.h"
#include "foundation/trace.h"
#include "version.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tamber"));
    QApplication::setApplicationName(QLatin1String(corvane::version::Title));
    QApplication::setApplicationVersion(QLatin1String(corvane::version::Text));

    corvane::QtPrompts dialogs;
    corvane::setPrompts(&dialogs);

    corvane::CallStack.clear();
    corvane::App.CommandLine = QApplication::arguments().mid(1);
    corvane::App.DebugMode = corvane::App.CommandLine.join(' ').toUpper().contains("DEBUG");
    return 0;
}
