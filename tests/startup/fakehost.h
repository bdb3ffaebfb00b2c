#pragma once
// A stand-in for the main window and the new-team wizard: records what the
// start-up asks of them, in order.
#include <QStringList>
#include <functional>

#include "foundation/startup/startup.h"

namespace corvane::test {

struct FakeHost : StartupHost {
    QStringList calls;
    QStringList nodeKeys;  // the tree after SetTeamTabs
    qint16 chosenTeam = 0;  // the team the main window was told is chosen
    bool wizardCancels = false;
    // Runs while the wizard is "open" (for example to add the team it saves).
    std::function<void()> onWizard;

    void LoadMainForm() override { calls << "LoadMainForm"; }
    bool RunNewTeamWizard() override {
        calls << "RunNewTeamWizard";
        if (onWizard) onWizard();
        return wizardCancels;
    }
    void ConfigureMainStatus() override { calls << "ConfigureMainStatus"; }
    // Runs inside SetTeamTabs (for example to fail a step after the main
    // window is loaded).
    std::function<void()> onSetTeamTabs;
    void SetTeamTabs() override {
        calls << "SetTeamTabs";
        if (onSetTeamTabs) onSetTeamTabs();
    }
    bool TreeHasNode(const QString& key) const override { return nodeKeys.contains(key); }
    void SelectNode(const QString& key) override { calls << "SelectNode " + key; }
    void ChooseTeam(qint16 teamNo) override { chosenTeam = teamNo; }
    void LoadTeam(qint16 teamNo) override { calls << QString("LoadTeam %1").arg(teamNo); }
    void GetRecord(qint16 teamNo, qint16 gameNo) override {
        calls << QString("GetRecord %1 %2").arg(teamNo).arg(gameNo);
    }
    void ShowMainForm() override { calls << "ShowMainForm"; }
    void UnloadMainForm() override { calls << "UnloadMainForm"; }
};

}  // namespace corvane::test
