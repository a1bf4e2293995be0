"""ListModel: rows from Python in QML views, the list API and its model signals, delegates
writing back."""
import warnings

import pytest

import oxa_
from support import counting_rows, run_loop

# A QML log of every model signal, as text, for the model given as the context property `m`.
SPY = """
    property var log: []
    Connections {
        target: m
        function onRowsInserted(p, first, last) { log.push("inserted " + first + " " + last) }
        function onRowsRemoved(p, first, last) { log.push("removed " + first + " " + last) }
        function onRowsMoved(p, first, last, d, row) { log.push("moved " + first + " " + last + " " + row) }
        function onDataChanged(a, b, roles) { log.push("changed " + a.row + " " + b.row + " [" + roles.length + "]") }
        function onModelReset() { log.push("reset") }
    }
"""


def rows(n):
    return [{"name": f"r{i}", "done": i % 2 == 0} for i in range(n)]


@pytest.fixture
def spied(make_view):
    """(model, root) with the model's signals logged by QML in root.log."""
    def make(model):
        view = make_view("Item {" + SPY + "}", context={"m": model})
        return model, view.root_object(), view
    return make


def log_of(root):
    return list(root.log)


class TestListAPI:
    @pytest.mark.parametrize(("change", "expected", "signals"), [
        (lambda m: m.append({"name": "x", "done": False}), ["r0", "r1", "r2", "x"], ["inserted 3 3"]),
        (lambda m: m.extend([{"name": "x"}, {"name": "y"}]), ["r0", "r1", "r2", "x", "y"],
         ["inserted 3 4"]),
        (lambda m: m.insert(1, {"name": "x"}), ["r0", "x", "r1", "r2"], ["inserted 1 1"]),
        (lambda m: m.insert(-1, {"name": "x"}), ["r0", "r1", "x", "r2"], ["inserted 2 2"]),
        (lambda m: m.insert(99, {"name": "x"}), ["r0", "r1", "r2", "x"], ["inserted 3 3"]),
        (lambda m: m.pop(), ["r0", "r1"], ["removed 2 2"]),
        (lambda m: m.pop(0), ["r1", "r2"], ["removed 0 0"]),
        (lambda m: m.__delitem__(1), ["r0", "r2"], ["removed 1 1"]),
        (lambda m: m.__delitem__(slice(0, 2)), ["r2"], ["removed 0 1"]),
        (lambda m: m.move(0, 2), ["r1", "r2", "r0"], ["moved 0 0 3"]),
        (lambda m: m.move(2, 0), ["r2", "r0", "r1"], ["moved 2 2 0"]),
        (lambda m: m.move(0, 1, 2), ["r2", "r0", "r1"], ["moved 0 1 3"]),
        (lambda m: m.clear(), [], ["removed 0 2"]),
        (lambda m: m.reset([{"name": "z"}]), ["z"], ["reset"]),
        (lambda m: m.__setitem__(1, {"name": "x", "done": True}), ["r0", "x", "r2"], ["changed 1 1 [0]"]),
        (lambda m: m.set(1, "name", "x"), ["r0", "x", "r2"], ["changed 1 1 [1]"]),
        (lambda m: m.extend([]), ["r0", "r1", "r2"], []),
        (lambda m: m.move(1, 1), ["r0", "r1", "r2"], []),
    ])
    def test_changes_and_their_signals(self, spied, change, expected, signals):
        model, root, _ = spied(oxa_.ListModel(rows(3)))
        change(model)
        assert [row["name"] for row in model] == expected
        assert log_of(root) == signals
        assert len(model) == model.count == len(expected)

    def test_reading_like_a_list(self, app):
        data = rows(4)
        model = oxa_.ListModel(data)
        assert len(model) == 4 and model[0] is data[0] and model[-1] is data[3]
        assert model[1:3] == data[1:3] and list(model) == data
        assert model.roles == ["name", "done"]
        data.append({"name": "later"})  # the model copied the list, not the rows
        assert len(model) == 4

    @pytest.mark.parametrize(("call", "error"), [
        (lambda m: m[3], IndexError),
        (lambda m: m[-4], IndexError),
        (lambda m: m.pop(5), IndexError),
        (lambda m: oxa_.ListModel().pop(), IndexError),
        (lambda m: m.move(0, 3), IndexError),
        (lambda m: m.move(2, 0, 2), IndexError),
        (lambda m: m.set(0, "nope", 1), KeyError),
        (lambda m: m.__delitem__(slice(0, 3, 2)), ValueError),
        (lambda m: oxa_.ListModel([], roles=["a", 1]), TypeError),
    ])
    def test_errors_leave_the_model_as_it_was(self, spied, call, error):
        model, root, _ = spied(oxa_.ListModel(rows(3)))
        with pytest.raises(error):
            call(model)
        assert [row["name"] for row in model] == ["r0", "r1", "r2"] and log_of(root) == []

    @pytest.mark.parametrize(("rows", "roles", "role"), [
        ([1, 2], None, "name"),
        ([1, {"name": "a"}], None, "name"),  # a role the model has, from the dict row
        ([1, 2], ["name"], "name"),
        (["a", "b"], None, "display"),
        ([[1, 2], 3], None, "nope"),
    ])
    def test_set_on_a_plain_value_row_is_a_type_error(self, rows, roles, role):
        model = oxa_.ListModel(rows, roles=roles)
        with pytest.raises(TypeError, match=r"^ListModel.set: the row is a plain value; replace it with model\[i\] = value$"):
            model.set(0, role, 10)
        assert list(model) == rows
        model.set(0, "modelData", 10)  # the whole row
        assert model[0] == 10

    @pytest.mark.parametrize("roles", ["name", ""])
    def test_a_str_is_refused_as_roles(self, app, roles):
        with pytest.raises(TypeError) as excinfo:
            oxa_.ListModel([{"name": "a"}], roles=roles)
        assert str(excinfo.value) == (
            f"ListModel(): roles must be a list of str, not a str; for one role write roles=[{roles!r}]")

    def test_roles_of_an_empty_model_come_with_the_first_rows(self, spied):
        model, root, view = spied(oxa_.ListModel())
        assert model.roles == []
        model.append({"name": "a", "done": True})
        assert model.roles == ["name", "done"] and log_of(root) == ["reset"]
        model.append({"name": "b", "extra": 1})  # roles stay fixed from then on
        assert model.roles == ["name", "done"] and log_of(root) == ["reset", "inserted 1 1"]

    def test_reset_takes_roles_anew_unless_they_were_given(self, app):
        model = oxa_.ListModel([{"a": 1}])
        model.reset([{"b": 2}])
        assert model.roles == ["b"]
        given = oxa_.ListModel([{"a": 1}], roles=["a"])
        given.reset([{"b": 2}])
        assert given.roles == ["a"]

    def test_explicit_roles_and_a_row_lacking_one(self, make_view):
        model = oxa_.ListModel([{"a": 1}, {"b": 2}], roles=["a", "b"])
        view = make_view("""Item { function texts() { return [0, 1].map(i => rep.itemAt(i).text) }
            Repeater { id: rep; model: m; Text { text: a + "/" + b } } }""", context={"m": model})
        assert view.root_object().texts() == ["1/undefined", "undefined/2"]


class TestInViews:
    @pytest.mark.parametrize("view_type", ["ListView", "GridView", "PathView", "TableView"])
    def test_views_show_the_rows(self, make_view, view_type):
        extra = "path: Path { PathLine { x: 100; y: 0 } }" if view_type == "PathView" else ""
        view = make_view(f"""Item {{ width: 200; height: 200
            property var texts: []
            {view_type} {{ id: v; anchors.fill: parent; model: m; {extra}
                delegate: Text {{ width: 50; height: 20; text: name
                    Component.onCompleted: texts = texts.concat([name]) }} }} }}""",
                         context={"m": oxa_.ListModel(rows(3))})
        run_loop(30)
        assert sorted(view.root_object().texts) == ["r0", "r1", "r2"]

    def test_plain_values_and_objects(self, make_view):
        class Point:
            def __init__(self, x, y):
                self.px, self.py = x, y
        view = make_view("""Item {
            function values() { return [0, 1].map(i => plain.itemAt(i).text) }
            function points() { return [0, 1].map(i => objects.itemAt(i).text) }
            Repeater { id: plain; model: a; Text { text: modelData + ":" + display } }
            Repeater { id: objects; model: b; Text { text: px + "," + py } } }""",
                         context={"a": oxa_.ListModel(["one", 2]),
                                  "b": oxa_.ListModel([Point(1, 2), Point(3, 4)])})
        root = view.root_object()
        assert root.values() == ["one:one", "2:2"] and root.points() == ["1,2", "3,4"]

    def test_nested_values_arrive_as_javascript_data(self, make_view):
        model = oxa_.ListModel([{"tags": ["a", "b"], "where": {"x": 1}}])
        view = make_view("""Item { function got() { return rep.itemAt(0).got }
            Repeater { id: rep; model: m; Item { property var got: [tags.length, tags[1], where.x,
                                                                    m.get(0).tags[0], m.count] } } }""",
                         context={"m": model})
        assert view.root_object().got() == [2.0, "b", 1.0, "a", 1.0]

    def test_delegate_writes_reach_python(self, make_view):
        class Item:
            def __init__(self):
                self.label = "o"
        model = oxa_.ListModel([{"name": "a", "done": False}, {"name": "b", "done": False}])
        objects = oxa_.ListModel([Item()])
        plain = oxa_.ListModel([1, 2])
        heard = []
        model.edited.connect(lambda row, role, value: heard.append((row, role, value)))
        view = make_view("""Item {
            function toggle(i) { rep.itemAt(i).check() }
            function rename() { other.itemAt(0).rename() }
            function bump() { values.itemAt(1).bump() }
            function shown() { return rep.itemAt(1).shown }
            Repeater { id: rep; model: m
                Item { property bool shown: done; function check() { model.done = true } } }
            Repeater { id: other; model: o; Item { function rename() { label = "renamed" } } }
            Repeater { id: values; model: p; Item { function bump() { modelData = modelData * 10 } } } }""",
                         context={"m": model, "o": objects, "p": plain})
        root = view.root_object()
        root.toggle(1)
        assert model[1] == {"name": "b", "done": True} and heard == [(1, "done", True)]
        assert root.shown() is True  # dataChanged reached the delegate's binding
        root.rename()
        assert objects[0].label == "renamed"
        root.bump()
        assert list(plain) == [1, 20]

    def test_only_visible_rows_are_converted(self, make_view):
        rows, reads = counting_rows(100_000)
        model = oxa_.ListModel(rows, roles=["name"])
        view = make_view("""ListView { width: 100; height: 200; model: m
            delegate: Text { height: 20; text: name } }""", context={"m": model})
        run_loop(30)
        assert 0 < len(reads) < 100 and max(reads) < 100
        assert view.root_object().count == 100_000


def test_the_context_keeps_a_model_made_for_it(make_view):
    view = make_view("ListView { model: m; delegate: Text { text: name } }",
                     context={"m": oxa_.ListModel(rows(2))})  # no other reference to the model
    import gc
    gc.collect()
    run_loop(20)
    assert view.root_object().count == 2
    assert len(view.root_context().context_property("m")) == 2


# A model that QML holds while Python drops it: QML keeps it (by the object it was handed to),
# through each way in (oxa_.js() gives it as the object itself where no type says so); each
# case in a child process, where a crash is the failure.
DROPPED = """
import gc, pathlib, tempfile
app = oxa_.QGuiApplication([])
def pump(ms):
    oxa_.QTimer.single_shot(ms, app.quit)
    oxa_.QGuiApplication.exec()
class Backend:
    def make(self):
        return oxa_.ListModel([{{"a": str(i)}} for i in range(50)])
qml = pathlib.Path(tempfile.mkdtemp()) / "dropped.qml"
qml.write_text('''import QtQuick 2.15
Item {{ width: 300; height: 300
    property QtObject held: null
    function fromPython() {{ held = backend.make(); lv.model = held }}
    function take(model) {{ lv.model = model }}
    ListView {{ id: lv; objectName: "lv"; anchors.fill: parent; delegate: Text {{ text: a }} }} }}''')
view = oxa_.QQuickView()
view.root_context().set_context_property("backend", Backend())
view.source = str(qml)
view.show()
root = view.root_object()
lv = root.lv
way = {way!r}
if way == "method result":
    root.fromPython()
else:
    model = oxa_.ListModel([{{"a": str(i)}} for i in range(50)])
    if way == "a js() of a model nobody holds":
        model = None
        lv.model = oxa_.js(oxa_.ListModel([{{"a": str(i)}} for i in range(50)]))
    elif way == "js() to a property":
        lv.model = oxa_.js(model)
    elif way == "set_property":
        lv.set_property("model", oxa_.js(model))
    else:
        root.take(oxa_.js(model))
    del model
pump(50)
gc.collect()
junk = [oxa_.QObject() for _ in range(200)]
del junk
pump(100)
lv.positionViewAtEnd()
pump(50)
print(lv.count, type(lv.model).__name__, len(lv.model))
"""


@pytest.mark.parametrize("way", ["js() to a property", "a js() of a model nobody holds", "set_property",
                                 "function argument", "method result"])
def test_a_model_qml_holds_stays_when_python_drops_it(way):
    from support import run_script
    assert run_script(DROPPED.format(way=way), timeout=60).split() == ["50", "ListModel", "50"]


@pytest.mark.parametrize(("value", "count"), [
    pytest.param(lambda: [1, 2], 2, id="list"),
    pytest.param(lambda: oxa_.ListModel([1, 2, 3]), 3, id="ListModel"),
    pytest.param(lambda: oxa_.QObject(), 1, id="QObject"),
])
def test_a_model_given_unconverted_warns_and_js_shows_it(make_view, value, count):
    root = make_view("ListView { width: 10; height: 10; property var other; delegate: Item {} }").root_object()
    given = value()
    with pytest.warns(RuntimeWarning, match=r"reaches QML as an opaque Python object.*assign oxa_\.js\(value\)"):
        root.model = given
    assert root.count == 0
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        root.model = oxa_.js(given)
        assert root.count == count
        root.other = given  # only a model is told of
        root.model = 4
        assert root.count == 4
