// The shapes of a diagram's lines: arrow-head angles and curve spans as
// numbers, and the curves as drawn on a page (pixels of an image).
#include <QImage>
#include <QPainter>
#include <QTest>

#include "practice/drilldrawing.h"
#include "practice/linegeometry.h"

using namespace corvane;

namespace {

// A white image of 4000 x 3000 twips at 10 twips a pixel, drawn on through a
// page, as the field and the preview draw.
struct Canvas {
    QImage image{400, 300, QImage::Format_RGB32};
    Canvas() { image.fill(Qt::white); }
    template <class F>
    void draw(F&& f) {
        QPainter p(&image);
        p.scale(0.1, 0.1);
        PainterPage page(p, 10);
        f(page);
    }
    // Whether anything dark lies within 2 pixels of a point given in twips.
    bool inkNear(double x, double y) const {
        const int px = int(std::lround(x / 10)), py = int(std::lround(y / 10));
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint q(px + dx, py + dy);
                if (image.rect().contains(q) && qGray(image.pixel(q)) < 128) return true;
            }
        return false;
    }
};

}  // namespace

class TestLineGeometry : public QObject {
    Q_OBJECT

private slots:
    void arrowHead_data() {
        QTest::addColumn<QList<double>>("line");    // x1, y1, x2, y2
        QTest::addColumn<QList<double>>("angles");  // theta, theta1, theta2; empty: no head
        QTest::newRow("start right and above")
            << QList<double>{3000, 1000, 1000, 1100} << QList<double>{0.05, 5.81, 0.57};
        QTest::newRow("start left and above")
            << QList<double>{1000, 1000, 2000, 2000} << QList<double>{2.3554, 1.8354, 2.8754};
        QTest::newRow("start left and below")
            << QList<double>{1000, 2000, 2000, 1000}
            << QList<double>{std::atan(1.0) + 3.14, std::atan(1.0) + 3.14 - 0.52,
                             std::atan(1.0) + 3.14 + 0.52};
        // theta 4.71 + 0.785 = 5.495; theta2 = 6.015 stays under 6.28.
        QTest::newRow("start right and below")
            << QList<double>{2000, 2000, 1000, 1000}
            << QList<double>{std::atan(1.0) + 4.71, std::atan(1.0) + 4.71 - 0.52,
                             std::atan(1.0) + 4.71 + 0.52};
        QTest::newRow("horizontal") << QList<double>{1000, 1000, 2000, 1000} << QList<double>{};
        QTest::newRow("vertical") << QList<double>{1000, 1000, 1000, 2000} << QList<double>{};
        QTest::newRow("no length") << QList<double>{1000, 1000, 1000, 1000} << QList<double>{};
    }
    void arrowHead() {
        QFETCH(QList<double>, line);
        QFETCH(QList<double>, angles);
        const auto head = ArrowHeadFor(line[0], line[1], line[2], line[3]);
        QCOMPARE(head.has_value(), !angles.isEmpty());
        if (!head) return;
        QVERIFY2(std::fabs(head->theta - angles[0]) < 0.005,
                 qPrintable(QString::number(head->theta)));
        QVERIFY2(std::fabs(head->theta1 - angles[1]) < 0.005,
                 qPrintable(QString::number(head->theta1)));
        QVERIFY2(std::fabs(head->theta2 - angles[2]) < 0.005,
                 qPrintable(QString::number(head->theta2)));
    }

    // A horizontal or vertical line gets no head and leaves the width alone.
    void arrowHeadLeavesWidth() {
        Canvas c;
        c.draw([](PrintPage& page) {
            page.DrawWidth = 1;
            DrawArrowHead(page, 1000, 1000, 2000, 1000);
            QCOMPARE(page.DrawWidth, 1);
            DrawArrowHead(page, 1000, 1000, 2000, 2000);
            QCOMPARE(page.DrawWidth, 2);
        });
        // The head of the diagonal: strokes toward the upper left of (2000, 2000).
        QVERIFY(c.inkNear(2000 + 100 * std::cos(2.8754), 2000 - 100 * std::sin(2.8754)));
        QVERIFY(c.inkNear(2000 + 100 * std::cos(1.8354), 2000 - 100 * std::sin(1.8354)));
        QVERIFY(!c.inkNear(2100, 2100));
    }

    void arcSpan_data() {
        QTest::addColumn<QList<double>>("curve");  // x1, y1, x2, y2, Mx, My
        QTest::addColumn<QList<double>>("shape");  // cx, cy, r, start, end, aspect; empty: none
        QTest::newRow("middle above") << QList<double>{0, 1000, 2000, 1000, 1000, 500}
                                      << QList<double>{1000, 1000, 1000, 6.28, 3.14, 0.5};
        QTest::newRow("middle below, same curve")
            << QList<double>{0, 1000, 2000, 1000, 1000, 1500}
            << QList<double>{1000, 1000, 1000, 6.28, 3.14, 0.5};
        QTest::newRow("ends swapped") << QList<double>{2000, 1000, 0, 1000, 1000, 500}
                                      << QList<double>{1000, 1000, 1000, 6.28, 3.14, 0.5};
        QTest::newRow("middle far above") << QList<double>{0, 1000, 2000, 1000, 1000, -1000}
                                          << QList<double>{1000, 1000, 1000, 6.28, 3.14, 2};
        QTest::newRow("no middle point yet")
            << QList<double>{0, 1000, 2000, 1000, -1, 500} << QList<double>{};
        QTest::newRow("a middle point at -0.5 draws")
            << QList<double>{0, 1000, 2000, 1000, -0.5, 1000}
            << QList<double>{1000, 1000, 1000, 6.28, 3.14, 1000.5 / 1000};
        // Upright chords (the curve of shipped drill 180): the half on the
        // middle point's side, through both ends, out to the middle's x.
        QTest::newRow("upright chord, middle to the right")
            << QList<double>{1400, 1300, 1400, 1050, 4600, 1200}
            << QList<double>{1400, 1175, 3200, 4.71, 1.57, 125.0 / 3200};
        QTest::newRow("upright chord, middle to the left, near")
            << QList<double>{1400, 1000, 1400, 2000, 1300, 1500}
            << QList<double>{1400, 1500, 500, 1.57, 4.71, 5};
        QTest::newRow("chord of no length")
            << QList<double>{1400, 1300, 1400, 1300, 2000, 1300} << QList<double>{};
    }
    void arcSpan() {
        QFETCH(QList<double>, curve);
        QFETCH(QList<double>, shape);
        const auto a = ArcLineFor(curve[0], curve[1], curve[2], curve[3], curve[4], curve[5]);
        QCOMPARE(a.has_value(), !shape.isEmpty());
        if (!a) return;
        QCOMPARE(a->kind, ArcLineShape::Arc);
        QCOMPARE(double(a->cx), shape[0]);
        QCOMPARE(double(a->cy), shape[1]);
        QVERIFY(std::fabs(a->r - shape[2]) < 0.01);
        QVERIFY2(std::fabs(a->start - shape[3]) < 0.005, qPrintable(QString::number(a->start)));
        QVERIFY2(std::fabs(a->end - shape[4]) < 0.005, qPrintable(QString::number(a->end)));
        QVERIFY2(std::fabs(a->aspect - shape[5]) < 0.0005, qPrintable(QString::number(a->aspect)));
    }

    void uprightChordThroughItsMiddle() {
        const auto a = ArcLineFor(1400, 1000, 1400, 2000, 1400, 900);
        QVERIFY(a);
        QCOMPARE(a->kind, ArcLineShape::Straight);
    }

    // The curves of the Part's examples, as drawn.
    void curvesAsDrawn_data() {
        QTest::addColumn<QList<double>>("curve");
        QTest::addColumn<QList<QPointF>>("inked");
        QTest::addColumn<QList<QPointF>>("blank");
        QTest::newRow("half ellipse 1000 x 500 above the chord")
            << QList<double>{0, 1000, 2000, 1000, 1000, 500}
            << QList<QPointF>{{1000, 500},
                              {40, 1000 - 500 * std::sqrt(1 - 0.96 * 0.96)},
                              {1960, 860}}
            << QList<QPointF>{{1000, 1500}, {1000, 1000}};
        QTest::newRow("middle below draws it above as well")
            << QList<double>{0, 1000, 2000, 1000, 1000, 1500} << QList<QPointF>{{1000, 500}}
            << QList<QPointF>{{1000, 1500}};
        QTest::newRow("aspect 2: from (1500, 1000) over (1000, 0) to (500, 1000)")
            << QList<double>{0, 1000, 2000, 1000, 1000, -1000}
            << QList<QPointF>{{1500, 1000}, {1000, 0}, {500, 1000}}
            << QList<QPointF>{{0, 1000}, {2000, 1000}, {1000, 2000}};
        // A slanting chord with aspect 0.5: the curve ends where the rays from
        // the centre toward the chord's ends meet the ellipse, (1791, 1105)
        // and (209, 1895); taken as ellipse parameters the same angles would
        // run from (2000, 1250) to (0, 1750).
        QTest::newRow("slanting chord, ends on the rays")
            << QList<double>{0, 2000, 2000, 1000, 1000 + 250, 1500 + 500}
            << QList<QPointF>{{1791, 1105}, {1000, 941}, {209, 1895}}
            << QList<QPointF>{{2000, 1250}};
        QTest::newRow("shipped drill 180: the run round the far cone")
            << QList<double>{1400, 1300, 1400, 1050, 3600, 1200}
            << QList<QPointF>{{1400, 1300}, {1400, 1050}, {3600, 1175}}
            << QList<QPointF>{{2000, 1500}, {1300, 1175}};
    }
    void curvesAsDrawn() {
        QFETCH(QList<double>, curve);
        QFETCH(QList<QPointF>, inked);
        QFETCH(QList<QPointF>, blank);
        Canvas c;
        c.draw([&](PrintPage& page) {
            page.DrawWidth = 2;
            DrawArcLine(page, curve[0], curve[1], curve[2], curve[3], curve[4], curve[5],
                        Qt::black);
        });
        for (const QPointF& p : inked)
            QVERIFY2(c.inkNear(p.x(), p.y()),
                     qPrintable(QString("no ink at %1, %2").arg(p.x()).arg(p.y())));
        for (const QPointF& p : blank)
            QVERIFY2(!c.inkNear(p.x(), p.y()),
                     qPrintable(QString("ink at %1, %2").arg(p.x()).arg(p.y())));
    }
};

QTEST_MAIN(TestLineGeometry)
#include "tst_linegeometry.moc"
