#pragma once
// A stand-in for the main window that records what the dialogs ask of it.
#include <QSet>
#include <QStringList>

#include "mainwindow/mainview.h"

namespace corvane::test {

class FakeMainView : public MainView {
public:
    FakeMainView() { SetMainView(this); }
    ~FakeMainView() override { SetMainView(nullptr); }

    QStringList
        calls;  // in order: "SetTeamTabs", "SelectNode Team2", "LoadTeam 2", "ShowTeamLogo x"
    QSet<QString> nodes;
    QString selected;

    void UpdateStatusBar(int, const QString&) override {}
    bool NodeExists(const QString& key) const override { return nodes.contains(key); }
    QString NodeText(const QString& key) const override { return key; }
    void SetNodeText(const QString&, const QString&) override {}
    void SetNodeImage(const QString&, const QString&) override {}
    QString SelectedNodeKey() const override { return selected; }
    QString SelectedNodeText() const override { return selected; }
    void SelectNode(const QString& key) override {
        selected = key;
        calls << QStringLiteral("SelectNode ") + key;
    }
    int MainGridRows() const override { return 1; }
    int MainGridRowData(int) const override { return 0; }
    QString MainGridText(int, int) const override { return {}; }
    void SetMainGridText(int, int, const QString&) override {}
    void SetPlayerLabel(const QString&) override {}
    void SetPlayerDataRows(int) override {}
    void SetPlayerDataText(int, int, const QString&) override {}
    void SetPlayerDataColor(int, int, const QColor&) override {}
    void SetTeamTotal(int, const QString&) override {}
    void EnableGameCommands(bool, bool) override {}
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
