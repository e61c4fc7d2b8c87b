#include "AnalyzeBinding.h"

#include "Arguments.h"

#include "analysis/AnalysisJson.h"
#include "analysis/PatternAnalysis.h"
#include "model/InputLimits.h"
#include "model/WhorlanModel.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace py = pybind11;

namespace {

using Json = nlohmann::ordered_json;

// The Python value json.loads makes of the text that dump() writes for
// `value`: numbers that are not finite are written as null.
py::object ToPython(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null:
        return py::none();
    case Json::value_t::boolean:
        return py::bool_(value.get<bool>());
    case Json::value_t::number_integer:
        return py::int_(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return py::int_(value.get<std::uint64_t>());
    case Json::value_t::number_float: {
        const double number = value.get<double>();
        return std::isfinite(number) ? py::object(py::float_(number)) : py::object(py::none());
    }
    case Json::value_t::string:
        return py::str(value.get_ref<const std::string&>());
    case Json::value_t::array: {
        py::list list;
        for (const Json& item : value)
            list.append(ToPython(item));
        return list;
    }
    case Json::value_t::object: {
        py::dict dict;
        for (auto it = value.begin(); it != value.end(); ++it)
            dict[py::str(it.key())] = ToPython(it.value());
        return dict;
    }
    default:
        throw std::logic_error("the analysis holds a value JSON has no text for");
    }
}

py::dict Analyze(const CPattern& pattern, long long annuli)
{
    CheckRange("annuli", annuli, MIN_ANNULI, MAX_ANNULI);
    const CWhorlanModel& model = pattern.Model();
    const PatternAnalysis analysis = AnalysePattern(model, static_cast<int>(annuli));
    return py::reinterpret_borrow<py::dict>(ToPython(AnalysisJson(analysis, model.StopDistance())));
}

constexpr const char* ANALYZE_DOC = R"doc(Reads off the pattern what ``whorlan-cli analyze`` does, with 1 to 100 annuli.

annuli
    Number of rings of equal locus count the loci are split into by
    distance from the centre, innermost first.

Returns a dict holding exactly what ``json.loads`` makes of the command
line's output (the same keys in the same order, the same numbers to the
bit; pairs are two-element lists [m, n], None where there is none):

- "divergence", "divergence_degrees": the angle step as a fraction of a
  turn in [0, 1), and in degrees;
- "continued_fraction", "convergents": the terms [0, a1, a2, ...] of the
  divergence's exact value and the convergents [p, q] after each, up to
  the first whose q exceeds 1500; "continued_fraction_truncated": True
  (present only then) when a term would reach 2**64;
- "lattice" (geometric patterns only): {"rise", "principal_pair"}, the
  rise per locus ln(1 + ratio) / 2 pi and the indices of the two shortest
  lattice vectors;
- "annuli": one dict a ring, with "from_distance" and "to_distance" (its
  innermost and outermost locus, pixels), "loci", "pair" (the most frequent
  contact parastichy pair), "share" (of its loci that have the pair),
  "rise" (its local rise per locus; None at the centre) and
  "principal_pair" (the lattice pair of that rise);
- "transitions": the distances at which the pair changes outwards;
- "stop_distance", "packing" (the circles' share of the disc of that
  radius; None when it is 0) and "overlapping_circles".

Raises ValueError with the command line's message for a count outside 1 to
100.
)doc";

} // namespace

void BindAnalyze(py::class_<CPattern>& pattern)
{
    pattern.def("analyze", &Analyze, py::arg("annuli") = DEFAULT_ANNULI, ANALYZE_DOC);
}
