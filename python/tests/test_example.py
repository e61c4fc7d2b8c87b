"""The example scripts still run against the module and draw their figures."""

import pathlib
import runpy
import struct
import subprocess
import sys

import numpy as np
import whorlan

EXAMPLE = pathlib.Path(__file__).resolve().parent.parent / "examples" / "golden_angle.py"


def test_golden_angle_example_writes_its_figure(tmp_path):
    output = tmp_path / "figure.png"
    subprocess.run([sys.executable, str(EXAMPLE), "-o", str(output)], check=True, cwd=tmp_path)
    data = output.read_bytes()
    assert data.startswith(b"\x89PNG\r\n\x1a\n")
    # 16 x 5.4 inches at 80 dots an inch.
    assert struct.unpack(">II", data[16:24]) == (1280, 432)
    assert [p.name for p in tmp_path.iterdir()] == ["figure.png"]


def test_measured_points_example_writes_its_figure(tmp_path):
    script = EXAMPLE.parent / "measured_points.py"
    output = tmp_path / "figure.png"
    subprocess.run([sys.executable, str(script), "-o", str(output)], check=True, cwd=tmp_path)
    data = output.read_bytes()
    assert data.startswith(b"\x89PNG\r\n\x1a\n")
    # 12 x 5.4 inches at 70 dots an inch.
    assert struct.unpack(">II", data[16:24]) == (840, 378)
    assert [p.name for p in tmp_path.iterdir()] == ["figure.png"]


def test_from_photo_example_finds_the_painted_seeds_and_writes_its_figure(tmp_path):
    script = EXAMPLE.parent / "from_photo.py"
    output = tmp_path / "figure.png"
    painted = tmp_path / "head.png"
    subprocess.run([sys.executable, str(script), "-o", str(output), "--save-photo", str(painted)], check=True,
                   cwd=tmp_path)
    data = output.read_bytes()
    assert data.startswith(b"\x89PNG\r\n\x1a\n")
    # 12 x 6 inches at 70 dots an inch.
    assert struct.unpack(">II", data[16:24]) == (840, 420)
    assert sorted(p.name for p in tmp_path.iterdir()) == ["figure.png", "head.png"]

    # The photograph it paints is one the finder reads: nearly all of its
    # 1200 seeds, and the same seeds again from the PNG it saved.
    example = runpy.run_path(str(script))
    image = example["painted_head"]()
    seeds = whorlan.detect_seeds(image)
    assert 0.97 * 1200 <= len(seeds) <= 1200
    again = whorlan.detect_seeds(example["read_photo"](str(painted)))
    assert np.array_equal(again, seeds)
