#pragma once

// What the printing tests share: a PDF printer with the test sheet, size
// dialog runners, and the pattern's loci for before/after comparisons.

#include "model/PatternEngine.h"
#include "model/ViewState.h"
#include "ui/PrintInfo.h"
#include "ui/PrintSizeDlg.h"

#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QStringList>

#include <vector>

namespace print_fixtures {

constexpr int DPI = 300;
// The test sheet: 8 x 10.5 inches without margins, 2400 x 3150 printer
// pixels at 300 dots per inch.
constexpr double SHEET_WIDTH_INCHES = 8.0;
constexpr double SHEET_HEIGHT_INCHES = 10.5;
constexpr int PAGE_WIDTH = 2400;
constexpr int PAGE_HEIGHT = 3150;

// Points `printer` at a PDF file with the test sheet at 300 dots per inch.
inline void MakePdfPrinter(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(DPI);
    printer.setFullPage(false);
    printer.setPageLayout(QPageLayout(QPageSize(QSizeF(SHEET_WIDTH_INCHES, SHEET_HEIGHT_INCHES), QPageSize::Inch),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

// A size dialog runner that opens the dialog, notes what it shows, types
// `text` and presses OK; the result is the dialog's (Rejected while the
// value is refused).
inline PrintSizeRunner Typing(const QString& text, QStringList* shown = nullptr, QStringList* messages = nullptr)
{
    return [=](CPrintSizeDlg& dialog) {
        dialog.m_messageBox = [messages](QWidget*, const QString& message) {
            if (messages)
                messages->append(message);
        };
        dialog.show();
        QLineEdit* edit = dialog.Edit(CPrintSizeDlg::IDC_PRINT_INCHES);
        if (shown)
            shown->append(edit->text());
        edit->setText(text);
        dialog.OnOK();
        const int result = dialog.result();
        dialog.hide();
        return result;
    };
}

inline int Cancelling(CPrintSizeDlg&)
{
    return QDialog::Rejected;
}

// What the pattern looks like, locus by locus.
struct LocusMark
{
    double x, y, radius;
    int constrainedBy;
    bool operator==(const LocusMark&) const = default;
};

inline std::vector<LocusMark> Marks(const CPatternEngine& m)
{
    std::vector<LocusMark> marks;
    for (int i = 0; i < m.m_nLoci; ++i)
        marks.push_back({m.m_loci[i].x, m.m_loci[i].y, m.m_loci[i].radius, m.m_loci[i].constrainedBy});
    return marks;
}

} // namespace print_fixtures
