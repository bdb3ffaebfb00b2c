#pragma once
// Windows of which one at a time is open (the planner, the line-up, the
// calendar, ...). Each such class T keeps its open window here and offers
//   static T* existing();   the open window, or nullptr
//   static T* Open(...);    brings the open window forward (fitted to the
//                           request), or makes, places and shows a new one
// The window stops being the open one when it is destroyed or released.
#include <QPointer>
#include <QWidget>

namespace corvane {

template <class T>
class SingleInstance {
public:
    // The open window of its kind, or nullptr.
    static T* existing() { return slot().data(); }
    // w is the open window from now on.
    static void adopt(T* w) { slot() = w; }
    // w is going (its destructor or close): another may be opened.
    static void release(const T* w) {
        if (slot() == w) slot() = nullptr;
    }

    // Shows the window of its kind. The open one is first fitted to the
    // request by reuse(w) (which may leave it as it is); without one, make()
    // gives a new one, placed where it opens (nullptr: none could be made,
    // make() has told the coach), which is adopted. The window shown is
    // raised and active.
    template <class Make, class Reuse>
    static T* showOne(Make make, Reuse reuse) {
        T* w = existing();
        if (w) {
            reuse(w);
        } else {
            w = make();
            if (!w) return nullptr;
            adopt(w);
        }
        bringForward(w);
        return w;
    }

    // Shown, raised and made the active window.
    static void bringForward(T* w) {
        w->show();
        w->raise();
        w->activateWindow();
    }

private:
    static QPointer<T>& slot() {
        static QPointer<T> w;
        return w;
    }
};

}  // namespace corvane
