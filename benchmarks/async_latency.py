"""asyncio on Qt's event loop: oxa_.QtEventLoop against plain asyncio and against quamash over
PyQt5, side by side, on what every coroutine program does all the time: a callback scheduled
with loop.call_soon, and a coroutine giving the loop a turn with `await asyncio.sleep(0)`.

    xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 benchmarks/async_latency.py
        [--rounds 5] [--only asyncio,oxa_] [--workloads call_soon,sleep0] [--json results.json]
        [--quick]

The backends, each run as its users run it:
  asyncio                 asyncio.run(main()): the default loop, no Qt in the process
  oxa_                    a QGuiApplication, then oxa_.run(main()): an oxa_.QtEventLoop, whose
                          run_forever() is the application's exec()
  oxa_+window             the same with a QQuickView shown for the whole run (its first frame
                          swapped before anything is timed; nothing in it moves)
  PyQt5+quamash           a PyQt5 QGuiApplication, loop = quamash.QEventLoop(app), then
                          loop.run_until_complete(main())
  PyQt5+quamash+window    the same with a PyQt5 QQuickView shown
A backend whose binding is not installed, or does not import, is skipped with a note. quamash
0.6.1 needs two fixes to run on Python 3.11 with PyQt5 5.15, made here and told under the table
(see fix_quamash_timers and QuamashBackend.run); neither touches the paths timed.

The workloads:
  call_soon chain         a callback that counts itself and schedules the next with
                          loop.call_soon, n of them one after the other; time per callback
  await sleep(0)          a coroutine awaiting asyncio.sleep(0) n times in a loop; time per
                          await

How it runs: each backend in a process of its own (this script with --child), one process per
backend and round, in an order rotated by the round so that a drift of the machine's speed
touches them alike. A process first checks that its loop is the one it should be, and for the
Qt backends that Qt's own events are served while a coroutine waits (a zero QTimer fires; with
a window, a frame is swapped). Then each workload is checked once, n = 1,000 (200 with
--quick): a chain of n callbacks must run all of them, none inside the call_soon that
scheduled it; n awaits of sleep(0) must all return, each giving a chain of callbacks waiting
beside them a turn. A check not ended within 10 s (2 s with --quick) hangs: a loop that lost a
callback never wakes the coroutine waiting for it, so a thread of the process reports the hang
and ends the process. So a loop that runs callbacks at once, loses one or never gives the
others a turn reports an error, not a time.

Timing: a run of callbacks or awaits, as many as take about 0.2 s, timed 5 times (0.005 s and 2
times with --quick); the best (least) run counts, as timeit advises. The garbage collector is
off while timed, as timeit has it. The time is taken inside the loop, from the first call_soon
or await to the coroutine that waits for the last one resuming, so starting and stopping the
loop is not in it.

Columns of the table:
  time        per callback or per await, median over the rounds
  /asyncio    in each round the backend's time over plain asyncio's, then the median of those
              same-round ratios (1 = as fast as plain asyncio, 2 = twice its time)
  min..max    the least and greatest of those same-round ratios
Under the table: the target for oxa_ (its time at most 2x plain asyncio's) and whether the
medians meet it, for both oxa_ rows.
"""
import argparse
import asyncio
import contextlib
import gc
import itertools
import json
import math
import os
import pathlib
import platform
import subprocess
import sys
import tempfile
import textwrap
import threading
import time
from typing import NamedTuple

BENCHMARKS = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(BENCHMARKS))

from compare import (ATTEMPTS, BUILD, RESULT_MARK, WrongResult, expect, median, parse_list,  # noqa: E402
                     show_ratio, show_time)

BACKENDS = ("asyncio", "oxa_", "oxa_+window", "PyQt5+quamash", "PyQt5+quamash+window")
WORKLOADS = {"call_soon": "call_soon chain, per callback", "sleep0": "await sleep(0), per await"}
BASELINE = "asyncio"
TARGET = 2.0  # oxa_'s time at most this over plain asyncio's
BREAKS = ("eager", "lost")  # what --break does to loop.call_soon while the workloads are checked

WINDOW_QML = """import QtQuick 2.15
Rectangle {
    width: 320; height: 200; color: "#336699"
    Text { anchors.centerIn: parent; color: "white"; text: "asyncio on Qt's event loop" }
}
"""


class Settings(NamedTuple):
    target: float  # seconds one timed run should take
    repeat: int  # timed runs; the best counts
    check: int  # callbacks or awaits of the check
    timeout: float  # seconds the check may take before it counts as hung
    process_timeout: float  # seconds a backend's process may take

    @classmethod
    def make(cls, quick):
        return cls(0.005, 2, 200, 2.0, 120) if quick else cls(0.2, 5, 1000, 10.0, 600)


# ---------------------------------------------------------------------------------------------
# The workloads, run by the loop under test


def call_soon_chain(loop, n):
    """(run, counts): awaiting run() has the loop run a chain of n callbacks, each scheduling
    the next with loop.call_soon, and gives the seconds they took; counts holds [callbacks run,
    callbacks that ran inside the call_soon that scheduled them]."""
    counts = [0, 0]
    done = loop.create_future()

    def step():
        ran = counts[0] = counts[0] + 1
        if ran < n:
            loop.call_soon(step)
            if counts[0] != ran:  # it did not wait for the loop's next turn
                counts[1] += 1
        elif not done.done():
            done.set_result(None)

    async def run():
        began = time.perf_counter()
        loop.call_soon(step)
        await done
        return time.perf_counter() - began

    return run, counts


async def sleep_zero(n, awaited):
    """Awaits asyncio.sleep(0) n times; gives the seconds that took. awaited[0] counts the
    awaits that returned."""
    began = time.perf_counter()
    for _ in range(n):
        await asyncio.sleep(0)
        awaited[0] += 1
    return time.perf_counter() - began


async def timed_run(loop, key, n):
    """Seconds of one run of the workload, n callbacks or awaits."""
    if key == "call_soon":
        run, _ = call_soon_chain(loop, n)
        return await run()
    return await sleep_zero(n, [0])


async def check(loop, key, settings, watchdog):
    """Runs the workload once and raises WrongResult when it did not do what it should; a
    run that hangs ends the process (see Watchdog)."""
    n = settings.check
    if key == "call_soon":
        run, counts = call_soon_chain(loop, n)
        with watchdog.watching(key, lambda: f"the chain of {n:,} callbacks stopped after {counts[0]:,}"):
            await run()
        expect(counts == [n, 0], f"of a chain of {n:,} callbacks {counts[0]:,} ran, {counts[1]:,} of them "
                                 "inside the call_soon that scheduled them")
        return
    # Beside the awaits, a chain of callbacks: every await must give it a turn of the loop.
    turns, stopped = [0, 0], []  # [callbacks run, callbacks run inside call_soon]

    def turn():
        ran = turns[0] = turns[0] + 1
        if not stopped:
            loop.call_soon(turn)
            if turns[0] != ran:
                turns[1] += 1

    awaited = [0]
    with watchdog.watching(key, lambda: f"{n:,} awaits of sleep(0) stopped after {awaited[0]:,}"):
        loop.call_soon(turn)
        try:
            await sleep_zero(n, awaited)
        finally:
            stopped.append(True)
    expect(awaited[0] == n, f"{awaited[0]:,} of {n:,} awaits of sleep(0) returned")
    expect(turns[0] >= n - 1 and turns[1] == 0,
           f"a chain of callbacks beside {n:,} awaits of sleep(0) ran {turns[0]:,} times "
           f"({turns[1]:,} inside call_soon): the awaits did not give the loop a turn each")


class Watchdog:
    """A loop that lost a callback never comes back to the coroutine waiting for it, and no
    timeout of that loop can be trusted to end the wait: a thread ends the process instead,
    with the report so far, when a check has not ended in time."""

    def __init__(self, report, keys, seconds):
        self.report, self.keys, self.seconds = report, keys, seconds

    @contextlib.contextmanager
    def watching(self, key, progress):
        timer = threading.Timer(self.seconds, self.fire, (key, progress))
        timer.daemon = True
        timer.start()
        try:
            yield
        finally:
            timer.cancel()

    def fire(self, key, progress):
        workloads = self.report["workloads"]
        workloads[key] = {"error": f"wrong result: did not end within {self.seconds:g} s: {progress()}"}
        for other in self.keys:
            workloads.setdefault(other, {"error": f"not run: the check of {WORKLOADS[key]} hung"})
        print(RESULT_MARK + json.dumps(self.report), flush=True)
        os._exit(0)


async def measure(loop, key, settings):
    """Seconds per callback or await: the best of settings.repeat runs sized to take
    settings.target."""
    number = 100
    while True:
        elapsed = await timed_run(loop, key, number)
        if elapsed >= settings.target / 10:
            break
        number *= 10
    number = max(100, round(number * settings.target / elapsed))
    best = float("inf")
    enabled = gc.isenabled()
    gc.disable()
    try:
        for _ in range(settings.repeat):
            best = min(best, await timed_run(loop, key, number))
    finally:
        if enabled:
            gc.enable()
    return best / number


@contextlib.contextmanager
def broken(loop, how):
    """loop.call_soon made wrong for a while (`how`: None leaves it be): "eager" runs the
    callback at once; "lost" drops the fifth callback scheduled."""
    if how is None:
        yield
        return
    schedule, calls = loop.call_soon, itertools.count(1)

    def call_soon(callback, *args, context=None):
        if how == "eager":
            handle = asyncio.Handle(callback, args, loop, context)
            handle._run()
            return handle
        handle = schedule(callback, *args, context=context)
        if next(calls) == 5:
            handle.cancel()
        return handle

    loop.call_soon = call_soon
    try:
        yield
    finally:
        del loop.call_soon


# ---------------------------------------------------------------------------------------------
# The backends


class Unavailable(Exception):
    """The backend's binding is not installed or does not import."""


class PlainAsyncio:
    def versions(self):
        return {"Python": platform.python_version()}

    def run(self, main):
        return asyncio.run(main)

    def check_loop(self, loop):
        expect(type(loop).__module__.startswith("asyncio."), f"the loop is a {type(loop).__qualname__}")

    async def check_qt(self, loop, settings):
        pass


class OxaBackend:
    def __init__(self, window):
        sys.path.insert(0, BUILD)
        import oxa_

        from compare import Oxa

        self.oxa_ = oxa_
        self.build = Oxa.build_of(oxa_)
        self.window = window
        self.app = oxa_.QGuiApplication([])

    def versions(self):
        import ctypes

        qt_version = ctypes.CDLL("libQt5Core.so.5").qVersion
        qt_version.restype = ctypes.c_char_p
        return {"Python": platform.python_version(), "Qt": qt_version().decode(), "oxa_ build": self.build}

    def run(self, main):
        return self.oxa_.run(main)

    def check_loop(self, loop):
        expect(isinstance(loop, self.oxa_.QtEventLoop), f"the loop is a {type(loop).__qualname__}")

    def single_shot(self, callback):
        self.oxa_.QTimer.single_shot(0, callback)

    def show(self, document, swapped):
        view = self.oxa_.QQuickView(str(document))
        expect(view.root_object() is not None, f"the window's document did not load: {view.errors()}")
        view.frameSwapped.connect(swapped)
        view.show()
        return view

    async def check_qt(self, loop, settings):
        await check_qt(self, loop, settings)


class QuamashBackend:
    def __init__(self, window):
        os.environ.setdefault("QUAMASH_QTIMPL", "PyQt5")
        try:
            from PyQt5 import QtCore, QtGui, QtQuick
            import quamash
        except Exception as error:  # noqa: BLE001  (any failure to import is a skip, told)
            raise Unavailable(f"{type(error).__name__}: {error}") from error
        self.QtCore, self.QtQuick, self.quamash = QtCore, QtQuick, quamash
        self.window = window
        fix_quamash_timers(quamash)
        self.app = QtGui.QGuiApplication([])

    def versions(self):
        return {"Python": platform.python_version(), "Qt": self.QtCore.qVersion(),
                "PyQt5": self.QtCore.PYQT_VERSION_STR, "quamash": self.quamash.__version__}

    def run(self, main):
        loop = self.quamash.QEventLoop(self.app)
        asyncio.set_event_loop(loop)
        with loop:
            # quamash does not tell asyncio that its loop runs: without this, get_running_loop()
            # raises in its coroutines, and so do wait_for() and sleep() of a delay.
            asyncio._set_running_loop(loop)
            try:
                return loop.run_until_complete(main)
            finally:
                asyncio._set_running_loop(None)

    def check_loop(self, loop):
        expect(isinstance(loop, self.quamash.QEventLoop), f"the loop is a {type(loop).__qualname__}")

    def single_shot(self, callback):
        self.QtCore.QTimer.singleShot(0, callback)

    def show(self, document, swapped):
        view = self.QtQuick.QQuickView(self.QtCore.QUrl.fromLocalFile(str(document)))
        expect(view.rootObject() is not None, "the window's document did not load: "
               + "; ".join(error.toString() for error in view.errors()))
        view.frameSwapped.connect(swapped)
        view.show()
        return view

    async def check_qt(self, loop, settings):
        await check_qt(self, loop, settings)


def fix_quamash_timers(quamash):
    """quamash starts the QTimer of a callback delayed by d seconds with startTimer(d * 1000), a
    float, which PyQt5 refuses on Python 3.10 and later: call_later(), call_at(), wait_for() and
    sleep() of a delay raise TypeError. Delayed callbacks get a whole number of milliseconds;
    call_soon() (a delay of the int 0) keeps quamash's own code, the one timed."""
    timers = quamash._SimpleTimer
    if getattr(timers.add_callback, "fixed", False):
        return
    add_callback = timers.add_callback

    def fixed(timer, handle, delay=0):
        if not delay:
            return add_callback(timer, handle, delay)
        timer._SimpleTimer__callbacks[timer.startTimer(max(0, math.ceil(delay * 1000)))] = handle
        return handle

    fixed.fixed = True
    timers.add_callback = fixed


QUAMASH_FIXES = ("quamash 0.6.1 fails on Python 3.11 with PyQt5 5.15 without two fixes, made here: it does not set "
                 "the running loop (asyncio.get_running_loop() raises in its coroutines, and so do wait_for() and "
                 "sleep() of a delay), and it gives QObject.startTimer() a float (every delayed callback raises "
                 "TypeError); call_soon() and sleep(0), the workloads timed, run quamash's own code")


async def check_qt(backend, loop, settings):
    """Qt's own events are served while a coroutine waits: a zero QTimer fires, and the window,
    when there is one, swaps a frame."""
    fired = loop.create_future()
    backend.single_shot(lambda: fired.done() or fired.set_result(True))
    try:
        await asyncio.wait_for(fired, settings.timeout)
    except asyncio.TimeoutError:
        raise WrongResult(f"a zero QTimer did not fire within {settings.timeout:g} s of waiting") from None
    if not backend.window:
        return
    swapped = loop.create_future()
    with tempfile.TemporaryDirectory(prefix="oxa_async_latency_") as folder:
        document = pathlib.Path(folder) / "window.qml"
        document.write_text(WINDOW_QML)
        backend.view = backend.show(document, lambda: swapped.done() or swapped.set_result(True))
    try:
        await asyncio.wait_for(swapped, 20)
    except asyncio.TimeoutError:
        raise WrongResult("the window swapped no frame within 20 s of waiting") from None


def make_backend(name):
    if name == "asyncio":
        return PlainAsyncio()
    window = name.endswith("+window")
    return OxaBackend(window) if name.startswith("oxa_") else QuamashBackend(window)


def child(name, keys, settings, breakage):
    report = {"backend": name, "workloads": {}}
    try:
        backend = make_backend(name)
    except Unavailable as error:
        report["unavailable"] = str(error)
        print(RESULT_MARK + json.dumps(report), flush=True)
        return
    report["versions"] = backend.versions()

    watchdog = Watchdog(report, keys, settings.timeout)

    async def main():
        loop = asyncio.get_running_loop()
        report["loop"] = f"{type(loop).__module__}.{type(loop).__qualname__}"
        try:
            backend.check_loop(loop)
            await backend.check_qt(loop, settings)
        except WrongResult as error:
            report["error"] = f"wrong result: {error}"
            return
        for key in keys:
            try:
                with broken(loop, breakage):
                    await check(loop, key, settings, watchdog)
                result = {"time": await measure(loop, key, settings)}
            except WrongResult as error:
                result = {"error": f"wrong result: {error}"}
            except Exception as error:  # noqa: BLE001  (reported by the parent as an error)
                result = {"error": f"{type(error).__name__}: {error}"}
            report["workloads"][key] = result

    backend.run(main())
    print(RESULT_MARK + json.dumps(report), flush=True)


# ---------------------------------------------------------------------------------------------
# The parent: rounds, summary, table


def run_child(name, keys, settings, options):
    """The report of one backend's process, retried when it fails (the module may be rebuilt
    under a run)."""
    command = [sys.executable, __file__, "--child", name, "--workloads", ",".join(keys)]
    command += ["--quick"] if options.quick else []
    command += ["--break", options.breakage] if options.breakage else []
    for attempt in range(ATTEMPTS):
        try:
            out = subprocess.run(command, capture_output=True, text=True, timeout=settings.process_timeout)
        except subprocess.TimeoutExpired:
            problem = f"did not finish within {settings.process_timeout:g} s"
        else:
            lines = [line for line in out.stdout.splitlines() if line.startswith(RESULT_MARK)]
            if out.returncode == 0 and lines:
                return json.loads(lines[-1][len(RESULT_MARK):])
            problem = f"exit {out.returncode}: {out.stderr.strip()[-1500:]}"
        print(f"  {name} failed (attempt {attempt + 1}/{ATTEMPTS}): {problem}", file=sys.stderr)
        time.sleep(3)
    return {"backend": name, "error": problem, "workloads": {}}


def time_of(record, name, key):
    return record["processes"].get(name, {}).get("workloads", {}).get(key, {}).get("time")


def summarize(rounds, backends, keys):
    rows = []
    for key in keys:
        for name in backends:
            times = [time_of(record, name, key) for record in rounds]
            ratios = []
            for record, own in zip(rounds, times):
                base = time_of(record, BASELINE, key)
                if own and base:
                    ratios.append(own / base)
            rows.append({"key": key, "title": WORKLOADS[key], "backend": name, "times": times,
                         "median": median([t for t in times if t]), "ratios": ratios, "ratio": median(ratios),
                         "skipped": next((record["processes"][name]["unavailable"] for record in rounds
                                          if record["processes"].get(name, {}).get("unavailable")), None)})
    return rows


def machine_line(rounds, options):
    versions = {}
    for record in rounds:
        for process in record["processes"].values():
            versions.update(process.get("versions", {}))
    cpu = next((line.split(":", 1)[1].strip() for line in pathlib.Path("/proc/cpuinfo").read_text().splitlines()
                if line.startswith("model name")), platform.machine())
    listed = ", ".join(f"{name} {versions[name]}" for name in ("Python", "Qt", "PyQt5", "quamash", "oxa_ build")
                       if name in versions)
    return (f"machine: {os.cpu_count()} CPUs ({cpu}); {listed}; "
            f"{len(rounds)} rounds{' (quick)' if options.quick else ''}")


def report(rows, rounds, backends, options):
    widths = [32, 22, 11, 10, 14]

    def line(cells):
        return "".join(f"{text:<{width}}" if index < 2 else f"{text:>{width}}"
                       for index, (text, width) in enumerate(zip(cells, widths))).rstrip()

    lines = [machine_line(rounds, options),
             "time: the best timed run within a process, median over rounds; /asyncio: the backend's time over "
             "plain asyncio's in the same round, median of the rounds",
             line(["workload", "backend", "time", "/asyncio", "min..max"])]
    for index, row in enumerate(rows):
        title = row["title"] if index == 0 or rows[index - 1]["key"] != row["key"] else ""
        if row["skipped"]:
            cells = ["skipped"]
        elif row["median"] is None:
            cells = ["error"]
        else:
            spread = f"{min(row['ratios']):.2f}..{max(row['ratios']):.2f}" if row["ratios"] else "-"
            cells = [show_time(row["median"]), show_ratio(row["ratio"]), spread]
        lines.append(line([title, row["backend"], *cells]))

    own = [row for row in rows if row["backend"].startswith("oxa_")]
    if own and BASELINE in backends:
        lines += ["", f"target: oxa_'s time at most {TARGET:.2f}x plain asyncio's (median of the same-round ratios):"]
        for row in own:
            verdict = "no ratio" if row["ratio"] is None else "met" if row["ratio"] <= TARGET else "NOT met"
            lines.append(f"  {row['title']:<32}{row['backend']:<14}{show_ratio(row['ratio']):>8}  {verdict}")

    loops = {}
    for record in rounds:
        for name, process in record["processes"].items():
            if process.get("loop"):
                loops[name] = process["loop"]
    lines += ["", "loops: " + "; ".join(f"{name} {loop}" for name, loop in loops.items()),
              "+window: a QQuickView shown for the whole run, its first frame swapped before the workloads "
              "(nothing in it moves)"]
    if any(name.startswith("PyQt5+quamash") for record in rounds for name, process in record["processes"].items()
           if process.get("loop")):
        lines += textwrap.wrap(QUAMASH_FIXES, 110, subsequent_indent="  ")
    skipped = {row["backend"]: row["skipped"] for row in rows if row["skipped"]}
    if skipped:
        lines += ["", "skipped (not installed, or does not import):"]
        lines += [f"  {name}: {reason}" for name, reason in skipped.items()]
    builds = [record["processes"].get("oxa_", {}).get("versions", {}).get("oxa_ build") for record in rounds]
    if len(set(filter(None, builds))) > 1:
        lines.append("warning: oxa_ was rebuilt during the run, the rounds mix builds: "
                     + ", ".join(f"round {number} {build}" for number, build in enumerate(builds, 1)))
    errors = []
    for number, record in enumerate(rounds, 1):
        for name, process in record["processes"].items():
            if process.get("error"):
                errors.append(f"  round {number} {name}: {process['error']}")
            for key, result in process.get("workloads", {}).items():
                if result.get("error"):
                    errors.append(f"  round {number} {name} {WORKLOADS[key]}: {result['error']}")
    if errors:
        lines += ["", "errors (such results are left out):"] + errors
    return "\n".join(lines), bool(errors)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--only", default=",".join(BACKENDS), help="backends, e.g. asyncio,oxa_")
    parser.add_argument("--workloads", default=",".join(WORKLOADS), help="e.g. call_soon")
    parser.add_argument("--json", help="write the raw results to this file")
    parser.add_argument("--quick", action="store_true", help="short runs (a smoke test)")
    parser.add_argument("--child", help=argparse.SUPPRESS)
    parser.add_argument("--break", dest="breakage", choices=BREAKS, help=argparse.SUPPRESS)
    options = parser.parse_args()
    backends = parse_list(options.only, BACKENDS, "backend")
    keys = parse_list(options.workloads, list(WORKLOADS), "workload")
    settings = Settings.make(options.quick)
    if options.child:
        child(options.child, keys, settings, options.breakage)
        return

    rounds, began = [], time.monotonic()
    for number in range(options.rounds):
        shift = number % len(backends)
        order = backends[shift:] + backends[:shift]
        record = {"order": order, "processes": {}}
        for name in order:
            record["processes"][name] = run_child(name, keys, settings, options)
        rounds.append(record)
        print(f"round {number + 1}/{options.rounds} done, {time.monotonic() - began:.0f} s", file=sys.stderr)
    rows = summarize(rounds, backends, keys)
    text, failed = report(rows, rounds, backends, options)
    print(text)
    if options.json:
        pathlib.Path(options.json).write_text(json.dumps(
            {"machine": machine_line(rounds, options), "settings": settings._asdict(), "rounds": rounds,
             "summary": rows}, indent=1))
    sys.exit(1 if failed else 0)  # a failed process or a wrong result fails the run; a missed target does not


if __name__ == "__main__":
    main()
