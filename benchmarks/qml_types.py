"""Classes written in Python that QML creates by name: oxa_ against PyQt5 and PySide2, side by
side, on what a QML document does with such objects: reads a declared int property, writes it
(its change signal emitted), calls a slot taking and returning an int, and creates 10,000 of
them from a Repeater.

    xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 benchmarks/qml_types.py
        [--rounds 5] [--only oxa_,PyQt5] [--workloads read_int,create] [--json results.json]
        [--quick]

The types, each binding's own idiom, registered as Bench 1.0: Counter, a QObject, and Tile, a
QQuickItem (what a Repeater's delegate must be), both with `count`, an int property whose
change signal is countChanged, and `twice(int) -> int`, a slot. oxa_ declares them with
oxa_.Property and oxa_.slot; PyQt5 and PySide2 with a property of a getter and a setter (which
emits countChanged() when the value changes) and a slot of result int, registered by
qmlRegisterType.

How it runs: as benchmarks/compare.py does, each backend in a process of its own (this script
with --child), one per backend and round, in an order rotated by the round. The loops are
functions of one QML document, the same for the three: readMany(n) sums `reader.count` n times,
writeMany(n) assigns 1..n to `writer.count`, callMany(n) sums `caller.twice(i)`, and
createMany(n) sets a Repeater's model to n (its delegate `Tile { count: index }`) and returns
once the n tiles are made. Every workload is checked once per process by functions of the
document (the sum read, the last value written and one change signal per write, the sum of
the slot's results, n tiles each answering twice(count) from Python, none left after
clearing), so a broken backend shows as an error, not as fast.

Timing: one call of a loop reads, writes or calls 1,000 times; a run of such calls sized to
take about 0.2 s is timed 5 times, the best run counts (compare.py's time_statement), and its
time per call over 1,000 is the time per operation (the call from Python into QML that starts
each loop is spread over the 1,000). Creation is the best
of 5 runs of createMany(10000), each on an empty Repeater: before each run the model is set to
0 and the event loop runs for a moment so that the tiles of the run before are deleted
(untimed). The garbage collector is off while timed, as timeit has it.

Columns of the table:
  oxa_, PyQt5, PySide2  time per read, write or call, or per creation of the 10,000 tiles,
                        median over the rounds
  oxa_/peer             in each round the faster peer's time over oxa_'s, then the median of
                        those same-round ratios; above 1 means oxa_ is faster
  min..max              the least and greatest of those same-round ratios
  limit                 the same loop on objects declared in QML (a QtObject's int property
                        and JavaScript function, a Repeater of `Item { property int count:
                        index }`), which no binding can beat; median over rounds, measured in
                        oxa_'s process
  oxa_/limit            in each round the limit's time over oxa_'s, then the median
  C++                   the same loop on a class compiled in C++ (Q_PROPERTY int count,
                        Q_INVOKABLE int twice(int), from the test hooks module), in oxa_'s
                        process: what Qt's own machinery costs for a type written in the
                        host language, under which no binding of Python can go; median over
                        rounds ("-" when the build has no test hooks)
Under the table, each target and whether the medians meet it.
"""
import json
import pathlib
import sys
import tempfile
import time
import timeit
from typing import NamedTuple

BENCHMARKS = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(BENCHMARKS))

import compare  # noqa: E402
from compare import (BUILD, RESULT_MARK, describe, expect, machine_line, median,  # noqa: E402
                     parse_list, parse_options, process_errors, rebuilt_warning, run_child, show_ratio,
                     show_time, time_statement)

BACKENDS = compare.BACKENDS
URI = "Bench"


class Workload(NamedTuple):
    title: str
    timed: str  # the QML function of the loop on the Python type: timed(n)
    limit: str  # the same loop on objects declared in QML
    cpp: str  # the same loop on a class compiled in C++ ("" for none)
    check: str  # check(n, plain) -> "" when right, else what is wrong
    peers: str  # whom oxa_ is set against for the target: "faster peer" or one backend
    target: float  # the least ratio oxa_/peers (their time over oxa_'s) that meets it


WORKLOADS = {
    "read_int": Workload("QML reads int property", "readMany", "readPlain", "readCpp", "checkRead", "faster peer",
                         1.2),
    "write_int": Workload("QML writes int property", "writeMany", "writePlain", "writeCpp", "checkWrite",
                          "faster peer", 1.2),
    "call_slot": Workload("QML calls slot int -> int", "callMany", "callPlain", "callCpp", "checkCall", "faster peer",
                          1.2),
    "create": Workload("Repeater creates {tiles:,}", "createMany", "createPlain", "", "checkCreate", "PyQt5", 1 / 1.5),
}

# The loops on the compiled class (oxa_'s process only: the class comes from its test hooks).
CPP_DOCUMENT = """import QtQuick 2.15
import BenchCpp 1.0
Item {
    CppCounter { id: reader; count: 42 }
    CppCounter { id: writer }
    CppCounter { id: caller }
    function readCpp(n) { var s = 0; for (var i = 0; i < n; ++i) s += reader.count; return s }
    function writeCpp(n) { for (var i = 1; i <= n; ++i) writer.count = i; return writer.count }
    function callCpp(n) { var s = 0; for (var i = 0; i < n; ++i) s += caller.twice(i); return s }
}
"""

DOCUMENT = """import QtQuick 2.15
import %s 1.0
Item {
    id: root
    Counter { id: reader; count: 42 }
    Counter { id: writer }
    Counter { id: caller }
    Repeater { id: tiles; model: 0; Tile { count: index } }

    QtObject { id: plainReader; property int count: 42 }
    QtObject { id: plainWriter; property int count: 0 }
    QtObject { id: plainCaller; function twice(x) { return 2 * x } }
    Repeater { id: plainTiles; model: 0; Item { property int count: index; function twice(x) { return 2 * x } } }

    function readMany(n) { var s = 0; for (var i = 0; i < n; ++i) s += reader.count; return s }
    function readPlain(n) { var s = 0; for (var i = 0; i < n; ++i) s += plainReader.count; return s }
    function writeMany(n) { for (var i = 1; i <= n; ++i) writer.count = i; return writer.count }
    function writePlain(n) { for (var i = 1; i <= n; ++i) plainWriter.count = i; return plainWriter.count }
    function callMany(n) { var s = 0; for (var i = 0; i < n; ++i) s += caller.twice(i); return s }
    function callPlain(n) { var s = 0; for (var i = 0; i < n; ++i) s += plainCaller.twice(i); return s }
    function createMany(n) { tiles.model = n; return tiles.count }
    function createPlain(n) { plainTiles.model = n; return plainTiles.count }
    function clear(n) { tiles.model = 0; plainTiles.model = 0; return tiles.count + plainTiles.count }

    function expectEqual(what, got, wanted) {
        return got === wanted ? "" : what + " gave " + got + ", not " + wanted + "; "
    }
    function checkRead(n, plain) {
        return expectEqual("the sum of " + n + " reads", plain ? readPlain(n) : readMany(n), 42 * n)
    }
    function checkCall(n, plain) {
        return expectEqual("the sum of twice(i)", plain ? callPlain(n) : callMany(n), n * (n - 1))
    }
    function checkWrite(n, plain) {
        var target = plain ? plainWriter : writer, seen = 0
        function changed() { ++seen }
        target.count = 0
        target.countChanged.connect(changed)
        var last = plain ? writePlain(n) : writeMany(n)
        target.countChanged.disconnect(changed)
        return expectEqual("the last write", last, n) + expectEqual("counting change signals", seen, n)
    }
    function checkCreate(n, plain) {
        var repeater = plain ? plainTiles : tiles, made = plain ? createPlain(n) : createMany(n), sum = 0
        for (var i = 0; i < repeater.count; ++i) sum += repeater.itemAt(i).twice(repeater.itemAt(i).count)
        return expectEqual("making tiles", made, n) + expectEqual("the sum of twice(count)", sum, n * (n - 1))
            + expectEqual("clearing", clear(n), 0)
    }
}
""" % URI


class Settings(NamedTuple):
    target: float  # seconds one timed run of a loop should take
    repeat: int  # timed runs; the best counts
    loop: int  # operations in one call of a QML loop
    tiles: int  # tiles created by one run

    @classmethod
    def make(cls, quick):
        return cls(0.005, 2, 20, 50) if quick else cls(0.2, 5, 1000, 10000)


# ---------------------------------------------------------------------------------------------
# Backends: the two types declared in each binding's idiom, and calls of the document's functions


class Oxa:
    name = "oxa_"
    versions = compare.Oxa.versions
    run_loop = compare.Oxa.run_loop

    def __init__(self, document):
        sys.path.insert(0, BUILD)
        import oxa_

        self.oxa_ = oxa_
        self.build = compare.Oxa.build_of(oxa_)

        def twice(self, x: int) -> int:
            return 2 * x

        for name, base in (("Counter", oxa_.Object), ("Tile", oxa_.Item)):
            # made by type() so that each class has its own name for Qt
            oxa_.qml_type(URI, 1, 0)(type(name, (base,), {"count": oxa_.Property(int, 0),
                                                           "twice": oxa_.slot(twice)}))
        self.app = oxa_.QGuiApplication([])
        self.view = oxa_.QQuickView(str(document))
        self.root = self.view.root_object()
        expect(self.root is not None, f"the QML document did not load: {self.view.errors()}")
        self.cpp_root = None
        cpp_document = document.with_name("cpp.qml")
        try:
            import _oxa_testhooks
        except ImportError:
            return
        if not cpp_document.exists():
            return
        _oxa_testhooks.register_cpp_counter("BenchCpp", 1, 0)
        self.cpp_view = oxa_.QQuickView(str(cpp_document))
        self.cpp_root = self.cpp_view.root_object()
        expect(self.cpp_root is not None, f"the C++ document did not load: {self.cpp_view.errors()}")

    def cpp_time(self, function, settings):
        """Seconds per operation of the loop on the compiled class, after checking its sum."""
        if self.cpp_root is None:
            return None
        loop = getattr(self.cpp_root, function)
        expect(loop(10) in (420, 10, 90), f"{function} gave {loop(10)}")
        namespace = {function: loop, "n": settings.loop}
        return time_statement(f"{function}(n)", namespace, settings).seconds / settings.loop

    def function(self, name):
        return getattr(self.root, name)

    def call(self, name, *args):
        return self.function(name)(*args)

    def statement(self, name):
        return f"{name}(n)"


def declared(name, base, Property, Signal, Slot):
    """A PyQt5 or PySide2 class of `count` and `twice`, in their idiom (pass the binding's
    decorators); the class is made by type() so that each has its own name for Qt."""
    changed = Signal()

    def __init__(self, parent=None):
        base.__init__(self, parent)
        self._count = 0

    def getCount(self):
        return self._count

    def setCount(self, value):
        if value != self._count:
            self._count = value
            self.countChanged.emit()

    @Slot(int, result=int)
    def twice(self, x):
        return 2 * x

    return type(name, (base,), {"__init__": __init__, "countChanged": changed, "twice": twice,
                                "count": Property(int, getCount, setCount, notify=changed)})


class Peer:
    """PyQt5 or PySide2: their APIs agree on everything used here but the names of the
    property, signal and slot decorators."""

    versions = compare.Peer.versions
    run_loop = compare.Peer.run_loop

    def __init__(self, name, document):
        import importlib

        self.name = name
        QtCore, QtGui, QtQml, QtQuick = (importlib.import_module(f"{name}.{module}")
                                         for module in ("QtCore", "QtGui", "QtQml", "QtQuick"))
        self.QtCore = QtCore  # for versions() and run_loop()
        if name == "PyQt5":
            Property, Signal, Slot = QtCore.pyqtProperty, QtCore.pyqtSignal, QtCore.pyqtSlot
        else:
            Property, Signal, Slot = QtCore.Property, QtCore.Signal, QtCore.Slot
        self.types = [declared(type_name, base, Property, Signal, Slot)
                      for type_name, base in (("Counter", QtCore.QObject), ("Tile", QtQuick.QQuickItem))]
        for declared_type in self.types:  # the classes QML creates must stay alive: kept in self.types
            QtQml.qmlRegisterType(declared_type, URI, 1, 0, declared_type.__name__)
        self.QJSValue = QtQml.QJSValue
        self.app = QtGui.QGuiApplication([])
        self.view = QtQuick.QQuickView(QtCore.QUrl.fromLocalFile(str(document)))
        root = self.view.rootObject()
        expect(root is not None, "the QML document did not load: "
               + "; ".join(error.toString() for error in self.view.errors()))
        self.js_root = self.view.engine().newQObject(root)

    def function(self, name):
        return self.js_root.property(name)

    def call(self, name, *args):
        return self.function(name).call([self.QJSValue(arg) for arg in args]).toVariant()

    def statement(self, name):
        return f"{name}.call(args)"


# ---------------------------------------------------------------------------------------------
# Workloads in a child process


def measure(backend, key, settings, plain=False):
    """Checks the workload once, then times it: seconds per read, write or call, or per
    creation of settings.tiles tiles."""
    workload = WORKLOADS[key]
    n = settings.tiles if key == "create" else settings.loop
    problem = backend.call(workload.check, n, plain)
    expect(problem == "", f"wrong result: {problem.rstrip('; ')}")
    function = workload.limit if plain else workload.timed
    namespace = {function: backend.function(function), "clear": backend.function("clear"), "n": n,
                 "flush": lambda: backend.run_loop(1)}
    if isinstance(backend, Peer):
        namespace["args"] = [backend.QJSValue(n)]
    if key != "create":
        return time_statement(backend.statement(function), namespace, settings).seconds / n
    empty = backend.statement("clear") + "; flush()"  # untimed, before each run
    seconds = min(timeit.repeat(backend.statement(function), setup=empty, globals=namespace,
                                repeat=settings.repeat, number=1))
    exec(empty, namespace)  # the last run's tiles go too
    return seconds


def child(name, keys, document, settings):
    backend = Oxa(document) if name == "oxa_" else Peer(name, document)
    report = {"backend": name, "versions": backend.versions(), "workloads": {}}
    for key in keys:
        try:
            result = {"time": measure(backend, key, settings)}
            if name == "oxa_":
                result["limits"] = {"QML": measure(backend, key, settings, plain=True)}
                if WORKLOADS[key].cpp:
                    result["limits"]["C++"] = backend.cpp_time(WORKLOADS[key].cpp, settings)
        except Exception as error:
            result = {"error": describe(error)}
        report["workloads"][key] = result
    print(RESULT_MARK + json.dumps(report), flush=True)


# ---------------------------------------------------------------------------------------------
# The parent: rounds, summary, table


def result_of(record, name, key):
    return record["processes"].get(name, {}).get("workloads", {}).get(key, {})


def summarize(rounds, backends, keys, settings):
    rows = []
    for key in keys:
        workload = WORKLOADS[key]
        times = {name: [result_of(record, name, key).get("time") for record in rounds] for name in backends}
        own = times.get("oxa_", [None] * len(rounds))
        ratios, against, limit_times, fractions, cpp_times = [], [], [], [], []
        for index, record in enumerate(rounds):
            peers = {name: series[index] for name, series in times.items() if name != "oxa_" and series[index]}
            if own[index] and peers:
                ratios.append(min(peers.values()) / own[index])
            if own[index] and workload.peers in peers:
                against.append(peers[workload.peers] / own[index])
            cpp_times.append(result_of(record, "oxa_", key).get("limits", {}).get("C++"))
            limit = result_of(record, "oxa_", key).get("limits", {}).get("QML")
            if limit:
                limit_times.append(limit)
                if own[index]:
                    fractions.append(limit / own[index])
        rows.append({"key": key, "title": workload.title.format(tiles=settings.tiles), "times": times,
                     "median": {name: median([t for t in series if t]) for name, series in times.items()},
                     "ratios": ratios, "ratio": median(ratios),
                     "target": {"peers": workload.peers, "least": workload.target,
                                "ratio": median(ratios if workload.peers == "faster peer" else against)},
                     "limit": median(limit_times), "limit_fraction": median(fractions),
                     "cpp": median([t for t in cpp_times if t])})
    return rows


def report(rows, rounds, backends, options, settings):
    widths = [28] + [11] * len(backends) + [10, 12, 16, 11, 11]

    def line(cells):
        return "".join(f"{text:<{width}}" if index == 0 else f"{text:>{width}}"
                       for index, (text, width) in enumerate(zip(cells, widths))).rstrip()

    lines = [machine_line(rounds, options),
             f"time per read, write or call ({settings.loop:,} in one QML loop), per creation of {settings.tiles:,} "
             "tiles; the best timed run within a process; each column: the median over rounds",
             line(["workload", *backends, "oxa_/peer", "min..max", "limit", "oxa_/limit", "C++"])]
    for row in rows:
        spread = f"{min(row['ratios']):.2f}..{max(row['ratios']):.2f}" if row["ratios"] else "-"
        limit = f"QML {show_time(row['limit'])}" if row["limit"] else "-"
        lines.append(line([row["title"]] + [show_time(row["median"][name]) if any(row["times"][name]) else "error"
                                            for name in backends]
                          + [show_ratio(row["ratio"]), spread, limit, show_ratio(row["limit_fraction"]),
                             show_time(row["cpp"]) if row["cpp"] else "-"]))
    lines += ["", "types: oxa_ oxa_.Property(int, 0) and @oxa_.slot on oxa_.Object / oxa_.Item, registered by "
              "oxa_.qml_type; PyQt5 and PySide2 Property(int, getter, setter, notify=countChanged) and "
              "@Slot(int, result=int) on QObject / QQuickItem, registered by qmlRegisterType",
              "", "targets (oxa_'s speed over the peers': their time over oxa_'s, median of the same-round ratios):"]
    for row in rows:
        target = row["target"]
        verdict = "-" if target["ratio"] is None else "met" if target["ratio"] >= target["least"] else "NOT met"
        extra = f" (oxa_'s time at most {1 / target['least']:.2g}x {target['peers']}'s)" if target["least"] < 1 else ""
        lines.append(f"  {row['title']:<28}oxa_/{target['peers']} {show_ratio(target['ratio'])}, "
                     f"at least {target['least']:.2f}x{extra}: {verdict}")
    lines += rebuilt_warning(rounds)
    titles = {key: workload.title.format(tiles=settings.tiles) for key, workload in WORKLOADS.items()}
    errors = [line for number, record in enumerate(rounds, 1) for name, process in record["processes"].items()
              for line in process_errors(number, name, process, titles)]
    if errors:
        lines += ["", "errors (such results are left out):"] + errors
    return "\n".join(lines)


def main():
    options = parse_options(__doc__, WORKLOADS, "read_int,create", "tiny sizes and short runs (a smoke test)")
    backends = parse_list(options.only, BACKENDS, "backend")
    keys = parse_list(options.workloads, list(WORKLOADS), "workload")
    settings = Settings.make(options.quick)
    if options.child:
        child(options.child, keys, pathlib.Path(options.documents) / "types.qml", settings)
        return

    rounds, began = [], time.monotonic()
    with tempfile.TemporaryDirectory(prefix="oxa_qml_types_") as folder:
        documents = pathlib.Path(folder)
        (documents / "types.qml").write_text(DOCUMENT)
        (documents / "cpp.qml").write_text(CPP_DOCUMENT)
        for number in range(options.rounds):
            shift = number % len(backends)
            order = backends[shift:] + backends[:shift]
            rounds.append({"order": order, "processes": {
                name: run_child(name, keys, documents, options, script=__file__) for name in order}})
            print(f"round {number + 1}/{options.rounds} done ({' '.join(order)}), "
                  f"{time.monotonic() - began:.0f} s", file=sys.stderr)
    rows = summarize(rounds, backends, keys, settings)
    print(report(rows, rounds, backends, options, settings))
    if options.json:
        pathlib.Path(options.json).write_text(json.dumps(
            {"machine": machine_line(rounds, options), "settings": settings._asdict(), "rounds": rounds,
             "summary": rows}, indent=1))
    failed = any(process.get("error") or any(result.get("error") for result in process["workloads"].values())
                 for record in rounds for process in record["processes"].values())
    sys.exit(1 if failed else 0)  # a backend that failed or gave a wrong result fails the run


if __name__ == "__main__":
    main()
