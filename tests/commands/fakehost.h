/*
 * Lets commands run without opening real windows. Each action override passes a short name to
 * record(), which appends it to calls and the current trace to traces, so entry i of one list
 * belongs to entry i of the other. IsAvailable() and CountPlayers() answer from the public fields
 * and leave no entry.
 */
#pragma once
// A CommandHost that records what the commands opened or ran, with the
// handlers on the call trace at that moment.
#include <QSet>
#include <QStringList>

#include "foundation/errors.h"
#include "foundation/state.h"
#include "mainwindow/commandhost.h"

namespace corvane::test {

// The call trace as "Name(params)>Name", params only where given.
inline QString TraceNow() {
    QStringList names;
    // Keeps the order of CallStack: a record A with params "1" followed by B without any gives
    // "A(1)>B".
    for (const CallRecord& r : CallStack)
        names << (r.Params.isEmpty() ? r.ProcName : r.ProcName + "(" + r.Params + ")");
    return names.join('>');
}

class FakeHost : public CommandHost {
public:
    QStringList calls;     // what was opened or run, in order
    QStringList traces;    // the call trace at each call
    QSet<Effect> missing;  // effects whose window is not built
    int players = 3;
    bool fail = false;  // every window raises an error when opened

    // Only this answer depends on missing; an action called anyway for a missing effect is still
    // recorded.
    bool IsAvailable(Effect e) const override { return !missing.contains(e); }
    void ShowTeamInfo() override { record("TeamInfo"); }
    void ShowPlayerInfo() override { record("PlayerInfo"); }
    void ShowOpponents() override { record("Opponents"); }
    void ShowMonthSchedule() override { record("MonthSchedule"); }
    void ShowDrillMaint() override { record("DrillMaint"); }
    void ShowTournament(qint16 rounds, qint16 teamNo) override {
        // Rounds come first: 3 rounds for team 12 are recorded as "Tournament 3 12".
        record(QString("Tournament %1 %2").arg(rounds).arg(teamNo));
    }
    void ShowGameSetup() override { record("GameSetup"); }
    void OpenGameNotes() override { record("GameNotes"); }
    void ShowStatDialog() override { record("StatDialog"); }
    void SendResults() override { record("SendResults"); }
    void ShowCaptains() override { record("Captains"); }
    void ShowRoster() override { record("Roster"); }
    void ShowFees() override { record("Fees"); }
    void ShowOptions() override { record("Options"); }
    void ShowNoteList() override { record("NoteList"); }
    void ShowAbout() override { record("About"); }
    void CheckUpdates() override { record("CheckUpdates"); }
    void CloseMainWindow() override { record("Close"); }
    void ScheduleNewGame() override { record("ScheduleNewGame"); }
    void AddTournament() override { record("AddTournament"); }
    void ModifyTournament() override { record("ModifyTournament"); }
    void DeleteTournament() override { record("DeleteTournament"); }
    void RescheduleGame() override { record("RescheduleGame"); }
    void DeleteGame() override { record("DeleteGame"); }
    void RunPrintout(Effect p, bool preview) override {
        static const QHash<Effect, QString> names{
            {Effect::PrintTeamStats, "TeamStats"},
            {Effect::PrintOfficialRoster, "OfficialRoster"},
            {Effect::PrintHandoutRoster, "HandoutRoster"},
            {Effect::PrintSchedule, "Schedule"},
            {Effect::PrintStatSheet, "StatSheet"},
            {Effect::PrintPlayerStats, "PlayerStats"},
            {Effect::PrintPlayerNotes, "PlayerNotes"},
        };
        // PrintSchedule with preview set gives "Print Schedule preview"; an effect not in the
        // table is recorded with "?" as its name.
        record("Print " + names.value(p, "?") + (preview ? " preview" : " print"));
    }
    int CountPlayers() override { return players; }

    // Empties both lists together so that their entries stay paired; missing, players and fail
    // keep their settings.
    void clear() {
        calls.clear();
        traces.clear();
    }

private:
    void record(const QString& what) {
        // Both entries are added before the error is raised, so a call that fails still shows up
        // in the lists with its trace.
        calls << what;
        traces << TraceNow();
        if (fail) CV_RAISE(Err::FileNotFound, "The window could not be loaded.");
    }
};

}  // namespace corvane::test
