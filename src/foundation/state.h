#pragma once
// The program-wide state: the settings read at start-up, the mail settings,
// the start-up flags and the call stack. One instance, App;
// code reads it from here and tests set it here.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "foundation/traceparams.h"

namespace corvane {

// One procedure that has started and not yet ended.
struct CallRecord {
    QString ProcName;
    qint32 ErrNumber = 0;
    TraceParamText Params;
    qint16 LineNo = 0;
};

inline constexpr const char* DbConnectionName = "corvane";

struct ProgramState {
    // Start-up and settings
    bool DebugMode = false;
    QStringList CommandLine;  // the arguments without the program's own path
    QString SettingsKeyPath;
    bool FirstRunFlag = false;
    bool WizardCancelled = false;
    qint16 NameDisplayOption = 0;
    QString DataFolder;

    // Mail settings, as read at start-up ("0" when never configured)
    QString MailServer;
    QString MailUser;
    QString MailPassword;
    bool MailDebug = false;
};

extern ProgramState App;
extern QList<CallRecord> CallStack;
// Transactions open on any connection: while there is one, traced procedures
// let errors through to the save that opened it.
extern int OpenTransactionCount;

// The shared connection opened at start-up (tests open their own file under
// the same name).
QSqlDatabase DbConnection();

}  // namespace corvane
