/*
 * Shows the state of a send in two dialogs, neither of which sends anything itself. The progress
 * window starts busy, turns into a percentage once setValue is given a value above zero, and is
 * settled by finish. Cancelling only raises a flag that the sending code has to poll through
 * stopRequested, so the window stays open until its owner closes it. The exchange window is modal
 * and holds its caller until it is dismissed.
 */
#include "messages/sendprogresswindow.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "messages/smtpsender.h"

namespace corvane {

QString NotSentText() {
    return QStringLiteral("Not sent");
}

SendProgressWindow::SendProgressWindow(const QString& what, QWidget* parent) : QDialog(parent) {
    setObjectName("SendProgressWindow");
    setWindowTitle(QStringLiteral("Sending E-mail"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    lblWhat = new QLabel(what, this);
    lblWhat->setObjectName("lblWhat");
    lblWhat->setWordWrap(true);
    MsgProgBar = new QProgressBar(this);
    MsgProgBar->setObjectName("MsgProgBar");
    MsgProgBar->setRange(0, 0);  // busy until the server has answered
    MsgProgBar->setFormat(QStringLiteral("Sending... %p%"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName("btnCancel");
    // Keeps Enter from pressing Cancel as the dialog's automatic default button.
    btnCancel->setAutoDefault(false);
    // Goes through reject, so the button and Escape follow the same path.
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblWhat);
    auto* row = new QHBoxLayout;
    row->addWidget(MsgProgBar, 1);
    row->addWidget(btnCancel);
    v->addLayout(row);
    setMinimumWidth(320);
}

// A value of 0 leaves the bar busy. The cap matters because QProgressBar ignores a value beyond
// its range: six batches with a step of 17 end at 102, which is shown as 100.
void SendProgressWindow::setValue(int value) {
    if (value > 0) MsgProgBar->setRange(0, 100);
    MsgProgBar->setValue(std::min(value, 100));
    repaint();
}

// The range is set first because the bar may still be busy when a send fails before any batch is
// through. Hiding Cancel also makes reject do nothing from here on.
void SendProgressWindow::finish(bool sent) {
    MsgProgBar->setRange(0, 100);
    if (sent) {
        MsgProgBar->setValue(100);
    } else {
        MsgProgBar->setFormat(NotSentText());
        MsgProgBar->setValue(0);
    }
    if (stopRequested_) lblWhat->setText(SendCancelledReason());
    btnCancel->setVisible(false);
    repaint();
}

// QDialog::reject is deliberately not called, as it would hide the window while mail is still
// going out. A hidden button means the send has ended, and a second request changes nothing.
void SendProgressWindow::reject() {
    if (!btnCancel->isVisible() || stopRequested_) return;
    stopRequested_ = true;
    btnCancel->setEnabled(false);
    lblWhat->setText(QStringLiteral("Cancelling..."));
}

MailExchangeWindow::MailExchangeWindow(const QString& title, const QString& exchange,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName("MailExchangeWindow");
    setWindowTitle(QStringLiteral("Debug Email"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    lblTitle = new QLabel(title, this);
    lblTitle->setObjectName("lblTitle");
    txtExchange = new QPlainTextEdit(this);
    txtExchange->setObjectName("txtExchange");
    txtExchange->setReadOnly(true);
    // Each protocol line stays on one row, with scrolling for the long ones.
    txtExchange->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtExchange->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtExchange->setPlainText(exchange);
    btnContinue = new QPushButton(QStringLiteral("Continue"), this);
    btnContinue->setObjectName("btnContinue");
    btnContinue->setDefault(true);
    connect(btnContinue, &QPushButton::clicked, this, &QDialog::accept);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblTitle);
    v->addWidget(txtExchange, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btnContinue);
    v->addLayout(row);
    resize(640, 420);
}

// The window lives on the stack and exec runs its own event loop, so the caller continues only
// after the window has closed.
void MailExchangeWindow::showModal(const QString& title, const QString& exchange, QWidget* parent) {
    MailExchangeWindow w(title, exchange, parent);
    w.exec();
}

}  // namespace corvane
