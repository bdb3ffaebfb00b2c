#pragma once
// "Opponent List": the small modal picker with which "Enter Teams" fills the
// first-round slots of a bracket one by one. It lists the team's opponents,
// the team itself marked "*"; "OK" (or a double click) hands the chosen one
// to the bracket window and hides the picker, which keeps its list and its
// choice for the next slot; "Cancel" (or the close box) stops the entry.
#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;

namespace corvane {

class BracketPickerDialog : public QDialog {
    Q_OBJECT
public:
    // Lists teamNo's opponents by number.
    explicit BracketPickerDialog(qint16 teamNo, QWidget* parent = nullptr);

    // The slot to fill (the picker's tag), set before each showing.
    void setSlot(int slot) { slot_ = slot; }
    int slot() const { return slot_; }
    // True after "Cancel" or the close box: the entry stops.
    bool cancelled() const { return cancelled_; }

    // Told the chosen slot, the caption it gets (the name, "*" before the
    // own team's) and the opponent's number.
    std::function<void(int slot, const QString& caption, qint16 opponentNo)> onChosen;

    QListWidget* OppList;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    void OKButton_Click();
    void CancelButton_Click();
    void reject() override;

private:
    void Form_Load(qint16 teamNo);
    int slot_ = 0;
    bool cancelled_ = false;
};

}  // namespace corvane
