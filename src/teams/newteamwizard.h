#pragma once
// The new-team wizard "New Team Wizard": the team record's six pages one at
// a time, each checked before the coach may go on, then saved as a new team.
#include <QDialog>
#include <QStringList>
#include <optional>

class QLabel;
class QMovie;
class QPlainTextEdit;
class QPushButton;

namespace corvane {

class TeamPagesWidget;

class NewTeamWizard : public QDialog {
    Q_OBJECT
public:
    explicit NewTeamWizard(QWidget* parent = nullptr);

    QLabel* banner;
    QMovie* bannerMovie;
    QLabel* lblTeamNo;  // hidden; the number of the team being created
    QLabel* WizLbl;
    QPlainTextEdit* WizText;
    TeamPagesWidget* pages;
    QPushButton *CloseBtn, *BackBtn, *NextBtn, *OKButton;

    qint16 WizPage = -1;
    QStringList WizPageTitle, WizPageText;

    void NextBtn_Click();
    void BackBtn_Click();
    void OKButton_Click();
    void CloseBtn_Click();

    // Escape answers like "Cancel".
    void reject() override;

protected:
    // The close box counts as "Cancel".
    void closeEvent(QCloseEvent* event) override;

private:
    bool CheckCritical();
    // Tells the coach the control that is missing.
    void tellMissing(const QString& control);
    void showWizPage();
    // Puts the focus into the box a check names (its coach panel shown).
    void focusField(const QString& control);
    void txtAge_Click(const QString& ageDivision);
    bool closing_ = false;
    bool cancelled_ = false;
    std::optional<qint16> mainTeamNo_;

public:
    // Whether the coach cancelled the wizard.
    bool cancelled() const { return cancelled_; }
    // Once the program runs: a saved team refills the team editor's list and
    // the main window, which shows team mainTeamNo, is refreshed, and Cancel
    // closes without a question. Without (a first run) the wizard leaves them
    // alone, and Cancel asks first, since the program then ends.
    void setMainTeam(std::optional<qint16> mainTeamNo) { mainTeamNo_ = mainTeamNo; }
};

// Shows the wizard modally for the next team number, as on a first run and
// (with the team the main window shows) from the editor's "Add". Returns
// true unless the wizard was cancelled.
bool RunNewTeamWizard(QWidget* parent = nullptr, std::optional<qint16> mainTeamNo = std::nullopt);

}  // namespace corvane
