#pragma once

// Everything a pattern is computed from. A window derives these from its
// sliders and layout; a sweep, the command line or a script gives them
// directly.
struct PatternInputs
{
    double angleStep = 0.0; // radians between consecutive loci (see AngleStepOfFraction)
    // Pixels added per locus (arithmetic) or growth ratio less one
    // (geometric), before the progression's clamp.
    double radiusStep = 0.1;
    bool arithmetic = false;
    // The pattern's centre in view pixels and the distance from it at which
    // placement stops: whole pixels in a window, any distance in the
    // model's own units (where a count of loci needs the exact one).
    double centreX = 0.0;
    double centreY = 0.0;
    double stopDistance = 0.0;
};

// `frame` (centre, stop distance, progression) with the separations
// `angleFraction` of a full circle and `radiusStep`: a sweep point's inputs.
PatternInputs InputsInFrame(const PatternInputs& frame, double angleFraction, double radiusStep);
