#pragma once
// What the rest of the program may do to the main window. The main window
// (MainWindow) implements it and installs itself with SetMainView(); model code
// (scoring, the game view, team editing, options) reaches the window only
// through it, and tests install a fake.
#include <QColor>
#include <QString>

namespace corvane {

struct BlockRecord;
struct OpenedFor;

class MainView {
public:
    virtual ~MainView() = default;

    // Status bar MainStatus, panels 1 to 5.
    virtual void UpdateStatusBar(int lcPanelNo, const QString& lcPanelText) = 0;
    // A block's record: the pictures and score nodes of its games (once the
    // tree holds its team's games) and, for the block the window shows, the
    // record and point total in panels 3 and 4. A node the tree lacks raises
    // CvError.
    virtual void ShowRecord(const BlockRecord& record) = 0;

    // Tree of teams TeamTree, nodes found by key. Asking for a key that the
    // tree does not hold raises CvError.
    virtual bool NodeExists(const QString& key) const = 0;
    virtual QString NodeText(const QString& key) const = 0;
    virtual void SetNodeText(const QString& key, const QString& text) = 0;
    // Empty text when no node is selected.
    virtual QString SelectedNodeKey() const = 0;
    virtual QString SelectedNodeText() const = 0;
    // Makes the node the selected one without raising a click.
    virtual void SelectNode(const QString& key) = 0;

    // Player grid MainGrid: row 0 the headings, rows 1.. one player each.
    virtual int MainGridRows() const = 0;
    virtual int MainGridRowData(int row) const = 0;  // the row's PlayerNo
    virtual QString MainGridText(int row, int col) const = 0;
    virtual void SetMainGridText(int row, int col, const QString& text) = 0;

    // The chosen player's game rows PlayerDataGrid (row 0 the headings) and
    // the label lblPlayer above them.
    virtual void SetPlayerLabel(const QString& text) = 0;
    virtual void SetPlayerDataRows(int rows) = 0;  // rows including the heading row
    virtual void SetPlayerDataText(int row, int col, const QString& text) = 0;
    virtual void SetPlayerDataColor(int row, int col, const QColor& color) = 0;

    // Team totals under MainGrid, totlablevalue(0..7).
    virtual void SetTeamTotal(int index, const QString& text) = 0;

    // The game commands (toolbar GameStats, GameLineUp, GameNotes and
    // Print > GamePrintStatSheet; menus DataSetupGame, mGameNotes,
    // FilePreviewSheet, FilePrintSheet, GameReschedule, GameDelGame; pop-up
    // GameNotes) and the two send-results commands.
    virtual void EnableGameCommands(bool singleGame, bool sendResults) = 0;

    // Whole-window operations other windows run.
    virtual void SetTeamTabs() = 0;              // rebuild the tree
    virtual void LoadTeam(qint16 lcTeamNo) = 0;  // load CurrentTeamNo
    // No team chosen (the team shown was deleted and none is left to show):
    // the grids and totals empty, the current team, game and player 0.
    virtual void ShowNoTeam() {}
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

}  // namespace corvane
