"""Pattern.render against whorlan-cli render."""

import os
import pathlib
import stat
import struct
import subprocess
import threading

import pytest
import whorlan
from conftest import cli_path, model_args, pattern_args, run_cli

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"

CASES = [
    (dict(angle=0.381966, radius=0.05, size=(400, 300)), {}, []),
    (dict(angle=0.381966, radius=0.1, size=(700, 500), fraction_panel=True, graph="radius"),
     dict(numbers=True, connect=8, bonds=False, percent=40, prime=True),
     ["--numbers", "--connect", "8", "--no-bonds", "--percent", "40", "--prime"]),
    (dict(angle=0.25, radius=6, arithmetic=True, sliders=False, size=(300, 300)), dict(samples=30, connect=0),
     ["--samples", "30", "--connect", "0"]),
]


@pytest.mark.parametrize("case,options,cli_options", CASES, ids=["plain", "every-option", "arithmetic"])
@pytest.mark.parametrize("suffix", [".png", ".svg"])
def test_render_file_equals_cli_file(case, options, cli_options, suffix, tmp_path):
    expected = tmp_path / f"cli{suffix}"
    run_cli("render", *pattern_args(**case), *cli_options, "-o", expected)
    actual = tmp_path / f"module{suffix}"

    assert whorlan.Pattern(**case).render(actual, **options) is None

    assert actual.read_bytes() == expected.read_bytes()
    assert sorted(p.name for p in tmp_path.iterdir()) == sorted([expected.name, actual.name])


# Patterns in model units: one unit a pixel, a square as large as the circles
# reach, so the size of each picture is its own.
MODEL_CASES = [
    (dict(angle=0.381966, radius=0.3, arithmetic=True, count=377), {}, []),
    (dict(angle=0.381966, radius=0.05, count=89), dict(numbers=True, connect=5, bonds=False),
     ["--numbers", "--connect", "5", "--no-bonds"]),
    (dict(angle=0.4, radius=2.0, arithmetic=True, extent=60.0), dict(connect=0), ["--connect", "0"]),
    (dict(angle=0.381966, radius=0.3, arithmetic=True, count=1), {}, []),
]


@pytest.mark.parametrize("case,options,cli_options", MODEL_CASES, ids=["count", "geometric", "extent", "one locus"])
@pytest.mark.parametrize("suffix", [".png", ".svg"])
def test_a_pattern_in_model_units_is_painted_as_the_command_line_paints_it(case, options, cli_options, suffix,
                                                                          tmp_path):
    expected = tmp_path / f"cli{suffix}"
    run_cli("render", *model_args(**case), *cli_options, "-o", expected)
    actual = tmp_path / f"module{suffix}"

    pattern = whorlan.Pattern(**case)
    assert pattern.render(actual, **options) is None

    assert actual.read_bytes() == expected.read_bytes()
    if suffix == ".png":
        assert pattern.render(**options) == expected.read_bytes()


def test_a_pattern_in_model_units_is_one_page_of_its_square(tmp_path):
    pattern = whorlan.Pattern(0.381966, 0.3, arithmetic=True, count=377)
    width, height = struct.unpack(">II", pattern.render()[16:24])
    assert width == height and width > 2 * pattern.stop_distance
    pattern.render(tmp_path / "pattern.pdf")
    data = (tmp_path / "pattern.pdf").read_bytes()
    assert data.count(b"/Type /Page\n") == 1
    assert data.count(f"/MediaBox [0 0 {width}.000000 {width}.000000]".encode()) == 1


def test_a_pattern_in_model_units_too_large_to_paint_is_refused_as_the_command_line_refuses_it(tmp_path):
    message = ("the circles of this pattern reach too far for a picture of one unit a pixel (1334334x1334334; "
               "at most 100000 pixels a side and 268435456 pixels)")
    result = subprocess.run([cli_path(), "render", *map(str, model_args(0.381966, 1000, count=3)), "-o",
                             tmp_path / "cli.png"], capture_output=True, text=True)
    assert result.returncode == 2 and result.stderr.endswith(f"--count: {message}\n"), result.stderr
    for suffix in (".png", ".svg"):
        with pytest.raises(ValueError) as caught:
            whorlan.Pattern(0.381966, 1000, count=3).render(tmp_path / f"module{suffix}")
        assert str(caught.value) == f"count: {message}"
    assert list(tmp_path.iterdir()) == []


# A window's graphs and panel are not drawn for a pattern in model units: the
# command line refuses their options with --count or --extent, and render
# refuses them changed from their defaults.
@pytest.mark.parametrize("case, options, cli_options, message", [
    (dict(count=50), dict(samples=20), ["--count", 50, "--samples", 20], "count cannot be used with samples"),
    (dict(extent=40.0), dict(percent=30), ["--extent", 40.0, "--percent", 30], "extent cannot be used with percent"),
    (dict(count=50), dict(prime=True), ["--count", 50, "--prime"], "count cannot be used with prime"),
])
def test_a_window_keyword_is_refused_for_a_pattern_in_model_units(case, options, cli_options, message, tmp_path):
    result = subprocess.run([cli_path(), "render", "--angle", "0.381966", "--radius", "0.5", "--arithmetic",
                             *map(str, cli_options), "-o", tmp_path / "cli.png"], capture_output=True, text=True)
    assert result.returncode == 2
    assert f"--{message}: a pattern in model units has no window".replace("with ", "with --") in result.stderr
    with pytest.raises(ValueError) as caught:
        whorlan.Pattern(0.381966, 0.5, arithmetic=True, **case).render(tmp_path / "module.png", **options)
    assert str(caught.value) == f"{message}: a pattern in model units has no window"
    assert list(tmp_path.iterdir()) == []


def test_render_without_a_path_returns_the_png_bytes(tmp_path):
    case = CASES[1][0]
    expected = tmp_path / "cli.png"
    run_cli("render", *pattern_args(**case), "--numbers", "-o", expected)
    png = whorlan.Pattern(**case).render(numbers=True)
    assert png.startswith(PNG_SIGNATURE)
    assert png == expected.read_bytes()


def test_render_pdf_is_one_page_of_the_client_size(tmp_path):
    path = tmp_path / "pattern.PDF"
    whorlan.Pattern(0.381966, 0.05, size=(300, 200)).render(str(path))
    data = path.read_bytes()
    assert data.startswith(b"%PDF-")
    assert data.count(b"/Type /Page\n") == 1
    assert data.count(b"/MediaBox [0 0 300.000000 200.000000]") == 1


def test_render_to_an_unwritable_place_raises_oserror_and_leaves_nothing(tmp_path):
    target = tmp_path / "missing" / "pattern.png"
    with pytest.raises(OSError) as caught:
        whorlan.Pattern(0.381966, 0.1).render(target)
    # The command line's message for the same file.
    assert str(caught.value) == f'Could not open "{target}" for writing: No such file or directory'
    assert not target.parent.exists()
    assert list(tmp_path.iterdir()) == []


def test_render_replaces_an_existing_file_whole(tmp_path):
    path = tmp_path / "pattern.png"
    path.write_bytes(b"old contents")
    whorlan.Pattern(0.381966, 0.1, size=(200, 150)).render(pathlib.PurePath(path))
    assert path.read_bytes().startswith(PNG_SIGNATURE)
    assert [p.name for p in tmp_path.iterdir()] == ["pattern.png"]


SMALL = dict(angle=0.381966, radius=0.1, size=(200, 150))


def test_a_full_device_is_an_oserror_and_stays_a_device(tmp_path):
    link = tmp_path / "full.png"
    link.symlink_to("/dev/full")
    with pytest.raises(OSError) as caught:
        whorlan.Pattern(**SMALL).render(link)
    assert str(caught.value) == f'Could not write "{link}": No space left on device'
    assert link.is_symlink() and stat.S_ISCHR(os.stat("/dev/full").st_mode)


def test_a_link_to_a_device_stays_a_link(tmp_path):
    link = tmp_path / "pattern.png"
    link.symlink_to("/dev/null")
    whorlan.Pattern(**SMALL).render(link)
    assert link.is_symlink() and os.readlink(link) == "/dev/null"
    assert stat.S_ISCHR(os.stat("/dev/null").st_mode)
    assert [p.name for p in tmp_path.iterdir()] == ["pattern.png"]


def test_a_pipe_gets_the_picture_and_stays_a_pipe(tmp_path):
    pipe = tmp_path / "pattern.png"
    os.mkfifo(pipe)
    received = []
    reader = threading.Thread(target=lambda: received.append(pipe.read_bytes()))
    reader.start()
    whorlan.Pattern(**SMALL).render(pipe)
    reader.join(timeout=60)
    assert received == [whorlan.Pattern(**SMALL).render()]
    assert stat.S_ISFIFO(os.lstat(pipe).st_mode)


def test_a_loop_of_links_is_refused_and_left_alone(tmp_path):
    (tmp_path / "a.png").symlink_to("b.png")
    (tmp_path / "b.png").symlink_to("a.png")
    with pytest.raises(OSError) as caught:
        whorlan.Pattern(**SMALL).render(tmp_path / "a.png")
    assert str(caught.value).endswith(": Too many levels of symbolic links")
    assert os.readlink(tmp_path / "a.png") == "b.png" and os.readlink(tmp_path / "b.png") == "a.png"


# Every name the system takes: bytes that are no UTF-8, the str os.fsdecode
# makes of them (surrogate escapes), and an os.PathLike.
@pytest.mark.parametrize("spelling", ["bytes", "fsdecoded", "pathlike"])
def test_any_file_name_the_system_takes(spelling, tmp_path):
    name = os.path.join(os.fsencode(tmp_path), b"\xff\xfe pattern.png")
    path = {"bytes": name, "fsdecoded": os.fsdecode(name), "pathlike": pathlib.Path(os.fsdecode(name))}[spelling]
    whorlan.Pattern(**SMALL).render(path)
    assert os.listdir(os.fsencode(tmp_path)) == [b"\xff\xfe pattern.png"]
    with open(name, "rb") as file:
        assert file.read() == whorlan.Pattern(**SMALL).render()


def test_a_name_that_is_no_utf8_is_quoted_escaped(tmp_path):
    name = os.path.join(os.fsencode(tmp_path), b"\xff\x1b[2J.gif")
    with pytest.raises(ValueError) as caught:
        whorlan.Pattern(**SMALL).render(name)
    assert str(caught.value) == f"path: '{tmp_path}/\\xff\\x1b[2J.gif' has an unknown extension (use .png, .svg or .pdf)"
    assert list(tmp_path.iterdir()) == []


@pytest.mark.parametrize("path", [42, 1.5, ["x.png"], object()])
def test_a_path_of_another_type_is_a_type_error(path):
    with pytest.raises(TypeError, match="^path: expected str, bytes or os.PathLike object"):
        whorlan.Pattern(**SMALL).render(path)


@pytest.mark.parametrize("path", ["x\0.png", b"x\0.png"])
def test_a_null_byte_is_a_value_error(path, tmp_path):
    with pytest.raises(ValueError, match="^path: 'x\\\\x00.png' has a null byte"):
        whorlan.Pattern(**SMALL).render(path)
