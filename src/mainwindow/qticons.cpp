/*
 * Paints nine icons in code and shares them through one hash looked up by key. Each helper draws
 * on a transparent 16 x 16 canvas and wraps the result in a QIcon. The hash is built on the first
 * call, which must come after the QGuiApplication exists because pixmaps depend on it.
 */
#include "mainwindow/qticons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace corvane {

namespace {

QPixmap Canvas(int size) {
    QPixmap pm(size, size);
    // A new pixmap's contents are undefined, so it must be cleared before anything is drawn.
    pm.fill(Qt::transparent);
    return pm;
}

QIcon Folder(bool open) {
    QPixmap pm = Canvas(16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(150, 110, 0));
    p.setBrush(QColor(240, 200, 60));
    p.drawRect(1, 3, 6, 3);
    if (open) {
        p.drawRect(1, 5, 13, 9);
        p.setBrush(QColor(255, 225, 110));
        // The front flap is painted over the back and leans right: its top edge runs from x 3 to
        // 15, its bottom edge from 1 to 13.
        p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(15, 8), QPoint(13, 14), QPoint(1, 14)}));
    } else {
        p.drawRect(1, 5, 14, 9);
    }
    return QIcon(pm);
}

QIcon Ball(const QColor& c) {
    QPixmap pm = Canvas(16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The disc's centre is (8, 8), so a gradient centred on (6, 6) puts the highlight at the upper
    // left. Beyond its radius of 8 the plain colour continues.
    QRadialGradient g(QPointF(6, 6), 8);
    g.setColorAt(0, c.lighter(170));
    g.setColorAt(1, c);
    p.setPen(c.darker(150));
    p.setBrush(g);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return QIcon(pm);
}

QIcon Info() {
    QPixmap pm = Canvas(16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 40, 140));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    // Text is drawn with the pen, which was switched off to leave the disc without an outline.
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    // A pixel size keeps the letter in proportion to the canvas whatever the screen's resolution.
    f.setPixelSize(11);
    p.setFont(f);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("i"));
    return QIcon(pm);
}

QIcon Clock() {
    QPixmap pm = Canvas(16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(2, 3, 11, 11));
    // Both hands start at the dial's centre, 2 + 11/2 = 7.5 across and 3 + 11/2 = 8.5 down.
    p.drawLine(QPointF(7.5, 8.5), QPointF(7.5, 5));
    p.drawLine(QPointF(7.5, 8.5), QPointF(10, 8.5));
    p.drawLine(QPointF(6, 1), QPointF(9, 1));
    return QIcon(pm);
}

// Antialiasing stays off here, so the one-pixel lines and dots keep their full colour.
QIcon Scoreboard() {
    QPixmap pm = Canvas(16);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(1, 3, 14, 9);
    p.setPen(QColor(255, 200, 0));
    p.drawLine(4, 6, 4, 10);
    p.drawLine(11, 6, 11, 10);
    p.drawPoint(7, 7);
    p.drawPoint(8, 9);
    p.setPen(Qt::black);
    p.drawLine(8, 12, 8, 15);
    return QIcon(pm);
}

}  // namespace

const QHash<QString, QIcon>& FolderImages() {
    // Static, so the icons are painted once and the returned reference stays valid until the
    // program ends.
    static const QHash<QString, QIcon> images{{QStringLiteral("1"), Folder(false)},
                                              {QStringLiteral("2"), Folder(true)},
                                              {QStringLiteral("3"), Info()},
                                              {QStringLiteral("won"), Ball(QColor(0, 160, 0))},
                                              {QStringLiteral("lost"), Ball(QColor(200, 0, 0))},
                                              {QStringLiteral("tied"), Ball(QColor(0, 70, 220))},
                                              {QStringLiteral("nyp"), Ball(QColor(150, 150, 150))},
                                              {QStringLiteral("Clock"), Clock()},
                                              {QStringLiteral("Scoreboard"), Scoreboard()}};
    return images;
}

}  // namespace corvane
