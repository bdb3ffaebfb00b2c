#pragma once
// "Opponent Information": the team's opponents, each under the number the
// coach gives it, one entry possibly the team itself ("Our Team"). Entries
// change in memory through "Add/Modify"; "OK" rewrites the team's opponents
// at once.
#include <QDialog>

#include "schedule/opponentlist.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane {

class OpponentDialog : public QDialog {
    Q_OBJECT
public:
    explicit OpponentDialog(qint16 teamNo, QWidget* parent = nullptr);

    QLabel* opponentsCaption;
    QListWidget* OpponentList;
    QCheckBox* chkUs;
    QLineEdit* txtOppNo;
    QLineEdit* txtOppName;
    QLineEdit* txtOppCoach;
    QLineEdit* txtOppPhone;
    QLineEdit* txtOppColor;
    QPushButton* AddMod;
    QPushButton* CloseBtn;
    QPushButton* OKButton;

    const QList<OpponentEntry>& entries() const { return entries_; }
    bool changed() const { return changed_; }

    void OpponentList_Click();
    void chkUs_Click();
    void AddMod_Click();
    void OKButton_Click();
    void CloseBtn_Click();

private:
    void Form_Load();
    void ResetOppList();
    void clearBoxes();
    qint16 teamNo_;
    QList<OpponentEntry> entries_;
    // Whether the list was read; one that could not be read is never saved
    // over the stored one.
    bool loaded_ = false;
    int chosen_ = -1;  // the Tag of AddMod: the entry chosen, -1 for none
    bool changed_ = false;
    bool loadingEntry_ = false;
};

// Opens the opponent list modally for the team.
void ShowOpponentList(qint16 teamNo, QWidget* parent);

}  // namespace corvane
