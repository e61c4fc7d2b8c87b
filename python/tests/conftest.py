"""Shared helpers: running whorlan-cli, whose output the module must match."""

import json
import os
import signal
import subprocess
import threading
import time

import pytest


def cli_path():
    path = os.environ.get("WHORLAN_CLI")
    if not path:
        pytest.fail("WHORLAN_CLI must name the whorlan-cli executable")
    return path


def run_cli(*args, cwd=None):
    """Runs whorlan-cli and returns its stdout as bytes; fails the test on a non-zero status."""
    result = subprocess.run([cli_path(), *map(str, args)], capture_output=True, cwd=cwd)
    assert result.returncode == 0, result.stderr.decode()
    return result.stdout


def cli_json(*args):
    return json.loads(run_cli(*args))


def pattern_args(angle, radius, arithmetic=False, size=(627, 479), sliders=True, graph="density",
                 fraction_panel=False):
    """The command line's pattern options for the keyword arguments of whorlan.Pattern."""
    args = ["--angle", repr(float(angle)), "--radius", repr(float(radius)), "--size", f"{size[0]}x{size[1]}",
            "--graph", graph]
    if arithmetic:
        args.append("--arithmetic")
    if not sliders:
        args.append("--no-sliders")
    if fraction_panel:
        args.append("--fraction-panel")
    return args


def phase_map_args(angle_range, radius_range, angle_increments, radius_increments, arithmetic=False,
                   size=(627, 479), annuli=5, jobs=None):
    """The command line's phase-map options for the keyword arguments of whorlan.phase_map (no output)."""
    args = ["--angle-range", f"{float(angle_range[0])!r}:{float(angle_range[1])!r}",
            "--radius-range", f"{float(radius_range[0])!r}:{float(radius_range[1])!r}",
            "--angle-increments", angle_increments, "--radius-increments", radius_increments,
            "--size", f"{size[0]}x{size[1]}", "--annuli", annuli]
    if arithmetic:
        args.append("--arithmetic")
    if jobs is not None:
        args += ["--jobs", jobs]
    return args


def seconds_until_interrupted(call, signum=signal.SIGINT, delay=0.5, raises=KeyboardInterrupt):
    """Runs call() with signum sent to this process after delay seconds;
    call() must raise `raises`. Returns the seconds from the start."""
    timer = threading.Timer(delay, lambda: os.kill(os.getpid(), signum))
    started = time.monotonic()
    timer.start()
    try:
        with pytest.raises(raises):
            call()
    finally:
        timer.cancel()
    return time.monotonic() - started


def ticks_while(call):
    """Runs call() while another Python thread ticks every 10 ms. Returns the
    seconds call() took and how many ticks landed meanwhile."""
    ticks = []
    done = threading.Event()

    def tick():
        while not done.is_set():
            ticks.append(time.monotonic())
            time.sleep(0.01)

    ticker = threading.Thread(target=tick)
    ticker.start()
    try:
        started = time.monotonic()
        call()
        finished = time.monotonic()
    finally:
        done.set()
        ticker.join()
    return finished - started, len([t for t in ticks if started < t < finished])


def model_args(angle, radius, arithmetic=False, count=None, extent=None):
    """The command line's options of a pattern in model units."""
    args = ["--angle", repr(float(angle)), "--radius", repr(float(radius))]
    if arithmetic:
        args.append("--arithmetic")
    if count is not None:
        args += ["--count", count]
    if extent is not None:
        args += ["--extent", repr(float(extent))]
    return args
