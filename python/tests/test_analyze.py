"""Pattern.analyze() against the JSON of whorlan-cli analyze, key for key and bit for bit."""

import struct

import pytest
import whorlan
from conftest import cli_json, pattern_args


def assert_same(ours, theirs, where="analysis"):
    """Equal values of the same types, floats to the bit, keys in the same order."""
    assert type(ours) is type(theirs), (where, ours, theirs)
    if isinstance(ours, dict):
        assert list(ours.keys()) == list(theirs.keys()), where
        for key in ours:
            assert_same(ours[key], theirs[key], f"{where}[{key!r}]")
    elif isinstance(ours, list):
        assert len(ours) == len(theirs), where
        for i, (a, b) in enumerate(zip(ours, theirs)):
            assert_same(a, b, f"{where}[{i}]")
    elif isinstance(ours, float):
        assert struct.pack("<d", ours) == struct.pack("<d", theirs), (where, ours, theirs)
    else:
        assert ours == theirs, where


def rings_where(predicate):
    return lambda analysis: any(predicate(ring) for ring in analysis["annuli"])


# What a case is in the table for, checked on the command line's document so
# that no case silently stops covering its corner.
SHOWS = {
    "lattice": lambda a: "lattice" in a,
    "no lattice": lambda a: "lattice" not in a,
    "truncated": lambda a: a.get("continued_fraction_truncated") is True,
    "no packing": lambda a: a["packing"] is None,
    "no rise": rings_where(lambda ring: ring["rise"] is None and ring["principal_pair"] is None),
    "no pair": rings_where(lambda ring: ring["pair"] is None),
    "no cell": rings_where(lambda ring: ring["voronoi"]["cells"] == 0 and ring["voronoi"]["mean_area"] is None),
    "unbounded": rings_where(lambda ring: "unbounded" in ring["voronoi"]),
    "one annulus": lambda a: len(a["annuli"]) == 1,
    "many annuli": lambda a: len(a["annuli"]) >= 20,
}

CASES = [
    # golden angle, geometric: 5 and 8
    (dict(angle=0.381966, radius=0.05), None, ["lattice", "unbounded"]),
    # denser: 13 and 21 outside
    (dict(angle=0.381966, radius=0.01, size=(900, 700)), 7, ["lattice"]),
    # many thin rings of a geometric pattern
    (dict(angle=0.381966, radius=0.02), 40, ["lattice", "many annuli"]),
    # 2/5: five arms
    (dict(angle=0.4, radius=0.05), 5, ["lattice"]),
    # 1/2: two ranks, an expansion that ends
    (dict(angle=0.5, radius=0.05), 3, ["lattice"]),
    # pairs climbing outwards
    (dict(angle=0.381966, radius=0.5, arithmetic=True), 8, ["no lattice"]),
    # the Lucas angle, arithmetic
    (dict(angle=0.2763932, radius=0.3, arithmetic=True), 12, ["no lattice"]),
    # one locus a ring; no rise at the centre
    (dict(angle=0.381966, radius=100, arithmetic=True), 100, ["no lattice", "no rise", "no pair", "no cell"]),
    # expansion cut short, no pairs
    (dict(angle=1e-30, radius=0.1), 3, ["truncated", "no pair"]),
    # disc of radius 0: no packing
    (dict(angle=0.381966, radius=0.1, size=(1, 1)), 1, ["no packing", "one annulus", "no cell"]),
    (dict(angle=0.3, radius=0.2, sliders=False, graph="none", fraction_panel=True), 2, ["lattice"]),
]


@pytest.mark.parametrize("case,annuli,shows", CASES, ids=lambda v: str(v))
def test_analyze_equals_cli_json(case, annuli, shows):
    expected = cli_json("analyze", *pattern_args(**case), *([] if annuli is None else ["--annuli", annuli]))
    for name in shows:
        assert SHOWS[name](expected), name
    pattern = whorlan.Pattern(**case)

    ours = pattern.analyze() if annuli is None else pattern.analyze(annuli)

    assert_same(ours, expected)
    assert ours == expected


def test_the_cases_cover_every_corner_of_the_document():
    assert {name for _, _, shows in CASES for name in shows} == set(SHOWS)


def test_golden_angle_gives_5_8_spirals_and_arithmetic_rings_grow_outward():
    golden = whorlan.Pattern(0.381966, 0.05).analyze()
    assert golden["lattice"]["principal_pair"] == [5, 8]
    assert golden["annuli"][-1]["pair"] == [5, 8]
    assert golden["convergents"][:6] == [[0, 1], [1, 2], [1, 3], [2, 5], [3, 8], [5, 13]]
    # Counted under the key analyze_points uses, every locus in one ring.
    assert sum(ring["points"] for ring in golden["annuli"]) == len(whorlan.Pattern(0.381966, 0.05))

    arithmetic = whorlan.Pattern(0.381966, 0.5, arithmetic=True).analyze(annuli=8)
    assert "lattice" not in arithmetic and "continued_fraction_truncated" not in arithmetic
    pairs = [ring["pair"] for ring in arithmetic["annuli"]]
    assert pairs == sorted(pairs) and len(arithmetic["transitions"]) >= 2

    # Each call hands over a dict of its own.
    golden["annuli"].clear()
    assert len(whorlan.Pattern(0.381966, 0.05).analyze()["annuli"]) == 5
