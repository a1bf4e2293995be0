"""The members a class written in Python declares for QML: oxa_.Property of every kind (stored,
computed, read-only, constant), oxa_.Signal, oxa_.slot, and the component_complete and
about_to_be_destroyed hooks."""
import datetime
import threading
import types

import numpy as np
import pytest

import oxa_
from support import run_loop

URI = "TypesMembers"


class Carried:
    """A Python object that QML carries unchanged."""


@oxa_.qml_type(URI, 1, 0)
class Leaf(oxa_.Object):
    tag = oxa_.Property(str)


def kind(name, declared, empty, value, probe, seen, literal, written, back=None, echo=True):
    """A row of ROWS: the property `name` declared as `declared` reads `empty` at first; Python
    assigns `value` (which reads back as `back`, by default `value`), and QML's `probe` of it
    (JavaScript, with `$` standing for the property) gives `seen`; QML assigns the JavaScript
    `literal`, and Python reads `written`. Values that are functions are called with the
    document's root. QML writing back what it read is no change, unless not `echo`."""
    row = types.SimpleNamespace(name=name, declared=declared, empty=empty, value=value,
                                back=value if back is None else back, probe=probe.replace("$", f"o.{name}"),
                                seen=seen, literal=literal, written=written, echo=echo)
    return pytest.param(row, id=name)


def leaf(tag):
    made = Leaf()
    made.tag = tag
    return made


ROWS = [
    kind("text", str, "", "héllo ✓", "$ + '!'", "héllo ✓!", "'qml'", "qml"),
    kind("whole", int, 0, 42, "$ + 1", 43, "-7", -7),
    kind("real", float, 0.0, 2.5, "$ * 2", 5.0, "0.25", 0.25),
    kind("flag", bool, False, True, "!$", False, "false", False),
    kind("items", list, [], [1, "x", [2]], "JSON.stringify($)", '[1,"x",[2]]', "[3, 'y']", [3, "y"]),
    kind("mapping", dict, {}, {"a": [1]}, "JSON.stringify($)", '{"a":[1]}', "({b: 2})", {"b": 2}),
    # QML hands a JavaScript object back as a new value, as to its own var properties.
    kind("anything", object, None, {"k": 1}, "JSON.stringify($)", '{"k":1}', "'text'", "text", echo=False),
    kind("moment", datetime.datetime, None, datetime.datetime(2020, 1, 2, 3, 4, 5),
         "Qt.formatDateTime($, 'yyyy-MM-dd hh:mm:ss')", "2020-01-02 03:04:05", "new Date(2021, 0, 2, 6, 7, 8)",
         datetime.datetime(2021, 1, 2, 6, 7, 8)),
    kind("day", datetime.date, None, datetime.date(2020, 1, 2), "Qt.formatDate($, 'yyyy-MM-dd')", "2020-01-02",
         "new Date(2021, 5, 6)", datetime.date(2021, 6, 6)),
    kind("clock", datetime.time, None, datetime.time(3, 4, 5), "Qt.formatTime($, 'hh:mm:ss')", "03:04:05",
         "new Date(2000, 0, 1, 6, 7, 8)", datetime.time(6, 7, 8)),
    kind("colour", oxa_.QColor, np.array([0, 0, 0, 1]), "red", "String($)", "#ff0000", "'#00ff00'",
         np.array([0, 1, 0, 1]), back=np.array([1, 0, 0, 1])),
    kind("point", "QPointF", np.zeros(2), (1.5, 2), "[$.x, $.y]", [1.5, 2], "Qt.point(3, 4)", np.array([3, 4]),
         back=np.array([1.5, 2])),
    kind("area", "rect", np.zeros(4), (1, 2, 3, 4), "$.width * $.height", 12, "Qt.rect(5, 6, 7, 8)",
         np.array([5, 6, 7, 8]), back=np.array([1, 2, 3, 4])),
    kind("extent", "QSizeF", np.array([-1, -1]), (3, 4), "[$.width, $.height]", [3, 4], "Qt.size(5, 6)",
         np.array([5, 6]), back=np.array([3, 4])),
    kind("link", "url", "", "https://example.org/a", "String($)", "https://example.org/a", "'https://example.org/b'",
         "https://example.org/b"),
    kind("raw", bytes, b"", b"abc", "String($)", "abc", "'xyz'", b"xyz"),
    kind("part", Leaf, None, lambda root: leaf("python"), "$.tag", "python", "other", lambda root: root.run("other")),
    kind("item", oxa_.QQuickItem, None, lambda root: root, "$.objectName", "root", "spare",
         lambda root: root.run("spare")),
]


Kinds = oxa_.qml_type(URI, 1, 0)(type("Kinds", (oxa_.Object,), {
    param.values[0].name: oxa_.Property(param.values[0].declared) for param in ROWS}))


def resolved(value, root):
    return value(root) if isinstance(value, types.FunctionType) else value


def assert_same(actual, expected):
    if isinstance(expected, np.ndarray):
        np.testing.assert_allclose(actual, expected)
    elif isinstance(expected, oxa_.QObject):
        assert actual is expected
    else:
        assert actual == expected and type(actual) is type(expected), (actual, expected)


@pytest.mark.parametrize("row", ROWS)
def test_each_kind_crosses_both_ways_and_signals_real_changes_only(document, row):
    root = document(URI, f"""Item {{
        id: root; objectName: "root"
        property int changes: 0
        property var seen: {{ try {{ return {row.probe} }} catch (e) {{ return "unset" }} }}
        Kinds {{ id: o; on{row.name[0].upper() + row.name[1:]}Changed: changes++ }}
        Leaf {{ id: other; tag: "other" }}
        Item {{ id: spare; objectName: "spare" }}
    }}""").root_object()
    o = root.run("o")
    assert_same(getattr(o, row.name), row.empty)

    value = resolved(row.value, root)
    setattr(o, row.name, value)
    setattr(o, row.name, value)  # the same again: no change
    assert root.changes == 1
    assert_same(getattr(o, row.name), value if row.back is row.value else row.back)
    assert root.seen == row.seen  # the binding followed Python's assignment

    root.run(f"o.{row.name} = o.{row.name}")  # QML writes back what it read
    assert root.changes == (1 if row.echo else 2)
    root.run(f"o.{row.name} = {row.literal}")
    assert root.changes == (2 if row.echo else 3)
    assert_same(getattr(o, row.name), resolved(row.written, root))


def test_a_python_object_comes_back_as_itself(document):
    root = document(URI, "Item { Kinds { id: o } }").root_object()
    carried = Carried()
    root.run("o").anything = carried
    assert root.run("o.anything") is carried
    assert root.run("typeof o.anything") == "object"


def test_the_same_python_object_again_is_no_change(document):
    root = document(URI, "Item { property int changes: 0\n Kinds { id: o; onAnythingChanged: changes++ } }")
    root = root.root_object()
    carried = Carried()
    root.run("o").anything = carried
    root.run("o").anything = carried
    assert root.changes == 1


@oxa_.qml_type(URI, 1, 0)
class Defaults(oxa_.Object):
    title = oxa_.Property(str, "untitled")
    count = oxa_.Property(int, 3)
    sizes = oxa_.Property(list, [1, 2])
    tint = oxa_.Property(oxa_.QColor, "blue")


def test_defaults_are_each_instances_own(document):
    root = document(URI, "Item { Defaults { id: a } Defaults { id: b; count: 4 } }").root_object()
    assert root.run("[a.title, a.count, JSON.stringify(a.sizes), String(a.tint), b.count]") == \
        ["untitled", 3, "[1,2]", "#0000ff", 4]
    a = root.run("a")
    a.sizes = a.sizes + [3]
    assert root.run("[a.sizes.length, b.sizes.length]") == [3, 2]


@oxa_.qml_type(URI, 1, 0)
class Gauge(oxa_.Object):
    """A computed level, clamped to 100 and refusing negative values, and a label that only
    has a getter."""

    tick = oxa_.Signal()
    low = oxa_.Property(int, notify="tick")
    high = oxa_.Property(int, notify="tick")

    def __init__(self, parent=None):
        super().__init__(parent)
        self._level = 0
        self.setter_threads = []

    @oxa_.Property(int)
    def level(self):
        return self._level

    @level.setter
    def level(self, value):
        if value < 0:
            raise ValueError("level must be >= 0")
        self.setter_threads.append(threading.current_thread())
        self._level = min(value, 100)

    @oxa_.Property(str)
    def label(self):
        return f"level {self._level}"


GAUGE = """Item {
    property int changes: 0
    property int ticks: 0
    property int seen: g.level
    Gauge { id: g; onLevelChanged: changes++; onTick: ticks++ }
}"""


def test_a_computed_property_signals_when_the_getter_gives_a_new_value(document):
    root = document(URI, GAUGE).root_object()
    gauge = root.run("g")
    assert root.run("g.level = 50; g.level") == 50 and root.changes == 1
    assert root.run("g.level = 500; g.level") == 100 and root.changes == 2
    assert root.run("g.level = 600; g.level") == 100 and root.changes == 2  # the getter gives 100 again
    gauge.level = 7
    assert (gauge.level, root.seen, root.changes) == (7, 7, 3)
    gauge.level = 7
    assert root.changes == 3


def test_a_raising_setter_changes_nothing(document):
    root = document(URI, GAUGE).root_object()
    gauge = root.run("g")
    gauge.level = 5
    assert root.run("g.level = -1") == "thrown ValueError: level must be >= 0"
    with pytest.raises(ValueError, match="^level must be >= 0$"):
        gauge.level = -2
    assert (gauge.level, root.seen, root.changes) == (5, 5, 1)
    assert root.run("g.level = 6; g.level") == 6  # a failed write leaves nothing behind


def test_a_named_change_signal_serves_several_properties(document):
    root = document(URI, GAUGE).root_object()
    gauge = root.run("g")
    gauge.low = 1
    gauge.high = 2
    gauge.high = 2
    root.run("g.low = 3; g.low = 3")
    assert root.ticks == 3
    assert root.run("typeof g.lowChanged") == "undefined"


@oxa_.qml_type(URI, 1, 0)
class Locked(oxa_.Object):
    serial = oxa_.Property(int, 1, read_only=True)
    model = oxa_.Property(str, "m1", constant=True)

    @oxa_.Property(str)
    def summary(self):
        return f"{self.model} #{self.serial}"


LOCKED = "Item { property int serialSeen: l.serial\n property string modelSeen: l.model\n Locked { id: l } }"


@pytest.mark.parametrize("name, before", [("serial", 1), ("model", "m1"), ("summary", "m1 #1")])
def test_qml_cannot_write_read_only_constant_or_getter_only_properties(document, name, before):
    root = document(URI, LOCKED).root_object()
    assert root.run(f"l.{name} = 5") == f'thrown Cannot assign to read-only property "{name}"'
    assert getattr(root.run("l"), name) == before


def test_python_writes_a_read_only_property_and_bindings_follow(document):
    root = document(URI, LOCKED).root_object()
    locked = root.run("l")
    locked.serial = 9
    assert (locked.serial, root.serialSeen, locked.summary) == (9, 9, "m1 #9")


def test_a_constant_has_no_change_signal_and_python_still_sets_it(document):
    root = document(URI, LOCKED).root_object()
    assert root.run("[typeof l.modelChanged, typeof l.serialChanged]") == ["undefined", "function"]
    locked = Locked()
    locked.model = "m2"  # as __init__ would, before QML reads it
    assert locked.model == "m2"


def test_a_getter_only_property_refuses_python_writes(document):
    locked = document(URI, LOCKED).root_object().run("l")
    with pytest.raises(AttributeError, match="^property 'summary' of Locked has no setter$"):
        locked.summary = "x"


@oxa_.qml_type(URI, 1, 0)
class Beacon(oxa_.Object):
    done = oxa_.Signal(ok=bool, note=str)
    report = oxa_.Signal(count=int, items=list, day=datetime.date, part=Leaf, tint=oxa_.QColor)


BEACON = """Item {
    property var heard: []
    Beacon { id: b
        onDone: heard.push(["handler", ok, note])
        onReport: heard.push([count, JSON.stringify(items), Qt.formatDate(day, "yyyy-MM-dd"), part.tag, String(tint)])
    }
    Connections { target: b; function onDone(ok, note) { heard.push(["connections", ok, note]) } }
}"""


def test_python_emissions_reach_handlers_and_connections(document):
    root = document(URI, BEACON).root_object()
    beacon = root.run("b")
    beacon.done.emit(True, "first")
    beacon.done(False, "second")
    assert sorted(root.heard) == [["connections", False, "second"], ["connections", True, "first"],
                                  ["handler", False, "second"], ["handler", True, "first"]]


def test_emitted_arguments_reach_qml_as_their_declared_types(document):
    root = document(URI, BEACON).root_object()
    root.run("b").report(3, [1, "a"], datetime.date(2020, 1, 2), leaf("python"), "red")
    assert root.heard == [[3, '[1,"a"]', "2020-01-02", "python", "#ff0000"]]


def test_qml_emissions_reach_python_handlers(document):
    root = document(URI, BEACON).root_object()
    got = []
    root.run("b").done.connect(lambda ok, note: got.append((ok, note)))
    root.run("b.done(true, 'from qml')")
    assert got == [(True, "from qml")]


def test_arguments_by_the_declared_names(document):
    root = document(URI, BEACON).root_object()
    root.run("b").done(note="by name", ok=True)
    root.run("b").done.emit(False, note="mixed")
    assert sorted(root.heard) == [["connections", False, "mixed"], ["connections", True, "by name"],
                                  ["handler", False, "mixed"], ["handler", True, "by name"]]


@pytest.mark.parametrize("call, error", [
    (lambda b: b.done(True, note="x", ok=False), r"unexpected keyword argument, or one given twice"),
    (lambda b: b.done(True, tone="x"), r"^Beacon\.done is missing the argument 'note'$"),
    (lambda b: b.done(True), r"^Beacon\.done takes 2 arguments \(1 given\)$"),
    (lambda b: b.done.emit(True, "x", 3), r"^Beacon\.done takes 2 arguments \(3 given\)$"),
    (lambda b: b.report(1, "not a list", datetime.date(2020, 1, 2), None, "red"), r"^expected list, got str$"),
    (lambda b: b.report(1, [], "not a date", None, "red"), r"^expected datetime\.date, got str$"),
    (lambda b: b.report(1, [], datetime.date(2020, 1, 2), b, "red"), r"^expected Leaf or None, got Beacon$"),
])
def test_wrong_emissions_raise_and_deliver_nothing(document, call, error):
    root = document(URI, BEACON).root_object()
    with pytest.raises(TypeError, match=error):
        call(root.run("b"))
    assert root.heard == []


SAME = object()  # the very object emitted
SIGNAL_KINDS = [
    (int, 3, 3),
    (float, 2.5, 2.5),
    (str, "s", "s"),
    (bool, True, True),
    (datetime.datetime, datetime.datetime(2020, 1, 2, 3, 4, 5), datetime.datetime(2020, 1, 2, 3, 4, 5)),
    (oxa_.QColor, "red", np.array([1, 0, 0, 1])),
    ("QPointF", (1, 2), np.array([1, 2])),
    (bytes, b"ab", b"ab"),
    (Leaf, lambda _: leaf("sent"), SAME),
]
SIGNAL_KINDS += [pytest.param(declared, value, expected, id=declared.__name__)
                 for declared, value, expected in [
                     (list, [1, "a"], [1, "a"]),
                     (dict, {"k": [1]}, {"k": [1]}),
                     (object, {"k": 1}, {"k": 1}),
                     (datetime.date, datetime.date(2020, 1, 2), datetime.date(2020, 1, 2)),
                     (datetime.time, datetime.time(1, 2, 3), datetime.time(1, 2, 3))]]


@pytest.mark.parametrize("declared, value, expected", SIGNAL_KINDS)
def test_python_handlers_get_the_declared_types(app, declared, value, expected):
    class Emitter(oxa_.Object):
        sent = oxa_.Signal(value=declared)

    emitter = Emitter()
    value = resolved(value, None)
    expected = value if expected is SAME else expected
    got = []
    emitter.sent.connect(lambda *arguments: got.append(arguments))
    emitter.sent(value)
    assert len(got) == 1 and len(got[0]) == 1
    assert_same(got[0][0], expected)


@oxa_.qml_type(URI, 1, 0)
class Desk(oxa_.Object):
    @oxa_.slot
    def twice(self, x: int) -> int:
        return 2 * x

    @oxa_.slot(float, str, result=str)
    def label(self, x, prefix):
        return f"{prefix}:{x!r}"

    @oxa_.slot(name="renamed")
    def python_name(self) -> str:
        return "renamed"

    @oxa_.slot
    def same(self, part: Leaf) -> Leaf:
        return part

    @oxa_.slot
    def combine(self, day: datetime.date, at: datetime.time) -> datetime.datetime:
        return datetime.datetime.combine(day, at)

    @oxa_.slot
    def data(self) -> object:
        return {"a": [1, 2]}

    @oxa_.slot
    def lighter(self, colour: oxa_.QColor) -> oxa_.QColor:
        return np.minimum(colour + 0.5, 1)

    @oxa_.slot
    def silent(self) -> None:
        return 5

    @oxa_.slot
    def untyped(self, a, b, c) -> list:
        return [type(a).__name__, type(b).__name__, c]

    @oxa_.slot
    def fail(self):
        raise KeyError("no such key")

    @oxa_.slot
    def wrong(self) -> int:
        return "not a number"


@pytest.mark.parametrize("call, expected", [
    ("d.twice(21)", 42),
    ("d.twice(2.9)", 4),
    ("d.label(1.5, 'x')", "x:1.5"),
    ("d.renamed()", "renamed"),
    ("typeof d.python_name", "undefined"),
    ("d.same(other).tag", "other"),
    ("Qt.formatDateTime(d.combine(new Date(2020, 1, 3), new Date(2000, 0, 1, 4, 5, 6)), 'yyyy-MM-dd hh:mm:ss')",
     "2020-02-03 04:05:06"),
    ("JSON.stringify(d.data())", '{"a":[1,2]}'),
    ("String(d.lighter('#800000'))", "#ff8080"),
    ("d.silent()", None),
    ("d.untyped(1, 'x', [1, {a: 2}])", ["int", "str", [1, {"a": 2}]]),
    ("d.fail()", "thrown KeyError: 'no such key'"),
    ("d.wrong()", "thrown ValueError: Not a numeric type."),
    ("d.twice()", "thrown Insufficient arguments"),
])
def test_slots_convert_arguments_and_results_and_throw_python_errors(document, call, expected):
    root = document(URI, "Item { Desk { id: d }\n Leaf { id: other; tag: 'other' } }").root_object()
    assert root.run(call) == expected


class Stages:
    """The hooks, mixed into a class of each base."""

    count = oxa_.Property(int)
    label = oxa_.Property(str)
    parts = oxa_.Property(list[Leaf])
    gone = []

    def component_complete(self):
        self.complete = (self.count, self.label, [part.tag for part in self.parts])

    def about_to_be_destroyed(self):
        Stages.gone.append((type(self).__name__, self.label, self.complete))


STAGED = [oxa_.qml_type(URI, 1, 0)(oxa_.class_info(DefaultProperty="parts")(type(name, (Stages, base), {})))
          for name, base in [("Staged", oxa_.Object), ("StagedItem", oxa_.Item), ("StagedPainting", oxa_.PaintedItem)]]


@pytest.mark.parametrize("staged", STAGED, ids=lambda cls: cls.__name__)
def test_component_complete_sees_every_property_and_destruction_is_announced(document, staged):
    root = document(URI, f"""Item {{
        Loader {{ id: loader
            sourceComponent: {staged.__name__} {{ count: 2; label: "made " + count
                                                 Leaf {{ tag: "a" }} Leaf {{ tag: "b" }} }} }}
    }}""").root_object()
    made = root.run("loader.item")
    assert type(made) is staged and made.complete == (2, "made 2", ["a", "b"])
    del made
    Stages.gone.clear()
    root.run("loader.active = false")
    run_loop(10)
    assert Stages.gone == [(staged.__name__, "made 2", (2, "made 2", ["a", "b"]))]


@oxa_.qml_type(URI, 1, 0)
class Unfinished(oxa_.Object):
    def component_complete(self):
        raise LookupError("not ready")


def test_a_failing_hook_is_raised_by_the_call_that_made_the_document(app, tmp_path):
    path = tmp_path / "unfinished.qml"
    path.write_text(f"import QtQuick 2.15\nimport {URI} 1.0\nItem {{ Unfinished {{ }} }}\n")
    with pytest.raises(LookupError, match="^not ready$"):
        oxa_.QQuickView(str(path))



class Counting:
    """A plain mixin: its declarations count as those of the class for QML that mixes it in."""
    total = oxa_.Property(int, 5)
    counted = oxa_.Signal(by=int)

    @oxa_.slot
    def add(self, by: int) -> int:
        self.total += by
        self.counted.emit(by)
        return self.total


@oxa_.qml_type(URI, 1, 0)
class Tally(oxa_.Object, Counting):
    label = oxa_.Property(str, "tally")


def test_a_mixins_declarations_are_the_class_own(document):
    root = document(URI, """Item {
        property var seen: []
        Tally { id: t; onCounted: seen.push(by) }
        property int shown: t.total * 10
    }""").root_object()
    assert root.run("[t.label, t.total, t.add(2), t.total]") == ["tally", 5, 7, 7]
    assert root.seen == [2] and root.shown == 70
    tally = root.run("t")
    tally.total = 1
    assert root.shown == 10 and isinstance(tally, Counting)

