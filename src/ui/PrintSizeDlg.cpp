#include "ui/PrintSizeDlg.h"

#include "model/InputLimits.h"

#include <iterator>

namespace {

using Kind = CTemplateDialog::Kind;

// The dialog's items in their own order, which is also the tab order.
constexpr CTemplateDialog::Item PRINT_SIZE_TEMPLATE[] = {
    {CTemplateDialog::IDC_OK, Kind::DefaultButton, "OK", 248, 7, 50, 14},
    {CTemplateDialog::IDC_CANCEL, Kind::Button, "Cancel", 248, 24, 50, 14},
    {CTemplateDialog::NO_ID, Kind::Text, "Width and height of printed image: ", 16, 16, 112, 12},
    {CPrintSizeDlg::IDC_PRINT_INCHES, Kind::Edit, "", 132, 14, 59, 12},
    {CTemplateDialog::NO_ID, Kind::Text, "inches", 200, 18, 22, 8},
};

constexpr int TEMPLATE_WIDTH = 305;
constexpr int TEMPLATE_HEIGHT = 46;

} // namespace

CPrintSizeDlg::CPrintSizeDlg(QWidget* parent)
    : CTemplateDialog(" Printed image size", TEMPLATE_WIDTH, TEMPLATE_HEIGHT, PRINT_SIZE_TEMPLATE,
                      std::size(PRINT_SIZE_TEMPLATE), parent)
{}

bool CPrintSizeDlg::DoDataExchange(bool save)
{
    CDataExchange dx(this, save, m_messageBox);
    return dx.Text(Edit(IDC_PRINT_INCHES), m_nPrintInches) &&
           dx.MinMax(m_nPrintInches, MIN_PRINT_INCHES, MAX_PRINT_INCHES);
}
