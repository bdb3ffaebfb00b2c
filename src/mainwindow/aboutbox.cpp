/*
 * Builds the about dialog entirely in code and answers its few clicks. The constructor creates the
 * widgets with placeholder texts, connects and arranges them, then lets Form_Load put in the real
 * title, version and author before the window size is fixed. The two buttons work through their
 * clicked signals. The web picture is a plain label, which has no such signal, so its clicks are
 * picked up by eventFilter. The handlers and Form_Load run their work inside Traced under their
 * own names.
 */
#include "mainwindow/aboutbox.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/errors.h"
#include "foundation/prompts.h"
#include "mainwindow/systeminfowindow.h"
#include "foundation/trace.h"
#include "foundation/update/updatesettings.h"
#include "foundation/weblinks.h"
#include "version.h"

namespace corvane {

namespace {

// Hands back the pointer it was given, with its own type, so that a widget can be created, named
// and stored in one expression.
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

// A ball, drawn for the box's picture.
QPixmap ballPicture(int size) {
    QPixmap pm(size, size);
    // A new pixmap has undefined content; without this fill the corners around the ball could show
    // anything.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 2 leaves room for the outline, since half of the 2 pixel pen lies outside the
    // ellipse. A size of 60 gives a circle 56 wide.
    const QRectF r(2, 2, size - 4, size - 4);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(r);
    p.setBrush(Qt::black);
    const QPointF c = r.center();
    // Distance from the centre to the corners of the black pentagon: 56 / 6.5 is about 8.6 pixels.
    const double k = r.width() / 6.5;
    QPainterPath pent;
    for (int i = 0; i < 5; ++i) {
        // The corners are 360 / 5 = 72 degrees apart. As y grows downwards, -90 puts the first one
        // straight above the centre; the others follow at -18, 54, 126 and 198.
        const double a = (-90 + i * 72) * M_PI / 180.0;
        const QPointF pt(c.x() + k * std::cos(a), c.y() + k * std::sin(a));
        // The first corner has to be a moveTo, because an empty path starts at (0, 0) and a lineTo
        // would draw an edge from there.
        i == 0 ? pent.moveTo(pt) : pent.lineTo(pt);
    }
    pent.closeSubpath();
    p.drawPath(pent);
    return pm;
}

// A globe, drawn for the web link.
QPixmap webPicture(int w, int h) {
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the diameter. For 83 x 48 it is 44, and the globe is centred across
    // the width with its left edge at (83 - 44) / 2 = 19.5.
    const int d = qMin(w, h) - 4;
    const QRectF r((w - d) / 2.0, 2, d, d);
    p.setPen(QPen(QColor(0, 70, 160), 2));
    p.setBrush(QColor(150, 200, 255));
    p.drawEllipse(r);
    // The inner ellipse keeps the full height but loses a quarter of the width on each side, 22 of
    // 44 pixels, and so looks like a pair of meridians.
    p.drawEllipse(r.adjusted(d / 4.0, 0, -d / 4.0, 0));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    return pm;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    // With CustomizeWindowHint the title bar gets only what is listed here, a title and a close
    // button, instead of the default set.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setMouseTracking(true);

    AboutGif = named(new QLabel, "AboutGif");
    AboutGif->setFixedSize(65, 65);  // 975 twips
    AboutGif->setPixmap(ballPicture(60));
    AboutGif->setAlignment(Qt::AlignCenter);

    // One font object serves both headings. setFont() stores a copy, so the later change to 24
    // points leaves the company name at 14.25.
    QFont big(QStringLiteral("Arial"));
    big.setBold(true);
    lblCompanyName = named(new QLabel(QStringLiteral("Application Title")), "lblCompanyName");
    big.setPointSizeF(14.25);
    lblCompanyName->setFont(big);
    lblCompanyName->setStyleSheet(QStringLiteral("color: red"));
    lblTitle = named(new QLabel(QStringLiteral("Application Title")), "lblTitle");
    big.setPointSizeF(24);
    lblTitle->setFont(big);
    lblTitle->setStyleSheet(QStringLiteral("color: red"));
    lblVersion = named(new QLabel(QStringLiteral("Version")), "lblVersion");
    lblDescription = named(new QLabel(QStringLiteral("App Description")), "lblDescription");
    lblDescription->setWordWrap(true);
    lblDescription->setStyleSheet(QStringLiteral("color: black"));
    lblAuthor = named(new QLabel(QStringLiteral("Label1")), "lblAuthor");

    WebImage = named(new QLabel, "WebImage");
    WebImage->setPixmap(webPicture(83, 48));  // 1245 x 720 twips
    WebImage->setFixedSize(83, 48);
    WebImage->setAlignment(Qt::AlignCenter);
    WebImage->setCursor(Qt::PointingHandCursor);
    WebImage->setToolTip(MakerWebSiteName());
    WebImage->installEventFilter(this);
    // The object name differs from the member's name: a search by object name has to ask for
    // "Label1".
    websiteCaption = named(new QLabel(QStringLiteral("Website")), "Label1");
    websiteCaption->setAlignment(Qt::AlignCenter);

    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    cmdOK = named(new QPushButton(QStringLiteral("OK")), "cmdOK");
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    cmdSysInfo = named(new QPushButton(QStringLiteral("&System Info...")), "cmdSysInfo");
    // Push buttons in a dialog are auto-default. Left on, this one would take over the Enter key
    // from OK whenever it had the focus.
    cmdSysInfo->setAutoDefault(false);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
    lblDisclaimer = named(new QLabel(QString()), "lblDisclaimer");
    lblDisclaimer->setStyleSheet(QStringLiteral("color: black"));

    auto* titles = new QVBoxLayout;
    titles->addWidget(lblCompanyName);
    titles->addWidget(lblTitle);
    titles->addWidget(lblVersion);
    auto* web = new QVBoxLayout;
    web->addWidget(WebImage, 0, Qt::AlignHCenter);
    web->addWidget(websiteCaption);
    web->addStretch();
    auto* head = new QHBoxLayout;
    head->addWidget(AboutGif, 0, Qt::AlignTop);
    head->addSpacing(20);
    head->addLayout(titles, 1);
    head->addLayout(web);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto* foot = new QHBoxLayout;
    foot->addWidget(lblDisclaimer, 1);
    foot->addLayout(buttons);

    // The widgets were created without a parent. Adding the nested layouts to this one, which is
    // installed on the dialog, makes the dialog their parent, and they are deleted with it.
    auto* top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addWidget(lblDescription);
    top->addWidget(lblAuthor);
    top->addStretch();
    top->addWidget(line);
    top->addLayout(foot);

    // Has to come before the size is fixed, because sizeHint() depends on the final texts.
    Form_Load();
    // 387 x 274 is the least size. expandedTo() takes the larger value for width and height
    // separately, so longer texts widen or heighten the window.
    setFixedSize(QSize(387, 274).expandedTo(sizeHint()));  // 5805 x 4110 twips
}

// exec() returns only when the box is closed, so the box can live on the stack and is gone when
// this call returns.
void AboutBox::ShowModal(QWidget* parent) {
    AboutBox box(parent);
    box.exec();
}

void AboutBox::Form_Load() {
    Traced("Form_Load", QString(), [&] {
        const QString title = QLatin1String(version::Title);
        setWindowTitle(QStringLiteral("About ") + title);
        lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                                .arg(version::Major)
                                .arg(version::Minor)
                                .arg(version::Revision));
        lblTitle->setText(title);
        lblDescription->setText(QLatin1String(AboutInfo::FileDescription));
        lblCompanyName->setText(QLatin1String(version::Company));
        lblAuthor->setText(QStringLiteral("Author: ") + QLatin1String(AboutInfo::Author));
    });
}

void AboutBox::cmdOK_Click() {
    // accept() ends the exec() loop that ShowModal is waiting in.
    Traced("cmdOK_Click", QString(), [&] { accept(); });
}

void AboutBox::cmdSysInfo_Click() {
    Traced("cmdSysInfo_Click", QString(), [&] { StartSysInfo(); });
}

void AboutBox::StartSysInfo() {
    // Passes the about box as the parent, not the window that opened it.
    Traced("StartSysInfo", QString(), [&] { SystemInfoWindow::ShowModal(this); });
}

void AboutBox::WebImage_Click() {
    Traced("WebImage_Click", QString(), [&] { OpenInBrowser(this, MakerWebSite()); });
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested before the cast, since only a mouse event may be read as a QMouseEvent.
    // The link opens on release of the left button; other buttons do nothing here.
    if (watched == WebImage && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        WebImage_Click();
        // True stops the event here, so the label does not handle the release as well. Everything
        // else goes on to QDialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace corvane
