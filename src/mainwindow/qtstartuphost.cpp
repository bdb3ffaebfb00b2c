/*
 * Each start-up step is handed to the one main window that MainWindow::instance() returns, so the
 * host keeps no state of its own. LoadMainForm drops the pointer, as the call alone brings the
 * window about. The wizard and the closing ask exists() first, since both can run without a
 * window.
 */
#include "mainwindow/qtstartuphost.h"

#include "game/gamefuncs.h"
#include "mainwindow/keyedtreewidget.h"
#include "mainwindow/mainwindow.h"
#include "teams/newteamwizard.h"

namespace corvane {

void MainStartupHost::LoadMainForm() {
    MainWindow::instance();
}

bool MainStartupHost::RunNewTeamWizard() {
    // The wizard's answer is turned round for the start-up sequence; without a main window it runs
    // parentless.
    return !corvane::RunNewTeamWizard(MainWindow::exists() ? MainWindow::instance() : nullptr);
}

void MainStartupHost::ConfigureMainStatus() {
    MainWindow::instance()->ConfigureMainStatus();
}

void MainStartupHost::SetTeamTabs() {
    MainWindow::instance()->SetTeamTabs();
}

bool MainStartupHost::TreeHasNode(const QString& key) const {
    return MainWindow::instance()->TeamTree()->Exists(key);
}

void MainStartupHost::SelectNode(const QString& key) {
    MainWindow::instance()->SelectNode(key);
}

void MainStartupHost::ChooseTeam(qint16 teamNo) {
    MainWindow::instance()->ChooseTeam(teamNo);
}

void MainStartupHost::LoadTeam(qint16 lcTeamNo) {
    MainWindow::instance()->LoadTeam(lcTeamNo);
}

void MainStartupHost::GetRecord(qint16 lcTeamNo, qint16 lcGameNo) {
    MainWindow* window = MainWindow::instance();
    // A copy, so scoring another team leaves the window's selection as it was.
    OpenedFor on = window->selection();
    on.TeamNo = lcTeamNo;
    corvane::GetRecord(on, lcGameNo, [window](const BlockRecord& r) { window->ShowRecord(r); });
}

void MainStartupHost::ShowMainForm() {
    MainWindow::instance()->show();
}

void MainStartupHost::UnloadMainForm() {
    if (MainWindow::exists()) MainWindow::instance()->close();
}

}  // namespace corvane
