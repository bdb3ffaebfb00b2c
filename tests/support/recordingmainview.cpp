/*
 * A recorded call first adds its line to calls and then, if a tree was given, acts on that tree.
 * The tree is borrowed and never deleted here, so it must outlive its use. The status bar texts
 * are not stored but worked out from records when asked for.
 */
#include "recordingmainview.h"

#include "mainwindow/keyedtreewidget.h"
#include "mainwindow/qttreepaint.h"

namespace corvane::test {

RecordingMainView::RecordingMainView(KeyedTreeWidget* tree) : tree_(tree) {
    SetMainView(this);
}

RecordingMainView::~RecordingMainView() {
    // If another main view has been installed since, it stays in place.
    if (TheMainView() == this) SetMainView(nullptr);
}

// The prefix must be the whole text or end at a space: "LoadTeam 1" does not find "LoadTeam 12",
// while "SetTeamTabs" finds the call with and without a key.
QStringList RecordingMainView::callsOf(const QString& prefix) const {
    QStringList found;
    for (const QString& c : calls)
        if (c == prefix || c.startsWith(prefix + QLatin1Char(' '))) found << c;
    return found;
}

QStringList RecordingMainView::teamNodes() const {
    QStringList nodes;
    if (!tree_) return nodes;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        const QString key = KeyedTreeWidget::KeyOf(tree_->topLevelItem(i));
        nodes << key + QLatin1Char(' ') + tree_->Text(key);
    }
    return nodes;
}

// Searches from the newest record back, so an incomplete record shown last does not hide the
// complete one before it.
QString RecordingMainView::recordPanel() const {
    for (auto it = records.crbegin(); it != records.crend(); ++it)
        if (it->Complete) return it->RecordText();
    return QString();
}

QString RecordingMainView::pointsPanel() const {
    for (auto it = records.crbegin(); it != records.crend(); ++it)
        if (it->Complete) return it->PointsText();
    return QString();
}

void RecordingMainView::ShowRecord(const BlockRecord& record) {
    calls << QStringLiteral("ShowRecord T%1 Tournament%2")
                 .arg(record.TeamNo)
                 .arg(record.TournamentNo);
    records << record;
    if (tree_) PaintRecord(*tree_, record);
}

// An empty key stands for the selected node. No tree, no selection and an unknown key all give
// nullopt.
std::optional<TreeNode> RecordingMainView::Node(const QString& key) const {
    if (!tree_) return std::nullopt;
    const QString found = key.isEmpty() ? tree_->SelectedKey() : key;
    if (found.isEmpty() || !tree_->Exists(found)) return std::nullopt;
    return TreeNode{found, tree_->Text(found)};
}

void RecordingMainView::SetNodeText(const QString& key, const QString& text) {
    calls << QStringLiteral("SetNodeText ") + key + QLatin1Char(' ') + text;
    if (tree_) tree_->SetText(key, text);
}

void RecordingMainView::showChosenGame(const OpenedFor& changed) {
    calls << QStringLiteral("showChosenGame T%1 G%2").arg(changed.TeamNo).arg(changed.GameNo);
    // The call is already recorded, so whatever the handler triggers is listed after it.
    if (onShowChosenGame) onShowChosenGame(changed);
}

bool RecordingMainView::SetTeamTabs(const QString& selectKey) {
    calls << (selectKey.isEmpty() ? QStringLiteral("SetTeamTabs")
                                  : QStringLiteral("SetTeamTabs ") + selectKey);
    if (!tree_) return false;
    // The qualified name reaches the free function that builds the tree; unqualified, it would
    // find this method. The result tells only whether a node was selected: with an empty key the
    // tree is built and the answer is still false.
    corvane::SetTeamTabs(*tree_);
    if (selectKey.isEmpty() || !tree_->Exists(selectKey)) return false;
    tree_->Select(selectKey);
    return true;
}

void RecordingMainView::ChooseSelectedNode() {
    calls << QStringLiteral("ChooseSelectedNode");
}

void RecordingMainView::LoadTeam(qint16 lcTeamNo) {
    calls << QStringLiteral("LoadTeam %1").arg(lcTeamNo);
}

void RecordingMainView::ShowTeamLogo(const QString& path) {
    calls << QStringLiteral("ShowTeamLogo ") + path;
}

void RecordingMainView::AddBranch(const OpenedFor& team, qint16 goneGame, const QString& chosen) {
    QString call = QStringLiteral("AddBranch T%1 G%2 %3")
                       .arg(team.TeamNo)
                       .arg(team.Team.NumberOfGames)
                       .arg(goneGame);
    // Without a chosen key the text ends at goneGame, with no trailing space: "AddBranch T1 G3 0".
    if (!chosen.isEmpty()) call += QLatin1Char(' ') + chosen;
    calls << call;
}

}  // namespace corvane::test
