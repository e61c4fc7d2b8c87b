"""phase_map() against the CSV of whorlan-cli phase-map, and stopping a long map with Ctrl-C."""

import csv

import numpy as np
import pytest
import whorlan
from conftest import phase_map_args, run_cli, seconds_until_interrupted, ticks_while


def read_phase_csv(path, angle_increments, radius_increments):
    """The CSV's rows as angle and radius arrays and an (angles, radii, 2) array of pairs, (0, 0) for none."""
    with open(path, newline="") as table:
        rows = list(csv.DictReader(table))
    assert len(rows) == angle_increments * radius_increments
    shape = (angle_increments, radius_increments)
    angles = np.array([float(row["angle"]) for row in rows]).reshape(shape)
    radii = np.array([float(row["radius"]) for row in rows]).reshape(shape)
    pairs = np.array([[int(row["m"] or 0), int(row["n"] or 0)] for row in rows]).reshape(*shape, 2)
    return angles, radii, pairs


MAPS = [
    # Near the golden angle and 2/5; the large ratios leave too few loci for a pair.
    dict(angle_range=(0.3, 0.45), radius_range=(0.01, 400), angle_increments=4, radius_increments=3),
    dict(angle_range=(0.36, 0.4), radius_range=(0.02, 0.2), angle_increments=5, radius_increments=4, annuli=8,
         size=(500, 500)),
    # The whole of both ranges, arithmetic.
    dict(angle_range=(0, 1), radius_range=(0, 1000), angle_increments=3, radius_increments=3, arithmetic=True,
         size=(300, 200), annuli=2),
    dict(angle_range=(0.2, 0.8), radius_range=(0.5, 4), angle_increments=6, radius_increments=3, arithmetic=True),
]


@pytest.mark.parametrize("jobs", [1, 2])
@pytest.mark.parametrize("case", MAPS, ids=lambda c: ",".join(f"{k}={v}" for k, v in c.items()))
def test_phase_map_equals_cli_csv(case, jobs, tmp_path):
    run_cli("phase-map", *phase_map_args(**case), "-o", tmp_path / "map.csv")
    angles, radii, expected = read_phase_csv(tmp_path / "map.csv", case["angle_increments"],
                                             case["radius_increments"])

    grid = whorlan.phase_map(**case, jobs=jobs)

    assert isinstance(grid, whorlan.PhaseMap)
    pairs = grid.values
    assert pairs.dtype == np.int32
    assert pairs.shape == (case["angle_increments"], case["radius_increments"], 2)
    np.testing.assert_array_equal(pairs, expected)
    # Angle first, as surface() and the CSV's rows; the axes are its columns.
    np.testing.assert_array_equal(np.broadcast_to(grid.angle[:, None], angles.shape), angles)
    np.testing.assert_array_equal(np.broadcast_to(grid.radius[None, :], radii.shape), radii)
    np.testing.assert_array_equal(whorlan.sweep_axis(*case["angle_range"], case["angle_increments"]), grid.angle)
    np.testing.assert_array_equal(whorlan.sweep_axis(*case["radius_range"], case["radius_increments"]), grid.radius)
    assert (pairs[..., 0] <= pairs[..., 1]).all()
    assert np.asarray(grid) is pairs


def test_a_map_holds_both_pairs_and_points_without_one():
    pairs = np.asarray(whorlan.phase_map((0.381966, 0.4), (0.05, 400), 3, 3))
    assert pairs[0, 0].tolist() == [5, 8]
    assert pairs[2, 0].tolist() == [2, 5]
    assert pairs[:, 2].tolist() == [[0, 0]] * 3


def test_ctrl_c_stops_a_long_map():
    # A million grid points keep two cores busy for most of a minute; the
    # interrupt must end the map within moments of the signal.
    assert seconds_until_interrupted(lambda: whorlan.phase_map((0.0, 1.0), (0.01, 1.0), 1000, 1000, jobs=2)) < 5

    # The module stays usable afterwards.
    assert whorlan.phase_map((0.3, 0.4), (0.1, 0.2), 3, 3).values.shape == (3, 3, 2)


def test_other_threads_run_while_a_map_computes():
    seconds, ticks = ticks_while(lambda: whorlan.phase_map((0.3, 0.5), (0.02, 0.2), 150, 150, jobs=1))
    # Holding the GIL for the map would starve the ticker.
    assert seconds > 0.2
    assert ticks >= max(3, seconds / 0.01 / 10)
