"""surface() against the binary file of whorlan-cli surface, and stopping a sweep with Ctrl-C."""

import dataclasses
import signal

import numpy as np
import pytest
import whorlan
from conftest import run_cli, seconds_until_interrupted, ticks_while


def read_surface_file(path):
    """Decodes the binary surface file: header nA, nR, Z kind, then angle-major records."""
    data = path.read_bytes()
    angles, radii, kind = np.frombuffer(data, dtype="<i4", count=3)
    z = np.dtype("<i4") if kind == 1 else np.dtype("<f8")
    record = np.dtype([("angle", "<f8"), ("radius", "<f8"), ("z", z)])
    assert len(data) == 12 + angles * radii * record.itemsize
    records = np.frombuffer(data, dtype=record, offset=12).reshape(angles, radii)
    return records, kind


SWEEPS = [
    dict(angle_range=(0.3, 0.45), radius_range=(0.02, 0.2), angle_increments=5, radius_increments=4),
    dict(angle_range=(0.3, 0.45), radius_range=(0.02, 0.2), angle_increments=4, radius_increments=3,
         quantity="max-density-radius", samples=50, jobs=1),
    dict(angle_range=(0.0, 1.0), radius_range=(0.1, 1.0), angle_increments=6, radius_increments=5,
         quantity="sequence-interval", jobs=3),
    dict(angle_range=(0.2, 0.8), radius_range=(2, 12), angle_increments=3, radius_increments=4,
         arithmetic=True, size=(500, 400)),
    # Very large steps: a handful of loci per pattern, distances far out.
    dict(angle_range=(0.0, 0.999), radius_range=(50, 1000), angle_increments=3, radius_increments=3,
         quantity="max-density-radius", size=(200, 300)),
]


def cli_args(angle_range, radius_range, angle_increments, radius_increments, quantity="max-density",
             arithmetic=False, samples=200, size=(627, 479), jobs=None):
    args = ["--angle-range", f"{angle_range[0]!r}:{angle_range[1]!r}",
            "--radius-range", f"{float(radius_range[0])!r}:{float(radius_range[1])!r}",
            "--angle-increments", angle_increments, "--radius-increments", radius_increments,
            "--quantity", quantity, "--samples", samples, "--size", f"{size[0]}x{size[1]}"]
    if arithmetic:
        args.append("--arithmetic")
    return args


@pytest.mark.parametrize("case", SWEEPS, ids=lambda c: ",".join(f"{k}={v}" for k, v in c.items()))
def test_surface_equals_cli_file(case, tmp_path):
    run_cli("surface", *cli_args(**case), "-o", tmp_path / "plot.dat")
    records, kind = read_surface_file(tmp_path / "plot.dat")

    grid = whorlan.surface(**case)

    assert isinstance(grid, whorlan.Surface)
    assert grid.quantity == case.get("quantity", "max-density")
    values = grid.values
    assert values.shape == (case["angle_increments"], case["radius_increments"])
    sequence = case.get("quantity") == "sequence-interval"
    assert kind == (1 if sequence else 0)
    assert values.dtype == (np.int32 if sequence else np.float64)
    np.testing.assert_array_equal(values, records["z"])
    # The axes are the file's columns: every record's angle and radius.
    assert grid.angle.dtype == grid.radius.dtype == np.float64
    np.testing.assert_array_equal(np.broadcast_to(grid.angle[:, None], values.shape), records["angle"])
    np.testing.assert_array_equal(np.broadcast_to(grid.radius[None, :], values.shape), records["radius"])
    np.testing.assert_array_equal(whorlan.sweep_axis(*case["angle_range"], case["angle_increments"]), grid.angle)
    np.testing.assert_array_equal(whorlan.sweep_axis(*case["radius_range"], case["radius_increments"]), grid.radius)
    # numpy.asarray(grid) is the array surface() returned before it carried its axes.
    assert np.asarray(grid) is values
    assert np.asarray(grid, dtype=np.float32).dtype == np.float32


def test_surface_does_not_depend_on_the_number_of_threads():
    sweep = dict(angle_range=(0.35, 0.4), radius_range=(0.05, 0.25), angle_increments=7, radius_increments=5)
    single = whorlan.surface(**sweep, jobs=1)
    for jobs in (2, 5, None):
        np.testing.assert_array_equal(whorlan.surface(**sweep, jobs=jobs).values, single.values)


def test_ctrl_c_stops_a_long_sweep():
    # A million grid points keep two cores busy for most of a minute; the
    # interrupt must end the sweep within moments of the signal.
    assert seconds_until_interrupted(lambda: whorlan.surface((0.0, 1.0), (0.1, 1.0), 1000, 1000, jobs=2)) < 5

    # The module stays usable afterwards.
    assert whorlan.surface((0.3, 0.4), (0.1, 0.2), 3, 3).values.shape == (3, 3)


def test_signal_handler_exception_propagates():
    class Stop(Exception):
        pass

    def handler(signum, frame):
        raise Stop()

    previous = signal.signal(signal.SIGUSR1, handler)
    try:
        # Raised while the sweep runs, not after it has finished.
        assert seconds_until_interrupted(lambda: whorlan.surface((0.0, 1.0), (0.1, 1.0), 1000, 1000, jobs=1),
                                         signal.SIGUSR1, 0.3, Stop) < 5
    finally:
        signal.signal(signal.SIGUSR1, previous)


def test_other_threads_run_while_a_sweep_computes():
    seconds, ticks = ticks_while(lambda: whorlan.surface((0.3, 0.5), (0.02, 0.2), 300, 300, jobs=1))
    # Holding the GIL for the sweep would starve the ticker.
    assert seconds > 0.2
    # A tenth of the ticks an idle machine would see; none get through a held GIL.
    assert ticks >= max(3, seconds / 0.01 / 10)


def test_a_surface_is_frozen():
    grid = whorlan.surface((0.3, 0.4), (0.1, 0.2), 3, 3)
    for name in ("angle", "radius", "values", "quantity"):
        with pytest.raises(dataclasses.FrozenInstanceError):
            setattr(grid, name, None)
