#pragma once
// "Team Roster": the team's players in a read-only grid with name and jersey
// number, phone, parents and e-mail address.
#include <QDialog>

class QPushButton;
class QTableWidget;

namespace corvane {

class RosterDialog : public QDialog {
    Q_OBJECT
public:
    explicit RosterDialog(qint16 teamNo, QWidget* parent = nullptr);

    QTableWidget* RosterGrid;
    QPushButton* CancelButton;
};

// Shows the roster of the team modally.
void ShowRoster(QWidget* parent, qint16 teamNo);

}  // namespace corvane
