#include "GrownRunJson.h"

#include "export/JsonWriter.h"
#include "growth/GrowthAnalysis.h"
#include "growth/GrowthOutput.h"

#include <sstream>

namespace {

// `write` is the model's writer; `pattern` how the analysis takes its run.
template <class Run, class Pattern, class Write>
std::string Json(const Run& run, Pattern pattern, Write write)
{
    std::ostringstream text;
    {
        // The writer hands the text over when it is destroyed.
        CJsonWriter json(text);
        write(run, AnalyseGrown(pattern(run), GROWN_ANNULI), json);
        json.Raw("\n");
    }
    return text.str();
}

} // namespace

std::string GrownRunJson(const InhibitionRun& run)
{
    return Json(run, InhibitionPattern, WriteInhibitionJson);
}

std::string GrownRunJson(const DiskRun& run)
{
    return Json(run, DiskPattern, WriteDiskJson);
}
