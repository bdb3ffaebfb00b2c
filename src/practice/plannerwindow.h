#pragma once
// The practice planner frmPractice ("Training Session Planning"): one
// practice session of one team, its header and its agenda grid, with the
// drill lists at its left. The window is bound to the team and the session
// (or the new day) it was opened for: it keeps a PracticeSession of that team
// and hands every edit to it, so a team chosen elsewhere in the meantime
// changes nothing here. Modeless; one instance at a time.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>

#include "foundation/openedfor.h"
#include "practice/agendagridwidget.h"
#include "practice/agendameasure.h"
#include "practice/practicelink.h"
#include "practice/practicesession.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace corvane {

class PlannerWindow : public QMainWindow {
    Q_OBJECT
public:
    // Shows the planner for the calendar's request. An open planner showing
    // that session (or that new day) is only brought forward; one showing
    // another asks to save its changes first, then loads the new one. Returns
    // the window, or nullptr when the session could not be opened.
    static PlannerWindow* Open(const PracticeRequest& request, QWidget* parent = nullptr);
    // The open planner, or nullptr.
    static PlannerWindow* existing();

    ~PlannerWindow() override;

    const PracticeSession& session() const { return session_; }
    const OpenedFor& openedFor() const { return for_; }
    bool isDirty() const { return dirty_; }

    // Commands and handlers, as the controls and menus run them.
    void UpdateBtn_Click();
    void SessionUpdate_Click();
    void SessionDelete_Click();
    void SessionRecurrence_Click();
    void SessionPreview_Click();
    void SessionPrint_Click();
    void SessionSplit_Click();
    void SessionUnsplit_Click();
    void DrillBtn_Click();
    void CloseBtn_Click();
    void chkTeamMeeting_Click();
    void StartTime_Click();
    void EndTime_Click();
    void TimeSegment_Click();
    void FillDrillList();
    void FillCoachList();
    void PlaceDrill(int lcRow, int lcCol, qint32 lcPID);

    // Controls, named as the program names them.
    QLabel* dateLabel = nullptr;
    QLabel* lblPracticeDate = nullptr;
    QLabel* startTimeLabel = nullptr;
    QComboBox* StartTime = nullptr;
    QLabel* endTimeLabel = nullptr;
    QComboBox* EndTime = nullptr;
    QLabel* timeSegmentLabel = nullptr;
    QComboBox* TimeSegment = nullptr;
    QCheckBox* chkTeamMeeting = nullptr;
    // The agenda grid, with its cursor and editors.
    AgendaGridWidget* PracticeList = nullptr;
    QLabel* techniquesLabel = nullptr;
    QListWidget* techniquesList = nullptr;
    QLabel* tacticsLabel = nullptr;
    QListWidget* tacticsList = nullptr;
    QPushButton* UpdateBtn = nullptr;
    QPushButton* DrillBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QMenu* SessionMnu = nullptr;
    QAction* SessionRecurrence = nullptr;
    QAction* SessionDelete = nullptr;
    QAction* SessionPreview = nullptr;
    QAction* SessionPrint = nullptr;
    QAction* SessionUpdate = nullptr;
    QMenu* Timemnu = nullptr;
    QAction* SessionSplit = nullptr;
    QAction* SessionUnsplit = nullptr;

    bool IsLoading = false;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Closing with changes asks to save them first: Yes saves (a save that
    // fails keeps the window open), No drops them, Cancel keeps the window.
    void closeEvent(QCloseEvent* e) override;

private:
    explicit PlannerWindow(QWidget* parent);
    void buildUi();
    void buildMenus();
    // Binds the window to the request's team and session and shows it;
    // false when the session is not there (the coach has been told).
    bool loadRequest(const PracticeRequest& request);
    bool shows(const PracticeRequest& request) const;
    // "the training session of" and the shown date, for the save question.
    QString sessionName() const;
    // The open planner asked for a request again.
    void reopen(const PracticeRequest& request);
    void showHeader();
    void DrillList_Click(QListWidget* list);
    void timesPicked(const QString& procName);
    // The header as the boxes show it; throws CvError for a time or segment
    // that is none.
    PracticeSession headerFromBoxes() const;
    void markEdited();
    void redrawCalendar();

    OpenedFor for_;
    PracticeSession session_;
    std::function<void()> redraw_;
    AgendaFont font_;
    bool dirty_ = false;
    // The coach switched between training and team meeting and agreed to
    // lose the agenda: a save then asks nothing more about the stored rows.
    bool layoutAgreed_ = false;
    bool forwardingKey_ = false;  // a Tactics key on its way to the list
};

}  // namespace corvane
