"""How long instances of classes written in Python live (made by QML, made by Python, given a
parent), what using a deleted one does, and worker threads that assign their properties and
emit their signals."""
import gc
import itertools
import threading
import weakref

import pytest

import oxa_
from support import run_loop

URI = "TypesLifetime"
SERIALS = itertools.count()
GONE = []  # the serials of the nodes whose about_to_be_destroyed ran


@oxa_.qml_type(URI, 1, 0)
class Node(oxa_.Object):
    value = oxa_.Property(int)
    pinged = oxa_.Signal(n=int, text=str)

    def __init__(self, parent=None):
        super().__init__(parent)
        self.serial = next(SERIALS)
        self.setter_threads = []
        self._label = ""

    def about_to_be_destroyed(self):
        GONE.append(self.serial)

    @oxa_.Property(str)
    def label(self):
        return self._label

    @label.setter
    def label(self, text):
        self.setter_threads.append(threading.current_thread())
        self._label = text


@oxa_.qml_type(URI, 1, 0)
class Holder(oxa_.Object):
    nodes = oxa_.Property(list[Node])


LOADED = """Item {
    Loader { id: loader; sourceComponent: Node { value: 7 } }
}"""


def collected():
    gc.collect()
    run_loop(10)  # deletions Qt deferred
    gc.collect()


def test_an_object_qml_made_keeps_its_python_state_while_qml_uses_it(document):
    root = document(URI, LOADED).root_object()
    node = root.run("loader.item")
    node.note = "set by Python"
    serial, alive = node.serial, weakref.ref(node)
    del node
    collected()
    assert alive() is not None
    again = root.run("loader.item")
    assert again is alive() and (again.serial, again.note, again.value) == (serial, "set by Python", 7)


def test_the_python_object_goes_when_qml_deletes_the_object(document):
    root = document(URI, LOADED).root_object()
    alive = weakref.ref(root.run("loader.item"))
    root.run("loader.active = false")
    collected()
    assert alive() is None


def test_an_object_python_still_holds_after_qml_deleted_it_raises_on_use(document):
    root = document(URI, LOADED).root_object()
    node = root.run("loader.item")
    root.run("loader.active = false")
    collected()
    assert node.serial >= 0  # its Python side is still there
    uses = [lambda: node.value, lambda: setattr(node, "value", 1), lambda: node.pinged(1, "x"),
            lambda: node.label, lambda: node.find_children("x", True)]
    for use in uses:
        with pytest.raises(RuntimeError, match="^wrapped C/C\\+\\+ object of type Node has been deleted$"):
            use()


def test_an_object_python_made_is_deleted_with_its_wrapper(app):
    node = Node()
    destroyed = []
    node.destroyed.connect(lambda *arguments: destroyed.append(True))
    alive = weakref.ref(node)
    del node
    gc.collect()
    assert alive() is None and destroyed == [True]


def made_by_python():
    return [Node()]


def made_with_a_parent():
    holder = Holder()
    Node(parent=holder)
    return [holder]


def made_into_a_list():
    holder = Holder()
    holder.nodes = [Node()]
    return [holder]


@pytest.mark.parametrize("make", [
    pytest.param(made_by_python, id="its wrapper goes"),
    pytest.param(made_with_a_parent, id="its parent goes"),
    pytest.param(made_into_a_list, id="the owner of its list goes"),
])
def test_about_to_be_destroyed_runs_whoever_deletes_the_object(app, make):
    serial = next(SERIALS) + 1  # the serial of the node that make() makes
    kept = make()
    assert GONE[-1:] != [serial]
    kept.clear()
    collected()
    assert GONE[-1:] == [serial]


@pytest.mark.parametrize("adopt", [
    pytest.param(lambda holder: Node(parent=holder), id="parent given"),
    pytest.param(lambda holder: oxa_.QObject.parent.fset(Node(), holder), id="parent set"),
    pytest.param(lambda holder: setattr(holder, "nodes", [Node()]), id="in a list property"),
])
def test_an_object_given_an_owner_lives_as_long_as_the_owner(app, adopt):
    holder = Holder()
    adopt(holder)
    gc.collect()
    (node,) = holder.nodes or holder.find_all_children()
    node.note = "kept"
    alive = weakref.ref(node)
    del node
    gc.collect()
    (node,) = holder.nodes or holder.find_all_children()
    assert node is alive() and node.note == "kept"
    del node, holder
    collected()
    assert alive() is None


THREADED = """Item {
    property int seen: n.value
    property string labelSeen: n.label
    property var heard: []
    Node { id: n; onPinged: heard.push(["handler", n, text]) }
    Connections { target: n; function onPinged(n, text) { heard.push(["connections", n, text]) } }
}"""


def on_worker(function):
    """Runs function() on a new thread; returns what it raised, if anything."""
    raised = []

    def run():
        try:
            function()
        except Exception as error:  # noqa: BLE001 - handed back to the test
            raised.append(error)

    worker = threading.Thread(target=run)
    worker.start()
    worker.join(10)
    assert not worker.is_alive()
    return raised


def test_a_worker_threads_assignment_reaches_qml_once_the_loop_runs(document):
    root = document(URI, THREADED).root_object()
    node = root.run("n")
    assert on_worker(lambda: setattr(node, "value", 42)) == []
    assert on_worker(lambda: setattr(node, "label", "from a worker")) == []
    assert (node.value, root.seen) == (0, 0)  # not yet: the loop carries it over
    run_loop(10)
    assert (node.value, root.seen, root.labelSeen) == (42, 42, "from a worker")
    assert node.setter_threads == [threading.main_thread()]


def test_a_worker_threads_emission_reaches_qml_and_python_in_the_main_thread(document):
    root = document(URI, THREADED).root_object()
    node = root.run("n")
    received = []
    node.pinged.connect(lambda n, text: received.append((n, text, threading.current_thread())))
    assert on_worker(lambda: node.pinged.emit(5, "from a worker")) == []
    run_loop(10)
    assert sorted(root.heard) == [["connections", 5, "from a worker"], ["handler", 5, "from a worker"]]
    assert received == [(5, "from a worker", threading.main_thread())]


def test_a_worker_thread_cannot_read_or_make_a_wrong_emission(document):
    root = document(URI, THREADED).root_object()
    node = root.run("n")
    (error,) = on_worker(lambda: node.value)
    assert isinstance(error, RuntimeError) and "used from a thread it does not live in" in str(error)
    (error,) = on_worker(lambda: node.pinged.emit("not a number", "x"))
    assert isinstance(error, ValueError)
    run_loop(10)
    assert root.heard == []
