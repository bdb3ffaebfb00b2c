#pragma once
// "Game Schedule": the team's regular games as numbered slots, slot k holding
// game k, with an edit area for a game's opponent, date, time and field.
// "Add/Modify" changes a slot in memory; "OK" writes the slots' games.
#include <QDialog>

#include "schedule/scheduleslots.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimeEdit;

namespace corvane {

class ScheduleDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScheduleDialog(qint16 teamNo, QWidget* parent = nullptr);

    QLabel* scheduleCaption;
    QTableWidget* ScheduleList;
    QComboBox* txtOppNo;
    QLineEdit* txtOppName;
    QLineEdit* txtOppCoach;
    QDateEdit* ctlGameDate;
    QTimeEdit* ctlGameTime;
    QLineEdit* txtFieldName;
    QPushButton* AddMod;
    QPushButton* CloseBtn;
    QPushButton* OKButton;

    const QList<ScheduleSlot>& scheduleSlots() const { return slotList_; }
    bool changed() const { return changed_; }
    int chosenSlot() const { return chosen_; }

    // Makes the row of game k current, as the month calendar does before it
    // shows the window; false when there is no such row.
    bool chooseGame(int gameNo);
    // Loads the slot of the current row into the edit area.
    void ScheduleList_Click();
    void AddMod_Click();
    void OKButton_Click();
    void CloseBtn_Click();

private:
    void Form_Load();
    void ResetSchedList();
    void resetEditArea();
    void txtOppNo_Change();
    qint16 teamNo_;
    QList<ScheduleSlot> slotList_;
    QList<OpponentEntry> opponents_;
    int chosen_ = 0;  // the Tag of AddMod: the chosen slot's number, 0 for none
    bool changed_ = false;
};

}  // namespace corvane
