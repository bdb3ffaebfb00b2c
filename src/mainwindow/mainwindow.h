#pragma once
// MainWindow: the program's main window and hub. The tree of teams on the
// left, the player grid and the chosen player's game rows on the right, the
// team totals under them, the logo under the tree, toolbar, menus and status
// bar. One instance; it installs itself as the program's MainView.
#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

#include "foundation/mainview.h"
#include "foundation/openedfor.h"
#include "game/gametable.h"
#include "mainwindow/formlayout.h"

class QAction;
class QLabel;
class QMenu;
class QMovie;
class QTableWidget;
class QToolBar;

namespace corvane {

class CommandSet;
class KeyedTreeWidget;
class SplitterBar;

class MainWindow : public QMainWindow, public MainView {
    Q_OBJECT
public:
    // The one instance, created (and loaded) on first use; destroyed on close.
    static MainWindow* instance();
    static bool exists();
    ~MainWindow() override;

    // MainView
    void ShowRecord(const BlockRecord& record) override;
    std::optional<TreeNode> Node(const QString& key = QString()) const override;
    void SetNodeText(const QString& key, const QString& text) override;
    void showChosenGame(const OpenedFor& changed) override;
    bool SetTeamTabs(const QString& selectKey = QString()) override;
    void LoadTeam(qint16 lcTeamNo) override;
    void ShowTeamLogo(const QString& path) override;
    void AddBranch(const OpenedFor& team, qint16 goneGame = 0,
                   const QString& chosen = QString()) override;
    void ChooseSelectedNode() override;

    // What the coach has chosen now (team, game, player, opponent,
    // tournament), with the shown team's settings: what a command chosen now
    // works on, and what it hands on as its OpenedFor.
    OpenedFor selection() const;
    // Makes the team the chosen one without loading it: the start-up's team
    // used last, also when the tree no longer shows it.
    void ChooseTeam(qint16 teamNo);

    // Status bar MainStatus, panels 1 to 5.
    void UpdateStatusBar(int lcPanelNo, const QString& lcPanelText);
    // The game commands (toolbar GameStats, GameLineUp, GameNotes and
    // Print > GamePrintStatSheet; menus DataSetupGame, mGameNotes,
    // FilePreviewSheet, FilePrintSheet, GameReschedule, GameDelGame; pop-up
    // GameNotes) and the two send-results commands.
    void EnableGameCommands(bool singleGame, bool sendResults);
    // Tree of teams, nodes found by key. Asking for a key that the tree does
    // not hold raises CvError.
    bool NodeExists(const QString& key) const;
    QString NodeText(const QString& key) const;
    // Empty text when no node is selected.
    QString SelectedNodeKey() const;
    // Makes the node the selected one without raising a click.
    void SelectNode(const QString& key);
    // No team chosen: what LoadTeam(0) shows.
    void ShowNoTeam();

    // Status bar, built once by the start-up sequence.
    void ConfigureMainStatus();
    QString StatusPanelText(int panelNo) const;
    int StatusPanelCount() const;
    void EnablePlayerMenus();
    void DisablePlayerMenus();
    void SetFormSize(qint16 NumOfRows);

    // Read access for printouts and tests.
    KeyedTreeWidget* TeamTree() const { return TeamTree_; }
    QTableWidget* MainGrid() const { return MainGrid_; }
    QTableWidget* PlayerDataGrid() const { return PlayerDataGrid_; }
    const MainFormLayout& Layout() const { return layout_; }
    // The player rows the window was last laid out for.
    qint16 RowsLaidOut() const { return rowsLaidOut_; }
    // Player grid MainGrid: row 0 the headings, rows 1.. one player each.
    int MainGridRows() const;
    int MainGridRowData(int row) const;  // the row's PlayerNo
    QString MainGridText(int row, int col) const;
    QColor MainGridCellColor(int row, int col) const;
    QString PlayerDataText(int row, int col) const;
    QString PlayerLabel() const;
    QString TeamTotal(int index) const;
    // The menus, pop-up menus and toolbar with their commands.
    CommandSet* Commands() const { return commands_; }
    QAction* ToolbarButton(const QString& key) const;
    QAction* PrintEntry(const QString& key) const;
    QMenu* PopupMenu(const QString& name) const;
    // Paints a game table: each player row's texts, found by its PlayerNo,
    // then the team totals when the table has them. A cell is written only
    // when its text changes, so a repeated click redraws nothing.
    void showGameTable(const GameTable& table);
    // Paints a player's history under the label: the heading row and one
    // line each (one empty line when there is none).
    void showPlayerHistory(const QString& label, const QList<HistoryLine>& lines);

    // The grid's row height in twips (every row, the heading row included).
    int GridRowHeight() const;

    // Twips and pixels on this screen.
    int Px(int twips) const;
    int Tw(int pixels) const;

    // Event handlers, public so that tests can drive them with arguments.
    void TeamTree_NodeClick(const QString& key);
    // A node reached with the keyboard is chosen as a click chooses it; a
    // detail chooses its game or round and keeps the highlight, so that the
    // arrows move on past it.
    void TeamTree_NodeReached(const QString& key);
    void TeamTree_MouseDown(int button, int shift, int x, int y);
    void TeamTree_BeforeLabelEdit(const QString& key);
    void TeamTree_AfterLabelEdit(const QString& key, const QString& newText);
    void MainGrid_Click();
    void MainGrid_DblClick();
    void MainGrid_MouseDown(int button, int shift, int x, int y);
    void HorizontalSep_MouseMove(int button, int shift, int x, int y);
    void VerticalSep_MouseMove(int button, int shift, int x, int y);
    // The close routine: every other window goes first, then this one. A
    // window that stays open (it keeps the coach's work) sets Cancel and
    // stops it there.
    void Form_QueryUnload(int& Cancel, int UnloadMode);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindow();
    void Form_Load();
    // Closes every other window; false when one of them stays open.
    bool CloseOtherWindows();
    void BuildControls();
    void ApplyLayout();
    // Lays the window out for numOfRows players: at that size until it is
    // first shown, then stretched to the size it has.
    void SizeForRows(qint16 numOfRows);
    // Stretches the layout to the window's present size.
    void FitToWindow();
    // Widens the tree (and so the window) where a visible caption needs more
    // than the tree has; answers whether it did.
    bool WidenTreeToCaptions();
    // Notes which of the team's nodes are open and which is selected, before
    // its nodes are cleared and built again (RestoreTeamNodes).
    void NoteTeamNodes(qint16 teamNo);
    // Brings back, after a team's nodes were cleared and built again, the
    // nodes that were open and the node that was selected (the team node
    // when that one is gone).
    void RestoreTeamNodes();
    // Every column at least as wide as its heading needs, in twips.
    void FitColumnsToHeadings();
    QRect PixelRect(const TwipRect& r) const;
    WindowChrome Chrome() const;
    void ResetGrid(QTableWidget* grid);
    int CurrentGridRow() const;  // 0 the heading row, 1.. the data rows
    // The PlayerNo of each player row, in grid order.
    QList<qint16> GridPlayers() const;
    // Shows the chosen game or block (corvane::SelectGame) with the grid's
    // players and paints what it answers.
    void SelectGame();
    // The text of the node chosen in the tree (Node()); none when nothing is.
    std::optional<QString> ChosenNodeText() const;
    void showGame(const GameShown& shown);
    // Shows the chosen player's history (PlayerHistory) under his name.
    void FillPlayerData();
    void ShowPopup(QMenu* menu);
    void NodeClickAs(const QString& key);
    // Selects the node, when the tree holds it, and runs its click.
    void Choose(const QString& key);
    QToolBar* MainTB() const;

    static QPointer<MainWindow> instance_;

    MainFormLayout layout_;
    CommandSet* commands_ = nullptr;
    KeyedTreeWidget* TeamTree_ = nullptr;
    SplitterBar* VerticalSep_ = nullptr;
    SplitterBar* HorizontalSep_ = nullptr;
    QTableWidget* MainGrid_ = nullptr;
    QTableWidget* PlayerDataGrid_ = nullptr;
    QLabel* lblPlayer_ = nullptr;
    std::array<QLabel*, 8> Totlbl_{};
    std::array<QLabel*, 8> totlablevalue_{};
    QLabel* Label1_ = nullptr;
    QLabel* MainGif_ = nullptr;
    QMovie* logoMovie_ = nullptr;
    QList<QLabel*> panels_;
    QString OldNodeText;
    // The coach's choice in the tree and the player grid; 0 is none. Its
    // team settings are team_'s.
    OpenedFor chosen_;
    qint16 loadedTeamNo_ = 0;
    // The unreadable stored values the coach was told of since the team was
    // loaded: each is said once per load, not at every click.
    QStringList unreadableSaid_;
    // Tells the coach of the lines not yet told since the team was loaded.
    void sayUnreadable(const QStringList& lines);
    // The player grid's and the game rows' column widths in twips.
    QList<int> mainColumnTwips_;
    QList<int> dataColumnTwips_;
    qint16 rowsLaidOut_ = 11;
    // What a rebuild of one team's nodes brings back (RestoreTeamNodes).
    struct TeamNodesShown {
        QString team;
        QStringList open;
        QString selected;
    } rebuilt_;
    // The settings of the team shown, as LoadTeam read them.
    TeamSettings team_;
    bool shownOnce_ = false;
    bool closing_ = false;
};

}  // namespace corvane
