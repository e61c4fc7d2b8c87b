#pragma once

#include <functional>
#include <vector>

// The inhibition model of Douady and Couder: primordia are born one per
// period on the unit circle (the edge of the apex); during period j every
// existing primordium's distance from the centre is multiplied by exp(G_j);
// primordium k is born at the angle where the energy sum over the earlier
// ones of d^-exponent is least (see CInhibitionEnergy). Angles in turns.
//
// The only mirror-symmetric state a run can be in is the one with every
// primordium on the line through primordium 0 and the centre (divergences
// of 0 or 1/2 turn): the distances all differ, so a mirror must hold each
// primordium in place. Exact arithmetic keeps such a state for ever, since
// the energy is then symmetric about the line and its minimum stays on it
// as long as that is a local minimum, even where the state is unstable
// and a real apex, never exactly symmetric, would leave it. So when
// primordium 1 lies on the line, whether a start primordium or the first
// the model places, it is moved SYMMETRY_BREAKING_TURNS anticlockwise off
// it. Where the symmetric state is stable the push dies away; where it is
// unstable it grows, as any real disturbance would. A run that starts off
// the line is not touched.
constexpr double SYMMETRY_BREAKING_TURNS = 1e-9;

struct InhibitionSettings
{
    int count = 2;
    // G_j runs linearly from gFirst (j = 1) to gLast (j = count - 1).
    double gFirst = 1.0;
    double gLast = 1.0;
    double exponent = 3.0;
    // The first startCount primordia sit at 0, startDivergence,
    // 2 startDivergence, ... before the model takes over (primordium 1
    // pushed off the line through primordium 0 as said above).
    int startCount = 1;
    double startDivergence = 0.0;
};

struct Primordium
{
    int index = 0;
    double angle = 0.0; // turns, in [0, 1)
    double g = 0.0; // G of the period before its birth; not a number for primordium 0
    double divergence = 0.0; // turns from the one before, in (-0.5, 0.5]; not a number for primordium 0
    double energy = 0.0; // at its birth; not a number for the start primordia
    // Natural logarithm of its distance at the end of the run, and the
    // distance and place it gives (infinite where the distance overflows).
    double logDistance = 0.0;
    double distance = 0.0;
    double x = 0.0;
    double y = 0.0;
};

struct InhibitionRun
{
    InhibitionSettings settings;
    std::vector<Primordium> primordia;
    // Over |divergence| of the last tenth (at least one primordium), degrees.
    double meanDivergenceDegrees = 0.0;
    double sdDivergenceDegrees = 0.0;
    // The signed mean divergence of the last tenth, turns.
    double meanDivergence = 0.0;
    long long intervalsVisited = 0; // by the energy searches
};

// G of period j (1 <= j <= count - 1).
double PeriodG(const InhibitionSettings& settings, int period);

// Runs the model. `stop`, when given, is asked between births and ends the
// run early (the run then holds the primordia born so far) when it says so.
InhibitionRun RunInhibition(const InhibitionSettings& settings, const std::function<bool()>& stop = {});

// The last tenth of `count` items: at least one.
int LastTenth(int count);

// Degrees of a divergence in turns, and a difference of angles reduced to
// (-0.5, 0.5].
double TurnsToDegrees(double turns);
double ReducedDivergence(double from, double to);
