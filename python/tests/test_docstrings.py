"""Every public callable explains itself in numpydoc sections, and the
examples it shows give what it says they give."""

import doctest
import inspect

import numpy as np
import pytest

import whorlan

CALLABLES = [
    ("Pattern", whorlan.Pattern),
    ("Pattern.density", whorlan.Pattern.density),
    ("Pattern.analyze", whorlan.Pattern.analyze),
    ("Pattern.render", whorlan.Pattern.render),
    ("Density", whorlan.Density),
    ("surface", whorlan.surface),
    ("phase_map", whorlan.phase_map),
    ("sweep_axis", whorlan.sweep_axis),
    ("analyze_points", whorlan.analyze_points),
    ("detect_seeds", whorlan.detect_seeds),
    ("analyze_photo", whorlan.analyze_photo),
    ("inhibition", whorlan.inhibition),
    ("stack_disks", whorlan.stack_disks),
    ("bifurcation", whorlan.bifurcation),
    ("Inhibition", whorlan.Inhibition),
    ("Inhibition.analyze", whorlan.Inhibition.analyze),
    ("Inhibition.to_json", whorlan.Inhibition.to_json),
    ("Inhibition.render", whorlan.Inhibition.render),
    ("DiskStack", whorlan.DiskStack),
    ("Bifurcation", whorlan.Bifurcation),
    ("Inhibition.to_dict", whorlan.Inhibition.to_dict),
    ("DiskStack.to_json", whorlan.DiskStack.to_json),
    ("Surface", whorlan.Surface),
    ("PhaseMap", whorlan.PhaseMap),
] + [(f"{result.__name__}{member}", eval(f"result{member}", {"result": result}))
     for result in (whorlan.Analysis, whorlan.Annulus, whorlan.Lattice, whorlan.Voronoi, whorlan.PointsAnalysis,
                    whorlan.PointsAnnulus, whorlan.Fit)
     for member in ("", ".from_dict", ".to_json", ".to_dict")]

# What each result's methods owe, whatever the result.
RESULT_SECTIONS = {
    "": ["Examples"],
    "from_dict": ["Parameters", "Returns", "Examples"],
    "to_json": ["Returns", "Examples"],
    "to_dict": ["Returns", "Examples"],
}

# The sections each kind of callable owes its reader. A class's constructor
# parameters are in its own text; Density and the grown results are made by
# the package, not by the caller, so they name what they hold instead.
SECTIONS = {
    "Pattern": ["Parameters", "Raises", "Examples"],
    "Density": ["Examples"],
    "Inhibition": ["Parameters", "Examples"],
    "DiskStack": ["Parameters", "Examples"],
    "Bifurcation": ["Parameters", "Examples"],
    "Inhibition.analyze": ["Returns", "Examples"],
    "Inhibition.to_json": ["Returns", "Examples"],
    "Inhibition.to_dict": ["Returns", "Examples"],
    "DiskStack.to_json": ["Returns", "Examples"],
    "Surface": ["Examples"],
    "PhaseMap": ["Examples"],
}
CALL_SECTIONS = ["Parameters", "Returns", "Raises", "Examples"]


def test_every_public_name_is_in_the_table():
    listed = {name.split(".")[0] for name, _ in CALLABLES}
    assert listed == set(whorlan.__all__)


@pytest.mark.parametrize("name, call", CALLABLES, ids=[name for name, _ in CALLABLES])
def test_numpydoc_sections(name, call):
    doc = inspect.cleandoc(call.__doc__)
    head, _, member = name.partition(".")
    expected = SECTIONS.get(name) or (RESULT_SECTIONS[member] if hasattr(getattr(whorlan, head), "from_dict")
                                      else CALL_SECTIONS)
    for section in expected:
        assert f"\n{section}\n{'-' * len(section)}\n" in doc, (name, section)


@pytest.mark.parametrize("name, call", CALLABLES, ids=[name for name, _ in CALLABLES])
def test_examples_run_as_shown(name, call):
    # The compiled calls have no module source to find, so each docstring is
    # parsed as it stands; the examples assume `import whorlan` has been done.
    parser = doctest.DocTestParser()
    test = parser.get_doctest(inspect.cleandoc(call.__doc__), {"whorlan": whorlan, "np": np}, name, None, 0)
    assert test.examples, f"{name} shows no example"
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    failures = []
    runner.run(test, out=failures.append)
    assert runner.summarize(verbose=False).failed == 0, "".join(failures)
