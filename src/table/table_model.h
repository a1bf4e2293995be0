// A table model whose cells are read from Python data only when a view asks for them: what
// TableView (and its header views) takes as a model, and ListView too, with one role per
// column. The data is one of
//   - rows: a list of dicts (a column reads a key), sequences (a column is an index) or
//     other objects (a column reads an attribute);
//   - columns: a dict of equally long sequences or 1-D arrays, one per column;
//   - an array: a 2-D numpy array, or a 1-D record array (one column per field).
// Numeric array columns are read straight from the array's memory, without the interpreter;
// everything else is converted by the JavaScript conversion, as list models do.
//
// Changes from Python emit exactly the model signals views expect: rows inserted or removed,
// columns inserted or removed, data changed, header data changed, layout changed for a sort,
// and a reset. A delegate's write goes back into the data and is told by edited().
#pragma once

#include "object/wrap.h"
#include "runtime/boundary.h"
#include "table/columns.h"

#include <pybind11/pybind11.h>

#include <QAbstractTableModel>
#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <vector>

namespace oxa {

namespace py = pybind11;

// The data of a table and the names of its columns.
struct TableData {
    enum Kind { Rows, Columns, Array };
    Kind kind = Rows;
    py::object data;  // Rows: a list; Columns: a list of sequences; Array: the array
    py::list names;   // the column names, str
    bool records = false; // Array: a record array (fields are columns)
    Py_ssize_t rows() const;
    Py_ssize_t columns() const { return Py_ssize_t(PyList_GET_SIZE(names.ptr())); }
};

class PyTableModel : public QAbstractTableModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // Need the interpreter lock, like every member below that takes or returns Python objects.
    PyTableModel(py::handle data, py::handle columns, py::handle headers);
    ~PyTableModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;
    // From QML (a header clicked): sorts by a column, as sort() does from Python.
    Q_INVOKABLE void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int count() const { return rowCount(); }

    // The Python side.
    Py_ssize_t size() const { return rows_; }
    py::list names() const { return py::list(data_.names); }
    // The horizontal header's labels (the column names unless given).
    py::list headers() const;
    void setHeaders(QtCall &call, py::handle headers); // None: the names
    Py_ssize_t checkedRow(Py_ssize_t row) const;       // negative from the end; IndexError
    Py_ssize_t checkedColumn(py::handle column) const; // an index or a name
    py::object cell(Py_ssize_t row, Py_ssize_t column) const;
    py::object row(Py_ssize_t row) const;
    py::object rowSlice(py::slice range) const;
    void setCell(QtCall &call, Py_ssize_t row, Py_ssize_t column, py::handle value);
    void insertRows(QtCall &call, Py_ssize_t index, py::handle rows); // rows: a list
    void removeRows(QtCall &call, Py_ssize_t first, Py_ssize_t count);
    void insertColumn(QtCall &call, Py_ssize_t index, py::handle name, py::handle values);
    void removeColumn(QtCall &call, Py_ssize_t column);
    // A sort is worked out first, then put in place (from Python: inside the call).
    struct Sorted {
        py::object order; // the old row of each new row, an intp array
        py::object data;
    };
    Sorted sortedBy(Py_ssize_t column, bool descending) const;
    void reorder(QtCall *call, Sorted &sorted);
    void reset(QtCall &call, py::handle data, py::handle columns, py::handle headers);

Q_SIGNALS:
    // A delegate wrote a cell (value: the Python object now in the cell).
    void edited(int row, int column, const QVariant &value);
    void countChanged();

private:
    void take(TableData data, py::handle headers);
    void refresh(); // after a change of the data: sizes and the numeric columns again
    py::object readCell(Py_ssize_t row, Py_ssize_t column) const;
    void writeCell(Py_ssize_t row, Py_ssize_t column, py::handle value);
    int columnOfRole(int role, int column) const;
    template <class F> void changing(QtCall *call, F &&change);
    void checkNotChanging() const;
    void setColumnOfObjects(py::handle name, const py::object &values);
    void replaceRows(Py_ssize_t first, Py_ssize_t last, py::handle rows, py::object &next);

    TableData data_;
    QStringList headers_;
    std::vector<NumericColumn> numeric_; // per column; a null base when read through Python
    std::vector<QByteArray> roles_;      // every column name the model has had: its role
    std::vector<int> columnRoles_;       // per column, its role
    Py_ssize_t rows_ = 0;
    bool changing_ = false; // between the notifications of a change
};

struct TableModelRef : RefOf<PyTableModel> {
    using RefOf::RefOf;
    static constexpr const char *pythonName = "TableModel";
};

} // namespace oxa
