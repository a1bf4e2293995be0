// Python data as JavaScript data, and back: the explicit conversion that QML applications use
// where a value should arrive as a JavaScript array or object (oxa_.js, models, context and
// initial properties, calls from QML into Python). The untyped conversion, which carries
// lists and dicts unconverted, is a different thing and stays as it is.
#pragma once

#include <pybind11/pybind11.h>

#include <QJSValue>
#include <QVariant>

namespace oxa {

namespace py = pybind11;

// True for what toJsVariant converts rather than carries: None, bool, int, float, str,
// datetime and date, list, tuple, dict, numpy arrays and scalars, Variant, Qt object wrappers.
bool isJsData(py::handle object);

// None -> null; bool, int, float, str -> the JavaScript scalar (integers beyond 64 bits as
// numbers); datetime -> Date; date -> QDate; list and tuple -> QVariantList and dict ->
// QVariantMap (keys must be str), converted item by item; numpy arrays as their tolist(),
// numpy scalars as their item(); a Variant -> its value; a Qt object wrapper -> the object.
// Any other object is carried unconverted, as the untyped conversion carries it.
QVariant toJsVariant(py::handle object);

// The reverse, for values coming from JavaScript: QVariantList and QStringList -> list,
// QVariantMap and QVariantHash -> dict (item by item), QDate -> date, enumerations -> int,
// null -> None; everything else by fromVariant.
py::object fromJsVariant(const QVariant &value);

// null -> None, numbers -> float, bools, strings, dates -> datetime, arrays -> list,
// variants by fromVariant, QObjects -> wrappers, meta-objects, objects -> dict; recursively.
// undefined anywhere raises ValueError "Unsupported QJSValue".
py::object jsValueToPython(const QJSValue &value);

// One level of a nested conversion: cyclic or very deep structures (in JavaScript or in
// Python) end in RecursionError instead of exhausting the stack.
class RecursionGuard {
public:
    RecursionGuard() {
        if (Py_EnterRecursiveCall(" while converting a JavaScript value"))
            throw py::error_already_set();
    }
    ~RecursionGuard() { Py_LeaveRecursiveCall(); }
    RecursionGuard(const RecursionGuard &) = delete;
    RecursionGuard &operator=(const RecursionGuard &) = delete;
};

} // namespace oxa
