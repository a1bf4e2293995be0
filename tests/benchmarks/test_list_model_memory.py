"""benchmarks/list_model_memory.py runs end to end in its quick mode: every binding installed
gives checked figures in both tables, and the targets are told; a view that shows the wrong
thing is reported as an error (no memory figure is judged here)."""
import json
import subprocess
import sys

import pytest

import support
from support import ROOT

SCRIPT = ROOT / "benchmarks" / "list_model_memory.py"
sys.path.insert(0, str(SCRIPT.parent))

import list_model_memory  # noqa: E402

BACKENDS = ["oxa_"] + support.PEERS


def test_quick_run_prints_checked_figures_for_every_binding(tmp_path):
    raw = tmp_path / "results.json"
    out = subprocess.run([sys.executable, str(SCRIPT), "--quick", "--only", ",".join(BACKENDS), "--json", str(raw)],
                         capture_output=True, text=True, timeout=300)
    assert out.returncode == 0, out.stdout + out.stderr
    lines = out.stdout.splitlines()
    assert lines[0].startswith("machine: ") and lines[1].startswith("rows: 10,000 dicts of 5 roles")
    memory_header = next(i for i, line in enumerate(lines) if line.startswith("memory, MiB"))
    view_header = next(i for i, line in enumerate(lines) if line.startswith("view 400x300"))
    for header, columns in ((memory_header, 10), (view_header, 7)):
        table = lines[header + 1:header + 1 + len(BACKENDS)]
        assert [line.split("  ")[0].split()[0] for line in table] == BACKENDS, out.stdout
        assert all(len(line.split()) == columns + 1 and "-" not in line.split()[2:] for line in table), out.stdout
    targets = [line for line in lines if line.startswith("target ")]
    assert len(targets) == 2 and all(line.split(":")[0] in ("target met", "target missed") for line in targets)
    assert "errors:" not in lines

    results = json.loads(raw.read_text())
    assert results["rows"] == 10_000 and list(results["results"]) == BACKENDS
    for name, result in results["results"].items():
        memory, traced = result["memory"], result["traced"]
        assert "error" not in memory and "error" not in traced, (name, result)
        assert memory["rows"] > 0 and traced["rows"] > 0, (name, result)
        for stop in ("shown", "end"):
            assert memory[stop]["frames"] > 0 and memory[stop]["delegates"] > 0, (name, memory)
            assert 0 < memory[stop]["read"] < 10_000, (name, memory)  # rows read were counted
        assert memory["end"]["delegates"] > memory["shown"]["delegates"], (name, memory)  # it scrolled


# Each document makes the view show something else than the rows; the check must catch it.
@pytest.mark.parametrize("right, wrong, message", [
    ('text: name + " (" + age + ")"', 'text: name', "the first delegate shows"),
    ("model: rows", "model: 100", "the view's count is 100"),
    ("list.positionViewAtEnd()", "list.positionViewAtIndex(list.count / 2, ListView.Beginning)",
     "the last delegate shows"),
])
@pytest.mark.parametrize("backend", BACKENDS)
def test_a_wrong_view_is_an_error_not_a_figure(tmp_path, backend, right, wrong, message):
    assert list_model_memory.DOCUMENT.count(right) == 1
    document = tmp_path / "list.qml"
    document.write_text(list_model_memory.DOCUMENT.replace(right, wrong))
    out = subprocess.run([sys.executable, str(SCRIPT), "--child", backend, "--rows", "1000",
                          "--document", str(document)], capture_output=True, text=True, timeout=120)
    assert out.returncode == 0, out.stderr
    result = json.loads(out.stdout.splitlines()[-1][len(list_model_memory.RESULT_MARK):])
    assert result["error"].startswith("wrong result: " + message), result


def test_an_error_of_a_process_fails_the_run():
    good = {"rows": 1000, "extra": 10, "peak_extra": 10, "peak_reset": True, "make_seconds": 0.1,
            "cache_buffer": 320, "shown": {"rss": 1, "read": 30, "delegates": 30},
            "end": {"rss": 1, "read": 45, "delegates": 45}}
    traced = {"rows": 900, "extra": 8, "peak_extra": 8}

    class Options:
        quick = True

    text, failed = list_model_memory.report({"oxa_": {"memory": good, "traced": traced}}, 1000, Options)
    assert not failed and "target met: oxa_ ListModel with its rows takes 1.01x" in text
    text, failed = list_model_memory.report(
        {"oxa_": {"memory": good, "traced": {"error": "wrong result: x"}}}, 1000, Options)
    assert failed and "  oxa_ ListModel (tracemalloc): wrong result: x" in text.splitlines()
