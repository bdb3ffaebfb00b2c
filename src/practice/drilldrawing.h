#pragma once
// The one drawing of a drill diagram, used by the drill field of the drill
// book window, the preview and the printer, so that the three agree. It draws
// on a page in twips (foundation/print/printpage.h); the field draws through a
// PainterPage over its own painter.
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRgb>
#include <QString>
#include <optional>

#include "foundation/print/printpage.h"
#include "practice/drilldiagram.h"

namespace corvane {

// Where a diagram is drawn: the field shows the screen pictures and white
// rectangles on green, paper the print pictures and black rectangles.
enum class DiagramMedium { Field, Paper };

// The field's colours.
inline const QColor FieldColor{165, 214, 132};

// A page over a painter that somebody else owns (a widget's, an image's),
// already set to twips. twipsPerPixel: twips per device pixel.
class PainterPage : public PrintPage {
public:
    PainterPage(QPainter& painter, double twipsPerPixel) : p_(painter), tpp_(twipsPerPixel) {}
    double twipsPerPixel() const override { return tpp_; }

protected:
    QPainter& rawPainter() override { return p_; }

private:
    QPainter& p_;
    double tpp_;
};

// The figure's name (its tooltip) and the name of its picture.
QString FigureName(int base);
QString FigureImageName(int base, DiagramMedium medium);
// The figure's picture with its transparent colour taken out (white for the
// field's pictures, pure black for the printed ones), made once and kept.
// A null image for an index outside 0..8 or a picture that cannot be read.
QImage FigureImage(int base, DiagramMedium medium);
// image with every pixel of colour key made transparent.
QImage WithTransparentColor(const QImage& image, QRgb key);

// The pen of a line on a surface where a style other than solid takes effect
// only at width 1.
void SetLinePen(PrintPage& page, int width, int passType);

// Draws the diagram's lines, then its figures, with the diagram's origin at
// (offX, offY). Every straight line and curve ends in an arrow head (solid,
// width 2) that shows its direction. Figures are drawn FigureSize square.
// Skips figure hide (1-based; 0 none). Answers the lowest y drawn: the bottom
// of the lowest figure and the lowest point of a line, a curve or a head, at
// least offY.
double DrawDiagram(PrintPage& page, const DrillDiagram& diagram, double offX, double offY,
                   DiagramMedium medium, int hide = 0);

// The grid of the field: for k = 1..10 a vertical line at k * cellWidth and a
// horizontal one at k * cellHeight, solid, width 1.
void DrawGridLines(PrintPage& page, double width, double height, int cellWidth, int cellHeight);

}  // namespace corvane
