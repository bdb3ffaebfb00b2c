// The main window's player commands: the player editor, the roster and the
// player notes printout.
#include "players/qtplayercommands.h"
#include "commands/commandregistry.h"
#include "foundation/mainview.h"
#include "players/playerinfodialog.h"
#include "players/playernotesprint.h"
#include "players/rosterdialog.h"

namespace corvane {

void RegisterPlayerCommands() {
    RegisterOpener(Effect::PlayerEditor, [](const CommandCall& call) {
        PlayerInfoDialog::Open(call.selection, call.parent);
    });
    RegisterOpener(Effect::Roster,
                   [](const CommandCall& call) { ShowRoster(call.parent, call.selection.TeamNo); });
    RegisterOpener(Effect::PrintPlayerNotes, [](const CommandCall& call) {
        const NotesJob job{call.selection.TeamNo, SelectedNodeText(TheMainView()), call.parent};
        FilePrintNotesSub(job, call.command.preview);
    });
}

}  // namespace corvane
