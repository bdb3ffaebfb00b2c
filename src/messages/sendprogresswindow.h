#pragma once
// A small window that shows a mail going out: "Sending..." and a bar.
#include <QDialog>

class QLabel;
class QProgressBar;

namespace corvane {

class SendProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit SendProgressWindow(const QString& what, QWidget* parent = nullptr);
    void setValue(int value);

    QLabel* lblWhat;
    QProgressBar* MsgProgBar;

protected:
    void reject() override {}  // stays until the send has ended
};

}  // namespace corvane
