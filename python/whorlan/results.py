"""What the analyses hand back: small frozen dataclasses over the documents
``whorlan-cli analyze``, ``analyze --points`` and ``grow`` print.

A field is named as its key in the command line's JSON; pairs are tuples
``(m, n)`` and lists of numbers tuples, ``None`` stands for JSON's null and
for a key the document leaves out. The numbers are the engine's to the bit.
``to_json()`` gives the command line's text, written again by its own JSON
writer, and ``to_dict()`` what ``json.loads`` makes of that text.
"""

import dataclasses
from dataclasses import dataclass
from typing import Any, Dict, Optional, Tuple

from . import _core

# A field with this metadata is a key the document leaves out when there is
# nothing to say (a pattern without a lattice, a Voronoi count without
# unbounded cells), rather than a key written as null.
_OMITTED_WHEN_NONE = {"omitted_when_none": True}

Pair = Tuple[int, int]


def _pair(value):
    return None if value is None else (value[0], value[1])


def _json_value(value):
    """A field's value as json.loads has it: tuples as lists, int keys as
    the strings JSON keys are, nested results as their dicts."""
    if dataclasses.is_dataclass(value):
        return _document(value)
    if isinstance(value, tuple):
        return [_json_value(v) for v in value]
    if isinstance(value, dict):
        return {str(k): _json_value(v) for k, v in value.items()}
    return value


def _document(result):
    document = {}
    for f in dataclasses.fields(result):
        value = getattr(result, f.name)
        if value is None and f.metadata.get("omitted_when_none"):
            continue
        document[f.name] = _json_value(value)
    return document


class _Document:
    """What every result shares: its dict and its text."""

    def to_dict(self) -> Dict[str, Any]:
        """The result as ``json.loads`` makes it of the command line's JSON.

        Returns
        -------
        dict
            The same keys in the same order as the text, pairs as lists
            [m, n], Voronoi side counts under str keys ("6"), None for null.

        Examples
        --------
        >>> pattern = whorlan.Pattern(0.381966, 0.1, count=100)
        >>> pattern.analyze(annuli=2).to_dict()["annuli"][1]["pair"]
        [5, 8]
        """
        return _document(self)

    def to_json(self) -> str:
        """The JSON text the command line prints for this result, byte for byte.

        Written by the command line's own JSON writer from ``to_dict()``, the
        numbers in its notation (shortest digits, 1.0 for integral values),
        compact, with the line feed it ends its output with. A result held
        by another (an ``Annulus``, a ``Voronoi``, ...) gives the text of its
        member in the whole, followed by a line feed.

        Returns
        -------
        str
            One line of JSON.

        Examples
        --------
        >>> pattern = whorlan.Pattern(0.381966, 0.1, count=100)
        >>> pattern.analyze(annuli=2).to_json()[:30]
        '{"divergence":0.381966,"diverg'
        """
        return _core._json_text(_document(self))


@dataclass(frozen=True)
class Voronoi(_Document):
    """The Voronoi statistics of an annulus' points.

    ``cells`` counted, ``unbounded`` cells left out (None when there are
    none), ``mean_area`` and ``area_cv`` (coefficient of variation) of the
    counted cells, ``covering``, ``sides`` ({number of sides: cells}, int
    keys in increasing order) and ``entropy`` (bits) of the side counts.
    None where a statistic is not defined.

    Examples
    --------
    >>> pattern = whorlan.Pattern(0.381966, 0.1, count=300)
    >>> cells = pattern.analyze(annuli=1).annuli[0].voronoi
    >>> max(cells.sides, key=cells.sides.get)
    6
    """

    cells: int
    unbounded: Optional[int] = dataclasses.field(metadata=_OMITTED_WHEN_NONE)
    mean_area: Optional[float]
    area_cv: Optional[float]
    covering: Optional[float]
    sides: Dict[int, int]
    entropy: Optional[float]

    @classmethod
    def from_dict(cls, d: Dict[str, Any]) -> "Voronoi":
        """The statistics from their dict (str keys under "sides", as in JSON).

        Parameters
        ----------
        d : dict
            The "voronoi" member of a ``to_dict()``.

        Returns
        -------
        Voronoi

        Examples
        --------
        >>> whorlan.Voronoi.from_dict({"cells": 2, "mean_area": 1.0, "area_cv": 0.0, "covering": 1.0,
        ...                            "sides": {"6": 2}, "entropy": 0.0}).sides
        {6: 2}
        """
        return cls(cells=d["cells"], unbounded=d.get("unbounded"), mean_area=d["mean_area"], area_cv=d["area_cv"],
                   covering=d["covering"], sides={int(k): v for k, v in d["sides"].items()}, entropy=d["entropy"])


@dataclass(frozen=True)
class Lattice(_Document):
    """The cylinder lattice of a geometric pattern: ``rise`` per locus,
    ln(1 + ratio) / 2 pi, and ``principal_pair`` (m, n), the indices of the
    two shortest lattice vectors.

    Examples
    --------
    >>> pattern = whorlan.Pattern(0.381966, 0.3, size=(400, 400), sliders=False, graph="none")
    >>> pattern.analyze().lattice.principal_pair
    (3, 5)
    """

    rise: float
    principal_pair: Pair

    @classmethod
    def from_dict(cls, d: Dict[str, Any]) -> "Lattice":
        """The lattice from its dict.

        Parameters
        ----------
        d : dict
            The "lattice" member of an analysis' ``to_dict()``.

        Returns
        -------
        Lattice

        Examples
        --------
        >>> whorlan.Lattice.from_dict({"rise": 0.01, "principal_pair": [8, 13]})
        Lattice(rise=0.01, principal_pair=(8, 13))
        """
        return cls(rise=d["rise"], principal_pair=_pair(d["principal_pair"]))


@dataclass(frozen=True)
class Annulus(_Document):
    """One ring of a pattern's analysis, innermost first.

    ``from_distance`` and ``to_distance`` (its innermost and outermost
    locus), ``points`` in it, ``pair`` (the most frequent contact
    parastichy pair, None where there is none), ``share`` (of its points
    that have the pair), ``rise`` (its local rise per locus; None at the
    centre), ``principal_pair`` (the lattice pair of that rise) and
    ``voronoi`` (None where the cells were not measured).

    Examples
    --------
    >>> pattern = whorlan.Pattern(0.381966, 0.1, count=100)
    >>> ring = pattern.analyze(annuli=2).annuli[1]
    >>> ring.points, ring.pair
    (50, (5, 8))
    """

    from_distance: float
    to_distance: float
    points: int
    pair: Optional[Pair]
    share: float
    rise: Optional[float]
    principal_pair: Optional[Pair]
    voronoi: Optional[Voronoi] = dataclasses.field(metadata=_OMITTED_WHEN_NONE)

    @classmethod
    def from_dict(cls, d: Dict[str, Any]) -> "Annulus":
        """The ring from its dict.

        Parameters
        ----------
        d : dict
            One of the "annuli" of an analysis' ``to_dict()``.

        Returns
        -------
        Annulus

        Examples
        --------
        >>> ring = whorlan.Annulus.from_dict({"from_distance": 0.0, "to_distance": 1.0, "points": 3, "pair": None,
        ...                                   "share": 0.0, "rise": None, "principal_pair": None})
        >>> ring.pair, ring.voronoi
        (None, None)
        """
        voronoi = d.get("voronoi")
        return cls(from_distance=d["from_distance"], to_distance=d["to_distance"], points=d["points"],
                   pair=_pair(d["pair"]), share=d["share"], rise=d["rise"], principal_pair=_pair(d["principal_pair"]),
                   voronoi=None if voronoi is None else Voronoi.from_dict(voronoi))


@dataclass(frozen=True)
class Analysis(_Document):
    """What ``whorlan-cli analyze`` reads off a pattern (and ``grow`` off a grown one).

    - ``divergence``, ``divergence_degrees``: the angle step as a fraction
      of a turn in [0, 1), and in degrees;
    - ``continued_fraction``, ``convergents``: the terms (0, a1, a2, ...) of
      the divergence's exact value and the convergents (p, q) after each, up
      to the first whose q exceeds 1500; ``continued_fraction_truncated``:
      True when a term would reach 2**64, else None (the key left out);
    - ``lattice``: a ``Lattice`` for geometric patterns, else None;
    - ``annuli``: one ``Annulus`` a ring, innermost first;
    - ``transitions``: the distances at which the pair changes outwards;
    - ``stop_distance``, ``packing`` (the circles' share of the disc of that
      radius; None when it is 0) and ``overlapping_circles``.

    Examples
    --------
    >>> pattern = whorlan.Pattern(0.381966, 0.3, arithmetic=True, size=(400, 400), sliders=False, graph="none")
    >>> [ring.pair for ring in pattern.analyze(annuli=3).annuli]
    [(13, 21), (21, 34), (34, 55)]
    """

    divergence: float
    divergence_degrees: float
    continued_fraction: Tuple[int, ...]
    convergents: Tuple[Pair, ...]
    continued_fraction_truncated: Optional[bool] = dataclasses.field(metadata=_OMITTED_WHEN_NONE)
    lattice: Optional[Lattice] = dataclasses.field(metadata=_OMITTED_WHEN_NONE)
    annuli: Tuple[Annulus, ...]
    transitions: Tuple[float, ...]
    stop_distance: float
    packing: Optional[float]
    overlapping_circles: int

    @classmethod
    def from_dict(cls, d: Dict[str, Any]) -> "Analysis":
        """The analysis from the dict ``json.loads`` makes of the command line's JSON.

        Parameters
        ----------
        d : dict
            What ``to_dict()`` gives, or ``json.loads`` of ``whorlan-cli analyze``'s output.

        Returns
        -------
        Analysis

        Examples
        --------
        >>> analysis = whorlan.Pattern(0.381966, 0.1, count=100).analyze(annuli=2)
        >>> whorlan.Analysis.from_dict(analysis.to_dict()) == analysis
        True
        """
        lattice = d.get("lattice")
        return cls(divergence=d["divergence"], divergence_degrees=d["divergence_degrees"],
                   continued_fraction=tuple(d["continued_fraction"]),
                   convergents=tuple(_pair(c) for c in d["convergents"]),
                   continued_fraction_truncated=d.get("continued_fraction_truncated"),
                   lattice=None if lattice is None else Lattice.from_dict(lattice),
                   annuli=tuple(Annulus.from_dict(a) for a in d["annuli"]), transitions=tuple(d["transitions"]),
                   stop_distance=d["stop_distance"], packing=d["packing"],
                   overlapping_circles=d["overlapping_circles"])


@dataclass(frozen=True)
class Fit(_Document):
    """Where measured points' divergence was fitted: ``annulus`` (an index
    into the annuli), ``annuli`` (every ring the fit used), ``pair`` (m, n)
    and ``residual`` (turns).

    Examples
    --------
    >>> loci = whorlan.Pattern(0.381966, 0.1, count=200).loci
    >>> whorlan.analyze_points(list(zip(loci["x"], loci["y"])), annuli=2).fit.pair
    (5, 8)
    """

    annulus: int
    annuli: Tuple[int, ...]
    pair: Pair
    residual: float

    @classmethod
    def from_dict(cls, d: Dict[str, Any]) -> "Fit":
        """The fit from its dict.

        Parameters
        ----------
        d : dict
            The "fit" member of a points analysis' ``to_dict()``.

        Returns
        -------
        Fit

        Examples
        --------
        >>> whorlan.Fit.from_dict({"annulus": 1, "annuli": [1], "pair": [5, 8], "residual": 0.0}).pair
        (5, 8)
        """
        return cls(annulus=d["annulus"], annuli=tuple(d["annuli"]), pair=_pair(d["pair"]), residual=d["residual"])


@dataclass(frozen=True)
class PointsAnnulus(_Document):
    """One ring of measured points, innermost first.

    ``from_distance``, ``to_distance``, ``points``; ``pair`` (the counts of
    the two families of spirals with the shortest edges; None where no pair
    is clear, ``candidate`` then the best guess and ``reason`` why),
    ``confidence``, ``jugacy`` (points of a node), ``share`` (of its points
    whose two shortest edges of different families are one of each),
    ``third`` (the next family's count), ``handedness`` ("clockwise" or
    "counterclockwise": how the spirals of m turn outwards), ``kind``
    ("fibonacci", "lucas", "double fibonacci", "fibonacci minus one",
    "fibonacci plus one" or "other") and ``voronoi``.

    Examples
    --------
    >>> loci = whorlan.Pattern(0.381966, 0.1, count=200).loci
    >>> ring = whorlan.analyze_points(list(zip(loci["x"], loci["y"])), annuli=2).annuli[1]
    >>> ring.pair, ring.kind
    ((5, 8), 'fibonacci')
    """

    from_distance: float
    to_distance: float
    points: int
    pair: Optional[Pair]
    candidate: Optional[Pair]
    confidence: float
    reason: Optional[str]
    jugacy: Optional[int]
    share: float
    third: Optional[int]
    handedness: Optional[str]
    kind: Optional[str]
    voronoi: Voronoi

    @classmethod
    def from_dict(cls, d: Dict[str, Any]) -> "PointsAnnulus":
        """The ring from its dict.

        Parameters
        ----------
        d : dict
            One of the "annuli" of a points analysis' ``to_dict()``.

        Returns
        -------
        PointsAnnulus

        Examples
        --------
        >>> loci = whorlan.Pattern(0.381966, 0.1, count=200).loci
        >>> found = whorlan.analyze_points(list(zip(loci["x"], loci["y"])), annuli=2)
        >>> whorlan.PointsAnnulus.from_dict(found.to_dict()["annuli"][0]) == found.annuli[0]
        True
        """
        return cls(from_distance=d["from_distance"], to_distance=d["to_distance"], points=d["points"],
                   pair=_pair(d["pair"]), candidate=_pair(d["candidate"]), confidence=d["confidence"],
                   reason=d["reason"], jugacy=d["jugacy"], share=d["share"], third=d["third"],
                   handedness=d["handedness"], kind=d["kind"], voronoi=Voronoi.from_dict(d["voronoi"]))


@dataclass(frozen=True)
class PointsAnalysis(_Document):
    """What ``whorlan-cli analyze --points`` measures of a set of points.

    - ``points``: how many; ``centre``: (x, y), as given or estimated;
    - ``divergence``, ``divergence_degrees``, ``divergence_uncertainty``:
      the divergence in [0, 0.5] turns fitted to the outermost annulus with
      a clear pair, None with ``divergence_reason`` saying why when no pair
      is clear; ``continued_fraction``, ``convergents`` and
      ``continued_fraction_truncated`` of it, as in ``Analysis``;
    - ``fit``: a ``Fit``, None when nothing was fitted;
    - ``annuli``: one ``PointsAnnulus`` a ring, innermost first;
    - ``transitions``: the distances at which the pair changes outwards.

    Examples
    --------
    >>> loci = whorlan.Pattern(0.381966, 0.1, count=200).loci
    >>> found = whorlan.analyze_points(list(zip(loci["x"], loci["y"])), annuli=2)
    >>> found.points, [ring.pair for ring in found.annuli]
    (200, [(5, 8), (5, 8)])
    """

    points: int
    centre: Tuple[float, float]
    divergence: Optional[float]
    divergence_degrees: Optional[float]
    divergence_uncertainty: Optional[float]
    divergence_reason: Optional[str]
    continued_fraction: Tuple[int, ...]
    convergents: Tuple[Pair, ...]
    continued_fraction_truncated: Optional[bool] = dataclasses.field(metadata=_OMITTED_WHEN_NONE)
    fit: Optional[Fit]
    annuli: Tuple[PointsAnnulus, ...]
    transitions: Tuple[float, ...]

    @classmethod
    def from_dict(cls, d: Dict[str, Any]) -> "PointsAnalysis":
        """The analysis from the dict ``json.loads`` makes of the command line's JSON.

        Parameters
        ----------
        d : dict
            What ``to_dict()`` gives, or ``json.loads`` of ``whorlan-cli analyze --points``' output.

        Returns
        -------
        PointsAnalysis

        Examples
        --------
        >>> loci = whorlan.Pattern(0.381966, 0.1, count=200).loci
        >>> found = whorlan.analyze_points(list(zip(loci["x"], loci["y"])), annuli=2)
        >>> whorlan.PointsAnalysis.from_dict(found.to_dict()) == found
        True
        """
        fit = d["fit"]
        return cls(points=d["points"], centre=(d["centre"][0], d["centre"][1]), divergence=d["divergence"],
                   divergence_degrees=d["divergence_degrees"], divergence_uncertainty=d["divergence_uncertainty"],
                   divergence_reason=d["divergence_reason"], continued_fraction=tuple(d["continued_fraction"]),
                   convergents=tuple(_pair(c) for c in d["convergents"]),
                   continued_fraction_truncated=d.get("continued_fraction_truncated"),
                   fit=None if fit is None else Fit.from_dict(fit),
                   annuli=tuple(PointsAnnulus.from_dict(a) for a in d["annuli"]),
                   transitions=tuple(d["transitions"]))


# Users meet these as whorlan.Analysis and so on.
for _public in (Voronoi, Lattice, Annulus, Analysis, Fit, PointsAnnulus, PointsAnalysis):
    _public.__module__ = "whorlan"
