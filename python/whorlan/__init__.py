"""Whorlan's phyllotaxis engine for Python.

Loci are set one after another about a centre, each turned from the one
before by a fixed fraction of a full circle and set a little farther out;
every locus is drawn as a circle grown as large as the earlier circles allow.
This package computes those patterns with the same library code as
``whorlan-cli``, so every number is the same to the bit, and hands them over
as NumPy arrays and small frozen dataclasses:

- ``Pattern(angle, radius, ...)``: one pattern, with its loci, derived
  values, ``density()``, ``analyze()`` (parastichy pairs by annulus,
  continued fraction, lattice, packing) and ``render()``;
- ``surface(angle_range, radius_range, angle_increments, radius_increments,
  ...)``: a grid sweep of both separations, on all cores, as a ``Surface``
  with its ``angle`` and ``radius`` axes;
- ``phase_map(angle_range, radius_range, angle_increments,
  radius_increments, ...)``: the contact parastichy pair of every grid
  point's outer annulus, on all cores, as a ``PhaseMap``;
- ``sweep_axis(low, high, increments)``: the values one axis of a sweep
  visits;
- ``analyze_points(xy, centre=None, annuli=5)``: measured points, such as
  seed centres clicked on a photograph, in the terms of ``analyze()``: the
  counted contact parastichies, the fitted divergence, the kinds of pair
  and the Voronoi statistics.
- ``detect_seeds(image, ...)``: the seed centres of a plant head in a
  photograph given as a NumPy array of its pixels, as ``whorlan-cli
  detect`` finds them; ``analyze_photo(image, annuli=5, ...)``: their
  analysis, as ``analyze_points`` gives it.
- ``inhibition(count, g, ...)`` and ``stack_disks(count, ...)``: patterns
  grown by the inhibition model and by disk stacking, measured like every
  pattern; ``bifurcation(g_range, increments, count, ...)``: the inhibition
  model's divergence over a range of G.

The analyses are frozen dataclasses: ``Analysis`` (of a pattern, its rings
``Annulus``, its ``Lattice``, their ``Voronoi`` statistics) and
``PointsAnalysis`` (its rings ``PointsAnnulus``, its ``Fit``). Their fields
are the keys of the command line's JSON, pairs tuples ``(m, n)``;
``to_json()`` is the text the command line prints, byte for byte, and
``to_dict()`` what ``json.loads`` makes of it.

``__version__`` is the version of the build, as ``whorlan-cli --version``
prints it.

``surface``, ``phase_map`` and ``bifurcation`` also run on a Dask cluster:
pass ``client=`` a ``dask.distributed.Client``.

Only ``Pattern.render`` needs Qt, and it loads it on first use.
"""

import numpy as _np

from . import _core
from ._core import Density, Pattern, __version__, sweep_axis
from .cluster import gather_blocks as _gather_blocks
from .grids import PhaseMap, Surface
from .growth import Bifurcation, DiskStack, Inhibition, bifurcation, inhibition, stack_disks
from .results import Analysis, Annulus, Fit, Lattice, PointsAnalysis, PointsAnnulus, Voronoi

__all__ = ["Analysis", "Annulus", "Bifurcation", "Density", "DiskStack", "Fit", "Inhibition", "Lattice", "Pattern",
           "PhaseMap", "PointsAnalysis", "PointsAnnulus", "Surface", "Voronoi", "analyze_photo", "analyze_points",
           "bifurcation", "detect_seeds", "inhibition", "phase_map", "stack_disks", "surface", "sweep_axis"]


def _axes(angle_range, radius_range, angle_increments, radius_increments):
    """The axes a sweep visited, as the engine steps them; called once the
    sweep has accepted its ranges."""
    return (sweep_axis(float(angle_range[0]), float(angle_range[1]), int(angle_increments)),
            sweep_axis(float(radius_range[0]), float(radius_range[1]), int(radius_increments)))


def surface(angle_range, radius_range, angle_increments, radius_increments, quantity="max-density",
            arithmetic=False, samples=200, size=(627, 479), jobs=None, client=None):
    if client is None:
        values = _core.surface(angle_range, radius_range, angle_increments, radius_increments, quantity, arithmetic,
                               samples, size, jobs)
    else:
        arguments = (tuple(angle_range), tuple(radius_range), int(angle_increments), int(radius_increments),
                     quantity, bool(arithmetic), int(samples), tuple(size))
        # Checked here, so that a refusal is the caller's and not a worker's.
        _core._surface_rows(*arguments, jobs, 0, 0)
        rows = list(range(int(angle_increments)))
        blocks = _gather_blocks(client, _surface_block, rows, arguments, jobs)
        raw = [_np.concatenate([b[k] for b in blocks]) for k in range(4)]
        values = _core._surface_assemble(*arguments, *raw)
    angle, radius = _axes(angle_range, radius_range, angle_increments, radius_increments)
    return Surface(angle=angle, radius=radius, values=values, quantity=quantity)


# Tells "not passed" from an explicit None, so that centre=None beside
# center=(x, y) is still both spellings at once.
_UNSET = object()


def analyze_points(xy, centre=_UNSET, annuli=5, *, center=_UNSET):
    if centre is not _UNSET and center is not _UNSET:
        raise TypeError("analyze_points() got both centre= and center=, two spellings of one argument: pass one")
    chosen = center if centre is _UNSET else centre
    return _core.analyze_points(xy, None if chosen is _UNSET else chosen, annuli)


def _one_centre(name, centre, center):
    if centre is not _UNSET and center is not _UNSET:
        raise TypeError(f"{name}() got both centre= and center=, two spellings of one argument: pass one")
    chosen = center if centre is _UNSET else centre
    return None if chosen is _UNSET else chosen


def detect_seeds(image, spacing=None, centre=_UNSET, region=None, *, center=_UNSET, polarity="auto",
                 min_score=_core._DEFAULT_MIN_SCORE):
    return _core.detect_seeds(image, spacing, _one_centre("detect_seeds", centre, center), region, polarity,
                              min_score)


def analyze_photo(image, annuli=5, spacing=None, centre=_UNSET, region=None, *, center=_UNSET, polarity="auto",
                  min_score=_core._DEFAULT_MIN_SCORE):
    return _core.analyze_photo(image, annuli, spacing, _one_centre("analyze_photo", centre, center), region,
                               polarity, min_score)


def _surface_block(rows, arguments, jobs):
    from whorlan import _core as core

    return core._surface_rows(*arguments, jobs, rows[0], rows[-1] + 1)


def phase_map(angle_range, radius_range, angle_increments, radius_increments, arithmetic=False, size=(627, 479),
              annuli=5, jobs=None, client=None):
    if client is None:
        values = _core.phase_map(angle_range, radius_range, angle_increments, radius_increments, arithmetic, size,
                                 annuli, jobs)
    else:
        arguments = (tuple(angle_range), tuple(radius_range), int(angle_increments), int(radius_increments),
                     bool(arithmetic), tuple(size), int(annuli))
        _core._phase_map_rows(*arguments, jobs, 0, 0)
        rows = list(range(int(angle_increments)))
        values = _np.concatenate(_gather_blocks(client, _phase_map_block, rows, arguments, jobs))
    angle, radius = _axes(angle_range, radius_range, angle_increments, radius_increments)
    return PhaseMap(angle=angle, radius=radius, values=values)


def _phase_map_block(rows, arguments, jobs):
    from whorlan import _core as core

    return core._phase_map_rows(*arguments, jobs, rows[0], rows[-1] + 1)


_CLIENT_DOC = """client : dask.distributed.Client or None
    The grid is cut into blocks of rows (angles) that run as tasks on the
    cluster's workers, each with ``jobs`` threads, and the result is
    gathered in order. It is identical to the result without a client.
"""


def _with_client(doc):
    # The engine's text ends its parameters where its results begin; the
    # cluster's parameter belongs with them.
    head, returns, tail = doc.partition("\nReturns\n-------\n")
    return head.rstrip("\n") + "\n" + _CLIENT_DOC + "\n" + returns.lstrip("\n") + tail


_CENTER_DOC = """center : (float, float) or None
    Another spelling of ``centre``, for those who write it so; passing both
    raises TypeError.
"""
analyze_points.__doc__ = _core.analyze_points.__doc__.replace("\nReturns\n-------\n",
                                                              "\n" + _CENTER_DOC + "\nReturns\n-------\n", 1)
detect_seeds.__doc__ = _core.detect_seeds.__doc__.replace("\nReturns\n-------\n",
                                                          "\n" + _CENTER_DOC + "\nReturns\n-------\n", 1)
analyze_photo.__doc__ = _core.analyze_photo.__doc__.replace("\nReturns\n-------\n",
                                                            "\n" + _CENTER_DOC + "\nReturns\n-------\n", 1)
surface.__doc__ = _with_client(_core.surface.__doc__)
phase_map.__doc__ = _with_client(_core.phase_map.__doc__)
