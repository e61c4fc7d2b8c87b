#pragma once

#include <functional>

class CPrintInfo;
class CPrintSizeDlg;
class QPrinter;

// Runs a prepared printed-size dialog and returns its result code
// (QDialog::Accepted for OK). By default the dialog runs modally (exec);
// tests pass their own runner to drive it without blocking.
using PrintSizeRunner = std::function<int(CPrintSizeDlg& dialog)>;

// Shows the platform's Print dialog for a job of the pages GetMinPage() to
// GetMaxPage() and records the user's choice in the job; false on Cancel.
using PrintDialogRunner = std::function<bool(CPrintInfo& info)>;

// What one print job or one print preview carries from step to step: the
// printer, the pages, the page being drawn, and whether to go on. The print
// driver fills it and hands it to each printing step of the view.
class CPrintInfo
{
public:
    // The printer the pages are measured on and drawn for; owned by the
    // print driver.
    QPrinter* m_pPrinter = nullptr;

    // A print preview: no Print dialog, and nothing to abandon.
    bool m_bPreview = false;

    // Cleared by a step that abandons the job; no page is printed then.
    bool m_bContinuePrinting = true;

    // The page being drawn, from 1.
    int m_nCurPage = 1;

    // Pages the preview shows side by side; 0 leaves the choice to the
    // preview.
    int m_nNumPreviewPages = 0;

    // The pages of the job, from 1 up to the highest page number.
    void SetMinPage(int page) { m_nMinPage = page; }
    void SetMaxPage(int page) { m_nMaxPage = page; }
    int GetMinPage() const { return m_nMinPage; }
    int GetMaxPage() const { return m_nMaxPage; }

    // The range chosen in the Print dialog; 0 for either end means all
    // pages. A choice made against a provisional page count is kept within
    // the job's pages as they are when printing starts.
    void SetFromTo(int from, int to);
    int GetFromPage() const;
    int GetToPage() const;

    // The framework's preparation of a job: for a print job the Print
    // dialog (m_runPrintDialog) offers the job's pages; a preview shows no
    // dialog. False when there is no printer or the dialog was cancelled.
    bool DoPreparePrinting();

    // How the Print dialog is shown; without one a job prints all pages.
    PrintDialogRunner m_runPrintDialog;

    // How the printed-size dialog is run; modally when empty.
    PrintSizeRunner m_runSizeDialog;

private:
    int m_nMinPage = 1;
    int m_nMaxPage = 1;
    int m_nFromPage = 0;
    int m_nToPage = 0;
};
