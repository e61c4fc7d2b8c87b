#pragma once

#include <functional>

class QIODevice;
class QPainter;

enum class PictureFormat { Png, Svg, Pdf };

// Puts a picture of width x height pixels, painted by `paint` on a white
// ground, into `device` in the format: a PNG image, an SVG drawing or a PDF
// page of one point a pixel. False when the format's writer fails; throws
// std::bad_alloc when the image cannot be allocated.
bool WritePatternPicture(PictureFormat format, QIODevice& device, int width, int height,
                         const std::function<void(QPainter&)>& paint);
