"""surface, phase_map and bifurcation on a Dask cluster of two worker processes give the local results."""

import numpy as np
import pytest

import whorlan

distributed = pytest.importorskip("distributed")


@pytest.fixture(scope="module")
def client():
    cluster = distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None)
    with distributed.Client(cluster) as c:
        yield c
    cluster.close()


def test_bifurcation_on_the_cluster_is_the_local_one(client):
    local = whorlan.bifurcation((0.1, 1.0), 7, 40, starts=(0.5, 0.382), jobs=1)
    remote = whorlan.bifurcation((0.1, 1.0), 7, 40, starts=(0.5, 0.382), jobs=1, client=client)
    for field in ("G", "start", "divergence", "sd", "m", "n", "settled"):
        np.testing.assert_array_equal(getattr(remote, field), getattr(local, field), err_msg=field)


@pytest.mark.parametrize("quantity", ["max-density", "max-density-radius", "sequence-interval"])
def test_surface_on_the_cluster_is_the_local_one(client, quantity):
    arguments = ((0.3, 0.45), (0.05, 0.3), 9, 5)
    local = whorlan.surface(*arguments, quantity=quantity, samples=50)
    remote = whorlan.surface(*arguments, quantity=quantity, samples=50, client=client)
    assert type(remote) is whorlan.Surface and remote.quantity == local.quantity == quantity
    assert remote.values.dtype == local.values.dtype and remote.values.shape == local.values.shape
    for field in ("angle", "radius", "values"):
        np.testing.assert_array_equal(getattr(remote, field), getattr(local, field), err_msg=field)


def test_phase_map_on_the_cluster_is_the_local_one(client):
    arguments = ((0.3, 0.45), (0.05, 0.3), 9, 4)
    remote, local = whorlan.phase_map(*arguments, client=client), whorlan.phase_map(*arguments)
    assert type(remote) is whorlan.PhaseMap and remote.values.dtype == local.values.dtype
    for field in ("angle", "radius", "values"):
        np.testing.assert_array_equal(getattr(remote, field), getattr(local, field), err_msg=field)


def test_refusals_are_the_callers(client):
    with pytest.raises(ValueError, match="angle_range"):
        whorlan.surface((0.5, 0.4), (0.1, 0.2), 3, 3, client=client)


def test_the_scaling_example_writes_the_table(tmp_path):
    import csv
    import pathlib
    import subprocess
    import sys

    example = pathlib.Path(__file__).resolve().parent.parent / "examples" / "dask_bifurcation.py"
    out = tmp_path / "b.csv"
    subprocess.run([sys.executable, str(example), "--workers", "2", "--increments", "3", "--count", "30", "-o",
                    str(out)], check=True, capture_output=True, timeout=240)
    rows = list(csv.reader(out.open()))
    assert rows[0] == ["G", "start", "divergence", "sd", "m", "n", "settled"]
    table = whorlan.bifurcation((0.05, 1.0), 3, 30, jobs=1)
    assert len(rows) == 1 + len(table)
    assert [float(r[2]) for r in rows[1:]] == list(table.divergence)
