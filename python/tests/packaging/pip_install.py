"""`pip install` of a clone of the source tree into a fresh virtual
environment, as a user outside Debian's Python does it, and the installed
package against whorlan-cli of the build tree.

Usage: pip_install.py SOURCE_DIR WHORLAN_CLI PROJECT_VERSION

Run by the interpreter the module is built for: the environment sees its
site-packages (Debian's NumPy), so that nothing has to be downloaded.
"""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
# A clone holds none of these: the project's own builds (./dev, HACKING.md),
# an editor's cache, git's data.
NOT_IN_A_CLONE = ("build", ".cache", ".git")


def clone(source, target):
    """Copies the source tree as a fresh clone has it: the build runs in a
    tree nothing else writes to, so that whatever appears in it came from
    the build."""
    def skipped(folder, names):
        return [name for name in names if name.startswith(NOT_IN_A_CLONE)] if folder == str(source) else []
    shutil.copytree(source, target, ignore=skipped, symlinks=True)


def snapshot(tree):
    return {(str(path.relative_to(tree)), path.lstat().st_size, path.lstat().st_mtime_ns)
            for path in tree.rglob("*")}


def main():
    source, cli, version = pathlib.Path(sys.argv[1]).resolve(), sys.argv[2], sys.argv[3]
    env = dict(os.environ)
    # A developer's PYTHONPATH=build/python would shadow the installation.
    env.pop("PYTHONPATH", None)
    # pip's own settings of the machine (an index, a user install) are not
    # the ones under test.
    env["PIP_CONFIG_FILE"] = os.devnull
    with tempfile.TemporaryDirectory(prefix="whorlan-pip-") as temporary:
        temporary = pathlib.Path(temporary)
        env["TMPDIR"] = str(temporary)
        venv = temporary / "venv"
        subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", venv], check=True)
        python = venv / "bin" / "python"

        tree = temporary / "whorlan"
        clone(source, tree)
        # A developer's build folder, with another version and a file of the
        # package that is not the project's: neither may reach the wheel.
        (tree / "build" / "python" / "whorlan").mkdir(parents=True)
        (tree / "build" / "python" / "whorlan" / "stray.py").write_text("")
        (tree / "build" / "CMakeCache.txt").write_text("CMAKE_PROJECT_VERSION:STATIC=0.0\n")
        before = snapshot(tree)
        subprocess.run([python, "-m", "pip", "install", "--no-build-isolation", "--no-index", "--no-cache-dir",
                        "--disable-pip-version-check", str(tree)], check=True, env=env)
        changed = sorted({entry[0] for entry in before ^ snapshot(tree)})
        if changed:
            sys.exit("the installation wrote into the source tree: " + ", ".join(changed))

        # From an empty folder outside the source tree, isolated from the
        # environment's PYTHON* variables, so that only the venv's
        # site-packages can provide the package.
        outside = temporary / "outside"
        outside.mkdir()
        check = subprocess.run([python, "-I", HERE / "check_installed.py", cli, version, outside],
                               cwd=outside, env=env)
        sys.exit(check.returncode)


if __name__ == "__main__":
    main()
