"""Plain Python objects used from QML: their methods called, their attributes bound and
written, their exceptions as JavaScript exceptions."""
import dataclasses
import gc
import pickle
import sys
import threading
import types
import weakref

import pytest

import oxa_
from support import run_loop, run_script


class Backend:
    def __init__(self):
        self.title = "Sensors"
        self.calls = []
        self.settings = Settings()

    def search(self, text, limit=2):
        self.calls.append((text, limit))
        return [{"name": text * i} for i in range(1, limit + 1)]

    def echo(self, *values):
        return list(values)

    def make(self, name):
        return Settings(name)

    def fail(self):
        raise ValueError("no such sensor")

    def _private(self):
        return "hidden"


class Settings:
    def __init__(self, unit="C"):
        self.unit = unit

    def describe(self):
        return "unit " + self.unit


@dataclasses.dataclass
class Point:
    x: int
    y: int


@pytest.fixture
def backend():
    return Backend()


QML = """Item {
    property string title: backend.title
    property string unit: backend.settings.unit
    function search(t) { return backend.search(t) }
    function searchMore(t) { return backend.search(t, 3) }
    function echo(a, b, c) { return backend.echo(a, b, c) }
    function caught() { try { backend.fail(); return "not thrown" } catch (e) { return e.message } }
    function uncaught() { backend.fail() }
    function rename(t) { backend.title = t }
    function made() { var s = backend.make("K"); return s.describe() + " " + s.unit }
    function nested() { return backend.settings.describe() }
    function hidden() { return typeof backend._private }
    function tooMany() { try { backend.echo(1, 2, 3, 4, 5, 6, 7, 8, 9); return "" } catch (e) { return e.name + ": " + e.message } }
    function aFunction() { try { backend.echo(function () {}); return "" } catch (e) { return e.message } }
    function eight() { return backend.echo(1, 2, 3, 4, 5, 6, 7, 8) }
    function wrongCount() { try { backend.fail(1, 2) ; return "" } catch (e) { return e.message } }
}"""


@pytest.fixture
def root(make_view, backend):
    return make_view(QML, context={"backend": backend}).root_object()


def test_methods_take_arguments_and_return_data(root, backend):
    assert root.eight() == [1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0]
    assert root.search("ab") == [{"name": "ab"}, {"name": "abab"}]
    assert root.searchMore("x") == [{"name": "x"}, {"name": "xx"}, {"name": "xxx"}]
    assert backend.calls == [("ab", 2), ("x", 3)]
    assert root.echo(oxa_.js([1, {"k": None}]), "s", True) == [[1.0, {"k": None}], "s", True]


def test_objects_inside_come_as_objects(root, backend):
    assert root.unit == "C" and root.nested() == "unit C"
    assert root.made() == "unit K K"
    assert root.hidden() == "undefined"


def test_python_assignments_update_bindings(root, backend):
    backend.title = "Dashboard"
    assert root.title == "Dashboard"
    backend.settings = Settings("F")
    assert root.unit == "F"
    assert isinstance(backend, Backend) and type(backend).__name__ == "Backend"


def test_the_object_keeps_its_class(root, backend):
    assert type(backend) is Backend
    copy = pickle.loads(pickle.dumps(Settings("K")))  # a class that QML has seen still pickles
    assert copy.unit == "K"


def test_dataclasses_compare_as_before(make_view):
    first, second = Point(1, 2), Point(1, 2)
    make_view("Item { property int x0: p.x }", context={"p": first})
    assert first == second and second == first and pickle.loads(pickle.dumps(first)) == second


def test_assignments_on_a_worker_thread_reach_qml_through_the_loop(root, backend):
    worker = threading.Thread(target=setattr, args=(backend, "title", "from a worker"))
    worker.start()
    worker.join()
    run_loop(20)
    assert root.title == "from a worker"


def test_qml_assignments_reach_python(root, backend):
    root.rename("From QML")
    assert backend.title == "From QML" and root.title == "From QML"


def test_python_exceptions_are_javascript_exceptions(root):
    assert root.caught() == "ValueError: no such sensor"
    assert root.wrongCount().startswith("TypeError: ")
    assert root.tooMany() == "TypeError: a Python method takes at most 8 arguments from QML"
    assert root.aFunction() == "TypeError: a JavaScript function cannot be passed to Python"


def test_an_uncaught_exception_raises_in_the_python_call(root):
    with pytest.raises(oxa_.JavaScriptError, match="ValueError: no such sensor") as raised:
        root.uncaught()
    assert isinstance(raised.value.__cause__, ValueError)
    assert str(raised.value.__cause__) == "no such sensor"


def test_an_uncaught_exception_in_a_handler_goes_to_excepthook(make_view, backend, monkeypatch):
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda *info: reported.append(info))
    make_view("Item { Timer { interval: 1; running: true; onTriggered: backend.fail() } }",
              context={"backend": backend})
    run_loop(100)
    assert [(kind, str(value)) for kind, value, _ in reported] == [(ValueError, "no such sensor")]
    assert reported[0][2] is not None  # with its Python traceback


def test_a_caught_exception_is_not_reported(make_view, backend, monkeypatch):
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda *info: reported.append(info))
    make_view("Item { Timer { interval: 1; running: true; onTriggered: { try { backend.fail() } catch (e) {} } } }",
              context={"backend": backend})
    run_loop(100)
    assert reported == []


def test_slotted_objects_follow_assignments_too(make_view):
    class Slotted:
        __slots__ = ("value",)

        def __init__(self):
            self.value = 1

        def double(self):
            return self.value * 2
    thing = Slotted()
    root = make_view("Item { property int v: thing.value; function d() { return thing.double() } }",
                     context={"thing": thing}).root_object()
    thing.value = 5
    assert root.d() == 10 and root.v == 5 and isinstance(thing, Slotted)


def test_objects_of_built_in_types_are_shown_as_they_are(make_view):
    thing = types.SimpleNamespace(value=1, double=lambda: 2)
    root = make_view("Item { property int v: thing.value; function d() { return thing.double() } }",
                     context={"thing": thing}).root_object()
    thing.value = 5  # not followed: the class of a built-in type cannot be switched
    assert root.d() == 2 and root.v == 1 and type(thing) is types.SimpleNamespace


def test_the_object_comes_back_to_python_as_itself(make_view, backend):
    root = make_view("Item { function get() { return backend } }", context={"backend": backend}).root_object()
    assert root.get() is backend
    assert root.get() is backend


def test_the_view_keeps_the_object_and_lets_it_go(app, tmp_path):
    path = tmp_path / "v.qml"
    path.write_text("import QtQuick 2.15\nItem { property string t: backend.title }")
    backend = Backend()
    gone = weakref.ref(backend)
    view = oxa_.QQuickView()
    view.root_context().set_context_property("backend", backend)
    view.source = str(path)
    del backend
    gc.collect()
    assert gone() is not None and view.root_object().t == "Sensors"
    del view
    run_loop(10)
    gc.collect()
    assert gone() is None


def test_results_made_for_javascript_are_collected(make_view, backend):
    made = []

    class Counting(Backend):
        def make(self, name):
            result = Settings(name)
            made.append(weakref.ref(result))
            return result
    root = make_view("Item { function many() { for (var i = 0; i < 50; ++i) backend.make('x'); gc() } }",
                     context={"backend": Counting()}).root_object()
    root.many()
    run_loop(10)
    gc.collect()
    assert len(made) == 50 and sum(ref() is not None for ref in made) < 50


# Objects whose attributes lead back to them, handed to QML and read through the cycle; each
# in a child process (the stand-ins of nested objects are made on first read, one per object).
CYCLE = """
import logging, pathlib, tempfile
class Node:
    def __init__(self, name, parent=None):
        self.name, self.parent, self.children = name, parent, []
class Service:
    def __init__(self):
        self.title = "service"
        self.log = logging.getLogger("service")
kind = {kind!r}
if kind == "self":
    value = Node("a"); value.me = value; path = "o.me.me.me.name"
elif kind == "tree":
    value = Node("root"); value.first = Node("child", parent=value); path = "o.first.parent.first.name"
else:
    value = Service(); path = "o.log.name + o.log.manager.root.name"
app = oxa_.QGuiApplication([])
qml = pathlib.Path(tempfile.mkdtemp()) / "cycle.qml"
qml.write_text("import QtQuick 2.15\\nItem {{ function read() {{ return %s }} }}\\n" % path)
view = oxa_.QQuickView()
view.root_context().set_context_property("o", value)
view.source = str(qml)
print(view.root_object().read())
"""


@pytest.mark.parametrize(("kind", "printed"), [("self", "a"), ("tree", "child"), ("logger", "serviceroot")])
def test_objects_whose_attributes_lead_back_to_them(kind, printed):
    assert run_script(CYCLE.format(kind=kind), timeout=60).strip() == printed


def test_one_stand_in_per_object(make_view):
    class Node:
        pass
    node = Node()
    node.me = node
    node.other = Node()
    root = make_view("Item { function same() { return [o === o.me, o.me.me === o, o.other === o] } }",
                     context={"o": node}).root_object()
    assert root.same() == [True, True, False]


class Checked:
    def __setattr__(self, name, value):
        if value < 0:
            raise ValueError("must be >= 0")
        super().__setattr__(name, value)


class Plain:
    pass


class Mixed(Plain, Checked):
    pass


class Doubling:
    def __setattr__(self, name, value):
        object.__setattr__(self, name, value * 2)


class TestFollowedAssignments:
    """Handing an object to QML changes nothing that Python code sees, and every assignment to
    an object QML shows reaches QML with the value Python stored, subclasses included."""

    def test_other_bases_still_run_after_a_class_was_shown(self, make_view):
        make_view("Item { property var n: o.n }", context={"o": Plain()})
        mixed = Mixed()
        with pytest.raises(ValueError, match="must be >= 0"):
            mixed.n = -1
        mixed.n = 2
        assert mixed.n == 2 and Mixed.__mro__ == (Mixed, Plain, Checked, object)

    def test_a_subclass_with_its_own_setattr_is_followed(self, make_view):
        class Base:
            pass

        class Sub(Base):
            def __setattr__(self, name, value):
                object.__setattr__(self, name, value)
        make_view("Item { property var n: o.n }", context={"o": Base()})
        sub = Sub()
        sub.n = 1
        root = make_view("Item { property var n: o.n }", context={"o": sub}).root_object()
        sub.n = 2
        assert root.n == 2

    def test_qml_shows_what_python_stored(self, make_view):
        doubling = Doubling()
        doubling.n = 1
        root = make_view("Item { property var n: o.n; function set(v) { o.n = v } }",
                         context={"o": doubling}).root_object()
        root.set(7)
        assert (doubling.n, root.n) == (14, 14)

    def test_a_refused_qml_assignment_leaves_both_sides(self, make_view, monkeypatch):
        monkeypatch.setattr(sys, "excepthook", lambda *info: None)
        checked = Mixed()
        checked.n = 3
        root = make_view("Item { property var n: o.n; function set(v) { o.n = v } }",
                         context={"o": checked}).root_object()
        with pytest.raises(ValueError, match="must be >= 0"):
            root.set(-5)
        assert (checked.n, root.n) == (3, 3)

    def test_deleting_an_attribute_reaches_qml(self, make_view):
        thing = Plain()
        thing.n = 1
        root = make_view("Item { property var n: o.n }", context={"o": thing}).root_object()
        del thing.n
        assert root.n is None


def test_an_object_row_comes_from_get_as_its_stand_in(make_view):
    class Row:
        def __init__(self, name):
            self.name = name
    row = Row("object row")
    model = oxa_.ListModel([{"name": "dict row"}, row])
    root = make_view("Item { function names() { return [m.get(0).name, m.get(1).name] } }",
                     context={"m": model}).root_object()
    assert root.names() == ["dict row", "object row"]
    row.name = "renamed"
    assert root.names() == ["dict row", "renamed"]
