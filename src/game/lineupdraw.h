#pragma once
// The one drawing of a line-up period: the pitch, the icons with their names
// and the highlight frame on the field, or the markers on a thumbnail. The
// window's field and thumbnails and the printed sheet all draw through it,
// so what the coach sees and what he prints agree.
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace corvane {

class LineupModel;

enum class LineupSurface {
    Field,      // 3435 x 5985 twips: icons, names, the field frame
    Thumbnail,  // 1755 x 3000 twips: markers and the thumbnail frame
    Sheet,      // the printed field: white pitch, names where the icons stand
};

struct LineupDrawOptions {
    LineupSurface surface = LineupSurface::Field;
    int period = 0;       // the period drawn; 0 draws the empty pitch
    int hiddenPlace = 0;  // an icon being dragged, left out where it stood
    bool frames = true;   // the yellow highlight frames
    // The drag picture: an icon centred on this point of the field.
    std::optional<QPointF> dragAt;
};

// The painter's coordinates are the surface's twips: the caller scales its
// device to them (LineupSurfaceSize).
void DrawLineupPeriod(QPainter& painter, const LineupModel& model, const LineupDrawOptions& opts);

// The size of a surface in twips.
QRectF LineupSurfaceRect(LineupSurface surface);
// The font of the names under the icons, sized in twips.
QFont LineupNameFont();
// Where the name under the icon at (xPos, yPos) lies: centred under it, as
// wide as the text, moved inwards so that it and its backing stay inside the
// field (above the icon at the bottom edge); never wider than the field.
QRectF LineupLabelRect(const QString& name, qint16 xPos, qint16 yPos);
// The icon rectangle of a placement on the field.
QRectF LineupIconRect(qint16 xPos, qint16 yPos);

}  // namespace corvane
