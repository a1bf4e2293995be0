"""Python data as JavaScript data: oxa_.js, context and initial properties."""
import datetime
import sys

import numpy as np
import pytest

import oxa_

# typeof and a JSON-ish description of the value QML sees as `v`.
DESCRIBE = """
    function describe(v) {
        if (v === null) return "null"
        if (Array.isArray(v)) return "array " + JSON.stringify(v)
        if (v instanceof Date) return "date " + v.getFullYear() + "-" + (v.getMonth() + 1) + "-" + v.getDate()
        return typeof v + " " + JSON.stringify(v)
    }
"""

CASES = [
    (None, "null"),
    (True, "boolean true"),
    (7, "number 7"),
    (2**40, "number 1099511627776"),
    (2**70, "number 1.1805916207174113e+21"),
    (1.5, "number 1.5"),
    ("héllo", 'string "héllo"'),
    ([1, "a", None, [2]], 'array [1,"a",null,[2]]'),
    ((1, 2), "array [1,2]"),
    ({"a": {"b": [True]}}, 'object {"a":{"b":[true]}}'),
    (np.arange(4, dtype=np.int32).reshape(2, 2), "array [[0,1],[2,3]]"),
    (np.float32(0.5), "number 0.5"),
    (np.bool_(True), "boolean true"),
    (datetime.date(2024, 2, 29), "date 2024-2-29"),
    (datetime.datetime(2024, 2, 29, 12, 30), "date 2024-2-29"),
]


@pytest.mark.parametrize(("value", "seen"), CASES)
def test_values_reach_javascript_as_data(make_view, value, seen):
    view = make_view("Item { property var v\n function describeV() { return describe(v) }\n" +
                     DESCRIBE + "}")
    root = view.root_object()
    root.v = oxa_.js(value)  # into a var property
    assert root.describeV() == seen
    assert root.describe(oxa_.js(value)) == seen  # as a function argument


@pytest.mark.parametrize(("value", "seen"), CASES)
def test_context_and_initial_properties_are_data(make_view, value, seen):
    view = make_view("Item { required property var given\n property var got: describe(given)\n"
                     "property var ctx: describe(fromContext)\n" + DESCRIBE + "}",
                     context={"fromContext": value}, initial={"given": value})
    root = view.root_object()
    assert root.got == seen and root.ctx == seen


def test_a_list_of_dicts_feeds_a_list_view(make_view):
    view = make_view("""Item { property var people
        property string first: people && people.length ? people[0].name : ""
        ListView { id: lv; objectName: "lv"; model: people; delegate: Text { text: modelData.name } }
        function count() { return lv.count } }""")
    root = view.root_object()
    root.people = oxa_.js([{"name": "Ann"}, {"name": "Bob"}])
    assert root.first == "Ann" and root.count() == 2
    assert root.people == [{"name": "Ann"}, {"name": "Bob"}]


def test_untyped_lists_are_still_carried(make_view):
    view = make_view("Item { property var people; function kind() { return Array.isArray(people) } }")
    root = view.root_object()
    rows = [{"name": "Ann"}]
    root.people = rows
    assert root.people is rows and root.kind() is False


def test_js_returns_a_variant_and_passes_variants_and_objects_through(make_view):
    view = make_view("Item { id: me; property var v; function same() { return v === me } }")
    root = view.root_object()
    assert isinstance(oxa_.js([1]), oxa_.Variant) and oxa_.js([1]).type == "QVariantList"
    assert oxa_.js({"a": 1}).type == "QVariantMap"
    assert oxa_.js(oxa_.QColor("red")).type == "QColor"
    root.v = oxa_.js(root)
    assert root.same() is True


def test_other_objects_are_carried_inside_data(make_view):
    view = make_view("Item { property var v; function back() { return v[0] } }")
    root = view.root_object()
    marker = object()
    root.v = oxa_.js([marker])
    assert root.back() is marker


@pytest.mark.parametrize(("value", "error"), [
    ({1: "a"}, TypeError),
    ({"a": {2: "b"}}, TypeError),
])
def test_bad_data_raises(app, value, error):
    with pytest.raises(error, match="keys of a dict for JavaScript must be str"):
        oxa_.js(value)


def test_self_containing_data_raises_recursion_error(app):
    loop = []
    loop.append(loop)
    with pytest.raises(RecursionError):
        oxa_.js(loop)
    deep = {}
    for _ in range(sys.getrecursionlimit() * 2):
        deep = {"d": deep}
    with pytest.raises(RecursionError):
        oxa_.js(deep)


def test_context_properties_read_back(make_view):
    model = oxa_.ListModel([1])
    view = make_view("Item {}", context={"data": {"a": [1, 2]}, "model": model, "nothing": None})
    ctx = view.root_context()
    assert ctx.context_property("data") == {"a": [1, 2]}
    assert ctx.context_property("model") is model
    assert ctx.context_property("nothing") is None and ctx.context_property("unset") is None
    assert ctx.engine() is view.engine() and ctx.parent_context() is None
    assert view.engine().root_context() is ctx


def test_a_qt_object_reaches_qml_as_itself(make_view):
    other = make_view("Item { property int n: 3; signal poked(int k); function twice(x) { return 2 * x } }")
    target = other.root_object()
    heard = []
    target.poked.connect(heard.append)
    view = make_view("Item { function use() { target.poked(5); target.n = 9; return target.twice(21) } }",
                     context={"target": target})
    assert view.root_object().use() == 42.0
    assert target.n == 9 and heard == [5]


def test_context_property_names_and_values_are_checked(make_view):
    view = make_view("Item {}")
    with pytest.raises(TypeError):
        view.root_context().set_context_property(1, 2)
    with pytest.raises(TypeError):
        view.set_initial_properties({1: 2})
    with pytest.raises(TypeError):
        oxa_.QQmlContext()
