"""Pattern.analyze() against the JSON of whorlan-cli analyze, key for key and bit for bit."""

import dataclasses
import json
import struct

import pytest
import whorlan
from conftest import pattern_args, run_cli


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


def assert_tuples_all_the_way(value, where="analysis"):
    """No list anywhere in a result: pairs and sequences are tuples, Voronoi
    side counts dicts of int keys, parts results of their own."""
    assert not isinstance(value, list), where
    if dataclasses.is_dataclass(value):
        for f in dataclasses.fields(value):
            assert_tuples_all_the_way(getattr(value, f.name), f"{where}.{f.name}")
    elif isinstance(value, tuple):
        for i, item in enumerate(value):
            assert_tuples_all_the_way(item, f"{where}[{i}]")
    elif isinstance(value, dict):
        assert all(type(k) is int for k in value), where
        assert list(value) == sorted(value), where


@pytest.mark.parametrize("case,annuli,shows", CASES, ids=lambda v: str(v))
def test_analyze_equals_cli_json(case, annuli, shows):
    text = run_cli("analyze", *pattern_args(**case), *([] if annuli is None else ["--annuli", annuli])).decode()
    expected = json.loads(text)
    for name in shows:
        assert SHOWS[name](expected), name
    pattern = whorlan.Pattern(**case)

    ours = pattern.analyze() if annuli is None else pattern.analyze(annuli)

    assert isinstance(ours, whorlan.Analysis)
    assert ours.to_json() == text
    assert_same(ours.to_dict(), expected)
    assert ours == whorlan.Analysis.from_dict(expected)
    assert_tuples_all_the_way(ours)


def test_the_cases_cover_every_corner_of_the_document():
    assert {name for _, _, shows in CASES for name in shows} == set(SHOWS)


def test_golden_angle_gives_5_8_spirals_and_arithmetic_rings_grow_outward():
    golden = whorlan.Pattern(0.381966, 0.05).analyze()
    assert golden.lattice.principal_pair == (5, 8)
    assert golden.annuli[-1].pair == (5, 8)
    assert golden.convergents[:6] == ((0, 1), (1, 2), (1, 3), (2, 5), (3, 8), (5, 13))
    # Counted under the key analyze_points uses, every locus in one ring.
    assert sum(ring.points for ring in golden.annuli) == len(whorlan.Pattern(0.381966, 0.05))
    assert sum(golden.annuli[-1].voronoi.sides.values()) == golden.annuli[-1].voronoi.cells

    arithmetic = whorlan.Pattern(0.381966, 0.5, arithmetic=True).analyze(annuli=8)
    # Keys the document leaves out are None here and stay out of the dict.
    assert arithmetic.lattice is None and arithmetic.continued_fraction_truncated is None
    assert "lattice" not in arithmetic.to_dict() and "continued_fraction_truncated" not in arithmetic.to_dict()
    pairs = [ring.pair for ring in arithmetic.annuli]
    assert pairs == sorted(pairs) and len(arithmetic.transitions) >= 2

    # Each call hands over a dict of its own.
    document = golden.to_dict()
    document["annuli"].clear()
    assert len(golden.to_dict()["annuli"]) == 5


@pytest.mark.parametrize("holder, name, value", [
    (lambda a: a, "divergence", 0.5),
    (lambda a: a, "annuli", ()),
    (lambda a: a.lattice, "rise", 0.0),
    (lambda a: a.annuli[0], "pair", (1, 2)),
    (lambda a: a.annuli[-1].voronoi, "cells", 0),
])
def test_results_are_frozen(holder, name, value):
    analysis = whorlan.Pattern(0.381966, 0.05).analyze()
    before = analysis.to_json()
    with pytest.raises(dataclasses.FrozenInstanceError):
        setattr(holder(analysis), name, value)
    assert analysis.to_json() == before


def test_to_json_writes_what_the_fields_hold():
    # The text follows the fields, not a copy kept beside them: a changed
    # result is written as changed, numbers in the command line's notation.
    analysis = whorlan.Pattern(0.381966, 0.05).analyze(annuli=1)
    ring = dataclasses.replace(analysis.annuli[0], pair=None, share=2.0, rise=1e-7)
    changed = dataclasses.replace(analysis, annuli=(ring,), packing=None, stop_distance=1e20)
    document = json.loads(changed.to_json())
    assert document["annuli"][0]["pair"] is None and document["packing"] is None
    assert '"share":2.0,"rise":1e-07,' in changed.to_json() and '"stop_distance":1e+20,' in changed.to_json()
