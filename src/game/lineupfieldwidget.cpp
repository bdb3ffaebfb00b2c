/*
 * Shows one surface of the line-up and reports clicks and tooltip points on it in twips. The
 * setters change the draw options and ask for a repaint; paintEvent then scales the painter to
 * twips and hands the model and the options to DrawLineupPeriod. Points from the mouse go through
 * toTwips, which uses the same scale, so drawing and hit points agree. The model is only pointed
 * to and must outlive its use here.
 */
#include "game/lineupfieldwidget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "game/lineupmodel.h"

namespace corvane {

LineupFieldWidget::LineupFieldWidget(LineupSurface surface, int period, QWidget* parent)
    : QWidget(parent) {
    spec_.surface = surface;
    spec_.period = period;
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself, also
    // while no model is set.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LineupFieldWidget::setPeriod(int period) {
    spec_.period = period;
    update();
}

void LineupFieldWidget::setHiddenPlace(int place) {
    spec_.hiddenPlace = place;
    update();
}

void LineupFieldWidget::setDragAt(std::optional<QPointF> twips) {
    if (!twips && !spec_.dragAt) return;
    spec_.dragAt = twips;
    update();
}

QSize LineupFieldWidget::sizeHint() const {
    const QRectF r = LineupSurfaceRect(spec_.surface);
    // The field's 3435 x 5985 twips give 229 x 399 pixels.
    return QSize(qRound(r.width() / TwipsPerPixel), qRound(r.height() / TwipsPerPixel));
}

QPointF LineupFieldWidget::toTwips(const QPointF& local) const {
    const QRectF r = LineupSurfaceRect(spec_.surface);
    // Whole twips, as the drop point of the field arrives.
    return QPointF(qRound(local.x() * r.width() / width()),
                   qRound(local.y() * r.height() / height()));
}

QPointF LineupFieldWidget::fromTwips(const QPointF& twips) const {
    const QRectF r = LineupSurfaceRect(spec_.surface);
    return QPointF(twips.x() * width() / r.width(), twips.y() * height() / r.height());
}

void LineupFieldWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r = LineupSurfaceRect(spec_.surface);
    p.scale(width() / r.width(), height() / r.height());
    if (model_) {
        DrawLineupPeriod(p, *model_, spec_);
    } else {
        p.fillRect(r, palette().window());
    }
}

void LineupFieldWidget::mouseReleaseEvent(QMouseEvent* e) {
    // A press that is released outside the widget counts as no click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked(spec_.period, toTwips(e->position()));
    QWidget::mouseReleaseEvent(e);
}

bool LineupFieldWidget::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip && tips_) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QString tip = tips_(toTwips(help->pos()));
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        // Handled even without a tip, so that QWidget does not show one of its own.
        return true;
    }
    return QWidget::event(e);
}

}  // namespace corvane
