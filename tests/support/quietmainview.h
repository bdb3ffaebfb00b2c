#pragma once
// A main window that does nothing, installed with SetMainView for the life of
// the object: the base of the tests' stand-ins, which record only what their
// windows ask of the main window.
#include "mainwindow/mainview.h"

namespace corvane::test {

class QuietMainView : public MainView {
public:
    QuietMainView() { SetMainView(this); }
    ~QuietMainView() override { SetMainView(nullptr); }

    void ShowRecord(const BlockRecord&) override {}
    std::optional<TreeNode> Node(const QString&) const override { return std::nullopt; }
    void SetNodeText(const QString&, const QString&) override {}
    bool SetTeamTabs(const QString&) override { return false; }
    void LoadTeam(qint16) override {}
    void ShowTeamLogo(const QString&) override {}
};

}  // namespace corvane::test
