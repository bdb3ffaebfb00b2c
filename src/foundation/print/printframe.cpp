/*
 * Runs one print job at a time through a shared global state, drawing either on a printer's single
 * reused sheet or on a growing list of recorded preview pages. Starting a job works out the
 * printable box in twips and makes a page current; drawing then fetches that page, page turns
 * advance it, and ending the job sends the document or readies the preview for browsing. The
 * backend supplies the printer jobs and the preview window, so one has to be installed before a
 * job starts. A failed printer page turn leaves a flag that makes the remaining steps of that
 * printout throw until another job starts.
 */
#include "foundation/print/printframe.h"

#include <cmath>

#include "foundation/errors.h"
#include "foundation/reportederror.h"
#include "foundation/trace.h"

namespace corvane {

PrintFrameState PrintFrame;

namespace {

// Borrowed, not owned: whoever installed it must keep it alive until it is replaced or removed.
PrintBackend* backend_ = nullptr;
// Sole owner of the open printer job. Resetting it before end() abandons the document; null means
// that no printer job is open.
std::unique_ptr<PrinterJob> printerJob_;
// The printer job was dropped when its printer failed, and that was reported:
// the printout goes no further (see PrintJobDropped).
bool jobDropped_ = false;

// Throws ReportedError instead of a new CvError because the failed page turn has already been
// reported, and a second report would repeat it.
[[noreturn]] void StopDroppedJob() {
    throw ReportedError();
}

// The dash-dot frame of the printable box, on the frame layer of a preview page.
void DrawFrame(PreviewPage& page, bool withMarks) {
    const PrintFrameState& f = PrintFrame;
    // What is drawn between the two setFrameLayer calls belongs to the frame, which
    // PrintPreviewPages leaves out when it replays pages on paper. The layer must be switched off
    // again, or the printout's own drawing would be left out too.
    page.setFrameLayer(true);
    page.DrawStyle = 3;
    page.Box(f.PageLeft, f.PageTop, f.PageRight, f.PageBottom, QColor(Qt::black));
    // Puts the style back so that neither the marks nor the printout's later lines come out
    // dash-dotted.
    page.DrawStyle = 0;
    if (withMarks) {
        const QColor black(Qt::black);
        page.Line(f.PageMidX, f.PageTop, f.PageMidX, f.PageTop - 100, black);
        page.Line(f.PageMidX, f.PageBottom, f.PageMidX, f.PageBottom + 100, black);
        page.Line(f.PageLeft, f.PageMidY, f.PageLeft - 100, f.PageMidY, black);
        page.Line(f.PageRight, f.PageMidY, f.PageRight + 100, f.PageMidY, black);
    }
    page.setFrameLayer(false);
}

// Stores half the box's width and height, not a position on the sheet: with PageLeft 360 and
// PageRight 11880, PageMidX is 5760, and the centre of the box lies at PageLeft + PageMidX = 6120.
// Both edges must be set before the call.
void SetMids() {
    PrintFrame.PageMidX = (PrintFrame.PageRight - PrintFrame.PageLeft) / 2;
    PrintFrame.PageMidY = (PrintFrame.PageBottom - PrintFrame.PageTop) / 2;
}

void StartPreview(qint16 lcOrientation) {
    PrintFrameState& f = PrintFrame;
    f.PrintToPrinter = false;
    f.CurrentPage = 1;
    jobDropped_ = false;
    PrintBackend& backend = printBackend();
    auto page = std::make_shared<PreviewPage>();
    // Page 1 sits at index 1 between two empty elements, so CurrentPage indexes the list directly.
    // NextPage and EndPrintJob rely on this layout.
    f.PrintPages = {nullptr, page, nullptr};

    const PaperSizes s = backend.portraitSizes();
    if (lcOrientation == 2) {
        // The sheet is given as portrait, so the axes are swapped.
        f.PageTop = s.Width / 2.0 - s.ScaleWidth / 2;
        // The box is centred, with equal margins on opposite sides. For a 12240 x 15840 sheet with
        // a printable 11520 x 15120, landscape gives PageLeft 7920 - 7560 = 360, PageTop 6120 -
        // 5760 = 360, PageRight 15480 and PageBottom 11880.
        f.PageLeft = s.Height / 2.0 - s.ScaleHeight / 2;
        f.PageRight = s.ScaleHeight + f.PageLeft;
        f.PageBottom = s.ScaleWidth + f.PageTop;
    } else {
        f.PageLeft = s.Width / 2.0 - s.ScaleWidth / 2;
        f.PageRight = s.ScaleWidth + f.PageLeft;
        f.PageTop = s.Height / 2.0 - s.ScaleHeight / 2;
        f.PageBottom = s.ScaleHeight + f.PageTop;
    }
    SetMids();
    f.BitmapScale = 1;
    page->Width = 2 * f.PageLeft + f.PageRight;
    page->Height = 2 * f.PageTop + f.PageBottom;
    page->ScaleWidth = f.PageRight - f.PageLeft;
    page->ScaleHeight = f.PageBottom - f.PageTop;
    DrawFrame(*page, true);

    // A new job replaces the pages of the one on display.
    PreviewHost& host = backend.preview();
    host.beginJob(lcOrientation);
    host.addPage(page);
    host.showPreview();
    host.setPageBox(QStringLiteral("1"));
}

bool StartPrinter(qint16 lcOrientation, QObject* OwnerForm) {
    PrintFrameState& f = PrintFrame;
    f.PrintToPrinter = true;
    // Stays 0 for the whole printer job, since one sheet object at index 0 serves each page in
    // turn.
    f.CurrentPage = 0;
    // A job left open by a printout that failed part-way is dropped first.
    AbandonPrintJob();
    jobDropped_ = false;
    f.PrintPages = {nullptr, nullptr};

    // The dialog is preset to the caller's orientation; what the user picks
    // there is what gets printed.
    std::unique_ptr<PrinterJob> job = printBackend().startPrinterJob(lcOrientation, OwnerForm);
    // On cancel the page list is already cleared and no job is held, so a caller that ignores the
    // false result gets a CvError at its next drawing step.
    if (!job) return false;
    std::shared_ptr<PrintPage> sheet = job->sheet();
    f.PrintPages[0] = sheet;
    f.BitmapScale = BitmapScaleFor(job->printQuality());
    sheet->DrawWidth = 3;
    // These sizes already follow the orientation picked in the dialog, so no axes are swapped
    // here, unlike in StartPreview.
    const PaperSizes s = job->sizes();
    sheet->ScaleWidth = s.ScaleWidth;
    sheet->ScaleHeight = s.ScaleHeight;
    f.PageLeft = s.Width / 2.0 - s.ScaleWidth / 2;
    f.PageRight = s.ScaleWidth + f.PageLeft;
    f.PageTop = s.Height / 2.0 - s.ScaleHeight / 2;
    f.PageBottom = s.ScaleHeight + f.PageTop;
    SetMids();
    // Kept last: if a step above throws, the local job is destroyed, which abandons its document,
    // and PrintJobOpen() stays false.
    printerJob_ = std::move(job);
    return true;
}

}  // namespace

void SetPrintBackend(PrintBackend* backend) {
    // Must run before the pointer changes, while the backend that started the job is still
    // installed. Installing the same backend again leaves an open job alone.
    if (backend != backend_) AbandonPrintJob();
    backend_ = backend;
}

PrintBackend* CurrentPrintBackend() {
    return backend_;
}

void AbandonPrintJob() {
    PrintFrameState& f = PrintFrame;
    // Index 0 holds the sheet in printer mode alone; preview pages are left in place. Calling this
    // with no open job does nothing harmful.
    if (f.PrintToPrinter && !f.PrintPages.isEmpty()) f.PrintPages[0].reset();
    printerJob_.reset();
}

bool PrintJobDropped() {
    return PrintFrame.PrintToPrinter && jobDropped_;
}

bool PrintJobOpen() {
    const PrintFrameState& f = PrintFrame;
    // Turns false as soon as EndPrintJob takes the job. The preview answer below depends on the
    // current page existing, so it stays true after EndPrintJob.
    if (f.PrintToPrinter) return printerJob_ != nullptr;
    return f.CurrentPage >= 1 && f.CurrentPage < f.PrintPages.size() && f.PrintPages[f.CurrentPage];
}

PrintBackend& printBackend() {
    if (!backend_) CV_RAISE(Err::OperationFailed, QStringLiteral("No printer is available"));
    return *backend_;
}

qint16 BitmapScaleFor(int printQuality) {
    // With the default rounding mode, 600 dpi gives 2 and 450 dpi gives 1.5, rounded to 2, while
    // 150 dpi gives 0.5, rounded to 0.
    return static_cast<qint16>(std::nearbyint(printQuality / 300.0));
}

PrintPage& CurrentPrintPage() {
    const PrintFrameState& f = PrintFrame;
    // Checked first because dropping the job also empties index 0, and the test below would then
    // raise a fresh error for a failure already reported.
    if (PrintJobDropped()) StopDroppedJob();
    if (f.CurrentPage < 0 || f.CurrentPage >= f.PrintPages.size() || !f.PrintPages[f.CurrentPage])
        CV_RAISE(Err::OperationFailed, QStringLiteral("No page to print on"));
    return *f.PrintPages[f.CurrentPage];
}

bool SetPrinter(qint16 lcOrientation, QObject* OwnerForm, bool IsPreview) {
    // Stays false when the start fails inside Traced, which reports the failure, so callers see
    // the same result as for a cancelled dialog.
    bool started = false;
    Traced(QStringLiteral("SetPrinter"),
           TraceParams({{"lcOrientation", lcOrientation}, {"IsPreview", IsPreview}}), [&] {
               if (IsPreview) {
                   StartPreview(lcOrientation);
                   started = true;
               } else {
                   started = StartPrinter(lcOrientation, OwnerForm);
               }
           });
    return started;
}

void NextPage() {
    if (PrintJobDropped()) StopDroppedJob();
    Traced(QStringLiteral("NextPage"), TraceParams({}), [&] {
        PrintFrameState& f = PrintFrame;
        if (f.PrintToPrinter) {
            if (!printerJob_) CV_RAISE(Err::OperationFailed, QStringLiteral("No print job"));
            try {
                printerJob_->newSheet();
            } catch (...) {
                // The pages before it are not sent as if they were the job,
                // and the printout stops at its next step: reported once.
                AbandonPrintJob();
                // Set after the job is abandoned and before the rethrow: Traced reports the error
                // and returns, and the check after it sees this flag and stops the printout.
                jobDropped_ = true;
                throw;
            }
            return;
        }
        auto* previous = f.CurrentPage >= 1 && f.CurrentPage < f.PrintPages.size()
                             ? f.PrintPages[f.CurrentPage].get()
                             : nullptr;
        // The new page copies its size from the one before it, so a page must already be current.
        if (!previous) CV_RAISE(Err::OperationFailed, QStringLiteral("No print job"));
        f.CurrentPage = f.CurrentPage + 1;
        auto page = std::make_shared<PreviewPage>();
        page->Width = previous->Width;
        page->Height = previous->Height;
        page->ScaleWidth = previous->ScaleWidth;
        page->ScaleHeight = previous->ScaleHeight;
        DrawFrame(*page, false);
        // Keeps the empty element after the last page: turning from page 1 to page 2 resizes the
        // list from 3 to 4, with page 2 at index 2.
        f.PrintPages.resize(f.CurrentPage + 2);
        f.PrintPages[f.CurrentPage] = page;
        PreviewHost& host = printBackend().preview();
        host.addPage(page);
        host.setPageBox(QString::number(f.CurrentPage));
    });
    // A page turn that failed was reported just now: the printout stops here.
    if (PrintJobDropped()) StopDroppedJob();
}

void EndPrintJob() {
    PrintFrameState& f = PrintFrame;
    if (f.PrintToPrinter) {
        if (jobDropped_) StopDroppedJob();
        if (!printerJob_) CV_RAISE(Err::OperationFailed, QStringLiteral("No print job"));
        // Moved out before end(), so the frame holds no job even if end() throws; the local owner
        // destroys it either way.
        std::unique_ptr<PrinterJob> job = std::move(printerJob_);
        job->end();
        return;
    }
    // Leaves out the two empty end elements: a list of 4 means 2 pages. A list never filled gives
    // -2 and is caught by the next test.
    const int pages = f.PrintPages.size() - 2;
    if (pages < 1 || !f.PrintPages[1])
        CV_RAISE(Err::OperationFailed, QStringLiteral("No print job"));
    f.CurrentPage = 1;
    PreviewHost& host = printBackend().preview();
    host.setPageBox(QStringLiteral("1"));
    host.setPrevEnabled(false);
    host.setPageCount(QStringLiteral("of ") + QString::number(pages));
    if (pages > 1) host.setNextEnabled(true);
    host.refresh();
}

PrintJobGuard::~PrintJobGuard() {
    if (!ended_ && PrintFrame.PrintToPrinter) AbandonPrintJob();
}

void PrintJobGuard::end() {
    // Set before the call so that the destructor leaves the job alone even when EndPrintJob
    // throws; by then EndPrintJob has dealt with it.
    ended_ = true;
    EndPrintJob();
}

bool PrintPreviewPages(const QList<std::shared_ptr<PreviewPage>>& pages, qint16 orientation,
                       QObject* owner) {
    if (pages.isEmpty()) return false;
    // Held locally rather than in printerJob_, so a job in progress on the frame is not disturbed,
    // and an exception during replay abandons this document.
    std::unique_ptr<PrinterJob> job = printBackend().startPrinterJob(orientation, owner);
    if (!job) return false;
    std::shared_ptr<PrintPage> sheet = job->sheet();
    for (int i = 0; i < pages.size(); ++i) {
        // The job starts with its first sheet ready, so three pages need two turns; turning before
        // the first would put out a blank sheet.
        if (i > 0) job->newSheet();
        QPainter& p = sheet->painter();
        // Keeps pen, transform or clipping changes made by one page's replay from carrying over to
        // the next.
        p.save();
        pages[i]->play(p, false);
        p.restore();
    }
    job->end();
    return true;
}

}  // namespace corvane
