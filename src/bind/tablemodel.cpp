// "TableModel": a table model for QML's TableView (and ListView, one role per column) over
// rows, columns or a numpy array, changed from Python like a table.
#include "bind/register.h"
#include "convert/casters.h"
#include "runtime/boundary.h"
#include "table/table_model.h"

namespace oxa {

namespace {

// Every binding below reaches the model behind the wrapper through this.
PyTableModel *model(TableModelRef &self) {
    return self.object();
}

// A row and a column of model[row, column].
std::pair<Py_ssize_t, Py_ssize_t> cellOf(PyTableModel *m, const py::tuple &key) {
    // A tuple key needs exactly two items; model[1, 2, 3] and model[(1,)] raise TypeError.
    if (key.size() != 2)
        throw py::type_error("TableModel indices are model[row], model[rows] or model[row, column]");
    const py::handle row = key[0];
    // A row must be index-like (an int or anything with __index__). The column is left to
    // checkedColumn, which takes a position or a name.
    if (!PyIndex_Check(row.ptr()))
        throw py::type_error(std::string("TableModel: a row is an int, not ") + Py_TYPE(row.ptr())->tp_name);
    // checkedRow gets the raw integer, so how negative rows are handled is up to it.
    return {m->checkedRow(row.cast<Py_ssize_t>()), m->checkedColumn(key[1])};
}

// The contiguous rows of a slice: (first, count).
std::pair<Py_ssize_t, Py_ssize_t> rowsOf(PyTableModel *m, const py::slice &range) {
    Py_ssize_t start, stop, step, length;
    // compute clamps to the row count as list slicing does. With 10 rows, [-3:] gives start 7 and
    // length 3, and [20:] gives length 0.
    if (!range.compute(m->size(), &start, &stop, &step, &length)) throw py::error_already_set();
    // A stepped slice passes only if it covers at most one row. [2:3:5] (length 1) is accepted;
    // [0:6:2] raises.
    if (step != 1 && length > 1) throw py::value_error("TableModel deletes contiguous slices only");
    // The step is dropped; the caller gets only the first row and the count.
    return {start, length};
}

} // namespace

void registerTableModel(py::module_ &module) {
    py::class_<TableModelRef, ObjectRef> cls(
        module, "TableModel",
        "A table model for QML views over rows (dicts, sequences or objects), a dict of columns, "
        "or a 2-D or record numpy array; cells are read when a view shows them.");
    registerWrapperClass<PyTableModel, TableModelRef>(cls);
    // All three arguments default to None, so TableModel() hands None for each to PyTableModel.
    defineOwningInit<TableModelRef, py::object, py::object, py::object>(
        cls,
        [](py::object data, py::object columns, py::object headers) {
            return new PyTableModel(data, columns, headers);
        },
        py::arg("data") = py::none(), py::arg("columns") = py::none(),
        py::arg("headers") = py::none(),
        py::doc("TableModel(data=None, columns=None, headers=None): data is a list of rows, a "
                "dict of columns or a numpy array; columns names (or selects) the columns; "
                "headers labels them (default: their names)"));
    cls.def(
           "__len__", [](TableModelRef &self) { return model(self)->size(); }, "The number of rows.")
        .def_property_readonly(
            "shape",
            [](TableModelRef &self) {
                PyTableModel *m = model(self);
                // names() must be a Python list, because PyList_GET_SIZE reads its size without a
                // type check.
                return py::make_tuple(m->size(), PyList_GET_SIZE(m->names().ptr()));
            },
            "(rows, columns).")
        .def(
            "__getitem__",
            [](TableModelRef &self, py::object key) -> py::object {
                PyTableModel *m = model(self);
                // The key decides the result in order: a tuple is a cell, a slice is a range of
                // rows, and anything else must be index-like and is one row.
                if (PyTuple_Check(key.ptr())) {
                    const auto [row, column] = cellOf(m, key);
                    return m->cell(row, column);
                }
                if (PySlice_Check(key.ptr())) return m->rowSlice(key);
                if (!PyIndex_Check(key.ptr()))
                    throw py::type_error(std::string("TableModel indices are model[row], model[rows] "
                                                     "or model[row, column], not ") +
                                         Py_TYPE(key.ptr())->tp_name);
                return m->row(m->checkedRow(key.cast<Py_ssize_t>()));
            },
            py::arg("key"),
            "model[row, column]: a cell (the column by position or name); model[row]: a row; "
            "model[first:last]: rows.")
        .def(
            "__setitem__",
            [](TableModelRef &self, py::tuple key, py::object value) {
                PyTableModel *m = model(self);
                // Only the tuple form is accepted, so model[3] = row is rejected by pybind11's
                // conversion of key before the lambda runs.
                const auto [row, column] = cellOf(m, key);
                // The indices are checked before the QtCall is made, so a bad index raises without
                // starting a call into Qt.
                QtCall call(self);
                m->setCell(call, row, column, value);
            },
            py::arg("key"), py::arg("value"), "model[row, column] = value: as set().")
        .def(
            "__delitem__",
            [](TableModelRef &self, py::object key) {
                PyTableModel *m = model(self);
                // count starts at 1 so a single index deletes one row; a slice overwrites both
                // first and count.
                Py_ssize_t first, count = 1;
                if (PySlice_Check(key.ptr())) {
                    // An empty slice gives a count of 0, which removeRows receives as it is.
                    std::tie(first, count) = rowsOf(m, key);
                } else {
                    // Any other key is cast to an integer here, so del model[1, 2] fails the cast
                    // instead of naming a cell.
                    first = m->checkedRow(key.cast<Py_ssize_t>());
                }
                QtCall call(self);
                m->removeRows(call, first, count);
            },
            py::arg("key"), "Removes a row, or the rows of a contiguous slice.")
        .def(
            "__iter__",
            [](TableModelRef &self) {
                // size() gives the slice bounds when iteration starts; the iterator then walks the
                // result of rowSlice.
                return py::iter(model(self)->rowSlice(py::slice(0, model(self)->size(), 1)));
            },
            "An iterator over the rows as they are now.")
        .def(
            "set",
            [](TableModelRef &self, Py_ssize_t row, py::object column, py::object value) {
                PyTableModel *m = model(self);
                // set() checks row and column itself where __setitem__ uses cellOf; both end in
                // setCell inside a QtCall.
                row = m->checkedRow(row);
                const Py_ssize_t c = m->checkedColumn(column);
                QtCall call(self);
                m->setCell(call, row, c, value);
            },
            py::arg("row"), py::arg("column"), py::arg("value"),
            "Sets one cell, written into the data (one dataChanged).")
        .def(
            "append",
            [](TableModelRef &self, py::object row) {
                QtCall call(self);
                PyTableModel *m = model(self);
                py::list rows;
                rows.append(row);
                // A single row goes in as a one-item list, so append shares insertRows with
                // extend. The position is the current size, after the last row.
                m->insertRows(call, m->size(), rows);
            },
            py::arg("row"), "Adds a row at the end.")
        .def(
            "extend",
            [](TableModelRef &self, py::object rows) {
                // Turned into a list before the QtCall, so a generator is run to the end, and a
                // non-iterable raises, before any call into Qt.
                const py::list added(rows);
                QtCall call(self);
                PyTableModel *m = model(self);
                m->insertRows(call, m->size(), added);
            },
            py::arg("rows"), "Adds rows at the end (one rowsInserted for all).")
        .def(
            "insert",
            [](TableModelRef &self, Py_ssize_t index, py::object row) {
                QtCall call(self);
                py::list rows;
                rows.append(row);
                // index goes to insertRows as given, so how an out-of-range or negative index is
                // handled is up to insertRows.
                model(self)->insertRows(call, index, rows);
            },
            py::arg("index"), py::arg("row"), "Inserts a row before index, as list.insert does.")
        .def(
            "clear",
            [](TableModelRef &self) {
                QtCall call(self);
                PyTableModel *m = model(self);
                // One removeRows over rows 0 to size-1; an empty model passes a count of 0.
                m->removeRows(call, 0, m->size());
            },
            "Removes every row.")
        .def(
            "sort",
            [](TableModelRef &self, py::object column, bool descending) {
                PyTableModel *m = model(self);
                const Py_ssize_t c = m->checkedColumn(column);
                // The new order is worked out before the QtCall and applied in one reorder, which
                // takes the call by pointer, unlike the other changes.
                PyTableModel::Sorted sorted = m->sortedBy(c, descending);
                QtCall call(self);
                m->reorder(&call, sorted);
            },
            py::arg("column"), py::arg("descending") = false,
            "Sorts the rows by a column, stably, empty cells (None) last (one layout change).")
        .def(
            "reset",
            [](TableModelRef &self, py::object data, py::object columns, py::object headers) {
                QtCall call(self);
                // Takes the same three arguments as the constructor, with the same None defaults.
                model(self)->reset(call, data, columns, headers);
            },
            py::arg("data") = py::none(), py::arg("columns") = py::none(),
            py::arg("headers") = py::none(), "Replaces the data at once (one modelReset).")
        .def(
            "insert_column",
            [](TableModelRef &self, Py_ssize_t index, py::object name, py::object values) {
                QtCall call(self);
                // index, name and values go to insertColumn as given; any checks are its own.
                model(self)->insertColumn(call, index, name, values);
            },
            py::arg("index"), py::arg("name"), py::arg("values"),
            "Inserts a column of values (one per row) before index.")
        .def(
            "remove_column",
            [](TableModelRef &self, py::object column) {
                PyTableModel *m = model(self);
                // The column, by position or name, is resolved before the call, as in sort and
                // set.
                const Py_ssize_t c = m->checkedColumn(column);
                QtCall call(self);
                m->removeColumn(call, c);
            },
            py::arg("column"), "Removes a column (by position or name).")
        .def_property_readonly(
            "columns", [](TableModelRef &self) { return model(self)->names(); },
            "The column names, in order.")
        .def_property_readonly(
            "headers", [](TableModelRef &self) { return model(self)->headers(); },
            "The horizontal header's labels, in order.")
        .def(
            "set_headers",
            [](TableModelRef &self, py::object headers) {
                QtCall call(self);
                // headers, None included, is handed to setHeaders, which per the docstring falls
                // back to the column names.
                model(self)->setHeaders(call, headers);
            },
            py::arg("headers"),
            "Labels the columns in the horizontal header (None: by their names again).");
}

} // namespace oxa
