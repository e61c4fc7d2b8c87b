#pragma once

// A pattern seen in the coordinates (turns, ln distance / 2 pi): locus k
// sits at (k d mod 1, k h + c), a lattice on a cylinder of circumference one
// turn, with divergence d and rise h per locus. Geometric patterns are
// exactly such a lattice; arithmetic ones are close to one locally, with a
// rise that shrinks outwards.

// A vector of the lattice a (1, 0) + k (d, h): `index` is |k|, the number of
// places between two loci it joins.
struct LatticeVector
{
    long long turns = 0; // a
    long long index = 0; // k, made non-negative
    double x = 0.0; // a + k d
    double y = 0.0; // k h
    double Norm() const { return x * x + y * y; }
};

// The two shortest independent lattice vectors, from Gauss reduction of the
// basis (1, 0), (d, h). `first` is the shortest; `m` <= `n` are their
// indices: the principal parastichy pair.
struct LatticeReduction
{
    LatticeVector first;
    LatticeVector second;
    long long m = 0;
    long long n = 0;
};

// Reduces the lattice of divergence `d` (fraction of a turn) and rise `h`
// (> 0). Each vector is recomputed from its integer coefficients at every
// step rather than accumulated, so the rounding never builds up and the
// result depends only on d and h.
LatticeReduction ReduceCylinderLattice(double d, double h);

// Rise per locus of a geometric pattern of growth ratio `ratio`:
// ln(1 + ratio) / twoPi.
double GeometricRise(double ratio, double twoPi);

// Local rise of an arithmetic pattern of step `step` at distance `distance`:
// ln(1 + step / distance) / twoPi.
double ArithmeticRise(double step, double distance, double twoPi);

// Where the parastichies m and n are equally long (a branch of the Van
// Iterson diagram): h^2 = (dm^2 - dn^2) / (n^2 - m^2) with dk = k d -
// round(k d). Not positive where the two never are.
double VanItersonRiseSquared(double d, long long m, long long n);
