#pragma once
// A small window that shows a mail going out: "Sending..." and a bar, with
// Cancel while it goes; and the window that shows the exchange with the
// mail server when "Debug Email" is on.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace corvane {

class SendProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit SendProgressWindow(const QString& what, QWidget* parent = nullptr);
    void setValue(int value);
    // The send has ended: a send that did not go says "Not sent" and the
    // Cancel button goes.
    void finish(bool sent);
    // True once the coach has pressed Cancel (or Escape).
    bool stopRequested() const { return stopRequested_; }

    QLabel* lblWhat;
    QProgressBar* MsgProgBar;
    QPushButton* btnCancel;

protected:
    void reject() override;  // Escape cancels the send; the window stays until it has ended

private:
    bool stopRequested_ = false;
};

// The text of a bar after a send that did not reach everyone.
QString NotSentText();

// What passed between the program and the mail server for one batch,
// without the password or the login, read-only, closed with Continue.
class MailExchangeWindow : public QDialog {
    Q_OBJECT
public:
    MailExchangeWindow(const QString& title, const QString& exchange, QWidget* parent = nullptr);
    // Shows the exchange and returns when the coach has closed the window.
    static void showModal(const QString& title, const QString& exchange, QWidget* parent);

    QLabel* lblTitle;
    QPlainTextEdit* txtExchange;
    QPushButton* btnContinue;
};

}  // namespace corvane
