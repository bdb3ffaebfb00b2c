#pragma once
// A page that a printout draws on: the sheet in the printer or one recorded
// preview page. Positions and sizes are twips (1440 per inch), y downward.
// Fonts are sized in twips as well, so a text measures the same on every
// device: what the preview shows is what the paper gets.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPicture>
#include <QString>
#include <optional>

namespace corvane {

class PrintPage {
public:
    PrintPage() = default;
    virtual ~PrintPage() = default;
    PrintPage(const PrintPage&) = delete;
    PrintPage& operator=(const PrintPage&) = delete;

    // Size of the page in twips.
    double Width = 0;
    double Height = 0;
    // Size of the printable area inside it, in twips: titles centre on it
    // and footers stand on its lower edge.
    double ScaleWidth = 0;
    double ScaleHeight = 0;
    // Where the next text goes (its top left corner).
    double CurrentX = 0;
    double CurrentY = 0;
    // The font of the next text; "Arial" is Liberation Sans on this system.
    QString FontName = QStringLiteral("Arial");
    double FontSize = 10;  // points
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    // Lines: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none.
    int DrawStyle = 0;
    int DrawWidth = 1;  // in pixels of the device
    QColor ForeColor = Qt::black;

    // The painter of the page, in twips, with the page's font and pen set.
    // Printouts may draw on it directly.
    QPainter& painter();
    QFont font() const;

    // Width of the widest line and height of all lines of text, measured with
    // the page's font on the page's device. "\r", "\n" or "\r\n" end a line.
    virtual double TextWidth(const QString& text);
    virtual double TextHeight(const QString& text);
    // Prints text at (CurrentX, CurrentY); afterwards the position is at the
    // start of the next line.
    virtual void Print(const QString& text);
    // A line in the page's line style, in color or else the page's colour.
    virtual void Line(double x1, double y1, double x2, double y2,
                      std::optional<QColor> color = std::nullopt);
    // The outline of the box with corners (x1, y1) and (x2, y2).
    void Box(double x1, double y1, double x2, double y2,
             std::optional<QColor> color = std::nullopt);
    // Part of an ellipse round (cx, cy), in the page's line style. Its axes
    // run along x and y: with aspect below 1 the horizontal half-axis is r
    // and the vertical r * aspect, otherwise the vertical is r and the
    // horizontal r / aspect. The arc runs counterclockwise (as seen, y
    // upward) from the ray leaving the centre at angle start (radians, 0
    // along +x) to the ray at angle end; its ends lie on those rays. A
    // negative angle stands for its absolute value and also draws the radius
    // from the centre to that end.
    void Arc(double cx, double cy, double r, double start, double end, double aspect = 1,
             std::optional<QColor> color = std::nullopt);
    // A picture stretched over the box (x, y, width, height); its transparent
    // pixels leave the page as it was.
    void Picture(double x, double y, double width, double height, const QImage& image);

    // Twips covered by one pixel of the device the page lands on.
    virtual double twipsPerPixel() const = 0;

protected:
    virtual QPainter& rawPainter() = 0;
    QPen pen(const QColor& color) const;
};

// A preview page: what is drawn is recorded (in twips) so that the preview
// window can show it at any scale and the Print button can print it again.
// The frame of the printable box is recorded apart and never printed.
class PreviewPage : public PrintPage {
public:
    PreviewPage();
    ~PreviewPage() override;

    double twipsPerPixel() const override { return twipsPerPixel_; }
    // While set, drawing goes to the frame layer (shown, never printed).
    void setFrameLayer(bool on);
    // Plays the page on p (already in twips): the frame layer when withFrame,
    // then everything drawn.
    void play(QPainter& p, bool withFrame = true);
    // The painter that records onto this page, for a page that records on
    // behalf of another (the printer's sheet).
    QPainter& recorder() { return rawPainter(); }

protected:
    QPainter& rawPainter() override;

private:
    void close();
    double twipsPerPixel_;
    QPicture frame_;
    QList<QPicture> content_;
    QPicture open_;
    QPainter painter_;
    bool frameLayer_ = false;
};

}  // namespace corvane
