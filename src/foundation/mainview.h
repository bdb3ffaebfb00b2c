#pragma once
// What the other windows may do to the main window. The main window
// (MainWindow) implements it and installs itself with SetMainView(). Model
// code never reaches it: it returns what changed (a scored record, node
// texts, the branch to build again) and the window that called it hands that
// on here. Tests install a stand-in that records the calls.
#include <QString>
#include <optional>

#include "foundation/openedfor.h"

namespace corvane {

struct BlockRecord;

// A node of the tree of teams: its key and its text.
struct TreeNode {
    QString key;
    QString text;
};

class MainView {
public:
    virtual ~MainView() = default;

    // A block's record: the pictures and score nodes of its games (once the
    // tree holds its team's games) and, when it is Complete and of the block
    // the window shows, the record and point total in panels 3 and 4. A node
    // the tree lacks raises CvError.
    virtual void ShowRecord(const BlockRecord& record) = 0;

    // Tree of teams TeamTree. The node of the key, or with an empty key the
    // selected one; none when the tree holds no such node (or nothing is
    // selected).
    virtual std::optional<TreeNode> Node(const QString& key = QString()) const = 0;
    // Asking for a key that the tree does not hold raises CvError.
    virtual void SetNodeText(const QString& key, const QString& text) = 0;

    // Shows the chosen game or block again, after a window saved what it
    // shows: its status panels, record and game table. A `changed` game of
    // a team (TeamNo above 0) that is not the chosen one has its block
    // scored first.
    virtual void showChosenGame(const OpenedFor& changed) { Q_UNUSED(changed); }

    // Whole-window operations other windows run.
    // Rebuilds the tree with the nodes that were open open again. Without
    // selectKey the node that was selected (or its team's, when it is gone)
    // is selected and chosen again. With selectKey (when the tree holds it)
    // that node is selected, or the node selected before when it is of that
    // team, without raising a click: the caller loads the team and then
    // calls ChooseSelectedNode. True when the tree holds selectKey.
    virtual bool SetTeamTabs(const QString& selectKey = QString()) = 0;
    // Chooses the tree's selected node as a click on it does, unless it is
    // the team shown, whose team view is chosen already.
    virtual void ChooseSelectedNode() {}
    // Makes the team the current one and loads it. Team 0 is no team (the
    // team shown was deleted and none is left to show): the grids and totals
    // empty, the current team, game and player 0.
    virtual void LoadTeam(qint16 lcTeamNo) = 0;
    virtual void ShowTeamLogo(const QString& path) = 0;  // MainGif

    // One team's part of the tree again, for the commands that change its
    // games and tournaments: its node emptied, its games and (for a team that
    // plays tournaments) its tournaments added and scored. team carries the
    // team's settings as the command left them (its game count). For the
    // team shown, no tournament is current afterwards, the status bar shows
    // the season's record, and when the deleted game (goneGame) or tournament
    // (goneGame a multiple of 1000) was the chosen one the team is shown
    // again. Then the node chosen (when not empty) is selected and clicked.
    // A fake that has no tree may do nothing.
    virtual void AddBranch(const OpenedFor& team, qint16 goneGame = 0,
                           const QString& chosen = QString()) {
        Q_UNUSED(team);
        Q_UNUSED(goneGame);
        Q_UNUSED(chosen);
    }
};

// The installed main window, or nullptr when none is loaded.
MainView* TheMainView();
void SetMainView(MainView* view);

// The text of the view's selected node; empty without a view or a selection.
inline QString SelectedNodeText(const MainView* view) {
    const std::optional<TreeNode> node = view ? view->Node() : std::nullopt;
    return node ? node->text : QString();
}

}  // namespace corvane
