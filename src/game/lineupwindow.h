#pragma once
// The line-up window GameSetup: the player grid, the field of the period
// shown and the four thumbnails. It holds a LineupModel bound to the game it
// was opened for, shows it, and turns the coach's presses, moves and
// releases into calls on it. Modeless; one instance at a time.
#include <QMainWindow>
#include <QPointer>
#include <array>

#include "foundation/openedfor.h"
#include "game/lineupmodel.h"

class QAction;
class QLabel;
class QMenu;
class QMouseEvent;
class QPushButton;
class QTableWidget;

namespace corvane {

class LineupFieldWidget;
struct Command;

// After a save or on closing: the main window shows its chosen game again,
// with the shares and periods the window saved.
void ShowLineupSaved();

class LineupWindow : public QMainWindow {
    Q_OBJECT
public:
    // Grid columns
    enum { NameCol = 0, PtCol = 5, QpCol = 6, Cols = 7 };

    // Shows the line-up of `game`: brings the open window forward when there
    // is one, otherwise opens a new one (and saves at once). Returns nullptr
    // when the game cannot be lined up; the coach has been told why.
    static LineupWindow* Open(const OpenedFor& game, QWidget* parent = nullptr);
    // The open window, or nullptr.
    static LineupWindow* existing();

    ~LineupWindow() override;

    const LineupModel& model() const { return model_; }
    LineupModel& model() { return model_; }

    // The menu commands, as the menus run them.
    void GameSave_Click();
    void GameDelete_Click();
    void Qtr1Pic_Click(int index);
    // Copies period `index` into the period shown; asks first when that
    // would take players off the period shown.
    void CopyFromQ_Click(int index);
    // "1st Period" to "4th Period".
    static QString periodName(int period);
    void markAvailable();
    void markNotAvailable();
    void toggleCaptain();
    void showPlayTimeHistory();
    void GameCaptainHistory_Click();
    // Opens the pop-up of the player grid for its current cell (not waiting).
    void PopupPlayerMenu(const QPoint& globalPos);

    // Grid rows of the model's players: row r of the window is grid row r + 1.
    int gridRowOf(qint16 playerNo) const { return model_.rowOf(playerNo) - 1; }
    int totalsRow() const;
    // Where a drop at twips (x, y) on the field lands in window coordinates.
    QPoint fieldPoint(double x, double y) const;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    explicit LineupWindow(QWidget* parent);
    bool loadGame(const OpenedFor& game, QString* title, QString* refusal);
    void buildUi();
    void buildMenus();
    // Runs the main window's command on this window's game, when its opener
    // is registered.
    void runOpener(const Command& command);
    // The player the coach takes here (pressed in the grid, on the field, or
    // the last one a period copy placed) becomes the main window's current
    // player, through the opener of Effect::LineupPlayerTaken.
    void handOnPlayer(qint16 playerNo);
    void fillGrid();
    void refreshRow(qint16 playerNo);
    void refreshTotals();
    void refreshDrawings();
    void markEdited();
    void selectRow(int row);
    qint16 currentRowPlayer() const;
    QList<int> selectedPeriodColumns() const;
    // Field hit tests in twips: the icon (place) or name label under a point.
    int iconAt(const QPointF& twips) const;
    bool onIconOrLabel(const QPointF& twips, int ignorePlace) const;
    QString tipAt(const QPointF& twips) const;
    QString thumbTipAt(int period, const QPointF& twips) const;
    // Drags
    bool gridPress(QMouseEvent* e);
    // Says why a player not available in the period shown was not placed.
    void TellNotAvailable(qint16 playerNo);
    // Says that a period must be shown before players are placed.
    void TellChoosePeriod();
    bool fieldPress(QMouseEvent* e);
    QPointF fieldLocal(QObject* watched, QMouseEvent* e) const;
    void dragMove(const QPointF& local);
    void dragRelease(const QPointF& local, const QPointF& globalPos);
    void endDrag();

    LineupModel model_;

public:
    // Controls, named as the program names them.
    LineupFieldWidget* MainField = nullptr;
    std::array<LineupFieldWidget*, lineup::Periods + 1> Qtr1Pic{};
    std::array<QLabel*, lineup::Periods + 1> lblQtr{};
    QLabel* CurrentQtr = nullptr;
    QTableWidget* PlayerGrid = nullptr;
    QLabel* PlayerGridNote = nullptr;
    QPushButton* SaveBtn = nullptr;
    QMenu* GameMnu = nullptr;
    QMenu* CopyMnu = nullptr;
    QMenu* playerMenu = nullptr;
    QAction* GameSave = nullptr;
    QAction* GameDelete = nullptr;
    QAction* GamePrintLineup = nullptr;
    QAction* GamePrintStatSheet = nullptr;
    QAction* GamePreviewLineup = nullptr;
    QAction* GamePreviewStatSheet = nullptr;
    QAction* GameGameNotes = nullptr;
    QAction* GameCaptainHistory = nullptr;
    QAction* GameExit = nullptr;
    std::array<QAction*, lineup::Periods + 1> CopyFromQ{};
    QAction* captainAction = nullptr;
    QAction* availableAction = nullptr;
    QAction* notAvailableAction = nullptr;
    QAction* historyAction = nullptr;

private:
    enum class Drag { None, FromGrid, Icon };
    Drag drag_ = Drag::None;
    qint16 dragPlayer_ = 0;
    int dragPlace_ = 0;
    // A player pressed in the grid who is not available in the period shown:
    // let go over the field, the coach is told why he was not placed.
    qint16 refusedPlayer_ = 0;
    // A player pressed in the grid while no period is shown: let go over
    // the field, the coach is told to choose a period.
    bool pressedWithoutPeriod_ = false;
    bool closing_ = false;
};

}  // namespace corvane
