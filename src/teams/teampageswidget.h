#pragma once
// The six pages of a team record ("General", "Season", "Tracking", "Coaches",
// "Practice", "Reporting"), shared by the tabbed team editor and the new-team
// wizard: the same controls under the same names, one page shown at a time.
// It moves the record in and out of its controls and handles the keyboard
// movement between the fields (whole text selected on entry, Enter moving on,
// Enter or Tab at the end of a page crossing to the next page).
#include <QHash>
#include <QStackedWidget>
#include <array>
#include <functional>

#include "teams/teamrecord.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;
class QTimeEdit;

namespace corvane {

class TeamPagesWidget : public QStackedWidget {
    Q_OBJECT
public:
    enum Page { General, Season, Tracking, Coaches, Practice, Reporting, PageCount };

    explicit TeamPagesWidget(TeamForm form, QWidget* parent = nullptr);

    TeamForm form() const { return form_; }

    // The controls. Arrays are indexed as the fields: coaches 1 to 3 (index 0
    // unused), days 0 (Monday) to 4, points 0 (win) to 2 (loss).
    std::array<QWidget*, PageCount> TeamConfigView{};
    QLineEdit *TxtLeague, *txtTeamName, *txtClubName, *txtwebsite, *txtHomePage;
    QCheckBox* chkTourney;
    QCheckBox* chkMoney = nullptr;  // the editor only
    QLineEdit* txtTeamAmount = nullptr;
    QLabel* lblTeamAmount = nullptr;
    QLineEdit* txtSeason;
    QDateEdit* dpStartDate;
    QComboBox* txtAge;
    QGroupBox* frmSex;
    std::array<QRadioButton*, 3> optSex{};  // Boys, Girls, Co-Ed
    QDateEdit* txtCutOff;
    QComboBox *txtPeriods, *txtMinutes, *txtNoPlayers, *txtMinQtrReq;
    QGroupBox* cptTrack;
    std::array<QRadioButton*, 2> CptOpt{};
    QGroupBox* frmTimeTrack;
    std::array<QRadioButton*, 2> optTimeTrack{};
    QLineEdit *txtJerseyColor, *txtShortsColor, *txtAlternate;
    QTabBar* CoachTab;
    QStackedWidget* coachStack;
    std::array<QWidget*, 4> CoachView{};
    std::array<QLineEdit*, 4> txtCoach{}, txtCoachPhone{}, txtCoachAdd{}, txtCoachZip{},
        txtCoachMobile{}, txtEmail{};
    std::array<QCheckBox*, PracticeDays> chk{};
    std::array<QTimeEdit*, PracticeDays> txtPracS{}, txtPracE{};
    QLineEdit* txtReportEmail;
    std::array<QLineEdit*, 3> txtPts{};

    // The controls to and from a record. The team number lives outside the
    // pages; record() leaves it empty.
    void setRecord(const TeamRecord& r);
    TeamRecord record() const;

    // The fields in their focus order, page by page: the wizard's here, the
    // editor's as its pages show them (shownOrder).
    QList<QWidget*> focusOrder() const;
    // The field a check names ("txtSeason", "txtCoachPhone1", "txtPts0";
    // "frmSex" gives its first option), or nullptr.
    QWidget* field(const QString& control) const;

    void showPage(int page);
    void showCoach(int coach);

    // Called when Enter or Tab at the end of a page asks for the next page
    // with its first field; the owner shows the page (as its own rules say)
    // and focuses the field.
    std::function<void(int page, QWidget* field)> crossPage;

signals:
    // An age division was chosen from the age list (not typed).
    void ageChosen(const QString& ageDivision);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> shownOrder() const;
    enum class Key { None, MovesOnPress, MovesOnDown, Crossing };
    struct FieldRole {
        QString name;  // handler prefix, e.g. "txtCoach"
        int index = -1;
        bool selectAll = false;
        Key key = Key::None;
    };
    void buildGeneral();
    void buildSeason();
    void buildTracking();
    void buildCoaches();
    void buildPractice();
    void buildReporting();
    void watch(QWidget* field, const QString& name, int index, bool selectAll, Key key);
    void moveOn(QWidget* from);
    bool cross(const FieldRole& role);
    void updateDay(int day);

    TeamForm form_;
    bool ageTyped_ = false;
    // The frames' choices as the record keeps them: the sex code ("B", "G",
    // "C" or empty; a code the frame cannot show is kept as it came) and the
    // captain and time-tracking options (0, 1 or none).
    QString sex_;
    std::optional<int> trackCaptain_, timeTrack_;
    QHash<QObject*, FieldRole> roles_;
};

// Sends one Tab keystroke to the field, queued, so that the focus moves to
// the next control in the window's focus order after the current key.
void QueueTabKey(QWidget* field);

}  // namespace corvane
