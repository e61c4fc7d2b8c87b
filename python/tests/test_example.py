"""The example script of the README still runs against the module and draws its figure."""

import pathlib
import struct
import subprocess
import sys

EXAMPLE = pathlib.Path(__file__).resolve().parent.parent / "examples" / "golden_angle.py"


def test_golden_angle_example_writes_its_figure(tmp_path):
    output = tmp_path / "figure.png"
    subprocess.run([sys.executable, str(EXAMPLE), "-o", str(output)], check=True, cwd=tmp_path)
    data = output.read_bytes()
    assert data.startswith(b"\x89PNG\r\n\x1a\n")
    # 16 x 5.4 inches at 80 dots an inch.
    assert struct.unpack(">II", data[16:24]) == (1280, 432)
    assert [p.name for p in tmp_path.iterdir()] == ["figure.png"]
