// The view's four printing steps on a PDF printer: page count, page
// geometry and printing mode, each page's part of the square, and the
// screen's pattern back at the end.

#include "PrintFixtures.h"
#include "ui/PrintInfo.h"
#include "ui/PrintSizeDlg.h"
#include "ui/WhorlanView.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace print_fixtures;

namespace {

// Pixels of the circles' fill colour (0, 0, 200) inside `box`.
int BluePixels(const QImage& image, const QRect& box)
{
    int count = 0;
    const QRect inside = box & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 200))
                ++count;
    return count;
}

} // namespace

class ViewPrintingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<CWhorlanView> view;
    std::unique_ptr<QPrinter> printer;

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
        CPrintInfo info;
        info.m_pPrinter = printer.get();
        info.m_bPreview = preview;
        info.m_runSizeDialog = std::move(sizeDialog);
        return info;
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        MakePdfPrinter(*printer, PdfPath(QStringLiteral("view.pdf")));
        StartView();
    }

    void cleanup()
    {
        view.reset();
        printer.reset();
        dir.reset();
    }

    // The test sheet, as the printer reports it.
    void printerReportsTheTestSheet()
    {
        QCOMPARE(printer->width(), PAGE_WIDTH);
        QCOMPARE(printer->height(), PAGE_HEIGHT);
        QCOMPARE(printer->logicalDpiX(), DPI);
    }

    void sizeDialogOpensAtSevenEveryTime()
    {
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
        view->m_nPrintInches = inches;
        int offered = -1;
        CPrintInfo info = JobInfo(Cancelling);
        info.m_runPrintDialog = [&](CPrintInfo& job) {
            offered = job.GetMaxPage();
            return true;
        };
        QVERIFY(view->OnPreparePrinting(info));
        QCOMPARE(offered, pages);
        QCOMPARE(info.GetMinPage(), 1);
        QCOMPARE(info.GetMaxPage(), pages);
        QCOMPARE(view->m_nPageCount, pages);
        QCOMPARE(view->m_nPageWidth, 2500);
        QCOMPARE(view->m_nPageHeight, 3000);
        QCOMPARE(view->m_nPrinterDpi, 300);
        QCOMPARE(info.m_nNumPreviewPages, 1);
        QVERIFY(!view->m_bPrinting);
    }

    void prepareStopsWhenThePrintDialogIsCancelled()
    {
        CPrintInfo info = JobInfo(Cancelling);
        info.m_runPrintDialog = [](CPrintInfo&) { return false; };
        QVERIFY(!view->OnPreparePrinting(info));

        // A preview shows no Print dialog.
        CPrintInfo preview = JobInfo(Cancelling, true);
        preview.m_runPrintDialog = [](CPrintInfo&) { return false; };
        QVERIFY(view->OnPreparePrinting(preview));
    }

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
        QCOMPARE(view->m_nPageWidth, PAGE_WIDTH);
        QCOMPARE(view->m_nPageHeight, PAGE_HEIGHT);
        QCOMPARE(view->m_nPrinterDpi, DPI);
        QCOMPARE(view->m_nPagesAcross, across);
        QCOMPARE(view->m_nPagesDown, down);
        QCOMPARE(view->m_nPageCount, across * down);
        QCOMPARE(info.GetMaxPage(), across * down);

        // Printing mode: the square is the working area and the pattern is
        // centred in its height.
        const int side = inches * DPI;
        QVERIFY(view->m_bPrinting);
        QCOMPARE(view->m_rcClient, (Rect{0, 0, side, side}));
        QCOMPARE(view->PatternCentreY(), side * 0.5);
        QCOMPARE(view->m_loci[0].y, side * 0.5);

        QImage sheet(PAGE_WIDTH, PAGE_HEIGHT, QImage::Format_RGB32);
        {
            QPainter painter(&sheet);
            info.m_nCurPage = page;
            view->OnPrint(painter, info);
        }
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

        view->m_offscreen.fill(Qt::red);
        const QImage screenBefore = view->m_offscreen;
        // Page 1 drawn twice as wide as a sheet: the square's top band,
        // unshifted, as one picture.
        auto print = [&](int page, int imageWidth) {
            QImage image(imageWidth, height, QImage::Format_RGB32);
            image.fill(Qt::black);
            QPainter painter(&image);
            info.m_nCurPage = page;
            view->OnPrint(painter, info);
            return image;
        };
        const QImage band = print(1, 2 * width);
        const QImage second = print(2, width);
        view->OnEndPrinting(info);

        QCOMPARE(view->m_offscreen, screenBefore);
        // Below the slider strip, page 2 is the right half of the band.
        const QRect marks(0, 200, width, height - 200);
        QVERIFY(BluePixels(second, marks) > 1000);
        QCOMPARE(second.copy(marks), band.copy(marks.translated(width, 0)));
        // The strip is not shifted: its frame starts at the page's left edge.
        QCOMPARE(second.pixel(0, 50), qRgb(0, 0, 200));
        QCOMPARE(band.pixel(0, 50), qRgb(0, 0, 200));
    }

    void cancelledSizeDialogAbandonsTheJob()
    {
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
        view->RefreshPattern();
        const Rect screen = view->m_rcClient;
        const double screenCy = view->PatternCentreY();
        const auto before = Marks(*view);
        QVERIFY(!before.empty());

        CPrintInfo info = JobInfo(Typing(QStringLiteral("11")));
        QVERIFY(view->OnPreparePrinting(info));
        QVERIFY(view->OnBeginPrinting(*printer, info));
        QVERIFY(Marks(*view) != before);
        QImage sheet(PAGE_WIDTH, PAGE_HEIGHT, QImage::Format_RGB32);
        for (int page = 1; page <= info.GetMaxPage(); ++page) {
            QPainter painter(&sheet);
            info.m_nCurPage = page;
            view->OnPrint(painter, info);
        }
        view->OnEndPrinting(info);

        QVERIFY(!view->m_bPrinting);
        QCOMPARE(view->m_rcClient, screen);
        QCOMPARE(view->PatternCentreY(), screenCy);
        QVERIFY(Marks(*view) == before);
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
        view->m_nTimerPeriodMs = 10;
        view->m_bAngleAnimating = angle;
        view->m_bRadiusAnimating = radius;
        view->m_nAngleElapsedMs = view->m_nAngleTripSeconds * 500;
        view->m_nRadiusElapsedMs = view->m_nRadiusTripSeconds * 500;
        const int anglePos = view->m_nAngleSliderPos;
        const int radiusPos = view->m_nRadiusSliderPos;
        QImage sheet(PAGE_WIDTH, PAGE_HEIGHT, QImage::Format_RGB32);
        {
            QPainter painter(&sheet);
            view->OnPrint(painter, info);
        }
        QCOMPARE(view->m_nAngleSliderPos != anglePos, angleMoves);
        QCOMPARE(view->m_nRadiusSliderPos != radiusPos, radiusMoves);
        view->m_bAngleAnimating = false;
        view->m_bRadiusAnimating = false;
        view->OnEndPrinting(info);
    }
};

QTEST_MAIN(ViewPrintingTest)
#include "ViewPrintingTest.moc"
