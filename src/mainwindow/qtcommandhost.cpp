/*
 * Forwards each command to the window or free function that serves it, handing window_ on as the
 * parent for those that open something.
 */
#include "mainwindow/qtcommandhost.h"

#include <QWidget>

#include "foundation/aboutbox.h"
#include "foundation/optionsdialog.h"
#include "foundation/updatecheckdialog.h"
#include "mainwindow/teamload.h"
#include "teams/moneydialog.h"
#include "teams/teaminfodialog.h"

namespace corvane {

MainCommandHost::MainCommandHost(QWidget* window, std::function<void()> closeWindow)
    : window_(window), closeWindow_(std::move(closeWindow)) {}

// An effect not listed here counts as unavailable, so a newly supported command needs its case
// here as well as its override.
bool MainCommandHost::IsAvailable(Effect effect) const {
    switch (effect) {
        case Effect::TeamEditor:
        case Effect::Fees:
        case Effect::Options:
        case Effect::About:
        case Effect::UpdateCheck:
        case Effect::Exit:
            return true;
        default:
            return false;
    }
}

void MainCommandHost::ShowTeamInfo() {
    corvane::ShowTeamInfo(window_);
}
void MainCommandHost::ShowFees() {
    ShowFeeManagement(window_);
}
void MainCommandHost::ShowOptions() {
    cfgDialog::ShowModal(window_);
}
void MainCommandHost::ShowAbout() {
    frmAbout::ShowModal(window_);
}
void MainCommandHost::CheckUpdates() {
    corvane::CheckUpdates::ShowModal(window_);
}
void MainCommandHost::CloseMainWindow() {
    // Calling an empty std::function throws, so a host given no close routine does nothing.
    if (closeWindow_) closeWindow_();
}
// The qualifier reaches the free function; the bare name would find this method again and recurse
// without end.
int MainCommandHost::CountPlayers() {
    return corvane::CountPlayers();
}

}  // namespace corvane
