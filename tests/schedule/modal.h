#pragma once
// Acting on a modal window once its own event loop runs.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace corvane::test {

// Runs act on the modal window of type T as soon as it is shown (tried for
// up to two seconds).
template <class T>
void WhenModal(std::function<void(T*)> act, int tries = 200) {
    QTimer::singleShot(10, [act, tries] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            act(w);
        } else if (tries > 0) {
            WhenModal<T>(act, tries - 1);
        }
    });
}

}  // namespace corvane::test
