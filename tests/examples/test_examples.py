"""Every example runs to its end and reports what it did."""
import pathlib
import re
import subprocess
import sys

import pytest

EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples"


def run_example(name, *args):
    result = subprocess.run([sys.executable, str(EXAMPLES / name), *args], capture_output=True, text=True,
                            timeout=120)
    assert result.returncode == 0, result.stderr
    return result.stdout


def test_demo():
    out = run_example("demo.py", "--seconds", "1")
    assert re.fullmatch(r"shown [1-9]\d* frames; plasma image \[120, 120\], centre pixel \[.*\]\n", out), out


def test_worker_frames():
    made, shown = map(int, re.fullmatch(r"made (\d+) frames, shown (\d+)\n",
                                         run_example("worker_frames.py", "--seconds", "1")).groups())
    assert 0 < shown <= made
