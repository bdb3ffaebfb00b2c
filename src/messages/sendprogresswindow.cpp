#include "messages/sendprogresswindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace corvane {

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
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblWhat);
    v->addWidget(MsgProgBar);
    setMinimumWidth(320);
}

void SendProgressWindow::setValue(int value) {
    if (value > 0) MsgProgBar->setRange(0, 100);
    MsgProgBar->setValue(std::min(value, 100));
    repaint();
}

}  // namespace corvane
