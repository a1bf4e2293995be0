"""Python threads and Qt objects: use from the object's own thread only, hand-over through
QTimer.single_shot, connections to objects of other threads."""
import gc
import sys
import threading
import weakref

import numpy as np
import pytest

import oxa_
from support import run_loop

SCENE = """
import QtQuick 2.15
import oxa 1.0
Rectangle {
    width: 60; height: 40
    property string s: "start"
    property int n: 0
    signal ping(int value)
    function twice(x) { return 2 * x }
    Text { objectName: "label"; text: parent.s }
    ImageView { objectName: "screen"; width: 20; height: 20 }
}
"""


@pytest.fixture
def scene(app, tmp_path):
    (tmp_path / "scene.qml").write_text(SCENE)
    view = oxa_.QQuickView(str(tmp_path / "scene.qml"))
    yield view
    del view
    gc.collect()


def on_worker(function, timeout=10):
    """Runs function() on a new Python thread; returns what it returned or raised."""
    outcome = {}

    def run():
        try:
            outcome["value"] = function()
        except BaseException as error:  # noqa: BLE001 - handed back to the test
            outcome["error"] = error

    thread = threading.Thread(target=run)
    thread.start()
    thread.join(timeout)
    assert not thread.is_alive(), "the worker is stuck"
    return outcome


@pytest.mark.parametrize(
    "use",
    [
        pytest.param(lambda root: root.s, id="read a property"),
        pytest.param(lambda root: setattr(root, "s", "from a worker"), id="write a property"),
        pytest.param(lambda root: root.twice(2), id="call a method"),
        pytest.param(lambda root: root.ping(1), id="emit a signal"),
        pytest.param(lambda root: setattr(root.screen, "image", np.zeros((4, 4, 4), np.uint8)), id="ImageView image"),
        pytest.param(lambda root: root.find_children("label", True), id="find children"),
        pytest.param(lambda root: root.set_property("n", 3), id="set_property"),
        pytest.param(lambda root: root.meta_object(), id="meta_object"),
    ],
)
def test_use_from_another_thread_raises_and_changes_nothing(scene, use):
    root = scene.root_object()
    screen = root.screen  # looked up here, on the object's own thread
    outcome = on_worker(lambda: use(root))
    error = outcome.get("error")
    assert isinstance(error, RuntimeError), outcome
    assert str(error) == (
        "QQuickItem is used from a thread it does not live in: a Qt object may be used only from its own "
        "thread (the main thread, for everything QML makes); hand the call to that thread with "
        "QTimer.single_shot(0, callable)"
    )
    assert (root.s, root.n, screen.image) == ("start", 0, None)


def test_a_worker_hammering_a_bound_property_while_the_window_shows(scene):
    """A string property bound to a Text, written in a loop by a worker while the window renders,
    used to crash the JavaScript engine; now every write raises and the window goes on."""
    root = scene.root_object()
    scene.show()
    errors = []
    stop = threading.Event()

    def hammer():
        count = 0
        while not stop.is_set():
            try:
                root.s = f"x{count}"
            except RuntimeError as error:
                errors.append(error)
            count += 1

    worker = threading.Thread(target=hammer)
    worker.start()
    try:
        for count in range(20):
            root.n = count  # the window keeps changing on its own thread meanwhile
            run_loop(10)
    finally:
        stop.set()
        worker.join(10)
    assert errors and root.s == "start" and root.label.text == "start"


def test_single_shot_from_a_worker_runs_on_the_main_thread(app):
    ran = []

    def hand_over():
        oxa_.QTimer.single_shot(30, lambda: ran.append(("later", threading.current_thread() is threading.main_thread())))
        oxa_.QTimer.single_shot(0, lambda: ran.append(("now", threading.current_thread() is threading.main_thread())))

    assert on_worker(hand_over) == {"value": None}
    run_loop(100)
    assert ran == [("now", True), ("later", True)]


def test_a_worker_feeds_an_image_view_through_single_shot(scene):
    root = scene.root_object()
    frames = [np.full((8, 8, 4), value, np.uint8) for value in (10, 20, 30)]

    def produce():
        for frame in frames:
            oxa_.QTimer.single_shot(0, lambda frame=frame: setattr(root.screen, "image", frame))

    on_worker(produce)
    run_loop(50)
    np.testing.assert_array_equal(root.screen.image, frames[-1])


def test_no_deadlock_while_the_main_thread_waits_for_the_worker(scene):
    """The main thread, inside a callback of the loop, waits for a worker that touches the scene
    and hands work back: the worker's direct use raises at once, its hand-over does not wait."""
    root = scene.root_object()
    seen = {}

    def worker():
        try:
            root.s = "direct"
        except RuntimeError:
            seen["refused"] = True
        oxa_.QTimer.single_shot(0, lambda: setattr(root, "s", "handed over"))

    def wait_for_the_worker():
        thread = threading.Thread(target=worker)
        thread.start()
        thread.join(10)
        seen["joined"] = not thread.is_alive()

    oxa_.QTimer.single_shot(0, wait_for_the_worker)
    run_loop(100)
    assert seen == {"refused": True, "joined": True} and root.s == "handed over"


def test_connections_to_an_object_of_another_thread_end_with_it(app):
    """The receiver of a connection lives in the sender's thread, so it goes when the sender does,
    and so does the callable."""
    made = threading.Event()
    connected = threading.Event()
    box = {}

    class Handler:
        def __init__(self):
            self.calls = []

        def __call__(self, name):
            self.calls.append((name, threading.current_thread() is threading.main_thread()))

    def owner():
        box["object"] = oxa_.QObject()
        box["signal"] = box["object"].objectNameChanged  # looked up where the object lives
        made.set()
        connected.wait(10)
        box["object"].objectName = "renamed"  # emitted on this thread, where it lives
        del box["object"], box["signal"]
        gc.collect()

    thread = threading.Thread(target=owner)
    thread.start()
    made.wait(10)
    handler = Handler()
    ref = weakref.ref(handler)
    box["signal"].connect(handler)  # connecting works from any thread
    before = sys.getrefcount(handler)
    connected.set()
    thread.join(10)
    assert handler.calls == [("renamed", False)]
    assert sys.getrefcount(handler) == before - 1  # the connection let go of it
    del handler
    assert ref() is None
