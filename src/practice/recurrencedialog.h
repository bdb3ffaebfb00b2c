#pragma once
// dlgRecur ("Recurrence Criteria"): a number of weeks and the weekdays on
// which the planner's session is repeated in each of those weeks. OK makes
// the copies, closes the dialog and says how many sessions were made; weeks
// that are no number, or no day ticked, are told and keep it open. Cancel
// closes it.
#include <QDialog>
#include <array>
#include <functional>

#include "practice/practicerecurrence.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

class RecurrenceDialog : public QDialog {
    Q_OBJECT
public:
    // repeat gets the weeks typed (1 or more) and the ticked days, Sunday
    // first; it makes the copies and answers what it made.
    using Repeat = std::function<RecurrenceResult(int weeks, const std::array<bool, 7>& days)>;
    RecurrenceDialog(Repeat repeat, QWidget* parent = nullptr);

    void OKButton_Click();
    void CancelButton_Click();

    QLabel* recurEveryCaption = nullptr;
    QLineEdit* txtWeeks = nullptr;
    QLabel* weeksOnCaption = nullptr;
    std::array<QCheckBox*, 7> chkDay{};
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    Repeat repeat_;
};

}  // namespace corvane
