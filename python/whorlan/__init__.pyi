"""Whorlan's phyllotaxis engine for Python."""

import os
from dataclasses import dataclass
from typing import Any, Dict, List, Literal, Optional, Sequence, Tuple, Union, overload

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
# A parastichy pair (m, n), m <= n.
_Pair = Tuple[int, int]
_Handedness = Literal["clockwise", "counterclockwise"]
_Kind = Literal["fibonacci", "lucas", "double fibonacci", "fibonacci minus one", "fibonacci plus one", "other"]

# The results of the analyses: frozen dataclasses whose fields are the keys
# of the command line's JSON, in its order; None for null and for a key the
# document leaves out. to_json() is the command line's text, to_dict() what
# json.loads makes of it.
class _Document:
    def to_dict(self) -> Dict[str, Any]:
        """The result as ``json.loads`` makes it of the command line's JSON."""
    def to_json(self) -> str:
        """The JSON text the command line prints for this result, byte for byte."""

@dataclass(frozen=True)
class Voronoi(_Document):
    """The Voronoi statistics of an annulus' points; ``sides`` maps a number of sides to its cells."""

    cells: int
    unbounded: Optional[int]
    mean_area: Optional[float]
    area_cv: Optional[float]
    covering: Optional[float]
    sides: Dict[int, int]
    entropy: Optional[float]
    @classmethod
    def from_dict(cls, d: Dict[str, Any]) -> Voronoi:
        """The statistics from their dict (str keys under "sides", as in JSON)."""

@dataclass(frozen=True)
class Lattice(_Document):
    """The cylinder lattice of a geometric pattern: rise per locus and principal pair."""

    rise: float
    principal_pair: _Pair
    @classmethod
    def from_dict(cls, d: Dict[str, Any]) -> Lattice:
        """The lattice from its dict."""

@dataclass(frozen=True)
class Annulus(_Document):
    """One ring of a pattern's analysis, innermost first."""

    from_distance: float
    to_distance: float
    points: int
    pair: Optional[_Pair]
    share: float
    rise: Optional[float]
    principal_pair: Optional[_Pair]
    voronoi: Optional[Voronoi]
    @classmethod
    def from_dict(cls, d: Dict[str, Any]) -> Annulus:
        """The ring from its dict."""

@dataclass(frozen=True)
class Analysis(_Document):
    """What ``whorlan-cli analyze`` reads off a pattern (and ``grow`` off a grown one)."""

    divergence: float
    divergence_degrees: float
    continued_fraction: Tuple[int, ...]
    convergents: Tuple[_Pair, ...]
    continued_fraction_truncated: Optional[bool]
    lattice: Optional[Lattice]
    annuli: Tuple[Annulus, ...]
    transitions: Tuple[float, ...]
    stop_distance: float
    packing: Optional[float]
    overlapping_circles: int
    @classmethod
    def from_dict(cls, d: Dict[str, Any]) -> Analysis:
        """The analysis from the dict ``json.loads`` makes of the command line's JSON."""

@dataclass(frozen=True)
class Fit(_Document):
    """Where measured points' divergence was fitted."""

    annulus: int
    annuli: Tuple[int, ...]
    pair: _Pair
    residual: float
    @classmethod
    def from_dict(cls, d: Dict[str, Any]) -> Fit:
        """The fit from its dict."""

@dataclass(frozen=True)
class PointsAnnulus(_Document):
    """One ring of measured points, innermost first."""

    from_distance: float
    to_distance: float
    points: int
    pair: Optional[_Pair]
    candidate: Optional[_Pair]
    confidence: float
    reason: Optional[str]
    jugacy: Optional[int]
    share: float
    third: Optional[int]
    handedness: Optional[_Handedness]
    kind: Optional[_Kind]
    voronoi: Voronoi
    @classmethod
    def from_dict(cls, d: Dict[str, Any]) -> PointsAnnulus:
        """The ring from its dict."""

@dataclass(frozen=True)
class PointsAnalysis(_Document):
    """What ``whorlan-cli analyze --points`` measures of a set of points."""

    points: int
    centre: Tuple[float, float]
    divergence: Optional[float]
    divergence_degrees: Optional[float]
    divergence_uncertainty: Optional[float]
    divergence_reason: Optional[str]
    continued_fraction: Tuple[int, ...]
    convergents: Tuple[_Pair, ...]
    continued_fraction_truncated: Optional[bool]
    fit: Optional[Fit]
    annuli: Tuple[PointsAnnulus, ...]
    transitions: Tuple[float, ...]
    @classmethod
    def from_dict(cls, d: Dict[str, Any]) -> PointsAnalysis:
        """The analysis from the dict ``json.loads`` makes of the command line's JSON."""

# The grids of the sweeps with the axes they were computed on;
# numpy.asarray(grid) is grid.values.
class _Grid:
    def __array__(self, dtype: Optional[npt.DTypeLike] = None, copy: Optional[bool] = None) -> np.ndarray: ...

@dataclass(frozen=True, eq=False)
class Surface(_Grid):
    """A surface sweep: ``values[i, j]`` the quantity at ``angle[i]``, ``radius[j]``."""

    angle: npt.NDArray[np.float64]
    radius: npt.NDArray[np.float64]
    values: np.ndarray
    quantity: str

@dataclass(frozen=True, eq=False)
class PhaseMap(_Grid):
    """A phase map: ``values[i, j]`` the pair (m, n) at ``angle[i]``, ``radius[j]``, (0, 0) for none."""

    angle: npt.NDArray[np.float64]
    radius: npt.NDArray[np.float64]
    values: npt.NDArray[np.int32]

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
        """Deprecated: the same pair as ``size``, with a DeprecationWarning."""
    def density(self, samples: int = 200) -> Density:
        """Samples the density of space between the first and the last locus (2 to 1000 samples)."""
    def analyze(self, annuli: int = 5) -> Analysis:
        """What ``whorlan-cli analyze`` reads off the pattern (1 to 100 annuli): pairs are tuples
        (m, n), None where there is none; ``to_json()`` is the command line's text."""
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
) -> Surface: ...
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
) -> Surface: ...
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
) -> PhaseMap:
    """The contact parastichy pair of every grid point's outer annulus, as ``whorlan-cli phase-map``
    finds it: values of shape (angle_increments, radius_increments, 2), (0, 0) where there is none."""

def analyze_points(
    xy: Union[npt.ArrayLike, Sequence[Sequence[float]]],
    centre: Optional[Tuple[float, float]] = ...,
    annuli: int = 5,
    *,
    center: Optional[Tuple[float, float]] = ...,
) -> PointsAnalysis:
    """Measures points as ``whorlan-cli analyze --points`` does: xy of shape (N, 2), N >= 10, in any
    order; the centre estimated unless given (``center`` is another spelling of ``centre``; not both);
    1 to 100 annuli. Returns a PointsAnalysis, whose ``to_json()`` is the command line's
    text; raises ValueError with its messages, rows numbered from 0."""

def detect_seeds(
    image: npt.NDArray[Union[np.uint8, np.uint16]],
    spacing: Optional[float] = None,
    centre: Optional[Tuple[float, float]] = ...,
    region: Optional[Tuple[float, float, float]] = None,
    *,
    center: Optional[Tuple[float, float]] = ...,
    polarity: Literal["auto", "dark", "light"] = "auto",
    min_score: float = ...,
) -> npt.NDArray[np.void]:
    """The seed centres of a plant head in a photograph, as ``whorlan-cli detect`` finds them:
    image of shape (H, W) or (H, W, 3), uint8 or uint16, rows top-down, read as the command line
    reads a PNG of the same pixels. Returns a structured array (x, y, size, score: float64;
    inferred: bool), pixels with y up from the lower edge, the numbers of the command line's CSV
    to the bit; raises TypeError or ValueError in one line naming the argument."""

def analyze_photo(
    image: npt.NDArray[Union[np.uint8, np.uint16]],
    annuli: int = 5,
    spacing: Optional[float] = None,
    centre: Optional[Tuple[float, float]] = ...,
    region: Optional[Tuple[float, float, float]] = None,
    *,
    center: Optional[Tuple[float, float]] = ...,
    polarity: Literal["auto", "dark", "light"] = "auto",
    min_score: float = ...,
) -> PointsAnalysis:
    """``analyze_points`` of the seeds ``detect_seeds`` finds, the centre (when given) given to
    both, as ``whorlan-cli analyze --photo`` analyses them."""

_Start = Tuple[int, float]

class Inhibition:
    """A run of the inhibition model: ``primordia`` (index, angle, G, divergence, energy,
    distance, x, y) and ``divergence_degrees`` {"mean", "sd"}."""

    primordia: npt.NDArray[np.void]
    divergence_degrees: Dict[str, float]
    exponent: float
    # Made by inhibition(); the document and options are the engine's.
    def __init__(self, document: Dict[str, Any], options: Dict[str, Any]) -> None: ...
    def analyze(self) -> Analysis: ...
    def to_json(self) -> str: ...
    def to_dict(self) -> Dict[str, Any]: ...
    def render(self, path: Optional[_Path] = None, width: int = 800, height: int = 800) -> Optional[bytes]: ...
    def __len__(self) -> int: ...

class DiskStack:
    """A disk stacking: ``disks`` (index, x, z, radius, m, n, handedness) and ``transitions``."""

    disks: npt.NDArray[np.void]
    transitions: List[Dict[str, Any]]
    # Made by stack_disks().
    def __init__(self, document: Dict[str, Any], options: Dict[str, Any]) -> None: ...
    def analyze(self) -> Analysis: ...
    def to_json(self) -> str: ...
    def to_dict(self) -> Dict[str, Any]: ...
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

# g is the documented name (the command line's --g); G is its older
# spelling, by keyword, not both.
@overload
def inhibition(
    count: int, g: Union[float, Tuple[float, float]], exponent: float = 3, start: _Start = (1, 0.0)
) -> Inhibition:
    """Douady and Couder's inhibition model, as ``whorlan-cli grow inhibition``."""
@overload
def inhibition(
    count: int, *, G: Union[float, Tuple[float, float]], exponent: float = 3, start: _Start = (1, 0.0)
) -> Inhibition: ...
def stack_disks(
    count: int, radius: Tuple[float, float] = (0.5, 0.01), slope: float = 0.03, noise: float = 0, seed: int = 0
) -> DiskStack:
    """Disk stacking on a cylinder of circumference 1, as ``whorlan-cli grow disks``."""

# g_range is the documented name (the command line's --g-range); G_range is
# its older spelling, by keyword with increments and count, not both.
@overload
def bifurcation(
    g_range: Tuple[float, float],
    increments: int,
    count: int,
    starts: Tuple[float, ...] = (0.5, 0.42, 0.382, 0.35, 0.3, 0.276),
    exponent: float = 3,
    jobs: Optional[int] = None,
    client: Optional[object] = None,
) -> Bifurcation:
    """The inhibition model's divergence over an axis of G, as ``whorlan-cli bifurcation``."""
@overload
def bifurcation(
    *,
    G_range: Tuple[float, float],
    increments: int,
    count: int,
    starts: Tuple[float, ...] = (0.5, 0.42, 0.382, 0.35, 0.3, 0.276),
    exponent: float = 3,
    jobs: Optional[int] = None,
    client: Optional[object] = None,
) -> Bifurcation: ...

__all__ = [
    "Analysis",
    "Annulus",
    "Bifurcation",
    "Density",
    "DiskStack",
    "Fit",
    "Inhibition",
    "Lattice",
    "Pattern",
    "PhaseMap",
    "PointsAnalysis",
    "PointsAnnulus",
    "Surface",
    "Voronoi",
    "analyze_photo",
    "analyze_points",
    "bifurcation",
    "detect_seeds",
    "inhibition",
    "phase_map",
    "stack_disks",
    "surface",
    "sweep_axis",
]
