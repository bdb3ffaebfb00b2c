#pragma once
// The tournament commands' entry dialog: "New Data" in mode "Tournament".
#include <optional>

#include "schedule/tournament/tournamentrecord.h"

class QWidget;

namespace corvane {

// Shows the dialog with the request's caption, name, bracket size (the
// largest when the list has no such size) and start date; the answer when
// it was accepted.
std::optional<TournamentEntry> AskTournamentEntry(const TournamentEntryRequest& request,
                                                  QWidget* parent);

// Registers the openers of the tournament commands and the bracket window.
void RegisterTournamentCommands();

}  // namespace corvane
