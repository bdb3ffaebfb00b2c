#include "mainwindow/qtstartuphost.h"

#include "game/gamefuncs.h"
#include "mainwindow/keyedtreewidget.h"
#include "mainwindow/mainwindow.h"
#include "teams/newteamwizard.h"

namespace corvane {

void MainStartupHost::LoadMainForm() {
    MainForm::instance();
}

bool MainStartupHost::RunNewTeamWizard() {
    return !corvane::RunNewTeamWizard(MainForm::exists() ? MainForm::instance() : nullptr);
}

void MainStartupHost::ConfigureMainStatus() {
    MainForm::instance()->ConfigureMainStatus();
}

void MainStartupHost::SetTeamTabs() {
    MainForm::instance()->SetTeamTabs();
    keys_.clear();
}

int MainStartupHost::TreeNodeCount() const {
    keys_ = MainForm::instance()->TeamTree()->Keys();
    return static_cast<int>(keys_.size());
}

QString MainStartupHost::TreeNodeKey(int index) const {
    return keys_.value(index - 1);
}

void MainStartupHost::SelectNode(const QString& key) {
    MainForm::instance()->SelectNode(key);
}

void MainStartupHost::LoadTeam(qint16 lcTeamNo) {
    MainForm::instance()->LoadTeam(lcTeamNo);
}

void MainStartupHost::GetRecord(qint16 lcTeamNo, qint16 lcGameNo) {
    corvane::GetRecord(lcTeamNo, lcGameNo);
}

void MainStartupHost::ShowMainForm() {
    MainForm::instance()->show();
}

void MainStartupHost::UnloadMainForm() {
    if (MainForm::exists()) MainForm::instance()->close();
}

}  // namespace corvane
