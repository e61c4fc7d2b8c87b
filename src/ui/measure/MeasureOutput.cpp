/*
 * Files are written through an output that is put in place by a last commit, and an empty string
 * means success. A picture's format is settled from its name first, so an unknown extension is
 * refused before any file is opened.
 */
#include "MeasureOutput.h"

#include "export/MessageText.h"
#include "export/OutputFile.h"
#include "export/qt/SinkFile.h"
#include "render/qt/PatternPicture.h"

#include <QFileInfo>

#include <optional>

namespace {

std::optional<PictureFormat> FormatOf(const std::string& path)
{
    // Only what follows the last dot counts, in any case: "head.v2.PNG" is a PNG, "head.svg.gz" is
    // refused.
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    if (suffix == "png")
        return PictureFormat::Png;
    if (suffix == "svg")
        return PictureFormat::Svg;
    if (suffix == "pdf")
        return PictureFormat::Pdf;
    return std::nullopt;
}

} // namespace

std::string WriteWholeFile(const std::string& path, const std::string& bytes)
{
    COutputFile out(path);
    if (!out.Open())
        return out.ErrorMessage();
    // A failed Write skips Commit, so a partial file does not take the name.
    if (!out.Write(bytes.data(), bytes.size()) || !out.Commit()) {
        out.Discard();
        return out.ErrorMessage();
    }
    return {};
}

std::string WritePictureFile(const std::string& path, int width, int height,
                             const std::function<void(QPainter&)>& paint)
{
    const std::optional<PictureFormat> format = FormatOf(path);
    if (!format)
        return SingleQuoted(path) + " has an unknown extension (use .png, .svg or .pdf)";
    return WriteSinkFile(path,
                         [&](QIODevice& device) { return WritePatternPicture(*format, device, width, height, paint); });
}
