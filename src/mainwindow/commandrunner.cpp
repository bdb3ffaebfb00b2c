#include "mainwindow/commandrunner.h"

#include <QUrl>

#include "foundation/dataaccess.h"
#include "foundation/prompts.h"
#include "foundation/state.h"
#include "foundation/trace.h"
#include "foundation/weblinks.h"

namespace corvane {

namespace {

// The precondition; false when the command must end here (its message shown).
bool Passes(Check check, CommandHost& host) {
    switch (check) {
        case Check::None:
            return true;
        case Check::GameChosen:
        case Check::GameChosenAndPlayers:
            if (App.CurrentGameNo <= 0) {
                MsgBox("Select the game that you want to setup.", MsgIcon::Critical, MsgButtons::Ok,
                       "No Game Chosen");
                return false;
            }
            if (check == Check::GameChosenAndPlayers && host.CountPlayers() <= 0) {
                MsgBox("There are no players to line up.", MsgIcon::Critical, MsgButtons::Ok,
                       "No Players");
                return false;
            }
            return true;
        case Check::StatsGameChosen:
            if (App.CurrentGameNo <= 0) {
                MsgBox("Select the game in which to add statistics.", MsgIcon::Critical,
                       MsgButtons::Ok, "No Game Selected");
                return false;
            }
            return true;
        case Check::TeamChosenQuietly:
            return App.CurrentTeamNo > 0;
        case Check::GameChosenQuietly:
            return App.CurrentGameNo > 0;
    }
    return false;
}

void Perform(const Command& cmd, CommandHost& host, const HelpOpener& help) {
    switch (cmd.effect) {
        case Effect::Nothing:
            return;
        case Effect::TeamEditor:
            return host.ShowTeamInfo();
        case Effect::PlayerEditor:
            return host.ShowPlayerInfo();
        case Effect::OpponentList:
            return host.ShowOpponents();
        case Effect::MonthCalendar:
            return host.ShowMonthSchedule();
        case Effect::DrillBook:
            return host.ShowDrillMaint();
        case Effect::TournamentBracket:
            return host.ShowTournament(App.CurrentTournamentRounds, App.CurrentTeamNo);
        case Effect::Standings:
            return OpenStandingsPage();
        case Effect::LineUp:
            return host.ShowGameSetup();
        case Effect::GameNotes:
            return host.OpenGameNotes();
        case Effect::GameStatistics:
            return host.ShowStatDialog();
        case Effect::SendResults:
            return host.SendResults();
        case Effect::Captains:
            return host.ShowCaptains();
        case Effect::Roster:
            return host.ShowRoster();
        case Effect::Fees:
            return host.ShowFees();
        case Effect::Options:
            return host.ShowOptions();
        case Effect::Messages:
            return host.ShowNoteList();
        case Effect::About:
            return host.ShowAbout();
        case Effect::UpdateCheck:
            return host.CheckUpdates();
        case Effect::Exit:
            return host.CloseMainWindow();
        case Effect::HelpContents:
        case Effect::HelpIndex:
        case Effect::HelpSearch:
            if (help) help(cmd.effect);
            return;
        case Effect::ScheduleGame:
            return host.ScheduleNewGame();
        case Effect::AddTournament:
            return host.AddTournament();
        case Effect::ModifyTournament:
            return host.ModifyTournament();
        case Effect::DeleteTournament:
            return host.DeleteTournament();
        case Effect::RescheduleGame:
            return host.RescheduleGame();
        case Effect::DeleteGame:
            return host.DeleteGame();
        case Effect::PrintTeamStats:
        case Effect::PrintOfficialRoster:
        case Effect::PrintHandoutRoster:
        case Effect::PrintSchedule:
        case Effect::PrintStatSheet:
        case Effect::PrintPlayerStats:
        case Effect::PrintPlayerNotes:
            return host.RunPrintout(cmd.effect, cmd.preview);
    }
}

// Enters the handlers from index i on, each inside the one before.
void RunFrom(int i, const Command& cmd, CommandHost& host, const HelpOpener& help,
             const QString& params) {
    if (i >= cmd.traced.size()) {
        if (Passes(cmd.check, host)) Perform(cmd, host, help);
        return;
    }
    Traced(cmd.traced[i], i == 0 ? params : QString(),
           [&] { RunFrom(i + 1, cmd, host, help, params); });
}

}  // namespace

void RunCommand(const Command& cmd, CommandHost& host, const HelpOpener& help,
                const QString& params) {
    if (!CommandAvailable(cmd, host)) return;
    RunFrom(0, cmd, host, help, params);
}

bool CommandAvailable(const Command& cmd, const CommandHost& host) {
    switch (cmd.effect) {
        case Effect::Nothing:
        case Effect::Standings:
        case Effect::HelpContents:
        case Effect::HelpIndex:
        case Effect::HelpSearch:
            return true;
        default:
            return host.IsAvailable(cmd.effect);
    }
}

bool IsStandingsAddress(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void OpenStandingsPage() {
    const QString address =
        GetDBData("Teams", {{"TeamNo", App.CurrentTeamNo}}, "WebSite").trimmed();
    QString reason;
    if (address.isEmpty())
        reason = "The team has no standings web address.";
    else if (!IsStandingsAddress(address))
        reason = "The team's web address must begin with http:// or https://.";
    else if (OpenInBrowser(nullptr, address).isEmpty())
        return;
    QString text = "Unable to open Standings page.";
    if (!reason.isEmpty()) text += "\r" + reason;
    MsgBox(text, MsgIcon::Warning, MsgButtons::Ok, "Invalid URL");
}

}  // namespace corvane
