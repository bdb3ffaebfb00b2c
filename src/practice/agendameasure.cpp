// Measuring agenda texts in twips.
#include "practice/agendameasure.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "foundation/textvalues.h"

namespace corvane {

double AgendaFont::widthTwips(const QString& text) const {
    const QFontMetricsF fm(font);
    // QFontMetricsF measures at the screen's resolution; scale to the device's.
    return fm.horizontalAdvance(text) * 1440.0 / dpi;
}

double AgendaFont::textHeightTwips() const {
    const QFontMetricsF fm(font);
    return fm.height() * 1440.0 / dpi;
}

AgendaFont ScreenAgendaFont() {
    AgendaFont f;
    f.font = QGuiApplication::font();
    // Without a primary screen dpi keeps its default of 96.
    if (const QScreen* s = QGuiApplication::primaryScreen()) f.dpi = s->logicalDotsPerInchY();
    return f;
}

qint16 CountLinesOfWidths(const QList<double>& lineWidths, double lcMaxLen) {
    // The remainder below is taken in whole twips; leaving at 0 here also keeps it from dividing
    // by zero.
    const double maxLen = std::nearbyint(lcMaxLen);
    if (maxLen <= 0) return 0;
    long long total = 0;
    for (double w : lineWidths) {
        if (w <= 0) continue;
        // In a column of 1000, a width of 2500 gives 2 full lines and a remainder of 500, so 3; a
        // width of exactly 2000 stays at 2.
        long long n = static_cast<long long>(std::floor(w / lcMaxLen));
        const long long rw = static_cast<long long>(std::nearbyint(w));
        if (rw % static_cast<long long>(maxLen) > 0) ++n;
        total += n;
    }
    if (total == 0) return 1;
    // Capped before the cast, since a larger total would not fit a qint16.
    return static_cast<qint16>(std::min<long long>(total, 32767));
}

qint16 CountLines(const QString& lcStr, double lcMaxLen, const AgendaFont& font) {
    QList<double> widths;
    for (const QString& line : TextLines(lcStr)) widths << font.widthTwips(line);
    return CountLinesOfWidths(widths, lcMaxLen);
}

int AgendaRowHeight(const QString& lcTxtToSet, double lcColWidth, const AgendaFont& font) {
    const qint16 lines = CountLines(lcTxtToSet, lcColWidth, font);
    // With a text height of 270, three lines need (270 + 20) * 3 = 870.
    const double h = std::nearbyint((font.textHeightTwips() + 20) * lines);
    return static_cast<int>(std::min(h, 32767.0));
}

}  // namespace corvane
