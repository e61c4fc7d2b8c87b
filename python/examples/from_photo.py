#!/usr/bin/env python3
"""From a photograph of a flower head to a figure: the seeds found in it,
and the contact parastichies counted on them annulus by annulus.

Give a photograph (PNG, or JPEG and TIFF where matplotlib can read them)
with --photo; without one, a sunflower-like head is painted: 1200 dark
seeds at the golden angle on a yellow-brown disc, ray petals around it,
light from one side and a little sensor noise.

    python3 from_photo.py [--photo head.jpg] [-o from_photo.png] [--save-photo painted.png]
"""

import argparse
import math

import matplotlib

matplotlib.use("Agg")

import matplotlib.image as mpimg  # noqa: E402
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

import whorlan  # noqa: E402


def painted_head(size=640, seeds=1200, seed=5):
    """An RGB uint8 photograph of a head at the golden angle, with petals, side light and noise."""
    rng = np.random.default_rng(seed)
    rows, columns = np.mgrid[0:size, 0:size] + 0.5
    cx = cy = size / 2
    step = 0.42 * size / math.sqrt(seeds)
    radius = step * math.sqrt(seeds) + 0.6 * step
    distance = np.hypot(columns - cx, rows - cy)
    theta = np.arctan2(rows - cy, columns - cx)

    # Sky, then petals reaching out of the disc, then the disc itself.
    rgb = np.empty((size, size, 3))
    rgb[:] = (0.55, 0.72, 0.88)
    petal = (distance > radius) & (distance < 1.45 * radius) & (np.cos(21 * theta) > 0.35 - 0.4 * (distance / radius - 1))
    rgb[petal] = (0.95, 0.78, 0.15)
    disc = distance <= radius
    rgb[disc] = (0.62, 0.48, 0.18)

    # Seeds: dark, a little longer along the radius than across, younger
    # (inner) ones paler, each a little off its ideal place.
    darkness = np.zeros((size, size))
    k = np.arange(1, seeds + 1)
    angle = math.pi * (3 - math.sqrt(5)) * k
    r = step * np.sqrt(k)
    x = cx + r * np.cos(angle) + rng.normal(0, 0.05 * step, seeds)
    y = cy - r * np.sin(angle) + rng.normal(0, 0.05 * step, seeds)
    for sx, sy, sr, sa in zip(x, y, r, angle):
        half = int(step) + 2
        r0, r1 = max(int(sy) - half, 0), min(int(sy) + half + 1, size)
        c0, c1 = max(int(sx) - half, 0), min(int(sx) + half + 1, size)
        dy, dx = rows[r0:r1, c0:c1] - sy, columns[r0:r1, c0:c1] - sx
        along = dx * math.cos(sa) - dy * math.sin(sa)
        across = dx * math.sin(sa) + dy * math.cos(sa)
        ellipse = np.hypot(along / (0.42 * step), across / (0.32 * step))
        strength = 0.55 + 0.4 * min(sr / (0.5 * radius), 1.0)
        darkness[r0:r1, c0:c1] = np.maximum(darkness[r0:r1, c0:c1], strength * np.clip(1.5 - ellipse, 0, 1))
    rgb *= 1 - 0.8 * darkness[..., None]

    # Light from the left, vignetting and noise.
    rgb *= (0.75 + 0.35 * columns / size)[..., None]
    rgb *= (1 - 0.25 * (distance / (0.75 * size)) ** 2)[..., None]
    rgb += rng.normal(0, 0.02, rgb.shape)
    return np.clip(np.round(rgb * 255), 0, 255).astype(np.uint8)


def read_photo(path):
    """The photograph's pixels as uint8, gray or RGB (an alpha channel dropped)."""
    pixels = mpimg.imread(path)
    if pixels.dtype != np.uint8:
        pixels = np.clip(np.round(pixels * 255), 0, 255).astype(np.uint8)
    return pixels[..., :3] if pixels.ndim == 3 else pixels


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--photo", help="photograph to read (default: a painted head)")
    parser.add_argument("-o", "--output", default="from_photo.png", help="PNG file to write")
    parser.add_argument("--save-photo", help="also write the painted photograph to this PNG file")
    args = parser.parse_args()

    image = read_photo(args.photo) if args.photo else painted_head()
    if args.save_photo:
        mpimg.imsave(args.save_photo, image)

    # The lines that matter: pixels in, seed centres and their analysis out.
    seeds = whorlan.detect_seeds(image)
    analysis = whorlan.analyze_photo(image, annuli=4)

    height, width = image.shape[:2]
    figure, (ax_photo, ax_counts) = plt.subplots(1, 2, figsize=(12, 6))
    # x to the right, y up from the lower edge: the photograph spans
    # [0, width] x [0, height] in the seeds' own axes.
    ax_photo.imshow(image, cmap="gray", extent=(0, width, 0, height))
    seen, inferred = seeds[~seeds["inferred"]], seeds[seeds["inferred"]]
    ax_photo.scatter(seen["x"], seen["y"], s=6, color="#E69F00", label=f"{len(seen)} seeds found")
    ax_photo.scatter(inferred["x"], inferred["y"], s=30, facecolors="none", edgecolors="#56B4E9",
                     label=f"{len(inferred)} inferred from the lattice")
    ax_photo.legend(loc="lower left", fontsize=9)
    ax_photo.set_title("Seeds found in the photograph")
    ax_photo.set_axis_off()

    cx, cy = analysis.centre
    ax_counts.scatter(seeds["x"], seeds["y"], s=5, color="black")
    for g, ring in enumerate(analysis.annuli):
        ax_counts.add_patch(plt.Circle((cx, cy), ring.to_distance, fill=False, color="grey", linestyle=":"))
        middle = (ring.from_distance + ring.to_distance) / 2
        turn = math.radians(60 - 40 * g)
        label = "not sure" if ring.pair is None else f"{ring.pair[0]}, {ring.pair[1]}"
        ax_counts.annotate(label, (cx + middle * math.cos(turn), cy + middle * math.sin(turn)), ha="center",
                           va="center", fontsize=10, color="tab:red",
                           bbox=dict(boxstyle="round,pad=0.15", facecolor="white", edgecolor="none"))
    ax_counts.plot([cx], [cy], "+", color="tab:red", markersize=12)
    if analysis.divergence is not None:
        title = (f"Contact parastichies by annulus; divergence {analysis.divergence_degrees:.2f}° "
                 f"± {360 * analysis.divergence_uncertainty:.3f}°")
    else:
        title = f"Contact parastichies by annulus; divergence not sure: {analysis.divergence_reason}"
    ax_counts.set_title(title, fontsize=10)
    ax_counts.set_aspect("equal")
    ax_counts.set_xlim(0, width)
    ax_counts.set_ylim(0, height)

    figure.tight_layout()
    figure.savefig(args.output, dpi=70)


if __name__ == "__main__":
    main()
