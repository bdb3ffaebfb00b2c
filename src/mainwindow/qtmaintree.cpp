// The tree of teams as the main window shows it: nodes found by key, the
// tree rebuilt whole or one team's branch again, and the record of a block
// painted on its nodes and in the status bar.
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

#include "foundation/database/treekeys.h"
#include "foundation/state.h"
#include "game/record.h"
#include "mainwindow/keyedtreewidget.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/qttreepaint.h"

namespace corvane {

bool MainWindow::NodeExists(const QString& key) const {
    return TeamTree_->Exists(key);
}
QString MainWindow::NodeText(const QString& key) const {
    return TeamTree_->Text(key);
}
void MainWindow::SetNodeText(const QString& key, const QString& text) {
    TeamTree_->SetText(key, text);
}
QString MainWindow::SelectedNodeKey() const {
    return TeamTree_->SelectedKey();
}
void MainWindow::SelectNode(const QString& key) {
    TeamTree_->Select(key);
}
std::optional<TreeNode> MainWindow::Node(const QString& key) const {
    QString found = key.isEmpty() ? TeamTree_->SelectedKey() : key;
    if (found.isEmpty() || !TeamTree_->Exists(found)) return std::nullopt;
    // A highlighted detail (reached with the keyboard) stands for its game
    // or round, the node chosen.
    if (key.isEmpty() && NodeKindOf(found) == NodeKind::Detail &&
        !TeamTree_->ParentKey(found).isEmpty())
        found = TeamTree_->ParentKey(found);
    return TreeNode{found, TeamTree_->Text(found)};
}
std::optional<QString> MainWindow::ChosenNodeText() const {
    const std::optional<TreeNode> node = Node();
    return node ? std::optional<QString>(node->text) : std::nullopt;
}

bool MainWindow::SetTeamTabs(const QString& selectKey) {
    // The rebuilt tree opens the nodes that were open and highlights the
    // node that was highlighted again.
    QStringList open;
    for (QTreeWidgetItemIterator it(TeamTree_); *it; ++it)
        if ((*it)->isExpanded()) open << KeyedTreeWidget::KeyOf(*it);
    const QString highlighted = TeamTree_->SelectedKey();
    // The tree no longer shows a tournament as current.
    if (corvane::SetTeamTabs(*TeamTree_)) {
        chosen_.TournamentNo = 0;
        chosen_.TournamentRounds = 0;
    }
    // A new caption wider than the tree widens it, as at the opening.
    if (WidenTreeToCaptions()) SizeForRows(rowsLaidOut_);
    for (const QString& key : std::as_const(open))
        if (TeamTree_->Exists(key)) TeamTree_->Item(key)->setExpanded(true);
    const QString team = OwningTeamKey(highlighted);
    if (selectKey.isEmpty()) {
        // The node highlighted, or its team's when it is gone, is chosen
        // again: the choice the rebuild left (no tournament) is its own.
        if (!highlighted.isEmpty() && TeamTree_->Exists(highlighted))
            TeamTree_->Select(highlighted);
        else if (!team.isEmpty() && TeamTree_->Exists(team))
            TeamTree_->Select(team);
        ChooseSelectedNode();
        return false;
    }
    if (!TeamTree_->Exists(selectKey)) return false;
    // A node of the team to be shown stays highlighted; the caller loads the
    // team, then chooses it (ChooseSelectedNode).
    const bool keep = team == selectKey && TeamTree_->Exists(highlighted);
    TeamTree_->Select(keep ? highlighted : selectKey);
    return true;
}

void MainWindow::ChooseSelectedNode() {
    const QString key = TeamTree_->SelectedKey();
    if (key.isEmpty()) return;
    // The team view of the team shown is already the team node's choice.
    if (key == TeamNodeKey(chosen_.TeamNo) && chosen_.GameNo == 0 && chosen_.TournamentNo == 0)
        return;
    TeamTree_NodeReached(key);
}

void MainWindow::ShowRecord(const BlockRecord& record) {
    // A team whose games the tree has not added yet gets its pictures when
    // they are added: adding them scores them.
    if (!TeamTree_->Deferred(TeamNodeKey(record.TeamNo))) PaintRecord(*TeamTree_, record);
    // The status bar shows the record of the block the window shows; a window
    // working on another one (a bracket, a game chosen before) leaves it, and
    // a scoring that stopped on an error leaves the record shown before.
    if (!record.Complete || record.TeamNo != chosen_.TeamNo ||
        record.TournamentNo != chosen_.TournamentNo)
        return;
    UpdateStatusBar(3, record.RecordText());
    UpdateStatusBar(4, record.PointsText());
}

void MainWindow::AddBranch(const OpenedFor& team, qint16 goneGame, const QString& chosen) {
    std::optional<BlockRecord> season;
    if (TeamTree_->Exists(TeamNodeKey(team.TeamNo))) {
        NoteTeamNodes(team.TeamNo);
        corvane::ClearTeamNodes(*TeamTree_, team.TeamNo);
        const TeamBranch branch = ReadTeamBranch(team);
        season = corvane::AddSchedule(*TeamTree_, team, branch.Schedule);
        RestoreTeamNodes();
        if (team.Team.TournamentPlay) {
            corvane::AddTourney(*TeamTree_, team, branch.Tournaments);
            RestoreTeamNodes();
        }
        // The rebuilt tree shows no tournament as current, until the node
        // highlighted is chosen again below.
        chosen_.TournamentNo = 0;
        chosen_.TournamentRounds = 0;
    }
    if (team.TeamNo == chosen_.TeamNo) {
        team_.NumberOfGames = team.Team.NumberOfGames;
        // The status bar shows the season of the team shown.
        if (season) {
            UpdateStatusBar(3, season->RecordText());
            UpdateStatusBar(4, season->PointsText());
        }
        if (goneGame > 0 && goneGame < 1000 && chosen_.GameNo == goneGame) {
            // A deleted game stays no one's current game: nothing more may be
            // written to it (a later game may take its number).
            chosen_.GameNo = 0;
            LoadTeam(team.TeamNo);
        } else if (goneGame >= 1000 && chosen_.GameNo / 1000 == goneGame / 1000) {
            // A deleted tournament is no one's current one: the team is shown again.
            chosen_.GameNo = 0;
            Choose(TeamNodeKey(team.TeamNo));
        }
    }
    if (!chosen.isEmpty())
        Choose(chosen);
    else
        ChooseSelectedNode();
}

void MainWindow::Choose(const QString& key) {
    if (!TeamTree_->Exists(key)) return;
    TeamTree_->Select(key);
    TeamTree_NodeClick(key);
}

void MainWindow::NoteTeamNodes(qint16 teamNo) {
    rebuilt_ = TeamNodesShown{};
    const QString team = TeamNodeKey(teamNo);
    if (QTreeWidgetItem* item = TeamTree_->Exists(team) ? TeamTree_->Item(team) : nullptr) {
        rebuilt_.team = team;
        rebuilt_.selected = TeamTree_->SelectedKey();
        std::function<void(QTreeWidgetItem*)> note = [&](QTreeWidgetItem* node) {
            if (!node->isExpanded()) return;
            rebuilt_.open << KeyedTreeWidget::KeyOf(node);
            for (int i = 0; i < node->childCount(); ++i) note(node->child(i));
        };
        note(item);
    }
}

void MainWindow::RestoreTeamNodes() {
    if (rebuilt_.team.isEmpty() || !TeamTree_->Exists(rebuilt_.team)) return;
    for (const QString& key : std::as_const(rebuilt_.open))
        if (TeamTree_->Exists(key)) TeamTree_->Item(key)->setExpanded(true);
    const QString now = TeamTree_->SelectedKey();
    if (rebuilt_.selected.isEmpty() || now == rebuilt_.selected) return;
    if (TeamTree_->Exists(rebuilt_.selected))
        TeamTree_->Select(rebuilt_.selected);
    else if (now.isEmpty())
        TeamTree_->Select(rebuilt_.team);
}

}  // namespace corvane
