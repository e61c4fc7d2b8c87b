#include "AnalyzeCommand.h"

#include "CommandStatus.h"
#include "NumberOptions.h"

#include "analysis/AnalysisJson.h"
#include "analysis/PatternAnalysis.h"
#include "export/JsonWriter.h"
#include "model/InputLimits.h"
#include "model/WhorlanModel.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>

namespace {

// A figure rounded for reading.
std::string Round(double value, int digits = 6)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

std::string PairText(ParastichyPair pair)
{
    return std::to_string(pair.m) + " and " + std::to_string(pair.n);
}

} // namespace

void AddAnalyzeOptions(CLI::App& command, AnalyzeOptions& options)
{
    AddIntegerOption(command, "--annuli", options.annuli, "Number of annuli of equal locus count", MIN_ANNULI,
                     MAX_ANNULI);
    command.add_option("--format", options.format, "Output format")
        ->check(CLI::IsMember({"json", "text"}))
        ->capture_default_str();
}

void WriteAnalysisJson(const PatternAnalysis& a, int stopDistance, std::ostream& out)
{
    CJsonWriter json(out);
    WriteAnalysisJson(a, stopDistance, json);
    json.Raw("\n");
}

void WriteAnalysisText(const PatternAnalysis& a, int stopDistance, std::ostream& out)
{
    out << "divergence " << Round(a.divergence, 9) << " of a turn (" << Round(a.divergenceDegrees, 9) << " degrees)\n";

    out << "continued fraction [";
    for (std::size_t k = 0; k < a.continuedFraction.terms.size(); ++k)
        out << (k == 0 ? "" : k == 1 ? "; " : ", ") << a.continuedFraction.terms[k];
    if (a.continuedFraction.truncated)
        out << (a.continuedFraction.terms.size() == 1 ? "; " : ", ") << "a term beyond 2^64";
    else if (!a.continuedFraction.complete)
        out << ", ...";
    out << "]\nconvergents";
    for (const Convergent& c : a.continuedFraction.convergents)
        out << ' ' << c.p << '/' << c.q;
    out << '\n';

    if (a.geometric)
        out << "lattice: rise " << Round(a.rise) << " per locus, principal pair " << a.lattice.m << " and "
            << a.lattice.n << '\n';

    for (std::size_t g = 0; g < a.annuli.size(); ++g) {
        const AnnulusAnalysis& ring = a.annuli[g];
        out << "annulus " << g + 1 << ": " << Round(ring.summary.fromDistance) << " to "
            << Round(ring.summary.toDistance) << " px, " << ring.summary.loci
            << (ring.summary.loci == 1 ? " locus, " : " loci, ");
        if (ring.summary.pair.Empty())
            out << "no pair";
        else
            out << "pair " << PairText(ring.summary.pair) << " (" << Round(ring.summary.share * 100.0, 3)
                << "% of its loci)";
        if (std::isfinite(ring.rise))
            out << ", rise " << Round(ring.rise) << " per locus";
        if (!a.geometric && !ring.principalPair.Empty())
            out << ", lattice pair " << PairText(ring.principalPair);
        out << '\n';
    }

    // One phrase per run of annuli with the same pair.
    std::string summary;
    ParastichyPair last;
    for (const AnnulusAnalysis& ring : a.annuli) {
        const ParastichyPair pair = ring.summary.pair;
        if (pair.Empty() || pair == last)
            continue;
        summary += (summary.empty() ? "contact parastichies " : "; ") + PairText(pair) + " from " +
                   Round(ring.summary.fromDistance) + " px outward";
        last = pair;
    }
    out << (summary.empty() ? "no contact parastichies" : summary) << '\n';

    out << "packing ";
    if (std::isfinite(a.packing.fraction))
        out << Round(a.packing.fraction, 4) << " of the disc of radius " << stopDistance << " px";
    else
        out << "not defined (the disc has radius 0)";
    if (a.packing.overlapping == 0)
        out << ", no circle inside an earlier one\n";
    else
        out << ", " << a.packing.overlapping << (a.packing.overlapping == 1 ? " circle" : " circles")
            << " on or inside an earlier one (not counted)\n";
}

int RunAnalyze(const PatternOptions& pattern, const AnalyzeOptions& options)
{
    auto model = std::make_unique<CWhorlanModel>();
    ComputeStillPattern(StillSettings(pattern), *model);
    const PatternAnalysis analysis = AnalysePattern(*model, options.annuli);
    if (options.format == "text")
        WriteAnalysisText(analysis, model->StopDistance(), std::cout);
    else
        WriteAnalysisJson(analysis, model->StopDistance(), std::cout);
    return StandardOutputStatus();
}
