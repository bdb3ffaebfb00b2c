// The main window's menus, pop-up menus and toolbar: the command set built
// on the window, and the procedures that switch its items as the selection
// changes.
#include <QToolBar>

#include "foundation/state.h"
#include "foundation/trace.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/qtcommands.h"

namespace corvane {

QToolBar* MainWindow::MainTB() const {
    return commands_->toolBar();
}

QAction* MainWindow::ToolbarButton(const QString& key) const {
    return commands_->button(key);
}
QAction* MainWindow::PrintEntry(const QString& key) const {
    return commands_->printEntry(key);
}
QMenu* MainWindow::PopupMenu(const QString& name) const {
    return commands_->menu(name);
}

void MainWindow::EnablePlayerMenus() {
    Traced("EnablePlayerMenus", QString(), [&] {
        commands_->setGroupEnabled(EnableGroup::PlayerAndGame, chosen_.GameNo % 100 != 0);
        commands_->setGroupEnabled(EnableGroup::PlayerChosen, true);
    });
}

void MainWindow::DisablePlayerMenus() {
    Traced("DisablePlayerMenus", QString(), [&] {
        commands_->setGroupEnabled(EnableGroup::PlayerAndGame, false);
        commands_->setGroupEnabled(EnableGroup::PlayerChosen, false);
    });
}

void MainWindow::EnableGameCommands(bool singleGame, bool sendResults) {
    commands_->setGroupEnabled(EnableGroup::SingleGame, singleGame);
    commands_->setGroupEnabled(EnableGroup::SendResults, singleGame && sendResults);
    // "Update Player Stats" needs a chosen player and a single game: choosing
    // a tournament or the team switches it off, choosing a game again on.
    const bool playerChosen = commands_->groupRequested(EnableGroup::PlayerChosen).value_or(false);
    commands_->setGroupEnabled(EnableGroup::PlayerAndGame, singleGame && playerChosen);
}

}  // namespace corvane
