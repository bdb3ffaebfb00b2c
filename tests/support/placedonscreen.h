#pragma once
// Whether a window opened whole on its screen and centred on the window it
// belongs to (as near as the screen's edges let it be): an empty text when
// it did, else what is wrong, for QVERIFY2. On a side where the window's
// smallest size is larger than the screen, it starts at the screen's edge.
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>

namespace corvane::test {

inline QString PlacementFault(const QWidget* window, const QWidget* parent) {
    const QRect room = window->screen()->availableGeometry();
    const QRect placed = window->frameGeometry();
    const QPoint centre = parent ? parent->frameGeometry().center() : room.center();
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // One side: [start, start + size) in [lo, lo + span), centred on mid.
    // The title bar and border allowed for before the window manager's own
    // are known leave some slack.
    const auto side = [](int start, int size, int lo, int span, int mid, int slack) {
        if (size > span) return start == lo;
        if (start < lo || start + size > lo + span) return false;
        const int want = qBound(lo, mid - size / 2, lo + span - size);
        return qAbs(start - want) <= slack;
    };
    if (!side(placed.x(), placed.width(), room.x(), room.width(), centre.x(), 20) ||
        !side(placed.y(), placed.height(), room.y(), room.height(), centre.y(), 40))
        return QStringLiteral("%1 not whole on the screen's %2 and centred on %3")
            .arg(text(placed), text(room), text(parent ? parent->frameGeometry() : room));
    return {};
}

// The places of the main window a placement test opens its window from: the
// rows of a "mainWindow" column for its _data function.
inline void AddMainWindowPlaces() {
    QTest::addColumn<QRect>("mainWindow");
    QTest::newRow("in the middle") << QRect(200, 150, 400, 300);
    QTest::newRow("low on the screen") << QRect(300, 430, 400, 150);
}

// A stand-in main window, shown at `place`.
class MainWindowAt : public QWidget {
public:
    explicit MainWindowAt(const QRect& place) {
        setGeometry(place);
        show();
    }
    bool exposed() { return QTest::qWaitForWindowExposed(this); }
};

}  // namespace corvane::test
