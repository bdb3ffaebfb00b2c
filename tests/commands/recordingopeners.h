#pragma once
// Openers that record what the commands opened or ran, with the handlers on
// the call trace at that moment, registered for every effect that has no
// handler of its own in the command runner.
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include "commands/commandregistry.h"
#include "foundation/errors.h"
#include "foundation/state.h"

namespace corvane::test {

// The call trace as "Name(params)>Name", params only where given.
inline QString TraceNow() {
    QStringList names;
    for (const CallRecord& r : CallStack)
        names << (r.Params.isEmpty() ? r.ProcName : r.ProcName + "(" + r.Params + ")");
    return names.join('>');
}

// What each effect's recording opener writes down.
inline QString RecordedName(const CommandCall& c) {
    static const QHash<Effect, QString> names{
        {Effect::TeamEditor, "TeamInfo"},
        {Effect::PlayerEditor, "PlayerInfo"},
        {Effect::OpponentList, "Opponents"},
        {Effect::MonthCalendar, "MonthSchedule"},
        {Effect::DrillBook, "DrillMaint"},
        {Effect::LineUp, "GameSetup"},
        {Effect::GameNotes, "GameNotes"},
        {Effect::GameStatistics, "StatDialog"},
        {Effect::SendResults, "SendResults"},
        {Effect::Captains, "Captains"},
        {Effect::Roster, "Roster"},
        {Effect::Fees, "Fees"},
        {Effect::Options, "Options"},
        {Effect::Messages, "NoteList"},
        {Effect::About, "About"},
        {Effect::UpdateCheck, "CheckUpdates"},
        {Effect::Exit, "Close"},
        {Effect::ScheduleGame, "ScheduleNewGame"},
        {Effect::AddTournament, "AddTournament"},
        {Effect::ModifyTournament, "ModifyTournament"},
        {Effect::DeleteTournament, "DeleteTournament"},
        {Effect::RescheduleGame, "RescheduleGame"},
        {Effect::DeleteGame, "DeleteGame"},
    };
    static const QHash<Effect, QString> printouts{
        {Effect::PrintTeamStats, "TeamStats"},
        {Effect::PrintOfficialRoster, "OfficialRoster"},
        {Effect::PrintHandoutRoster, "HandoutRoster"},
        {Effect::PrintSchedule, "Schedule"},
        {Effect::PrintStatSheet, "StatSheet"},
        {Effect::PrintPlayerStats, "PlayerStats"},
        {Effect::PrintPlayerNotes, "PlayerNotes"},
    };
    const Effect e = c.command.effect;
    if (e == Effect::TournamentBracket)
        return QString("Tournament %1 %2")
            .arg(c.selection.TournamentRounds)
            .arg(c.selection.TeamNo);
    if (printouts.contains(e))
        return "Print " + printouts.value(e) + (c.command.preview ? " preview" : " print");
    return names.value(e, "?");
}

// The effects the command runner hands to a registered opener.
inline QList<Effect> OpenedEffects() {
    QList<Effect> out;
    for (int e = int(Effect::Nothing); e <= int(Effect::PrintPlayerNotes); ++e) {
        switch (Effect(e)) {
            case Effect::Nothing:
            case Effect::Standings:
            case Effect::HelpContents:
            case Effect::HelpIndex:
            case Effect::HelpSearch:
                break;
            default:
                out << Effect(e);
        }
    }
    return out;
}

class RecordingOpeners {
public:
    QStringList calls;   // what was opened or run, in order
    QStringList traces;  // the call trace at each call
    QList<QWidget*> parents;
    QList<OpenedFor> selections;
    bool fail = false;  // every window raises an error when opened

    // Registers a recording opener for every effect but those missing.
    void install(const QSet<Effect>& missing = {}) {
        ClearOpeners();
        for (Effect e : OpenedEffects())
            if (!missing.contains(e))
                RegisterOpener(e, [this](const CommandCall& c) { record(c); });
    }
    ~RecordingOpeners() { ClearOpeners(); }

    void clear() {
        calls.clear();
        traces.clear();
        parents.clear();
        selections.clear();
    }

private:
    void record(const CommandCall& c) {
        calls << RecordedName(c);
        traces << TraceNow();
        parents << c.parent;
        selections << c.selection;
        if (fail) CV_RAISE(Err::FileNotFound, "The window could not be loaded.");
    }
};

}  // namespace corvane::test
