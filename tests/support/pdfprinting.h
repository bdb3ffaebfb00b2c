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
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <functional>
#include <memory>

#include "foundation/errors.h"
#include "foundation/print/printersurface.h"
#include "foundation/print/printframe.h"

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

// One word of a PDF file as pdftotext -bbox gives it, in points.
struct WordBox {
    int page;
    QRectF box;
    QString word;
};

// Every word of the PDF with its box, in points (pdftotext -bbox), and the
// pages' height.
inline QList<WordBox> WordBoxes(const QString& pdf, double* pageHeight = nullptr) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"});
    p.waitForFinished(60000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"[\\d.]+\" height=\"([\\d.]+)\"|<word xMin=\"([\\d.]+)\" "
                       "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)<"));
    QList<WordBox> words;
    int page = 0;
    for (auto it = tag.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++page;
            if (pageHeight) *pageHeight = m.captured(1).toDouble();
            continue;
        }
        words.append({page,
                      QRectF(QPointF(m.captured(2).toDouble(), m.captured(3).toDouble()),
                             QPointF(m.captured(4).toDouble(), m.captured(5).toDouble())),
                      m.captured(6)});
    }
    return words;
}

// Words that print over other words: pairs on one page whose boxes overlap
// by more than a sliver. Words for which skip answers true are left out.
inline QStringList Overprinted(const QList<WordBox>& words,
                               const std::function<bool(const QString&)>& skip = {}) {
    QStringList out;
    for (int i = 0; i < words.size(); ++i)
        for (int j = i + 1; j < words.size(); ++j) {
            if (words[i].page != words[j].page) continue;
            if (skip && (skip(words[i].word) || skip(words[j].word))) continue;
            const QRectF both = words[i].box.intersected(words[j].box);
            if (both.width() > 1 && both.height() > 2) out << words[i].word + " / " + words[j].word;
        }
    return out;
}

}  // namespace corvane::test
