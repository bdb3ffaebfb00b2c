#pragma once
// The three pages of the player editor ("Player", "Mother", "Father"): the
// player's and each parent's controls, one page shown at a time. It moves a
// player record in and out of its controls and keeps the focus rules of its
// fields (the last name carried to the parents, the age shown for the birth
// date).
#include <QStackedWidget>
#include <array>

#include "players/playerrecord.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace corvane {

// The controls of one parent's page.
struct ParentControls {
    QLineEdit *LastName, *FirstName;
    QCheckBox* SameAdd;
    QLineEdit *Address, *City, *State, *Zip, *Phone, *AltPhone, *Email;
    // The five boxes the "same address" box fills and locks.
    std::array<QLineEdit*, 5> addressBoxes() const { return {Address, City, State, Zip, Phone}; }
};

class PlayerPagesWidget : public QStackedWidget {
    Q_OBJECT
public:
    explicit PlayerPagesWidget(QWidget* parent = nullptr);

    // The controls to and from a record. The player's number lives outside
    // the pages; record() leaves it empty.
    void setRecord(const PlayerRecord& r);
    PlayerRecord record() const;
    // One parent's controls to and from his data.
    void setParentData(ParentControls& c, const ParentData& p);
    ParentData parentData(const ParentControls& c) const;
    // Shows the age for the birth date.
    void showAge();

    std::array<QWidget*, 3> PlyrDataScreen{};
    QLineEdit *txtJerseyNo, *txtPlayerNickName, *txtPlayerLastName, *txtPlayerFirstName;
    QLineEdit *txtAddress, *txtCity, *txtState, *txtZip;
    QDateEdit* ctlBirthDate;
    QLabel* lblAge;
    QLineEdit *txtPhone, *txtAltPhone, *txtEmail;
    QGroupBox* Position;
    std::array<QCheckBox*, PositionCount> ChkPos{};
    ParentControls mom{}, dad{};

    // The last name as it was when its box got the focus.
    QString OldLastName;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPlayerPage();
    QWidget* buildParentPage(ParentControls& c, const QString& prefix);
};

}  // namespace corvane
