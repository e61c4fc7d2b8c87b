#pragma once

// Points of known spirals for the Measure window's tests and benchmark.

#include "analysis/PointsAnalysis.h"
#include "ui/measure/MeasureDocument.h"

#include <QEventLoop>
#include <QTimer>

#include <cmath>
#include <vector>

// A Vogel spiral: point k at radius spacing * sqrt(k + 0.5), turned k
// golden angles. Its contact spirals are consecutive Fibonacci numbers that
// grow outward.
inline std::vector<MeasuredPoint> VogelSpiral(int count, double spacing = 10.0, PlanePoint centre = {0.0, 0.0})
{
    const double golden = 3.14159265358979323846 * (3.0 - std::sqrt(5.0));
    std::vector<MeasuredPoint> points;
    for (int k = 0; k < count; ++k) {
        const double r = spacing * std::sqrt(k + 0.5);
        points.push_back({{centre.x + r * std::cos(k * golden), centre.y + r * std::sin(k * golden)}, false});
    }
    return points;
}

inline std::vector<PlanePoint> Positions(const std::vector<MeasuredPoint>& points)
{
    std::vector<PlanePoint> positions;
    for (const MeasuredPoint& point : points)
        positions.push_back(point.at);
    return positions;
}

inline bool IsFibonacciPair(ParastichyPair pair)
{
    for (int a = 1, b = 2; b <= 1000; b += a, a = b - a)
        if (pair.m == a && pair.n == b)
            return true;
    return false;
}

// Runs the event loop until the document shows the analysis of its current
// state; false when it does not within `limitMs` (a hang, not a speed test).
inline bool WaitForCurrentAnalysis(CMeasureDocument& document, int limitMs = 30000)
{
    if (document.AnalysisCurrent())
        return true;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&document, &CMeasureDocument::analysisShown, &loop, [&] {
        if (document.AnalysisCurrent())
            loop.quit();
    });
    limit.start(limitMs);
    loop.exec();
    return document.AnalysisCurrent();
}
