"""whorlan.inhibition, stack_disks and bifurcation: the numbers of whorlan-cli grow and bifurcation."""

import csv
import io
import json
import math

import numpy as np
import pytest

import whorlan
from conftest import run_cli


def _number(value):
    return math.nan if value is None else value


def assert_text_of_the_command_line(grown, text):
    """The run's text is the command line's, its analysis the text of that member, its dict json.loads'."""
    document = json.loads(text)
    assert grown.to_json() == text
    assert grown.to_dict() == document
    analysis = grown.analyze()
    assert isinstance(analysis, whorlan.Analysis)
    assert analysis == whorlan.Analysis.from_dict(document["analysis"])
    assert ',"analysis":' + analysis.to_json().rstrip("\n") + "}\n" in text
    assert analysis.to_dict() == document["analysis"]
    return document


def test_inhibition_equals_the_command_line():
    grown = whorlan.inhibition(80, (0.9, 0.2), exponent=2.5, start=(2, 0.41))
    text = run_cli("grow", "inhibition", "--count", 80, "--g", "0.9:0.2", "--exponent", 2.5, "--start",
                   "2:0.41").decode()
    document = assert_text_of_the_command_line(grown, text)
    assert len(grown) == 80
    for field in ("angle", "G", "divergence", "energy", "distance", "x", "y"):
        expected = np.array([_number(p[field]) for p in document["primordia"]])
        np.testing.assert_array_equal(grown.primordia[field], expected, err_msg=field)
    assert grown.divergence_degrees == document["divergence_degrees"]
    assert math.isnan(grown.primordia["G"][0]) and math.isnan(grown.primordia["energy"][1])
    # Each call hands over a dict of its own.
    grown.to_dict()["primordia"].clear()
    assert len(grown.to_dict()["primordia"]) == 80


def test_stack_disks_equals_the_command_line():
    stack = whorlan.stack_disks(400, radius=(0.45, 0.02), slope=0.06, noise=0.2, seed=9)
    text = run_cli("grow", "disks", "--count", 400, "--radius", "0.45:0.02", "--slope", 0.06, "--noise", 0.2,
                   "--seed", 9).decode()
    document = assert_text_of_the_command_line(stack, text)
    for field in ("x", "z", "radius"):
        np.testing.assert_array_equal(stack.disks[field], [d[field] for d in document["disks"]], err_msg=field)
    np.testing.assert_array_equal(stack.disks["m"], [d["front_pair"][0] for d in document["disks"]])
    np.testing.assert_array_equal(stack.disks["n"], [d["front_pair"][1] for d in document["disks"]])
    assert list(stack.disks["handedness"]) == [d["handedness"] or "" for d in document["disks"]]
    assert stack.transitions == document["transitions"]


def test_noise_is_reproducible_by_seed():
    a = whorlan.stack_disks(200, noise=0.3, seed=4)
    b = whorlan.stack_disks(200, noise=0.3, seed=4)
    c = whorlan.stack_disks(200, noise=0.3, seed=5)
    np.testing.assert_array_equal(a.disks, b.disks)
    assert not np.array_equal(a.disks["radius"], c.disks["radius"])


def test_bifurcation_equals_the_command_line_for_any_jobs(tmp_path):
    path = tmp_path / "b.csv"
    run_cli("bifurcation", "--G-range", "0.1:0.9", "--increments", 3, "--count", 50, "--starts", "0.5,0.382,0.3",
            "--jobs", 1, "-o", path)
    rows = list(csv.DictReader(io.StringIO(path.read_text())))
    for jobs in (1, 3):
        table = whorlan.bifurcation((0.1, 0.9), 3, 50, starts=(0.5, 0.382, 0.3), jobs=jobs)
        assert len(table) == len(rows) == 9
        np.testing.assert_array_equal(table.G, [float(r["G"]) for r in rows])
        np.testing.assert_array_equal(table.start, [float(r["start"]) for r in rows])
        np.testing.assert_array_equal(table.divergence, [float(r["divergence"]) for r in rows])
        np.testing.assert_array_equal(table.sd, [float(r["sd"]) for r in rows])
        np.testing.assert_array_equal(table.m, [int(r["m"] or 0) for r in rows])
        np.testing.assert_array_equal(table.n, [int(r["n"] or 0) for r in rows])
        np.testing.assert_array_equal(table.settled, [r["settled"] == "1" for r in rows])


def test_bifurcation_marks_runs_that_have_not_settled():
    # At G 0.05 the run from the opposite start is still wandering after 150
    # primordia; the others have settled.
    table = whorlan.bifurcation((0.05, 0.3), 3, 150, starts=(0.5, 0.276))
    assert table.settled.dtype == np.bool_
    assert list(table.settled) == [False, True, True, True, True, True]
    np.testing.assert_array_equal(table.settled, table.sd <= 10)


@pytest.mark.parametrize("call, message", [
    (lambda: whorlan.inhibition(1, 0.5), "count"),
    # The growth rate's refusal is led by the name it was passed under.
    (lambda: whorlan.inhibition(10, math.inf), "^g: "),
    (lambda: whorlan.inhibition(10, g=(0.5, 0.0)), "^g: "),
    (lambda: whorlan.inhibition(10, G=(0.5, 0.0)), "^G: "),
    (lambda: whorlan.inhibition(10, G=(1, 2, 3)), r"^G: expected a number or \(first, last\)"),
    (lambda: whorlan.bifurcation((0.1, 25), 3, 20), "^g_range: "),
    (lambda: whorlan.bifurcation(G_range=(0.1, 25), increments=3, count=20), "^G_range: "),
    (lambda: whorlan.inhibition(10, 0.5, exponent=13), "exponent"),
    (lambda: whorlan.inhibition(10, 0.5, start=(11, 0.2)), "start"),
    (lambda: whorlan.stack_disks(10, radius=(0.3, 0.3)), "radius"),
    (lambda: whorlan.stack_disks(10, slope=-1), "slope"),
    (lambda: whorlan.stack_disks(10, noise=0.5), "noise"),
    (lambda: whorlan.bifurcation((0.5, 0.1), 3, 20), "range"),
    (lambda: whorlan.bifurcation((0.1, 0.5), 3, 20, starts=()), "starts"),
])
def test_bad_values_are_refused(call, message):
    with pytest.raises(ValueError, match=message):
        call()


def test_render_paints_the_command_lines_picture(tmp_path):
    grown = whorlan.inhibition(150, 0.15)
    png = grown.render(width=300, height=200)
    assert png[:8] == b"\x89PNG\r\n\x1a\n"
    cli_png = tmp_path / "cli.png"
    run_cli("grow", "inhibition", "--count", 150, "--G", 0.15, "--width", 300, "--height", 200, "-o", cli_png)
    assert png == cli_png.read_bytes()
    stack = whorlan.stack_disks(300, slope=0.08)
    stack.render(tmp_path / "disks.svg", width=400, height=300)
    assert (tmp_path / "disks.svg").read_text().startswith("<?xml")
    with pytest.raises(ValueError, match="width"):
        stack.render(width=50)


# g and g_range are the names of the command line's --g and --g-range; G and
# G_range, the older spellings, give the same run, positional use keeps its
# places, and the two at once are refused whatever their values.
@pytest.mark.parametrize("call", [
    lambda: whorlan.inhibition(60, g=(0.8, 0.3), exponent=2.5),
    lambda: whorlan.inhibition(60, G=(0.8, 0.3), exponent=2.5),
    lambda: whorlan.inhibition(60, (0.8, 0.3), 2.5),
    lambda: whorlan.inhibition(count=60, G=[0.8, 0.3], exponent=2.5, start=(1, 0.0)),
])
def test_g_is_spelled_either_way(call):
    expected = run_cli("grow", "inhibition", "--count", 60, "--g", "0.8:0.3", "--exponent", 2.5).decode()
    assert call().to_json() == expected


@pytest.mark.parametrize("call", [
    lambda: whorlan.bifurcation(g_range=(0.2, 0.6), increments=3, count=40, starts=(0.4, 0.3)),
    lambda: whorlan.bifurcation(G_range=(0.2, 0.6), increments=3, count=40, starts=(0.4, 0.3)),
    lambda: whorlan.bifurcation((0.2, 0.6), 3, 40, (0.4, 0.3)),
])
def test_g_range_is_spelled_either_way(call):
    reference = whorlan.bifurcation((0.2, 0.6), 3, 40, starts=(0.4, 0.3), jobs=1)
    table = call()
    for field in ("G", "start", "divergence", "sd", "m", "n", "settled"):
        np.testing.assert_array_equal(getattr(table, field), getattr(reference, field), err_msg=field)


@pytest.mark.parametrize("call, message", [
    (lambda: whorlan.inhibition(10, 0.5, G=0.5), "both g= and G="),
    (lambda: whorlan.inhibition(10, g=None, G=0.5), "both g= and G="),
    (lambda: whorlan.inhibition(10), "missing required argument: 'g'"),
    (lambda: whorlan.bifurcation((0.1, 0.5), 3, 20, G_range=(0.1, 0.5)), "both g_range= and G_range="),
    (lambda: whorlan.bifurcation(increments=3, count=20), "missing required argument: 'g_range'"),
    (lambda: whorlan.bifurcation(G_range=(0.1, 0.5), count=20), "missing required argument: 'increments'"),
    (lambda: whorlan.bifurcation((0.1, 0.5), 3), "missing required argument: 'count'"),
])
def test_g_spelled_both_ways_or_missing_is_refused(call, message):
    with pytest.raises(TypeError, match=message):
        call()
