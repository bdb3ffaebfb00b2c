#pragma once
// Web addresses and outside helper programs the program opens.
#include <QObject>
#include <QString>

namespace corvane {

// Opens a web address in the user's default browser. Returns empty text when
// the browser was asked to open it, and also when no browser could be started
// (the message "Could not find associated Browser" has then been shown);
// "URLFailed" for a text that is no address. Not traced; the owner is the
// window asking (the message opens over the active window).
QString OpenInBrowser(QObject* lcOwner, const QString& URL);

}  // namespace corvane
