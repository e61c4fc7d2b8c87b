"""Run by the virtual environment's interpreter after pip installed whorlan
into it: the package must be the installed one, carry the project's version
and a RECORD that matches its files, and give whorlan-cli's numbers and
pictures to the bit.

Usage: check_installed.py WHORLAN_CLI PROJECT_VERSION WORK_DIR
"""

import base64
import hashlib
import importlib.metadata
import json
import pathlib
import subprocess
import sys
import sysconfig

import numpy as np
import whorlan
import whorlan._core
import whorlan._render

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"

# Keyword arguments of whorlan.Pattern and the same pattern's options of
# whorlan-cli.
CASES = [
    (dict(angle=0.381966, radius=0.1, size=(200, 150)),
     ["--angle", "0.381966", "--radius", "0.1", "--size", "200x150", "--graph", "density"]),
    (dict(angle=0.25, radius=6, arithmetic=True, sliders=False, graph="none", size=(150, 150)),
     ["--angle", "0.25", "--radius", "6", "--arithmetic", "--no-sliders", "--graph", "none", "--size", "150x150"]),
]
FLOAT_FIELDS = ["angle", "distance", "radius", "x", "y"]


def cli(*args):
    result = subprocess.run([CLI, *map(str, args)], capture_output=True)
    assert result.returncode == 0, result.stderr.decode()
    return result.stdout


def check_location():
    assert sys.prefix != sys.base_prefix, "not run by the virtual environment's interpreter"
    package = pathlib.Path(sysconfig.get_paths()["platlib"]).resolve() / "whorlan"
    for module in (whorlan, whorlan._core, whorlan._render):
        path = pathlib.Path(module.__file__).resolve()
        assert path.parent == package, f"{module.__name__} was loaded from {path}, not from {package}"
    for name in ("__init__.pyi", "py.typed"):
        assert (package / name).is_file(), f"{name} is not installed"
    # Left by pip_install.py in the build folder of the tree pip built from.
    assert not (package / "stray.py").exists(), "a file of the build folder in the source tree was installed"


def check_record():
    distribution = importlib.metadata.distribution("whorlan")
    assert distribution.version == VERSION, distribution.version
    listed = {str(entry) for entry in distribution.files}
    package = pathlib.Path(whorlan.__file__).parent
    for path in package.iterdir():
        if path.is_file():
            assert f"whorlan/{path.name}" in listed, f"{path.name} is not in RECORD"
    for entry in distribution.files:
        if entry.hash is None:
            continue
        data = entry.locate().read_bytes()
        digest = base64.urlsafe_b64encode(hashlib.new(entry.hash.mode, data).digest()).rstrip(b"=").decode()
        assert digest == entry.hash.value, f"RECORD's hash of {entry} is not the file's"
        assert entry.size == len(data), f"RECORD's size of {entry} is not the file's"


def check_loci():
    for keywords, options in CASES:
        rows = json.loads(cli("loci", *options))["loci"]
        loci = whorlan.Pattern(**keywords).loci
        assert len(loci) == len(rows) > 10, (keywords, len(loci), len(rows))
        for field in FLOAT_FIELDS:
            expected = np.array([row[field] for row in rows], dtype=np.float64)
            # Bit for bit, the sign of zero included.
            assert np.ascontiguousarray(loci[field]).tobytes() == expected.tobytes(), (keywords, field)
        expected = [-1 if row["constrained_by"] is None else row["constrained_by"] for row in rows]
        assert loci["constrained_by"].tolist() == expected, keywords


def check_render(work):
    keywords, options = CASES[0]
    expected = work / "cli.png"
    cli("render", *options, "-o", expected)
    actual = work / "module.png"
    whorlan.Pattern(**keywords).render(str(actual))
    data = actual.read_bytes()
    assert data.startswith(PNG_SIGNATURE)
    assert data == expected.read_bytes(), "the installed module paints another picture than whorlan-cli"


CLI, VERSION, WORK = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])

check_location()
assert whorlan.__version__ == VERSION, f"__version__ is {whorlan.__version__!r}, the project's {VERSION!r}"
check_record()
check_loci()
check_render(WORK)
print("whorlan", VERSION, "installed by pip into", sys.prefix, "gives whorlan-cli's loci and picture")
