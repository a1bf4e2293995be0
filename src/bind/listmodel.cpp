// "ListModel": a list model for QML views whose rows are Python objects, changed from Python
// like a list.
#include "bind/register.h"
#include "convert/casters.h"
#include "qml/model.h"
#include "runtime/boundary.h"

namespace oxa {

namespace {

// Every method below reaches the PyListModel through this one call on the wrapper reference.
PyListModel *model(ListModelRef &self) {
    return self.object();
}

} // namespace

void registerListModel(py::module_ &module) {
    py::class_<ListModelRef, ObjectRef> cls(
        module, "ListModel",
        "A list model for QML views whose rows are Python dicts, objects or plain values.");
    registerWrapperClass<PyListModel, ListModelRef>(cls);
    // Both arguments default to None and go to the PyListModel constructor unchanged; the lambda
    // allocates the model with new and hands the pointer to defineOwningInit.
    defineOwningInit<ListModelRef, py::object, py::object>(
        cls, [](py::object rows, py::object roles) { return new PyListModel(rows, roles); },
        py::arg("rows") = py::none(), py::arg("roles") = py::none(),
        py::doc("ListModel(rows=None, roles=None): rows to start with; role names (default: "
                "the keys of the first dict rows)"));
    // __getitem__ and __delitem__ are each registered twice; pybind11 tries overloads in the order
    // they are defined, so an integer picks the index version and a slice object the slice
    // version.
    cls.def(
           "__len__", [](ListModelRef &self) { return model(self)->size(); }, "The number of rows.")
        .def(
            "__getitem__",
            [](ListModelRef &self, Py_ssize_t index) { return model(self)->row(index); },
            py::arg("index"), "The row at index (negative counts from the end).")
        .def(
            "__getitem__",
            [](ListModelRef &self, py::slice range) { return model(self)->slice(range); },
            py::arg("range"), "The rows of the slice, as a list.")
        .def(
            "__setitem__",
            [](ListModelRef &self, Py_ssize_t index, py::object row) {
                // Each method that changes rows builds a QtCall from self first and passes it to
                // the model's change. Read-only methods (__len__, __getitem__, __iter__, roles) do
                // without one.
                QtCall call(self);
                model(self)->replace(call, index, row);
            },
            py::arg("index"), py::arg("row"), "Replaces the row at index (one dataChanged).")
        .def(
            "__delitem__",
            [](ListModelRef &self, Py_ssize_t index) {
                QtCall call(self);
                PyListModel *m = model(self);
                // remove takes a start and a count, so the index goes through checkedIndex first
                // and the count is one.
                m->remove(call, m->checkedIndex(index), 1);
            },
            py::arg("index"), "Removes the row at index.")
        .def(
            "__delitem__",
            [](ListModelRef &self, py::slice range) {
                QtCall call(self);
                PyListModel *m = model(self);
                Py_ssize_t start, stop, step, length;
                // compute clips the slice to the current size: on a model of 3 rows, del m[1:5]
                // gives start 1, length 2. It returns false only with a Python error already set.
                if (!range.compute(m->size(), &start, &stop, &step, &length))
                    throw py::error_already_set();
                // An empty slice, as m[5:9] on 3 rows, returns before remove, so no change
                // happens.
                if (length == 0) return;
                // A step other than 1 is accepted when it selects at most one row: m[0:10:5] on 3
                // rows keeps only index 0, length 1, and removes it.
                if (step != 1 && length > 1) {
                    throw py::value_error("ListModel deletes contiguous slices only");
                }
                // The whole contiguous run goes in a single remove call.
                m->remove(call, start, length);
            },
            py::arg("range"), "Removes the rows of a contiguous slice.")
        .def(
            "__iter__", [](ListModelRef &self) { return py::iter(model(self)->snapshot()); },
            "An iterator over the rows as they are now.")
        .def(
            "append",
            [](ListModelRef &self, py::object row) {
                QtCall call(self);
                PyListModel *m = model(self);
                // insert takes a list, so the single row is wrapped in a one-element list;
                // inserting at size() puts it after the last row.
                py::list rows;
                rows.append(row);
                m->insert(call, m->size(), rows);
            },
            py::arg("row"), "Adds a row at the end.")
        .def(
            "extend",
            [](ListModelRef &self, py::object rows) {
                // py::list(rows) calls list() on any iterable, so a generator is consumed here,
                // and a conversion error is raised before the QtCall exists or any row changes.
                const py::list added(rows);
                QtCall call(self);
                PyListModel *m = model(self);
                m->insert(call, m->size(), added);
            },
            py::arg("rows"), "Adds rows at the end (one rowsInserted for all).")
        .def(
            "insert",
            [](ListModelRef &self, Py_ssize_t index, py::object row) {
                QtCall call(self);
                py::list rows;
                rows.append(row);
                // The index is passed to the model's insert as given, without going through
                // checkedIndex.
                model(self)->insert(call, index, rows);
            },
            py::arg("index"), py::arg("row"), "Inserts a row before index, as list.insert does.")
        .def(
            "pop",
            [](ListModelRef &self, Py_ssize_t index) {
                QtCall call(self);
                PyListModel *m = model(self);
                // The empty check comes before checkedIndex so that popping an empty model raises
                // this IndexError message.
                if (m->size() == 0) throw py::index_error("pop from empty ListModel");
                index = m->checkedIndex(index);
                // The row is fetched before remove, so the object returned is the one that was
                // removed.
                py::object row = m->row(index);
                m->remove(call, index, 1);
                return row;
            },
            py::arg("index") = -1, "Removes the row at index (default: the last) and returns it.")
        .def(
            "move",
            [](ListModelRef &self, Py_ssize_t source, Py_ssize_t destination, Py_ssize_t count) {
                QtCall call(self);
                // All three numbers go to the model's move unchanged; count defaults to 1.
                model(self)->move(call, source, destination, count);
            },
            py::arg("source"), py::arg("destination"), py::arg("count") = 1,
            "Moves count rows from source so that the first of them ends up at destination.")
        .def(
            "clear",
            [](ListModelRef &self) {
                QtCall call(self);
                PyListModel *m = model(self);
                // One remove from 0 over size() rows; on an empty model the count is 0.
                m->remove(call, 0, m->size());
            },
            "Removes every row.")
        .def(
            "reset",
            [](ListModelRef &self, py::object rows) {
                QtCall call(self);
                // rows defaults to None and is passed on as it is.
                model(self)->reset(call, rows);
            },
            py::arg("rows") = py::none(),
            "Replaces every row at once (one modelReset); roles not given are taken anew.")
        .def(
            "set",
            [](ListModelRef &self, Py_ssize_t row, const QString &role, py::object value) {
                QtCall call(self);
                // The role is a QString converted from the Python str by the casters; row, role
                // and value all go to setValue unchecked here.
                model(self)->setValue(call, row, role, value);
            },
            py::arg("row"), py::arg("role"), py::arg("value"),
            "Sets one role of one row (one dataChanged for that row and role).")
        .def_property_readonly(
            "roles", [](ListModelRef &self) { return model(self)->roles(); },
            "The role names, in order.");
}

} // namespace oxa
