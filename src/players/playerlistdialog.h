#pragma once
// "Players List": the players of other teams that the editor's team can take
// over; "Add" copies the chosen one in and the list is made again.
#include <QDialog>

class QListWidget;
class QPushButton;

namespace corvane {

class PlayerListDialog : public QDialog {
    Q_OBJECT
public:
    // Lists the candidates for team teamNo.
    explicit PlayerListDialog(qint16 teamNo, QWidget* parent = nullptr);

    // Appends the import candidates to the list.
    void MakeList();
    void OKButton_Click();

    QListWidget* PlayerList;
    QPushButton* OKButton;
    QPushButton* CancelButton;

private:
    qint16 teamNo_;
};

}  // namespace corvane
