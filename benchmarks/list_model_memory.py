"""What a list model of many Python rows costs in memory: oxa_.ListModel over 1,000,000 dicts of
five roles, against the same dicts in a plain list, and against PyQt5's and PySide2's usual
QAbstractListModel over that list; then what showing it in a ListView costs, and how many rows
the view reads.

    xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 benchmarks/list_model_memory.py
        [--rows 1000000] [--only oxa_,PyQt5] [--json results.json] [--quick]

The rows: dicts {name: str, age: int, score: float, done: bool, note: str} with distinct names,
scores and notes (ages are small ints, which Python shares, as real ages would be).

How it runs: each case in a fresh process of its own (this script with --child). A memory
process imports its binding, makes the application, then reads its resident set size (VmRSS
in /proc/self/status, after a garbage collection) three times: at the start (the baseline),
after making the rows, after making the model from them. The peak while the model is made is
VmHWM, reset after the rows are made (writing 5 to /proc/self/clear_refs; where that is refused,
ru_maxrss of the whole process, which then also covers making the rows). Then the same process
shows the model in a 400x300 QQuickView whose ListView has 20 px delegates showing two roles
(name and age), waits for frames swapped, reads the RSS, scrolls to the end
(positionViewAtEnd), waits for frames again and reads it once more. Every result is checked
(the model's length, rows and roles, the view's count, the text of its first and last
delegates); a wrong one is an error, and the run exits non-zero.

Rows read: a QAbstractListModel written in Python counts the rows its data() is asked for. An
oxa_.ListModel converts the rows of dicts in C++, which nothing in Python sees; so the oxa_
process shows, after its measures, a second view of the same geometry over a ListModel of the
same dicts wrapped in objects whose attribute reads count (a role of an object row reads an
attribute; the conversion of a value is the same). Delegates: how many the ListView made
(counted in QML), in the view whose memory is measured.

A tracemalloc process per binding repeats the first part with tracemalloc on: the Python
allocations of the rows and of the model. What the model allocates in C++ (Qt's objects, a
QAbstractListModel's own data) is not traced: RSS is the measure that counts; tracemalloc says
how much of the model's extra is Python's.

Columns of the memory table (MiB, 1 MiB = 2**20 bytes):
  rows          RSS after making the rows minus the baseline
  model extra   RSS after making the model minus RSS after the rows
  extra/rows    model extra over rows
  peak extra    the highest RSS while the model was made minus RSS after the rows
  total/rows    (rows + model extra) over rows: the target is at most 1.20x
  traced rows, traced extra, traced peak   the same from tracemalloc
  make s        seconds to make the model
Columns of the view table:
  +RSS          RSS growth since before the view was made (the QML engine, the scene graph,
                the delegates); first after the first frames, then after scrolling to the end
  rows read     distinct rows whose roles the view read, from the start
  delegates     delegates the ListView made, from the start
The view's target: it reads no more rows than fit in it and its cache buffer, each time.
"""
import argparse
import gc
import json
import math
import os
import pathlib
import platform
import random
import resource
import subprocess
import sys
import tempfile
import time

BENCHMARKS = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(BENCHMARKS))

import compare  # noqa: E402
from compare import BUILD, RESULT_MARK, WrongResult, expect  # noqa: E402

BACKENDS = ("oxa_", "PyQt5", "PySide2")
LABELS = {"oxa_": "oxa_ ListModel", "PyQt5": "PyQt5 QAbstractListModel",
          "PySide2": "PySide2 QAbstractListModel"}
ROLES = ("name", "age", "score", "done", "note")
MIB = 2 ** 20
TARGET = 1.2  # the model with its rows, over the rows alone
DELEGATE_HEIGHT = 20
VIEW_WIDTH, VIEW_HEIGHT = 400, 300

DOCUMENT = """import QtQuick 2.15
Item {
    id: root
    width: %d; height: %d
    property int made: 0
    readonly property int count: list.count
    readonly property int cacheBuffer: list.cacheBuffer
    ListView {
        id: list
        anchors.fill: parent
        model: rows
        delegate: Text {
            height: %d
            text: name + " (" + age + ")"
            Component.onCompleted: root.made++
        }
    }
    function toEnd() { list.positionViewAtEnd() }
    function textAt(i) { var d = list.itemAtIndex(i); return d ? d.text : "" }
}
""" % (VIEW_WIDTH, VIEW_HEIGHT, DELEGATE_HEIGHT)

FIRST = ("Ada", "Bruno", "Chiara", "Dmitri", "Elif", "Farah", "Goran", "Hana", "Ivo", "Jana",
         "Kofi", "Lena", "Mateo", "Nadia", "Oskar", "Priya", "Quinn", "Rosa", "Sven", "Tomoko")
LAST = ("Abbott", "Berger", "Castillo", "Dubois", "Eriksen", "Fischer", "Garcia", "Horvat",
        "Ivanova", "Jensen", "Kowalski", "Lindqvist", "Moreau", "Novak", "Okafor", "Petrov")
WORDS = ("call back", "invoice sent", "waiting on parts", "urgent", "follow up next week",
         "paid", "check the address", "new customer", "asked for a discount", "ship by Friday",
         "returned once", "prefers email")


def make_rows(count):
    """`count` dicts of the five roles, the same ones in every process."""
    rng = random.Random(20240601)
    return [{"name": f"{FIRST[i % 20]} {LAST[i // 20 % 16]} {i}",
             "age": 18 + rng.randrange(70),
             "score": rng.random() * 100,
             "done": rng.random() < 0.3,
             "note": f"#{i}: {WORDS[rng.randrange(12)]}, {WORDS[rng.randrange(12)]}"}
            for i in range(count)]


def label_of(row):
    """What a delegate shows for a row."""
    return f"{row['name']} ({row['age']})"


# ---------------------------------------------------------------------------------------------
# Memory of this process


def memory():
    """(VmRSS, VmHWM) of this process in bytes, after a garbage collection."""
    gc.collect()
    fields = {}
    for line in pathlib.Path("/proc/self/status").read_text().splitlines():
        key, _, value = line.partition(":")
        if key in ("VmRSS", "VmHWM"):
            fields[key] = int(value.split()[0]) * 1024
    return fields["VmRSS"], fields["VmHWM"]


def reset_peak():
    """Makes VmHWM the RSS of now; False where the kernel refuses."""
    try:
        with open("/proc/self/clear_refs", "w") as clear:
            clear.write("5")
        return True
    except OSError:
        return False


def peak_since_reset(was_reset):
    if was_reset:
        return memory()[1]
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024


# ---------------------------------------------------------------------------------------------
# The bindings, as their users write them


class Oxa:
    name = "oxa_"

    def __init__(self):
        sys.path.insert(0, BUILD)
        import oxa_

        self.oxa_ = oxa_
        self.build = compare.Oxa.build_of(oxa_)
        self.app = oxa_.QGuiApplication([])

    versions = compare.Oxa.versions

    def model(self, rows):
        return self.oxa_.ListModel(rows)

    def check_model(self, model, rows):
        expect(len(model) == len(rows), f"the model has {len(model)} rows, not {len(rows)}")
        expect(model[0] is rows[0] and model[-1] is rows[-1], "the model's rows are not the rows given")
        expect(list(model.roles) == list(ROLES), f"the model's roles are {model.roles}")

    def rows_read(self, model):
        return None  # not seen from Python for rows that are dicts

    def view(self, path, model):
        view = self.oxa_.QQuickView()
        view.root_context().set_context_property("rows", model)
        view.source = str(path)
        root = view.root_object()
        expect(root is not None, f"the view did not load: {view.errors()}")
        return View(view, root, lambda name, *args: getattr(root, name)(*args),
                    lambda name: getattr(root, name))

    def run_loop(self, milliseconds):
        self.oxa_.QTimer.single_shot(int(milliseconds), self.app.quit)
        self.app.exec()


def peer_model_class(QtCore):
    """The QAbstractListModel a PyQt5 or PySide2 user writes over a list of dicts; it also
    counts the rows data() is asked for."""

    class RowsModel(QtCore.QAbstractListModel):
        def __init__(self, rows, roles, parent=None):
            super().__init__(parent)
            self._rows = rows
            self._keys = {QtCore.Qt.UserRole + 1 + i: name for i, name in enumerate(roles)}
            self.read = set()

        def rowCount(self, parent=QtCore.QModelIndex()):
            return 0 if parent.isValid() else len(self._rows)

        def roleNames(self):
            return {role: name.encode() for role, name in self._keys.items()}

        def data(self, index, role=QtCore.Qt.DisplayRole):
            key = self._keys.get(role)
            if key is None or not index.isValid():
                return None
            self.read.add(index.row())
            return self._rows[index.row()].get(key)

    return RowsModel


class Peer:
    def __init__(self, name):
        import importlib

        self.name = name
        self.QtCore = importlib.import_module(name + ".QtCore")
        QtGui = importlib.import_module(name + ".QtGui")
        self.QtQml = importlib.import_module(name + ".QtQml")
        self.QtQuick = importlib.import_module(name + ".QtQuick")
        self.app = QtGui.QGuiApplication([])
        self.RowsModel = peer_model_class(self.QtCore)

    versions = compare.Peer.versions

    def model(self, rows):
        return self.RowsModel(rows, ROLES)

    def check_model(self, model, rows):
        count = model.rowCount()
        expect(count == len(rows), f"the model has {count} rows, not {len(rows)}")
        last = model.index(count - 1, 0)
        expect(model.data(last, self.QtCore.Qt.UserRole + 1) == rows[-1]["name"],
               "the model's last row is not the last row given")
        model.read.clear()

    def rows_read(self, model):
        return len(model.read)

    def view(self, path, model):
        view = self.QtQuick.QQuickView()
        view.rootContext().setContextProperty("rows", model)
        view.setSource(self.QtCore.QUrl.fromLocalFile(str(path)))
        root = view.rootObject()
        expect(root is not None, f"the view did not load: {[e.toString() for e in view.errors()]}")
        js_root = view.engine().newQObject(root)
        QJSValue = self.QtQml.QJSValue

        def call(name, *args):
            result = js_root.property(name).call([QJSValue(arg) for arg in args])
            return result.toVariant()

        return View(view, root, call, root.property)

    def run_loop(self, milliseconds):
        self.QtCore.QTimer.singleShot(int(milliseconds), self.app.quit)
        self.app.exec_()


class View:
    """A shown view of the document: its frames counted, its root's functions and properties."""

    def __init__(self, view, root, call, read):
        self.view, self.root, self.call, self.read = view, root, call, read
        self.frames = 0
        view.frameSwapped.connect(self.swapped)

    def swapped(self):
        self.frames += 1


def show_and_scroll(binding, view, rows, read_counter):
    """Shows the view, then scrolls it to the end; at each stop, after the frames, what
    `read_counter()` says (rows read), the delegates made and the RSS. Checks what it shows."""
    count = len(rows)

    def settle(frames_before, what):
        deadline = time.monotonic() + 20
        while view.frames == frames_before and time.monotonic() < deadline:
            binding.run_loop(20)
        expect(view.frames > frames_before, f"no frame was swapped {what}")
        binding.run_loop(500)  # the delegates of the cache buffer, made after the first frame

    view.view.show()
    settle(0, "after showing the view")
    expect(view.read("count") == count, f"the view's count is {view.read('count')}, not {count}")
    first = view.call("textAt", 0)
    expect(first == label_of(rows[0]), f"the first delegate shows {first!r}, not {label_of(rows[0])!r}")
    shown = {"rss": memory()[0], "read": read_counter(), "delegates": view.read("made"),
             "frames": view.frames}
    frames = view.frames
    view.call("toEnd")
    settle(frames, "after scrolling to the end")
    last = view.call("textAt", count - 1)
    expect(last == label_of(rows[-1]), f"the last delegate shows {last!r}, not {label_of(rows[-1])!r}")
    end = {"rss": memory()[0], "read": read_counter(), "delegates": view.read("made"),
           "frames": view.frames}
    return shown, end, view.read("cacheBuffer")


def counted_rows(rows):
    """The rows wrapped in objects whose role reads are counted: (objects, rows read)."""
    read = set()

    class Counted:
        __slots__ = ("row", "index")

        def __init__(self, row, index):
            self.row, self.index = row, index

        def __getattr__(self, name):  # the roles: not slots, so every read comes here
            if name not in ROLES:
                raise AttributeError(name)
            read.add(self.index)
            return self.row[name]

    return [Counted(row, index) for index, row in enumerate(rows)], read


def memory_child(binding, count, document):
    result = {"versions": binding.versions()}
    baseline = memory()[0]
    rows = make_rows(count)
    after_rows = memory()[0]
    was_reset = reset_peak()
    began = time.perf_counter()
    model = binding.model(rows)
    made = time.perf_counter() - began
    after_model = memory()[0]
    peak = peak_since_reset(was_reset)
    binding.check_model(model, rows)
    result.update(baseline=baseline, rows=after_rows - baseline, extra=after_model - after_rows,
                  peak_extra=peak - after_rows, peak_reset=was_reset, make_seconds=made)

    before_view = memory()[0]
    view = binding.view(document, model)
    shown, end, cache = show_and_scroll(binding, view, rows, lambda: binding.rows_read(model))
    for stop in (shown, end):
        stop["rss"] -= before_view
    result.update(shown=shown, end=end, cache_buffer=cache)

    if binding.name == "oxa_":  # rows read, seen through rows whose reads count
        objects, read = counted_rows(rows)
        counted = binding.oxa_.ListModel(objects, roles=list(ROLES))
        result["read_by_making"] = len(read)
        view = binding.view(document, counted)
        shown, end, _ = show_and_scroll(binding, view, rows, lambda: len(read))
        result["shown"]["read"], result["end"]["read"] = shown["read"], end["read"]
    return result


def traced_child(binding, count):
    import tracemalloc

    tracemalloc.start()
    gc.collect()
    baseline = tracemalloc.get_traced_memory()[0]
    rows = make_rows(count)
    gc.collect()
    after_rows = tracemalloc.get_traced_memory()[0]
    tracemalloc.reset_peak()
    model = binding.model(rows)
    gc.collect()
    after_model, peak = tracemalloc.get_traced_memory()
    binding.check_model(model, rows)
    return {"rows": after_rows - baseline, "extra": after_model - after_rows, "peak_extra": peak - after_rows}


def child(name, count, kind, document):
    try:
        binding = Oxa() if name == "oxa_" else Peer(name)
        if kind == "traced":
            result = traced_child(binding, count)
        else:
            result = memory_child(binding, count, document)
    except WrongResult as error:
        result = {"error": f"wrong result: {error}"}
    except Exception as error:  # noqa: BLE001  (reported by the parent as an error)
        result = {"error": f"{type(error).__name__}: {error}"}
    print(RESULT_MARK + json.dumps(result), flush=True)
    os._exit(0)  # the result is out; the bindings' exit clean-ups are not measured


# ---------------------------------------------------------------------------------------------
# The parent


def installed(name):
    if name == "oxa_":
        return True
    import importlib.util

    return importlib.util.find_spec(name) is not None and importlib.util.find_spec(name + ".QtQuick") is not None


def run_child(name, count, kind, document):
    command = [sys.executable, __file__, "--child", name, "--kind", kind, "--rows", str(count),
               "--document", str(document)]
    try:
        out = subprocess.run(command, capture_output=True, text=True, timeout=1800)
    except subprocess.TimeoutExpired:
        return {"error": "did not finish within 1800 s"}
    lines = [line for line in out.stdout.splitlines() if line.startswith(RESULT_MARK)]
    if out.returncode != 0 or not lines:
        return {"error": f"exit {out.returncode}: {out.stderr.strip()[-1500:]}"}
    return json.loads(lines[-1][len(RESULT_MARK):])


def mib(value):
    return "-" if value is None else f"{value / MIB:.1f}"


def ratio(value):
    return "-" if value is None else f"{value:.2f}x"


def number(value):
    return "-" if value is None else f"{value:,}"


def table(header, widths, rows):
    def line(cells):
        return "".join(f"{text:<{width}}" if index == 0 else f"{text:>{width}}"
                       for index, (text, width) in enumerate(zip(cells, widths))).rstrip()
    return [line(header)] + [line(row) for row in rows]


def visible_bound(cache_buffer):
    """The most rows that can be in the view and its cache buffer at once."""
    return math.ceil((VIEW_HEIGHT + 2 * cache_buffer) / DELEGATE_HEIGHT) + 2


def report(results, count, options):
    versions = {}
    for result in results.values():
        versions.update(result.get("memory", {}).get("versions", {}))
    listed = ", ".join(f"{name} {versions[name]}" for name in ("Python", "Qt", "PyQt5", "PySide2", "oxa_ build")
                       if name in versions)
    cpu = next((line.split(":", 1)[1].strip() for line in pathlib.Path("/proc/cpuinfo").read_text().splitlines()
                if line.startswith("model name")), platform.machine())
    lines = [f"machine: {os.cpu_count()} CPUs ({cpu}); {listed}"
             + f"; scene graph {os.environ.get('QT_QUICK_BACKEND') or 'default (OpenGL)'}"
             + (" (quick)" if options.quick else ""),
             f"rows: {count:,} dicts of {len(ROLES)} roles (name: str, age: int, score: float, done: bool, "
             "note: str)", ""]

    memory_rows, view_rows, errors = [], [], []
    for name, result in results.items():
        label = LABELS[name]
        if result.get("missing"):
            memory_rows.append([label, "not installed"])
            continue
        measured, traced = result["memory"], result["traced"]
        for kind, record in (("memory", measured), ("tracemalloc", traced)):
            if record.get("error"):
                errors.append(f"  {label} ({kind}): {record['error']}")
        rows_size = measured.get("rows")
        extra = measured.get("extra")
        memory_rows.append([
            label, mib(rows_size), mib(extra),
            ratio(extra / rows_size if rows_size and extra is not None else None),
            mib(measured.get("peak_extra")) + ("" if measured.get("peak_reset", True) else "*"),
            ratio((rows_size + extra) / rows_size if rows_size and extra is not None else None),
            mib(traced.get("rows")), mib(traced.get("extra")), mib(traced.get("peak_extra")),
            "-" if "make_seconds" not in measured else f"{measured['make_seconds']:.2f}"])
        if "shown" in measured:
            shown, end = measured["shown"], measured["end"]
            view_rows.append([label, mib(shown["rss"]), number(shown["read"]), number(shown["delegates"]),
                              mib(end["rss"]), number(end["read"]), number(end["delegates"])])
    lines += table(["memory, MiB", "rows", "model extra", "extra/rows", "peak extra", "total/rows",
                    "traced rows", "traced extra", "traced peak", "make s"],
                   [28, 9, 13, 12, 12, 12, 13, 14, 13, 8], memory_rows)
    if any(not r.get("memory", {}).get("peak_reset", True) for r in results.values()):
        lines.append("  * peak: ru_maxrss of the whole process (VmHWM could not be reset)")
    lines += [""] + table([f"view {VIEW_WIDTH}x{VIEW_HEIGHT}", "shown +RSS", "rows read", "delegates",
                           "at end +RSS", "rows read", "delegates"],
                          [28, 12, 11, 11, 13, 11, 11], view_rows)

    lines.append("")
    oxa_ = results.get("oxa_", {}).get("memory", {})
    if "extra" in oxa_ and oxa_.get("rows"):
        total = (oxa_["rows"] + oxa_["extra"]) / oxa_["rows"]
        lines.append(f"target {'met' if total <= TARGET else 'missed'}: {LABELS['oxa_']} with its rows takes "
                     f"{total:.2f}x the memory of the rows alone (at most {TARGET:.2f}x)")
    if "shown" in oxa_:
        bound = visible_bound(oxa_["cache_buffer"])
        shown, end = oxa_["shown"]["read"], oxa_["end"]["read"]
        making = oxa_.get("read_by_making", 0)
        met = making == 0 and shown <= bound and end <= 2 * bound
        lines.append(f"target {'met' if met else 'missed'}: the view read {shown:,} rows of {count:,} when shown "
                     f"and {end:,} in all after scrolling to the end (at most {bound} and {2 * bound}: the rows "
                     f"in the view and its cache buffer of {oxa_['cache_buffer']} px)"
                     + (f"; making the model read {making:,}" if making else ""))
    if errors:
        lines += ["", "errors:"] + errors
    return "\n".join(lines), bool(errors)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rows", type=int, help="rows (default 1,000,000; 10,000 with --quick)")
    parser.add_argument("--only", default=",".join(BACKENDS), help="bindings, e.g. oxa_,PyQt5")
    parser.add_argument("--json", help="write the raw results to this file")
    parser.add_argument("--quick", action="store_true", help="10,000 rows (a smoke test)")
    parser.add_argument("--child", help=argparse.SUPPRESS)
    parser.add_argument("--kind", default="memory", help=argparse.SUPPRESS)
    parser.add_argument("--document", help=argparse.SUPPRESS)
    options = parser.parse_args()
    count = options.rows or (10_000 if options.quick else 1_000_000)
    if count < 2:
        raise SystemExit("--rows: at least 2")
    if options.child:
        child(options.child, count, options.kind, options.document and pathlib.Path(options.document))
        return
    names = [name.strip() for name in options.only.split(",") if name.strip()]
    unknown = [name for name in names if name not in BACKENDS]
    if unknown:
        raise SystemExit(f"unknown bindings: {', '.join(unknown)} (choose from {', '.join(BACKENDS)})")

    results = {}
    with tempfile.TemporaryDirectory(prefix="oxa_list_memory_") as folder:
        document = pathlib.Path(folder) / "list.qml"
        document.write_text(DOCUMENT)
        for name in (name for name in BACKENDS if name in names):
            if not installed(name):
                results[name] = {"missing": True}
                continue
            results[name] = {kind: run_child(name, count, kind, document) for kind in ("memory", "traced")}
            print(f"{name} done", file=sys.stderr)
    text, failed = report(results, count, options)
    print(text)
    if options.json:
        pathlib.Path(options.json).write_text(json.dumps({"rows": count, "results": results}, indent=1))
    sys.exit(1 if failed else 0)  # a wrong result or a failed process; a missed target is not a failure


if __name__ == "__main__":
    main()
