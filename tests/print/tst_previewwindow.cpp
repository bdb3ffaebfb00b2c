/*
 * Draws the sample job as a preview in each test and checks the window this opens: page stepping,
 * scroll ranges, resizing, wheel, mouse position and first placement. init installs a fresh
 * backend and an empty PrintFrame, the drawing fills PrintFrame and brings up the window, and the
 * tests then work on what window() finds. cleanup closes that window before the backend is taken
 * away. Sizes and positions are in twips, 1440 to the inch, so the tests convert them through
 * twipsPerPixel() where they resize widgets or build events.
 */
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include "foundation/print/previewwindow.h"
#include "foundation/print/printersurface.h"
#include "foundation/print/printframe.h"
#include "placedonscreen.h"
#include "samplejob.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

class TstPreviewWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<QtPrintBackend> backend;

    // Looked up anew on each call and null while no preview is open, so a test draws a job before
    // using it; cleanup relies on the null to see that closing worked.
    PreviewWindow* window() { return PreviewWindow::existing(); }
    // Sizes the window so that the viewing area is w x h twips.
    void sizeView(double w, double h) {
        PreviewWindow* win = window();
        const double tpp = win->twipsPerPixel();
        // resize() sets the size without the window's frame, while 1285 and 1545 twips are what
        // lies outside the viewing area with the frame counted in, so the frame's pixels are
        // subtracted again. For a width of 7175 at 15 twips a pixel, (7175 + 1285) / 15 makes the
        // whole window 564 pixels wide.
        const int extraW = win->frameGeometry().width() - win->width();
        const int extraH = win->frameGeometry().height() - win->height();
        win->resize(qRound((w + 1285) / tpp) - extraW, qRound((h + 1545) / tpp) - extraH);
        QApplication::processEvents();
    }
    // Puts the page box, the total and both buttons into one string, so one comparison also
    // catches a button left in the wrong state. "2 of 3 prev next" is a middle page; "-" stands
    // for a disabled button.
    QString state() {
        PreviewWindow* w = window();
        return QString("%1 %2 %3 %4")
            .arg(w->txtCurrentPage->text(), w->lblTotalPages->text(),
                 w->prevBtn->isEnabled() ? "prev" : "-", w->NextBtn->isEnabled() ? "next" : "-");
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        PrintFrame = PrintFrameState{};
        backend = std::make_unique<QtPrintBackend>();
        printtest::UseLetterPaper(*backend);
        // The backend is handed over as a plain pointer, so it has to stay alive until cleanup
        // sets null. The old one is destroyed when the next init assigns a new one.
        SetPrintBackend(backend.get());
    }
    void cleanup() {
        if (window()) window()->close();
        QApplication::processEvents();
        QVERIFY(!window());
        SetPrintBackend(nullptr);
    }

    void windowAsNamed() {
        QVERIFY(printtest::DrawSampleJob(true, 1));
        PreviewWindow* w = window();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->objectName(), QString("FieldConfig"));
        QCOMPARE(w->windowTitle(), QString("Print Preview"));
        QVERIFY(!w->isModal());
        for (const char* name : {"PicField", "HScroll1", "VScroll1", "Label1", "txtCurrentPage",
                                 "lblTotalPages", "prevBtn", "NextBtn", "lblXY", "PrintBtn"})
            QVERIFY2(w->findChild<QWidget*>(name), name);
        QCOMPARE(w->pageCaption->text(), QString("Page:"));
    }

    void pagesAfterJob_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("state");
        QTest::newRow("one page") << 1 << "1 of 1 - -";
        QTest::newRow("three pages") << 3 << "1 of 3 - next";
    }
    void pagesAfterJob() {
        QFETCH(int, pages);
        QFETCH(QString, state);
        QVERIFY(printtest::DrawSampleJob(true, pages));
        QCOMPARE(this->state(), state);
        // The list holds two entries more than there are pages, so three pages give five, while
        // CurrentPage counts from 1.
        QCOMPARE(PrintFrame.PrintPages.size(), pages + 2);
        QCOMPARE(PrintFrame.CurrentPage, qint16(1));
        QCOMPARE(window()->shownPage(), 1);
        QCOMPARE(window()->pagePosition(1), QPointF(0, 0));
        // Pages not being shown stand at x = -20000, far to the left of the view.
        for (int n = 2; n <= pages; ++n) QCOMPARE(window()->pagePosition(n).x(), -20000.0);
    }

    void steppingThroughPages() {
        QVERIFY(printtest::DrawSampleJob(true, 3));
        PreviewWindow* w = window();
        sizeView(7175, 7620);
        // A page stands at minus the scroll value, so 500 gives x = -500, and the page stepped to
        // has to take over that offset.
        w->HScroll1->setValue(500);
        QCOMPARE(w->pagePosition(1).x(), -500.0);
        QTest::mouseClick(w->NextBtn, Qt::LeftButton);
        QCOMPARE(state(), QString("2 of 3 prev next"));
        QCOMPARE(w->shownPage(), 2);
        QCOMPARE(PrintFrame.CurrentPage, qint16(2));
        QCOMPARE(w->pagePosition(2).x(), -500.0);  // same horizontal position
        QCOMPARE(w->pagePosition(1).x(), -20000.0);
        QTest::mouseClick(w->NextBtn, Qt::LeftButton);
        QCOMPARE(state(), QString("3 of 3 prev -"));
        // No key or click follows setText: the change of text alone must switch the page.
        w->txtCurrentPage->setText("1");
        QCOMPARE(state(), QString("1 of 3 - next"));
        QCOMPARE(w->shownPage(), 1);
        // A number past the end, zero, a word and an empty box leave page 1 and its buttons as
        // they were, so the box can be cleared while a new number is typed.
        for (const char* ignored : {"4", "0", "word", ""}) {
            w->txtCurrentPage->setText(ignored);
            QCOMPARE(w->shownPage(), 1);
            QVERIFY(!w->prevBtn->isEnabled() && w->NextBtn->isEnabled());
        }
        w->txtCurrentPage->setText("2");
        QTest::mouseClick(w->prevBtn, Qt::LeftButton);
        QCOMPARE(state(), QString("1 of 3 - next"));
    }

    void stepWithWordInPageBoxIsReported_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Next") << "NextBtn";
        QTest::newRow("Prev") << "prevBtn";
    }
    void stepWithWordInPageBoxIsReported() {
        QFETCH(QString, button);
        QVERIFY(printtest::DrawSampleJob(true, 3));
        PreviewWindow* w = window();
        // On page 1 the Prev button is disabled and would ignore the click, so both are enabled by
        // hand.
        w->NextBtn->setEnabled(true);
        w->prevBtn->setEnabled(true);
        w->txtCurrentPage->setText("two");
        ScopedScriptedPrompts prompts;
        QTest::mouseClick(w->findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(prompts.asked.size(), 1);
        QVERIFY(prompts.lastText().contains(button + "_Click"));
        QCOMPARE(w->txtCurrentPage->text(), QString("two"));
        QCOMPARE(w->shownPage(), 1);
    }

    void scrollBarsOfALetterPage() {
        QVERIFY(printtest::DrawSampleJob(true, 1));
        PreviewWindow* w = window();
        sizeView(7175, 7620);
        QCOMPARE(w->viewSize(), QSizeF(7175, 7620));
        QVERIFY(w->HScroll1->isEnabled() && w->VScroll1->isEnabled());
        // The page is 12600 x 16200 twips, so 12600 - 7175 = 5425 and 16200 - 7620 = 8580 are left
        // to scroll. A page step is a quarter of that and a single step a fortieth: 5425 / 4 =
        // 1356.25 gives 1356, 5425 / 40 = 135.6 gives 136, and 8580 / 40 = 214.5 is expected as
        // 214, so this half is not rounded up.
        QCOMPARE(w->HScroll1->maximum(), 5425);
        QCOMPARE(w->HScroll1->pageStep(), 1356);
        QCOMPARE(w->HScroll1->singleStep(), 136);
        QCOMPARE(w->VScroll1->maximum(), 8580);
        QCOMPARE(w->VScroll1->pageStep(), 2145);
        QCOMPARE(w->VScroll1->singleStep(), 214);
        w->VScroll1->setValue(1000);
        QCOMPARE(w->pagePosition(1), QPointF(0, -1000));
        w->grab().save(test::ShotsDir("print") + "preview-scrolled.png");
    }

    void pageThatFitsDisablesScrollBars() {
        QVERIFY(printtest::DrawSampleJob(true, 1));
        PreviewWindow* w = window();
        sizeView(13000, 17000);
        QVERIFY(!w->HScroll1->isEnabled() && !w->VScroll1->isEnabled());
        QCOMPARE(w->pagePosition(1), QPointF(0, 0));
    }

    void growingWhileScrolled() {
        QVERIFY(printtest::DrawSampleJob(true, 1));
        PreviewWindow* w = window();
        sizeView(7175, 7620);
        w->HScroll1->setValue(5425);
        w->VScroll1->setValue(8580);
        QCOMPARE(w->pagePosition(1), QPointF(-5425, -8580));
        // Larger, still too small: bottom and right edges meet the view's.
        sizeView(9005, 9000);
        // The x is -3595 and the y -7200: the page moves with the growing view so that no empty
        // strip opens beyond its far edges, and the scroll values follow.
        QCOMPARE(w->pagePosition(1), QPointF(9005 - 12600, 9000 - 16200));
        QCOMPARE(w->HScroll1->value(), 3595);
        QCOMPARE(w->VScroll1->value(), 7200);
        // Large enough: first the edges meet, the scroll values stay...
        sizeView(13505, 17100);
        // 13505 - 12600 = 905 and 17100 - 16200 = 900, so for the moment the spare room lies to
        // the left of the page and above it.
        QCOMPARE(w->pagePosition(1), QPointF(905, 900));
        QCOMPARE(w->HScroll1->value(), 3595);
        QCOMPARE(w->VScroll1->value(), 7200);
        QVERIFY(!w->HScroll1->isEnabled() && !w->VScroll1->isEnabled());
        // ...and the next resize puts the page at the corner.
        sizeView(13535, 17130);
        QCOMPARE(w->pagePosition(1), QPointF(0, 0));
        QCOMPARE(w->HScroll1->value(), 0);
        QCOMPARE(w->VScroll1->value(), 0);
    }

    void shrinkingSnapsBackTo500() {
        QVERIFY(printtest::DrawSampleJob(true, 1));
        PreviewWindow* w = window();
        const double tpp = w->twipsPerPixel();
        w->resize(20, 20);
        QApplication::processEvents();
        // The outer size counts, frame included, with one pixel of play: at 15 twips a pixel, 500
        // twips are 33.3 pixels.
        QVERIFY(qAbs(w->frameGeometry().height() * tpp - 500) <= tpp);
        QVERIFY(qAbs(w->frameGeometry().width() * tpp - 500) <= tpp);
        // Between 500 and the size of the frame around it the viewing area is
        // empty, never negative.
        w->resize(qRound(900 / tpp), qRound(900 / tpp));
        QApplication::processEvents();
        QCOMPARE(w->viewSize(), QSizeF(0, 0));
    }

    void mousePositionInTwips() {
        QVERIFY(printtest::DrawSampleJob(true, 1));
        PreviewWindow* w = window();
        QWidget* page = w->findChild<QWidget*>("PrintPreview1");
        QVERIFY(page);
        const double tpp = w->twipsPerPixel();
        // One inch across and half an inch down, in pixels because mouse events carry pixels; at
        // 15 twips a pixel this is (96, 48).
        const QPointF at(1440 / tpp, 720 / tpp);
        QMouseEvent move(QEvent::MouseMove, at, page->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(page, &move);
        QCOMPARE(w->lblXY->text(), QString("1440, 720"));
    }

    // The sample job as the preview shows it.
    void lookAtTheJob() {
        QVERIFY(printtest::DrawSampleJob(true, 3));
        PreviewWindow* w = window();
        sizeView(12700, 16300);
        w->grab().save(test::ShotsDir("print") + "preview-page1.png");
        QTest::mouseClick(w->NextBtn, Qt::LeftButton);
        w->grab().save(test::ShotsDir("print") + "preview-page2.png");
        // The page shows ink where the title is.
        const QImage image = w->findChild<QWidget*>("PrintPreview2")->grab().toImage();
        const double tpp = w->twipsPerPixel();
        int dark = 0;
        for (int x = 0; x < image.width(); ++x) {
            // The title is printed in 16 point, 320 twips, from 200 below PageTop, so a row of
            // pixels 350 below PageTop cuts through its letters.
            const int y = qRound((PrintFrame.PageTop + 350) / tpp);
            if (qGray(image.pixel(x, y)) < 128) ++dark;
        }
        QVERIFY2(dark > 5, qPrintable(QString::number(dark)));
    }

    // The first opening: whole on the screen, centred on the window the
    // preview was asked from, with room for the whole page as far as the
    // screen has it; a portrait and a landscape page.
    void opensWholeForAPage_data() {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QRect>("from");
        QTest::newRow("portrait, from the middle") << 1 << QRect(250, 150, 300, 200);
        QTest::newRow("portrait, from the bottom right") << 1 << QRect(560, 420, 220, 160);
        QTest::newRow("landscape, from the top left") << 2 << QRect(0, 0, 300, 200);
    }
    void opensWholeForAPage() {
        QFETCH(int, orientation);
        QFETCH(QRect, from);
        QWidget parent;
        parent.setGeometry(from);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // Has to come before DrawSampleJob, which opens the preview and so fixes its first place.
        QApplication::setActiveWindow(&parent);
        QVERIFY(printtest::DrawSampleJob(true, 1, qint16(orientation)));
        PreviewWindow* w = window();
        QVERIFY(w && w->isVisible());
        QVERIFY2(test::PlacementFault(w, &parent).isEmpty(),
                 qPrintable(test::PlacementFault(w, &parent)));
        const QRect room = w->screen()->availableGeometry();
        const double tpp = w->twipsPerPixel();
        const auto page = w->pages().value(0);
        QVERIFY(page);
        // The page, or as much of it as the screen's room holds beside the
        // buttons, scroll bars and the window's frame.
        const double roomW = (room.width() - 8) * tpp - 1285;
        const double roomH = (room.height() - 32) * tpp - 1545;
        // The smaller of page and room counts, so the check also holds on a screen too small for
        // the page; two pixels are allowed for rounding.
        QVERIFY2(w->viewSize().width() >= std::min(page->Width, roomW) - 2 * tpp,
                 qPrintable(QString::number(w->viewSize().width())));
        QVERIFY2(w->viewSize().height() >= std::min(page->Height, roomH) - 2 * tpp,
                 qPrintable(QString::number(w->viewSize().height())));
        w->grab().save(test::ShotsDir("print") + QString("preview-first-size-%1.png")
                                                     .arg(QTest::currentDataTag())
                                                     .replace(' ', '-')
                                                     .remove(','));
    }

    // The mouse wheel over the page scrolls it down and up; with Shift,
    // sideways. Escape closes the preview.
    void wheelAndEscape() {
        QVERIFY(printtest::DrawSampleJob(true, 1));
        PreviewWindow* w = window();
        sizeView(7175, 7620);
        QWidget* page = w->findChild<QWidget*>("PrintPreview1");
        const auto wheel = [&](int notches, Qt::KeyboardModifiers mods) {
            const QPointF at(20, 20);
            QWheelEvent e(at, page->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, mods, Qt::NoScrollPhase, false);
            QApplication::sendEvent(page, &e);
        };
        wheel(-2, Qt::NoModifier);  // two notches towards the coach: down
        // A notch moves the page 720 twips, half an inch, so two give 1440.
        QCOMPARE(w->VScroll1->value(), 1440);
        QCOMPARE(w->pagePosition(1), QPointF(0, -1440));
        wheel(1, Qt::NoModifier);
        QCOMPARE(w->VScroll1->value(), 720);
        wheel(5, Qt::NoModifier);  // not above the top
        QCOMPARE(w->VScroll1->value(), 0);
        // The wheel's delta stays vertical; Shift alone turns it to HScroll1, and VScroll1 must
        // not move.
        wheel(-1, Qt::ShiftModifier);
        QCOMPARE(w->HScroll1->value(), 720);
        QCOMPARE(w->VScroll1->value(), 0);
        QCOMPARE(w->pagePosition(1), QPointF(-720, 0));

        w->txtCurrentPage->setFocus();
        // The key goes to the page box, so Escape has to work while the text field has the focus.
        // No event round follows: window() must be null at once.
        QTest::keyClick(w->txtCurrentPage, Qt::Key_Escape);
        QVERIFY(!window());
    }
};

QTEST_MAIN(TstPreviewWindow)
#include "tst_previewwindow.moc"
