#!/usr/bin/env python3
"""Measuring a flower head: seed centres as someone clicks them on a
photograph (here a sunflower-like head of 1000 seeds, each a little off its
ideal place, in no particular order), counted as a botanist counts them:
the contact parastichy pair of each annulus, the divergence fitted to the
spirals with its uncertainty, and how evenly the seeds pack (Voronoi cells by number of
sides, and the share of its cell the largest circle about each seed fills).

    python3 measured_points.py [-o measured_points.png]
"""

import argparse
import math

import matplotlib

matplotlib.use("Agg")

import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

import whorlan  # noqa: E402


def flower_head(count=1000, jitter=0.08, seed=3):
    """Vogel's spiral at the golden angle, every seed moved by up to `jitter` of the spacing, shuffled."""
    rng = np.random.default_rng(seed)
    k = np.arange(1, count + 1)
    angle = 2 * math.pi * (3 - math.sqrt(5)) / 2 * k
    xy = np.column_stack([np.sqrt(k) * np.cos(angle), np.sqrt(k) * np.sin(angle)])
    xy += rng.uniform(-jitter, jitter, xy.shape) * math.sqrt(math.pi)
    return xy[rng.permutation(count)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-o", "--output", default="measured_points.png", help="PNG file to write")
    args = parser.parse_args()

    # The lines that matter: an (N, 2) array of x and y in, a PointsAnalysis out.
    xy = flower_head()
    analysis = whorlan.analyze_points(xy, annuli=5)
    rings = analysis.annuli

    figure, (ax_points, ax_cells) = plt.subplots(1, 2, figsize=(12, 5.4), gridspec_kw={"width_ratios": [1, 1.1]})

    # The seeds, the circles between annuli and each annulus' counted pair.
    cx, cy = analysis.centre
    ax_points.scatter(xy[:, 0], xy[:, 1], s=6, color="black")
    for g, ring in enumerate(rings):
        ax_points.add_patch(plt.Circle((cx, cy), ring.to_distance, fill=False, color="grey", linestyle=":"))
        if ring.pair is not None:
            m, n = ring.pair
            # Each label at its annulus' middle, a different way round.
            middle = (ring.from_distance + ring.to_distance) / 2
            turn = math.radians(70 - 35 * g)
            ax_points.annotate(f"{m}, {n}", (cx + middle * math.cos(turn), cy + middle * math.sin(turn)),
                               ha="center", va="center", fontsize=10, color="tab:red",
                               bbox=dict(boxstyle="round,pad=0.15", facecolor="white", edgecolor="none"))
    ax_points.plot([cx], [cy], "+", color="tab:red", markersize=12)
    ax_points.set_aspect("equal")
    ax_points.set_axis_off()
    # A divergence or a pair the seeds do not show clearly is None, and the
    # analysis says why.
    if analysis.divergence is None:
        divergence = f"no divergence ({analysis.divergence_reason})"
    else:
        divergence = (f"divergence {analysis.divergence_degrees:.4f}° "
                      f"± {360 * analysis.divergence_uncertainty:.4f}°")
    outer = rings[-1]
    pair = f"outer pair {outer.pair[0]}, {outer.pair[1]} ({outer.kind})" if outer.pair else "no outer pair"
    ax_points.set_title(f"{analysis.points} seeds: {divergence}\n{pair}")

    # The Voronoi cells of each annulus by number of sides, and the covering.
    labels = [f"{k + 1}" for k in range(len(rings))]
    bottom = np.zeros(len(rings))
    for sides, colour in ((5, "#f6c4ba"), (6, "#bbbbbb"), (7, "#c4d0f4")):
        shares = np.array([ring.voronoi.sides.get(sides, 0) / max(ring.voronoi.cells, 1)
                           for ring in rings])
        ax_cells.bar(labels, shares, bottom=bottom, color=colour, label=f"{sides} sides")
        bottom += shares
    ax_cells.bar(labels, 1 - bottom, bottom=bottom, color="#c2e6be", label="other")
    covering = [ring.voronoi.covering or 0 for ring in rings]
    ax_cells.plot(labels, covering, "o-", color="black", label="covering")
    for label, ring in zip(labels, rings):
        ax_cells.annotate(f"H {ring.voronoi.entropy:.2f}", (label, 1.02), ha="center", fontsize=9)
    ax_cells.set_ylim(0, 1.12)
    ax_cells.set_xlabel("annulus, innermost first (H: Voronoi entropy)")
    ax_cells.set_ylabel("share of the counted cells")
    ax_cells.set_title("Voronoi cells by number of sides")
    ax_cells.legend(loc="lower left", fontsize=9)

    figure.tight_layout()
    figure.savefig(args.output, dpi=70)


if __name__ == "__main__":
    main()
