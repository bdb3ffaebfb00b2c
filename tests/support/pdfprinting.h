#pragma once
// Printing printouts to PDF files in the tests: a Qt print backend whose
// printer dialog is answered with a PDF file (or cancelled), a backend whose
// printer fails on a chosen step, and reading the file back.
#include <QFile>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QString>
#include <memory>

#include "foundation/errors.h"
#include "foundation/printersurface.h"
#include "foundation/printframe.h"

namespace corvane::test {

class PdfPrinting {
public:
    explicit PdfPrinting(QString pdfPath) : pdf(std::move(pdfPath)) {
        backend.printer().setPageLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                                    QPageLayout::Portrait,
                                                    QMarginsF(18, 18, 18, 18), QPageLayout::Point));
        backend.printerDialog = [this](QPrinter& printer, QWidget*) {
            ++dialogs;
            if (cancel) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        QFile::remove(pdf);
        SetPrintBackend(&backend);
    }
    ~PdfPrinting() { SetPrintBackend(nullptr); }

    QtPrintBackend backend;
    QString pdf;
    int dialogs = 0;
    bool cancel = false;
};

// The backend of `real`, with a printer that fails when the job turns to
// its second page or when it ends.
class FailingPrinter : public PrintBackend {
public:
    enum class At { NewSheet, End };
    FailingPrinter(PrintBackend& real, At at) : real_(real), at_(at) { SetPrintBackend(this); }
    ~FailingPrinter() override { SetPrintBackend(nullptr); }
    PaperSizes portraitSizes() override { return real_.portraitSizes(); }
    PreviewHost& preview() override { return real_.preview(); }
    std::unique_ptr<PrinterJob> startPrinterJob(qint16 orientation, QObject* owner) override {
        auto job = real_.startPrinterJob(orientation, owner);
        if (!job) return nullptr;
        return std::make_unique<Job>(std::move(job), at_);
    }

private:
    class Job : public PrinterJob {
    public:
        Job(std::unique_ptr<PrinterJob> real, At at) : real_(std::move(real)), at_(at) {}
        std::shared_ptr<PrintPage> sheet() override { return real_->sheet(); }
        PaperSizes sizes() const override { return real_->sizes(); }
        int printQuality() const override { return real_->printQuality(); }
        void newSheet() override {
            if (at_ == At::NewSheet)
                CV_RAISE(Err::OperationFailed, QStringLiteral("The printer is out of paper"));
            real_->newSheet();
        }
        void end() override {
            if (at_ == At::End)
                CV_RAISE(Err::OperationFailed, QStringLiteral("The printer is out of paper"));
            real_->end();
        }

    private:
        std::unique_ptr<PrinterJob> real_;
        At at_;
    };
    PrintBackend& real_;
    At at_;
};

// pdftotext of one page (all pages for 0), laid out as on the page.
inline QString PdfText(const QString& pdf, int page = 0) {
    QStringList args{"-layout"};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << pdf << "-";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int PdfPages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return 0;
}

// One page rendered by pdftoppm at 144 dots per inch (10 twips a pixel),
// saved as pngBase + ".png".
inline QImage PdfPageImage(const QString& pdf, int page, const QString& pngBase) {
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {"-png", "-r", "144", "-singlefile", "-f", QString::number(page), "-l",
             QString::number(page), pdf, pngBase});
    p.waitForFinished(30000);
    return QImage(pngBase + ".png");
}

}  // namespace corvane::test
