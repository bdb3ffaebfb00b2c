#pragma once
// The drill field of the drill book window: paints the editor's scene in
// twips and turns its own mouse events into the editor's calls. A figure
// picked up here, or from the palette, is dropped where the button is let go:
// the window decides what lies there (field, bench, anything else).
#include <QLabel>
#include <QWidget>
#include <functional>

#include "practice/drillfieldeditor.h"

namespace corvane {

class DrillFieldWidget : public QWidget {
    Q_OBJECT
public:
    DrillFieldWidget(DrillFieldEditor& editor, QWidget* parent = nullptr);

    // Twips per pixel of the screen; the field's size follows from it.
    double twipsPerPixel() const { return tpp_; }
    QPointF toTwips(QPointF pixel) const { return pixel * tpp_; }
    QPointF toPixels(QPointF twips) const { return twips / tpp_; }

    // Called when the button is let go during a figure drag, with the
    // pointer's global position.
    std::function<void(QPoint global)> onFigureReleased;

    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    DrillFieldEditor& editor_;
    double tpp_;
};

// One picture of the palette: pressing it with the left button picks up a
// new figure of its kind (when the window allows it); the drag ends where
// the button is let go.
class PaletteFigure : public QLabel {
    Q_OBJECT
public:
    PaletteFigure(int index, QWidget* parent = nullptr);
    int index() const { return index_; }
    std::function<bool(int index)> onPressed;      // false: no drag starts
    std::function<void(QPoint global)> onDragged;  // the pointer moved
    std::function<void(QPoint global)> onReleased;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
    bool dragging_ = false;
};

}  // namespace corvane
