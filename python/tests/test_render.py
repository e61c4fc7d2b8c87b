"""Pattern.render against whorlan-cli render."""

import pathlib

import pytest
import whorlan
from conftest import pattern_args, run_cli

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
    with pytest.raises(OSError, match="cannot write"):
        whorlan.Pattern(0.381966, 0.1).render(target)
    assert not target.parent.exists()
    assert list(tmp_path.iterdir()) == []


def test_render_replaces_an_existing_file_whole(tmp_path):
    path = tmp_path / "pattern.png"
    path.write_bytes(b"old contents")
    whorlan.Pattern(0.381966, 0.1, size=(200, 150)).render(pathlib.PurePath(path))
    assert path.read_bytes().startswith(PNG_SIGNATURE)
    assert [p.name for p in tmp_path.iterdir()] == ["pattern.png"]
