#include "ExportFixtures.h"
#include "TestView.h"
#include "export/BinarySurfaceWriter.h"
#include "export/GnuplotSurfaceWriter.h"
#include "export/SurfacePlotSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// A small plot of two angles by three radii with awkward numbers: values
// that round at the sixth decimal, negatives, a large magnitude, and integer
// Z values of both signs.
const std::vector<SurfaceRecord> RECORDS = {{0.0, 0.1, 0.8731234567, 3},
                                            {0.0, 0.55, 1.0, -7},
                                            {0.0, 1.0, 0.0, 0},
                                            {0.5, 0.1, 1234567.0000005, 2147483647},
                                            {0.5, 0.55, -2.5e-7, -2147483647 - 1},
                                            {1.0000000000000002, 1.0, 0.3333333333333333, 1}};
constexpr int ANGLES = 2;
constexpr int RADII = 3;

void WriteAll(CSurfaceWriter& writer)
{
    EXPECT_TRUE(writer.Begin(ANGLES, RADII));
    for (const SurfaceRecord& record : RECORDS)
        EXPECT_TRUE(writer.WriteRecord(record));
}

// The text the C library prints for a record, in the C locale the tests run in.
std::string PrintfLine(const SurfaceRecord& record, bool integerZ)
{
    char line[1024];
    if (integerZ)
        std::snprintf(line, sizeof line, "%lf  %lf  %d\n", record.angle, record.radius, record.interval);
    else
        std::snprintf(line, sizeof line, "%lf  %lf  %lf\n", record.angle, record.radius, record.value);
    return line;
}

} // namespace

// The binary file: a header of three little-endian integers (angles, radii,
// Z kind), then per record two doubles and the Z value, a double or an int.
struct BinaryCase
{
    const char* name;
    bool integerZ;
    std::size_t recordBytes;
    int zKind;
    std::string secondZ; // the second record's Z, byte by byte
};

class BinarySurfaceWriterTest : public testing::TestWithParam<BinaryCase>
{};

TEST_P(BinarySurfaceWriterTest, WritesLittleEndianRecordsAfterTheHeader)
{
    const BinaryCase c = GetParam();
    CMemorySink sink;
    CBinarySurfaceWriter writer(sink, c.integerZ);
    WriteAll(writer);
    const std::string& bytes = sink.Bytes();
    ASSERT_EQ(bytes.size(), 12u + RECORDS.size() * c.recordBytes);

    const DecodedPlot plot = DecodeBinaryPlot(bytes);
    EXPECT_EQ(plot.angleCount, ANGLES);
    EXPECT_EQ(plot.radiusCount, RADII);
    EXPECT_EQ(plot.zKind, c.zKind);
    ASSERT_EQ(plot.records.size(), RECORDS.size());
    for (std::size_t i = 0; i < RECORDS.size(); ++i) {
        EXPECT_EQ(plot.records[i].angle, RECORDS[i].angle) << i;
        EXPECT_EQ(plot.records[i].radius, RECORDS[i].radius) << i;
        if (c.integerZ)
            EXPECT_EQ(plot.records[i].interval, RECORDS[i].interval) << i;
        else
            EXPECT_EQ(plot.records[i].value, RECORDS[i].value) << i;
    }
    // The header's first integer and the second record's Z, byte by byte.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\x00\x00\x00", 4));
    EXPECT_EQ(bytes.substr(12 + c.recordBytes + 16, c.secondZ.size()), c.secondZ);
}

INSTANTIATE_TEST_SUITE_P(Cases, BinarySurfaceWriterTest,
                         testing::Values(
                             // 1.0 as a double.
                             BinaryCase{"DoubleZRecordsAre24Bytes", false, 24, 0,
                                        std::string("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8)},
                             // -7, two's complement, low byte first.
                             BinaryCase{"IntegerZRecordsAre20Bytes", true, 20, 1, std::string("\xF9\xFF\xFF\xFF", 4)}),
                         [](const testing::TestParamInfo<BinaryCase>& info) { return std::string(info.param.name); });

TEST(GnuplotSurfaceWriter, LinesAsPrintfWritesThemWithAnEmptyLineAfterEachBlock)
{
    for (const bool integerZ : {false, true}) {
        CMemorySink sink;
        CGnuplotSurfaceWriter writer(sink, integerZ);
        WriteAll(writer);

        std::string expected;
        for (std::size_t i = 0; i < RECORDS.size(); ++i) {
            expected += PrintfLine(RECORDS[i], integerZ);
            if ((i + 1) % RADII == 0)
                expected += "\n";
        }
        EXPECT_EQ(sink.Bytes(), expected) << "integer Z: " << integerZ;
    }
}

TEST(GnuplotSurfaceWriter, WritesSixDecimalsTwoSpacesApartAndEndsTheBlockWithAnEmptyLine)
{
    CMemorySink sink;
    CGnuplotSurfaceWriter writer(sink, false);
    ASSERT_TRUE(writer.Begin(1, 2));
    ASSERT_TRUE(writer.WriteRecord({0.0, 0.1, 0.8731234567, 0}));
    ASSERT_TRUE(writer.WriteRecord({0.25, 1.0, -1234567.25, 0}));
    EXPECT_EQ(sink.Bytes(), "0.000000  0.100000  0.873123\n0.250000  1.000000  -1234567.250000\n\n");
}

// Every byte the writers produce goes through a checked write: a sink that
// fails at any byte makes exactly the call that reaches it fail.
TEST(SurfaceWriters, ReportTheFirstRefusedWrite)
{
    struct Case
    {
        int fileType;
        int quantity;
    };
    for (const Case c :
         {Case{PLOT_FILE_BINARY, PLOT_MAX_DENSITY}, Case{PLOT_FILE_BINARY, PLOT_SEQUENCE_INTERVAL},
          Case{PLOT_FILE_GNUPLOT, PLOT_MAX_DENSITY_RADIUS}, Case{PLOT_FILE_GNUPLOT, PLOT_SEQUENCE_INTERVAL}}) {
        CMemorySink full;
        WriteAll(*MakeSurfaceWriter(c.fileType, c.quantity, full));
        const std::size_t total = full.Bytes().size();

        for (std::size_t limit = 0; limit < total; ++limit) {
            CMemorySink sink(limit);
            const auto writer = MakeSurfaceWriter(c.fileType, c.quantity, sink);
            // Which call's bytes reach past the limit: compare with the sizes
            // the unlimited run produced call by call.
            CMemorySink probe;
            const auto reference = MakeSurfaceWriter(c.fileType, c.quantity, probe);
            bool refused = !writer->Begin(ANGLES, RADII);
            reference->Begin(ANGLES, RADII);
            EXPECT_EQ(refused, probe.Bytes().size() > limit) << "begin, limit " << limit;
            for (const SurfaceRecord& record : RECORDS) {
                const bool accepted = writer->WriteRecord(record);
                reference->WriteRecord(record);
                EXPECT_EQ(accepted, probe.Bytes().size() <= limit) << "limit " << limit;
                refused = refused || !accepted;
            }
            EXPECT_TRUE(refused) << "limit " << limit;
            EXPECT_LE(sink.Bytes().size(), limit);
        }
    }
}

TEST(SurfaceWriters, FactoryChoosesFormatAndZKind)
{
    struct Case
    {
        int fileType;
        int quantity;
        std::size_t size; // for one block of one record
    };
    // Any file type but 0 means Gnuplot text, as the dialog's "otherwise".
    for (const Case c : {Case{0, 0, 12 + 24}, Case{0, 1, 12 + 24}, Case{0, 2, 12 + 20},
                         Case{1, 0, std::string("0.500000  0.100000  0.000000\n\n").size()},
                         Case{1, 2, std::string("0.500000  0.100000  0\n\n").size()},
                         Case{7, 2, std::string("0.500000  0.100000  0\n\n").size()}}) {
        CMemorySink sink;
        const auto writer = MakeSurfaceWriter(c.fileType, c.quantity, sink);
        ASSERT_TRUE(writer->Begin(1, 1));
        ASSERT_TRUE(writer->WriteRecord({0.5, 0.1, 0.0, 0}));
        EXPECT_EQ(sink.Bytes().size(), c.size) << c.fileType << "/" << c.quantity;
    }
}

// A fresh model's plot settings: maximum density into the binary file.
TEST(SurfaceWriters, AFreshModelWritesTheBinaryMaximumDensityPlot)
{
    const auto m = std::make_unique<CTestView>();
    EXPECT_EQ(SurfacePlotFileName(m->m_nPlotFileType), "whorlplot.dat");
    CMemorySink sink;
    const auto writer = MakeSurfaceWriter(m->m_nPlotFileType, m->m_nPlotQuantity, sink);
    ASSERT_TRUE(writer->Begin(1, 1));
    ASSERT_TRUE(writer->WriteRecord({0.5, 0.1, 0.75, 3}));
    const DecodedPlot plot = DecodeBinaryPlot(sink.Bytes());
    EXPECT_EQ(plot.zKind, 0);
    ASSERT_EQ(plot.records.size(), 1u);
    EXPECT_EQ(plot.records[0].value, 0.75);
}

TEST(SurfacePlotSettings, FileNamesByType)
{
    EXPECT_EQ(SurfacePlotFileName(PLOT_FILE_BINARY), "whorlplot.dat");
    EXPECT_EQ(SurfacePlotFileName(PLOT_FILE_GNUPLOT), "whorlplot.txt");
    EXPECT_EQ(SurfacePlotFileName(3), "whorlplot.txt");
}
