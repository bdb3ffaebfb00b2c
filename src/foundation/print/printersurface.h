#pragma once
// The printer side of the print frame: the program's printer (QPrinter), the
// printer dialog and the preview window, installed as the frame's backend.
#include <QPointer>
#include <QPrinter>
#include <QWidget>
#include <functional>
#include <memory>

#include "foundation/print/printframe.h"

namespace corvane {

class QtPrintBackend : public PrintBackend {
public:
    QtPrintBackend();
    ~QtPrintBackend() override;

    // The printer dialog: answers false when the user cancels. It is handed
    // the program's printer, preset to the job's orientation, and leaves the
    // user's choices (printer or PDF file, copies, paper, orientation) in it.
    // Tests replace it to print to a PDF file without a dialog.
    std::function<bool(QPrinter& printer, QWidget* parent)> printerDialog;
    // The parent of the printer dialog (the main window); else the window of
    // the job's owner.
    QPointer<QWidget> mainWindow;

    // The program's printer; it keeps the choices of the last printer job.
    QPrinter& printer() { return *printer_; }

    PaperSizes portraitSizes() override;
    std::unique_ptr<PrinterJob> startPrinterJob(qint16 orientation, QObject* owner) override;
    PreviewHost& preview() override;

private:
    std::shared_ptr<QPrinter> printer_;  // shared with the job printing on it
};

// Shows the real printer dialog (QPrintDialog).
bool ShowPrinterDialog(QPrinter& printer, QWidget* parent);

// Installs a QtPrintBackend for the rest of the run and answers it.
QtPrintBackend& InstallQtPrintBackend();

}  // namespace corvane
