#pragma once

// One point of the space-density curve.
struct DensitySample
{
    double radius; // radius of the sampling circle about the pattern centre
    double density; // share of that circle lying inside locus circles
};
