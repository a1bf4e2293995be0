"""JavaScript values from QML as Python data."""
import datetime
import math

import numpy as np
import pytest

import oxa_


class Engine:
    def __init__(self, hooks):
        self.hooks = hooks

    def evaluate(self, script):
        return self.hooks.js_evaluate(script).get()


@pytest.fixture
def engine(app, hooks):
    return Engine(hooks)


@pytest.mark.parametrize(
    ("script", "expected"),
    [
        ("null", None),
        ("42", 42.0),
        ("1.5", 1.5),
        ("true", True),
        ("'text'", "text"),
        ("[1, 'a', true, null]", [1.0, "a", True, None]),
        ("({x: 1, y: [2, 3]})", {"x": 1.0, "y": [2.0, 3.0]}),
        ("({b: 1, a: 2})", {"b": 1.0, "a": 2.0}),
        ("[[1, [2]], {k: {j: []}}]", [[1.0, [2.0]], {"k": {"j": []}}]),
        ("[]", []),
        ("({})", {}),
    ],
)
def test_values(engine, script, expected):
    result = engine.evaluate(script)
    assert result == expected
    assert type(result) is type(expected)


def test_key_order_is_the_iterators(engine):
    assert list(engine.evaluate("({z: 1, a: 2, m: 3})")) == ["z", "a", "m"]


def test_numbers_keep_nan_and_infinity(engine):
    values = engine.evaluate("[NaN, Infinity, -Infinity]")
    assert math.isnan(values[0]) and values[1:] == [math.inf, -math.inf]


def test_dates_become_naive_local_datetimes(engine):
    assert engine.evaluate("new Date(2020, 0, 2, 3, 4, 5, 678)") == datetime.datetime(2020, 1, 2, 3, 4, 5, 678000)
    assert engine.evaluate("[new Date(1999, 11, 31)]") == [datetime.datetime(1999, 12, 31)]


@pytest.mark.parametrize("script", ["undefined", "[1, undefined]", "({a: undefined})", "[1, , 3]", "[[undefined]]"])
def test_undefined_anywhere_is_refused(engine, script):
    with pytest.raises(ValueError, match="^Unsupported QJSValue$"):
        engine.evaluate(script)


@pytest.mark.parametrize("script", ["var a = {}; a.self = a; a", "(function () {})"])  # prototype.constructor
def test_cycles_end_in_recursion_error(engine, script):
    with pytest.raises(RecursionError):
        engine.evaluate(script)


def test_qml_objects_become_their_wrappers(load):
    view = load("Item { id: root; objectName: 'root'; function items() { return [root, {item: root}] } }")
    root = view.root_object()
    items = root.items()
    assert items[0] is root and items[1]["item"] is root
    del items
    assert root.objectName == "root"  # a borrowed object: dropping it deleted nothing


def test_python_objects_inside_javascript_come_back(load):
    root = load("Item { function wrap(value) { return [value, {inner: value}] } }").root_object()
    payload = object()
    result = root.wrap(payload)
    assert result[0] is payload and result[1]["inner"] is payload


def test_meta_object_values(hooks, app):
    assert hooks.js_meta_object().get().class_name == "QObject"


def test_point_and_vector_lists_are_iterable_in_qml(load):
    root = load(
        """
        Item {
            function count(list) { var n = 0; for (var i = 0; i < list.length; ++i) n++; return n }
            function firstX(list) { return list[0].x }
        }
        """
    ).root_object()
    assert root.count(oxa_.QPointVector([[1, 2], [3, 4], [5, 6]])) == 3.0
    assert root.count(oxa_.QVector3DVector(np.zeros((4, 3)))) == 4.0
    assert root.firstX(oxa_.QPointFVector([[1.5, 2]])) == 1.5
