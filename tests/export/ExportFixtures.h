#pragma once

// Shared helpers of the export tests: in-memory sinks, temporary folders,
// little-endian decoding done byte by byte, and views and engines for the
// sweep.

#include "TestView.h"
#include "export/ByteSink.h"
#include "export/SurfaceGrid.h"
#include "export/SurfacePlot.h"
#include "export/SurfaceSweepSettings.h"
#include "export/SurfaceWriter.h"
#include "model/PatternDensity.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// Collects bytes; with a limit, refuses the write that would pass it and
// every write after that.
class CMemorySink final : public CByteSink
{
public:
    explicit CMemorySink(std::size_t limit = std::numeric_limits<std::size_t>::max()) : m_limit(limit) {}

    bool Write(const char* data, std::size_t size) override
    {
        if (m_bFailed || m_bytes.size() + size > m_limit) {
            m_bFailed = true;
            return false;
        }
        m_bytes.append(data, size);
        return true;
    }

    const std::string& Bytes() const { return m_bytes; }

private:
    std::size_t m_limit;
    bool m_bFailed = false;
    std::string m_bytes;
};

// A fresh folder under the system's temporary directory, removed with all
// its contents at the end of the test.
class CTempDir
{
public:
    CTempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "whorlan-export-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~CTempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    bool Empty() const { return std::filesystem::is_empty(m_path); }

private:
    std::filesystem::path m_path;
};

// Makes a folder the working directory for the rest of the scope.
class CWorkingDirectory
{
public:
    explicit CWorkingDirectory(const std::filesystem::path& path) : m_saved(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~CWorkingDirectory() { std::filesystem::current_path(m_saved); }
    CWorkingDirectory(const CWorkingDirectory&) = delete;
    CWorkingDirectory& operator=(const CWorkingDirectory&) = delete;

private:
    std::filesystem::path m_saved;
};

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::uint64_t LittleEndianAt(const std::string& bytes, std::size_t at, int size)
{
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

inline std::int32_t Int32At(const std::string& bytes, std::size_t at)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndianAt(bytes, at, 4)));
}

inline double DoubleAt(const std::string& bytes, std::size_t at)
{
    const std::uint64_t bits = LittleEndianAt(bytes, at, 8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// One record of a binary export, decoded.
struct DecodedRecord
{
    double angle;
    double radius;
    double value; // double Z
    std::int32_t interval; // integer Z
};

// Header and records of a binary export; fails the test when the size does
// not match the header.
struct DecodedPlot
{
    std::int32_t angleCount = 0;
    std::int32_t radiusCount = 0;
    std::int32_t zKind = 0;
    std::vector<DecodedRecord> records;
};

inline DecodedPlot DecodeBinaryPlot(const std::string& bytes)
{
    DecodedPlot plot;
    EXPECT_GE(bytes.size(), 12u);
    if (bytes.size() < 12)
        return plot;
    plot.angleCount = Int32At(bytes, 0);
    plot.radiusCount = Int32At(bytes, 4);
    plot.zKind = Int32At(bytes, 8);
    const std::size_t recordSize = plot.zKind == 1 ? 20 : 24;
    const std::size_t count = static_cast<std::size_t>(plot.angleCount) * static_cast<std::size_t>(plot.radiusCount);
    EXPECT_EQ(bytes.size(), 12 + count * recordSize);
    for (std::size_t at = 12; at + recordSize <= bytes.size(); at += recordSize) {
        DecodedRecord record{DoubleAt(bytes, at), DoubleAt(bytes, at + 8), 0.0, 0};
        if (plot.zKind == 1)
            record.interval = Int32At(bytes, at + 16);
        else
            record.value = DoubleAt(bytes, at + 16);
        plot.records.push_back(record);
    }
    return plot;
}

// The program's state when the user first runs the export: a view of the
// form's size laid out, the pattern computed with both sliders at 0, and the
// density sampled by the first paint.
template <typename Model = CTestView>
std::unique_ptr<Model> FirstExportModel(int width = 627, int height = 479)
{
    auto model = std::make_unique<Model>();
    const ViewLayout layout = model->ApplyLayout(width, height);
    model->m_nSliderRange = layout.sliderRange;
    model->ComputeLoci();
    SamplePatternDensity(*model, model->m_nDensitySamples);
    return model;
}

// The sweep the window runs from the view's state: its frame with the
// fraction selector hidden, its export settings and ranges.
inline SurfaceSweepSettings SweepOf(const CTestView& view)
{
    CViewState hidden(view);
    hidden.m_bShowFractionControl = false;
    SurfaceSweepSettings sweep;
    sweep.frame = hidden.PatternFrame();
    sweep.quantity = view.m_nPlotQuantity;
    sweep.samples = view.m_nDensitySamples;
    sweep.fileType = view.m_nPlotFileType;
    sweep.angleLow = view.m_dAngleLow;
    sweep.angleHigh = view.m_dAngleHigh;
    sweep.radiusLow = view.m_dRadiusLow;
    sweep.radiusHigh = view.m_dRadiusHigh;
    return sweep;
}

// A pattern engine whose circles all shrink to nothing at chosen angle
// separations, so that no density sample there exceeds 0.
class CDarkAnglesModel : public CTestView
{
public:
    void Compute(const PatternInputs& inputs) override
    {
        CTestView::Compute(inputs);
        for (const double angle : m_darkAngles) {
            if (inputs.angleStep == m_dTwoPi * angle) {
                for (int i = 0; i < m_nLoci; ++i)
                    m_loci[i].radius = 0.0;
            }
        }
    }

    std::vector<double> m_darkAngles;
};

// A pattern engine whose pattern costs nothing: one locus wherever the sweep
// points. For tests about the loops and the file, not about patterns.
class CSingleLocusModel : public CTestView
{
public:
    void Compute(const PatternInputs&) override
    {
        m_nLoci = 1;
        m_loci[0] = Locus{0.0, 1.0, 0.5, 0, 0.0, 0.0};
        ++m_nComputeCount;
    }

    int m_nComputeCount = 0;
};

// The bytes of the sweep done one point after another on one copy of
// `start`, as the program's own export does it.
template <typename Model>
std::string SequentialBytes(const Model& start, const SurfaceGrid& grid)
{
    auto model = std::make_unique<Model>(start);
    CMemorySink sink;
    const auto writer = MakeSurfaceWriter(model->m_nPlotFileType, model->m_nPlotQuantity, sink);
    EXPECT_TRUE(RunSurfaceSweep(*model, SweepOf(*model), grid, *writer));
    return sink.Bytes();
}
