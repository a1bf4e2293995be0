"""oxa_ against PyQt5 and PySide2, side by side, on what a Python program driving a QML user
interface does most: properties, calls, signals, JavaScript data, Python objects that QML calls
and binds to, list models shown by a ListView, frames and start-up.

    xvfb-run -a -s "-screen 0 1920x1080x24" /usr/bin/python3 benchmarks/compare.py
        [--rounds 5] [--only oxa_,PyQt5] [--workloads read_int,signal] [--json results.json]
        [--quick]

How it runs: each backend runs in a process of its own (this script with --child), one process
per backend and round, which times every in-process workload and, last, those that show a
window (the frames shown per second, the list models), each window hidden once its workload is
done. Round r runs the backends in an order rotated by r, so that a machine whose speed
drifts slows them all alike. Start-up spawns fresh interpreters of its own in each round
(three per backend, the fastest counts). Every workload's result is checked once per process
(the value read, the property written, the sum, the 10,000 numbers, the pixels, every signal
delivery, what the binding and the list's delegates show), so a broken backend shows as an
error, not as fast.

The workloads on Python objects and list models, in each binding's idiom:
  QML calls Python method   a QML loop, callMany(n), sums backend.twice(i) for i < n, n = 1,000;
                            one Python call of it is timed, over n. `backend` is a context
                            property: for oxa_ an instance of a plain Python class (plain
                            object) or of an oxa_.Object subclass with an @oxa_.slot typed
                            int -> int (declared slot); for PyQt5 and PySide2, in both rows, a
                            QObject subclass with @pyqtSlot(int, result=int) / @Slot(int,
                            result=int). The loop is called as call JS add(a,b) calls add.
  Python assigns, binding   backend.value = next(ints) in Python, where the document has
  follows                   `property int shown: backend.value`; for oxa_ a plain Python object
                            with a `value` attribute, or an oxa_.Object subclass with
                            oxa_.Property(int) (declared); for the peers a QObject subclass with
                            a property of a getter and a setter (which stores and emits
                            valueChanged when the value changes), notify=valueChanged.
  list model append         model.append(row), row a dict of 3 roles, on a model shown by a
                            ListView in a visible window: oxa_.ListModel, or for the peers a
                            QAbstractListModel subclass over a Python list (rowCount, data,
                            roleNames; append between beginInsertRows and endInsertRows). The
                            append is timed (the view lays the row out at its next frame,
                            untimed); before each timed run the model is emptied and the event
                            loop runs for a moment, so that a run appends to an empty list.
  list model reset 100k     model.reset(rows), rows a prepared list of 100,000 dicts, then the
  + frame                   event loop until the window swaps a frame; the resets alternate
                            between two lists whose texts differ (the peers' reset() assigns
                            the list between beginResetModel and endResetModel).
  ListView scroll 10k rows  the ListView's contentY is moved a page (all its delegates new)
                            after each frame swapped, for as long as frames shown/s runs;
                            delegates made per second (counted in the delegate's
                            Component.onCompleted), over a model of 10,000 dicts.

Timing: a loop of the operation sized to take about 0.2 s, run 5 times; the best (least) run
counts, as timeit advises (slower runs are slowed by something else). A signal's delivery is
the difference of a QML loop emitting a connected and an unconnected signal, timed in 10 runs
of 0.1 s taking turns. The peers use their fastest idiom: where a binding has several, all are
timed and the fastest is kept (the idioms and their times are printed under the table). A
warning follows the table when the oxa_ build changed between rounds.

Columns of the table:
  oxa_, PyQt5, PySide2  time per operation (for frames shown/s and the ListView scroll: frames
                        or delegates per second), median over the rounds
  oxa_/peer             oxa_'s speed over the faster peer's: in each round, the faster peer's
                        time over oxa_'s (a rate: oxa_'s over the peer's), then the median of
                        those same-round ratios; above 1 means oxa_ is faster
  min..max              the least and greatest of those same-round ratios
  limit                 what no binding can beat, done by numpy or plain Python: the time of
                        one operation, median over rounds (measured in oxa_'s process; for
                        start-up, fresh interpreters)
  oxa_/limit            in each round the limit's time over oxa_'s, then the median (1 = oxa_
                        is at the limit)
"""
import argparse
import ast
import importlib
import itertools
import json
import os
import pathlib
import platform
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import timeit
from typing import Callable, NamedTuple, Optional

BENCHMARKS = pathlib.Path(__file__).resolve().parent
ROOT = BENCHMARKS.parent
BUILD = os.environ.get("OXA_BUILD_DIR", str(ROOT / "build"))
sys.path.insert(0, str(BENCHMARKS))

from imageview_fps import HEIGHT, QML as FRAME_QML, WIDTH, frame_item_class, frames, measure  # noqa: E402

BACKENDS = ("oxa_", "PyQt5", "PySide2")
WORKLOADS = {  # in the order a process runs them: those that show a window after the others
    "read_int": "read int",
    "write_int": "write int",
    "write_int_changing": "write int, new value + binding",
    "assign_binding": "Python assigns, binding follows (plain object)",
    "assign_binding_declared": "Python assigns, binding follows (declared property)",
    "read_point_color": "read point+color",
    "call_js": "call JS add(a,b)",
    "call_python": "QML calls Python method (plain object)",
    "call_python_declared": "QML calls Python method (declared slot)",
    "signal": "signal int -> Python",
    "js_array": "JS array 10k -> list",
    "frame_assign": "frame -> image (convert+assign)",
    "qimage_to_numpy": "QImage -> numpy (1080p)",
    "frames_shown": "frames shown/s",
    "list_append": "list model append (shown)",
    "list_reset_frame": "list model reset 100k + frame",
    "list_scroll": "ListView scroll 10k rows (delegates/s)",
    "table_first_frame": "TableView 1M x 20 array: model + first frame",
    "table_scroll": "TableView 1M x 20 scroll (rows/s)",
    "table_rows": "TableView 1M x 20 rows materialised/s",
    "table_read": "TableModel 1M x 20: QML reads a row (20 cells)",
    "startup": "start -> first frame",
}
RATES = {"frames_shown": "{:.1f} fps", "list_scroll": "{:,.0f}/s", "table_scroll": "{:,.0f}/s", "table_rows": "{:,.0f}/s"}  # measured per second: higher is better
STARTUP_LIMITS = ("bare python", "python + numpy")
RESULT_MARK = "RESULT "
ATTEMPTS = 3  # the module may be rebuilt under a run for a few seconds: a failed process is retried

OBJECTS_QML = """import QtQuick 2.15
Item {
    property int n: 42
    property int m: 0
    property int mTwice: m * 2
    property point p: Qt.point(1.5, 2.5)
    property color c: "#80336699"
    property var arr: []
    signal ping(int k)
    signal idle(int k)
    function add(a, b) { return a + b }
    function fire(count) { for (var i = 0; i < count; ++i) ping(i) }
    function fireIdle(count) { for (var i = 0; i < count; ++i) idle(i) }
    Component.onCompleted: { var a = []; for (var i = 0; i < 10000; ++i) a.push(i * 0.5); arr = a }
}
"""
STARTUP_QML = """import QtQuick 2.15
Rectangle {
    width: 800; height: 400; color: "white"
    Repeater {
        model: 200
        Rectangle {
            x: (index % 20) * 40; y: Math.floor(index / 20) * 40; width: 36; height: 36
            color: Qt.rgba(index / 200, 0.5, 1 - index / 200, 1)
        }
    }
}
"""
ARRAY = [i * 0.5 for i in range(10000)]  # what `arr` holds
CALLS_QML = """import QtQuick 2.15
Item {
    function callMany(n) { var s = 0; for (var i = 0; i < n; ++i) s += backend.twice(i); return s }
    function twiceJs(k) { return 2 * k }
    function callJsMany(n) { var s = 0; for (var i = 0; i < n; ++i) s += twiceJs(i); return s }
}
"""
BINDING_QML = """import QtQuick 2.15
Item { property int shown: backend.value }
"""
ROW_HEIGHT, LIST_WIDTH, LIST_HEIGHT = 20, 400, 600
LIST_QML = """import QtQuick 2.15
Item {
    id: root
    width: %d; height: %d
    property int made: 0
    ListView {
        id: list
        objectName: "list"
        anchors.fill: parent
        cacheBuffer: 0
        model: rowModel
        delegate: Text {
            width: ListView.view.width; height: %d
            text: name + " " + number + " " + done
            Component.onCompleted: ++root.made
        }
    }
    // [index, count, text] of the row at the top of the view, as laid out now
    function shownRow() {
        list.forceLayout()
        var index = list.indexAt(1, list.contentY + 1), item = list.itemAtIndex(index)
        return [index, list.count, item ? item.text : ""]
    }
    // [count, text] of the last row, the view moved to the end
    function lastRow() {
        list.positionViewAtEnd()
        var item = list.itemAtIndex(list.count - 1)
        return [list.count, item ? item.text : ""]
    }
}
""" % (LIST_WIDTH, LIST_HEIGHT, ROW_HEIGHT)
CELL_WIDTH, TABLE_ROWS, TABLE_COLUMNS = 60, 1_000_000, 20
TABLE_QML = """import QtQuick 2.15
Item {
    id: root
    width: %d; height: %d
    property int made: 0
    property string topLeft: ""
    function show(m) { table.model = m }
    // Moves the table a page further n times, each laid out at once (its cells made), unrendered.
    function pagesDown(n) {
        for (var i = 0; i < n; ++i) {
            table.contentY += table.height
            table.forceLayout()
        }
        return Math.round(table.contentY / %d)
    }
    // The sum of the cells of n rows from the first, read through the table's model as views do.
    function readRows(first, n) {
        var m = table.model, sum = 0, columns = m.columnCount()
        for (var r = first; r < first + n; ++r)
            for (var c = 0; c < columns; ++c)
                sum += m.data(m.index(r, c))
        return sum
    }
    // [rows, columns, text of the cell at the top left, as laid out now]
    function shownCell() {
        table.forceLayout()
        return [table.rows, table.columns, root.topLeft]
    }
    TableView {
        id: table
        objectName: "table"
        anchors.fill: parent
        columnWidthProvider: function (column) { return %d }
        rowHeightProvider: function (row) { return %d }
        delegate: Text {
            text: display.toFixed(3)
            function seen() {
                ++root.made
                if (column === 0 && row * height === Math.round(table.contentY)) root.topLeft = text
            }
            Component.onCompleted: seen()
            TableView.onReused: seen()
        }
    }
}
""" % (LIST_WIDTH * 2, LIST_HEIGHT, ROW_HEIGHT, CELL_WIDTH, ROW_HEIGHT)
LOOP = 1000  # calls of backend.twice() in one callMany()
ROW = {"name": "row", "number": 7, "done": False}  # what list_append appends
RESET_ROWS, SCROLL_ROWS = 100_000, 10_000


def rows_of(prefix, count):
    return [{"name": f"{prefix} {i}", "number": i, "done": i % 2 == 0} for i in range(count)]


def row_text(row):
    """What the delegate of the row shows."""
    return f"{row['name']} {row['number']} {str(row['done']).lower()}"


def write_documents(folder):
    """The QML documents of the children, written in `folder`."""
    for name, text in (("objects.qml", OBJECTS_QML), ("calls.qml", CALLS_QML), ("binding.qml", BINDING_QML),
                       ("list.qml", LIST_QML), ("table.qml", TABLE_QML), ("startup.qml", STARTUP_QML),
                       ("frame_oxa.qml", FRAME_QML % ("oxa 1.0", WIDTH, HEIGHT, "ImageView")),
                       ("frame_peer.qml", FRAME_QML % ("bench 1.0", WIDTH, HEIGHT, "FrameItem"))):
        (folder / name).write_text(text)


class Settings(NamedTuple):
    target: float  # seconds one timed run of a loop should take
    repeat: int  # timed runs; the best counts
    signals: int  # signals emitted by one call of fire()
    fps_seconds: float
    startup_spawns: int  # per kind and round; the fastest counts

    @classmethod
    def make(cls, quick):
        return cls(0.005, 2, 200, 0.3, 1) if quick else cls(0.2, 5, 20000, 3.0, 3)


class WrongResult(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise WrongResult(message)


def describe(error):
    return str(error) if isinstance(error, WrongResult) else f"{type(error).__name__}: {error}"


# ---------------------------------------------------------------------------------------------
# Timing


class Timed(NamedTuple):
    seconds: float  # per execution of the statement, best run
    executions: int  # how often the statement ran, calibration included


def time_statement(statement, namespace, settings, setup="pass"):
    """Best of settings.repeat runs of a loop of the statement sized to take settings.target;
    `setup` runs, untimed, before each run."""
    return time_interleaved([statement], namespace, settings, setup)[0]


def time_interleaved(statements, namespace, settings, setup="pass"):
    """Like time_statement for each statement, their runs taking turns (a drift of the machine's
    speed then touches them alike); the loops are sized on the first statement."""
    timers = [timeit.Timer(statement, setup, globals=namespace) for statement in statements]
    number, calibration = 1, 0
    while True:
        elapsed = timers[0].timeit(number)
        calibration += number
        if elapsed >= settings.target / 10:
            break
        number *= 10
    number = max(1, round(number * settings.target / elapsed))
    best = [float("inf")] * len(timers)
    for _ in range(settings.repeat):
        for index, timer in enumerate(timers):
            best[index] = min(best[index], timer.timeit(number))
    executions = [settings.repeat * number + (calibration if index == 0 else 0) for index in range(len(timers))]
    return [Timed(seconds / number, count) for seconds, count in zip(best, executions)]


def run_once(statement, namespace):
    """Runs the statement once and returns the value of its last expression (None if none)."""
    tree = ast.parse(statement)
    last = tree.body[-1]
    if isinstance(last, ast.Expr):
        tree.body[-1] = ast.Assign(targets=[ast.Name("_value", ast.Store())], value=last.value)
        ast.fix_missing_locations(tree)
    exec(compile(tree, "<idiom>", "exec"), namespace)
    return namespace.pop("_value", None)


# ---------------------------------------------------------------------------------------------
# Backends: the objects of the two QML documents and the idioms of each workload


class Candidate(NamedTuple):
    idiom: str  # the statement timed
    check: Callable[[object], bool]  # is the value it gave right?
    result: Optional[str] = None  # the expression giving the value to check (default: the idiom's)
    setup: str = "pass"  # run, untimed, before each timed run (and before the check)
    per: int = 1  # operations done by one execution of the idiom


def followed(value):
    """A check of a changing write: the property took a new value and its binding followed."""
    written, doubled = value
    return written > 0 and doubled == 2 * written


def shown_as_assigned(value):
    """A check of an assignment to a Python object: it holds a new value, which the binding shows."""
    written, shown = value
    return written > 0 and shown == written


def summed(value):
    """A check of callMany(LOOP): the sum of twice(i) for i < LOOP."""
    return value == LOOP * (LOOP - 1)


def one_row_shown(value):
    """A check of one append to an empty model: QML counts one row and shows it."""
    return list(value) == [1, row_text(ROW)]


def owned_copy_of(frame):
    """A check: the value is an array equal to `frame` that owns its memory and can be written."""

    def check(array):
        owner = array
        while hasattr(owner, "base") and owner.base is not None:
            owner = owner.base
        return (getattr(array, "shape", None) == frame.shape and array.dtype == frame.dtype
                and getattr(owner, "flags", None) is not None and owner.flags.owndata
                and array.flags.writeable and (array == frame).all())

    return check


class Caller:
    """oxa_'s plain Python object that QML calls."""

    def twice(self, k):
        return 2 * k


class Holder:
    """oxa_'s plain Python object whose attribute a binding follows."""

    def __init__(self):
        self.value = 0


def oxa_classes(oxa_):
    """oxa_'s declared counterparts of Caller and Holder."""

    class DeclaredCaller(oxa_.Object):
        @oxa_.slot
        def twice(self, k: int) -> int:
            return 2 * k

    class DeclaredHolder(oxa_.Object):
        value = oxa_.Property(int)

    return DeclaredCaller, DeclaredHolder


def peer_classes(name, QtCore):
    """The PyQt5 or PySide2 classes of the workloads on Python objects and list models, as their
    users write them: a QObject with a slot, a QObject with a notifying property, and a list
    model over a Python list of dicts."""
    if name == "PyQt5":
        Property, Signal, Slot = QtCore.pyqtProperty, QtCore.pyqtSignal, QtCore.pyqtSlot
    else:
        Property, Signal, Slot = QtCore.Property, QtCore.Signal, QtCore.Slot
    Qt, QModelIndex = QtCore.Qt, QtCore.QModelIndex

    class Caller(QtCore.QObject):
        @Slot(int, result=int)
        def twice(self, k):
            return 2 * k

    class Holder(QtCore.QObject):
        valueChanged = Signal()

        def __init__(self, parent=None):
            super().__init__(parent)
            self._value = 0

        def getValue(self):
            return self._value

        def setValue(self, value):
            if value != self._value:
                self._value = value
                self.valueChanged.emit()

        value = Property(int, getValue, setValue, notify=valueChanged)

    class RowModel(QtCore.QAbstractListModel):
        ROLES = {Qt.UserRole + 1: b"name", Qt.UserRole + 2: b"number", Qt.UserRole + 3: b"done"}
        KEYS = {role: name.decode() for role, name in ROLES.items()}

        def __init__(self, rows=(), parent=None):
            super().__init__(parent)
            self._rows = list(rows)

        def rowCount(self, parent=QModelIndex()):
            return 0 if parent.isValid() else len(self._rows)

        def data(self, index, role=Qt.DisplayRole):
            if index.isValid() and role in self.KEYS:
                return self._rows[index.row()][self.KEYS[role]]
            return None

        def roleNames(self):
            return self.ROLES

        def append(self, row):
            end = len(self._rows)
            self.beginInsertRows(QModelIndex(), end, end)
            self._rows.append(row)
            self.endInsertRows()

        def reset(self, rows):
            self.beginResetModel()
            self._rows = rows
            self.endResetModel()

    class ArrayModel(QtCore.QAbstractTableModel):
        def __init__(self, array, parent=None):
            super().__init__(parent)
            self._array = array

        def rowCount(self, parent=QModelIndex()):
            return 0 if parent.isValid() else self._array.shape[0]

        def columnCount(self, parent=QModelIndex()):
            return 0 if parent.isValid() else self._array.shape[1]

        def data(self, index, role=Qt.DisplayRole):
            if role == Qt.DisplayRole and index.isValid():
                return float(self._array[index.row(), index.column()])
            return None

        def roleNames(self):
            return {Qt.DisplayRole: b"display"}

    return Caller, Holder, RowModel, ArrayModel


class Loaded(NamedTuple):
    """A document loaded in a view of its own."""
    view: object
    root: object
    js: object  # what gives the root's QML functions: the root (oxa_) or its JavaScript value (peers)
    frames: Optional["Frames"] = None  # for a shown view


class Frames:
    """Counts the frames a view swaps; after(change) runs change() and then the event loop until
    the view swaps its next frame; `each`, when set, runs on the main thread after every frame.
    oxa_ calls the handler of frameSwapped on the render thread, which hands the rest to the
    main thread; PyQt5 and PySide2 call it on the main thread (a queued call)."""

    def __init__(self, backend, view):
        self.backend, self.swapped, self.waiting, self.each = backend, 0, False, None
        view.frameSwapped.connect(self.on_swapped)

    def on_swapped(self):
        self.swapped += 1
        if self.waiting:
            self.waiting = False
            self.backend.on_main_thread(self.backend.quit)
        if self.each:
            self.backend.on_main_thread(self.run_each)

    def run_each(self):
        if self.each:  # it may have been unset since the frame
            self.each()

    def after(self, change, seconds=10):
        """Whether the view swapped a frame after change() within `seconds`."""
        seen = self.swapped
        self.waiting = True
        change()
        self.backend.run_until_quit(seconds * 1000)
        self.waiting = False
        return self.swapped > seen


class Backend:
    """What the backends share: the windows of the workloads. A subclass has `windows`, the
    views that may be shown, and load(document, **context_properties) -> Loaded."""

    def show_list(self, model):
        """list.qml over the model, shown: its first frame swapped."""
        loaded = self.load("list.qml", rowModel=model)
        loaded = loaded._replace(frames=Frames(self, loaded.view))
        self.windows.append(loaded.view)
        expect(loaded.frames.after(loaded.view.show), "the list's window showed no frame")
        return loaded

    def show_table(self):
        """table.qml, without a model, shown: its first frame swapped."""
        loaded = self.load("table.qml")
        loaded = loaded._replace(frames=Frames(self, loaded.view))
        self.windows.append(loaded.view)
        expect(loaded.frames.after(loaded.view.show), "the table's window showed no frame")
        return loaded

    def hide_windows(self):
        for view in self.windows:
            view.hide()


class Oxa(Backend):
    name = "oxa_"

    def __init__(self, documents):
        sys.path.insert(0, BUILD)
        import numpy as np
        import oxa_

        self.oxa_ = oxa_
        self.build = self.build_of(oxa_)
        self.DeclaredCaller, self.DeclaredHolder = oxa_classes(oxa_)
        self.app = oxa_.QGuiApplication([])
        self.documents = documents
        self.view = oxa_.QQuickView(str(documents / "objects.qml"))
        self.frame_view = oxa_.QQuickView(str(documents / "frame_oxa.qml"))
        root, screen = self.view.root_object(), self.frame_view.root_object().screen
        expect(root is not None and screen is not None, "the QML documents did not load")
        self.kept, self.windows = [], [self.frame_view]  # views of the workloads; those that may be shown
        self.frame = frames()[0]
        self.assign = lambda frame: setattr(screen, "image", frame)
        self.fire = "root.{}(count)"  # fire() or fireIdle()
        self.namespace = {"np": np, "root": root, "screen": screen, "frame": self.frame,
                          "image": oxa_.QImage(self.frame), "ints": itertools.count(1)}

    def prepare(self, key):
        """The names of the workload's own objects and views that its idioms use, beside
        self.namespace ({} for a workload of the objects of objects.qml)."""
        if key in ("call_python", "call_python_declared"):
            caller = Caller() if key == "call_python" else self.DeclaredCaller()
            return {"calls": self.load("calls.qml", backend=caller).root, "n": LOOP}
        if key in ("assign_binding", "assign_binding_declared"):
            holder = Holder() if key == "assign_binding" else self.DeclaredHolder()
            return {"holder": holder, "bound": self.load("binding.qml", backend=holder).root}
        if key == "list_append":
            model = self.oxa_.ListModel(roles=list(ROW))  # it starts empty: the roles are named
            return {"model": model, "row": dict(ROW), "listed": self.show_list(model).root,
                    "flush": lambda: self.run_loop(20)}
        return {}

    def load(self, document, **context):
        """A view of the document, its context properties set first; kept for the process."""
        view = self.oxa_.QQuickView()
        for name, value in context.items():
            view.root_context().set_context_property(name, value)
        view.source = str(self.documents / document)
        root = view.root_object()
        expect(root is not None, f"{document} did not load: {'; '.join(map(str, view.errors()))}")
        self.kept.append(view)
        return Loaded(view, root, root)

    def list_model(self, rows):
        return self.oxa_.ListModel(rows)

    def table_model(self, array):
        return self.oxa_.TableModel(array), "oxa_.TableModel(array)"

    def give_model(self, loaded, model):
        loaded.root.show(self.oxa_.js(model))  # js(): the Qt object itself, not a carried wrapper

    def call(self, loaded, function, *args):
        """The value of a QML function of the loaded document, as Python data."""
        return getattr(loaded.js, function)(*args)

    def made(self, loaded):
        """The delegates the list made so far."""
        return loaded.root.made

    def scroller(self, loaded, name="list"):
        """A function moving the list (or another flickable) to a contentY, and the idiom it runs."""
        listview = getattr(loaded.root, name)

        def scroll(y):
            listview.contentY = y

        return scroll, "listview.contentY = y"

    def on_main_thread(self, function):  # from any thread
        self.oxa_.QTimer.single_shot(0, function)

    def quit(self):
        self.app.quit()

    def run_until_quit(self, milliseconds):
        """Runs the event loop until quit() or for `milliseconds` at the most."""
        guard = self.oxa_.QTimer()
        guard.singleShot = True
        guard.timeout.connect(self.quit)
        guard.start(int(milliseconds))
        self.app.exec()
        guard.stop()

    @staticmethod
    def build_of(oxa_):
        """When the module was built: the build may change under a run, the newest of its two
        libraries tells which one ran."""
        module = pathlib.Path(oxa_.__file__)
        return time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(max(
            path.stat().st_mtime for path in (module, module.parent / "liboxa_core.so") if path.exists())))

    def versions(self):
        import ctypes

        import numpy

        qt_version = ctypes.CDLL("libQt5Core.so.5").qVersion
        qt_version.restype = ctypes.c_char_p
        return {"Qt": qt_version().decode(), "numpy": numpy.__version__, "Python": platform.python_version(),
                "oxa_ build": self.build}

    def candidates(self, key):
        import numpy as np

        def point_and_color(value):
            point, color = value
            return np.allclose(point, [1.5, 2.5]) and np.allclose(color * 255, [0x33, 0x66, 0x99, 0x80])

        assign = Candidate("holder.value = next(ints)", shown_as_assigned, "(holder.value, bound.shown)")
        call = Candidate("calls.callMany(n)", summed, per=LOOP)
        return {
            "read_int": [Candidate("root.n", lambda value: value == 42)],
            "write_int": [Candidate("root.n = 7", lambda value: value == 7, "root.n")],
            "write_int_changing": [Candidate("root.m = next(ints)", followed, "(root.m, root.mTwice)")],
            "read_point_color": [Candidate("root.p; root.c", point_and_color, "(root.p, root.c)")],
            "call_js": [Candidate("root.add(1, 2)", lambda value: value == 3)],
            "js_array": [Candidate("root.arr", lambda value: isinstance(value, list) and value == ARRAY)],
            "frame_assign": [Candidate("screen.image = frame", owned_copy_of(self.frame), "screen.image")],
            "qimage_to_numpy": [Candidate("image.get()", owned_copy_of(self.frame))],
            "assign_binding": [assign],
            "assign_binding_declared": [assign],
            "call_python": [call],
            "call_python_declared": [call],
            "list_append": [Candidate("model.append(row)", one_row_shown, "listed.lastRow()",
                                      setup="model.clear(); flush()")],
        }[key]

    def run_loop(self, milliseconds, feed=None):
        timer = self.oxa_.QTimer()
        if feed:
            timer.timeout.connect(feed)
            timer.start(0)
        self.oxa_.QTimer.single_shot(int(milliseconds), self.app.quit)
        self.app.exec()
        timer.stop()


class Peer(Backend):
    """PyQt5 or PySide2: their APIs agree on everything used here."""

    def __init__(self, name, documents):
        import numpy as np

        self.name = name
        self.QtCore = QtCore = importlib.import_module(name + ".QtCore")
        QtGui = importlib.import_module(name + ".QtGui")
        QtQml = importlib.import_module(name + ".QtQml")
        QtQuick = importlib.import_module(name + ".QtQuick")
        self.QColor, QImage = QtGui.QColor, QtGui.QImage
        self.QJSValue, self.QQuickView = QtQml.QJSValue, QtQuick.QQuickView
        self.Caller, self.Holder, self.RowModel, self.ArrayModel = peer_classes(name, QtCore)
        self.app = QtGui.QGuiApplication([])
        self.main_thread = threading.get_ident()
        self.documents = documents
        FrameItem = frame_item_class(QtCore.QRectF, QImage, QtQuick.QQuickPaintedItem)
        QtQml.qmlRegisterType(FrameItem, "bench", 1, 0, "FrameItem")
        self.view = QtQuick.QQuickView(QtCore.QUrl.fromLocalFile(str(documents / "objects.qml")))
        self.frame_view = QtQuick.QQuickView(QtCore.QUrl.fromLocalFile(str(documents / "frame_peer.qml")))
        root = self.view.rootObject()
        screen = self.frame_view.rootObject().findChild(FrameItem, "screen")
        expect(root is not None and screen is not None, "the QML documents did not load")
        self.kept, self.windows = [], [self.frame_view]  # views of the workloads; those that may be shown
        self.frame = frames()[0]
        self.assign = screen.setFrame
        js_root = self.view.engine().newQObject(root)
        self.fire = "{}.call([QJSValue(count)])"  # fire() or fireIdle()
        shape = (HEIGHT, WIDTH, 4)
        self.namespace = {
            "np": np, "root": root, "screen": screen, "frame": self.frame, "QJSValue": QtQml.QJSValue,
            "ints": itertools.count(1),
            "add": js_root.property("add"), "fire": js_root.property("fire"),
            "fireIdle": js_root.property("fireIdle"),
            "image": QImage(self.frame.data, WIDTH, HEIGHT, 4 * WIDTH, QImage.Format_ARGB32).copy(),
            "size": self.frame.nbytes, "shape": shape, "as_array": self.as_array,
        }
        for symbol in ("QMetaObject", "Q_ARG", "Q_RETURN_ARG", "QVariant"):  # PyQt5's invokeMethod
            if hasattr(QtCore, symbol):
                self.namespace[symbol] = getattr(QtCore, symbol)

    def prepare(self, key):
        """The names of the workload's own objects and views that its idioms use, beside
        self.namespace ({} for a workload of the objects of objects.qml)."""
        if key in ("call_python", "call_python_declared"):
            loaded = self.load("calls.qml", backend=self.Caller())
            return {"calls": loaded.root, "callMany": loaded.js.property("callMany"), "n": LOOP}
        if key in ("assign_binding", "assign_binding_declared"):
            holder = self.Holder()
            return {"holder": holder, "bound": self.load("binding.qml", backend=holder).root}
        if key == "list_append":
            model = self.RowModel()
            return {"model": model, "row": dict(ROW), "lastRow": self.show_list(model).js.property("lastRow"),
                    "flush": lambda: self.run_loop(20)}
        return {}

    def load(self, document, **context):
        """A view of the document, its context properties set first; the view and the objects
        given are kept for the process (the context does not keep them)."""
        view = self.QQuickView()
        for name, value in context.items():
            view.rootContext().setContextProperty(name, value)
        view.setSource(self.QtCore.QUrl.fromLocalFile(str(self.documents / document)))
        root = view.rootObject()
        expect(root is not None, f"{document} did not load: "
               + "; ".join(error.toString() for error in view.errors()))
        self.kept.append((view, context))
        return Loaded(view, root, view.engine().newQObject(root))

    def list_model(self, rows):
        return self.RowModel(rows)

    def table_model(self, array):
        return self.ArrayModel(array), "a QAbstractTableModel over the array (rowCount, columnCount, data)"

    def give_model(self, loaded, model):
        loaded.root.findChild(self.QtCore.QObject, "table").setProperty("model", model)

    def call(self, loaded, function, *args):
        """The value of a QML function of the loaded document, as Python data."""
        return loaded.js.property(function).call([self.QJSValue(arg) for arg in args]).toVariant()

    def made(self, loaded):
        """The delegates the list made so far."""
        return loaded.root.property("made")

    def scroller(self, loaded, name="list"):
        """A function moving the list (or another flickable) to a contentY, and the idiom it runs."""
        listview = loaded.root.findChild(self.QtCore.QObject, name)

        def scroll(y):
            listview.setProperty("contentY", y)

        return scroll, 'listview.setProperty("contentY", y)'

    def on_main_thread(self, function):
        # Called by a handler of frameSwapped, which the peers run on the main thread.
        if threading.get_ident() != self.main_thread:
            raise RuntimeError(f"{self.name} ran a handler of frameSwapped on another thread than the main one")
        function()

    def quit(self):
        self.app.quit()

    def run_until_quit(self, milliseconds):
        """Runs the event loop until quit() or for `milliseconds` at the most."""
        guard = self.QtCore.QTimer()
        guard.setSingleShot(True)
        guard.timeout.connect(self.app.quit)
        guard.start(int(milliseconds))
        self.app.exec_()
        guard.stop()

    def versions(self):
        if self.name == "PyQt5":
            version = self.QtCore.PYQT_VERSION_STR
        else:
            version = importlib.import_module("PySide2").__version__
        return {"Qt": self.QtCore.qVersion(), self.name: version}

    def as_array(self, image):
        """The pixels of a QImage as an array (to check what the items hold)."""
        import numpy as np

        bits = image.constBits()
        if self.name == "PyQt5":
            bits.setsize(image.sizeInBytes())
        return np.frombuffer(bits, np.uint8).reshape(image.height(), image.width(), 4).copy()

    def candidates(self, key):
        def point_and_color(value):
            point, color = value
            return (point == self.QtCore.QPointF(1.5, 2.5)
                    and color.name(self.QColor.HexArgb) == "#80336699")

        three = lambda value: value == 3  # noqa: E731
        call_js = [Candidate("add.call([1, 2]).toNumber()", three),
                   Candidate("add.call([QJSValue(1), QJSValue(2)]).toNumber()", three)]
        calls = [Candidate("callMany.call([n]).toNumber()", summed, per=LOOP),
                 Candidate("callMany.call([QJSValue(n)]).toNumber()", summed, per=LOOP)]
        if self.name == "PyQt5":  # PySide2 5.15 has no Q_ARG / Q_RETURN_ARG: no result from invokeMethod
            call_js.append(Candidate("QMetaObject.invokeMethod(root, 'add', Q_RETURN_ARG(QVariant), "
                                     "Q_ARG(QVariant, 1), Q_ARG(QVariant, 2))", three))
            calls.append(Candidate("QMetaObject.invokeMethod(calls, 'callMany', Q_RETURN_ARG(QVariant), "
                                   "Q_ARG(QVariant, n))", summed, per=LOOP))
            to_numpy = ["bits = image.constBits(); bits.setsize(size); "
                        "np.frombuffer(bits, np.uint8).reshape(shape).copy()",
                        "np.array(image.constBits().asarray(size)).reshape(shape)"]
        else:
            to_numpy = ["np.frombuffer(image.constBits(), np.uint8).reshape(shape).copy()",
                        "np.array(image.constBits()).reshape(shape)"]
        assign = Candidate("holder.value = next(ints)", shown_as_assigned, "(holder.value, bound.property('shown'))")
        return {
            "read_int": [Candidate("root.property('n')", lambda value: value == 42)],
            "write_int": [Candidate("root.setProperty('n', 7)", lambda value: value == 7, "root.property('n')")],
            "write_int_changing": [Candidate("root.setProperty('m', next(ints))", followed,
                                             "(root.property('m'), root.property('mTwice'))")],
            "read_point_color": [Candidate("root.property('p'); root.property('c')", point_and_color,
                                           "(root.property('p'), root.property('c'))")],
            "call_js": call_js,
            "js_array": [Candidate("root.property('arr').toVariant()",
                                   lambda value: isinstance(value, list) and value == ARRAY)],
            "frame_assign": [Candidate("screen.setFrame(frame)", owned_copy_of(self.frame), "as_array(screen._image)")],
            "qimage_to_numpy": [Candidate(idiom, owned_copy_of(self.frame)) for idiom in to_numpy],
            "assign_binding": [assign],
            "assign_binding_declared": [assign],
            "call_python": calls,
            "call_python_declared": calls,
            "list_append": [Candidate("model.append(row)", one_row_shown, "lastRow.call().toVariant()",
                                      setup="model.reset([]); flush()")],
        }[key]

    def run_loop(self, milliseconds, feed=None):
        timer = self.QtCore.QTimer()
        if feed:
            timer.timeout.connect(feed)
            timer.start(0)
        self.QtCore.QTimer.singleShot(int(milliseconds), self.app.quit)
        self.app.exec_()
        timer.stop()


# ---------------------------------------------------------------------------------------------
# Workloads in a child process


class Limit(NamedTuple):
    label: str
    statement: str
    per: int = 1  # operations done by one execution of the statement
    setup: str = "pass"  # run, untimed, before each timed run


PLAIN_CALLS = [Limit("JS function", "calls.callJsMany(n)", LOOP), Limit("Python call", "twice(7)")]
PLAIN_SETATTR = [Limit("plain setattr", "plain.value = next(ints)")]
LIMITS = {
    "js_array": [Limit("tolist", "floats.tolist()")],
    "frame_assign": [Limit("copy", "frame.copy()"), Limit("kept copy", "kept[0] = frame.copy()")],
    "qimage_to_numpy": [Limit("copy", "frame.copy()")],
    "assign_binding": PLAIN_SETATTR,
    "assign_binding_declared": PLAIN_SETATTR,
    "call_python": PLAIN_CALLS,  # the same loop calling a JavaScript function; a Python call of twice()
    "call_python_declared": PLAIN_CALLS,
    "list_append": [Limit("list.append", "rows.append(row)", setup="rows.clear()")],
}


def limits(key, settings, namespace):
    """The limit's statements of a workload, timed (label -> seconds per operation);
    `namespace` holds the objects of the workload's idioms (the frame, the QML loops)."""
    import numpy as np

    statements = LIMITS.get(key, [])
    if not statements:
        return {}
    namespace = dict(namespace, floats=np.array(ARRAY), rows=[], twice=Caller().twice,
                     plain=type("Plain", (), {})())  # a class QML never saw: its assignments are Python's own
    if key == "frame_assign":
        namespace["kept"] = [namespace["frame"].copy()]
    return {limit.label: time_statement(limit.statement, namespace, settings, limit.setup).seconds / limit.per
            for limit in statements}


def measure_idioms(backend, key, settings):
    """Checks and times each idiom of the workload; the fastest right one counts."""
    namespace = dict(backend.namespace, **backend.prepare(key))
    times, failed = {}, {}
    for candidate in backend.candidates(key):
        try:
            run_once(candidate.setup, namespace)
            value = run_once(candidate.idiom, namespace)
            if candidate.result:
                value = run_once(candidate.result, namespace)
            expect(candidate.check(value), f"wrong result: {value!r:.200}")
            times[candidate.idiom] = time_statement(candidate.idiom, namespace, settings,
                                                    candidate.setup).seconds / candidate.per
        except Exception as error:  # a failing idiom must not look fast; the others may still count
            failed[candidate.idiom] = describe(error)
    if not times:
        raise WrongResult("; ".join(f"{idiom}: {message}" for idiom, message in failed.items()))
    idiom = min(times, key=times.get)
    result = {"time": times[idiom], "idiom": idiom, "idioms": times, "failed": failed}
    if backend.name == "oxa_":
        result["limits"] = limits(key, settings, namespace)
    return result


def measure_signal(backend, settings):
    """Time of one delivery of a QML signal to a Python callable, fired from a QML loop:
    (fire(count), which emits the connected signal, - fireIdle(count), the same loop emitting a
    signal connected to nothing) / count, their runs taking turns."""
    count = settings.signals
    namespace = dict(backend.namespace, count=count)
    connected, idle = backend.fire.format("fire"), backend.fire.format("fireIdle")
    calls = [0, None]

    def handler(k):
        calls[0] += 1
        calls[1] = k

    namespace["root"].ping.connect(handler)
    run_once(connected, namespace)
    expect(calls == [count, count - 1], f"{calls[0]} of {count} signals arrived, last {calls[1]}")
    run_once(idle, namespace)
    expect(calls[0] == count, "the signal connected to nothing reached the handler")
    # the difference of two close times: twice as many turns, half as long, for the same time
    turns = settings._replace(target=settings.target / 2, repeat=settings.repeat * 2)
    with_handler, without = time_interleaved([connected, idle], namespace, turns)
    delivered = count * (1 + with_handler.executions)
    expect(calls[0] == delivered, f"{calls[0]} of {delivered} signals arrived")
    result = {"time": (with_handler.seconds - without.seconds) / count, "emit": without.seconds / count,
              "idiom": f"root.ping.connect(handler); {connected}"}
    if backend.name == "oxa_":
        plain = time_statement("for k in ks: handler(k)", {"handler": handler, "ks": range(count)}, settings)
        result["limits"] = {"plain calls": plain.seconds / count}
    return result


def measure_frames_shown(backend, settings):
    fps = measure(backend.app, backend.frame_view, backend.assign, backend.run_loop, settings.fps_seconds)
    expect(fps > 0, "no frame was shown")
    return {"rate": fps}


def expect_row_shown(backend, shown, rows):
    """A check: the list counts the rows and the delegate at its top shows its row."""
    index, count, text = backend.call(shown, "shownRow")
    expect(count == len(rows) and 0 <= index < len(rows) and text == row_text(rows[int(index)]),
           f"wrong result: the list counts {count} rows of {len(rows)} and shows {text!r} as row {index}")


def measure_list_reset_frame(backend, settings):
    """Time of a reset of a shown list's model to RESET_ROWS rows, prepared, until the window
    has swapped the frame that shows them. The resets alternate between two lists whose texts
    differ, so that each frame shows new rows."""
    lists = [rows_of("a", RESET_ROWS), rows_of("b", RESET_ROWS)]
    model = backend.list_model(lists[0])
    shown = backend.show_list(model)
    turns, current = itertools.cycle([1, 0]), [0]

    def reset_shown():
        current[0] = next(turns)
        if not shown.frames.after(lambda: model.reset(lists[current[0]])):
            raise WrongResult("no frame was swapped within 10 s of a reset")

    reset_shown()
    seen = shown.frames.swapped
    backend.run_loop(100)
    # Else the frame a reset waits for might be one that was under way before it.
    expect(shown.frames.swapped == seen, "the window went on swapping frames after showing a reset")
    expect_row_shown(backend, shown, lists[current[0]])
    timed = time_statement("reset_shown()", {"reset_shown": reset_shown}, settings)
    return {"time": timed.seconds, "idiom": "model.reset(rows), then the event loop until frameSwapped"}


def measure_list_scroll(backend, settings):
    """Delegates made per second while a shown list over SCROLL_ROWS rows is moved a page
    further after each frame swapped (from its top to its end, then again), for
    settings.fps_seconds."""
    rows = rows_of("row", SCROLL_ROWS)
    shown = backend.show_list(backend.list_model(rows))
    scroll, idiom = backend.scroller(shown)
    pages = itertools.cycle(range(LIST_HEIGHT, SCROLL_ROWS * ROW_HEIGHT - LIST_HEIGHT + 1, LIST_HEIGHT))
    shown.frames.each = lambda: scroll(next(pages))
    made = backend.made(shown)
    begin = time.perf_counter()
    shown.frames.each()
    backend.run_until_quit(settings.fps_seconds * 1000)
    elapsed = time.perf_counter() - begin
    shown.frames.each = None
    made = backend.made(shown) - made
    expect(made > 0, "wrong result: scrolling made no delegate")
    expect_row_shown(backend, shown, rows)
    return {"rate": made / elapsed, "idiom": f"{idiom}, a page further after each frame swapped"}


def table_arrays():
    """Two TABLE_ROWS x TABLE_COLUMNS float64 arrays that differ."""
    import numpy as np

    first = np.random.default_rng(3).random((TABLE_ROWS, TABLE_COLUMNS))
    return [first, first[::-1].copy()]


def expect_cell_shown(backend, shown, array, row):
    """A check: the table counts the array's rows and columns and shows the cell at its top left."""
    rows, columns, text = backend.call(shown, "shownCell")
    expected = f"{array[row, 0]:.3f}"
    expect((rows, columns, text) == (array.shape[0], array.shape[1], expected),
           f"wrong result: the table shows {rows} x {columns}, top left {text!r} (expected {expected})")


def measure_table_first_frame(backend, settings):
    """Time of making a table model over a prepared 1,000,000 x 20 float64 array and giving it to
    a shown TableView, until the window has swapped the frame that shows it; the best of
    settings.repeat * 2 turns. Before each turn the window is left idle until it swaps no more
    frames (untimed), so that the frame waited for is one the new model made. The turns
    alternate between two arrays, so that each frame shows new cells."""
    arrays = table_arrays()
    shown = backend.show_table()
    models, times, idiom = [], [], ""
    for turn in range(settings.repeat * 2):
        array = arrays[turn % 2]
        for _ in range(50):  # idle: no frame under way
            seen = shown.frames.swapped
            backend.run_loop(60)
            if shown.frames.swapped == seen:
                break
        begin = time.perf_counter()
        model, idiom = backend.table_model(array)
        if not shown.frames.after(lambda: backend.give_model(shown, model)):
            raise WrongResult("no frame was swapped within 10 s of a new model")
        times.append(time.perf_counter() - begin)
        models[:] = models[-1:] + [model]  # the one shown and the one before it stay
        expect_cell_shown(backend, shown, array, 0)
    return {"time": min(times), "idiom": f"{idiom}, given to the view, then the event loop until frameSwapped"}


def measure_table_scroll(backend, settings):
    """Rows of cells made per second while a shown TableView over a 1,000,000 x 20 array is
    moved a page further after each frame swapped, for settings.fps_seconds. A cell made is a
    delegate made or reused; a row is TABLE_COLUMNS of them."""
    array = table_arrays()[0]
    model, idiom = backend.table_model(array)
    shown = backend.show_table()
    expect(shown.frames.after(lambda: backend.give_model(shown, model)), "the table showed no frame")
    scroll, _ = backend.scroller(shown, "table")
    pages = itertools.count(1)
    page = LIST_HEIGHT // ROW_HEIGHT
    position = [0]

    def next_page():
        position[0] = next(pages) * page
        scroll(position[0] * ROW_HEIGHT)

    shown.frames.each = next_page
    made = backend.made(shown)
    begin = time.perf_counter()
    next_page()
    backend.run_until_quit(settings.fps_seconds * 1000)
    elapsed = time.perf_counter() - begin
    shown.frames.each = None
    made = backend.made(shown) - made
    expect(made > 0, "wrong result: scrolling made no cell")
    backend.run_loop(50)
    expect_cell_shown(backend, shown, array, position[0])
    return {"rate": made / TABLE_COLUMNS / elapsed,
            "idiom": f"{idiom}; contentY a page further after each frame swapped"}


def measure_table_rows(backend, settings):
    """Rows of cells made per second by a shown TableView over a 1,000,000 x 20 array moved a
    page further and laid out at once (forceLayout), again and again, without rendering: what
    the model and the delegates cost, apart from the frames."""
    array = table_arrays()[0]
    model, idiom = backend.table_model(array)
    shown = backend.show_table()
    expect(shown.frames.after(lambda: backend.give_model(shown, model)), "the table showed no frame")
    made = backend.made(shown)
    pages, row, begin = 0, 0, time.perf_counter()
    while time.perf_counter() - begin < settings.fps_seconds:
        row = int(backend.call(shown, "pagesDown", 10))
        pages += 10
    elapsed = time.perf_counter() - begin
    made = backend.made(shown) - made
    expect(made > 0, "wrong result: moving the table made no cell")
    expect_cell_shown(backend, shown, array, row)
    return {"rate": made / TABLE_COLUMNS / elapsed,
            "idiom": f"{idiom}; pagesDown(10) in QML: contentY a page further and forceLayout(), 10 times"}


def measure_table_read(backend, settings):
    """Time of reading one row (TABLE_COLUMNS cells) of a 1,000,000 x 20 array's table model from
    QML, as a view's delegates do (model.data(model.index(row, column))), 100 rows at a time,
    different rows each time, the table unshown."""
    array = table_arrays()[0]
    model, idiom = backend.table_model(array)
    loaded = backend.load("table.qml")
    backend.give_model(loaded, model)
    rows, firsts = 100, itertools.count(0, 100)

    def read():
        first = next(firsts) % (TABLE_ROWS - rows)
        return first, backend.call(loaded, "readRows", first, rows)

    first, total = read()
    expected = float(array[first:first + rows].sum())
    expect(abs(total - expected) <= 1e-9 * abs(expected), f"wrong result: the rows sum to {total}, not {expected}")
    timed = time_statement("read()", {"read": read}, settings)
    return {"time": timed.seconds / rows,
            "idiom": f"{idiom}; a QML loop sums model.data(model.index(r, c)) over 100 rows"}


MEASURES = {"signal": measure_signal, "frames_shown": measure_frames_shown,
            "list_reset_frame": measure_list_reset_frame, "list_scroll": measure_list_scroll,
            "table_first_frame": measure_table_first_frame, "table_scroll": measure_table_scroll,
            "table_rows": measure_table_rows, "table_read": measure_table_read}


def child(name, keys, documents, settings):
    backend = Oxa(documents) if name == "oxa_" else Peer(name, documents)
    report = {"backend": name, "versions": backend.versions(), "workloads": {}}
    for key in keys:  # those that show a window come last in WORKLOADS' order
        try:
            if key in MEASURES:
                result = MEASURES[key](backend, settings)
            else:
                result = measure_idioms(backend, key, settings)
        except Exception as error:
            result = {"error": describe(error)}
        finally:
            backend.hide_windows()  # a shown window must not slow the next workloads
        report["workloads"][key] = result
    print(RESULT_MARK + json.dumps(report), flush=True)


# ---------------------------------------------------------------------------------------------
# Start-up: fresh interpreters, timed from before the spawn to the first frame swapped


def startup_code(kind, qml):
    """A program printing time.monotonic() (system-wide on Linux) at its first frame swapped."""
    if kind == "bare python":
        return "import time; print(time.monotonic())"
    if kind == "python + numpy":
        return "import time, numpy; print(time.monotonic())"
    shown = ("def first_frame():\n    print(time.monotonic(), flush=True)\n    os._exit(0)\n"
             "view.frameSwapped.connect(first_frame)\nview.show()\n")
    if kind == "oxa_":
        return (f"import os, sys, time\nsys.path.insert(0, {BUILD!r})\nimport oxa_\n"
                f"app = oxa_.QGuiApplication([])\nview = oxa_.QQuickView({qml!r})\n{shown}app.exec()\n")
    return (f"import os, time\nfrom {kind}.QtCore import QUrl\nfrom {kind}.QtGui import QGuiApplication\n"
            f"from {kind}.QtQuick import QQuickView\napp = QGuiApplication([])\n"
            f"view = QQuickView(QUrl.fromLocalFile({qml!r}))\n{shown}app.exec_()\n")


def measure_startup(kind, documents, settings):
    code = startup_code(kind, str(documents / "startup.qml"))
    times = []
    for _ in range(settings.startup_spawns):
        for attempt in range(ATTEMPTS):
            begin = time.monotonic()
            try:
                out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=120)
                times.append(float(out.stdout.split()[0]) - begin)
                break
            except subprocess.TimeoutExpired:
                problem = "no frame within 120 s"
            except (IndexError, ValueError):
                problem = f"exit {out.returncode}: {out.stderr.strip()[-500:]}"
            time.sleep(3)
        else:
            return {"error": problem}
    return {"time": min(times)}


# ---------------------------------------------------------------------------------------------
# The parent: rounds, summary, table


def run_child(name, keys, documents, options, script=__file__):
    """The report of one backend's process running `script` --child (this script by default),
    retried when it fails."""
    command = [sys.executable, str(script), "--child", name, "--documents", str(documents),
               "--workloads", ",".join(keys)] + (["--quick"] if options.quick else [])
    for attempt in range(ATTEMPTS):
        try:
            out = subprocess.run(command, capture_output=True, text=True, timeout=900)
        except subprocess.TimeoutExpired:
            problem = "did not finish within 900 s"
        else:
            lines = [line for line in out.stdout.splitlines() if line.startswith(RESULT_MARK)]
            if out.returncode == 0 and lines:
                return json.loads(lines[-1][len(RESULT_MARK):])
            problem = f"exit {out.returncode}: {out.stderr.strip()[-1500:]}"
        print(f"  {name} failed (attempt {attempt + 1}/{ATTEMPTS}): {problem}", file=sys.stderr)
        time.sleep(5)
    return {"backend": name, "error": problem, "workloads": {}}


def workload_result(record, name, key):
    """What a backend's process reported for the workload in one round ({} when nothing)."""
    if key == "startup":
        return record["startup"].get(name, {})
    return record["processes"].get(name, {}).get("workloads", {}).get(key, {})


def value_of(record, name, key):
    """The backend's time (or rate) of the workload in one round; None when it failed or is absent."""
    result = workload_result(record, name, key)
    return result.get("rate", result.get("time"))


def limits_of(record, key):
    if key == "startup":
        return {kind: record["startup"].get(kind, {}).get("time") for kind in STARTUP_LIMITS}
    return workload_result(record, "oxa_", key).get("limits", {})


def summarize(rounds, backends, keys):
    rows = []
    for key in keys:
        faster = (lambda a, b: a / b) if key in RATES else (lambda a, b: b / a)  # speed of a over b
        values = {name: [value_of(record, name, key) for record in rounds] for name in backends}
        ratios, limit_times, fractions = [], {}, {}
        for index, record in enumerate(rounds):
            own = values.get("oxa_", [None] * len(rounds))[index]
            peers = [values[name][index] for name in backends if name != "oxa_" and values[name][index]]
            if own and peers:
                ratios.append(min(faster(own, peer) for peer in peers))  # against the faster peer
            for label, seconds in limits_of(record, key).items():
                if seconds:
                    limit_times.setdefault(label, []).append(seconds)
                    if own:
                        fractions.setdefault(label, []).append(seconds / own)
        row = {"key": key, "title": WORKLOADS[key], "values": values,
               "median": {name: median([v for v in series if v]) for name, series in values.items()},
               "ratios": ratios, "ratio": median(ratios),
               "limits": [{"label": label, "median": median(times), "fraction": median(fractions.get(label, [])),
                           "fractions": fractions.get(label, [])} for label, times in limit_times.items()]}
        if key == "startup":
            row["bound"] = startup_bound(rounds, values)
        rows.append(row)
    return rows


def startup_bound(rounds, values):
    """oxa_'s start-up target per round: the faster peer's plus numpy's own import time."""
    bounds, fractions = [], []
    for index, record in enumerate(rounds):
        peers = [values[name][index] for name in ("PyQt5", "PySide2") if values.get(name, [None] * len(rounds))[index]]
        bare, with_numpy = (record["startup"].get(kind, {}).get("time") for kind in STARTUP_LIMITS)
        if peers and bare and with_numpy:
            bounds.append(min(peers) + with_numpy - bare)
            own = values.get("oxa_", [None] * len(rounds))[index]
            if own:
                fractions.append(bounds[-1] / own)
    return {"median": median(bounds), "bounds": bounds, "fraction": median(fractions), "fractions": fractions}


def median(values):
    return statistics.median(values) if values else None


def show_time(seconds):
    if seconds is None:
        return "-"
    for unit, scale in (("s", 1), ("ms", 1e-3), ("us", 1e-6)):
        if seconds >= scale:
            return f"{seconds / scale:.3g} {unit}"
    return f"{seconds / 1e-9:.3g} ns"


def show_value(key, value):
    if key in RATES:
        return "-" if value is None else RATES[key].format(value)
    return show_time(value)


def show_ratio(ratio):
    return "-" if ratio is None else f"{ratio:.2f}x"


def machine_line(rounds, options):
    versions = {}
    for record in rounds:
        for process in record["processes"].values():
            versions.update(process.get("versions", {}))
    cpu = next((line.split(":", 1)[1].strip() for line in pathlib.Path("/proc/cpuinfo").read_text().splitlines()
                if line.startswith("model name")), platform.machine())
    scene_graph = os.environ.get("QT_QUICK_BACKEND") or "default (OpenGL)"
    listed = ", ".join(f"{name} {versions[name]}" for name in ("Python", "numpy", "Qt", "PyQt5", "PySide2",
                                                               "oxa_ build") if name in versions)
    return (f"machine: {os.cpu_count()} CPUs ({cpu}); {listed}; scene graph {scene_graph}; "
            f"{len(rounds)} rounds{' (quick)' if options.quick else ''}")


def report(rows, rounds, backends, options):
    widths = [max(len(row["title"]) for row in rows) + 2] + [11] * len(backends) + [10, 12, 22, 11]

    def line(cells):
        return "".join(f"{text:<{width}}" if index == 0 else f"{text:>{width}}"
                       for index, (text, width) in enumerate(zip(cells, widths))).rstrip()

    lines = [machine_line(rounds, options),
             "time per op: the best timed run within a process; each column: the median over rounds",
             line(["workload", *backends, "oxa_/peer", "min..max", "limit", "oxa_/limit"])]
    for row in rows:
        key = row["key"]
        cells = [row["title"]] + [show_value(key, row["median"][name]) if any(row["values"][name]) else "error"
                                  for name in backends]
        spread = f"{min(row['ratios']):.2f}..{max(row['ratios']):.2f}" if row["ratios"] else "-"
        cells += [show_ratio(row["ratio"]), spread]
        for index, limit in enumerate(row["limits"] or [None]):
            if index:
                cells = [""] * (len(backends) + 3)
            if limit:
                cells += [f"{limit['label']} {show_time(limit['median'])}", show_ratio(limit["fraction"])]
            else:
                cells += ["-", "-"]
            lines.append(line(cells))
    lines += notes(rows, rounds, backends)
    return "\n".join(lines)


def notes(rows, rounds, backends):
    lines = ["", "idioms (the statement timed; a peer's idioms were all timed, the fastest counts; median times):"]
    for row in rows:
        key = row["key"]
        if not any(workload_result(record, name, key).get("idiom") for record in rounds for name in backends):
            continue  # start-up, frames shown/s: no statement of their own
        lines.append(f"  {row['title']}")
        for name in backends:
            results = [workload_result(record, name, key) for record in rounds]
            idioms = {}
            for result in results:
                for idiom, seconds in result.get("idioms", {result.get("idiom"): result.get("time")}).items():
                    if idiom:
                        times = idioms.setdefault(idiom, [])
                        if seconds is not None:  # a rate's idiom has no time
                            times.append(seconds)
            for index, (idiom, times) in enumerate(sorted(idioms.items(), key=lambda item: median(item[1]) or 0)):
                wins = sum(result.get("idiom") == idiom for result in results)
                detail = f"  {show_time(median(times))}, fastest in {wins}/{len(rounds)}" if len(idioms) > 1 else ""
                lines.append(f"    {name if index == 0 else '':<9}{idiom}{detail}")
    signal = next((row for row in rows if row["key"] == "signal"), None)
    if signal:
        emits = {name: median([workload_result(record, name, "signal")["emit"] for record in rounds
                               if "emit" in workload_result(record, name, "signal")]) for name in backends}
        lines.append("  signal: per delivery = (fire(count) - fireIdle(count)) / count, the same QML loop emitting "
                     "a connected and an unconnected signal; an unconnected emit costs "
                     + ", ".join(f"{n} {show_time(t)}" for n, t in emits.items()))
    startup = next((row for row in rows if row["key"] == "startup"), None)
    if startup and startup["bound"]["median"] is not None:
        bound = startup["bound"]
        lines.append(f"start-up target for oxa_: faster peer + numpy's import (python + numpy - bare python) = "
                     f"{show_time(bound['median'])} (median over rounds); "
                     f"oxa_ {show_time(startup['median'].get('oxa_'))}, "
                     f"target/oxa_ {show_ratio(bound['fraction'])} (at least 1.00x meets it)")
    lines += rebuilt_warning(rounds)
    errors = []
    for number, record in enumerate(rounds, 1):
        for name, process in record["processes"].items():
            errors += process_errors(number, name, process, WORKLOADS)
        for kind, result in record["startup"].items():
            if result.get("error"):
                errors.append(f"  round {number} start-up {kind}: {result['error']}")
    if errors:
        lines += ["", "errors (such results are left out):"] + errors
    return lines


def process_errors(number, name, process, titles):
    """Lines telling what failed in a backend's process of round `number`: the process, a
    workload or one of its idioms (`titles`: workload key -> title)."""
    errors = [f"  round {number} {name}: process failed: {process['error']}"] if process.get("error") else []
    for key, result in process.get("workloads", {}).items():
        if result.get("error"):
            errors.append(f"  round {number} {name} {titles[key]}: {result['error']}")
        for idiom, message in result.get("failed", {}).items():
            errors.append(f"  round {number} {name} {titles[key]}: idiom {idiom} failed: {message}")
    return errors


def rebuilt_warning(rounds):
    """A line saying which build of oxa_ ran in each round when they differ (else none)."""
    builds = [record["processes"].get("oxa_", {}).get("versions", {}).get("oxa_ build") for record in rounds]
    if len(set(filter(None, builds))) > 1:
        return ["warning: oxa_ was rebuilt during the run, the rounds mix builds: "
                + ", ".join(f"round {number} {build}" for number, build in enumerate(builds, 1))]
    return []


def parse_list(text, allowed, what):
    names = [name.strip() for name in text.split(",") if name.strip()]
    unknown = [name for name in names if name not in allowed]
    if unknown:
        raise SystemExit(f"unknown {what}: {', '.join(unknown)} (choose from {', '.join(allowed)})")
    return [name for name in allowed if name in names]  # in the canonical order


def parse_options(doc, workloads, example, quick):
    """The command line of a side-by-side benchmark (`doc` its docstring, `quick` what --quick
    does), with the hidden options of its child processes."""
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--only", default=",".join(BACKENDS), help="backends, e.g. oxa_,PyQt5")
    parser.add_argument("--workloads", default=",".join(workloads), help=f"e.g. {example}")
    parser.add_argument("--json", help="write the raw results to this file")
    parser.add_argument("--quick", action="store_true", help=quick)
    parser.add_argument("--child", help=argparse.SUPPRESS)
    parser.add_argument("--documents", help=argparse.SUPPRESS)
    return parser.parse_args()


def main():
    options = parse_options(__doc__, WORKLOADS, "read_int,signal", "tiny iteration counts (a smoke test)")
    backends = parse_list(options.only, BACKENDS, "backend")
    keys = parse_list(options.workloads, list(WORKLOADS), "workload")
    settings = Settings.make(options.quick)
    if options.child:
        child(options.child, keys, pathlib.Path(options.documents), settings)
        return

    in_process = [key for key in keys if key != "startup"]
    rounds, began = [], time.monotonic()
    with tempfile.TemporaryDirectory(prefix="oxa_compare_") as folder:
        documents = pathlib.Path(folder)
        write_documents(documents)
        for number in range(options.rounds):
            shift = number % len(backends)
            order = backends[shift:] + backends[:shift]
            record = {"order": order, "processes": {}, "startup": {}}
            for name in order if in_process else []:
                record["processes"][name] = run_child(name, in_process, documents, options)
            if "startup" in keys:
                for kind in order + list(STARTUP_LIMITS):
                    record["startup"][kind] = measure_startup(kind, documents, settings)
            rounds.append(record)
            print(f"round {number + 1}/{options.rounds} done ({' '.join(order)}), "
                  f"{time.monotonic() - began:.0f} s", file=sys.stderr)
    rows = summarize(rounds, backends, keys)
    print(report(rows, rounds, backends, options))
    if options.json:
        pathlib.Path(options.json).write_text(json.dumps(
            {"machine": machine_line(rounds, options), "settings": settings._asdict(), "rounds": rounds,
             "summary": rows}, indent=1))
    failed = any(result.get("error") for record in rounds for result in
                 [*record["processes"].values(), *record["startup"].values(),
                  *(r for process in record["processes"].values() for r in process.get("workloads", {}).values())])
    sys.exit(1 if failed else 0)  # a backend that failed or gave a wrong result fails the run


if __name__ == "__main__":
    main()
