#pragma once

#include "Pattern.h"

#include <pybind11/pybind11.h>

// Adds Pattern.analyze.
void BindAnalyze(pybind11::class_<CPattern>& pattern);
