#pragma once
// "Messages": the team's notes and messages, newest first, with the commands
// to write, open, delete and send or print them. Bound to the team it was
// opened for; one instance, shown modelessly.
#include <QDialog>

#include "foundation/openedfor.h"

class QProgressBar;
class QPushButton;
class QTableWidget;

namespace corvane {

class NoteListWindow : public QDialog {
    Q_OBJECT
public:
    explicit NoteListWindow(const OpenedFor& openedFor, QWidget* parent = nullptr);
    ~NoteListWindow() override;

    // The open instance, or nullptr.
    static NoteListWindow* existing();
    // Shows the list for that team: made on first use, otherwise brought
    // forward (and turned to the team when it showed another one).
    static NoteListWindow* Open(const OpenedFor& openedFor, QWidget* parent = nullptr);

    const OpenedFor& openedFor() const { return opened_; }
    bool sending() const { return sending_; }

    QTableWidget* NoteGrid;
    QPushButton* DelMsgBtn;
    QPushButton* OKButton;  // "New Message"
    QPushButton* SendBtn;
    QPushButton* CancelButton;  // "Close"
    QProgressBar* MsgProgBar;
    QPushButton* StopSendBtn;  // "Cancel", beside the bar while a send goes

    void FillNoteList();
    void NoteGrid_Click();
    void NoteGrid_DblClick();
    void OKButton_Click();
    void SendBtn_Click();
    void DelMsgBtn_Click();
    void CancelButton_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Form_Load();
    qint32 currentNoteId() const;
    QString currentCell(int column) const;
    void setBusy(bool busy);
    OpenedFor opened_;
    bool sending_ = false;
    bool stopRequested_ = false;
};

}  // namespace corvane
