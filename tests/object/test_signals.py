"""Signals: emission from Python, connections to Python callables, and their lifetimes."""
import gc
import sys
import weakref

import numpy as np
import pytest

import oxa_
from support import run_loop


@pytest.fixture
def root(load):
    return load(
        """
        Item {
            signal none()
            signal one(int a)
            signal five(int a, string b, real c, bool d, point e)
            signal six(int a, int b, int c, int d, int e, int f)
            signal mixed(bool a, int b, bool c, real d)
            function emitMixed() { mixed(true, -7, false, 0.5) }
            signal carried(var value)
            signal item(Item which)
            signal other()
            Item { objectName: "child" }
        }
        """
    ).root_object()


class Recorder:
    def __init__(self):
        self.calls = []

    def __call__(self, *args):
        self.calls.append(args)


def test_parameters_reach_the_callable(root):
    seen = Recorder()
    for signal in (root.none, root.one, root.five):
        signal.connect(seen)
    root.none()
    root.one(7)
    root.five(1, "b", 2.5, True, (3, 4))
    assert seen.calls[:2] == [(), (7,)]
    a, b, c, d, e = seen.calls[2]
    assert (a, b, c, d) == (1, "b", 2.5, True)
    np.testing.assert_array_equal(e, [3, 4])


def test_small_arguments_arrive_intact_from_python_and_from_qml(root):
    """Booleans and ints sit at any alignment in Qt's argument array; each is read as its own type."""
    seen = Recorder()
    root.mixed.connect(seen)
    root.mixed(True, 2**31 - 1, False, -1.25)
    root.emitMixed()
    assert seen.calls == [(True, 2**31 - 1, False, -1.25), (True, -7, False, 0.5)]


def test_six_parameters_cannot_be_connected(root):
    with pytest.raises(RuntimeError, match="^No slot for signal: six$"):
        root.six.connect(print)


def test_variant_parameter_is_converted_itself(root):
    seen = Recorder()
    root.carried.connect(seen)
    payload = {"x": 1}
    root.carried(payload)
    root.carried(5)
    assert seen.calls[0][0] is payload and seen.calls[1] == (5,)


def test_object_parameter_is_wrapped(root):
    seen = Recorder()
    root.item.connect(seen)
    root.item(root.child)
    root.item(None)
    assert seen.calls == [(root.child,), (None,)]


def test_not_callable_is_refused(root):
    with pytest.raises(ValueError, match="^Object not callable$"):
        root.one.connect(5)


def test_connect_twice_calls_twice_and_disconnect_removes_both(root):
    seen = Recorder()
    root.none.connect(seen)
    root.none.connect(seen)
    root.none()
    assert len(seen.calls) == 2
    assert root.none.disconnect(seen) is True
    root.none()
    assert len(seen.calls) == 2
    assert root.none.disconnect(seen) is False


def test_disconnect_compares_identity(root):
    class Handler:
        def on(self):
            pass

    handler = Handler()
    root.none.connect(handler.on)
    assert root.none.disconnect(handler.on) is False  # a new bound method object


def test_disconnect_by_callable_covers_every_signal_of_the_sender(root):
    seen = Recorder()
    root.none.connect(seen)
    root.other.connect(seen)
    assert root.other.disconnect(seen) is True
    root.none()
    root.other()
    assert seen.calls == []


def test_disconnect_all_counts_the_python_connections(root):
    assert root.none.disconnect() == 0
    seen = Recorder()
    root.none.connect(seen)
    root.one.connect(seen)
    root.one.connect(seen)
    assert root.other.disconnect() == 3
    root.one(1)
    assert seen.calls == []
    assert root.none.disconnect() == 0


def test_disconnect_all_also_cuts_connections_made_in_javascript(load):
    """Qt's disconnect-all: a JavaScript signal.connect(function) goes too. Signal handlers and
    Connections elements are not connections in Qt's sense, and stay."""
    root = load(
        """
        Item {
            id: root
            property int byJavaScript: 0
            property int byHandler: 0
            property int byConnections: 0
            signal ping()
            onPing: byHandler += 1
            Component.onCompleted: ping.connect(function() { byJavaScript += 1 })
            Connections { target: root; function onPing() { root.byConnections += 1 } }
        }
        """
    ).root_object()
    root.ping.connect(Recorder())
    assert root.ping.disconnect() == 1  # the Python connections, counted
    root.ping()
    assert (root.byJavaScript, root.byHandler, root.byConnections) == (0, 1, 1)


def test_signal_connection_disconnects_once(root):
    seen = Recorder()
    connection = root.none.connect(seen)
    assert isinstance(connection, oxa_.types.SignalConnection)
    connection.disconnect()
    connection.disconnect()
    root.none()
    assert seen.calls == []


def test_dropping_the_signal_connection_keeps_the_connection(root):
    seen = Recorder()
    root.none.connect(seen)
    gc.collect()
    root.none()
    assert seen.calls == [()]


def test_callable_lives_as_long_as_the_sender(app):
    sender = oxa_.QObject()
    seen = Recorder()
    ref = weakref.ref(seen)
    before = sys.getrefcount(seen)
    sender.objectNameChanged.connect(seen)
    assert sys.getrefcount(seen) == before + 1
    del seen
    gc.collect()
    sender.objectName = "renamed"
    assert ref() is not None and ref().calls == [("renamed",)]
    del sender
    gc.collect()
    assert ref() is None


def test_handler_error_during_an_emission_from_python_is_raised_there(root):
    def fail(*args):
        raise KeyError("from handler")

    after = Recorder()
    root.none.connect(fail)
    root.none.connect(after)
    with pytest.raises(KeyError, match="from handler"):
        root.none()
    assert after.calls == [()]  # the other connection still ran


def test_handler_error_during_a_property_write_is_raised_there(root, load):
    item = load("Item { property int value: 0 }").root_object()

    def fail():
        raise ValueError("from change handler")

    item.valueChanged.connect(fail)
    with pytest.raises(ValueError, match="from change handler"):
        item.value = 3
    assert item.value == 3


def test_handler_error_during_the_event_loop_is_reported_and_the_loop_goes_on(app, monkeypatch):
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda *info: reported.append(info))
    timer = oxa_.QTimer()
    timer.interval = 1
    ticks = []

    def tick():
        ticks.append(1)
        if len(ticks) == 1:
            raise RuntimeError("first tick fails")

    timer.timeout.connect(tick)
    timer.start()
    oxa_.QTimer.single_shot(100, lambda: ticks.append("later callback"))
    run_loop(150)
    timer.stop()
    assert reported and reported[0][0] is RuntimeError and str(reported[0][1]) == "first tick fails"
    assert "later callback" in ticks and ticks.count(1) > 1


def test_destroyed_signal_hands_over_none(app):
    obj = oxa_.QObject()
    seen = Recorder()
    obj.destroyed.connect(seen)
    del obj
    gc.collect()
    assert seen.calls == [(None,)]


def test_emitting_needs_the_right_arguments(root):
    with pytest.raises(ValueError, match=r"^Invalid number of arguments\.$"):
        root.one()
    with pytest.raises(ValueError, match=r"^Keyword arguments not supported\.$"):
        root.one(a=1)
    with pytest.raises(ValueError, match=r"^Not a numeric type\.$"):
        root.one("x")


class TestConnectionNumbers:
    """A sender's connections are told apart by a number that Qt keeps in 16 bits: however many
    connections come and go, each emission reaches exactly the callables connected."""

    def test_many_connections_made_and_ended_leave_the_others_intact(self, app):
        sender = oxa_.QObject()
        signal = sender.objectNameChanged
        calls = []
        signal.connect(lambda name: calls.append(("first", name)))
        for _ in range(66_000):
            signal.connect(lambda name: None).disconnect()
        last = signal.connect(lambda name: calls.append(("last", name)))
        sender.objectName = "one"
        last.disconnect()
        run_loop(0)  # a receiver deleted by a stray deleteLater() would go here
        sender.objectName = "two"
        assert calls == [("first", "one"), ("last", "one"), ("first", "two")]

    def test_each_signal_of_a_sender_reaches_only_its_own_callables(self, root):
        seen = Recorder()
        root.one.connect(lambda a: seen("one", a))
        root.none.connect(lambda: seen("none"))
        root.other.connect(lambda: seen("other"))
        root.one(1)
        root.other()
        assert seen.calls == [("one", 1), ("other",)]


def test_a_signal_of_a_destroyed_qml_object_raises_before_reading_it(load):
    root = load(
        """
        Item {
            property QtObject made: null
            Component { id: maker; QtObject { signal ping(int n) } }
            function make() { made = maker.createObject(null); return made }
            function unmake() { made.destroy(); made = null }
        }
        """
    ).root_object()
    ping = root.make().ping  # its meta-object goes with the object
    root.unmake()
    run_loop(10)
    for use in (lambda: ping(1), lambda: ping.connect(print), lambda: ping.disconnect()):
        with pytest.raises(RuntimeError, match="has been deleted$"):
            use()


def test_connections_stay_out_of_the_senders_children(app):
    sender = oxa_.QObject()
    sender.objectNameChanged.connect(print)
    sender.destroyed.connect(print)
    assert sender.find_all_children() == []


def test_a_handler_of_destroyed_runs_before_the_callables_are_released(app):
    sender = oxa_.QObject()
    calls = []
    handler = lambda *args: calls.append(args)  # noqa: E731
    sender.destroyed.connect(handler)
    gone = weakref.ref(handler)
    del handler, sender
    gc.collect()
    assert calls == [(None,)] and gone() is None


# Connecting and disconnecting from a worker thread while QML makes and destroys children of
# the sender on its own thread (a crash or a sanitizer report is the failure).
WORKER_CONNECTS = """
import pathlib, tempfile, threading
qml = pathlib.Path(tempfile.mkdtemp()) / "churn.qml"
qml.write_text('''import QtQuick 2.15
Item {
    id: root
    signal ping()
    property int churned: 0
    Component { id: kid; QtObject {} }
    Component.onCompleted: { for (var i = 0; i < 500; ++i) kid.createObject(root) }
    Timer { interval: 1; repeat: true; running: true
        onTriggered: { for (var i = 0; i < 50; ++i) kid.createObject(root).destroy(); root.churned += 50 } }
}''')
app = oxa_.QGuiApplication([])
view = oxa_.QQuickView(str(qml))
root = view.root_object()
ping, stop, rounds = root.ping, threading.Event(), [0]
def worker():
    while not stop.is_set():
        ping.connect(print).disconnect()
        ping.connect(print)
        ping.disconnect(print)
        rounds[0] += 1
thread = threading.Thread(target=worker)
thread.start()
oxa_.QTimer.single_shot(1500, app.quit)
oxa_.QGuiApplication.exec()
stop.set()
thread.join()
print(rounds[0] > 0, root.churned > 0)
"""


def test_connecting_from_a_worker_thread_while_the_sender_changes_children():
    from support import run_script
    assert run_script(WORKER_CONNECTS, timeout=60).split() == ["True", "True"]


class TestGarbageCollection:
    """Method and Signal objects hold their object's wrapper; kept in an attribute of an
    instance of a Python subclass, they make a cycle that the collector must see."""

    @pytest.mark.parametrize("member", ["objectNameChanged", "deleteLater"])
    def test_a_cycle_through_a_method_or_signal_is_collected(self, app, member):
        class Holder(oxa_.QObject):
            pass
        holder = Holder()
        holder.kept = getattr(holder, member)
        gone = weakref.ref(holder)
        del holder
        gc.collect()
        assert gone() is None
