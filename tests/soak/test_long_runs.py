"""Long runs: frames into an ImageView, signal deliveries, views and property round trips leave
memory flat and give back every reference they took.

Each test runs a short warm-up of the same work first (so Qt's caches, the scene graph, the
allocators and pybind11's tables reach their steady size), then measures the resident set size
(RSS) around the long run. The long run may grow RSS by at most max(5 %, 8 MiB) of what it was
(a run past that is repeated once, and the second run decides):
RSS moves by a few MiB for reasons that are no leak (malloc keeping freed pages, Python's
arenas, Qt's glyph and pipeline caches), while anything the module keeps per iteration shows
well above that: one lost frame is 192 KiB and adds GiBs over 10,000 frames, one lost view adds
far more than 8 MiB over 300 views, and 8 MiB over 100,000 deliveries or round trips is under
90 bytes each, about the size of one small Python object or one QVariant with its payload.
Smaller per-iteration losses of the objects involved show up in their reference counts.

Under AddressSanitizer freed memory waits in a quarantine of up to 256 MiB before reuse, so RSS
says nothing there: the runs and the reference counts are checked, the RSS bound is not.
"""
import datetime
import gc
import os
import sys
import time

import numpy as np
import pytest

import oxa_
from support import application, run_loop

pytestmark = pytest.mark.soak

MIB = 1 << 20
SANITIZED = "libasan" in os.environ.get("LD_PRELOAD", "")
LIMIT_MS = 60_000  # a stalled loop ends here instead of hanging the run


def resident():
    """This process's resident set size in bytes, after a full collection."""
    gc.collect()
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def assert_flat(name, run, count, warm_up=None):
    """Runs `run(warm_up)` (a tenth of `count` by default), then `run(count)`, and checks RSS
    around the second run (see the module's docstring for the bound). A run that grows past the
    bound is run once more and that run decides: memory kept per iteration grows RSS in every
    run, while the allocator and Qt's caches take a step now and then (a new malloc arena for a
    render thread, a heap fragmented by the tests before) that the next run does not repeat."""
    run(count // 10 if warm_up is None else warm_up)
    for attempt in range(2):
        before = resident()
        start = time.perf_counter()
        run(count)
        seconds = time.perf_counter() - start
        after = resident()
        figures = f"{name}: RSS {before / MIB:.1f} MiB -> {after / MIB:.1f} MiB over {count} in {seconds:.1f} s"
        print(figures)
        if SANITIZED or after - before <= max(0.05 * before, 8 * MIB):
            return
    raise AssertionError(figures)


class Counter:
    """Counts its calls and the calls whose last argument was not `expected`."""

    def __init__(self, expected=None):
        self.calls = 0
        self.wrong = 0
        self.expected = expected

    def __call__(self, *args):
        self.calls += 1
        if args and args[-1] is not self.expected:
            self.wrong += 1


def loop_until(done, step=lambda: None, interval=0):
    """Runs the event loop, calling `step()` from a timer, until `done()` is true or LIMIT_MS
    have passed; returns `done()`."""
    app = application()
    timer = oxa_.QTimer()

    def tick():
        if done():
            timer.stop()
            app.quit()
        else:
            step()

    timer.timeout.connect(tick)
    timer.start(interval)
    run_loop(LIMIT_MS)
    timer.stop()
    timer.timeout.disconnect()  # `tick` refers to the timer: a cycle that Python cannot see
    return done()


def feed(count, step):
    """Calls `step(i)` for i in range(count) from the event loop; returns how many it called."""
    done = [0]

    def next_step():
        step(done[0])
        done[0] += 1

    loop_until(lambda: done[0] == count, next_step)
    return done[0]


def test_frames_into_a_shown_image_view(app, load):
    height, width = 192, 256
    view = load(
        f"Item {{ width: {width}; height: {height}\n"
        "  ImageView { objectName: 'screen'; anchors.fill: parent } }\n",
        imports="import QtQuick 2.15\nimport oxa 1.0\n",
    )
    screen = view.root_object().screen
    pool = [np.zeros((height, width, 4), np.uint8) for _ in range(4)]
    counts = [sys.getrefcount(frame) for frame in pool]
    view.show()
    run_loop(100)

    def show_frame(i):
        frame = pool[i % len(pool)]
        frame[:, :, :3] = i % 251  # new content every frame
        frame[:, :, 3] = 255
        screen.image = frame

    def run(count):
        assert feed(count, show_frame) == count

    assert_flat("ImageView frames", run, 10_000)
    assert [sys.getrefcount(frame) for frame in pool] == counts
    last = pool[(10_000 - 1) % len(pool)]
    np.testing.assert_array_equal(screen.image, last)
    np.testing.assert_array_equal(view.grab_window()[height // 2, width // 2], last[0, 0])


SIGNALS = """
Item {
    signal ping(int n, string text, var payload)
    property var payload
    function burst(count) { for (var i = 0; i < count; ++i) ping(i, "qml", payload) }
    function collect() { gc() }
}
"""


class Payload:
    """A Python object carried through QML and back."""


def emit_from_python(root, payload, count):
    for i in range(count):
        root.ping(i, "python", payload)


def emit_from_qml(root, payload, count):
    root.payload = payload
    for _ in range(count // 1000):
        root.burst(1000)
    root.burst(count % 1000)
    root.payload = None


def emit_from_a_timer(root, payload, count):
    assert feed(count, lambda i: root.ping(i, "timer", payload)) == count


@pytest.mark.parametrize("emit", [emit_from_python, emit_from_qml, emit_from_a_timer])
def test_signal_deliveries_to_a_python_callable(load, emit):
    root = load(SIGNALS).root_object()
    payload = Payload()
    receiver = Counter(expected=payload)
    references = (sys.getrefcount(receiver), sys.getrefcount(payload))
    connection = root.ping.connect(receiver)

    def run(count):
        receiver.calls = 0
        emit(root, payload, count)
        assert (receiver.calls, receiver.wrong) == (count, 0)

    assert_flat(f"signal deliveries ({emit.__name__})", run, 100_000)
    connection.disconnect()
    root.collect()  # JavaScript values that carried the payload hold it until their collection
    gc.collect()
    assert (sys.getrefcount(receiver), sys.getrefcount(payload)) == references


def test_views_created_shown_rendered_and_deleted(app, tmp_path):
    path = tmp_path / "view.qml"
    path.write_text(
        "import QtQuick 2.15\n"
        "Rectangle { width: 64; height: 48; color: '#ff0000'\n"
        "  Text { text: 'soak'; color: 'white' }\n"
        "  Rectangle { x: 32; width: 32; height: 48; color: '#0000ff' } }\n"
    )
    destroyed = Counter()
    references = sys.getrefcount(destroyed)

    def run(count):
        destroyed.calls = 0
        for _ in range(count):
            view = oxa_.QQuickView(str(path))
            swapped = Counter()
            view.frameSwapped.connect(swapped)
            view.destroyed.connect(destroyed)
            view.show()
            # Qt cannot grab a shown window before its first frame: wait for the frame instead.
            assert loop_until(lambda: swapped.calls > 0, interval=1)
            del view
        run_loop(1)  # what the last window deferred
        assert destroyed.calls == count

    assert_flat("views", run, 300, warm_up=50)
    gc.collect()
    assert sys.getrefcount(destroyed) == references


START = datetime.datetime(2020, 1, 1)

# (property type, value written in round trip i, what reads back)
ROUND_TRIPS = [
    ("int", lambda i: i, lambda i: i),
    ("real", lambda i: i / 4, lambda i: i / 4),
    ("bool", lambda i: i % 2 == 0, lambda i: i % 2 == 0),
    ("string", lambda i: f"text {i}", lambda i: f"text {i}"),
    ("url", lambda i: f"file:///tmp/{i}.png", lambda i: f"file:///tmp/{i}.png"),
    ("color", lambda i: (i % 256 / 255, 0.5, 0.25, 1.0), lambda i: [i % 256 / 255, 0.5, 0.25, 1.0]),
    ("date", lambda i: START + datetime.timedelta(seconds=i), lambda i: START + datetime.timedelta(seconds=i)),
    ("point", lambda i: (i, -i), lambda i: [i, -i]),
    ("size", lambda i: (i, 2 * i), lambda i: [i, 2 * i]),
    ("rect", lambda i: (i, 1, 2, 3), lambda i: [i, 1, 2, 3]),
    ("vector2d", lambda i: (i, 1), lambda i: [i, 1]),
    ("vector3d", lambda i: (i, 1, 2), lambda i: [i, 1, 2]),
    ("vector4d", lambda i: (i, 1, 2, 3), lambda i: [i, 1, 2, 3]),
    ("quaternion", lambda i: (1, i, 0, 0), lambda i: [1, i, 0, 0]),
    ("matrix4x4", lambda i: np.full((4, 4), i, np.float32), lambda i: np.full((4, 4), i)),
]


def test_property_round_trips_of_every_type(load):
    declarations = "".join(f"property {kind} p{n}\n" for n, (kind, _, _) in enumerate(ROUND_TRIPS))
    root = load(f"Item {{\n{declarations}property var carried\nfunction collect() {{ gc() }}\n}}").root_object()
    payload = Payload()
    references = sys.getrefcount(payload)
    rows = [(f"p{n}", write, read) for n, (_, write, read) in enumerate(ROUND_TRIPS)]
    rows.append(("carried", lambda i: payload, lambda i: payload))
    values = [[write(i) for i in range(100)] for _, write, _ in rows]  # made once, outside the run

    def run(count):
        for i in range(count):
            row = i % len(rows)
            name = rows[row][0]
            setattr(root, name, values[row][i // len(rows) % 100])
            getattr(root, name)

    assert_flat("property round trips", run, 100_000)
    for (name, write, read), i in zip(rows, range(7, 7 + len(rows))):
        assert_round_trip(root, name, write(i), read(i))
    root.carried = None
    del values
    root.collect()  # JavaScript values that carried the payload hold it until their collection
    gc.collect()
    assert sys.getrefcount(payload) == references


def assert_round_trip(root, name, value, expected):
    setattr(root, name, value)
    result = getattr(root, name)
    if isinstance(expected, (list, np.ndarray)):
        np.testing.assert_allclose(result, expected, atol=1e-4, err_msg=name)
    else:
        assert result is expected or (result == expected and type(result) is type(expected)), name
