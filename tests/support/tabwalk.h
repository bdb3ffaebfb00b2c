#pragma once
// The Tab order of a window as the coach meets it: the window is shown and
// made active, the first control takes the focus, and Tab is pressed until
// the focus comes back to it. The names of the controls are returned in the
// order they took the focus; a control that keeps the focus for more than
// one Tab (the parts of a date box) is named once. A control without a name
// shows as its class name in brackets, so an unnamed stray stands out.
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace corvane::test {

inline QString TabName(const QWidget* w) {
    if (!w) return "(none)";
    return w->objectName().isEmpty() ? QString("[%1]").arg(w->metaObject()->className())
                                     : w->objectName();
}

inline QStringList TabWalk(QWidget* window, QWidget* first, int most = 80) {
    QStringList walked;
    if (!window || !first) return walked;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return {"(window not active)"};
    first->setFocus(Qt::TabFocusReason);
    QWidget* was = nullptr;
    for (int i = 0; i < most; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f || f->window() != window) {
            walked << TabName(f);
            break;
        }
        if (i > 0 && f == first) break;
        if (f != was) walked << TabName(f);
        was = f;
        QTest::keyClick(f, Qt::Key_Tab);
    }
    return walked;
}

// The same, from the control of that name.
inline QStringList TabWalk(QWidget* window, const QString& first, int most = 80) {
    return TabWalk(window, window ? window->findChild<QWidget*>(first) : nullptr, most);
}

}  // namespace corvane::test
