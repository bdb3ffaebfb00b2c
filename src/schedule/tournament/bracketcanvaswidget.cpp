/*
 * Shows a bracket and layout that it only borrows, so both must outlive their use here or be
 * replaced through setBracket. Painting scales the painter so that DrawBracket can work in twips,
 * and mouse positions are turned into twips before the callbacks get them. The label objects keep
 * just a kind and an index and look everything else up through the canvas at each call, so they
 * follow edits at once. The picture does not: a Bracket sends no signals, so whoever edits it must
 * call update().
 */
#include "schedule/tournament/bracketcanvaswidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// The hover box as designed: 1935 x 975 twips.
constexpr QSize DesignHoverBox(1935, 975);

}  // namespace

// The canvas is the QObject parent, so it deletes its labels and canvas_ cannot outlast it.
BracketLabel::BracketLabel(Kind kind, int index, BracketCanvasWidget* canvas)
    : QObject(canvas), kind_(kind), index_(index), canvas_(canvas) {
    setObjectName(QLatin1String(kind == Slot ? "Tlbl" : "Glbl") + QString::number(index));
}

QString BracketLabel::caption() const {
    const Bracket* b = canvas_->bracket();
    if (!b) return QString();
    // Slot and Game raise for an index the bracket lacks, so membership is tested first and a
    // mismatch reads as empty text.
    if (kind_ == Slot) return b->IsSlot(index_) ? b->Slot(index_).Caption : QString();
    return b->IsGame(index_) ? b->Game(index_).Caption : QString();
}

QString BracketLabel::tag() const {
    const Bracket* b = canvas_->bracket();
    if (!b) return QString();
    if (kind_ == Slot) return b->IsSlot(index_) ? b->Slot(index_).Tag : QString();
    return b->IsGame(index_) ? b->Game(index_).Tag : QString();
}

bool BracketLabel::isVisible() const {
    const Bracket* b = canvas_->bracket();
    if (!b) return false;
    if (kind_ == Slot) return b->IsSlot(index_) && b->Slot(index_).Visible;
    return b->IsGame(index_) && b->Game(index_).Visible;
}

QRect BracketLabel::twips() const {
    const BracketLayout* l = canvas_->layout();
    if (!l) return QRect();
    return (kind_ == Slot ? l->Slots : l->Games).value(index_);
}

BracketCanvasWidget::BracketCanvasWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TournyScreen"));
    // Qt no longer erases the background, so paintEvent has to fill the whole widget on every
    // path.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held, and onMove could not serve
    // hovering.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    txtLbl = new QLabel(this);
    txtLbl->setObjectName(QStringLiteral("txtLbl"));
    txtLbl->setFrameShape(QFrame::Box);
    txtLbl->setBackgroundRole(QPalette::Base);
    txtLbl->setAutoFillBackground(true);
    txtLbl->setMargin(3);
    txtLbl->setTextFormat(Qt::PlainText);
    txtLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The box follows the pointer; it never takes the mouse from the canvas.
    txtLbl->setAttribute(Qt::WA_TransparentForMouseEvents);
    txtLbl->hide();
}

void BracketCanvasWidget::setBracket(const Bracket* bracket, const BracketLayout* layout) {
    bracket_ = bracket;
    layout_ = layout;
    // The old labels go before new ones take the same object names. QPointer turns null if a label
    // was destroyed elsewhere, and deleting null does nothing.
    for (const QPointer<BracketLabel>& l : labels_) delete l.data();
    labels_.clear();
    if (layout_) {
        for (auto it = layout_->Slots.cbegin(); it != layout_->Slots.cend(); ++it)
            labels_ << new BracketLabel(BracketLabel::Slot, it.key(), this);
        for (auto it = layout_->Games.cbegin(); it != layout_->Games.cend(); ++it)
            labels_ << new BracketLabel(BracketLabel::Game, it.key(), this);
        // Rounded up so that a part pixel at the edge is kept: 100 twips are 6.67 pixels and give
        // 7. Without a layout the former size stays.
        setFixedSize(int(std::ceil(layout_->Canvas.width() / TwipsPerPixel)),
                     int(std::ceil(layout_->Canvas.height() / TwipsPerPixel)));
    }
    hideHoverBox();
    update();
}

void BracketCanvasWidget::setHighlightedSlot(int slot) {
    if (options_.HighlightedSlot == slot) return;
    options_.HighlightedSlot = slot;
    update();
}

QRect BracketCanvasWidget::fromTwips(const QRect& twips) const {
    // Grows outward to whole pixels: a left edge of 20 and a width of 30 twips run from 1.33 to
    // 3.27, covering pixels 1 to 3.
    return QRectF(fromTwips(QPointF(twips.topLeft())), fromTwips(QPointF(twips.bottomRight())))
        .toAlignedRect();
}

QSize BracketCanvasWidget::hoverBoxSize(const QString& text) const {
    // The text is really set on the label, because sizeHint measures what it holds. showHoverBox
    // relies on this and sets no text itself.
    txtLbl->setText(text);
    const QSize hint = txtLbl->sizeHint();
    return QSize(std::max(DesignHoverBox.width(), int(std::ceil(hint.width() * TwipsPerPixel))),
                 std::max(DesignHoverBox.height(), int(std::ceil(hint.height() * TwipsPerPixel))));
}

void BracketCanvasWidget::showHoverBox(const QString& text, const QPoint& twips) {
    const QSize size = hoverBoxSize(text);
    // Back to pixels for the child widget; the design size becomes 129 x 65.
    txtLbl->setGeometry(QRect(fromTwips(QPointF(twips)).toPoint(),
                              QSize(int(std::ceil(size.width() / TwipsPerPixel)),
                                    int(std::ceil(size.height() / TwipsPerPixel)))));
    txtLbl->show();
    txtLbl->raise();
}

void BracketCanvasWidget::hideHoverBox() {
    txtLbl->hide();
}

void BracketCanvasWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    if (!bracket_ || !layout_) {
        p.fillRect(rect(), pal.window());
        return;
    }
    // Colours are taken from the palette at each paint, so a palette change shows without touching
    // options_, where just the highlighted slot is kept.
    BracketDrawOptions o = options_;
    o.Canvas = pal.color(QPalette::Window);
    o.SlotFill = pal.color(QPalette::Base);
    o.Ink = pal.color(QPalette::WindowText);
    o.Highlight = pal.color(QPalette::Highlight);
    o.HighlightText = pal.color(QPalette::HighlightedText);
    // The widget is whole pixels; what lies beyond the canvas's twips too.
    p.fillRect(rect(), o.Canvas);
    // Scaling follows the fill above because rect() is in pixels; from here on the painter's units
    // are twips.
    p.scale(1.0 / TwipsPerPixel, 1.0 / TwipsPerPixel);
    DrawBracket(p, *bracket_, *layout_, o);
}

void BracketCanvasWidget::mousePressEvent(QMouseEvent* e) {
    // An unset callback is skipped, since calling an empty std::function throws. Accepting the
    // event keeps it from the parent widget.
    if (onPress) onPress(e->button(), toTwips(e->position()), e->globalPosition().toPoint());
    e->accept();
}

void BracketCanvasWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt sends the second press of a double click here instead of to mousePressEvent, so onPress
    // has already run once for the first.
    if (e->button() == Qt::LeftButton && onDoubleClick) onDoubleClick(toTwips(e->position()));
    e->accept();
}

void BracketCanvasWidget::mouseMoveEvent(QMouseEvent* e) {
    if (onMove) onMove(toTwips(e->position()));
    e->accept();
}

void BracketCanvasWidget::leaveEvent(QEvent* e) {
    // No more moves arrive once the pointer is outside, so the box would otherwise stay up.
    hideHoverBox();
    QWidget::leaveEvent(e);
}

}  // namespace corvane
