// A list model whose rows are Python objects: what QML views (ListView, GridView, Repeater,
// PathView, TableView as one column) take as a model, changed from Python through a list
// API that emits exactly the model signals Qt's views expect, and written back from QML
// delegates.
//
// Rows are dicts (a role reads a key), other objects (a role reads an attribute) or plain
// values (read as modelData). Roles are named explicitly, or else by the keys of the first
// rows the model gets. Values are converted on demand, when a view asks for a visible row,
// by the JavaScript conversion (lists and dicts arrive as arrays and objects).
#pragma once

#include "object/wrap.h"
#include "runtime/boundary.h"

#include <pybind11/pybind11.h>

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>

#include <vector>

namespace oxa {

namespace py = pybind11;

class PyListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // Needs the interpreter lock, like every member below that takes or returns Python
    // objects.
    PyListModel(py::handle rows, py::handle roles);
    ~PyListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    // The row as a JavaScript value, for QML code (model.get(i).name).
    Q_INVOKABLE QVariant get(int row) const;

    // The Python side.
    Py_ssize_t size() const;
    py::object row(Py_ssize_t index) const;
    py::list slice(py::slice range) const;
    py::list snapshot() const;
    // Changes, made inside a call from Python (the views react while it runs).
    void replace(QtCall &call, Py_ssize_t index, py::handle row);
    void insert(QtCall &call, Py_ssize_t index, py::handle rows); // rows: a list
    void remove(QtCall &call, Py_ssize_t first, Py_ssize_t count);
    void move(QtCall &call, Py_ssize_t source, Py_ssize_t destination, Py_ssize_t count);
    void reset(QtCall &call, py::handle rows);
    void setValue(QtCall &call, Py_ssize_t index, const QString &role, py::handle value);
    py::list roles() const;
    Py_ssize_t checkedIndex(Py_ssize_t index) const; // negative from the end; IndexError

Q_SIGNALS:
    // A delegate wrote a role (value: the Python object now in the row).
    void edited(int row, const QString &role, const QVariant &value);
    void countChanged();

private:
    void takeRoles(py::handle rows);
    py::object valueOf(py::handle row, int role) const;
    int roleOf(const QString &name) const;

    py::list rows_;
    void useRole(py::handle key);
    bool usesRole(const char *name) const;
    int keyOf(int role) const;

    // Every role the model has had, role Qt::UserRole + 1 + i; those it has now, in order.
    std::vector<QByteArray> roles_;
    std::vector<py::object> roleKeys_; // the same names as str
    std::vector<bool> active_;
    std::vector<int> current_;
    bool rolesFixed_ = false;
    bool rolesGiven_ = false;  // named by the caller: never taken from rows
    bool displayIsRow_ = true; // "display" is modelData unless a role is named so
};

struct ListModelRef : RefOf<PyListModel> {
    using RefOf::RefOf;
    static constexpr const char *pythonName = "ListModel";
};

} // namespace oxa
