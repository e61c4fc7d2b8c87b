#pragma once

#include <QImage>

struct Photo;

// The photograph as a Qt image, its colours as stored, rows top-down: the
// ground of the figures drawn over a photograph.
QImage PhotoImage(const Photo& photo);
