#pragma once
// A main window that does nothing, installed with SetMainView for the life of
// the object: the base of the tests' stand-ins, which record only what their
// windows ask of the main window.
#include "foundation/mainview.h"

namespace corvane::test {

class QuietMainView : public MainView {
public:
    QuietMainView() { SetMainView(this); }
    ~QuietMainView() override { SetMainView(nullptr); }

    void UpdateStatusBar(int, const QString&) override {}
    void ShowRecord(const BlockRecord&) override {}
    bool NodeExists(const QString&) const override { return false; }
    QString NodeText(const QString& key) const override { return key; }
    void SetNodeText(const QString&, const QString&) override {}
    QString SelectedNodeKey() const override { return {}; }
    QString SelectedNodeText() const override { return {}; }
    void SelectNode(const QString&) override {}
    void EnableGameCommands(bool, bool) override {}
    void SetTeamTabs() override {}
    void LoadTeam(qint16) override {}
    void ShowTeamLogo(const QString&) override {}
};

}  // namespace corvane::test
