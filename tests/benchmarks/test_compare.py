"""benchmarks/compare.py runs end to end in its tiny mode: every workload gives a checked
result for every backend installed and lands in the table; a wrong result is reported as an
error, not timed (no timing is judged here)."""
import json
import subprocess
import sys

import pytest

import support
from support import ROOT

SCRIPT = ROOT / "benchmarks" / "compare.py"
sys.path.insert(0, str(SCRIPT.parent))

import compare  # noqa: E402

BACKENDS = ["oxa_"] + support.PEERS
TITLES = ["read int", "write int", "write int, new value + binding",
          "Python assigns, binding follows (plain object)", "Python assigns, binding follows (declared property)",
          "read point+color", "call JS add(a,b)", "QML calls Python method (plain object)",
          "QML calls Python method (declared slot)", "signal int -> Python", "JS array 10k -> list",
          "frame -> image (convert+assign)", "QImage -> numpy (1080p)", "frames shown/s", "list model append (shown)",
          "list model reset 100k + frame", "ListView scroll 10k rows (delegates/s)",
          "TableView 1M x 20 array: model + first frame", "TableView 1M x 20 scroll (rows/s)",
          "TableView 1M x 20 rows materialised/s", "TableModel 1M x 20: QML reads a row (20 cells)",
          "start -> first frame"]


def test_quick_run_prints_a_checked_row_per_workload_and_backend(tmp_path):
    raw = tmp_path / "results.json"
    out = subprocess.run([sys.executable, str(SCRIPT), "--rounds", "1", "--quick", "--only", ",".join(BACKENDS),
                          "--json", str(raw)], capture_output=True, text=True, timeout=600)
    assert out.returncode == 0, out.stdout + out.stderr
    lines = out.stdout.splitlines()
    assert lines[0].startswith("machine: ") and any(line.split()[:len(BACKENDS) + 1] == ["workload", *BACKENDS]
                                                    for line in lines)
    rows = {title: next((line for line in lines if line.startswith(title)), None) for title in TITLES}
    assert None not in rows.values(), out.stdout
    assert not [row for row in rows.values() if "error" in row], out.stdout
    summary = json.loads(raw.read_text())["summary"]
    assert [row["title"] for row in summary] == TITLES
    # A signal's delivery is the difference of two close times, which noise may make negative
    # in so short a run; every other time, and every rate, is positive.
    assert all(row["median"][name] > 0 for row in summary if row["key"] != "signal" for name in BACKENDS), summary


def test_rates_count_as_faster_when_higher():
    rounds = [{"processes": {"oxa_": {"workloads": {"list_scroll": {"rate": 300.0}, "list_append": {"time": 2.0}}},
                             "PyQt5": {"workloads": {"list_scroll": {"rate": 100.0}, "list_append": {"time": 1.0}}}},
               "startup": {}}]
    rows = {row["key"]: row for row in compare.summarize(rounds, ["oxa_", "PyQt5"], ["list_scroll", "list_append"])}
    assert rows["list_scroll"]["ratio"] == 3.0 and rows["list_append"]["ratio"] == 0.5
    assert compare.show_value("list_scroll", 2786.4) == "2,786/s"


def test_the_table_of_several_rounds_lists_the_idioms_of_rates_too():
    result = {"list_scroll": {"rate": 300.0, "idiom": "listview.contentY = y"},
              "list_append": {"time": 2.0, "idiom": "model.append(row)"}}
    rounds = [{"order": ["oxa_"], "processes": {"oxa_": {"workloads": result}}, "startup": {}}] * 2
    keys = ["list_append", "list_scroll"]
    text = compare.report(compare.summarize(rounds, ["oxa_"], keys), rounds, ["oxa_"],
                          compare.argparse.Namespace(quick=False))
    assert "listview.contentY = y" in text and "model.append(row)" in text


def test_the_followed_assignment_benchmark_runs():
    out = subprocess.run([sys.executable, str(ROOT / "benchmarks" / "followed_setattr.py"), "--quick"],
                         capture_output=True, text=True, timeout=120)
    assert out.returncode == 0, out.stdout + out.stderr
    assert [line.split("  ")[0] for line in out.stdout.splitlines()] == [
        "plain class", "followed class, object not shown", "followed class, shown object"]


# Documents made wrong, one change each; every workload of theirs must report a wrong result.
WRONG = [
    ("calls.qml", compare.CALLS_QML, "backend.twice(i)", "backend.twice(1)", ["call_python", "call_python_declared"]),
    ("binding.qml", compare.BINDING_QML, "shown: backend.value", "shown: backend.value + 1",
     ["assign_binding", "assign_binding_declared"]),
    ("list.qml", compare.LIST_QML, 'name + " " + number', 'name + " " + (number + 1)',
     ["list_append", "list_reset_frame", "list_scroll"]),
    # The cells shown one more than they are, and the rows read summing one column only.
    ("table.qml", compare.TABLE_QML.replace("text: display.toFixed(3)", "text: (display + 1).toFixed(3)"),
     "m.data(m.index(r, c))", "m.data(m.index(r, 0))", ["table_first_frame", "table_scroll", "table_rows", "table_read"]),
]


@pytest.mark.parametrize("backend", BACKENDS)
def test_a_wrong_result_is_an_error_not_a_time(tmp_path, backend):
    compare.write_documents(tmp_path)
    keys = []
    for document, text, right, wrong, workloads in WRONG:
        assert text.count(right) == 1, document
        (tmp_path / document).write_text(text.replace(right, wrong))
        keys += workloads
    out = subprocess.run([sys.executable, str(SCRIPT), "--child", backend, "--documents", str(tmp_path), "--quick",
                          "--workloads", ",".join(keys)], capture_output=True, text=True, timeout=300)
    assert out.returncode == 0, out.stderr
    results = json.loads(out.stdout.splitlines()[-1][len(compare.RESULT_MARK):])["workloads"]
    assert sorted(results) == sorted(keys)
    timed = {key: result for key, result in results.items()
             if "time" in result or "rate" in result or "wrong result" not in result.get("error", "")}
    assert not timed, timed
