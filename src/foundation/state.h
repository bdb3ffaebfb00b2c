#pragma once
// The program-wide state: the current selection, the current team's settings,
// the mail settings, the start-up flags and the call stack. One instance, App;
// code reads it from here and tests set it here.
#include <QDate>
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

    // Current selection; 0 means none
    qint16 CurrentTeamNo = 0;
    qint16 CurrentGameNo = 0;
    qint16 CurrentPlayerNo = 0;
    qint16 CurrentOpponentNo = 0;
    qint16 CurrentTournamentNo = 0;
    qint16 CurrentTournamentRounds = 0;

    // The current team's settings, loaded by LoadTeam
    qint16 TeamNumberOfGames = 0;
    qint16 TeamPeriods = 0;
    qint16 TeamNumberOfPlayers = 0;
    qint16 TeamTrackCaptain = 0;
    bool TeamTournamentPlay = false;
    QDate TeamStartDate;
    QString TeamWebsite;
    QString TeamHomePage;
    bool TeamManageFees = false;
    qint16 WinPoints = 0;
    qint16 TiePoints = 0;
    qint16 LossPoints = 0;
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
