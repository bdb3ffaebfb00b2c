#pragma once
// "Tournament Information": the bracket window of one tournament. It draws
// the bracket on a canvas larger than the window, scrolled inside the
// viewport Picture1, and turns the coach's clicks into edits of its bracket:
// teams typed or picked into the first round, winners moved on, slots and
// the whole bracket cleared, each game's date, time and field set. Nothing
// is written before "Save", except a changed time of the own team's game.
// Modeless, one at a time, bound to the team, tournament and rounds it was
// opened for: a click elsewhere in the main window's tree does not move it.
#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <QTime>
#include <optional>

#include "foundation/openedfor.h"
#include "schedule/tournament/bracket.h"
#include "schedule/tournament/bracketlayout.h"

class QAction;
class QMenu;
class QPushButton;
class QScrollArea;
class QScrollBar;

namespace corvane {

class BracketCanvasWidget;
class BracketPickerDialog;

// The bracket window's save (SaveTourney), with what it saved shown in the
// main window inside the save's trace: the round nodes its tree holds named,
// each as soon as its text is worked out, then the tournament's block scored
// and painted with the main window's painter; scored without painting when no
// main window is loaded, not at all when its tree does not show the
// tournament.
bool SaveTourneyToMainView(Bracket& b, const OpenedFor& on);

class BracketWindow : public QMainWindow {
    Q_OBJECT
public:
    // Opens the bracket of `on`'s tournament: a window open on it is brought
    // forward as it stands; one open on another tournament asks to save
    // its changes and then shows this one (it stays on its own when that
    // save fails). Without a tournament the coach is told to choose one and
    // nothing opens (nullptr).
    static BracketWindow* Open(const OpenedFor& on, QWidget* parent = nullptr);
    // The open window, or nullptr.
    static BracketWindow* existing();

    ~BracketWindow() override;

    // What the window works on, whatever the main window shows meanwhile.
    const OpenedFor& openedFor() const { return on_; }
    const Bracket& bracket() const { return bracket_; }
    const BracketLayout& bracketLayout() const { return layout_; }
    bool isEdited() const;
    // The slot the pop-up menu was last opened on.
    int SelectedSlot = 0;

    // The commands, as the menus, the button and the mouse run them.
    void TournEnterTeams_Click();
    void TournClearBracket_Click();
    void popClearBracket_Click();
    void PopWinner_Click();
    void popClear_Click();
    void TournSave_Click();
    // The save; true when the bracket was written.
    bool SaveBtn_Click();
    // A right press on slot `index`: the name of an empty first-round slot
    // is asked; any other slot opens the pop-up menu at `global` (without
    // waiting).
    void Tlbl_MouseDown(int index, const QPoint& global);
    void Glbl_DblClick(int index);
    // The pointer at `pointer` twips within game label `index`.
    void Glbl_MouseMove(int index, const QPoint& pointer);
    // The opponent picker while "Enter Teams" runs (or keeps it), else nullptr.
    BracketPickerDialog* picker() const;

    // Where a point of the canvas given in twips lies in the canvas widget.
    QPointF canvasPoint(const QPointF& twips) const;

    // Controls, named as the program names them.
    QPushButton* SaveBtn = nullptr;
    QScrollArea* Picture1 = nullptr;
    BracketCanvasWidget* TournyScreen = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QMenu* TournMnu = nullptr;
    QAction* TournEnterTeams = nullptr;
    QAction* TournClearBracket = nullptr;
    QAction* TournSave = nullptr;
    QAction* TournExit = nullptr;
    QMenu* TourneyMnu = nullptr;
    QAction* PopWinner = nullptr;
    QAction* popClear = nullptr;
    QAction* popClearBracket = nullptr;

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    explicit BracketWindow(QWidget* parent);
    void buildUi();
    void buildMenus();
    // BuildTourney and FillTourney for `on`: the window shows that bracket,
    // not edited.
    void load(const OpenedFor& on);
    // The closing question; false when the window must stay (the coach's
    // changes could not be saved).
    bool saveBeforeLeaving();
    void markEdited();
    void redraw();
    void updateSizeLimits();
    void scrollIntoView(int slot);
    void pickerChose(int slot, const QString& caption, qint16 opponentNo);
    // The date, time and field of a game asked in the entry dialog, starting
    // from these; a field holding ";" is refused and asked again. Nothing
    // when the dialog is closed without OK.
    struct GameTime {
        QDate Date;
        QTime Time;
        QString TimeText;
        QString Field;
    };
    std::optional<GameTime> askGameTime(const QDate& date, const QTime& time, QString field);

    OpenedFor on_;
    Bracket bracket_;
    BracketLayout layout_;
    QPointer<BracketPickerDialog> picker_;
    QPointF pressAt_;  // the last right press on the canvas, in twips
};

}  // namespace corvane
