"""whorlan.detect_seeds and analyze_photo against whorlan-cli detect and analyze --photo, bit for bit."""

import struct
import warnings
import subprocess
import zlib

import numpy as np
import pytest
import whorlan
from conftest import cli_path, run_cli

HEIGHT, WIDTH = 210, 240
CENTRE = (108.0, 94.5)  # pixels, y up
STEP = 5.0


def painted_head(light=False, faint_every=0):
    """Discs at the golden angle, the k-th 5 sqrt(k) pixels from the centre, as 8-bit gray values."""
    k = np.arange(1, 301)
    angle = 2 * np.pi * (3 - np.sqrt(5)) / 2 * k
    x = CENTRE[0] + STEP * np.sqrt(k) * np.cos(angle)
    y = CENTRE[1] + STEP * np.sqrt(k) * np.sin(angle)
    rows, columns = np.mgrid[0:HEIGHT, 0:WIDTH] + 0.5
    ground, ink = (40, 200) if light else (220, 60)
    image = np.full((HEIGHT, WIDTH), ground, dtype=np.uint8)
    for n, (cx, cy) in enumerate(zip(x, HEIGHT - y)):
        depth = ink if not faint_every or n % faint_every != 5 else (ground + ink) // 2
        cover = np.clip(0.45 * STEP + 0.5 - np.hypot(columns - cx, rows - cy), 0, 1)
        painted = np.round(ground + (depth - ground) * cover).astype(np.uint8)
        image = np.maximum(image, painted) if light else np.minimum(image, painted)
    return image, np.column_stack([x, y])


def write_png(path, image):
    """A PNG of exactly these samples: gray or RGB, 8 or 16 bits, written by the test itself."""
    depth = 16 if image.dtype == np.uint16 else 8
    colour = 2 if image.ndim == 3 else 0
    samples = image.astype(">u2" if depth == 16 else "u1").reshape(image.shape[0], -1)
    raw = b"".join(b"\0" + row.tobytes() for row in samples)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", image.shape[1], image.shape[0], depth, colour, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                     + chunk(b"IEND", b""))
    return path


def csv_seeds(text):
    """The CLI's CSV as the fields of detect_seeds, every number read back to the bit."""
    lines = text.decode().splitlines()
    assert lines[0] == "x,y,size,score,inferred"
    rows = [line.split(",") for line in lines[1:]]
    return {name: np.array([float(row[k]) for row in rows]) for k, name in enumerate(("x", "y", "size", "score"))} | {
        "inferred": np.array([row[4] == "1" for row in rows])}


def assert_bitwise(seeds, expected):
    assert seeds.dtype.names == ("x", "y", "size", "score", "inferred")
    for name in ("x", "y", "size", "score"):
        assert seeds.dtype[name] == np.float64
        assert seeds[name].tobytes() == expected[name].tobytes(), name
    assert seeds.dtype["inferred"] == np.bool_
    assert np.array_equal(seeds["inferred"], expected["inferred"])


GRAY, _ = painted_head()
TINTED = np.stack([GRAY, (GRAY * 0.8).astype(np.uint8), np.full_like(GRAY, 30)], axis=2)


@pytest.mark.parametrize("image, options, arguments", [
    (GRAY, {}, []),
    (TINTED, {}, []),
    # 16-bit samples whose low byte differs from their high one.
    (GRAY.astype(np.uint16) * 257 + 128, {}, []),
    (TINTED.astype(np.uint16) * 256 + 255, {}, []),
    (painted_head(faint_every=17)[0], {"min_score": 0.6}, ["--min-score", "0.6"]),
    (painted_head(light=True)[0], {"polarity": "light"}, ["--light"]),
    (GRAY, {"spacing": 8.5, "centre": CENTRE, "region": (CENTRE[0], CENTRE[1], 60.0), "polarity": "dark"},
     ["--spacing", "8.5", "--centre", "108,94.5", "--region", "108,94.5,60", "--dark"]),
    (GRAY, {"center": CENTRE}, ["--centre", "108,94.5"]),
], ids=["gray8", "rgb8", "gray16", "rgb16", "faint", "light", "all options", "center"])
def test_the_numbers_are_those_of_the_command_lines_csv(tmp_path, image, options, arguments):
    photo = write_png(tmp_path / "photo.png", image)
    expected = csv_seeds(run_cli("detect", photo, *arguments))
    seeds = whorlan.detect_seeds(image, **options)
    assert len(seeds) > 0
    assert_bitwise(seeds, expected)
    # A copy laid out otherwise in memory is the same photograph.
    assert_bitwise(whorlan.detect_seeds(np.asfortranarray(image), **options), expected)


def test_the_seeds_are_where_they_were_painted_with_y_up():
    image, truth = painted_head()
    seeds = whorlan.detect_seeds(image)
    found = np.column_stack([seeds["x"], seeds["y"]])
    nearest = np.min(np.hypot(*(truth[:, None, :] - found[None, :, :]).transpose(2, 0, 1)), axis=1)
    assert np.all(nearest < 0.4 * STEP)
    flipped = whorlan.detect_seeds(np.ascontiguousarray(image[::-1]))
    mirrored = np.column_stack([flipped["x"], HEIGHT - flipped["y"]])
    assert len(mirrored) == len(found)
    assert np.max(np.min(np.hypot(*(found[:, None, :] - mirrored[None, :, :]).transpose(2, 0, 1)), axis=1)) < 0.5


@pytest.mark.parametrize("options, arguments", [
    ({}, []),
    ({"annuli": 3}, ["--annuli", "3"]),
    ({"centre": CENTRE, "spacing": 8.5}, ["--centre", "108,94.5", "--spacing", "8.5"]),
])
def test_analyze_photo_is_analyze_points_of_the_seeds_and_the_command_line(tmp_path, options, arguments):
    photo = write_png(tmp_path / "photo.png", GRAY)
    analysis = whorlan.analyze_photo(GRAY, **options)
    finder = {k: v for k, v in options.items() if k != "annuli"}
    seeds = whorlan.detect_seeds(GRAY, **finder)
    points = whorlan.analyze_points(np.column_stack([seeds["x"], seeds["y"]]), options.get("centre"),
                                    options.get("annuli", 5))
    assert analysis == points
    assert analysis.to_json() == run_cli("analyze", "--photo", photo, *arguments).decode()


@pytest.mark.parametrize("image, error, message", [
    (GRAY.astype(np.float64), TypeError, "image: expected an array of uint8 or uint16, not float64"),
    (GRAY.astype(np.int16), TypeError, "image: expected an array of uint8 or uint16, not int16"),
    (GRAY > 100, TypeError, "image: expected an array of uint8 or uint16, not bool"),
    (GRAY.tolist(), TypeError, "image: expected a NumPy array of uint8 or uint16, not list"),
    (GRAY[0], ValueError, "image: expected an array of shape (H, W) or (H, W, 3), not of shape (240,)"),
    (np.zeros((4, 4, 4), np.uint8), ValueError, "image: expected an array of shape (H, W) or (H, W, 3), "
                                                "not of shape (4, 4, 4)"),
    (np.zeros((0, 5), np.uint8), ValueError, "image: the array of shape (0, 5) has no pixels"),
    (np.zeros((1, 100_000_001), np.uint8), ValueError, "image: has too many pixels: 100000001 x 1"),
    (np.full((120, 160), 128, np.uint8), ValueError, "image: no plant head found"),
])
def test_bad_images_are_refused_in_one_line_naming_the_argument(image, error, message):
    for call in (whorlan.detect_seeds, whorlan.analyze_photo):
        with pytest.raises(error) as raised:
            call(image)
        assert str(raised.value).startswith(message), str(raised.value)
        assert "\n" not in str(raised.value)


@pytest.mark.parametrize("options, error, message", [
    ({"spacing": 1}, ValueError, "spacing: '1' is out of range (accepted: 4 to 50000000)"),
    ({"spacing": float("nan")}, ValueError, "spacing: must be a finite number"),
    ({"spacing": 1000}, ValueError, "image: the seed spacing must be"),
    ({"min_score": 1.5}, ValueError, "min_score: '1.5' is out of range (accepted: 0 to 1)"),
    ({"polarity": "pale"}, ValueError, "polarity: pale not in {auto,dark,light}"),
    ({"region": (1, 2)}, ValueError, "region: expected three numbers (x, y, radius)"),
    ({"region": (1, 2, 0)}, ValueError, "region: the radius must be above 0"),
    ({"centre": (1, float("inf"))}, ValueError, "centre: must be a finite number"),
    ({"centre": (1, 2), "center": (1, 2)}, TypeError, "got both centre= and center="),
])
def test_bad_options_are_refused_in_one_line_naming_the_argument(options, error, message):
    with pytest.raises(error) as raised:
        whorlan.detect_seeds(GRAY, **options)
    assert message in str(raised.value)
    assert "\n" not in str(raised.value)


def test_annuli_out_of_range_is_refused_before_the_search():
    with pytest.raises(ValueError, match=r"^annuli: '0' is out of range \(accepted: 1 to 100\)$"):
        whorlan.analyze_photo(np.zeros((1, 1), np.uint8), annuli=0)


def test_searches_in_two_threads_at_once_find_the_same_seeds():
    """The search lets go of the GIL: two may run at once, and share nothing that changes their seeds."""
    import threading

    results = []
    threads = [threading.Thread(target=lambda: results.append(whorlan.detect_seeds(GRAY))) for _ in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(timeout=120)
    assert len(results) == 2
    assert results[0].tobytes() == results[1].tobytes()


def test_the_command_line_refuses_the_same_photograph(tmp_path):
    flat = write_png(tmp_path / "flat.png", np.full((120, 160), 128, np.uint8))
    result = subprocess.run([cli_path(), "detect", str(flat)], capture_output=True)
    assert result.returncode == 2
    assert result.stdout == b""
    with pytest.raises(ValueError) as raised:
        whorlan.detect_seeds(np.full((120, 160), 128, np.uint8))
    # The same sentence after the name of what was refused.
    assert result.stderr.decode().rstrip("\n").split(": ", 2)[2] == str(raised.value).split(": ", 1)[1]


def test_a_doubt_is_a_warning_as_the_command_line_warns(tmp_path):
    path = tmp_path / "head.png"
    write_png(path, GRAY)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        whorlan.detect_seeds(GRAY, polarity="dark")
    with pytest.warns(UserWarning) as caught:
        seeds = whorlan.detect_seeds(GRAY, polarity="light")
    assert len(caught) == 1
    message = str(caught[0].message)
    assert message.startswith("image: the photograph shows dark seeds, not light ones as given")
    completed = subprocess.run([cli_path(), "detect", str(path), "--light"], capture_output=True)
    assert completed.returncode == 0
    assert completed.stderr.decode() == f"whorlan-cli: warning: '{path}': {message[len('image: '):]}\n"
    assert_bitwise(seeds, csv_seeds(completed.stdout))
