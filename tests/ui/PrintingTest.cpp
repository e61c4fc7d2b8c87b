// Printing as the user meets it: the printed-size dialog, the view's four
// printing steps on a PDF printer, and the print driver behind Print, Print
// Preview and Print Setup, with every dialog driven without blocking.

#include "app/MainFrame.h"
#include "app/PrintDriver.h"
#include "ui/PrintInfo.h"
#include "ui/PrintSizeDlg.h"
#include "ui/WhorlanView.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The resolution of the test printer. The pixel constants below are literals and have to change
// with it and with the sheet: 8 * 300 = 2400 and 10.5 * 300 = 3150.
constexpr int DPI = 300;
// A sheet of 8 x 10.5 inches without margins: 2400 x 3150 printer pixels,
// the printable page of the worked examples.
constexpr double SHEET_WIDTH_INCHES = 8.0;
constexpr double SHEET_HEIGHT_INCHES = 10.5;
constexpr int PAGE_WIDTH = 2400;
constexpr int PAGE_HEIGHT = 3150;

// Expected word for word in jobThatCannotStartIsReported().
const QString CANNOT_START = QStringLiteral("Could not start print job.");

QString IntegerRange(int low, int high)
{
    return QStringLiteral("Please enter an integer between %1 and %2.").arg(low).arg(high);
}

// Points `printer` at a PDF file with the test sheet at 300 dots per inch.
void MakePdfPrinter(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(DPI);
    // Without full-page mode width() and height() measure the area inside the margins. The margins
    // below are zero, so that area is the whole sheet.
    printer.setFullPage(false);
    printer.setPageLayout(QPageLayout(QPageSize(QSizeF(SHEET_WIDTH_INCHES, SHEET_HEIGHT_INCHES), QPageSize::Inch),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

// A size dialog runner that opens the dialog, notes what it shows, types
// `text` and presses OK; the result is the dialog's (Rejected while the
// value is refused).
PrintSizeRunner Typing(const QString& text, QStringList* shown = nullptr, QStringList* messages = nullptr)
{
    // The runner copies `text` and the two pointers, so it may be called long after Typing() has
    // returned. The lists behind the pointers must outlive it.
    return [=](CPrintSizeDlg& dialog) {
        // With no list given the message is dropped, so a refused value does not stop the test at
        // a message box.
        dialog.m_messageBox = [messages](QWidget*, const QString& message) {
            if (messages)
                messages->append(message);
        };
        // show() returns at once, unlike exec(), so the lines below play the user without an event
        // loop.
        dialog.show();
        QLineEdit* edit = dialog.Edit(CPrintSizeDlg::IDC_PRINT_INCHES);
        if (shown)
            shown->append(edit->text());
        edit->setText(text);
        dialog.OnOK();
        // A refused value leaves the dialog open with its result still Rejected; hide() then puts
        // it away.
        const int result = dialog.result();
        dialog.hide();
        return result;
    };
}

// Answers for the user without opening the dialog. Its signature fits PrintSizeRunner, so it is
// passed wherever a size dialog is to be cancelled.
int Cancelling(CPrintSizeDlg&)
{
    return QDialog::Rejected;
}

// What the pattern looks like, locus by locus.
struct LocusMark
{
    double x, y, radius;
    int constrainedBy;
    // The comparison is exact, also for the doubles: a pattern counts as restored only if its loci
    // come back to the very same values.
    bool operator==(const LocusMark&) const = default;
};

// Copies the loci in use, so a snapshot stays as it was while the model moves on to the printing
// layout and back.
std::vector<LocusMark> Marks(const CWhorlanModel& m)
{
    std::vector<LocusMark> marks;
    for (int i = 0; i < m.m_nLoci; ++i)
        marks.push_back({m.m_loci[i].x, m.m_loci[i].y, m.m_loci[i].radius, m.m_loci[i].constrainedBy});
    return marks;
}

// The page objects of a PDF file in file order, each with its content
// stream inflated.
struct PdfFile
{
    // Grows together with `contents`: a page whose content stream is not found still adds an empty
    // entry, so the two counts agree.
    int pageObjects = 0;
    std::vector<QByteArray> contents;
};

// Finds an object by its number in the raw bytes and returns its stream, inflated if its
// dictionary names /FlateDecode. An unknown number gives an empty array.
QByteArray StreamOfObject(const QByteArray& pdf, const QByteArray& number)
{
    // The line break in front keeps number 2 from matching inside "12 0 obj".
    const qsizetype object = pdf.indexOf("\n" + number + " 0 obj");
    if (object < 0)
        return {};
    const qsizetype dictionaryEnd = pdf.indexOf("stream", object);
    const bool flate = pdf.mid(object, dictionaryEnd - object).contains("/FlateDecode");
    // Steps over the six letters of "stream" and then over the line end, CR LF or LF alone. The
    // data must start at its exact first byte, or it does not inflate.
    qsizetype start = dictionaryEnd + 6;
    if (pdf.mid(start, 2) == "\r\n")
        start += 2;
    else if (pdf.at(start) == '\n')
        start += 1;
    const QByteArray raw = pdf.mid(start, pdf.indexOf("endstream", start) - start);
    if (!flate)
        return raw;
    // qUncompress wants the zlib data behind a 4-byte size hint.
    QByteArray sized(4, '\0');
    // The hint is read with its highest byte first, so 01 00 00 00 stands for 16,777,216 bytes.
    sized[0] = 0x01; // 16 MiB: a hint; the buffer grows as needed
    return qUncompress(sized + raw);
}

// Reads the whole file and looks for page objects by pattern, not through the cross-reference
// table. A file that cannot be opened gives zero pages, so a page count check fails on it.
PdfFile ReadPdf(const QString& path)
{
    QFile file(path);
    PdfFile result;
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray pdf = file.readAll();
    // The lookahead keeps out /Type /Pages, the node of the page tree, which would otherwise count
    // as one page too many.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    // Captures the object number of the reference: "/Contents 5 0 R" gives "5".
    static const QRegularExpression contents(QStringLiteral("/Contents\\s+(\\d+)\\s+0\\s+R"));
    // Latin-1 turns each byte into one character, so the compressed streams in between cannot
    // upset the conversion.
    const QString text = QString::fromLatin1(pdf);
    for (auto it = page.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        ++result.pageObjects;
        // The search for /Contents ends with the page's own object; without this bound a page
        // lacking one would take the reference of a later page.
        const qsizetype end = text.indexOf(QStringLiteral("endobj"), match.capturedStart());
        const auto ref = contents.match(text.mid(match.capturedStart(), end - match.capturedStart()));
        result.contents.push_back(ref.hasMatch() ? StreamOfObject(pdf, ref.captured(1).toLatin1()) : QByteArray());
    }
    return result;
}

// Pixels of the circles' fill colour (0, 0, 200) inside `box`.
int BluePixels(const QImage& image, const QRect& box)
{
    int count = 0;
    // Clipped to the image, because pixel() needs coordinates inside it. If the two do not meet,
    // the rectangle is empty, the loops do not run and the count is 0.
    const QRect inside = box & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 200))
                ++count;
    return count;
}

// Records what each printed page's drawing worked with: the square it was
// laid out in and how far the pattern reaches across it.
class MeasuringView : public CWhorlanView
{
public:
    // Both values are overwritten by each printed page, so after a job they hold those of the last
    // one.
    int squareSide = 0;
    double printedWidth = 0;

    // How wide the pattern is, circles included, in pixels.
    double PatternWidth() const
    {
        // The start values lie beyond any real position, so the first locus replaces both. Loci at
        // x = 100 with radius 20 and x = 180 with radius 10 give 80 and 190, a width of 110.
        double left = 1e300, right = -1e300;
        for (int i = 0; i < m_nLoci; ++i) {
            left = std::min(left, m_loci[i].x - m_loci[i].radius);
            right = std::max(right, m_loci[i].x + m_loci[i].radius);
        }
        // Without loci the two start values are still in place and their difference would be
        // meaningless.
        return m_nLoci > 0 ? right - left : 0;
    }

protected:
    // Measures first and then lets the base class draw as usual. Paints outside printing are
    // passed on unmeasured, so a repaint of the screen after the job does not overwrite the
    // printed values. The right edge serves as the side because the square starts at 0.
    void OnDraw(QPainter& target) override
    {
        if (m_bPrinting) {
            squareSide = m_rcClient.right;
            printedWidth = PatternWidth();
        }
        CWhorlanView::OnDraw(target);
    }
};

// The scale of the first transformation of a PDF page: PDF points per
// device pixel.
double PageScale(const QByteArray& contents)
{
    // Matches a matrix without rotation or skew, "a 0 0 d e f cm", and captures a and d. From
    // "0.24 0 0 -0.24 0 756 cm" the function returns 0.24; without a match it returns 0, which no
    // expected scale equals.
    static const QRegularExpression matrix(QStringLiteral("([-0-9.]+) 0 0 ([-0-9.]+) [-0-9.]+ [-0-9.]+ cm"));
    const auto match = matrix.match(QString::fromLatin1(contents));
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

} // namespace

// The tests up to the driver section call the view's steps themselves, in the order a job needs:
// OnPreparePrinting, OnBeginPrinting, OnPrint for a page, OnEndPrinting. The later ones start a
// whole job through CPrintDriver or the frame. In both, function hooks stand in for the user at
// the dialogs, and the tests then look at the view's public state, at images or at the PDF
// written. The view, printer and folder below are made anew for each run, so no state passes from
// one test to the next.
class PrintingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<CWhorlanView> view;
    std::unique_ptr<QPrinter> printer;

    // The folder is new for each run, so a file found there was written by that same test. The
    // checks that nothing was printed rest on this.
    QString PdfPath(const QString& name) const { return dir->filePath(name); }

    // A view at the form's size, laid out as the frame starts it.
    void StartView()
    {
        view = std::make_unique<CWhorlanView>();
        view->resize(FORM_WIDTH, FORM_HEIGHT);
        view->OnInitialUpdate();
    }

    // A print job's information on the test printer, its size dialog
    // answered by `sizeDialog`.
    CPrintInfo JobInfo(PrintSizeRunner sizeDialog, bool preview = false)
    {
        // The information keeps a plain pointer to the fixture's printer, so it must not be used
        // after cleanup().
        CPrintInfo info;
        info.m_pPrinter = printer.get();
        info.m_bPreview = preview;
        info.m_runSizeDialog = std::move(sizeDialog);
        return info;
    }

private slots:
    // Qt Test calls this before each test function, and again before each row of a data-driven
    // one.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The HighResolution mode picks a resolution of its own; MakePdfPrinter() then sets the
        // 300 that the page numbers below are worked out for.
        MakePdfPrinter(*printer, PdfPath(QStringLiteral("view.pdf")));
        StartView();
    }

    void cleanup()
    {
        // The folder goes last, because QTemporaryDir deletes it with its contents and nothing
        // should still be using a file in it.
        view.reset();
        printer.reset();
        dir.reset();
    }

    // The sheet of the worked examples, as the printer reports it.
    void printerReportsTheTestSheet()
    {
        // The page counts and offsets of the later tests are worked out from these numbers. If
        // this test fails, look here first: failures further down may only follow from it.
        QCOMPARE(printer->width(), PAGE_WIDTH);
        QCOMPARE(printer->height(), PAGE_HEIGHT);
        QCOMPARE(printer->logicalDpiX(), DPI);
    }

    // The sizes are whole pixels: 305 * 1.5 = 457.5 is expected as 458, and 46 * 1.625 = 74.75 as
    // 75.
    void sizeDialogHasTheTemplatesLayout()
    {
        CPrintSizeDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral(" Printed image size"));
        // 305 x 46 dialog units at 1.5 x 1.625 pixels a unit.
        QCOMPARE(dialog.size(), QSize(458, 75));
        auto* ok = qobject_cast<QPushButton*>(dialog.GetDlgItem(CTemplateDialog::IDC_OK));
        auto* cancel = qobject_cast<QPushButton*>(dialog.GetDlgItem(CTemplateDialog::IDC_CANCEL));
        QVERIFY(ok && cancel);
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(ok->geometry(), QRect(372, 11, 75, 23));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(cancel->geometry(), QRect(372, 39, 75, 23));
        QLineEdit* edit = dialog.Edit(CPrintSizeDlg::IDC_PRINT_INCHES);
        QVERIFY(edit);
        QCOMPARE(edit->geometry(), QRect(198, 23, 89, 20));
        // Takes the labels in child order, so their order is checked along with their texts.
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        QCOMPARE(texts, (QStringList{QStringLiteral("Width and height of printed image: "), QStringLiteral("inches")}));
    }

    // The rows cover both ends of the range, the first whole number beyond each end, a negative
    // one, and three texts that are no whole number.
    void sizeDialogChecksTheField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::newRow("smallest") << "1" << true << QString();
        QTest::newRow("largest") << "100" << true << QString();
        QTest::newRow("zero") << "0" << false << IntegerRange(1, 100);
        QTest::newRow("one too many") << "101" << false << IntegerRange(1, 100);
        QTest::newRow("negative") << "-5" << false << IntegerRange(1, 100);
        QTest::newRow("not a number") << "seven" << false << QStringLiteral("Please enter an integer.");
        QTest::newRow("fraction") << "7.5" << false << QStringLiteral("Please enter an integer.");
        QTest::newRow("empty") << "" << false << QStringLiteral("Please enter an integer.");
    }

    void sizeDialogChecksTheField()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, message);

        CPrintSizeDlg dialog;
        dialog.m_nPrintInches = 7;
        QStringList messages;
        // Keeps the messages in a list, so the test can check that a refusal brings exactly one
        // and an accepted value none.
        dialog.m_messageBox = [&](QWidget*, const QString& text) { messages << text; };
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLineEdit* edit = dialog.Edit(CPrintSizeDlg::IDC_PRINT_INCHES);
        QCOMPARE(edit->text(), QStringLiteral("7"));
        edit->setText(typed);
        dialog.OnOK();

        if (accepted) {
            QVERIFY(messages.isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.m_nPrintInches, typed.toInt());
        } else {
            QCOMPARE(messages, QStringList{message});
            QVERIFY(dialog.isVisible());
            QVERIFY(dialog.result() != QDialog::Accepted);
            // After a refusal the user can type again at once: the field has the focus and its
            // text is selected.
            QCOMPARE(dialog.focusWidget(), edit);
            QCOMPARE(edit->selectedText(), typed);
        }
    }

    void sizeDialogCancelKeepsTheMember()
    {
        CPrintSizeDlg dialog;
        dialog.m_nPrintInches = 7;
        dialog.show();
        // A value that OK would accept, so only the cancelling can be the reason that 7 stays.
        dialog.Edit(CPrintSizeDlg::IDC_PRINT_INCHES)->setText(QStringLiteral("55"));
        qobject_cast<QPushButton*>(dialog.GetDlgItem(CTemplateDialog::IDC_CANCEL))->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.m_nPrintInches, 7);
    }

    // The size of the last job is kept in the view but not offered again: the first job leaves 20
    // there, and the second dialog still opens with 7.
    void sizeDialogOpensAtSevenEveryTime()
    {
        // Both runners append to this one list, so it ends up with one entry per job.
        QStringList shown;
        CPrintInfo first = JobInfo(Typing(QStringLiteral("20"), &shown));
        QVERIFY(view->OnPreparePrinting(first));
        QVERIFY(view->OnBeginPrinting(*printer, first));
        view->OnEndPrinting(first);
        QCOMPARE(view->m_nPrintInches, 20);

        CPrintInfo second = JobInfo(Typing(QStringLiteral("8"), &shown));
        QVERIFY(view->OnPreparePrinting(second));
        QVERIFY(view->OnBeginPrinting(*printer, second));
        view->OnEndPrinting(second);
        QCOMPARE(shown, (QStringList{QStringLiteral("7"), QStringLiteral("7")}));
        QCOMPARE(view->m_nPrintInches, 8);
    }

    // The provisional page is 2500 x 3000 pixels at 300 per inch, and the square needs its side
    // divided by each, rounded up. 7 inches are 2100 pixels, one page. 10 inches are 3000, two
    // across and exactly one down. 100 inches are 30000, so 12 across times 10 down make 120.
    void prepareCountsPagesOnTheProvisionalPrinter_data()
    {
        QTest::addColumn<int>("inches");
        QTest::addColumn<int>("pages");
        QTest::newRow("7 inches") << 7 << 1;
        QTest::newRow("10 inches") << 10 << 2;
        QTest::newRow("100 inches") << 100 << 120;
    }

    void prepareCountsPagesOnTheProvisionalPrinter()
    {
        QFETCH(int, inches);
        QFETCH(int, pages);
        // Preparing has no new size yet and counts with the one the view holds.
        view->m_nPrintInches = inches;
        // No valid page count, so the comparison below also fails if the Print dialog is not run
        // at all.
        int offered = -1;
        // This size dialog would refuse, yet preparing has to succeed: the size is asked for
        // later, in OnBeginPrinting.
        CPrintInfo info = JobInfo(Cancelling);
        info.m_runPrintDialog = [&](CPrintInfo& job) {
            offered = job.GetMaxPage();
            return true;
        };
        QVERIFY(view->OnPreparePrinting(info));
        // Read inside the Print dialog, so the page range must be set before that dialog opens.
        QCOMPARE(offered, pages);
        QCOMPARE(info.GetMinPage(), 1);
        QCOMPARE(info.GetMaxPage(), pages);
        QCOMPARE(view->m_nPageCount, pages);
        // Not the test printer's 2400 x 3150: the real sheet is taken over when printing begins.
        QCOMPARE(view->m_nPageWidth, 2500);
        QCOMPARE(view->m_nPageHeight, 3000);
        QCOMPARE(view->m_nPrinterDpi, 300);
        QCOMPARE(info.m_nNumPreviewPages, 1);
        // The view still has its screen layout here; the switch belongs to OnBeginPrinting.
        QVERIFY(!view->m_bPrinting);
    }

    void prepareStopsWhenThePrintDialogIsCancelled()
    {
        CPrintInfo info = JobInfo(Cancelling);
        info.m_runPrintDialog = [](CPrintInfo&) { return false; };
        QVERIFY(!view->OnPreparePrinting(info));

        // A preview shows no Print dialog.
        CPrintInfo preview = JobInfo(Cancelling, true);
        // Would stop the job if it were asked, so the success below shows that a preview passes it
        // by.
        preview.m_runPrintDialog = [](CPrintInfo&) { return false; };
        QVERIFY(view->OnPreparePrinting(preview));
    }

    // Pages run left to right, then down. The offset is the column, (page - 1) % across, times the
    // page width, and the row, (page - 1) / across, times the page height. 11 inches are 3300
    // pixels, more than a sheet both ways, so there are 2 x 2 pages; page 3 has column 0 and row
    // 1, hence (0, 3150).
    void beginTilesTheSquareOverThePrintersPages_data()
    {
        QTest::addColumn<int>("inches");
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("page");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("7 inches, one page") << 7 << 1 << 1 << 1 << QPoint(0, 0);
        QTest::newRow("10 inches, second page") << 10 << 2 << 1 << 2 << QPoint(PAGE_WIDTH, 0);
        QTest::newRow("11 inches, first page") << 11 << 2 << 2 << 1 << QPoint(0, 0);
        QTest::newRow("11 inches, third page") << 11 << 2 << 2 << 3 << QPoint(0, PAGE_HEIGHT);
        QTest::newRow("11 inches, fourth page") << 11 << 2 << 2 << 4 << QPoint(PAGE_WIDTH, PAGE_HEIGHT);
    }

    void beginTilesTheSquareOverThePrintersPages()
    {
        QFETCH(int, inches);
        QFETCH(int, across);
        QFETCH(int, down);
        QFETCH(int, page);
        QFETCH(QPoint, offset);

        CPrintInfo info = JobInfo(Typing(QString::number(inches)));
        QVERIFY(view->OnPreparePrinting(info));
        QVERIFY(view->OnBeginPrinting(*printer, info));
        // The printer's own sheet has now replaced the provisional 2500 x 3000 of the preparation.
        QCOMPARE(view->m_nPageWidth, PAGE_WIDTH);
        QCOMPARE(view->m_nPageHeight, PAGE_HEIGHT);
        QCOMPARE(view->m_nPrinterDpi, DPI);
        QCOMPARE(view->m_nPagesAcross, across);
        QCOMPARE(view->m_nPagesDown, down);
        QCOMPARE(view->m_nPageCount, across * down);
        // The last page is set again here, because the size was typed after the Print dialog's
        // range had been counted.
        QCOMPARE(info.GetMaxPage(), across * down);

        // Printing mode: the square is the working area and the pattern is
        // centred in its height.
        const int side = inches * DPI;
        QVERIFY(view->m_bPrinting);
        // The extra parentheses keep the macro from splitting the braces at their commas. For 11
        // inches the square is 3300 pixels wide and its centre lies at 1650.
        QCOMPARE(view->m_rcClient, (Rect{0, 0, side, side}));
        QCOMPARE(view->PatternCentreY(), side * 0.5);
        QCOMPARE(view->m_loci[0].y, side * 0.5);

        QImage sheet(PAGE_WIDTH, PAGE_HEIGHT, QImage::Format_RGB32);
        {
            QPainter painter(&sheet);
            // The page number has to be in place before OnPrint(), which works out that page's
            // offset from it.
            info.m_nCurPage = page;
            view->OnPrint(painter, info);
        }
        // The offsets stay in the view after painting; the block above has already ended the
        // painter.
        QCOMPARE(QPoint(view->m_nPageOffsetX, view->m_nPageOffsetY), offset);
        view->OnEndPrinting(info);
    }

    // The marks move with the page, everything else stays where it is on
    // the first page; the page is drawn on the printer's painter, not into
    // the screen's image.
    void printDrawsEachPagesPartOfTheSquare()
    {
        // At 100 dots per inch the sheet is 800 x 1050 pixels; a square of
        // 16 inches puts the pattern's centre on the line between the first
        // two pages.
        QPrinter coarse(QPrinter::HighResolution);
        // The fixture sets 300 dots per inch, so the 100 must come after it. 16 inches then make
        // 1600 pixels: two sheets of 800 across and two of 1050 down, four pages with the centre
        // at 800.
        MakePdfPrinter(coarse, PdfPath(QStringLiteral("coarse.pdf")));
        coarse.setResolution(100);
        const int width = coarse.width();
        const int height = coarse.height();
        QCOMPARE(width, 800);
        QCOMPARE(height, 1050);

        CPrintInfo info = JobInfo(Typing(QStringLiteral("16")));
        QVERIFY(view->OnPreparePrinting(info));
        QVERIFY(view->OnBeginPrinting(coarse, info));
        QCOMPARE(info.GetMaxPage(), 4);
        QCOMPARE(view->PatternCentreX(), 800.0);
        QCOMPARE(view->PatternCentreY(), 800.0);

        // A flat colour makes a stray stroke on the screen's image show up in the comparison. The
        // copy below keeps these pixels, since QImage detaches when either one is written to.
        view->m_offscreen.fill(Qt::red);
        const QImage screenBefore = view->m_offscreen;
        // Page 1 drawn twice as wide as a sheet: the square's top band,
        // unshifted, as one picture.
        auto print = [&](int page, int imageWidth) {
            // Black ground, so that a part the page leaves unpainted has the same known colour in
            // both pictures.
            QImage image(imageWidth, height, QImage::Format_RGB32);
            image.fill(Qt::black);
            QPainter painter(&image);
            info.m_nCurPage = page;
            view->OnPrint(painter, info);
            return image;
        };
        // At 1600 pixels wide the picture holds what pages 1 and 2 show side by side, which gives
        // page 2 something to be compared with.
        const QImage band = print(1, 2 * width);
        const QImage second = print(2, width);
        view->OnEndPrinting(info);

        QCOMPARE(view->m_offscreen, screenBefore);
        // Below the slider strip, page 2 is the right half of the band.
        const QRect marks(0, 200, width, height - 200);
        // Two blank areas would also be equal, so page 2 must first be shown to carry a good part
        // of the pattern.
        QVERIFY(BluePixels(second, marks) > 1000);
        // Column x of page 2 is column x + 800 of the band.
        QCOMPARE(second.copy(marks), band.copy(marks.translated(width, 0)));
        // The strip is not shifted: its frame starts at the page's left edge.
        QCOMPARE(second.pixel(0, 50), qRgb(0, 0, 200));
        QCOMPARE(band.pixel(0, 50), qRgb(0, 0, 200));
    }

    // In a real print Cancel ends the job: OnBeginPrinting() returns false and clears
    // m_bContinuePrinting. OnEndPrinting() is still called and must cope with a job that did not
    // begin.
    void cancelledSizeDialogAbandonsTheJob()
    {
        // Neither the 7 that the dialog opens with nor a typed value, so finding 12 afterwards
        // means the member was left alone.
        view->m_nPrintInches = 12;
        const Rect screen = view->m_rcClient;
        const auto before = Marks(*view);

        CPrintInfo info = JobInfo(Cancelling);
        QVERIFY(view->OnPreparePrinting(info));
        QVERIFY(!view->OnBeginPrinting(*printer, info));
        QVERIFY(!info.m_bContinuePrinting);
        QCOMPARE(view->m_nPrintInches, 12);
        view->OnEndPrinting(info);

        QVERIFY(!view->m_bPrinting);
        QCOMPARE(view->m_rcClient, screen);
        QVERIFY(Marks(*view) == before);
    }

    // A preview treats the same Cancel as "keep the size": it goes on with the view's last one,
    // here 12 inches or 3600 pixels.
    void cancelledSizeDialogLetsThePreviewGoOn()
    {
        view->m_nPrintInches = 12;
        CPrintInfo info = JobInfo(Cancelling, true);
        QVERIFY(view->OnPreparePrinting(info));
        QVERIFY(view->OnBeginPrinting(*printer, info));
        QVERIFY(info.m_bContinuePrinting);
        QCOMPARE(view->m_nPrintInches, 12);
        QCOMPARE(view->m_rcClient, (Rect{0, 0, 12 * DPI, 12 * DPI}));
        view->OnEndPrinting(info);
        QVERIFY(!view->m_bPrinting);
    }

    void endRestoresTheScreenPattern()
    {
        view->m_bNumberLoci = true;
        // Refreshed after the switch and before the snapshot, so the pattern is compared with
        // numbering on both times.
        view->RefreshPattern();
        const Rect screen = view->m_rcClient;
        const double screenCy = view->PatternCentreY();
        const auto before = Marks(*view);
        // Two empty lists would be equal whatever printing did.
        QVERIFY(!before.empty());

        CPrintInfo info = JobInfo(Typing(QStringLiteral("11")));
        QVERIFY(view->OnPreparePrinting(info));
        QVERIFY(view->OnBeginPrinting(*printer, info));
        // Shows that printing did move the loci; otherwise the final comparison would prove
        // nothing about restoring them.
        QVERIFY(Marks(*view) != before);
        QImage sheet(PAGE_WIDTH, PAGE_HEIGHT, QImage::Format_RGB32);
        for (int page = 1; page <= info.GetMaxPage(); ++page) {
            // A painter for each pass: it ends with the loop body, as a QImage can have just one
            // active painter at a time.
            QPainter painter(&sheet);
            info.m_nCurPage = page;
            view->OnPrint(painter, info);
        }
        view->OnEndPrinting(info);

        QVERIFY(!view->m_bPrinting);
        QCOMPARE(view->m_rcClient, screen);
        QCOMPARE(view->PatternCentreY(), screenCy);
        QVERIFY(Marks(*view) == before);
        // Updates must be on again after the job, or the widget would stop repainting on screen.
        QVERIFY(view->updatesEnabled());
        // The page geometry of the last print stays.
        QCOMPARE(view->m_nPageCount, 4);
        QCOMPARE(view->m_nPrintInches, 11);
    }

    // A paint while printing moves an animated radius slider, never an
    // animated angle slider.
    void printingPaintsAnimateOnlyTheRadius_data()
    {
        QTest::addColumn<bool>("angle");
        QTest::addColumn<bool>("radius");
        QTest::addColumn<bool>("angleMoves");
        QTest::addColumn<bool>("radiusMoves");
        QTest::newRow("angle only") << true << false << false << false;
        QTest::newRow("radius only") << false << true << false << true;
        // With both animated the angle slider moves as well. It stays put in the row where it is
        // animated alone.
        QTest::newRow("both") << true << true << true << true;
    }

    void printingPaintsAnimateOnlyTheRadius()
    {
        QFETCH(bool, angle);
        QFETCH(bool, radius);
        QFETCH(bool, angleMoves);
        QFETCH(bool, radiusMoves);

        CPrintInfo info = JobInfo(Typing(QStringLiteral("7")));
        QVERIFY(view->OnPreparePrinting(info));
        QVERIFY(view->OnBeginPrinting(*printer, info));
        // The animation is switched on after printing has begun, so that the paint below is what
        // moves the sliders.
        view->m_nTimerPeriodMs = 10;
        view->m_bAngleAnimating = angle;
        view->m_bRadiusAnimating = radius;
        // 500 ms for each second of the trip puts the clock at its middle: a trip of 10 seconds
        // stands at 5000 ms.
        view->m_nAngleElapsedMs = view->m_nAngleTripSeconds * 500;
        view->m_nRadiusElapsedMs = view->m_nRadiusTripSeconds * 500;
        // Both positions are taken right before the paint, so a difference afterwards comes from
        // that one paint.
        const int anglePos = view->m_nAngleSliderPos;
        const int radiusPos = view->m_nRadiusSliderPos;
        QImage sheet(PAGE_WIDTH, PAGE_HEIGHT, QImage::Format_RGB32);
        {
            QPainter painter(&sheet);
            view->OnPrint(painter, info);
        }
        QCOMPARE(view->m_nAngleSliderPos != anglePos, angleMoves);
        QCOMPARE(view->m_nRadiusSliderPos != radiusPos, radiusMoves);
        // Animation is off again before the job ends, so ending it works on a view at rest.
        view->m_bAngleAnimating = false;
        view->m_bRadiusAnimating = false;
        view->OnEndPrinting(info);
    }

    // --- The print driver -------------------------------------------------

    void printWritesOnePdfPagePerPrintedPage_data()
    {
        // Same sizes as in the tiling test: 2100, 3000 and 3300 pixels on a sheet of 2400 x 3150.
        QTest::addColumn<int>("inches");
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 7 << 1;
        QTest::newRow("two across") << 10 << 2;
        QTest::newRow("two by two") << 11 << 4;
    }

    void printWritesOnePdfPagePerPrintedPage()
    {
        QFETCH(int, inches);
        QFETCH(int, pages);
        const QString path = PdfPath(QStringLiteral("job.pdf"));
        CPrintDriver driver(*view);
        // The driver has a printer of its own, separate from the fixture's, and it must be pointed
        // at a file too.
        MakePdfPrinter(driver.Printer(), path);
        int offered = 0;
        driver.m_runPrintDialog = [&](QPrintDialog& dialog) {
            // Noted while the dialog runs, before the size is typed, so it shows the count for the
            // old size.
            offered = dialog.maxPage();
            return int(QDialog::Accepted);
        };
        driver.m_runSizeDialog = Typing(QString::number(inches));
        QStringList messages;
        driver.m_messageBox = [&](QWidget*, const QString& text) { messages << text; };
        const auto before = Marks(*view);

        driver.OnFilePrint();

        QVERIFY(messages.isEmpty());
        // The Print dialog comes first: its page range is counted from the
        // size printed last (7 inches at start) on the provisional printer.
        QCOMPARE(offered, 1);
        QCOMPARE(view->m_nPageCount, pages);
        const PdfFile pdf = ReadPdf(path);
        QCOMPARE(pdf.pageObjects, pages);
        // The first page carries the pattern: filled circles (curves in
        // the circles' blue).
        QVERIFY(!pdf.contents.empty());
        const QByteArray& first = pdf.contents.front();
        // " c" at a line's end is the PDF operator for a curve, and filled circles are made of
        // such curves. On failure the start of the stream is printed.
        QVERIFY2(first.count(" c\n") > 100, first.left(300).constData());
        // The fill colour as PDF fractions: blue 200 of 255 is 0.784.
        QVERIFY(first.contains("0 0 0.78"));
        QVERIFY(!view->m_bPrinting);
        QVERIFY(Marks(*view) == before);
    }

    // Whatever resolution the printer has of its own (a PDF's or a
    // printer's 1200, a screen-like 96), a job prints at 300 printer pixels
    // per inch: the page table is counted at 300, a 10-inch square is 3000
    // printer pixels, and the pattern's pixels come out at 300 per inch.
    void printRunsAtThreeHundredDotsPerInch_data()
    {
        // The resolution the chosen printer brings along; no expected value in the test depends on
        // it.
        QTest::addColumn<int>("ownDpi");
        QTest::newRow("1200") << 1200;
        QTest::newRow("96") << 96;
        QTest::newRow("300") << 300;
    }

    void printRunsAtThreeHundredDotsPerInch()
    {
        QFETCH(int, ownDpi);
        const QString path = PdfPath(QStringLiteral("dpi.pdf"));
        // The test has its own view, because the fixture's does not record what was printed.
        MeasuringView measuring;
        measuring.resize(FORM_WIDTH, FORM_HEIGHT);
        measuring.OnInitialUpdate();
        CPrintDriver driver(measuring);
        QCOMPARE(driver.Printer().resolution(), CPrintDriver::PRINT_DPI);
        MakePdfPrinter(driver.Printer(), path);
        driver.m_runPrintDialog = [ownDpi](QPrintDialog& dialog) {
            // The change is made while the Print dialog runs, as when the user picks another
            // printer there. The job therefore has to put 300 back after the dialog has closed.
            dialog.printer()->setResolution(ownDpi);
            return int(QDialog::Accepted);
        };
        driver.m_runSizeDialog = Typing(QStringLiteral("10"));
        // Taken from the screen layout before the job, to be set against the printed width.
        const double screenWidth = measuring.PatternWidth();
        driver.OnFilePrint();

        QCOMPARE(measuring.m_nPrinterDpi, 300);
        QCOMPARE(measuring.m_nPageWidth, PAGE_WIDTH);
        QCOMPARE(measuring.m_nPageHeight, PAGE_HEIGHT);
        QCOMPARE(measuring.m_nPagesAcross, 2);
        QCOMPARE(measuring.m_nPagesDown, 1);
        QCOMPARE(measuring.m_nPageOffsetX, PAGE_WIDTH); // the last page drawn, page 2
        QCOMPARE(measuring.squareSide, 3000);
        // One pattern pixel per printer pixel: the pattern keeps its width
        // on screen in pixels.
        QVERIFY(qAbs(measuring.printedWidth - screenWidth) < 1e-6);
        // Guards against an empty pattern, whose width of 0 would match on screen and on paper.
        QVERIFY(screenWidth > 300);

        const PdfFile pdf = ReadPdf(path);
        QCOMPARE(pdf.pageObjects, 2);
        // On paper a printer pixel is 72/300 of a point: the square is 10
        // inches and the pattern's width in pixels over 300 is its width in
        // inches (a quarter of that at 1200).
        const double pointsPerPixel = PageScale(pdf.contents.front());
        // 72 / 300 = 0.24 points per pixel, so the square of 3000 pixels measures 720 points,
        // which is 10 inches.
        QCOMPARE(pointsPerPixel, 72.0 / 300);
        QCOMPARE(measuring.squareSide * pointsPerPixel / 72, 10.0);
        QCOMPARE(measuring.printedWidth * pointsPerPixel / 72, screenWidth / 300);
    }

    // The preview shows the pages that printing gives: counted at 300 dots
    // per inch on a printer that reports 1200.
    void previewRunsAtThreeHundredDotsPerInch()
    {
        CPrintDriver driver(*view);
        MakePdfPrinter(driver.Printer(), PdfPath(QStringLiteral("preview-dpi.pdf")));
        // Set after MakePdfPrinter(), which would put it back to 300. It is done directly on the
        // printer because a preview has no Print dialog to do it in.
        driver.Printer().setResolution(1200);
        driver.m_runSizeDialog = Typing(QStringLiteral("20"));
        // A failed QVERIFY inside the hook leaves only the hook. These start values then make the
        // comparisons at the end fail too.
        int shownPages = -1;
        int previewDpi = 0;
        driver.m_runPreview = [&](QPrintPreviewDialog& preview) {
            preview.open();
            QVERIFY(QTest::qWaitForWindowExposed(&preview));
            // The preview asks for its pages from the event loop, so pending events are handled
            // before the pages are counted.
            QCoreApplication::processEvents();
            // Read while the preview is open, as are the view's dots per inch; the dialog and its
            // pages are gone once the command returns.
            shownPages = preview.findChild<QPrintPreviewWidget*>()->pageCount();
            previewDpi = view->m_nPrinterDpi;
            // The preview window lies within the screen.
            const QRect available = preview.screen()->availableGeometry();
            QVERIFY(available.contains(preview.frameGeometry()));
            preview.reject();
        };
        driver.OnFilePrintPreview();
        // 6000 pixels: 3 pages of 2400 across, 2 of 3150 down.
        QCOMPARE(previewDpi, 300);
        QCOMPARE(shownPages, 6);
        QCOMPARE(view->m_nPageCount, 6);
    }

    void printKeepsToTheChosenPages()
    {
        const QString path = PdfPath(QStringLiteral("range.pdf"));
        CPrintDriver driver(*view);
        MakePdfPrinter(driver.Printer(), path);
        driver.m_runPrintDialog = [](QPrintDialog& dialog) {
            // Pages 2 to 3 are set on the dialog's printer, as a user would choose them. The view
            // still counts all four pages, and the file gets two.
            dialog.printer()->setPrintRange(QPrinter::PageRange);
            dialog.printer()->setFromTo(2, 3);
            return int(QDialog::Accepted);
        };
        driver.m_runSizeDialog = Typing(QStringLiteral("11"));
        driver.OnFilePrint();
        QCOMPARE(view->m_nPageCount, 4);
        QCOMPARE(ReadPdf(path).pageObjects, 2);

        // The next job offers all pages again.
        bool allPages = false;
        // Looks at the range as the next dialog opens and then cancels, since nothing more of this
        // job is needed.
        driver.m_runPrintDialog = [&](QPrintDialog& dialog) {
            allPages = dialog.printer()->printRange() == QPrinter::AllPages;
            return int(QDialog::Rejected);
        };
        driver.OnFilePrint();
        QVERIFY(allPages);
    }

    void cancelledPrintDialogPrintsNothing()
    {
        const QString path = PdfPath(QStringLiteral("none.pdf"));
        CPrintDriver driver(*view);
        MakePdfPrinter(driver.Printer(), path);
        driver.m_runPrintDialog = [](QPrintDialog&) { return int(QDialog::Rejected); };
        // The Print dialog comes first, so cancelling it must also keep the size dialog from being
        // asked.
        bool sizeAsked = false;
        driver.m_runSizeDialog = [&](CPrintSizeDlg&) {
            sizeAsked = true;
            return int(QDialog::Accepted);
        };
        driver.OnFilePrint();
        QVERIFY(!sizeAsked);
        // Not even an empty file may be left, so the cancelled job must not have begun painting on
        // the printer.
        QVERIFY(!QFile::exists(path));
        QVERIFY(!view->m_bPrinting);
    }

    void cancelledSizeDialogPrintsNothing()
    {
        const QString path = PdfPath(QStringLiteral("abandoned.pdf"));
        CPrintDriver driver(*view);
        MakePdfPrinter(driver.Printer(), path);
        driver.m_runPrintDialog = [](QPrintDialog&) { return int(QDialog::Accepted); };
        driver.m_runSizeDialog = Cancelling;
        QStringList messages;
        // Giving up is the user's own choice and must bring no message, unlike a job that cannot
        // start.
        driver.m_messageBox = [&](QWidget*, const QString& text) { messages << text; };
        const Rect screen = view->m_rcClient;
        driver.OnFilePrint();
        QVERIFY(!QFile::exists(path));
        QVERIFY(messages.isEmpty());
        QVERIFY(!view->m_bPrinting);
        QCOMPARE(view->m_rcClient, screen);
        QCOMPARE(view->m_nPrintInches, 7);
    }

    void jobThatCannotStartIsReported()
    {
        CPrintDriver driver(*view);
        // The folders in this path do not exist, so the PDF cannot be opened for writing and the
        // job fails as it starts, after both dialogs were accepted.
        MakePdfPrinter(driver.Printer(), dir->filePath(QStringLiteral("missing/folder/job.pdf")));
        driver.m_runPrintDialog = [](QPrintDialog&) { return int(QDialog::Accepted); };
        driver.m_runSizeDialog = Typing(QStringLiteral("10"));
        QStringList messages;
        // Starts as true, so it turns false only if the message hook ran with printing mode
        // already left.
        bool printingWhenReported = true;
        driver.m_messageBox = [&](QWidget*, const QString& text) {
            messages << text;
            printingWhenReported = view->m_bPrinting;
        };
        const Rect screen = view->m_rcClient;
        const auto before = Marks(*view);
        driver.OnFilePrint();
        QCOMPARE(messages, QStringList{CANNOT_START});
        QVERIFY(!printingWhenReported); // the screen layout came back first
        QCOMPARE(view->m_rcClient, screen);
        QVERIFY(Marks(*view) == before);
    }

    void previewShowsEveryPageOneAtATime()
    {
        CPrintDriver driver(*view);
        MakePdfPrinter(driver.Printer(), PdfPath(QStringLiteral("preview.pdf")));
        driver.m_runPrintDialog = [](QPrintDialog&) {
            // Called as a function because QFAIL would leave with a bare return, which a hook
            // returning int does not allow.
            QTest::qFail("a preview shows no Print dialog", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        };
        driver.m_runSizeDialog = Typing(QStringLiteral("11"));
        bool printingWhileOpen = false;
        int shownPages = -1;
        // Starts as the mode that is not expected, so the check cannot pass without the widget
        // having been read.
        QPrintPreviewWidget::ViewMode mode = QPrintPreviewWidget::AllPagesView;
        driver.m_runPreview = [&](QPrintPreviewDialog& preview) {
            preview.open();
            QVERIFY(QTest::qWaitForWindowExposed(&preview));
            QCoreApplication::processEvents();
            // The view stays in printing mode as long as the preview is open, since pages may be
            // drawn at any time until it closes.
            printingWhileOpen = view->m_bPrinting;
            auto* pages = preview.findChild<QPrintPreviewWidget*>();
            QVERIFY(pages);
            shownPages = pages->pageCount();
            mode = pages->viewMode();
            preview.reject();
        };
        const auto before = Marks(*view);
        driver.OnFilePrintPreview();

        QVERIFY(printingWhileOpen);
        QCOMPARE(shownPages, 4);
        QCOMPARE(mode, QPrintPreviewWidget::SinglePageView);
        QVERIFY(!view->m_bPrinting);
        QVERIFY(Marks(*view) == before);
        // The printer is pointed at this file, but a preview draws its pages for the window and
        // writes nothing there.
        QVERIFY(!QFile::exists(PdfPath(QStringLiteral("preview.pdf"))));
    }

    void printSetupChoosesTheSheetLaterJobsUse()
    {
        CPrintDriver driver(*view);
        MakePdfPrinter(driver.Printer(), PdfPath(QStringLiteral("setup.pdf")));
        QPrinter* shown = nullptr;
        driver.m_runPageSetup = [&](QPageSetupDialog& dialog) {
            shown = dialog.printer();
            // The user's choice: a landscape sheet.
            dialog.printer()->setPageOrientation(QPageLayout::Landscape);
            return int(QDialog::Accepted);
        };
        driver.OnFilePrintSetup();
        QCOMPARE(shown, &driver.Printer());

        driver.m_runSizeDialog = Typing(QStringLiteral("7"));
        // This preview opens nothing: the page size is expected in the view even if no page is
        // shown. On the landscape sheet width and height change places, 3150 x 2400.
        driver.m_runPreview = [](QPrintPreviewDialog&) {};
        driver.OnFilePrintPreview();
        QCOMPARE(view->m_nPageWidth, PAGE_HEIGHT);
        QCOMPARE(view->m_nPageHeight, PAGE_WIDTH);
    }

    void frameRoutesThePrintCommands()
    {
        CMainFrame frame;
        frame.InitialUpdateFrame();
        // A reference to the frame's own driver, so the hooks set here are the ones its commands
        // run into.
        CPrintDriver& driver = frame.GetPrintDriver();
        QStringList seen;
        driver.m_runPrintDialog = [&](QPrintDialog&) {
            seen << QStringLiteral("print");
            return int(QDialog::Rejected);
        };
        // Cancels the size dialog, and "preview" is still expected in the list, because a preview
        // goes on with the last size.
        driver.m_runSizeDialog = Cancelling;
        driver.m_runPreview = [&](QPrintPreviewDialog&) { seen << QStringLiteral("preview"); };
        driver.m_runPageSetup = [&](QPageSetupDialog&) {
            seen << QStringLiteral("setup");
            return int(QDialog::Rejected);
        };
        frame.OnCommand(CMainFrame::ID_FILE_PRINT);
        frame.OnCommand(CMainFrame::ID_FILE_PRINT_PREVIEW);
        frame.OnCommand(CMainFrame::ID_FILE_PRINT_SETUP);
        // Compared as a whole, so a command that reaches the wrong hook, or a hook run twice,
        // fails the test.
        QCOMPARE(seen, (QStringList{QStringLiteral("print"), QStringLiteral("preview"), QStringLiteral("setup")}));
        QVERIFY(!frame.GetActiveView()->m_bPrinting);
    }
};

// Gives the tests their main() and the QApplication that the widgets and dialogs rely on.
QTEST_MAIN(PrintingTest)
#include "PrintingTest.moc"
