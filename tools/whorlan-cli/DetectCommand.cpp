#include "DetectCommand.h"

#include "CommandStatus.h"
#include "OptionValues.h"
#include "OutputOption.h"
#include "SeedOutput.h"

#include "export/MessageText.h"
#include "export/OutputFile.h"
#include "photo/PhotoFile.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

namespace {

std::string ReadCentre(const std::string& text, std::optional<PlanePoint>& centre)
{
    std::vector<double> values;
    if (std::string problem = ReadNumberList(text, 2, "X,Y, e.g. 320,240", values); !problem.empty())
        return problem;
    centre = PlanePoint{values[0], values[1]};
    return {};
}

} // namespace

CLI::App* AddDetectCommand(CLI::App& app, DetectOptions& options)
{
    auto* command = app.add_subcommand(
        "detect", "Find the seed centres of a plant head in a photograph (PNG, JPEG or TIFF) and print them");
    command->add_option("PHOTO", options.photo, "The photograph: a PNG, JPEG or TIFF file")
        ->required()
        ->check(CLI::Validator(
            [](std::string& text) { return text.empty() ? std::string("the file name is empty") : std::string(); },
            "PHOTO"));
    command->add_option("--format", options.format, "Output format")
        ->check(CLI::IsMember({"csv", "json"}))
        ->capture_default_str();
    AddOutputOption(*command, options.output,
                    "Output file; it replaces an earlier file only when complete (default: standard output)");
    CLI::Option* centre =
        command->add_option("--centre")
            ->description(
                "The head's centre X,Y in pixels, x from the left edge, y up from the lower edge (default: found)");
    centre->check(CLI::Validator(
        [](std::string& text) {
            std::optional<PlanePoint> point;
            return ReadCentre(text, point);
        },
        "X,Y", NUMERIC_VALIDATOR));
    centre->each([&options](const std::string& text) { ReadCentre(text, options.centre); });
    AddSeedDetectionOptions(*command, options.detection);
    command
        ->add_option("--picture", options.picture,
                     "Also draw the photograph with every seed found marked and the head's outline into a PNG, SVG "
                     "or PDF file")
        ->check(CLI::Validator([](std::string& text) { return PictureFileProblem(text); }, "FILE"));
    return command;
}

std::string DetectSeeds(const std::string& path, const SeedFinderOptions& finder, DetectedPhoto& detected)
{
    PhotoRead read = ReadPhoto(path);
    if (!read.Ok())
        return read.error;
    detected.photo = std::make_unique<Photo>(std::move(read.photo));
    detected.finding = std::make_unique<SeedFinding>(FindSeeds(*detected.photo, finder));
    if (!detected.finding->Ok())
        return SingleQuoted(path) + ": " + detected.finding->problem;
    if (!detected.finding->doubt.empty())
        Warn(SingleQuoted(path) + ": " + detected.finding->doubt);
    return {};
}

int RunDetect(const DetectOptions& options, const SeedPictureWriter& picture)
{
    DetectedPhoto detected;
    if (std::string problem = DetectSeeds(options.photo, FinderOptionsOf(options.detection, options.centre), detected);
        !problem.empty())
        return BadUsage(problem);
    const SeedFinding& finding = *detected.finding;
    if (picture) {
        if (const int status = picture(*detected.photo, finding); status != EXIT_DONE)
            return status;
    }
    const std::string bytes =
        options.format == "json" ? SeedJson(finding, detected.photo->width, detected.photo->height) : SeedCsv(finding);
    if (options.output.empty()) {
        std::cout << bytes;
        return StandardOutputStatus();
    }
    std::signal(SIGPIPE, SIG_IGN);
    COutputFile file(options.output);
    if (!file.Open())
        return Failed(file.ErrorMessage());
    if (!file.Write(bytes.data(), bytes.size()) || !CommitOutputFile(file)) {
        file.Discard();
        return Failed(file.ErrorMessage());
    }
    return EXIT_DONE;
}
