/*
 * Shows the pages of a print job on screen, one at a time, with scrolling, paging and a print
 * button. A job starts with beginJob, which drops the old pages, then addPage for each page, then
 * showPreview. Every page is a child widget of PicField, and turning the page moves widgets in and
 * out of view rather than hiding them. The page box drives paging: the buttons only change its
 * text, and txtCurrentPage_Change does the turning. Positions and sizes are held in twips (1440 to
 * the inch) and become pixels only in place, placePage and resize calls.
 */
#include "foundation/print/previewwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "foundation/errors.h"
#include "foundation/qtplacement.h"
#include "foundation/qtsingleinstance.h"
#include "foundation/trace.h"

namespace corvane {

namespace {

// The x position, in twips, of a page that is not shown. It lies far enough left that a page
// narrower than 20000 twips is wholly out of view.
constexpr double Parked = -20000;
// Room around the viewing area: the buttons above it, the scroll bars and
// margins beside and below it (as the window's resize lays them out).
constexpr double ChromeW = 1285;
constexpr double ChromeH = 1545;
// One notch of the mouse wheel scrolls half an inch of the page.
constexpr double WheelStep = 720;

// Maximum and steps of a scroll bar for a page extent in a view extent.
void SetSteps(QScrollBar* bar, double page, double view) {
    // The bar's range is the part of the page that does not fit, in twips. A page of 15840 in a
    // view of 7455 gives a maximum of 8385, a page step of 2096 and a single step of 210.
    if (page > view) {
        bar->setEnabled(true);
        const int maximum = static_cast<int>(std::nearbyint(page - view));
        bar->setMaximum(maximum);
        const int large = static_cast<int>(std::nearbyint(maximum / 4.0));
        bar->setPageStep(large);
        // With a page step of 10 or less the single step stays as it was; a tenth of 5, for one,
        // would round to 0.
        if (large > 10) bar->setSingleStep(static_cast<int>(std::nearbyint(large / 10.0)));
    } else {
        // The old maximum stays on the disabled bar, so code that scrolls has to go by the enabled
        // state, as scrollByWheel does.
        bar->setEnabled(false);
    }
}

}  // namespace

PreviewWindow& PreviewWindow::instance() {
    if (!existing()) SingleInstance<PreviewWindow>::adopt(new PreviewWindow());
    return *existing();
}

PreviewWindow* PreviewWindow::existing() {
    return SingleInstance<PreviewWindow>::existing();
}

PreviewWindow::PreviewWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("FieldConfig"));
    setWindowTitle(QStringLiteral("Print Preview"));
    // The window deletes itself once closed, so a pointer or reference to it must not be kept past
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    const double dpi = logicalDpiX();
    // Twips per pixel: 15 at 96 dpi. The fallback to 96 keeps the division valid when no
    // resolution is reported.
    tpp_ = 1440.0 / (dpi > 0 ? dpi : 96);

    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    PicField = named(new QWidget(this), "PicField");
    PicField->setAutoFillBackground(true);
    PicField->setBackgroundRole(QPalette::Dark);
    HScroll1 = static_cast<QScrollBar*>(named(new QScrollBar(Qt::Horizontal, this), "HScroll1"));
    VScroll1 = static_cast<QScrollBar*>(named(new QScrollBar(Qt::Vertical, this), "VScroll1"));
    pageCaption = static_cast<QLabel*>(named(new QLabel(QStringLiteral("Page:"), this), "Label1"));
    txtCurrentPage = static_cast<QLineEdit*>(named(new QLineEdit(this), "txtCurrentPage"));
    lblTotalPages =
        static_cast<QLabel*>(named(new QLabel(QStringLiteral("of"), this), "lblTotalPages"));
    prevBtn =
        static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("Prev"), this), "prevBtn"));
    NextBtn =
        static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("Next"), this), "NextBtn"));
    lblXY = static_cast<QLabel*>(named(new QLabel(this), "lblXY"));
    PrintBtn = static_cast<QPushButton*>(
        named(new QPushButton(QStringLiteral("Print"), this), "PrintBtn"));
    HScroll1->setRange(0, 0);
    VScroll1->setRange(0, 0);
    // Lets eventFilter see wheel turns over the empty area around a page too.
    PicField->installEventFilter(this);

    place(PicField, 360, 600, 7335, 7455);
    place(HScroll1, 360, 8160, 7335, 255);
    place(VScroll1, 7800, 600, 255, 7455);
    place(pageCaption, 600, 240, 495, 255);
    place(txtCurrentPage, 1200, 240, 375, 285);
    place(lblTotalPages, 1680, 240, 495, 255);
    place(prevBtn, 2280, 240, 495, 255);
    place(NextBtn, 2760, 240, 495, 255);
    place(lblXY, 6600, 240, 1095, 255);
    place(PrintBtn, 3840, 240, 735, 255);
    setTabOrder(PicField, HScroll1);
    setTabOrder(HScroll1, VScroll1);
    setTabOrder(VScroll1, txtCurrentPage);
    setTabOrder(txtCurrentPage, prevBtn);
    setTabOrder(prevBtn, NextBtn);
    setTabOrder(NextBtn, PrintBtn);
    resize(static_cast<int>(std::lround(8340 / tpp_)), static_cast<int>(std::lround(8760 / tpp_)));

    connect(HScroll1, &QScrollBar::valueChanged, this, &PreviewWindow::HScroll1_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &PreviewWindow::VScroll1_Change);
    connect(txtCurrentPage, &QLineEdit::textChanged, this, &PreviewWindow::txtCurrentPage_Change);
    connect(NextBtn, &QPushButton::clicked, this, &PreviewWindow::NextBtn_Click);
    connect(prevBtn, &QPushButton::clicked, this, &PreviewWindow::prevBtn_Click);
    connect(PrintBtn, &QPushButton::clicked, this, &PreviewWindow::PrintBtn_Click);
}

PreviewWindow::~PreviewWindow() = default;

// Takes twips and rounds each of the four values to pixels by itself: at 15 twips a pixel, a left
// of 360 becomes 24 and a width of 7335 becomes 489.
void PreviewWindow::place(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(
        static_cast<int>(std::lround(left / tpp_)), static_cast<int>(std::lround(top / tpp_)),
        static_cast<int>(std::lround(width / tpp_)), static_cast<int>(std::lround(height / tpp_)));
}

// x and y count from the corner of PicField, the page's parent, so negative values push the page
// out over the left and top edges. Call it after each change of x or y, since setting those alone
// moves nothing.
void PreviewWindow::placePage(PreviewPicture* page) {
    page->setGeometry(static_cast<int>(std::lround(page->x / tpp_)),
                      static_cast<int>(std::lround(page->y / tpp_)),
                      static_cast<int>(std::lround(page->page()->Width / tpp_)),
                      static_cast<int>(std::lround(page->page()->Height / tpp_)));
}

// shown_ counts from 1 while the list counts from 0, and 0 means no page. Callers have to allow
// for nullptr.
PreviewPicture* PreviewWindow::shownPicture() const {
    return shown_ >= 1 && shown_ <= pictures_.size() ? pictures_[shown_ - 1] : nullptr;
}

QPointF PreviewWindow::pagePosition(int n) const {
    if (n < 1 || n > pictures_.size()) return {Parked, 0};
    return {pictures_[n - 1]->x, pictures_[n - 1]->y};
}

// The list shares ownership of the pages, so it stays valid when beginJob deletes the pictures.
QList<std::shared_ptr<PreviewPage>> PreviewWindow::pages() const {
    QList<std::shared_ptr<PreviewPage>> list;
    for (PreviewPicture* p : pictures_) list.append(p->page());
    return list;
}

void PreviewWindow::beginJob(qint16 orientation) {
    for (PreviewPicture* p : pictures_) delete p;
    pictures_.clear();
    shown_ = 0;
    orientation_ = orientation;
    // Setting the bars can run their change handlers at once. By now the list is empty and shown_
    // is 0, so the handlers find no picture instead of a deleted one.
    HScroll1->setValue(0);
    VScroll1->setValue(0);
}

void PreviewWindow::addPage(std::shared_ptr<PreviewPage> page) {
    // The index is taken before the append, so the first page is number 1.
    auto* picture = new PreviewPicture(this, PicField, pictures_.size() + 1, std::move(page));
    if (pictures_.isEmpty()) {
        shown_ = 1;
        picture->x = 0;
    } else {
        picture->x = Parked;
    }
    pictures_.append(picture);
    // Wheel turns over the page go through eventFilter as well.
    picture->installEventFilter(this);
    placePage(picture);
    // A child added to a parent that is already visible stays hidden until it is shown. Parked
    // pages are shown too, out of sight.
    picture->show();
}

void PreviewWindow::showPreview() {
    // A window already open keeps the size and place the user gave it.
    if (!isVisible()) {
        // The first opening: room for the whole first page, then whole on
        // the screen (smaller where the screen is), centred on the window the
        // preview was asked from.
        if (PreviewPicture* first = shownPicture()) {
            resize(static_cast<int>(std::lround((first->page()->Width + ChromeW) / tpp_)),
                   static_cast<int>(std::lround((first->page()->Height + ChromeH) / tpp_)));
        }
        // Asked before show(), after which the preview itself may be the active window.
        QWidget* from = QApplication::activeWindow();
        PlaceOnScreen(this, from && from != this ? from : nullptr);
    }
    show();
    raise();
    // Called directly because a window that is already open at the same size gets no resize event,
    // yet a new job's page needs its scroll ranges set.
    Form_Resize();
}

// New text sets off txtCurrentPage_Change and so turns the page; setting the text already there
// does nothing.
void PreviewWindow::setPageBox(const QString& text) {
    txtCurrentPage->setText(text);
}
void PreviewWindow::setPageCount(const QString& text) {
    lblTotalPages->setText(text);
}
void PreviewWindow::setPrevEnabled(bool on) {
    prevBtn->setEnabled(on);
}
void PreviewWindow::setNextEnabled(bool on) {
    NextBtn->setEnabled(on);
}

void PreviewWindow::refresh() {
    if (PreviewPicture* p = shownPicture()) p->update();
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Returns false when there is no turn or the bar is disabled, so that the caller can pass the
// event on. At the end of the range it still returns true.
bool PreviewWindow::scrollByWheel(const QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // Shift turns the wheel into a sideways scroll, as in most viewers.
    const bool sideways = delta.x() != 0 || event->modifiers().testFlag(Qt::ShiftModifier);
    const int turn = sideways ? (delta.x() != 0 ? delta.x() : delta.y()) : delta.y();
    QScrollBar* bar = sideways ? HScroll1 : VScroll1;
    if (turn == 0 || !bar->isEnabled()) return false;
    // Qt reports 120 for one notch of a common wheel, so -120 raises the bar's value by 720 and
    // the page moves up. Finer devices send smaller turns and scroll in proportion.
    const int step = static_cast<int>(std::lround(WheelStep * turn / 120.0));
    bar->setValue(bar->value() - step);
    return true;
}

void PreviewWindow::wheelEvent(QWheelEvent* event) {
    if (scrollByWheel(event))
        event->accept();
    else
        event->ignore();
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the event here, so the same turn is not scrolled a second time by
    // wheelEvent.
    if (event->type() == QEvent::Wheel && scrollByWheel(static_cast<QWheelEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
    // The window is about to delete itself, so it first gives up its place as the single instance.
    SingleInstance<PreviewWindow>::release(this);
    QWidget::closeEvent(event);
}

// Lays the window out in two halves, height and then width, each keeping the other's last extent
// in picH_ or picW_. It runs on each resize event and from showPreview.
void PreviewWindow::Form_Resize() {
    Traced(QStringLiteral("Form_Resize"), TraceParams({}), [&] {
        const double H = frameGeometry().height() * tpp_;
        const double W = frameGeometry().width() * tpp_;
        // resize() sets the inner size while the limits below are for the whole frame, so the
        // frame's share is taken off.
        const int extraH = frameGeometry().height() - height();
        const int extraW = frameGeometry().width() - width();
        PreviewPicture* page = shownPicture();
        if (H > 500) {
            // Too small a window leaves the viewing area empty, never negative.
            picH_ = std::max(0.0, H - 1545);
            place(PicField, 360, 600, picW_, picH_);
            place(HScroll1, 360, 600 + picH_ + 105, picW_, 255);
            place(VScroll1, VScroll1->x() * tpp_, 600, 255, picH_);
            if (page) {
                // Lowering the maximum can cut the bar's value, which runs VScroll1_Change at
                // once. With a page of 15840 scrolled to -8385, a view grown to 9000 gives a
                // maximum of 6840, and page->y is already -6840 on return.
                SetSteps(VScroll1, page->page()->Height, picH_);
                if (page->y < 0) {
                    if (page->y + page->page()->Height < picH_) {
                        page->y = picH_ - page->page()->Height;
                        if (page->y < 0) VScroll1->setValue(static_cast<int>(-page->y));
                    }
                } else {
                    page->y = 0;
                    VScroll1->setValue(0);
                }
                placePage(page);
            }
        } else if (!isMinimized()) {
            resize(width(), std::max(1, static_cast<int>(std::lround(500 / tpp_)) - extraH));
        }
        if (W > 500) {
            picW_ = std::max(0.0, W - 1285);
            place(PicField, 360, 600, picW_, picH_);
            // Keeps the label's right edge in line with that of the viewing area.
            place(lblXY, 360 + picW_ - 1095, 240, 1095, 255);
            place(VScroll1, 360 + picW_ + 105, 600, 255, picH_);
            place(HScroll1, 360, HScroll1->y() * tpp_, picW_, 255);
            if (page) {
                // As for the height, this may already move the page through HScroll1_Change.
                SetSteps(HScroll1, page->page()->Width, picW_);
                if (page->x < 0) {
                    if (page->x + page->page()->Width < picW_) {
                        page->x = picW_ - page->page()->Width;
                        if (page->x < 0) HScroll1->setValue(static_cast<int>(-page->x));
                    }
                } else {
                    page->x = 0;
                    HScroll1->setValue(0);
                }
                placePage(page);
            }
        } else if (!isMinimized()) {
            resize(std::max(1, static_cast<int>(std::lround(500 / tpp_)) - extraW), height());
        }
    });
}

void PreviewWindow::HScroll1_Change(int value) {
    Traced(QStringLiteral("HScroll1_Change"), TraceParams({}), [&] {
        if (PreviewPicture* page = shownPicture()) {
            // The bar's value is in twips, so 720 puts the page's left edge half an inch outside
            // the view.
            page->x = -value;
            placePage(page);
            page->update();
        }
    });
}

void PreviewWindow::VScroll1_Change(int value) {
    Traced(QStringLiteral("VScroll1_Change"), TraceParams({}), [&] {
        if (PreviewPicture* page = shownPicture()) {
            page->y = -value;
            placePage(page);
            page->update();
        }
    });
}

void PreviewWindow::txtCurrentPage_Change(const QString& text) {
    Traced(QStringLiteral("txtCurrentPage_Change"), TraceParams({}), [&] {
        bool ok = false;
        const double typed = text.trimmed().toDouble(&ok);
        const int count = pictures_.size();
        // An empty, half-typed or out-of-range entry leaves the shown page and the buttons as they
        // are.
        if (!ok || typed > count || typed < 1) return;
        double x = Parked;
        if (PreviewPicture* old = shownPicture()) {
            // The old page's x is read before it is parked and goes to the new page, which keeps
            // the sideways scroll. This also works when both are the same page.
            x = std::nearbyint(old->x);
            old->x = Parked;
            placePage(old);
        }
        // A fraction is rounded, so 2.4 shows page 2.
        shown_ = static_cast<int>(std::nearbyint(typed));
        // The page shown is the frame's current page while this job is the frame's.
        if (!PrintFrame.PrintToPrinter &&
            PrintFrame.PrintPages.value(shown_) ==
                std::static_pointer_cast<PrintPage>(pictures_[shown_ - 1]->page()))
            PrintFrame.CurrentPage = static_cast<qint16>(shown_);
        prevBtn->setEnabled(shown_ != 1);
        NextBtn->setEnabled(shown_ != count);
        PreviewPicture* page = pictures_[shown_ - 1];
        page->x = x;
        placePage(page);
        page->update();
    });
}

// Counts on from the number in the box, not from shown_; the page turns when the new text reaches
// txtCurrentPage_Change. A box without a number raises TypeMismatch.
void PreviewWindow::NextBtn_Click() {
    Traced(QStringLiteral("NextBtn_Click"), TraceParams({}), [&] {
        bool ok = false;
        const double n = txtCurrentPage->text().trimmed().toDouble(&ok);
        if (!ok) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
        txtCurrentPage->setText(QString::number(n + 1));
    });
}

void PreviewWindow::prevBtn_Click() {
    Traced(QStringLiteral("prevBtn_Click"), TraceParams({}), [&] {
        bool ok = false;
        const double n = txtCurrentPage->text().trimmed().toDouble(&ok);
        if (!ok) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
        txtCurrentPage->setText(QString::number(n - 1));
    });
}

void PreviewWindow::PrintBtn_Click() {
    // Sends all pages of the job, not just the one shown, with the orientation given to beginJob.
    Traced(QStringLiteral("PrintBtn_Click"), TraceParams({}),
           [&] { PrintPreviewPages(pages(), orientation_, this); });
}

// x and y are twips from the page's own corner, so they do not depend on how far it is scrolled.
// The index goes only into the trace.
void PreviewWindow::PrintPreview_MouseMove(int index, Qt::MouseButtons button,
                                           Qt::KeyboardModifiers shift, double x, double y) {
    Traced(QStringLiteral("PrintPreview_MouseMove"),
           TraceParams({{"Index", index},
                        {"Button", static_cast<int>(button)},
                        {"Shift", static_cast<int>(shift)},
                        {"X", x},
                        {"Y", y}}),
           [&] { lblXY->setText(QString::number(x) + QStringLiteral(", ") + QString::number(y)); });
}

PreviewPicture::PreviewPicture(PreviewWindow* window, QWidget* parent, int index,
                               std::shared_ptr<PreviewPage> page)
    : QWidget(parent), window_(window), index_(index), page_(std::move(page)) {
    setObjectName(QStringLiteral("PrintPreview%1").arg(index));
    // Without tracking, moves would arrive only while a button is held down.
    setMouseTracking(true);
    // Tells Qt not to clear the background first, so paintEvent has to fill the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Filled before scaling because rect() is in pixels.
    p.fillRect(rect(), palette().color(QPalette::Light));
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double scale = 1.0 / window_->twipsPerPixel();
    // The page draws in twips: at 96 dpi a point at 1440 lands on pixel 96.
    p.scale(scale, scale);
    page_->play(p);
}

void PreviewPicture::mouseMoveEvent(QMouseEvent* event) {
    const double tpp = window_->twipsPerPixel();
    window_->PrintPreview_MouseMove(index_, event->buttons(), event->modifiers(),
                                    event->position().x() * tpp, event->position().y() * tpp);
    QWidget::mouseMoveEvent(event);
}

}  // namespace corvane
