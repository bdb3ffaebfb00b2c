#include "mainwindow/qttreepaint.h"

#include <QSet>

#include "foundation/database/dataaccess.h"
#include "foundation/database/storedrows.h"
#include "foundation/database/treekeys.h"
#include "foundation/prompts.h"
#include "foundation/trace.h"
#include "mainwindow/treenodes.h"

namespace corvane {

namespace {

void AddNode(TreeNodes& tree, const BranchNode& node) {
    tree.AddNode(node.ParentKey, node.Key, node.Text, node.Image, node.SelectedImage);
    if (node.Tag.isValid()) tree.SetTag(node.Key, node.Tag);
}

// The part's nodes, then the error that ended its reading.
void AddNodes(TreeNodes& tree, const TreePart& part) {
    for (const BranchNode& node : part.Nodes) AddNode(tree, node);
    if (part.Stopped) std::rethrow_exception(part.Stopped);
}

bool ScoreOnTree(TreeNodes& tree, const OpenedFor& block, BlockRecord& record) {
    return ScoreBlock(block, record, [&](const BlockRecord& r) { PaintRecord(tree, r); });
}

// The time node of every round of one tournament. Not traced.
void AddTourneyGames(TreeNodes& tree, qint16 lcTeamNo, qint16 lcTournamentNo) {
    AddNodes(tree, ReadTourneyGames(lcTeamNo, lcTournamentNo));
}

// One team's games and tournaments under its node, the team's results
// written in one commit.
void AddTeamBranch(TreeNodes& tree, const OpenedFor& team) {
    WriteBatch batch;
    const TeamBranch branch = ReadTeamBranch(team);
    AddSchedule(tree, team, branch.Schedule);
    if (team.Team.TournamentPlay) AddTourney(tree, team, branch.Tournaments);
    // A commit that fails undoes the results written: said, not passed over.
    Traced("AddTeamBranch", TraceParams({{"lcTeamNo", team.TeamNo}}), [&] { batch.commit(); });
}

// The teams left out of the tree because their rows cannot be read, said
// once per database and program run: a full rebuild (a team saved, the
// options closed) names only a row not named before.
void ReportLeftOutTeams(const StoredRows& teams) {
    static QSet<QString> said;  // database file and line
    const QString file = DbConnection().databaseName();
    QStringList news;
    for (const QString& line : teams.leftOut()) {
        const QString key = file + QLatin1Char('\n') + line;
        if (said.contains(key)) continue;
        said.insert(key);
        news << line;
    }
    if (news.isEmpty()) return;
    MsgBox(LeftOutRowsMessage(news), MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Teams"));
}

}  // namespace

void PaintRecord(TreeNodes& tree, const BlockRecord& record) {
    for (const GameScore& g : record.Scored) {
        if (record.Unlisted.contains(g.GameNo)) continue;  // no node
        // The picture follows from the score, and only scoring writes the
        // score node: when it already shows this score (and the tree was not
        // rebuilt since), the node needs nothing.
        const QString scoreKey = record.ScoreKey(g);
        const QString score = g.ScoreText();
        if (tree.Text(scoreKey) == score) continue;
        tree.SetImage(record.NodeKey(g), g.Picture);
        tree.SetText(scoreKey, score);
    }
}

bool SetTeamTabs(TreeNodes& tree) {
    bool built = false;
    Traced("SetTeamTabs", QString(), [&] {
        tree.Clear();
        const TeamList teams = ReadTeams();
        for (const TeamEntry& entry : teams.Teams) {
            AddNode(tree, entry.Node);
            // A club keeps many teams: each team's games are added, and its
            // results checked, when the coach first opens or asks for it.
            tree.DeferChildren(entry.Node.Key,
                               [&tree, entry] { AddTeamBranch(tree, BranchTeam(entry)); });
        }
        ReportLeftOutTeams(teams.LeftOut);
        if (teams.Stopped) std::rethrow_exception(teams.Stopped);
        built = !teams.Teams.isEmpty();
    });
    return built;
}

std::optional<BlockRecord> AddSchedule(TreeNodes& tree, const OpenedFor& team,
                                       const BlockPart& schedule) {
    std::optional<BlockRecord> season;
    Traced("AddSchedule", TraceParams({{"lcTeamNo", team.TeamNo}}), [&] {
        AddNodes(tree, schedule);
        BlockRecord record;
        if (ScoreOnTree(tree, schedule.Block, record)) season = record;
    });
    return season;
}

void AddTourney(TreeNodes& tree, const OpenedFor& team, const QList<BlockPart>& tournaments) {
    Traced("AddTourney", TraceParams({{"lcTeamNo", team.TeamNo}}), [&] {
        for (const BlockPart& tournament : tournaments) {
            AddNodes(tree, tournament);
            BlockRecord record;
            ScoreOnTree(tree, tournament.Block, record);
            AddTourneyGames(tree, team.TeamNo, tournament.Block.TournamentNo);
        }
    });
}

void ClearTeamNodes(TreeNodes& tree, qint16 lcTeamNo) {
    tree.RemoveChildren(TeamNodeKey(lcTeamNo));
}

}  // namespace corvane
