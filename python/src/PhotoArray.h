#pragma once

#include "photo/Photo.h"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <vector>

// A NumPy array of pixels as whorlan-cli would read it from a PNG file of
// the same pixels. The array is written as such a PNG (8 or 16 bits a
// sample, gray or RGB) in memory and read back by the photo layer's own
// decoder, so that detect_seeds and `whorlan-cli detect` start from the
// same photograph to the bit, whatever the decoder does with 16-bit
// samples.

// The PNG of `image`: shape (H, W) or (H, W, 3), dtype uint8 or uint16,
// rows top-down. Throws TypeError for another dtype and ValueError for
// another shape, an empty array or more than MAX_PHOTO_PIXELS, each one line
// led by "image: ". Needs the GIL.
std::vector<std::uint8_t> PhotoPng(const pybind11::object& image);

// Decodes what PhotoPng made; throws ValueError when it cannot. Runs
// without the GIL.
Photo DecodePhotoPng(const std::vector<std::uint8_t>& png);
