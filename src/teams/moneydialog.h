#pragma once
// "Fee Management": what each player of the current team has paid towards
// the team fee, with the total paid, the fee, the difference and the fee per
// player. Only "Close" stores the amounts.
#include <QDialog>

#include "foundation/openedfor.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace corvane {

class MoneyDialog : public QDialog {
    Q_OBJECT
public:
    // On the team the window was opened for.
    explicit MoneyDialog(const OpenedFor& on, QWidget* parent = nullptr);

    // The captions of the totals.
    QLabel *totalCaption, *teamFeeCaption, *diffCaption, *playerFeeCaption;
    QLabel *lblTotal, *lblTeamFee, *lblDiff, *lblPlayerFee;
    QTableWidget* MoneyList;
    QLineEdit* txtEditBox;
    QPushButton* CancelButton;

    void MoneyList_Click();
    void CancelButton_Click();

    // Escape and the window's close box: amounts changed since the window
    // opened are not dropped without a word; the coach stores them, drops
    // them or stays.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void txtEditBox_Change();
    void txtEditBox_LostFocus();
    // Puts the edit box over the amount cell of the current row.
    void placeEditBox();
    QStringList amountTexts() const;
    qint16 teamNo_;
    QString editStartText_;    // the cell's text when the edit box opened on it
    QStringList loadedTexts_;  // the amounts as the window opened
    double teamFee_ = 0;       // the team's fee, as shown
};

// Opens the fee window modally for the team it is opened on, the team the
// main window shows. Once it has stored the amounts, the main window loads
// that team again.
void ShowFeeManagement(const OpenedFor& on, QWidget* parent = nullptr);

}  // namespace corvane
