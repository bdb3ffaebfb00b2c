#pragma once
// The start-up sequence that the splash window's timer runs: settings, the
// first-run installation, the shared connection, the main window with the
// tree of teams and the team used last. The windows it drives are reached
// through StartupHost, which the program implements with the real main window
// and new-team wizard, and tests with a fake.
#include <QString>

#include "foundation/prompts.h"

namespace corvane {

// What the sequence needs of the windows.
class StartupHost {
public:
    virtual ~StartupHost() = default;
    // Loads the main window (MainWindow) without showing it; its load runs.
    virtual void LoadMainForm() = 0;
    // Loads the new-team wizard (NewTeamWizard), puts the next free team number
    // (GenTeamNo) into its label lblTeamNo and shows it modally. True when
    // the coach cancelled it (WizardCancelled).
    virtual bool RunNewTeamWizard() = 0;
    // Builds the main window's status bar panels.
    virtual void ConfigureMainStatus() = 0;
    // Fills the tree of teams.
    virtual void SetTeamTabs() = 0;
    // Whether the tree holds a node of this key.
    virtual bool TreeHasNode(const QString& key) const = 0;
    // Makes the node the selected one without raising a click.
    virtual void SelectNode(const QString& key) = 0;
    // Makes the team the main window's chosen one without loading it: the
    // team used last, also when the tree no longer shows it.
    virtual void ChooseTeam(qint16 teamNo) = 0;
    virtual void LoadTeam(qint16 lcTeamNo) = 0;
    virtual void GetRecord(qint16 lcTeamNo, qint16 lcGameNo) = 0;
    // Shows the main window modeless.
    virtual void ShowMainForm() = 0;
    // Unloads the main window (loaded but not to be shown).
    virtual void UnloadMainForm() = 0;
};

// How a run of the sequence ended.
enum class StartupOutcome {
    Busy,     // a run is already going on (a tick while a question is open)
    Started,  // the main window is shown; the splash window closes
    Ended,    // the coach declined the first run or cancelled the wizard
    Failed,   // an error was reported; the splash window stays until closed
};

class StartupSequence {
public:
    explicit StartupSequence(StartupHost& host) : host_(host) {}

    // One run of the whole sequence. Runs once: a later tick after it ended
    // in any way does nothing and gives the same outcome again.
    StartupOutcome Timer1_Timer();

    // The splash window closes after a failed run: the main window that the
    // run loaded (but never showed) is unloaded and the connection closed.
    void Abandon();

    bool MainFormLoaded() const { return mainLoaded_; }
    bool Running() const { return running_; }

private:
    // The run's four steps, in this order; a step that gives false has set
    // the outcome (or left it Failed after a report) and the run stops.
    void run(StartupOutcome& outcome);
    // The settings the program starts with; gives the remembered database.
    QString readSettings();
    // A remembered database that is gone is found again, or the first run
    // makes a new one (its path in newDbPath).
    bool findDatabase(QString& dbPath, QString& newDbPath, StartupOutcome& outcome);
    // Checks, locks and opens the database file.
    bool openDatabase(QString dbPath, StartupOutcome& outcome);
    // Loads the main window, runs the first run's wizard and shows the
    // remembered team.
    void showMainForm(const QString& newDbPath, StartupOutcome& outcome);
    // Where findDatabase and openDatabase asked about a database file that
    // cannot be used: with Yes, the coach picks another file, which dbPath
    // names from then on. Any other answer, or the file dialog cancelled,
    // ends the run.
    bool chooseAnotherDatabase(MsgAnswer answer, QString& dbPath, StartupOutcome& outcome);

    StartupHost& host_;
    bool running_ = false;
    bool done_ = false;
    bool mainLoaded_ = false;
    bool statusBuilt_ = false;
    StartupOutcome last_ = StartupOutcome::Busy;
};

// True when the command line, upper-cased, holds the switch anywhere
// ("DEBUG", "TEST"; "/debug" and "mytest" count too).
bool CommandLineHas(const QString& word);

// The test database beside a database file: "_Test" put before the first
// ".db" (case-sensitive). Throws CvError when the path holds no ".db".
QString TestDatabasePath(const QString& dbPath);

}  // namespace corvane
