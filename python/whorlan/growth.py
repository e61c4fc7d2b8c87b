"""How patterns arise: the inhibition model and disk stacking.

The numbers are those of ``whorlan-cli grow`` and ``whorlan-cli
bifurcation`` to the bit: the engine writes the document the command line
prints as dicts and lists, the arrays and the ``Analysis`` are read from it,
and ``to_json()`` writes it again with the command line's own JSON writer.
"""

import copy
import os

import numpy as np

from . import _core
from .cluster import gather_blocks
from .results import Analysis

PRIMORDIUM_DTYPE = np.dtype([("index", "<i4"), ("angle", "<f8"), ("G", "<f8"), ("divergence", "<f8"),
                             ("energy", "<f8"), ("distance", "<f8"), ("x", "<f8"), ("y", "<f8")])
DISK_DTYPE = np.dtype([("index", "<i4"), ("x", "<f8"), ("z", "<f8"), ("radius", "<f8"), ("m", "<i4"),
                       ("n", "<i4"), ("handedness", "<U16")])

DEFAULT_STARTS = (0.5, 0.42, 0.382, 0.35, 0.3, 0.276)


def _number(value):
    return np.nan if value is None else value



def _file_system_name(path):
    """The file name as the system takes it: the bytes os.fsencode makes of a str (surrogate
    escapes back to the bytes they stand for), of bytes or of an os.PathLike."""
    try:
        name = os.fsencode(path)
    except TypeError as error:
        raise TypeError(f"path: {error}") from None
    if b"\0" in name:
        raise ValueError("path: the name has a null byte, which no file name can hold")
    return name


class _Grown:
    """What both models share: the document ``whorlan-cli grow`` prints, as dicts, and its analysis."""

    def __init__(self, document, options):
        self._document = document
        self._options = options

    def analyze(self):
        """What the analysis reads off the grown points.

        Returns
        -------
        Analysis
            What ``whorlan-cli grow`` prints under "analysis", as
            ``Pattern.analyze()`` gives it; its ``to_json()`` is the text of
            that member.

        Examples
        --------
        >>> run = whorlan.inhibition(50, 2.0)
        >>> run.analyze().annuli[-1].points
        10
        """
        return Analysis.from_dict(self._document["analysis"])

    def to_json(self):
        """The JSON text ``whorlan-cli grow`` prints for this run, byte for byte.

        Returns
        -------
        str
            One line of JSON with the line feed the command line ends it with,
            written by the command line's own JSON writer.

        Examples
        --------
        >>> whorlan.inhibition(50, 2.0).to_json()[:35]
        '{"model":"inhibition","exponent":3.'
        """
        return _core._json_text(self._document)

    def to_dict(self):
        """The whole document ``whorlan-cli grow`` prints, as ``json.loads`` makes it.

        Returns
        -------
        dict
            A copy of the document, key for key.

        Examples
        --------
        >>> whorlan.inhibition(50, 2.0).to_dict()["count"]
        50
        """
        return copy.deepcopy(self._document)

    def render(self, path=None, width=800, height=800):
        """Paints the picture ``whorlan-cli grow ... -o path`` paints: the plane pattern of
        primordia, or the unrolled cylinder with its front, with the parastichies drawn as
        ``render --parastichies`` draws them.

        Parameters
        ----------
        path : str, bytes, os.PathLike or None
            A .png, .svg or .pdf file, written whole or not at all; None for the PNG as bytes.
        width, height : int
            The picture's size in pixels, 100 to 8000 each (the command line's limits).

        Returns
        -------
        bytes or None
            The PNG file's bytes without a path, None with one.

        Raises
        ------
        ValueError
            For a side out of range or a path with a null byte.
        OSError
            When the file cannot be written.

        Examples
        --------
        >>> whorlan.inhibition(50, 2.0).render(width=100, height=100)[1:4]
        b'PNG'
        """
        least, most = _core._PICTURE_SIDES
        for name, side in (("width", width), ("height", height)):
            if not least <= int(side) <= most:
                raise ValueError(f"{name}: '{int(side)}' is out of range (accepted: {least} to {most})")
        from . import _render

        o = self._options
        target = None if path is None else _file_system_name(path)
        if o["model"] == "inhibition":
            return _render.render_inhibition(o["count"], o["G"][0], o["G"][1], o["exponent"], o["start"][0],
                                             o["start"][1], int(width), int(height), target)
        return _render.render_disks(o["count"], o["radius"][0], o["radius"][1], o["slope"], o["noise"], o["seed"],
                                    int(width), int(height), target)



class Inhibition(_Grown):
    """A run of the inhibition model (see ``inhibition``).

    ``primordia`` is a structured array with the fields index, angle (turns),
    G, divergence (turns, in (-0.5, 0.5]), energy, distance, x, y; the values
    the JSON has as null are NaN. ``divergence_degrees`` holds the mean and
    sd of |divergence| over the last tenth; ``exponent`` is the run's eta.

    Parameters
    ----------
    document : dict
        The document ``whorlan-cli grow inhibition`` prints.
    options : dict
        The settings it was grown with, for ``render``.

    Examples
    --------
    >>> run = whorlan.inhibition(50, 2.0)
    >>> len(run), run.primordia.dtype.names[:3], run.exponent
    (50, ('index', 'angle', 'G'), 3.0)
    """

    def __init__(self, document, options):
        super().__init__(document, options)
        rows = document["primordia"]
        self.primordia = np.array(
            [(p["index"], p["angle"], _number(p["G"]), _number(p["divergence"]), _number(p["energy"]),
              _number(p["distance"]), _number(p["x"]), _number(p["y"])) for p in rows], dtype=PRIMORDIUM_DTYPE)
        self.divergence_degrees = dict(document["divergence_degrees"])
        self.exponent = document["exponent"]

    def __len__(self):
        return len(self.primordia)


class DiskStack(_Grown):
    """A disk stacking (see ``stack_disks``).

    ``disks`` is a structured array with the fields index, x (turns), z,
    radius, m, n (the front pair after the disk, smaller first) and
    handedness ("counterclockwise", "clockwise", or "" for as many links
    up as down; the words of ``analyze_points``, seen from above);
    ``transitions`` lists where the front pair changes.

    Parameters
    ----------
    document : dict
        The document ``whorlan-cli grow disks`` prints.
    options : dict
        The settings it was grown with, for ``render``.

    Examples
    --------
    >>> stack = whorlan.stack_disks(100)
    >>> len(stack), stack.transitions[0]["to"]
    (100, [1, 1])
    """

    def __init__(self, document, options):
        super().__init__(document, options)
        self.disks = np.array(
            [(d["index"], d["x"], d["z"], d["radius"], d["front_pair"][0], d["front_pair"][1],
              d["handedness"] or "") for d in document["disks"]], dtype=DISK_DTYPE)
        self.transitions = [dict(t) for t in document["transitions"]]

    def __len__(self):
        return len(self.disks)


# The default of an argument that has another spelling (g/G, g_range/G_range):
# tells "not passed" from every value a caller can pass.
_UNSET = object()


def _spelled(function, lower, lower_value, upper, upper_value):
    """The one value of an argument with two spellings, and the name the
    caller wrote it under; a TypeError when both or neither are given."""
    if lower_value is not _UNSET and upper_value is not _UNSET:
        raise TypeError(f"{function}() got both {lower}= and {upper}=, two spellings of one argument: pass one")
    if upper_value is not _UNSET:
        return upper_value, upper
    if lower_value is _UNSET:
        raise TypeError(f"{function}() missing required argument: '{lower}'")
    return lower_value, lower


def _required(function, **values):
    # Arguments that follow g_range have a default only because g_range
    # needs one to be left out for G_range.
    for name, value in values.items():
        if value is _UNSET:
            raise TypeError(f"{function}() missing required argument: '{name}'")


def _named_as(name, call, *arguments):
    """Runs call(*arguments) with a refusal of the growth rate led by the
    name the caller wrote it under (the engine leads it with "g")."""
    try:
        return call(*arguments)
    except ValueError as error:
        text = str(error)
        if name != "g" and text.startswith("g: "):
            raise ValueError(f"{name}: {text[3:]}") from None
        raise


def _g_pair(g, name):
    if isinstance(g, (tuple, list)):
        if len(g) != 2:
            raise ValueError(f"{name}: expected a number or (first, last)")
        return float(g[0]), float(g[1])
    return float(g), float(g)


def inhibition(count, g=_UNSET, exponent=3, start=(1, 0.0), *, G=_UNSET):
    """Runs Douady and Couder's inhibition model, as ``whorlan-cli grow inhibition``.

    Parameters
    ----------
    count : int
        Primordia, 2 to 10000.
    g : float or (float, float)
        Growth per period G, above 0 and at most 20; or (first, last) for G
        running linearly from period 1 to period count - 1. The command
        line's ``--g``.
    exponent : float
        eta of the inhibition d^-eta, 0.5 to 12.
    start : (int, float)
        (N, D): the first N primordia at angles 0, D, 2D, ... turns.
    G : float or (float, float)
        The older spelling of ``g``, still accepted; passing both raises
        TypeError.

    Returns
    -------
    Inhibition
        The run, the same to the bit as the command line's.

    Raises
    ------
    ValueError
        For a value the command line refuses, with its message, led by the
        name the growth rate was passed under.
    TypeError
        When both ``g`` and ``G`` are given, or neither.

    Examples
    --------
    >>> run = whorlan.inhibition(50, g=2.0)
    >>> len(run)
    50
    """
    g, name = _spelled("inhibition", "g", g, "G", G)
    first, last = _g_pair(g, name)
    options = {"model": "inhibition", "count": int(count), "G": (first, last), "exponent": float(exponent),
               "start": (int(start[0]), float(start[1]))}
    document = _named_as(name, _core._inhibition, int(count), first, last, float(exponent), int(start[0]),
                         float(start[1]))
    return Inhibition(document, options)


def stack_disks(count, radius=(0.5, 0.01), slope=0.03, noise=0, seed=0):
    """Stacks disks on a cylinder of circumference 1, as ``whorlan-cli grow disks``.

    Parameters
    ----------
    count : int
        Disks, 2 to 100000.
    radius : (float, float)
        (START, END): the first disk's radius (at most 0.5) and the least
        (at least 0.001, below START).
    slope : float
        How fast the radius shrinks with height, 0 to 100.
    noise, seed : float, int
        Each radius is multiplied by a factor uniform in [1 - noise, 1 +
        noise) (noise below 0.5) from the generator seeded by ``seed``.

    Returns
    -------
    DiskStack
        The stacking, the same to the bit as the command line's.

    Raises
    ------
    ValueError
        For a value the command line refuses, with its message.

    Examples
    --------
    >>> len(whorlan.stack_disks(100))
    100
    """
    options = {"model": "disks", "count": int(count), "radius": (float(radius[0]), float(radius[1])),
               "slope": float(slope), "noise": float(noise), "seed": int(seed)}
    document = _core._disks(int(count), float(radius[0]), float(radius[1]), float(slope), float(noise), int(seed))
    return DiskStack(document, options)


class Bifurcation:
    """The table of ``whorlan-cli bifurcation``: one entry a run, G-major.

    ``G``, ``start``, ``divergence`` and ``sd`` (degrees) are float64
    arrays, ``m`` and ``n`` int32 arrays (0 where the outer annulus has no
    pair), ``settled`` a bool array: whether the run settled on its
    divergence, ``sd`` at most 10 degrees (where it did not, ``divergence``
    is no divergence of the pattern, only the mean of a run that has not
    found one).

    Parameters
    ----------
    figures : numpy.ndarray
        float64 rows (G, start, divergence, sd), one a run.
    pairs : numpy.ndarray
        int32 rows (m, n).
    settled : numpy.ndarray
        bool, one a run.

    Examples
    --------
    >>> table = whorlan.bifurcation((1, 2), 3, 30, starts=(0.4,))
    >>> len(table), table.G.tolist()
    (3, [1.0, 1.5, 2.0])
    """

    def __init__(self, figures, pairs, settled):
        self.G = figures[:, 0].copy()
        self.start = figures[:, 1].copy()
        self.divergence = figures[:, 2].copy()
        self.sd = figures[:, 3].copy()
        self.m = pairs[:, 0].copy()
        self.n = pairs[:, 1].copy()
        self.settled = settled.copy()

    def __len__(self):
        return len(self.G)


def bifurcation(g_range=_UNSET, increments=_UNSET, count=_UNSET, starts=DEFAULT_STARTS, exponent=3, jobs=None,
                client=None, *, G_range=_UNSET):
    """The inhibition model at constant G over an axis of G, from each start divergence D
    (primordia at 0 and D turns), as ``whorlan-cli bifurcation``.

    Parameters
    ----------
    g_range : (float, float)
        (low, high) of G, each above 0 and at most 20, spaced as
        ``sweep_axis`` spaces a surface's axis in ``increments`` values. The
        command line's ``--g-range``.
    increments : int
        Values of G, 3 to 1000.
    count : int
        Primordia of each run.
    starts : sequence of float
        Start divergences, turns.
    exponent : float
        eta of the inhibition d^-eta, as in ``inhibition``.
    jobs : int or None
        Threads, or None for one per processor.
    client : dask.distributed.Client or None
        The axis is cut into blocks of G that run as tasks on the cluster's
        workers, gathered in order. The result is the same as without.
    G_range : (float, float)
        The older spelling of ``g_range``, still accepted (then
        ``increments`` and ``count`` go by keyword); passing both raises
        TypeError.

    Returns
    -------
    Bifurcation
        One entry a run, G-major: every start for the first G, then the next.

    Raises
    ------
    ValueError
        For a value the command line refuses, with its message.
    TypeError
        When both ``g_range`` and ``G_range`` are given, or neither, or
        ``increments`` or ``count`` is missing.

    Examples
    --------
    >>> table = whorlan.bifurcation((1, 2), 3, 30, starts=(0.4,))
    >>> table.G.tolist()
    [1.0, 1.5, 2.0]
    """
    g_range, name = _spelled("bifurcation", "g_range", g_range, "G_range", G_range)
    _required("bifurcation", increments=increments, count=count)
    low, high = float(g_range[0]), float(g_range[1])
    axis = _core.sweep_axis(low, high, int(increments))
    starts = [float(d) for d in starts]
    count = int(count)
    exponent = float(exponent)
    if client is None:
        return Bifurcation(*_named_as(name, _core._bifurcation_points, list(axis), starts, count, exponent, jobs))
    # The arguments are checked here, so that a refusal is not a worker's.
    _named_as(name, _core._bifurcation_points, [], starts, count, exponent, jobs)
    blocks = gather_blocks(client, _bifurcation_block, list(axis), starts, count, exponent, jobs)
    return Bifurcation(*(np.concatenate([b[part] for b in blocks]) for part in range(3)))


def _bifurcation_block(gs, starts, count, exponent, jobs):
    from whorlan import _core as core

    return core._bifurcation_points(list(gs), starts, count, exponent, jobs)


# Users meet these as whorlan.Inhibition and so on.
for _public in (Inhibition, DiskStack, Bifurcation, inhibition, stack_disks, bifurcation):
    _public.__module__ = "whorlan"
