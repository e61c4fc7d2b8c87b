"""whorlan.analyze_points against the JSON of whorlan-cli analyze --points, key for key and bit for bit."""

import ast
import dataclasses
import json
import math
import pathlib

import numpy as np
import pytest
import whorlan
from conftest import cli_path, cli_json, run_cli
from test_analyze import assert_same, assert_tuples_all_the_way

GOLDEN = (3 - math.sqrt(5)) / 2
EXAMPLE_SEEDS = pathlib.Path(__file__).resolve().parents[2] / "docs" / "example-seeds.csv"


def vogel(count, d=GOLDEN, jitter=0.0, seed=1, offset=(0.0, 0.0)):
    """Vogel's spiral of `count` points, each moved by up to `jitter` in x and y, shuffled."""
    rng = np.random.default_rng(seed)
    k = np.arange(1, count + 1)
    r = np.sqrt(k)
    xy = np.column_stack([offset[0] + r * np.cos(2 * np.pi * d * k), offset[1] + r * np.sin(2 * np.pi * d * k)])
    xy += rng.uniform(-jitter, jitter, xy.shape)
    return xy[rng.permutation(count)]


def bijugate(nodes):
    """Two points a node, half a turn apart, the nodes at half the golden angle: two interleaved golden spirals."""
    k = np.repeat(np.arange(1, nodes + 1), 2)
    turn = GOLDEN / 2 * k + np.tile([0.0, 0.5], nodes)
    r = np.sqrt(2 * k)
    return np.column_stack([r * np.cos(2 * np.pi * turn), r * np.sin(2 * np.pi * turn)])


def example_seeds():
    """The seeds of docs/example-seeds.csv, the set the documentation's example measures."""
    return np.loadtxt(EXAMPLE_SEEDS, delimiter=",", skiprows=1, usecols=(1, 2))


def write_csv(path, xy):
    """x,y and one row a point, every number read back to the bit."""
    with open(path, "w") as out:
        out.write("x,y\n")
        for x, y in xy:
            out.write(f"{float(x)!r},{float(y)!r}\n")
    return path


def rings_where(predicate):
    return lambda analysis: any(predicate(ring) for ring in analysis["annuli"])


# What a case is in the table for, checked on the command line's document.
SHOWS = {
    "fitted": lambda a: (a["fit"] is not None and isinstance(a["divergence"], float)
                         and isinstance(a["divergence_uncertainty"], float) and a["divergence_reason"] is None
                         and a["fit"]["annuli"][-1] == a["fit"]["annulus"]),
    "no fit": lambda a: (a["fit"] is None and a["divergence"] is None and a["convergents"] == []
                         and a["divergence_uncertainty"] is None and isinstance(a["divergence_reason"], str)),
    "no pair": rings_where(lambda ring: ring["pair"] is None and ring["kind"] is None and ring["jugacy"] is None
                           and isinstance(ring["reason"], str)),
    "guess": rings_where(lambda ring: ring["pair"] is None and ring["candidate"] is not None
                         and ring["confidence"] < 0.9),
    "jugate": rings_where(lambda ring: ring["jugacy"] == 2 and ring["reason"] is None),
    "third": rings_where(lambda ring: isinstance(ring["third"], int)),
    "no cell": rings_where(lambda ring: ring["voronoi"]["cells"] == 0 and ring["voronoi"]["mean_area"] is None),
    "unbounded": rings_where(lambda ring: "unbounded" in ring["voronoi"]),
    "one annulus": lambda a: len(a["annuli"]) == 1,
}

CASES = [
    (dict(xy=vogel(800, jitter=0.05)), [], ["fitted", "third"]),
    (dict(xy=vogel(600, jitter=0.02, offset=(40.0, -7.5)), annuli=8), ["--annuli", 8], ["fitted", "no cell"]),
    (dict(xy=vogel(500, d=1 / (3 + (math.sqrt(5) - 1) / 2)), centre=(0.0, 0.0)), ["--centre", "0,0"], ["fitted"]),
    # a centre given off the origin, a whole set in one annulus
    (dict(xy=vogel(400, jitter=0.01, offset=(40.0, -7.5)), centre=(40.25, -7.5), annuli=1),
     ["--centre", "40.25,-7.5", "--annuli", 1], ["one annulus"]),
    (dict(xy=np.random.default_rng(5).uniform(0, 1, (200, 2)), annuli=2), ["--annuli", 2],  # no spirals
     ["no fit", "no pair", "unbounded"]),
    (dict(xy=vogel(30), annuli=30), ["--annuli", 30], ["no fit", "unbounded", "no cell"]),  # one point an annulus
    (dict(xy=vogel(30), centre=(0.5, 0.5), annuli=3), ["--centre", "0.5,0.5", "--annuli", 3], ["unbounded"]),
    (dict(xy=bijugate(600)), [], ["fitted", "jugate"]),
    (dict(xy=example_seeds(), annuli=3), ["--annuli", 3], ["fitted"]),  # the documentation's example
    # rings of 50 seeds, too thin for their turns to confirm the counts they read
    (dict(xy=example_seeds(), annuli=8), ["--annuli", 8], ["no fit", "guess"]),
]


@pytest.mark.parametrize("case,args,shows", CASES, ids=range(len(CASES)))
def test_analyze_points_equals_cli_json(tmp_path, case, args, shows):
    text = run_cli("analyze", "--points", write_csv(tmp_path / "points.csv", case["xy"]), *args).decode()
    expected = json.loads(text)
    for name in shows:
        assert SHOWS[name](expected), name
    if "centre" in case:
        assert expected["centre"] == list(case["centre"])

    ours = whorlan.analyze_points(**case)

    assert isinstance(ours, whorlan.PointsAnalysis)
    assert ours.to_json() == text
    assert_same(ours.to_dict(), expected)
    assert ours == whorlan.PointsAnalysis.from_dict(expected)
    assert_tuples_all_the_way(ours)


def test_the_cases_cover_every_corner_of_the_document():
    assert {name for _, _, shows in CASES for name in shows} == set(SHOWS)
    assert any("centre" in case for case, _, _ in CASES) and any("centre" not in case for case, _, _ in CASES)


def _stub_fields():
    """The annotated fields of each class of the type stub, in their order."""
    stub = ast.parse((pathlib.Path(whorlan.__file__).parent / "__init__.pyi").read_text())
    return {node.name: [item.target.id for item in node.body if isinstance(item, ast.AnnAssign)]
            for node in stub.body if isinstance(node, ast.ClassDef)}


RESULTS = [whorlan.Analysis, whorlan.Annulus, whorlan.Lattice, whorlan.Voronoi, whorlan.PointsAnalysis,
           whorlan.PointsAnnulus, whorlan.Fit]


@pytest.mark.parametrize("result", RESULTS, ids=lambda c: c.__name__)
def test_type_stubs_name_every_field_in_its_order(result):
    assert _stub_fields()[result.__name__] == [f.name for f in dataclasses.fields(result)]


def test_the_fields_are_the_keys_in_their_order():
    def expect(result, document):
        # Every key is a field, in order; a field left out is one the
        # document may omit, and is None.
        fields = [f.name for f in dataclasses.fields(result)]
        assert list(document) == [name for name in fields if name in document], type(result).__name__
        for name in set(fields) - set(document):
            assert getattr(result, name) is None, name

    for case, _, _ in CASES:
        analysis = whorlan.analyze_points(**case)
        document = analysis.to_dict()
        expect(analysis, document)
        if analysis.fit is not None:
            expect(analysis.fit, document["fit"])
        for ring, ring_document in zip(analysis.annuli, document["annuli"]):
            expect(ring, ring_document)
            expect(ring.voronoi, ring_document["voronoi"])
            assert ring.voronoi.sides == {int(k): v for k, v in ring_document["voronoi"]["sides"].items()}


def test_any_array_like_of_pairs_is_taken(tmp_path):
    xy = vogel(300, jitter=0.01)
    expected = whorlan.analyze_points(xy).to_dict()
    assert_same(whorlan.analyze_points([tuple(row) for row in xy]).to_dict(), expected)
    assert_same(whorlan.analyze_points(np.asfortranarray(xy)).to_dict(), expected)
    # Single precision is widened as the CSV file of its values would be read.
    narrow = xy.astype(np.float32)
    assert_same(whorlan.analyze_points(narrow).to_dict(),
                cli_json("analyze", "--points", write_csv(tmp_path / "narrow.csv", narrow.astype(np.float64))))
    whole = np.array([[x, y] for x in range(4) for y in range(4)], dtype=np.int64)
    assert whorlan.analyze_points(whole, centre=(1.5, 1.5)).points == 16


def test_golden_spiral_shows_fibonacci_spirals_and_the_golden_divergence():
    analysis = whorlan.analyze_points(vogel(2000, jitter=0.03))
    outer = analysis.annuli[-1]
    assert outer.kind == "fibonacci" and outer.pair == (89, 144)
    assert outer.handedness in ("clockwise", "counterclockwise")
    assert abs(analysis.divergence - GOLDEN) < 1e-5
    assert analysis.fit.annulus == 4 and analysis.fit.pair == (89, 144)
    assert analysis.annuli[2].voronoi.sides[6] > 200


@pytest.mark.parametrize("args,message", [
    (dict(xy=[[0, 0]] * 3), "xy: only 3 points (at least 10 are needed)"),
    (dict(xy=np.zeros((0, 2))), "xy: only 0 points (at least 10 are needed)"),
    (dict(xy=[1, 2, 3]), "xy: expected an array of shape (N, 2), one row (x, y) a point, not of shape (3,)"),
    (dict(xy=np.zeros((12, 3))), "xy: expected an array of shape (N, 2), one row (x, y) a point, not of shape (12, 3)"),
    (dict(xy=[["a", "b"]] * 12), "xy: expected an array of shape (N, 2), one row (x, y) a point"),
    (dict(xy=np.vstack([vogel(20), [[math.nan, 1.0]]])), "xy: row 20, column x: 'nan' is not a number"),
    (dict(xy=np.vstack([vogel(20), [[1.0, -math.inf]]])), "xy: row 20, column y: '-inf' is not a number"),
    (dict(xy=np.vstack([vogel(20)[:4], [[3.0, 4.0]], vogel(20)[4:], [[3.0, 4.0]]])),
     "xy: rows 4 and 21: two points at the same place (3, 4)"),
    (dict(xy=vogel(20), centre=(0.0, math.nan)), "centre: must be a finite number"),
    (dict(xy=vogel(20), centre=(1.0, 2.0, 3.0)), "centre: expected two numbers (x, y)"),
    (dict(xy=vogel(20), annuli=0), "annuli: '0' is out of range (accepted: 1 to 100)"),
    (dict(xy=vogel(20), annuli=101), "annuli: '101' is out of range (accepted: 1 to 100)"),
])
def test_bad_points_raise_value_error_with_the_command_lines_words(args, message):
    with pytest.raises(ValueError) as raised:
        whorlan.analyze_points(**args)
    assert str(raised.value).startswith(message), str(raised.value)


def test_a_repeated_point_is_named_as_the_command_line_names_it(tmp_path):
    import subprocess

    xy = np.vstack([vogel(20)[:4], [[3.0, 4.0]], vogel(20)[4:], [[3.0, 4.0]]])
    result = subprocess.run([cli_path(), "analyze", "--points", write_csv(tmp_path / "twice.csv", xy)],
                            capture_output=True, text=True)
    assert result.returncode == 2 and result.stdout == ""
    # Lines count from 1 after the header, rows from 0.
    assert result.stderr.endswith(", lines 6 and 23: two points at the same place (3, 4)\n"), result.stderr
    with pytest.raises(ValueError, match=r"^xy: rows 4 and 21: two points at the same place \(3, 4\)$"):
        whorlan.analyze_points(xy)


# centre is the spelling; center is an alias that must lead to the same
# measurement, positional use keeps its place, and the two at once are
# refused whatever their values (None included), naming both.
SPELLINGS = [
    (dict(centre=(40.25, -7.5)), (40.25, -7.5)),
    (dict(center=(40.25, -7.5)), (40.25, -7.5)),
    (dict(center=None), None),
    (dict(), None),
]


@pytest.mark.parametrize("keywords, centre", SPELLINGS)
def test_center_is_another_spelling_of_centre(keywords, centre):
    xy = vogel(100, offset=(40.0, -7.5))
    assert whorlan.analyze_points(xy, annuli=2, **keywords) == whorlan.analyze_points(xy, centre, 2)


@pytest.mark.parametrize("centre, center", [((0.0, 0.0), (0.0, 0.0)), (None, (1.0, 2.0)), ((1.0, 2.0), None)])
def test_centre_and_center_together_are_refused(centre, center):
    with pytest.raises(TypeError, match=r"both centre= and center="):
        whorlan.analyze_points(vogel(30), centre=centre, center=center)
