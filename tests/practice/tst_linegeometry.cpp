// The shapes of a diagram's lines: arrow-head angles and curve shapes as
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
        // Horizontal and vertical lines show their direction too.
        QTest::newRow("to the right")
            << QList<double>{1000, 1000, 2000, 1000} << QList<double>{3.14, 2.62, 3.66};
        QTest::newRow("to the left")
            << QList<double>{2000, 1000, 1000, 1000} << QList<double>{0, 5.76, 0.52};
        QTest::newRow("down") << QList<double>{1000, 1000, 1000, 2000}
                              << QList<double>{1.57, 1.05, 2.09};
        QTest::newRow("up") << QList<double>{1000, 2000, 1000, 1000}
                            << QList<double>{4.71, 4.19, 5.23};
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

    // A head is drawn solid at width 2, whatever the line's style; a line of
    // no length gets none and leaves the pen alone.
    void arrowHeadSolidAtWidthTwo() {
        Canvas c;
        c.draw([](PrintPage& page) {
            page.DrawWidth = 1;
            page.DrawStyle = 2;
            DrawArrowHead(page, 1000, 1000, 1000, 1000);
            QCOMPARE(page.DrawWidth, 1);
            QCOMPARE(page.DrawStyle, 2);
            DrawArrowHead(page, 1000, 1000, 2000, 2000);
            QCOMPARE(page.DrawWidth, 2);
            QCOMPARE(page.DrawStyle, 0);
        });
        // The head of the diagonal: its sides toward the upper left of (2000, 2000).
        QVERIFY(c.inkNear(2000 + 100 * std::cos(2.8754), 2000 - 100 * std::sin(2.8754)));
        QVERIFY(c.inkNear(2000 + 100 * std::cos(1.8354), 2000 - 100 * std::sin(1.8354)));
        QVERIFY(!c.inkNear(2100, 2100));
    }

    // Drawn in a diagram, every straight line and curve ends in the same
    // solid head: a dotted pass line's head has as much ink as a run line's,
    // horizontal and vertical lines included.
    void headsOfTheDiagram_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<double>>("line");  // x1, y1, x2, y2, Mx, My
        QTest::addColumn<QPointF>("inside");      // a point inside the head, off the line
        QTest::newRow("diagonal") << int(StraightLine)
                                  << QList<double>{1000, 1000, 2000, 2000, 0, 0}
                                  << QPointF(2000 + 110 * std::cos(2.3554 + 0.3),
                                             2000 - 110 * std::sin(2.3554 + 0.3));
        QTest::newRow("horizontal")
            << int(StraightLine) << QList<double>{500, 1000, 2500, 1000, 0, 0}
            << QPointF(2400, 1040);
        QTest::newRow("vertical") << int(StraightLine) << QList<double>{2000, 2500, 2000, 500, 0, 0}
                                  << QPointF(2040, 600);
        // The curve ends going down to the right: its head points that way.
        QTest::newRow("curve") << int(CurveLine) << QList<double>{0, 1000, 2000, 1000, 1000, 500}
                               << QPointF(2000 + 110 * std::cos(2.356 + 0.3),
                                          1000 - 110 * std::sin(2.356 + 0.3));
    }
    void headsOfTheDiagram() {
        QFETCH(int, kind);
        QFETCH(QList<double>, line);
        QFETCH(QPointF, inside);
        QList<int> ink;
        for (int passType : {RunLine, DottedPass}) {
            DrillDiagram d;
            DrillLine l;
            l.LineKind = kind;
            l.PassType = passType;
            l.x1 = line[0];
            l.y1 = line[1];
            l.x2 = line[2];
            l.y2 = line[3];
            l.Mx = line[4];
            l.My = line[5];
            d.lines << l;
            Canvas c;
            c.draw([&](PrintPage& page) { DrawDiagram(page, d, 0, 0, DiagramMedium::Paper); });
            QVERIFY2(c.inkNear(inside.x(), inside.y()), qPrintable(QString::number(passType)));
            // The ink of the head: the pixels round its tip.
            int n = 0;
            for (int y = -15; y <= 15; ++y)
                for (int x = -15; x <= 15; ++x) {
                    const QPoint q(int(line[2] / 10) + x, int(line[3] / 10) + y);
                    if (c.image.rect().contains(q) && qGray(c.image.pixel(q)) < 128) ++n;
                }
            ink << n;
        }
        QVERIFY2(ink[0] > 60, qPrintable(QString::number(ink[0])));
        // The line itself near the tip is dotted on one and solid on the
        // other; the head covers most of it.
        QVERIFY2(std::abs(ink[0] - ink[1]) <= 20,
                 qPrintable(QString("%1 %2").arg(ink[0]).arg(ink[1])));
    }

    void curveShape_data() {
        QTest::addColumn<QList<double>>("curve");    // x1, y1, x2, y2, Mx, My
        QTest::addColumn<QList<double>>("control");  // empty: none
        QTest::addColumn<double>("lowest");
        QTest::newRow("middle above")
            << QList<double>{0, 1000, 2000, 1000, 1000, 500} << QList<double>{1000, 0} << 1000.0;
        QTest::newRow("middle below") << QList<double>{0, 1000, 2000, 1000, 1000, 1500}
                                      << QList<double>{1000, 2000} << 1500.0;
        QTest::newRow("ends swapped")
            << QList<double>{2000, 1000, 0, 1000, 1000, 500} << QList<double>{1000, 0} << 1000.0;
        QTest::newRow("middle off the centre")
            << QList<double>{0, 1000, 2000, 1000, 500, 1200} << QList<double>{0, 1400} << 1200.0;
        QTest::newRow("on the chord") << QList<double>{0, 1000, 2000, 1000, 1000, 1000}
                                      << QList<double>{1000, 1000} << 1000.0;
        QTest::newRow("upright chord") << QList<double>{1400, 1000, 1400, 2000, 1000, 1500}
                                       << QList<double>{600, 1500} << 2000.0;
        QTest::newRow("no middle point yet")
            << QList<double>{0, 1000, 2000, 1000, -1, 500} << QList<double>{} << 0.0;
        QTest::newRow("a middle point at -0.5 draws")
            << QList<double>{0, 1000, 2000, 1000, -0.5, 1000} << QList<double>{-1001, 1000}
            << 1000.0;
        QTest::newRow("chord of no length")
            << QList<double>{1400, 1300, 1400, 1300, 2000, 1300} << QList<double>{} << 0.0;
    }
    void curveShape() {
        QFETCH(QList<double>, curve);
        QFETCH(QList<double>, control);
        QFETCH(double, lowest);
        const auto c = CurveFor(curve[0], curve[1], curve[2], curve[3], curve[4], curve[5]);
        QCOMPARE(c.has_value(), !control.isEmpty());
        if (!c) return;
        QCOMPARE(c->start, QPointF(curve[0], curve[1]));
        QCOMPARE(c->end, QPointF(curve[2], curve[3]));
        QCOMPARE(c->control, QPointF(control[0], control[1]));
        QVERIFY2(std::fabs(c->lowestY() - lowest) < 0.01,
                 qPrintable(QString::number(c->lowestY())));
    }

    // The curve bends toward the middle point the coach clicked, on either
    // side of the chord, and passes through it.
    void curvesAsDrawn_data() {
        QTest::addColumn<QList<double>>("curve");
        QTest::addColumn<QList<QPointF>>("inked");
        QTest::addColumn<QList<QPointF>>("blank");
        QTest::newRow("middle above the chord")
            << QList<double>{0, 1000, 2000, 1000, 1000, 500}
            << QList<QPointF>{{1000, 500}, {20, 985}, {1980, 985}}
            << QList<QPointF>{{1000, 1500}, {1000, 1000}};
        QTest::newRow("middle below: the curve goes below")
            << QList<double>{0, 1000, 2000, 1000, 1000, 1500}
            << QList<QPointF>{{1000, 1500}, {20, 1015}, {1980, 1015}}
            << QList<QPointF>{{1000, 500}, {1000, 1000}};
        QTest::newRow("middle far below")
            << QList<double>{0, 500, 2000, 500, 1000, 2500} << QList<QPointF>{{1000, 2500}}
            << QList<QPointF>{{1000, 100}, {1000, 1500}};
        QTest::newRow("slanting chord, middle below it")
            << QList<double>{0, 2000, 2000, 1000, 1250, 2000}
            << QList<QPointF>{{1250, 2000}, {0, 2000}, {2000, 1000}} << QList<QPointF>{{750, 1000}};
        QTest::newRow("upright chord, middle to the left")
            << QList<double>{1400, 1000, 1400, 2000, 1000, 1500}
            << QList<QPointF>{{1000, 1500}, {1400, 1000}, {1400, 2000}}
            << QList<QPointF>{{1800, 1500}};
        QTest::newRow("shipped drill 180: the run round the far cone")
            << QList<double>{1400, 1300, 1400, 1050, 3600, 1200}
            << QList<QPointF>{{1400, 1300}, {1400, 1050}, {3600, 1200}}
            << QList<QPointF>{{2000, 1500}, {1300, 1175}};
        QTest::newRow("middle on the chord: a straight line")
            << QList<double>{0, 1000, 2000, 1000, 1000, 1000}
            << QList<QPointF>{{500, 1000}, {1500, 1000}} << QList<QPointF>{{1000, 800}};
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

    // A curve below its chord reaches lower than its ends: the printout
    // puts the texts under its lowest point.
    void diagramLowestPoint() {
        DrillDiagram d;
        DrillLine l;
        l.LineKind = CurveLine;
        l.x1 = 0;
        l.y1 = 1000;
        l.x2 = 2000;
        l.y2 = 1000;
        l.Mx = 1000;
        l.My = 1800;
        d.lines << l;
        Canvas c;
        double lowest = 0;
        c.draw([&](PrintPage& page) { lowest = DrawDiagram(page, d, 0, 0, DiagramMedium::Paper); });
        QVERIFY2(std::fabs(lowest - 1800) < 1, qPrintable(QString::number(lowest)));
    }
};

QTEST_MAIN(TestLineGeometry)
#include "tst_linegeometry.moc"
