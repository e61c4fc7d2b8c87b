#pragma once

#include <pybind11/pybind11.h>

// Adds detect_seeds and analyze_photo: the seed centres of a plant head in
// a photograph given as a NumPy array, and their analysis.
void BindDetect(pybind11::module_& module);
