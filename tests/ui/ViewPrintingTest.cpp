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
#include <vector>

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

// Pixels inside `box` that differ from `paper`.
int Printed(const QImage& image, const QRect& box, const QColor& paper)
{
    int count = 0;
    const QRect inside = box & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += line[x] != paper.rgb();
    }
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
        QCOMPARE(view->m_engine.m_loci[0].y, side * 0.5);

        QImage sheet(PAGE_WIDTH, PAGE_HEIGHT, QImage::Format_RGB32);
        {
            QPainter painter(&sheet);
            info.m_nCurPage = page;
            view->OnPrint(painter, info);
        }
        QCOMPARE(QPoint(view->m_nPageOffsetX, view->m_nPageOffsetY), offset);
        view->OnEndPrinting(info);
    }

    // The pages tile the printed square: drawn side by side, the pages of a
    // 15-inch square on sheets of 800 x 1050 pixels (100 dots per inch, two
    // across and two down) are, pixel for pixel, the square printed on one
    // sheet of 15 x 15 inches; the marks, the slider strip, the graph strip
    // and the fraction panel each stand once, at their place. The pages are
    // drawn on the printer's painter, not into the screen's image.
    void pagesTileThePrintedSquare()
    {
        view->m_bNumberLoci = true;
        view->m_bShowFractionControl = true;
        view->RefreshPattern();
        view->m_offscreen.fill(Qt::red);
        const QImage screenBefore = view->m_offscreen;

        const QColor unprinted(Qt::red);
        // Every page of a job of `inches` on a sheet of `sheet` inches at 100
        // dots per inch, each on an image of the sheet's pixels.
        auto printPages = [&](const QSizeF& sheet, const QString& name) {
            QPrinter coarse(QPrinter::HighResolution);
            MakePdfPrinter(coarse, PdfPath(name));
            coarse.setPageLayout(QPageLayout(QPageSize(sheet, QPageSize::Inch), QPageLayout::Portrait, QMarginsF()));
            coarse.setResolution(100);
            CPrintInfo info = JobInfo(Typing(QStringLiteral("15")));
            std::vector<QImage> pages;
            if (!view->OnPreparePrinting(info) || !view->OnBeginPrinting(coarse, info))
                return pages;
            for (int page = 1; page <= info.GetMaxPage(); ++page) {
                QImage image(coarse.width(), coarse.height(), QImage::Format_RGB32);
                image.fill(unprinted);
                QPainter painter(&image);
                info.m_nCurPage = page;
                view->OnPrint(painter, info);
                painter.end();
                pages.push_back(image);
            }
            view->OnEndPrinting(info);
            return pages;
        };

        const std::vector<QImage> one = printPages(QSizeF(15, 15), QStringLiteral("one.pdf"));
        QCOMPARE(one.size(), size_t(1));
        QCOMPARE(one[0].size(), QSize(1500, 1500));
        const std::vector<QImage> tiles = printPages(QSizeF(8, 10.5), QStringLiteral("tiles.pdf"));
        QCOMPARE(tiles.size(), size_t(4));
        QCOMPARE(view->m_nPagesAcross, 2);
        QCOMPARE(tiles[0].size(), QSize(800, 1050));

        QImage stitched(1600, 2100, QImage::Format_RGB32);
        stitched.fill(unprinted);
        {
            QPainter painter(&stitched);
            for (int page = 0; page < 4; ++page)
                painter.drawImage(QPoint(page % 2 * 800, page / 2 * 1050), tiles[page]);
        }
        const QImage square = stitched.copy(0, 0, 1500, 1500);
        QVERIFY(BluePixels(square, square.rect()) > 1000);
        QCOMPARE(square, one[0]);
        // The square's right end is the second page's: the strip's frame
        // closes there, and the first page does not repeat its left end.
        QCOMPARE(tiles[1].pixel(1499 - 800, 60), qRgb(0, 0, 200));
        QVERIFY(tiles[1].pixel(0, 60) != qRgb(0, 0, 200));
        // Past the square's last row and column (where a two-pixel edge may
        // spill one pixel) the paper stays as it was.
        QCOMPARE(Printed(tiles[1], QRect(1501 - 800, 0, 800 - 701, 1050), unprinted), 0);
        QCOMPARE(Printed(tiles[2], QRect(0, 1501 - 1050, 800, 1050 - 451), unprinted), 0);
        QCOMPARE(Printed(tiles[3], QRect(0, 1501 - 1050, 800, 1050 - 451), unprinted), 0);
        QCOMPARE(Printed(tiles[3], QRect(1501 - 800, 0, 800 - 701, 1050), unprinted), 0);
        QCOMPARE(view->m_offscreen, screenBefore);
    }

    // The printed page is all there is: a painter whose device reaches past
    // the page, as a print preview's does, keeps everything drawn, the rest
    // of the square too, within the page.
    void printDrawsNothingPastThePage()
    {
        CPrintInfo info = JobInfo(Typing(QStringLiteral("11")));
        QVERIFY(view->OnPreparePrinting(info));
        QVERIFY(view->OnBeginPrinting(*printer, info));
        QCOMPARE(info.GetMaxPage(), 4);
        const QRect page(100, 100, PAGE_WIDTH, PAGE_HEIGHT);
        for (int p = 1; p <= info.GetMaxPage(); ++p) {
            QImage canvas(PAGE_WIDTH + 200, PAGE_HEIGHT + 200, QImage::Format_RGB32);
            canvas.fill(Qt::red);
            {
                QPainter painter(&canvas);
                painter.translate(page.topLeft());
                info.m_nCurPage = p;
                view->OnPrint(painter, info);
            }
            QCOMPARE(Printed(canvas, canvas.rect(), Qt::red) - Printed(canvas, page, Qt::red), 0);
            QVERIFY(canvas.pixel(page.topLeft()) != qRgb(255, 0, 0));
        }
        view->OnEndPrinting(info);
    }

    void cancelledSizeDialogAbandonsTheJob()
    {
        view->m_nPrintInches = 12;
        const Rect screen = view->m_rcClient;
        const auto before = Marks(view->m_engine);

        CPrintInfo info = JobInfo(Cancelling);
        QVERIFY(view->OnPreparePrinting(info));
        QVERIFY(!view->OnBeginPrinting(*printer, info));
        QVERIFY(!info.m_bContinuePrinting);
        QCOMPARE(view->m_nPrintInches, 12);
        view->OnEndPrinting(info);

        QVERIFY(!view->m_bPrinting);
        QCOMPARE(view->m_rcClient, screen);
        QVERIFY(Marks(view->m_engine) == before);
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
        const auto before = Marks(view->m_engine);
        QVERIFY(!before.empty());

        CPrintInfo info = JobInfo(Typing(QStringLiteral("11")));
        QVERIFY(view->OnPreparePrinting(info));
        QVERIFY(view->OnBeginPrinting(*printer, info));
        QVERIFY(Marks(view->m_engine) != before);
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
        QVERIFY(Marks(view->m_engine) == before);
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
