#pragma once

#include "ui/TemplateDialog.h"

// The printed image size: the side of the printed square in
// whole inches. The owner sets m_nPrintInches before running it and reads it
// back after OK; OK accepts 1 to 100 only.
class CPrintSizeDlg : public CTemplateDialog
{
    Q_OBJECT

public:
    enum ControlId : int {
        IDC_PRINT_INCHES = 1024,
    };

    explicit CPrintSizeDlg(QWidget* parent = nullptr);

    int m_nPrintInches = 0;

    bool DoDataExchange(bool save) override;
};
