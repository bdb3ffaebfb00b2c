// The main window's own commands: the options, the about box, the update
// check and "Exit", which closes the window through its close routine.
#include <QWidget>

#include "foundation/aboutbox.h"
#include "foundation/optionsdialog.h"
#include "foundation/updatecheckdialog.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/registrations.h"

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
