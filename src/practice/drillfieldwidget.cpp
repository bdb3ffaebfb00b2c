/*
 * Converts between the pixels of the screen and the twips the editor works in, scaling down to
 * paint and up for the mouse. The field widget sends moves and releases one of two ways, depending
 * on whether the editor has a figure drag active. Palette pictures never touch the editor; they
 * report through callbacks in global coordinates, and the owner must set onPressed or no drag
 * starts.
 */
#include "practice/drillfieldwidget.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "practice/drilldrawing.h"

namespace corvane {

namespace {

// An inch has 1440 twips, so 96 dpi gives 15 twips per pixel. 96 also serves when there is no
// screen or its dpi is not positive.
double ScreenTwipsPerPixel() {
    double dpi = 96;
    if (auto* s = QGuiApplication::primaryScreen()) dpi = s->logicalDotsPerInchX();
    return 1440.0 / (dpi > 0 ? dpi : 96);
}

}  // namespace

DrillFieldWidget::DrillFieldWidget(DrillFieldEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor), tpp_(ScreenTwipsPerPixel()) {
    setObjectName(QStringLiteral("PracticeField"));
    setFixedSize(static_cast<int>(std::ceil(FieldWidth / tpp_)),
                 static_cast<int>(std::ceil(FieldHeight / tpp_)));
    // A curve waiting for its middle point follows the mouse with no button held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

void DrillFieldWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A point of the field lies on the middle of its pixel, so that lines of
    // one pixel stay sharp.
    p.translate(0.5, 0.5);
    // Set after the shift, so the 0.5 above counts in pixels, not twips.
    p.scale(1 / tpp_, 1 / tpp_);
    PainterPage page(p, tpp_);
    DrawFieldScene(page, editor_);
}

void DrillFieldWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    editor_.press(toTwips(event->position()));
    update();
}

void DrillFieldWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = toTwips(event->position());
    // With mouse tracking on, moves arrive without a button too, hence the test of buttons() for
    // the held state.
    if (editor_.drag.active)
        editor_.dragTo(at, rect().contains(event->position().toPoint()));
    else
        editor_.move(at, event->buttons() & Qt::LeftButton);
    update();
}

void DrillFieldWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (editor_.drag.active) {
        if (onFigureReleased) onFigureReleased(mapToGlobal(event->position().toPoint()));
    } else {
        editor_.release(toTwips(event->position()));
    }
    update();
}

PaletteFigure::PaletteFigure(int index, QWidget* parent) : QLabel(parent), index_(index) {
    setObjectName(QStringLiteral("Gnome%1").arg(index));
    setToolTip(FigureName(index));
}

void PaletteFigure::mousePressEvent(QMouseEvent* event) {
    // onPressed is asked for the left button only; its answer decides whether the later moves and
    // the release are reported.
    dragging_ = event->button() == Qt::LeftButton && onPressed && onPressed(index_);
}

void PaletteFigure::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && onDragged) onDragged(mapToGlobal(event->position().toPoint()));
}

void PaletteFigure::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    dragging_ = false;
    if (onReleased) onReleased(mapToGlobal(event->position().toPoint()));
}

}  // namespace corvane
