/*
 * Shows a Python list of rows to Qt views as a flat list model. A row is a dict read by key, an
 * object read by attribute, or a plain value that has only the whole-row roles. Named roles come
 * from the given names or from the first rows that bring any, and each gets a number from
 * Qt::UserRole + 1 on; modelData is Qt::UserRole, and display means the whole row while no role is
 * named display. Qt's calls (data, setData, get) take the interpreter lock themselves. The
 * Python-side edits take a QtCall and emit their begin and end notifications inside call.run,
 * changing the list under the lock in between.
 */
#include "qml/model.h"

#include "convert/casters.h"
#include "convert/holder.h"
#include "convert/js.h"
#include "convert/strings.h"
#include "qml/stand_in.h"
#include "runtime/boundary.h"
#include "runtime/errors.h"

#include <QJSEngine>
#include <QQmlEngine>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace oxa {

namespace {

// roles_[k] is reported as firstKeyRole + k, so the role at index 2 is Qt::UserRole + 3.
constexpr int modelDataRole = Qt::UserRole;
constexpr int firstKeyRole = Qt::UserRole + 1;

// A new list of the rows (also when they are a list already).
py::list copyOf(py::handle rows) {
    // PySequence_List always builds a new list, so later changes to the caller's sequence do not
    // reach the model, and edits made by the model do not reach the caller's sequence.
    PyObject *list = PySequence_List(rows.ptr());
    if (!list) throw py::error_already_set();
    return py::reinterpret_steal<py::list>(list);
}

bool isPlainValue(py::handle row) {
    // Dicts are ruled out first, so a dict row is always read by key; any other row that isJsData
    // accepts has only the whole-row roles.
    return !PyDict_Check(row.ptr()) && isJsData(row);
}

} // namespace

PyListModel::PyListModel(py::handle rows, py::handle roles) : rows_(0) {
    if (PyUnicode_Check(roles.ptr())) { // iterating it would make a role of every letter
        throw py::type_error("ListModel(): roles must be a list of str, not a str; for one role "
                             "write roles=[" + py::repr(roles).cast<std::string>() + "]");
    }
    if (!roles.is_none()) {
        for (const py::handle name : py::iter(roles)) {
            if (!PyUnicode_Check(name.ptr())) throw py::type_error("role names must be str");
            useRole(name);
        }
        // Given roles stay fixed: takeRoles returns at once, and reset keeps them because
        // rolesGiven_ stays set.
        rolesFixed_ = rolesGiven_ = true;
    }
    if (!rows.is_none()) {
        rows_ = copyOf(rows); // the model's rows change only through the model
        takeRoles(rows_);
    }
    // A role named display takes Qt's display role from the whole row.
    displayIsRow_ = !usesRole("display");
}

// A role keeps its number for the model's life, also when a reset leaves it out and a later
// one brings it back: views read the names of the roles once, when they get the model, and
// must never read one role under another's number.
void PyListModel::useRole(py::handle key) {
    const QByteArray name = toQString(key.ptr()).toUtf8();
    // Names are compared as UTF-8 bytes, so a name seen before gets its old index back: with roles
    // a and b, a reset that drops b and a later one that brings it back give b index 1 again, not
    // 2.
    size_t index = std::find(roles_.begin(), roles_.end(), name) - roles_.begin();
    if (index == roles_.size()) {
        roles_.push_back(name);
        roleKeys_.push_back(py::reinterpret_borrow<py::object>(key));
        active_.push_back(false);
    }
    // active_ keeps a name out of current_ twice; current_ lists the roles now in use, in the
    // order they were turned on.
    if (active_[index]) return;
    active_[index] = true;
    current_.push_back(int(index));
}

bool PyListModel::usesRole(const char *name) const {
    for (const int index : current_) {
        if (roles_[size_t(index)] == name) return true;
    }
    return false;
}

// The index of a role the model has now in roles_, or -1.
int PyListModel::keyOf(int role) const {
    const int key = role - firstKeyRole;
    // Qt::UserRole + 3 gives key 2, which is used only while active_[2] is set; a role number a
    // reset has dropped gives -1.
    return key >= 0 && key < int(active_.size()) && active_[size_t(key)] ? key : -1;
}

PyListModel::~PyListModel() {
    GilGuard lock;
    // The references leave their holders before the lock is checked, so when the interpreter is
    // gone their destructors never touch it; they are released only with the lock held.
    py::handle rows = rows_.release();
    std::vector<py::handle> keys;
    for (py::object &key : roleKeys_)
        keys.push_back(key.release());
    if (!lock) return; // the interpreter is gone; so are the objects
    rows.dec_ref();
    for (py::handle key : keys)
        key.dec_ref();
}

// Roles not given are taken from the first rows that bring any: the keys of dicts, the public
// attributes of other objects (in order of first appearance over those rows). From then on
// they are fixed.
void PyListModel::takeRoles(py::handle rows) {
    if (rolesFixed_) return;
    // The keys met so far (borrowed from the rows, which the caller holds): rows made by the
    // same code share their key objects, so most keys are found by identity, at once.
    std::vector<PyObject *> seen;
    auto meet = [&](PyObject *key) {
        // An identity check comes first; the value comparison below handles equal strings that are
        // separate objects.
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;
        if (!PyUnicode_Check(key)) return;
        for (PyObject *known : seen) {
            const int same = PyObject_RichCompareBool(known, key, Py_EQ);
            if (same < 0) throw py::error_already_set();
            if (same) return;
        }
        // Names that start with an underscore go into seen, so their repeats are skipped quickly,
        // but they never become roles.
        seen.push_back(key);
        if (PyUnicode_GET_LENGTH(key) > 0 && PyUnicode_READ_CHAR(key, 0) == '_') return;
        useRole(key);
    };
    auto meetKeysOf = [&](PyObject *dict) {
        Py_ssize_t position = 0;
        PyObject *key, *value;
        while (PyDict_Next(dict, &position, &key, &value))
            meet(key);
    };
    const py::list list = py::reinterpret_borrow<py::list>(rows);
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(list.ptr()); ++i) {
        PyObject *row = PyList_GET_ITEM(list.ptr(), i);
        if (PyDict_Check(row)) {
            meetKeysOf(row);
        } else if (!isJsData(row) && py::hasattr(row, "__dict__")) {
            const py::object keys = py::reinterpret_borrow<py::object>(row).attr("__dict__").attr("keys")();
            for (const py::handle key : keys)
                meet(key.ptr());
        }
    }
    // Roles are fixed only once some row brought one, so rows of plain values leave them open and
    // a later insert can still take roles.
    if (!current_.empty()) {
        rolesFixed_ = true;
        displayIsRow_ = !usesRole("display");
    }
}

int PyListModel::rowCount(const QModelIndex &parent) const {
    // Views ask often; the rows change only on this thread, so the size is read as it is.
    if (parent.isValid() || !rows_) return 0;
    return int(PyList_GET_SIZE(rows_.ptr()));
}

QHash<int, QByteArray> PyListModel::roleNames() const {
    QHash<int, QByteArray> names;
    for (const int index : current_)
        names.insert(firstKeyRole + index, roles_[size_t(index)]);
    // A key role named modelData hides the whole-row role of that name.
    if (!names.values().contains("modelData")) names.insert(modelDataRole, "modelData");
    if (displayIsRow_) names.insert(Qt::DisplayRole, "display");
    return names;
}

Qt::ItemFlags PyListModel::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Every valid item reports as editable; setData decides whether a write lands.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

// The Python value of a role of a row; an empty object for a role the row lacks.
py::object PyListModel::valueOf(py::handle row, int role) const {
    if (role == modelDataRole || (role == Qt::DisplayRole && displayIsRow_))
        return py::reinterpret_borrow<py::object>(row);
    const int key = keyOf(role);
    if (key < 0) return py::object();
    PyObject *name = roleKeys_[size_t(key)].ptr();
    if (PyDict_Check(row.ptr())) {
        PyObject *value = PyDict_GetItemWithError(row.ptr(), name);
        // A missing key gives a null value and so an empty object, not an error.
        if (!value && PyErr_Occurred()) throw py::error_already_set();
        return py::reinterpret_borrow<py::object>(value);
    }
    if (isPlainValue(row)) return py::object();
    PyObject *value = PyObject_GetAttr(row.ptr(), name);
    if (!value) {
        // Only AttributeError means the row lacks the role; any other error goes on to the caller.
        if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw py::error_already_set();
        PyErr_Clear();
    }
    return py::reinterpret_steal<py::object>(value);
}

QVariant PyListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.column() != 0) return {};
    GilGuard lock;
    // Without the lock, the interpreter is gone, so the cell reads as empty.
    if (!lock) return {};
    QVariant result;
    runCallback([&] {
        // The row is checked against the list's size at this moment, because the index may refer
        // to a row that has since been removed.
        if (index.row() >= PyList_GET_SIZE(rows_.ptr())) return;
        const py::object value = valueOf(PyList_GET_ITEM(rows_.ptr(), index.row()), role);
        if (value) result = toJsVariant(value);
    });
    return result;
}

bool PyListModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || index.column() != 0) return false;
    const int key = keyOf(role);
    const bool wholeRow = role == modelDataRole || (role == Qt::DisplayRole && displayIsRow_);
    if (!wholeRow && key < 0) return false;
    GilGuard lock;
    if (!lock) return false;
    bool written = false;
    runCallback([&] {
        const int row = index.row();
        if (row >= PyList_GET_SIZE(rows_.ptr())) return;
        const py::object converted = fromJsVariant(value);
        const py::object current =
            py::reinterpret_borrow<py::object>(PyList_GET_ITEM(rows_.ptr(), row));
        QString roleName;
        if (wholeRow) {
            // PyList_SetItem steals a reference, so the new value gets one of its own first.
            if (PyList_SetItem(rows_.ptr(), row, converted.inc_ref().ptr()) != 0)
                throw py::error_already_set();
            roleName = QStringLiteral("modelData");
        } else {
            const py::object &name = roleKeys_[size_t(key)];
            if (PyDict_Check(current.ptr())) {
                if (PyDict_SetItem(current.ptr(), name.ptr(), converted.ptr()) != 0)
                    throw py::error_already_set();
            } else if (!isPlainValue(current)) {
                py::setattr(current, name, converted);
            } else {
                // A plain-value row has no key roles: nothing is written, no signal is sent and
                // false is returned.
                return;
            }
            roleName = QString::fromUtf8(roles_[size_t(key)]);
        }
        written = true;
        // An empty role list tells views that every role of the row changed.
        Q_EMIT dataChanged(index, index, wholeRow ? QVector<int>() : QVector<int>{role});
        Q_EMIT edited(row, roleName, holdObject(converted));
    });
    return written;
}

QVariant PyListModel::get(int row) const {
    GilGuard lock;
    if (!lock) return {};
    QVariant result;
    runCallback([&] {
        if (row < 0 || row >= PyList_GET_SIZE(rows_.ptr())) return;
        const py::handle value = PyList_GET_ITEM(rows_.ptr(), row);
        // A row that is an object comes as its stand-in, as delegates see it: its attributes
        // read, written and followed.
        auto *engine = qobject_cast<QQmlEngine *>(qjsEngine(this));
        result = isJsData(value) || !engine ? toJsVariant(value)
                                            : toQmlValue(value, engine, nullptr, QString());
    });
    return result;
}

Py_ssize_t PyListModel::size() const {
    return PyList_GET_SIZE(rows_.ptr());
}

Py_ssize_t PyListModel::checkedIndex(Py_ssize_t index) const {
    const Py_ssize_t n = size();
    // Indices count from the end as in Python: with 5 rows, -1 becomes 4, and -6 stays negative
    // and raises IndexError.
    if (index < 0) index += n;
    if (index < 0 || index >= n) throw py::index_error("ListModel index out of range");
    return index;
}

py::object PyListModel::row(Py_ssize_t index) const {
    return py::reinterpret_borrow<py::object>(PyList_GET_ITEM(rows_.ptr(), checkedIndex(index)));
}

py::list PyListModel::slice(py::slice range) const {
    return rows_[range];
}

py::list PyListModel::snapshot() const {
    return py::list(rows_);
}

void PyListModel::replace(QtCall &call, Py_ssize_t index, py::handle row) {
    index = checkedIndex(index);
    // The list is changed before call.run; only the notification runs inside it.
    if (PyList_SetItem(rows_.ptr(), index, row.inc_ref().ptr()) != 0) throw py::error_already_set();
    const QModelIndex changed = createIndex(int(index), 0);
    call.run([&] { Q_EMIT dataChanged(changed, changed); });
}

void PyListModel::insert(QtCall &call, Py_ssize_t index, py::handle rows) {
    const Py_ssize_t added = PyList_GET_SIZE(rows.ptr());
    if (added == 0) return;
    const Py_ssize_t n = size();
    // Clamped as list.insert clamps: with 5 rows, -2 becomes 3, -9 becomes 0 and 12 becomes 5.
    if (index < 0) index = std::max<Py_ssize_t>(0, index + n);
    index = std::min(index, n);
    // Qt counts rows in int, so the total must fit one.
    if (n + added > std::numeric_limits<int>::max())
        throw std::length_error("a ListModel holds at most 2147483647 rows");
    const bool hadRoles = !current_.empty();
    // Roles are taken before any notification, so they are in place when views read the role
    // names.
    takeRoles(rows);
    const auto addRows = [&] {
        const GilGuard lock;
        return PyList_SetSlice(rows_.ptr(), index, index, rows.ptr());
    };
    int status = 0;
    if (!hadRoles && !current_.empty()) {
        // The roles are new: views read them again only after a reset.
        call.run([&] {
            beginResetModel();
            status = addRows();
            endResetModel();
            if (status == 0) Q_EMIT countChanged();
        });
    } else {
        call.run([&] {
            // The new rows are index through index + added - 1: three rows put at 2 fill rows 2 to
            // 4.
            beginInsertRows(QModelIndex(), int(index), int(index + added - 1));
            status = addRows();
            endInsertRows();
            if (status == 0) Q_EMIT countChanged();
        });
    }
    // The error from PyList_SetSlice is raised only after the end notification, so views are never
    // left inside an insert.
    if (status != 0) throw py::error_already_set();
}

void PyListModel::remove(QtCall &call, Py_ssize_t first, Py_ssize_t count) {
    if (count <= 0) return;
    int status = 0;
    call.run([&] {
        beginRemoveRows(QModelIndex(), int(first), int(first + count - 1));
        {
            const GilGuard lock;
            // A null value deletes the slice.
            status = PyList_SetSlice(rows_.ptr(), first, first + count, nullptr);
        }
        endRemoveRows();
        if (status == 0) Q_EMIT countChanged();
    });
    if (status != 0) throw py::error_already_set();
}

void PyListModel::move(QtCall &call, Py_ssize_t source, Py_ssize_t destination,
                       Py_ssize_t count) {
    const Py_ssize_t n = size();
    if (count < 1 || source < 0 || source + count > n || destination < 0 ||
        destination + count > n) {
        throw py::index_error("ListModel.move: rows out of range");
    }
    if (source == destination) return;
    bool moved = false;
    call.run([&] {
        // Qt names the destination as the row before which the block goes, counted before
        // the move; Python's as where the block's first row ends up.
        beginMoveRows(QModelIndex(), int(source), int(source + count - 1), QModelIndex(),
                      int(destination > source ? destination + count : destination));
        {
            const GilGuard lock;
            PyObject *block = PyList_GetSlice(rows_.ptr(), source, source + count);
            // The steps stop at the first failure, which leaves moved false and an error set that
            // is raised after endMoveRows.
            moved = block && PyList_SetSlice(rows_.ptr(), source, source + count, nullptr) == 0 &&
                    PyList_SetSlice(rows_.ptr(), destination, destination, block) == 0;
            Py_XDECREF(block);
        }
        endMoveRows();
    });
    if (!moved) throw py::error_already_set();
}

void PyListModel::reset(QtCall &call, py::handle rows) {
    // None empties the model.
    py::list copy = rows.is_none() ? py::list() : copyOf(rows);
    if (PyList_GET_SIZE(copy.ptr()) > std::numeric_limits<int>::max())
        throw std::length_error("a ListModel holds at most 2147483647 rows");
    const Py_ssize_t before = size();
    std::exception_ptr failed;
    call.run([&] {
        beginResetModel();
        {
            const GilGuard lock;
            rows_ = std::move(copy);
            if (!rolesGiven_) { // taken anew from the new rows
                current_.clear();
                // roles_ and roleKeys_ are kept, so a name that comes back keeps its number.
                std::fill(active_.begin(), active_.end(), false);
                rolesFixed_ = false;
                displayIsRow_ = true;
            }
            try {
                takeRoles(rows_);
            } catch (...) {
                // The error is held until endResetModel has run, so views always see the reset
                // finish, and is raised once call.run returns.
                failed = std::current_exception();
            }
        }
        endResetModel();
        // countChanged is sent only when the number of rows differs.
        if (before != size()) Q_EMIT countChanged();
    });
    if (failed) std::rethrow_exception(failed);
}

int PyListModel::roleOf(const QString &name) const {
    const QByteArray utf8 = name.toUtf8();
    // Key roles are searched first, so a key role named modelData wins over the whole-row role; an
    // unknown name raises KeyError.
    for (const int index : current_) {
        if (roles_[size_t(index)] == utf8) return firstKeyRole + index;
    }
    if (name == QLatin1String("modelData")) return modelDataRole;
    throw py::key_error(name.toStdString());
}

void PyListModel::setValue(QtCall &call, Py_ssize_t index, const QString &role,
                           py::handle value) {
    index = checkedIndex(index);
    const py::handle row = PyList_GET_ITEM(rows_.ptr(), index);
    // A plain-value row has no roles but modelData, whatever roles the model has.
    const bool plain = isPlainValue(row);
    if (plain && role != QLatin1String("modelData")) {
        throw py::type_error(
            "ListModel.set: the row is a plain value; replace it with model[i] = value");
    }
    const int id = plain ? modelDataRole : roleOf(role);
    const QModelIndex changed = createIndex(int(index), 0);
    if (id == modelDataRole) {
        replace(call, index, value);
        return;
    }
    // The role number goes back to its index in roleKeys_ by subtracting firstKeyRole.
    const py::object &name = roleKeys_[size_t(id - firstKeyRole)];
    if (PyDict_Check(row.ptr())) {
        if (PyDict_SetItem(row.ptr(), name.ptr(), value.ptr()) != 0) throw py::error_already_set();
    } else {
        py::setattr(row, name, value);
    }
    // Only the role written is reported changed, unlike replace, which reports the whole row.
    call.run([&] { Q_EMIT dataChanged(changed, changed, {id}); });
}

py::list PyListModel::roles() const {
    // Names come in the order the roles were turned on, as the key objects first met.
    py::list names;
    for (const int index : current_)
        names.append(roleKeys_[size_t(index)]);
    return names;
}

} // namespace oxa
