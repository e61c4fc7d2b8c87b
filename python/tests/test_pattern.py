"""Pattern and Pattern.density against whorlan-cli loci and density, bit for bit."""

import warnings

import numpy as np
import pytest
import whorlan
from conftest import cli_json, pattern_args

# Geometric and arithmetic progressions, clamped separations, small and
# large views, every display switch that changes the pattern area.
PATTERNS = [
    dict(angle=0.381966, radius=0.1),
    dict(angle=0.381966, radius=0.02, size=(1000, 700), fraction_panel=True),
    dict(angle=0.25, radius=10, arithmetic=True, sliders=False, graph="none"),
    dict(angle=0.618034, radius=3.5, arithmetic=True, graph="radius"),
    dict(angle=0.1, radius=0.001),                          # ratio clamped up to 0.01
    dict(angle=0.7, radius=0.05, arithmetic=True),          # step clamped up to 0.1: many loci
    dict(angle=0.0, radius=1.0),
    dict(angle=-0.3, radius=5000.0),                        # ratio clamped down to 1000
    dict(angle=0.381966, radius=0.1, size=(1, 1)),          # one locus, centre above the client
    dict(angle=0.5, radius=0.3, size=(300, 2000), sliders=False, fraction_panel=True),
]


def ids(case):
    return ",".join(f"{k}={v}" for k, v in case.items())


@pytest.mark.parametrize("case", PATTERNS, ids=ids)
def test_pattern_equals_cli_loci(case):
    expected = cli_json("loci", *pattern_args(**case))
    pattern = whorlan.Pattern(**case)

    assert list(pattern.size) == expected["client"]
    assert pattern.angle_step == expected["angle_step"]
    assert pattern.radius_step == expected["radius_step"]
    assert pattern.first_radius == expected["first_radius"]
    assert list(pattern.centre) == expected["centre"]
    assert pattern.stop_distance == expected["stop_distance"]
    assert pattern.sequence_interval == expected["sequence_interval"]

    loci = pattern.loci
    rows = expected["loci"]
    assert len(pattern) == len(loci) == len(rows)
    for field in ("angle", "distance", "radius", "x", "y"):
        assert loci[field].dtype == np.float64
        # Exact equality: JSON holds the shortest text that reads back to the same double.
        np.testing.assert_array_equal(loci[field], [row[field] for row in rows], err_msg=field)
    assert loci["constrained_by"].dtype == np.int32
    assert rows[0]["constrained_by"] is None and loci["constrained_by"][0] == -1
    np.testing.assert_array_equal(loci["constrained_by"][1:], [row["constrained_by"] for row in rows[1:]])


@pytest.mark.parametrize("case,samples", [
    (dict(angle=0.381966, radius=0.1), 200),
    (dict(angle=0.381966, radius=0.05, size=(900, 600)), 1000),
    (dict(angle=0.25, radius=10, arithmetic=True, graph="none"), 2),
    (dict(angle=0.381966, radius=0.1, size=(1, 1)), 37),
], ids=lambda v: ids(v) if isinstance(v, dict) else str(v))
def test_density_equals_cli_density(case, samples):
    expected = cli_json("density", *pattern_args(**case), "--samples", samples)
    density = whorlan.Pattern(**case).density(samples)

    assert density.count == expected["count"] == samples
    assert density.max_density == expected["max_density"]
    assert density.max_density_radius == expected["max_density_radius"]
    np.testing.assert_array_equal(density.radius, [s["radius"] for s in expected["samples"]])
    np.testing.assert_array_equal(density.density, [s["density"] for s in expected["samples"]])
    assert density.radius.dtype == density.density.dtype == np.float64


def test_density_default_is_200_samples_and_repeatable():
    pattern = whorlan.Pattern(0.381966, 0.1)
    first = pattern.density()
    second = pattern.density(50)
    again = pattern.density()
    assert first.count == 200 and second.count == 50
    np.testing.assert_array_equal(first.density, again.density)
    # A later sampling must not change an earlier result's arrays.
    assert len(first.radius) == 200


def test_results_are_read_only_and_describe_themselves():
    pattern = whorlan.Pattern(0.381966, 0.1, size=(400, 300), graph="radius")
    with pytest.raises(ValueError):
        pattern.loci["x"][0] = 1.0
    with pytest.raises(ValueError):
        pattern.density().density[0] = 1.0
    assert pattern.loci is pattern.loci
    assert (pattern.angle, pattern.radius, pattern.size, pattern.graph) == (0.381966, 0.1, (400, 300), "radius")
    assert (pattern.arithmetic, pattern.sliders, pattern.fraction_panel) == (False, True, False)
    assert repr(pattern) == ("Pattern(angle=0.381966, radius=0.1, arithmetic=False, size=(400, 300), "
                             "sliders=True, graph='radius', fraction_panel=False)")


@pytest.mark.parametrize("pattern", [
    whorlan.Pattern(0.381966, 0.1, size=(400, 300)),
    whorlan.Pattern(0.381966, 0.1, size=(1, 1)),
    whorlan.Pattern(0.381966, 0.1, count=50),
], ids=["window", "one pixel", "model units"])
def test_client_is_size_under_its_old_name_and_warns(pattern):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        client = pattern.client
        size = pattern.size
    assert client == size
    assert [w.category for w in caught] == [DeprecationWarning]
    assert "use Pattern.size" in str(caught[0].message)
    # Attributed to the caller's line, so that the filters that show
    # deprecations in __main__ and in tests show this one.
    assert caught[0].filename == __file__
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(DeprecationWarning):
            pattern.client
