"""Patterns in the model's own units (count=, extent=) against whorlan-cli loci --count/--extent."""

import numpy as np
import pytest
import whorlan
from conftest import cli_json, model_args, run_cli


MODEL_PATTERNS = [
    dict(angle=0.381966, radius=0.3, arithmetic=True, count=1),
    dict(angle=0.381966, radius=0.3, arithmetic=True, count=377),
    dict(angle=0.381966, radius=0.05, count=89),
    dict(angle=-0.25, radius=10, arithmetic=True, count=1500),
    dict(angle=0.381966, radius=2, arithmetic=True, extent=100),
    dict(angle=0.618034, radius=0.02, extent=37.25),
]


def ids(case):
    return ",".join(f"{k}={v}" for k, v in case.items())


@pytest.mark.parametrize("case", MODEL_PATTERNS, ids=ids)
def test_model_pattern_equals_cli_loci(case):
    expected = cli_json("loci", *model_args(**case))
    pattern = whorlan.Pattern(**case)

    assert expected["client"] is None and pattern.size is None
    assert list(pattern.centre) == expected["centre"] == [0.0, 0.0]
    assert pattern.stop_distance == expected["stop_distance"]
    assert isinstance(pattern.stop_distance, float)
    assert pattern.angle_step == expected["angle_step"]
    assert pattern.radius_step == expected["radius_step"]
    assert pattern.sequence_interval == expected["sequence_interval"]
    assert pattern.count == case.get("count") and pattern.extent == case.get("extent")
    rows = expected["loci"]
    assert len(pattern) == len(rows)
    if "count" in case:
        assert len(pattern) == case["count"]
    for field in ("angle", "distance", "radius", "x", "y"):
        assert pattern.loci[field].tolist() == [row[field] for row in rows], field

    density = pattern.density(50)
    expected_density = cli_json("density", *model_args(**case), "--samples", 50)
    assert density.density.tolist() == [s["density"] for s in expected_density["samples"]]
    assert pattern.analyze(annuli=3).to_json() == run_cli("analyze", *model_args(**case), "--annuli", 3).decode()


def outer_handedness(xy, centre):
    return whorlan.analyze_points(np.asarray(xy), centre=centre, annuli=3).annuli[-1].handedness


def test_model_loci_have_the_turn_the_window_shows():
    # The golden pattern of the window and the same loci in model units:
    # read about the origin with y up, the model's loci are the window's
    # picture, so a point analysis finds the turn the window shows, and
    # the window's own view pixels (y down) read as its mirror image.
    window = whorlan.Pattern(0.381966, 0.5, arithmetic=True, size=(800, 800), sliders=False, graph="none")
    model = whorlan.Pattern(0.381966, 0.5, arithmetic=True, count=len(window))
    assert len(model) == len(window) > 500
    cx, cy = window.centre
    as_shown = np.column_stack([window.loci["x"] - cx, cy - window.loci["y"]])
    np.testing.assert_allclose(np.column_stack([model.loci["x"], model.loci["y"]]), as_shown, atol=1e-9)

    shown = outer_handedness(as_shown, (0.0, 0.0))
    assert shown in ("clockwise", "counterclockwise")
    assert outer_handedness(np.column_stack([model.loci["x"], model.loci["y"]]), (0.0, 0.0)) == shown
    raw = outer_handedness(np.column_stack([window.loci["x"], window.loci["y"]]), (cx, cy))
    assert raw != shown and raw in ("clockwise", "counterclockwise")


@pytest.mark.parametrize("kwargs, message", [
    (dict(count=10, extent=5.0), "count and extent cannot be used together"),
    (dict(count=10, size=(100, 100)), "count cannot be used with size: a pattern in model units has no window"),
    (dict(extent=5.0, sliders=False), "extent cannot be used with sliders: a pattern in model units has no window"),
    (dict(count=10, graph="none"), "count cannot be used with graph"),
    (dict(extent=5.0, fraction_panel=True), "extent cannot be used with fraction_panel"),
    (dict(count=1501), "count: '1501' is out of range (accepted: 1 to 1500)"),
    (dict(count=0), "count: '0' is out of range (accepted: 1 to 1500)"),
    (dict(extent=-1.0), "extent: '-1' is out of range (accepted: 0 to 1000000000000)"),
    (dict(extent=float("nan")), "extent: must be a finite number"),
])
def test_model_pattern_refusals(kwargs, message):
    with pytest.raises(ValueError) as error:
        whorlan.Pattern(0.381966, 0.3, **kwargs)
    assert message in str(error.value)


def test_overflowing_count_is_refused_as_the_cli_refuses_it():
    with pytest.raises(ValueError, match="count: 200 loci cannot be placed with these separations"):
        whorlan.Pattern(0.381966, 1000, count=200)


def test_count_and_extent_are_keyword_only():
    with pytest.raises(TypeError):
        whorlan.Pattern(0.381966, 0.3, False, (627, 479), True, "density", False, 10)
