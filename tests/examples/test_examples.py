"""Every example runs to its end and reports what it did."""
import json
import pathlib
import re
import subprocess
import sys

import pytest

import oxa_

EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples"


def run(name, *args):
    result = subprocess.run([sys.executable, str(EXAMPLES / name), *args], capture_output=True, text=True,
                            timeout=120)
    assert result.returncode == 0, result.stderr
    assert "Traceback" not in result.stderr, result.stderr  # no error reported along the way
    return result


def run_example(name, *args):
    return run(name, *args).stdout


def test_demo():
    out = run_example("demo.py", "--seconds", "1")
    assert re.fullmatch(r"shown [1-9]\d* frames; plasma image \[120, 120\], centre pixel \[.*\]\n", out), out


def test_worker_frames():
    made, shown = map(int, re.fullmatch(r"made (\d+) frames, shown (\d+)\n",
                                         run_example("worker_frames.py", "--seconds", "1")).groups())
    assert 0 < shown <= made


def test_todo():
    # One item added through QML's call of backend.add, one row ticked by its delegate's
    # write: the edit reaches the Python dict, the edited signal and the bound window title.
    out = run_example("todo.py", "--seconds", "1")
    assert out == "rows 4, done 2, edited 1; title 'To do: 2 left'\n", out


def test_dashboard():
    result = run("dashboard.py", "--seconds", "1")
    updates, shown, bars, alarms = map(int, re.fullmatch(
        r"updates (\d+), values shown (\d+), history (\d+) bars, alarms logged (\d+)\n", result.stdout).groups())
    assert updates > 0
    assert shown == updates + 1  # every assignment in Python reached the binding, and the first value
    assert bars == min(updates, 40)  # the history arrived as a JavaScript array
    assert alarms >= 1  # console.warn went to the "qml" logger, not to Qt's own output
    assert "qml WARNING: Greenhouse air is above 24 °C" in result.stderr, result.stderr


def test_image_browser():
    out = run_example("image_browser.py", "--seconds", "1")
    match = re.fullmatch(r"entries 12, served (\d+), selected (\S+) after (\d+) calls; window \[480, 640, 4\], "
                         r"preview centre (\[.*\]), drawn (\[.*\])\n", out)
    assert match, out
    served, selected, calls, shown, drawn = match.groups()
    assert int(served) >= 13  # twelve thumbnails and the preview
    assert (selected, calls) == ("rings/green", "2")  # the first picture when made, then the fifth
    shown, drawn = json.loads(shown), json.loads(drawn)
    assert len(shown) == len(drawn) == 4 and all(abs(a - b) <= 2 for a, b in zip(shown, drawn)), out  # in BGRA order


def test_chart(tmp_path):
    shot = tmp_path / "chart.png"
    out = run_example("chart.py", "--seconds", "1", "--screenshot", str(shot))
    frames, levels = map(int, re.fullmatch(r"frames (\d+), (\d+) green levels in the last frame, "
                                           r"shot \[300, 480, 4\]\n", out).groups())
    assert frames > 0 and levels > 50  # antialiased curves and text
    assert oxa_.load_image(shot).shape == (300, 480, 4)
