#pragma once
// A stand-in for the main window, installed with SetMainView for the life of
// the object. It records every call the windows make of the main window, in
// order, and keeps no rules of its own: given a real tree of teams, the tree
// calls go to it (nodes looked up and named, records painted by the main
// window's own painter, the tree built by its own builders); without one
// they only record.
#include <QList>
#include <QStringList>
#include <functional>

#include "foundation/mainview.h"
#include "game/record.h"

namespace corvane {
class KeyedTreeWidget;
}

namespace corvane::test {

class RecordingMainView : public MainView {
public:
    explicit RecordingMainView(KeyedTreeWidget* tree = nullptr);
    ~RecordingMainView() override;

    // Each call but the tree lookups (Node), in order: "ShowRecord T1
    // Tournament0", "SetNodeText R1001T1 Lions", "showChosenGame T1 G3", "SetTeamTabs Team2",
    // "ChooseSelectedNode", "LoadTeam 2", "ShowTeamLogo /x.gif",
    // "AddBranch T1 G0 0 R1001T1" (team, its game count, goneGame, chosen).
    QStringList calls;
    // Every record shown, in order.
    QList<BlockRecord> records;
    // What the test does when a window asks for the chosen game again (the
    // main window shows it: corvane::ReselectGame and the game table).
    std::function<void(const OpenedFor& changed)> onShowChosenGame;

    // The calls whose text starts with prefix ("LoadTeam", "SetTeamTabs").
    QStringList callsOf(const QString& prefix) const;
    // The last Complete record shown, as the status bar shows it (panels 3
    // and 4); empty texts when none was.
    QString recordPanel() const;
    QString pointsPanel() const;

    KeyedTreeWidget* tree() const { return tree_; }
    // The tree's team nodes from top to bottom, each as its key and text:
    // "Team2 Comets (U12G-Fall 2026)". Empty without a tree.
    QStringList teamNodes() const;

    // MainView
    void ShowRecord(const BlockRecord& record) override;
    std::optional<TreeNode> Node(const QString& key = QString()) const override;
    void SetNodeText(const QString& key, const QString& text) override;
    void showChosenGame(const OpenedFor& changed) override;
    bool SetTeamTabs(const QString& selectKey = QString()) override;
    void ChooseSelectedNode() override;
    void LoadTeam(qint16 lcTeamNo) override;
    void ShowTeamLogo(const QString& path) override;
    void AddBranch(const OpenedFor& team, qint16 goneGame = 0,
                   const QString& chosen = QString()) override;

private:
    KeyedTreeWidget* tree_;
};

}  // namespace corvane::test
