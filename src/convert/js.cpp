/*
 * Converts Python values into QVariants shaped for JavaScript, and QVariants and QJSValues coming
 * from QML back into Python objects. toJsVariant dispatches on kindOf and recurses through the
 * sequence and mapping helpers. fromJsVariant and jsValueToPython recurse through lists and dicts,
 * the latter by way of dictOf. Each nested level holds a RecursionGuard, so cyclic or very deep
 * data ends in RecursionError. Objects that cannot be made plain go to holdObject. Qt objects
 * cross only through the functions stored by setQtObjectCrossing, so those must be set before such
 * values convert.
 */
#include "convert/js.h"

#include "convert/datetime.h"
#include "convert/holder.h"
#include "convert/numpy.h"
#include "convert/objects.h"
#include "convert/strings.h"
#include "convert/variant.h"

#include <QDate>
#include <QJSValueIterator>
#include <QStringList>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>

#include <limits>
#include <stdexcept>
#include <string>

namespace oxa {

namespace {

// Takes ownership of a new reference from the C API; a null result means the interpreter already
// set an exception, which is rethrown.
py::object steal(PyObject *object) {
    if (!object) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(object);
}

// Picks the narrowest fitting form: 5 gives int, 2**40 (1099511627776) gives a long long, and
// 2**70 overflows long long and gives the double 1.1805916207174113e21.
QVariant integer(py::handle object) {
    int overflow = 0;
    const long long value = PyLong_AsLongLongAndOverflow(object.ptr(), &overflow);
    // -1 is also a valid result, so only a pending exception marks a failure.
    if (value == -1 && PyErr_Occurred()) throw py::error_already_set();
    if (overflow) {
        const double wide = PyLong_AsDouble(object.ptr()); // JavaScript numbers are doubles
        if (wide == -1.0 && PyErr_Occurred()) throw py::error_already_set();
        return wide;
    }
    // Values in 32-bit range become a plain int, so QML sees an ordinary int rather than a 64-bit
    // variant.
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return int(value);
    return value;
}

// Only called for lists and tuples, as kindOf reported, so the unchecked GET_SIZE and GET_ITEM
// macros apply.
QVariantList sequence(py::handle object) {
    const RecursionGuard depth;
    // Converting an item may run Python code (numpy's tolist), so the size is read anew and
    // each item held while it converts.
    const bool isList = PyList_Check(object.ptr());
    QVariantList list;
    for (Py_ssize_t i = 0;; ++i) {
        const Py_ssize_t size =
            isList ? PyList_GET_SIZE(object.ptr()) : PyTuple_GET_SIZE(object.ptr());
        // Stopping at the current size means a list of 3 that loses an item while item 0 converts
        // ends after 2 items instead of reading past its end.
        if (i >= size) break;
        const auto item = py::reinterpret_borrow<py::object>(
            isList ? PyList_GET_ITEM(object.ptr(), i) : PyTuple_GET_ITEM(object.ptr(), i));
        list.append(toJsVariant(item));
    }
    return list;
}

// Fails with TypeError on the first non-str key. QVariantMap sorts by key, so {"b": 1, "a": 2}
// arrives with a before b and the dict's insertion order is not kept.
QVariantMap mapping(py::handle object) {
    const RecursionGuard depth;
    QVariantMap map;
    // A snapshot of the items: converting a value may run Python code that changes the dict.
    const auto items = py::reinterpret_steal<py::list>(PyDict_Items(object.ptr()));
    // PyDict_Items returns null on failure, which leaves the stolen list empty.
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

// Serves both QVariantMap and QVariantHash, whose iterators both give key() and value(); each
// value goes back through fromJsVariant.
template <typename Map> py::object dictOf(const Map &items) {
    const RecursionGuard depth;
    py::dict dict;
    for (auto item = items.begin(); item != items.end(); ++item)
        dict[fromQString(item.key())] = fromJsVariant(item.value());
    return std::move(dict);
}

} // namespace

// Uses the same kindOf call as toJsVariant, so it answers whether toJsVariant converts the object
// or hands it to holdObject.
bool isJsData(py::handle object) {
    return kindOf(object, true) != PythonKind::Other;
}

QVariant toJsVariant(py::handle object) {
    PyObject *raw = object.ptr();
    switch (kindOf(object, true)) {
    case PythonKind::None:
        // A std::nullptr_t variant, distinct from an invalid QVariant.
        return QVariant::fromValue(nullptr);
    case PythonKind::Bool:
        // Python's bools are singletons, so comparing identity with Py_True is enough.
        return raw == Py_True;
    case PythonKind::Int:
        return integer(object);
    case PythonKind::Float:
        return PyFloat_AS_DOUBLE(raw);
    case PythonKind::Str:
        return toQString(raw);
    case PythonKind::DateTime:
        return readDateTime(object);
    case PythonKind::Date:
        return readDate(object);
    case PythonKind::Variant:
        // The held QVariant is passed on as it is, without further conversion.
        return object.cast<const VariantHolder &>().value;
    case PythonKind::List:
    case PythonKind::Tuple:
        return sequence(object);
    case PythonKind::Dict:
        return mapping(object);
    case PythonKind::Array:
    case PythonKind::NumpyScalar: {
        // np.array([[1, 2]]).tolist() gives [[1, 2]], which recurses into a QVariantList of
        // QVariantLists of int, and np.float32(1.5).item() gives the float 1.5.
        py::object plain = object.attr(PyArray_Check(raw) ? "tolist" : "item")();
        if (PyArray_Check(plain.ptr()) || PyArray_IsScalar(plain.ptr(), Generic))
            return holdObject(object); // object arrays of objects numpy cannot make plain
        return toJsVariant(plain);
    }
    case PythonKind::QtObject:
        // A wrapper gives its QObject; the wrapped function gives nullptr for anything else.
        return QVariant::fromValue(qtObjectCrossing().wrapped(object));
    case PythonKind::Other:
        break;
    }
    // The Other case breaks out of the switch to reach this point.
    return holdObject(object);
}

py::object fromJsVariant(const QVariant &value) {
    const int type = value.userType();
    switch (type) {
    case QMetaType::QVariantList: {
        const RecursionGuard depth;
        // The static casts are valid only because userType matched that exact type in the case
        // label.
        const auto &items = *static_cast<const QVariantList *>(value.constData());
        py::list list(items.size());
        for (int i = 0; i < items.size(); ++i)
            list[size_t(i)] = fromJsVariant(items.at(i));
        return std::move(list);
    }
    // Needs no RecursionGuard, because the items are strings and cannot nest.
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
    case QMetaType::QDate:
        return dateToPython(value.toDate());
    default:
        break;
    }
    // Enumerations registered as user types become Python int through toLongLong instead of going
    // to fromVariant.
    if (type >= QMetaType::User && (QMetaType::typeFlags(type) & QMetaType::IsEnumeration))
        return py::int_(value.toLongLong());
    return fromVariant(value);
}

// The order of the checks matters: arrays, dates, variants and QObjects are also JavaScript
// objects, so they must be matched before the general isObject case. Numbers always become float,
// so 3 arrives as 3.0.
py::object jsValueToPython(const QJSValue &value) {
    if (value.isNull()) return py::none();
    if (value.isNumber()) return steal(PyFloat_FromDouble(value.toNumber()));
    if (value.isBool()) return py::bool_(value.toBool());
    if (value.isString()) return fromQString(value.toString());
    if (value.isDate()) return dateTimeToPython(value.toDateTime());
    if (value.isArray()) {
        RecursionGuard guard;
        const quint32 length = value.property(QStringLiteral("length")).toUInt();
        py::list list;
        for (quint32 i = 0; i < length; ++i)
            list.append(jsValueToPython(value.property(i)));
        return std::move(list);
    }
    if (value.isVariant()) {
        py::object held = fromVariant(value.toVariant());
        return held ? held : py::none(); // an empty carried object, inside a list or a dict
    }
    if (value.isQObject()) return qtObjectCrossing().wrap(value.toQObject());
    if (value.isQMetaObject()) return qtObjectCrossing().wrapMeta(value.toQMetaObject());
    if (value.isObject()) {
        RecursionGuard guard;
        py::dict dict;
        QJSValueIterator it(value);
        while (it.hasNext()) {
            it.next();
            py::object key = fromQString(it.name());
            py::object item = jsValueToPython(it.value());
            if (PyObject_SetItem(dict.ptr(), key.ptr(), item.ptr()) != 0)
                throw py::error_already_set();
        }
        return std::move(dict);
    }
    // Reached by undefined and by any value that none of the checks above matched.
    throw std::invalid_argument("Unsupported QJSValue");
}

} // namespace oxa
