#include "foundation/weblinks.h"

#include <QDesktopServices>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace corvane {

QString OpenInBrowser(QObject*, const QString& URL) {
    if (!QDesktopServices::openUrl(QUrl::fromUserInput(URL))) return QStringLiteral("URLFailed");
    return QString();
}

QString FindSysInfoProgram() {
    for (const char* name : {"hardinfo", "hardinfo2", "kinfocenter"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty()) return found;
    }
    return QString();
}

}  // namespace corvane
