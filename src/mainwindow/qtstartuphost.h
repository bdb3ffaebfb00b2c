#pragma once
// The start-up sequence's host in the program: the real main window and
// new-team wizard.
#include <QStringList>

#include "foundation/startup.h"

namespace corvane {

class MainStartupHost : public StartupHost {
public:
    void LoadMainForm() override;
    bool RunNewTeamWizard() override;
    void ConfigureMainStatus() override;
    void SetTeamTabs() override;
    int TreeNodeCount() const override;
    QString TreeNodeKey(int index) const override;
    void SelectNode(const QString& key) override;
    void LoadTeam(qint16 lcTeamNo) override;
    void GetRecord(qint16 lcTeamNo, qint16 lcGameNo) override;
    void ShowMainForm() override;
    void UnloadMainForm() override;

private:
    mutable QStringList keys_;  // the tree's keys, taken when the walk starts
};

}  // namespace corvane
