/*
 * Runs a chosen command in a fixed order: RunCommand asks CommandAvailable, RunFrom enters the
 * traced handlers one inside the other, and in the innermost one Passes tests the precondition
 * before Perform carries out the effect. The inert effect, standings and help are handled here;
 * other effects go to the opener found in the registry. The selection is handed down by reference,
 * so each step sees the same captured values.
 */
#include "mainwindow/commandrunner.h"

#include <QUrl>

#include "commands/commandregistry.h"
#include "foundation/database/dataaccess.h"
#include "foundation/prompts.h"
#include "foundation/trace.h"
#include "foundation/weblinks.h"
#include "mainwindow/teamload.h"

namespace corvane {

namespace {

// The precondition; false when the command must end here (its message shown).
bool Passes(Check check, const OpenedFor& selection) {
    switch (check) {
        case Check::None:
            return true;
        case Check::GameChosen:
        case Check::GameChosenAndPlayers:
            // Zero or less counts as no game chosen. This test comes before the player count, so
            // only one message is shown.
            if (selection.GameNo <= 0) {
                MsgBox("Select the game that you want to setup.", MsgIcon::Critical, MsgButtons::Ok,
                       "No Game Chosen");
                return false;
            }
            if (check == Check::GameChosenAndPlayers && CountPlayers(selection.TeamNo) <= 0) {
                MsgBox("There are no players to line up.", MsgIcon::Critical, MsgButtons::Ok,
                       "No Players");
                return false;
            }
            return true;
        // With 300 the remainder by 100 is 0 and the command ends; 301 leaves 1 and passes.
        case Check::StatsGameChosen:
            // A tournament as a whole (a multiple of 100) takes no statistics.
            if (selection.GameNo <= 0 || selection.GameNo % 100 == 0) {
                MsgBox("Select the game in which to add statistics.", MsgIcon::Critical,
                       MsgButtons::Ok, "No Game Selected");
                return false;
            }
            return true;
        // The quiet checks end the command without a message.
        case Check::TeamChosenQuietly:
            return selection.TeamNo > 0;
        case Check::GameChosenQuietly:
            return selection.GameNo > 0;
    }
    // Reached only by a value outside the cases above, which stops the command.
    return false;
}

void Perform(const Command& cmd, QWidget* parent, const OpenedFor& selection,
             const HelpOpener& help) {
    switch (cmd.effect) {
        case Effect::Nothing:
            return;
        case Effect::Standings:
            return OpenStandingsPage(selection.TeamNo);
        case Effect::HelpContents:
        case Effect::HelpIndex:
        case Effect::HelpSearch:
            if (help) help(cmd.effect);
            return;
        default:
            break;
    }
    // A copy: the opener may register openers itself.
    const Opener* found = FindOpener(cmd.effect);
    if (!found) return;
    const Opener opener = *found;
    opener(CommandCall{cmd, parent, selection});
}

// Enters the handlers from index i on, each inside the one before.
void RunFrom(int i, const Command& cmd, QWidget* parent, const OpenedFor& selection,
             const HelpOpener& help, const QString& params) {
    if (i >= cmd.traced.size()) {
        if (Passes(cmd.check, selection)) Perform(cmd, parent, selection, help);
        return;
    }
    // With two traced names, index 0 is entered with params, index 1 inside it with empty text,
    // and index 2 tests and performs. The body captures by reference, so it must run before Traced
    // returns.
    Traced(cmd.traced[i], i == 0 ? params : QString(),
           [&] { RunFrom(i + 1, cmd, parent, selection, help, params); });
}

}  // namespace

void RunCommand(const Command& cmd, QWidget* parent, const OpenedFor& selection,
                const HelpOpener& help, const QString& params) {
    if (!CommandAvailable(cmd)) return;
    RunFrom(0, cmd, parent, selection, help, params);
}

bool CommandAvailable(const Command& cmd) {
    switch (cmd.effect) {
        case Effect::Nothing:
        case Effect::Standings:
        case Effect::HelpContents:
        case Effect::HelpIndex:
        case Effect::HelpSearch:
            return true;
        default:
            return FindOpener(cmd.effect) != nullptr;
    }
}

bool IsStandingsAddress(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // A bare host name without a scheme is parsed as a path, so its host is empty and it is
    // refused here.
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void OpenStandingsPage(qint16 teamNo) {
    const QString address = GetDBData("Teams", {{"TeamNo", teamNo}}, "WebSite").trimmed();
    QString reason;
    if (address.isEmpty())
        reason = "The team has no standings web address.";
    else if (!IsStandingsAddress(address))
        reason = "The team's web address must begin with http:// or https://.";
    else if (OpenInBrowser(nullptr, address).isEmpty())
        return;
    // Rejected addresses and a browser that failed to start both end here; in the latter case
    // reason is empty and the message is one line.
    QString text = "Unable to open Standings page.";
    if (!reason.isEmpty()) text += "\r" + reason;
    MsgBox(text, MsgIcon::Warning, MsgButtons::Ok, "Invalid URL");
}

}  // namespace corvane
