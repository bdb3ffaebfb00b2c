#pragma once
// A drawn line-up surface: the field of the period shown, or one period's
// thumbnail. It paints through DrawLineupPeriod at 15 twips a pixel and maps
// its own points to twips; the line-up window reads its mouse events.
#include <QWidget>
#include <functional>
#include <optional>

#include "game/lineupdraw.h"

namespace corvane {

class LineupModel;

class LineupFieldWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr double TwipsPerPixel = 15.0;

    LineupFieldWidget(LineupSurface surface, int period, QWidget* parent = nullptr);

    void setModel(const LineupModel* model) { model_ = model; }
    // The period drawn (the field follows the period shown).
    void setPeriod(int period);
    int period() const { return spec_.period; }
    void setHiddenPlace(int place);
    int hiddenPlace() const { return spec_.hiddenPlace; }
    void setDragAt(std::optional<QPointF> twips);

    QPointF toTwips(const QPointF& local) const;
    QPointF fromTwips(const QPointF& twips) const;
    // A tooltip for a point in twips.
    void setToolTipSource(std::function<QString(QPointF)> source) { tips_ = std::move(source); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // A left click, with the point clicked in twips.
    void clicked(int period, QPointF twips);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    const LineupModel* model_ = nullptr;
    LineupDrawOptions spec_;
    std::function<QString(QPointF)> tips_;
};

}  // namespace corvane
