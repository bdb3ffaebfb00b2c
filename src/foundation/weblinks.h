#pragma once
// Web addresses and outside helper programs the program opens.
#include <QObject>
#include <QString>

namespace corvane {

// Opens a web address in the user's default browser. Returns empty text when
// the browser was asked to open it, "URLFailed" when it could not be. Not
// traced; the owner is the window asking (unused by the desktop's opener).
QString OpenInBrowser(QObject* lcOwner, const QString& URL);

// The system information program found on the PATH, or empty text.
QString FindSysInfoProgram();

}  // namespace corvane
