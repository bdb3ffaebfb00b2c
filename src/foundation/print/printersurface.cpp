#include "foundation/print/printersurface.h"

#include <cups/cups.h>
#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "foundation/errors.h"
#include "foundation/print/previewwindow.h"
#include "foundation/prompts.h"

namespace corvane {

namespace {

// Points to twips.
qint32 Twips(double points) {
    return static_cast<qint32>(std::lround(points * 20));
}

// The printable area of the printer's page, in points from the corner of the
// page as the printout draws it. A printer queue prints a landscape page
// turned a quarter counterclockwise onto its portrait sheet: the page's left
// edge lies on the sheet's bottom, its top on the sheet's left. Qt gives a
// queue's landscape page the sheet's portrait margins as they stand, so they
// are turned with the page here; the printable area of a landscape page is
// then the sheet's printable area turned, and no text stands in a band the
// printer cannot reach. A PDF file has no sheet to turn onto: its margins are
// those of the page as drawn.
QRectF PrintableRect(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    if (printer.outputFormat() != QPrinter::NativeFormat ||
        layout.orientation() != QPageLayout::Landscape)
        return layout.paintRect(QPageLayout::Point);
    const QMarginsF sheet = layout.margins(QPageLayout::Point);  // left, top, right, bottom
    const QMarginsF turned(sheet.bottom(), sheet.left(), sheet.top(), sheet.right());
    return layout.fullRect(QPageLayout::Point).marginsRemoved(turned);
}

// The paper and printable sizes of the printer's page, in twips, as the
// frame takes them (PaperSizes).
PaperSizes SizesOf(const QPrinter& printer) {
    const QRectF full = printer.pageLayout().fullRectPoints();
    const QRectF paint = PrintableRect(printer);
    return {Twips(full.width()), Twips(full.height()), Twips(paint.width()) * 1.0,
            Twips(paint.height()) * 1.0};
}

// Where the frame puts the corner of its printable box on a sheet of this
// printer, from the point where the printer's painter starts: half the
// difference of the paper and its printable area (PageLeft and PageTop of a
// printer job), less the printable area's corner (where the printable area
// is not the one the painter starts at, it is moved there).
struct BoxOffset {
    double left = 0;
    double top = 0;
};
BoxOffset BoxOffsetOf(const QPrinter& printer) {
    const PaperSizes s = SizesOf(printer);
    const QRectF painterArea = printer.pageLayout().paintRect(QPageLayout::Point);
    const QRectF printable = PrintableRect(printer);
    return {s.Width / 2.0 - s.ScaleWidth / 2 - (printable.left() - painterArea.left()) * 20,
            s.Height / 2.0 - s.ScaleHeight / 2 - (printable.top() - painterArea.top()) * 20};
}

// What a CUPS queue does with a job sent to it. Qt hands the document to
// CUPS and does not say whether the queue took it; a queue that rejects
// jobs (cupsreject) or a job that the server aborted at once would pass
// unnoticed, as if printed. Each answer is empty when all is well, else the
// reason, for the coach.
class CupsQueueCheck {
public:
    explicit CupsQueueCheck(const QPrinter& printer) {
        if (printer.outputFormat() != QPrinter::NativeFormat) return;
        name_ = printer.printerName().toLocal8Bit();
        title_ = printer.docName().toLocal8Bit();
        if (!name_.isEmpty()) highestBefore_ = HighestJobId();
    }

    // Before the job is sent: a queue that takes no jobs is named at once.
    QString refusal() const {
        if (name_.isEmpty()) return {};
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name_.constData(), nullptr);
        if (!dest) return {};  // not a queue CUPS knows: nothing to check
        const char* accepting =
            cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        const bool refuses = accepting && qstricmp(accepting, "false") == 0;
        QString reason;
        if (refuses) {
            const char* why =
                cupsGetOption("printer-state-message", dest->num_options, dest->options);
            reason = QStringLiteral("The printer \"%1\" does not accept print jobs at present")
                         .arg(QString::fromLocal8Bit(name_));
            if (why && *why)
                reason += QStringLiteral(" (") + QString::fromLocal8Bit(why) + QStringLiteral(")");
            reason += QStringLiteral(". Nothing was printed.");
        }
        cupsFreeDests(1, dest);
        return reason;
    }

    // After the job was sent: a stopped queue (cupsdisable) keeps the job
    // and prints it only when it is started again; the coach is told so.
    // Empty when the queue is not stopped.
    QString waiting() const {
        if (name_.isEmpty()) return {};
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", 0,
                         "/printers/%s", name_.constData());
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        static const char* const wanted[] = {"printer-state", "printer-state-message"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2,
                      nullptr, wanted);
        ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        if (!response) return {};  // no answer: nothing is said
        QString notice;
        ipp_attribute_t* state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
        if (state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED) {
            ipp_attribute_t* message =
                ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT);
            const char* why = message ? ippGetString(message, 0, nullptr) : nullptr;
            notice =
                QStringLiteral("The printer \"%1\" is stopped").arg(QString::fromLocal8Bit(name_));
            if (why && *why)
                notice += QStringLiteral(" (") + QString::fromUtf8(why) + QStringLiteral(")");
            notice += QStringLiteral(
                ". The print job is waiting in its queue and prints when the printer is started "
                "again.");
        }
        ippDelete(response);
        return notice;
    }

    // After the job was sent: the queue holds it, and the server has not
    // aborted or cancelled it.
    QString outcome() const {
        if (name_.isEmpty()) return {};
        const QString printer = QString::fromLocal8Bit(name_);
        // What CUPS answered when Qt sent the job, read before anything else
        // is asked of it.
        const ipp_status_t sent = cupsLastError();
        const QString lastError = QString::fromLocal8Bit(cupsLastErrorString());
        cups_job_t* jobs = nullptr;
        const int count =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name_.constData(), 1, CUPS_WHICHJOBS_ALL);
        const cups_job_t* ours = nullptr;
        for (int i = 0; i < count; ++i) {
            if (jobs[i].id <= highestBefore_) continue;
            const bool sameTitle = jobs[i].title && title_ == jobs[i].title;
            if (!ours || (sameTitle && !(ours->title && title_ == ours->title))) ours = &jobs[i];
        }
        QString reason;
        if (!ours && sent > IPP_STATUS_OK_EVENTS_COMPLETE) {
            // No new job, and CUPS refused the one sent. (No new job with no
            // refusal may be a job already done on a server that keeps no
            // history: nothing is said then.)
            reason = QStringLiteral("The printer \"%1\" did not take the print job").arg(printer);
            if (!lastError.isEmpty())
                reason += QStringLiteral(" (") + lastError + QStringLiteral(")");
            reason += QStringLiteral(". Nothing was printed.");
        } else if (ours &&
                   (ours->state == IPP_JSTATE_ABORTED || ours->state == IPP_JSTATE_CANCELED)) {
            reason =
                QStringLiteral("The printer \"%1\" %2 the print job. Nothing was printed.")
                    .arg(printer, ours->state == IPP_JSTATE_ABORTED ? QStringLiteral("aborted")
                                                                    : QStringLiteral("cancelled"));
        }
        cupsFreeJobs(count, jobs);
        return reason;
    }

private:
    int HighestJobId() const {
        cups_job_t* jobs = nullptr;
        const int count =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name_.constData(), 1, CUPS_WHICHJOBS_ALL);
        int highest = 0;
        for (int i = 0; i < count; ++i) highest = std::max(highest, jobs[i].id);
        cupsFreeJobs(count, jobs);
        return highest;
    }

    QByteArray name_;
    QByteArray title_;
    int highestBefore_ = 0;
};

// The sheet in the printer. What a printout draws is recorded, page by
// page, in twips; end() sends the whole document to the printer in one go.
// A job that fails part-way is dropped before anything reaches the printer,
// whatever its engine (a PDF file, a CUPS queue): nothing half-printed comes
// out then, at the next job or at exit. The sheet keeps its printer alive for
// as long as it may end: the frame, the job and the backend each let go of
// it in their own time.
class PrinterSheet : public PrintPage {
public:
    explicit PrinterSheet(std::shared_ptr<QPrinter> printer) : printer_(std::move(printer)) {
        resolution_ = printer_->resolution();
        if (resolution_ <= 0 || !canOpen())
            CV_RAISE(Err::OperationFailed, QStringLiteral("The printer could not be opened"));
        const QRectF full = printer_->pageLayout().fullRectPoints();
        Width = Twips(full.width());
        Height = Twips(full.height());
        pages_.append(std::make_shared<PreviewPage>());
    }
    // Whether the document will have somewhere to go, asked before anything
    // is drawn: the PDF file can be written, or the printer is there.
    bool canOpen() const {
        if (printer_->outputFormat() == QPrinter::PdfFormat) {
            const QString name = printer_->outputFileName();
            if (name.isEmpty()) return false;
            const bool existed = QFile::exists(name);
            QFile probe(name);
            if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
            probe.close();
            if (!existed) QFile::remove(name);
            return true;
        }
        return printer_->isValid();
    }
    // A PDF file is readable by the coach alone, whatever the umask and
    // whatever folder it goes to: it is made owner-only before the PDF
    // writer opens it (which keeps the rights of the file it overwrites).
    // Answers true when it made the file.
    bool ownerOnlyOutput() const {
        const QString name = printer_->outputFileName();
        if (name.isEmpty()) return false;
        QFile f(name);
        if (f.exists()) {
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            return false;
        }
        return f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // Drops a document that was not sent.
    void abandon() {
        pages_.clear();
        ended_ = true;
    }
    double twipsPerPixel() const override { return 1440.0 / resolution_; }
    void newSheet() {
        if (ended_) CV_RAISE(Err::OperationFailed, QStringLiteral("The print job has ended"));
        pages_.append(std::make_shared<PreviewPage>());
    }
    void end() {
        if (ended_) return;
        ended_ = true;
        const QList<std::shared_ptr<PreviewPage>> pages = std::move(pages_);
        pages_.clear();
        const CupsQueueCheck queue(*printer_);
        if (const QString refusal = queue.refusal(); !refusal.isEmpty())
            CV_RAISE(Err::OperationFailed, refusal);
        const bool madeFile = printer_->outputFormat() == QPrinter::PdfFormat && ownerOnlyOutput();
        QPainter painter;
        if (!painter.begin(printer_.get()) && madeFile) QFile::remove(printer_->outputFileName());
        if (!painter.isActive())
            CV_RAISE(Err::OperationFailed, QStringLiteral("The printer could not be opened"));
        painter.scale(resolution_ / 1440.0, resolution_ / 1440.0);
        // The printout placed its content on the page as the preview shows
        // it, with the printable box at PageLeft..PageRight and
        // PageTop..PageBottom. The painter's origin is the corner of the
        // printable area, so the box is moved onto that area: the paper
        // shows what the preview shows, whatever the margins of the paper.
        const BoxOffset box = BoxOffsetOf(*printer_);
        painter.translate(-box.left, -box.top);
        for (int i = 0; i < pages.size(); ++i) {
            if (i > 0 && !printer_->newPage()) {
                printer_->abort();
                painter.end();
                CV_RAISE(Err::OperationFailed,
                         QStringLiteral("The printer could not start a new page"));
            }
            painter.save();
            pages[i]->play(painter, false);
            painter.restore();
        }
        if (!painter.end())
            CV_RAISE(Err::OperationFailed, QStringLiteral("The document could not be printed"));
        if (const QString outcome = queue.outcome(); !outcome.isEmpty())
            CV_RAISE(Err::OperationFailed, outcome);
        if (const QString notice = queue.waiting(); !notice.isEmpty())
            MsgBox(notice, MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Printer Stopped"));
    }

protected:
    QPainter& rawPainter() override {
        if (ended_ || pages_.isEmpty())
            CV_RAISE(Err::OperationFailed, QStringLiteral("The print job has ended"));
        return pages_.last()->recorder();
    }

private:
    std::shared_ptr<QPrinter> printer_;
    QList<std::shared_ptr<PreviewPage>> pages_;
    bool ended_ = false;
    int resolution_ = 1200;
};

// A job on the program's printer. It shares the printer with the backend, so
// a job left open (a printout that failed part-way) never outlives it; a job
// dropped before end() abandons its document.
class QtPrinterJob : public PrinterJob {
public:
    explicit QtPrinterJob(std::shared_ptr<QPrinter> printer)
        : printer_(printer), sheet_(std::make_shared<PrinterSheet>(std::move(printer))) {}
    ~QtPrinterJob() override {
        if (!ended_) sheet_->abandon();
    }
    std::shared_ptr<PrintPage> sheet() override { return sheet_; }
    PaperSizes sizes() const override { return SizesOf(*printer_); }
    int printQuality() const override { return printer_->resolution(); }
    void newSheet() override { sheet_->newSheet(); }
    void end() override {
        ended_ = true;
        sheet_->end();
    }

private:
    std::shared_ptr<QPrinter> printer_;
    std::shared_ptr<PrinterSheet> sheet_;
    bool ended_ = false;
};

std::unique_ptr<QtPrintBackend> installed_;

}  // namespace

QtPrintBackend::QtPrintBackend()
    : printerDialog(ShowPrinterDialog),
      printer_(std::make_shared<QPrinter>(QPrinter::HighResolution)) {
    if (QPrinterInfo::availablePrinterNames().isEmpty() || printer_->printerName().isEmpty()) {
        // No printer installed: PDF files on US Letter with quarter-inch margins.
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                            QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    }
}

QtPrintBackend::~QtPrintBackend() {
    // A job still open on this backend is abandoned while its printer and
    // the frame are still there.
    if (CurrentPrintBackend() == this) SetPrintBackend(nullptr);
}

PaperSizes QtPrintBackend::portraitSizes() {
    QPageLayout layout = printer_->pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    const QRectF full = layout.fullRectPoints();
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    return {Twips(full.width()), Twips(full.height()), Twips(paint.width()) * 1.0,
            Twips(paint.height()) * 1.0};
}

std::unique_ptr<PrinterJob> QtPrintBackend::startPrinterJob(qint16 orientation, QObject* owner) {
    QWidget* ownerWidget = qobject_cast<QWidget*>(owner);
    QWidget* parent =
        mainWindow ? mainWindow.data() : (ownerWidget ? ownerWidget->window() : nullptr);
    printer_->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!printerDialog || !printerDialog(*printer_, parent)) return nullptr;
    if (ownerWidget) ownerWidget->repaint();
    return std::make_unique<QtPrinterJob>(printer_);
}

PreviewHost& QtPrintBackend::preview() {
    return PreviewWindow::instance();
}

bool ShowPrinterDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    return dialog.exec() == QDialog::Accepted;
}

QtPrintBackend& InstallQtPrintBackend() {
    if (!installed_) {
        installed_ = std::make_unique<QtPrintBackend>();
        // The backend goes, and with it any job left open, while the
        // application is still whole: never from the destructors of globals.
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] { installed_.reset(); });
        qAddPostRoutine([] { installed_.reset(); });
    }
    SetPrintBackend(installed_.get());
    return *installed_;
}

}  // namespace corvane
