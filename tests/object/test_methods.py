"""Calling QML functions and the slots and invokables of compiled Qt classes."""
import datetime

import numpy as np
import pytest

import oxa_


@pytest.fixture
def root(load):
    return load(
        """
        Item {
            width: 100; height: 50
            property var seen
            function noArgs() { return "none" }
            function echo(value) { return value }
            function sum(a, b) { return a + b }
            function kind(value) { return typeof value }
            function pair(a, b) { return [a, b] }
            function nothing() { }
            function makeDate() { return new Date(2020, 0, 2, 3, 4, 5, 678) }
            function store(value) { seen = value }
            Item { objectName: "child"; x: 10; y: 10; width: 20; height: 20 }
        }
        """
    ).root_object()


class TestQmlFunctions:
    def test_arguments_and_results(self, root):
        assert root.noArgs() == "none"
        assert root.sum(1, 2) == 3.0
        assert root.sum("a", "b") == "ab"
        assert root.nothing() is None
        assert root.makeDate() == datetime.datetime(2020, 1, 2, 3, 4, 5, 678000)

    def test_python_objects_travel_through_javascript_unchanged(self, root):
        # Lists and dicts are carried as Python objects: JavaScript holds them, Python gets them back.
        payload = {"key": [1, 2]}
        items = [2, 3]
        assert root.echo(payload) is payload
        assert root.kind(items) == "object"
        result = root.pair(1, items)
        assert result[0] == 1.0 and result[1] is items
        root.store(payload)
        assert root.seen is payload

    @pytest.mark.parametrize("value", [1, 2.5, "text", True, None])
    def test_scalars_round_trip(self, root, value):
        assert root.echo(value) == value

    def test_argument_count_must_match(self, root):
        with pytest.raises(ValueError, match=r"^Invalid arguments for methods\.$"):
            root.noArgs(1)
        with pytest.raises(ValueError, match=r"^Invalid arguments for methods\.$"):
            root.sum(1)

    def test_keyword_arguments_are_refused(self, root):
        with pytest.raises(ValueError, match=r"^Keyword arguments not supported\.$"):
            root.sum(1, 2, b=3)
        with pytest.raises(ValueError, match=r"^Invalid arguments for methods\.$"):
            root.sum(b=2)


class TestCompiledMethods:
    def test_parameters_take_their_own_types(self, app):
        timer = oxa_.QTimer()
        timer.start(250)  # start(int), chosen over start() by the argument count
        assert (timer.interval, timer.active) == (250, True)
        timer.stop()
        assert timer.active is False
        timer.start()
        assert timer.active is True
        timer.stop()

    def test_overloads_with_the_same_count_take_the_first(self, app):
        # setObjectName(QString) is the only one; a number is not a str.
        obj = oxa_.QObject()
        with pytest.raises(AttributeError):
            obj.setObjectName  # not a slot or invokable
        timer = oxa_.QTimer()
        with pytest.raises(ValueError, match=r"^Not a numeric type\.$"):
            timer.start("soon")

    def test_string_parameter_and_window_title(self, load):
        view = load("Item {}")
        view.setTitle("A title")
        assert view.title == "A title"
        with pytest.raises(TypeError):
            view.setTitle(5)

    def test_object_results_are_wrapped(self, root):
        child = root.childAt(15, 15)
        assert child is root.child
        assert root.childAt(90, 40) is None

    def test_unsupported_parameter_types_are_never_called(self, root):
        with pytest.raises(ValueError, match="^Unsupported type$"):
            root.mapToItem(None)  # takes a QQmlV4Function*, which cannot be passed from here

    def test_void_result_is_none(self, app):
        assert oxa_.QTimer().stop() is None


def test_method_of_a_qml_object_after_it_is_gone(app, tmp_path):
    (tmp_path / "f.qml").write_text("import QtQuick 2.15\nItem { function f() { return 1 } }")
    view = oxa_.QQuickView(str(tmp_path / "f.qml"))
    method = view.root_object().f
    assert method() == 1
    del view
    import gc

    gc.collect()
    with pytest.raises(RuntimeError, match="has been deleted"):
        method()


@pytest.fixture
def probe(app, hooks):
    probe = hooks.new_probe()
    yield probe
    try:
        hooks.delete_object(probe)
    except RuntimeError:
        pass  # the test deleted it


class TestOverloadsOfACompiledClass:
    def test_first_convertible_overload_is_chosen_whatever_the_value(self, probe):
        assert probe.pick(5) == "int 5"
        with pytest.raises(ValueError, match=r"^Not a numeric type\.$"):
            probe.pick("text")  # pick(int) is chosen; pick(QString) is never tried

    def test_overloads_with_unsupported_parameter_types_are_skipped(self, probe):
        assert probe.only(2) == "double 2"

    def test_typed_results(self, probe):
        assert probe.size().tolist() == [3, 4]
        np.testing.assert_array_equal(probe.colour(), [0, 1, 0, 1])
        assert probe.self() is probe
        with pytest.raises(ValueError, match="^Unsupported type$"):
            probe.list()

    def test_typed_parameters(self, probe, hooks):
        other = hooks.new_object()
        other.objectName = "other"
        assert probe.describe(other, 65535, (1.5, 2)) == "other 65535 1.5,2"
        assert probe.describe(None, 1, [0, 0]) == "null 1 0,0"
        with pytest.raises(RuntimeError, match="^Unable to cast Python instance"):
            probe.describe(object(), 1, (0, 0))
        with pytest.raises(OverflowError):
            probe.describe(None, -1, (0, 0))
        hooks.delete_object(other)

    def test_typed_signal_arguments_reach_python(self, probe):
        seen = []
        probe.typed.connect(lambda *args: seen.append(args))
        probe.carried.connect(lambda *args: seen.append(args))
        probe.emitAll()
        text, colour, small, sender = seen[0]
        assert (text, small, sender) == ("text", 65535, probe)
        np.testing.assert_array_equal(colour, [1, 0, 0, 1])
        assert seen[1][0].tolist() == [1, 2]

    def test_emitting_a_typed_signal_from_python(self, probe):
        seen = []
        probe.typed.connect(lambda *args: seen.append(args))
        probe.typed("x", "blue", 7, None)
        assert seen[0][0] == "x" and seen[0][2:] == (7, None)
        with pytest.raises(RuntimeError, match="^No slot for signal: many$"):
            probe.many.connect(print)


class TestObjectArguments:
    def test_pointer_parameters_take_only_their_own_class(self, probe, hooks):
        timer = oxa_.QTimer()
        timer.interval = 25
        assert probe.timerInterval(timer) == "25"
        assert probe.timerInterval(None) == "-1"
        with pytest.raises(RuntimeError, match="^Unable to cast Python instance to C\\+\\+ type"):
            probe.timerInterval(oxa_.QObject())  # would be read as a QTimer by the slot

    def test_object_destroyed_while_arguments_convert(self, probe, hooks):
        class DeletesTheProbe:
            def __index__(self):
                hooks.delete_object(probe)
                return 7

        with pytest.raises(RuntimeError, match="has been deleted$"):
            probe.describe(None, DeletesTheProbe(), (1, 2))
