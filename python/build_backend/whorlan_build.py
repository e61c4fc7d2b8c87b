"""The PEP 517 build backend behind `pip install .`: CMake builds the package.

Debian 12 has no CMake build backend for Python (no scikit-build-core, no
scikit-build), and setuptools would need the `wheel` package, which a
venv made by Debian's python3-venv does not have, and writes its `build/`
into the source tree, where ./dev keeps its own build. This backend needs
only the standard library and the CMake that builds everything else: it
configures the whole project, as ./dev does, for the interpreter that runs
pip, builds the two extension targets, installs the install component
"python" (the one python3-whorlan.deb is made from) into a staging folder
and zips its `whorlan/` into a wheel. The compiler flags are the project's
own, so the numbers are those of whorlan-cli, to the bit.

Everything is written under a temporary folder, never into the source
tree: pip (since 21.3) builds in the tree itself without copying it, so a
developer's `build/` is neither read nor packaged.
"""

import base64
import hashlib
import os
import pathlib
import re
import shutil
import subprocess
import sys
import sysconfig
import tempfile
import zipfile

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
# The targets of python/CMakeLists.txt; the desktop program, whorlan-cli,
# the tests and benchmarks are not built.
TARGETS = ["whorlan_core", "whorlan_render_module"]
# Relative to the staging prefix, in place of Debian's dist-packages.
PACKAGE_PREFIX = "wheel"


def _fail(message):
    # A plain message, not a traceback, ends pip's output.
    sys.exit(f"whorlan: {message}")


def _run(step, command):
    print("whorlan:", " ".join(str(part) for part in command), file=sys.stderr, flush=True)
    # Its output goes to pip's as it is, so that a missing library shows as
    # CMake's own message.
    status = subprocess.run([str(part) for part in command]).returncode
    if status != 0:
        _fail(f"CMake's {step} step failed (exit status {status}); its messages are above.")


def _cmake():
    cmake = shutil.which("cmake")
    if cmake is None:
        _fail("the package is built with CMake (3.25 or later), which is not on PATH. On Debian 12: "
              "sudo apt-get install cmake ninja-build, and the libraries listed in PACKAGES in ./dev.")
    return cmake


def _jobs():
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 1


def _cache_values(build_dir):
    """The project's name, version, description and home page, as CMake read
    them from project(): CMakeLists.txt stays their only source."""
    values = {}
    for line in (build_dir / "CMakeCache.txt").read_text().splitlines():
        match = re.fullmatch(r"CMAKE_PROJECT_(VERSION|DESCRIPTION|HOMEPAGE_URL):STATIC=(.*)", line)
        if match:
            values[match.group(1)] = match.group(2)
    if not values.get("VERSION"):
        _fail("CMake's cache holds no project version")
    return values


def _wheel_tag():
    """The interpreter, ABI and platform the extensions were built for: they
    load into that interpreter's minor version only."""
    version = f"{sys.version_info.major}{sys.version_info.minor}"
    soabi = sysconfig.get_config_var("SOABI")
    if sys.implementation.name == "cpython":
        interpreter, abi = "cp" + version, "cp" + soabi.split("-")[1]
    elif sys.implementation.name == "pypy":
        interpreter, abi = "pp" + version, "_".join(soabi.split("-")[:2])
    else:
        _fail(f"no wheel tag is known for the interpreter {sys.implementation.name}")
    platform = re.sub(r"[-.]", "_", sysconfig.get_platform())
    return f"{interpreter}-{abi}-{platform}"


def _build(staging):
    """Builds and installs the package under staging; returns its project
    values and the folder that holds `whorlan/`."""
    cmake = _cmake()
    build_dir = staging / "build"
    configure = [cmake, "-S", SOURCE_DIR, "-B", build_dir,
                 f"-DPython3_EXECUTABLE={sys.executable}",
                 "-DWHORLAN_BUILD_PYTHON=ON", "-DWHORLAN_BUILD_TESTS=OFF", "-DWHORLAN_BUILD_BENCH=OFF",
                 "-DWHORLAN_SANITIZE=OFF", f"-DWHORLAN_PYTHON_INSTALL_DIR={PACKAGE_PREFIX}"]
    if "CMAKE_GENERATOR" not in os.environ and shutil.which("ninja"):
        configure += ["-G", "Ninja"]
    _run("configure", configure)
    build = [cmake, "--build", build_dir, "--target", *TARGETS]
    # CMake reads CMAKE_BUILD_PARALLEL_LEVEL itself when it is set.
    if not os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL"):
        build += ["--parallel", str(_jobs())]
    _run("build", build)
    root = staging / "root"
    # Stripped, as in the Debian package.
    _run("install", [cmake, "--install", build_dir, "--component", "python", "--prefix", root, "--strip"])
    return _cache_values(build_dir), root / PACKAGE_PREFIX


def _metadata(values):
    lines = [
        "Metadata-Version: 2.1",
        "Name: whorlan",
        f"Version: {values['VERSION']}",
        f"Summary: {values.get('DESCRIPTION', '')}",
        f"Home-page: {values.get('HOMEPAGE_URL', '')}",
        "License: GPL-3.0-or-later",
        "Classifier: License :: OSI Approved :: GNU General Public License v3 or later (GPLv3+)",
        "Classifier: Programming Language :: C++",
        "Classifier: Programming Language :: Python :: 3",
        "Classifier: Topic :: Scientific/Engineering :: Mathematics",
        "Requires-Dist: numpy",
    ]
    return ("\n".join(lines) + "\n").encode()


def _record_line(name, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{name},sha256={digest},{len(data)}"


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    with tempfile.TemporaryDirectory(prefix="whorlan-wheel-") as temporary:
        values, site = _build(pathlib.Path(temporary))
        package = site / "whorlan"
        files = sorted(path for path in package.rglob("*") if path.is_file())
        if not any(path.name.startswith("_core.") for path in files) or \
                not any(path.name.startswith("_render.") for path in files):
            _fail(f"the installation left no extension modules in {package}")

        version = values["VERSION"]
        tag = _wheel_tag()
        dist_info = f"whorlan-{version}.dist-info"
        generated = {
            f"{dist_info}/METADATA": _metadata(values),
            f"{dist_info}/WHEEL": (f"Wheel-Version: 1.0\nGenerator: whorlan_build\n"
                                   f"Root-Is-Purelib: false\nTag: {tag}\n").encode(),
            f"{dist_info}/LICENSE": (SOURCE_DIR / "LICENSE").read_bytes(),
        }
        wheel_name = f"whorlan-{version}-{tag}.whl"
        record = []
        with zipfile.ZipFile(pathlib.Path(wheel_directory) / wheel_name, "w", zipfile.ZIP_DEFLATED) as wheel:
            for path in files:
                name = path.relative_to(site).as_posix()
                wheel.write(path, name)
                record.append(_record_line(name, path.read_bytes()))
            for name, data in generated.items():
                wheel.writestr(name, data)
                record.append(_record_line(name, data))
            record.append(f"{dist_info}/RECORD,,")
            wheel.writestr(f"{dist_info}/RECORD", "\n".join(record) + "\n")
    return wheel_name
