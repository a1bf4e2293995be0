"""TableModel: rows, columns and numpy arrays in QML's table and list views, the table API
and its model signals, delegates writing back, sorting and headers."""
from collections import namedtuple

import numpy as np
import pytest

import oxa_
from support import counting_rows, run_loop

# A QML log of every model signal, as text, for the model given as the context property `m`.
SPY = """
    property var log: []
    Connections {
        target: m
        function onRowsInserted(p, first, last) { log.push("rows+ " + first + " " + last) }
        function onRowsRemoved(p, first, last) { log.push("rows- " + first + " " + last) }
        function onColumnsInserted(p, first, last) { log.push("columns+ " + first + " " + last) }
        function onColumnsRemoved(p, first, last) { log.push("columns- " + first + " " + last) }
        function onDataChanged(a, b, roles) {
            log.push("data " + a.row + "," + a.column + " " + b.row + "," + b.column) }
        function onHeaderDataChanged(o, first, last) { log.push("header " + first + " " + last) }
        function onLayoutChanged() { log.push("layout") }
        function onModelReset() { log.push("reset") }
    }
    function cell(r, c) { return m.data(m.index(r, c)) }
    function header(c) { return m.headerData(c, Qt.Horizontal) }
"""

Point = namedtuple("Point", "name x")


class Obj:
    def __init__(self, name, x):
        self.name, self.x = name, x


RECORD = np.dtype([("name", "U8"), ("x", "f8")])

# Each way to give the same two-column table (name, x) of three rows.
SOURCES = {
    "dicts": lambda: [{"name": "a", "x": 3.0}, {"name": "b", "x": 1.0}, {"name": "c", "x": 2.0}],
    "lists": lambda: ([["a", 3.0], ["b", 1.0], ["c", 2.0]], ["name", "x"]),
    "named tuples": lambda: [Point("a", 3.0), Point("b", 1.0), Point("c", 2.0)],
    "objects": lambda: [Obj("a", 3.0), Obj("b", 1.0), Obj("c", 2.0)],
    "columns": lambda: {"name": ["a", "b", "c"], "x": [3.0, 1.0, 2.0]},
    "array columns": lambda: {"name": np.array(["a", "b", "c"]), "x": np.array([3.0, 1.0, 2.0])},
    "records": lambda: np.array([("a", 3.0), ("b", 1.0), ("c", 2.0)], dtype=RECORD),
}


def model_of(kind):
    source = SOURCES[kind]()
    if isinstance(source, tuple):
        return oxa_.TableModel(source[0], columns=source[1])
    return oxa_.TableModel(source)


@pytest.fixture
def spied(make_view):
    """(model, root): root.log is QML's log of the model's signals; root.cell(r, c) reads."""
    def make(model):
        view = make_view("Item {" + SPY + "}", context={"m": model})
        spied.view = view
        return model, view.root_object()
    return make


def names(model):
    return [model[r, "name"] for r in range(len(model))]


@pytest.mark.parametrize("kind", SOURCES)
class TestEverySource:
    def test_reading_like_a_table(self, spied, kind):
        model, root = spied(model_of(kind))
        assert model.columns == ["name", "x"] == model.headers
        assert len(model) == 3 and model.shape == (3, 2)
        assert model[1, 0] == "b" and model[1, "x"] == 1.0 and model[-1, -1] == 2.0
        assert root.cell(2, 0) == "c" and root.cell(0, 1) == 3.0 and root.header(1) == "x"
        assert len(model[0:2]) == 2 and len(list(model)) == 3

    @pytest.mark.parametrize(("change", "expected", "signals"), [
        (lambda m: m.set(1, "x", 5), None, ["data 1,1 1,1", "data 1,0 1,0"]),
        (lambda m: m.set(1, 0, "z"), ["a", "z", "c"], ["data 1,0 1,0"]),
        (lambda m: m.append({"name": "d", "x": 0.5}), ["a", "b", "c", "d"], ["rows+ 3 3"]),
        (lambda m: m.insert(0, ["d", 0.5]), ["d", "a", "b", "c"], ["rows+ 0 0"]),
        (lambda m: m.extend([["d", 0.5], ["e", 0.0]]), ["a", "b", "c", "d", "e"], ["rows+ 3 4"]),
        (lambda m: m.__delitem__(1), ["a", "c"], ["rows- 1 1"]),
        (lambda m: m.__delitem__(slice(0, 2)), ["c"], ["rows- 0 1"]),
        (lambda m: m.clear(), [], ["rows- 0 2"]),
        (lambda m: m.sort("x"), ["b", "c", "a"], ["layout"]),
        (lambda m: m.sort(1, descending=True), ["a", "c", "b"], ["layout"]),
        (lambda m: m.sort("name", descending=True), ["c", "b", "a"], ["layout"]),
        (lambda m: m.set_headers(["Name", "X"]), ["a", "b", "c"], ["header 0 1"]),
        (lambda m: m.reset([{"name": "z", "x": 1}]), ["z"], ["reset"]),
    ])
    def test_changes_and_their_signals(self, spied, kind, change, expected, signals):
        model, root = spied(model_of(kind))
        change(model)
        if expected is None:  # the cell written
            assert model[1, "x"] == 5 and root.cell(1, 1) == 5
        else:
            assert names(model) == expected
            assert [root.cell(r, 0) for r in range(len(model))] == expected
        assert list(root.log) == signals
        assert model.count == len(model)


def test_rows_of_dicts_take_their_columns_from_every_row(app):
    model = oxa_.TableModel([{"a": 1}, {"b": 2, "_private": 0}, {"a": 3, "c": 4}])
    assert model.columns == ["a", "b", "c"]
    assert [model[0, c] for c in "abc"] == [1, None, None]  # a missing key is an empty cell


def test_a_2d_array_is_shown_without_copying_and_written_in_place(spied):
    array = np.arange(12, dtype=np.float64).reshape(4, 3)
    model, root = spied(oxa_.TableModel(array, columns=["a", "b", "c"]))
    assert root.cell(3, 2) == 11.0
    model[0, "b"] = 7.5
    assert array[0, 1] == 7.5 and root.cell(0, 1) == 7.5  # the caller's array, as numpy views do
    model.sort("a", descending=True)
    assert array[0, 0] == 0.0 and model[0, "a"] == 9.0  # a sorted copy; the caller's array stays
    assert isinstance(model[0], np.ndarray) and model[0].tolist() == [9.0, 10.0, 11.0]


@pytest.mark.parametrize(("dtype", "value", "shown"), [
    (np.float64, 1.5, 1.5), (np.float32, 0.25, 0.25), (np.int8, -3, -3), (np.uint16, 65535, 65535),
    (np.int64, 2**40, 2**40), (np.uint64, 2**40, 2**40), (np.bool_, True, True),
    (">f8", 2.5, 2.5),  # not the machine's byte order: read through Python
    (np.float16, 0.5, 0.5), (object, "any", "any"), ("U3", "abc", "abc"),
    ("datetime64[D]", np.datetime64("2020-01-02"), None),
])
def test_element_types_arrive_as_javascript_values(spied, dtype, value, shown):
    model, root = spied(oxa_.TableModel(np.full((2, 2), value, dtype=dtype)))
    got = root.cell(1, 1)
    if shown is None:
        assert got is not None
    else:
        assert got == shown and type(got) is type(shown) or got == shown


@pytest.mark.parametrize(("make", "error", "text"), [
    (lambda: oxa_.TableModel([["a"]], columns="name"), TypeError, "columns=\\[\"name\"\\]"),
    (lambda: oxa_.TableModel(np.zeros((2, 3)), columns=["a"]), ValueError, "1 column names for an array of 3"),
    (lambda: oxa_.TableModel(np.zeros((2, 2, 2))), ValueError, "2-D"),
    (lambda: oxa_.TableModel({"a": [1, 2], "b": [1]}), ValueError, "column 'b' has 1 rows"),
    (lambda: oxa_.TableModel(np.zeros(2, dtype=RECORD), columns=["y"]), KeyError, "no field 'y'"),
    (lambda: oxa_.TableModel([[1]], columns=[1]), TypeError, "column names must be str"),
    (lambda: oxa_.TableModel([[1, 2]], headers=["only one"]), ValueError, "1 headers for 2 columns"),
])
def test_refused_data(app, make, error, text):
    with pytest.raises(error, match=text):
        make()


@pytest.mark.parametrize(("call", "error"), [
    (lambda m: m[5, 0], IndexError),
    (lambda m: m[0, 9], IndexError),
    (lambda m: m[0, "nope"], KeyError),
    (lambda m: m[0, 1.5], TypeError),
    (lambda m: m["a"], TypeError),
    (lambda m: m.append("ab"), TypeError),
    (lambda m: m.append([1]), ValueError),
    (lambda m: m.insert_column(0, "name", [1, 2, 3]), ValueError),
    (lambda m: m.insert_column(0, "y", [1]), ValueError),
    (lambda m: m.__delitem__(slice(0, 3, 2)), ValueError),
    (lambda m: m.set_headers(["one"]), ValueError),
])
def test_errors_leave_the_model_as_it_was(spied, call, error):
    model, root = spied(model_of("columns"))
    with pytest.raises(error):
        call(model)
    assert names(model) == ["a", "b", "c"] and model.columns == ["name", "x"]
    assert list(root.log) == []


@pytest.mark.parametrize("kind", ["dicts", "lists", "objects", "columns", "array columns"])
def test_columns_come_and_go(spied, kind):
    if kind == "array columns":
        model, root = spied(oxa_.TableModel(np.array([[1.0, 2.0], [3.0, 4.0]]), columns=["name", "x"]))
    else:
        model, root = spied(model_of(kind))
    rows = len(model)
    model.insert_column(1, "y", list(range(rows)))
    assert model.columns == ["name", "y", "x"] and model[rows - 1, "y"] == rows - 1
    assert root.cell(rows - 1, 1) == rows - 1 and root.header(1) == "y"
    model.remove_column("name")
    assert model.columns == ["y", "x"] and model[0, 0] == 0 and root.cell(0, 0) == 0
    assert list(root.log) == ["columns+ 1 1", "columns- 0 0"]


def test_sorting_is_stable_and_puts_empty_cells_last(app):
    rows = [{"k": 2, "i": 0}, {"k": None, "i": 1}, {"k": 1, "i": 2}, {"k": 2, "i": 3}, {"k": 1, "i": 4}]
    model = oxa_.TableModel(rows)
    model.sort("k")
    assert [model[r, "i"] for r in range(5)] == [2, 4, 0, 3, 1]
    model.sort("k", descending=True)
    assert [model[r, "i"] for r in range(5)] == [0, 3, 2, 4, 1]
    array = oxa_.TableModel(np.array([[2, 0], [1, 1], [2, 2], [1, 3]]))
    array.sort(0, descending=True)
    assert [array[r, 1] for r in range(4)] == [0, 2, 1, 3]


def test_a_sort_that_cannot_compare_raises_and_changes_nothing(spied):
    model, root = spied(oxa_.TableModel([{"k": 1}, {"k": "a"}]))
    with pytest.raises(TypeError):
        model.sort("k")
    assert [model[0, 0], model[1, 0]] == [1, "a"] and list(root.log) == []


TABLE_VIEW = """
import QtQuick 2.15
import QtQuick.Controls 2.15
Item {
    width: 400; height: 300
    property alias table: table
    property var heard: []
    function texts() {
        var shown = []
        for (var i = 0; i < table.contentItem.children.length; ++i) {
            var d = table.contentItem.children[i]
            if (d.text !== undefined && d.visible) shown.push(d.r + "," + d.c + "=" + d.text)
        }
        return shown.sort()
    }
    function headerTexts() {
        var shown = []
        for (var i = 0; i < header.contentItem.children.length; ++i) {
            var d = header.contentItem.children[i]
            if (d.text !== undefined) shown.push(d.text)
        }
        return shown.sort()
    }
    function editCell(r, c, value) {
        for (var i = 0; i < table.contentItem.children.length; ++i) {
            var d = table.contentItem.children[i]
            if (d.r === r && d.c === c) { d.write(value); return true }
        }
        return false
    }
    function clickHeader(c) { m.sort(c, Qt.DescendingOrder) }
    HorizontalHeaderView {
        id: header; syncView: table; width: table.width; height: 20
        delegate: Text { text: display }
    }
    TableView {
        id: table; y: 20; width: 400; height: 280; model: m
        columnWidthProvider: function (c) { return 60 }
        rowHeightProvider: function (r) { return 20 }
        delegate: Text {
                        readonly property int r: row
            readonly property int c: column
            text: display
            function write(value) { edit = value }
        }
    }
}
"""


def test_a_table_view_shows_edits_and_sorts(make_view):
    model = oxa_.TableModel([{"name": "b", "n": 2}, {"name": "a", "n": 1}, {"name": "c", "n": 3}])
    heard = []
    model.edited.connect(lambda row, column, value: heard.append((row, column, value)))
    view = make_view(TABLE_VIEW, context={"m": model}, imports="")
    view.show()
    run_loop(50)
    root = view.root_object()
    assert root.texts() == ["0,0=b", "0,1=2", "1,0=a", "1,1=1", "2,0=c", "2,1=3"]
    assert root.headerTexts() == ["n", "name"]
    model.set_headers(["Name", "Number"])
    run_loop(20)
    assert root.headerTexts() == ["Name", "Number"]
    assert root.editCell(1, 1, 10)
    assert model[1, "n"] == 10 and heard == [(1, 1, 10)]
    root.clickHeader(1)  # QML sorts by a column
    run_loop(50)
    assert [model[r, "name"] for r in range(3)] == ["a", "c", "b"]
    assert root.texts() == ["0,0=a", "0,1=10", "1,0=c", "1,1=3", "2,0=b", "2,1=2"]
    model.append({"name": "d", "n": 4})
    run_loop(50)
    assert "3,0=d" in root.texts()


def test_a_list_view_reads_each_column_by_its_name(make_view):
    model = oxa_.TableModel(np.array([[1.0, 10.0], [2.0, 20.0]]), columns=["low", "high"])
    view = make_view("""ListView { width: 100; height: 100; model: m
        function rowText(i) { return itemAtIndex(i).text }
        delegate: Text { height: 20; text: low + "-" + high } }""", context={"m": model})
    run_loop(30)
    root = view.root_object()
    assert [root.rowText(0), root.rowText(1)] == ["1-10", "2-20"]
    model[1, "high"] = 25
    assert root.rowText(1) == "2-25"  # a change of a later column reaches the row's delegate


def test_only_visible_cells_are_read(make_view):
    rows, reads = counting_rows(100_000)
    model = oxa_.TableModel(rows, columns=["name"])
    view = make_view("""TableView { width: 100; height: 200; model: m
        columnWidthProvider: function (c) { return 50 }
        rowHeightProvider: function (r) { return 20 }
        delegate: Text { text: display } }""",
                     context={"m": model})
    view.show()
    run_loop(50)
    assert 0 < len(reads) < 100 and max(reads) < 100
    assert view.root_object().rows == 100_000


def test_a_large_array_needs_no_conversion(make_view):
    array = np.random.default_rng(1).random((1_000_000, 20))
    model = oxa_.TableModel(array)
    view = make_view("""TableView { width: 600; height: 400; model: m
        columnWidthProvider: function (c) { return 80 }
        rowHeightProvider: function (r) { return 20 }
        delegate: Text { text: display.toFixed(3) } }""",
                     context={"m": model})
    view.show()
    run_loop(50)
    root = view.root_object()
    assert root.rows == 1_000_000 and root.columns == 20
    root.contentY = 20 * 500_000
    run_loop(50)
    assert model[500_000, 3] == array[500_000, 3]


class TestWhatCallersDo:
    """The caller's data, and the model's own signals' handlers, changing under the model."""

    def test_reshaping_the_array_given_leaves_the_model_as_it_was(self, spied):
        array = np.arange(12, dtype=object).reshape(4, 3)
        model, root = spied(oxa_.TableModel(array))
        array.shape = (3, 4)  # numpy allows it while other references exist
        assert model.shape == (4, 3) and model[3, 2] == 11 and root.cell(3, 2) == 11

    def test_a_handler_cannot_change_the_model_during_a_change(self, app):
        model = oxa_.TableModel({"x": [3, 1, 2]})
        model.layoutAboutToBeChanged.connect(lambda *args: model.extend([{"x": 9}] * 1000))
        with pytest.raises(RuntimeError, match="while it is changing"):
            model.sort("x")
        assert [model[r, 0] for r in range(len(model))] == [1, 2, 3]  # the sort itself went on

    def test_a_column_an_object_refuses_changes_no_row(self, app):
        class Slotted:
            __slots__ = ("name", "x")

            def __init__(self, name, x):
                self.name, self.x = name, x
        plain = Obj("b", 2)
        rows = [["a", 1], plain, Slotted("c", 3)]
        model = oxa_.TableModel(rows, columns=["name", "x"])
        with pytest.raises(AttributeError):
            model.insert_column(1, "y", [10, 20, 30])
        assert rows[0] == ["a", 1] and not hasattr(plain, "y") and model.columns == ["name", "x"]

    def test_a_table_of_no_columns_takes_rows_with_its_first_column(self, spied):
        model, root = spied(oxa_.TableModel({}))
        with pytest.raises(ValueError, match="no columns takes no rows"):
            model.append({"a": 1})
        model.insert_column(0, "a", [1, 2, 3])
        assert len(model) == model.count == 3 and root.cell(2, 0) == 3
        assert list(root.log) == ["reset"]

    @pytest.mark.parametrize(("make", "text"), [
        (lambda: oxa_.TableModel("abc"), "not a str"),
        (lambda: oxa_.TableModel({"name": "abc"}), "is a str"),
        (lambda: oxa_.TableModel(np.ma.masked_array([[1.0, 2.0]], mask=[[0, 1]])), "masked array"),
        (lambda: oxa_.TableModel(np.zeros(2, dtype=[("v", "f8", (3,))])), "holds arrays"),
    ])
    def test_data_that_would_show_wrong_is_refused(self, app, make, text):
        with pytest.raises(TypeError, match=text):
            make()

    def test_nan_sorts_last_both_ways(self, app):
        model = oxa_.TableModel(np.array([[1.0], [np.nan], [3.0], [2.0]]))
        model.sort(0, descending=True)
        assert [model[r, 0] for r in range(3)] == [3.0, 2.0, 1.0] and np.isnan(model[3, 0])

    def test_a_column_named_display_is_read_through_that_role(self, make_view):
        model = oxa_.TableModel([{"display": "first", "other": "second"}])
        view = make_view("""TableView { width: 200; height: 40; model: m
            columnWidthProvider: function (c) { return 100 }
            function texts() { var t = []; for (var i = 0; i < contentItem.children.length; ++i)
                t.push(contentItem.children[i].text); return t.sort() }
            delegate: Text { text: display } }""", context={"m": model})
        view.show()
        run_loop(50)
        assert view.root_object().texts() == ["first", "second"]
