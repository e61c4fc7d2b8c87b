// Renders the application icon into a square PNG of a given size, for the
// icon theme and the window icon. Used by the build only.
//
//   whorlan_render_icon SOURCE SIZE OUTPUT.png
//
// SOURCE is the scalable drawing (.svg), drawn at SIZE, or a pixel drawing
// (.xpm) of exactly SIZE pixels, copied as it is.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: whorlan_render_icon SOURCE SIZE OUTPUT.png\n");
        return 2;
    }
    char* end = nullptr;
    const long size = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || size < 1 || size > 4096) {
        std::fprintf(stderr, "whorlan_render_icon: bad size '%s'\n", argv[2]);
        return 2;
    }

    // No window is ever shown; the offscreen platform keeps the build free
    // of any display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = 1;
    QGuiApplication application(appArgc, argv);

    const QString source = QString::fromLocal8Bit(argv[1]);
    QImage image;
    if (source.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(source);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "whorlan_render_icon: cannot read %s\n", argv[1]);
            return 1;
        }
        image = QImage(static_cast<int>(size), static_cast<int>(size), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
    } else {
        image = QImage(source);
        if (image.isNull() || image.size() != QSize(static_cast<int>(size), static_cast<int>(size))) {
            std::fprintf(stderr, "whorlan_render_icon: %s is not a %ldx%ld image\n", argv[1], size, size);
            return 1;
        }
    }

    QSaveFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::WriteOnly) || !image.convertToFormat(QImage::Format_ARGB32).save(&file, "PNG") ||
        !file.commit()) {
        std::fprintf(stderr, "whorlan_render_icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
