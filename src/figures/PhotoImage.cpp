#include "PhotoImage.h"

#include "photo/Photo.h"

#include <cstring>

QImage PhotoImage(const Photo& photo)
{
    QImage image(photo.width, photo.height, QImage::Format_RGB888);
    if (image.isNull())
        return image;
    const std::size_t row = 3 * static_cast<std::size_t>(photo.width);
    // Qt pads its rows to whole words; the photograph's are packed.
    for (int y = 0; y < photo.height; ++y)
        std::memcpy(image.scanLine(y), photo.rgb.data() + row * static_cast<std::size_t>(y), row);
    return image;
}
