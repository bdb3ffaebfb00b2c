#pragma once
// The player editor "Player Information": a player list at the top, the
// player's, the mother's and the father's data on three tabbed pages, "Close"
// and "Save"; "More >" opens the player's improvement items and the teams he
// can be copied to. A "Player" menu adds, deletes and imports players. The
// editor works on the team it was opened for.
#include <QDialog>
#include <array>

#include "foundation/openedfor.h"
#include "players/playerpageswidget.h"
#include "players/playerrecord.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabBar;
class QToolButton;

namespace corvane {

class PlayerInfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit PlayerInfoDialog(const OpenedFor& openedFor, QWidget* parent = nullptr);
    ~PlayerInfoDialog() override;

    // Opens the player editor modally on the team of the selection.
    static void Open(const OpenedFor& openedFor, QWidget* parent = nullptr);
    // The editor while it is open, else nullptr.
    static PlayerInfoDialog* existing();
    const OpenedFor& openedFor() const { return openedFor_; }

    // Refills the player list; a number above 0 selects that player (the
    // first when no entry has it), which loads him.
    void GenPlayerList(qint16 lcLoadPlyrNo);
    // Empties every player control.
    void ClearPlayerInfo();
    // Loads the player chosen in the list, his items and his copy targets.
    void FillPlayerInfo();
    // Refills the list of teams the player can be copied to.
    void FillTeamList(qint16 lcPlayerNo);

    // The player controls to and from a record.
    void setRecord(const PlayerRecord& r);
    PlayerRecord record() const;
    // The improvement list as it stands.
    QList<NoteItem> noteItems() const;

    bool isWide() const;
    // What the boxes show differs from the player as loaded or last saved,
    // or the improvement items wait for "Update".
    bool isChanged() const;
    // Close, Escape and the close box: asks first when something changed.
    void reject() override;

    // Commands, as the buttons and the menu run them.
    void OpenBtn_Click();
    void OKButton_Click();
    void CancelButton_Click();
    void PlayerAdd_Click();
    void PlayerDelete_Click();
    void PlayerImport_Click();
    void CopyBtn_Click();
    void AddBtn_Click();
    void RemoveBtn_Click();
    void UpBtn_Click();
    void DownBtn_Click();
    void UpdateBtn_Click();
    void PrintNotesBtn_Click();
    void PreviewBtn_Click();

    bool LoadingPlayer = false;
    bool PlayerAdded = false;
    // The number of the player shown; none when the boxes are cleared.
    std::optional<qint16> playerNo() const { return playerNo_; }

    QMenuBar* menuBar;
    QMenu* PlayerMnu;
    QAction *PlayerAdd, *PlayerDelete, *PlayerImport;
    QComboBox* CPlayer;
    QPushButton* OpenBtn;
    QTabBar* PlyrTab;
    // The player's, the mother's and the father's pages.
    PlayerPagesWidget* pages;
    QPushButton *CancelButton, *OKButton;

    QWidget* rightPart;
    QPushButton *AddBtn, *RemoveBtn;
    QListWidget* NoteList;
    QToolButton *UpBtn, *DownBtn;
    QPushButton *UpdateBtn, *PrintNotesBtn, *PreviewBtn;
    QListWidget* TeamList;
    QPushButton* CopyBtn;

private:
    QWidget* buildRightPart();
    void showPage(int page);
    void CPlayer_Click();
    // The coach chose entry `index` of the player list.
    void CPlayer_Change(int index);
    // Before what the coach changed would be dropped: asks whether to save
    // it. True when the editor may move on (nothing changed, saved, or
    // dropped); false when it stays (Cancel, or a save that was refused).
    bool leaveShownPlayer();
    // Boxes and Save only while a player is shown; the item, print and copy
    // commands only while he is a stored player chosen in the list.
    void setCommands();
    void sameAdd_Click(ParentControls& c, const QString& name);
    void NoteList_Click();
    void swapNotes(int a, int b);
    void printNotes(bool preview);
    qint16 selectedPlayerNo() const;
    // What the boxes show now is the player as stored.
    void markShown();
    // Writes the player shown, once PlayerRecordProblem has none (else the
    // coach is told); true when it was written. Throws on a database failure.
    bool storePlayer();
    PlayerRecord shown_;
    std::optional<qint16> playerNo_;
    int listIndex_ = -1;  // the list entry of the player shown

    OpenedFor openedFor_;
    bool movingNotes_ = false;
    int shift_ = 0;  // how far widening moved the window left
};

}  // namespace corvane
