"""benchmarks/async_latency.py runs end to end in its quick mode: every backend installed gives a
checked time for both workloads and lands in the table; a loop whose call_soon is wrong is
reported as an error, not timed; a peer that does not import is skipped, not failed (no timing
is judged here)."""
import importlib.util
import json
import os
import re
import subprocess
import sys

import pytest

import support
from support import ROOT

SCRIPT = ROOT / "benchmarks" / "async_latency.py"
sys.path.insert(0, str(SCRIPT.parent))

import async_latency  # noqa: E402

QUAMASH = importlib.util.find_spec("quamash") is not None and support.has_quick("PyQt5")
BACKENDS = ["asyncio", "oxa_", "oxa_+window"] + (["PyQt5+quamash", "PyQt5+quamash+window"] if QUAMASH else [])
TITLES = list(async_latency.WORKLOADS.values())


def run(*arguments, env=None):
    return subprocess.run([sys.executable, str(SCRIPT), "--rounds", "1", "--quick", *arguments],
                          capture_output=True, text=True, timeout=600, env=env)


def table(stdout):
    """{(workload title, backend): [cells after the backend]} of the printed table."""
    lines = stdout.splitlines()
    header = next(index for index, line in enumerate(lines) if line.split() == ["workload", "backend", "time",
                                                                                  "/asyncio", "min..max"])
    rows, title = {}, None
    for line in lines[header + 1:]:
        if not line.strip():
            break
        cells = re.split(r"\s{2,}", line.strip())
        if not line.startswith(" "):
            title, cells = cells[0], cells[1:]
        rows[title, cells[0]] = cells[1:]
    return rows


def test_quick_run_gives_a_checked_time_per_workload_and_backend(tmp_path):
    raw = tmp_path / "results.json"
    out = run("--only", ",".join(BACKENDS), "--json", str(raw))
    assert out.returncode == 0, out.stdout + out.stderr
    assert out.stdout.startswith("machine: ")
    rows = table(out.stdout)
    assert sorted(rows) == sorted((title, name) for title in TITLES for name in BACKENDS), out.stdout
    for (title, name), cells in rows.items():
        assert re.fullmatch(r"[\d.]+ [mun]?s", cells[0]) and re.fullmatch(r"[\d.]+x", cells[1]), (title, name, cells)
    assert all(rows[title, "asyncio"][1] == "1.00x" for title in TITLES)
    targets = out.stdout.split("\ntarget: ", 1)[1].split("\n\n", 1)[0].splitlines()[1:]
    verdicts = [re.fullmatch(r"  (.+?) {2,}(oxa_\S*) +[\d.]+x  (met|NOT met)", line) for line in targets]
    assert [(found[1], found[2]) for found in verdicts if found] == [(title, name) for title in TITLES
                                                                     for name in ("oxa_", "oxa_+window")], out.stdout
    assert "errors" not in out.stdout and "skipped" not in out.stdout

    processes = json.loads(raw.read_text())["rounds"][0]["processes"]
    assert sorted(processes) == sorted(BACKENDS)
    loops = {name: process["loop"] for name, process in processes.items()}
    assert loops["oxa_"] == loops["oxa_+window"] == "oxa_.QtEventLoop", loops
    assert loops["asyncio"].startswith("asyncio."), loops
    for name, process in processes.items():
        assert sorted(process["workloads"]) == sorted(async_latency.WORKLOADS), (name, process)
        assert all(result.get("time", 0) > 0 for result in process["workloads"].values()), (name, process)


# What --break does to loop.call_soon while the workloads are checked: "eager" runs the callback
# at once (a loop that would look fast), "lost" drops one (a loop that hangs).
@pytest.mark.parametrize("key", list(async_latency.WORKLOADS))
@pytest.mark.parametrize("breakage", async_latency.BREAKS)
def test_a_broken_call_soon_is_an_error_not_a_time(tmp_path, breakage, key):
    raw = tmp_path / "results.json"
    out = run("--only", ",".join(BACKENDS), "--workloads", key, "--break", breakage, "--json", str(raw))
    assert out.returncode == 1, out.stdout + out.stderr
    rows = table(out.stdout)
    assert rows == {(async_latency.WORKLOADS[key], name): ["error"] for name in BACKENDS}, out.stdout
    for name, process in json.loads(raw.read_text())["rounds"][0]["processes"].items():
        result = process["workloads"][key]
        assert "error" not in process, (name, process)  # the check caught it, not a crash of the process
        assert "time" not in result and result["error"].startswith("wrong result: "), (name, result)


def test_a_peer_that_does_not_import_is_skipped_with_a_note():
    # quamash imports the Qt binding QUAMASH_QTIMPL names (it fails the same when not installed)
    out = run("--only", "asyncio,PyQt5+quamash", env={**os.environ, "QUAMASH_QTIMPL": "NoSuchQtBinding"})
    assert out.returncode == 0, out.stdout + out.stderr
    rows = table(out.stdout)
    assert all(rows[title, "PyQt5+quamash"] == ["skipped"] for title in TITLES), out.stdout
    assert re.fullmatch(r"[\d.]+ [mun]?s", rows[TITLES[0], "asyncio"][0]), out.stdout
    notes = out.stdout.split("skipped (not installed, or does not import):\n", 1)[1].splitlines()
    assert notes[0].startswith("  PyQt5+quamash: ") and "Error" in notes[0], out.stdout


def test_the_ratio_pairs_each_round_with_plain_asyncio_of_the_same_round():
    def process(seconds):
        return {"workloads": {"call_soon": {"time": seconds} if seconds else {"error": "wrong result: x"}}}

    rounds = [{"processes": {"asyncio": process(1.0), "oxa_": process(3.0)}},
              {"processes": {"asyncio": process(2.0), "oxa_": process(3.0)}},
              {"processes": {"asyncio": process(None), "oxa_": process(1.0)}}]
    rows = {row["backend"]: row for row in async_latency.summarize(rounds, ["asyncio", "oxa_"], ["call_soon"])}
    # 3/1 and 3/2; the round whose asyncio failed has no ratio. The ratio of the medians (3/1.5)
    # would say 2.00x, met.
    assert rows["oxa_"]["ratios"] == [3.0, 1.5] and rows["oxa_"]["ratio"] == 2.25
    assert rows["asyncio"]["median"] == 1.5 and rows["oxa_"]["median"] == 3.0
    text, failed = async_latency.report(list(rows.values()), rounds, ["asyncio", "oxa_"],
                                        async_latency.argparse.Namespace(quick=True))
    assert failed and "round 3 asyncio call_soon chain, per callback: wrong result: x" in text
    assert re.search(r"oxa_ +2\.25x +NOT met", text), text
