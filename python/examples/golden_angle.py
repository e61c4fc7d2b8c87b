#!/usr/bin/env python3
"""The golden-angle pattern in one figure: the circles coloured by radius,
the density of space against the distance from the centre, and the contact
parastichy pair of each annulus (the two families of spirals the eye sees),
which climbs through the Fibonacci numbers as the pattern grows.

    python3 golden_angle.py [-o golden_angle.png]
"""

import argparse

import matplotlib

matplotlib.use("Agg")

import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from matplotlib.collections import EllipseCollection  # noqa: E402

import whorlan  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-o", "--output", default="golden_angle.png", help="PNG file to write")
    args = parser.parse_args()

    # The three lines that matter: a pattern, its density of space, its parastichies.
    pattern = whorlan.Pattern(0.381966, 0.3, arithmetic=True, size=(800, 800), sliders=False, graph="none")
    density = pattern.density(400)
    analysis = pattern.analyze(annuli=12)
    loci = pattern.loci

    figure, (ax_pattern, ax_density, ax_pairs) = plt.subplots(
        1, 3, figsize=(16, 5.4), gridspec_kw={"width_ratios": [1.15, 1, 1]})

    # Circles in view pixels; the view's y axis points down.
    diameters = 2 * np.maximum(loci["radius"], 0)
    circles = EllipseCollection(diameters, diameters, np.zeros(len(loci)), units="xy",
                                offsets=np.column_stack([loci["x"], loci["y"]]),
                                offset_transform=ax_pattern.transData, cmap="viridis")
    circles.set_array(loci["radius"])
    ax_pattern.add_collection(circles)
    cx, cy = pattern.centre
    reach = np.max(loci["distance"] + np.maximum(loci["radius"], 0))
    ax_pattern.set_xlim(cx - reach, cx + reach)
    ax_pattern.set_ylim(cy + reach, cy - reach)
    ax_pattern.set_aspect("equal")
    ax_pattern.set_axis_off()
    ax_pattern.set_title(f"angle 0.381966, 0.3 px a locus: {len(pattern)} loci")
    figure.colorbar(circles, ax=ax_pattern, shrink=0.8, label="circle radius (pixels)")

    ax_density.plot(density.radius, density.density, color="tab:blue")
    ax_density.axvline(density.max_density_radius, color="tab:red", linestyle=":",
                       label=f"max {density.max_density:.3f} at {density.max_density_radius:.1f} px")
    ax_density.set_xlabel("distance from the centre (pixels)")
    ax_density.set_ylabel("share of the circumference covered")
    ax_density.set_title("density of space")
    ax_density.legend(loc="lower right")

    # Each annulus holds as many loci as the next; its pair (m, n) spans it as
    # two bars, darker where more of its loci have the pair.
    fibonacci = [1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233]
    shown = set()
    for ring in analysis.annuli:
        if ring.pair is None:
            continue
        span = [ring.from_distance, ring.to_distance]
        for number, colour in zip(ring.pair, ("tab:orange", "tab:blue")):
            ax_pairs.plot(span, [number, number], color=colour, linewidth=5, solid_capstyle="butt",
                          alpha=0.35 + 0.65 * ring.share)
            shown.add(number)
    for distance in analysis.transitions:
        ax_pairs.axvline(distance, color="grey", linestyle=":", linewidth=1)
    # One label a run of annuli with the same pair.
    previous = None
    for ring in analysis.annuli:
        if ring.pair is not None and ring.pair != previous:
            m, n = ring.pair
            ax_pairs.annotate(f"{m}, {n}", (ring.from_distance, n), xytext=(2, 7),
                              textcoords="offset points", fontsize=9)
            previous = ring.pair
    ax_pairs.set_yscale("log")
    ticks = [f for f in fibonacci if min(shown) <= f <= max(shown)]
    ax_pairs.set_yticks(ticks, [str(f) for f in ticks])
    ax_pairs.minorticks_off()
    ax_pairs.set_ylim(min(shown) / 1.5, max(shown) * 1.6)
    ax_pairs.set_xlim(0, analysis.annuli[-1].to_distance * 1.02)
    ax_pairs.set_xlabel("distance from the centre (pixels)")
    ax_pairs.set_ylabel("parastichy numbers m (orange) and n (blue)")
    ax_pairs.set_title(f"contact parastichies in {len(analysis.annuli)} annuli")

    figure.tight_layout()
    figure.savefig(args.output, dpi=80)


if __name__ == "__main__":
    main()
