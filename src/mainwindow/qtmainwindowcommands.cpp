// The main window's own commands: the options, the about box, the update
// check and "Exit", which closes the window through its close routine.
#include <QWidget>

#include "commands/commandregistry.h"
#include "foundation/update/updatecheckdialog.h"
#include "mainwindow/aboutbox.h"
#include "mainwindow/optionsdialog.h"
#include "mainwindow/qtmainwindowcommands.h"

namespace corvane {

void RegisterMainWindowCommands() {
    RegisterOpener(Effect::Options, [](const CommandCall& c) {
        OptionsDialog::ShowModal(c.parent, c.selection.TeamNo);
    });
    RegisterOpener(Effect::About, [](const CommandCall& c) { AboutBox::ShowModal(c.parent); });
    RegisterOpener(Effect::UpdateCheck,
                   [](const CommandCall& c) { UpdateCheckDialog::ShowModal(c.parent); });
    RegisterOpener(Effect::Exit, [](const CommandCall& c) {
        if (c.parent) c.parent->window()->close();
    });
}

}  // namespace corvane
