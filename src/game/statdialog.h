#pragma once
// The game statistics dialog "Game Statistics": one player's counts of one
// game at a time, four for the field and four for a keeper.
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "foundation/openedfor.h"
#include "game/statentry.h"

namespace corvane {

class StatDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog of the game `on`; presetPlayerNo above 0 is shown at once
    // (the first player when he is not on the team).
    StatDialog(const OpenedFor& on, qint16 presetPlayerNo, QWidget* parent = nullptr);

    // Controls, named as the dialog names them.
    QComboBox* CPName;
    QLabel* lblQA;
    QLabel* lblQP;
    QFrame* PicField;
    QFrame* PicGoalie;
    std::array<QLineEdit*, StatBoxCount> boxes{};
    QLineEdit* txtBlocks;
    QLineEdit* txtSOG;
    QLineEdit* txtGoals;
    QLineEdit* txtAssists;
    QLineEdit* txtGSOG;
    QLineEdit* txtOverShot;
    QLineEdit* txtGoalsBlocked;
    QLineEdit* txtGoalsScored;
    QPushButton* CancelButton;
    QPushButton* OKButton;

    const OpenedFor& openedFor() const { return on_; }
    // The player shown, 0 for none.
    qint16 shownPlayer() const;

    void CPName_Click();
    void OKButton_Click();
    bool CheckValues();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load(qint16 presetPlayerNo);
    void EnterTfield(QLineEdit* ctlName);
    void ExitTfield(QLineEdit* ctlName);
    void UpdateGoalieSum();
    QString boxName(QLineEdit* box) const;

    OpenedFor on_;
    QString enteredText_;  // what the box being edited held when it took the focus
    bool isGoalie_ = false;
};

// Shows the dialog modally over parent for the game `on`, preset to
// presetPlayerNo (0: none).
void ShowStatDialog(QWidget* parent, const OpenedFor& on, qint16 presetPlayerNo);

}  // namespace corvane
