#pragma once
// The start-up sequence's host in the program: the real main window and
// new-team wizard.
#include <QString>

#include "foundation/startup/startup.h"

namespace corvane {

class MainStartupHost : public StartupHost {
public:
    void LoadMainForm() override;
    bool RunNewTeamWizard() override;
    void ConfigureMainStatus() override;
    void SetTeamTabs() override;
    bool TreeHasNode(const QString& key) const override;
    void SelectNode(const QString& key) override;
    void ChooseTeam(qint16 teamNo) override;
    void LoadTeam(qint16 lcTeamNo) override;
    void GetRecord(qint16 lcTeamNo, qint16 lcGameNo) override;
    void ShowMainForm() override;
    void UnloadMainForm() override;
};

}  // namespace corvane
