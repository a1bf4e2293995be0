"""Python things in QML, changed at random: list models under a shown ListView and Repeater,
plain objects of every shape as context properties, and Qt objects that Python hands to QML
and then drops; then the cases these met, each on its own."""
import copy
import dataclasses
import gc
import itertools
import json
import pickle
import textwrap

import pytest
from hypothesis import event, given
from hypothesis import strategies as st

import oxa_
import support
from hostile_values import Raised, outcome
from support import run_loop

# -- list models under views ----------------------------------------------------------------

MODEL_VIEWS = """
Item {
    width: 200; height: 200
    property var m
    // a row's text: its role t, or the plain value itself
    function shown(t, row) { return t === undefined ? "~" + row : "" + t }
    ListView { id: list; width: 200; height: 100; model: m
        delegate: Text { height: 20; text: shown(model.t, modelData) } }
    Column { y: 100; Repeater { id: repeater; model: m; Text { text: shown(model.t, modelData) } } }
    function counts() { return [m.count, list.count, repeater.count] }
    function repeated() { var r = []; for (var i = 0; i < repeater.count; i++) r.push(repeater.itemAt(i).text); return r }
    function listed() {
        list.forceLayout()  // else the changes reach the delegates with the next frame
        var r = []
        for (var i = 0; i < list.count; i++) { var d = list.itemAtIndex(i); if (d) r.push([i, d.text]) }
        return r
    }
    function rows() { var r = []; for (var i = 0; i < m.count; i++) r.push(m.get(i)); return r }
    function scroll(end) { if (end) list.positionViewAtEnd(); else list.positionViewAtBeginning() }
}
"""


class Row:
    """A row that is an object: the role t is its attribute."""

    def __init__(self, t):
        self.t = t

    def __repr__(self):
        return f"Row({self.t!r})"


values = st.one_of(st.text(st.characters(blacklist_categories=("Cs",)), max_size=3), st.integers(-999, 999))
rows = st.one_of(
    st.builds(lambda t: {"t": t}, values),
    st.builds(Row, values),
    values,  # a plain value: no role t, shown as modelData
)
row_lists = st.lists(rows, max_size=4)
indices = st.integers(-8, 8)
# How a sequence of rows is given: the list itself, a tuple, a one-shot iterator.
forms = st.sampled_from([list, tuple, iter])

operations = st.one_of(
    st.tuples(st.just("append"), rows),
    st.tuples(st.just("extend"), row_lists, forms),
    st.tuples(st.just("insert"), st.integers(-10, 10), rows),
    st.tuples(st.just("pop"), st.one_of(st.none(), indices)),
    st.tuples(st.just("del"), indices),
    st.tuples(st.just("del slice"), st.one_of(st.none(), indices), st.one_of(st.none(), indices),
              st.sampled_from([None, 1, 2, -1])),
    st.tuples(st.just("replace"), indices, rows),
    st.tuples(st.just("move"), indices, indices, st.integers(-1, 4)),
    st.tuples(st.just("clear")),
    st.tuples(st.just("reset"), row_lists, st.sampled_from([list, tuple, iter, None])),
    st.tuples(st.just("set"), indices, st.sampled_from(["t", "modelData", "missing"]), values),
    st.tuples(st.just("scroll"), st.booleans()),
)


def apply_to_model(model, root, operation):
    name, *arguments = operation
    if name == "append":
        model.append(arguments[0])
    elif name == "extend":
        added, form = arguments
        model.extend(form(added))
    elif name == "insert":
        model.insert(*arguments)
    elif name == "pop":
        return model.pop() if arguments[0] is None else model.pop(arguments[0])
    elif name == "del":
        del model[arguments[0]]
    elif name == "del slice":
        del model[slice(*arguments)]
    elif name == "replace":
        model[arguments[0]] = arguments[1]
    elif name == "move":
        model.move(*arguments)
    elif name == "clear":
        model.clear()
    elif name == "reset":
        given_rows, form = arguments
        model.reset(None if form is None else form(given_rows))
    elif name == "set":
        model.set(*arguments)
    elif name == "scroll":
        root.scroll(arguments[0])
    return None


def apply_to_list(rows, operation):
    """The documented list semantics on a plain list (changed in place): returns what the
    model's call returns, or raises what it must raise (the list left as it was)."""
    name, *arguments = operation
    n = len(rows)

    def checked(index):
        if not -n <= index < n:
            raise IndexError
        return index % n

    if name == "append":
        rows.append(arguments[0])
    elif name == "extend":
        rows.extend(arguments[0])
    elif name == "insert":
        rows.insert(*arguments)
    elif name == "pop":
        if n == 0:
            raise IndexError
        return rows.pop(-1 if arguments[0] is None else checked(arguments[0]))
    elif name == "del":
        del rows[checked(arguments[0])]
    elif name == "del slice":
        chosen = range(n)[slice(*arguments)]
        if len(chosen) > 1 and chosen.step != 1:
            raise ValueError  # contiguous slices only
        del rows[slice(*arguments)]
    elif name == "replace":
        rows[checked(arguments[0])] = arguments[1]
    elif name == "move":
        source, destination, count = arguments
        if count < 1 or source < 0 or destination < 0 or source + count > n or destination + count > n:
            raise IndexError
        block = rows[source:source + count]
        del rows[source:source + count]
        rows[destination:destination] = block
    elif name == "clear":
        rows.clear()
    elif name == "reset":
        rows[:] = arguments[0] if arguments[1] is not None else []
    elif name == "set":
        index, role, value = arguments
        index = checked(index)
        if role == "modelData":
            rows[index] = value
        elif role != "t":
            raise KeyError
        elif not isinstance(rows[index], (dict, Row)):
            raise TypeError  # a plain value has no roles
        # else the model changes the row object itself, which the list shares: checked after
    return None


def role_of(row):
    return row["t"] if isinstance(row, dict) else row.t


def text_of(row):
    if isinstance(row, dict):
        return str(row["t"])
    if isinstance(row, Row):
        return str(row.t)
    return "~" + str(row)


def as_javascript(row):
    """A row as m.get(i) gives it back to Python: data as data (numbers by value), and an
    object row (given to QML as its stand-in) as itself."""
    if isinstance(row, dict):
        return {"t": as_javascript(row["t"])}
    if isinstance(row, int):
        return float(row)
    return row


@pytest.fixture
def views(load):
    view = load(MODEL_VIEWS)
    view.show()
    return view.root_object()


def check_views(views, model, expected, laid_out):
    """The model holds the expected rows, and QML shows them: counts, the Repeater's texts,
    get(i) and, when the ListView is laid out now (until then its delegates may stand for
    the rows before the last changes), the texts of its delegates."""
    assert len(model) == len(expected) and all(a is b for a, b in zip(model, expected)), (list(model), expected)
    texts = [text_of(row) for row in expected]
    assert views.counts() == [len(expected)] * 3
    assert views.repeated() == texts
    assert views.rows() == [as_javascript(row) for row in expected]
    if not laid_out:
        return None
    shown = views.listed()
    assert all(text == texts[int(i)] for i, text in shown), (shown, texts)
    return shown


@given(start=row_lists, steps=st.lists(st.tuples(operations, st.sampled_from([0, 0, 0, 1]), st.booleans()), max_size=12))
def test_list_models_change_like_lists_under_views(views, start, steps):
    model = oxa_.ListModel(start, roles=["t"])
    views.m = oxa_.js(model)
    expected = list(start)
    for operation, pause, laid_out in steps:
        event(operation[0])
        wanted = list(expected)
        try:
            result = apply_to_list(wanted, operation)
        except (IndexError, ValueError, KeyError, TypeError) as refused:
            with pytest.raises(type(refused)):
                apply_to_model(model, views, operation)
        else:
            assert apply_to_model(model, views, operation) is result
            expected = wanted
            if operation[0] == "set" and operation[2] == "t":
                assert role_of(expected[operation[1]]) is operation[3]
        run_loop(pause)
        check_views(views, model, expected, laid_out)
    assert bool(check_views(views, model, expected, True)) == bool(expected)  # delegates for the visible rows


ROLE_VIEWS = """
Item {
    property var m
    Column { Repeater { id: repeater; model: m; Text { text: model.t + "/" + model.u } } }
    function repeated() { var r = []; for (var i = 0; i < repeater.count; i++) r.push(repeater.itemAt(i).text); return r }
}
"""
keyed_rows = st.lists(st.dictionaries(st.sampled_from(["t", "u"]), st.integers(0, 9)), max_size=3)


@pytest.fixture
def role_views(load):
    return load(ROLE_VIEWS).root_object()


@given(start=keyed_rows, changes=st.lists(st.tuples(st.sampled_from(["reset", "extend"]), keyed_rows), max_size=5))
def test_delegates_read_each_role_by_its_own_name(role_views, start, changes):
    # Roles not given come from the first rows with keys, and anew with each reset.
    model = oxa_.ListModel(start)
    role_views.m = oxa_.js(model)
    for change, given_rows in [("extend", [])] + changes:
        getattr(model, change)(given_rows)
        roles = model.roles
        expected = [[str(row[r]) if r in roles and r in row else "undefined" for r in ("t", "u")] for row in model]
        shown = [text.split("/") for text in role_views.repeated()]
        # Views learn the names of the roles once, when they make their first delegate: a
        # role that comes later reads as undefined there, but never as another role's value.
        assert len(shown) == len(expected), roles
        for got, wanted in zip(shown, expected):
            assert all(g in (w, "undefined") for g, w in zip(got, wanted)), (roles, got, wanted)


# -- plain objects of every shape -------------------------------------------------------------

DATA = ("a", "b", "c")
LINKS = ("peer", "parent")
COMPUTED = ("level", "label", "secret")
NAMES = DATA + LINKS + COMPUTED


def is_number(value):
    return type(value) in (int, float)


class Validating:
    """Refuses negative numbers."""

    __slots__ = ()

    def __setattr__(self, name, value):
        if is_number(value) and value < 0:
            raise ValueError(f"{name} must not be negative")
        super().__setattr__(name, value)


class Doubling:
    """Stores numbers doubled."""

    __slots__ = ()

    def __setattr__(self, name, value):
        super().__setattr__(name, value * 2 if is_number(value) else value)


class Clamping:
    """level: a property whose setter keeps it between 0 and 10."""

    __slots__ = ()

    @property
    def level(self):
        return self._level

    @level.setter
    def level(self, value):
        self._level = min(max(value, 0), 10) if is_number(value) else 0


class Labelled:
    """label: a property without a setter."""

    __slots__ = ()

    @property
    def label(self):
        return "kind " + type(self).kind


class Guarded:
    """secret: a property whose getter raises."""

    __slots__ = ()

    @property
    def secret(self):
        raise RuntimeError("not for QML")


MIXINS = (Validating, Doubling, Clamping, Labelled, Guarded)


class Made:
    """Where the classes made for the examples live, so that pickle finds them by name."""


class Shaped:
    """A class with nothing of its own."""


def own_setattr(rule, owner):
    """A __setattr__ defined by the class itself: "shouting" stores strings upper-cased,
    "picky" refuses strings longer than two characters."""

    def __setattr__(self, name, value):
        if rule == "shouting" and isinstance(value, str):
            value = value.upper()
        if rule == "picky" and isinstance(value, str) and len(value) > 2:
            raise ValueError(f"{name}: too long")
        super(owner[0], self).__setattr__(name, value)

    return __setattr__


def own_delattr(owner):
    """A __delattr__ defined by the class itself that keeps `a`."""

    def __delattr__(self, name):
        if name == "a":
            raise TypeError("a stays")
        super(owner[0], self).__delattr__(name)

    return __delattr__


def make_classes(plans, family):
    """The classes that the plans describe, made anew (twins share plans, not classes)."""
    classes = []
    for index, plan in enumerate(plans):
        base = classes[plan["base"] % index] if plan["base"] is not None and index else None
        inherited = base.__mro__ if base else ()
        bases = tuple(m for m in plan["mixins"] if m not in inherited) + ((base,) if base else ())
        owner = []  # the class, for the zero-argument super() its own functions cannot use
        namespace = {"kind": f"k{index}", "__module__": __name__}
        storage = plan["storage"] if base is None else "dict"
        if storage == "slots" or (base and base.__dictoffset__ == 0 and plan["storage"] == "slots"):
            namespace["__slots__"] = () if base else DATA + LINKS + ("_level",)
        if storage == "dataclass":
            namespace["__annotations__"] = {name: object for name in DATA}
            namespace.update(dict.fromkeys(DATA))
        if plan["own"]:
            namespace["__setattr__"] = own_setattr(plan["own"], owner)
        if plan["keeps_a"]:
            namespace["__delattr__"] = own_delattr(owner)
        name = f"{family}{next(MADE)}"
        made = type(name, bases or (object,), namespace)
        if storage == "dataclass":
            made = dataclasses.dataclass(made)
        made.__qualname__ = f"Made.{name}"
        setattr(Made, name, made)
        owner.append(made)
        classes.append(made)
    return classes


MADE = itertools.count()

data_values = st.one_of(
    st.none(), st.booleans(), st.integers(-999, 999), st.floats(-1e6, 1e6, allow_nan=False),
    st.text(st.characters(blacklist_categories=("Cs",)), max_size=4), st.lists(st.integers(-9, 9), max_size=3),
)
class_plans = st.fixed_dictionaries({
    "storage": st.sampled_from(["dict", "slots", "dataclass"]),
    "mixins": st.lists(st.sampled_from(MIXINS), unique=True, max_size=3),
    "own": st.sampled_from([None, "shouting", "picky"]),
    "keeps_a": st.booleans(),
    "base": st.one_of(st.none(), st.integers(0, 2)),
})


@st.composite
def shapes(draw):
    """Classes, and objects of them with data and links (to themselves, to others, in
    cycles); object 0 is the one handed to QML."""
    classes = draw(st.lists(class_plans, min_size=1, max_size=3))
    count = draw(st.integers(1, 4))
    objects = [
        (
            draw(st.integers(0, len(classes) - 1)),
            draw(st.dictionaries(st.sampled_from(DATA + ("level",)), data_values, max_size=4)),
            draw(st.dictionaries(st.sampled_from(LINKS), st.integers(0, count - 1), max_size=2)),
        )
        for _ in range(count)
    ]
    return classes, objects


def build(shape, family):
    """The objects of the shape, made by the Python rules (an attribute that the class
    refuses is left out), and what each assignment gave."""
    plans, layout = shape
    classes = make_classes(plans, family)
    objects = [classes[kind]() for kind, _, _ in layout]
    results = []
    for made, (_, data, links) in zip(objects, layout):
        for name, value in data.items():
            results.append(outcome(lambda: setattr(made, name, value)))
        for name, target in links.items():
            results.append(outcome(lambda: setattr(made, name, objects[target])))
    return objects, [type(r.error) if isinstance(r, Raised) else None for r in results]


def attribute(target, name):
    """What QML reads: the attribute, or None where reading fails."""
    try:
        return getattr(target, name)
    except Exception:  # noqa: BLE001 - an attribute that fails to read is undefined to QML
        return None


def graph_objects(value):
    return value is not None and type(value).__qualname__.startswith("Made.")


def resolve(root, path):
    value = root
    for name in path:
        if not graph_objects(value):
            return None
        value = attribute(value, name)
    return value


def shown_as(actual, expected):
    """QML shows the Python value: objects as themselves, numbers by value, lists item by
    item."""
    if graph_objects(expected):
        return actual is expected
    if isinstance(expected, bool) or expected is None:
        return actual is expected
    if is_number(expected):
        return is_number(actual) and actual == expected
    if isinstance(expected, list):
        return isinstance(actual, list) and len(actual) == len(expected) and all(map(shown_as, actual, expected))
    return type(actual) is type(expected) and actual == expected


def describe(roots):
    """The graph reachable from roots as plain data: each object by its class's kind and
    attribute values, links by position in the walk."""
    order, seen, pending = [], {}, list(roots)
    while pending:
        item = pending.pop(0)
        if id(item) in seen:
            continue
        seen[id(item)] = len(order)
        order.append(item)
        pending.extend(v for v in (attribute(item, n) for n in NAMES) if graph_objects(v))

    def value(v):
        if isinstance(v, Raised):
            return ("raises", type(v.error).__name__)
        return ("object", seen[id(v)]) if graph_objects(v) else (type(v).__name__, repr(v))

    return [(type(item).kind, [c.__dict__.get("kind", c.__name__) for c in type(item).__mro__],
             {n: value(outcome(lambda: getattr(item, n))) for n in NAMES}) for item in order]


OBJECT_READER = """
Item {
    property var bound: o.a
    function resolve(path) {
        var v = o
        for (var i = 0; i < path.length; i++) {
            if (v === null || typeof v !== "object") return undefined
            v = v[path[i]]
        }
        return v
    }
    // undefined (a missing attribute, one that fails to read) has no Python value inside an array
    function readAll(paths) { return paths.map(function (p) { var v = resolve(p); return v === undefined ? null : v }) }
    function write(path, name, value) { var t = resolve(path); t[name] = value; return t[name] }
}
"""

PATHS = [()] + [(n,) for n in NAMES] + [(link, n) for link in LINKS for n in NAMES] + [
    (first, second, n) for first in LINKS for second in LINKS for n in DATA + LINKS
]


values_or_objects = st.one_of(data_values.map(lambda v: ("data", v)), st.integers(0, 3).map(lambda k: ("object", k)))
changes = st.one_of(
    st.tuples(st.just("python sets"), st.integers(0, 3), st.sampled_from(NAMES), values_or_objects),
    st.tuples(st.just("python deletes"), st.integers(0, 3), st.sampled_from(NAMES)),
    st.tuples(st.just("qml sets"), st.integers(0, 3), st.sampled_from(NAMES), values_or_objects),
)


def path_to(root, target):
    """The shortest path of links from root to target, or None."""
    paths, pending = {id(root): ()}, [root]
    while pending:
        item = pending.pop(0)
        if item is target:
            return paths[id(item)]
        for link in LINKS:
            value = attribute(item, link)
            if graph_objects(value) and id(value) not in paths:
                paths[id(value)] = paths[id(item)] + (link,)
                pending.append(value)
    return None


def kind_of(result):
    return type(result.error) if isinstance(result, Raised) else None


def raised_on_the_way(root, path):
    """The error that reading the path raises in Python other than AttributeError (a getter
    that raises), or None."""
    value = root
    for name in path:
        if not graph_objects(value):
            return None
        try:
            value = getattr(value, name)
        except AttributeError:
            return None
        except Exception as error:  # noqa: BLE001
            return type(error)
    return None


def check_qml_reads(root, shown):
    # A getter that raises reads as undefined, and its error is raised by the Python call
    # that made QML read it: read such paths one by one.
    failing = {path: raised_on_the_way(shown, path) for path in PATHS}
    readable = [path for path in PATHS if failing[path] is None]
    read = root.readAll(oxa_.js([list(path) for path in readable]))
    for path, actual in zip(readable, read):
        expected = resolve(shown, path)
        assert shown_as(actual, expected), f"o.{'.'.join(path)}: QML shows {actual!r}, Python has {expected!r}"
    for path in PATHS:
        if failing[path] is not None:
            with pytest.raises(failing[path]):
                root.readAll(oxa_.js([list(path)]))
    assert shown_as(root.bound, attribute(shown, "a"))


@pytest.fixture
def shown_with(app, tmp_path):
    """shown_with(body, **context) -> the QQuickView of a QML document, loaded after the
    context properties were given."""
    views = []

    def make(body, **context):
        path = tmp_path / f"shown{len(views)}.qml"
        path.write_text("import QtQuick 2.15\n" + body)
        view = oxa_.QQuickView()
        for name, value in context.items():
            view.root_context().set_context_property(name, value)
        view.source = str(path)
        assert view.errors() == [], view.errors()
        views.append(view)
        return view

    yield make
    views.clear()


@pytest.fixture
def reader(shown_with):
    """A document that reads and writes the context property o, given anew per example."""
    return shown_with(OBJECT_READER, o=Shaped())


@given(shape=shapes(), steps=st.lists(changes, max_size=8))
def test_plain_objects_of_any_shape_show_in_qml_as_python_has_them(reader, shape, steps):
    # Every change is made to the shown objects and to twins that QML never saw: both must
    # behave alike in Python, and QML must show what the shown ones hold.
    shown, results = build(shape, "Shown")
    twins, twin_results = build(shape, "Twin")  # the same, never handed to QML
    assert results == twin_results
    reader.root_context().set_context_property("o", shown[0])
    root = reader.root_object()
    assert describe(shown[:1]) == describe(twins[:1])
    check_qml_reads(root, shown[0])
    for change in steps:
        what, index, name, *value = change
        event(what)
        index %= len(shown)

        def argument(objects):
            kind, v = value[0]
            return objects[v % len(objects)] if kind == "object" else v

        if what == "python deletes":
            actual = outcome(lambda: delattr(shown[index], name))
            expected = outcome(lambda: delattr(twins[index], name))
        elif what == "python sets":
            actual = outcome(lambda: setattr(shown[index], name, argument(shown)))
            expected = outcome(lambda: setattr(twins[index], name, argument(twins)))
        else:
            reach = path_to(shown[0], shown[index])
            if reach is None or name not in dir(shown[index]):
                continue  # QML cannot reach the object, or it has no such property in QML
            actual = outcome(lambda: root.write(oxa_.js(list(reach)), name, argument(shown)))
            expected = outcome(lambda: setattr(twins[index], name, argument(twins)))
            if not isinstance(actual, Raised):  # QML shows what Python stored
                assert shown_as(actual, attribute(shown[index], name)), (actual, attribute(shown[index], name))
        assert kind_of(actual) == kind_of(expected), (actual, expected)
        assert describe(shown) == describe(twins)
        check_qml_reads(root, shown[0])
    for first, second in itertools.product(range(len(shown)), repeat=2):
        made = outcome(lambda: shown[first] == shown[second])
        twin = outcome(lambda: twins[first] == twins[second])
        assert kind_of(made) == kind_of(twin) and (isinstance(made, Raised) or made == twin), (first, second)
    for made, twin in zip(shown, twins):
        assert type(made).__qualname__.startswith("Made.Shown") and dir(made) == dir(twin)
        assert sorted(getattr(made, "__dict__", {})) == sorted(getattr(twin, "__dict__", {}))
    for copied in (lambda graph: pickle.loads(pickle.dumps(graph[0])), lambda graph: copy.deepcopy(graph[0])):
        made, twin = outcome(lambda: copied(shown)), outcome(lambda: copied(twins))
        assert kind_of(made) == kind_of(twin)
        if not isinstance(made, Raised):
            assert describe([made]) == describe([twin])


# -- Qt objects that Python hands to QML and drops ----------------------------------------------

HOLDER = """import QtQuick 2.15
Item {
    id: root
    width: 100; height: 100
    property var held  // where QML keeps what it was given
    property var handed
    function take(x) { held = x }
    function takeObject(x: QtObject) { held = x }
    function takeFirst(x) { held = x[0] }
    function fromData() { held = handed[0] }
    function fromResult() { held = backend.give() }
    function fromResultOfResult() { held = backend.helper().give() }
    function fromAttribute() { held = backend.model }
    function fromContext() { held = given }
    function collect() { var churn = []; for (var i = 0; i < 1000; i++) churn.push({i: [i]}); gc() }
    function count() { return held.count }
    function first() { return held.get(0).t }
    function name() { return held.objectName }
    function scrolled() {
        list.positionViewAtEnd()
        list.forceLayout()
        var last = list.itemAtIndex(list.count - 1)
        return [list.count, last ? last.text : null]
    }
    ListView { id: list; width: 100; height: 60; model: root.held && root.held.count !== undefined ? root.held : null
        delegate: Text { height: 20; text: t } }
}
"""

# In a process of its own: a Qt object deleted under QML would crash the test run.
DROPPED = """
import gc, json, pathlib, sys, tempfile
sys.path.insert(0, {tests!r})
import support

app = support.application()
path = pathlib.Path(tempfile.mkdtemp()) / "holder.qml"
path.write_text({document!r})


class Helper:
    def __init__(self, pool):
        self.pool = pool

    def give(self):
        return self.pool.pop()


class Backend:
    def __init__(self):
        self.pool = []

    def give(self):
        return self.pool.pop()

    def helper(self):  # a new object each time, whose stand-in QML may collect at once
        return Helper(self.pool)


def churn():
    for i in range(300):
        model, plain, other = oxa_.ListModel([{{"t": i}}]), oxa_.QObject(), Backend()
        plain.objectName = "churned" * 8
        del model, plain, other
    gc.collect()


def outcome(call):
    try:
        return call()
    except Exception as error:
        return type(error).__name__


def observe(kind):
    if kind == "model":
        thing = oxa_.ListModel([{{"t": "r%d" % i}} for i in range(30)])
    else:
        thing = oxa_.QObject()
        thing.objectName = "named"
    view = oxa_.QQuickView()
    context = view.root_context()
    backend = Backend()
    context.set_context_property("backend", backend)
    context.set_context_property("given", None)
{before}
    view.source = str(path)
    view.show()
    root = view.root_object()
{after}
    del thing
    for _ in range(3):
        gc.collect()
        churn()
        root.collect()
        support.run_loop(10)
    seen = {{}}
    if kind == "model":
        seen["qml"] = [outcome(root.count), outcome(root.first), outcome(root.scrolled)]
        back = root.held
        seen["python"] = outcome(lambda: [len(back), back[0], back[-1]])
    else:
        seen["qml"] = outcome(root.name)
        seen["python"] = outcome(lambda: root.held.objectName)
    del view, root
    gc.collect()
    support.run_loop(10)
    return seen


print(json.dumps([observe("model"), observe("qobject")]))
"""

MODEL_IN_QML = [30, "r0", [30, "r29"]]
MODEL_IN_PYTHON = [30, {"t": "r0"}, {"t": "r29"}]

# path: (given before the document loads, given after, whether QML gets the Qt object itself
# rather than the Python object that wraps it, carried unchanged)
HANDED = {
    "var property": ("", "root.held = thing", False),
    "set_property": ("", "root.set_property('held', thing)", False),
    "function argument": ("", "root.take(thing)", False),
    "typed function argument": ("", "root.takeObject(thing)", True),
    "js value in a property": ("", "root.held = oxa_.js(thing)", True),
    "js data in a property": ("", "root.handed = oxa_.js([thing]); root.fromData()", True),
    "js value as argument": ("", "root.take(oxa_.js(thing))", True),
    "js data as argument": ("", "root.takeFirst(oxa_.js([thing]))", True),
    "method result": ("", "backend.pool.append(thing); root.fromResult()", True),
    "stand-in attribute": ("", "backend.model = thing; root.fromAttribute()", True),
    "context property": ("context.set_context_property('given', thing)", "root.fromContext()", True),
    "initial property": ("view.set_initial_properties({'held': thing})", "", True),
    "stand-in attribute, then deleted": ("", "backend.model = thing; root.fromAttribute(); del backend.model", True),
    # What received the object lets go of it (the property written again, the context property
    # set again, the object whose method gave it collected) while QML keeps a copy elsewhere:
    # the object goes, and QML's copy reads as null; every use raises, nothing crashes.
    "js data, then written again": (
        "", "root.handed = oxa_.js([thing]); root.fromData(); root.handed = None", "let go"),
    "context property, then set again": (
        "context.set_context_property('given', thing)", "root.fromContext(); context.set_context_property('given', 0)",
        "let go"),
    "result of a result that QML collects": ("", "backend.pool.append(thing); root.fromResultOfResult()", "let go"),
}


@pytest.mark.parametrize("path", HANDED)
def test_qt_objects_handed_to_qml_live_while_qml_holds_them(app, path):
    before, after, itself = HANDED[path]
    body = DROPPED.format(
        tests=str(support.ROOT / "tests"), document=HOLDER,
        before=textwrap.indent(before, "    "), after=textwrap.indent(after, "    "))
    seen = json.loads(support.run_script(body, timeout=60).splitlines()[-1])
    if itself == "let go":
        model, plain = seen
        assert model["qml"][:2] == ["JavaScriptError", "JavaScriptError"] and model["python"] == "TypeError"
        assert plain == {"qml": "JavaScriptError", "python": "AttributeError"}
        return
    expected = [{"python": MODEL_IN_PYTHON}, {"python": "named"}]
    if itself:
        expected[0]["qml"], expected[1]["qml"] = MODEL_IN_QML, "named"
    assert [{key: found[key] for key in wanted} for found, wanted in zip(seen, expected)] == expected


# -- cases the properties met, each on its own ----------------------------------------------------

ASSIGNED_WHILE_READ = """
import json, pathlib, sys, tempfile
sys.path.insert(0, {tests!r})
import support

app = support.application()
others = ["z%02d" % i for i in range({others})]
path = pathlib.Path(tempfile.mkdtemp()) / "reader.qml"
path.write_text("import QtQuick 2.15\\nItem {{ property var hits: o.hits\\n"
                "property var others: o.hits > 1 ? [" + ", ".join("o." + n for n in others) + "] : []\\n"
                "function counter() {{ return o.counter }} }}\\n")


class Counting:
    def __init__(self):
        self.hits = 1
        for name in others:
            setattr(self, name, name)

    @property
    def counter(self):
        self.hits += 1  # an assignment while QML reads
        return self.hits


o = Counting()
view = oxa_.QQuickView()
view.root_context().set_context_property("o", o)
view.source = str(path)
root = view.root_object()
first, second = root.counter(), root.counter()
print(json.dumps([first, second, o.hits, root.hits, len(root.others)]))
"""


@pytest.mark.parametrize("others", [0, 40], ids=["nothing-else-read", "more-read-meanwhile"])
def test_a_getter_that_assigns_while_qml_reads_it_runs_once(app, others):
    # The assignment makes a binding read more attributes of the same object while QML is
    # still reading the first one: in a process of its own, for memory that this frees.
    body = ASSIGNED_WHILE_READ.format(tests=str(support.ROOT / "tests"), others=others)
    assert json.loads(support.run_script(body, timeout=60).splitlines()[-1]) == [2, 2, 2, 2, others]


class Stopping:
    def __init__(self, error):
        self.error = error

    @property
    def a(self):
        raise self.error


@pytest.mark.parametrize("error", [SystemExit(3), KeyboardInterrupt()], ids=["SystemExit", "KeyboardInterrupt"])
def test_stopping_exceptions_of_a_getter_that_qml_reads_are_not_swallowed(shown_with, error):
    view = shown_with("Item { function read() { return o.a } }", o=Stopping(error))
    with pytest.raises(type(error)):
        view.root_object().read()
        run_loop(0)  # or the next call into Qt


def test_an_attribute_named_with_a_nul_leaves_the_others_alone(shown_with):
    # QML names properties by C strings, so such a name is not shown; its assignments must not
    # reach the attribute whose name is the part before the NUL.
    thing = Shaped()
    thing.a = "a"
    root = shown_with("Item { property var a: o.a }", o=thing).root_object()
    setattr(thing, "a\0b", "a, NUL, b")
    delattr(thing, "a\0b")
    assert (root.a, thing.a) == ("a", "a")


@pytest.mark.parametrize("kind", ["ListModel", "QObject", "plain object"])
@pytest.mark.parametrize("first", ["context property", "initial property"])
def test_context_and_initial_properties_of_one_name_keep_their_own_values(load, tmp_path, first, kind):
    # The two live in different places (the root context, the root object); giving one
    # must not let go of what the other was given.
    thing = {"ListModel": lambda: oxa_.ListModel([{"t": 1}] * 3), "QObject": oxa_.QObject, "plain object": Shaped}[kind]()
    alive = {"ListModel": lambda got: len(got) == 3, "QObject": lambda got: got is not None,
             "plain object": lambda got: isinstance(got, Shaped)}[kind]
    path = tmp_path / "named.qml"
    path.write_text("import QtQuick 2.15\nItem { property var m; function collect() { gc() } }\n")
    view = oxa_.QQuickView()
    context = view.root_context()
    if first == "context property":
        context.set_context_property("m", thing)
        view.set_initial_properties({"m": 0})
    else:
        view.set_initial_properties({"m": thing})
        context.set_context_property("m", 0)
    view.source = str(path)
    root = view.root_object()
    del thing
    for _ in range(2):
        gc.collect()
        root.collect()
        run_loop(10)
    kept = context.context_property("m") if first == "context property" else root.m
    assert alive(kept), kept


@pytest.mark.parametrize(("before", "written"), [
    (0, False), (1, True), ("5", 5), (None, ""), (1.0, "1"), ("true", True), ("", None),
])
def test_qml_assignments_of_values_that_qt_deems_equal_still_reach_python(shown_with, before, written):
    thing = Shaped()
    thing.a = before
    root = shown_with("Item { function write(v) { var shown = o.a; o.a = v; return o.a } }", o=thing).root_object()
    shown = root.write(written)
    assert type(thing.a) is type(written) and thing.a == written and shown == written


class Doubled:
    def __setattr__(self, name, value):
        super().__setattr__(name, value * 2 if is_number(value) else value)


PAIR, ITEMS = (5, 6), [1, 2]


@pytest.mark.parametrize(("make", "change", "stored"), [
    (Doubled, lambda o: setattr(o, "a", 3), lambda o: o.a == 6),
    (Shaped, lambda o: setattr(o, "a", PAIR), lambda o: o.a is PAIR),
    (Shaped, lambda o: setattr(o, "a", ITEMS), lambda o: o.a is ITEMS),
    (Shaped, lambda o: delattr(o, "a"), lambda o: not hasattr(o, "a")),
], ids=["transformed once", "tuple kept", "list kept", "deletion kept"])
def test_python_assignments_store_what_python_stores_once_qml_has_read_them(shown_with, make, change, stored):
    thing = make()
    thing.a = 0
    assert shown_with("Item { property var shown: o.a }", o=thing).root_object().shown == 0
    change(thing)
    assert stored(thing), vars(thing)


def test_bindings_follow_an_attribute_that_python_adds_later(shown_with):
    thing = Shaped()
    root = shown_with("Item { property var shown: o.title }", o=thing).root_object()
    thing.title = "added"
    assert root.shown == "added"


TRANSIENT = """Item {
    property var kept
    function viaResult() { return [backend.model().count, backend.plain().objectName] }
    function viaAttribute() { return [backend.heldModel.count, backend.heldPlain.objectName] }
    function viaContext() { return [m.count, p.objectName] }
    function viaArguments(a, b) { return [a.count, b.objectName] }
    function viaTypedArguments(a: QtObject, b: QtObject) { return [a.count, b.objectName] }
    function viaProperty() { return [kept[0].count, kept[1].objectName] }
    function collect() { var churn = []; for (var i = 0; i < 1000; i++) churn.push({i: [i]}); gc() }
}"""


class Lender:
    """Gives QML the Qt objects it keeps."""

    def __init__(self, model, plain):
        self.heldModel, self.heldPlain = model, plain

    def model(self):
        return self.heldModel

    def plain(self):
        return self.heldPlain


def through_a_property(root, model, plain):
    root.kept = oxa_.js([model, plain])
    seen = root.viaProperty()
    root.kept = None  # the property lets go of them; Python has them still
    return seen


# how QML uses, for a moment, Qt objects that Python keeps
USES = {
    "method result": lambda root, model, plain: root.viaResult(),
    "stand-in attribute": lambda root, model, plain: root.viaAttribute(),
    "context property": lambda root, model, plain: root.viaContext(),
    "js arguments": lambda root, model, plain: root.viaArguments(oxa_.js(model), oxa_.js(plain)),
    "typed arguments": lambda root, model, plain: root.viaTypedArguments(model, plain),
    "js data in a property": through_a_property,
}


@pytest.mark.parametrize("use", USES)
def test_qt_objects_that_python_keeps_outlive_qml_using_them(shown_with, use):
    model, plain = oxa_.ListModel([{"t": 1}, {"t": 2}]), oxa_.QObject()
    plain.objectName = "named"
    root = shown_with(TRANSIENT, backend=Lender(model, plain), m=model, p=plain).root_object()
    assert USES[use](root, model, plain) == [2, "named"]
    for _ in range(3):
        root.collect()
        run_loop(10)
        gc.collect()
    assert outcome(lambda: (len(model), plain.objectName)) == (2, "named")
