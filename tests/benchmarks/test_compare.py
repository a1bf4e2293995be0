"""benchmarks/compare.py runs end to end in its tiny mode: every workload gives a checked
result for oxa_ and lands in the table (no timing is judged here)."""
import json
import subprocess
import sys

from support import ROOT

SCRIPT = ROOT / "benchmarks" / "compare.py"
TITLES = ["read int", "write int", "write int, new value + binding", "read point+color", "call JS add(a,b)", "signal int -> Python",
          "JS array 10k -> list", "frame -> image (convert+assign)", "frames shown/s",
          "QImage -> numpy (1080p)", "start -> first frame"]


def test_quick_run_prints_a_checked_row_per_workload(tmp_path):
    raw = tmp_path / "results.json"
    out = subprocess.run([sys.executable, str(SCRIPT), "--rounds", "1", "--quick", "--only", "oxa_",
                          "--json", str(raw)], capture_output=True, text=True, timeout=600)
    assert out.returncode == 0, out.stdout + out.stderr
    lines = out.stdout.splitlines()
    assert lines[0].startswith("machine: ") and any(line.split()[:2] == ["workload", "oxa_"] for line in lines)
    rows = {title: next((line for line in lines if line.startswith(title)), None) for title in TITLES}
    assert None not in rows.values(), out.stdout
    assert not [row for row in rows.values() if "error" in row], out.stdout
    summary = json.loads(raw.read_text())["summary"]
    assert [row["title"] for row in summary] == TITLES
    # A signal's delivery is the difference of two close times, which noise may make negative
    # in so short a run; every other time is positive.
    assert all(row["median"]["oxa_"] > 0 for row in summary if row["key"] != "signal"), summary


def test_the_followed_assignment_benchmark_runs():
    out = subprocess.run([sys.executable, str(ROOT / "benchmarks" / "followed_setattr.py"), "--quick"],
                         capture_output=True, text=True, timeout=120)
    assert out.returncode == 0, out.stdout + out.stderr
    assert [line.split("  ")[0] for line in out.stdout.splitlines()] == [
        "plain class", "followed class, object not shown", "followed class, shown object"]
