#include "foundation/qtplacement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace corvane {

namespace {

// What the window manager puts around a window before it has been shown:
// its frame is only known afterwards, so a title bar's height is allowed for
// above and a border's width on the other sides.
struct Frame {
    int top = 0;
    int side = 0;
};

Frame Decoration(const QWidget* window) {
    Frame f;
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) return f;
    const QStyle* style = window->style();
    f.top = qMax(28, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + 6);
    f.side = 4;
    return f;
}

}  // namespace

int TitleWidth(const QWidget* dialog) {
    // Title bars set their text a little larger and bold on most desktops;
    // the bold application font at 110 % stands for it. Room is left for
    // the icon and the close, maximise and minimise buttons.
    QFont font = QApplication::font();
    font.setBold(true);
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * 1.1);
    const QFontMetrics fm(font);
    return fm.horizontalAdvance(dialog->windowTitle()) + 150;
}

void WidenForTitle(QWidget* dialog) {
    const int want = TitleWidth(dialog);
    if (dialog->minimumWidth() < want) dialog->setMinimumWidth(want);
    if (dialog->width() < want) dialog->resize(want, dialog->height());
}

void PlaceOnScreen(QWidget* window, QWidget* parent) {
    QWidget* over = parent ? parent->window() : nullptr;
    if (over == window) over = nullptr;
    QScreen* screen = over ? over->screen() : nullptr;
    if (!screen) screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    const Frame f = Decoration(window);

    // Never larger than the room, frame included.
    // A window not sized yet has Qt's stand-in size: it opens at the size
    // its layout asks for.
    const bool sized = window->isVisible() || window->testAttribute(Qt::WA_Resized);
    QSize size = sized && window->size().isValid() && !window->size().isEmpty()
                     ? window->size()
                     : window->sizeHint();
    if (!size.isValid() || size.isEmpty()) size = window->size();
    size = size.boundedTo(QSize(room.width() - 2 * f.side, room.height() - f.top - f.side));
    size = size.expandedTo(window->minimumSize());
    if (size != window->size()) window->resize(size);

    // A window's position is that of its frame.
    const int outerW = size.width() + 2 * f.side;
    const int outerH = size.height() + f.top + f.side;
    const QPoint centre =
        over && over->isVisible() ? over->frameGeometry().center() : room.center();
    int x = centre.x() - outerW / 2;
    int y = centre.y() - outerH / 2;
    x = qBound(room.left(), x, qMax(room.left(), room.right() + 1 - outerW));
    y = qBound(room.top(), y, qMax(room.top(), room.bottom() + 1 - outerH));
    window->move(x, y);
}

}  // namespace corvane
