#pragma once
// A stand-in for the main window that records what the game procedures write:
// status panels, tree nodes, the two grids, the label, the totals and the
// command states. Installed with SetMainView for the life of the object.
#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>

#include "foundation/errors.h"
#include "foundation/mainview.h"
#include "game/record.h"

namespace corvane::test {

class FakeMainView : public MainView {
public:
    struct Node {
        QString text;
        QString image;
    };

    FakeMainView() { SetMainView(this); }
    ~FakeMainView() override { SetMainView(nullptr); }

    // What the view holds
    QMap<int, QString> panels;
    mutable QHash<QString, Node> nodes;
    QString selectedKey;
    QList<int> rowData{0};  // MainGrid row data; row 0 the headings
    QList<QStringList> mainCells{QStringList(13)};
    QString playerLabel;
    QList<QStringList> playerCells{QStringList(12), QStringList(12)};
    QHash<QPair<int, int>, QColor> playerColors;
    QStringList totals = QStringList(8);
    bool singleGame = true;
    bool sendResults = true;
    int enableCalls = 0;

    // How often each kind of write happened
    int mainCellWrites = 0;
    int nodeTextWrites = 0;
    int nodeImageWrites = 0;

    // Adds a node the way the tree builds a game: "G12T5" with "Score12T5".
    void addGame(const QString& letter, int gameNo, int teamNo, const QString& opponent) {
        const QString suffix = QString::number(gameNo) + "T" + QString::number(teamNo);
        nodes.insert(letter + suffix, {opponent, "nyp"});
        nodes.insert("Score" + suffix, {"Score: ", {}});
    }
    void addPlayerRow(int playerNo, const QString& name) {
        rowData << playerNo;
        QStringList cells(13);
        cells[0] = name;
        mainCells << cells;
    }
    QString cell(int row, int col) const { return mainCells.value(row).value(col); }
    QString image(const QString& key) const { return nodes.value(key).image; }
    QString text(const QString& key) const { return nodes.value(key).text; }
    int playerRows() const { return int(playerCells.size()); }
    QString playerCell(int row, int col) const { return playerCells.value(row).value(col); }

    // MainView
    void UpdateStatusBar(int lcPanelNo, const QString& lcPanelText) override {
        panels[lcPanelNo] = lcPanelText;
    }
    bool NodeExists(const QString& key) const override { return nodes.contains(key); }
    QString NodeText(const QString& key) const override { return node(key).text; }
    void SetNodeText(const QString& key, const QString& text) override {
        node(key).text = text;
        ++nodeTextWrites;
    }
    // Like the main window: the pictures and scores the nodes do not show
    // yet, then the record.
    void ShowRecord(const BlockRecord& record) override {
        for (const GameScore& g : record.Scored) {
            const QString scoreKey = record.ScoreKey(g);
            if (node(scoreKey).text == g.ScoreText()) continue;
            node(record.NodeKey(g)).image = g.Picture;
            ++nodeImageWrites;
            node(scoreKey).text = g.ScoreText();
            ++nodeTextWrites;
        }
        panels[3] = record.RecordText();
        panels[4] = record.PointsText();
    }
    QString SelectedNodeKey() const override { return selectedKey; }
    QString SelectedNodeText() const override {
        return selectedKey.isEmpty() ? QString() : node(selectedKey).text;
    }
    void SelectNode(const QString& key) override {
        node(key);
        selectedKey = key;
    }
    int MainGridRows() const override { return int(rowData.size()); }
    int MainGridRowData(int row) const override { return rowData.at(row); }
    QString MainGridText(int row, int col) const override { return mainCells.at(row).at(col); }
    void SetMainGridText(int row, int col, const QString& text) override {
        mainCells[row][col] = text;
        ++mainCellWrites;
    }
    void SetPlayerLabel(const QString& text) override { playerLabel = text; }
    // Like the grid control: fewer rows drop the last ones, more rows come
    // empty, the rows kept keep their cells.
    void SetPlayerDataRows(int rows) override {
        while (playerCells.size() > rows) playerCells.removeLast();
        while (playerCells.size() < rows) playerCells << QStringList(12);
        for (auto it = playerColors.begin(); it != playerColors.end();)
            it = it.key().first >= rows ? playerColors.erase(it) : std::next(it);
    }
    void SetPlayerDataText(int row, int col, const QString& text) override {
        playerCells[row][col] = text;
    }
    void SetPlayerDataColor(int row, int col, const QColor& color) override {
        playerColors[{row, col}] = color;
    }
    void SetTeamTotal(int index, const QString& text) override { totals[index] = text; }
    void EnableGameCommands(bool single, bool send) override {
        singleGame = single;
        sendResults = send;
        ++enableCalls;
    }
    void SetTeamTabs() override {}
    void LoadTeam(qint16) override {}
    void ShowTeamLogo(const QString&) override {}

private:
    Node& node(const QString& key) const {
        auto it = nodes.find(key);
        if (it == nodes.end()) CV_RAISE(35601, "Element not found: " + key);
        return *it;
    }
};

}  // namespace corvane::test
