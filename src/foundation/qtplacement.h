#pragma once
// Where a top-level window opens: on the screen, whole, centred on the window
// it belongs to.
class QWidget;

namespace corvane {

// Sizes and moves a window that is about to be shown: centred on the window
// of parent while that is shown, else on the middle of the screen (the
// parent's screen, or the primary one); never larger than the screen's free
// room and never beyond its edges, title bar included.
void PlaceOnScreen(QWidget* window, QWidget* parent = nullptr);

// Makes a dialog wide enough for its title to be read whole in the title bar
// beside the window manager's buttons.
void WidenForTitle(QWidget* dialog);

// The width a title needs in the title bar, in pixels.
int TitleWidth(const QWidget* dialog);

}  // namespace corvane
