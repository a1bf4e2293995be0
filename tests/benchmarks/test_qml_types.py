"""benchmarks/qml_types.py runs end to end in its tiny mode: every workload gives a checked
result for every backend installed and lands in the table; a wrong result is reported as an
error, not timed (no timing is judged here)."""
import json
import subprocess
import sys

import pytest

import support
from support import ROOT

SCRIPT = ROOT / "benchmarks" / "qml_types.py"
sys.path.insert(0, str(SCRIPT.parent))

import qml_types  # noqa: E402

BACKENDS = ["oxa_"] + support.PEERS
TITLES = ["QML reads int property", "QML writes int property", "QML calls slot int -> int", "Repeater creates 50"]


def test_quick_run_prints_a_checked_row_per_workload_and_backend(tmp_path):
    raw = tmp_path / "results.json"
    out = subprocess.run([sys.executable, str(SCRIPT), "--rounds", "1", "--quick", "--only", ",".join(BACKENDS),
                          "--json", str(raw)], capture_output=True, text=True, timeout=120)
    assert out.returncode == 0, out.stdout + out.stderr
    lines = out.stdout.splitlines()
    assert lines[0].startswith("machine: ") and any(line.split() == ["workload", *BACKENDS, "oxa_/peer", "min..max",
                                                                     "limit", "oxa_/limit", "C++"] for line in lines)
    rows = {title: next((line for line in lines if line.startswith(title)), None) for title in TITLES}
    assert None not in rows.values(), out.stdout
    assert not [row for row in rows.values() if "error" in row], out.stdout
    results = json.loads(raw.read_text())
    summary = results["summary"]
    assert [row["title"] for row in summary] == TITLES
    assert all(row["median"][name] > 0 for row in summary for name in BACKENDS), summary
    assert all(row["limit"] > 0 for row in summary), summary
    assert all(row["cpp"] > 0 for row in summary if row["key"] != "create"), summary  # the compiled class's loops
    processes = results["rounds"][0]["processes"]
    assert sorted(processes) == sorted(BACKENDS)
    assert not [(name, process) for name, process in processes.items()
                if process.get("error") or any("error" in result for result in process["workloads"].values())]


# Each document makes one workload's result wrong; the check must catch it.
@pytest.mark.parametrize("key, right, wrong", [
    ("read_int", "Counter { id: reader; count: 42 }", "Counter { id: reader; count: 41 }"),
    ("write_int", "writer.count = i;", "writer.count = 1;"),
    ("call_slot", "caller.twice(i)", "caller.twice(1)"),
    ("create", "Tile { count: index }", "Tile { count: 0 }"),
])
def test_a_wrong_result_is_an_error_not_a_time(tmp_path, key, right, wrong):
    assert qml_types.DOCUMENT.count(right) == 1
    (tmp_path / "types.qml").write_text(qml_types.DOCUMENT.replace(right, wrong))
    out = subprocess.run([sys.executable, str(SCRIPT), "--child", "oxa_", "--documents", str(tmp_path), "--quick",
                          "--workloads", key], capture_output=True, text=True, timeout=60)
    assert out.returncode == 0, out.stderr
    result = json.loads(out.stdout.splitlines()[-1][len(qml_types.RESULT_MARK):])["workloads"][key]
    assert "time" not in result and result["error"].startswith("wrong result: "), result
