"""benchmarks/reload.py runs end to end in its quick mode: every binding installed gives a
checked time and the target is told; a reload that shows the old content is reported as an
error, not timed (no time is judged here)."""
import subprocess
import sys

import pytest

import support
from support import ROOT

SCRIPT = ROOT / "benchmarks" / "reload.py"
BACKENDS = ["oxa_"] + support.PEERS


def run(*arguments):
    return subprocess.run([sys.executable, str(SCRIPT), "--rounds", "1", "--quick", *arguments],
                          capture_output=True, text=True, timeout=600)


def test_quick_run_gives_a_checked_time_per_binding():
    out = run("--only", ",".join(BACKENDS))
    assert out.returncode == 0, out.stdout + out.stderr
    lines = out.stdout.splitlines()
    assert lines[0].split()[2:] == BACKENDS
    for row in ("reload", "reload + frame"):
        [line] = [line for line in lines if line.startswith(row + " ") and "frame" in line] if row != "reload" \
            else [line for line in lines if line.split()[0] == "reload" and "frame" not in line]
        assert line.count("ms") == len(BACKENDS), line
    assert any(line.startswith("target: oxa_ reload + first frame under 100 ms") for line in lines)


def test_a_reload_that_shows_the_old_content_is_an_error():
    out = run("--only", "oxa_", "--break")
    assert out.returncode == 1
    assert "error: oxa_: AssertionError: oxa_: the reload shows 'title 0', not 'title 1'" in out.stdout
