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

    std::optional<TreeNode> Node(const QString& key) const override {
        const QString k = key.isEmpty() ? selected : key;
        if (!nodes.contains(k)) return std::nullopt;
        return TreeNode{k, k};
    }
    bool SetTeamTabs(const QString& selectKey) override {
        selected.clear();  // a rebuild leaves no node selected
        calls << QStringLiteral("SetTeamTabs");
        if (selectKey.isEmpty() || !nodes.contains(selectKey)) return false;
        selected = selectKey;
        calls << QStringLiteral("SelectNode ") + selectKey;
        return true;
    }
    void LoadTeam(qint16 lcTeamNo) override {
        calls << QStringLiteral("LoadTeam ") + QString::number(lcTeamNo);
    }
    void ShowTeamLogo(const QString& path) override {
        calls << QStringLiteral("ShowTeamLogo ") + path;
    }
};

}  // namespace corvane::test
