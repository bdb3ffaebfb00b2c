#pragma once
// The bracket window's canvas TournyScreen: paints the bracket through
// DrawBracket at 15 twips a pixel, hands its mouse events on in twips, and
// carries the hover box txtLbl. Every slot and game label is a named object
// on it ("Tlbl101", "Glbl1"), so that a slot can be found by the name the
// window gives it and asked where it stands and what it shows.
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

#include "schedule/tournament/bracketdraw.h"

namespace corvane {

class BracketCanvasWidget;

// One slot ("Tlbl" and its index) or game label ("Glbl" and its index) of
// the canvas. It holds nothing itself: it reads the bracket it belongs to.
class BracketLabel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(QString caption READ caption)
    Q_PROPERTY(QString tag READ tag)
    Q_PROPERTY(bool visible READ isVisible)
    Q_PROPERTY(QRect twips READ twips)
public:
    enum Kind { Slot, Game };
    BracketLabel(Kind kind, int index, BracketCanvasWidget* canvas);

    Kind kind() const { return kind_; }
    int index() const { return index_; }
    QString caption() const;
    QString tag() const;
    bool isVisible() const;
    // Where it stands on the canvas, in twips.
    QRect twips() const;

private:
    Kind kind_;
    int index_;
    BracketCanvasWidget* canvas_;
};

class BracketCanvasWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr double TwipsPerPixel = 15.0;

    explicit BracketCanvasWidget(QWidget* parent = nullptr);

    // What is drawn: the window's bracket and its layout (not owned). The
    // named labels are made again for the layout's slots and games.
    void setBracket(const Bracket* bracket, const BracketLayout* layout);
    const Bracket* bracket() const { return bracket_; }
    const BracketLayout* layout() const { return layout_; }
    // The slot drawn highlighted (0 for none).
    void setHighlightedSlot(int slot);
    int highlightedSlot() const { return options_.HighlightedSlot; }

    QPointF toTwips(const QPointF& pixels) const { return pixels * TwipsPerPixel; }
    QPointF fromTwips(const QPointF& twips) const { return twips / TwipsPerPixel; }
    QRect fromTwips(const QRect& twips) const;

    // The hover box; hidden while out of view.
    QLabel* txtLbl = nullptr;
    // Shows the box with this text at a place in twips; hides it.
    void showHoverBox(const QString& text, const QPoint& twips);
    void hideHoverBox();
    // The box's size in twips for a text (at least its design size).
    QSize hoverBoxSize(const QString& text) const;

    // Mouse events in twips, handed to the window.
    std::function<void(Qt::MouseButton button, QPointF twips, QPoint global)> onPress;
    std::function<void(QPointF twips)> onDoubleClick;
    std::function<void(QPointF twips)> onMove;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    const Bracket* bracket_ = nullptr;
    const BracketLayout* layout_ = nullptr;
    BracketDrawOptions options_;
    QList<QPointer<BracketLabel>> labels_;
};

}  // namespace corvane
