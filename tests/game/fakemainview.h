#pragma once
// A stand-in for the main window that records what the game procedures write:
// status panels, tree nodes and the command states, and the game table it
// was last given to show. Installed with SetMainView for the life of the object.
#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>

#include "foundation/errors.h"
#include "mainwindow/mainview.h"
#include "game/gametable.h"
#include "game/record.h"
#include "gametables.h"

namespace corvane::test {

class FakeMainView : public MainView {
public:
    struct Entry {
        QString text;
        QString image;
    };

    FakeMainView() { SetMainView(this); }
    ~FakeMainView() override { SetMainView(nullptr); }

    // What the view holds
    QMap<int, QString> panels;
    mutable QHash<QString, Entry> nodes;
    QString selectedKey;
    QList<qint16> players;  // the PlayerNo of each player row
    GameTable table;        // the game table shown last
    int reselections = 0;   // how often a window asked to show the game again
    bool singleGame = true;
    bool sendResults = true;
    int enableCalls = 0;
    // What the coach has chosen, with the shown team's settings, as the main
    // window's selection() answers it.
    OpenedFor chosen;

    // How often each kind of write happened
    int nodeTextWrites = 0;
    int nodeImageWrites = 0;

    // Adds a node the way the tree builds a game: "G12T5" with "Score12T5".
    void addGame(const QString& letter, int gameNo, int teamNo, const QString& opponent) {
        const QString suffix = QString::number(gameNo) + "T" + QString::number(teamNo);
        nodes.insert(letter + suffix, {opponent, "nyp"});
        nodes.insert("Score" + suffix, {"Score: ", {}});
    }
    // The text of MainGrid column col (1 to 12) in the player's row of the
    // game table shown last.
    QString cell(qint16 playerNo, int col) const { return test::TableCell(table, playerNo, col); }
    QString image(const QString& key) const { return nodes.value(key).image; }
    QString text(const QString& key) const { return nodes.value(key).text; }

    // Paints what SelectGame answered, as the main window does: status
    // panels 1 and 2, the game commands and the game table.
    void paint(const GameShown& shown) {
        if (shown.OpponentPanel) panels[1] = *shown.OpponentPanel;
        if (shown.ScorePanel) panels[2] = *shown.ScorePanel;
        if (shown.Commands) {
            singleGame = shown.Commands->SingleGame;
            sendResults = shown.Commands->SendResults;
            ++enableCalls;
        }
        table = shown.Table;
    }

    // MainView
    std::optional<TreeNode> Node(const QString& key) const override {
        const QString k = key.isEmpty() ? selectedKey : key;
        if (k.isEmpty() || !nodes.contains(k)) return std::nullopt;
        return TreeNode{k, nodes.value(k).text};
    }
    bool NodeExists(const QString& key) const { return nodes.contains(key); }
    QString NodeText(const QString& key) const { return node(key).text; }
    void SetNodeText(const QString& key, const QString& text) override {
        node(key).text = text;
        ++nodeTextWrites;
    }
    // Like the main window: the pictures and scores the nodes do not show
    // yet, then the record.
    void ShowRecord(const BlockRecord& record) override {
        for (const GameScore& g : record.Scored) {
            if (record.Unlisted.contains(g.GameNo)) continue;  // no node
            const QString scoreKey = record.ScoreKey(g);
            if (node(scoreKey).text == g.ScoreText()) continue;
            node(record.NodeKey(g)).image = g.Picture;
            ++nodeImageWrites;
            node(scoreKey).text = g.ScoreText();
            ++nodeTextWrites;
        }
        if (!record.Complete) return;
        panels[3] = record.RecordText();
        panels[4] = record.PointsText();
    }
    void SelectNode(const QString& key) {
        node(key);
        selectedKey = key;
    }
    // Like the main window: the chosen game shown again for its players.
    void showChosenGame(const OpenedFor& changed) override {
        ++reselections;
        paint(ReselectGame(chosen, changed, players));
    }
    bool SetTeamTabs(const QString&) override { return false; }
    void LoadTeam(qint16) override {}
    void ShowTeamLogo(const QString&) override {}

private:
    Entry& node(const QString& key) const {
        auto it = nodes.find(key);
        if (it == nodes.end()) CV_RAISE(Err::ElementNotFound, "Element not found: " + key);
        return *it;
    }
};

}  // namespace corvane::test
