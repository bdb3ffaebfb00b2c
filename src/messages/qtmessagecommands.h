#pragma once
// The commands of the team notes and e-mail: the note list ("Messages"), the
// game note file ("Game Notes") and the game result e-mail ("Send Results"),
// registered with the main window's commands by RegisterMessageCommands().
#include "foundation/openedfor.h"

class QWidget;

namespace corvane {

void RegisterMessageCommands();

// Opens the note file of the game it is handed (team and game) in the text
// editor, modelessly, making the "GameNotes" folder and, when the coach
// agrees, the file. The line-up window's "Game Notes" calls it too (its hook
// is set by RegisterMessageCommands). Errors
// are reported under "OpenGameNotes".
void OpenGameNotes(const OpenedFor& openedFor, QWidget* parent = nullptr);

// The game result e-mail of the game it is handed, reviewed in the text
// editor when the coach asks to.
void RunSendResults(const OpenedFor& openedFor, QWidget* parent = nullptr);

}  // namespace corvane
