/*
 * Shows a frameless start window and drives the startup sequence from it. A timer asks the
 * sequence for its next step each second, and the outcome closes the window, leaves it waiting or
 * shows a failure message. A key or a click goes through finish, which does nothing during a run;
 * the window's own close goes through closeEvent, which refuses it then. Both reach wrapUp, and
 * the shared finished_ flag lets it run once, so startupEnded is emitted a single time.
 */
#include "foundation/startup/splashwindow.h"

#include "foundation/qtplacement.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/trace.h"
#include "version.h"

namespace corvane {

namespace {

// A twip is 1/1440 inch. At 96 dpi, 7380 twips give 7380 * 96 / 1440 = 492 pixels; the integer
// division drops any fraction.
int twipsToPixels(const QWidget* w, int twips) {
    return twips * w->logicalDpiX() / 1440;
}

// The program's logo: a small pitch with a ball on its centre spot.
QPixmap drawLogo(int size) {
    QPixmap pm(size, size);
    // A new pixmap has undefined content, so it is cleared before anything is drawn; the area
    // round the pitch stays transparent.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Measures are fractions of size, so the drawing scales as a whole: at size 160 the pitch
    // starts at (9.6, 22.4) and is 140.8 by 115.2.
    const QRectF pitch(size * 0.06, size * 0.14, size * 0.88, size * 0.72);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 140, 60));
    p.drawRoundedRect(pitch, size * 0.06, size * 0.06);
    p.setBrush(QColor(75, 160, 75));
    // i is 1, 3 and 5: the second, fourth and sixth of six equal stripes get the lighter green.
    for (int i = 1; i < 6; i += 2) {
        const double w = pitch.width() / 6;
        p.drawRect(QRectF(pitch.left() + i * w, pitch.top(), w, pitch.height()));
    }
    // The lower bound keeps the lines visible in a small logo; at size 160 the width is 2.88.
    QPen line(Qt::white, qMax(1.5, size * 0.018));
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    const QRectF inner = pitch.adjusted(size * 0.04, size * 0.04, -size * 0.04, -size * 0.04);
    p.drawRect(inner);
    p.drawLine(QPointF(inner.center().x(), inner.top()),
               QPointF(inner.center().x(), inner.bottom()));
    p.drawEllipse(inner.center(), inner.height() * 0.2, inner.height() * 0.2);
    const double boxH = inner.height() * 0.5, boxW = inner.width() * 0.13;
    p.drawRect(QRectF(inner.left(), inner.center().y() - boxH / 2, boxW, boxH));
    p.drawRect(QRectF(inner.right() - boxW, inner.center().y() - boxH / 2, boxW, boxH));
    // The ball.
    const double r = size * 0.085;
    p.setPen(QPen(Qt::black, qMax(1.0, size * 0.01)));
    p.setBrush(Qt::white);
    p.drawEllipse(inner.center(), r, r);
    p.setBrush(Qt::black);
    QPainterPath patch;
    for (int i = 0; i < 5; ++i) {
        // Five corners 72 degrees apart. y grows downwards, so the -90 of the first puts it
        // straight above the centre.
        const double a = (i * 72 - 90) * M_PI / 180.0;
        const QPointF pt(inner.center().x() + r * 0.45 * std::cos(a),
                         inner.center().y() + r * 0.45 * std::sin(a));
        // The first corner only moves the pen; a line there would start from the path's origin at
        // (0, 0).
        i == 0 ? patch.moveTo(pt) : patch.lineTo(pt);
    }
    patch.closeSubpath();
    p.drawPath(patch);
    return pm;
}

}  // namespace

SplashWindow::SplashWindow(StartupHost& host, QWidget* parent)
    // A splash window has no title bar: it is the picture of the program
    // starting, closed by a key or a click.
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint), sequence_(host) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QLatin1String(version::Title));
    setFixedSize(twipsToPixels(this, 7380), twipsToPixels(this, 4245));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setGeometry(twipsToPixels(this, 150), twipsToPixels(this, 60),
                        twipsToPixels(this, 7080), twipsToPixels(this, 4050));
    // QFrame has no click signal, so presses on it are caught in eventFilter.
    Frame1->installEventFilter(this);

    auto label = [this](const char* name) {
        auto* l = new QLabel(Frame1);
        l->setObjectName(QLatin1String(name));
        // A click on a label is a click on the frame.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    imgLogo = label("imgLogo");
    imgLogo->setPixmap(drawLogo(twipsToPixels(this, 2400)));
    lblProductName = label("lblProductName");
    QFont big = lblProductName->font();
    big.setPointSizeF(big.pointSizeF() * 2.6);
    big.setBold(true);
    lblProductName->setFont(big);
    lblVersion = label("lblVersion");
    QFont mid = lblVersion->font();
    mid.setPointSizeF(mid.pointSizeF() * 1.2);
    lblVersion->setFont(mid);
    lblPlatform = label("lblPlatform");
    lblPlatform->setText(PlatformName());
    lblCompanyProduct = label("lblCompanyProduct");
    lblCompanyProduct->setFont(mid);
    lblStatus = label("lblStatus");
    lblStatus->setWordWrap(true);
    lblStatus->setStyleSheet(QStringLiteral("color: #a00000;"));
    // Hidden, it takes no room in the layout until a failure shows it.
    lblStatus->hide();

    // The equal stretches above and below keep the texts centred in height.
    auto* texts = new QVBoxLayout;
    texts->addStretch(1);
    texts->addWidget(lblCompanyProduct);
    texts->addWidget(lblProductName);
    texts->addWidget(lblVersion);
    texts->addWidget(lblPlatform);
    texts->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(imgLogo, 0, Qt::AlignVCenter);
    top->addSpacing(twipsToPixels(this, 300));
    top->addLayout(texts, 1);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addLayout(top, 1);
    frameLayout->addWidget(lblStatus);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer repeats until wrapUp or a failure stops it, and the first step comes about a
    // second after start().
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &SplashWindow::Timer1_Timer);

    Form_Load();
    // In the middle of the screen.
    PlaceOnScreen(this);
    Timer1->start();
}

QString SplashWindow::PlatformName() {
    return QStringLiteral("Linux");
}

QString SplashWindow::FailedText() {
    return QStringLiteral(
        "Corvane could not start. The error has been written to the error log.\n"
        "Press any key or click here to close this window.");
}

void SplashWindow::Form_Load() {
    Traced(QStringLiteral("Form_Load"), QString(), [&] {
        lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                                .arg(version::Major)
                                .arg(version::Minor)
                                .arg(version::Revision));
        lblProductName->setText(QLatin1String(version::Title));
        lblCompanyProduct->setText(QLatin1String(version::Company));
    });
}

void SplashWindow::Timer1_Timer() {
    switch (sequence_.Timer1_Timer()) {
        case StartupOutcome::Busy:
            // The timer keeps running, so the sequence is asked again at the next tick.
            return;
        case StartupOutcome::Started:
            finish(true);
            return;
        case StartupOutcome::Ended:
            // Handled like a dismissal by the user: listeners get startupEnded(false).
            finish(false);
            return;
        case StartupOutcome::Failed:
            // Reported once; the window stays with a message until closed.
            Timer1->stop();
            // finished_ is still false here, so the next key or click gets through finish and
            // reports the end.
            lblStatus->setText(FailedText());
            lblStatus->show();
            return;
    }
}

void SplashWindow::Form_KeyPress(int keyAscii) {
    Traced(QStringLiteral("Form_KeyPress"), TraceParams({{"KeyAscii", keyAscii}}),
           [&] { finish(false); });
}

void SplashWindow::Frame1_Click() {
    Traced(QStringLiteral("Frame1_Click"), QString(), [&] { finish(false); });
}

void SplashWindow::wrapUp(bool started) {
    // Set before the signal goes out, so a listener that closes the window doesn't bring
    // closeEvent back in here.
    finished_ = true;
    Timer1->stop();
    // After a successful start the sequence is left as it is.
    if (!started) sequence_.Abandon();
    emit startupEnded(started);
}

void SplashWindow::finish(bool started) {
    // Drops a second request, and one that arrives while a step is still running.
    if (finished_ || sequence_.Running()) return;
    wrapUp(started);
    // closeEvent finds finished_ set and just lets the window close; startupEnded has gone out by
    // then.
    QDialog::close();
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    // Any key closes the window, Escape and Enter included.
    const QString text = event->text();
    // A key without text, such as Shift, is passed as 0, and "a" as 97; the value is only traced.
    Form_KeyPress(text.isEmpty() ? 0 : text.at(0).unicode());
    event->accept();
}

void SplashWindow::closeEvent(QCloseEvent* event) {
    if (!finished_) {
        // The window's own close box: as a key press, but never in the
        // middle of a run.
        if (sequence_.Running()) {
            // The window stays open and can be closed once the step is over.
            event->ignore();
            return;
        }
        wrapUp(false);
    }
    QDialog::closeEvent(event);
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Frame1 && event->type() == QEvent::MouseButtonPress) {
        Frame1_Click();
        // The press is used up here and doesn't go on to the frame.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace corvane
