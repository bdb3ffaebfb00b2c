#include "mainwindow/qtstatuspanel.h"

#include <QPainter>
#include <QStyle>

namespace corvane {

void StatusPanel::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    drawFrame(&painter);
    // A blank as wide as a space keeps the text off the next panel.
    const int gap = fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin() - gap, -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

}  // namespace corvane
