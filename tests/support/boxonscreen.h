#pragma once
// The real message box the coach sees, from a test: once it is up, its
// picture is kept as a PNG to look at, its title is noted, and it is
// answered with a key (Alt+N is tried as "No", then Escape, when the box
// stays).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace corvane::test {

inline void AnswerBoxOnScreen(const QString& png, Qt::Key key, QString* title,
                              Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTimer::singleShot(300, [=] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        QDir().mkpath(QFileInfo(png).absolutePath());
        box->grab().save(png);
        *title = box->windowTitle();
        QTest::keyClick(box, key, mods);
        if (mods & Qt::AltModifier && QApplication::activeModalWidget() == box)
            QTest::keyClick(box, Qt::Key_Escape);
    });
}

}  // namespace corvane::test
