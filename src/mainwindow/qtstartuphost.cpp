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
}

bool MainStartupHost::TreeHasNode(const QString& key) const {
    return MainForm::instance()->TeamTree()->Exists(key);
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
