/*
 * Points come either from a list of centres or from seeds found in a photograph. Both readers work
 * in locals and fill the caller's output only when nothing can be refused any more, so after a
 * refusal the caller still has what it had.
 */
#include "MeasureSources.h"

#include "analysis/PointSet.h"
#include "analysis/PointsFile.h"
#include "export/MessageText.h"
#include "photo/ImageHeader.h"
#include "photo/PhotoFile.h"
#include "photo/SeedFinder.h"

#include <fstream>
#include <iterator>

namespace {

// Enough for every signature ReadImageHeader tells apart.
constexpr std::size_t SIGNATURE_BYTES = 16;

} // namespace

bool LooksLikeImage(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<std::uint8_t> bytes(SIGNATURE_BYTES);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer is cut to what was read: 3 bytes stay 3, without the zeros
    // that filled the rest.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return ReadImageHeader(bytes).format != ImageFormat::Unknown;
}

std::string ReadMeasuredPoints(const std::string& path, std::vector<MeasuredPoint>& points)
{
    PointsFile file;
    if (std::string problem = ReadPointsFile(path, file); !problem.empty())
        return problem;
    points.clear();
    points.reserve(file.points.size());
    for (const PlanePoint& point : file.points)
        points.push_back({point, false});
    return {};
}

std::string DetectPhotoSeeds(const std::string& path, const std::function<bool()>& keepGoing, PhotoSeeds& seeds)
{
    PhotoRead read = ReadPhoto(path);
    if (!read.Ok())
        return read.error;
    SeedFinderOptions options;
    options.keepGoing = keepGoing;
    // Shared from here on, since the document keeps the photograph beside the points; the finder
    // only borrows it.
    auto photo = std::make_shared<Photo>(std::move(read.photo));
    const SeedFinding finding = FindSeeds(*photo, options);
    if (!finding.Ok())
        return SingleQuoted(path) + ": " + finding.problem;

    std::vector<PlanePoint> positions;
    for (const FoundSeed& seed : finding.seeds)
        positions.push_back({seed.x, seed.y});
    // The document makes the same two checks, in the same order, before an analysis. Made here,
    // they refuse the photograph before it replaces anything.
    if (positions.size() < static_cast<std::size_t>(MIN_MEASURED_POINTS))
        return SingleQuoted(path) + ": " + TooFewPointsProblem(static_cast<long long>(positions.size()));
    if (const RepeatedPoint repeated = FindRepeatedPoint(positions); repeated.second >= 0)
        return SingleQuoted(path) + ": " + RepeatedPointProblem(positions[static_cast<std::size_t>(repeated.second)]);

    seeds.photo = std::move(photo);
    seeds.points.clear();
    for (const FoundSeed& seed : finding.seeds)
        seeds.points.push_back({{seed.x, seed.y}, seed.inferred});
    // A doubt does not refuse the seeds. It is assigned even when empty, so that one left from an
    // earlier photograph goes away.
    seeds.doubt = finding.doubt.empty() ? std::string() : SingleQuoted(path) + ": " + finding.doubt;
    return {};
}
