// The print driver behind Print, Print Preview and Print Setup, with every
// dialog driven without blocking, and the frame's routing of those commands.

#include "app/PrintDriver.h"
#include "PrintFixtures.h"
#include "app/MainFrame.h"
#include "ui/WhorlanView.h"

#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace print_fixtures;

namespace {

const QString CANNOT_START = QStringLiteral("Could not start print job.");

// The page objects of a PDF file in file order, each with its content
// stream inflated.
struct PdfFile
{
    int pageObjects = 0;
    std::vector<QByteArray> contents;
};

QByteArray StreamOfObject(const QByteArray& pdf, const QByteArray& number)
{
    const qsizetype object = pdf.indexOf("\n" + number + " 0 obj");
    if (object < 0)
        return {};
    const qsizetype dictionaryEnd = pdf.indexOf("stream", object);
    const bool flate = pdf.mid(object, dictionaryEnd - object).contains("/FlateDecode");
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
    sized[0] = 0x01; // 16 MiB: a hint; the buffer grows as needed
    return qUncompress(sized + raw);
}

PdfFile ReadPdf(const QString& path)
{
    QFile file(path);
    PdfFile result;
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray pdf = file.readAll();
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    static const QRegularExpression contents(QStringLiteral("/Contents\\s+(\\d+)\\s+0\\s+R"));
    const QString text = QString::fromLatin1(pdf);
    for (auto it = page.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        ++result.pageObjects;
        const qsizetype end = text.indexOf(QStringLiteral("endobj"), match.capturedStart());
        const auto ref = contents.match(text.mid(match.capturedStart(), end - match.capturedStart()));
        result.contents.push_back(ref.hasMatch() ? StreamOfObject(pdf, ref.captured(1).toLatin1()) : QByteArray());
    }
    return result;
}

// Records what each printed page's drawing worked with: the square it was
// laid out in and how far the pattern reaches across it.
class MeasuringView : public CWhorlanView
{
public:
    int squareSide = 0;
    double printedWidth = 0;

    // How wide the pattern is, circles included, in pixels.
    double PatternWidth() const
    {
        double left = 1e300, right = -1e300;
        for (int i = 0; i < m_engine.m_nLoci; ++i) {
            left = std::min(left, m_engine.m_loci[i].x - m_engine.m_loci[i].radius);
            right = std::max(right, m_engine.m_loci[i].x + m_engine.m_loci[i].radius);
        }
        return m_engine.m_nLoci > 0 ? right - left : 0;
    }

protected:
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
    static const QRegularExpression matrix(QStringLiteral("([-0-9.]+) 0 0 ([-0-9.]+) [-0-9.]+ [-0-9.]+ cm"));
    const auto match = matrix.match(QString::fromLatin1(contents));
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

} // namespace

class PrintDriverTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<CWhorlanView> view;

    QString PdfPath(const QString& name) const { return dir->filePath(name); }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // A view at the form's size, laid out as the frame starts it.
        view = std::make_unique<CWhorlanView>();
        view->resize(FORM_WIDTH, FORM_HEIGHT);
        view->OnInitialUpdate();
    }

    void cleanup()
    {
        view.reset();
        dir.reset();
    }

    void printWritesOnePdfPagePerPrintedPage_data()
    {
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
        MakePdfPrinter(driver.Printer(), path);
        int offered = 0;
        driver.m_runPrintDialog = [&](QPrintDialog& dialog) {
            offered = dialog.maxPage();
            return int(QDialog::Accepted);
        };
        driver.m_runSizeDialog = Typing(QString::number(inches));
        QStringList messages;
        driver.m_messageBox = [&](QWidget*, const QString& text) { messages << text; };
        const auto before = Marks(view->m_engine);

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
        QVERIFY2(first.count(" c\n") > 100, first.left(300).constData());
        QVERIFY(first.contains("0 0 0.78"));
        QVERIFY(!view->m_bPrinting);
        QVERIFY(Marks(view->m_engine) == before);
    }

    // Whatever resolution the printer has of its own (a PDF's or a
    // printer's 1200, a screen-like 96), a job prints at 300 printer pixels
    // per inch: the page table is counted at 300, a 10-inch square is 3000
    // printer pixels, and the pattern's pixels come out at 300 per inch.
    void printRunsAtThreeHundredDotsPerInch_data()
    {
        QTest::addColumn<int>("ownDpi");
        QTest::newRow("1200") << 1200;
        QTest::newRow("96") << 96;
        QTest::newRow("300") << 300;
    }

    void printRunsAtThreeHundredDotsPerInch()
    {
        QFETCH(int, ownDpi);
        const QString path = PdfPath(QStringLiteral("dpi.pdf"));
        MeasuringView measuring;
        measuring.resize(FORM_WIDTH, FORM_HEIGHT);
        measuring.OnInitialUpdate();
        CPrintDriver driver(measuring);
        QCOMPARE(driver.Printer().resolution(), CPrintDriver::PRINT_DPI);
        MakePdfPrinter(driver.Printer(), path);
        driver.m_runPrintDialog = [ownDpi](QPrintDialog& dialog) {
            dialog.printer()->setResolution(ownDpi);
            return int(QDialog::Accepted);
        };
        driver.m_runSizeDialog = Typing(QStringLiteral("10"));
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
        QVERIFY(screenWidth > 300);

        const PdfFile pdf = ReadPdf(path);
        QCOMPARE(pdf.pageObjects, 2);
        // On paper a printer pixel is 72/300 of a point: the square is 10
        // inches and the pattern's width in pixels over 300 is its width in
        // inches (a quarter of that at 1200).
        const double pointsPerPixel = PageScale(pdf.contents.front());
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
        driver.Printer().setResolution(1200);
        driver.m_runSizeDialog = Typing(QStringLiteral("20"));
        int shownPages = -1;
        int previewDpi = 0;
        driver.m_runPreview = [&](QPrintPreviewDialog& preview) {
            preview.open();
            QVERIFY(QTest::qWaitForWindowExposed(&preview));
            QCoreApplication::processEvents();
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
        bool sizeAsked = false;
        driver.m_runSizeDialog = [&](CPrintSizeDlg&) {
            sizeAsked = true;
            return int(QDialog::Accepted);
        };
        driver.OnFilePrint();
        QVERIFY(!sizeAsked);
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
        MakePdfPrinter(driver.Printer(), dir->filePath(QStringLiteral("missing/folder/job.pdf")));
        driver.m_runPrintDialog = [](QPrintDialog&) { return int(QDialog::Accepted); };
        driver.m_runSizeDialog = Typing(QStringLiteral("10"));
        QStringList messages;
        bool printingWhenReported = true;
        driver.m_messageBox = [&](QWidget*, const QString& text) {
            messages << text;
            printingWhenReported = view->m_bPrinting;
        };
        const Rect screen = view->m_rcClient;
        const auto before = Marks(view->m_engine);
        driver.OnFilePrint();
        QCOMPARE(messages, QStringList{CANNOT_START});
        QVERIFY(!printingWhenReported); // the screen layout came back first
        QCOMPARE(view->m_rcClient, screen);
        QVERIFY(Marks(view->m_engine) == before);
    }

    void previewShowsEveryPageOneAtATime()
    {
        CPrintDriver driver(*view);
        MakePdfPrinter(driver.Printer(), PdfPath(QStringLiteral("preview.pdf")));
        driver.m_runPrintDialog = [](QPrintDialog&) {
            QTest::qFail("a preview shows no Print dialog", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        };
        driver.m_runSizeDialog = Typing(QStringLiteral("11"));
        bool printingWhileOpen = false;
        int shownPages = -1;
        QPrintPreviewWidget::ViewMode mode = QPrintPreviewWidget::AllPagesView;
        driver.m_runPreview = [&](QPrintPreviewDialog& preview) {
            preview.open();
            QVERIFY(QTest::qWaitForWindowExposed(&preview));
            QCoreApplication::processEvents();
            printingWhileOpen = view->m_bPrinting;
            auto* pages = preview.findChild<QPrintPreviewWidget*>();
            QVERIFY(pages);
            shownPages = pages->pageCount();
            mode = pages->viewMode();
            preview.reject();
        };
        const auto before = Marks(view->m_engine);
        driver.OnFilePrintPreview();

        QVERIFY(printingWhileOpen);
        QCOMPARE(shownPages, 4);
        QCOMPARE(mode, QPrintPreviewWidget::SinglePageView);
        QVERIFY(!view->m_bPrinting);
        QVERIFY(Marks(view->m_engine) == before);
        QVERIFY(!QFile::exists(PdfPath(QStringLiteral("preview.pdf"))));
    }

    // The preview shows each page as it prints: on a sheet with margins of
    // an inch, the rest of the square reaches into neither the margins nor
    // past the paper, on any page, while each page shows its part.
    void previewShowsNothingPastThePrintablePage()
    {
        CPrintDriver driver(*view);
        MakePdfPrinter(driver.Printer(), PdfPath(QStringLiteral("margins.pdf")));
        driver.Printer().setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
        driver.m_runSizeDialog = Typing(QStringLiteral("10"));
        const QPageLayout layout = driver.Printer().pageLayout();
        const QSize paper = layout.fullRectPixels(DPI).size();
        const QRect printable = layout.paintRectPixels(DPI);
        // Each sheet at a tenth of its printer pixels, with the gray around
        // it that the preview shows between sheets.
        constexpr int SCALE = 10;
        constexpr int AROUND = 20;
        std::vector<QImage> sheets;
        driver.m_runPreview = [&](QPrintPreviewDialog& preview) {
            preview.open();
            QVERIFY(QTest::qWaitForWindowExposed(&preview));
            QCoreApplication::processEvents();
            auto* graphics = preview.findChild<QGraphicsView*>();
            QVERIFY(graphics && graphics->scene());
            for (const QGraphicsItem* page : graphics->scene()->items(Qt::AscendingOrder)) {
                QImage sheet(paper / SCALE + QSize(2 * AROUND, 2 * AROUND), QImage::Format_RGB32);
                sheet.fill(Qt::black);
                QPainter painter(&sheet);
                const QRectF area(page->scenePos() - QPointF(AROUND * SCALE, AROUND * SCALE),
                                  QSizeF(sheet.size() * SCALE));
                graphics->scene()->render(&painter, QRectF(sheet.rect()), area);
                sheets.push_back(sheet);
            }
            preview.reject();
        };
        driver.OnFilePrintPreview();
        QCOMPARE(view->m_nPageCount, 4);
        QCOMPARE(int(sheets.size()), 4);

        // The printable page on the scaled sheet, and the paper around it
        // kept clear of its edge by a pixel either way.
        const QRect page(AROUND + printable.left() / SCALE, AROUND + printable.top() / SCALE, printable.width() / SCALE,
                         printable.height() / SCALE);
        const QRect sheetRect(QPoint(AROUND, AROUND), paper / SCALE);
        const QRect near = page.adjusted(-1, -1, 1, 1);
        for (const QImage& sheet : sheets) {
            int inked = 0;
            int past = 0;
            for (int y = 0; y < sheet.height(); ++y) {
                for (int x = 0; x < sheet.width(); ++x) {
                    const QRgb pixel = sheet.pixel(x, y);
                    const bool white = qRed(pixel) > 250 && qGreen(pixel) > 250 && qBlue(pixel) > 250;
                    if (page.contains(x, y))
                        inked += !white;
                    else if (!near.contains(x, y) && sheetRect.adjusted(1, 1, -1, -1).contains(x, y))
                        past += !white; // the margins stay blank paper
                    else if (!sheetRect.adjusted(-1, -1, 1, 1).contains(x, y))
                        past += white; // no white beyond the paper
                }
            }
            QVERIFY(inked > 0);
            QCOMPARE(past, 0);
        }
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
        driver.m_runPreview = [](QPrintPreviewDialog&) {};
        driver.OnFilePrintPreview();
        QCOMPARE(view->m_nPageWidth, PAGE_HEIGHT);
        QCOMPARE(view->m_nPageHeight, PAGE_WIDTH);
    }

    void frameRoutesThePrintCommands()
    {
        CMainFrame frame;
        frame.InitialUpdateFrame();
        CPrintDriver& driver = frame.GetPrintDriver();
        QStringList seen;
        driver.m_runPrintDialog = [&](QPrintDialog&) {
            seen << QStringLiteral("print");
            return int(QDialog::Rejected);
        };
        driver.m_runSizeDialog = Cancelling;
        driver.m_runPreview = [&](QPrintPreviewDialog&) { seen << QStringLiteral("preview"); };
        driver.m_runPageSetup = [&](QPageSetupDialog&) {
            seen << QStringLiteral("setup");
            return int(QDialog::Rejected);
        };
        frame.OnCommand(CMainFrame::ID_FILE_PRINT);
        frame.OnCommand(CMainFrame::ID_FILE_PRINT_PREVIEW);
        frame.OnCommand(CMainFrame::ID_FILE_PRINT_SETUP);
        QCOMPARE(seen, (QStringList{QStringLiteral("print"), QStringLiteral("preview"), QStringLiteral("setup")}));
        QVERIFY(!frame.GetActiveView()->m_bPrinting);
    }
};

QTEST_MAIN(PrintDriverTest)
#include "PrintDriverTest.moc"
