#include "convert/js.h"

#include "convert/datetime.h"
#include "convert/holder.h"
#include "convert/numpy.h"
#include "convert/objects.h"
#include "convert/sequence.h"
#include "convert/strings.h"
#include "convert/variant.h"

#include <datetime.h>

#include <QDate>
#include <QStringList>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>

#include <limits>
#include <stdexcept>
#include <string>

namespace oxa {

namespace {

PyDateTime_CAPI *dateApi() {
    static PyDateTime_CAPI *api = nullptr;
    if (!api) {
        api = static_cast<PyDateTime_CAPI *>(PyCapsule_Import(PyDateTime_CAPSULE_NAME, 0));
        if (!api) throw py::error_already_set();
    }
    return api;
}

bool isDate(py::handle object) {
    PyDateTime_CAPI *api = dateApi();
    return PyObject_TypeCheck(object.ptr(), api->DateType);
}

bool isVariant(py::handle object) {
    return py::isinstance<VariantHolder>(object);
}

QVariant integer(py::handle object) {
    int overflow = 0;
    const long long value = PyLong_AsLongLongAndOverflow(object.ptr(), &overflow);
    if (value == -1 && PyErr_Occurred()) throw py::error_already_set();
    if (overflow) {
        const double wide = PyLong_AsDouble(object.ptr()); // JavaScript numbers are doubles
        if (wide == -1.0 && PyErr_Occurred()) throw py::error_already_set();
        return wide;
    }
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return int(value);
    return value;
}

QVariantList sequence(py::handle object) {
    const RecursionGuard depth;
    // Converting an item may run Python code (numpy's tolist), so the size is read anew and
    // each item held while it converts.
    const bool isList = PyList_Check(object.ptr());
    QVariantList list;
    for (Py_ssize_t i = 0;; ++i) {
        const Py_ssize_t size =
            isList ? PyList_GET_SIZE(object.ptr()) : PyTuple_GET_SIZE(object.ptr());
        if (i >= size) break;
        const auto item = py::reinterpret_borrow<py::object>(
            isList ? PyList_GET_ITEM(object.ptr(), i) : PyTuple_GET_ITEM(object.ptr(), i));
        list.append(toJsVariant(item));
    }
    return list;
}

QVariantMap mapping(py::handle object) {
    const RecursionGuard depth;
    QVariantMap map;
    // A snapshot of the items: converting a value may run Python code that changes the dict.
    const auto items = py::reinterpret_steal<py::list>(PyDict_Items(object.ptr()));
    if (!items) throw py::error_already_set();
    for (const py::handle pair : items) {
        PyObject *key = PyTuple_GET_ITEM(pair.ptr(), 0);
        if (!PyUnicode_Check(key)) {
            throw py::type_error(std::string("keys of a dict for JavaScript must be str, not ") +
                                 Py_TYPE(key)->tp_name);
        }
        map.insert(toQString(key), toJsVariant(PyTuple_GET_ITEM(pair.ptr(), 1)));
    }
    return map;
}

template <typename Map> py::object dictOf(const Map &items) {
    const RecursionGuard depth;
    py::dict dict;
    for (auto item = items.begin(); item != items.end(); ++item)
        dict[fromQString(item.key())] = fromJsVariant(item.value());
    return std::move(dict);
}

} // namespace

bool isJsData(py::handle object) {
    PyObject *raw = object.ptr();
    return raw == Py_None || PyBool_Check(raw) || PyLong_Check(raw) || PyFloat_Check(raw) ||
           PyUnicode_Check(raw) || PyList_Check(raw) || PyTuple_Check(raw) || PyDict_Check(raw) ||
           PyArray_Check(raw) || PyArray_IsScalar(raw, Generic) || isDate(object) ||
           isVariant(object) || qtObjectCrossing().wrapped(object) != nullptr;
}

QVariant toJsVariant(py::handle object) {
    PyObject *raw = object.ptr();
    if (raw == Py_None) return QVariant::fromValue(nullptr);
    if (PyBool_Check(raw)) return raw == Py_True;
    if (PyLong_Check(raw)) return integer(object);
    if (PyFloat_Check(raw)) return PyFloat_AS_DOUBLE(raw);
    if (PyUnicode_Check(raw)) return toQString(raw);
    if (PyList_Check(raw) || PyTuple_Check(raw)) return sequence(object);
    if (PyDict_Check(raw)) return mapping(object);
    if (PyArray_Check(raw) || PyArray_IsScalar(raw, Generic)) {
        py::object plain = object.attr(PyArray_Check(raw) ? "tolist" : "item")();
        if (PyArray_Check(plain.ptr()) || PyArray_IsScalar(plain.ptr(), Generic))
            return holdObject(object); // object arrays of objects numpy cannot make plain
        return toJsVariant(plain);
    }
    if (isDateTime(object)) return readDateTime(object);
    if (isDate(object)) {
        return QDate(PyDateTime_GET_YEAR(raw), PyDateTime_GET_MONTH(raw), PyDateTime_GET_DAY(raw));
    }
    if (isVariant(object)) return object.cast<const VariantHolder &>().value;
    if (QObject *wrapped = qtObjectCrossing().wrapped(object)) return QVariant::fromValue(wrapped);
    return holdObject(object);
}

py::object fromJsVariant(const QVariant &value) {
    const int type = value.userType();
    switch (type) {
    case QMetaType::QVariantList: {
        const RecursionGuard depth;
        const auto &items = *static_cast<const QVariantList *>(value.constData());
        py::list list(items.size());
        for (int i = 0; i < items.size(); ++i)
            list[size_t(i)] = fromJsVariant(items.at(i));
        return std::move(list);
    }
    case QMetaType::QStringList: {
        const auto &items = *static_cast<const QStringList *>(value.constData());
        py::list list(items.size());
        for (int i = 0; i < items.size(); ++i)
            list[size_t(i)] = fromQString(items.at(i));
        return std::move(list);
    }
    case QMetaType::QVariantMap:
        return dictOf(*static_cast<const QVariantMap *>(value.constData()));
    case QMetaType::QVariantHash:
        return dictOf(*static_cast<const QVariantHash *>(value.constData()));
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        if (!date.isValid()) return py::none();
        PyObject *made =
            dateApi()->Date_FromDate(date.year(), date.month(), date.day(), dateApi()->DateType);
        if (!made) throw py::error_already_set();
        return py::reinterpret_steal<py::object>(made);
    }
    default:
        break;
    }
    if (type >= QMetaType::User && (QMetaType::typeFlags(type) & QMetaType::IsEnumeration))
        return py::int_(value.toLongLong());
    return fromVariant(value);
}

} // namespace oxa
