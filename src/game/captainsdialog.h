#pragma once
// The captains window frmCaptain: the season captains of a team as a check
// list (stored by Close), or the captains of each game as a read-only grid.
// Modal; bound to the team it was opened for.
#include <QDialog>

#include "foundation/openedfor.h"

class QListWidget;
class QPushButton;
class QTableWidget;

namespace corvane {

class CaptainsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CaptainsDialog(const OpenedFor& team, QWidget* parent = nullptr);

    void CancelButton_Click();
    bool seasonMode() const { return season_; }

    QListWidget* PlayerCheck = nullptr;
    QTableWidget* PlayerList = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void Form_Load();
    OpenedFor for_;
    bool season_ = false;
    // The season list is written back only over a list that loaded whole.
    bool loaded_ = false;
};

}  // namespace corvane
