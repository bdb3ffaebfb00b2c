#pragma once
// The part of the main window the game tests stand on: the tree of teams as
// its own builders fill it, the recording stand-in painting records on it
// with the main window's painter, and the chosen game shown as the main
// window shows it (corvane::SelectGame, or ReselectGame when a window asks
// for it again, with the text of the tree's selected node). Made once the
// test's teams and games are stored.
#include <QList>
#include <optional>

#include "game/gamefuncs.h"
#include "gametables.h"
#include "recordingmainview.h"
#include "teamtree.h"

namespace corvane::test {

class GameWindow {
public:
    GameWindow() : view(&tree) {
        BuildTeamTree(tree);
        view.onShowChosenGame = [this](const OpenedFor& changed) {
            shown = ReselectGame(chosen, changed, players, selectedText(), painter());
        };
    }

    KeyedTreeWidget tree;
    RecordingMainView view;
    OpenedFor chosen;       // what the coach has chosen, with the team's settings
    QList<qint16> players;  // the player grid's rows
    GameShown shown;        // what the window was given to show last

    // The tree's selected node: the key's, or none for an empty key.
    void selectNode(const QString& key) {
        if (key.isEmpty())
            tree.clearSelection();
        else
            tree.Select(key);
    }
    // The selected node's text, as the main window hands it on.
    std::optional<QString> selectedText() const {
        const std::optional<TreeNode> node = view.Node();
        return node ? std::optional<QString>(node->text) : std::nullopt;
    }
    RecordPainter painter() {
        return [this](const BlockRecord& r) { view.ShowRecord(r); };
    }
    // Shows the game or block `on` with the grid's `rows`, as a click does.
    const GameShown& show(const OpenedFor& on, const QList<qint16>& rows) {
        shown = SelectGame(on, rows, selectedText(), painter());
        return shown;
    }

    // Status bar panels 1 and 2 as the window was last given them; 3 and 4
    // from the last whole record shown.
    QString panel(int index) const {
        switch (index) {
            case 1:
                return shown.OpponentPanel.value_or(QString());
            case 2:
                return shown.ScorePanel.value_or(QString());
            case 3:
                return view.recordPanel();
            default:
                return view.pointsPanel();
        }
    }
    // The text of MainGrid column col (1 to 12) in the player's row.
    QString cell(qint16 playerNo, int col) const { return TableCell(shown.Table, playerNo, col); }
    // How often a window asked for the chosen game again.
    qsizetype reselections() const { return view.callsOf(QStringLiteral("showChosenGame")).size(); }
};

}  // namespace corvane::test
