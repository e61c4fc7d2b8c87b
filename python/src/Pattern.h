#pragma once

#include "PatternSettings.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <memory>

class CPatternEngine;

// One row of Pattern.loci, in the field order Python users see (the engine's
// own record keeps y before x).
struct LocusRow
{
    double angle;
    double distance;
    double radius;
    std::int32_t constrainedBy; // -1 for the first locus, which nothing limits
    double x;
    double y;
};

// A computed pattern as Python holds it: the settings it was made from and the
// engine that holds its tables. Immutable after construction, apart from the
// density table that each density() call refills.
class CPattern
{
public:
    // Checks the settings (std::invalid_argument with the command line's message)
    // and computes the pattern.
    explicit CPattern(const StillPatternSettings& settings);
    ~CPattern();
    CPattern(const CPattern&) = delete;
    CPattern& operator=(const CPattern&) = delete;

    const StillPatternSettings& Settings() const { return m_settings; }
    CPatternEngine& Engine() const { return *m_engine; }

    // The loci as a read-only NumPy structured array, made on first use.
    pybind11::array Loci() const;

private:
    StillPatternSettings m_settings;
    std::unique_ptr<CPatternEngine> m_engine;
    mutable pybind11::object m_loci;
};

// Adds the Pattern class (with its density() result, Density) to the module
// and returns the class so that further methods can be bound to it.
pybind11::class_<CPattern> BindPattern(pybind11::module_& module);

// Adds Pattern.render, which loads the Qt rendering module on first use.
void BindRender(pybind11::class_<CPattern>& pattern);
