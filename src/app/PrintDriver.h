#pragma once

#include "ui/MessagePresenter.h"
#include "ui/PrintInfo.h"

#include <QPrinter>

#include <functional>

class CWhorlanView;
class QPageSetupDialog;
class QPrintDialog;
class QPrintPreviewDialog;

// Stands in for the framework's printing: keeps the one printer of the
// program and runs the view's four printing steps for Print, Print Preview
// and Print Setup.
//
// Print:   OnPreparePrinting (with the Print dialog), OnBeginPrinting, the
//          job started on the printer, OnPrint for every page of the chosen
//          range with a new sheet between pages, the job ended,
//          OnEndPrinting.
// Preview: OnPreparePrinting (no dialog), OnBeginPrinting, a preview
//          window that runs OnPrint for every page, OnEndPrinting once it
//          closes.
// Setup:   the platform's page setup on the same printer; later jobs and
//          previews print on what was chosen.
//
// Jobs and previews run at PRINT_DPI printer pixels per inch whatever the
// printer reports as its own resolution, so a printed square of n inches is
// n inches of paper with one pattern pixel per printer pixel.
//
// OnEndPrinting follows every OnBeginPrinting: after an abandoned job and
// after a job that could not start as well.
//
// Every dialog is run through a replaceable runner, so tests can drive the
// steps without a modal window.
class CPrintDriver
{
public:
    explicit CPrintDriver(CWhorlanView& view);
    ~CPrintDriver();

    CPrintDriver(const CPrintDriver&) = delete;
    CPrintDriver& operator=(const CPrintDriver&) = delete;

    // Commands 57607, 57609 and 57606.
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();

    QPrinter& Printer() { return m_printer; }

    // Printer pixels per inch of every job and preview, on printers and PDF
    // output alike.
    static constexpr int PRINT_DPI = 300;

    // The message when a job cannot start.
    static constexpr const char* CANNOT_START = "Could not start print job.";

    // Runners of the dialogs; each receives the prepared dialog and returns
    // its result code (QDialog::Accepted for OK). Empty: exec().
    std::function<int(QPrintDialog& dialog)> m_runPrintDialog;
    std::function<int(QPageSetupDialog& dialog)> m_runPageSetup;
    // The preview window is open while this runs and closed after it.
    std::function<void(QPrintPreviewDialog& dialog)> m_runPreview;
    // Handed to the view's size dialog through the print information.
    PrintSizeRunner m_runSizeDialog;
    // Where the driver's messages go: the program's exclamation box.
    MessagePresenter m_messageBox = ShowExclamationBox;

private:
    static void KeepPrintResolution(QPrinter& printer);
    // The Print dialog over the job's pages; records the chosen range.
    bool ShowPrintDialog(CPrintInfo& info);
    // Draws the job's pages from..to on `printer`, which must be started.
    void PrintPages(QPainter& painter, QPrinter& printer, CPrintInfo& info, int from, int to);

    CWhorlanView& m_view;
    QPrinter m_printer;
};
