#pragma once
// The "Check For Updates" window: a text, the Check and Cancel buttons and
// the four-line progress list of the update check.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace corvane {

class UpdateCheck;

class UpdateCheckDialog : public QDialog {
    Q_OBJECT
public:
    explicit UpdateCheckDialog(QWidget* parent = nullptr);
    ~UpdateCheckDialog() override;
    static void ShowModal(QWidget* parent);

    UpdateCheck& Model() { return *check_; }

    QLabel* introLabel;
    QPushButton* OKButton;
    QPushButton* CancelBtn;
    QListWidget* CheckList;
    QLabel* lblCancel;
    QLabel* lblOutcome;  // how a check that could not finish ended
    QTimer* CheckAborttmr;

private:
    void OKButton_Click();
    void CancelBtn_Click();
    void CheckAborttmr_Timer();
    void showCheckList();
    void showBusy(bool busy);

    UpdateCheck* check_;
};

}  // namespace corvane
