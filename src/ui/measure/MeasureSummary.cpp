/*
 * Turns a finished analysis into text, as JSON for files and as translated lines for a reader. The
 * lines give the point count, the centre, the divergence or why it was not fitted, and then the
 * annuli. Where a value is missing, its reason stands in its place.
 */
#include "MeasureSummary.h"

#include "analysis/PointsAnalysis.h"
#include "analysis/PointsAnalysisJson.h"
#include "export/JsonWriter.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Free functions have no tr() of their own, so the translation context is named here.
QString Tr(const char* text)
{
    return QCoreApplication::translate("MeasureSummary", text);
}

QString PairText(ParastichyPair pair)
{
    return Tr("%1 and %2").arg(pair.m).arg(pair.n);
}

QString ContinuedFractionText(const ContinuedFraction& cf)
{
    QString text = "[";
    // The first term is set off by a semicolon: 0, 2, 1, 1 gives "[0; 2, 1, 1]", with an ellipsis
    // before the bracket when the terms do not end there.
    for (std::size_t k = 0; k < cf.terms.size(); ++k)
        text += (k == 0 ? "" : k == 1 ? "; " : ", ") + QString::number(cf.terms[k]);
    if (!cf.complete || cf.truncated)
        text += ", …";
    return text + "]";
}

// The kind's name as a reader writes it: KindName's are keys of the JSON.
QString KindText(PairKind kind)
{
    switch (kind) {
    case PairKind::Fibonacci:
        return Tr("Fibonacci");
    case PairKind::Lucas:
        return Tr("Lucas");
    case PairKind::DoubleFibonacci:
        return Tr("double Fibonacci");
    case PairKind::FibonacciMinusOne:
        return Tr("Fibonacci minus one");
    case PairKind::FibonacciPlusOne:
        return Tr("Fibonacci plus one");
    case PairKind::Other:
        break;
    }
    return Tr("of no named kind");
}

QString AnnulusText(std::size_t index, const PointsAnnulus& ring)
{
    QString text = Tr("Annulus %1 (%2 points): ").arg(index + 1).arg(ring.points);
    // An empty pair means that none was settled on, so the line ends with the reason and, if there
    // is one, the candidate.
    if (ring.pair.Empty()) {
        text += Tr("not sure: %1").arg(QString::fromStdString(ring.reason));
        if (!ring.candidate.Empty())
            text += Tr(" (best guess %1)").arg(PairText(ring.candidate));
        return text;
    }
    text += PairText(ring.pair);
    // The share is a fraction: 0.873 is shown as 87.3 %. The last percent sign has no digit after
    // it, so arg() leaves it alone.
    text += Tr(", share %1 %").arg(ring.share * 100.0, 0, 'f', 1);
    // A null name leaves the turning sense out of the line.
    if (const char* hand = HandednessName(ring.handedness))
        text += Tr(", the %1 turn %2").arg(ring.pair.m).arg(QString::fromUtf8(hand));
    text += ", " + KindText(ring.kind);
    if (ring.jugacy > 1)
        text += Tr(", jugacy %1").arg(ring.jugacy);
    return text;
}

} // namespace

std::string PointsAnalysisJsonText(const PointsAnalysis& analysis)
{
    std::ostringstream out;
    {
        // The block ends the writer before the stream is read, so that nothing it might still hold
        // is missed.
        CJsonWriter json(out);
        WritePointsAnalysisJson(analysis, json);
        json.Raw("\n");
    }
    return out.str();
}

QString DegreesWithError(double degrees, double error)
{
    // Written as a negation so that NaN is caught along with zero and negative errors; none of
    // them has a logarithm to take decimals from.
    if (!(error > 0.0) || !std::isfinite(error))
        return QString::number(degrees, 'g', 9) + "°";
    // Keeps two significant digits of the error, and the angle to the same place: for 0.0123 the
    // floor is -2, giving 3 decimals and "± 0.012°". An error of 250 would give -1, which is
    // clamped to 0.
    const int decimals = std::clamp(1 - static_cast<int>(std::floor(std::log10(error))), 0, 12);
    return QString("%1° ± %2°").arg(degrees, 0, 'f', decimals).arg(error, 0, 'f', decimals);
}

QString MeasureSummaryText(const PointsAnalysis& a)
{
    QString text = Tr("%1 points\n").arg(a.points.size());
    text += (a.centreGiven ? Tr("Centre (%1, %2), as set\n") : Tr("Centre (%1, %2), estimated\n"))
                .arg(a.centre.x, 0, 'g', 7)
                .arg(a.centre.y, 0, 'g', 7);
    if (a.fitted) {
        // The uncertainty is in turns, the divergence in degrees: 0.0001 becomes 0.036°.
        text += Tr("Divergence %1\n").arg(DegreesWithError(a.divergenceDegrees, a.divergenceUncertainty * 360.0));
        text += Tr("Continued fraction %1\n").arg(ContinuedFractionText(a.continuedFraction));
    } else {
        text += Tr("Divergence not fitted: %1\n").arg(QString::fromStdString(a.reason));
    }
    // The break goes before each annulus, which leaves a blank line above the first and none after
    // the last.
    for (std::size_t g = 0; g < a.annuli.size(); ++g)
        text += "\n" + AnnulusText(g, a.annuli[g]);
    return text;
}
