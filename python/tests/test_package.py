"""The package as a whole: what it loads, what it documents."""

import os
import subprocess
import sys

import whorlan
from conftest import run_cli

# Run in a fresh interpreter: another test of this process may have rendered.
QT_CHECK = """
import whorlan
pattern = whorlan.Pattern(0.381966, 0.1)
pattern.density()
pattern.analyze()
whorlan.surface((0.3, 0.4), (0.1, 0.2), 3, 3)
whorlan.phase_map((0.3, 0.4), (0.1, 0.2), 3, 3)
def qt_loaded():
    with open("/proc/self/maps") as maps:
        return "libQt6" in maps.read()
print(qt_loaded())
pattern.render()
print(qt_loaded())
"""


def test_only_render_loads_qt():
    result = subprocess.run([sys.executable, "-c", QT_CHECK], capture_output=True, text=True, check=True)
    assert result.stdout.split() == ["False", "True"]


def test_every_public_name_is_documented():
    for name in ("Pattern", "analyze", "surface", "phase_map", "analyze_points", "Analysis", "Surface", "PhaseMap"):
        assert name in whorlan.__doc__, name
    for name in whorlan.__all__:
        assert getattr(whorlan, name).__doc__, name
    for name in ("loci", "angle_step", "radius_step", "first_radius", "centre", "stop_distance",
                 "sequence_interval", "density", "analyze", "render"):
        assert getattr(whorlan.Pattern, name).__doc__, name
    # Every parameter is explained in the text, not only named in the signature.
    documented = [
        (whorlan.surface, ["angle_range", "radius_range", "angle_increments", "radius_increments", "quantity",
                          "arithmetic", "samples", "size", "jobs"]),
        (whorlan.phase_map, ["angle_range", "radius_range", "angle_increments", "radius_increments", "arithmetic",
                            "size", "annuli", "jobs"]),
        (whorlan.Pattern.analyze, ["annuli"]),
        (whorlan.analyze_points, ["xy", "centre", "annuli"]),
        (whorlan.Pattern.render, ["path", "numbers", "connect", "bonds", "samples", "percent", "prime"]),
        (whorlan.Pattern, ["angle", "radius", "arithmetic", "size", "sliders", "graph", "fraction_panel"]),
    ]
    for call, names in documented:
        for name in names:
            assert f"\n{name}" in call.__doc__ or f", {name}" in call.__doc__, (call, name)


def test_type_stubs_cover_the_public_interface():
    import ast
    import pathlib

    stub = ast.parse((pathlib.Path(whorlan.__file__).parent / "__init__.pyi").read_text())
    top = {node.name for node in stub.body if isinstance(node, (ast.ClassDef, ast.FunctionDef))}
    # The private bases hold what the results share (to_json, __array__, ...).
    assert {name for name in top if not name.startswith("_")} == set(whorlan.__all__)
    classes = {node.name: node for node in stub.body if isinstance(node, ast.ClassDef)}

    def stub_members(node):
        own = {item.name for item in node.body if isinstance(item, ast.FunctionDef)}
        for base in node.bases:
            if isinstance(base, ast.Name) and base.id in classes:
                own |= stub_members(classes[base.id])
        return own

    for name, node in classes.items():
        if name.startswith("_"):
            continue
        members = stub_members(node) - {"__init__"}
        public = {member for member in dir(getattr(whorlan, name))
                  if not member.startswith("_") or member in ("__len__", "__array__")}
        assert members == public, name


def test_public_names_belong_to_the_package():
    for name in whorlan.__all__:
        assert getattr(whorlan, name).__module__ == "whorlan", name
    assert "whorlan.Pattern" in whorlan.Pattern.render.__doc__
    assert "_core" not in whorlan.Pattern.__init__.__doc__


def test_version_is_the_projects_and_the_command_lines():
    import ast
    import pathlib

    version = os.environ.get("WHORLAN_PROJECT_VERSION")
    assert version, "WHORLAN_PROJECT_VERSION must name the CMake project's version"
    assert isinstance(whorlan.__version__, str)
    assert whorlan.__version__ == version
    assert run_cli("--version").decode() == f"whorlan-cli {version}\n"
    stub = ast.parse((pathlib.Path(whorlan.__file__).parent / "__init__.pyi").read_text())
    declared = [ast.unparse(node.annotation) for node in stub.body
                if isinstance(node, ast.AnnAssign) and ast.unparse(node.target) == "__version__"]
    assert declared == ["str"]
