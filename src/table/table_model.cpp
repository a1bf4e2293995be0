/*
 * Backs a Qt table model with Python data of three shapes: a list of rows (dicts, lists, tuples,
 * named tuples or objects), a list of columns built from a dict, or a numpy array that is 2-D or a
 * 1-D record array. dataOf turns what the caller gave into TableData, and take and reset install
 * it. refresh then works out the row count, one role per column and the columns that can be read
 * without the interpreter. data reads cells directly where it can and through readCell otherwise.
 * The edits build their replacement data first, then swap it in between Qt's begin and end
 * notifications inside changing, which sets changing_ so that signal handlers cannot edit the
 * model mid-change.
 */
#include "table/table_model.h"

#include "convert/casters.h"
#include "convert/holder.h"
#include "convert/js.h"
#include "convert/numpy.h"
#include "convert/strings.h"
#include "runtime/errors.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace oxa {

namespace {

// Roles of named columns start here, one per distinct name: a column's role is firstColumnRole
// plus its name's position in roles_.
constexpr int firstColumnRole = Qt::UserRole + 1;
// Qt addresses rows as int, so a model holds no more rows than an int can count.
constexpr Py_ssize_t maxRows = std::numeric_limits<int>::max();

py::module_ numpy() {
    return py::module_::import("numpy");
}

// Copies any iterable into a new list, raising the pending Python error if iteration fails; the
// list is the model's own, while its items stay shared with the caller.
py::list listOf(py::handle items) {
    PyObject *list = PySequence_List(items.ptr());
    if (!list) throw py::error_already_set();
    return py::reinterpret_steal<py::list>(list);
}

PyArrayObject *arrayOf(const py::object &array) {
    return reinterpret_cast<PyArrayObject *>(array.ptr());
}

// Only lists and tuples are positional rows; any other row is read by attribute.
bool isSequenceRow(py::handle row) {
    return PyList_Check(row.ptr()) || PyTuple_Check(row.ptr());
}

// Accepts any iterable and stops at the first item that is not a str, with a TypeError naming its
// type, as in "column names must be str, not int".
py::list namesOf(py::handle names, const char *what) {
    py::list result;
    for (const py::handle name : py::iter(names)) {
        if (!PyUnicode_Check(name.ptr()))
            throw py::type_error(std::string("TableModel: ") + what + " must be str, not " +
                                 Py_TYPE(name.ptr())->tp_name);
        result.append(name);
    }
    return result;
}

// Positional names as strings, so unnamed columns still get roles and headers: a count of 3 gives
// "0", "1", "2".
py::list numberedNames(Py_ssize_t count) {
    py::list names;
    for (Py_ssize_t i = 0; i < count; ++i)
        names.append(py::str(std::to_string(i)));
    return names;
}

// The names of the columns of rows given without them: the keys of dict rows, the fields of
// named tuples, the positions of other sequences, the public attributes of other objects, in
// order of first appearance.
py::list namesOfRows(const py::list &rows) {
    py::list names;
    py::set seen;
    // Keeps each str key once and ignores other keys; a name starting with an underscore is marked
    // seen but never listed, so the same private attribute found on a later row is skipped too.
    auto meet = [&](py::handle key) {
        if (!PyUnicode_Check(key.ptr()) || seen.contains(key)) return;
        seen.add(key);
        if (PyUnicode_GET_LENGTH(key.ptr()) > 0 && PyUnicode_READ_CHAR(key.ptr(), 0) == '_') return;
        names.append(key);
    };
    for (const py::handle row : rows) {
        if (PyDict_Check(row.ptr())) {
            for (const auto item : py::reinterpret_borrow<py::dict>(row))
                meet(item.first);
        } else if (isSequenceRow(row)) {
            // The first row that is a list or tuple decides for the whole table: the fields of a
            // named tuple, otherwise its positions. Names met on earlier dict or object rows are
            // dropped.
            if (py::hasattr(row, "_fields")) return namesOf(row.attr("_fields"), "field names");
            return numberedNames(PySequence_Size(row.ptr()));
        } else if (!row.is_none() && py::hasattr(row, "__dict__")) {
            for (const py::handle key : row.attr("__dict__"))
                meet(key);
        }
    }
    return names;
}

// A view of the caller's array that only the model holds: the caller may reshape its own array
// object in place, never this one, whose memory the array keeps alive. Masked arrays are
// refused: their memory holds the values the mask hides.
py::object ownView(py::handle array) {
    // An exact ndarray cannot be a MaskedArray, so numpy.ma is imported only for subclasses.
    if (Py_TYPE(array.ptr()) != &PyArray_Type &&
        py::isinstance(array, py::module_::import("numpy.ma").attr("MaskedArray")))
        throw py::type_error("TableModel: a masked array's hidden values would show; give "
                             "array.filled(value) instead");
    // With no new dtype or type given, the view shares the array's memory but is a separate array
    // object.
    PyObject *view = PyArray_View(reinterpret_cast<PyArrayObject *>(array.ptr()), nullptr, nullptr);
    if (!view) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(view);
}

// What a TableModel is made of, from what the caller gave.
TableData dataOf(py::handle data, py::handle columns) {
    TableData table;
    const bool named = !columns.is_none();
    if (named && PyUnicode_Check(columns.ptr()))
        throw py::type_error("TableModel: columns must be a list of names, not a str "
                             "(columns=[\"name\"] for one column)");
    // Strings and bytes are sequences, so without this check they would be read as rows of
    // characters.
    if (PyUnicode_Check(data.ptr()) || PyBytes_Check(data.ptr()))
        throw py::type_error("TableModel: the data is rows, a dict of columns or an array, not a str");
    // None gives an empty list of rows that can still have named columns.
    if (data.is_none()) {
        table.data = py::list();
        table.names = named ? namesOf(columns, "column names") : py::list();
        return table;
    }
    if (PyArray_Check(data.ptr())) {
        py::object array = ownView(data);
        PyArrayObject *a = arrayOf(array);
        table.kind = TableData::Array;
        table.data = array;
        py::object fields = array.attr("dtype").attr("names");
        // A 1-D array with field names is a record array, and each field is a column. Every name
        // used, whether given or taken from all fields, must be a field holding one scalar per
        // row, not a sub-array.
        if (PyArray_NDIM(a) == 1 && !fields.is_none()) {
            table.records = true;
            table.names = named ? namesOf(columns, "column names") : namesOf(fields, "field names");
            for (const py::handle name : table.names) {
                if (!py::reinterpret_borrow<py::tuple>(fields).contains(name))
                    throw py::key_error("TableModel: the record array has no field " +
                                        py::repr(name).cast<std::string>());
                const py::object field = array.attr("dtype").attr("fields")[name];
                if (py::len(field[py::int_(0)].attr("shape")) != 0)
                    throw py::type_error("TableModel: the field " + py::repr(name).cast<std::string>() +
                                         " holds arrays; a cell is one value");
            }
        } else if (PyArray_NDIM(a) == 2) {
            table.names = named ? namesOf(columns, "column names")
                                : numberedNames(PyArray_DIM(a, 1));
            // Given names must match the second dimension: 3 names for an array of shape (10, 4)
            // raises ValueError.
            if (PyList_GET_SIZE(table.names.ptr()) != PyArray_DIM(a, 1))
                throw py::value_error("TableModel: " + std::to_string(table.columns()) +
                                      " column names for an array of " +
                                      std::to_string(PyArray_DIM(a, 1)) + " columns");
        } else {
            throw py::value_error("TableModel: an array must be 2-D, or a 1-D record array (got " +
                                  std::to_string(PyArray_NDIM(a)) + "-D)");
        }
        return table;
    }
    if (PyDict_Check(data.ptr())) {
        table.kind = TableData::Columns;
        const py::dict dict = py::reinterpret_borrow<py::dict>(data);
        // Without columns, every key becomes a column in dict order; with them, only the named
        // keys are kept, in the order given.
        table.names = named ? namesOf(columns, "column names") : namesOf(dict.attr("keys")(), "column names");
        py::list values;
        // Stays -1 until the first column sets the row count that every later column must match.
        Py_ssize_t rows = -1;
        for (const py::handle name : table.names) {
            PyObject *column = PyDict_GetItemWithError(dict.ptr(), name.ptr());
            if (!column) {
                if (PyErr_Occurred()) throw py::error_already_set();
                throw py::key_error("TableModel: no column " + py::repr(name).cast<std::string>());
            }
            // A 1-D array is used as it is; other sequences are copied, as list models copy
            // their rows.
            if (PyUnicode_Check(column) || PyBytes_Check(column))
                throw py::type_error("TableModel: column " + py::repr(name).cast<std::string>() +
                                     " is a str, not a sequence of values");
            py::object kept = PyArray_Check(column) && PyArray_NDIM(reinterpret_cast<PyArrayObject *>(column)) == 1
                                  ? ownView(column)
                                  : py::object(listOf(column));
            const Py_ssize_t size = PyObject_Length(kept.ptr());
            if (rows >= 0 && size != rows)
                throw py::value_error("TableModel: column " + py::repr(name).cast<std::string>() +
                                      " has " + std::to_string(size) + " rows, the first " +
                                      std::to_string(rows));
            rows = size;
            values.append(kept);
        }
        table.data = values;
        return table;
    }
    // Any other data is an iterable of rows, copied into a list. The row objects themselves stay
    // shared, so a written cell changes the caller's dict, list or object.
    table.kind = TableData::Rows;
    py::list rows = listOf(data);
    table.names = named ? namesOf(columns, "column names") : namesOfRows(rows);
    table.data = rows;
    return table;
}

// Tuples cannot change their length: a column cannot come or go in rows that are tuples.
void refuseTupleRows(const py::object &rows, const char *what) {
    // Runs before any row is changed, so a refusal leaves every row as it was.
    for (Py_ssize_t r = 0; r < PyList_GET_SIZE(rows.ptr()); ++r) {
        if (PyTuple_Check(PyList_GET_ITEM(rows.ptr(), r)))
            throw py::type_error(std::string("TableModel: rows that are tuples ") + what);
    }
}

void checkHeaders(Py_ssize_t headers, Py_ssize_t columns) {
    if (headers != columns)
        throw py::value_error("TableModel: " + std::to_string(headers) + " headers for " +
                              std::to_string(columns) + " columns");
}

// The horizontal header's labels: the names unless given, one per column.
QStringList labelsOf(const TableData &table, py::handle headers) {
    // Without headers the labels are the column names. Given headers must all be str and exactly
    // one per column: ['a', 'b'] for three columns raises ValueError.
    const py::list labels = headers.is_none() ? py::list(table.names) : namesOf(headers, "headers");
    checkHeaders(PyList_GET_SIZE(labels.ptr()), table.columns());
    QStringList texts;
    for (const py::handle label : labels)
        texts.append(toQString(label.ptr()));
    return texts;
}

} // namespace

// A table of columns counts the rows of its first column, since dataOf made every column the same
// length; a table with no columns has no rows.
Py_ssize_t TableData::rows() const {
    switch (kind) {
    case Rows:
        return PyList_GET_SIZE(data.ptr());
    case Columns:
        return PyList_GET_SIZE(data.ptr()) == 0
                   ? 0
                   : PyObject_Length(PyList_GET_ITEM(data.ptr(), 0));
    case Array:
        return PyArray_DIM(reinterpret_cast<PyArrayObject *>(data.ptr()), 0);
    }
    return 0;
}

PyTableModel::PyTableModel(py::handle data, py::handle columns, py::handle headers) {
    take(dataOf(data, columns), headers);
}

// The references are taken out of data_ before any return, so the members' own destructors find
// nothing to release. The references are decremented only when the lock was taken.
PyTableModel::~PyTableModel() {
    GilGuard lock;
    py::handle owned[] = {data_.data.release(), data_.names.release()};
    if (!lock) return; // the interpreter is gone; so are the objects
    for (py::handle object : owned)
        object.dec_ref();
}

// The size check and the headers both run before data_ changes, so a failure leaves the model as
// it was.
void PyTableModel::take(TableData data, py::handle headers) {
    if (data.rows() > maxRows)
        throw std::length_error("a TableModel holds at most 2147483647 rows");
    QStringList labels = labelsOf(data, headers);
    data_ = std::move(data);
    headers_ = std::move(labels);
    refresh();
}

// Recomputes everything that follows from data_. roles_ only grows, and a name seen before keeps
// its number: with columns a, b and later b, c, the roles are a = UserRole+1, b = UserRole+2 and c
// = UserRole+3.
void PyTableModel::refresh() {
    rows_ = data_.rows();
    const Py_ssize_t columns = data_.columns();
    numeric_.assign(size_t(columns), NumericColumn());
    columnRoles_.clear();
    for (Py_ssize_t c = 0; c < columns; ++c) {
        const QByteArray name = toQString(PyList_GET_ITEM(data_.names.ptr(), c)).toUtf8();
        auto known = std::find(roles_.begin(), roles_.end(), name);
        if (known == roles_.end()) known = roles_.insert(roles_.end(), name);
        columnRoles_.push_back(firstColumnRole + int(known - roles_.begin()));
    }
    // Only 1-D arrays among a table's columns are read directly; list columns stay None and are
    // read through Python.
    if (data_.kind == TableData::Columns) {
        for (Py_ssize_t c = 0; c < columns; ++c)
            numeric_[size_t(c)] = numericColumnOf(PyList_GET_ITEM(data_.data.ptr(), c));
    } else if (data_.kind == TableData::Array) {
        PyArrayObject *a = arrayOf(data_.data);
        PyArray_Descr *descr = PyArray_DESCR(a);
        for (Py_ssize_t c = 0; c < columns; ++c) {
            if (data_.records) {
                // A record dtype's fields map a name to a tuple whose item 0 is the field's dtype
                // and item 1 its byte offset. The cell then sits at the data pointer plus the
                // offset plus row times the row stride.
                PyObject *field = PyDict_GetItem(descr->fields, PyList_GET_ITEM(data_.names.ptr(), c));
                if (!field) continue;
                const Py_ssize_t offset = PyLong_AsSsize_t(PyTuple_GET_ITEM(field, 1));
                numeric_[size_t(c)] = numericColumn(PyTuple_GET_ITEM(field, 0),
                                                    PyArray_BYTES(a) + offset, PyArray_STRIDE(a, 0));
            } else {
                // Column c starts c column strides into the data. For a C-ordered float64 array of
                // shape (10, 4), column 2 starts 16 bytes in, and rows are 32 bytes apart.
                numeric_[size_t(c)] =
                    numericColumn(reinterpret_cast<PyObject *>(descr),
                                  PyArray_BYTES(a) + c * PyArray_STRIDE(a, 1), PyArray_STRIDE(a, 0));
            }
        }
    }
}

int PyTableModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(rows_);
}

int PyTableModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(numeric_.size());
}

QHash<int, QByteArray> PyTableModel::roleNames() const {
    QHash<int, QByteArray> names{{Qt::DisplayRole, "display"}, {Qt::EditRole, "edit"}};
    for (size_t i = 0; i < roles_.size(); ++i) {
        // A column called "display" or "edit" is read through that role, as every cell is.
        if (roles_[i] != "display" && roles_[i] != "edit") names.insert(firstColumnRole + int(i), roles_[i]);
    }
    return names;
}

// Every valid cell reports itself editable; setData decides whether a write actually happens.
Qt::ItemFlags PyTableModel::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

// The column a role reads at an index: its own for display and edit, the named one for a
// column's role (so that a list view's delegate reads every column of its row); -1 for none.
// A role keeps its number for the model's life, also when its column moves or goes.
int PyTableModel::columnOfRole(int role, int column) const {
    if (role == Qt::DisplayRole || role == Qt::EditRole) return column;
    const auto found = std::find(columnRoles_.begin(), columnRoles_.end(), role);
    return found == columnRoles_.end() ? -1 : int(found - columnRoles_.begin());
}

// Numeric columns are read from memory without the interpreter lock. Any other cell takes the lock
// and runs readCell inside runCallback; result stays an empty QVariant unless the read completes.
QVariant PyTableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rows_) return {};
    // Display first: a table view asks for nothing else.
    const int column = columnOfRole(role, index.column());
    if (column < 0 || column >= int(numeric_.size())) return {};
    const NumericColumn &numeric = numeric_[size_t(column)];
    if (numeric) return numeric.read(index.row());
    GilGuard lock;
    // If the lock could not be taken, the cell reads as empty.
    if (!lock) return {};
    QVariant result;
    runCallback([&] { result = toJsVariant(readCell(index.row(), column)); });
    return result;
}

// Missing values read as None: a dict without the key, a sequence shorter than the column, or an
// object without the attribute. Any other lookup error propagates.
py::object PyTableModel::readCell(Py_ssize_t row, Py_ssize_t column) const {
    PyObject *name = PyList_GET_ITEM(data_.names.ptr(), column);
    switch (data_.kind) {
    case TableData::Rows: {
        const py::handle item = PyList_GET_ITEM(data_.data.ptr(), row);
        if (PyDict_Check(item.ptr())) {
            PyObject *value = PyDict_GetItemWithError(item.ptr(), name);
            if (!value && PyErr_Occurred()) throw py::error_already_set();
            return value ? py::reinterpret_borrow<py::object>(value) : py::none();
        }
        if (isSequenceRow(item)) {
            if (column >= PySequence_Size(item.ptr())) return py::none();
            return py::reinterpret_steal<py::object>(PySequence_GetItem(item.ptr(), column));
        }
        PyObject *value = PyObject_GetAttr(item.ptr(), name);
        if (!value) {
            if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw py::error_already_set();
            PyErr_Clear();
            return py::none();
        }
        return py::reinterpret_steal<py::object>(value);
    }
    case TableData::Columns: {
        PyObject *value = PySequence_GetItem(PyList_GET_ITEM(data_.data.ptr(), column), row);
        if (!value) throw py::error_already_set();
        return py::reinterpret_steal<py::object>(value);
    }
    case TableData::Array: {
        PyArrayObject *a = arrayOf(data_.data);
        if (data_.records) {
            // A record cell is read by field, then by row; .item() turns the numpy scalar into a
            // plain Python value.
            py::object field = py::reinterpret_borrow<py::object>(data_.data)[py::handle(name)];
            return field[py::int_(row)].attr("item")();
        }
        // Boxes the element at (row, column) as a Python scalar of the array's dtype.
        PyObject *value = PyArray_GETITEM(a, static_cast<const char *>(PyArray_GETPTR2(a, row, column)));
        if (!value) throw py::error_already_set();
        return py::reinterpret_steal<py::object>(value);
    }
    }
    return py::none();
}

void PyTableModel::writeCell(Py_ssize_t row, Py_ssize_t column, py::handle value) {
    const py::handle name = PyList_GET_ITEM(data_.names.ptr(), column);
    switch (data_.kind) {
    case TableData::Rows: {
        const py::object item = py::reinterpret_borrow<py::object>(PyList_GET_ITEM(data_.data.ptr(), row));
        if (PyDict_Check(item.ptr())) {
            if (PyDict_SetItem(item.ptr(), name.ptr(), value.ptr()) != 0) throw py::error_already_set();
        } else if (PyList_Check(item.ptr())) {
            if (column >= PyList_GET_SIZE(item.ptr()))
                throw py::index_error("TableModel: row " + std::to_string(row) + " has no column " +
                                      std::to_string(column));
            if (PySequence_SetItem(item.ptr(), column, value.ptr()) != 0) throw py::error_already_set();
        } else if (PyTuple_Check(item.ptr())) {
            // Tuples (named or not) are replaced by a copy with the new value.
            py::list items = listOf(item);
            if (column >= PyList_GET_SIZE(items.ptr()))
                throw py::index_error("TableModel: row " + std::to_string(row) + " has no column " +
                                      std::to_string(column));
            items[py::int_(column)] = value;
            // A named tuple is rebuilt with _make so that it keeps its class. The copy goes into
            // the model's own list, and PyList_SetItem steals the reference, hence release().
            py::object replaced = py::hasattr(item, "_make") ? item.attr("_make")(items)
                                                             : py::object(py::tuple(items));
            if (PyList_SetItem(data_.data.ptr(), row, replaced.release().ptr()) != 0)
                throw py::error_already_set();
        } else {
            // Any other object gets the attribute named after the column.
            py::setattr(item, name, value);
        }
        return;
    }
    case TableData::Columns:
        if (PySequence_SetItem(PyList_GET_ITEM(data_.data.ptr(), column), row, value.ptr()) != 0)
            throw py::error_already_set();
        return;
    case TableData::Array:
        if (data_.records) {
            // Record arrays are written through the field's view, 2-D arrays at (row, column);
            // numpy converts the value to the dtype or raises.
            py::object field = data_.data[name];
            field[py::int_(row)] = value;
        } else {
            data_.data[py::make_tuple(row, column)] = value;
        }
        return;
    }
}

// Writes the converted value, then reads it back, so that edited carries what was actually stored:
// 1.7 written to an integer array column reads back as 1. dataChanged names display, edit and the
// column's role, so both table and list delegates refresh. written is true once the write
// succeeds, even if a later step raises.
bool PyTableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || index.row() >= rows_) return false;
    GilGuard lock;
    if (!lock) return false;
    bool written = false;
    runCallback([&] {
        const int column = columnOfRole(role, index.column());
        if (column < 0 || column >= int(numeric_.size())) return;
        checkNotChanging();
        writeCell(index.row(), column, fromJsVariant(value));
        written = true;
        const py::object now = readCell(index.row(), column);
        const QModelIndex cell = this->index(index.row(), column);
        // No QtCall is passed: from QML the notifications run with the lock still held.
        changing(nullptr, [&] {
            Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole, columnRoles_[size_t(column)]});
        });
        Q_EMIT edited(index.row(), column, holdObject(now));
    });
    return written;
}

// Only horizontal display labels come from headers_; row headers and other roles fall back to the
// base class.
QVariant PyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= headers_.size()) return {};
    return headers_[section];
}

py::list PyTableModel::headers() const {
    py::list labels;
    for (const QString &label : headers_)
        labels.append(py::str(label.toStdString()));
    return labels;
}

void PyTableModel::setHeaders(QtCall &call, py::handle headers) {
    checkNotChanging();
    QStringList labels = labelsOf(data_, headers);
    if (labels == headers_) return;
    headers_ = std::move(labels);
    // Nothing is signalled when the labels are unchanged or there are no columns.
    if (!headers_.isEmpty())
        changing(&call, [&] { Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(headers_.size()) - 1); });
}

Py_ssize_t PyTableModel::checkedRow(Py_ssize_t row) const {
    // Negative rows count from the end, as in Python: -1 of 5 rows is row 4.
    if (row < 0) row += rows_;
    if (row < 0 || row >= rows_) throw py::index_error("TableModel row index out of range");
    return row;
}

// A str is matched against the names by equality. Anything else must support __index__, and a
// value too large for Py_ssize_t raises IndexError. -1 of 3 columns is column 2.
Py_ssize_t PyTableModel::checkedColumn(py::handle column) const {
    const Py_ssize_t columns = data_.columns();
    if (PyUnicode_Check(column.ptr())) {
        for (Py_ssize_t c = 0; c < columns; ++c) {
            const int same = PyObject_RichCompareBool(PyList_GET_ITEM(data_.names.ptr(), c), column.ptr(), Py_EQ);
            if (same < 0) throw py::error_already_set();
            if (same) return c;
        }
        throw py::key_error("TableModel has no column " + py::repr(column).cast<std::string>());
    }
    if (!PyIndex_Check(column.ptr()))
        throw py::type_error(std::string("TableModel: a column is an int or a name, not ") +
                             Py_TYPE(column.ptr())->tp_name);
    Py_ssize_t c = PyNumber_AsSsize_t(column.ptr(), PyExc_IndexError);
    if (c == -1 && PyErr_Occurred()) throw py::error_already_set();
    if (c < 0) c += columns;
    if (c < 0 || c >= columns) throw py::index_error("TableModel column index out of range");
    return c;
}

py::object PyTableModel::cell(Py_ssize_t row, Py_ssize_t column) const {
    // Nothing here checks row or column; both are used as they are given.
    return readCell(row, column);
}

// Rows data returns the stored row object itself, a table of columns builds a new dict on each
// call, and an array returns numpy's row.
py::object PyTableModel::row(Py_ssize_t row) const {
    switch (data_.kind) {
    case TableData::Rows:
        return py::reinterpret_borrow<py::object>(PyList_GET_ITEM(data_.data.ptr(), row));
    case TableData::Columns: {
        py::dict record;
        for (Py_ssize_t c = 0; c < data_.columns(); ++c)
            record[PyList_GET_ITEM(data_.names.ptr(), c)] = readCell(row, c);
        return std::move(record);
    }
    case TableData::Array:
        return data_.data[py::int_(row)];
    }
    return py::none();
}

py::object PyTableModel::rowSlice(py::slice range) const {
    if (data_.kind == TableData::Array) return data_.data[range];
    if (data_.kind == TableData::Rows) return data_.data[range];
    Py_ssize_t start, stop, step, length;
    // compute clamps the slice to rows_ and gives its length: slice(None, None, -2) over 5 rows
    // selects rows 4, 2 and 0.
    if (!range.compute(rows_, &start, &stop, &step, &length)) throw py::error_already_set();
    py::list rows;
    for (Py_ssize_t i = 0; i < length; ++i)
        rows.append(row(start + i * step));
    return std::move(rows);
}

// Runs a change of the data between Qt's notifications: inside a call from Python, without
// the interpreter lock; from QML, as it is.
template <class F> void PyTableModel::changing(QtCall *call, F &&change) {
    // Mark sets changing_ and clears it again on exit, also when change throws, so
    // checkNotChanging refuses edits only while a change is under way.
    struct Mark {
        bool &flag;
        explicit Mark(bool &f) : flag(f) { flag = true; }
        ~Mark() { flag = false; }
    };
    const auto marked = [&] {
        const Mark mark(changing_);
        change();
    };
    if (call) {
        call->run(marked);
    } else {
        marked();
    }
}

// A handler of the model's own signals may not change it while a change is under way: the
// change was worked out on the data as it was.
void PyTableModel::checkNotChanging() const {
    if (changing_)
        throw std::runtime_error("TableModel: changed from a handler of its own signals while it is changing");
}

void PyTableModel::setCell(QtCall &call, Py_ssize_t row, Py_ssize_t column, py::handle value) {
    // The cell is written before any signal is sent; changing wraps only the notifications.
    checkNotChanging();
    writeCell(row, column, value);
    const QModelIndex cell = index(int(row), int(column));
    const int role = columnRoles_[size_t(column)];
    changing(&call, [&] {
        Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole, role});
        // A list view's delegates read every column of a row at column 0, through its role.
        if (column != 0) {
            const QModelIndex first = index(int(row), 0);
            Q_EMIT dataChanged(first, first, {role});
        }
    });
}

// Puts a change of rows in place, between the views' notifications: a list of rows takes `rows`
// (null: none) in place of its rows [first, last); other data is replaced by `next`, made
// before the views heard of the change.
void PyTableModel::replaceRows(Py_ssize_t first, Py_ssize_t last, py::handle rows, py::object &next) {
    // Takes the lock because, from Python, changing runs the change without it. A failed list
    // splice is cleared rather than thrown between begin and end, and refresh then reads the list
    // as it stands.
    const GilGuard lock;
    if (data_.kind == TableData::Rows) {
        if (PyList_SetSlice(data_.data.ptr(), first, last, rows.ptr()) != 0) PyErr_Clear();
    } else {
        data_.data = std::move(next);
    }
    refresh();
}

// The index is clamped into [0, rows_] with Python's negative counting: -1 of 5 rows inserts at 4,
// and 99 inserts at 5. For columns and arrays every value is gathered and the replacement built
// before beginInsertRows, so a bad row raises before any notification is sent.
void PyTableModel::insertRows(QtCall &call, Py_ssize_t index, py::handle rows) {
    checkNotChanging();
    // rows must be a list: its size is read with the unchecked macro.
    const Py_ssize_t added = PyList_GET_SIZE(rows.ptr());
    if (added == 0) return;
    if (index < 0) index = std::max<Py_ssize_t>(0, index + rows_);
    index = std::min(index, rows_);
    if (rows_ + added > maxRows) throw std::length_error("a TableModel holds at most 2147483647 rows");
    if (data_.kind == TableData::Columns && data_.columns() == 0)
        throw py::value_error("TableModel: a table of no columns takes no rows; insert_column() first");
    const py::list names = data_.names;
    // A new row's value of a column: a dict's by name, a sequence's by position.
    auto valueOf = [&](py::handle row, Py_ssize_t c) -> py::object {
        // A dict row must hold every column name, or KeyError is raised; a sequence must have
        // exactly one value per column.
        if (PyDict_Check(row.ptr())) return py::reinterpret_borrow<py::dict>(row)[names[c]];
        if (PyUnicode_Check(row.ptr()) || !PySequence_Check(row.ptr()))
            throw py::type_error(std::string("TableModel: a new row of these columns is a dict or a "
                                             "sequence, not ") + Py_TYPE(row.ptr())->tp_name);
        if (PySequence_Size(row.ptr()) != data_.columns())
            throw py::value_error("TableModel: a new row has " + std::to_string(PySequence_Size(row.ptr())) +
                                  " values for " + std::to_string(data_.columns()) + " columns");
        return py::reinterpret_steal<py::object>(PySequence_GetItem(row.ptr(), c));
    };
    // What replaces the data, made before the views hear of the change.
    py::object next;
    if (data_.kind == TableData::Columns) {
        py::list columns;
        for (Py_ssize_t c = 0; c < data_.columns(); ++c) {
            py::list values;
            for (const py::handle row : rows)
                values.append(valueOf(row, c));
            py::object column = data_.data[py::int_(c)];
            // A list column gets a spliced copy. An array column gets numpy.insert, which returns
            // a new array and converts the values to its dtype.
            if (PyList_Check(column.ptr())) {
                py::list copy = listOf(column);
                if (PyList_SetSlice(copy.ptr(), index, index, values.ptr()) != 0) throw py::error_already_set();
                columns.append(copy);
            } else {
                columns.append(numpy().attr("insert")(column, index, values));
            }
        }
        next = columns;
    } else if (data_.kind == TableData::Array) {
        py::object dtype = data_.data.attr("dtype");
        py::object block;
        // Record rows become tuples in field order: a dict by field name, anything else through
        // tuple() of its values. numpy.array with the record dtype then checks them.
        if (data_.records) {
            py::list records;
            const py::object fields = dtype.attr("names");
            for (const py::handle row : rows) {
                if (PyDict_Check(row.ptr())) {
                    py::list values;
                    for (const py::handle field : fields)
                        values.append(py::reinterpret_borrow<py::dict>(row)[field]);
                    records.append(py::tuple(values));
                } else {
                    records.append(py::tuple(py::reinterpret_borrow<py::object>(row)));
                }
            }
            block = numpy().attr("array")(records, dtype);
        } else {
            py::list values;
            for (const py::handle row : rows) {
                py::list cells;
                for (Py_ssize_t c = 0; c < data_.columns(); ++c)
                    cells.append(valueOf(row, c));
                values.append(cells);
            }
            block = numpy().attr("array")(values, dtype);
        }
        // numpy.insert along axis 0 returns a new array, so data_ stays untouched until
        // replaceRows.
        next = numpy().attr("insert")(data_.data, index, block, py::arg("axis") = 0);
    }
    changing(&call, [&] {
        beginInsertRows(QModelIndex(), int(index), int(index + added - 1));
        replaceRows(index, index, rows, next);
        endInsertRows();
        Q_EMIT countChanged();
    });
}

// first and count are used as given. The rows [first, first+count) are removed from copies of list
// columns, through numpy.delete for arrays, and in place from a list of rows.
void PyTableModel::removeRows(QtCall &call, Py_ssize_t first, Py_ssize_t count) {
    checkNotChanging();
    if (count <= 0) return;
    py::object next;
    const py::slice range(first, first + count, 1);
    if (data_.kind == TableData::Columns) {
        py::list columns;
        for (const py::handle column : data_.data) {
            if (PyList_Check(column.ptr())) {
                py::list copy = listOf(column);
                if (PyList_SetSlice(copy.ptr(), first, first + count, nullptr) != 0) throw py::error_already_set();
                columns.append(copy);
            } else {
                columns.append(numpy().attr("delete")(column, range));
            }
        }
        next = columns;
    } else if (data_.kind == TableData::Array) {
        next = numpy().attr("delete")(data_.data, range, py::arg("axis") = 0);
    }
    changing(&call, [&] {
        beginRemoveRows(QModelIndex(), int(first), int(first + count - 1));
        replaceRows(first, first + count, py::handle(), next);
        endRemoveRows();
        Q_EMIT countChanged();
    });
}

// The name must be a str not yet used. The values are copied, or viewed if they are an array, and
// must number exactly rows_, except for the first column of a table of columns, which sets the row
// count.
void PyTableModel::insertColumn(QtCall &call, Py_ssize_t index, py::handle name, py::handle values) {
    checkNotChanging();
    if (!PyUnicode_Check(name.ptr())) throw py::type_error("TableModel: a column's name must be str");
    for (const py::handle known : data_.names) {
        if (py::reinterpret_borrow<py::object>(known).equal(name))
            throw py::value_error("TableModel already has a column " + py::repr(name).cast<std::string>());
    }
    const Py_ssize_t columns = data_.columns();
    if (index < 0) index = std::max<Py_ssize_t>(0, index + columns);
    index = std::min(index, columns);
    py::object column = PyArray_Check(values.ptr()) ? ownView(values) : py::object(listOf(values));
    // The first column of a table of columns brings its rows.
    const bool first = data_.kind == TableData::Columns && columns == 0;
    const Py_ssize_t length = PyObject_Length(column.ptr());
    if (length < 0) throw py::error_already_set();
    if (first && length > maxRows) throw std::length_error("a TableModel holds at most 2147483647 rows");
    if (length != rows_ && !first)
        throw py::value_error("TableModel: a new column has " + std::to_string(length) + " values for " +
                              std::to_string(rows_) + " rows");
    py::object next = data_.data;
    switch (data_.kind) {
    case TableData::Rows:
        // Dicts and objects take the column under its name, lists at its position.
        refuseTupleRows(data_.data, "take no new column");
        // Object rows take the attribute first, all or none, before any dict or list row changes,
        // so a refusal leaves every row untouched.
        setColumnOfObjects(name, column);
        for (Py_ssize_t r = 0; r < rows_; ++r) {
            py::object row = data_.data[py::int_(r)];
            py::object value = column[py::int_(r)];
            if (PyDict_Check(row.ptr())) {
                row[name] = value;
            } else if (PyList_Check(row.ptr())) {
                // List rows take the value at the column's position, so the values of later
                // columns shift along with their names.
                row.attr("insert")(index, value);
            }
        }
        break;
    case TableData::Columns: {
        py::list copy = listOf(data_.data);
        copy.insert(index, column);
        next = copy;
        break;
    }
    case TableData::Array:
        if (data_.records)
            throw py::type_error("TableModel: a record array's columns are its fields; reset the "
                                 "model with the new array");
        next = numpy().attr("insert")(data_.data, index, column, py::arg("axis") = 1);
        break;
    }
    // Runs between Qt's notifications under the lock, and installs the data, name and header
    // together before refresh.
    const auto insert = [&] {
        const GilGuard lock;
        data_.data = next;
        data_.names.insert(index, name);
        headers_.insert(int(index), toQString(name.ptr()));
        refresh();
    };
    changing(&call, [&] {
        if (first && length > 0) { // rows too: views take both at once
            beginResetModel();
            insert();
            endResetModel();
            Q_EMIT countChanged();
        } else {
            beginInsertColumns(QModelIndex(), int(index), int(index));
            insert();
            endInsertColumns();
        }
    });
}

// Sets a new column's attribute on the rows that are objects (not dicts, lists or tuples), all
// or none: an object that refuses it (slots, a frozen dataclass) undoes those set before it.
void PyTableModel::setColumnOfObjects(py::handle name, const py::object &values) {
    std::vector<std::pair<py::object, py::object>> done; // (row, the value it had, or null)
    try {
        for (Py_ssize_t r = 0; r < rows_; ++r) {
            py::object row = data_.data[py::int_(r)];
            if (PyDict_Check(row.ptr()) || isSequenceRow(row)) continue;
            // before is null when the row had no such attribute; undoing then deletes the
            // attribute instead of restoring it.
            py::object before = py::getattr(row, name, py::object());
            py::setattr(row, name, values[py::int_(r)]);
            done.emplace_back(row, before);
        }
    } catch (py::error_already_set &) {
        for (auto &[row, before] : done) {
            const int undone = before ? PyObject_SetAttr(row.ptr(), name.ptr(), before.ptr())
                                      : PyObject_DelAttr(row.ptr(), name.ptr());
            if (undone != 0) PyErr_Clear(); // the first error is the one raised
        }
        throw;
    }
}

// column is used as given. A record array keeps its fields, so only the column's name, header and
// role go.
void PyTableModel::removeColumn(QtCall &call, Py_ssize_t column) {
    checkNotChanging();
    py::object next = data_.data;
    switch (data_.kind) {
    case TableData::Rows:
        // Lists lose the value at its position; dicts and objects keep theirs, unread.
        refuseTupleRows(data_.data, "lose no column");
        for (Py_ssize_t r = 0; r < rows_; ++r) {
            py::object row = data_.data[py::int_(r)];
            if (PyList_Check(row.ptr()) && column < PyList_GET_SIZE(row.ptr())) row.attr("pop")(column);
        }
        break;
    case TableData::Columns: {
        py::list copy = listOf(data_.data);
        copy.attr("pop")(column);
        next = copy;
        break;
    }
    case TableData::Array:
        if (!data_.records) next = numpy().attr("delete")(data_.data, column, py::arg("axis") = 1);
        break;
    }
    changing(&call, [&] {
        beginRemoveColumns(QModelIndex(), int(column), int(column));
        {
            const GilGuard lock;
            data_.data = next;
            data_.names.attr("pop")(column);
            headers_.removeAt(int(column));
            refresh();
        }
        endRemoveColumns();
    });
}

// The sort is worked out under the lock and abandoned if the callback fails; reorder then applies
// it with the notifications and takes the lock itself.
void PyTableModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount()) return;
    Sorted sorted;
    {
        const GilGuard lock;
        if (!lock || !runCallback([&] { sorted = sortedBy(column, order == Qt::DescendingOrder); }))
            return;
    }
    reorder(nullptr, sorted);
}

// The rows in the order of a column, stably; empty cells (None) go last.
PyTableModel::Sorted PyTableModel::sortedBy(Py_ssize_t column, bool descending) const {
    checkNotChanging();
    const py::module_ np = numpy();
    py::object keys;
    // Keys come straight from arrays and from array columns. List columns and rows data yield no
    // array and go through readCell below.
    if (data_.kind == TableData::Array) {
        keys = data_.records ? py::object(data_.data[data_.names[size_t(column)]])
                             : py::object(data_.data.attr("T")[py::int_(column)]);
    } else if (data_.kind == TableData::Columns) {
        keys = data_.data[py::int_(column)];
    }
    py::object order;
    if (keys && PyArray_Check(keys.ptr())) {
        // NaN is an empty cell: last, whichever the direction.
        const char kind = PyArray_DESCR(arrayOf(keys))->kind;
        py::object present = np.attr("arange")(rows_), missing = np.attr("arange")(0);
        // Float and complex keys split the rows into present and NaN; every other kind keeps all
        // rows present.
        if (kind == 'f' || kind == 'c') {
            const py::object nan = np.attr("isnan")(keys);
            present = np.attr("flatnonzero")(np.attr("logical_not")(nan));
            missing = np.attr("flatnonzero")(nan);
        }
        const py::object values = keys[present];
        py::object within;
        if (descending) { // from the end, so that equal keys keep their order
            const py::object reversed = np.attr("argsort")(np.attr("flip")(values), py::arg("kind") = "stable");
            // Worked example, values [2, 1, 2]: the flipped values sort stably to [1, 0, 2], which
            // flips back to [2, 0, 1]; taking each from 2 gives [0, 2, 1]. So row 0 comes before
            // row 2, both holding 2, and row 1 comes last.
            within = py::int_(PyObject_Length(values.ptr()) - 1) - np.attr("flip")(reversed);
        } else {
            within = np.attr("argsort")(values, py::arg("kind") = "stable");
        }
        order = np.attr("concatenate")(py::make_tuple(present[within], missing));
    } else {
        py::list values, present, missing;
        for (Py_ssize_t r = 0; r < rows_; ++r)
            values.append(readCell(r, column));
        for (Py_ssize_t r = 0; r < rows_; ++r)
            (values[size_t(r)].is_none() ? missing : present).append(py::int_(r));
        // Python's list sort is stable, also with reverse, and the key looks up each row's cell,
        // so equal keys keep their order.
        present.attr("sort")(py::arg("key") = values.attr("__getitem__"),
                             py::arg("reverse") = descending);
        order = present + missing;
    }
    Sorted sorted;
    // An intp array serves both numpy's fancy indexing below and reorder's raw reading of it.
    sorted.order = np.attr("asarray")(order, py::arg("dtype") = "intp");
    switch (data_.kind) {
    case TableData::Rows: {
        py::list rows;
        // Rows data becomes a new list holding the same row objects in their new order.
        for (const py::handle r : order)
            rows.append(data_.data[r]);
        sorted.data = rows;
        break;
    }
    case TableData::Columns: {
        py::list columns;
        for (const py::handle c : data_.data) {
            const py::object values = py::reinterpret_borrow<py::object>(c);
            if (PyList_Check(c.ptr())) {
                py::list reordered;
                for (const py::handle r : order)
                    reordered.append(values[r]);
                columns.append(reordered);
            } else {
                columns.append(values[sorted.order]);
            }
        }
        sorted.data = columns;
        break;
    }
    case TableData::Array:
        sorted.data = data_.data.attr("take")(sorted.order, py::arg("axis") = 0);
        break;
    }
    return sorted;
}

// Puts the sorted rows in place (the model's own list, or a new array: the caller's array
// stays as it was), as one layout change.
void PyTableModel::reorder(QtCall *call, Sorted &sorted) {
    if (PyArray_SIZE(arrayOf(sorted.order)) != rows_) return; // worked out for other rows
    changing(call, [&] {
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        {
            const GilGuard lock;
            // Where each old row went, for the indexes views keep.
            std::vector<int> moved(static_cast<size_t>(rows_));
            const auto *order = static_cast<const npy_intp *>(PyArray_DATA(arrayOf(sorted.order)));
            for (Py_ssize_t r = 0; r < rows_; ++r)
                moved[size_t(order[r])] = int(r);
            QModelIndexList from = persistentIndexList(), to;
            for (const QModelIndex &old : from)
                to.append(index(moved[size_t(old.row())], old.column()));
            changePersistentIndexList(from, to);
            data_.data = std::move(sorted.data);
            refresh();
            // sorted is emptied while the lock is held, so its Python references are released
            // under it.
            sorted = Sorted();
        }
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    });
}

// The new data and headers are built and checked before beginResetModel, so a bad argument leaves
// the model and its views as they were. countChanged is sent only when the row count changed.
void PyTableModel::reset(QtCall &call, py::handle data, py::handle columns, py::handle headers) {
    checkNotChanging();
    TableData next = dataOf(data, columns);
    if (next.rows() > maxRows) throw std::length_error("a TableModel holds at most 2147483647 rows");
    QStringList labels = labelsOf(next, headers);
    const Py_ssize_t rowsBefore = rows_;
    changing(&call, [&] {
        beginResetModel();
        {
            const GilGuard lock;
            data_ = std::move(next);
            headers_ = std::move(labels);
            refresh();
        }
        endResetModel();
        if (rows_ != rowsBefore) Q_EMIT countChanged();
    });
}

} // namespace oxa
