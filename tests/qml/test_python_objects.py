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
from support import run_loop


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
