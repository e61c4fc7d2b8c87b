#pragma once

#include <functional>
#include <optional>
#include <vector>

class QPainter;

// The branches of the Van Iterson diagram: for each pair m, n of coprime
// parastichy numbers, the lattices of divergence d (a fraction of a turn)
// and rise h whose parastichies m and n are equally long and the shortest
// of their lattice. Along the branch h^2 = (d_m^2 - d_n^2) / (n^2 - m^2),
// d_k being the distance of k d from the nearest whole number.

// A step along a figure's divergence axis: the divergence there, and the
// picture coordinate it is drawn at. Steps outside the figure's range of
// divergences are not `inside`.
struct BranchStep
{
    double divergence = 0.0;
    double along = 0.0;
    bool inside = true;
};

// Draws with the painter's pen, as it stands, every branch of the pairs up
// to the larger of 13 and `largest` (at most 89): through each step whose
// rise `across` places in the picture, joined where the steps run on.
// `across` gives the picture coordinate of a rise h, or nothing outside the
// figure. The divergence runs across the picture when `divergenceAcross`,
// else up it.
void DrawVanItersonBranches(QPainter& painter, int largest, const std::vector<BranchStep>& steps,
                            const std::function<std::optional<double>(double rise)>& across, bool divergenceAcross);
