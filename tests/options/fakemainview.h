#pragma once
// A stand-in for the main window that records what the dialogs ask of it.
#include <QSet>
#include <QStringList>

#include "quietmainview.h"

namespace corvane::test {

class FakeMainView : public QuietMainView {
public:
    QStringList
        calls;  // in order: "SetTeamTabs", "SelectNode Team2", "LoadTeam 2", "ShowTeamLogo x"
    QSet<QString> nodes;
    QString selected;

    bool NodeExists(const QString& key) const override { return nodes.contains(key); }
    QString SelectedNodeKey() const override { return selected; }
    QString SelectedNodeText() const override { return selected; }
    void SelectNode(const QString& key) override {
        selected = key;
        calls << QStringLiteral("SelectNode ") + key;
    }
    void SetTeamTabs() override {
        selected.clear();  // a rebuild leaves no node selected
        calls << QStringLiteral("SetTeamTabs");
    }
    void LoadTeam(qint16 lcTeamNo) override {
        calls << QStringLiteral("LoadTeam ") + QString::number(lcTeamNo);
    }
    void ShowTeamLogo(const QString& path) override {
        calls << QStringLiteral("ShowTeamLogo ") + path;
    }
};

}  // namespace corvane::test
