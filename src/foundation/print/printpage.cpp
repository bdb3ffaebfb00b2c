/*
 * Draws text, lines, boxes, arcs and pictures in twips through a QPainter that rawPainter()
 * supplies, and records preview pages as QPictures. The drawing methods fetch that painter through
 * painter(), which first loads the page's current font and pen, so field changes take effect with
 * the next call. A preview page opens a recording on first use, even for a mere text measurement,
 * and close() files it when the layer changes or the page is played. Playing puts the frame layer
 * down first and then the recorded parts in drawing order.
 */
#include "foundation/print/printpage.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "foundation/textvalues.h"

namespace corvane {

// The size is set in pixels because one pixel of this painter is one twip: 10 points become 200.
// Qt rejects a pixel size of 0 or less, hence the floor of 1.
QFont PrintPage::font() const {
    QFont f(FontName);
    // A point is 20 twips; the painter draws in twips.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(FontSize * 20))));
    f.setBold(FontBold);
    f.setItalic(FontItalic);
    f.setUnderline(FontUnderline);
    // Without hinting and kerning, glyph advances are not snapped to the device's pixels, so
    // widths scale evenly between screen and printer.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

QPen PrintPage::pen(const QColor& color) const {
    QPen p(color);
    // DrawWidth counts device pixels, so it is converted: at 96 dpi a pixel covers 15 twips and a
    // width of 2 gives 30. A width of 0 would make Qt draw a hairline that ignores scaling.
    p.setWidthF(std::max(1, DrawWidth) * twipsPerPixel());
    switch (DrawStyle) {
        case 1:
            p.setStyle(Qt::DashLine);
            break;
        case 2:
            p.setStyle(Qt::DotLine);
            break;
        case 3:
            p.setStyle(Qt::DashDotLine);
            break;
        case 4:
            p.setStyle(Qt::DashDotDotLine);
            break;
        case 5:
            p.setStyle(Qt::NoPen);
            break;
        default:
            p.setStyle(Qt::SolidLine);
            break;
    }
    return p;
}

// Font, pen and brush are reset on each call, so settings made directly on the returned painter
// last only until the next drawing method runs.
QPainter& PrintPage::painter() {
    QPainter& p = rawPainter();
    p.setFont(font());
    p.setPen(pen(ForeColor));
    p.setBrush(Qt::NoBrush);
    return p;
}

double PrintPage::TextWidth(const QString& text) {
    QFontMetricsF fm(font(), rawPainter().device());
    double widest = 0;
    for (const QString& line : TextLines(text))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

double PrintPage::TextHeight(const QString& text) {
    QFontMetricsF fm(font(), rawPainter().device());
    return fm.height() * TextLines(text).size();
}

void PrintPage::Print(const QString& text) {
    QPainter& p = painter();
    QFontMetricsF fm(p.font(), p.device());
    double y = CurrentY;
    for (const QString& line : TextLines(text)) {
        // drawText places the baseline, while CurrentY is the top of the text, so the ascent is
        // added. An empty line draws nothing but still moves y down.
        if (!line.isEmpty()) p.drawText(QPointF(CurrentX, y + fm.ascent()), line);
        y += fm.height();
    }
    // The next text starts at the page's left edge, not below this one's start; callers set
    // CurrentX again before printing elsewhere.
    CurrentX = 0;
    CurrentY = y;
}

void PrintPage::Line(double x1, double y1, double x2, double y2, std::optional<QColor> color) {
    QPainter& p = painter();
    p.setPen(pen(color.value_or(ForeColor)));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PrintPage::Box(double x1, double y1, double x2, double y2, std::optional<QColor> color) {
    QPainter& p = painter();
    p.setPen(pen(color.value_or(ForeColor)));
    p.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

namespace {

// The parameter angle of the point of an ellipse with half-axes a and b that
// lies on the ray at angle phi (both counterclockwise from +x, y upward).
double ParameterOnRay(double phi, double a, double b) {
    // With a = 2, b = 1 and phi = 45 degrees this gives about 63.4 degrees, whose point (0.894,
    // 0.894) does lie on the 45-degree ray; using phi itself would miss it.
    return std::atan2(a * std::sin(phi), b * std::cos(phi));
}

}  // namespace

void PrintPage::Arc(double cx, double cy, double r, double start, double end, double aspect,
                    std::optional<QColor> color) {
    constexpr double TwoPi = 6.283185307179586;
    // Written as negated comparisons so that NaN is refused too.
    if (!(r > 0) || !(aspect > 0) || !std::isfinite(r) || !std::isfinite(aspect)) return;
    const double a = aspect < 1 ? r : r / aspect;  // horizontal half-axis
    const double b = aspect < 1 ? r * aspect : r;  // vertical half-axis
    const double s = std::fabs(start);
    const double e = std::fabs(end);
    double ts = ParameterOnRay(s, a, b);
    double te = ParameterOnRay(e, a, b);
    // The ray from s to e turns counterclockwise; the parameter follows it.
    double raySweep = std::fmod(e - s, TwoPi);
    // fmod keeps the sign of its first operand: from 270 to 90 degrees it yields -180, which
    // becomes the counterclockwise turn of 180.
    if (raySweep < 0) raySweep += TwoPi;
    double sweep = std::fmod(te - ts, TwoPi);
    if (sweep < 0) sweep += TwoPi;
    if (raySweep == 0) sweep = 0;
    auto at = [&](double t) { return QPointF(cx + a * std::cos(t), cy - b * std::sin(t)); };
    QPainterPath path;
    // Zero has no usable sign here, so a radius along +x is asked for with minus a full turn,
    // which names the same ray.
    if (start < 0) {
        path.moveTo(cx, cy);
        path.lineTo(at(ts));
    } else {
        path.moveTo(at(ts));
    }
    const QRectF box(cx - a, cy - b, 2 * a, 2 * b);
    // arcTo takes degrees and joins the current point to the arc's start with a line; the path
    // already stands there, so no stray line appears.
    path.arcTo(box, ts * 180 / M_PI, sweep * 180 / M_PI);
    if (end < 0) path.lineTo(cx, cy);
    QPainter& p = painter();
    p.setPen(pen(color.value_or(ForeColor)));
    p.drawPath(path);
}

void PrintPage::Picture(double x, double y, double width, double height, const QImage& image) {
    if (image.isNull()) return;
    QPainter& p = painter();
    // painter() does not reset render hints, so the smoothing must be undone here or it would stay
    // on for later drawing.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(x, y, width, height), image);
    p.restore();
}

PreviewPage::PreviewPage() {
    double dpi = 96;
    if (auto* screen = QGuiApplication::primaryScreen()) dpi = screen->logicalDotsPerInchX();
    twipsPerPixel_ = 1440.0 / (dpi > 0 ? dpi : 96);
}

PreviewPage::~PreviewPage() {
    if (painter_.isActive()) painter_.end();
}

// Ends the open recording, if any. A content recording is appended as a new part; a frame
// recording already sits in frame_ and needs no move.
void PreviewPage::close() {
    if (!painter_.isActive()) return;
    painter_.end();
    if (!frameLayer_) content_.append(open_);
    open_ = QPicture();
}

void PreviewPage::setFrameLayer(bool on) {
    if (on == frameLayer_) return;
    // Must come before the flag changes, because close() reads the flag to decide where the
    // recording belongs.
    close();
    frameLayer_ = on;
}

QPainter& PreviewPage::rawPainter() {
    if (!painter_.isActive()) {
        // Drawing on the frame layer adds to what it already holds.
        if (frameLayer_) {
            // begin() on a QPicture discards what it held, so the old frame is kept aside and
            // replayed into the new recording.
            QPicture before = frame_;
            frame_ = QPicture();
            painter_.begin(&frame_);
            painter_.drawPicture(0, 0, before);
        } else {
            painter_.begin(&open_);
        }
    }
    return painter_;
}

void PreviewPage::play(QPainter& p, bool withFrame) {
    // Files pending drawing so that it is played too; drawing after this simply starts another
    // part.
    close();
    // A picture plays scaled by the ratio of the device's resolution to the
    // screen's; undo that, so that a page plays in the painter's own twips.
    p.save();
    double screenDpi = 96;
    if (auto* screen = QGuiApplication::primaryScreen())
        screenDpi = std::round(screen->logicalDotsPerInchX());
    const double deviceDpi = p.device() ? p.device()->logicalDpiX() : screenDpi;
    // On a 600 dpi device with a 96 dpi screen, Qt would enlarge the picture 6.25 times; the
    // factor 0.16 cancels that.
    if (deviceDpi > 0 && screenDpi > 0) p.scale(screenDpi / deviceDpi, screenDpi / deviceDpi);
    if (withFrame) {
        p.save();
        p.drawPicture(0, 0, frame_);
        p.restore();
    }
    for (const QPicture& part : content_) {
        p.save();
        p.drawPicture(0, 0, part);
        p.restore();
    }
    p.restore();
}

}  // namespace corvane
