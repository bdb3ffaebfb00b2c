#include "foundation/weblinks.h"

#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

#include "foundation/prompts.h"

namespace corvane {

QString OpenInBrowser(QObject*, const QString& URL) {
    const QUrl url = QUrl::fromUserInput(URL.trimmed());
    // An address that cannot be one is the caller's to report.
    if (!url.isValid() || url.isEmpty()) return QStringLiteral("URLFailed");
    // The desktop's opener (xdg-open and the like) answers false when no
    // program could be started for the address: the coach is told that no
    // browser was found, as on any desktop without one.
    if (!QDesktopServices::openUrl(url))
        MsgBox(QStringLiteral("Could not find associated Browser\rNo web browser could be "
                              "started to open ") +
                   url.toDisplayString() + QLatin1Char('.'),
               MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Browser Not Found"));
    return QString();
}

}  // namespace corvane
