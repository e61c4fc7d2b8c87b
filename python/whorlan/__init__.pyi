"""Whorlan's phyllotaxis engine for Python."""

import os
from typing import Any, Dict, List, Literal, Optional, Sequence, Tuple, TypedDict, Union, overload

from typing_extensions import NotRequired

import numpy as np
import numpy.typing as npt

# The project's version, as whorlan-cli --version prints it.
__version__: str

# The compiled engine. Its own names are private: growth.py and cluster.py,
# which type checkers read as source, call it, and they need only know that
# it is there.
_core: Any

_Graph = Literal["density", "radius", "none"]
_Quantity = Literal["max-density", "max-density-radius", "sequence-interval"]
_Path = Union[str, bytes, os.PathLike[str], os.PathLike[bytes]]
# A parastichy pair [m, n], m <= n.
_Pair = List[int]
_Lattice = TypedDict("_Lattice", {"rise": float, "principal_pair": _Pair})
# The Voronoi statistics of an annulus' counted cells ("sides": {"6": 650, ...}).
_Voronoi = TypedDict(
    "_Voronoi",
    {
        "cells": int,
        "unbounded": NotRequired[int],
        "mean_area": Optional[float],
        "area_cv": Optional[float],
        "covering": Optional[float],
        "sides": Dict[str, int],
        "entropy": Optional[float],
    },
)
_Annulus = TypedDict(
    "_Annulus",
    {
        "from_distance": float,
        "to_distance": float,
        "points": int,
        "pair": Optional[_Pair],
        "share": float,
        "rise": Optional[float],
        "principal_pair": Optional[_Pair],
        "voronoi": _Voronoi,
    },
)
# What json.loads makes of `whorlan-cli analyze`'s output.
_Analysis = TypedDict(
    "_Analysis",
    {
        "divergence": float,
        "divergence_degrees": float,
        "continued_fraction": List[int],
        "convergents": List[_Pair],
        "continued_fraction_truncated": NotRequired[bool],
        "lattice": NotRequired[_Lattice],
        "annuli": List[_Annulus],
        "transitions": List[float],
        "stop_distance": Union[int, float],
        "packing": Optional[float],
        "overlapping_circles": int,
    },
)

_Handedness = Literal["clockwise", "counterclockwise"]
_Kind = Literal["fibonacci", "lucas", "double fibonacci", "fibonacci minus one", "fibonacci plus one", "other"]
_PointsAnnulus = TypedDict(
    "_PointsAnnulus",
    {
        "from_distance": float,
        "to_distance": float,
        "points": int,
        "pair": Optional[_Pair],
        "candidate": Optional[_Pair],
        "confidence": float,
        "reason": Optional[str],
        "jugacy": Optional[int],
        "share": float,
        "third": Optional[int],
        "handedness": Optional[_Handedness],
        "kind": Optional[_Kind],
        "voronoi": _Voronoi,
    },
)
_Fit = TypedDict("_Fit", {"annulus": int, "annuli": List[int], "pair": _Pair, "residual": float})
# What json.loads makes of `whorlan-cli analyze --points`'s output.
_PointsAnalysis = TypedDict(
    "_PointsAnalysis",
    {
        "points": int,
        "centre": List[float],
        "divergence": Optional[float],
        "divergence_degrees": Optional[float],
        "divergence_uncertainty": Optional[float],
        "divergence_reason": Optional[str],
        "continued_fraction": List[int],
        "convergents": List[_Pair],
        "continued_fraction_truncated": NotRequired[bool],
        "fit": Optional[_Fit],
        "annuli": List[_PointsAnnulus],
        "transitions": List[float],
    },
)

class Density:
    """The density of space of one pattern, as ``whorlan-cli density`` reports it."""

    @property
    def count(self) -> int:
        """Number of samples."""
    @property
    def max_density(self) -> float:
        """Largest density met; 0.0 when no sample exceeded 0."""
    @property
    def max_density_radius(self) -> Optional[float]:
        """Sampling radius at which the largest density was first met; None when no sample exceeded 0."""
    @property
    def radius(self) -> npt.NDArray[np.float64]:
        """Sampling radii in pixels (read-only, ``count`` values)."""
    @property
    def density(self) -> npt.NDArray[np.float64]:
        """Share of each sampling circle's circumference inside locus circles (read-only)."""

class Pattern:
    """One phyllotaxis pattern, computed exactly as ``whorlan-cli loci`` computes it.

    ``angle`` is a fraction of a full circle; ``radius`` is pixels with
    ``arithmetic=True``, otherwise a growth ratio. ``size`` is the view's
    client size (each side 1 to 100000); ``sliders``, ``graph`` and
    ``fraction_panel`` are the display switches that take room from the
    pattern area. ``count`` (1 to 1500 loci) or ``extent`` (the stop
    distance) asks instead for a pattern in model units, about the origin
    with y up, as ``whorlan-cli loci --count``/``--extent``. Raises
    ValueError with the command line's message for a value it refuses.
    """

    def __init__(
        self,
        angle: float,
        radius: float,
        arithmetic: bool = False,
        size: Tuple[int, int] = (627, 479),
        sliders: bool = True,
        graph: _Graph = "density",
        fraction_panel: bool = False,
        *,
        count: Optional[int] = None,
        extent: Optional[float] = None,
    ) -> None: ...
    @property
    def angle(self) -> float:
        """The angle separation asked for, a fraction of a full circle."""
    @property
    def radius(self) -> float:
        """The radius separation asked for."""
    @property
    def arithmetic(self) -> bool: ...
    @property
    def size(self) -> Optional[Tuple[int, int]]: ...
    @property
    def count(self) -> Optional[int]: ...
    @property
    def extent(self) -> Optional[float]: ...
    @property
    def sliders(self) -> bool: ...
    @property
    def graph(self) -> str: ...
    @property
    def fraction_panel(self) -> bool: ...
    @property
    def loci(self) -> np.ndarray:
        """Read-only structured array: angle, distance, radius (float64),
        constrained_by (int32, -1 for the first locus), x, y (float64)."""
    @property
    def angle_step(self) -> float:
        """Angle separation in force, radians."""
    @property
    def radius_step(self) -> float:
        """Radius separation in force, after clamping."""
    @property
    def first_radius(self) -> float:
        """Distance of the first locus from the centre."""
    @property
    def centre(self) -> Tuple[float, float]:
        """Centre of the pattern in view pixels, (x, y)."""
    @property
    def stop_distance(self) -> Union[int, float]:
        """Distance in pixels beyond which no locus is placed (a float in model units)."""
    @property
    def sequence_interval(self) -> int:
        """Places in the sequence between the middle locus and the locus that limits its circle."""
    @property
    def client(self) -> Optional[Tuple[int, int]]:
        """The view's client size as laid out; None in model units."""
    def density(self, samples: int = 200) -> Density:
        """Samples the density of space between the first and the last locus (2 to 1000 samples)."""
    def analyze(self, annuli: int = 5) -> _Analysis:
        """What ``whorlan-cli analyze`` reads off the pattern (1 to 100 annuli), as the dict
        ``json.loads`` makes of its output: pairs are lists [m, n], None where there is none."""
    @overload
    def render(
        self,
        path: None = None,
        *,
        numbers: bool = False,
        connect: Optional[int] = None,
        bonds: bool = True,
        samples: int = 200,
        percent: int = 100,
        prime: bool = False,
    ) -> bytes: ...
    @overload
    def render(
        self,
        path: _Path,
        *,
        numbers: bool = False,
        connect: Optional[int] = None,
        bonds: bool = True,
        samples: int = 200,
        percent: int = 100,
        prime: bool = False,
    ) -> None: ...
    def __len__(self) -> int: ...

@overload
def surface(
    angle_range: Tuple[float, float],
    radius_range: Tuple[float, float],
    angle_increments: int,
    radius_increments: int,
    quantity: Literal["max-density", "max-density-radius"] = "max-density",
    arithmetic: bool = False,
    samples: int = 200,
    size: Tuple[int, int] = (627, 479),
    jobs: Optional[int] = None,
    client: Optional[object] = None,
) -> npt.NDArray[np.float64]: ...
@overload
def surface(
    angle_range: Tuple[float, float],
    radius_range: Tuple[float, float],
    angle_increments: int,
    radius_increments: int,
    quantity: Literal["sequence-interval"],
    arithmetic: bool = False,
    samples: int = 200,
    size: Tuple[int, int] = (627, 479),
    jobs: Optional[int] = None,
    client: Optional[object] = None,
) -> npt.NDArray[np.int32]: ...
def sweep_axis(low: float, high: float, increments: int) -> npt.NDArray[np.float64]:
    """The values one axis of a surface sweep visits (3 to 1000 of them)."""
def phase_map(
    angle_range: Tuple[float, float],
    radius_range: Tuple[float, float],
    angle_increments: int,
    radius_increments: int,
    arithmetic: bool = False,
    size: Tuple[int, int] = (627, 479),
    annuli: int = 5,
    jobs: Optional[int] = None,
    client: Optional[object] = None,
) -> npt.NDArray[np.int32]:
    """The contact parastichy pair of every grid point's outer annulus, as ``whorlan-cli phase-map``
    finds it: shape (angle_increments, radius_increments, 2), (0, 0) where there is none."""

def analyze_points(
    xy: Union[npt.ArrayLike, Sequence[Sequence[float]]],
    centre: Optional[Tuple[float, float]] = ...,
    annuli: int = 5,
    *,
    center: Optional[Tuple[float, float]] = ...,
) -> _PointsAnalysis:
    """Measures points as ``whorlan-cli analyze --points`` does: xy of shape (N, 2), N >= 10, in any
    order; the centre estimated unless given (``center`` is another spelling of ``centre``; not both);
    1 to 100 annuli. Returns the dict ``json.loads`` makes
    of its output; raises ValueError with its messages, rows numbered from 0."""

_Start = Tuple[int, float]

class Inhibition:
    """A run of the inhibition model: ``primordia`` (index, angle, G, divergence, energy,
    distance, x, y) and ``divergence_degrees`` {"mean", "sd"}."""

    primordia: npt.NDArray[np.void]
    divergence_degrees: Dict[str, float]
    exponent: float
    # Made by inhibition(); the document and options are the engine's.
    def __init__(self, document: Dict[str, Any], options: Dict[str, Any]) -> None: ...
    def analyze(self) -> _Analysis: ...
    def to_json(self) -> Dict[str, Any]: ...
    def render(self, path: Optional[_Path] = None, width: int = 800, height: int = 800) -> Optional[bytes]: ...
    def __len__(self) -> int: ...

class DiskStack:
    """A disk stacking: ``disks`` (index, x, z, radius, m, n, handedness) and ``transitions``."""

    disks: npt.NDArray[np.void]
    transitions: List[Dict[str, Any]]
    # Made by stack_disks().
    def __init__(self, document: Dict[str, Any], options: Dict[str, Any]) -> None: ...
    def analyze(self) -> _Analysis: ...
    def to_json(self) -> Dict[str, Any]: ...
    def render(self, path: Optional[_Path] = None, width: int = 800, height: int = 800) -> Optional[bytes]: ...
    def __len__(self) -> int: ...

class Bifurcation:
    """The bifurcation table: G, start, divergence, sd (float64), m, n (int32) and settled (bool), G-major."""

    G: npt.NDArray[np.float64]
    start: npt.NDArray[np.float64]
    divergence: npt.NDArray[np.float64]
    sd: npt.NDArray[np.float64]
    m: npt.NDArray[np.int32]
    n: npt.NDArray[np.int32]
    settled: npt.NDArray[np.bool_]
    # Made by bifurcation() from the sweep's (G, start, divergence, sd) figures, (m, n) pairs and settled flags.
    def __init__(
        self, figures: npt.NDArray[np.float64], pairs: npt.NDArray[np.int32], settled: npt.NDArray[np.bool_]
    ) -> None: ...
    def __len__(self) -> int: ...

def inhibition(
    count: int, G: Union[float, Tuple[float, float]], exponent: float = 3, start: _Start = (1, 0.0)
) -> Inhibition:
    """Douady and Couder's inhibition model, as ``whorlan-cli grow inhibition``."""

def stack_disks(
    count: int, radius: Tuple[float, float] = (0.5, 0.01), slope: float = 0.03, noise: float = 0, seed: int = 0
) -> DiskStack:
    """Disk stacking on a cylinder of circumference 1, as ``whorlan-cli grow disks``."""

def bifurcation(
    G_range: Tuple[float, float],
    increments: int,
    count: int,
    starts: Tuple[float, ...] = (0.5, 0.42, 0.382, 0.35, 0.3, 0.276),
    exponent: float = 3,
    jobs: Optional[int] = None,
    client: Optional[object] = None,
) -> Bifurcation:
    """The inhibition model's divergence over an axis of G, as ``whorlan-cli bifurcation``."""

__all__ = [
    "Bifurcation",
    "Density",
    "DiskStack",
    "Inhibition",
    "Pattern",
    "analyze_points",
    "bifurcation",
    "inhibition",
    "phase_map",
    "stack_disks",
    "surface",
    "sweep_axis",
]
