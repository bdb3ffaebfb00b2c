#pragma once
// The splash window frmSplash: the program's name, version and maker while
// the start-up sequence runs. Its timer fires one second after it loads and
// runs the sequence; a key press or a click on it before then ends the
// program.
#include <QDialog>
#include <QTimer>

#include "foundation/startup/startup.h"

class QFrame;
class QLabel;

namespace corvane {

class SplashWindow : public QDialog {
    Q_OBJECT
public:
    explicit SplashWindow(StartupHost& host, QWidget* parent = nullptr);

    StartupSequence& sequence() { return sequence_; }

    QFrame* Frame1 = nullptr;
    QLabel* imgLogo = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblPlatform = nullptr;
    QLabel* lblCompanyProduct = nullptr;
    // The message shown when the start-up failed.
    QLabel* lblStatus = nullptr;
    QTimer* Timer1 = nullptr;

    // The text lblStatus shows after a failed start-up.
    static QString FailedText();
    // The system the program runs on, shown under the version.
    static QString PlatformName();

signals:
    // The splash window has closed: with the main window shown (true), or
    // the program ends (false).
    void startupEnded(bool mainWindowShown);

public slots:
    void Timer1_Timer();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_KeyPress(int keyAscii);
    void Frame1_Click();
    // Closes the splash window once; `started` says whether the program goes on.
    void finish(bool started);
    void wrapUp(bool started);

    StartupSequence sequence_;
    bool finished_ = false;
};

}  // namespace corvane
