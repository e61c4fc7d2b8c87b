#!/usr/bin/env python3
"""The golden-angle pattern in one figure: the circles coloured by radius,
the density of space against the distance from the centre, and the contact
offsets (how many places back in the sequence each circle's limiting
neighbour lies), which climb through the Fibonacci numbers as the pattern
grows.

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

    # The three lines that matter: a pattern, its loci, its density of space.
    pattern = whorlan.Pattern(0.381966, 0.3, arithmetic=True, size=(800, 800), sliders=False, graph="none")
    loci = pattern.loci
    density = pattern.density(400)

    figure, (ax_pattern, ax_density, ax_contacts) = plt.subplots(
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

    index = np.arange(1, len(loci))
    offsets = index - loci["constrained_by"][1:]
    ax_contacts.scatter(loci["distance"][1:], offsets, s=6, c=loci["radius"][1:], cmap="viridis")
    ax_contacts.set_yscale("log")
    ax_contacts.set_ylim(0.8, offsets.max() * 1.25)
    fibonacci = [1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144]
    shown = [f for f in fibonacci if f <= offsets.max() * 1.5]
    ax_contacts.set_yticks(shown, [str(f) for f in shown])
    ax_contacts.minorticks_off()
    ax_contacts.set_xlabel("distance from the centre (pixels)")
    ax_contacts.set_ylabel("places back to the limiting circle")
    ax_contacts.set_title("contact offsets")

    figure.tight_layout()
    figure.savefig(args.output, dpi=80)


if __name__ == "__main__":
    main()
