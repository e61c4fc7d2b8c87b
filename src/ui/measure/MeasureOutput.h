#pragma once

#include <QString>

#include <functional>
#include <string>

class QPainter;

// The Measure window's files, each written whole or not at all through
// COutputFile: an earlier file of the name keeps its bytes when anything
// fails. Each returns the one line that says why the file was not written
// (naming it), or an empty string.

std::string WriteWholeFile(const std::string& path, const std::string& bytes);

// A picture of width x height pixels painted by `paint` on a white ground,
// as PNG, SVG or PDF by the name's extension (any other is refused).
std::string WritePictureFile(const std::string& path, int width, int height,
                             const std::function<void(QPainter&)>& paint);
