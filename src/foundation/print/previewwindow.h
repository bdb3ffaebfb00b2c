#pragma once
// The preview window "Print Preview": the pages of a preview job, one at a
// time, in a scrolled viewing area, with a page box and Prev/Next. One
// instance, modeless, made by the first preview job and discarded on close.
// It first opens large enough for a whole page (as far as the screen lets
// it), whole on the screen and centred on the window it was asked from; the
// mouse wheel scrolls the page (with Shift, sideways) and Escape closes it.
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <memory>

#include "foundation/print/printframe.h"

namespace corvane {

class PreviewPicture;

class PreviewWindow : public QWidget, public PreviewHost {
    Q_OBJECT
public:
    // The one instance, made on first use.
    static PreviewWindow& instance();
    // The instance when it is open, else nullptr.
    static PreviewWindow* existing();

    // Controls, named as the window names them.
    QWidget* PicField;
    QScrollBar* HScroll1;
    QScrollBar* VScroll1;
    QLabel* pageCaption;
    QLineEdit* txtCurrentPage;
    QLabel* lblTotalPages;
    QPushButton* prevBtn;
    QPushButton* NextBtn;
    QLabel* lblXY;
    QPushButton* PrintBtn;

    // PreviewHost
    void beginJob(qint16 orientation) override;
    void addPage(std::shared_ptr<PreviewPage> page) override;
    void showPreview() override;
    void setPageBox(const QString& text) override;
    void setPageCount(const QString& text) override;
    void setPrevEnabled(bool on) override;
    void setNextEnabled(bool on) override;
    void refresh() override;

    int pageCount() const { return pictures_.size(); }
    // The page on display (1..n), 0 when there is none.
    int shownPage() const { return shown_; }
    // Position of page n (1..n) in twips inside the viewing area.
    QPointF pagePosition(int n) const;
    // The viewing area's size in twips.
    QSizeF viewSize() const { return {picW_, picH_}; }
    QList<std::shared_ptr<PreviewPage>> pages() const;
    double twipsPerPixel() const { return tpp_; }

    void PrintPreview_MouseMove(int index, Qt::MouseButtons button, Qt::KeyboardModifiers shift,
                                double x, double y);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The wheel over the viewing area and its page.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PreviewWindow();
    ~PreviewWindow() override;
    void place(QWidget* w, double left, double top, double width, double height);
    void placePage(PreviewPicture* page);
    PreviewPicture* shownPicture() const;
    void Form_Resize();
    // Scrolls the page for a turn of the wheel; false when there is nothing
    // to scroll that way.
    bool scrollByWheel(const QWheelEvent* event);
    void HScroll1_Change(int value);
    void VScroll1_Change(int value);
    void txtCurrentPage_Change(const QString& text);
    void NextBtn_Click();
    void prevBtn_Click();
    void PrintBtn_Click();

    double tpp_ = 15;
    double picW_ = 7335;
    double picH_ = 7455;
    QList<PreviewPicture*> pictures_;
    int shown_ = 0;
    qint16 orientation_ = 1;
};

// One preview page on the screen; its position is kept in twips.
class PreviewPicture : public QWidget {
    Q_OBJECT
public:
    PreviewPicture(PreviewWindow* window, QWidget* parent, int index,
                   std::shared_ptr<PreviewPage> page);
    std::shared_ptr<PreviewPage> page() const { return page_; }
    int index() const { return index_; }
    double x = 0;
    double y = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    PreviewWindow* window_;
    int index_;
    std::shared_ptr<PreviewPage> page_;
};

}  // namespace corvane
