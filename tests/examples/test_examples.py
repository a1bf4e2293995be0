"""Every example runs to its end and reports what it did."""
import json
import os
import pathlib
import re
import subprocess
import sys

import pytest

import oxa_

EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples"


def run(name, *args, shot=None):
    """Runs an example; with `shot`, it also saves its last frame there (OXA_SCREENSHOT)."""
    env = dict(os.environ, OXA_SCREENSHOT=str(shot)) if shot else None
    result = subprocess.run([sys.executable, str(EXAMPLES / name), *args], capture_output=True, text=True,
                            timeout=120, env=env)
    assert result.returncode == 0, result.stderr
    assert "Traceback" not in result.stderr, result.stderr  # no error reported along the way
    return result


def run_example(name, *args, shot=None):
    return run(name, *args, shot=shot).stdout


@pytest.fixture
def shot(tmp_path):
    return tmp_path / "shot.png"


def saved(shot):
    """The frame an example saved, as grab_window() gave it (height x width x 4, BGRA)."""
    return oxa_.load_image(shot, channels=4)


def test_demo(shot):
    out = run_example("demo.py", "--seconds", "1", shot=shot)
    match = re.fullmatch(r"shown [1-9]\d* frames; plasma image \[120, 120\], centre pixel (\[.*\])\n", out)
    assert match, out
    assert saved(shot)[160, 160].tolist() == json.loads(match.group(1))


def test_worker_frames(shot):
    made, shown = map(int, re.fullmatch(r"made (\d+) frames, shown (\d+)\n",
                                         run_example("worker_frames.py", "--seconds", "1", shot=shot)).groups())
    assert 0 < shown <= made
    assert saved(shot).shape == (240, 320, 4)


def test_todo(shot):
    # One item added through QML's call of backend.add, one row ticked by its delegate's
    # write: the edit reaches the Python dict, the edited signal and the bound window title.
    out = run_example("todo.py", "--seconds", "1", shot=shot)
    assert out == "rows 4, done 2, edited 1; title 'To do: 2 left'\n", out
    assert saved(shot).shape == (480, 360, 4)


def test_dashboard(shot):
    result = run("dashboard.py", "--seconds", "1", shot=shot)
    updates, shown, bars, alarms = map(int, re.fullmatch(
        r"updates (\d+), values shown (\d+), history (\d+) bars, alarms logged (\d+)\n", result.stdout).groups())
    assert updates > 0
    assert shown == updates + 1  # every assignment in Python reached the binding, and the first value
    assert bars == min(updates, 40)  # the history arrived as a JavaScript array
    assert alarms >= 1  # console.warn went to the "qml" logger, not to Qt's own output
    assert "qml WARNING: Greenhouse air is above 24 °C" in result.stderr, result.stderr
    assert saved(shot).shape == (360, 480, 4)


def test_image_browser(shot):
    out = run_example("image_browser.py", "--seconds", "1", shot=shot)
    match = re.fullmatch(r"entries 12, served (\d+), selected (\S+) after (\d+) calls; window \[480, 640, 4\], "
                         r"preview centre (\[.*\]), drawn (\[.*\])\n", out)
    assert match, out
    served, selected, calls, shown, drawn = match.groups()
    assert int(served) >= 13  # twelve thumbnails and the preview
    assert (selected, calls) == ("rings/green", "2")  # the first picture when made, then the fifth
    shown, drawn = json.loads(shown), json.loads(drawn)
    assert len(shown) == len(drawn) == 4 and all(abs(a - b) <= 2 for a, b in zip(shown, drawn)), out  # in BGRA order
    assert saved(shot).shape == (480, 640, 4)


def test_chart(tmp_path, shot):
    screenshot = tmp_path / "chart.png"
    out = run_example("chart.py", "--seconds", "1", "--screenshot", str(screenshot), shot=shot)
    frames, levels = map(int, re.fullmatch(r"frames (\d+), (\d+) green levels in the last frame, "
                                           r"shot \[300, 480, 4\]\n", out).groups())
    assert frames > 0 and levels > 50  # antialiased curves and text
    assert oxa_.load_image(screenshot).shape == (300, 480, 4)
    assert (saved(shot) == oxa_.load_image(screenshot, channels=4)).all()  # the same last frame


def test_hello(shot):
    # Python wrote `name`, called greeting() and emitted the button's clicked: QML's onClicked
    # emitted `greeted`, whose Python handler turned the window #2e7d32.
    out = run_example("hello.py", "--seconds", "1", shot=shot)
    assert out == ("called greeting: 'Hello, oxa_!'; clicks 1, heard ['Hello, Python!']; "
                   "background [50, 125, 46, 255]\n"), out
    assert saved(shot)[4, 4].tolist() == [50, 125, 46, 255]


def test_live_image(shot):
    out = run_example("live_image.py", "--seconds", "1", shot=shot)
    match = re.fullmatch(r"shown (\d+) frames of \[240, 320, 4\]; pixel at \(60, 200\) (\[.*\]), drawn (\[.*\])\n",
                         out)
    assert match, out
    frames, shown, drawn = int(match.group(1)), json.loads(match.group(2)), json.loads(match.group(3))
    assert frames > 1
    assert shown == drawn, out  # the array's own pixel, one to one and in the same channel order
    assert saved(shot)[200, 60].tolist() == shown


def test_gallery(shot):
    out = run_example("gallery.py", "--seconds", "1", shot=shot)
    match = re.fullmatch(r"tiles 12, served (\d+); window \[320, 424, 4\], first tile centre (\[.*\]), "
                         r"drawn (\[.*\])\n", out)
    assert match, out
    served, shown, drawn = int(match.group(1)), json.loads(match.group(2)), json.loads(match.group(3))
    assert served >= 12  # every tile of the grid
    assert all(abs(a - b) <= 2 for a, b in zip(shown, drawn)), out
    assert drawn[2] > drawn[1] and drawn[2] > drawn[0]  # hue 0: a red disc (BGRA)
    assert saved(shot)[52, 52].tolist() == shown


def test_form(shot):
    # The form was filled in from Python and its Submit button clicked; the Python handler read
    # every control and coloured the status #2e7d32.
    out = run_example("form.py", "--seconds", "1", shot=shot)
    assert out == ("submitted [{'name': 'Ada', 'plan': 'Team', 'newsletter': True, 'seats': 5}]; "
                   "message 'Thanks, Ada: Team, 5 seats'; status pixel [50, 125, 46, 255]\n"), out
    frame = saved(shot)
    assert frame.shape == (320, 360, 4) and (frame == [50, 125, 46, 255]).all(axis=-1).sum() > 1000


@pytest.mark.render
def test_piechart(shot):
    # The Python PieChart followed the Python backend's progress through a binding and turned
    # green; QML's Connections heard the backend's finished signal; clearChart(), a Python
    # method, emitted chartCleared, which QML handled.
    out = run_example("piechart.py", "--seconds", "1", shot=shot)
    assert out == ("PieChart 'Progress': finished [(True, 100, [44, 160, 44, 255])], status 'done', "
                   "pie pixel [44, 160, 44, 255]; cleared: status 'cleared', colour [0, 0, 0, 0]\n"), out
    assert saved(shot)[85, 175].tolist() == [44, 160, 44, 255]


def test_async_fetch(shot):
    # Four questions from QML, answered by coroutines over a local socket: three answers, and
    # one error that reaches QML's error handler; the window rendered meanwhile.
    out = run_example("async_fetch.py", "--seconds", "1", shot=shot)
    assert out == ("asked 4, answered 3; failure \"LookupError: no weather for 'Atlantis'\"; "
                   "shown 'Cairo: 24 °C, haze'; frames while waiting: yes\n"), out
    assert saved(shot).shape == (260, 420, 4)


def test_live_reload(shot):
    result = run("live_reload.py", shot=shot)
    lines = result.stdout.splitlines()
    counts = [int(re.search(r"count (\d+)", line).group(1)) for line in lines[:3]]
    assert [re.sub(r"count \d+", "count N", line) for line in lines] == [
        "after edit 2: 'Version 2 - count N', 0 error(s)",
        "after edit broken: 'Version 2 - count N', 1 error(s)",  # the last good window stays
        "after edit 3: 'Version 3 - count N', 0 error(s)",
        "reloads 2; counter kept counting: yes",
    ]
    assert counts == sorted(counts) and counts[0] < counts[2]  # the Python counter went on
    assert "Expected token" in result.stderr  # the broken edit was reported
    assert saved(shot).shape == (200, 360, 4)


def test_table(shot):
    # A million-row array and a list of records in TableViews with headers: the records sorted
    # (as a header's click does), one cell edited through its delegate, one row added; the array
    # sorted by its first column.
    out = run_example("table.py", "--seconds", "1", shot=shot)
    assert out == ("rows 1000000 x 8, smallest s0 first: True; people ['Alan Turing', 'Grace', 'Ada', "
                   "'Edsger']; edited [(0, 0, 'Alan Turing')]\n"), out
    assert saved(shot).shape == (480, 720, 4)


def test_resources(shot):
    # The folder examples/resources/ built into an .rcc at run time and registered: the document,
    # the Badge type beside it and the PNG all came through qrc: URLs.
    out = run_example("resources.py", "--seconds", "1", shot=shot)
    assert out == ("source qrc:/main.qml; image qrc:/logo.png ready True, size [24, 16]; badge 'qrc'; "
                   "logo pixel [229, 136, 30, 255]\n"), out
    assert saved(shot)[40, 40].tolist() == [229, 136, 30, 255]
