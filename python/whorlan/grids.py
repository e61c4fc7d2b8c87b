"""The grids of the sweeps, each with the axes it was computed on.

``surface`` and ``phase_map`` hand back their values with the angle and
radius axes beside them, the values ``sweep_axis`` gives for each range and
the ones the command line's surface file and phase-map CSV write in their
angle and radius columns, so that a plot needs nothing but the result.
``numpy.asarray`` of a grid is its ``values``.
"""

from dataclasses import dataclass

import numpy as np


class _Grid:
    """What both grids share: the values as the array they stand for."""

    def __array__(self, dtype=None, copy=None):
        # NumPy 2 passes copy=; the values are handed over as they are
        # unless a copy or another type is asked for.
        values = self.values
        if dtype is not None and np.dtype(dtype) != values.dtype:
            return values.astype(dtype)
        return values.copy() if copy else values


# Not compared by value: the arrays have no single truth value, and two grids
# are the same grid only when they are one object.
@dataclass(frozen=True, eq=False)
class Surface(_Grid):
    """A surface sweep (see ``surface``): ``values[i, j]`` is the
    ``quantity`` at angle separation ``angle[i]`` and radius separation
    ``radius[j]``.

    ``angle`` and ``radius`` are float64 arrays, the values of
    ``sweep_axis`` for each range (the X and Y columns of
    ``whorlan-cli surface``'s file); ``values`` is float64, or int32 for
    "sequence-interval", of shape (len(angle), len(radius)).
    ``numpy.asarray(surface)`` gives ``values``.

    Examples
    --------
    >>> grid = whorlan.surface((0.3, 0.4), (0.1, 0.2), 3, 3)
    >>> grid.angle.tolist(), grid.quantity, grid.values.shape
    ([0.3, 0.35, 0.4], 'max-density', (3, 3))
    """

    angle: np.ndarray
    radius: np.ndarray
    values: np.ndarray
    quantity: str


@dataclass(frozen=True, eq=False)
class PhaseMap(_Grid):
    """A phase map (see ``phase_map``): ``values[i, j]`` is the contact
    parastichy pair (m, n) of the outer annulus at angle separation
    ``angle[i]`` and radius separation ``radius[j]``, (0, 0) where there
    is none.

    ``angle`` and ``radius`` are float64 arrays, the values of
    ``sweep_axis`` for each range (the angle and radius columns of
    ``whorlan-cli phase-map``'s CSV); ``values`` is int32 of shape
    (len(angle), len(radius), 2). ``numpy.asarray(phase_map)`` gives
    ``values``.

    Examples
    --------
    >>> grid = whorlan.phase_map((0.37, 0.39), (0.2, 0.3), 3, 3)
    >>> grid.radius.tolist(), grid.values.shape
    ([0.2, 0.25, 0.3], (3, 3, 2))
    """

    angle: np.ndarray
    radius: np.ndarray
    values: np.ndarray


# Users meet these as whorlan.Surface and whorlan.PhaseMap.
for _public in (Surface, PhaseMap):
    _public.__module__ = "whorlan"
