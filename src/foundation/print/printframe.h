#pragma once
// The print frame: one print job at a time, on the printer chosen in the
// printer dialog or on preview pages shown in the preview window. A printout
// is a core function that does
//
//     if (!SetPrinter(1, owner, isPreview)) return;   // 1 portrait, 2 landscape
//     PrintAt("Roster", 14, PrintFrame.PageMidX, PrintFrame.PageTop, 1, 2);
//     ...                                             // or CurrentPrintPage().painter()
//     NextPage();                                     // before each further page
//     ...
//     EndPrintJob();
//
// and places everything relative to the printable box PageLeft..PageBottom
// (centred titles on PageLeft + PageMidX). Positions mean the same on paper
// and on a preview page: the printer puts the box on the printable area of
// the paper, so the paper shows what the preview shows.
// Everything is in twips (1440 per inch).
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "foundation/print/printpage.h"

namespace corvane {

struct PrintFrameState {
    // The pages of the job. Preview: element n (1..N) is page n, element 0 and
    // the element after the last page are empty. Printer: element 0 is the
    // printer's sheet, element 1 empty.
    QList<std::shared_ptr<PrintPage>> PrintPages;
    qint16 CurrentPage = 0;  // 0 on the printer; the page drawn (or shown) in preview
    bool PrintToPrinter = false;
    // The printable box and its half sizes.
    double PageLeft = 0;
    double PageRight = 0;
    double PageTop = 0;
    double PageBottom = 0;
    double PageMidX = 0;
    double PageMidY = 0;
    // Column boundaries of the table being printed: column n runs from
    // ColPos[n] to ColPos[n + 1].
    QList<double> ColPos;
    qint16 BitmapScale = 1;  // size factor of bitmaps on the printer, 1 in preview
    bool FirstNotesPage = false;
};

extern PrintFrameState PrintFrame;

// Paper and printable sizes of a printer, in twips.
struct PaperSizes {
    qint32 Width = 0;
    qint32 Height = 0;
    double ScaleWidth = 0;
    double ScaleHeight = 0;
};

// The job on the printer chosen in the printer dialog.
class PrinterJob {
public:
    virtual ~PrinterJob() = default;
    // The sheet being printed. Coordinates are those of a preview page: the
    // printable box, PageLeft..PageRight and PageTop..PageBottom, lands on
    // the printable area of the paper.
    virtual std::shared_ptr<PrintPage> sheet() = 0;
    // Sizes of the sheet in the orientation chosen in the dialog.
    virtual PaperSizes sizes() const = 0;
    virtual int printQuality() const = 0;  // dots per inch
    virtual void newSheet() = 0;
    // Ends the document, which sends it to the printer; throws CvError on failure.
    virtual void end() = 0;
    // A job destroyed before end() abandons its document.
};

// The preview window as the frame drives it.
class PreviewHost {
public:
    virtual ~PreviewHost() = default;
    // A new preview job: the pages of the earlier one are dropped.
    virtual void beginJob(qint16 orientation) = 0;
    // Adds the next page; the first one is put on display, later ones are parked.
    virtual void addPage(std::shared_ptr<PreviewPage> page) = 0;
    virtual void showPreview() = 0;
    // Writes the page box, which shows that page when it is a valid number.
    virtual void setPageBox(const QString& text) = 0;
    virtual void setPageCount(const QString& text) = 0;
    virtual void setPrevEnabled(bool on) = 0;
    virtual void setNextEnabled(bool on) = 0;
    // Repaints the page on display after it was drawn on.
    virtual void refresh() = 0;
};

// What the frame needs of the printer system and the windows; the program
// installs the Qt one (printersurface.h), tests may install their own.
class PrintBackend {
public:
    virtual ~PrintBackend() = default;
    // The program's printer, as a portrait sheet.
    virtual PaperSizes portraitSizes() = 0;
    // Shows the printer dialog, preset to orientation (1 portrait, 2
    // landscape), and starts a job on the printer chosen there. nullptr when
    // the user cancelled. owner is repainted after the dialog has closed.
    virtual std::unique_ptr<PrinterJob> startPrinterJob(qint16 orientation, QObject* owner) = 0;
    // The preview window, created on first use.
    virtual PreviewHost& preview() = 0;
};

// Installs the backend (not owned; nullptr removes it). A printer job still
// open on the backend it replaces is abandoned: a backend that goes away
// takes its job with it. A backend removes itself before it is destroyed.
void SetPrintBackend(PrintBackend* backend);
PrintBackend& printBackend();         // throws CvError when none is installed
PrintBackend* CurrentPrintBackend();  // nullptr when none is installed
// Drops a printer job that was started and never ended (a printout that
// failed part-way), with the frame's hold on its sheet. Nothing is sent.
void AbandonPrintJob();

// Starts a job; lcOrientation 2 is landscape, any other value portrait. True
// when the job has started; False when the printer dialog was cancelled or
// the start failed (the failure is reported).
bool SetPrinter(qint16 lcOrientation, QObject* OwnerForm, bool IsPreview = false);
// Ends the current page and makes the next one current. When the printer
// cannot turn the page the job is abandoned (nothing is sent) and the
// failure reported, once. NextPage then throws ReportedError
// (reportederror.h), which ends each traced procedure it reaches without
// another report, so the printout stops there, whatever it is. Until the
// next job PrintJobDropped() answers true, and every further step on the job
// (CurrentPrintPage, and so every drawing operation, NextPage, EndPrintJob)
// throws ReportedError as well.
void NextPage();
// True after a printer job was dropped at a failed page turn (see NextPage).
bool PrintJobDropped();
// True while a job started by SetPrinter can still be drawn on and ended.
bool PrintJobOpen();
// Sends the job to the printer, or sets the preview window up for browsing.
void EndPrintJob();

// A printout's hold on the job it started: end() ends it; a printout that
// fails before that leaves the scope and its printer job is abandoned, so
// nothing half-drawn reaches the printer, now, at the next job or at exit.
// Preview pages drawn so far stay in the preview window.
class PrintJobGuard {
public:
    PrintJobGuard() = default;
    ~PrintJobGuard();
    PrintJobGuard(const PrintJobGuard&) = delete;
    PrintJobGuard& operator=(const PrintJobGuard&) = delete;
    void end();

private:
    bool ended_ = false;
};

// The page being drawn: PrintPages[CurrentPage]; throws CvError when none.
PrintPage& CurrentPrintPage();

// The bitmap size factor for a print quality: quality / 300, halves to even.
qint16 BitmapScaleFor(int printQuality);

// Prints recorded preview pages, without their frame, on a printer chosen in
// the printer dialog. The frame's globals are left alone. False when the
// dialog was cancelled.
bool PrintPreviewPages(const QList<std::shared_ptr<PreviewPage>>& pages, qint16 orientation,
                       QObject* owner);

}  // namespace corvane
