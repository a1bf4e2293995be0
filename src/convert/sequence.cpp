/*
 * Reads Python sequences of str into a QList<QString>, and turns a QJSValue tree into plain Python
 * data. That conversion recurses through arrays and objects with one RecursionGuard per level.
 */
#include "convert/sequence.h"

#include "convert/datetime.h"
#include "convert/objects.h"
#include "convert/strings.h"
#include "convert/variant.h"

#include <QJSValueIterator>

#include <algorithm>
#include <stdexcept>

namespace oxa {

// The length is read once, and each item is fetched by index and passed to toQString, which raises
// the interpreter's TypeError on the first item that is not a str.
QList<QString> readStringList(py::handle sequence) {
    const Py_ssize_t length = PySequence_Size(sequence.ptr());
    if (length < 0) throw py::error_already_set();
    QList<QString> list;
    // Capping the reserve at 4096 stops a huge reported length from allocating up front; the list
    // still grows item by item past that point.
    list.reserve(int(std::min<Py_ssize_t>(length, 4096))); // the length may be a lie
    for (Py_ssize_t i = 0; i < length; ++i) {
        // PySequence_GetItem returns a new reference, and null means the item could not be
        // fetched.
        auto item = py::reinterpret_steal<py::object>(PySequence_GetItem(sequence.ptr(), i));
        if (!item) throw py::error_already_set();
        list.append(toQString(item.ptr()));
    }
    return list;
}

namespace {

py::object steal(PyObject *object) {
    if (!object) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(object);
}

} // namespace

// Numbers always become float, so JavaScript 3 arrives as 3.0.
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
    // Only reached after the array, date, variant and QObject checks, since those values are also
    // objects.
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
