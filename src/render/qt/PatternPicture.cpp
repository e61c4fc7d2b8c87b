#include "render/qt/PatternPicture.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <new>

bool WritePatternPicture(PictureFormat format, QIODevice& device, int width, int height,
                         const std::function<void(QPainter&)>& paint)
{
    switch (format) {
    case PictureFormat::Png: {
        QImage image(width, height, QImage::Format_RGB32);
        if (image.isNull())
            throw std::bad_alloc();
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            paint(painter);
        }
        return image.save(&device, "PNG");
    }
    case PictureFormat::Svg: {
        QSvgGenerator generator;
        generator.setOutputDevice(&device);
        generator.setSize(QSize(width, height));
        generator.setViewBox(QRect(0, 0, width, height));
        generator.setTitle("Whorlan pattern");
        QPainter painter;
        if (!painter.begin(&generator))
            return false;
        paint(painter);
        return painter.end();
    }
    case PictureFormat::Pdf: {
        // One point a pixel: the page is exactly the client area.
        QPdfWriter writer(&device);
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(width, height), QPageSize::Point), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        writer.setTitle("Whorlan pattern");
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        paint(painter);
        return painter.end();
    }
    }
    return false;
}
