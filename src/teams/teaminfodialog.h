#pragma once
// The team editor "Team Information": a team list at the top, the record on
// six tabbed pages, "Save" and "Close", and a "Team" menu that adds a team
// through the new-team wizard, deletes one or copies one.
#include <QDialog>

#include "foundation/openedfor.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabBar;

namespace corvane {

class TeamPagesWidget;

class TeamInfoDialog : public QDialog {
    Q_OBJECT
public:
    // Opens on the team it is handed, the team the main window shows; Save
    // and Delete act on the team shown, never on whatever the main window
    // has chosen meanwhile.
    explicit TeamInfoDialog(const OpenedFor& opened, QWidget* parent = nullptr);
    ~TeamInfoDialog() override;

    // Opens the team editor modally on the team of the selection.
    static void Open(const OpenedFor& opened, QWidget* parent = nullptr);
    // The editor while it is open, else nullptr (the wizard refreshes its list).
    static TeamInfoDialog* existing();

    // Fills every control from team lcTeamNo's row, after clearing them all.
    void LoadTeamData(qint16 lcTeamNo);
    // Every control to its empty state.
    void ClearTeamData();
    // Refills the team list; a number above 0 selects that team (the first
    // in name order when it has no entry), which loads it.
    void GenTeamList(qint16 lcTeamNo);

    QMenuBar* menuBar;
    QMenu* TeamMnu;
    QAction *TeamAdd, *TeamDelete, *TeamCopy;
    QComboBox* CTeam;
    QLabel* lblTeamNo;
    QTabBar* TeamConfigTab;
    TeamPagesWidget* pages;
    QCheckBox* chkShowTeam;
    QPushButton* CloseBtn;
    QPushButton* OKButton;

    void OKButton_Click();
    void TeamAdd_Click();
    void TeamCopy_Click();
    void TeamDelete_Click();
    void CloseBtn_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CTeam_Click();
    // The team loaded into the pages, 0 when none.
    qint16 shownTeamNo_ = 0;
    // The team the main window shows: the one the editor was opened for,
    // until the editor deletes it and the window moves on.
    qint16 mainTeamNo_ = 0;
    bool CheckCritical();
    void txtTeamAmount_LostFocus();
};

// After teams changed: rebuilds the main window's tree and shows team
// mainTeamNo there again (the one it shows). True when the tree holds that
// team; false, and nothing done, when no main window is loaded.
bool RefreshMainWindowTeams(qint16 mainTeamNo);

}  // namespace corvane
