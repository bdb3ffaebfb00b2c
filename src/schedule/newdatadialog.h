#pragma once
// "New Data": one small modal dialog for three kinds of entry, chosen by its
// mode: a game of the schedule (opponent, date, time, field), a tournament
// (name, bracket size, start date) and one bracket game (date, time, field).
// An accepted dialog hands its answer back in answer(); the caller acts only
// when wasAccepted().
#include <QDialog>

#include "schedule/gamecommands.h"
#include "schedule/newdata.h"

class QSpacerItem;

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace corvane {

class NewDataDialog : public QDialog {
    Q_OBJECT
public:
    // Lists the team's opponents; the defaults are today, 12:00 PM, the
    // largest bracket size and no opponent chosen.
    explicit NewDataDialog(qint16 teamNo, QWidget* parent = nullptr);

    // NewDataMode: shows the mode's frame and hides the two others.
    void setMode(NewDataMode mode);
    NewDataMode mode() const { return mode_; }
    bool wasAccepted() const { return accepted_; }
    // What the coach entered, the fields of the mode accepted; empty until
    // an entry is accepted.
    const NewDataValues& answer() const { return answer_; }

    QGroupBox* TournyFrame;
    QLineEdit* TournyName;
    QComboBox* TournyTeams;
    QDateEdit* TournyStartDate;
    QGroupBox* GameFrame;
    QComboBox* OpList;
    QDateEdit* GameDate;
    QTimeEdit* Gametime;
    QLineEdit* GameField;
    QGroupBox* TournyGameFrame;
    QDateEdit* TGameDate;
    QTimeEdit* TGameTime;
    QLineEdit* txtField;
    QPushButton* AddBtn;

    // Chooses the opponent with that number in OpList (none for 0).
    void chooseOpponent(qint16 opponentNo);
    void AddBtn_Click();

protected:
    // The dialog is as wide as its title, whichever the caller gives it.
    void changeEvent(QEvent* e) override;

private:
    void Form_Load(qint16 teamNo);
    QSpacerItem* titleRoom_ = nullptr;
    NewDataMode mode_ = NewDataMode::None;
    bool accepted_ = false;
    NewDataValues answer_;
};

// The dialog in mode "Game" for the game commands: the caption and starting
// values of the request, shown modally; the game's details when accepted.
std::optional<GameEntry> AskGameEntry(const GameEntryRequest& request, QWidget* parent);

}  // namespace corvane
