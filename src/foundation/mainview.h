#pragma once
// What the rest of the program may do to the main window. The main window
// (MainWindow) implements it and installs itself with SetMainView(); model code
// (scoring, the game view, team editing, options) reaches the window only
// through it, and tests install a fake.
#include <QString>

#include "foundation/openedfor.h"

namespace corvane {

class MainView {
public:
    virtual ~MainView() = default;

    // Status bar MainStatus, panels 1 to 5.
    virtual void UpdateStatusBar(int lcPanelNo, const QString& lcPanelText) = 0;
    // A panel's text; null where the window keeps none.
    virtual QString StatusPanelText(int lcPanelNo) const {
        Q_UNUSED(lcPanelNo);
        return QString();
    }

    // Tree of teams TeamTree, nodes found by key. Asking for a key that the
    // tree does not hold raises CvError.
    virtual bool NodeExists(const QString& key) const = 0;
    // True while the team's games are still to be added to the tree, when
    // the coach first opens the team.
    virtual bool TeamNodesDue(qint16 lcTeamNo) const {
        Q_UNUSED(lcTeamNo);
        return false;
    }
    virtual QString NodeText(const QString& key) const = 0;
    virtual void SetNodeText(const QString& key, const QString& text) = 0;
    virtual void SetNodeImage(const QString& key, const QString& image) = 0;
    // Empty text when no node is selected.
    virtual QString SelectedNodeKey() const = 0;
    virtual QString SelectedNodeText() const = 0;
    // Makes the node the selected one without raising a click.
    virtual void SelectNode(const QString& key) = 0;

    // Shows the chosen game or block again, after a window saved what it
    // shows: its status panels, record and game table. A `changed` game of
    // a team (TeamNo above 0) that is not the chosen one has its block
    // scored first.
    virtual void showChosenGame(const OpenedFor& changed) { Q_UNUSED(changed); }

    // The game commands (toolbar GameStats, GameLineUp, GameNotes and
    // Print > GamePrintStatSheet; menus DataSetupGame, mGameNotes,
    // FilePreviewSheet, FilePrintSheet, GameReschedule, GameDelGame; pop-up
    // GameNotes) and the two send-results commands.
    virtual void EnableGameCommands(bool singleGame, bool sendResults) = 0;

    // Whole-window operations other windows run.
    virtual void SetTeamTabs() = 0;  // rebuild the tree
    // Makes the team the current one and loads it.
    virtual void LoadTeam(qint16 lcTeamNo) = 0;
    // No team chosen (the team shown was deleted and none is left to show):
    // the grids and totals empty, the current team, game and player 0.
    virtual void ShowNoTeam() {}
    virtual void ShowTeamLogo(const QString& path) = 0;  // MainGif

    // One team's part of the tree, for the commands that add, reschedule and
    // delete games: empty the current team's node, then add its games and
    // (for a team that plays tournaments) its tournaments again. A fake that
    // has no tree may leave them empty.
    virtual void ClearTeamNodes() {}
    virtual void AddSchedule(qint16 lcTeamNo) { Q_UNUSED(lcTeamNo); }
    virtual void AddTourney(qint16 lcTeamNo) { Q_UNUSED(lcTeamNo); }

    // The node-click handling for the node, as a click on it runs it (the
    // tournament commands make their tournament the chosen one). A fake
    // without a tree may do nothing.
    virtual void NodeClick(const QString& key) { Q_UNUSED(key); }
};

// The installed main window, or nullptr when none is loaded.
MainView* TheMainView();
void SetMainView(MainView* view);

}  // namespace corvane
